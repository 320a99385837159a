// The header builder: general records, units and reference numbers, CRS and
// transformation records from the reference EPSG database, example
// conversions, and golden headers exported under the three revisions.

#include "epsg/db/CoordOp_EPSG_DAO.h"
#include "epsg/db/CoordRefSys_EPSG_DAO.h"
#include "epsg/db/EPSGDataPaths.h"
#include "epsg/db/EPSG_DB.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/CoordSysName.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Domain;
using namespace Domain::Px11;
using Domain::EPSG::CoordOp;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::EPSG_DB;

namespace {

std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        const std::size_t at = bytes.find("\r\n", from);
        if (at == std::string::npos) {
            lines.push_back(bytes.substr(from));
            break;
        }
        lines.push_back(bytes.substr(from, at - from));
        from = at + 2;
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(',', from);
        fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return fields;
        from = at + 1;
    }
}

}  // namespace

TEST(Px11FileBuilderTest, CommentsAreSplitAndTrimmed)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.addComment("  two leading  ");
    builder.addCommentIfSet("");
    builder.addComments({"", "a\nHC,1,3,0,x", "b\r\nc\rd\te"});
    std::vector<std::string> general, additional;
    for (const auto& e : header.hc.comment_general)
        general.push_back(e.comment);
    for (const auto& e : header.hc.additionalInformation)
        additional.push_back(e.comment);
    const std::vector<std::string> expected = {"  two leading", "", "a", "HC,1,3,0,x", "b", "c", "de"};
    EXPECT_EQ(general, expected);
    EXPECT_EQ(additional, expected);
    builder.addCommentIfSet("   ");
    EXPECT_EQ(header.hc.comment_general.back().comment, "");
}

TEST(Px11FileBuilderTest, FinishAndSummaries)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    header.hc.projectionConversionDetails.resize(2);
    header.hc.coordinateTransformationImplicitIdentification.resize(3);
    builder.finish(true);
    builder.finish(true);
    ASSERT_EQ(header.hc.referenceSystemsSummaryInformation.size(), 1u);
    ASSERT_EQ(header.hc.generalSurveyConfigurationInformation.size(), 1u);
    // The metre the configuration needs is counted.
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.size(), 1u);
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation[0].numberOfUnitsOfMeasureDefined, 1);
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation[0].numberOfCoordinateOperationsDefined, 5);
    EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitCode, 1);
    EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitName, "metre");
    builder.finish(false);
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation.size(), 1u);
    EXPECT_TRUE(header.hc.generalSurveyConfigurationInformation.empty());

    Px11Header older;
    Px11FileBuilder olderBuilder(&older, 0);
    older.hc.projectionConversionDetails.resize(2);
    older.hc.coordinateTransformationImplicitIdentification.resize(3);
    olderBuilder.finish(false);
    EXPECT_EQ(older.hc.referenceSystemsSummaryInformation[0].numberOfCoordinateOperationsDefined, 3);

    builder.addGeneralSurveyConfiguration(1, 2, 3, 9);
    EXPECT_EQ(header.hc.generalSurveyConfigurationInformation.back().offsetModeUnitName, "metre");

    EXPECT_EQ(builder.getEPSGVersion().version, "12.047");
    EXPECT_EQ(builder.getEPSGVersion().versionDate, 0.0);
    DBVersion empty;
    builder.setEPSGVersion(empty);
    EXPECT_EQ(builder.getEPSGVersion().version, "12.047");
}

TEST(Px11FileBuilderTest, CountObjects)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    HC_ObjectSummaryInformation object;
    Px11FileBuilder::resetObjectSummary(object);
    EXPECT_EQ(object.acrossOffset, PX11_DOUBLE_NONE);
    EXPECT_EQ(object.numberOfObjectsTowedByThisObject, 0);
    object.objectReferenceNumber = 1;
    header.hc.objectSummaryInformation.push_back(object);
    object.objectReferenceNumber = 2;
    object.towedByObjectRefNumbers = {1};
    header.hc.objectSummaryInformation.push_back(object);
    object.objectReferenceNumber = 3;
    object.towedByObjectRefNumbers = {1, 2, 99};  // 99 names no object
    header.hc.objectSummaryInformation.push_back(object);
    for (int pass = 0; pass < 2; ++pass) {
        builder.countObjects();
        EXPECT_EQ(header.hc.objectSummaryInformation[0].numberOfObjectsTowedByThisObject, 2);
        EXPECT_EQ(header.hc.objectSummaryInformation[1].numberOfObjectsTowedByThisObject, 1);
        EXPECT_EQ(header.hc.objectSummaryInformation[2].numberOfObjectsTowedByThisObject, 0);
    }
}

TEST(Px11FileBuilderTest, UnitsAndReferenceNumbers)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    Px11FileRefManager manager(&header);
    EXPECT_EQ(manager.nextUnitRef(), 5);
    EXPECT_EQ(manager.nextCRSRef(), 1);
    EXPECT_EQ(manager.nextTransformationRef(), 1);
    EXPECT_EQ(builder.getCRSRef(0), 1);
    EXPECT_EQ(builder.getCRSRef(1), 2);
    EXPECT_EQ(builder.getCRSRef(2), 3);

    EXPECT_EQ(builder.addStandardUnit(2), 3);
    ASSERT_EQ(header.hc.unitsofMeasureDefinition.size(), 2u);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[0].unitName, "radian");
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[1].baseUnitNumber, 2);
    EXPECT_EQ(builder.addStandardUnit(2), 3);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.size(), 2u);

    EXPECT_EQ(builder.addDefaultUnits(), 4);
    std::vector<std::int32_t> numbers;
    for (const auto& u : header.hc.unitsofMeasureDefinition)
        numbers.push_back(u.unitNumber);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 3, 1, 4}));
    EXPECT_EQ(builder.nextUnitRef(), 5);

    EXPECT_EQ(builder.addStandardUnit(21), 6);
    EXPECT_EQ(builder.unitNameByRef(5), "Siemens/metre");
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.back().baseUnitNumber, 5);
    const std::int32_t second = builder.addStandardUnit(4);
    const std::int32_t relative = builder.addStandardUnit(5);
    EXPECT_NE(second, relative);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[static_cast<std::size_t>(builder.findUnitIndex(second))].dataTypeReference, 2);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[static_cast<std::size_t>(builder.findUnitIndex(relative))].dataTypeReference, 10);
    EXPECT_EQ(builder.addStandardUnit(22), 0);
    EXPECT_EQ(builder.findUnitIndex(77), -1);

    builder.addUnitOfMeasureRecord(20, "odd", "length", 2, 1, 0, 1, 1, 0, "odd", 40000, "USER", "", "x");
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.back().epsgUnitCode, PX11_INTEGER_NONE);
    EPSG::UOM odd;
    odd.code = 40000;
    odd.targetUOMCode = 9001;
    EXPECT_EQ(builder.getUnitRefForEntity(odd), 20);

    EPSG::UOM metre;
    metre.code = 9001;
    metre.targetUOMCode = 9001;
    const auto before = header.hc.unitsofMeasureDefinition.size();
    EXPECT_EQ(builder.getUnitRefForEntity(metre), 1);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.size(), before);

    EPSG::UOM foot;
    foot.code = 9002;
    foot.name = "foot";
    foot.type = 0;
    foot.targetUOMCode = 9001;
    foot.factorB = 0.3048;
    foot.factorC = 1.0;
    const std::int32_t footRef = builder.getUnitRefForEntity(foot);
    EXPECT_EQ(footRef, 21);
    EXPECT_EQ(builder.getUnitRefForEntity(foot), footRef);
    const auto& footRecord = header.hc.unitsofMeasureDefinition.back();
    EXPECT_EQ(footRecord.baseUnitNumber, 1);
    EXPECT_EQ(footRecord.sourceDescription, "EPSG");
    EXPECT_EQ(footRecord.sourceUnitCode.getText(), "9002");

    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9110), 29);
    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9203), 3);
    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9001), 2);
}

TEST(Px11FileBuilderTest, AuthorityText)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    std::string version = "keep", authority = "keep";
    TDateTime date = 1.0;
    builder.authorityText("USER", version, date, authority);
    EXPECT_EQ(version, "keep");
    EXPECT_EQ(authority, "keep");
    builder.authorityText(" epsg ", version, date, authority);
    EXPECT_EQ(authority, "EPSG");
    EXPECT_EQ(version, "keep");
    builder.authorityText("EPSG 12.047", version, date, authority);
    EXPECT_EQ(version, "12.047");
    EXPECT_EQ(date, Utils::encodeDate(2026, 1, 6));
    DBVersion stored;
    stored.version = "10.076";
    stored.versionDate = Utils::encodeDate(2022, 8, 31);
    builder.setEPSGVersion(stored);
    builder.authorityText("USER", version, date, authority);
    EXPECT_EQ(version, "10.076");
    EXPECT_EQ(date, stored.versionDate);
}

TEST(Px11FileBuilderTest, ExampleUnitConversionsAndBinGridNote)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.addDefaultUnits();
    builder.addUnitOfMeasureRecord(5, "orphan", "length", 2, 42, 0, 2, 1, 0, "orphan", 0, "N/A", "N/A", "N/A");
    builder.addExampleUnitConversions();
    const auto& examples = header.hc.exampleUnitConversion;
    ASSERT_EQ(examples.size(), 4u);
    EXPECT_EQ(examples[0].exampleNumber, 1);
    EXPECT_EQ(examples[0].unitNumber, 3);
    EXPECT_EQ(examples[0].value.getValue(), 1.0);
    EXPECT_EQ(examples[1].unitNumber, 2);
    EXPECT_NEAR(examples[1].value.getValue(), 3.14159265358979 / 180.0, 1e-16);
    EXPECT_EQ(examples[1].value.getDataType(), 2);
    EXPECT_EQ(examples[3].exampleNumber, 2);
    EXPECT_EQ(examples[3].value.getDataType(), 1);  // base 42 names no unit

    header.hc.coordinateReferenceSystemImplicitIdentification.resize(2);
    header.hc.coordinateReferenceSystemImplicitIdentification[0].crsNumber = 3;
    header.hc.coordinateReferenceSystemImplicitIdentification[1].crsNumber = 4;
    builder.setBinGridOperationNote(4, 0);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[1].anyOtherDetails, "");
    builder.setBinGridOperationNote(4, 2);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[1].anyOtherDetails,
              "The bin grid is defined through coordinate operation (COTRANSREF) number 2");
    builder.setBinGridOperationNote(9, 2);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[0].anyOtherDetails, "");
    EXPECT_EQ(Px11FileBuilder::clampEPSGCode(0), PX11_INTEGER_NONE);
    EXPECT_EQ(Px11FileBuilder::clampEPSGCode(33000), PX11_INTEGER_NONE);
    EXPECT_EQ(Px11FileBuilder::clampEPSGCode(32999), 32999);
    EXPECT_EQ(Px11FileBuilder::csTypeCodeFor(0), 2);
    EXPECT_EQ(Px11FileBuilder::csTypeCodeFor(3), 3);
    EXPECT_EQ(Px11FileBuilder::csTypeCodeFor(4), 0);
    EXPECT_EQ(Px11FileBuilder::csTypeCodeFor(11), 1);
}

// With the reference EPSG database ------------------------------------------------

class Px11FileBuilderDB : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = EPSG::referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            db = EPSG_DB::openReferenceDB(path, "").release();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override
    {
        if (!db || db->hasError())
            GTEST_SKIP() << "no reference EPSG database (run scripts/build-reference-db.sh)";
    }

    static CoordRefSys* crs(int code) { return db->coordRefSysDAO().getByCode(code); }
    static CoordOp* operation(int code) { return db->coordOpDAO().getByCode(code); }

    // The golden header: ED50 / UTM zone 31N, WGS 84, ED50 to WGS 84 (1).
    static void buildGolden(Px11Header& header, std::int32_t revision)
    {
        Px11FileBuilder builder(&header, revision);
        builder.setEPSGVersion(DBVersion::read(*db));
        builder.addProjectName("NS-24", "golden", Utils::encodeDate(2024, 5, 17), 0.0);
        builder.addSurveyDescription("3D", "Parallel, racetrack", "North Sea", {826}, {"GB"});
        builder.addClient("Client & Co");
        builder.addGeophysicalContractor("Seismic Ltd");
        builder.addPositioningContractor("Positions Ltd");
        builder.addPositionProcessingContractor("Processing Ltd");
        builder.addDefaultUnits();
        builder.addExampleUnitConversions();
        CoordRefSys* projected = crs(23031);
        CoordRefSys* wgs84 = crs(4326);
        builder.setProjectCRS(projected, wgs84);
        CoordOp* shift = operation(1133);
        builder.addTransformation(shift);
        EPSG::CustomConcatenatedOperation conversion({shift}, projected->baseCRS, wgs84, "", false);
        ASSERT_FALSE(conversion.hasError()) << conversion.errorText();
        builder.addExamplePointConversion(projected, &conversion, 1, "test point", builder.getCRSRef(0),
                                          builder.getCRSRef(1), builder.getCRSRef(2), 500000.0, 6000000.0);
        builder.addComment("Z\xC3\xBCrich office\nsecond line");
        builder.finish(true);
    }

    static std::vector<std::string> exportGolden(std::int32_t revision)
    {
        Px11Header header;
        buildGolden(header, revision);
        TestSupport::TempFolder folder;
        const std::string path = folder.path("golden.p111");
        {
            App::TextStreamWriter out(path);
            const Px11Export exporter(path, revision);
            EXPECT_TRUE(exporter.writeFileIdentification(out, Px11FileKind::P1));
            EXPECT_TRUE(exporter.writeHeader(header.hc, out));
            EXPECT_TRUE(exporter.writeP1HeaderGroup(header.p1, out));
            EXPECT_TRUE(exporter.writeComments(header.hc, out));
            EXPECT_TRUE(out.close());
        }
        const std::string bytes = TestSupport::bytesOf(path);
        EXPECT_EQ(bytes.find("\n\r\n"), std::string::npos);
        EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
        auto lines = linesOf(bytes);
        // The identification's date and time.
        if (!lines.empty()) {
            auto fields = fieldsOf(lines[0]);
            if (fields.size() > 6)
                fields[5] = fields[6] = "*";
            std::string masked;
            for (std::size_t i = 0; i < fields.size(); ++i)
                masked += (i ? "," : "") + fields[i];
            lines[0] = masked;
        }
        return lines;
    }

    static EPSG_DB* db;
};

EPSG_DB* Px11FileBuilderDB::db = nullptr;

TEST_F(Px11FileBuilderDB, GoldenHeaders)
{
    struct Golden {
        std::int32_t revision;
        const char* file;
    };
    const Golden goldens[] = {{2, "ed50_utm31_rev20.p111"}, {1, "ed50_utm31_rev11.p111"}, {0, "ed50_utm31_rev10.p111"}};
    const bool regenerate = std::getenv("MARVOLEN_REGENERATE_GOLDEN") != nullptr;
    for (const Golden& g : goldens) {
        const auto lines = exportGolden(g.revision);
        const std::string path = TestSupport::testDataDir() + "/px/" + g.file;
        if (regenerate) {
            std::ofstream out(path, std::ios::binary);
            for (const auto& line : lines)
                out << line << "\r\n";
        }
        const auto expected = linesOf(TestSupport::bytesOf(path));
        ASSERT_EQ(lines.size(), expected.size()) << g.file;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << g.file << " line " << i + 1;
    }
}

TEST_F(Px11FileBuilderDB, GoldenContent)
{
    const auto lines = exportGolden(2);
    const auto has = [&](const std::string& piece) {
        for (const auto& line : lines)
            if (line.find(piece) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has(",2,23031,1,Projected 2D,ED50 / UTM zone 31N"));
    EXPECT_TRUE(has(",1,7022,International 1924,6378388.0,1,metre,297.0"));
    EXPECT_TRUE(has(",2,8801,0.00000000,3,degree"));
    EXPECT_TRUE(has(",2,4400,Cartesian 2D CS. Axes\\u003A easting\\u002C northing (E\\u002CN). Orientations\\u003A "
                    "east\\u002C north. UoM\\u003A m.,2,Cartesian,2"));
    EXPECT_TRUE(has(",1,8605,-87.0,1,metre,1"));
    // cs2cs EPSG:23031 EPSG:4230 and cct EPSG:1133 give 54.1469458700 3.0000000000
    // and 54.1461989623 2.9985720289.
    EXPECT_TRUE(has(",1,test point,1,54.14694587,3.00000000,"));
    EXPECT_TRUE(has(",1,test point,3,54.14619896,2.99857203,"));
    EXPECT_TRUE(has(",1,test point,2,500000.0,6000000.0,"));
    EXPECT_TRUE(has(",1,6230,European Datum 1950,,,"));  // the database holds no realization epoch
    EXPECT_TRUE(has("HC,1,0,0,Reference Systems Summary                         ,4,0,3,2"));
    EXPECT_EQ(lines.back(), "CC,0,0,0,second line");
    EXPECT_EQ(lines[lines.size() - 2], "CC,0,0,0,Z\xFCrich office");
}

TEST_F(Px11FileBuilderDB, ExamplePointOracle)
{
    Px11Header header;
    buildGolden(header, 2);
    const auto& points = header.hc.examplePointConversion;
    ASSERT_EQ(points.size(), 3u);
    // cs2cs EPSG:23031 EPSG:4230: 54.146945869981 3.000000000000.
    EXPECT_NEAR(points[1].coordinate1.getValue(), 54.146945869981, 1e-8);
    EXPECT_NEAR(points[1].coordinate2.getValue(), 3.0, 1e-8);
    // cct EPSG:1133 of that point: 54.1461989623 2.9985720289.
    EXPECT_NEAR(points[2].coordinate1.getValue(), 54.1461989623, 1e-8);
    EXPECT_NEAR(points[2].coordinate2.getValue(), 2.9985720289, 1e-8);
    EXPECT_EQ(header.hc.coordinateTransformationDetails.size(), 1u);
    EXPECT_EQ(header.hc.coordinateTransformationDetails[0].sourceCRSNumber, 1);
    EXPECT_EQ(header.hc.coordinateTransformationDetails[0].targetCRSNumber, 3);
}

TEST_F(Px11FileBuilderDB, CRSRolesAndRevisions)
{
    struct Case {
        int projected;
        std::int32_t revision;
        std::int32_t crsCount;
        std::array<std::int32_t, 3> roles;
        std::size_t datumRecords;
    };
    const Case cases[] = {
        {32631, 2, 2, {2, 1, 1}, 1},
        {23031, 2, 3, {2, 1, 3}, 2},
        {23031, 0, 3, {2, 1, 3}, 3},  // the base datum again under the projected CRS
        {4230, 2, 1, {0, 2, 1}, 1},   // a geographic project CRS: no records for it
    };
    for (const Case& c : cases) {
        Px11Header header;
        Px11FileBuilder builder(&header, c.revision);
        builder.setProjectCRS(crs(c.projected), crs(4326));
        EXPECT_EQ(static_cast<std::int32_t>(header.hc.coordinateReferenceSystemImplicitIdentification.size()),
                  c.crsCount)
            << c.projected;
        for (std::int32_t role = 0; role < 3; ++role)
            EXPECT_EQ(builder.getCRSRef(role), c.roles[static_cast<std::size_t>(role)]) << c.projected << " " << role;
        EXPECT_EQ(header.hc.geodeticDatumDetails.size(), c.datumRecords) << c.projected;
    }
    Px11Header header;
    Px11FileBuilder builder(&header, 0);
    builder.setProjectCRS(crs(23031), crs(4326));
    EXPECT_EQ(header.hc.coordinateReferenceSystemDetails_ExplicitDefinition[1].crsType, "Projected");
    EXPECT_EQ(builder.addTransformation(nullptr), 0);
    EXPECT_EQ(builder.addTransformation(operation(1311)), 1);  // ED50 to WGS 84 (18): both CRSs in the header
}

TEST_F(Px11FileBuilderDB, UnnamedCoordinateSystem)
{
    CoordRefSys* nySP = crs(2263);
    ASSERT_NE(nySP, nullptr);
    ASSERT_NE(nySP->coordSys, nullptr);
    EXPECT_EQ(EPSG::derivedCoordSysName(*nySP->coordSys),
              "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ftUS.");
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.setProjectCRS(nySP, crs(4326));
    ASSERT_FALSE(header.hc.coordinateSystemDetails.empty());
    EXPECT_EQ(header.hc.coordinateSystemDetails[1].coordinateSystemName,
              "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ftUS.");
}
