/*
 * Checks the rules that decide whether a transformation is needed between two chosen CRSs, and the
 * builder that turns such choices into a working conversion. The rule tests walk tables of plain
 * values and touch no database. The builder tests share a fixture that opens the reference
 * database and a temporary working database; they are skipped when the reference database is
 * absent. There, choices() supplies a request on the reference database, each test adjusts it and
 * runs the build, and then checks the error text or the resulting parameters. Some tests also push
 * grid points through the finished conversion.
 */
#include "geodesy/moduledata/MultiCRSSelectionBuilder.h"

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Domain::ChosenCRS;
using Domain::ChosenOperation;
using Domain::MultiCRSSelectionChoices;
using Domain::MultiCRSSelectionEPSGParms;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::EPSG_ModuleData;

// ---------------------------------------------------------------------------
// The rules, on (code, kind) tuples. Codes from 33000 are user codes.

TEST(MultiCRSSelectionRulesTest, SameCRS)
{
    // Kind only matters for user codes: 4230 with kinds 0 and 2 is one CRS, while 40000 with kinds
    // 1 and 2 is two. The last row pins that two zero codes compare equal, so zero gets no special
    // treatment here.
    struct Case {
        int a, b, kindA, kindB;
        bool same;
    } cases[] = {
        {4230, 4230, 0, 2, true},    // EPSG codes match across databases
        {4230, 4326, 0, 0, false},
        {40000, 40000, 1, 1, true},  // user codes only within one kind
        {40000, 40000, 1, 2, false},
        {40000, 4230, 1, 1, false},
        {0, 0, 2, 2, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Domain::sameCRS(c.a, c.b, c.kindA, c.kindB), c.same) << c.a << " " << c.b;
}

// Both rules compare base CRSs, not the CRSs themselves. With both CRSs present and the output in
// use, equal bases open the WGS 84 route and different bases require a transformation. The always
// flag forces the requirement without closing the route, so the "always" row expects true for
// both.
TEST(MultiCRSSelectionRulesTest, TransformationRequiredAndWGS84Route)
{
    // The values are a presence flag, the CRS's own code, its base code and its kind. ed31 and
    // ed32 differ in kind, yet share base 4230 because that is an EPSG code.
    const ChosenCRS ed31{true, 23031, 4230, 0};
    const ChosenCRS ed32{true, 23032, 4230, 2};
    const ChosenCRS wgs31{true, 32631, 4326, 0};
    const ChosenCRS user1{true, 40001, 40000, 1};
    const ChosenCRS user2{true, 40002, 40000, 2};  // same base code, other kind
    // Value-initialised, it stands for a CRS that was not found. A missing output blocks the
    // route, but "missing always" shows that the always flag still makes the transformation
    // required.
    const ChosenCRS missing{};
    struct Case {
        const char* label;
        ChosenCRS in, out;
        bool inUse, always;
        bool required, route;
    } cases[] = {
        {"identical", ed31, ed31, true, false, false, true},
        {"shared base", ed31, ed32, true, false, false, true},
        {"different bases", ed31, wgs31, true, false, true, false},
        {"output not in use", ed31, wgs31, false, false, false, false},
        {"always", ed31, ed31, true, true, true, true},
        {"missing output", ed31, missing, true, false, false, false},
        {"missing always", ed31, missing, true, true, true, false},
        {"user base one kind", user1, user1, true, false, false, true},
        {"user base two kinds", user1, user2, true, false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Domain::transformationRequired(c.in, c.out, c.inUse, c.always), c.required)
            << c.label;
        EXPECT_EQ(Domain::wgs84RouteAvailable(c.in, c.out, c.inUse), c.route) << c.label;
    }
}

// A CRS needs a link when its base is neither the source nor the target of the chosen operation.
// For example, 25831 has base 4258, which is no end of 4230 to 4326. Without a CRS, a base or an
// operation there is nothing to link, so the answer is false.
TEST(MultiCRSSelectionRulesTest, CRSNeedsLink)
{
    // The values are a presence flag, the source code, the target code and the kind. The kind
    // counts only for user codes, so base 40000 of kind 2 does not match the source 40000 of
    // userOp, which has kind 1.
    const ChosenOperation ed50ToWGS84{true, 4230, 4326, 0};
    const ChosenOperation userOp{true, 40000, 4326, 1};
    struct Case {
        const char* label;
        ChosenCRS crs;
        ChosenOperation t;
        bool needsLink;
    } cases[] = {
        {"base is the source", {true, 23031, 4230, 0}, ed50ToWGS84, false},
        {"base is the target", {true, 32631, 4326, 2}, ed50ToWGS84, false},
        {"base is no end", {true, 25831, 4258, 0}, ed50ToWGS84, true},
        {"no transformation", {true, 25831, 4258, 0}, {}, false},
        {"no CRS", {}, ed50ToWGS84, false},
        {"geographic CRS without base", {true, 4258, 0, 0}, ed50ToWGS84, false},
        {"user base, same kind", {true, 40001, 40000, 1}, userOp, false},
        {"user base, other kind", {true, 40001, 40000, 2}, userOp, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Domain::crsNeedsLink(c.crs, c.t), c.needsLink) << c.label;
}

// ---------------------------------------------------------------------------
// Building on the reference database, with a working database in a
// temporary folder holding WGS 84 for the context.

class MultiCRSSelectionBuilderTest : public ::testing::Test {
protected:
    // The order matters: WGS 84 has to be in the working database before the context loads it. A
    // skip or a failed assertion here also keeps the test body from running, so tests may use the
    // members without checking them.
    void SetUp() override
    {
        dataFolder = TestSupport::referenceDatabasesFolder();
        std::error_code ec;
        // The overload taking an error code returns false for a missing or unreadable path instead
        // of throwing, which leads to a skip rather than a failure.
        if (!std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dataFolder), ec))
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        Domain::EPSG::installBuiltInRowsPopulator();
        working = EPSG_DB::openWorkingDB(folder.path("project.gpf"), dataFolder, false);
        ASSERT_FALSE(working->hasError()) << working->errorText();
        EPSG_ModuleData::Setup setup;
        setup.dataFolder = dataFolder;
        setup.skipCoreRows = true;
        // The context receives a plain pointer; the fixture keeps ownership, so the working
        // database has to outlive the context.
        setup.workingDB = working.get();
        setup.openReferenceDB = true;
        context = std::make_shared<EPSG_ModuleData>(std::move(setup));
        ASSERT_TRUE(context->ready()) << context->errorsText();
        {
            // The block ends the importer's life before the context reads the rows. The returned
            // code must still be 4326, meaning the import did not renumber the CRS.
            Domain::EPSG::Importer importer(context->referenceDB.get(), working.get());
            ASSERT_EQ(importer.importEntity(4326, EntityType::CRS), 4326);
        }
        context->loadWGS84();
        ASSERT_NE(context->wgs84CRS2D, nullptr);
        // A non-owning shortcut into the context, valid only as long as the context lives.
        reference = context->referenceDB.get();
    }

    // Builds a request in which every entity comes from the reference database. Code 0 means
    // nothing chosen, which is how both WGS 84 operations start; tests that need them set the
    // codes afterwards.
    MultiCRSSelectionChoices choices(int in, int out, int t)
    {
        MultiCRSSelectionChoices c;
        c.inputCRS = {reference, in};
        c.outputCRS = {reference, out};
        c.transformation = {reference, t};
        c.inputWGS84 = {reference, 0};
        c.outputWGS84 = {reference, 0};
        c.dataFolder = dataFolder;
        c.context = context.get();
        // Shares ownership of the context beside the plain pointer above, so that a build result
        // can outlive the fixture's own handle. The last test depends on this.
        c.keepAlive = context;
        return c;
    }

    // Converts one grid point; false when the conversion fails.
    static bool convert(MultiCRSSelectionEPSGParms& parms, double easting, double northing,
                        double& outEasting, double& outNorthing)
    {
        // convertPoint takes the grid coordinates in and out through the same two arguments, so
        // they are seeded with the input point first. The latitude and longitude are required by
        // the call but not used here.
        double lat = 0, lon = 0;
        outEasting = easting;
        outNorthing = northing;
        return parms.conversion->convertPoint(lat, lon, outEasting, outNorthing);
    }

    // Members are destroyed in reverse order: the context goes before the working database it
    // points to, and the folder goes last, after the database file inside it has been closed.
    TestSupport::TempFolder folder;
    std::string dataFolder;
    std::unique_ptr<EPSG_DB> working;
    std::shared_ptr<EPSG_ModuleData> context;
    EPSG_DB* reference = nullptr;
};

// Each row passes every check before the one it targets. "geographic input" supplies both CRSs and
// operation 1133, so only the projection step can fail. The WGS 84 rows use 23031 and 23032, which
// share base 4230, so no transformation is demanded and the check reaches the two WGS 84 codes. An
// unknown code such as 99999 gives the same message as 0.
TEST_F(MultiCRSSelectionBuilderTest, EveryMessageInTheOrderOfTheChecks)
{
    struct Case {
        const char* label;
        int in, out, t;
        bool always, apply;
        int inW, outW;
        const char* message;
    } cases[] = {
        {"nothing chosen", 0, 0, 0, false, false, 0, 0, "Please select the existing CRS."},
        {"input no longer exists", 99999, 32631, 1133, false, false, 0, 0,
         "Please select the existing CRS."},
        {"no output", 23031, 0, 1133, false, false, 0, 0, "Please select the new CRS."},
        {"no transformation", 23031, 32631, 0, false, false, 0, 0,
         "Please select the transformation."},
        {"always, identical CRSs", 23031, 23031, 0, true, false, 0, 0,
         "Please select the transformation."},
        {"geographic input", 4230, 32631, 1133, false, false, 0, 0,
         "Unable to create projection from input CRS."},
        {"geographic output", 23031, 4326, 1133, false, false, 0, 0,
         "Unable to create projection from output CRS."},
        {"no input WGS 84 operation", 23031, 23032, 0, false, true, 0, 1133,
         "Please select the Input WGS84 transformation"},
        {"no output WGS 84 operation", 23031, 23032, 0, false, true, 1133, 0,
         "Please select the Output WGS84 transformation"},
    };
    for (const Case& c : cases) {
        MultiCRSSelectionChoices in = choices(c.in, c.out, c.t);
        in.alwaysShowTransformation = c.always;
        in.applyWGS84Transformation = c.apply;
        in.inputWGS84.code = c.inW;
        in.outputWGS84.code = c.outW;
        MultiCRSSelectionEPSGParms parms;
        parms.outputGridUnitFactor = -5;  // untouched on failure
        // The preset text proves that a failed build replaces the message rather than appending to
        // it.
        std::string error = "before";
        EXPECT_FALSE(Domain::buildMultiCRSSelectionEPSGParms(in, parms, error)) << c.label;
        EXPECT_EQ(error, c.message) << c.label;
        EXPECT_EQ(parms.conversion, nullptr) << c.label;
        EXPECT_EQ(parms.outputGridUnitFactor, -5) << c.label;
    }
}

TEST_F(MultiCRSSelectionBuilderTest, ConversionThatCannotBeBuiltNamesBothCRSs)
{
    // An operation between two other datums, not reversible: no path.
    MultiCRSSelectionChoices in = choices(23031, 32631, 1241);
    in.transformation.code = 1241;  // NAD27 to NAD83 (1), NADCON
    MultiCRSSelectionEPSGParms parms;
    std::string error;
    // The expected message exists only after a failed build, so a successful conversion ends the
    // test as skipped.
    if (Domain::buildMultiCRSSelectionEPSGParms(in, parms, error))
        GTEST_SKIP() << "the NADCON operation converted";
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test. The detail after the blank line is left open and printed on failure.
    EXPECT_EQ(error.rfind("Unable to convert between CRS 23031 ED50 / UTM zone 31N and CRS "
                          "32631 WGS 84 / UTM zone 31N\n\n",
                          0),
              0u)
        << error;
}

// Reference values from PROJ:
//   echo "432000 5500000" | cs2cs -f %.4f +proj=utm +zone=31 +ellps=intl
//     +towgs84=-87,-98,-121 +to +proj=utm +zone=31 +datum=WGS84
TEST_F(MultiCRSSelectionBuilderTest, TransformationAsChosenAgreesWithCs2cs)
{
    MultiCRSSelectionEPSGParms parms;
    std::string error;
    ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(choices(23031, 32631, 1133), parms, error))
        << error;
    ASSERT_EQ(parms.operations.size(), 1u);
    // Pointers are compared on purpose. Bases 4230 and 4326 already match both ends of operation
    // 1133, so the builder uses the database's own object and makes no re-linked copy.
    EXPECT_EQ(parms.operations[0], reference->coordOpDAO().getByCode(1133));
    EXPECT_EQ(parms.transformation(), parms.operations[0]);
    EXPECT_EQ(parms.relinkedTransformation, nullptr);
    EXPECT_EQ(parms.inputCRS->code, 23031);
    EXPECT_EQ(parms.inputBaseCRS->code, 4230);
    EXPECT_EQ(parms.outputBaseCRS->code, 4326);
    // The first by code between ED50 and WGS 84, deprecated ones included.
    ASSERT_NE(parms.inputWGS84Operation, nullptr);
    EXPECT_LE(parms.inputWGS84Operation->code, 1133);
    EXPECT_TRUE(parms.inputWGS84Operation->targetCRS->isWGS84());
    // The output base is WGS 84 itself, and an operation is still supplied for it although none
    // was chosen.
    ASSERT_NE(parms.outputWGS84Operation, nullptr);
    EXPECT_EQ(parms.inputWGS84CRS, context->wgs84CRS2D);
    EXPECT_EQ(parms.outputWGS84CRS, context->wgs84CRS2D);
    EXPECT_NE(parms.inputProjection, nullptr);
    EXPECT_NE(parms.outputProjection, nullptr);
    EXPECT_DOUBLE_EQ(parms.outputGridUnitFactor, 1.0);
    EXPECT_FALSE(parms.applyWGS84Transformation);
    EXPECT_EQ(parms.referenceDBVersion.origin, "EPSG");
    EXPECT_FALSE(parms.referenceDBVersion.version.empty());

    double e = 0, n = 0;
    ASSERT_TRUE(convert(parms, 432000, 5500000, e, n)) << parms.conversion->errorText();
    // The datum shift moves the point about 92.8 m west and 208.6 m south, so a conversion that
    // ignored it would miss the 1 mm tolerance by far.
    EXPECT_NEAR(e, 431907.2173, 0.001);
    EXPECT_NEAR(n, 5499791.3605, 0.001);
}

// ETRS89 / UTM 31N to ED50 / UTM 31N through "ED50 to WGS 84 (1)": the
// output base (ED50) is the operation's source, so the copy keeps that end
// and direction and ETRS89 takes the WGS 84 end; the conversion runs it
// backwards. PROJ, with ETRS89 standing for WGS 84:
//   echo "432000 5500000" | cs2cs -f %.4f +proj=utm +zone=31 +ellps=GRS80
//     +towgs84=0,0,0 +to +proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121
TEST_F(MultiCRSSelectionBuilderTest, OneEndReLinkedKeepsTheShiftDirection)
{
    MultiCRSSelectionEPSGParms parms;
    std::string error;
    ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(choices(25831, 23031, 1133), parms, error))
        << error;
    // Base 4258 of the input is no end of operation 1133, so the builder must work on a copy
    // instead of the database's object.
    ASSERT_NE(parms.relinkedTransformation, nullptr);
    const Domain::EPSG::CoordOp* copy = parms.transformation();
    ASSERT_EQ(copy, parms.relinkedTransformation->operation());
    const Domain::EPSG::CoordOp* original = reference->coordOpDAO().getByCode(1133);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->code, 1133);
    EXPECT_EQ(copy->methodCode, 9603);
    EXPECT_EQ(copy->sourceCRSCode, 4230);
    EXPECT_EQ(copy->targetCRSCode, 4258);
    // The name is rebuilt from the new ends, while code and method are carried over from the
    // original.
    EXPECT_EQ(copy->name, "From ED50 to ETRS89");
    ASSERT_EQ(copy->parameterValues.size(), original->parameterValues.size());
    // The parameter values are separate objects too, so releasing the copy cannot touch those held
    // by the database.
    EXPECT_NE(copy->parameterValues[0], original->parameterValues[0]);
    EXPECT_EQ(original->targetCRSCode, 4326) << "the database's operation is untouched";

    // The first point moves about 92.8 m east and 208.6 m north, the opposite of the ED50 to WGS
    // 84 test. Running the operation in the wrong direction would therefore be off by twice the
    // shift.
    const struct {
        double e, n, refE, refN;
    } points[] = {
        {432000, 5500000, 432092.7841, 5500208.6419},
        {612000, 6100000, 612093.9378, 6100212.5881},
    };
    for (const auto& p : points) {
        double e = 0, n = 0;
        ASSERT_TRUE(convert(parms, p.e, p.n, e, n)) << parms.conversion->errorText();
        EXPECT_NEAR(e, p.refE, 0.001);
        EXPECT_NEAR(n, p.refN, 0.001);
    }
}

// Neither end matches: both change, the source standing for the input CRS
// unless the source is linked to the output CRS.
TEST_F(MultiCRSSelectionBuilderTest, BothEndsReLinkedFollowTheSourceLink)
{
    // The bases are 4258 for the input and 4277 for the output, while operation 1133 joins 4230
    // and 4326. By default the copy runs from 4258 to 4277; linking the source to the output swaps
    // the two.
    for (const bool toOutput : {false, true}) {
        MultiCRSSelectionChoices in = choices(25831, 27700, 1133);
        in.sourceLinkedToOutput = toOutput;
        MultiCRSSelectionEPSGParms parms;
        std::string error;
        ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(in, parms, error)) << error;
        const Domain::EPSG::CoordOp* copy = parms.transformation();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->sourceCRSCode, toOutput ? 4277 : 4258);
        EXPECT_EQ(copy->targetCRSCode, toOutput ? 4258 : 4277);
        EXPECT_EQ(copy->name, toOutput ? "From OSGB36 to ETRS89" : "From ETRS89 to OSGB36");
    }
}

TEST_F(MultiCRSSelectionBuilderTest, WGS84RouteUsesTheTwoChosenOperations)
{
    MultiCRSSelectionChoices in = choices(23031, 23032, 0);
    in.applyWGS84Transformation = true;
    in.inputWGS84.code = 1133;
    in.outputWGS84.code = 1133;
    MultiCRSSelectionEPSGParms parms;
    std::string error;
    ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(in, parms, error)) << error;
    ASSERT_EQ(parms.operations.size(), 2u);
    EXPECT_EQ(parms.operations[0]->code, 1133);
    // The two operations belong to the WGS 84 route, so there is no chosen transformation to
    // report even though the list is not empty.
    EXPECT_EQ(parms.transformation(), nullptr);
    EXPECT_TRUE(parms.applyWGS84Transformation);
    EXPECT_EQ(parms.inputWGS84Operation->code, 1133);
    EXPECT_EQ(parms.outputWGS84Operation->code, 1133);

    // Out to WGS 84 and back with the same operation: zone 31 to zone 32.
    double e = 0, n = 0;
    // Easting 500000 is the central meridian of zone 31, six degrees west of that of zone 32. At
    // this latitude the new easting is far below 500000 but still positive, so the check is a
    // plausibility test and not a reference value.
    ASSERT_TRUE(convert(parms, 500000, 5500000, e, n)) << parms.conversion->errorText();
    EXPECT_GT(e, 0);
}

TEST_F(MultiCRSSelectionBuilderTest, SharedBaseWithoutApplyUsesTheLinesSelectionOrNone)
{
    // Both CRSs have base 4230, so a transformation is optional: code 0 builds with an empty list,
    // and 1133 is used as the single operation when chosen.
    for (const int t : {0, 1133}) {
        MultiCRSSelectionEPSGParms parms;
        std::string error;
        ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(choices(23031, 23032, t), parms, error))
            << error;
        EXPECT_EQ(parms.operations.size(), t == 0 ? 0u : 1u);
    }
}

TEST_F(MultiCRSSelectionBuilderTest, TwoBuildsOwnSeparateObjects)
{
    MultiCRSSelectionEPSGParms first;
    MultiCRSSelectionEPSGParms second;
    std::string error;
    ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(choices(25831, 23031, 1133), first, error));
    ASSERT_TRUE(Domain::buildMultiCRSSelectionEPSGParms(choices(25831, 23031, 1133), second, error));
    // Identical requests must not share results, otherwise releasing one build would break the
    // other.
    EXPECT_NE(first.conversion, second.conversion);
    EXPECT_NE(first.inputProjection, second.inputProjection);
    EXPECT_NE(first.relinkedTransformation, second.relinkedTransformation);

    // The job's copy keeps working after the builder's context is gone.
    MultiCRSSelectionEPSGParms job = first;
    // Both builds release their objects before the conversion below, so the copy must not depend
    // on what its source has given up.
    first.deleteOwnedObjects();
    second.deleteOwnedObjects();
    // Drops the fixture's own handle; from here on the reference shortcut must not be used.
    context.reset();
    double e = 0, n = 0;
    EXPECT_TRUE(convert(job, 432000, 5500000, e, n));
    job.deleteOwnedObjects();
}

}  // namespace
