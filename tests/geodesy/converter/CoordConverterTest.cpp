/*
 * Tests converting coordinate rows between two coordinate reference systems, in both directions,
 * along with how cells are read, formatted and reported. One shared set of parameter files is cut
 * from a reference database before the first test, and without that database the tests are
 * skipped. A test builds its own converter on one of the files, so settings and coordinates do not
 * leak from one test to another. The usual path is to choose the CRS pair, parse text rows into
 * stored coordinates, convert, then format the result back to text. Expected positions come from
 * PROJ command line tools, quoted beside the cases that use them.
 */
#include "geodesy/converter/CoordConverter.h"

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Domain::Coord;
using Domain::CoordConverter;
using Domain::CoordStr;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

constexpr EntityType kCRS = EntityType::CRS;
constexpr EntityType kOp = EntityType::CoordOp;

// Geodetic parameter files made once from the set-up's reference database,
// in a temporary folder: the project pair (WGS 84, two UTM CRSs and the
// ED50 to WGS 84 transformation 1133), and smaller files for the default
// choices, a missing transformation and US survey feet.
class ConverterFiles {
public:
    // Returns false only when the reference database is absent or cannot be opened, which the
    // fixture turns into skipped tests. A failed import does not change the result: it is recorded
    // as a test failure inside write().
    bool make()
    {
        const std::string reference = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        // With an error code argument the check does not throw on a file system error; it gives
        // false, which ends in a skip as a missing file does.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(reference, ec))
            return false;
        Domain::EPSG::installBuiltInRowsPopulator();
        auto source = EPSG_DB::openReferenceDB(reference, folder.str());
        if (source->hasError())
            return false;
        // The type goes with each code because CRSs and operations are numbered separately. A
        // projected CRS brings its base along: 4230 is not asked for here, yet the tests find it
        // in this file because 23031 rests on it.
        project = write(*source, "project.gpf", {{4326, kCRS}, {32631, kCRS}, {23031, kCRS}, {1133, kOp}});
        geographicOnly = write(*source, "geographic.gpf", {{4326, kCRS}, {4230, kCRS}});
        // Holds 23031 and, through it, 4230, so the default choice has to work without 4326.
        noWGS84 = write(*source, "nowgs84.gpf", {{23031, kCRS}});
        // Same datums as the project file but without an operation between them, so a conversion
        // from 4326 to 23031 has to fail here.
        unlinked = write(*source, "unlinked.gpf", {{4326, kCRS}, {23031, kCRS}});
        usFeet = write(*source, "usfeet.gpf", {{2249, kCRS}});
        // The order matters: 1133 goes in before 1311, and a converter without a project operation
        // is expected to take 1133.
        choices = write(*source, "choices.gpf",
                        {{4326, kCRS}, {32631, kCRS}, {23031, kCRS}, {1133, kOp}, {1311, kOp}});
        return true;
    }

    TestSupport::TempFolder folder;
    std::string project;
    std::string geographicOnly;
    std::string noWGS84;
    std::string unlinked;
    std::string usFeet;
    std::string choices;  // ED50 to WGS 84 by 1133 and by 1311

private:
    // Copies the listed entities into a new working database and returns its path. The database
    // handle is local, so it is released on return, before a converter opens the same path.
    std::string write(EPSG_DB& source, const std::string& name,
                      std::initializer_list<std::pair<int, EntityType>> entities)
    {
        const std::string path = folder.path(name);
        auto target = EPSG_DB::openWorkingDB(path, folder.str(), false);
        Domain::EPSG::Importer importer(&source, target.get());
        // A successful import returns the code it was asked for. An ASSERT macro cannot be used in
        // a function that returns a value, so after a failure the loop goes on and the path is
        // still returned.
        for (const auto& [code, type] : entities)
            EXPECT_EQ(importer.importEntity(code, type), code) << name << " " << code;
        return path;
    }
};

// Holds the files shared by the whole suite. They are made once because each one needs imports
// from the reference database; tests treat them as read-only.
class CoordConverterTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. A failed make() leaves the pointer null, and
    // SetUp() reads that as the sign to skip.
    static void SetUpTestSuite()
    {
        files = new ConverterFiles;
        if (!files->make()) {
            delete files;
            files = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        // Deleting a null pointer does nothing, so this also holds when the set-up gave up.
        delete files;
        files = nullptr;
    }
    // A skip raised here keeps the test body from running, which is why the tests use the files
    // pointer without checking it.
    void SetUp() override
    {
        if (files == nullptr)
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
    }

    // The project file with CRS 1 and CRS 2 set.
    std::unique_ptr<CoordConverter> projectConverter(int source, int target)
    {
        // A target of 0 leaves CRS 2 unselected, which the refusal test relies on. The check for
        // an initialisation error is not fatal, so the converter is returned either way.
        auto converter = std::make_unique<CoordConverter>(files->project, files->folder.str());
        EXPECT_FALSE(converter->initError());
        converter->setSourceCRS(source);
        converter->setTargetCRS(target);
        return converter;
    }

    // Static because the suite's set-up and tear-down are static and run without a fixture object;
    // googletest creates a new fixture for every test.
    static ConverterFiles* files;
};

ConverterFiles* CoordConverterTest::files = nullptr;

// Gives a nested brace list a definite type, so that {{"52", "3", "", ""}} is read as one row. The
// cells stand in the order latitude, longitude, easting, northing, and an empty text means no
// value.
std::vector<CoordStr> rowsOf(std::initializer_list<CoordStr> rows)
{
    return rows;
}

TEST_F(CoordConverterTest, ChoosesTheDefaultPairAndListsEveryCRS)
{
    struct Case {
        const char* label;
        // A pointer to member lets the table name a file as data; it is applied to the shared
        // object inside the loop.
        std::string ConverterFiles::*file;
        int source;
        int target;
    };
    // Where several CRSs qualify, the lower code wins, not the one imported first. The project
    // file received 32631 before 23031, yet 23031 becomes CRS 2; the geographic file received 4326
    // before 4230, yet 4230 becomes CRS 1.
    const Case cases[] = {
        {"WGS 84 to the first projected CRS", &ConverterFiles::project, 4326, 23031},
        {"no projected CRS: the first two", &ConverterFiles::geographicOnly, 4230, 4326},
        {"no WGS 84: the projected CRS's base", &ConverterFiles::noWGS84, 4230, 23031},
        {"a single CRS: no CRS 2", &ConverterFiles::usFeet, 4269, 2249},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CoordConverter converter(files->*c.file, files->folder.str());
        ASSERT_FALSE(converter.initError());
        EXPECT_EQ(converter.sourceCRSCode(), c.source);
        EXPECT_EQ(converter.targetCRSCode(), c.target);
    }
    CoordConverter converter(files->project, files->folder.str());
    std::vector<int> codes;
    for (const auto& summary : converter.crsSummaries())
        codes.push_back(summary.code);
    // Comparing whole vectors also fixes the order: ascending by code, whatever the import order
    // was.
    EXPECT_EQ(codes, (std::vector<int>{4230, 4326, 23031, 32631}));
    // The starting settings are decimal degrees and metric lengths. Other tests count on them
    // wherever they set neither, and no report exists before a conversion has succeeded.
    EXPECT_EQ(converter.degreeFormat, 0);
    EXPECT_TRUE(converter.metric);
    EXPECT_FALSE(converter.reportAvailable());
}

TEST_F(CoordConverterTest, AFileThatCannotBeReadSetsTheInitError)
{
    // Two different failures are covered: a path where no file exists, and below it a file that
    // exists but holds plain text. Both must show up in initError() and not as an exception from
    // the constructor.
    CoordConverter missing(files->folder.path("missing.gpf"), files->folder.str());
    EXPECT_TRUE(missing.initError());
    const std::string foreign = files->folder.file("foreign.gpf", "not a database");
    CoordConverter notEPSG(foreign, files->folder.str());
    EXPECT_TRUE(notEPSG.initError());
}

// References:
//   echo "52 3" | cs2cs -f %.3f EPSG:4326 EPSG:32631
//   echo "3 52" | cs2cs -f %.3f +proj=longlat +datum=WGS84 +to +proj=utm +zone=31
//        +ellps=intl +towgs84=-87,-98,-121
//   echo "500000 5761000" | cs2cs -f %.9f +proj=utm +zone=31 +ellps=intl
//        +towgs84=-87,-98,-121 +to +proj=longlat +datum=WGS84
TEST_F(CoordConverterTest, ConvertsLikeCs2cs)
{
    struct Case {
        const char* label;
        int source;
        int target;
        int degreeFormat;
        CoordStr input;
        CoordStr expected;  // the target row; empty texts are not compared
    };
    // Longitude 3 is the central meridian of zone 31, so the first easting is exactly the false
    // easting of 500000. The last two rows are the same point in both formats: for longitude
    // 2.9986414, 0.9986414 x 60 = 59.918484 gives 59 minutes, and 0.918484 x 60 gives 55.109
    // seconds.
    const Case cases[] = {
        {"WGS 84 to UTM 31N", 4326, 32631, 0, {"52", "3", "", ""}, {"52.0000000", "3.0000000", "500000.000", "5761038.213"}},
        {"WGS 84 to ED50 UTM 31N through 1133", 4326, 23031, 0, {"52", "3", "", ""}, {"", "", "500093.276", "5761248.661"}},
        {"ED50 UTM 31N to WGS 84", 23031, 4326, 0, {"", "", "500000", "5761000"}, {"51.9977643", "2.9986414", "", ""}},
        {"ED50 UTM 31N to WGS 84 in DMSH", 23031, 4326, 1, {"", "", "500000", "5761000"},
         {"051\u00B0 59' 51.952\"N", "002\u00B0 59' 55.109\"E", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto converter = projectConverter(c.source, c.target);
        // Has to be set before parsing, since the format decides how angle cells are read as well
        // as how they are written.
        converter->degreeFormat = c.degreeFormat;
        std::string error;
        ASSERT_TRUE(converter->parseSourceCoordinates(rowsOf({c.input}), error)) << error;
        ASSERT_TRUE(converter->convertForward(error)) << error;
        std::vector<CoordStr> out;
        converter->formatTargetCoordinates(out);
        ASSERT_EQ(out.size(), 1u);
        // Pairs each expected text with the actual one, so a single loop can compare the four
        // columns and pass over those a case leaves empty.
        const std::pair<std::string, std::string> texts[] = {{c.expected.latitude, out[0].latitude},
                                                             {c.expected.longitude, out[0].longitude},
                                                             {c.expected.easting, out[0].easting},
                                                             {c.expected.northing, out[0].northing}};
        for (const auto& [expected, actual] : texts) {
            if (!expected.empty()) {
                EXPECT_EQ(actual, expected);
            }
        }
        EXPECT_TRUE(converter->reportAvailable());
        EXPECT_TRUE(converter->lastForward());
        // The report carries the CRSs in the direction of the conversion, so after a forward run
        // its source is CRS 1.
        EXPECT_EQ(converter->reportSourceCRS()->code, c.source);
        EXPECT_EQ(converter->reportTargetCRS()->code, c.target);
    }
}

TEST_F(CoordConverterTest, ProjectedInputShowsItsLatitudeAndLongitudeAndConvertsBack)
{
    auto converter = projectConverter(23031, 4326);
    std::string error;
    // Only the grid values are given; converting also fills in the geographic position of the
    // source row, which is read back below.
    ASSERT_TRUE(converter->parseSourceCoordinates(rowsOf({{"", "", "500000", "5761000"}}), error));
    ASSERT_TRUE(converter->convertForward(error)) << error;
    std::vector<CoordStr> source;
    converter->formatSourceCoordinates(source);
    // The ED50 position of the grid point (cs2cs +proj=utm +zone=31
    // +ellps=intl +to +proj=longlat +ellps=intl).
    EXPECT_EQ(source[0].latitude, "51.9985797");
    // The source row stays on its own datum. Its latitude of 51.9985797 differs from the WGS 84
    // result of 51.9977643 for the same point by about 0.0008 degrees, roughly 90 m, so a mix-up
    // of the two sides would be noticed.
    EXPECT_EQ(source[0].longitude, "3.0000000");
    EXPECT_EQ(source[0].easting, "500000.000");

    // Back from the texts shown, which carry 7 decimals (about 1 cm).
    std::vector<CoordStr> target;
    converter->formatTargetCoordinates(target);
    ASSERT_TRUE(converter->parseTargetCoordinates(target, error)) << error;
    ASSERT_TRUE(converter->convertBackward(error)) << error;
    EXPECT_FALSE(converter->lastForward());
    // Going backward the report starts from CRS 2, hence 4326 although CRS 1 is 23031.
    EXPECT_EQ(converter->reportSourceCRS()->code, 4326);
    ASSERT_EQ(converter->sourceCoords().size(), 1u);
    // Rounding to 7 decimals shifts a latitude by at most half the last digit, about 6 mm on the
    // ground, so the round trip fits within 0.01 m.
    EXPECT_NEAR(converter->sourceCoords()[0].easting, 500000.0, 0.01);
    EXPECT_NEAR(converter->sourceCoords()[0].northing, 5761000.0, 0.01);
}

TEST_F(CoordConverterTest, IncompleteRowsGiveEmptyRowsThatKeepTheSidesAligned)
{
    auto converter = projectConverter(4326, 32631);
    std::string error;
    ASSERT_TRUE(converter->parseSourceCoordinates(
        rowsOf({{"", "", "", ""}, {"52", "", "", ""}, {"52", "3", "", ""}}), error));
    // Incomplete rows do not make the conversion fail: it returns true and lists them in
    // failedRows().
    ASSERT_TRUE(converter->convertForward(error)) << error;
    std::vector<CoordStr> out;
    converter->formatTargetCoordinates(out);
    ASSERT_EQ(out.size(), 3u);
    for (int row = 0; row < 2; ++row) {
        // Joining the four cells and comparing with an empty text checks them all at once.
        EXPECT_EQ(out[row].latitude + out[row].longitude + out[row].easting + out[row].northing, "") << row;
    }
    EXPECT_EQ(out[2].easting, "500000.000");
    // Half a pair is marked at its missing value; the empty row is not.
    ASSERT_EQ(converter->failedRows().size(), 1u);
    // Row and column count from 0 here, while the message counts rows from 1: index 1 is reported
    // as "row 2". Columns run latitude 0, longitude 1, easting 2, northing 3.
    EXPECT_EQ(converter->failedRows()[0].row, 1);
    EXPECT_EQ(converter->failedRows()[0].column, 1);
    EXPECT_EQ(converter->failedRows()[0].text, "Coordinate Reference System 1, row 2: Longitude is missing");

    // A projected side without its easting or northing is incomplete too,
    // whatever latitude it shows.
    auto backward = projectConverter(32631, 4326);
    // Latitude and longitude are complete, but the side is projected, so only easting and northing
    // count as its input.
    ASSERT_TRUE(backward->parseSourceCoordinates(rowsOf({{"52", "3", "500000", ""}}), error));
    ASSERT_TRUE(backward->convertForward(error)) << error;
    EXPECT_FALSE(backward->targetCoords()[0].hasLatitude);
    ASSERT_EQ(backward->failedRows().size(), 1u);
    EXPECT_EQ(backward->failedRows()[0].column, 3);
    EXPECT_EQ(backward->failedRows()[0].text, "Coordinate Reference System 1, row 1: Northing is missing");
}

TEST_F(CoordConverterTest, FormatsAndReadsAnglesInBothFormats)
{
    // One angle with its text in format 0, decimal degrees, and in format 1, degrees, minutes,
    // seconds and a hemisphere letter.
    struct Case {
        double degrees;
        Utils::AngleAxis axis;
        const char* decimal;
        const char* dmsh;
    };
    // For -0.1278 the sign becomes the letter W, 0.1278 x 60 = 7.668 gives 7 minutes, and 0.668 x
    // 60 gives 40.080 seconds. The value 2.9999999 is 0.00036 seconds short of 3 degrees: seven
    // decimals still show that, three decimals of a second do not, so the two texts differ.
    const Case cases[] = {
        {51.5074, Utils::AngleAxis::Latitude, "51.5074000", "051\u00B0 30' 26.640\"N"},
        {-0.1278, Utils::AngleAxis::Longitude, "-0.1278000", "000\u00B0 07' 40.080\"W"},
        {-33.5, Utils::AngleAxis::Latitude, "-33.5000000", "033\u00B0 30' 00.000\"S"},
        // Seconds that round to 60 carry into minutes and degrees.
        {10.999999999, Utils::AngleAxis::Latitude, "11.0000000", "011\u00B0 00' 00.000\"N"},
        {2.9999999, Utils::AngleAxis::Longitude, "2.9999999", "003\u00B0 00' 00.000\"E"},
        {-179.5, Utils::AngleAxis::Longitude, "-179.5000000", "179\u00B0 30' 00.000\"W"},
        // A tiny negative value is written without a minus sign or S.
        {-1e-9, Utils::AngleAxis::Latitude, "0.0000000", "000\u00B0 00' 00.000\"N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimal);
        // The converter works in radians; degrees appear only in the texts and in this table.
        const double radians = c.degrees * DEG_TO_RAD;
        EXPECT_EQ(CoordConverter::formatAngle(radians, c.axis, 0), c.decimal);
        EXPECT_EQ(CoordConverter::formatAngle(radians, c.axis, 1), c.dmsh);
        // Each text reads back to the value it shows.
        for (int format = 0; format < 2; ++format) {
            const std::string text = CoordConverter::formatAngle(radians, c.axis, format);
            double back = 0.0;
            ASSERT_TRUE(CoordConverter::parseAngle(text, c.axis, format, back)) << text;
            // The comparison is made on texts and not on numbers, because formatting has already
            // dropped the digits beyond the last one shown.
            EXPECT_EQ(CoordConverter::formatAngle(back, c.axis, format), text);
        }
    }
    // Decimal texts may carry blanks and an exponent; DMSH letters may be
    // lower case, and a 16-character text without letter is positive.
    const std::pair<const char*, double> readable[] = {
        {" 12.5 ", 12.5},
        {"1.25e1", 12.5},
        {"012\u00B0 30' 00.000\"s", -12.5},
        {"012\u00B0 30' 00.000\"", 12.5},
    };
    for (const auto& [text, degrees] : readable) {
        double radians = 0.0;
        // The minute mark occurs only in the DMSH texts of this table, so it is enough to pick the
        // format.
        const int format = std::string(text).find('\'') == std::string::npos ? 0 : 1;
        ASSERT_TRUE(CoordConverter::parseAngle(text, Utils::AngleAxis::Latitude, format, radians)) << text;
        EXPECT_NEAR(radians * RAD_TO_DEG, degrees, 1e-12) << text;
    }
}

// A cell that cannot be read is not read as 0: its value stays absent and
// the cell is listed, naming side, row and column; the other rows and the
// row's other cells are read.
TEST_F(CoordConverterTest, UnreadableCellsAreListedAndTheRestRead)
{
    struct Case {
        const char* label;
        int degreeFormat;
        CoordStr badRow;
        const char* error;
    };
    // A cell must be readable as a whole: "500000m" is not cut down to 500000, and 60 minutes are
    // refused instead of being carried into the next degree. The example in a DMSH message follows
    // the axis, with N for a latitude and E for a longitude. The range check is strict, so 0.001
    // seconds beyond 90 degrees is already too far.
    const Case cases[] = {
        {"a word", 0, {"abc", "3", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"abc\" is not a number"},
        {"a decimal comma", 0, {"52", "3,5", "", ""},
         "Coordinate Reference System 1, row 2, column Longitude: \"3,5\" is not a number"},
        {"a DMS text in decimal format", 0, {"051\u00B0 30' 26.640\"N", "3", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"051\u00B0 30' 26.640\"N\" is not a number"},
        {"a decimal text in DMSH format", 1, {"52.5", "", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"52.5\" is not a DMSH text such as "
         "051\u00B0 30' 26.640\"N"},
        {"sixty minutes", 1, {"", "003\u00B0 60' 00.000\"E", "", ""},
         "Coordinate Reference System 1, row 2, column Longitude: \"003\u00B0 60' 00.000\"E\" is not a DMSH "
         "text such as 002\u00B0 59' 55.109\"E"},
        {"a longitude letter on a latitude", 1, {"051\u00B0 30' 26.640\"E", "", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"051\u00B0 30' 26.640\"E\" is not a DMSH "
         "text such as 051\u00B0 30' 26.640\"N"},
        {"letters in the degrees", 1, {"0x1\u00B0 30' 26.640\"N", "", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"0x1\u00B0 30' 26.640\"N\" is not a DMSH "
         "text such as 051\u00B0 30' 26.640\"N"},
        {"an easting with a unit", 0, {"", "", "500000m", "1"},
         "Coordinate Reference System 1, row 2, column Easting: \"500000m\" is not a number"},
        {"a latitude beyond the pole", 0, {"95", "3", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"95\" is out of range: a latitude is from -90 to "
         "90 degrees"},
        {"a longitude beyond the antimeridian", 0, {"52", "-182.44", "", ""},
         "Coordinate Reference System 1, row 2, column Longitude: \"-182.44\" is out of range: a longitude is from "
         "-180 to 180 degrees"},
        {"a DMSH latitude beyond the pole", 1, {"090\u00B0 00' 00.001\"S", "", "", ""},
         "Coordinate Reference System 1, row 2, column Latitude: \"090\u00B0 00' 00.001\"S\" is out of range: a "
         "latitude is from -90 to 90 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto converter = projectConverter(32631, 4326);
        converter->degreeFormat = c.degreeFormat;
        std::string error;
        // The bad row sits between two good ones, which shows that reading goes on after it. The
        // call still returns true: an unreadable cell is listed as a problem and does not fail the
        // parse.
        ASSERT_TRUE(converter->parseSourceCoordinates(rowsOf({{"", "", "1", "2"}, c.badRow, {"", "", "3", "4"}}),
                                                      error));
        ASSERT_EQ(converter->sourceProblems().size(), 1u);
        const Domain::CoordProblem& problem = converter->sourceProblems()[0];
        EXPECT_EQ(problem.text, c.error);
        EXPECT_EQ(problem.side, 1);
        EXPECT_EQ(problem.row, 1);
        ASSERT_EQ(converter->sourceCoords().size(), 3u);
        const Coord& bad = converter->sourceCoords()[1];
        // The flags stand in column order, so the problem's column number picks the flag of the
        // very cell that was refused.
        const bool given[4] = {bad.hasLatitude, bad.hasLongitude, bad.hasEasting, bad.hasNorthing};
        EXPECT_FALSE(given[problem.column]);
        EXPECT_EQ(converter->sourceCoords()[2].easting, 3.0);
    }
    // The second side is named as such, and a later parse forgets the list.
    auto converter = projectConverter(32631, 4326);
    std::string error;
    ASSERT_TRUE(converter->parseTargetCoordinates(rowsOf({{"x", "", "", ""}}), error));
    ASSERT_EQ(converter->targetProblems().size(), 1u);
    EXPECT_EQ(converter->targetProblems()[0].text,
              "Coordinate Reference System 2, row 1, column Latitude: \"x\" is not a number");
    // Parsing replaces the side's list of problems, so a corrected row leaves none behind.
    ASSERT_TRUE(converter->parseTargetCoordinates(rowsOf({{"1", "2", "", ""}}), error));
    EXPECT_TRUE(converter->targetProblems().empty());
}

TEST_F(CoordConverterTest, MetricTextsAreConvertedFromAndToTheAxisUnit)
{
    // This file's default pair already has 2249 as CRS 2, so no CRS needs to be set.
    CoordConverter converter(files->usFeet, files->folder.str());
    ASSERT_EQ(converter.targetCRSCode(), 2249);
    std::string error;
    ASSERT_TRUE(converter.parseTargetCoordinates(rowsOf({{"", "", "1000", "-1000"}}), error));
    // One US survey foot is 1200/3937 m.
    EXPECT_NEAR(converter.targetCoords()[0].easting, 1000.0 * 3937.0 / 1200.0, 1e-9);
    EXPECT_NEAR(converter.targetCoords()[0].northing, -1000.0 * 3937.0 / 1200.0, 1e-9);
    std::vector<CoordStr> out;
    converter.formatTargetCoordinates(out);
    // Formatting turns the stored feet back into metres, so the texts typed in come out again with
    // three decimals.
    EXPECT_EQ(out[0].easting, "1000.000");
    EXPECT_EQ(out[0].northing, "-1000.000");

    // Unticked, the same texts are feet as they stand; the stored feet now
    // show as such.
    converter.metric = false;
    // Changing the setting leaves the stored coordinates alone and affects only texts written or
    // read afterwards: 1000 m are stored as 1000 x 3937 / 1200 feet and now show as 3280.833.
    converter.formatTargetCoordinates(out);
    EXPECT_EQ(out[0].easting, "3280.833");
    // The blank northing is no error for the parser; the easting is stored on its own.
    ASSERT_TRUE(converter.parseTargetCoordinates(rowsOf({{"", "", "1000", ""}}), error));
    EXPECT_EQ(converter.targetCoords()[0].easting, 1000.0);
}

TEST_F(CoordConverterTest, RefusesWhatCannotBeConverted)
{
    // A side without CRS: nothing is parsed or converted.
    auto converter = projectConverter(4326, 0);
    EXPECT_EQ(converter->targetCRSCode(), 0);
    EXPECT_FALSE(converter->isTargetProjected());
    std::string error;
    EXPECT_FALSE(converter->parseTargetCoordinates(rowsOf({{"1", "2", "", ""}}), error));
    EXPECT_EQ(error, CoordConverter::SELECT_BOTH_CRS);
    // Parsing needs a CRS only on its own side, so CRS 1 can still be read while CRS 2 is unset.
    ASSERT_TRUE(converter->parseSourceCoordinates(rowsOf({{"52", "3", "", ""}}), error));
    // Cleared so that the next check sees a text set by the conversion and not one left over from
    // the parse.
    error.clear();
    EXPECT_FALSE(converter->convertForward(error));
    EXPECT_EQ(error, "Please select both coordinate reference systems.");
    EXPECT_FALSE(converter->convertBackward(error));
    EXPECT_FALSE(converter->reportAvailable());
    // A code the file does not hold selects nothing, and the CRS code remains 0.
    converter->setTargetCRS(9999);  // not in the file
    EXPECT_EQ(converter->targetCRSCode(), 0);

    // No transformation links ED50 with WGS 84: the chain's own reason.
    CoordConverter unlinked(files->unlinked, files->folder.str());
    ASSERT_EQ(unlinked.sourceCRSCode(), 4326);
    ASSERT_EQ(unlinked.targetCRSCode(), 23031);
    ASSERT_TRUE(unlinked.parseSourceCoordinates(rowsOf({{"52", "3", "", ""}}), error));
    error.clear();
    EXPECT_FALSE(unlinked.convertForward(error));
    EXPECT_FALSE(error.empty());
    // The reason must differ from the point message: here the whole pair cannot be converted, not
    // a single row, and so no target rows are produced either.
    EXPECT_NE(error, CoordConverter::POINT_FAILED);
    EXPECT_TRUE(unlinked.targetCoords().empty());
    EXPECT_FALSE(unlinked.reportAvailable());

    // A point that cannot be projected stops the conversion: the points
    // before it stay converted, the later ones are not reached.
    auto failing = projectConverter(4326, 32631);
    // A quarter turn from the zone's meridian the projection has no value.
    ASSERT_TRUE(failing->parseSourceCoordinates(rowsOf({{"52", "3", "", ""}, {"0", "93", "", ""}, {"53", "3", "", ""}}),
                                                error));
    error.clear();
    EXPECT_FALSE(failing->convertForward(error));
    EXPECT_EQ(error, CoordConverter::POINT_FAILED);
    // Only the row before the failing one is kept. Target rows are therefore fewer than source
    // rows after a failure, and code pairing them by index must allow for that.
    ASSERT_EQ(failing->targetCoords().size(), 1u);
    // echo "52 3" | cs2cs -f "%.3f" EPSG:4326 EPSG:32631
    EXPECT_NEAR(failing->targetCoords()[0].easting, 500000.000, 0.001);
    // One point did convert, but a conversion that stopped halfway offers no report.
    EXPECT_FALSE(failing->reportAvailable());
    // A later conversion starts afresh.
    ASSERT_TRUE(failing->parseSourceCoordinates(rowsOf({{"52", "3", "", ""}, {"53", "3", "", ""}}), error));
    EXPECT_TRUE(failing->convertForward(error)) << error;
    ASSERT_EQ(failing->targetCoords().size(), 2u);
    // echo "53 3" | cs2cs -f "%.3f" EPSG:4326 EPSG:32631
    EXPECT_NEAR(failing->targetCoords()[1].northing, 5872270.528, 0.001);
    EXPECT_TRUE(failing->failedRows().empty());
}

// Between the project's CRSs the project's transformation converts, not the
// first one the file lists; the pair's operation can be asked beforehand.
// References (the ED50 position of 500000 5761000 in UTM 31N, then):
//   cct $(projinfo urn:ogc:def:coordinateOperation:EPSG::1311 -o PROJ --single-line)
//   cct <1133> | cct -I <1311>   (the round trip through WGS 84)
TEST_F(CoordConverterTest, TheProjectsOperationConvertsBetweenItsCRSs)
{
    // Sets the pair, converts the same grid point and returns "latitude longitude". The test of
    // out for emptiness is needed because the EXPECT checks above it do not stop the lambda when a
    // conversion fails.
    const auto convert = [](CoordConverter& converter, int source, int target) {
        converter.setSourceCRS(source);
        converter.setTargetCRS(target);
        std::string error;
        EXPECT_TRUE(converter.parseSourceCoordinates(rowsOf({{"", "", "500000", "5761000"}}), error)) << error;
        EXPECT_TRUE(converter.convertForward(error)) << error;
        std::vector<CoordStr> out;
        converter.formatTargetCoordinates(out);
        return out.empty() ? std::string() : out[0].latitude + " " + out[0].longitude;
    };
    // Asks for the pair's operations without converting anything. Codes and flag are joined into
    // one text, such as "1133 1311 project", so one comparison covers the steps, their order and
    // whether they are the project's choice.
    const auto operation = [](const CoordConverter& converter) {
        std::vector<Domain::TransformationSummary> steps;
        bool projects = false;
        std::string error;
        EXPECT_TRUE(converter.pairOperations(steps, projects, error)) << error;
        std::string text;
        for (const auto& step : steps)
            text += std::to_string(step.operation.code) + " ";
        return text + (projects ? "project" : "other");
    };
    CoordConverter converter(files->choices, files->folder.str());
    ASSERT_FALSE(converter.initError());
    EXPECT_EQ(convert(converter, 23031, 4326), "51.9977643 2.9986414") << "without a choice the first listed, 1133";
    EXPECT_EQ(operation(converter), "1133 other");

    // The project names 32631 as its second CRS, yet its operation is expected between 23031 and
    // 4326 too: what counts is the change from ED50 to WGS 84, not the exact pair of codes.
    Domain::ProjectOperation project;
    project.primaryCRS = 23031;
    project.secondaryCRS = 32631;
    project.transformation = 1311;
    converter.setProjectOperation(project);
    // Compared with 1133 the position moves by 0.0000043 degrees in latitude and 0.0000196 in
    // longitude, on the order of a metre, which is enough to tell the two operations apart in the
    // text.
    EXPECT_EQ(convert(converter, 23031, 4326), "51.9977686 2.9986610");
    EXPECT_EQ(operation(converter), "1311 project");
    EXPECT_TRUE(converter.reportProjectOperation());
    converter.setSourceCRS(32631);
    converter.setTargetCRS(23031);
    EXPECT_EQ(operation(converter), "1311 project") << "either direction";
    // 4326 and 32631 share the WGS 84 datum, so the list of steps is empty and the project flag
    // stays false.
    converter.setSourceCRS(4326);
    converter.setTargetCRS(32631);
    EXPECT_EQ(operation(converter), "other") << "no datum change";

    // Through WGS 84 between two CRSs on ED50: out by 1133, back by 1311.
    project.secondaryCRS = 4230;
    // The direct transformation is set back to 0, and the two WGS 84 operations below describe the
    // route instead, one for each CRS of the project.
    project.transformation = 0;
    project.throughWGS84 = true;
    project.primaryWGS84Operation = 1133;
    project.secondaryWGS84Operation = 1311;
    converter.setProjectOperation(project);
    // Both CRSs are on ED50, so without the detour the result would be 51.9985797 3.0000000. The
    // remaining 0.0000043 and 0.0000196 degrees are the difference between the two operations,
    // which proves that both steps were really applied.
    EXPECT_EQ(convert(converter, 23031, 4230), "51.9985754 2.9999804");
    EXPECT_EQ(operation(converter), "1133 1311 project");
}

}  // namespace
