// The header builder: general records, units and reference numbers, CRS and
// transformation records from the reference EPSG database, example
// conversions, and golden headers exported under the three revisions.

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/CoordSysName.h"
#include "epsg/model/Datum.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Variant.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <tuple>

using namespace Domain;
using namespace Domain::Px11;
using Domain::EPSG::CoordOp;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::EPSG_DB;

namespace {

// Splits at CR LF pairs only; a lone CR or LF stays inside its line. A closing pair adds no empty
// line and an unterminated rest is kept: "a\r\nb" and "a\r\nb\r\n" both give a and b, and empty
// input gives no lines.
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
    // An empty text adds nothing, whereas addComments in the next call turns its empty entry into
    // an empty comment.
    builder.addCommentIfSet("");
    // LF, CR LF and a lone CR each end a comment, and CR LF counts as one break. The tab is
    // dropped, so "d\te" becomes "de". Text that looks like a header record remains a plain
    // comment.
    builder.addComments({"", "a\nHC,1,3,0,x", "b\r\nc\rd\te"});
    std::vector<std::string> general, additional;
    for (const auto& e : header.hc.comment_general)
        general.push_back(e.comment);
    for (const auto& e : header.hc.additionalInformation)
        additional.push_back(e.comment);
    const std::vector<std::string> expected = {"  two leading", "", "a", "HC,1,3,0,x", "b", "c", "de"};
    EXPECT_EQ(general, expected);
    // Each comment is held in two lists, and both must stay in step.
    EXPECT_EQ(additional, expected);
    // Blanks count as set, because the trimming comes after the test for empty: the call adds an
    // empty comment, where the last one before it was "de".
    builder.addCommentIfSet("   ");
    EXPECT_EQ(header.hc.comment_general.back().comment, "");
}

TEST(Px11FileBuilderTest, FinishAndSummaries)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    // Empty records are enough here, since only their number enters the summary.
    header.hc.projectionConversionDetails.resize(2);
    header.hc.coordinateTransformationImplicitIdentification.resize(3);
    builder.finish(true);
    // The second call must replace the records of the first, not add to them; the sizes below
    // would otherwise be 2.
    builder.finish(true);
    ASSERT_EQ(header.hc.referenceSystemsSummaryInformation.size(), 1u);
    ASSERT_EQ(header.hc.generalSurveyConfigurationInformation.size(), 1u);
    // The metre the configuration needs is counted.
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.size(), 1u);
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation[0].numberOfUnitsOfMeasureDefined, 1);
    // Two projections and three transformations make 5. At revision 0, further down, only the
    // three transformations are counted.
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation[0].numberOfCoordinateOperationsDefined, 5);
    EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitCode, 1);
    EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitName, "metre");
    // Without the configuration the record of the earlier call is taken out again, while the
    // summary stays a single one.
    builder.finish(false);
    EXPECT_EQ(header.hc.referenceSystemsSummaryInformation.size(), 1u);
    EXPECT_TRUE(header.hc.generalSurveyConfigurationInformation.empty());

    Px11Header older;
    Px11FileBuilder olderBuilder(&older, 0);
    older.hc.projectionConversionDetails.resize(2);
    older.hc.coordinateTransformationImplicitIdentification.resize(3);
    olderBuilder.finish(false);
    EXPECT_EQ(older.hc.referenceSystemsSummaryInformation[0].numberOfCoordinateOperationsDefined, 3);

    // Offsets in a unit record of the header (9: the US survey foot) are
    // declared in it, by its name; a number no record holds gives the metre.
    const std::int32_t foot = builder.addStandardUnit(9);
    // The foot has a record and is declared under its own number; 99 and 0 match none and both
    // fall back to unit 1.
    for (const auto& [given, declared, name] :
         {std::tuple{foot, foot, "US survey foot"}, std::tuple{99, 1, "metre"}, std::tuple{0, 1, "metre"}}) {
        builder.finish(true, given);
        ASSERT_EQ(header.hc.generalSurveyConfigurationInformation.size(), 1u);
        EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitCode, declared) << given;
        EXPECT_EQ(header.hc.generalSurveyConfigurationInformation[0].offsetModeUnitName, name) << given;
    }

    // This is the version a builder starts with, without a date. Handing it an empty version
    // afterwards leaves it as it is.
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
    // Offsets start at the marker for "no value" and not at zero, since zero would be a real
    // offset; the count of towed objects does start at 0.
    Px11FileBuilder::resetObjectSummary(object);
    EXPECT_EQ(object.acrossOffset, PX11_DOUBLE_NONE);
    EXPECT_EQ(object.numberOfObjectsTowedByThisObject, 0);
    object.objectReferenceNumber = 1;
    header.hc.objectSummaryInformation.push_back(object);
    object.objectReferenceNumber = 2;
    object.towedByObjectRefNumbers = {1};
    header.hc.objectSummaryInformation.push_back(object);
    object.objectReferenceNumber = 3;
    // Object 1 tows 2 and 3, object 2 tows 3, and object 3 tows none, which gives the counts 2, 1
    // and 0. The reference to 99 is passed over.
    object.towedByObjectRefNumbers = {1, 2, 99};  // 99 names no object
    header.hc.objectSummaryInformation.push_back(object);
    // The second pass proves that counting starts afresh each time; adding to the earlier result
    // would give 4 and 2.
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
    // Free unit numbers begin at 5 even in an empty header, because 1 to 4 belong to the default
    // units.
    EXPECT_EQ(manager.nextUnitRef(), 5);
    EXPECT_EQ(manager.nextCRSRef(), 1);
    EXPECT_EQ(manager.nextTransformationRef(), 1);
    // With no project CRS set yet, each role answers with its own position plus one.
    EXPECT_EQ(builder.getCRSRef(0), 1);
    EXPECT_EQ(builder.getCRSRef(1), 2);
    EXPECT_EQ(builder.getCRSRef(2), 3);

    // The argument selects an entry of the standard units and is not the number of the record:
    // entry 2 is the degree, which gets number 3. Its base, the radian, is added before it as
    // number 2, so a record never refers to a unit that is still to come.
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
    // Radian and degree were there already, so only 1 and 4 are added, behind them. The order of
    // the records therefore says nothing about their numbers.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{2, 3, 1, 4}));
    EXPECT_EQ(builder.nextUnitRef(), 5);

    // This unit brings its base along: Siemens/metre takes the free number 5 and the unit itself
    // takes 6.
    EXPECT_EQ(builder.addStandardUnit(21), 6);
    EXPECT_EQ(builder.unitNameByRef(5), "Siemens/metre");
    EXPECT_EQ(header.hc.unitsofMeasureDefinition.back().baseUnitNumber, 5);
    const std::int32_t second = builder.addStandardUnit(4);
    const std::int32_t relative = builder.addStandardUnit(5);
    // The two units must stay separate records, because they give their values different data
    // types, 2 and 10.
    EXPECT_NE(second, relative);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[static_cast<std::size_t>(builder.findUnitIndex(second))].dataTypeReference, 2);
    EXPECT_EQ(header.hc.unitsofMeasureDefinition[static_cast<std::size_t>(builder.findUnitIndex(relative))].dataTypeReference, 10);
    // An entry that does not exist gives 0, which is no valid unit number; a lookup by number
    // answers -1 instead, since 0 is a valid position there.
    EXPECT_EQ(builder.addStandardUnit(22), 0);
    EXPECT_EQ(builder.findUnitIndex(77), -1);

    // Code 40000 is too large for an EPSG code field, so that field stays empty. The record can
    // still be found by the code, as the entity below shows: it carries nothing else to match on
    // and gets number 20.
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
    // A unit that already has a record is reused through its code, so the default metre is not
    // declared twice.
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
    // The number follows the highest one in use, which is 20, even though numbers between 6 and 20
    // may be free. The base number 1 comes from the target unit code 9001, the metre.
    EXPECT_EQ(footRef, 21);
    EXPECT_EQ(builder.getUnitRefForEntity(foot), footRef);
    const auto& footRecord = header.hc.unitsofMeasureDefinition.back();
    EXPECT_EQ(footRecord.baseUnitNumber, 1);
    EXPECT_EQ(footRecord.sourceDescription, "EPSG");
    EXPECT_EQ(footRecord.sourceUnitCode.getText(), "9002");

    // Unit 9110 holds sexagesimal angles, whose digits mean something else than a decimal number,
    // so its values need a data type of their own.
    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9110), 29);
    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9203), 3);
    EXPECT_EQ(Px11FileBuilder::dataTypeForUnit(9001), 2);
}

TEST(Px11FileBuilderTest, AuthorityText)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    // The arguments are both input and output. The word "keep" shows which calls leave them
    // untouched.
    std::string version = "keep", authority = "keep";
    TDateTime date = 1.0;
    builder.authorityText("USER", version, date, authority);
    EXPECT_EQ(version, "keep");
    EXPECT_EQ(authority, "keep");
    // The name is recognised in spite of blanks and lower case, and is written back in capitals.
    // With no version in the text, version and date stay as they were.
    builder.authorityText(" epsg ", version, date, authority);
    EXPECT_EQ(authority, "EPSG");
    EXPECT_EQ(version, "keep");
    builder.authorityText("EPSG 12.047", version, date, authority);
    EXPECT_EQ(version, "12.047");
    // The text names only the version; the date that belongs to it is filled in by the builder.
    EXPECT_EQ(date, Utils::encodeDate(2026, 1, 6));
    DBVersion stored;
    stored.version = "10.076";
    stored.versionDate = Utils::encodeDate(2022, 8, 31);
    builder.setEPSGVersion(stored);
    // The same call left everything alone at the start of the test. Once a version with a date has
    // been set, that version is handed out even for a source other than EPSG.
    builder.authorityText("USER", version, date, authority);
    EXPECT_EQ(version, "10.076");
    EXPECT_EQ(date, stored.versionDate);
}

TEST(Px11FileBuilderTest, ExampleUnitConversionsAndBinGridNote)
{
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.addDefaultUnits();
    // Refers to base unit 42, which no record holds, to see how the example is written when the
    // base cannot be looked up.
    builder.addUnitOfMeasureRecord(5, "orphan", "length", 2, 42, 0, 2, 1, 0, "orphan", 0, "N/A", "N/A", "N/A");
    builder.addExampleUnitConversions();
    const auto& examples = header.hc.exampleUnitConversion;
    // Only units with a base other than themselves give an example, and each gives two records:
    // the value in the unit and the same value in the base. The degree and the orphan make four;
    // metre, radian and unit 4 add none.
    ASSERT_EQ(examples.size(), 4u);
    EXPECT_EQ(examples[0].exampleNumber, 1);
    EXPECT_EQ(examples[0].unitNumber, 3);
    EXPECT_EQ(examples[0].value.getValue(), 1.0);
    EXPECT_EQ(examples[1].unitNumber, 2);
    // One degree in radians, about 0.01745329, typed by the radian's own unit record.
    EXPECT_NEAR(examples[1].value.getValue(), 3.14159265358979 / 180.0, 1e-16);
    EXPECT_EQ(examples[1].value.getDataType(), 2);
    EXPECT_EQ(examples[3].exampleNumber, 2);
    EXPECT_EQ(examples[3].value.getDataType(), 1);  // base 42 names no unit

    header.hc.coordinateReferenceSystemImplicitIdentification.resize(2);
    header.hc.coordinateReferenceSystemImplicitIdentification[0].crsNumber = 3;
    header.hc.coordinateReferenceSystemImplicitIdentification[1].crsNumber = 4;
    // Operation number 0 stands for "none", so no note is written.
    builder.setBinGridOperationNote(4, 0);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[1].anyOtherDetails, "");
    builder.setBinGridOperationNote(4, 2);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[1].anyOtherDetails,
              "The bin grid is defined through coordinate operation (COTRANSREF) number 2");
    // An unknown CRS number changes no record; the note of CRS 3 must still be empty.
    builder.setBinGridOperationNote(9, 2);
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification[0].anyOtherDetails, "");
    EXPECT_EQ(Px11FileBuilder::clampEPSGCode(0), PX11_INTEGER_NONE);
    // The limit lies between 32999, which is kept, and 33000, which is replaced by the marker for
    // "no value", as is 0.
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
    // Runs once for the whole suite, so all its tests share one open database. If the file is
    // missing, db stays null and SetUp skips each test. release() hands the object over to the
    // static pointer, and TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        const std::string path = EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        std::error_code ec;
        // The overload with an error code reports an unreadable path as false instead of throwing.
        if (std::filesystem::is_regular_file(path, ec))
            db = EPSG_DB::openReferenceDB(path, "").release();
    }
    static void TearDownTestSuite()
    {
        delete db;
        // Set back to null so that a repeated run in the same process does not meet a dangling
        // pointer if the file is gone by then.
        db = nullptr;
    }
    void SetUp() override
    {
        // A skip in SetUp also keeps the body from running, so the tests use db without a check.
        // The null test has to come first, as hasError() is called through the pointer.
        if (!db || db->hasError())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
    }

    // The tests use the returned pointers without deleting them, and only while the shared
    // database is open.
    static CoordRefSys* crs(int code) { return db->coordRefSysDAO().getByCode(code); }
    static CoordOp* operation(int code) { return db->coordOpDAO().getByCode(code); }

    // The golden header: ED50 / UTM zone 31N, WGS 84, ED50 to WGS 84 (1).
    static void buildGolden(Px11Header& header, std::int32_t revision)
    {
        Px11FileBuilder builder(&header, revision);
        // Set before any record is built, so that the records which name their EPSG source use the
        // version of the opened database and not the builder's default.
        builder.setEPSGVersion(DBVersion::read(*db));
        builder.addProjectName("NS-24", "golden", Utils::encodeDate(2024, 5, 17), 0.0);
        builder.addSurveyDescription("3D", "Parallel, racetrack", "North Sea", {826}, {"GB"});
        builder.addClient("Client & Co");
        builder.addGeophysicalContractor("Seismic Ltd");
        builder.addPositioningContractor("Positions Ltd");
        builder.addPositionProcessingContractor("Processing Ltd");
        // Comes before the examples, which are made from the unit records present at that moment,
        // and before the CRSs, so that the common units keep the numbers 1 to 4.
        builder.addDefaultUnits();
        builder.addExampleUnitConversions();
        CoordRefSys* projected = crs(23031);
        CoordRefSys* wgs84 = crs(4326);
        // Gives the CRSs their numbers: ED50 becomes 1, the projected CRS 2 and WGS 84 becomes 3.
        // The transformation and the example point refer to these, so both have to follow.
        builder.setProjectCRS(projected, wgs84);
        CoordOp* shift = operation(1133);
        builder.addTransformation(shift);
        // The chain starts at the base CRS, not at the projected one; the example point gets its
        // geographic coordinates from the projection first and only then goes through the shift.
        EPSG::CustomConcatenatedOperation conversion({shift}, projected->baseCRS, wgs84, "", false);
        // A fatal assertion leaves only this function, which is why it returns void; the caller
        // goes on with the header as far as it was built.
        ASSERT_FALSE(conversion.hasError()) << conversion.errorText();
        builder.addExamplePointConversion(projected, &conversion, 1, "test point", builder.getCRSRef(0),
                                          builder.getCRSRef(1), builder.getCRSRef(2), 500000.0, 6000000.0);
        // Holds a two-byte UTF-8 character and a line break, to cover the change of encoding and
        // the splitting into two comment records.
        builder.addComment("Z\xC3\xBCrich office\nsecond line");
        // Has to be the last step, because the summary counts the records present when it is
        // called.
        builder.finish(true);
    }

    static std::vector<std::string> exportGolden(std::int32_t revision)
    {
        Px11Header header;
        buildGolden(header, revision);
        TestSupport::TempFolder folder;
        const std::string path = folder.path("golden.p111");
        {
            // The inner block ends the life of the writer, and close() is checked, before the
            // bytes are read back below.
            App::TextStreamWriter out(path);
            const Px11Export exporter(path, revision);
            EXPECT_TRUE(exporter.writeFileIdentification(out, Px11FileKind::P1));
            EXPECT_TRUE(exporter.writeHeader(header.hc, out));
            EXPECT_TRUE(exporter.writeP1HeaderGroup(header.p1, out));
            EXPECT_TRUE(exporter.writeComments(header.hc, out));
            EXPECT_TRUE(out.close());
        }
        const std::string bytes = TestSupport::bytesOf(path);
        // Two line ends in a row would mean an empty line, which the header must not contain.
        EXPECT_EQ(bytes.find("\n\r\n"), std::string::npos);
        EXPECT_EQ(bytes.find("\r\n\r\n"), std::string::npos);
        auto lines = linesOf(bytes);
        // The identification's date and time.
        if (!lines.empty()) {
            // Fields 5 and 6 of the first line hold the moment of the export and differ on each
            // run, so both become "*" before the comparison. A shorter line is left alone and then
            // fails against the golden file.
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
    // The revision codes 2, 1 and 0 belong to the files of revisions 2.0, 1.1 and 1.0.
    const Golden goldens[] = {{2, "ed50_utm31_rev20.p111"}, {1, "ed50_utm31_rev11.p111"}, {0, "ed50_utm31_rev10.p111"}};
    // With the variable set, the golden files are overwritten first and the comparison only reads
    // back what was just written. Such a run proves nothing about the content, so the changed
    // files need to be looked at themselves.
    const bool regenerate = std::getenv("MARVOLEN_REGENERATE_GOLDEN") != nullptr;
    for (const Golden& g : goldens) {
        const auto lines = exportGolden(g.revision);
        const std::string path = TestSupport::testDataDir() + "/px/" + g.file;
        // Binary mode keeps the CR LF pairs as written on each platform; text mode on Windows
        // would add another CR.
        if (regenerate) {
            std::ofstream out(path, std::ios::binary);
            for (const auto& line : lines)
                out << line << "\r\n";
        }
        const auto expected = linesOf(TestSupport::bytesOf(path));
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(lines.size(), expected.size()) << g.file;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], expected[i]) << g.file << " line " << i + 1;
    }
}

TEST_F(Px11FileBuilderDB, GoldenContent)
{
    const auto lines = exportGolden(2);
    // Searches for a piece of text anywhere in a line. The pieces start with a comma, which ties
    // them to the beginning of a field and spares them the padded description in front.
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
    // Four default units, three CRSs and two coordinate operations: the projection of the
    // projected CRS and the added transformation.
    EXPECT_TRUE(has("HC,1,0,0,Reference Systems Summary                         ,4,0,3,2"));
    EXPECT_EQ(lines.back(), "CC,0,0,0,second line");
    // The two UTF-8 bytes C3 BC come out as the single byte FC, so the file holds one byte for
    // this character.
    EXPECT_EQ(lines[lines.size() - 2], "CC,0,0,0,Z\xFCrich office");
}

TEST_F(Px11FileBuilderDB, ExamplePointOracle)
{
    Px11Header header;
    buildGolden(header, 2);
    const auto& points = header.hc.examplePointConversion;
    // In this order: the projected coordinates given, the same point in the base CRS, and the
    // point in WGS 84.
    ASSERT_EQ(points.size(), 3u);
    // cs2cs EPSG:23031 EPSG:4230: 54.146945869981 3.000000000000.
    EXPECT_NEAR(points[1].coordinate1.getValue(), 54.146945869981, 1e-8);
    // An easting of 500000 lies on the central meridian of zone 31, so the longitude is 3 degrees
    // whatever the northing.
    EXPECT_NEAR(points[1].coordinate2.getValue(), 3.0, 1e-8);
    // cct EPSG:1133 of that point: 54.1461989623 2.9985720289.
    EXPECT_NEAR(points[2].coordinate1.getValue(), 54.1461989623, 1e-8);
    EXPECT_NEAR(points[2].coordinate2.getValue(), 2.9985720289, 1e-8);
    EXPECT_EQ(header.hc.coordinateTransformationDetails.size(), 1u);
    // The shift starts from the geographic base CRS, number 1, and not from the projected CRS,
    // number 2.
    EXPECT_EQ(header.hc.coordinateTransformationDetails[0].sourceCRSNumber, 1);
    EXPECT_EQ(header.hc.coordinateTransformationDetails[0].targetCRSNumber, 3);
}

// Every number a parameter or prime meridian of the reference database
// holds reads back, in the data type of its unit, as that number from the
// text the builder writes for it into HC,1,5,2, HC,1,8,4 or HC,1,4,5:
// decimal and sexagesimal values keep every digit they have (the Hotine
// azimuth "323.013286728" of GDM2000 / Peninsula RSO, in sexagesimal DMS,
// was cut to "323.01328673", Lisbon's "-9.0754862" to "-9.075486").
TEST_F(Px11FileBuilderDB, EveryParameterValueReadsBackAsStored)
{
    Px11Header header;
    const Px11FileBuilder builder(&header, 2);
    // Counts the values seen of each data type. The limits at the end use it, so that a loop that
    // found no values cannot pass.
    std::map<std::int32_t, std::size_t> valuesOfType;
    std::size_t wrong = 0;
    const auto expectReadBack = [&](const Variant& written, double stored, const std::string& what) {
        // Only the written text and its data type go into the new value, as for a program that
        // reads the file. The comparison is exact, because a tolerance would hide lost digits.
        const Variant read(written.getText(), written.getDataType());
        ++valuesOfType[written.getDataType()];
        // The increment sits inside the condition: each mismatch is counted, but only the first
        // ten are printed.
        if (read.getValue() != stored && ++wrong <= 10) {
            char digits[32];
            // Seventeen significant digits identify a double without doubt, so the message shows
            // the stored value exactly.
            std::snprintf(digits, sizeof digits, "%.17g", stored);
            ADD_FAILURE() << what << ": " << digits << " written \"" << written.getText() << "\"";
        }
    };
    std::vector<CoordOp*> operations;
    db->coordOpDAO().getAll(operations);
    // Parameters that name a grid file hold no number to compare and are passed over, as are those
    // without a unit.
    for (const CoordOp* op : operations)
        for (const EPSG::CoordOpParmVal* p : op->parameterValues)
            if (p && p->uom && p->fileRef.empty())
                expectReadBack(builder.parameterValueVariant(p), p->value,
                               "operation " + std::to_string(op->code) + ", parameter " +
                                   std::to_string(p->parameterCode) + " in unit " + std::to_string(p->uom->code));
    // Each prime meridian as the datum records of a datum on it give it,
    // typed by its unit record.
    std::vector<EPSG::PrimeMeridian*> meridians;
    db->primeMeridianDAO().getAll(meridians);
    Px11FileBuilder datumBuilder(&header, 2);
    for (EPSG::PrimeMeridian* meridian : meridians) {
        // Only the prime meridian is filled in; the records of each round are added to the same
        // header under CRS number 1, so back() is the one just written.
        EPSG::Datum datum;
        datum.primeMeridian = meridian;
        datumBuilder.addDatumRecords(1, &datum);
        ASSERT_FALSE(header.hc.primeMeridianDetails.empty());
        const HC_PrimeMeridianDetails& written = header.hc.primeMeridianDetails.back();
        const std::int32_t unit = datumBuilder.findUnitIndex(written.unitCode);
        ASSERT_GE(unit, 0) << meridian->code;
        // The text alone does not say whether it is decimal or sexagesimal; the data type has to
        // come from the unit record it refers to.
        const Variant typed(written.greenwichLongitude.getText(),
                            header.hc.unitsofMeasureDefinition[static_cast<std::size_t>(unit)].dataTypeReference);
        expectReadBack(typed, meridian->greenwichLongitude, "prime meridian " + std::to_string(meridian->code));
    }
    EXPECT_EQ(wrong, 0u);
    // The dataset's own numbers: decimal ones, and the sexagesimal angles
    // of unit 9110 among them.
    EXPECT_GT(valuesOfType[DT_FLOAT], 1000u);
    EXPECT_GT(valuesOfType[DT_SEXAGESIMAL_DMS], 100u);
}

TEST_F(Px11FileBuilderDB, CRSRolesAndRevisions)
{
    // The roles are, in order, the project CRS, its base and WGS 84, each as a record number. For
    // 32631 the base is WGS 84 itself, so two records serve three roles and both share number 1.
    // For 23031 the three are separate, and the base gets number 1 because it is written before
    // the projected CRS.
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
    // Position 1 is the projected CRS, which follows its base.
    EXPECT_EQ(header.hc.coordinateReferenceSystemDetails_ExplicitDefinition[1].crsType, "Projected");
    // A missing operation is answered with 0 and uses up no number: the next one still gets 1.
    EXPECT_EQ(builder.addTransformation(nullptr), 0);
    EXPECT_EQ(builder.addTransformation(operation(1311)), 1);  // ED50 to WGS 84 (18): both CRSs in the header
}

TEST_F(Px11FileBuilderDB, UnnamedCoordinateSystem)
{
    CoordRefSys* nySP = crs(2263);
    ASSERT_NE(nySP, nullptr);
    ASSERT_NE(nySP->coordSys, nullptr);
    // The name is put together from the axes, their abbreviations, directions and unit; the header
    // must show exactly the same text.
    EXPECT_EQ(EPSG::derivedCoordSysName(*nySP->coordSys),
              "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ftUS.");
    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.setProjectCRS(nySP, crs(4326));
    ASSERT_FALSE(header.hc.coordinateSystemDetails.empty());
    // Position 0 belongs to the geographic base CRS, written first; the projected CRS comes
    // second.
    EXPECT_EQ(header.hc.coordinateSystemDetails[1].coordinateSystemName,
              "Cartesian 2D CS. Axes: easting, northing (X,Y). Orientations: east, north. UoM: ftUS.");
}

// A bin grid CRS of a working database: the reference database holds no
// engineering CRS, so one is made in a temporary working database from the
// reference's coordinate system 4400 and rows of its own.
TEST_F(Px11FileBuilderDB, EngineeringCRSFromAWorkingDatabase)
{
    TestSupport::TempFolder folder;
    auto working = EPSG_DB::openWorkingDB(folder.path("project.gpf"), folder.path(""), false);
    ASSERT_FALSE(working->hasError()) << working->errorText();
    EPSG::Importer importer(db, working.get());
    // The CRS row inserted below refers to coordinate system 4400, so this has to be in the
    // working database first. The importer answers with the code it stored.
    ASSERT_EQ(importer.importEntity(4400, EPSG::EntityType::CoordSys), 4400) << importer.errorText();
    // The datum row comes before the CRS row that refers to it by its code 9315.
    working->connection().executeScript(R"SQL(
insert into epsg_datum (datum_code, datum_name, datum_type, origin_description, area_of_use_code, datum_scope,
  data_source, revision_date, deprecated)
  values (9315, 'Seismic bin grid datum', 'engineering', 'Bin node 1,1', 1262, 'Seismic survey', 'USER',
  '2026-01-01', 0);
insert into epsg_coordinatereferencesystem (coord_ref_sys_code, coord_ref_sys_name, area_of_use_code,
  coord_ref_sys_kind, coord_sys_code, datum_code, data_source, revision_date, deprecated, show_crs)
  values (40102, 'NS-24 bin grid', 1262, 'engineering', 4400, 9315, 'USER', '2026-01-01', 0, 1);
)SQL");
    CoordRefSys* binGrid = working->coordRefSysDAO().getByCode(40102);
    ASSERT_NE(binGrid, nullptr);
    ASSERT_TRUE(binGrid->isEngineering());

    Px11Header header;
    Px11FileBuilder builder(&header, 2);
    builder.setEPSGVersion(DBVersion::read(*db));
    builder.addDefaultUnits();
    builder.setProjectCRS(crs(23031), crs(4326));
    const std::size_t before = header.hc.coordinateReferenceSystemImplicitIdentification.size();
    EXPECT_EQ(builder.addEngineeringCRS(nullptr), 0);
    // A CRS of the wrong kind is refused like a null one, and the size check after it proves that
    // no half-written record stays behind.
    EXPECT_EQ(builder.addEngineeringCRS(crs(23031)), 0) << "not an engineering CRS";
    EXPECT_EQ(header.hc.coordinateReferenceSystemImplicitIdentification.size(), before);
    const std::int32_t number = builder.addEngineeringCRS(binGrid);
    ASSERT_GT(number, 0);

    TestSupport::TempFolder out;
    // The project CRSs have taken the numbers 1 to 3, so the bin grid becomes number 4, on which
    // the filter below depends.
    const std::string path = out.path("grid.p611");
    {
        App::TextStreamWriter writer(path);
        const Px11Export exporter(path, 2);
        EXPECT_TRUE(exporter.writeHeader(header.hc, writer));
        EXPECT_TRUE(writer.close());
    }
    // The lines of the bin grid CRS, in the order of the file: a user code
    // is not written as an EPSG code, and without one no source either.
    ASSERT_EQ(number, 4);
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(TestSupport::bytesOf(path))) {
        const auto fields = fieldsOf(line);
        // Field 5 holds the CRS number in the records wanted. Group 1 is left out because it
        // defines the units, where the same field is a unit number and a 4 would match as well.
        if (fields.size() > 5 && fields[0] == "HC" && fields[1] == "1" && fields[2] != "1" && fields[5] == "4")
            lines.push_back(line);
    }
    // The CRS code 40102 lies above the limit for EPSG codes, so its field is empty. The datum
    // code 9315 is the user's own too, but it lies below the limit and is written.
    const std::vector<std::string> expected = {
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source                  ,4,,NS-24 bin grid,,,,",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name                    ,4,,6,Engineering,NS-24 bin grid",
        "HC,1,4,8,Engineering Datum                                 ,4,9315,Seismic bin grid datum",
        "HC,1,6,0,Coordinate System                                 ,4,4400,Cartesian 2D CS. Axes\\u003A easting"
        "\\u002C northing (E\\u002CN). Orientations\\u003A east\\u002C north. UoM\\u003A m.,2,Cartesian,2",
        "HC,1,6,1,Coordinate System Axis 1                          ,4,1,1,Easting,east,E,1,metre",
        "HC,1,6,1,Coordinate System Axis 2                          ,4,2,2,Northing,north,N,1,metre",
    };
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(header.hc.engineeringDatumDetails.size(), 1u);
    EXPECT_EQ(header.hc.engineeringDatumDetails[0].crsNumber, 4);
}

// projinfo's WKT of the same EPSG definitions ------------------------------------

namespace {

// One parameter as projinfo prints it; the value is in the unit named beside it.
struct ProjinfoParameter {
    std::string name;
    double value = 0.0;
    std::string unit;
};

// Returns the WKT of a CRS or an operation. The kind must be given, since the two have separate
// code lists. The text is asked for on a single line because the callers search for pieces that
// span several elements, which line breaks would split.
std::string projinfoWKT(const std::string& tool, const std::string& code, bool operation)
{
    std::vector<std::string> args{tool, "-q"};
    if (operation) {
        args.push_back("-k");
        args.push_back("operation");
    }
    for (const char* a : {"-o", "WKT2_2019", "--single-line"})
        args.emplace_back(a);
    args.push_back("EPSG:" + code);
    const auto result = TestSupport::runTool(args);
    // Not fatal, as a fatal assertion cannot be used in a function that returns a value; after a
    // failure the callers work on whatever was printed.
    EXPECT_EQ(result.exitCode, 0) << code << ": " << result.err;
    return result.out;
}

// PARAMETER["name",value,XUNIT["unit",factor],ID["EPSG",code]] by code.
std::map<std::int32_t, ProjinfoParameter> projinfoParameters(const std::string& wkt)
{
    // The groups are name, value, unit and code. A parameter of another shape is not matched, and
    // the caller's comparison of the counts then shows it.
    static const std::regex pattern(
        R"re(PARAMETER\["([^"]*)",([-+0-9.eE]+),[A-Z]+UNIT\["([^"]*)",[^\]]*\],ID\["EPSG",(\d+)\]\])re");
    std::map<std::int32_t, ProjinfoParameter> parameters;
    for (std::sregex_iterator it(wkt.begin(), wkt.end(), pattern), end; it != end; ++it)
        parameters[std::stoi((*it)[4])] = {(*it)[1], std::stod((*it)[2]), (*it)[3]};
    return parameters;
}

// Sexagesimal DMS (DDD.MMSSsss), as EPSG stores some angles, in degrees.
double projinfoDegreesOf(double value, const std::string& unit)
{
    // For example, 323.013286728 means 323 degrees, 1 minute and 32.86728 seconds: 323 + 1/60 +
    // 32.86728/3600, or about 323.0257965 degrees. Values in other units pass unchanged.
    if (unit != "sexagesimal DMS")
        return value;
    // The parts are taken from the magnitude and the sign is put back at the end, since floor()
    // would move a negative value to the next larger whole degree.
    const double magnitude = std::fabs(value);
    const double whole = std::floor(magnitude);
    // The small addition catches minutes that binary fractions leave just below a whole number.
    // Without it 30 minutes could be read as 29 minutes and nearly 100 seconds, an error of 40
    // seconds.
    const double minutes = std::floor((magnitude - whole) * 100.0 + 1e-9);
    const double seconds = ((magnitude - whole) * 100.0 - minutes) * 100.0;
    const double degrees = whole + minutes / 60.0 + seconds / 3600.0;
    return value < 0 ? -degrees : degrees;
}

template <typename Entity>
void expectParametersAsProjinfo(const std::vector<const Entity*>& records,
                                const std::map<std::int32_t, ProjinfoParameter>& expected, const std::string& what)
{
    // Equal counts, together with the lookup of each code below, show that neither side has a
    // parameter the other lacks.
    ASSERT_EQ(records.size(), expected.size()) << what;
    for (const Entity* e : records) {
        // Projection and transformation records name this field differently; the choice is made at
        // compile time, so each record type needs only one of the two members.
        const std::int32_t code = [&] {
            if constexpr (requires { e->epsgCoordinateOperationParameterCode; })
                return e->epsgCoordinateOperationParameterCode;
            else
                return e->coordinateOperationParameterCode;
        }();
        const auto it = expected.find(code);
        ASSERT_NE(it, expected.end()) << what << " parameter " << code;
        EXPECT_EQ(e->parameterName, it->second.name) << what << " " << code;
        // projinfo writes angles in degrees and 15 significant digits.
        const double value = projinfoDegreesOf(e->parameterValue.getValue(), e->unitsOfMeasureName);
        // The tolerance is relative for values above 1 and absolute below: 5e-7 for a false
        // easting of 500000, and 1e-12 for a scale factor near 1.
        EXPECT_NEAR(value, it->second.value, 1e-12 * std::max(1.0, std::fabs(value))) << what << " " << code;
        // Sexagesimal values were turned into degrees for the comparison, so their unit name
        // differs from projinfo's by design.
        if (e->unitsOfMeasureName != "sexagesimal DMS") {
            EXPECT_EQ(e->unitsOfMeasureName, it->second.unit) << what << " " << code;
        }
    }
}

std::string projinfoLower(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// Returns the quoted name after the first keyword[" in the text, or an empty string when there is
// none. The keyword may contain an outer element, as in SOURCECRS[GEOGCRS, to pick one of several
// elements of the same kind.
std::string projinfoQuoted(const std::string& wkt, const std::string& keyword)
{
    const std::string open = keyword + "[\"";
    const std::size_t at = wkt.find(open);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + open.size();
    return wkt.substr(from, wkt.find('"', from) - from);
}

}  // namespace

TEST_F(Px11FileBuilderDB, ProjectedCRSAsProjinfo)
{
    const std::string tool = TestSupport::systemTool("projinfo");
    if (tool.empty())
        GTEST_SKIP() << "projinfo not installed";
    // The set varies what can go wrong: several projection methods, a CRS with northing before
    // easting (2193) and one in US survey feet (2263).
    for (int code : {23031, 27700, 31467, 2193, 2263}) {
        const std::string what = "EPSG:" + std::to_string(code);
        const std::string wkt = projinfoWKT(tool, std::to_string(code), false);
        CoordRefSys* projected = crs(code);
        ASSERT_NE(projected, nullptr) << what;
        Px11Header header;
        Px11FileBuilder builder(&header, 2);
        builder.setProjectCRS(projected, crs(4326));
        const std::int32_t ref = builder.getCRSRef(0);
        ASSERT_NE(ref, 0) << what;
        const auto& hc = header.hc;

        // Collects pointers to the records of one CRS, in file order. They point into the header's
        // own lists, so no record may be added while they are in use.
        const auto ofCRS = [&](const auto& list, std::int32_t crsRef) {
            std::vector<const std::decay_t<decltype(list.front())>*> found;
            for (const auto& e : list)
                if (e.crsNumber == crsRef)
                    found.push_back(&e);
            return found;
        };
        const auto identification = ofCRS(hc.coordinateReferenceSystemImplicitIdentification, ref);
        ASSERT_EQ(identification.size(), 1u) << what;
        EXPECT_EQ(identification[0]->crsName, projinfoQuoted(wkt, "PROJCRS")) << what;
        const auto base = ofCRS(hc.baseCRSDetails, ref);
        ASSERT_EQ(base.size(), 1u) << what;
        EXPECT_EQ(base[0]->baseCRSName, projinfoQuoted(wkt, "BASEGEOGCRS")) << what;
        // In the single-line text the ID of the base CRS stands directly before the conversion, so
        // including that keyword makes sure the code found is the base's and not that of some
        // other element.
        const std::string baseId = ",ID[\"EPSG\"," + std::to_string(base[0]->epsgBaseCRSCode) + "]],CONVERSION[";
        EXPECT_NE(wkt.find(baseId), std::string::npos) << what;

        // Datum and ellipsoid are recorded under the number of the base CRS; at this revision the
        // projected CRS has no copy of its own.
        const auto datum = ofCRS(hc.geodeticDatumDetails, base[0]->baseCRSNumber);
        ASSERT_EQ(datum.size(), 1u) << what;
        EXPECT_EQ(datum[0]->datumName, projinfoQuoted(wkt, "DATUM")) << what;
        const auto ellipsoid = ofCRS(hc.ellipsoidDetails, base[0]->baseCRSNumber);
        ASSERT_EQ(ellipsoid.size(), 1u) << what;
        static const std::regex ellipsoidPattern(R"re(ELLIPSOID\["([^"]*)",([0-9.]+),([0-9.]+),LENGTHUNIT\["([^"]*)")re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(wkt, m, ellipsoidPattern)) << what;
        EXPECT_EQ(ellipsoid[0]->ellipsoidName, m[1].str()) << what;
        EXPECT_NEAR(ellipsoid[0]->semiMajorAxisA, std::stod(m[2]), 1e-6) << what;
        EXPECT_NEAR(ellipsoid[0]->inverseFlattening1F, std::stod(m[3]), 1e-9) << what;
        EXPECT_EQ(ellipsoid[0]->unitsOfMeasureName, m[4].str()) << what;

        const auto projection = ofCRS(hc.projectionConversionDetails, ref);
        ASSERT_EQ(projection.size(), 1u) << what;
        EXPECT_EQ(projection[0]->projectionConversionName, projinfoQuoted(wkt, "CONVERSION")) << what;
        const auto method = ofCRS(hc.projectionConversionMethodDetails, ref);
        ASSERT_EQ(method.size(), 1u) << what;
        EXPECT_EQ(method[0]->coordinateOperationMethodName, projinfoQuoted(wkt, "METHOD")) << what;
        EXPECT_NE(wkt.find("ID[\"EPSG\"," + std::to_string(method[0]->epsgCoordinateOperationMethodCode) + "]]"),
                  std::string::npos)
            << what;
        expectParametersAsProjinfo(ofCRS(hc.projectionConversionParameterDetails, ref), projinfoParameters(wkt), what);

        // AXIS["name (abbreviation)",orientation,ORDER[n],...
        static const std::regex axisPattern(R"re(AXIS\["([^"(]*?) ?\(([^)]*)\)",(\w+),ORDER\[(\d)\])re");
        const auto axes = ofCRS(hc.coordinateAxisDetails, ref);
        std::size_t seen = 0;
        // Starts at the coordinate system of the projected CRS, so that only its axes are matched.
        // If the text has none, substr() throws and the test fails here.
        const std::string crsPart = wkt.substr(wkt.find("],CS["));
        for (std::sregex_iterator it(crsPart.begin(), crsPart.end(), axisPattern), end; it != end; ++it, ++seen) {
            ASSERT_LT(seen, axes.size()) << what;
            EXPECT_EQ(axes[seen]->coordinateOrder, std::stoi((*it)[4])) << what;
            EXPECT_EQ(axes[seen]->axisAbbreviation, (*it)[2].str()) << what;
            // projinfo writes directions and axis names in small letters and the header follows
            // the spelling of the database, so case is ignored.
            EXPECT_EQ(projinfoLower(axes[seen]->axisOrientation), (*it)[3].str()) << what;
            // WKT may give only the abbreviation, as in "(E)"; there is then no name to compare.
            if ((*it)[1].length() > 0) {
                EXPECT_EQ(projinfoLower(axes[seen]->axisName), (*it)[1].str()) << what;
            }
        }
        // The loop would also pass if the pattern matched fewer axes than the header holds; the
        // final count rules that out.
        EXPECT_EQ(seen, axes.size()) << what;
    }
}

TEST_F(Px11FileBuilderDB, TransformationsAsProjinfo)
{
    const std::string tool = TestSupport::systemTool("projinfo");
    if (tool.empty())
        GTEST_SKIP() << "projinfo not installed";
    struct Case {
        int projected;
        int operation;
    };
    // Three translations; seven Helmert parameters in arc-seconds and ppm.
    for (const Case c : {Case{23031, 1133}, Case{27700, 1314}}) {
        const std::string what = "EPSG:" + std::to_string(c.operation);
        const std::string wkt = projinfoWKT(tool, std::to_string(c.operation), true);
        Px11Header header;
        Px11FileBuilder builder(&header, 2);
        // Must come first: the transformation refers to its source and target by their CRS numbers
        // in the header.
        builder.setProjectCRS(crs(c.projected), crs(4326));
        const std::int32_t number = builder.addTransformation(operation(c.operation));
        ASSERT_EQ(number, 1) << what;
        const auto& hc = header.hc;
        ASSERT_EQ(hc.coordinateTransformationName.size(), 1u) << what;
        EXPECT_EQ(hc.coordinateTransformationName[0].transformationName,
                  projinfoQuoted(wkt, "COORDINATEOPERATION"))
            << what;
        static const std::regex accuracyPattern(R"re(OPERATIONACCURACY\[([0-9.]+)\])re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(wkt, m, accuracyPattern)) << what;
        EXPECT_DOUBLE_EQ(hc.coordinateTransformationName[0].transformationAccuracy.getValue(), std::stod(m[1]))
            << what;
        // at() turns a missing record into an exception, where plain indexing would read past the
        // end.
        const auto& details = hc.coordinateTransformationDetails.at(0);
        EXPECT_EQ(details.sourceCRSName, projinfoQuoted(wkt, "SOURCECRS[GEOGCRS")) << what;
        EXPECT_EQ(details.targetCRSName, projinfoQuoted(wkt, "TARGETCRS[GEOGCRS")) << what;
        // The three closing brackets end the ID, the CRS and the source element, so the code found
        // can only be that of the source CRS.
        EXPECT_NE(wkt.find("ID[\"EPSG\"," + std::to_string(details.sourceCRSEPSGCode) + "]]],TARGETCRS"),
                  std::string::npos)
            << what;
        const auto& method = hc.coordinateTransformationMethodDetails.at(0);
        EXPECT_EQ(method.coordinateOperationMethodName, projinfoQuoted(wkt, "METHOD")) << what;
        EXPECT_NE(wkt.find("ID[\"EPSG\"," + std::to_string(method.coordinateOperationMethodCode) + "]],PARAMETER"),
                  std::string::npos)
            << what;
        // The header holds a single transformation, so all its parameter records are taken without
        // a filter by number.
        std::vector<const HC_TransformationParameterDetails*> parameters;
        for (const auto& e : hc.transformationParameterDetails)
            parameters.push_back(&e);
        expectParametersAsProjinfo(parameters, projinfoParameters(wkt), what);
    }
}
