/*
 * Prepares one statement from the SQL text plus its filter clause, then fills its placeholders
 * from left to right. Each bind hands SQLite's answer to checkBind(), which moves bindIndex_ on
 * only after a success, so the order of the bind calls decides which placeholder gets which value.
 * A statement that has been stepped takes new values only after reset() or rewind(), which both
 * put the position back to 1.
 */
#include "db/SQLiteQuery.h"

#include "db/SQLiteDateTime.h"
#include "db/SQLiteException.h"

#include <sqlite3.h>

namespace DB {

SQLiteQuery::SQLiteQuery(sqlite3* handle, const std::string& sql, const SQLiteFilter& filter)
    : handle_(handle), sql_(sql), filter_(filter)
{
    if (!handle_)
        throw SQLiteException("connection is closed");
    const std::string text = fullSql();
    const int rc = sqlite3_prepare_v2(handle_, text.c_str(), -1, &statement_, nullptr);
    if (rc != SQLITE_OK) {
        // The error is made while the connection still holds this failure's message; the statement
        // is finalized here because a throwing constructor never reaches the destructor.
        SQLiteException error = commandFailed(handle_, nullptr, "");
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw error;
    }
}

SQLiteQuery::~SQLiteQuery()
{
    sqlite3_finalize(statement_);
}

std::string SQLiteQuery::fullSql() const
{
    return filter_.active ? sql_ + filter_.clause : sql_;
}

void SQLiteQuery::checkBind(int answer)
{
    if (answer != SQLITE_OK)
        checkResult(handle_, SQLITE_OK, answer, statement_, "");
    ++bindIndex_;
}

void SQLiteQuery::bindInt(std::int32_t value)
{
    checkBind(sqlite3_bind_int(statement_, bindIndex_, value));
}

void SQLiteQuery::bindInt64(std::int64_t value)
{
    checkBind(sqlite3_bind_int64(statement_, bindIndex_, value));
}

void SQLiteQuery::bindDouble(double value)
{
    checkBind(sqlite3_bind_double(statement_, bindIndex_, value));
}

void SQLiteQuery::bindBool(bool value)
{
    checkBind(sqlite3_bind_int(statement_, bindIndex_, value ? 1 : 0));
}

void SQLiteQuery::bindText(const std::string& value)
{
    // Explicit length: a text may hold NUL bytes and need not end in one.
    checkBind(sqlite3_bind_text64(statement_, bindIndex_, value.data(), value.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
}

void SQLiteQuery::bindTextInPlace(const std::string& value)
{
    checkBind(sqlite3_bind_text64(statement_, bindIndex_, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void SQLiteQuery::bindDateTime(TDateTime value)
{
    bindText(dateTimeText(value));
}

void SQLiteQuery::reset()
{
    // sqlite3_reset repeats the error of a failed last step, so this can throw before the bindings
    // and the position are touched; SQLiteResult::next() resets after a failure to prevent that.
    checkResult(handle_, SQLITE_OK, sqlite3_reset(statement_), statement_, "");
    checkResult(handle_, SQLITE_OK, sqlite3_clear_bindings(statement_), statement_, "");
    bindIndex_ = 1;
}

void SQLiteQuery::rewind()
{
    // A parameter that is not bound again keeps its earlier value, which for text bound in place
    // is a pointer into the old string.
    checkResult(handle_, SQLITE_OK, sqlite3_reset(statement_), statement_, "");
    bindIndex_ = 1;
}

}  // namespace DB
