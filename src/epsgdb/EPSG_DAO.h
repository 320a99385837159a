#pragma once

// What every data-access object of an EPSG table shares: the names of its
// table and columns, the first code of user entities, the caching switch and
// the observers. Answers questions about codes (exists, first, last, next,
// previous, the next user code) and lists the rows as code-and-name
// summaries.
//
// User entities have codes from 33000 to 59999999; EPSG dataset codes lie
// below 33000 or between 60000000 and 70000000.
//
// Only codes and the fixed table and column names go into SQL text. A table
// without a single code column (empty codeColumn) has no code-based
// operations: they answer false, 0 or nothing without a query.
//
// Queries SQLite rejects throw DB::SQLiteException. One thread at a time.

#include "db/SQLite.h"
#include "epsgdb/EPSG_DAO_Observer.h"
#include "epsgdb/Filter.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntitySummary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Domain::EPSG {

class EPSG_DAO {
public:
    static constexpr std::int32_t lowestUserCode = 33000;
    static constexpr std::int32_t highestPossibleUserCode = 59999999;

    // The connection belongs to the owner (the EPSG database) and must
    // outlive the object. sortColumn starts as the code column, caching on,
    // no observers.
    EPSG_DAO(DB::SQLite& connection, std::string tableName, std::string codeColumn, std::string nameColumn,
             std::string descriptionColumn, bool hasDeprecatedColumn, std::int32_t firstUserCode);
    virtual ~EPSG_DAO();

    EPSG_DAO(const EPSG_DAO&) = delete;
    EPSG_DAO& operator=(const EPSG_DAO&) = delete;

    // Destroys every cached entity.
    virtual void clearCache() = 0;
    // Reads every row of the table as the entities are read, caching and
    // resolving nothing: a value that does not read throws
    // DB::UnreadableValue, so that a damaged row is found before any work
    // that needs it begins. Nothing without a row mapper.
    virtual void readEveryRow() {}

    // The summary query: code, name (empty without a name column), the
    // deprecated flag and the description where the table has them, then
    // clause; ordered by code when the text holds a where.
    virtual std::string selectSql(const std::string& clause) const;

    bool exists(std::int32_t code);
    // The highest code from 33000 through 59999999; 0 when there is none.
    std::int32_t highestUserCode();
    // One above the highest user code, or firstUserCode when the table has
    // none; 0 when the user range is used up.
    std::int32_t nextUserCode();
    // The code is the lowest (isFirstCode) or highest (isLastCode) of the
    // table, 0 standing for an empty table. The CRS table's codes from
    // 60000000 through 70000000 do not count as last.
    bool isFirstCode(std::int32_t code);
    bool isLastCode(std::int32_t code);
    // The nearest code above or below; 0 when there is none.
    std::int32_t nextCode(std::int32_t code);
    std::int32_t previousCode(std::int32_t code);

    // Replaces the list by one summary per row, as the filter selects.
    void summaries(std::vector<EntitySummary>& list, const Filter& filter = NoFilter());

    // Observers are not owned; an observer added twice is told twice.
    void addObserver(EPSG_DAO_Observer* observer);
    // Tells every observer, in the order they were added.
    void notifyObservers(EntityType type);

    void setCaching(bool enabled) { cachingEnabled_ = enabled; }
    bool cachingEnabled() const { return cachingEnabled_; }
    void setSortColumn(const std::string& column) { sortColumn_ = column; }

    DB::SQLite& connection() const { return *connection_; }
    const std::string& tableName() const { return tableName_; }
    const std::string& codeColumn() const { return codeColumn_; }
    const std::string& nameColumn() const { return nameColumn_; }
    const std::string& descriptionColumn() const { return descriptionColumn_; }
    const std::string& sortColumn() const { return sortColumn_; }
    bool hasDeprecatedColumn() const { return hasDeprecatedColumn_; }
    std::int32_t firstUserCode() const { return firstUserCode_; }

protected:
    // A statement of the connection's cache kept for this object under slot
    // (0 to statementSlots - 1), prepared from sql the first time only and
    // reset with its bindings cleared when the guard goes, so that no read
    // stays open on the connection.
    static constexpr int statementSlots = 8;
    // The slot of exists, the last: the entity classes number theirs from 0.
    static constexpr int existsSlot = statementSlots - 1;
    class CachedStatement {
    public:
        explicit CachedStatement(DB::SQLiteQueryPtr query) : query_(std::move(query)) {}
        ~CachedStatement();
        CachedStatement(CachedStatement&&) = default;
        CachedStatement(const CachedStatement&) = delete;
        CachedStatement& operator=(const CachedStatement&) = delete;
        CachedStatement& operator=(CachedStatement&&) = delete;
        DB::SQLiteQuery& operator*() const { return *query_; }
        DB::SQLiteQuery* operator->() const { return query_.get(); }

    private:
        DB::SQLiteQueryPtr query_;
    };
    CachedStatement cachedStatement(int slot, const std::string& sql);

    bool hasCodeColumn() const { return !codeColumn_.empty(); }
    // Column 0 of the first row as an integer; 0 when there is no row.
    std::int32_t firstInt(const std::string& sql);
    // The same, for SQL with one parameter, bound to code.
    std::int32_t firstInt(const std::string& sql, std::int32_t code);

private:
    DB::SQLite* connection_;
    std::string tableName_;
    std::string codeColumn_;
    std::string nameColumn_;
    std::string descriptionColumn_;
    std::string sortColumn_;
    bool hasDeprecatedColumn_;
    std::int32_t firstUserCode_;
    bool cachingEnabled_ = true;
    std::vector<EPSG_DAO_Observer*> observers_;
    // The first of this object's statement ids, unique in the process.
    int statementIdBase_;
};

}  // namespace Domain::EPSG
