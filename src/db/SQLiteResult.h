#pragma once

// A cursor positioned on a row of a statement. Column indexes are 0-based;
// NULL columns read as 0, 0.0 or the empty text.

#include "foundation/DateTimeUtils.h"

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace DB {

class SQLiteResult {
public:
    // ownsStatement: the result finalizes the statement when destroyed
    // (results of query()); results of step() leave it to their query.
    SQLiteResult(sqlite3* handle, sqlite3_stmt* statement, bool ownsStatement);
    ~SQLiteResult();

    SQLiteResult(const SQLiteResult&) = delete;
    SQLiteResult& operator=(const SQLiteResult&) = delete;

    // Moves to the next row: true on a row; false when the rows are exhausted.
    // Once false, it stays false. A failing step (a corrupt page, an I/O or
    // arithmetic error) throws SQLiteException with SQLite's message; the
    // cursor then answers false.
    bool next();

    std::int32_t columnInt(int column) const;
    std::int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    // UTF-8; NULL gives the empty text.
    std::string columnText(int column) const;

    void getInt(int column, std::int32_t& value) const { value = columnInt(column); }
    void getInt64(int column, std::int64_t& value) const { value = columnInt64(column); }
    void getDouble(int column, double& value) const { value = columnDouble(column); }
    // True when the integer value is above 0 (negative values are false).
    bool getBool(int column, bool& value) const;
    void getString(int column, std::string& value) const { value = columnText(column); }
    // From "yyyy-mm-dd hh:mm:ss.zzz"; 0 for other texts.
    TDateTime getDateTime(int column) const;
    void getDateTimeInto(int column, TDateTime& value) const { value = getDateTime(column); }
    // From "yyyy-mm-dd" (anything after it ignored); 0 for other texts.
    TDateTime getDate(int column) const;

    sqlite3_stmt* statement() const { return statement_; }

private:
    sqlite3* handle_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool ownsStatement_ = false;
    bool exhausted_ = false;
};

}  // namespace DB
