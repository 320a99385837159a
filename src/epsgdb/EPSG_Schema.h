#pragma once

// The SQLite schema shared by every EPSG database (18 "epsg_" tables and one
// index), its version in PRAGMA user_version, and the upgrades of writable
// files from older layouts:
//
//   user_version   schema state   layout
//   9 or lower     0              areas in epsg_area; old datum and CRS tables
//   10             1              current tables; epsg_datum may lack anchor_epoch
//   11 or higher   2              current schema
//
// Every upgrade runs in one transaction that also stamps version 11, so a
// failure leaves the file as it was and the next opening tries again.

#include <string>
#include <vector>

namespace DB {
class SQLite;
}

namespace Domain::EPSG {

class EPSG_Schema {
public:
    // The version written by this program.
    static constexpr int currentVersion = 11;

    // The 19 statements that create the missing tables and the index.
    static const std::string& script();

    // The schema state (0, 1, 2) of a user_version.
    static int stateForVersion(int userVersion);

    // PRAGMA user_version of the connection.
    static int readUserVersion(DB::SQLite& db);
    // The schema state of the connection; 0 without one.
    static int readSchemaState(DB::SQLite* db);
    static void writeUserVersion(DB::SQLite& db, int version);

    // Whether table has column; both names are bound, never put into SQL.
    static bool hasColumn(DB::SQLite& db, const std::string& table, const std::string& column);
    // Whether the table exists; the name is bound.
    static bool hasTable(DB::SQLite& db, const std::string& table);

    // The copy of a version-9 file kept beside it: path + ".v9_model.bak".
    static std::string v9BackupPath(const std::string& dbPath);

    // Creates the schema and stamps the current version, in one transaction.
    static void createSchema(DB::SQLite& db);

    // Brings a version-9 database to the current layout: keeps a copy of the
    // file as v9BackupPath (an existing copy is left alone), then in one
    // transaction moves the areas into epsg_extent and the datums and CRSs
    // into tables of the current layout, drops epsg_area, adds the missing
    // tables and stamps the current version. dbPath is empty for an
    // in-memory database (no copy).
    static void upgradeFromV9(DB::SQLite& db, const std::string& dbPath);

    // Brings a version-10 database to the current layout: adds
    // epsg_datum.anchor_epoch when missing and the missing tables, and stamps
    // the current version, in one transaction.
    static void addAnchorEpoch(DB::SQLite& db);

    // A negative user_version is no layout this program knows: throws
    // SQLiteException naming the file.
    static void refuseNegativeVersion(int version, const std::string& dbPath);

    // The tables that reading entities needs and the connection lacks, for
    // the data model of schemaState; empty for a readable database.
    static std::vector<std::string> missingTables(DB::SQLite& db, int schemaState);
    // Throws SQLiteException naming the file and the tables missingTables
    // finds: an empty or foreign file opened without being brought to the
    // current schema would fail every later query with "no such table".
    static void requireTables(DB::SQLite& db, const std::string& dbPath, int schemaState);

    // Brings a database opened for writing to the current schema and answers
    // its schema state afterwards. fileExisted: whether the file was there
    // before the connection was opened. A new file or in-memory database gets
    // the schema; an older one is upgraded; a current one is left alone. A
    // read-only connection is never written. A version above the current one
    // or below 0 is refused with SQLiteException, and the file is not touched.
    static int bringToCurrent(DB::SQLite& db, const std::string& dbPath, bool fileExisted);
};

}  // namespace Domain::EPSG
