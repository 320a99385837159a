#pragma once

// Helpers of the project database tests: raw SQL on a file, outside the
// classes under test.

#include "db/SQLite.h"
#include "support/ReadOnlyFile.h"
#include "support/TempFolder.h"

#include <sqlite3.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace ProjectDbTest {

// Runs a script on the file (created when missing).
inline void execute(const std::string& path, const std::string& sql)
{
    DB::SQLite db(path, DB::SQLite::ReadWrite);
    db.executeStatement("pragma foreign_keys = on;");
    db.executeScript(sql);
}

inline int scalar(const std::string& path, const std::string& sql)
{
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    return db.executeScalar(sql);
}

// Every row of a query as texts joined by "|", rows in query order.
inline std::vector<std::string> rows(const std::string& path, const std::string& sql)
{
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    std::vector<std::string> result;
    std::unique_ptr<DB::SQLiteResult> row = db.query(sql);
    if (!row)
        return result;
    const int columns = sqlite3_column_count(row->statement());
    do {
        std::string text;
        for (int i = 0; i < columns; ++i) {
            if (i > 0)
                text += "|";
            text += row->columnText(i);
        }
        result.push_back(text);
    } while (row->next());
    return result;
}

using TestSupport::ReadOnlyFile;

}  // namespace ProjectDbTest
