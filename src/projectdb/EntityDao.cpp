/*
 * Builds a table's statements from its column list and runs the selects, counts and deletes that
 * take a filter. Insert texts are made once, in the constructor; the others are put together per
 * call. Values travel as "?" parameters, so the column order written here must match the order in
 * which EntityDao binds an entity. count and deleteWhere turn an exception into 0 or false, while
 * prepareSelect lets it through to its caller.
 */
#include "projectdb/EntityDao.h"

#include <sqlite3.h>

#include <atomic>

namespace DB {

std::string TableColumns::list() const
{
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

// The literal NULL in an id table's first column makes SQLite give the id and takes no parameter:
// id, a, b yields "(NULL,?,?)", two values to bind per row.
std::string TableColumns::insertSql(const std::string& table, std::size_t rows) const
{
    std::string row = "(";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            row += ",";
        row += (i == 0 && idTable) ? "NULL" : "?";
    }
    row += ")";
    std::string values;
    for (std::size_t r = 0; r < rows; ++r)
        values += (r > 0 ? "," : "") + row;
    return "insert into " + table + " (" + list() + ") values " + values + ";";
}

// Columns a, b, c with keyCount 2 give "set c = ? where a = ? and b = ?": the key's parameters
// come last, so bind's update form binds it last too.
std::string TableColumns::updateSql(const std::string& table) const
{
    std::string text = "update " + table + " set ";
    for (std::size_t i = static_cast<std::size_t>(keyCount); i < names.size(); ++i) {
        if (i > static_cast<std::size_t>(keyCount))
            text += ", ";
        text += names[i] + " = ?";
    }
    text += " where ";
    for (int i = 0; i < keyCount; ++i) {
        if (i > 0)
            text += " and ";
        text += names[static_cast<std::size_t>(i)] + " = ?";
    }
    return text + " ;";
}

namespace {

// Cache ids of the project database's insert and select statements, apart
// from those the EPSG databases' DAOs take from 0 up.
std::atomic<int> nextInsertStatementId{1 << 28};

}  // namespace

// Two cache ids are taken, n for the one-row insert and n + 1 for the block insert. columns_ must
// stay declared before the SQL members, which are built from it, and the name is read back from
// the base because the parameter has been moved from.
FilteredDao::FilteredDao(std::string tableName, TableColumns columns)
    : SQLiteDBDao(std::move(tableName)),
      columns_(std::move(columns)),
      insertStatementId_(nextInsertStatementId.fetch_add(2)),
      insertSql_(columns_.insertSql(SQLiteDBDao::tableName())),
      blockInsertSql_(columns_.insertSql(SQLiteDBDao::tableName(), INSERT_BLOCK))
{
}

bool FilteredDao::blocksFit(const SQLite& db) const
{
    // A new limit of -1 only reads the current one.
    const int limit = sqlite3_limit(db.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    // The id column is counted although it binds nothing, so the test errs on the strict side: 10
    // columns ask for 640 parameters where an id table binds 576.
    return limit > 0 && INSERT_BLOCK * columns_.names.size() <= static_cast<std::size_t>(limit);
}

std::string FilteredDao::selectSql(const SQLiteDBFilter& filter) const
{
    std::string sql = "select " + columns_.list() + " from " + tableName();
    if (!filter.text().empty())
        sql += " " + filter.text();
    return sql;
}

SQLiteQueryPtr FilteredDao::prepareSelect(const SQLiteDBFilter& filter, bool cached) const
{
    if (!connection())
        throw SQLiteException("no connection for table " + tableName());
    const std::string sql = selectSql(filter);
    int id = -1;
    if (cached) {
        // The 0 only holds the place until a new text gets its id; a text met before keeps the id
        // it has.
        const auto [at, added] = selectStatementIds_.try_emplace(sql, 0);
        if (added)
            at->second = nextInsertStatementId.fetch_add(1);
        id = at->second;
    }
    SQLiteQueryPtr query = connection()->prepare(sql, id);
    filter.bindTo(*query);
    return query;
}

int FilteredDao::count(const SQLiteDBFilter& filter) const
{
    if (!connection())
        return 0;
    try {
        std::string sql = "select count(*) from " + tableName();
        if (!filter.whereText().empty())
            sql += " " + filter.whereText();
        SQLiteQueryPtr query = connection()->prepare(sql);
        filter.bindTo(*query);
        std::unique_ptr<SQLiteResult> row = connection()->step(*query);
        return row ? row->columnInt(0) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool FilteredDao::deleteWhere(const SQLiteDBFilter& filter)
{
    if (!connection())
        return false;
    try {
        SQLiteTransaction transaction(*connection());
        std::string sql = "delete from " + tableName();
        if (!filter.whereText().empty())
            sql += " " + filter.whereText();
        {
            // The inner block lets go of the query before the commit.
            SQLiteQueryPtr query = connection()->prepare(sql);
            filter.bindTo(*query);
            connection()->executePrepared(*query);
        }
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int FilteredDao::changes() const
{
    if (!connection() || !connection()->handle())
        return 0;
    // SQLite leaves rows removed by a foreign key cascade out of this number.
    return sqlite3_changes(connection()->handle());
}

}  // namespace DB
