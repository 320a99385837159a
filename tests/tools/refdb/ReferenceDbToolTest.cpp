// The tool as a program: refusals with their messages, the report of a
// build, the rebuild only when outdated, and which rows of proj.db come in.

#include "RefDbTestSupport.h"

#include "db/SQLite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

using namespace RefDbTest;
using ::testing::HasSubstr;

// The statement must yield a single integer. Besides count(*) queries, the table of expectations
// passes selects of one column, such as reverse_op for a method code.
std::int64_t count(DB::SQLite& db, const std::string& sql)
{
    return db.executeScalarInt64(sql);
}

// "  epsg_datum   844   0" lines of the report, by table.
std::map<std::string, std::pair<long long, long long>> reportedCounts(const std::string& output)
{
    std::map<std::string, std::pair<long long, long long>> counts;
    std::istringstream lines(output);
    std::string line;
    // Each line is parsed by itself, so a line that does not fit the pattern cannot upset the next
    // one.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string table;
        long long rows = 0;
        long long builtIn = 0;
        // Two filters pick the table lines. The extractions fail where the second and third words
        // are not numbers, and rfind with position 0 matches only at the start of the word, so it
        // tests the prefix. A table printed twice would keep its last numbers and count once.
        if (fields >> table >> rows >> builtIn && table.rfind("epsg_", 0) == 0)
            counts[table] = {rows, builtIn};
    }
    return counts;
}

// A database with proj.db's tables (not its data, triggers or views), for
// crafted contents. Needs the installed proj.db for the layout.
void createProjLayout(const std::string& path, const std::string& projDb)
{
    // The layout is copied from the installed file rather than written out here, so the crafted
    // databases have the columns that the tool meets in practice. The source is opened read-only
    // and stays untouched.
    DB::SQLite source(projDb, DB::SQLite::ReadOnly);
    DB::SQLite target(path, DB::SQLite::ReadWrite);
    // SQLite keeps the text of each CREATE statement in sqlite_master, and running that text again
    // makes the same empty table. Names beginning with sqlite_ are reserved for SQLite's own
    // tables, and creating them by hand is an error.
    auto row = source.query("select sql from sqlite_master where type = 'table' and name not like 'sqlite_%' "
                            "and sql is not null");
    // ASSERT macros return from the enclosing function without a value, which is why this helper
    // is void. A failure here ends the helper, not the test that called it.
    ASSERT_TRUE(row);
    // The query result already stands on its first row, so the row is used before next() is
    // called. A while loop on next() would lose the first table.
    do {
        target.executeStatement(row->columnText(0));
    } while (row->next());
}

// The word struct is needed in the return type, because the function stat hides the type of the
// same name.
struct stat fileStat(const std::string& path)
{
    // Zeroed first, so a path that stat cannot read yields zeros instead of random fields. In the
    // rerun test, such zeros would then differ from the inode noted after the first build.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

TEST(ReferenceDbToolTest, MissingProjDbIsRefusedWithoutWritingAnything)
{
    ScratchFolder folder("missing");
    const std::string output = folder.file("EPSG/epsg.db");
    const ProcessResult result = runTool({"--proj-db", folder.file("nowhere/proj.db"), "--output", output});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, HasSubstr("proj.db not found at"));
    EXPECT_THAT(result.output, HasSubstr(folder.file("nowhere/proj.db")));
    // Checks the folder and not just the file: the source has to be refused before the tool
    // creates the parent folders of its output.
    EXPECT_FALSE(fs::exists(folder.path() / "EPSG"));
}

TEST(ReferenceDbToolTest, FilesThatAreNotProjDatabasesAreRefusedAndTheOldDatabaseStays)
{
    const std::string projDb = Tools::RefDB::locateProjDb();
    ScratchFolder folder("refused");
    const std::string output = folder.file("EPSG/epsg.db");
    fs::create_directories(folder.path() / "EPSG");
    // Plain text is enough for the earlier build, since the test only compares bytes. All four
    // cases write to this one path, so it must survive every refusal in turn.
    writeFile(output, "the database of an earlier build");

    struct Case {
        const char* name;
        std::string expected;
        // Marks the cases whose input is made from the installed layout. Without a proj.db they
        // are passed over one by one, while the text and foreign cases still run.
        bool needsProjDb;
    };
    // The cases get further into the tool's checks from one to the next: not a database at all, a
    // database without the expected tables, the right tables without a version, and the right
    // tables with a layout number that is not accepted.
    const std::vector<Case> cases = {
        {"text", "cannot be read as a PROJ database", false},
        {"foreign", "is not a PROJ database: it lacks the tables", false},
        {"unversioned", "states no EPSG dataset version", true},
        {"newer", "has PROJ database layout 2; this tool reads layout 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsProjDb && projDb.empty())
            continue;
        const std::string path = folder.file(std::string(c.name) + ".db");
        // The name is turned into a std::string because == on two char pointers would compare
        // addresses and not the text.
        if (std::string(c.name) == "text") {
            writeFile(path, "proj.db? no, a text file\n");
        } else if (std::string(c.name) == "foreign") {
            // A valid SQLite file that even has a metadata table. The refusal must therefore come
            // from the other tables that are absent, not from a failure to read the file.
            DB::SQLite db(path, DB::SQLite::ReadWrite);
            db.executeStatement("create table metadata (key text, value text)");
        } else {
            // Both remaining cases hold one metadata row. With '1' the layout is accepted and the
            // lack of an EPSG.VERSION row is what gets reported; with '2' the layout itself is
            // refused. The connection closes at the end of this branch, before the tool opens the
            // file.
            createProjLayout(path, projDb);
            DB::SQLite db(path, DB::SQLite::ReadWrite);
            db.executeStatement(std::string("insert into metadata values ('DATABASE.LAYOUT.VERSION.MAJOR', '") +
                                (std::string(c.name) == "newer" ? "2" : "1") + "')");
        }
        const ProcessResult result = runTool({"--proj-db", path, "--output", output});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.output, HasSubstr("error: "));
        EXPECT_THAT(result.output, HasSubstr(c.expected));
        EXPECT_EQ(readFile(output), "the database of an earlier build");
    }
    // Nothing half-built is left beside the old file.
    for (const auto& entry : fs::directory_iterator(folder.path() / "EPSG"))
        EXPECT_EQ(entry.path().filename(), "epsg.db");
}

TEST(ReferenceDbToolTest, BuildReportsEveryTableWithTheRowsTheFileHolds)
{
    const std::string projDb = Tools::RefDB::locateProjDb();
    if (projDb.empty())
        GTEST_SKIP() << "PROJ's proj.db is not installed";
    ScratchFolder folder("build");
    // Two folder levels that do not exist yet, so the build also has to create the whole path to
    // its output.
    const std::string output = folder.file("Databases/EPSG/epsg.db");

    const ProcessResult result = runTool({"--proj-db", projDb, "--output", output});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_THAT(result.output, HasSubstr("Reference EPSG database: " + output));
    // The expected version is read from the same proj.db, so the test holds for whichever EPSG
    // release is installed.
    const Tools::RefDB::ProjDbInfo source = Tools::RefDB::readProjDbInfo(projDb);
    EXPECT_THAT(result.output, HasSubstr("EPSG " + source.epsgVersion));

    const auto counts = reportedCounts(result.output);
    // The exact number makes an added or dropped table show up here, and the ASSERT keeps the
    // lookups by name below from running on a report that was not understood.
    ASSERT_EQ(counts.size(), 19u) << result.output;
    DB::SQLite db(output, DB::SQLite::ReadOnly);
    for (const auto& [table, rows] : counts) {
        SCOPED_TRACE(table);
        // Compares the printed total with the finished file. The second number is the part of that
        // total that was built in, hence it may equal the total but not exceed it.
        EXPECT_EQ(rows.first, count(db, "select count(*) from " + table));
        EXPECT_LE(rows.second, rows.first);
    }

    // Loosely: the whole dataset, not a sample.
    struct Minimum {
        const char* table;
        long long rows;
    };
    // Lower bounds only, so a newer dataset with more rows still passes. A table name that the
    // report lacks makes counts.at throw, which fails the test.
    for (const Minimum& m : {Minimum{"epsg_coordinatereferencesystem", 5000}, Minimum{"epsg_coordoperation", 4000},
                             Minimum{"epsg_coordoperationparamvalue", 15000}, Minimum{"epsg_datum", 500},
                             Minimum{"epsg_ellipsoid", 40}, Minimum{"epsg_extent", 2000},
                             Minimum{"epsg_usage", 10000}, Minimum{"epsg_coordinatesystem", 100},
                             Minimum{"epsg_coordoperationpath", 200}, Minimum{"epsg_unitofmeasure", 90},
                             Minimum{"epsg_versionhistory", 1}}) {
        SCOPED_TRACE(m.table);
        EXPECT_GE(counts.at(m.table).first, m.rows);
    }
    // The built-in dictionary rows came first; the dataset tables had none.
    EXPECT_EQ(counts.at("epsg_coordoperationmethod").second, 45);
    // The built-in counts are compared exactly, so adding or removing a built-in row means
    // changing the number here too.
    EXPECT_EQ(counts.at("epsg_coordinateaxisname").second, 36);
    EXPECT_EQ(counts.at("epsg_coordinatereferencesystem").second, 0);

    for (const auto& entry : fs::directory_iterator(fs::path(output).parent_path()))
        EXPECT_EQ(entry.path().filename(), "epsg.db");
}

TEST(ReferenceDbToolTest, SecondRunKeepsACurrentDatabaseAndRebuildsAnOutdatedOne)
{
    const std::string projDb = Tools::RefDB::locateProjDb();
    if (projDb.empty())
        GTEST_SKIP() << "PROJ's proj.db is not installed";
    ScratchFolder folder("rerun");
    const std::string output = folder.file("EPSG/epsg.db");

    // With no output file, --check answers 1 and builds nothing: the next run still finds no
    // reference database.
    EXPECT_EQ(runTool({"--check", "--proj-db", projDb, "--output", output}).exitCode, 1);
    ProcessResult first = runTool({"--if-outdated", "--proj-db", projDb, "--output", output});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_THAT(first.output, HasSubstr("Building the reference EPSG database: no reference database"));
    const struct stat built = fileStat(output);

    const ProcessResult second = runTool({"--if-outdated", "--proj-db", projDb, "--output", output});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_THAT(second.output, HasSubstr("Reference EPSG database is up to date"));
    // The trailing space matters: it matches the report line of this one table and not longer
    // names such as epsg_coordoperationpath. No such line means that no build took place.
    EXPECT_THAT(second.output, ::testing::Not(HasSubstr("epsg_coordoperation ")));
    const struct stat kept = fileStat(output);
    // A new inode would reveal a file that was built anew and moved into place, a new time one
    // that was written in place. Nanoseconds are compared as well because both runs can fall
    // within the same second.
    EXPECT_EQ(kept.st_ino, built.st_ino);
    EXPECT_EQ(kept.st_mtim.tv_sec, built.st_mtim.tv_sec);
    EXPECT_EQ(kept.st_mtim.tv_nsec, built.st_mtim.tv_nsec);
    EXPECT_EQ(runTool({"--check", "--proj-db", projDb, "--output", output}).exitCode, 0);

    struct Change {
        const char* sql;
        const char* reason;
    };
    // Each change spoils one of the things that make a database current: the tool's stamp, the
    // EPSG version of the source and the schema version. Every turn ends with a rebuilt file, so
    // the next one starts from a current database and tests its own change alone.
    for (const Change& change :
         {Change{"update refdb_build set value = 'refdb 0 0' where key = 'tool_stamp'", "another version of this tool"},
          Change{"update refdb_build set value = '9.001' where key = 'source_epsg_version'", "built from EPSG 9.001"},
          Change{"pragma user_version = 10", "schema version 10"}}) {
        SCOPED_TRACE(change.sql);
        {
            // The inner block closes this connection, so the change is written and the file
            // released before the tool looks at it.
            DB::SQLite db(output, DB::SQLite::ReadWrite);
            db.executeStatement(change.sql);
        }
        const ProcessResult check = runTool({"--check", "--proj-db", projDb, "--output", output});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_THAT(check.output, HasSubstr(change.reason));
        const ProcessResult rebuilt = runTool({"--if-outdated", "--proj-db", projDb, "--output", output});
        EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
        EXPECT_THAT(rebuilt.output, HasSubstr("epsg_coordoperation "));
        // Passes only if the rebuild has removed the change, since the same command returned 1
        // just before it.
        EXPECT_EQ(runTool({"--check", "--proj-db", projDb, "--output", output}).exitCode, 0);
    }
}

// A database the tool did not build (one the user put there) is never
// replaced by a run for outdated files; a run without that option replaces
// it. Without a readable proj.db an existing file is kept too.
TEST(ReferenceDbToolTest, OutdatedRunsKeepDatabasesTheyCannotReplace)
{
    const std::string projDb = Tools::RefDB::locateProjDb();
    if (projDb.empty())
        GTEST_SKIP() << "PROJ's proj.db is not installed";
    ScratchFolder folder("foreign");
    const std::string output = folder.file("EPSG/epsg.db");
    fs::create_directories(folder.path() / "EPSG");
    {
        // This database has a table name that the tool's own output uses too, but no refdb_build
        // table. A familiar table must not be enough for it to count as the tool's work.
        DB::SQLite db(output, DB::SQLite::ReadWrite);
        db.executeStatement("create table epsg_versionhistory (version_number text)");
        db.executeStatement("insert into epsg_versionhistory values ('12.047')");
    }
    // Read after the connection has closed. Comparing all bytes later shows any write to the file,
    // even one that leaves the rows alike.
    const std::string foreign = readFile(output);

    const ProcessResult check = runTool({"--check", "--proj-db", projDb, "--output", output});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_THAT(check.output, HasSubstr("not built by this tool"));
    // The exit codes differ on purpose: --check reports 1 for this file, yet --if-outdated keeps
    // it and returns 0. A 1 from --check therefore does not mean that an --if-outdated run will
    // rebuild.
    const ProcessResult kept = runTool({"--if-outdated", "--proj-db", projDb, "--output", output});
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_THAT(kept.output, HasSubstr("Keeping the reference EPSG database"));
    EXPECT_EQ(readFile(output), foreign);

    // The same lack of a source has two outcomes. With a database in place it is a warning and
    // exit code 0; in the run after this one, with no x.db to fall back on, it is an error and
    // exit code 1.
    const ProcessResult noSource =
        runTool({"--if-outdated", "--proj-db", folder.file("nowhere/proj.db"), "--output", output});
    EXPECT_EQ(noSource.exitCode, 0);
    EXPECT_THAT(noSource.output, HasSubstr("warning: PROJ's database proj.db not found at"));
    EXPECT_EQ(readFile(output), foreign);
    const ProcessResult noSourceNoFile =
        runTool({"--if-outdated", "--proj-db", folder.file("nowhere/proj.db"), "--output", folder.file("x.db")});
    EXPECT_EQ(noSourceNoFile.exitCode, 1);
    EXPECT_THAT(noSourceNoFile.output, HasSubstr("error: PROJ's database proj.db not found at"));

    const ProcessResult replaced = runTool({"--proj-db", projDb, "--output", output});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.output;
    // The file now passes as the tool's own, so later --if-outdated runs may replace it.
    EXPECT_EQ(runTool({"--check", "--proj-db", projDb, "--output", output}).exitCode, 0);
}

// Rows of other authorities, codes outside the EPSG ranges and operations
// whose steps are not all EPSG operations stay out; references to them are
// dropped; usages name the program's tables.
TEST(ReferenceDbToolTest, OnlyEpsgRowsOfProjDbComeIn)
{
    const std::string projDb = Tools::RefDB::locateProjDb();
    if (projDb.empty())
        GTEST_SKIP() << "PROJ's proj.db is not installed";
    ScratchFolder folder("crafted");
    const std::string crafted = folder.file("proj.db");
    createProjLayout(crafted, projDb);
    {
        DB::SQLite db(crafted, DB::SQLite::ReadWrite);
        // Most inserts give their values by position and so depend on the column order of the
        // installed layout; the two wide tables, conversion_table and
        // helmert_transformation_table, name their columns. Nearly every row that should come in
        // has a neighbour that should not: 16031 and PROJ's 16032, 1133 and PROJ's 1134, or chain
        // 8047 and chain 8048, whose second step is PROJ's 1134.
        db.executeScript(R"SQL(
INSERT INTO metadata VALUES ('DATABASE.LAYOUT.VERSION.MAJOR', '1'), ('EPSG.VERSION', 'v10.999'),
  ('EPSG.DATE', '2030-01-02'), ('PROJ.VERSION', '9.9.9');
INSERT INTO celestial_body VALUES ('PROJ', 'EARTH', 'Earth', 6378137.0);
INSERT INTO unit_of_measure VALUES ('EPSG', 9001, 'metre', 'length', 1.0, 'm', 0),
  ('EPSG', 9102, 'degree', 'angle', 0.0174532925199433, 'deg', 0),
  ('EPSG', 9201, 'unity', 'scale', 1.0, NULL, 0);
INSERT INTO ellipsoid VALUES ('EPSG', 7030, 'WGS 84', NULL, 'PROJ', 'EARTH', 6378137.0, 'EPSG', 9001, 298.257223563, NULL, 0),
  ('IAU_2015', 1000, 'Sun (2015) - Sphere', NULL, 'PROJ', 'EARTH', 695700000.0, 'EPSG', 9001, NULL, 695700000.0, 0),
  ('EPSG', 900913, 'Out of range', NULL, 'PROJ', 'EARTH', 6378137.0, 'EPSG', 9001, 298.0, NULL, 0),
  ('EPSG', 7035, 'Sphere', NULL, 'PROJ', 'EARTH', 6371000.0, 'EPSG', 9001, NULL, 6371000.0, 1);
INSERT INTO prime_meridian VALUES ('EPSG', 8901, 'Greenwich', 0.0, 'EPSG', 9102, 0);
INSERT INTO geodetic_datum VALUES ('EPSG', 6326, 'World Geodetic System 1984', NULL, 'EPSG', 7030, 'EPSG', 8901, NULL, NULL, NULL, NULL, 0),
  ('EPSG', 6230, 'European Datum 1950', NULL, 'PROJ', 'ELLPS', 'EPSG', 8901, '1950-01-01', NULL, NULL, NULL, 0);
INSERT INTO coordinate_system VALUES ('EPSG', 6422, 'ellipsoidal', 2), ('EPSG', 4400, 'Cartesian', 2);
INSERT INTO axis VALUES ('EPSG', 106, 'Geodetic latitude', 'Lat', 'north', 'EPSG', 6422, 1, 'EPSG', 9122),
  ('EPSG', 107, 'Geodetic longitude', 'Lon', 'east', 'EPSG', 6422, 2, 'EPSG', 9122);
INSERT INTO geodetic_crs VALUES ('EPSG', 4326, 'WGS 84', NULL, 'geographic 2D', 'EPSG', 6422, 'EPSG', 6326, NULL, 0),
  ('EPSG', 4230, 'ED50', NULL, 'geographic 2D', 'EPSG', 6422, 'EPSG', 6230, NULL, 0),
  ('ESRI', 4305, 'GCS_Voirol_Unifie_1960', NULL, 'geographic 2D', 'EPSG', 6422, 'EPSG', 6326, NULL, 0);
INSERT INTO conversion_method VALUES ('EPSG', 9807, 'Transverse Mercator');
INSERT INTO conversion_param VALUES ('EPSG', 8801, 'Latitude of natural origin'), ('EPSG', 8802, 'Longitude of natural origin');
INSERT INTO conversion_table (auth_name, code, name, method_auth_name, method_code,
    param1_auth_name, param1_code, param1_value, param1_uom_auth_name, param1_uom_code,
    param2_auth_name, param2_code, param2_value, param2_uom_auth_name, param2_uom_code, deprecated)
  VALUES ('EPSG', 16031, 'UTM zone 31N', 'EPSG', 9807, 'EPSG', 8801, 0.0, 'EPSG', 9102, 'EPSG', 8802, 3.0, 'EPSG', 9102, 0),
  ('PROJ', 16032, 'PROJ conversion', 'EPSG', 9807, 'EPSG', 8801, 1.0, 'EPSG', 9102, NULL, NULL, NULL, NULL, NULL, 0);
INSERT INTO projected_crs VALUES ('EPSG', 32631, 'WGS 84 / UTM zone 31N', NULL, 'EPSG', 4400, 'EPSG', 4326, 'EPSG', 16031, NULL, 0),
  ('EPSG', 900913, 'Google Maps Global Mercator', NULL, 'EPSG', 4400, 'EPSG', 4326, 'EPSG', 16031, NULL, 0),
  ('ESRI', 2181, 'ED_1950_Turkey_9', NULL, 'EPSG', 4400, 'EPSG', 4230, 'EPSG', 16031, NULL, 0);
INSERT INTO coordinate_operation_method VALUES ('EPSG', 9603, 'Geocentric translations (geog2D domain)'),
  ('EPSG', 1065, 'Time-specific Position Vector transform (geocen)');
INSERT INTO helmert_transformation_table (auth_name, code, name, method_auth_name, method_code,
    source_crs_auth_name, source_crs_code, target_crs_auth_name, target_crs_code, accuracy,
    tx, ty, tz, translation_uom_auth_name, translation_uom_code, epoch, epoch_uom_auth_name, epoch_uom_code, deprecated)
  VALUES ('EPSG', 1133, 'ED50 to WGS 84 (1)', 'EPSG', 9603, 'EPSG', 4230, 'EPSG', 4326, 10.0,
    -87.0, -98.0, -121.0, 'EPSG', 9001, NULL, NULL, NULL, 0),
  ('EPSG', 7932, 'Time-specific', 'EPSG', 1065, 'EPSG', 4326, 'EPSG', 4326, 0.1,
    0.5, 0.25, 0.125, 'EPSG', 9001, 2010.0, 'EPSG', 1029, 0),
  ('PROJ', 1134, 'PROJ Helmert', 'EPSG', 9603, 'EPSG', 4230, 'EPSG', 4326, 5.0,
    1.0, 2.0, 3.0, 'EPSG', 9001, NULL, NULL, NULL, 0);
INSERT INTO concatenated_operation VALUES ('EPSG', 8047, 'Chain of EPSG steps', NULL, 'EPSG', 4230, 'EPSG', 4326, NULL, NULL, 0),
  ('EPSG', 8048, 'Chain with a PROJ step', NULL, 'EPSG', 4230, 'EPSG', 4326, NULL, NULL, 0);
INSERT INTO concatenated_operation_step VALUES ('EPSG', 8047, 1, 'EPSG', 7932), ('EPSG', 8047, 2, 'EPSG', 1133),
  ('EPSG', 8048, 1, 'EPSG', 1133), ('EPSG', 8048, 2, 'PROJ', 1134);
INSERT INTO extent VALUES ('EPSG', 1262, 'World', 'World.', -90, 90, -180, 180, 0),
  ('EPSG', 2060, 'World - N hemisphere - 0°E to 6°E', 'Between 0°E and 6°E, northern hemisphere.', 0, 84, 0, 6, 0);
INSERT INTO scope VALUES ('EPSG', 1024, 'Not known.', 0), ('PROJ', 1025, 'PROJ scope', 0);
INSERT INTO usage VALUES (NULL, NULL, 'projected_crs', 'EPSG', 32631, 'EPSG', 2060, 'EPSG', 1024),
  (NULL, NULL, 'geodetic_crs', 'EPSG', 4326, 'EPSG', 1262, 'EPSG', 1024),
  (NULL, NULL, 'geodetic_datum', 'EPSG', 6326, 'EPSG', 1262, 'EPSG', 1024),
  (NULL, NULL, 'helmert_transformation', 'EPSG', 1133, 'EPSG', 1262, 'EPSG', 1024),
  (NULL, NULL, 'geodetic_crs', 'ESRI', 4305, 'EPSG', 1262, 'EPSG', 1024),
  (NULL, NULL, 'geodetic_crs', 'EPSG', 4230, 'EPSG', 1262, 'PROJ', 1025),
  (NULL, NULL, 'concatenated_operation', 'EPSG', 8048, 'EPSG', 1262, 'EPSG', 1024);
)SQL");
    }

    const std::string output = folder.file("EPSG/epsg.db");
    const ProcessResult result = runTool({"--proj-db", crafted, "--output", output});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The metadata row says 'v10.999', and the report drops the leading v. The date and the PROJ
    // version come from the same table.
    EXPECT_THAT(result.output, HasSubstr("EPSG 10.999 of 2030-01-02 (PROJ 9.9.9)"));
    EXPECT_THAT(result.output, HasSubstr("1 concatenated operations left out"));

    DB::SQLite db(output, DB::SQLite::ReadOnly);
    struct Expectation {
        const char* sql;
        std::int64_t value;
    };
    // A total paired with a count over named codes proves that exactly those rows came in. Of six
    // CRS rows, two are ESRI's and 900913 is out of range, which leaves three. Of seven usages
    // four stay: one belongs to an ESRI CRS, one has a PROJ scope and one names the chain 8048
    // that was left out. Conversion 16031 keeps two parameter values although the first is 0.0, so
    // zero is not taken for absent.
    const std::vector<Expectation> expectations = {
        {"select count(*) from epsg_ellipsoid", 2},
        {"select ellipsoid_shape from epsg_ellipsoid where ellipsoid_code = 7030", 1},
        {"select ellipsoid_shape from epsg_ellipsoid where ellipsoid_code = 7035", 0},
        {"select count(*) from epsg_coordinatereferencesystem", 3},
        {"select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code in (4326, 4230, 32631)", 3},
        // A reference to a PROJ ellipsoid is dropped, the datum stays.
        {"select count(*) from epsg_datum where datum_code = 6230 and ellipsoid_code is null", 1},
        {"select count(*) from epsg_coordoperation", 4},
        {"select count(*) from epsg_coordoperation where coord_op_code in (16031, 1133, 7932, 8047)", 4},
        {"select count(*) from epsg_coordoperationpath", 2},
        {"select single_operation_code from epsg_coordoperationpath where op_path_step = 1", 7932},
        // The epoch of a time-specific method is parameter 1049, in years.
        {"select parameter_value from epsg_coordoperationparamvalue where coord_op_code = 7932 "
         "and parameter_code = 1049 and uom_code = 1029",
         2010},
        {"select count(*) from epsg_coordoperationparamvalue where coord_op_code = 1133", 3},
        {"select count(*) from epsg_coordoperationparamvalue where coord_op_code = 16031", 2},
        {"select count(*) from epsg_coordoperationparamusage where coord_op_method_code = 1065", 4},
        {"select reverse_op from epsg_coordoperationmethod where coord_op_method_code = 1065", 0},
        {"select reverse_op from epsg_coordoperationmethod where coord_op_method_code = 9603", 1},
        {"select count(*) from epsg_scope", 1},
        {"select count(*) from epsg_usage", 4},
        {"select count(*) from epsg_usage where object_table_name not in ('epsg_datum', "
         "'epsg_coordinatereferencesystem', 'epsg_coordoperation')",
         0},
        {"select extent_code from epsg_usage where object_table_name = 'epsg_coordinatereferencesystem' "
         "and object_code = 32631",
         2060},
        {"select count(*) from epsg_usage where object_table_name = 'epsg_coordoperation' and object_code = 1133", 1},
        {"select count(*) from epsg_usage where object_table_name = 'epsg_datum' and object_code = 6326", 1},
    };
    for (const Expectation& e : expectations) {
        // Names the failing statement, since all of them share the one EXPECT below.
        SCOPED_TRACE(e.sql);
        EXPECT_EQ(count(db, e.sql), e.value);
    }
    // Shows which two of the four ellipsoids stayed, where the count above only says how many.
    // 7035 is flagged deprecated and still comes in. The inner select sorts because group_concat
    // has no order of its own.
    auto row = db.query("select group_concat(ellipsoid_code) from (select ellipsoid_code from epsg_ellipsoid "
                        "order by 1)");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->columnText(0), "7030,7035");
    // A method without built-in usages takes its order from proj.db.
    row = db.query("select group_concat(parameter_code) from (select parameter_code from "
                   "epsg_coordoperationparamusage where coord_op_method_code = 1065 order by sort_order)");
    ASSERT_TRUE(row);
    // Sorted by code, 1049 would come first. Its place at the end shows that sort_order puts the
    // epoch after the three translations.
    EXPECT_EQ(row->columnText(0), "8605,8606,8607,1049");
    row = db.query("select version_number, version_date from epsg_versionhistory");
    ASSERT_TRUE(row);
    // The stored version lacks the leading v as well, like the one in the report.
    EXPECT_EQ(row->columnText(0), "10.999");
    EXPECT_EQ(row->columnText(1), "2030-01-02");
}

}  // namespace
