#pragma once

// The project database: one SQLite file per project holding the computed
// preplot of every design version, the plot bookmarks, the points of
// interest, the change log and what each version's preplot was computed
// from, at schema version 25 (PRAGMA user_version).
//
// An object is one connection for one operation. A read-write open creates
// a missing file and upgrades an older one in one transaction together with
// the version write: a failed step rolls everything back and is reported
// ("Unable to upgrade project database from version N"). Only "duplicate
// column" and "no such table" answers of an upgrade step are taken as
// already done. A file of a newer version is refused, unchanged, on any open,
// and so is a read-only open of a file below 24, whose columns differ; one
// of 24 lacks only the table preplot_run, which its readers do without.
//
// Open errors are texts in the error list (test hasErrors before using a
// DAO; the DAOs are null after an open error); an open that SQLite itself
// refuses throws SQLiteException. Connections keep a rollback journal on
// disk with synchronous FULL (the files may sit on network shares, so no
// WAL), foreign keys on (deletes cascade to child rows) and a 60 s busy
// timeout.

#include "db/SQLiteDB.h"
#include "projectdb/ProjectDaos.h"

#include <string>

namespace DB {

class MainDB : public SQLiteDB {
public:
    static constexpr int SCHEMA_VERSION = 25;
    static constexpr int OLDEST_READABLE_VERSION = 24;
    static constexpr int TABLE_COUNT = 18;

    // mode: SQLite::ReadWrite (0) or SQLite::ReadOnly (1).
    MainDB(const std::string& path, int mode);

    // What a file of version 25 lacks of the schema: "the table <t>" or
    // "the column <c> of the table <t>", the first in table order; "" when
    // it holds every table and column, or has another version (an open
    // upgrades an older one, refuses a newer one). An open would recreate a
    // missing table empty and hide the damage, so a run asks this first.
    // Reads only.
    static std::string missingSchemaPart(SQLite& db);

    PreplotLineDao* preplotLineDao = nullptr;
    PreplotLineSegmentDao* preplotLineSegmentDao = nullptr;
    PreplotPointDao* preplotPointDao = nullptr;
    PreplotPolygonDao* preplotPolygonDao = nullptr;
    PreplotPolygonNodeDao* preplotPolygonNodeDao = nullptr;
    PreplotOBNNodeSetDao* preplotOBNNodeSetDao = nullptr;
    PreplotOBNNodeDao* preplotOBNNodeDao = nullptr;
    ProjectParmChangeDao* projectParmChangeDao = nullptr;
    PlotBookmarkDao* plotBookmarkDao = nullptr;
    PreplotPointOfInterestDao* preplotPointOfInterestDao = nullptr;
    PreplotCircleDao* preplotCircleDao = nullptr;
    NodeDetourOptionsDao* nodeDetourOptionsDao = nullptr;
    NodeDetourCircleDao* nodeDetourCircleDao = nullptr;
    InfillLinesSetDao* infillLinesSetDao = nullptr;
    InfillLinesPolygonDao* infillLinesPolygonDao = nullptr;
    PreplotExclusionSetDao* preplotExclusionSetDao = nullptr;
    PreplotExclusionPolygonDao* preplotExclusionPolygonDao = nullptr;

private:
    // Brings a file of version v up to 25 inside the caller's transaction;
    // throws SQLiteException on a step that fails for another reason than an
    // existing column or a missing table.
    void upgradeSchema(int version);
    // Creates the missing tables and stamps version 25, in one transaction.
    bool prepareSchema(int version);
    void createDaos();
};

// Deletes every row of the version from the project database at the path:
// lines, polygons, node sets, infill and exclusion sets, the change log,
// in one transaction (child rows go with their parents through the foreign
// keys). False with the reason when it could not; nothing is then deleted.
bool deleteVersionRows(const std::string& databasePath, int version, std::string& error);

}  // namespace DB
