#include "db/SQLiteResult.h"

#include "db/SQLiteDateTime.h"
#include "db/SQLiteException.h"

#include <sqlite3.h>

namespace DB {

SQLiteResult::SQLiteResult(sqlite3* handle, sqlite3_stmt* statement, bool ownsStatement)
    : handle_(handle), statement_(statement), ownsStatement_(ownsStatement)
{
}

SQLiteResult::~SQLiteResult()
{
    if (ownsStatement_)
        sqlite3_finalize(statement_);
}

bool SQLiteResult::next()
{
    if (exhausted_)
        return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    // Stepping past the end would start the statement over, so the cursor
    // stops here for good.
    exhausted_ = true;
    if (rc == SQLITE_DONE)
        return false;
    // A damaged page or a failing read must not pass for the last row: the
    // caller would take a part of the rows for all of them. The statement is
    // reset so that a query owning it can be reset and run again.
    const char* sql = sqlite3_sql(statement_);
    SQLiteException error("execute query sql \"" + std::string(sql ? sql : "") + "\" failed", handle_);
    sqlite3_reset(statement_);
    throw error;
}

std::int32_t SQLiteResult::columnInt(int column) const
{
    return sqlite3_column_int(statement_, column);
}

std::int64_t SQLiteResult::columnInt64(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double SQLiteResult::columnDouble(int column) const
{
    return sqlite3_column_double(statement_, column);
}

std::string SQLiteResult::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SQLiteResult::getBool(int column, bool& value) const
{
    value = columnInt64(column) > 0;
    return value;
}

TDateTime SQLiteResult::getDateTime(int column) const
{
    return parseDateTimeText(columnText(column));
}

TDateTime SQLiteResult::getDate(int column) const
{
    return parseDateText(columnText(column));
}

}  // namespace DB
