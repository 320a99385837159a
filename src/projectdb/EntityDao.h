#pragma once

// The table objects of the project and multi-user databases: one class per
// table that turns an entity into a row and back. A concrete DAO gives its
// table's name and column table (each column's name and member, in table
// order, key first); the column lists of the statements, the binding of an
// entity and the reading of a row all follow that one table.
//
// Statements name their columns, so the column order of an upgraded file
// does not matter. Failures are results: the operations return false and
// leave no message. insertAll is all or nothing: on a failed row the
// transaction it runs in is rolled back, and an enclosing transaction of the
// caller with it (the caller's commit then throws SQLiteException).
//
// A DAO belongs to its database object and is used on that object's thread.

#include "db/SQLite.h"
#include "db/SQLiteDBDao.h"
#include "db/SQLiteException.h"
#include "db/SQLiteQuery.h"
#include "db/SQLiteResult.h"
#include "db/SQLiteTransaction.h"
#include "db/TableColumn.h"
#include "projectdb/SQLiteDBFilter.h"

#include <cstdint>
#include <cstddef>
#include <exception>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace DB {

// The columns of a table in table order. An id table has "id" first, given
// by SQLite on insert; a keyed table has its key columns first.
struct TableColumns {
    std::vector<std::string> names;
    int keyCount = 1;
    bool idTable = true;

    // "a, b, c"
    std::string list() const;
    // "insert into t (a, b) values (NULL,?);", or with rows > 1 the rows'
    // values one after the other: "values (NULL,?),(NULL,?);".
    std::string insertSql(const std::string& table, std::size_t rows = 1) const;
    // "update t set b = ?, c = ? where a = ? ;"
    std::string updateSql(const std::string& table) const;
};

// The column table of an entity type: its columns in table order, the
// first keyCount of them its key.
template <class T>
struct ColumnTable {
    std::span<const TableColumn<T>> columns;
    int keyCount = 1;
    bool idTable = true;
};

// An id table: "id" first, given by SQLite on insert.
template <class T, std::size_t N>
constexpr ColumnTable<T> idTable(const TableColumn<T> (&columns)[N])
{
    return ColumnTable<T>{columns, 1, true};
}

// A table whose first keyCount columns, bound on insert, are its key.
template <class T, std::size_t N>
constexpr ColumnTable<T> keyedTable(int keyCount, const TableColumn<T> (&columns)[N])
{
    return ColumnTable<T>{columns, keyCount, false};
}

// Shared statement-level work of every EntityDao: prepared statements with
// a bound filter, counts and deletes.
class FilteredDao : public SQLiteDBDao {
public:
    // insertAll binds this many rows to one statement at a time: a step
    // then inserts them all, with the statement's set-up and checks paid
    // once for the block.
    static constexpr std::size_t INSERT_BLOCK = 64;

    FilteredDao(std::string tableName, TableColumns columns);

    const TableColumns& columns() const { return columns_; }
    std::string selectSql(const SQLiteDBFilter& filter) const;

    using SQLiteDBDao::count;
    using SQLiteDBDao::deleteWhere;
    using SQLiteDBDao::exists;
    // Rows matching the filter; 0 on any error.
    int count(const SQLiteDBFilter& filter) const;
    bool exists(const SQLiteDBFilter& filter) const { return count(filter) > 0; }
    // Deletes the matching rows inside a (nested) transaction; false on any
    // error, the transaction then rolled back.
    bool deleteWhere(const SQLiteDBFilter& filter);
    // Rows changed by the last statement on the connection.
    int changes() const;

protected:
    // cached: the connection keeps the statement, and a select of the same
    // text (the rows of one parent, then of the next) binds it anew.
    SQLiteQueryPtr prepareSelect(const SQLiteDBFilter& filter, bool cached = false) const;
    // The connection's cache id of this DAO's insert statement; the one
    // after it is that of the statement of INSERT_BLOCK rows.
    int insertStatementId() const { return insertStatementId_; }
    const std::string& insertSql() const { return insertSql_; }
    const std::string& blockInsertSql() const { return blockInsertSql_; }
    // Whether the connection takes the parameters of INSERT_BLOCK rows in
    // one statement (an SQLite built with a lower limit does not).
    bool blocksFit(const SQLite& db) const;

private:
    TableColumns columns_;
    const int insertStatementId_;
    const std::string insertSql_;
    const std::string blockInsertSql_;
    // The connection's cache ids of the select texts met, one per text.
    mutable std::map<std::string, int> selectStatementIds_;
};

template <class T>
class EntityDao : public FilteredDao {
public:
    using Entity = T;

    EntityDao(std::string tableName, ColumnTable<T> table)
        : FilteredDao(std::move(tableName), TableColumns{namesOf(table.columns), table.keyCount, table.idTable}),
          table_(table)
    {
    }

    std::string buildUpdateSql() const { return columns().updateSql(tableName()); }
    std::string buildInsertSql() const { return columns().insertSql(tableName()); }
    // Insert form: the key (keyed tables only) then the other columns;
    // update form: the other columns, then the key.
    void bind(SQLiteQuery& query, const T& entity, bool update) const
    {
        if (update) {
            bindValues(query, entity);
            bindKey(query, entity);
        } else {
            if (!table_.idTable)
                bindKey(query, entity);
            bindValues(query, entity);
        }
    }
    // Reads the columns of the select, in table order, into the entity.
    void readRow(const SQLiteResult& row, T& entity) const
    {
        for (std::size_t i = 0; i < table_.columns.size(); ++i)
            table_.columns[i].read(row, static_cast<int>(i), entity);
    }

    // One row; with writeBackId the row id SQLite gave it becomes the
    // entity's id.
    bool insert(T& entity, bool writeBackId = false)
    {
        try {
            SQLiteQueryPtr query = prepareInsert();
            bind(*query, entity, false);
            connectionOrThrow().executePrepared(*query);
            if (writeBackId) {
                if constexpr (requires { entity.id; })
                    entity.id = static_cast<std::int32_t>(connectionOrThrow().lastInsertRowId());
            }
            return true;
        } catch (const SQLiteException&) {
            return false;
        }
    }
    bool insert(const T& entity)
    {
        T copy = entity;
        return insert(copy, false);
    }

    // Every entity in one transaction, in order: blocks of INSERT_BLOCK
    // rows through one statement, the rest one by one; the rows and their
    // ids are those of inserts one at a time. Ids are not written back.
    // All or nothing.
    bool insertAll(const std::vector<T>& entities)
    {
        try {
            SQLite& db = connectionOrThrow();
            SQLiteTransaction transaction(db);
            const std::size_t blocks = blocksFit(db) ? entities.size() / INSERT_BLOCK : 0;
            std::size_t next = 0;
            if (blocks > 0) {
                SQLiteQueryPtr query = db.prepare(blockInsertSql(), insertStatementId() + 1);
                for (std::size_t b = 0; b < blocks; ++b) {
                    if (b > 0)
                        query->rewind();
                    for (const std::size_t end = next + INSERT_BLOCK; next < end; ++next)
                        bind(*query, entities[next], false);
                    db.executePrepared(*query);
                }
            }
            if (next < entities.size()) {
                SQLiteQueryPtr query = prepareInsert();
                for (bool first = true; next < entities.size(); ++next, first = false) {
                    if (!first)
                        query->rewind();
                    bind(*query, entities[next], false);
                    db.executePrepared(*query);
                }
            }
            transaction.commit();
            return true;
        } catch (const SQLiteException&) {
            return false;
        }
    }

    // The row with the entity's key; no matching row still succeeds.
    bool update(const T& entity)
    {
        try {
            SQLiteQueryPtr query = connectionOrThrow().prepare(buildUpdateSql());
            bind(*query, entity, true);
            connectionOrThrow().executePrepared(*query);
            return true;
        } catch (const SQLiteException&) {
            return false;
        }
    }

    // The first matching row into entity; false (entity untouched) when none.
    bool selectOne(T& entity, const SQLiteDBFilter& filter) const
    {
        try {
            SQLiteQueryPtr query = prepareSelect(filter);
            std::unique_ptr<SQLiteResult> row = connectionOrThrow().step(*query);
            if (!row)
                return false;
            readRow(*row, entity);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The list replaced by every matching row; false when none or on an
    // error (rows read before it stay).
    bool selectAll(std::vector<T>& list, const SQLiteDBFilter& filter) const
    {
        list.clear();
        try {
            // Reading the children of many parents prepares once.
            SQLiteQueryPtr query = prepareSelect(filter, true);
            // Left reset for the next call: it holds no read lock meanwhile.
            const ResetOnExit reset{*query};
            std::unique_ptr<SQLiteResult> row = connectionOrThrow().step(*query);
            if (!row)
                return false;
            do {
                T entity;
                readRow(*row, entity);
                list.push_back(std::move(entity));
            } while (row->next());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    struct ResetOnExit {
        SQLiteQuery& query;
        ~ResetOnExit()
        {
            try {
                query.reset();
            } catch (const std::exception&) {
                // the step's own failure, reported already
            }
        }
    };
    static std::vector<std::string> namesOf(std::span<const TableColumn<T>> columns)
    {
        std::vector<std::string> names;
        for (const TableColumn<T>& column : columns)
            names.emplace_back(column.name);
        return names;
    }
    void bindKey(SQLiteQuery& query, const T& entity) const
    {
        for (const TableColumn<T>& column : table_.columns.first(static_cast<std::size_t>(table_.keyCount)))
            column.bind(query, entity);
    }
    void bindValues(SQLiteQuery& query, const T& entity) const
    {
        for (const TableColumn<T>& column : table_.columns.subspan(static_cast<std::size_t>(table_.keyCount)))
            column.bind(query, entity);
    }

    // The insert statement, prepared once per connection and kept by it:
    // a store of many rows binds each to the same statement.
    SQLiteQueryPtr prepareInsert() const
    {
        return connectionOrThrow().prepare(insertSql(), insertStatementId());
    }
    SQLite& connectionOrThrow() const
    {
        if (!connection())
            throw SQLiteException("no connection for table " + tableName());
        return *connection();
    }

    ColumnTable<T> table_;
};

}  // namespace DB
