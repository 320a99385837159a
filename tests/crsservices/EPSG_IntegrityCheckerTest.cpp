/*
 * Tests a checker that compares the entities of a working database with the records of the same
 * code in a reference database. The table tests build entities in memory, hand a reference and a
 * candidate to the field comparisons, and read the error texts left on the candidate. The fixture
 * tests import real records into a database file, change rows by SQL, reopen the file and run
 * whole checks, then look at the message list and the integrity states. In those states 1 marks an
 * entity that matches, 3 one with errors, and 0 one that was not checked.
 */
#include "crsservices/EPSG_IntegrityChecker.h"

#include "ServicesTestSupport.h"
#include "support/TempFolder.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/UOM.h"
#include "crsservices/CRSManager.h"
#include "crsservices/Importer.h"
#include "foundation/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Domain::EPSG {

// Reaches the private comparisons for the table tests.
class EPSG_IntegrityCheckerTestAccess {
public:
    // The checker gets no databases, so the comparison has just the two objects and what they
    // point to. Callers must fill in the pointers such as uom or datum themselves; setting codes
    // alone does not link anything. The error texts land on entity, which is why it cannot be
    // const.
    template <class T>
    static bool compare(T& ref, T& entity)
    {
        EPSG_IntegrityChecker checker(nullptr, nullptr);
        return checker.compareFields(ref, entity);
    }
    // Takes a database for the entity's side, unlike the template above. The calls in these tests
    // pass null for it, so the operation's method and parameters have to be reachable through its
    // own pointers.
    static bool compareCoordOp(EPSG_DB* target, const CoordOp& ref, CoordOp& entity)
    {
        EPSG_IntegrityChecker checker(nullptr, target);
        return checker.compareFields(ref, entity);
    }
};

}  // namespace Domain::EPSG

namespace {

using namespace Domain::EPSG;
using Access = EPSG_IntegrityCheckerTestAccess;
using Checker = EPSG_IntegrityChecker;

std::vector<std::string> errorsOf(const Entity& e)
{
    return e.integrityErrors();
}

// A unit that is its own target with factors 1 and 1, so a length in it converts to itself.
// Entities keep just a pointer to the unit, so the caller must hold the returned object for as
// long as they are compared.
UOM metreUnit()
{
    UOM metre;
    metre.code = 9001;
    metre.name = "metre";
    metre.type = 0;
    metre.targetUOMCode = 9001;
    metre.factorB = 1;
    metre.factorC = 1;
    return metre;
}

TEST(IntegrityTextTest, NormalizeKeepsAsciiLettersDigitsAndInnerBlanks)
{
    struct Row {
        std::string in, out;
    };
    // Outer blanks are trimmed, but blanks inside stay as they are: "a / b" loses the slash and
    // keeps the blank on each side of it, which leaves two. A hex escape ends at the first
    // character that is not a hex digit, so a new row with a letter from a to f after the escape
    // needs a split literal.
    const Row rows[] = {
        {"  ED50  ", "ED50"},
        {"NTF (Paris)", "NTF Paris"},
        {"a / b", "a  b"},
        {"Me\xcc\x81xico", "Mexico"},            // UTF-8 combining accent dropped
        {"R\xc3\xa9union", "Runion"},             // UTF-8 e-acute: both bytes go
        {"R\xe9union", "Runion"},                 // Windows-1252 e-acute alike
        {"\t\r\n", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Checker::normalizeText(row.in), row.out) << row.in;
    EXPECT_EQ(Checker::mismatchText("SMA", "6378137", "6378137.5"),
              "SMA:\n    expected: \"6378137\"\n    found:    \"6378137.5\"");
    // A code of 0 and a user code such as 45000 both print as "non EPSG", so the error texts show
    // the number itself just for codes in the EPSG range.
    EXPECT_EQ(Checker::epsgCodeText(9001), "9001");
    EXPECT_EQ(Checker::epsgCodeText(0), "non EPSG");
    EXPECT_EQ(Checker::epsgCodeText(45000), "non EPSG");
}

TEST(IntegrityCompareTest, NamesAndReals)
{
    UOM metre = metreUnit();
    struct Row {
        const char* label;
        std::string name;
        double a;
        std::vector<std::string> errors;
    };
    // The tolerance lies between the two axis rows: a difference of 0.000000005 passes and
    // 0.00000002 does not. Neighbouring doubles near 6378137 are about 0.000000001 apart, so both
    // differences survive the rounding. "WGS / 84" fails because dropping the slash leaves two
    // blanks where the reference has one, while the brackets and full stop of "(WGS 84)." vanish
    // without a trace. The message quotes the name as stored, slash included. NaN needs its own
    // row, since a plain "difference greater than tolerance" test is false for it.
    const Row rows[] = {
        {"case and blanks", "  WGS 84 ", 6378137.0, {}},
        {"within tolerance", "WGS 84", 6378137.000000005, {}},
        {"beyond tolerance", "WGS 84", 6378137.00000002,
         {"SMA:\n    expected: \"6378137\"\n    found:    \"6378137.00000002\""}},
        {"punctuation glued to a word", "(WGS 84).", 6378137.0, {}},
        {"slash between blanks", "WGS / 84", 6378137.0,
         {"name:\n    expected: \"WGS 84\"\n    found:    \"WGS / 84\""}},
        {"not a number", "WGS 84", std::numeric_limits<double>::quiet_NaN(),
         {"SMA:\n    expected: \"6378137\"\n    found:    \"" + Utils::floatToStr(std::nan("")) + "\""}},
    };
    for (const Row& row : rows) {
        Ellipsoid ref;
        ref.code = 7030;
        ref.name = "WGS 84";
        ref.semiMajorAxis = 6378137.0;
        ref.inverseFlattening = 298.257223563;
        ref.uom = &metre;
        // The copy shares the unit pointer and the flattening with the reference, so an error can
        // come just from the name or the axis set below.
        Ellipsoid entity = ref;
        entity.name = row.name;
        entity.semiMajorAxis = row.a;
        const bool ok = Access::compare(ref, entity);
        // The result and the list must agree: true goes with an empty list, false with at least
        // one text.
        EXPECT_EQ(ok, row.errors.empty()) << row.label;
        EXPECT_EQ(errorsOf(entity), row.errors) << row.label;
    }
}

TEST(IntegrityCompareTest, SphereAndTwoAxesEllipsoidSkipInverseFlattening)
{
    UOM metre = metreUnit();
    // The reference is defined by its two axes, the entity by one axis and the inverse flattening,
    // so the two describe nearly the same shape by different numbers.
    Ellipsoid ref;
    ref.code = 7008;
    ref.name = "Clarke 1866";
    ref.semiMajorAxis = 6378206.4;
    ref.semiMinorAxis = 6356583.8;
    ref.uom = &metre;
    Ellipsoid entity = ref;
    entity.semiMinorAxis = 0;
    entity.inverseFlattening = 294.9786982;  // derives a slightly different minor axis
    // The result is left unused, because the derived minor axis may or may not fall within the
    // tolerance. What counts is that no text mentions the inverse flattening, and an empty list
    // satisfies that too.
    Access::compare(ref, entity);
    for (const std::string& text : errorsOf(entity))
        EXPECT_EQ(text.find("inverse flattening"), std::string::npos) << text;
}

TEST(IntegrityCompareTest, References)
{
    UOM degree, supplierDegree, metre;
    degree.code = 9122;
    degree.name = "degree";
    supplierDegree.code = 9102;
    supplierDegree.name = "degree (supplier)";
    metre.code = 9001;
    metre.name = "metre";
    Datum wgsA, wgsB, user;
    wgsA.code = 6326;
    wgsA.name = "World Geodetic System 1984 ensemble";
    wgsB.code = 1309;
    wgsB.name = "World Geodetic System 1984 (G2139)";
    user.code = 42001;
    user.name = "My datum";

    // Each row changes a fresh pair of CRSs that agree in code and name, so the expected texts
    // come from the reference pointers alone. The lambdas capture the datums above by reference,
    // which holds as the rows do not outlive this test.
    struct Row {
        const char* label;
        std::function<void(CoordRefSys& ref, CoordRefSys& entity)> setUp;
        std::vector<std::string> errors;
    };
    const std::vector<Row> rows = {
        {"WGS 84 family: code only",
         [&](CoordRefSys& r, CoordRefSys& e) {
             // The two datums differ in code and in name, yet just the code is reported, because
             // both belong to the WGS 84 family. In the next row a datum from outside it yields
             // both texts.
             r.datum = &wgsA;
             e.datum = &wgsB;
         },
         {"datum code:\n    expected: \"6326\"\n    found:    \"1309\""}},
        {"user-coded component", [&](CoordRefSys& r, CoordRefSys& e) {
             r.datum = &wgsA;
             e.datum = &user;
         },
         {"datum code:\n    expected: \"6326\"\n    found:    \"non EPSG\"",
          "datum name:\n    expected: \"World Geodetic System 1984 ensemble\"\n    found:    \"My datum\""}},
        {"entity has a part the reference lacks", [&](CoordRefSys&, CoordRefSys& e) { e.horizontalCRS = &e; }, {}},
        {"reference has a part the entity lacks",
         [&](CoordRefSys& r, CoordRefSys&) { r.verticalCRS = &r; },
         {"invalid compound vertical CRS"}},
        {"geographic reference: base CRS not compared",
         [&](CoordRefSys& r, CoordRefSys& e) {
             // Pointing the entity at itself is a cheap way to get a base CRS that is not null.
             // The rows for the horizontal and vertical parts use the same device.
             r.crsKind = e.crsKind = 3;
             e.baseCRS = &e;
         },
         {}},
    };
    for (const Row& row : rows) {
        CoordRefSys ref, entity;
        ref.code = entity.code = 4326;
        ref.name = entity.name = "WGS 84";
        row.setUp(ref, entity);
        Access::compare(ref, entity);
        EXPECT_EQ(errorsOf(entity), row.errors) << row.label;
    }

    // The unit 9122 against 9102 on an ellipsoid, and the degree name rule.
    Ellipsoid ref, entity;
    // The two units differ in code and name, but the ellipsoid still matches: 9122 and 9102 are
    // accepted for one another as degrees.
    ref.code = entity.code = 7030;
    ref.name = entity.name = "WGS 84";
    ref.uom = &degree;
    entity.uom = &supplierDegree;
    EXPECT_TRUE(Access::compare(ref, entity)) << testing::PrintToString(errorsOf(entity));

    struct NameRow {
        std::string name;
        bool matches;
    };
    // Both units keep code 9122 and target 9101, so the name alone decides. A capital letter is
    // ignored, the short form "deg" is not accepted.
    for (const NameRow& row : {NameRow{"Degree", true}, NameRow{"degree", true}, NameRow{"deg", false}}) {
        UOM r = degree, e = degree;
        r.name = "degree";
        r.targetUOMCode = e.targetUOMCode = 9101;
        e.name = row.name;
        EXPECT_EQ(Access::compare(r, e), row.matches) << row.name;
    }
}

TEST(IntegrityCompareTest, DatumFamilyAndCoordSysDimension)
{
    // Name and datum type differ as well, but for this ensemble neither is reported. The single
    // text concerns the conventional reference system code, which the entity leaves unset.
    Datum ref, entity;
    ref.code = entity.code = 6326;
    ref.name = "World Geodetic System 1984 ensemble";
    entity.name = "World Geodetic System 1984";
    ref.datumType = 3;
    entity.datumType = 0;
    ref.conventionalRSCode = 1024;
    EXPECT_FALSE(Access::compare(ref, entity));
    ASSERT_EQ(errorsOf(entity).size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a test for a
    // prefix. The values after it are left open.
    EXPECT_EQ(errorsOf(entity)[0].rfind("conventional rs code:", 0), 0u);

    CoordAxis a1, a2, a3;
    a1.code = 1;
    CoordSys cs, cse;
    cs.code = cse.code = 6423;
    cs.name = cse.name = "Ellipsoidal 3D CS";
    cs.dimension = 3;
    cse.dimension = 2;
    // The third axis is set on the reference alone. Even so one text is expected, the one about
    // the dimension, and the missing axis adds none of its own.
    cs.axis1 = cse.axis1 = &a1;
    cs.axis2 = cse.axis2 = &a2;
    cs.axis3 = &a3;
    EXPECT_FALSE(Access::compare(cs, cse));
    ASSERT_EQ(errorsOf(cse).size(), 1u);
    EXPECT_EQ(errorsOf(cse)[0], "dimension:\n    expected: \"3\"\n    found:    \"2\"");
}

TEST(IntegrityCompareTest, ParameterValues)
{
    CoordOpParm tx, ty;
    tx.code = 8605;
    tx.name = "X-axis translation";
    ty.code = 8606;
    ty.name = "Y-axis translation";
    CoordOpMethod method;
    method.code = 9603;
    method.name = "Geocentric translations";
    method.parameters = {&tx, &ty};
    // The r values belong to the reference and the e values to the entity. They are separate
    // objects, so that changing ey below leaves the reference alone.
    CoordOpParmVal rx, ry, ex, ey;
    rx.parameterCode = 8605;
    rx.value = -87;
    rx.uomCode = 9001;
    ry.parameterCode = 8606;
    ry.value = -98;
    ry.uomCode = 9001;
    ex = rx;
    ey = ry;
    CoordOp ref;
    ref.code = 1133;
    ref.name = "ED50 to WGS 84 (1)";
    ref.coordOpType = 1;
    ref.method = &method;
    ref.parameterValues = {&rx, &ry};
    CoordOp entity = ref;

    // Swapped order: code, value and unit texts per shifted position.
    entity.parameterValues = {&ey, &ex};
    // Values are paired by position. First ey (8606, -98, no unit) meets rx (8605, -87, 9001) and
    // gives three texts; then ex (8605, -87, 9001) meets ry (8606, -98, 9001) and gives two, as
    // the units agree. The parameter named in a text is the one the reference has at that
    // position.
    ey.uomCode = 0;
    EXPECT_FALSE(Access::compareCoordOp(nullptr, ref, entity));
    const std::vector<std::string> expected = {
        "operation has parameter code \"8606\" but reference operation has parameter code \"8605\"",
        "parameter \"X-axis translation\" has value \"-98\" but reference parameter has value \"-87\"",
        "parameter \"X-axis translation\" has uom code \"non EPSG\" but reference parameter has uom code \"9001\"",
        "operation has parameter code \"8605\" but reference operation has parameter code \"8606\"",
        "parameter \"Y-axis translation\" has value \"-87\" but reference parameter has value \"-98\"",
    };
    EXPECT_EQ(errorsOf(entity), expected);

    // Missing method on the entity: the text stands twice.
    entity.method = nullptr;
    EXPECT_FALSE(Access::compareCoordOp(nullptr, ref, entity));
    // The five texts of the comparison before are gone, so a comparison starts the entity's list
    // anew. The values are still swapped here, but without a method they are not looked at.
    EXPECT_EQ(errorsOf(entity), (std::vector<std::string>{"invalid method", "invalid method"}));

    // Count mismatch stops the section.
    entity.method = &method;
    // One value against two gives the count text and nothing per value, since pairing by position
    // would mean little.
    entity.parameterValues = {&ex};
    EXPECT_FALSE(Access::compareCoordOp(nullptr, ref, entity));
    EXPECT_EQ(errorsOf(entity),
              (std::vector<std::string>{"operation has 1 parameter values, but reference operation has 2"}));
}

// A working database file holding 23031 and 1133 copied from the reference.
class IntegrityCheckerTest : public ::testing::Test {
protected:
    // Runs before each test and leaves a closed file behind: db is local, and working stays null
    // until the test calls reopen. A test must therefore call reopen before it touches working.
    void SetUp() override
    {
        reference = ServicesTest::referenceDatabase();
        if (reference == nullptr)
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        path = folder.path("work.gpf");
        auto db = EPSG_DB::openWorkingDB(path, "", false, true);
        ASSERT_FALSE(db->hasError());
        Importer importer(reference, db.get());
        ASSERT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
        ASSERT_EQ(importer.importEntity(1133, EntityType::CoordOp), 1133);
    }

    // Reopens the working database after running the statements on it.
    void reopen(const std::string& sql = {})
    {
        // Releases the database before the script changes its file. Entities, DAOs and checkers
        // taken from the earlier object must not be used after this call.
        working.reset();
        auto db = EPSG_DB::openWorkingDB(path, "", false, true);
        if (!sql.empty())
            db->connection().executeScript(sql);
        // A new database object has read no entities yet, so whatever the test asks for reflects
        // the changed rows.
        working = EPSG_DB::openWorkingDB(path, "", false, true);
        ASSERT_FALSE(working->hasError());
    }

    // Borrowed from the test support, not owned by the fixture.
    EPSG_DB* reference = nullptr;
    TestSupport::TempFolder folder;
    std::string path;
    // Must stay declared after folder: members are destroyed in reverse order, so the database is
    // closed before the folder that holds its file goes.
    std::unique_ptr<EPSG_DB> working;
};

TEST_F(IntegrityCheckerTest, CopiedEntitiesCheckClean)
{
    reopen();
    EPSG_IntegrityChecker checker(reference, working.get());
    checker.checkAll();
    EXPECT_TRUE(checker.messages().empty()) << testing::PrintToString(checker.messages());
    std::vector<EntitySummary> list;
    working->coordRefSysDAO().summaries(list);
    // CRS 23031 and its base 4230 make two, so the third has to come with operation 1133.
    EXPECT_GE(list.size(), 3u);
    for (const EntitySummary& s : list)
        EXPECT_EQ(working->coordRefSysDAO().getByCode(s.code)->integrityState(), 1) << s.code;
    // The list is used again, which relies on summaries replacing its contents. CRS codes left in
    // it would be looked up as operations below.
    working->coordOpDAO().summaries(list);
    for (const EntitySummary& s : list)
        EXPECT_EQ(working->coordOpDAO().getByCode(s.code)->integrityState(), 1) << s.code;
}

TEST_F(IntegrityCheckerTest, AlteredEllipsoidAndParameterAreReportedAndRepaired)
{
    reopen("update epsg_ellipsoid set semi_major_axis = 6378388.5 where ellipsoid_code = 7022;"
           "update epsg_coordoperationparamvalue set parameter_value = -87.5"
           " where coord_op_code = 1133 and parameter_code = 8605;");
    // Held by pointer so that the checker can be destroyed further down while the database and its
    // entities stay.
    auto checker = std::make_unique<EPSG_IntegrityChecker>(reference, working.get());
    checker->checkAll();
    checker->checkAll();  // twice gives the same as once
    // The messages come in blocks, a heading for the checked entity followed by its errors. The
    // wrong ellipsoid is listed under the CRS that uses it through its datum, and there is no
    // block for 23031, although 4230 is its base.
    const std::vector<std::string> expected = {
        "CRS 4230 ED50 has the following integrity errors:",
        "Ellipsoid 7022 International 1924: SMA:\n    expected: \"6378388\"\n    found:    \"6378388.5\"",
        "Transformation 1133 ED50 to WGS 84 (1) has the following integrity errors:",
        "Coordinate Operation 1133 ED50 to WGS 84 (1): parameter \"X-axis translation\" has value \"-87.5\""
        " but reference parameter has value \"-87\"",
    };
    EXPECT_EQ(checker->messages(), expected);
    Ellipsoid* ellipsoid = working->ellipsoidDAO().getByCode(7022);
    // The error marks the ellipsoid and the CRS it is reported under. The datum between them stays
    // at 1, as its own fields match, and so does the projected CRS built on 4230.
    EXPECT_EQ(ellipsoid->integrityState(), 3);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(4230)->integrityState(), 3);
    EXPECT_EQ(working->datumDAO().getByCode(6230)->integrityState(), 1);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(23031)->integrityState(), 1);
    EXPECT_EQ(working->coordOpDAO().getByCode(1133)->integrityState(), 3);

    ASSERT_TRUE(ellipsoid->hasLiveObserver());
    // The request reaches the checker through the observer it attached to the ellipsoid, which is
    // why a live observer is asserted first.
    ellipsoid->requestRepair();
    // Fetched again by code, so that the checks below see the entity the DAO now holds.
    ellipsoid = working->ellipsoidDAO().getByCode(7022);
    EXPECT_DOUBLE_EQ(ellipsoid->semiMajorAxis, 6378388.0);
    EXPECT_EQ(ellipsoid->integrityState(), 1);
    EXPECT_EQ(checker->messages().size(), 2u);  // only the operation's block is left
    // Asks the table itself, to show that the repair was written to the database and not just to
    // the object in memory.
    EXPECT_EQ(ServicesTest::countRows(*working, "select count(*) from epsg_ellipsoid where ellipsoid_code = 7022"
                                                " and semi_major_axis = 6378388"),
              1);

    // A checker deleted while its entities live on: repair requests go nowhere.
    checker.reset();
    EXPECT_FALSE(ellipsoid->hasLiveObserver());
    // There is nothing to assert here; the test passes if the call returns without reaching for
    // the deleted checker.
    ellipsoid->requestRepair();
}

TEST_F(IntegrityCheckerTest, MissingReferenceRecordAndUserCodes)
{
    // An EPSG-coded datum the reference lacks, and a user-coded operation.
    reopen("update epsg_datum set datum_code = 1999 where datum_code = 6230;"
           "update epsg_coordinatereferencesystem set datum_code = 1999 where datum_code = 6230;");
    EPSG_IntegrityChecker checker(reference, working.get());
    CoordRefSys* ed50 = working->coordRefSysDAO().getByCode(4230);
    // The script renumbered the datum row and the CRS's link to it together. Had it changed one
    // alone, the link would no longer resolve and this pointer would be null.
    ASSERT_NE(ed50->datum, nullptr);
    checker.checkCRS(ed50);
    EXPECT_EQ(ed50->integrityState(), 3);
    EXPECT_EQ(ed50->datum->integrityState(), 3);
    ASSERT_GE(checker.messages().size(), 2u);
    // Searches the whole list instead of a fixed position, because other texts, such as one on the
    // differing datum code, may stand beside this one.
    EXPECT_NE(std::find(checker.messages().begin(), checker.messages().end(),
                        "Datum 1999 European Datum 1950: Unable to find EPSG record"),
              checker.messages().end());
}

// A user CRS whose conversion holds a value no CRS can have is flagged, and
// so is the conversion itself.
TEST_F(IntegrityCheckerTest, ParameterValuesOutsideTheirDomainAreFlagged)
{
    reopen();
    CRSOptions o;
    o.kind = static_cast<int>(CRSKind::Projected);
    o.name = "Polar nonsense";
    o.coordSys = EntitySource(4400, working.get());
    o.baseCRS = EntitySource(4230, working.get());
    o.newProjection = true;
    o.projectionOptions.name = "Beyond the pole";
    o.projectionOptions.method = EntitySource(9807, reference);
    // Both angles are acceptable, so the manager agrees to save the CRS. The value 95 comes in
    // later by SQL, past the manager.
    o.projectionOptions.parameters = ServicesTest::transverseMercator("45", "3");
    CRSManager manager;
    ASSERT_TRUE(manager.saveNewCRS(working.get(), o)) << manager.getLastError();
    // Both codes are copied out as plain numbers before reopen closes the database. Afterwards o
    // still refers to the closed one and must not be used.
    const int crsCode = o.createdCRS->getCode();
    const int conversion = working->coordRefSysDAO().getByCode(crsCode)->projectionCode;
    // What another program could have written into the file.
    reopen("update epsg_coordoperationparamvalue set parameter_value = 95 where parameter_code = 8801"
           " and coord_op_code = " + std::to_string(conversion) + ";");
    EPSG_IntegrityChecker checker(reference, working.get());
    checker.checkAll();
    const std::string problem = "Coordinate Operation " + std::to_string(conversion) +
                                " Beyond the pole: Latitude of natural origin must lie from -90\u00B0 to 90\u00B0; "
                                "95\u00B0 was given";
    const auto& messages = checker.messages();
    // The text appears twice because checkAll reports it once in the block of the CRS and once in
    // the block of the conversion.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), problem), 2) << testing::PrintToString(messages);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(crsCode)->integrityState(), 3);
    EXPECT_EQ(working->coordOpDAO().getByCode(conversion)->integrityState(), 3);
    // The update was limited to the new conversion, so the UTM zone's own latitude of origin is
    // unchanged.
    EXPECT_EQ(working->coordRefSysDAO().getByCode(23031)->integrityState(), 1);
}

TEST(IntegrityCheckerNoDB, NothingWithoutDatabases)
{
    // With no databases both check calls return without effect: the state stays 0 and no observer
    // is attached to the CRS.
    EPSG_IntegrityChecker checker(nullptr, nullptr);
    EXPECT_FALSE(checker.canCheck());
    CoordRefSys crs;
    crs.code = 4230;
    checker.checkCRS(&crs);
    checker.checkAll();
    EXPECT_EQ(crs.integrityState(), 0);
    EXPECT_EQ(crs.observer(), nullptr);
    EXPECT_TRUE(checker.messages().empty());
}

}  // namespace
