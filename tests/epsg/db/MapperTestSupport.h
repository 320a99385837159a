#pragma once

// Helpers of the row mapper tests: in-memory EPSG databases, reading one row
// through a mapper, and what a statement holds after the mapper bound it.

#include "db/SQLite.h"
#include "epsg/db/EPSG_Schema.h"
#include "epsg/model/EPSGDefinitions.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace MapperTestSupport {

// An in-memory database with the current EPSG schema.
inline std::unique_ptr<DB::SQLite> schemaDb()
{
    auto db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
    Domain::EPSG::EPSG_Schema::createSchema(*db);
    return db;
}

// An in-memory database holding only the tables the script creates.
inline std::unique_ptr<DB::SQLite> emptyDb(const std::string& script = {})
{
    auto db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
    if (!script.empty())
        db->executeScript(script);
    return db;
}

// The entity that mapper reads from the first row sql selects.
template <class T, class M>
T readOne(DB::SQLite& db, const M& mapper, const std::string& sql)
{
    T entity;
    auto row = db.query(sql);
    EXPECT_NE(row, nullptr) << sql;
    if (row)
        mapper.readRow(*row, entity);
    return entity;
}

// The first column of the first row as text ("" for NULL or no row).
inline std::string scalarText(DB::SQLite& db, const std::string& sql)
{
    auto row = db.query(sql);
    return row ? row->columnText(0) : std::string();
}

// The values bindValues binds and the placeholders of the statement text.
struct BindCount {
    int bound = 0;
    int placeholders = 0;
};

template <class T, class M>
BindCount bindCount(DB::SQLite& db, const M& mapper, const T& entity, bool forUpdate)
{
    auto query = db.prepare(forUpdate ? mapper.updateSql() : mapper.insertSql());
    mapper.bindValues(entity, *query, forUpdate);
    return {query->bindIndex() - 1, sqlite3_bind_parameter_count(query->statement())};
}

inline TDateTime date(int year, int month, int day)
{
    return Utils::encodeDate(year, month, day);
}

// A quote, non-ASCII letters and an SQL comment marker: texts reach the
// database only as bound values.
inline const std::string quotedName = "Côte d'Ivoire -- \"test\"";

// A folder of its own for a test, removed at the end.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter {0};
        path_ = std::filesystem::temp_directory_path()
                / ("marvolen-mappers-" + std::to_string(::getpid()) + "-"
                   + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace MapperTestSupport
