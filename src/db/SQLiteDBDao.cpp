/*
 * Builds each table operation as SQL text around the table name and runs it on a borrowed
 * connection. Counting and deleting turn a missing connection or an exception into 0 or false,
 * while lastInsertRowId() throws.
 */
#include "db/SQLiteDBDao.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"

#include <exception>

namespace DB {

SQLiteDBDao::SQLiteDBDao(std::string tableName) : tableName_(std::move(tableName)) {}

SQLiteDBDao::~SQLiteDBDao() = default;

std::int64_t SQLiteDBDao::lastInsertRowId() const
{
    if (!connection_)
        throw SQLiteException("no connection for table " + tableName_);
    return connection_->lastInsertRowId();
}

int SQLiteDBDao::count(const std::string& where) const
{
    if (!connection_)
        return 0;
    try {
        // For a table t, "where version=3" gives "select count(*) from t where version=3"; an
        // empty clause leaves only a trailing space.
        return connection_->executeScalar("select count(*) from " + tableName_ + " " + where);
    } catch (const std::exception&) {
        return 0;
    }
}

bool SQLiteDBDao::exists(const std::string& where) const
{
    // Because count() hides errors as 0, false does not prove that no row matches.
    return count(where) > 0;
}

bool SQLiteDBDao::deleteWhere(const std::string& where)
{
    if (!connection_)
        return false;
    try {
        // An exception before commit() destroys this object, which undoes the deletion. Inside an
        // open transaction it is a savepoint, so the outer work stays.
        SQLiteTransaction transaction(*connection_);
        connection_->executeStatement("delete from " + tableName_ + " " + where);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SQLiteDBDao::deleteAll()
{
    if (!connection_)
        return false;
    try {
        SQLiteTransaction transaction(*connection_);
        connection_->executeStatement("delete from " + tableName_);
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

SQLiteDBJoinDao::~SQLiteDBJoinDao() = default;

}  // namespace DB
