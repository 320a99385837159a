/*
 * Opens a project database, brings its tables to SCHEMA_VERSION and then creates the table
 * objects. The number in the file's user_version decides the path: a newer file is refused, an
 * older one is upgraded when writable, and a read-only one is taken as it is or refused if too
 * old. Upgrade, table creation and the new version number share one transaction, so a file never
 * stays half converted. Failures end up in the object's error list and leave the table objects
 * uncreated, so check hasErrors() before using them. Two helpers work beside this: one compares a
 * file with the expected tables, the other deletes the rows of one preplot version.
 */
#include "projectdb/MainDB.h"

#include "db/SQLiteResult.h"
#include "db/SQLiteTransaction.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace DB {

namespace {

// The current form of every table, run at each writable open. "if not exists" leaves a table that
// is already there as it is, so a column added here reaches existing files only through a matching
// entry in UPGRADE_STEPS and a higher SCHEMA_VERSION. An entry may hold several statements, as
// preplot_point does with its index, and is therefore run as a script. Keep TABLE_COUNT equal to
// the number of entries: a larger count would leave null pointers at the end.
constexpr const char* SCHEMA[MainDB::TABLE_COUNT] = {
    "create table if not exists preplot_line (id integer primary key, version integer, num integer, "
    "name text, suffix text, total_grid_len real, total_ellip_len real, reversed integer, type integer, "
    "sub_type integer);",

    "create table if not exists preplot_line_segment (preplot_line_id integer references preplot_line(id) "
    "on update cascade on delete cascade, idx integer, fsp real, lsp real, num_sp integer, E1 real, N1 real, "
    "E2 real, N2 real, fspE real, fspN real, I1 real, J1 real, I2 real, J2 real, grid_len real, grid_az real, "
    "ellip_len real, for_az real, back_az real, primary key (preplot_line_id, idx));",

    "create table if not exists preplot_point (id integer primary key, preplot_line_id integer references "
    "preplot_line(id) on update cascade on delete cascade, num real, src_id integer, name text, E real, "
    "N real, I real, J real, lat real, lon real);"
    "create index if not exists preplot_line_id_idx on preplot_point(preplot_line_id);",

    "create table if not exists preplot_polygon (id integer primary key, version integer, type integer, "
    "sub_type integer, idx integer, target integer, file_path text);",

    "create table if not exists preplot_polygon_node (preplot_polygon_id integer references "
    "preplot_polygon(id) on update cascade on delete cascade, idx integer, E real, N real, I real, J real, "
    "primary key (preplot_polygon_id, idx));",

    "create table if not exists obn_node_set (id integer primary key autoincrement, version integer, "
    "sub_type integer);",

    "create table if not exists obn_node (id integer primary key autoincrement, node_set_id integer "
    "references obn_node_set(id) on update cascade on delete cascade, E real, N real, line_num real, "
    "num real, status integer, I real, J real, cable_start integer, cable_end integer);",

    "create table if not exists project_parm_change (project_section integer, parm_name text, "
    "version integer, old_val text, new_val text, username text, dt text, "
    "primary key (project_section, parm_name, version));",

    "create table if not exists plot_bookmark (id integer primary key autoincrement, name text, E_min real, "
    "E_max real, N_min real, N_max real, true_scale integer, orientation integer);",

    "create table if not exists point_of_interest (id integer primary key autoincrement, E real, N real, "
    "radius real);",

    "create table if not exists preplot_circle (id integer primary key autoincrement, centre_E real, "
    "centre_N real, radius real, num integer, order_num integer);",

    "create table if not exists obn_node_detour_options (id integer primary key autoincrement, "
    "mode integer, line_num real, low_num real, high_num real, moveout_centre_E real, moveout_centre_N real, "
    "turn_radius real, side integer, inline_dist real);",

    "create table if not exists obn_node_detour_circle (id integer primary key autoincrement, "
    "obn_node_detour_options_id integer references obn_node_detour_options(id) on update cascade on delete "
    "cascade, preplot_circle_id integer references preplot_circle(id) on update cascade on delete cascade);",

    "create table if not exists infill_lines_set (id integer primary key autoincrement, version integer, "
    "line_azimuth_deg real, line_separation real);",

    "create table if not exists infill_lines_polygon (id integer primary key autoincrement, "
    "infill_lines_set_id integer references infill_lines_set(id) on update cascade on delete cascade, "
    "polygon_id integer references preplot_polygon(id) on update cascade on delete cascade);",

    "create table if not exists preplot_exclusion_set (id integer primary key autoincrement, "
    "version integer, file_path text);",

    "create table if not exists preplot_exclusion_polygon (id integer primary key autoincrement, "
    "preplot_exclusion_set_id integer references preplot_exclusion_set(id) on update cascade on delete "
    "cascade, preplot_polygon_id integer references preplot_polygon(id) on update cascade on delete cascade, "
    "idx integer);",

    // What the stored preplot and the output files of a version were made
    // from (PreplotRunRecord.h); new in version 25, made by the schema.
    "create table if not exists preplot_run (version integer primary key, preplot_digest text, "
    "files_digest text);",
};

// Files before version 7 lose every table of preplot data and the log.
constexpr const char* DROP_BEFORE_7 =
    "drop table if exists preplot_line;"
    "drop table if exists preplot_line_segment;"
    "drop table if exists preplot_point;"
    "drop table if exists preplot_polygon;"
    "drop table if exists preplot_polygon_node;"
    "drop table if exists obn_node;"
    "drop table if exists obn_node_set;"
    "drop table if exists project_section;"
    "drop table if exists project_section_change;"
    "drop table if exists project_parm_change;"
    "drop table if exists plot_bookmark;"
    "drop table if exists point_of_interest;"
    "drop table if exists infill_lines_set;"
    "drop table if exists infill_lines_polygon;";

// The steps from version 7 on: a step runs for a file below its version.
struct UpgradeStep {
    // Compared with the version the file had when opened: a step with 23 here runs for a file of
    // version 22, not for one of version 23.
    int belowVersion;
    const char* sql;
};

// Steps run from top to bottom and the order matters. In the steps for 22 the column target must
// exist before it is set, and type 6 must get target 1 before type 7 is turned into type 6 with
// target 2; the other way round, the former type 7 rows would end with target 1 as well. A dropped
// table loses its rows and comes back empty, in its current form, when SCHEMA runs afterwards.
constexpr UpgradeStep UPGRADE_STEPS[] = {
    {9, "drop table if exists preplot_point"},
    {14, "alter table preplot_polygon_node add column I real default 0"},
    {14, "alter table preplot_polygon_node add column J real default 0"},
    {19, "drop table if exists infill_lines_set"},
    {21, "drop table if exists obn_node_set"},
    {21, "drop table if exists obn_node"},
    {21, "drop table if exists obn_node_detour_options"},
    {21, "drop table if exists obn_node_detour_circle"},
    {21, "drop table if exists preplot_circle"},
    {22, "alter table preplot_polygon add column target integer default 0"},
    {22, "update preplot_polygon set target=1 where type=6"},
    {22, "update preplot_polygon set type=6,target=2 where type=7"},
    {23, "alter table preplot_polygon add column file_path text default ''"},
    {23, "delete from preplot_polygon where type=3"},
    {24, "alter table preplot_line add column sub_type integer default 0"},
};

// A step that finds its work done (the column exists) or its table missing
// (dropped by an earlier step, never created) has nothing to do.
bool isToleratedUpgradeFailure(const std::exception& error)
{
    // Told apart by SQLite's own wording, such as "duplicate column name: I". Any other error is
    // thrown on by upgradeSchema and undoes the whole upgrade.
    const std::string text = error.what();
    return text.find("duplicate column") != std::string::npos || text.find("no such table") != std::string::npos;
}

// The column names of the table, in table order; none for a missing table.
std::vector<std::string> columnsOf(SQLite& db, const std::string& table)
{
    std::vector<std::string> names;
    SQLiteQueryPtr query = db.prepare("select name from pragma_table_info(?) order by cid");
    query->bindText(table);
    const std::unique_ptr<SQLiteResult> row = db.step(*query);
    // step already stands on the first row, or gives null when there is none, so next is called
    // only after a row has been read.
    for (bool more = row != nullptr; more; more = row->next())
        names.push_back(row->columnText(0));
    return names;
}

}  // namespace

// Names the first table or column of SCHEMA that the file lacks. An empty result means nothing is
// missing or that the file has another version, for which no comparison is made. Only names are
// compared: column types, keys, indexes and extra columns go unnoticed.
std::string MainDB::missingSchemaPart(SQLite& db)
{
    if (db.executeScalar("pragma user_version") != SCHEMA_VERSION)
        return {};
    // The schema as this program makes it, to compare with.
    SQLite expected(":memory:", SQLite::ReadWrite);
    for (const char* text : SCHEMA)
        expected.executeScript(text);
    std::vector<std::string> tables;
    // Names starting with "sqlite_" are SQLite's own, such as the sqlite_sequence table it makes
    // for autoincrement columns.
    const std::unique_ptr<SQLiteResult> row = expected.query(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by rowid");
    for (bool more = row != nullptr; more; more = row->next())
        tables.push_back(row->columnText(0));
    for (const std::string& table : tables) {
        const std::vector<std::string> held = columnsOf(db, table);
        // A table has at least one column, so an empty list means there is no such table.
        if (held.empty())
            return "the table " + table;
        for (const std::string& column : columnsOf(expected, table))
            if (std::find(held.begin(), held.end(), column) == held.end())
                return "the column " + column + " of the table " + table;
    }
    return {};
}

// Every early return comes before createDaos, so the table objects exist only for a file that
// passed all the checks.
MainDB::MainDB(const std::string& path, int mode) : SQLiteDB(path, mode)
{
    if (hasErrors() || !connection())
        return;
    for (const char* text : SCHEMA)
        addSchemaPart(text);

    const int version = readUserVersion();
    if (version > SCHEMA_VERSION) {
        addError("Project database version " + std::to_string(version) + " is newer than " +
                 std::to_string(SCHEMA_VERSION) + ": " + path);
        return;
    }
    // A read-only file cannot be upgraded. From OLDEST_READABLE_VERSION on it is used with the
    // tables it has, so whatever later versions added may be absent from it.
    if (isReadOnly()) {
        if (version < OLDEST_READABLE_VERSION) {
            addError("Project database version " + std::to_string(version) + " cannot be read without upgrade: " +
                     path);
            return;
        }
    } else {
        // Has to come before prepareSchema, since SQLite refuses to change this setting inside a
        // transaction.
        tryExecute("pragma synchronous = full;");
        if (!prepareSchema(version))
            return;
    }
    createDaos();
}

// Version 0 is what SQLite reports for a new file, so there is nothing to upgrade and the tables
// are simply created. Table changes and user_version are transactional in SQLite: after a failure
// the file still has its old tables and old number, and the next open starts again from there.
bool MainDB::prepareSchema(int version)
{
    try {
        SQLiteTransaction transaction(*connection());
        if (version != 0 && version != SCHEMA_VERSION)
            upgradeSchema(version);
        // Must follow the upgrade, which relies on it to make the dropped tables anew. It also
        // runs for a file of the current version, where existing tables are left alone.
        for (const char* text : SCHEMA)
            connection()->executeScript(text);
        // Setting the version writes the file's header even when it holds
        // that version already: a database that needs nothing is not
        // touched, so opening it changes none of its bytes.
        if (version != SCHEMA_VERSION)
            connection()->executeStatement("pragma user_version = " + std::to_string(SCHEMA_VERSION) + ";");
        transaction.commit();
        return true;
    } catch (const std::exception& error) {
        // The same test as the one that chose to upgrade, so the message names the work that
        // failed.
        if (version != 0 && version != SCHEMA_VERSION)
            addError("Unable to upgrade project database from version " + std::to_string(version) + ": " +
                     error.what());
        else
            addError(std::string("Unable to create schema (2): ") + error.what());
        return false;
    }
}

void MainDB::upgradeSchema(int version)
{
    // With the old tables gone no single step is needed: SCHEMA creates them in their current
    // form.
    if (version < 7) {
        connection()->executeScript(DROP_BEFORE_7);
        return;
    }
    for (const UpgradeStep& step : UPGRADE_STEPS) {
        // A file of version 21 passes over the steps for 9 to 21 and runs those for 22, 23 and 24.
        if (version >= step.belowVersion)
            continue;
        // Each step is caught on its own. An error of the tolerated kind undoes only its own
        // statement and leaves the surrounding transaction open, so the following steps can go on.
        try {
            connection()->executeStatement(step.sql);
        } catch (const SQLiteException& error) {
            if (!isToleratedUpgradeFailure(error))
                throw;
        }
    }
}

// Ownership of each object passes to registerDao. A new table that needs a table object gets its
// line here; preplot_run has none.
void MainDB::createDaos()
{
    preplotLineDao = registerDao(std::make_unique<PreplotLineDao>());
    preplotLineSegmentDao = registerDao(std::make_unique<PreplotLineSegmentDao>());
    preplotPointDao = registerDao(std::make_unique<PreplotPointDao>());
    preplotPolygonDao = registerDao(std::make_unique<PreplotPolygonDao>());
    preplotPolygonNodeDao = registerDao(std::make_unique<PreplotPolygonNodeDao>());
    preplotOBNNodeSetDao = registerDao(std::make_unique<PreplotOBNNodeSetDao>());
    preplotOBNNodeDao = registerDao(std::make_unique<PreplotOBNNodeDao>());
    projectParmChangeDao = registerDao(std::make_unique<ProjectParmChangeDao>());
    plotBookmarkDao = registerDao(std::make_unique<PlotBookmarkDao>());
    preplotPointOfInterestDao = registerDao(std::make_unique<PreplotPointOfInterestDao>());
    preplotCircleDao = registerDao(std::make_unique<PreplotCircleDao>());
    nodeDetourOptionsDao = registerDao(std::make_unique<NodeDetourOptionsDao>());
    nodeDetourCircleDao = registerDao(std::make_unique<NodeDetourCircleDao>());
    infillLinesSetDao = registerDao(std::make_unique<InfillLinesSetDao>());
    infillLinesPolygonDao = registerDao(std::make_unique<InfillLinesPolygonDao>());
    preplotExclusionSetDao = registerDao(std::make_unique<PreplotExclusionSetDao>());
    preplotExclusionPolygonDao = registerDao(std::make_unique<PreplotExclusionPolygonDao>());
}

// Removes one preplot version from the file, all of it or nothing. The list holds the tables of
// SCHEMA with a version column, and a new one of that kind belongs in it. Rows below them, such as
// segments, points and polygon nodes, have no version and go by "on delete cascade", which SQLite
// applies only while foreign_keys is on for the connection.
bool deleteVersionRows(const std::string& databasePath, int version, std::string& error)
{
    static const char* const tables[] = {"preplot_line",          "preplot_polygon",     "obn_node_set",
                                         "infill_lines_set",      "preplot_exclusion_set", "project_parm_change",
                                         "preplot_run"};
    try {
        // Opening through MainDB also upgrades an older file before anything is deleted.
        MainDB db(databasePath, SQLite::ReadWrite);
        // The constructor reports its failures in the error list, so this check has to come before
        // the connection is used.
        if (db.hasErrors()) {
            error = db.errorsText();
            return false;
        }
        SQLite& connection = *db.connection();
        SQLiteTransaction transaction(connection);
        for (const char* table : tables) {
            // A table name cannot be a parameter, so it is joined in from the fixed list; the
            // version is bound.
            auto query = connection.prepare(std::string("delete from ") + table + " where version = ?;");
            query->bindInt(version);
            connection.executePrepared(*query);
        }
        transaction.commit();
    } catch (const std::exception& e) {
        // By now the transaction has been destroyed without a commit, ahead of the database
        // declared before it. The error text is set only on failure; on success the caller's
        // string keeps what it held.
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace DB
