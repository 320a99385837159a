#pragma once

// The row mapper of one entity class: fills an entity from the current row
// of a result, and writes an entity as a new row or over the row of its key.
// A mapper keeps no cache and no statement, selects nothing and resolves no
// references; its data-access object does all that.
//
// Columns are read by position, so rows are selected whole in table order.
// NULL codes, numbers and texts read as 0, 0.0 and the empty text and are
// written back as such, never as NULL.

#include "db/SQLiteException.h"
#include "epsgdb/DBMapper.h"

#include <string>

namespace Domain::EPSG {

template <class T>
class EntityDBMapper : public DBMapper {
public:
    using DBMapper::DBMapper;
    virtual ~EntityDBMapper() = default;

    EntityDBMapper(const EntityDBMapper&) = delete;
    EntityDBMapper& operator=(const EntityDBMapper&) = delete;

    // Fills entity from the row the result stands on; does not step it.
    virtual void readRow(const DB::SQLiteResult& row, T& entity) const = 0;

    // Writes entity as a new row. False, with nothing written, when the
    // table takes no inserts or the database refuses the row (constraint,
    // read-only database, missing table).
    virtual bool insert(const T& entity) { return write(entity, false); }
    // Rewrites the row of entity's key; false as for insert.
    virtual bool update(const T& entity) { return write(entity, true); }

    // The statements, one parameter per value; the update ends with the key.
    // Empty for a table that takes no updates or inserts.
    virtual std::string updateSql() const { return {}; }
    virtual std::string insertSql() const { return {}; }

    // Binds entity's values in parameter order: the key first for an insert,
    // last for an update.
    virtual void bindValues(const T& /*entity*/, DB::SQLiteQuery& /*query*/,
                            bool /*forUpdate*/) const
    {
    }

private:
    bool write(const T& entity, bool forUpdate)
    {
        const std::string sql = forUpdate ? updateSql() : insertSql();
        if (sql.empty())
            return false;
        try {
            // Uncached: finalized when it goes out of scope, on every path.
            DB::SQLiteQueryPtr query = connection().prepare(sql, -1);
            bindValues(entity, *query, forUpdate);
            connection().executePrepared(*query);
            return true;
        } catch (const DB::SQLiteException&) {
            return false;
        }
    }
};

}  // namespace Domain::EPSG
