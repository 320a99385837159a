/*
 * Tests an EPSG database from opening through transactions to closing. A failed opening still
 * returns an object, so the opening tests look at its error text, its DAOs and its schema state,
 * and compare the bytes of files that must stay unchanged. The transaction tests store entities
 * through the DAOs and compare what an observer heard, because news waits for the end of the
 * outermost transaction. The populator belongs to the class and not to one database, so tests
 * install it through a scope object that removes it again.
 */
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Area_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "db/UnreadableValue.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/Extent.h"
#include "epsg/model/UOM.h"

#include "support/ReadOnlyFile.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;
namespace fs = std::filesystem;

namespace {

// Installs a populator for the life of the object.
class PopulatorScope {
public:
    explicit PopulatorScope(EPSG_DB::BuiltInRowsPopulator populator)
    {
        // The populator is static: it acts on writable databases opened from here on by whatever
        // code, not on one object.
        EPSG_DB::setBuiltInRowsPopulator(std::move(populator));
    }
    // An empty function switches the populator off. An earlier one is not put back, so two scopes
    // must follow each other and not be nested. Without this the next test would run a lambda
    // whose captured variables are gone.
    ~PopulatorScope() { EPSG_DB::setBuiltInRowsPopulator({}); }
};

std::string pragmaText(EPSG_DB& db, const std::string& pragma)
{
    auto row = db.connection().query("pragma " + pragma);
    return row ? row->columnText(0) : std::string();
}

// The unit is its own target and both factors are 1, so it can be stored into an empty table
// without needing another unit there.
std::unique_ptr<UOM> newUnit(int code, const std::string& name)
{
    auto unit = std::make_unique<UOM>();
    unit->code = code;
    unit->name = name;
    unit->targetUOMCode = code;
    unit->factorB = 1;
    unit->factorC = 1;
    return unit;
}

// --- opening ----------------------------------------------------------------

TEST(EPSG_DBOpening, MissingReferenceFileIsAnErrorWithoutDAOs)
{
    TempDir dir;
    auto db = EPSG_DB::openReferenceDB(dir.file("epsg.db"), dir.path());
    EXPECT_TRUE(db->hasError());
    EXPECT_EQ(db->errorText(), "Unable to find EPSG DB at: " + dir.file("epsg.db"));
    // The two ways to a DAO differ after a failed opening: dao() answers null, while the typed
    // accessors throw std::logic_error because they have no object to return.
    EXPECT_EQ(db->dao(EntityType::CRS), nullptr);
    EXPECT_TRUE(db->daoList().empty());
    EXPECT_THROW(db->coordRefSysDAO(), std::logic_error);
}

TEST(EPSG_DBOpening, UserFileInAMissingFolderIsRefusedAndTheFolderNotMade)
{
    TempDir dir;
    const std::string path = dir.file("missing/user.db");
    // The third argument asks for a read-only opening. With false a new file may be made, but its
    // folder must exist already.
    auto db = EPSG_DB::openUserDB(path, dir.path(), false);
    EXPECT_TRUE(db->hasError());
    EXPECT_EQ(db->errorText(), "cannot create DB at: \n    " + path + "\nfolder does not exist");
    EXPECT_FALSE(fs::exists(dir.file("missing")));
}

TEST(EPSG_DBOpening, NewUserFileGetsTheSchemaAndCurrentVersion)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    auto db = EPSG_DB::openUserDB(path, dir.path(), false);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(db->errorText(), "");
    EXPECT_TRUE(fs::exists(path));
    // The state names the layout found: 0 for the version 9 model, 1 for version 10 without
    // anchor_epoch, 2 for the current one.
    EXPECT_EQ(db->schemaState(), 2);
    EXPECT_TRUE(db->isCurrentModel());
    EXPECT_EQ(db->connection().executeScalar("pragma user_version"), 11);
    // The 18 are the 17 tables that have a DAO, less epsg_area, which the current model lacks,
    // plus the two without a DAO of their own: the operation path and the parameter usage.
    EXPECT_EQ(db->connection().executeScalar(
                  "select count(*) from sqlite_master where type = 'table' and name like 'epsg_%'"),
              18);
    EXPECT_TRUE(db->isWritable());
    EXPECT_TRUE(db->isUser());
    EXPECT_EQ(db->path(), path);
    EXPECT_EQ(db->recentCodesPath(), dir.file("recent_codes.ini"));
}

TEST(EPSG_DBOpening, MissingFileOpenedReadOnlyIsAnError)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    auto db = EPSG_DB::openUserDB(path, dir.path(), true);
    EXPECT_TRUE(db->hasError());
    // rfind with start 0 can match only at the beginning, so this tests for a prefix. What follows
    // is the reason given by SQLite, which is left open and only printed on failure.
    EXPECT_EQ(db->errorText().rfind("error creating DB at " + path + " :\n\n", 0), 0u) << db->errorText();
    EXPECT_FALSE(fs::exists(path));
}

TEST(EPSG_DBOpening, RelativePathsBecomeAbsolute)
{
    TempDir dir;
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process. It is set back before the first ASSERT,
    // since a failing ASSERT leaves the test at once and the process would then stand in a folder
    // that TempDir removes.
    fs::current_path(dir.path());
    // The folder "sub" is never made, so the path can only be opened once "sub/.." has been taken
    // out of it as text.
    auto db = EPSG_DB::openWorkingDB("sub/../work.db", "", false, true);
    fs::current_path(previous);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(fs::path(db->path()), fs::path(dir.file("work.db")));
}

TEST(EPSG_DBOpening, InMemoryWorkingDatabase)
{
    auto db = EPSG_DB::openInMemoryWorkingDB("/data", true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_TRUE(db->isInMemory());
    EXPECT_EQ(db->path(), "");
    EXPECT_EQ(db->dataFolder(), "/data");
    // With no file there is no folder to put the recent codes beside, which leaves the bare file
    // name.
    EXPECT_EQ(db->recentCodesPath(), "recent_codes.ini");
    EXPECT_EQ(db->kind(), EPSG_DB::Working);
    EXPECT_TRUE(db->isWritable());
    EXPECT_EQ(db->schemaState(), 2);
    EXPECT_EQ(db->connection().executeScalar("pragma user_version"), 11);
}

TEST(EPSG_DBOpening, EveryEntityTypeHasItsDAOInEntityTypeOrder)
{
    auto db = fixtureDB();
    // The position in this list is the number of the EntityType, so a new type needs its table at
    // the same place here. epsg_area is first although the current layout has no such table: its
    // DAO exists all the same.
    const std::vector<std::string> tables = {"epsg_area",
                                             "epsg_coordinateaxis",
                                             "epsg_coordinateaxisname",
                                             "epsg_coordoperation",
                                             "epsg_coordoperationmethod",
                                             "epsg_coordoperationparam",
                                             "epsg_coordoperationparamvalue",
                                             "epsg_coordinatereferencesystem",
                                             "epsg_coordinatesystem",
                                             "epsg_datum",
                                             "epsg_datumensemblemember",
                                             "epsg_ellipsoid",
                                             "epsg_extent",
                                             "epsg_primemeridian",
                                             "epsg_scope",
                                             "epsg_unitofmeasure",
                                             "epsg_usage"};
    ASSERT_EQ(db->daoList().size(), tables.size());
    for (int type = 0; type < ENTITY_TYPE_COUNT; ++type) {
        EPSG_DAO* dao = db->dao(static_cast<EntityType>(type));
        ASSERT_NE(dao, nullptr) << type;
        EXPECT_EQ(dao->tableName(), tables[type]);
        EXPECT_EQ(db->daoList()[type], dao);
    }
    EXPECT_EQ(db->dao(EntityType::DatumEnsembleMember)->sortColumn(), "datum_sequence");
}

// The entity factory stores through the database's DAOs.
TEST(EPSG_DBOpening, EntityFactoryStoresThroughTheDatabase)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);
    EPSG_EntityFactory factory(*db);
    // The axes are stored first, under 41000, although no such coordinate system exists yet.
    // createCoordSys is called with code 0 and gets the next user code, which is 41000 in this
    // database, so it finds both axes when it is read back.
    ASSERT_TRUE(factory.createCoordAxis(0, 41000, 9906, "east", "X", 9002, 1));
    ASSERT_TRUE(factory.createCoordAxis(0, 41000, 9907, "north", "Y", 9002, 2));
    StoredEntity<CoordSys> cs = factory.createCoordSys(0, "Cartesian 2D CS in feet", 0, 2, EntityMetaData());
    ASSERT_TRUE(cs);
    EXPECT_EQ(cs->code, 41000);
    ASSERT_NE(cs->axis2, nullptr);
    EXPECT_EQ(cs->axis2->abbreviation, "Y");
    ASSERT_NE(cs->axis2->uom, nullptr);
    EXPECT_EQ(cs->axis2->uom->name, "foot");
    // Pointers are compared: the factory returns the very object that the DAO keeps in its cache,
    // not an equal copy.
    EXPECT_EQ(cs.entity, db->coordSysDAO().getByCode(41000));
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CoordAxis", "CoordAxis", "CoordSys"}));
    // The observer was declared after the database and is destroyed before it. If it stayed
    // registered, the closing database would call an object that is gone.
    db->removeObserver(&observer);
}

// Writable files sync fully with a journal on disk; memory may go fast.
TEST(EPSG_DBOpening, DurableSettingsForFilesFastOnesInMemory)
{
    TempDir dir;
    auto file = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), false, true);
    ASSERT_FALSE(file->hasError()) << file->errorText();
    EXPECT_EQ(pragmaText(*file, "journal_mode"), "delete");
    // SQLite answers with a number: 2 is full syncing and 0, expected for memory below, is none.
    // The busy timeout is in milliseconds, so another connection's lock is waited for up to 5
    // seconds.
    EXPECT_EQ(pragmaText(*file, "synchronous"), "2");
    EXPECT_EQ(pragmaText(*file, "foreign_keys"), "1");
    EXPECT_EQ(pragmaText(*file, "busy_timeout"), "5000");

    auto memory = EPSG_DB::openInMemoryWorkingDB("", true);
    EXPECT_EQ(pragmaText(*memory, "journal_mode"), "memory");
    EXPECT_EQ(pragmaText(*memory, "synchronous"), "0");
}

// --- reference and older files ----------------------------------------------

TEST(EPSG_DBOpening, ReferenceDatabaseIsReadButNeverWritten)
{
    TempDir dir;
    const std::string path = dir.file("epsg.db");
    writeFixtureFile(path);
    const std::string before = fileBytes(path);
    {
        auto db = EPSG_DB::openReferenceDB(path, dir.path());
        ASSERT_FALSE(db->hasError()) << db->errorText();
        EXPECT_TRUE(db->isReference());
        EXPECT_TRUE(db->isReferenceOrReadOnly());
        EXPECT_FALSE(db->isWritable());
        CoordRefSys* crs = db->coordRefSysDAO().getByCode(32631);
        ASSERT_NE(crs, nullptr);
        EXPECT_EQ(crs->name, "WGS 84 / UTM zone 31N");

        // Writes are refused by the database itself.
        auto unit = newUnit(45000, "user unit");
        // A refused write shows in two ways: the DAO's store returns false, while a statement sent
        // straight to the connection throws.
        EXPECT_FALSE(db->uomDAO().store(std::move(unit)));
        EXPECT_THROW(db->connection().executeStatement("delete from epsg_unitofmeasure"), DB::SQLiteException);
    }
    // Read after the block has closed the database, so that a write made while closing would be
    // noticed too.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

TEST(EPSG_DBOpening, ReferenceDatabaseGetsNoBuiltInRows)
{
    TempDir dir;
    const std::string path = dir.file("epsg.db");
    writeFixtureFile(path);
    int runs = 0;
    // The counter is declared before the scope, so it still exists when the scope's destructor
    // takes the lambda away.
    PopulatorScope scope([&runs](EPSG_DB&) { ++runs; });
    auto reference = EPSG_DB::openReferenceDB(path, dir.path());
    auto readOnly = EPSG_DB::openUserDB(path, dir.path(), true);
    EXPECT_FALSE(reference->hasError());
    EXPECT_FALSE(readOnly->hasError());
    EXPECT_EQ(runs, 0);
}

TEST(EPSG_DBOpening, WritableDatabasesRunThePopulatorUnlessToldToSkip)
{
    TempDir dir;
    std::vector<std::string> seen;
    PopulatorScope scope([&seen](EPSG_DB& db) {
        // Caching is off while it runs.
        seen.push_back(db.isInMemory() ? "memory" : db.path());
        EXPECT_FALSE(db.uomDAO().cachingEnabled());
        // The lambda runs once per database, and the three it runs for are new, so the fixed code
        // 9001 does not collide.
        db.connection().executeStatement("insert into epsg_unitofmeasure values (9001, 'metre', 'length', 9001, "
                                         "1, 1, null, null, 'EPSG', '2020-01-01', null, 0)");
    });
    auto user = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), false);
    auto working = EPSG_DB::openWorkingDB(dir.file("work.db"), dir.path(), false);
    auto memory = EPSG_DB::openInMemoryWorkingDB(dir.path());
    auto skipped = EPSG_DB::openUserDB(dir.file("skipped.db"), dir.path(), false, true);
    // The path of skipped.db is absent because its opening passed true as the last argument. The
    // order is that of the openings.
    EXPECT_EQ(seen, (std::vector<std::string>{dir.file("user.db"), dir.file("work.db"), "memory"}));
    EXPECT_EQ(rowCount(*user, "epsg_unitofmeasure"), 1);
    EXPECT_EQ(rowCount(*skipped, "epsg_unitofmeasure"), 0);
    EXPECT_TRUE(user->uomDAO().cachingEnabled());
    // Caching is back on, but the cache is empty: nothing read while the rows were still being
    // filled in is kept.
    EXPECT_EQ(user->uomDAO().cacheSize(), 0u);
}

TEST(EPSG_DBOpening, FailingPopulatorLeavesTheDatabaseClosedWithTheReason)
{
    TempDir dir;
    PopulatorScope scope([](EPSG_DB& db) { db.connection().executeStatement("insert into no_such_table values (1)"); });
    auto db = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), false);
    EXPECT_TRUE(db->hasError());
    EXPECT_EQ(db->errorText().rfind("error creating DB at " + dir.file("user.db") + " :\n\nDB error: ", 0), 0u)
        << db->errorText();
    // The file was opened before the populator failed, yet no DAO may remain, so that nobody works
    // with a half-filled database.
    EXPECT_EQ(db->dao(EntityType::UOM), nullptr);

    // The scope is still in force, so the same statement fails here too. The wording differs: in
    // memory there is no path to name, and the reason stands in brackets.
    auto memory = EPSG_DB::openInMemoryWorkingDB("");
    EXPECT_TRUE(memory->hasError());
    EXPECT_EQ(memory->errorText().rfind("error opening in-memory EPSG DB\n\n(DB error: ", 0), 0u);
}

// A populator's write into a file that takes none says so, not the page of
// SQL that failed.
TEST(EPSG_DBOpening, ReadOnlyFileIsSaidSo)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    {
        PopulatorScope scope([](EPSG_DB&) {});
        // The returned database is destroyed at the end of the statement. The file is thus
        // complete and closed before it is made read-only.
        ASSERT_FALSE(EPSG_DB::openUserDB(path, dir.path(), false)->hasError());
    }
    PopulatorScope scope([](EPSG_DB& db) {
        // The 2000 digits make the failing statement long. Since the whole message is compared
        // below, any piece of that SQL in it would fail the test.
        db.connection().executeScript("delete from epsg_unitofmeasure; insert into epsg_unitofmeasure (uom_code) "
                                      "values (" + std::string(2000, '1') + ");");
    });
    TestSupport::ReadOnlyFile readOnly(path);
    if (!readOnly.active())
        GTEST_SKIP() << "the file cannot be made read-only here";
    auto db = EPSG_DB::openUserDB(path, dir.path(), false);
    EXPECT_EQ(db->errorText(), "error creating DB at " + path + " :\n\nThe file cannot be written: it is read-only.");
}

TEST(EPSG_DBOpening, VersionTenFileIsUpgradedOnWritableOpening)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        file.executeScript(EPSG_Schema::script());
        // Taking this column away makes the version 10 layout out of the current one. The insert
        // that follows therefore has 19 values, one fewer than the datum rows of the fixture.
        file.executeStatement("alter table epsg_datum drop column anchor_epoch");
        file.executeStatement("insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, "
                              "'1950', 7022, 8901, 1297, '', null, null, 'EPSG', '2020-01-01', null, 0, null, "
                              "null, null, null)");
        file.executeStatement("pragma user_version = 10");
    }
    {
        // Read-only, the file keeps its version and is read in its layout.
        auto readOnly = EPSG_DB::openUserDB(path, dir.path(), true);
        ASSERT_FALSE(readOnly->hasError()) << readOnly->errorText();
        EXPECT_EQ(readOnly->schemaState(), 1);
        ASSERT_NE(readOnly->datumDAO().getByCode(6230), nullptr);
        // The missing column must be noticed from the file itself: a query that names anchor_epoch
        // would fail on this layout, and a read-only file cannot be given the column.
        EXPECT_FALSE(readOnly->hasColumn("epsg_datum", "anchor_epoch"));
    }
    // The read-only database was closed by the block above, so the upgrade meets no second
    // connection to the file.
    auto db = EPSG_DB::openUserDB(path, dir.path(), false, true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(db->schemaState(), 2);
    EXPECT_EQ(db->connection().executeScalar("pragma user_version"), 11);
    EXPECT_TRUE(db->hasColumn("epsg_datum", "anchor_epoch"));
    Datum* datum = db->datumDAO().getByCode(6230);
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->name, "European Datum 1950");
    // The row was written before the upgrade. Reading its values back shows that adding the column
    // kept the row and did not shift its values.
    EXPECT_EQ(datum->realizationEpoch, "1950");
}

TEST(EPSG_DBOpening, NewerVersionIsRefusedAndTheFileLeftAlone)
{
    TempDir dir;
    const std::string path = dir.file("future.db");
    // The layout is the current one and only the number is 12, so the refusal comes from the
    // version and not from an unreadable table.
    writeFixtureFile(path, 12);
    const std::string before = fileBytes(path);

    auto writable = EPSG_DB::openUserDB(path, dir.path(), false);
    EXPECT_TRUE(writable->hasError());
    EXPECT_NE(writable->errorText().find("newer than version 11"), std::string::npos) << writable->errorText();
    auto readOnly = EPSG_DB::openWorkingDB(path, dir.path(), true);
    EXPECT_TRUE(readOnly->hasError());
    auto reference = EPSG_DB::openReferenceDB(path, dir.path());
    EXPECT_TRUE(reference->hasError());
    EXPECT_EQ(reference->errorText().rfind("error opening Reference EPSG DB at: " + path + " :\n\n", 0), 0u)
        << reference->errorText();
    // The databases are closed before the bytes are compared, so that closing is covered by the
    // check as well.
    writable.reset();
    readOnly.reset();
    reference.reset();
    EXPECT_EQ(fileBytes(path), before);
}

// Files that are no EPSG database are refused when opened without being
// brought to the current schema, naming the file, instead of failing every
// later query with "no such table".
TEST(EPSG_DBOpening, EmptyForeignAndNegativeVersionFilesAreRefused)
{
    struct Case {
        const char* name;
        const char* script;  // run on a new file; nullptr leaves it 0 bytes
        const char* reason;
    };
    // The first three cases start from a file of 0 bytes, which SQLite accepts as a database
    // without tables, and the last two from a full fixture file. The third shows that the number
    // 11 alone is not believed, the fourth that a single absent table is enough for a refusal.
    const Case cases[] = {
        {"empty", nullptr, "is not an EPSG database: it lacks the tables epsg_coordinatereferencesystem"},
        {"foreign", "create table notes(text); insert into notes values ('hello');",
         "is not an EPSG database: it lacks the tables epsg_coordinatereferencesystem"},
        {"current version without tables", "pragma user_version = 11;", "lacks the tables"},
        {"no extents", "drop table epsg_extent;", "lacks the table epsg_extent"},
        {"negative version", "pragma user_version = -1;", "has schema version -1, which no version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("epsg.db");
        // These two cases need a complete database that their script then damages. The names are
        // compared as text, so a renamed case must be renamed here too.
        if (std::string(c.name) == "no extents" || std::string(c.name) == "negative version")
            writeFixtureFile(path);
        else
            std::ofstream(path, std::ios::binary).flush();
        if (c.script) {
            DB::SQLite db(path, DB::SQLite::ReadWrite);
            db.executeScript(c.script);
        }
        const std::string before = fileBytes(path);

        auto reference = EPSG_DB::openReferenceDB(path, dir.path());
        EXPECT_TRUE(reference->hasError());
        EXPECT_EQ(reference->errorText().rfind("error opening Reference EPSG DB at: " + path + " :\n\n", 0), 0u)
            << reference->errorText();
        // The message has to quote the path, so that a user with several files knows which one is
        // meant.
        EXPECT_NE(reference->errorText().find("EPSG database \"" + path + "\" "), std::string::npos)
            << reference->errorText();
        EXPECT_NE(reference->errorText().find(c.reason), std::string::npos) << reference->errorText();
        EXPECT_EQ(reference->dao(EntityType::CRS), nullptr);

        auto readOnly = EPSG_DB::openWorkingDB(path, dir.path(), true, true);
        EXPECT_TRUE(readOnly->hasError());
        // Only the reason is compared, because the opening words differ between a reference and a
        // working database.
        EXPECT_NE(readOnly->errorText().find(c.reason), std::string::npos) << readOnly->errorText();
        reference.reset();
        readOnly.reset();
        EXPECT_EQ(fileBytes(path), before);
    }
}

TEST(EPSG_DBOpening, WritableFileOfNegativeVersionIsLeftAlone)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    writeFixtureFile(path, -1);
    const std::string before = fileBytes(path);
    auto db = EPSG_DB::openUserDB(path, dir.path(), false, true);
    EXPECT_TRUE(db->hasError());
    EXPECT_NE(db->errorText().find("\"" + path + "\" has schema version -1"), std::string::npos) << db->errorText();
    db.reset();
    EXPECT_EQ(fileBytes(path), before);
    // The backup belongs to the upgrade from version 9. Its absence shows that the version was
    // refused before any upgrade step began.
    EXPECT_FALSE(fs::exists(path + ".v9_model.bak"));
}

// The version-9 tables that differ from the current layout, with rows.
void writeV9File(const std::string& path)
{
    // This gives the current layout stamped 9; the script below then replaces the tables that
    // differ. The others keep their fixture rows, which is why operation 1133 and the axes can
    // still be read later.
    writeFixtureFile(path, 9);
    DB::SQLite db(path, DB::SQLite::ReadWrite);
    // Two column orders differ from the current layout and matter when rows are carried over.
    // Areas hold south, north, west, east, while extents hold south, west, north, east. The CRS
    // table has show_crs before deprecated, so the row of ED50 ends in 1, 0 and not in 0, 1.
    db.executeScript(R"SQL(
drop table epsg_datum; drop table epsg_coordinatereferencesystem; drop table epsg_extent;
drop table epsg_scope; drop table epsg_usage;
create table epsg_area (area_code integer not null, area_name text not null, area_of_use text not null,
  area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real, area_east_bound_lon real,
  area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code text, remarks text,
  information_source text, data_source text not null, revision_date date not null, change_id text,
  deprecated integer not null, constraint pk_area primary key (area_code));
create table epsg_datum (datum_code integer not null, datum_name text not null, datum_type text not null,
  origin_description text, realization_epoch text, ellipsoid_code integer, prime_meridian_code integer,
  area_of_use_code integer, datum_scope text, remarks text, information_source text, data_source text not null,
  revision_date date not null, change_id text, deprecated integer not null);
create table epsg_coordinatereferencesystem (coord_ref_sys_code integer not null,
  coord_ref_sys_name text not null, area_of_use_code integer, coord_ref_sys_kind text not null,
  coord_sys_code integer, datum_code integer, source_geogcrs_code integer, projection_conv_code integer,
  cmpd_horizcrs_code integer, cmpd_vertcrs_code integer, crs_scope text, remarks text, information_source text,
  data_source text not null, revision_date date not null, change_id text, show_crs integer not null,
  deprecated integer not null);
insert into epsg_area values (1262, 'World', 'World.', -90, 90, -180, 180, null, null, null, null, null, null,
  'EPSG', '2000-03-07', null, 0);
insert into epsg_area values (1297, 'Europe - ED50 by country', 'Europe - west.', 34.88, 84.73, -10.56, 39.65,
  null, null, null, null, null, null, 'EPSG', '2000-03-07', null, 0);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, '1950', 7022, 8901, 1297, '',
  null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_coordinatereferencesystem values (4230, 'ED50', 1297, 'geographic 2D', 6422, 6230, null, null,
  null, null, 'Geodesy.', null, null, 'EPSG', '2020-01-01', null, 1, 0);
)SQL");
}

TEST(EPSG_DBOpening, VersionNineReferenceIsReadInItsOwnModel)
{
    TempDir dir;
    const std::string path = dir.file("epsg.db");
    writeV9File(path);
    const std::string before = fileBytes(path);
    {
        auto db = EPSG_DB::openReferenceDB(path, dir.path());
        ASSERT_FALSE(db->hasError()) << db->errorText();
        EXPECT_EQ(db->schemaState(), 0);
        EXPECT_FALSE(db->isCurrentModel());
        CoordRefSys* crs = db->coordRefSysDAO().getByCode(4230);
        ASSERT_NE(crs, nullptr);
        ASSERT_NE(crs->area, nullptr);
        EXPECT_EQ(crs->area->name, "Europe - ED50 by country");
        // In this model the place of validity is an area, so extent and scope entity stay null.
        // Code that reads an old file must look at area instead.
        EXPECT_EQ(crs->extent, nullptr);
        EXPECT_EQ(crs->scopeEntity, nullptr);
        ASSERT_NE(crs->datum, nullptr);
        ASSERT_NE(crs->datum->area, nullptr);
        EXPECT_EQ(crs->datum->area->code, 1297);
        EXPECT_EQ(crs->datum->extent, nullptr);
        CoordOp* operation = db->coordOpDAO().getByCode(1133);
        ASSERT_NE(operation, nullptr);
        ASSERT_NE(operation->area, nullptr);
        // The operation's row holds 1297 as in the current layout; under this model the code is
        // looked up in epsg_area.
        EXPECT_EQ(operation->area->code, 1297);
        // Areas are never written.
        RecordingDBObserver observer;
        db->addObserver(&observer);
        // The refusal is reported as false, without an exception, and nothing is told to
        // observers.
        EXPECT_FALSE(db->areaDAO().store(crs->area));
        EXPECT_FALSE(db->areaDAO().storeNew());
        EXPECT_TRUE(observer.heard.empty());
        db->removeObserver(&observer);
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST(EPSG_DBOpening, VersionNineUserFileIsBroughtToTheCurrentModel)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    writeV9File(path);
    auto db = EPSG_DB::openUserDB(path, dir.path(), false, true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(db->schemaState(), 2);
    // The file as it was is kept under this name, since the upgrade drops and rebuilds tables.
    EXPECT_TRUE(fs::exists(path + ".v9_model.bak"));
    EXPECT_EQ(db->connection().executeScalar("select count(*) from sqlite_master where name = 'epsg_area'"), 0);
    Extent* extent = db->extentDAO().getByCode(1297);
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->name, "Europe - ED50 by country");
    // These two bounds would be exchanged if the area were copied by position: the old row has
    // 34.88, 84.73, -10.56, 39.65, so west would become 84.73 and north -10.56.
    EXPECT_DOUBLE_EQ(extent->northBoundLat, 84.73);
    EXPECT_DOUBLE_EQ(extent->westBoundLon, -10.56);
    CoordRefSys* crs = db->coordRefSysDAO().getByCode(4230);
    ASSERT_NE(crs, nullptr);
    ASSERT_NE(crs->datum, nullptr);
    EXPECT_EQ(crs->datum->name, "European Datum 1950");
    // Tables whose layout did not change keep their rows.
    EXPECT_NE(db->coordOpDAO().getByCode(16031), nullptr);
    EXPECT_EQ(rowCount(*db, "epsg_coordinateaxis"), 5);
}

// --- the version of the data --------------------------------------------------

TEST(EPSG_DBVersion, ReferenceVersionComesFromTheNewestHistoryRow)
{
    TempDir dir;
    const std::string bare = dir.file("bare.db");
    writeFixtureFile(bare);
    auto withoutHistory = EPSG_DB::openReferenceDB(bare, dir.path());
    const Domain::DBVersion none = Domain::DBVersion::read(*withoutHistory);
    // A reference file without a history table is no error: the texts are empty and the date is 0.
    EXPECT_EQ(none.version, "");
    EXPECT_EQ(none.origin, "");
    EXPECT_EQ(none.versionDate, 0);

    const std::string path = dir.file("epsg.db");
    writeFixtureFile(path);
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        // The rows are entered as 2, 3, 1, so neither the first nor the last row read is the
        // newest. Only a choice by code or date finds 12.047.
        file.executeScript("create table epsg_versionhistory (version_history_code integer, version_date date, "
                           "version_number text); "
                           "insert into epsg_versionhistory values (2, '2024-01-31', '11.004'); "
                           "insert into epsg_versionhistory values (3, '2025-02-14', '12.047'); "
                           "insert into epsg_versionhistory values (1, '2023-01-01', '10.080');");
    }
    auto db = EPSG_DB::openReferenceDB(path, dir.path());
    const Domain::DBVersion version = Domain::DBVersion::read(*db);
    EXPECT_EQ(version.version, "12.047");
    EXPECT_EQ(version.origin, "EPSG");
    EXPECT_EQ(version.versionDate, Utils::encodeDate(2025, 2, 14));

    // A date of no day is refused, named, not read as another day.
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        // February 2025 has 28 days. A lenient conversion would carry the two extra days over and
        // answer 2 March.
        file.executeStatement(
            "update epsg_versionhistory set version_date = '2025-02-30' where version_history_code = 3");
    }
    auto damaged = EPSG_DB::openReferenceDB(path, dir.path());
    try {
        Domain::DBVersion::read(*damaged);
        ADD_FAILURE() << "read without an error";
    } catch (const DB::UnreadableValue& e) {
        EXPECT_EQ(std::string(e.what()), "Error reading EPSG database \"" + path +
                                             "\", table epsg_versionhistory, code 3: version_date \"2025-02-30\" "
                                             "is not a date.");
    }

    auto user = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), false, true);
    // User and working databases answer with a fixed word and need no history table.
    EXPECT_EQ(Domain::DBVersion::read(*user).version, "USER");
    auto working = EPSG_DB::openInMemoryWorkingDB("", true);
    const Domain::DBVersion workingVersion = Domain::DBVersion::read(*working);
    EXPECT_EQ(workingVersion.version, "WORKING");
    EXPECT_EQ(workingVersion.origin, "");
}

TEST(EPSG_DBIdentity, EqualityByPathExceptInMemory)
{
    TempDir dir;
    auto a = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), false, true);
    // The second opening is read-only and still equal: the mode has no part in the comparison.
    auto b = EPSG_DB::openUserDB(dir.file("user.db"), dir.path(), true);
    auto upper = EPSG_DB::openUserDB(dir.file("USER.db"), dir.path(), false, true);
    auto m1 = EPSG_DB::openInMemoryWorkingDB("", true);
    auto m2 = EPSG_DB::openInMemoryWorkingDB("", true);
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a != *b);
    // Paths are compared letter by letter, so "USER.db" differs from "user.db" even on a file
    // system that treats them as one file.
    EXPECT_FALSE(*a == *upper);
    EXPECT_TRUE(*m1 == *m1);
    // Both have an empty path, which would make them equal. In memory a database is therefore
    // equal to itself only.
    EXPECT_FALSE(*m1 == *m2);
    EXPECT_FALSE(*m1 == *a);
}

// --- transactions and observers -------------------------------------------------

struct ObservedDB : ::testing::Test {
    void SetUp() override
    {
        db = fixtureDB();
        // Registered after the fixture is loaded, so the list is empty when a test begins.
        db->addObserver(&observer);
    }
    void TearDown() override
    {
        // The observer is declared after db and destroyed first, so it has to leave before the
        // database closes and tells its observers. The pointer is tested in case a test has
        // already released the database.
        if (db)
            db->removeObserver(&observer);
    }

    // The entity is stored back unchanged. The write itself counts as a change; values are not
    // compared. A failing ASSERT in this helper ends the helper, not the test that called it.
    void storeCRS() { ASSERT_TRUE(db->coordRefSysDAO().store(db->coordRefSysDAO().getByCode(4326))); }
    void storeDatum() { ASSERT_TRUE(db->datumDAO().store(db->datumDAO().getByCode(6230))); }

    std::unique_ptr<EPSG_DB> db;
    RecordingDBObserver observer;
};

TEST_F(ObservedDB, StoreOutsideATransactionIsToldAtOnce)
{
    storeDatum();
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"Datum"}));
    ASSERT_TRUE(db->uomDAO().deleteByCode(9002));
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"Datum", "UOM"}));
}

TEST_F(ObservedDB, ChangedTypesAreToldOnceEachInTypeOrderAtTheOutermostEnd)
{
    DB::SQLiteTransaction outer(db->connection());
    storeDatum();
    {
        DB::SQLiteTransaction inner(db->connection());
        storeCRS();
        storeDatum();
        // The inner commit only closes one level. Nothing is told yet, and the depth goes back to
        // 1.
        inner.commit();
    }
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_EQ(db->connection().transactionDepth(), 1);
    outer.commit();
    // The datum was stored first and twice, yet it is heard last and once. Changed types are
    // collected without repeats and told in the order of EntityType, where CRS is number 7 and
    // Datum number 9.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CRS", "Datum"}));
    EXPECT_EQ(db->connection().transactionDepth(), 0);
}

TEST_F(ObservedDB, MoreThanFourTypesAreToldAsOneDatabaseChange)
{
    DB::SQLiteTransaction transaction(db->connection());
    storeCRS();
    storeDatum();
    ASSERT_TRUE(db->uomDAO().store(db->uomDAO().getByCode(9001)));
    ASSERT_TRUE(db->ellipsoidDAO().store(db->ellipsoidDAO().getByCode(7030)));
    ASSERT_TRUE(db->primeMeridianDAO().store(db->primeMeridianDAO().getByCode(8901)));
    transaction.commit();
    // Five types were changed, one more than are told singly, so one event for the whole database
    // takes their place. An observer must treat it as a change of any type.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"databaseChanged"}));
}

// A throw between the begin and the end of a transaction leaves nothing
// open: the next transaction is the outermost again, committed and told.
TEST_F(ObservedDB, AThrowInsideATransactionLeavesNoLevelOpen)
{
    try {
        DB::SQLiteTransaction transaction(db->connection());
        storeCRS();
        // The throw destroys the transaction object without a commit, which rolls the work back
        // and brings the depth to 0.
        throw std::runtime_error("failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db->connection().transactionDepth(), 0);
    // A rollback after a write is told as a change of the database, since what was read during the
    // transaction may no longer hold. The type is not named, unlike after a commit.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"databaseChanged"}));

    observer.heard.clear();
    {
        DB::SQLiteTransaction transaction(db->connection());
        storeDatum();
        transaction.commit();
    }
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"Datum"}));
}

TEST(EPSG_DBTransactions, WritesOfATransactionAreCommittedAtItsEnd)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    auto file = EPSG_DB::openUserDB(path, dir.path(), false, true);
    DB::SQLiteTransaction transaction(file->connection());
    ASSERT_TRUE(file->uomDAO().store(newUnit(45000, "chain")));
    {
        // Another connection does not see it yet.
        DB::SQLite other(path, DB::SQLite::ReadOnly);
        EXPECT_EQ(other.executeScalar("select count(*) from epsg_unitofmeasure"), 0);
    }
    // The reading connection was closed at the end of its block. With a rollback journal a reader
    // still holding its lock would keep the commit waiting.
    transaction.commit();
    DB::SQLite other(path, DB::SQLite::ReadOnly);
    EXPECT_EQ(other.executeScalar("select count(*) from epsg_unitofmeasure"), 1);
}

TEST_F(ObservedDB, RolledBackTransactionIsNotReportedAsCommitted)
{
    {
        DB::SQLiteTransaction transaction(db->connection());
        ASSERT_TRUE(db->uomDAO().store(newUnit(45000, "chain")));
        // The commit fails: a deferred foreign key has no parent.
        db->connection().executeScript(
            "create table parent(id integer primary key);"
            "create table child(pid integer references parent(id) deferrable initially deferred);"
            "pragma foreign_keys = on;");
        // No parent 5 exists. As the constraint is deferred, the insert itself is accepted and the
        // check comes with the commit.
        db->connection().executeStatement("insert into child values (5)");
        EXPECT_THROW(transaction.commit(), DB::SQLiteException);
    }
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"databaseChanged"}));
    // The failed commit takes everything of the transaction back, the unit stored before the two
    // tables were made included.
    EXPECT_EQ(rowCount(*db, "epsg_unitofmeasure", "uom_code = 45000"), 0);
    // The cache must forget the unit as well: an object kept from the store would be returned here
    // although its row is gone.
    EXPECT_EQ(db->uomDAO().getByCode(45000), nullptr);

    // A rollback of a transaction that wrote nothing tells nothing.
    observer.heard.clear();
    {
        DB::SQLiteTransaction transaction(db->connection());
    }
    EXPECT_TRUE(observer.heard.empty());
    // The next transaction works normally.
    {
        DB::SQLiteTransaction transaction(db->connection());
        storeCRS();
        transaction.commit();
    }
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CRS"}));
}

TEST_F(ObservedDB, NotifyNowEmptiesTheCachesAndWaitsForTheTransactionEnd)
{
    // Loading the CRS puts something into the cache, without which a size of 0 below would prove
    // nothing.
    CoordRefSys* before = db->coordRefSysDAO().getByCode(4326);
    ASSERT_NE(before, nullptr);
    DB::SQLiteTransaction transaction(db->connection());
    db->notifyObserversNow();
    // The two effects come at different times: the caches are emptied at once, inside the
    // transaction, while the observers wait for its end.
    EXPECT_EQ(db->coordRefSysDAO().cacheSize(), 0u);
    EXPECT_TRUE(observer.heard.empty());
    transaction.commit();
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"databaseChanged"}));
    observer.heard.clear();
    db->notifyObserversNow();
    // Outside a transaction there is nothing to wait for, so the event arrives before the call
    // returns.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"databaseChanged"}));
}

TEST_F(ObservedDB, CachingSwitchesForEveryDAO)
{
    db->disableCaching();
    for (EPSG_DAO* dao : db->daoList())
        EXPECT_FALSE(dao->cachingEnabled()) << dao->tableName();
    CoordRefSys* first = db->coordRefSysDAO().getByCode(4326);
    CoordRefSys* second = db->coordRefSysDAO().getByCode(4326);
    // Without the cache two reads build two objects, so a change made to one is not seen through
    // the other. With it the same pointer comes back, as the last check shows.
    EXPECT_NE(first, second);
    db->enableCaching();
    for (EPSG_DAO* dao : db->daoList())
        EXPECT_TRUE(dao->cachingEnabled()) << dao->tableName();
    EXPECT_EQ(db->coordRefSysDAO().getByCode(4326), db->coordRefSysDAO().getByCode(4326));
}

// An observer that leaves during the round is not called again, nor after.
class LeavingObserver : public RecordingDBObserver {
public:
    void entitiesChanged(EntityType type) override
    {
        RecordingDBObserver::entitiesChanged(type);
        // Both removals happen while the database is still going through its observers. The round
        // must cope with a list that shrinks under it and must not call an entry that has just
        // left.
        db->removeObserver(other);
        db->removeObserver(this);
    }
    EPSG_DB* db = nullptr;
    EPSG_DB_Observer* other = nullptr;
};

TEST_F(ObservedDB, ObserversRemovedDuringARoundAreNotCalled)
{
    // The fixture registered its observer first. It is taken out and added again behind the
    // leaving one, and twice, so that the removal has to drop both entries.
    db->removeObserver(&observer);
    LeavingObserver leaving;
    leaving.db = db.get();
    leaving.other = &observer;
    db->addObserver(&leaving);
    db->addObserver(&observer);
    db->addObserver(&observer);
    storeCRS();
    storeCRS();
    // The second store finds nobody registered, so the list stays at one entry.
    EXPECT_EQ(leaving.heard, (std::vector<std::string>{"CRS"}));
    EXPECT_TRUE(observer.heard.empty());
}

// Told it is closing while its DAOs still exist.
class ClosingObserver : public EPSG_DB_Observer {
public:
    void entitiesChanged(EntityType) override {}
    void databaseChanged() override { ++changes; }
    void databaseClosed() override
    {
        closed = true;
        // The callback asks the database back. This works only if observers are told before the
        // DAOs are destroyed and before the caches are emptied.
        daoPresent = db->dao(EntityType::CRS) != nullptr;
        crsStillCached = db->coordRefSysDAO().cacheSize() > 0;
    }
    // A plain pointer without ownership. The test sets it before registering, as the callbacks use
    // it without a test for null.
    EPSG_DB* db = nullptr;
    bool closed = false;
    bool daoPresent = false;
    bool crsStillCached = false;
    int changes = 0;
};

TEST(EPSG_DBClosing, ObserversHearOfTheClosingBeforeTheDAOsGo)
{
    auto db = fixtureDB();
    ClosingObserver observer;
    observer.db = db.get();
    db->addObserver(&observer);
    // The CRS is loaded to fill the cache. Otherwise crsStillCached would be false whatever the
    // order of closing.
    ASSERT_NE(db->coordRefSysDAO().getByCode(32631), nullptr);
    db.reset();
    EXPECT_TRUE(observer.closed);
    EXPECT_TRUE(observer.daoPresent);
    EXPECT_TRUE(observer.crsStillCached);
    // Closing is told by databaseClosed alone; a change event would send observers to read from a
    // database that is going away.
    EXPECT_EQ(observer.changes, 0);
}

TEST(EPSG_DBClosing, WorkNotCommittedIsGoneAfterClosing)
{
    TempDir dir;
    const std::string path = dir.file("user.db");
    {
        auto db = EPSG_DB::openUserDB(path, dir.path(), false, true);
        // Declared after the database and so destroyed before it: the rollback runs while the
        // connection is still open.
        DB::SQLiteTransaction transaction(db->connection());
        ASSERT_TRUE(db->uomDAO().store(newUnit(45000, "chain")));
    }
    DB::SQLite file(path, DB::SQLite::ReadOnly);
    EXPECT_EQ(file.executeScalar("select count(*) from epsg_unitofmeasure"), 0);
}

}  // namespace

namespace {

TEST(EPSG_DBAreas, CurrentModelHasNoAreaTableAndAnswersNoneInsteadOfFailing)
{
    auto db = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("", true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    Domain::EPSG::Area_EPSG_DAO& areas = db->areaDAO();
    // In the current layout the table behind this DAO does not exist. The query would fail with an
    // exception, so the DAO has to answer null, and false below, without asking the table. Callers
    // can then use areaDAO whatever the model of the file.
    EXPECT_EQ(areas.getByCode(1262), nullptr);
    EXPECT_FALSE(areas.exists(1262));
    Domain::EPSG::Area area;
    area.code = 1262;
    EXPECT_FALSE(areas.store(&area));
}

}  // namespace
