/*
 * Exercises how CRSManager creates, validates, copies and deletes coordinate reference systems and
 * operations, together with the exact error texts it leaves. The fixture pairs a reference
 * database, which supplies ready-made parts, with a fresh working database that receives the
 * results. Tests fill CRSOptions or TransformationOptions with EntitySource pairs of code and
 * database, hand them to a manager, and then look at the created object, the tables, the change
 * log and the last error. A part from another database has to be copied into the working one
 * before a new entity can name it, so codes such as 40000 and 40001 follow from the order of
 * saves. Where an operation must fail as a whole, table counts taken before and after are
 * compared.
 */
#include "crsservices/CRSManager.h"

#include "ServicesTestSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "crsservices/Importer.h"
#include "crsservices/TreeWalker.h"

#include "support/EPSGFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <unistd.h>

namespace {

using namespace Domain::EPSG;
using ServicesTest::countRows;

// Keeps the notifications in the order they arrive, so a test can compare the whole vector and
// notice a missing, extra or repeated call as well as a wrong code. The manager gets a pointer to
// it, so declare the observer before the manager: it is then destroyed after it.
class RecordingObserver : public CRSManagerObserver {
public:
    // The database kind comes first in the pair and the entity code second; a first CRS saved into
    // the working database is expected as {2, 40000}.
    void newCRSSaved(int dbKind, int code) override { crs.emplace_back(dbKind, code); }
    void newTransformationSaved(int dbKind, int code) override { operations.emplace_back(dbKind, code); }
    std::vector<std::pair<int, int>> crs;
    std::vector<std::pair<int, int>> operations;
};

// A working database with the built-in rows and ED50 / UTM zone 31N.
class CRSManagerTest : public ::testing::Test {
protected:
    // A skip or a fatal failure in here keeps the test body from running, which is why the tests
    // use reference and working without checking them for null.
    void SetUp() override
    {
        reference = ServicesTest::referenceDatabase();
        if (reference == nullptr)
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        // The populator is a static setting of EPSG_DB, so it is installed before the open and
        // taken away right after it. It then applies to this one database and not to those a test
        // opens later. The bin grid test finds codes 1051 and 9666 in the working database on the
        // strength of it.
        installBuiltInRowsPopulator();
        working = EPSG_DB::openInMemoryWorkingDB("");
        EPSG_DB::setBuiltInRowsPopulator({});
        ASSERT_FALSE(working->hasError());
        // Importing a CRS brings along what it is built on. projectedOn() relies on that when it
        // is given the working database: 4230, 16031 and 4400 are there because 23031 needs them.
        Importer importer(reference, working.get());
        ASSERT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
    }

    // Stores the datum straight through the DAO, so neither the observer nor the log of a manager
    // hears of it. The function returns void because the ASSERT macros leave it with a plain
    // return.
    void addBinGridDatum()
    {
        auto datum = std::make_unique<Datum>();
        datum->code = 42000;
        datum->name = "EPSG example datum for local bin grid";
        datum->datumType = static_cast<int>(DatumType::Engineering);
        ASSERT_TRUE(working->datumDAO().store(std::move(datum)));
    }

    // Valid options for a projected CRS with all three parts taken from db. Given the working
    // database nothing has to be copied; given the reference, a part the working database lacks is
    // copied during the save. Tests override the fields they are about.
    CRSOptions projectedOn(EPSG_DB* db, int base = 4230)
    {
        CRSOptions o;
        o.kind = static_cast<int>(CRSKind::Projected);
        o.name = "Local grid";
        o.coordSys = EntitySource(4400, db);
        o.baseCRS = EntitySource(base, db);
        o.projection = EntitySource(16031, db);
        return o;
    }

    // Geocentric translations between two CRSs of the working database.
    TransformationOptions translation(const std::string& name, int source, int target, const char* value = "0")
    {
        // Both CRSs must already be in the working database, while the method comes from the
        // reference and may have to be copied.
        TransformationOptions t;
        t.name = name;
        t.sourceCRS = EntitySource(source, working.get());
        t.targetCRS = EntitySource(target, working.get());
        t.method = EntitySource(9603, reference);
        // One text serves all three axes: "1.5" shifts X, Y and Z by 1.5 each, and the default "0"
        // shifts nothing, which is enough where a test just needs an operation that links two
        // CRSs.
        for (int code : {8605, 8606, 8607})
            t.parameters[code] = ParmOptions(value, 9001);
        return t;
    }

    // Borrowed from ServicesTest and not freed here, unlike working, which the fixture owns and
    // builds anew for each test.
    EPSG_DB* reference = nullptr;
    std::unique_ptr<EPSG_DB> working;
};

// Follows the chain datum, engineering CRS, transformation. The order is fixed: the CRS names the
// datum's code, and the transformation names the code the CRS was given when it was saved.
TEST_F(CRSManagerTest, BinGridCRSAndTransformation)
{
    addBinGridDatum();
    RecordingObserver observer;
    CRSManager manager(&observer);
    CRSOptions crs;
    crs.kind = static_cast<int>(CRSKind::Engineering);
    crs.name = "bin grid CRS";
    crs.coordSys = EntitySource(1051, working.get());
    crs.engineeringDatum = EntitySource(42000, working.get());
    ASSERT_TRUE(manager.saveNewCRS(working.get(), crs)) << manager.getLastError();
    // The save hands its result back through the options, typed more generally than CoordRefSys.
    // The cast gives null both for a pointer that was not set and for an object of another type,
    // so one check covers the two.
    const auto* grid = dynamic_cast<const CoordRefSys*>(crs.createdCRS);
    ASSERT_NE(grid, nullptr);
    // 40000 is what a new CRS gets while the working database holds no CRS of the user's. The
    // tests below count on from there, so the second one saved is 40001.
    EXPECT_EQ(grid->code, 40000);
    EXPECT_EQ(grid->coordSysCode, 1051);
    EXPECT_EQ(grid->datumCode, 42000);
    EXPECT_TRUE(manager.log().empty());  // nothing copied

    TransformationOptions t;
    t.name = "bin grid transformation";
    t.sourceCRS = EntitySource(23031, working.get());
    t.targetCRS = EntitySource(grid->code, working.get());
    t.method = EntitySource(9666, working.get());
    // Maps each parameter code to its value as text and its unit code. Values travel as text
    // because the save does the parsing. 8736 and 8740 are read back below to show that code,
    // number and unit stayed together; 6123456.25 ends in a quarter, which a double holds exactly.
    const std::pair<int, std::pair<const char*, int>> values[] = {
        {8733, {"1", 1024}},      {8734, {"1", 1024}},    {8735, {"456789.5", 9001}}, {8736, {"6123456.25", 9001}},
        {8737, {"0.9996", 9201}}, {8738, {"12.5", 9001}}, {8739, {"25", 9001}},       {8740, {"32.5", 9102}},
        {8741, {"1", 1024}},      {8742, {"1", 1024}}};
    for (const auto& [code, value] : values)
        t.parameters[code] = ParmOptions(value.first, value.second);
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t)) << manager.getLastError();
    const auto* op = dynamic_cast<const CoordOp*>(t.createdOperation);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->sourceCRSCode, 23031);
    EXPECT_EQ(op->targetCRSCode, 40000);
    EXPECT_EQ(op->methodCode, 9666);
    ASSERT_EQ(op->parameterValues.size(), 10u);
    // Looks the parameters up by code, so the order in which the operation lists them does not
    // matter.
    for (const CoordOpParmVal* v : op->parameterValues) {
        if (v->parameterCode == 8736) {
            EXPECT_DOUBLE_EQ(v->value, 6123456.25);
        }
        if (v->parameterCode == 8740) {
            EXPECT_EQ(v->uomCode, 9102);
        }
    }
    // Whole vectors are compared: one notification for the CRS and one for the operation, with
    // none for the datum stored behind the manager's back.
    EXPECT_EQ(observer.crs, (std::vector<std::pair<int, int>>{{2, 40000}}));
    EXPECT_EQ(observer.operations, (std::vector<std::pair<int, int>>{{2, op->code}}));
    // Each has its usage and scope.
    EXPECT_EQ(countRows(*working, "select count(*) from epsg_usage where object_code = 40000 and "
                                  "object_table_name = 'epsg_coordinatereferencesystem'"),
              1);

    // The tree of the projected CRS shows the bin grid as its engineering
    // CRS, and the transformation both there and under the heading.
    std::vector<TreeNode> rows;
    // The walk starts with 23031 at level 0, so level 1 holds what hangs directly below it and
    // level 2 the entries below that.
    CoordRefSysTreeWalker(working->coordRefSysDAO().getByCode(23031), "CRS", working.get()).walk(rows, 0);
    std::vector<std::pair<int, std::string>> found;
    // Keeps the rows of the two new entities and the headings at level 1. A heading is known by
    // its name, another row by its label, which tells its role. The bin grid CRS thus appears as
    // {1, "Engineering CRS"} with the transformation at level 2 below it, and the same
    // transformation comes again at level 2 under the heading "Transformations".
    for (const TreeNode& row : rows) {
        if (row.code == 40000 || row.code == op->code || (row.isHeading && row.level == 1))
            found.emplace_back(row.level, row.isHeading ? row.name : row.label);
    }
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Engineering CRS"}, {2, "Transformation"}, {1, "Transformations"}, {2, "Transformation"}};
    EXPECT_EQ(found, expected);
    // The engineering CRS is walked without the database: no heading of its
    // own, so the heading above is 23031's.
    const auto engineering = std::find_if(rows.begin(), rows.end(), [](const TreeNode& r) { return r.code == 40000; });
    ASSERT_NE(engineering, rows.end());
    EXPECT_EQ(engineering->entityType, static_cast<int>(EntityType::CRS));
}

// One save draws on two foreign databases at once, the base CRS from user and the other parts from
// the reference, and has to translate the codes of what it copies.
TEST_F(CRSManagerTest, ComponentsFromAnotherDatabaseAreCopiedFirst)
{
    // A user base CRS in another database: its copy takes 40000, the new
    // CRS the next code.
    auto user = EPSG_DB::openInMemoryWorkingDB("", true);
    {
        // Brings 4230 into the user database, where it serves as a complete record to clone under
        // a new code and name.
        Importer importer(reference, user.get());
        ASSERT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
        auto base = std::make_unique<CoordRefSys>();
        base->copyFrom(*user->coordRefSysDAO().getByCode(4230));
        // A code the working database would not hand out first, so that a renumbered copy can be
        // told from one that kept its code.
        base->code = 40007;
        base->name = "User geographic";
        ASSERT_TRUE(user->coordRefSysDAO().store(std::move(base)));
    }
    CRSManager manager;
    CRSOptions o = projectedOn(reference);
    o.baseCRS = EntitySource(40007, user.get());
    o.extent = EntitySource(1262, reference);
    o.scope = "Engineering survey.";
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o)) << manager.getLastError();
    const auto* crs = dynamic_cast<const CoordRefSys*>(o.createdCRS);
    // The new CRS must name the copy's code 40000, not the 40007 it had in the user database. The
    // base has to be stored first for that code to be known, which is why the CRS itself ends up
    // as 40001.
    EXPECT_EQ(crs->baseCRSCode, 40000);
    EXPECT_EQ(crs->code, 40001);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(40000)->name, "User geographic");
    // The copy of the base is in the log, for a later copy to find.
    const std::vector<CRSManagerLogEntry>& log = manager.log();
    // The third and fourth numbers are the code in the source and in the working database, here
    // 40007 and 40000. The fifth is the entity type, 7 for a CRS, and the last is 1 for a copy;
    // the deletion entries in ReferencesAndDeletion carry 2 there.
    EXPECT_NE(std::find(log.begin(), log.end(), CRSManagerLogEntry{2, 2, 40007, 40000, 7, 1}), log.end());
    // countRows returns the number the query yields, so it can fetch a code as well as a count.
    // The extent came from the reference and keeps its code 1262.
    EXPECT_EQ(countRows(*working, "select extent_code from epsg_usage where object_code = 40001 and "
                                  "object_table_name = 'epsg_coordinatereferencesystem'"),
              1262);
}

TEST_F(CRSManagerTest, NewProjectionAndFailedSaves)
{
    // The same manager and options go through three saves: one that succeeds, one refused by
    // validation and one that fails inside the database. Results left over from an earlier save
    // are therefore part of what is tested.
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    o.newProjection = true;
    // A reference into o, so the later changes to p reach the next save without being assigned
    // back.
    ProjectionOptions& p = o.projectionOptions;
    p.name = "Local TM";
    p.method = EntitySource(9807, reference);
    const std::pair<int, const char*> values[] = {
        {8801, "0"}, {8802, "3"}, {8805, "0.9996"}, {8806, "500000"}, {8807, "0"}};
    // Picks the unit by code: 8805 gets 9201, 8801 and 8802 get 9102, and 8806 and 8807 fall
    // through to 9001. The rule fits this list of codes and no wider one.
    for (const auto& [code, text] : values)
        p.parameters[code] = ParmOptions(text, code == 8805 ? 9201 : code <= 8802 ? 9102 : 9001);
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o)) << manager.getLastError();
    const auto* crs = dynamic_cast<const CoordRefSys*>(o.createdCRS);
    const CoordOp* projection = working->coordOpDAO().getByCode(crs->projectionCode);
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->name, "Local TM");
    EXPECT_EQ(projection->parameterValues.size(), 5u);

    // A letter where a number belongs is refused before anything is written.
    p.parameters[8806] = ParmOptions("abc", 9001);
    EXPECT_FALSE(manager.saveNewCRS(working.get(), o));
    // The options hold no parameter names, so the name in the message has to come from the
    // definition of the method.
    EXPECT_EQ(manager.getLastError(), "invalid value for method parm 8806: False easting");

    // A CRS that cannot be stored takes its copies and projection with it.
    p.parameters[8806] = ParmOptions("500000", 9001);
    p.method = EntitySource(9807, reference);
    // 4326 is not in the working database yet, so this save has to copy it before it can store the
    // CRS. Without such a copy there would be little for the rollback to undo.
    o.baseCRS = EntitySource(4326, reference);
    // The trigger goes by the name 'Refused', so the copied base CRS still gets in and the failure
    // comes late, at the insert of the new CRS itself.
    working->connection().executeStatement(
        "create trigger refuse before insert on epsg_coordinatereferencesystem when new.coord_ref_sys_name = "
        "'Refused' begin select raise(abort, 'refused'); end;");
    o.name = "Refused";
    const auto before = ServicesTest::tableCounts(*working);
    const std::size_t logSize = manager.log().size();
    EXPECT_FALSE(manager.saveNewCRS(working.get(), o));
    // The first save had put a CRS into these same options. Null here means a caller cannot
    // mistake that earlier result for the outcome of the failed save.
    EXPECT_EQ(o.createdCRS, nullptr);
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);
    // Log entries must be withdrawn along with the rows. An entry for 4326 that stayed behind
    // would point a later copy at a CRS that is no longer in the database.
    EXPECT_EQ(manager.log().size(), logSize);
    EXPECT_FALSE(working->coordRefSysDAO().exists(4326));
    // Depth 0 means the failed save closed the transaction it had opened; an open one would
    // swallow whatever is written next.
    EXPECT_EQ(working->connection().transactionDepth(), 0);
}

TEST_F(CRSManagerTest, ValidationMessages)
{
    // All cases share this manager, so an error text left from one case would show up in the next.
    CRSManager manager;
    EPSG_DB* ref = reference;
    struct Case {
        const char* label;
        std::function<void(CRSOptions&)> setUp;
        std::string error;
    };
    const Case cases[] = {
        {"geographic datum without database",
         [&](CRSOptions& o) {
             // The geodetic datum is left as constructed, without a database, and that is reported
             // before any code is looked up.
             o.kind = 3;
             o.coordSys = EntitySource(6422, ref);
         },
         "invalid database for CRS geodetic datum"},
        {"compound without horizontal code",
         [&](CRSOptions& o) {
             o.kind = 0;
             // A database with code 0 counts as a code not given, which is a different message
             // from the one for a missing database. The vertical part is complete, so the
             // complaint can be about the horizontal one alone.
             o.horizontalCRS = EntitySource(0, ref);
             o.verticalCRS = EntitySource(5703, ref);
         },
         "code not given for horizontal CRS"},
        {"projected on an ellipsoidal system",
         [&](CRSOptions& o) {
             // Leaves kind at its default. The expected text asks for a cartesian system, so the
             // case depends on that default being the projected kind.
             o = CRSOptions();
             o.coordSys = EntitySource(6422, ref);
             o.baseCRS = EntitySource(4230, ref);
             o.projection = EntitySource(16031, ref);
         },
         "coordinate system 6422 is type ellipsoidal but expected cartesian"},
        {"geographic 3D on a 2D system",
         [&](CRSOptions& o) {
             o.kind = 4;
             o.geodeticDatum = EntitySource(6230, ref);
             // System 6422 has the right type for a geographic CRS, so it gets past the check on
             // type and fails on the number of axes, 2 against 3.
             o.coordSys = EntitySource(6422, ref);
         },
         "coordinate system 6422 has 2 dimensions but expected 3"},
        {"vertical datum missing",
         [&](CRSOptions& o) {
             o.kind = 7;
             o.verticalDatum = EntitySource(5, ref);
             o.coordSys = EntitySource(6499, ref);
         },
         "unable to find vertical datum with code 5 in database"},
        {"empty projection parameter",
         [&](CRSOptions& o) {
             // The method is valid but no parameters are given. The save goes through the
             // parameters the method defines and reports the first without a value, 8801.
             o = CRSOptions();
             o.coordSys = EntitySource(4400, ref);
             o.baseCRS = EntitySource(4230, ref);
             o.newProjection = true;
             o.projectionOptions.method = EntitySource(9807, ref);
         },
         "no value for method parm 8801: Latitude of natural origin"},
        // Kinds no check can pass are refused without a message of their own.
        {"geocentric", [&](CRSOptions& o) { o.kind = 2; }, ""},
        {"image", [&](CRSOptions& o) { o.kind = 5; }, ""},
        {"derived", [&](CRSOptions& o) { o.kind = 8; }, ""},
        {"unknown", [&](CRSOptions& o) { o.kind = 9; }, ""},
    };
    for (const Case& c : cases) {
        CRSOptions o;
        c.setUp(o);
        EXPECT_FALSE(manager.saveNewCRS(working.get(), o)) << c.label;
        // For the kinds with an empty text this also shows that a new call clears the old message:
        // "geocentric" runs straight after a case that left one.
        EXPECT_EQ(manager.getLastError(), c.error) << c.label;
    }
    // An engineering CRS takes the bin-grid system; blanks pass the
    // emptiness check of a degree text.
    CRSOptions engineering;
    engineering.kind = 1;
    engineering.engineeringDatum = EntitySource(6230, ref);
    engineering.coordSys = EntitySource(1051, ref);
    // Validation by itself takes no target database, since it writes nothing.
    EXPECT_TRUE(manager.validateCRS(engineering)) << manager.getLastError();

    TransformationOptions t;
    t.sourceCRS = EntitySource(4230, ref);
    t.targetCRS = EntitySource(4326, ref);
    // Both CRSs can be found, so the check goes on to the method, which has no database yet. The
    // code 9999 set next has a database but no row there, hence the second message.
    EXPECT_FALSE(manager.saveNewTransformation(working.get(), t));
    EXPECT_EQ(manager.getLastError(), "invalid database for transformation method");
    t.method = EntitySource(9999, ref);
    EXPECT_FALSE(manager.saveNewTransformation(working.get(), t));
    EXPECT_EQ(manager.getLastError(), "unable to find method with code 9999 in database");
    t.kind = static_cast<int>(CoordOpType::ConcatenatedOperation);
    // The method is still 9999, which was refused a moment ago. Passing now shows that a
    // concatenated operation is checked by its steps and not by a method.
    EXPECT_TRUE(manager.validateCoordOp(t));
    t.steps.emplace_back(1, ref);
    EXPECT_FALSE(manager.validateCoordOp(t));
    EXPECT_EQ(manager.getLastError(), "unable to find concat step with code 1 in database");
}

TEST_F(CRSManagerTest, CopiedUserCRSKeepsItsUsage)
{
    // The importer, and not the manager, does the copying tested here. The manager just prepares a
    // CRS with a usage row that can go astray when the code changes.
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    o.scope = "Site grid";
    o.extent = EntitySource(1262, reference);
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o));
    ASSERT_EQ(o.createdCRS->getCode(), 40000);

    // A target whose code 40000 is taken: the copy's usage names the copy.
    auto target = EPSG_DB::openInMemoryWorkingDB("", true);
    // Occupies 40000 so that the import has to renumber the CRS to 40001.
    auto taken = std::make_unique<CoordRefSys>();
    taken->code = 40000;
    taken->name = "Unrelated";
    ASSERT_TRUE(target->coordRefSysDAO().store(std::move(taken)));
    Importer importer(working.get(), target.get());
    ASSERT_EQ(importer.importEntity(40000, EntityType::CRS), 40001);
    // The usage row must be rewritten to the new code. Copied as it was, it would hang the extent
    // 1262 on the unrelated CRS 40000, which the second count rules out.
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_usage where object_code = 40001 and extent_code = 1262"),
              1);
    EXPECT_EQ(countRows(*target, "select count(*) from epsg_usage where object_code = 40000"), 0);
}

TEST_F(CRSManagerTest, SameFileUnderAnotherPathIsTheSameDatabase)
{
    // The process id keeps test runs that share the temporary directory apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("marvolen_services_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "work.gpf").string();
    const std::string link = (folder / "link.gpf").string();
    {
        // Creates the database file and closes it again at the end of the block, so the two opens
        // below both find an existing file.
        auto db = EPSG_DB::openWorkingDB(file, "", false, true);
        ASSERT_FALSE(db->hasError());
    }
    std::filesystem::create_symlink(file, link);
    auto a = EPSG_DB::openWorkingDB(file, "", false, true);
    auto b = EPSG_DB::openWorkingDB(link, "", false, true);
    // a and b are separate objects opened under different names, so neither comparing pointers nor
    // comparing path texts would give the right answer; the link has to be resolved. In-memory
    // databases share no file, so two of them differ, while one is the same as itself.
    EXPECT_TRUE(isSameDatabase(*a, *b));
    EXPECT_FALSE(isSameDatabase(*a, *working));
    auto other = EPSG_DB::openInMemoryWorkingDB("", true);
    EXPECT_FALSE(isSameDatabase(*other, *working));
    EXPECT_TRUE(isSameDatabase(*working, *working));
    // Both databases are closed before the folder with their file is removed.
    a.reset();
    b.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(CRSManagerTest, ConcatenatedOperationCopiesItsSteps)
{
    // A concatenated operation has no parameters of its own. What it needs is a copy of each step
    // in the working database and one path row per step to tie them together.
    CRSManager manager;
    TransformationOptions t;
    t.kind = static_cast<int>(CoordOpType::ConcatenatedOperation);
    t.name = "ED50 to WGS 84 in two steps";
    t.sourceCRS = EntitySource(4230, working.get());
    t.targetCRS = EntitySource(4326, reference);
    t.steps = {EntitySource(1133, reference), EntitySource(1311, reference)};
    // A reference database without these two operations says nothing about the manager, so the
    // test is skipped and not failed.
    if (!reference->coordOpDAO().exists(1133) || !reference->coordOpDAO().exists(1311))
        GTEST_SKIP() << "the reference database lacks the steps";
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t)) << manager.getLastError();
    const auto* op = dynamic_cast<const CoordOp*>(t.createdOperation);
    EXPECT_EQ(countRows(*working, "select count(*) from epsg_coordoperationpath where concat_operation_code = " +
                                      std::to_string(op->code)),
              2);
    EXPECT_TRUE(working->coordOpDAO().exists(1133));

    // A step that cannot be copied fails the save, leaving nothing.
    working->connection().executeStatement(
        "create trigger refuse before insert on epsg_coordoperation when new.coord_op_code = 1311 begin "
        "select raise(abort, 'refused'); end;");
    // The first save already copied 1311, and a step that is present needs no insert, so the
    // trigger would not fire. It is removed again here, with the rows that refer to it going
    // before the operation itself.
    working->connection().executeStatement("delete from epsg_coordoperationpath where single_operation_code = 1311");
    working->connection().executeStatement("delete from epsg_coordoperationparamvalue where coord_op_code = 1311");
    working->connection().executeStatement("delete from epsg_usage where object_code = 1311");
    working->connection().executeStatement("delete from epsg_coordoperation where coord_op_code = 1311");
    // The statements above went round the DAOs, so the change is announced by hand before the
    // manager works with the database again.
    working->notifyObserversNow();
    // Counted after the manual deletes, so that these are not taken for effects of the failed
    // save.
    const auto before = ServicesTest::tableCounts(*working);
    t.name = "second path";
    EXPECT_FALSE(manager.saveNewTransformation(working.get(), t));
    // 1133 is still there from the first save and needs no copy, so the second step is the one
    // that fails and is named.
    EXPECT_EQ(manager.getLastError(), "unable to import Coordinate Operation 1311");
    EXPECT_EQ(t.createdOperation, nullptr);
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);
}

TEST_F(CRSManagerTest, ReferencesAndDeletion)
{
    CRSManager manager;
    // Takes code 40000, so that the CRS under test is 40001 and its code differs from the first
    // one handed out.
    CRSOptions placeholder = projectedOn(working.get());
    placeholder.name = "Placeholder";
    ASSERT_TRUE(manager.saveNewCRS(working.get(), placeholder));
    CRSOptions first = projectedOn(working.get());
    first.scope = "Shared scope";
    ASSERT_TRUE(manager.saveNewCRS(working.get(), first));
    ASSERT_EQ(first.createdCRS->getCode(), 40001);
    auto second = std::make_unique<CoordRefSys>();
    second->copyFrom(*working->coordRefSysDAO().getByCode(40001));
    second->code = 40002;
    second->name = "Local grid";
    // Turns the clone into a user of 40001, which gives that CRS exactly one reference to find.
    second->baseCRSCode = 40001;
    ASSERT_TRUE(working->coordRefSysDAO().store(std::move(second)));

    // The list starts with a stale entry; a size of 1 after the call shows that findReferences
    // replaces the contents and does not append to them.
    std::vector<UsageSummary> references{UsageSummary(EntityType::PM, 1, "stale")};
    EXPECT_TRUE(manager.findReferences(working.get(), EntityType::CRS, 40001, references));
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0].toText(), "Coordinate Reference System: 40002 - Local grid");
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, 40001));
    // The message lists each user in the form of toText(), followed by an empty line.
    EXPECT_EQ(manager.getLastError(), "Coordinate Reference System code 40001 cannot be deleted because it is still "
                                      "used by the following:\n\nCoordinate Reference System: 40002 - Local grid\n\n");

    EXPECT_FALSE(manager.findReferences(working.get(), EntityType::CRS, 40002, references));
    EXPECT_TRUE(references.empty());
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, 40002));

    // A transformation from the CRS keeps it: the transformation is named
    // and nothing goes. Once the transformation is deleted the CRS goes,
    // with the usages and the scope nobody uses any more.
    TransformationOptions t = translation("Local to ED50", 40001, 4230, "1.5");
    t.scope = "Shared scope";
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t)) << manager.getLastError();
    const int opCode = t.createdOperation->getCode();
    const long long scopes = countRows(*working, "select count(*) from epsg_scope where scope = 'Shared scope'");
    // The CRS and the transformation each have a scope row of their own, although the text is the
    // same. Both must be gone at the end.
    EXPECT_EQ(scopes, 2);
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, 40001));
    EXPECT_EQ(manager.getLastError(), "Coordinate Reference System code 40001 cannot be deleted because it is still "
                                      "used by the following:\n\nCoordinate Operation: " +
                                          std::to_string(opCode) + " - Local to ED50\n\n");
    EXPECT_TRUE(working->coordRefSysDAO().exists(40001));
    EXPECT_TRUE(working->coordOpDAO().exists(opCode));
    // The transformation has to go first, because it names 40001 as its source CRS.
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CoordOp, opCode));
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, 40001));
    EXPECT_EQ(countRows(*working, "select count(*) from epsg_usage where object_code in (40001, 40002, " +
                                      std::to_string(opCode) + ")"),
              0);
    EXPECT_EQ(countRows(*working, "select count(*) from epsg_scope where scope = 'Shared scope'"), 0);
    const std::vector<CRSManagerLogEntry>& log = manager.log();
    ASSERT_GE(log.size(), 3u);
    // A deletion is logged with 0 as source code, the deleted code, the type (7 for a CRS, 3 for
    // an operation) and 2 at the end. These are the last three entries, so neither the save nor
    // the refused delete that came between them added one.
    EXPECT_EQ(log[log.size() - 3], (CRSManagerLogEntry{1, 2, 0, 40002, 7, 2}));
    EXPECT_EQ(log[log.size() - 2], (CRSManagerLogEntry{1, 2, 0, opCode, 3, 2}));
    EXPECT_EQ(log[log.size() - 1], (CRSManagerLogEntry{1, 2, 0, 40001, 7, 2}));

    // Types that cannot be deleted, and codes that are not there.
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CoordSys, 4400));
    EXPECT_EQ(manager.getLastError(), "Unable to delete Coordinate System code 4400 from database");
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, 40001));
    EXPECT_EQ(manager.getLastError(), "Unable to delete Coordinate Reference System code 40001 from database");
}

// Every field and row that uses an entity lists its user; only an operation
// from and to the same CRS is named once.
TEST_F(CRSManagerTest, ReferencesListEachUseOfTheEntity)
{
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o));
    // Read from the result and not written as a number, so the expected texts below hold whatever
    // code was handed out.
    const int part = o.createdCRS->getCode();
    auto compound = std::make_unique<CoordRefSys>();
    compound->copyFrom(*working->coordRefSysDAO().getByCode(part));
    compound->code = part + 100;
    compound->name = "Both parts one CRS";
    compound->crsKind = static_cast<int>(CRSKind::Compound);
    // The clone still carries the base and projection of a projected CRS. Clearing them leaves the
    // two compound fields as the places where it uses other entities.
    compound->baseCRSCode = 0;
    compound->projectionCode = 0;
    compound->horizCRSCode = part;
    compound->vertCRSCode = part;
    ASSERT_TRUE(working->coordRefSysDAO().store(std::move(compound)));
    TransformationOptions t = translation("Local to itself", part, part);
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t)) << manager.getLastError();
    const int opCode = t.createdOperation->getCode();

    std::vector<UsageSummary> references;
    ASSERT_TRUE(manager.findReferences(working.get(), EntityType::CRS, part, references));
    std::vector<std::string> texts;
    for (const UsageSummary& reference : references)
        texts.push_back(reference.toText());
    const std::string compoundText =
        "Coordinate Reference System: " + std::to_string(part + 100) + " - Both parts one CRS";
    // The compound CRS comes twice, once for its horizontal and once for its vertical part. The
    // operation comes once although the CRS is both its source and its target. CRSs are listed
    // ahead of operations.
    EXPECT_EQ(texts, (std::vector<std::string>{compoundText, compoundText,
                                               "Coordinate Operation: " + std::to_string(opCode) +
                                                   " - Local to itself"}));
}

TEST_F(CRSManagerTest, DeletionIsAllOrNothing)
{
    // Builds a chain in which the CRS is used by two operations and one of these by the other, so
    // that a delete which started on the dependants before checking would leave gaps behind.
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o));
    const int crsCode = o.createdCRS->getCode();
    // An operation from the CRS that a concatenated operation uses.
    TransformationOptions t = translation("step", crsCode, 4230);
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t));
    const int stepCode = t.createdOperation->getCode();
    TransformationOptions c;
    c.kind = static_cast<int>(CoordOpType::ConcatenatedOperation);
    c.name = "path";
    c.sourceCRS = EntitySource(crsCode, working.get());
    c.targetCRS = EntitySource(4230, working.get());
    c.steps = {EntitySource(stepCode, working.get())};
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), c));
    const int pathCode = c.createdOperation->getCode();

    const auto before = ServicesTest::tableCounts(*working);
    // Both operations run from the CRS; the step is used by the path.
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, crsCode));
    // Both users appear in the order of their creation, the step before the path.
    EXPECT_EQ(manager.getLastError(), "Coordinate Reference System code " + std::to_string(crsCode) +
                                          " cannot be deleted because it is still used by the following:\n\n"
                                          "Coordinate Operation: " +
                                          std::to_string(stepCode) + " - step\n\nCoordinate Operation: " +
                                          std::to_string(pathCode) + " - path\n\n");
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CoordOp, stepCode));
    EXPECT_EQ(manager.getLastError(), "Coordinate Operation code " + std::to_string(stepCode) +
                                          " cannot be deleted because it is still used by the following:\n\n"
                                          "Coordinate Operation: " +
                                          std::to_string(pathCode) + " - path\n\n");
    // Neither refusal may have touched a row, including usages and path entries.
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);

    // A CRS code that is not there deletes nothing, not even operations
    // naming it.
    working->connection().executeStatement("update epsg_coordoperation set source_crs_code = 49999 where "
                                           "coord_op_code = " +
                                           std::to_string(pathCode));
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, 49999));
    EXPECT_TRUE(working->coordOpDAO().exists(pathCode));
}

TEST_F(CRSManagerTest, TargetCRSAndTheProjectsChoicesAreKept)
{
    // A CRS must be protected as the target of an operation just as it is as a source, and the
    // choices of the open project protect an entity even if no row refers to it.
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o));
    const int localCode = o.createdCRS->getCode();
    TransformationOptions t = translation("ED50 to local", 4230, localCode);
    ASSERT_TRUE(manager.saveNewTransformation(working.get(), t)) << manager.getLastError();
    const int opCode = t.createdOperation->getCode();
    const std::string refused = " cannot be deleted because it is still used by the following:\n\n";
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, localCode));
    EXPECT_EQ(manager.getLastError(), "Coordinate Reference System code " + std::to_string(localCode) + refused +
                                          "Coordinate Operation: " + std::to_string(opCode) + " - ED50 to local\n\n");

    // What the open project has chosen stays, whatever else uses it.
    working->setProjectChoices({{EntityType::CRS, 23031, "Primary CRS"},
                                {EntityType::CoordOp, opCode, "transformation between the Primary and Secondary CRS"}});
    const auto before = ServicesTest::tableCounts(*working);
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CRS, 23031));
    // No row uses 23031, so the project's choice is the single reason given.
    EXPECT_EQ(manager.getLastError(),
              "Coordinate Reference System code 23031" + refused + "Open project: Primary CRS\n\n");
    EXPECT_FALSE(manager.deleteEntity(working.get(), EntityType::CoordOp, opCode));
    EXPECT_EQ(manager.getLastError(), "Coordinate Operation code " + std::to_string(opCode) + refused +
                                          "Open project: transformation between the Primary and Secondary CRS\n\n");
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);
    // A choice of one entity is no use of another.
    std::vector<UsageSummary> references;
    // 4230 is in real use, as the base of 23031 and the source of the operation, so the list is
    // not empty and the check for project choices has entries to look at.
    EXPECT_TRUE(manager.findReferences(working.get(), EntityType::CRS, 4230, references));
    EXPECT_TRUE(std::none_of(references.begin(), references.end(),
                             [](const UsageSummary& reference) { return reference.projectChoice; }));

    // Once the project chose something else they go.
    working->setProjectChoices({});
    // The operation goes before the local CRS, which is its target; the other way round the CRS
    // would be refused.
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CoordOp, opCode)) << manager.getLastError();
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, localCode)) << manager.getLastError();
    EXPECT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, 23031)) << manager.getLastError();
}

TEST_F(CRSManagerTest, ExclusiveDependenciesGoWithTheirUser)
{
    // A user geographic CRS on a user datum, ellipsoid and prime meridian,
    // and a projected CRS on it.
    ASSERT_TRUE(TestSupport::storeLocalProjectedCRS(*working));

    CRSManager manager;
    std::vector<UsageSummary> list;
    // Follows the chain down from projected CRS 40101: its base CRS, then the datum of that, then
    // the datum's ellipsoid and prime meridian. Collecting deletes nothing.
    manager.collectExclusiveDependencies(working.get(), EntityType::CRS, 40101, list);
    std::vector<std::string> texts;
    for (const UsageSummary& s : list)
        texts.push_back(s.toText());
    EXPECT_EQ(texts, (std::vector<std::string>{"Coordinate Reference System: 40100 - Local geographic",
                                               "Datum: 42001 - North grid datum", "Ellipsoid: 43000 - Local ellipsoid",
                                               "Prime Meridian: 44000 - Local meridian"}));
    // 40101 has to go first, since 40100 is still its base. The list is then deleted in its own
    // order, users before what they use, so each entry is free by the time its turn comes.
    ASSERT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, 40101));
    EXPECT_TRUE(manager.deleteEntities(working.get(), list));
    EXPECT_FALSE(working->coordRefSysDAO().exists(40100));
    EXPECT_FALSE(working->datumDAO().exists(42001));
    EXPECT_FALSE(working->ellipsoidDAO().exists(43000));
    EXPECT_FALSE(working->primeMeridianDAO().exists(44000));
    // The ellipsoid 7022 belongs to ED50 and was not on the list, so it must survive.
    EXPECT_TRUE(working->ellipsoidDAO().exists(7022));
}

// Turns a list into its display texts in the same order, so that one comparison checks type, code,
// name and sequence.
std::vector<std::string> texts(const std::vector<UsageSummary>& list)
{
    std::vector<std::string> result;
    for (const UsageSummary& s : list)
        result.push_back(s.toText());
    return result;
}


// Only what nothing else uses is offered, the conversion of a projected CRS
// too; what another CRS still uses keeps what it is built on.
TEST_F(CRSManagerTest, ExclusiveDependenciesAreThoseNothingElseUses)
{
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    o.name = "Own TM on ED50";
    // Gives the CRS a conversion of its own. With the shared 16031 there would be nothing that
    // this CRS alone uses, as 23031 is built on that as well.
    o.newProjection = true;
    o.projectionOptions.name = "Own TM";
    o.projectionOptions.method = EntitySource(9807, reference);
    o.projectionOptions.parameters = ServicesTest::transverseMercator("0", "9");
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o)) << manager.getLastError();
    const int crsCode = o.createdCRS->getCode();
    const int conversion = working->coordRefSysDAO().getByCode(crsCode)->projectionCode;

    std::vector<UsageSummary> list;
    manager.collectExclusiveDependencies(working.get(), EntityType::CRS, crsCode, list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Coordinate Operation: " + std::to_string(conversion) + " - Own TM"}))
        << "ED50, its datum and ellipsoid serve 23031 as well";
    const auto before = ServicesTest::tableCounts(*working);
    // A dependency that cannot go takes the whole delete back.
    std::vector<UsageSummary> withUsed = list;
    // Adds a datum that 4230 still uses, so the last deletion in the list is bound to be refused
    // after the CRS and its conversion have been dealt with.
    withUsed.emplace_back(EntityType::Datum, 6230, "European Datum 1950");
    EXPECT_FALSE(manager.deleteEntityWithDependencies(working.get(), EntityType::CRS, crsCode, withUsed));
    // Looks for the part that names the datum and leaves out the list of its users, which follows
    // in the same message.
    EXPECT_NE(manager.getLastError().find("Datum code 6230 cannot be deleted"), std::string::npos)
        << manager.getLastError();
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);
    EXPECT_TRUE(working->coordRefSysDAO().exists(crsCode));
    // The deletes of the CRS and its dependencies share a transaction, and it must be closed after
    // the rollback as well.
    EXPECT_EQ(working->connection().transactionDepth(), 0);

    ASSERT_TRUE(manager.deleteEntityWithDependencies(working.get(), EntityType::CRS, crsCode, list))
        << manager.getLastError();
    EXPECT_FALSE(working->coordRefSysDAO().exists(crsCode));
    EXPECT_FALSE(working->coordOpDAO().exists(conversion)) << "no orphaned conversion";
    EXPECT_TRUE(working->coordRefSysDAO().exists(4230));
    EXPECT_TRUE(working->datumDAO().exists(6230));
    EXPECT_TRUE(working->ellipsoidDAO().exists(7022));

    // A datum another geographic CRS uses stays, and with it its ellipsoid
    // and prime meridian.
    ASSERT_TRUE(TestSupport::storeLocalProjectedCRS(*working));
    auto other = std::make_unique<CoordRefSys>();
    other->copyFrom(*working->coordRefSysDAO().getByCode(40100));
    // A second CRS on datum 42001. The collection stops at that datum, so its ellipsoid and prime
    // meridian are not offered either, even though the datum is their one user.
    other->code = 40102;
    other->name = "Other geographic";
    ASSERT_TRUE(working->coordRefSysDAO().store(std::move(other)));
    list.clear();
    manager.collectExclusiveDependencies(working.get(), EntityType::CRS, 40101, list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Coordinate Reference System: 40100 - Local geographic"}));
    ASSERT_TRUE(manager.deleteEntityWithDependencies(working.get(), EntityType::CRS, 40101, list));
    EXPECT_FALSE(working->coordRefSysDAO().exists(40100));
    EXPECT_TRUE(working->datumDAO().exists(42001));
    EXPECT_TRUE(working->ellipsoidDAO().exists(43000));
}

// A value no CRS can have is refused with the parameter's name and range,
// before anything is written; the limit itself is a value like any other.
TEST_F(CRSManagerTest, ParametersOutsideTheirDomainAreRefused)
{
    CRSManager manager;
    CRSOptions o = projectedOn(working.get());
    o.newProjection = true;
    o.projectionOptions.name = "Beyond the pole";
    o.projectionOptions.method = EntitySource(9807, reference);
    // Varies latitude and scale and keeps the rest of the method's parameters valid, so a refusal
    // can come from nothing else.
    const auto set = [&](const char* latitude, const char* scale) {
        o.projectionOptions.parameters = ServicesTest::transverseMercator(latitude, "3", scale);
    };
    // Taken before both refused saves and compared once after them, so it covers the two together.
    const auto before = ServicesTest::tableCounts(*working);
    set("95", "0.9996");
    EXPECT_FALSE(manager.saveNewCRS(working.get(), o));
    // The latitude range includes its ends: 95 is refused, while -90 is accepted at the end of the
    // test. For the scale factor the limit is left out, so 0 itself is refused. The message
    // repeats the value with its unit.
    EXPECT_EQ(manager.getLastError(), "invalid value for method parm 8801: Latitude of natural origin must lie from "
                                      "-90\u00B0 to 90\u00B0; 95\u00B0 was given");
    set("52", "0");
    EXPECT_FALSE(manager.saveNewCRS(working.get(), o));
    EXPECT_EQ(manager.getLastError(),
              "invalid value for method parm 8805: Scale factor at natural origin must be greater than 0; 0 was given");
    EXPECT_EQ(ServicesTest::tableCounts(*working), before);
    set("-90", "1");
    EXPECT_TRUE(manager.saveNewCRS(working.get(), o)) << manager.getLastError();
}

}  // namespace
