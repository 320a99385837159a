/*
 * Checks what opening a project database does to the file on disk: a new file gets the full
 * schema, an older one is upgraded, a newer one is refused, and a failed upgrade leaves the old
 * state. Files are prepared by a first open or by raw SQL and opened through DB::MainDB, mostly in
 * an inner block so that the connection is closed before the file is examined by its path. A
 * refused open shows in hasErrors() and in null DAO pointers. expectCurrentSchema is the shared
 * measure of a finished file, and the old-schema pieces are joined to build files of earlier
 * versions.
 */
#include "projectdb/MainDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

// Kept in alphabetical order, since it is compared as a whole with a query sorted by name. A new
// table must go in at its sorted place: preplot_run, for example, comes after preplot_polygon_node
// and before project_parm_change.
const std::vector<std::string> TABLES = {
    "infill_lines_polygon", "infill_lines_set", "obn_node", "obn_node_detour_circle", "obn_node_detour_options",
    "obn_node_set", "plot_bookmark", "point_of_interest", "preplot_circle", "preplot_exclusion_polygon",
    "preplot_exclusion_set", "preplot_line", "preplot_line_segment", "preplot_point", "preplot_polygon",
    "preplot_polygon_node", "preplot_run", "project_parm_change"};

// Leaves out SQLite's own tables, such as sqlite_sequence, which appears as soon as a table uses
// autoincrement. Without the filter that name would turn up in the list and break the comparison
// with TABLES.
std::vector<std::string> tablesOf(const std::string& path)
{
    return rows(path, "select name from sqlite_master where type='table' and name not like 'sqlite_%' order by name");
}

// The file is sound and complete at version 25.
void expectCurrentSchema(const std::string& path)
{
    // Compares the complete list, so a table left over from an old version fails just as a lacking
    // one does.
    EXPECT_EQ(tablesOf(path), TABLES);
    // Indexes are not part of TABLES, so this one is asked for by name.
    EXPECT_EQ(scalar(path, "select count(*) from sqlite_master where type='index' and name='preplot_line_id_idx'"), 1);
    EXPECT_EQ(scalar(path, "pragma user_version"), 25);
    // SQLite answers with the single row "ok" when it finds no damage, and with one row for each
    // problem otherwise.
    EXPECT_EQ(rows(path, "pragma integrity_check"), std::vector<std::string>{"ok"});
    // Gives one row for each child row whose parent is gone, whether or not the connection
    // enforces foreign keys. This would reveal an upgrade that empties a parent table but leaves
    // its children behind.
    EXPECT_TRUE(rows(path, "pragma foreign_key_check").empty());
}

TEST(MainDBTest, NewFileHasEveryTableAndTheCurrentVersion)
{
    TempFolder folder;
    const std::string path = folder.path("sub/dir/project.db");
    {
        // The inner block closes the connection, so expectCurrentSchema then sees what reached the
        // file and not the state of an open connection.
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
        ASSERT_NE(db.preplotExclusionPolygonDao, nullptr);
        // Foreign key enforcement, the synchronous level and the busy timeout belong to a
        // connection and are not stored in the file. They have to be asked of db's own connection,
        // as a new one opened by path would show its own settings.
        EXPECT_EQ(db.connection()->executeScalar("pragma foreign_keys"), 1);
        EXPECT_EQ(db.connection()->executeScalar("pragma synchronous"), 2) << "FULL";
        // In milliseconds: a statement waits up to one minute for another connection's lock before
        // it fails as busy.
        EXPECT_EQ(db.connection()->executeScalar("pragma busy_timeout"), 60000);
        auto mode = db.connection()->query("pragma journal_mode");
        // The rollback journal is deleted at the end of each transaction. In WAL mode recent
        // changes could still lie in a second file next to the database.
        EXPECT_EQ(mode->columnText(0), "delete");
    }
    expectCurrentSchema(path);
}

TEST(MainDBTest, EveryTableObjectNamesItsTablesColumnsInOrder)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    DB::MainDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    // Written out by hand, so a new DAO is checked only once it is added here. The table
    // preplot_run has no entry, which leaves 17 DAOs for the 18 tables.
    const DB::FilteredDao* daos[] = {
        db.preplotLineDao, db.preplotLineSegmentDao, db.preplotPointDao, db.preplotPolygonDao,
        db.preplotPolygonNodeDao, db.preplotOBNNodeSetDao, db.preplotOBNNodeDao, db.projectParmChangeDao,
        db.plotBookmarkDao, db.preplotPointOfInterestDao, db.preplotCircleDao, db.nodeDetourOptionsDao,
        db.nodeDetourCircleDao, db.infillLinesSetDao, db.infillLinesPolygonDao, db.preplotExclusionSetDao,
        db.preplotExclusionPolygonDao};
    for (const DB::FilteredDao* dao : daos) {
        std::vector<std::string> names = rows(path, "select name from pragma_table_info('" + dao->tableName() + "')");
        EXPECT_EQ(names, dao->columns().names) << dao->tableName();
    }
}

// The DAO pointers stay null after a failed open, so a caller has to look at hasErrors() before
// using one. The last check matters because an open that is allowed to create would leave a new
// file behind.
TEST(MainDBTest, ReadOnlyOpenOfAMissingFileCreatesNothing)
{
    TempFolder folder;
    const std::string path = folder.path("missing.db");
    DB::MainDB db(path, DB::SQLite::ReadOnly);
    ASSERT_TRUE(db.hasErrors());
    EXPECT_EQ(db.errors().front(), "DB path not found");
    EXPECT_EQ(db.preplotLineDao, nullptr);
    EXPECT_EQ(db.preplotExclusionPolygonDao, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// SQLite takes an empty file name as a request for a private temporary database that vanishes on
// close. Without an error of its own, such an open would seem to work and the project would be
// lost.
TEST(MainDBTest, EmptyPathIsAnError)
{
    DB::MainDB db("", DB::SQLite::ReadWrite);
    ASSERT_TRUE(db.hasErrors());
    EXPECT_EQ(db.errors().front(), "No DB path given");
    EXPECT_EQ(db.preplotLineDao, nullptr);
}

TEST(MainDBTest, CurrentFileKeepsItsRows)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    { DB::MainDB db(path, DB::SQLite::ReadWrite); }
    // Written by raw SQL between two opens, so the rows do not depend on a DAO, and the second
    // open finds a file with data in it.
    execute(path, "insert into preplot_line (version, num, name) values (3, 1001, 'L1001');"
                  "insert into plot_bookmark (name) values ('north');");
    {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }
    EXPECT_EQ(rows(path, "select version, num, name from preplot_line"), std::vector<std::string>{"3|1001|L1001"});
    EXPECT_EQ(scalar(path, "select count(*) from plot_bookmark"), 1);
    expectCurrentSchema(path);

    // A current file is not written by an open: not a byte of it changes
    // (setting the version it has rewrote the header on every open).
    const std::string before = TestSupport::bytesOf(path);
    {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }
    // Compared inside EXPECT_TRUE so that a failure does not print the contents of two database
    // files.
    EXPECT_TRUE(TestSupport::bytesOf(path) == before);
}

// Old schemas: the current tables less what later versions added.
const char* const OLD_SCHEMA_COMMON =
    "create table preplot_line (id integer primary key, version integer, num integer, name text, "
    "suffix text, total_grid_len real, total_ellip_len real, reversed integer, type integer);"
    "create table preplot_line_segment (preplot_line_id integer references preplot_line(id) on update "
    "cascade on delete cascade, idx integer, fsp real, lsp real, num_sp integer, E1 real, N1 real, E2 real, "
    "N2 real, fspE real, fspN real, I1 real, J1 real, I2 real, J2 real, grid_len real, grid_az real, "
    "ellip_len real, for_az real, back_az real, primary key (preplot_line_id, idx));"
    "create table preplot_point (id integer primary key, preplot_line_id integer references "
    "preplot_line(id) on update cascade on delete cascade, num real, src_id integer, name text, E real, "
    "N real, I real, J real, lat real, lon real);"
    "create table obn_node_set (id integer primary key autoincrement, version integer, sub_type integer);"
    "create table obn_node (id integer primary key autoincrement, node_set_id integer references "
    "obn_node_set(id) on update cascade on delete cascade, E real, N real, line_num real, num real, "
    "status integer, I real, J real, cable_start integer, cable_end integer);"
    "create table project_parm_change (project_section integer, parm_name text, version integer, "
    "old_val text, new_val text, username text, dt text, primary key (project_section, parm_name, version));"
    "create table plot_bookmark (id integer primary key autoincrement, name text, E_min real, E_max real, "
    "N_min real, N_max real, true_scale integer, orientation integer);"
    "create table point_of_interest (id integer primary key autoincrement, E real, N real, radius real);"
    "create table infill_lines_set (id integer primary key autoincrement, version integer, "
    "line_azimuth_deg real, line_separation real);"
    "insert into preplot_line values (1, 1, 1001, 'L1001', '', 100.0, 100.1, 0, 0);"
    "insert into preplot_line_segment (preplot_line_id, idx, fsp) values (1, 0, 1001);"
    "insert into preplot_point (preplot_line_id, num) values (1, 1001);"
    "insert into obn_node_set values (1, 1, 0);"
    "insert into obn_node (node_set_id, line_num, num) values (1, 10, 1);"
    "insert into project_parm_change values (0, 'Name', 1, 'a', 'b', 'me', '2024-01-02 03:04:05.000');"
    "insert into plot_bookmark (name) values ('north');"
    "insert into point_of_interest (E, N) values (1, 2);"
    "insert into infill_lines_set (version) values (1);";

// Polygons before version 14 (no I, J), before 22 (no target) and before 23
// (no file path), with rows of types 3, 6 and 7.
std::string oldPolygons(bool withIJ, bool withTarget, bool withFilePath)
{
    // target and file_path must be appended in this order, because the inserts below name no
    // columns and fill them by position.
    std::string sql = "create table preplot_polygon (id integer primary key, version integer, type integer, "
                      "sub_type integer, idx integer";
    if (withTarget)
        sql += ", target integer";
    if (withFilePath)
        sql += ", file_path text";
    sql += ");create table preplot_polygon_node (preplot_polygon_id integer references preplot_polygon(id) "
           "on update cascade on delete cascade, idx integer, E real, N real";
    if (withIJ)
        sql += ", I real, J real";
    sql += ", primary key (preplot_polygon_id, idx));";
    // Supplies the values for the optional columns, so that an insert has as many values as the
    // table has columns: with both, type 3 becomes (3, 1, 3, 0, 0, 0, ''). The std::string around
    // the first part is needed, as two string literals cannot be joined with +.
    const std::string extra = std::string(withTarget ? ", 0" : "") + (withFilePath ? ", ''" : "");
    // The id equals the type, so a check can still tell where a row came from after an upgrade
    // changed its type: "7|6|2|" is the former type 7. Type 2 serves as the row that upgrades
    // leave alone.
    for (int type : {2, 3, 6, 7}) {
        const std::string id = std::to_string(type);
        sql += "insert into preplot_polygon values (" + id + ", 1, " + id + ", 0, 0" + extra + ");";
        sql += "insert into preplot_polygon_node (preplot_polygon_id, idx, E, N) values (" + id + ", 0, 1, 2);";
    }
    return sql;
}

// The link row (1, 1, 1) points at the options and the circle inserted just before it, which get
// id 1 as the first rows of their tables. Both references cascade on delete, so an upgrade that
// dropped either parent would take the link along.
std::string oldObnTables()
{
    return "create table obn_node_detour_options (id integer primary key autoincrement, mode integer, "
           "line_num real, low_num real, high_num real, moveout_centre_E real, moveout_centre_N real, "
           "turn_radius real, side integer, inline_dist real);"
           "create table preplot_circle (id integer primary key autoincrement, centre_E real, centre_N real, "
           "radius real, num integer, order_num integer);"
           "create table obn_node_detour_circle (id integer primary key autoincrement, "
           "obn_node_detour_options_id integer references obn_node_detour_options(id) on update cascade on "
           "delete cascade, preplot_circle_id integer references preplot_circle(id) on update cascade on "
           "delete cascade);"
           "insert into obn_node_detour_options (mode) values (1);"
           "insert into preplot_circle (radius) values (5);"
           "insert into obn_node_detour_circle values (1, 1, 1);";
}

// One old file: the version written to its header, the SQL that builds it, and a check of its
// rows. The check runs after the upgrade and again after another open, so it must only read.
struct UpgradeCase {
    int version;
    std::string schema;
    std::function<void(const std::string&)> check;
};

TEST(MainDBTest, UpgradesOlderFilesStepByStep)
{
    // The start versions are chosen so that different steps run. What an early step does to the
    // rows must show up in the low versions and be absent from the higher ones, which have that
    // step behind them.
    const std::vector<UpgradeCase> cases = {
        {5, std::string(OLD_SCHEMA_COMMON) + oldPolygons(false, false, false) +
                "create table project_section (id integer);create table project_section_change (id integer);",
         [](const std::string& path) {
             // From version 5 no row survives: every one of these tables is there but empty. The
             // two project_section tables must go as well, which expectCurrentSchema finds out, as
             // they are not in TABLES.
             for (const char* table : {"preplot_line", "preplot_line_segment", "preplot_point", "preplot_polygon",
                                       "preplot_polygon_node", "obn_node", "obn_node_set", "project_parm_change",
                                       "plot_bookmark", "point_of_interest", "infill_lines_set"})
                 EXPECT_EQ(scalar(path, std::string("select count(*) from ") + table), 0) << table;
         }},
        {8, std::string(OLD_SCHEMA_COMMON) + oldPolygons(false, false, false),
         [](const std::string& path) {
             // From version 8 the points, infill sets and nodes are emptied, while lines, segments
             // and parameter changes keep their rows. The line also gains sub_type, filled with 0.
             EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 0);
             EXPECT_EQ(rows(path, "select id, sub_type from preplot_line"), std::vector<std::string>{"1|0"});
             EXPECT_EQ(scalar(path, "select count(*) from preplot_line_segment"), 1);
             EXPECT_EQ(scalar(path, "select count(*) from infill_lines_set"), 0);
             EXPECT_EQ(scalar(path, "select count(*) from obn_node_set"), 0);
             EXPECT_EQ(scalar(path, "select count(*) from obn_node"), 0);
             // The type 3 polygon is removed, type 6 gets target 1, and type 7 turns into type 6
             // with target 2. Type 2 keeps its type and gets target 0.
             EXPECT_EQ(rows(path, "select id, type, target, file_path from preplot_polygon order by id"),
                       (std::vector<std::string>{"2|2|0|", "6|6|1|", "7|6|2|"}));
             EXPECT_EQ(rows(path, "select preplot_polygon_id, I, J from preplot_polygon_node order by 1"),
                       (std::vector<std::string>{"2|0.0|0.0", "6|0.0|0.0", "7|0.0|0.0"}));
             EXPECT_EQ(scalar(path, "select count(*) from project_parm_change"), 1);
         }},
        {22, std::string(OLD_SCHEMA_COMMON) + oldPolygons(true, true, false) + oldObnTables(),
         [](const std::string& path) {
             // From version 22 type 3 is still removed, but types 6 and 7 stay as they are with
             // target 0. Turning 7 into 6 belongs to an earlier step, which must not run on this
             // file.
             EXPECT_EQ(rows(path, "select id, type, target, file_path from preplot_polygon order by id"),
                       (std::vector<std::string>{"2|2|0|", "6|6|0|", "7|7|0|"}));
             // Four nodes were inserted, one per polygon, and the one of polygon 3 leaves with its
             // parent.
             EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon_node"), 3);
             EXPECT_EQ(rows(path, "select sub_type from preplot_line"), std::vector<std::string>{"0"});
             // The point survives here, unlike from version 8, because the step that empties the
             // table lies before version 22.
             EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 1);
             EXPECT_EQ(scalar(path, "select count(*) from obn_node_detour_circle"), 1);
         }},
        {23, std::string(OLD_SCHEMA_COMMON) + oldPolygons(true, true, true) + oldObnTables(),
         [](const std::string& path) {
             // A file of version 23 keeps its type 3 polygon, since the step that removes that
             // type starts from version 22.
             EXPECT_EQ(rows(path, "select id, type, target from preplot_polygon order by id"),
                       (std::vector<std::string>{"2|2|0", "3|3|0", "6|6|0", "7|7|0"}));
             EXPECT_EQ(rows(path, "select sub_type from preplot_line"), std::vector<std::string>{"0"});
             EXPECT_EQ(scalar(path, "select count(*) from obn_node"), 1);
         }},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        // A folder for each case, so every old file is built at a path where nothing exists yet.
        TempFolder folder;
        const std::string path = folder.path("project.db");
        // The version is set by the last statement, after the tables and rows are in place. It
        // alone tells an open which steps to run.
        execute(path, c.schema + "pragma user_version = " + std::to_string(c.version) + ";");
        {
            DB::MainDB db(path, DB::SQLite::ReadOnly);
            // An upgrade has to write, so a read-only open of such a file can only fail.
            EXPECT_TRUE(db.hasErrors()) << "an old file is not read without upgrade";
            EXPECT_EQ(db.preplotLineDao, nullptr);
        }
        // The refused open must not have touched the version, or the open for writing below would
        // skip steps.
        EXPECT_EQ(scalar(path, "pragma user_version"), c.version);
        {
            DB::MainDB db(path, DB::SQLite::ReadWrite);
            // The message is printed only if there is one, as front() of an empty vector is
            // undefined.
            ASSERT_FALSE(db.hasErrors()) << (db.errors().empty() ? "" : db.errors().front());
        }
        expectCurrentSchema(path);
        c.check(path);
        {
            // A second open changes nothing.
            DB::MainDB db(path, DB::SQLite::ReadWrite);
            ASSERT_FALSE(db.hasErrors());
        }
        // Shows that steps are not run twice. If the step from version 22 ran on each open, the
        // case of version 23 would lose its type 3 polygon here.
        c.check(path);
    }
}

// A file of version 24 lacks only the run record: it is read as it is
// (read-only), and an open for writing adds the table, keeping every row.
TEST(MainDBTest, AFileOfVersion24IsReadAndUpgradedWithTheRunRecord)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    { DB::MainDB made(path, DB::SQLite::ReadWrite); }
    // Makes a version 24 file out of a current one by taking away the one table that version lacks
    // and setting the number back.
    execute(path, "drop table preplot_run; pragma user_version = 24;"
                  "insert into preplot_line (version, num, name) values (1, 1001, 'L1001');");
    {
        DB::MainDB db(path, DB::SQLite::ReadOnly);
        // The older versions above are refused when read-only. This one is accepted, because what
        // it lacks is not needed to read the project.
        EXPECT_FALSE(db.hasErrors()) << (db.errors().empty() ? "" : db.errors().front());
        EXPECT_NE(db.preplotLineDao, nullptr);
    }
    // Still 24: reading neither adds the table nor raises the version.
    EXPECT_EQ(scalar(path, "pragma user_version"), 24);
    {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors()) << (db.errors().empty() ? "" : db.errors().front());
    }
    expectCurrentSchema(path);
    EXPECT_EQ(rows(path, "select name from preplot_line"), std::vector<std::string>{"L1001"});
}

TEST(MainDBTest, NewerFileIsRefusedUnchanged)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    // The polygon tables are left out on purpose of the check: the version alone must lead to the
    // refusal, whatever the file contains.
    execute(path, std::string(OLD_SCHEMA_COMMON) + "pragma user_version = 30;");
    const std::string before = TestSupport::bytesOf(path);
    // Both modes run in turn on the same file, and the bytes are compared once after the two, so a
    // write by either would show.
    for (int mode : {DB::SQLite::ReadWrite, DB::SQLite::ReadOnly}) {
        DB::MainDB db(path, mode);
        ASSERT_TRUE(db.hasErrors());
        // The message must name the file's own version, so that the user can tell a newer file
        // from a damaged one. Only that part is compared, and the rest of the wording may change.
        EXPECT_NE(db.errors().front().find("version 30"), std::string::npos) << db.errors().front();
        EXPECT_EQ(db.preplotLineDao, nullptr);
    }
    EXPECT_EQ(TestSupport::bytesOf(path), before);
}

TEST(MainDBTest, FailedUpgradeStepRollsBackAndIsReported)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    // The step from version 22 deletes the type 3 polygon, as the upgrade test above shows. The
    // trigger aborts that delete and so makes the step fail midway.
    execute(path, std::string(OLD_SCHEMA_COMMON) + oldPolygons(true, true, false) +
                      "create trigger refuse before delete on preplot_polygon begin "
                      "select raise(abort, 'refused'); end;"
                      "pragma user_version = 22;");
    {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_TRUE(db.hasErrors());
        // The message names the version that the failed step started from, not the one it was
        // meant to reach.
        EXPECT_NE(db.errors().front().find("from version 22"), std::string::npos) << db.errors().front();
        EXPECT_EQ(db.preplotLineDao, nullptr);
    }
    // SQLite rolls user_version back with the transaction, so the file still counts as version 22
    // and a later open would begin again with the same step.
    EXPECT_EQ(scalar(path, "pragma user_version"), 22);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon where type=3"), 1);
    // The step from 22 also brings in file_path. That column must be absent too, as a half-done
    // step would leave a table that fits neither version.
    EXPECT_EQ(scalar(path, "select count(*) from pragma_table_info('preplot_polygon') where name='file_path'"), 0);
    // sub_type comes with the step from version 23, so its absence shows that the upgrade stopped
    // at the failure and did not go on to later steps.
    EXPECT_EQ(scalar(path, "select count(*) from pragma_table_info('preplot_line') where name='sub_type'"), 0);
    EXPECT_EQ(rows(path, "pragma integrity_check"), std::vector<std::string>{"ok"});
}

}  // namespace

// A current file that lacks a table or a column is told what it lacks, by
// reading only: an open would make the table anew, empty, and hide it.
TEST(MainDBTest, MissingSchemaPartNamesTheTableOrTheColumn)
{
    // damage is run on a complete current file, and missing is the exact text expected back.
    struct Case {
        const char* name;
        const char* damage;  // SQL
        std::string missing;
    };
    // A lost table is reported by its own name and not by its columns, a lost column together with
    // its table. The cases late in the list make sure that the search does not end at the first
    // tables, and preplot_run that it is not limited to tables with a DAO.
    const Case cases[] = {
        {"sound", "", ""},
        {"a table dropped", "drop table preplot_line_segment;", "the table preplot_line_segment"},
        {"a table dropped late in the list", "drop table preplot_exclusion_polygon;",
         "the table preplot_exclusion_polygon"},
        {"the last table dropped", "drop table preplot_run;", "the table preplot_run"},
        {"a column dropped", "alter table preplot_line drop column sub_type;",
         "the column sub_type of the table preplot_line"},
        {"a table of other columns",
         "drop table point_of_interest; create table point_of_interest (id integer primary key, E real, N real);",
         "the column radius of the table point_of_interest"},
        // An extra table or column is no damage.
        {"an extra table and column", "create table notes (text text); alter table plot_bookmark add column x real;",
         ""},
        // An older file is upgraded by an open: what it lacks is its upgrade.
        {"an older file", "alter table preplot_line drop column sub_type; drop table obn_node; "
                          "pragma user_version = 23;",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.path("project.db");
        {
            DB::MainDB made(path, DB::SQLite::ReadWrite);
            ASSERT_FALSE(made.hasErrors());
        }
        // Runs by raw SQL after the first open is closed. The version number stays current unless
        // the damage itself lowers it, as the case of the older file does with 23.
        execute(path, c.damage);
        // Taken after the damage, so the comparison at the end concerns the inspection alone.
        const std::string before = TestSupport::bytesOf(path);
        {
            // Opened as a plain DB::SQLite and not as a MainDB, whose open for writing would
            // recreate a dropped table before it could be reported. missingSchemaPart is called
            // without a MainDB object and needs only this connection.
            DB::SQLite db(path, DB::SQLite::ReadOnly);
            EXPECT_EQ(DB::MainDB::missingSchemaPart(db), c.missing);
        }
        EXPECT_EQ(TestSupport::bytesOf(path), before);
    }
}
