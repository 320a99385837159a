#pragma once

// The one exception type of the database layer. Its message always starts
// with "DB error: ". Made from a connection it also carries the database file
// name, SQLite's own message and result code:
//   DB error: "<file>" - <message> - <sqlite message>,<code>
// (the file part is missing for in-memory and temporary databases).

#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace DB {

class SQLiteException : public std::runtime_error {
public:
    // "DB error: " + message; errorCode 0.
    explicit SQLiteException(const std::string& message);
    // With the file name, SQLite's message and sqlite3_errcode of handle.
    SQLiteException(const std::string& message, sqlite3* handle);

    int errorCode() const { return errorCode_; }

private:
    SQLiteException(const std::string& fullMessage, int errorCode);
    static std::string connectionText(const std::string& message, sqlite3* handle);

    int errorCode_ = 0;
};

// Throws SQLiteException from the connection unless answer equals expected.
// The message is "SQL command failed", then " (sql=<statement text>)" when a
// statement with a text is given and " (sql2=<sql>)" when sql is not empty.
void checkResult(sqlite3* handle, int expected, int answer, sqlite3_stmt* statement, const std::string& sql);

// The exception checkResult would throw, without throwing it.
SQLiteException commandFailed(sqlite3* handle, sqlite3_stmt* statement, const std::string& sql);

}  // namespace DB
