/*
 * Composes the error texts of the database layer and throws them when a SQLite call answers other
 * than expected. checkResult() goes through commandFailed(), which adds the SQL, and
 * connectionText() then adds what the connection reports.
 */
#include "db/SQLiteException.h"

#include <sqlite3.h>

namespace DB {

// The literal 0 is an int and so selects the private constructor; nullptr would select the one
// taking a handle and add "no connection" to the text.
SQLiteException::SQLiteException(const std::string& message)
    : SQLiteException("DB error: " + message, 0)
{
}

SQLiteException::SQLiteException(const std::string& message, sqlite3* handle)
    : SQLiteException(connectionText(message, handle), handle ? sqlite3_errcode(handle) : 0)
{
}

SQLiteException::SQLiteException(const std::string& fullMessage, int errorCode)
    : std::runtime_error(fullMessage), errorCode_(errorCode)
{
}

// SQLite keeps only the state of its latest call, so this must run before the handle is used
// again. A result looks like: DB error: "/data/a.db" - SQL command failed (sql=delete from t) -
// database is locked,5
std::string SQLiteException::connectionText(const std::string& message, sqlite3* handle)
{
    const int errorCode = handle ? sqlite3_errcode(handle) : 0;
    std::string text;
    const char* fileName = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    if (fileName && *fileName)
        text = "\"" + std::string(fileName) + "\" - ";
    text += message;
    text += " - ";
    text += handle ? sqlite3_errmsg(handle) : "no connection";
    text += ",";
    text += std::to_string(errorCode);
    return "DB error: " + text;
}

SQLiteException commandFailed(sqlite3* handle, sqlite3_stmt* statement, const std::string& sql)
{
    std::string message = "SQL command failed";
    const char* statementText = statement ? sqlite3_sql(statement) : nullptr;
    if (statementText && *statementText)
        message += " (sql=" + std::string(statementText) + ")";
    if (!sql.empty())
        message += " (sql2=" + sql + ")";
    return SQLiteException(message, handle);
}

void checkResult(sqlite3* handle, int expected, int answer, sqlite3_stmt* statement, const std::string& sql)
{
    // The match is exact: a row where SQLITE_DONE was expected throws as well.
    if (answer != expected)
        throw commandFailed(handle, statement, sql);
}

}  // namespace DB
