#pragma once

// The reference EPSG database that the set-up builds, opened read-only, and
// helpers to count and inspect the rows of an EPSG database.

#include "db/SQLite.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/ParmOptions.h"
#include "foundation/AppDefinitions.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ServicesTest {

using Domain::EPSG::EPSG_DB;

// MARVOLEN_REFERENCE_DB, else the reference database of the databases
// folder; empty when there is none.
inline std::string referenceDatabasePath()
{
    if (const char* named = std::getenv("MARVOLEN_REFERENCE_DB"); named && named[0] != '\0')
        return named;
    const std::string path = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

// The five parameters of a Transverse Mercator projection (method 9807):
// latitude and longitude of natural origin in degrees, the scale factor,
// false easting 500000 m and false northing 0.
inline std::map<int, Domain::EPSG::ParmOptions> transverseMercator(const char* latitude, const char* longitude,
                                                                   const char* scale = "0.9996")
{
    using Domain::EPSG::ParmOptions;
    return {{8801, ParmOptions(latitude, 9102)}, {8802, ParmOptions(longitude, 9102)},
            {8805, ParmOptions(scale, 9201)},    {8806, ParmOptions("500000", 9001)},
            {8807, ParmOptions("0", 9001)}};
}

// One reference database for every test of the process.
inline EPSG_DB* referenceDatabase()
{
    static std::unique_ptr<EPSG_DB> db = [] {
        const std::string path = referenceDatabasePath();
        return path.empty() ? nullptr : EPSG_DB::openReferenceDB(path, "");
    }();
    return db && !db->hasError() ? db.get() : nullptr;
}

inline long long countRows(EPSG_DB& db, const std::string& sql)
{
    auto row = db.connection().query(sql);
    return row ? row->columnInt64(0) : 0;
}

// The row count of every EPSG table.
inline std::map<std::string, long long> tableCounts(EPSG_DB& db)
{
    std::map<std::string, long long> counts;
    std::vector<std::string> tables;
    {
        auto row = db.connection().query("select name from sqlite_master where type = 'table' and name like 'epsg%'");
        if (row) {
            do {
                tables.push_back(row->columnText(0));
            } while (row->next());
        }
    }
    for (const std::string& table : tables)
        counts[table] = countRows(db, "select count(*) from " + table);
    return counts;
}

}  // namespace ServicesTest

// Skips the test when the set-up built no reference database.
#define REQUIRE_REFERENCE_DB(db)                                                                                       \
    EPSG_DB* db = ServicesTest::referenceDatabase();                                                                   \
    if (db == nullptr) {                                                                                               \
        GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";                              \
    }
