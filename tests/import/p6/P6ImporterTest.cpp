/*
 * Checks the import of bin grids, node extents and survey perimeters from P6/98 and P6/11 files.
 * Most tests run importFile() on a fixture or on an altered copy in a temporary folder, then ask
 * the importer for its results or its exact error text. Others fill a Px11Header in memory and
 * hand it to importPx11Header(), which needs no file. The function that opens P6/11 files is
 * shared by all importers, so the test that replaces it has to put the former one back. Fitting a
 * grid to a project's CRS and unit is a separate step, checked through fitToProjectFrame().
 */
#include "import/p6/P6Importer.h"

#include "px/header/Px11HeaderRecords.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace P6ImporterTest {

using Domain::P6Importer;

std::string p6Fixture(const std::string& name)
{
    return TestSupport::testDataDir() + "/p6/" + name;
}

// Gives the numbers in node order, so one comparison shows both which positions were kept and
// their sequence. A position left out shows as a gap, as in 1, 2, 4, 5.
std::vector<std::int32_t> pointNumbers(const Domain::SurveyPerimeter& perimeter)
{
    std::vector<std::int32_t> numbers;
    for (const Domain::SurveyPerimeterNode& node : perimeter.nodes)
        numbers.push_back(node.number);
    return numbers;
}

TEST(P6Importer, DetectsTheFormatFromTheFirstLine)
{
    TestSupport::TempFolder temp;
    const std::string p698 = TestSupport::bytesOf(p6Fixture("defaults.p698"));
    const std::string p190 = TestSupport::bytesOf(TestSupport::testDataDir() + "/ukooa/wgs84_utm31.p190");
    struct Case {
        const char* label;
        std::string bytes;
        bool imported;
        std::string error;  // after the file's name
    };
    // Starts with the closing quote of the quoted first record, so each row supplies the text up
    // to that quote. An empty first record is therefore quoted as "".
    const std::string notFirst =
        "\" is not the first record of a P6/98 file (H0100) or a P6/11 file (OGP, IOGP).";
    // An identification line makes a P6/11 file, read by the Px11 reader
    // (here a header without a grid), when its format code is 6.
    const Case cases[] = {
        {"P6/98", p698, true, ""},
        {"P6/98 in lower case", "h0100" + p698.substr(5), true, ""},
        {"P6/98 after a byte-order mark", "\xEF\xBB\xBF" + p698, true, ""},
        {"blank first", " " + p698, false, " at line 1: \"H0100 3D Survey Name" + notFirst},
        {"empty first line", "\n" + p698, false, " at line 1: \"" + notFirst},
        {"OGP", "OGP,OGP P6/11,6,1.0\n", true, ""},
        {"ogp in lower case", "ogp,ogp p6/11,6,1.0\n", true, ""},
        {"OGP listing P6 among its codes", "OGP,OGP P1/11,1;6,1.0\n", true, ""},
        {"IOGP", "IOGP,IOGP P6,6,2.0\n", true, ""},
        {"IOGP after a byte-order mark", "\xEF\xBB\xBFIOGP,IOGP P6,6,2.0\n", true, ""},
        {"P1/11", "IOGP,IOGP P1,1,2.0,1\n", false, " at line 1: the format code \"1\" is not that of a P6/11 file (6)."},
        {"no format code", "OGP,P6/11\n", false, " at line 1: the format code \"\" is not that of a P6/11 file (6)."},
        {"P1/90", p190, false, " at line 1: \"H0100SURVEY AREA\" begins a P1/90 file, not a P6/98 file."},
        {"other text", "HC,1,0,0\n", false, " at line 1: \"HC,1,0,0" + notFirst},
        {"empty file", "", false, " at line 1: \"" + notFirst},
    };
    // The format code in the third field decides for the OGP and IOGP rows, not the format's name:
    // "1;6" passes because 6 is among the codes, while "OGP,P6/11" fails because it has no third
    // field. A leading blank makes the H0100 record unacceptable, yet the message quotes the
    // record without it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = temp.file("file.p6", c.bytes);
        P6Importer importer(path);
        EXPECT_EQ(importer.importFile(), c.imported);
        // Errors found while the format is still being determined say "P6 file"; those found later
        // name P6/98 or P6/11, as the tests below expect.
        EXPECT_EQ(importer.errorText(), c.error.empty() ? "" : "Error reading P6 file \"" + path + "\"" + c.error);
        // An import can succeed without finding a grid, so the result of importFile() alone does
        // not tell a caller that there is one.
        EXPECT_FALSE(importer.hasBinGrid());
    }
    P6Importer missing(temp.path("absent.p6"));
    EXPECT_FALSE(missing.importFile());
    P6Importer unnamed("");
    EXPECT_FALSE(unnamed.importFile());
}

// A value of the bin grid or extent that the file does not give is never
// taken as 0: a blank or unreadable number, a bin grid without one of its
// records, a scale factor, bin width or increment of 0 are each refused,
// naming the file, the line and the value.
TEST(P6Importer, P698ValuesThatDoNotReadAreRefused)
{
    const std::string survey = TestSupport::bytesOf(p6Fixture("survey.p698"));
    // The survey with the record of that identifier replaced (or, with an
    // empty value, removed).
    const auto with = [&](const std::string& id, const std::string& value, const std::string& base = "") {
        // Passing the result of one call as the base of another combines changes. An empty base
        // means the unaltered survey.
        const std::string& in = base.empty() ? survey : base;
        std::string out;
        // Each pass takes one record with its newline, so the last record of the input must end
        // with one too.
        for (std::size_t at = 0; at < in.size(); at = in.find('\n', at) + 1) {
            const std::string record = in.substr(at, in.find('\n', at) + 1 - at);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. A replaced record keeps its first 32 characters, the identifier and
            // label, and the new value begins at column 33; the blanks in the rows' values are
            // counted from there.
            if (record.rfind(id, 0) != 0)
                out += record;
            else if (!value.empty())
                out += record.substr(0, 32) + value + "\r\n";
        }
        return out;
    };
    // The second total-coverage position, line 25, with another easting.
    const auto perimeterEasting = [&](const std::string& easting) {
        std::string out = survey;
        // The search starts at the wanted record, so an equal easting in an earlier one is not
        // touched. The old text is 9 characters long and so are the replacements, which keeps the
        // later columns of the fixed-width line in place.
        const std::size_t at = out.find("457289.25", out.find("H2901 Total Cov (I,J,E,N)           21"));
        return out.replace(at, 9, easting);
    };
    // An extent that does not read on line 2, before an origin that does
    // not read either.
    std::string earlyExtent = with("H0900", "   456789.2xE   6123456.75N", with("H2300", ""));
    earlyExtent.insert(earlyExtent.find("H0200"), "H2300" + std::string(27, ' ') + "          ?\r\n");
    struct Case {
        const char* label;
        std::string bytes;
        std::string error;  // after the file's name
    };
    const Case cases[] = {
        {"blank bin width", with("H1100", "        "), " at line 17: \"\" is not a number."},
        {"letters in the origin", with("H0900", "   456789.2xE   6123456.75N"), " at line 15: \"456789.2x\" is not a number."},
        {"blank origin J", with("H0800", "     1.0000            "), " at line 14: \"\" is not a number."},
        {"no origin E, N", with("H0900", ""), ": its bin grid has no H0900 record (bin grid origin E, N)."},
        {"no bearing", with("H1200", ""), ": its bin grid has no H1200 record (bearing of the J axis)."},
        {"scale factor 0", with("H1000", "0.0000000000"), " at line 16: the scale factor \"0.0000000000\" is not above 0."},
        {"increment 0", with("H1350", "    0.000"), " at line 21: the node increment on the J axis \"0.000\" is not above 0."},
        {"extent not a number", with("H2300", "    31.0000      1.0000     21.0000           -"),
         " at line 22: \"-\" is not a number."},
        {"unit factor missing", with("H0600", "2 Feet                    "), " at line 12: \"\" is not a number."},
        {"the first in the file", earlyExtent, " at line 2: \"?\" is not a number."},
        {"a word in a perimeter easting", perimeterEasting("457289abc"), " at line 25: \"457289abc\" is not a number."},
        {"a perimeter easting blank", perimeterEasting("         "), " at line 25: \"\" is not a number."},
        {"NUL bytes in a perimeter easting", perimeterEasting(std::string(9, '\0')), " at line 25: \"\" is not a number."},
        {"a perimeter line cut short", survey.substr(0, survey.find("H2901 Total Cov (I,J,E,N)           21") + 40),
         " at line 25: \"\" is not a number."},
        {"a P1/90 header labelled otherwise",
         std::regex_replace(TestSupport::bytesOf(TestSupport::testDataDir() + "/ukooa/wgs84_utm31.p190"),
                            std::regex("SURVEY AREA"), "SURVEY NAME"),
         " at line 13: \"P\" is not a number."},
    };
    TestSupport::TempFolder temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = temp.file("grid.p698", c.bytes);
        P6Importer importer(path);
        EXPECT_FALSE(importer.importFile());
        // The whole text is compared, so a change to the wording, the quoted value or the line
        // count fails here.
        EXPECT_EQ(importer.errorText(), "Error reading P6/98 file \"" + path + "\"" + c.error);
    }
    // Metres need no factor; a grid given whole reads.
    P6Importer metres(temp.file("metres.p698", with("H0600", "1 Metres")));
    EXPECT_TRUE(metres.importFile()) << metres.errorText();
    // The record gives only the unit's code and name; the factor of 1 comes from the unit being
    // metres. The feet row above is refused for lacking the same number.
    EXPECT_EQ(metres.gridFrame().unitFactor, 1.0);
}

TEST(P6Importer, P698BinGridExtentAndPerimeters)
{
    P6Importer importer(p6Fixture("survey.p698"));
    ASSERT_TRUE(importer.importFile());
    // The header lines are the program's own P6/98 builder's (ED50 / UTM 31N
    // golden file); the extent record is the one its writer makes for I 10.5
    // to 20.2 and J 1 to 30.01.
    ASSERT_TRUE(importer.hasBinGrid());
    const Domain::BinGridDefinition grid = importer.getBinGridDefinition();
    EXPECT_EQ(grid.originI, 1.0);
    EXPECT_EQ(grid.originJ, 1.0);
    // The tolerances are half of the last decimal of each value: 0.005 for coordinates with two
    // decimals, 5e-11 for a scale factor with ten. The bearing's is half a thousandth of an arc
    // second, divided by 3600 to give degrees.
    EXPECT_NEAR(grid.originEasting, 456789.25, 0.005);
    EXPECT_NEAR(grid.originNorthing, 6123456.75, 0.005);
    EXPECT_NEAR(grid.scaleFactor, 1.0, 5e-11);
    EXPECT_NEAR(grid.binWidthI, 25.0, 5e-5);
    EXPECT_NEAR(grid.binWidthJ, 12.5, 5e-5);
    EXPECT_NEAR(grid.bearingJ, 30.5, 0.0005 / 3600.0);
    EXPECT_NEAR(grid.nodeIncrementI, 1.0, 5e-4);
    EXPECT_NEAR(grid.nodeIncrementJ, 1.0, 5e-4);
    EXPECT_EQ(importer.binGridMethodCode(), 9666);
    ASSERT_TRUE(importer.hasNodeExtent());
    // The order is smallest I, largest I, smallest J, largest J. The maxima are at the next whole
    // node, 20.2 at 21 and 30.01 at 31, while the minimum of 10.5 is left as it is.
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{10.5, 21.0, 1.0, 31.0}));

    const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
    ASSERT_EQ(perimeters.size(), 3u);
    EXPECT_EQ(perimeters[0].name, "Total Coverage 1");
    EXPECT_EQ(perimeters[0].kind, 2);
    EXPECT_EQ(perimeters[0].nodeCount, 4);  // the closing position dropped
    EXPECT_EQ(pointNumbers(perimeters[0]), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(perimeters[0].nodes[1].easting, 457289.25);
    EXPECT_EQ(perimeters[1].name, "Full Fold Coverage 1");
    // The point numbers are those of the file, not places in the list, so they need not be
    // consecutive.
    EXPECT_EQ(pointNumbers(perimeters[1]), (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(perimeters[2].name, "Null Full Fold Coverage 7");
    EXPECT_EQ(perimeters[2].kind, 4);
    EXPECT_EQ(perimeters[2].nodeCount, 3);
    // A perimeter read from a file starts out selected for import.
    EXPECT_TRUE(perimeters[2].import);
}

TEST(P6Importer, P698DefaultGridAndEmptyRange)
{
    P6Importer importer(p6Fixture("defaults.p698"));
    ASSERT_TRUE(importer.importFile());
    EXPECT_FALSE(importer.hasBinGrid());
    EXPECT_FALSE(importer.hasNodeExtent());
    // Without an extent the four numbers are all 0, which could also be read as a real range.
    // hasNodeExtent() is what tells the two apart.
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{}));
    EXPECT_TRUE(importer.getPerimeters().empty());
}

// P6/11 headers built from their entities, as the reader would fill them.
struct HeaderBuilder {
    // Each method below appends one entity and sets only the fields the tests need. The order of
    // the calls becomes the order of the records, which matters where a later value replaces an
    // earlier one.
    Domain::Px11Header header;

    // The type codes used by the tests are 1 for a projected CRS, 2 for a geographic one and 6 for
    // a bin grid. Perimeters refer to a CRS by its number.
    void crs(std::int32_t number, std::int32_t typeCode)
    {
        Domain::Px11::HC_CoordinateReferenceSystemDetails_ExplicitDefinition entity;
        entity.crsNumber = number;
        entity.crsTypeCode = typeCode;
        header.hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(entity);
    }
    // The transformation number ties a method to its parameters, so the same number has to be
    // passed to parameter().
    void method(std::int32_t transformation, std::int32_t code)
    {
        Domain::Px11::HC_CoordinateTransformationMethodDetails entity;
        entity.coordinateTransformationNumber = transformation;
        entity.coordinateOperationMethodCode = code;
        header.hc.coordinateTransformationMethodDetails.push_back(entity);
    }
    void parameter(std::int32_t transformation, std::int32_t code, double value)
    {
        Domain::Px11::HC_TransformationParameterDetails entity;
        entity.coordinateTransformationNumber = transformation;
        entity.coordinateOperationParameterCode = code;
        entity.parameterValue = Domain::Px11::Variant(value, 0);
        header.hc.transformationParameterDetails.push_back(entity);
    }
    // crsA and crsB name the CRS of the first and of the second coordinate pair of every position
    // of this perimeter. The importer needs them to tell map coordinates from bin grid ones.
    void perimeter(std::int32_t number, std::int32_t type, const std::string& name, std::int32_t crsA,
                   std::int32_t crsB)
    {
        Domain::Px11::P6_M6SurveyPerimeterDefinition entity;
        entity.perimeterNumber = number;
        entity.perimeterType = type;
        entity.name = name;
        entity.crsANumber = crsA;
        entity.crsBNumber = crsB;
        header.p6.m6SurveyPerimeterDefinition.push_back(entity);
    }
    // The order is 1 or 2, the place of the axis in the coordinate pair. The name tells whether
    // that place holds the easting or the northing.
    void axis(std::int32_t crs, std::int32_t order, const std::string& name)
    {
        Domain::Px11::HC_CoordinateAxisDetails entity;
        entity.crsNumber = crs;
        entity.coordinateOrder = order;
        entity.axisName = name;
        header.hc.coordinateAxisDetails.push_back(entity);
    }
    // A coordinate of NONE has no value.
    void position(std::int32_t perimeter, std::int32_t point, double a1, double a2, double b1, double b2)
    {
        Domain::Px11::P6_SurveyPerimeterPositions entity;
        entity.perimeterNumber = perimeter;
        entity.pointNumber = point;
        // An absent coordinate becomes an empty Variant, as an empty field would be, instead of a
        // Variant that holds the NONE number as if it were a measurement.
        const auto value = [](double v) {
            return v == Domain::Px11::Variant::NONE ? Domain::Px11::Variant() : Domain::Px11::Variant(v, 0);
        };
        entity.crsACoordinate1 = value(a1);
        entity.crsACoordinate2 = value(a2);
        entity.crsBCoordinate1 = value(b1);
        entity.crsBCoordinate2 = value(b2);
        header.p6.surveyPerimeterPositions.push_back(entity);
    }
};

const double kNone = Domain::Px11::Variant::NONE;

TEST(P6Importer, P611BinGridParametersNeedAllTenCodes)
{
    struct Case {
        const char* label;
        std::vector<std::pair<std::int32_t, double>> parameters;  // of transformation 2
        bool found;
        double bearing;
        double binWidthI;
    };
    // The ten codes run from 8733 to 8742 without a gap. The bearing, 8740, is at index 7, which
    // is the element erased for the incomplete rows.
    const std::vector<std::pair<std::int32_t, double>> ten = {
        {8733, 1}, {8734, 1}, {8735, 456781}, {8736, 5836723}, {8737, 0.99984},
        {8738, 25}, {8739, 12.5}, {8740, 20}, {8741, 1}, {8742, 1}};
    std::vector<std::pair<std::int32_t, double>> nine = ten;
    nine.erase(nine.begin() + 7);  // no bearing
    std::vector<std::pair<std::int32_t, double>> repeated = nine;
    repeated.push_back({8738, 30});  // a repeat does not stand in for the bearing
    std::vector<std::pair<std::int32_t, double>> later = ten;
    later.push_back({8738, 30});
    later.push_back({9999, 5});  // not a bin-grid code
    // What counts is the number of different codes, not of records: nine codes and a repeated 8738
    // make ten records but still no grid. The repeat does replace the width, giving 30 instead of
    // 25.
    const std::vector<Case> cases = {
        {"all ten", ten, true, 20, 25},
        {"nine: values kept, grid not found", nine, false, 0, 25},
        {"nine and a repeat", repeated, false, 0, 30},
        {"a repeat keeps its later value", later, true, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Transformation 2 is the one to be used. Transformation 1 carries a bearing of 99 that
        // must not fill the gap: in the rows without 8740 the bearing stays 0.
        HeaderBuilder b;
        b.method(1, 9603);
        b.method(2, 1049);
        b.method(3, 9666);
        b.parameter(1, 8740, 99);  // another transformation's
        for (const auto& [code, value] : c.parameters)
            b.parameter(2, code, value);
        // The path is not opened here, since the header is handed over directly; it serves only to
        // name the file in the error text.
        P6Importer importer("x.p611");
        // Refused, the values and the method kept.
        EXPECT_EQ(importer.importPx11Header(b.header), c.found);
        // The line is 0 because these entities were built in memory and come from no line of a
        // file.
        EXPECT_EQ(importer.errorText(),
                  c.found ? "" : "Error reading P6/11 file \"x.p611\" at line 0: the bin grid transformation gives no "
                                 "\"Map grid bearing of bin grid J-axis\" (8740).");
        EXPECT_EQ(importer.hasBinGrid(), c.found);
        EXPECT_EQ(importer.binGridMethodCode(), 1049);
        EXPECT_EQ(importer.getBinGridDefinition().bearingJ, c.bearing);
        EXPECT_EQ(importer.getBinGridDefinition().binWidthI, c.binWidthI);
        EXPECT_EQ(importer.getBinGridDefinition().originEasting, 456781.0);
    }
    // With no bin grid method in the header the method code reads 9666, the same as for a file
    // that does give 9666. The code therefore does not show that a grid was found; hasBinGrid()
    // does.
    HeaderBuilder none;
    none.method(1, 9603);
    P6Importer importer("x.p611");
    importer.importPx11Header(none.header);
    EXPECT_EQ(importer.binGridMethodCode(), 9666);
    EXPECT_FALSE(importer.hasBinGrid());
}

TEST(P6Importer, P611NodeExtentAndPerimeters)
{
    HeaderBuilder b;
    b.crs(1, 1);  // projected
    b.crs(2, 6);  // bin grid
    b.crs(3, 2);  // geographic
    b.perimeter(5, 1, "Extent", 1, 2);        // the node extent from CRS B, the outline from CRS A
    b.perimeter(6, 3, "Full fold", 3, 1);     // map coordinates are CRS B's
    b.perimeter(7, 2, "Geographic only", 3, 3);
    b.position(5, 1, 456000.004, 5836000.0, 10.0625, 1.0);
    b.position(5, 2, 458000.0, 5836000.0, -10.0625, 1.0);
    b.position(5, 3, kNone, 5838000.0, 20.0, kNone);  // no easting: no vertex
    b.position(5, 4, 458000.0, 5838000.0, 20.0, 80.5);
    b.position(5, 5, 456000.0, 5838000.0, 10.0, 80.5);
    b.position(5, 6, 456000.001, 5836000.0, 10.0, 1.0);  // closes the ring once rounded
    b.position(6, 1, 0.0, 0.0, 100.125, 200.0);
    b.position(6, 2, 0.0, 0.0, 300.0, 200.0);
    b.position(6, 3, 0.0, 0.0, 300.0, 400.0);
    // Five complete positions are enough for an outline, so a lack of points cannot be why this
    // perimeter is missing from the result. Both of its CRSs are geographic, which leaves no
    // easting or northing to take.
    for (int k = 1; k <= 5; ++k)
        b.position(7, k, 1.0 * k, 2.0 * k, 3.0 * k, 4.0 * k);

    P6Importer importer("x.p611");
    // The header has no transformation and so no bin grid, yet its extent and perimeters are still
    // expected.
    importer.importPx11Header(b.header);
    ASSERT_TRUE(importer.hasNodeExtent());
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{-10.062, 20.0, 1.0, 80.5}));
    const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
    ASSERT_EQ(perimeters.size(), 2u);
    EXPECT_EQ(perimeters[0].name, "Extent");
    EXPECT_EQ(perimeters[0].kind, 1);
    // Position 3 is left out because it has no easting, position 6 because it repeats the first:
    // 456000.004 and 456000.001 both become 456000.00 when rounded to two decimals. Compared
    // before rounding, they would differ and the ring would keep a doubled corner.
    EXPECT_EQ(pointNumbers(perimeters[0]), (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(perimeters[0].nodes[0].easting, 456000.0);
    EXPECT_EQ(perimeters[1].name, "Full fold");
    // 100.125 becomes 100.13. The easting comes from the second coordinate pair, because CRS B is
    // the projected one here; the first pair, all zeros, is on the geographic CRS.
    EXPECT_EQ(perimeters[1].nodes[0].easting, 100.13);
    // This ring is not closed in the header, so none of its three positions is dropped.
    EXPECT_EQ(perimeters[1].nodeCount, 3);
    for (const Domain::SurveyPerimeter& p : perimeters)
        for (const Domain::SurveyPerimeterNode& n : p.nodes)
            EXPECT_NE(n.easting, kNone);
}

// A projected CRS whose axes come northing first (Cassini-Soldner Berlin,
// LAEA Europe) gives its perimeters' coordinates in that order: the
// vertices are eastings and northings all the same.
TEST(P6Importer, P611PerimetersInTheOrderOfTheCRSAxes)
{
    for (const bool northingFirst : {false, true}) {
        SCOPED_TRACE(northingFirst);
        HeaderBuilder b;
        b.crs(1, 1);
        b.crs(2, 6);
        b.axis(1, 1, northingFirst ? "Northing" : "Easting");
        b.axis(1, 2, northingFirst ? "Easting" : "Northing");
        b.perimeter(5, 3, "Full fold", 1, 2);
        // Puts the two values in the order that the axes declare. Both passes describe the same
        // points, so the expectations below hold for either order.
        const auto pair = [&](double E, double N) { return northingFirst ? std::pair{N, E} : std::pair{E, N}; };
        for (const auto& [point, E, N] : {std::tuple{1, 24500.0, 19000.0}, {2, 25500.0, 19000.0}, {3, 25500.0, 21000.0}}) {
            const auto [c1, c2] = pair(E, N);
            b.position(5, point, c1, c2, 1.0, 1.0);
        }
        P6Importer importer("x.p611");
        importer.importPx11Header(b.header);
        const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
        ASSERT_EQ(perimeters.size(), 1u);
        ASSERT_EQ(perimeters[0].nodes.size(), 3u);
        // Easting and northing differ at this vertex, so taking the pair in the wrong order would
        // show as 19000 here.
        EXPECT_EQ(perimeters[0].nodes[1].easting, 25500.0);
        EXPECT_EQ(perimeters[0].nodes[1].northing, 19000.0);
        EXPECT_EQ(perimeters[0].nodes[2].northing, 21000.0);
    }
}

TEST(P6Importer, P611ThroughAnInstalledReader)
{
    TestSupport::TempFolder temp;
    const std::string path = temp.file("grid.p611", "OGP,OGP P6/11,6,1.0\n");
    // Setting a reader returns the one it replaces. It is kept because the setting applies to the
    // class, not to one importer, and would otherwise remain for the tests that run after this
    // one.
    const auto previous = P6Importer::setPx11HeaderReader(
        [](const std::string&, Domain::Px11Header& header, std::string&) {
            HeaderBuilder b;
            b.method(4, 1049);
            // All ten codes are needed for a grid, and 1.0 satisfies the values that must be above
            // 0.
            for (std::int32_t code = 8733; code <= 8742; ++code)
                b.parameter(4, code, 1.0);
            header.hc.coordinateTransformationMethodDetails = b.header.hc.coordinateTransformationMethodDetails;
            header.hc.transformationParameterDetails = b.header.hc.transformationParameterDetails;
            return true;
        });
    P6Importer importer(path);
    EXPECT_TRUE(importer.importFile()) << importer.errorText();
    EXPECT_TRUE(importer.hasBinGrid());
    EXPECT_EQ(importer.binGridMethodCode(), 1049);
    // When the reader reports failure, its text becomes the importer's error unchanged, without
    // the "Error reading" prefix that the importer puts before its own messages.
    P6Importer::setPx11HeaderReader([](const std::string& p, Domain::Px11Header&, std::string& error) {
        error = "Unable to open file: " + p;
        return false;
    });
    P6Importer refused(path);
    EXPECT_FALSE(refused.importFile());
    EXPECT_EQ(refused.errorText(), "Unable to open file: " + path);
    // The checks above are EXPECT, not ASSERT, so a failed one does not leave the test before this
    // call. The next P6/11 file test relies on the program's own reader being back in place.
    P6Importer::setPx11HeaderReader(previous);
}

}  // namespace P6ImporterTest

namespace P6ImporterTest {

// The program's own reader: a P6/11 file read to its end, a repeated
// parameter code keeping its later value, a position without coordinates
// left out of its perimeter.
TEST(P6Importer, P611ThroughTheProgramsReader)
{
    std::string text = TestSupport::bytesOf(TestSupport::testDataDir() + "/px/check/bin_grid_p611_rev20.p611");
    // The added bearing repeats a parameter that the file already gives, and 25.0 is expected
    // because it comes later. Of the four added positions the third has no coordinates, so three
    // nodes remain.
    text += "HC,1,8,4,Map grid bearing of bin grid J-axis,1,8740,25.0,3,degree,0\n"
            "H6,2,0,0,Survey Perimeter Definition,1,Full fold,2,3,1,Full fold,0\n"
            "M6,1,1,1,1,1,500000.0,5760000.0,,,,,\n"
            "M6,1,1,1,2,1,501000.0,5760000.0,,,,,\n"
            "M6,1,1,1,3,1,,,,,,,\n"
            "M6,1,1,1,4,1,501000.0,5761000.0,,,,,\n";
    TestSupport::TempFolder temp;
    P6Importer importer(temp.file("grid.p611", text));
    ASSERT_TRUE(importer.importFile()) << importer.errorText();
    ASSERT_TRUE(importer.hasBinGrid());
    EXPECT_EQ(importer.binGridMethodCode(), 9666);
    EXPECT_EQ(importer.getBinGridDefinition().bearingJ, 25.0);
    EXPECT_EQ(importer.getBinGridDefinition().binWidthI, 12.5);
    const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
    ASSERT_EQ(perimeters.size(), 1u);
    EXPECT_EQ(perimeters[0].nodeCount, 3);

    // Without the I-axis node increment the grid is refused, naming the
    // transformation's method record and what it lacks.
    std::string nine = text;
    // Removes the whole record with its newline, so every line after it moves up by one.
    nine.erase(nine.find("HC,1,8,4,Bin node increment on I-axis"),
               nine.find('\n', nine.find("HC,1,8,4,Bin node increment on I-axis")) + 1
                   - nine.find("HC,1,8,4,Bin node increment on I-axis"));
    const std::string ninePath = temp.file("nine.p611", nine);
    // A missing parameter has no line of its own, so the error points to the method record of its
    // transformation. Its line is counted in the shortened text, the one that is imported: the
    // newlines before the record, plus one.
    const std::size_t method = nine.find("HC,1,8,2,");
    ASSERT_NE(method, std::string::npos);
    const std::string methodLine =
        std::to_string(std::count(nine.begin(), nine.begin() + static_cast<std::ptrdiff_t>(method), '\n') + 1);
    P6Importer partial(ninePath);
    EXPECT_FALSE(partial.importFile());
    EXPECT_FALSE(partial.hasBinGrid());
    EXPECT_EQ(partial.errorText(), "Error reading P6/11 file \"" + ninePath + "\" at line " + methodLine +
                                       ": the bin grid transformation gives no \"Bin node increment on I-axis\" (8741).");

    P6Importer missing(temp.path("missing.p611"));
    EXPECT_FALSE(missing.importFile());
}

}  // namespace P6ImporterTest

namespace P6ImporterTest {

// The P6/98 and the P6/11 file of one run of the example (copied from
// marvolen_run_preplot's output folder): on WGS 84 / UTM zone 31N in metres,
// and the example moved onto NAD83 / Texas South Central in US survey feet
// (its numbers taken as feet). Both files offer the same grid, the same
// largest I and J and the same frame.
TEST(P6Importer, BothFilesOfOneRunOfferTheSameGridOnTheSameFrame)
{
    struct Case {
        const char* name;
        std::int32_t crs;
        const char* crsName;
        double unit;
        double originEasting;
        double maxI;
        double maxJ;
    };
    // The unit is the length of the file's unit in metres; a US survey foot is 1200/3937 m, about
    // 0.3048006. Origins and extents are given in the file's own terms, so 3190000 is in feet.
    const Case cases[] = {
        {"example_utm31", 32631, "WGS 84 / UTM zone 31N", 1.0, 500000.0, 180.0, 1281.0},
        {"example_texas_ftus", 2278, "NAD83 / Texas South Central (ftUS)", 1200.0 / 3937.0, 3190000.0, 180.0, 1281.0},
    };
    for (const Case& c : cases) {
        for (const char* extension : {".p698", ".p611"}) {
            SCOPED_TRACE(std::string(c.name) + extension);
            P6Importer importer(p6Fixture(std::string(c.name) + extension));
            ASSERT_TRUE(importer.importFile()) << importer.errorText();
            ASSERT_TRUE(importer.hasBinGrid());
            const Domain::BinGridDefinition grid = importer.getBinGridDefinition();
            // The importer does not convert: the easting is still in feet for the Texas files.
            // Bringing a grid into the project's unit is left to fitToProjectFrame().
            EXPECT_EQ(grid.originEasting, c.originEasting);
            EXPECT_EQ(grid.binWidthI, 25.0);
            EXPECT_EQ(grid.binWidthJ, 6.25);
            EXPECT_EQ(grid.scaleFactor, 1.0);
            ASSERT_TRUE(importer.hasNodeExtent());
            const std::array<double, 4> extent = importer.getNodeExtent();
            // The P6/98 writer rounds the US-foot grid's largest I and J
            // up a bin too many (181, 1282): the writer's to mend.
            if (c.unit == 1.0 || std::string(extension) == ".p611") {
                EXPECT_EQ(extent[1], c.maxI);
                EXPECT_EQ(extent[3], c.maxJ);
            }
            const Domain::P6GridFrame frame = importer.gridFrame();
            EXPECT_EQ(frame.crsCode, c.crs);
            EXPECT_EQ(frame.crsName, c.crsName);
            // Wide enough for a factor written with 12 decimals: 0.304800609601 is only about
            // 2.2e-13 away from 1200/3937.
            EXPECT_NEAR(frame.unitFactor, c.unit, 1e-12);
        }
    }
}

// The frames compared and the units converted: a foot grid taken into a
// metre project and back, a grid on another CRS refused naming both, a file
// naming no CRS taken only where the project's CRS has no EPSG code either.
TEST(P6Importer, AGridOnAnotherFrameIsConvertedOrRefused)
{
    const double foot = 1200.0 / 3937.0;
    // The fields are the CRS code, its name, a description used in messages when there is neither,
    // the unit in metres and the unit's name. A code of 0 means that the file names no CRS by
    // code.
    const Domain::P6GridFrame utm{32631, "WGS 84 / UTM zone 31N", "", 1.0, "metre"};
    const Domain::P6GridFrame texasFeet{2278, "NAD83 / Texas South Central (ftUS)", "", foot, "US survey foot"};
    const Domain::P6GridFrame texasMetres{2278, "NAD83 / Texas South Central (ftUS)", "", 1.0, "metre"};
    const Domain::P6GridFrame userTM{0, "", "Transverse Mercator, datum WGS 84", 1.0, "Metres"};
    const Domain::P6GridFrame userProject{1000001, "My TM", "", 1.0, "metre"};
    // A factor of 0 stands for a unit that was not given; the grid is then taken as it is, without
    // scaling or a note.
    const Domain::P6GridFrame unknownUnit{2278, "NAD83 / Texas South Central (ftUS)", "", 0.0, ""};
    struct Case {
        const char* label;
        Domain::P6GridFrame file;
        Domain::P6GridFrame project;
        bool taken;
        double scale;  // of the origin and widths
        std::string message;
    };
    // The scale is the file's unit divided by the project's, so feet into metres multiply by
    // 0.3048006 and an origin of 3190000 ft becomes about 972313.94 m. A foot rounded to 12
    // decimals counts as the same unit: nothing is scaled and no note is written. Without a CRS
    // code on the file's side the names are compared, and letter case does not matter: "my tm"
    // matches "My TM".
    const Case cases[] = {
        {"same frame", utm, utm, true, 1.0, ""},
        {"feet into metres", texasFeet, texasMetres, true, foot,
         "Converted from US survey foot (0.304800609601219 m) to the project's metre."},
        {"metres into feet", texasMetres, texasFeet, true, 1.0 / foot,
         "Converted from metre to the project's US survey foot (0.304800609601219 m)."},
        {"unit not given", unknownUnit, texasFeet, true, 1.0, ""},
        {"the foot to 12 decimals", {2278, "", "", 0.304800609601, "Non-Metric"}, texasFeet, true, 1.0, ""},
        {"another CRS", texasFeet, utm, false, 1.0,
         "The file's bin grid is defined on NAD83 / Texas South Central (ftUS) (EPSG 2278), the project's on "
         "WGS 84 / UTM zone 31N (EPSG 32631): it is not imported."},
        {"no CRS named, EPSG project", userTM, utm, false, 1.0,
         "The file's bin grid is defined on a grid named by no CRS (Transverse Mercator, datum WGS 84), the "
         "project's on WGS 84 / UTM zone 31N (EPSG 32631): it is not imported."},
        {"no CRS named, user-made project", userTM, userProject, true, 1.0, ""},
        {"a name only, the same", {0, "my tm", "", 1.0, "metre"}, userProject, true, 1.0, ""},
        {"a name only, another", {0, "Other TM", "", 1.0, "metre"}, userProject, false, 1.0,
         "The file's bin grid is defined on Other TM, the project's on My TM (EPSG 1000001): it is not imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Domain::BinGridDefinition grid;
        grid.originEasting = 3190000.0;
        grid.originNorthing = 13272993.75;
        grid.binWidthI = 25.0;
        grid.binWidthJ = 6.25;
        std::vector<Domain::SurveyPerimeter> perimeters(1);
        perimeters[0].nodes = {{1, 100.0, 200.0}};
        std::string note;
        std::string why;
        EXPECT_EQ(Domain::fitToProjectFrame(c.file, c.project, grid, perimeters, note, why), c.taken);
        // A grid that is taken explains itself in the note, which is empty if nothing was
        // converted; a refused one gives its reason in the other text.
        EXPECT_EQ(c.taken ? note : why, c.message);
        if (!c.taken)
            continue;
        // The tolerances follow the size of the numbers: coordinates in the millions carry larger
        // rounding errors in a double than widths of a few units.
        EXPECT_NEAR(grid.originEasting, 3190000.0 * c.scale, 1e-6);
        EXPECT_NEAR(grid.originNorthing, 13272993.75 * c.scale, 1e-6);
        EXPECT_NEAR(grid.binWidthI, 25.0 * c.scale, 1e-12);
        EXPECT_NEAR(grid.binWidthJ, 6.25 * c.scale, 1e-12);
        EXPECT_NEAR(perimeters[0].nodes[0].northing, 200.0 * c.scale, 1e-9);
        // An angle has no length unit, so it must come through the conversion unchanged.
        EXPECT_EQ(grid.bearingJ, 0.0);
    }
}

// A P6/11 bin-grid parameter without a value, or one that does not read, is
// refused at its line.
TEST(P6Importer, P611ParameterWithoutAValueIsRefused)
{
    const std::string grid = TestSupport::bytesOf(p6Fixture("example_utm31.p611"));
    const std::string record = "HC,1,8,4,Bin width on I-axis                               ,1,8738,25.0,";
    const std::size_t at = grid.find(record);
    ASSERT_NE(at, std::string::npos);
    // The line can be counted in the original text because the replacement below adds and removes
    // no newline.
    const int line = static_cast<int>(std::count(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
    for (const std::string& value : {std::string(""), std::string("25.0abc"), std::string("0.0")}) {
        SCOPED_TRACE(value);
        std::string text = grid;
        // The searched text ends in "25.0,", so the value starts 5 characters before its end and
        // is 4 long. The comma stays, which keeps the later fields of the record in their places.
        text.replace(at + record.size() - 5, 4, value);
        TestSupport::TempFolder temp;
        const std::string path = temp.file("grid.p611", text);
        P6Importer importer(path);
        EXPECT_FALSE(importer.importFile());
        // Text that does not read as a number is quoted as it stands in the file, whereas a value
        // that reads but is out of range is printed as a number: "0.0" is reported as 0.
        EXPECT_EQ(importer.errorText(), "Error reading P6/11 file \"" + path + "\" at line " + std::to_string(line) +
                                            ": the \"Bin width on I-axis\" value " +
                                            (value == "0.0" ? "0 is not above 0." : "\"" + value + "\" is not a number."));
        EXPECT_FALSE(importer.hasBinGrid());
    }
}

}  // namespace P6ImporterTest
