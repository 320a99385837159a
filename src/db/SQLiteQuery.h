#pragma once

// One prepared statement with positional binding, and the optional clause
// with one bound integer that a statement may be prepared with.

#include "foundation/DateTimeUtils.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace DB {

// An optional clause appended to a statement's SQL (with its own leading
// blank) and an optional integer bound before the statement is stepped.
struct SQLiteFilter {
    bool hasValue = false;
    std::int32_t value = 0;
    bool active = true;
    std::string clause;

    // The filter that adds nothing.
    static SQLiteFilter none()
    {
        SQLiteFilter f;
        f.active = false;
        return f;
    }
};

// Parameters are bound in the order of their "?" placeholders: each bind
// fills the next position, from 1 after preparation and after reset().
// Binds check SQLite's answer and throw SQLiteException.
class SQLiteQuery {
public:
    // Prepares sql plus the active filter's clause on handle (not owned).
    SQLiteQuery(sqlite3* handle, const std::string& sql, const SQLiteFilter& filter);
    ~SQLiteQuery();

    SQLiteQuery(const SQLiteQuery&) = delete;
    SQLiteQuery& operator=(const SQLiteQuery&) = delete;

    void bindInt(std::int32_t value);
    void bindInt64(std::int64_t value);
    void bindDouble(double value);
    void bindBool(bool value);
    // UTF-8 text; SQLite keeps its own copy.
    void bindText(const std::string& value);
    // UTF-8 text that SQLite reads where it is, without a copy: the text
    // stays alive and unchanged until the statement has been stepped, and
    // the statement is bound anew or reset before it is stepped again.
    void bindTextInPlace(const std::string& value);
    // "yyyy-mm-dd hh:mm:ss.zzz".
    void bindDateTime(TDateTime value);

    void bind(bool value) { bindBool(value); }
    void bind(std::int32_t value) { bindInt(value); }
    void bind(std::int64_t value) { bindInt64(value); }
    void bind(double value) { bindDouble(value); }
    void bind(const std::string& value) { bindText(value); }
    void bind(const char* value) { bindText(value); }

    // Resets the statement and clears its bindings; binding starts again at 1.
    void reset();
    // Resets the statement, its bindings kept until bound anew: for a
    // statement whose every parameter is bound again before the next step.
    void rewind();

    std::string fullSql() const;
    const std::string& sql() const { return sql_; }
    const SQLiteFilter& filter() const { return filter_; }
    void setFilterValue(std::int32_t value) { filter_.value = value; }
    int bindIndex() const { return bindIndex_; }

    sqlite3* handle() const { return handle_; }
    sqlite3_stmt* statement() const { return statement_; }

private:
    friend class SQLite;
    void checkBind(int answer);

    sqlite3* handle_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
    SQLiteFilter filter_;
    int bindIndex_ = 1;
};

// A query owned by the caller (statement id -1) is deleted with the pointer;
// one kept in the connection's statement cache is not.
struct SQLiteQueryDeleter {
    bool owned = true;
    void operator()(SQLiteQuery* query) const
    {
        if (owned)
            delete query;
    }
};
using SQLiteQueryPtr = std::unique_ptr<SQLiteQuery, SQLiteQueryDeleter>;

}  // namespace DB
