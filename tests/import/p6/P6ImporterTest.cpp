#include "import/p6/P6Importer.h"

#include "px/header/Px11HeaderRecords.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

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
    struct Case {
        const char* label;
        std::string bytes;
        bool imported;
    };
    // An identification line makes a P6/11 file, read by the Px11 reader
    // (here a header without a grid).
    const Case cases[] = {
        {"P6/98", p698, true},
        {"P6/98 in lower case", "h0100" + p698.substr(5), true},
        {"P6/98 after a byte-order mark", "\xEF\xBB\xBF" + p698, true},
        {"blank first", " " + p698, false},
        {"empty first line", "\n" + p698, false},
        {"OGP", "OGP,P6/11,...\n", true},
        {"ogp in lower case", "ogp,p6/11\n", true},
        {"IOGP", "IOGP,P6/11,2.0\n", true},
        {"IOGP after a byte-order mark", "\xEF\xBB\xBFIOGP,P6/11\n", true},
        {"other text", "HC,1,0,0\n", false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        P6Importer importer(temp.file("file.p6", c.bytes));
        EXPECT_EQ(importer.importFile(), c.imported);
        EXPECT_EQ(importer.errorText(), "");
        EXPECT_FALSE(importer.hasBinGrid());
    }
    P6Importer missing(temp.path("absent.p6"));
    EXPECT_FALSE(missing.importFile());
    P6Importer unnamed("");
    EXPECT_FALSE(unnamed.importFile());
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
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{10.5, 21.0, 1.0, 31.0}));

    const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
    ASSERT_EQ(perimeters.size(), 3u);
    EXPECT_EQ(perimeters[0].name, "Total Coverage 1");
    EXPECT_EQ(perimeters[0].kind, 2);
    EXPECT_EQ(perimeters[0].nodeCount, 4);  // the closing position dropped
    EXPECT_EQ(pointNumbers(perimeters[0]), (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(perimeters[0].nodes[1].easting, 457289.25);
    EXPECT_EQ(perimeters[1].name, "Full Fold Coverage 1");
    EXPECT_EQ(pointNumbers(perimeters[1]), (std::vector<std::int32_t>{1, 3, 4, 5}));
    EXPECT_EQ(perimeters[2].name, "Null Full Fold Coverage 7");
    EXPECT_EQ(perimeters[2].kind, 4);
    EXPECT_EQ(perimeters[2].nodeCount, 3);
    EXPECT_TRUE(perimeters[2].import);
}

TEST(P6Importer, P698DefaultGridAndEmptyRange)
{
    P6Importer importer(p6Fixture("defaults.p698"));
    ASSERT_TRUE(importer.importFile());
    EXPECT_FALSE(importer.hasBinGrid());
    EXPECT_FALSE(importer.hasNodeExtent());
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{}));
    EXPECT_TRUE(importer.getPerimeters().empty());
}

// P6/11 headers built from their entities, as the reader would fill them.
struct HeaderBuilder {
    Domain::Px11Header header;

    void crs(std::int32_t number, std::int32_t typeCode)
    {
        Domain::Px11::HC_CoordinateReferenceSystemDetails_ExplicitDefinition entity;
        entity.crsNumber = number;
        entity.crsTypeCode = typeCode;
        header.hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(entity);
    }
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
    const std::vector<Case> cases = {
        {"all ten", ten, true, 20, 25},
        {"nine: values kept, grid not found", nine, false, 0, 25},
        {"nine and a repeat", repeated, false, 0, 30},
        {"a repeat keeps its later value", later, true, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HeaderBuilder b;
        b.method(1, 9603);
        b.method(2, 1049);
        b.method(3, 9666);
        b.parameter(1, 8740, 99);  // another transformation's
        for (const auto& [code, value] : c.parameters)
            b.parameter(2, code, value);
        P6Importer importer("x.p611");
        importer.importPx11Header(b.header);
        EXPECT_EQ(importer.hasBinGrid(), c.found);
        EXPECT_EQ(importer.binGridMethodCode(), 1049);
        EXPECT_EQ(importer.getBinGridDefinition().bearingJ, c.bearing);
        EXPECT_EQ(importer.getBinGridDefinition().binWidthI, c.binWidthI);
        EXPECT_EQ(importer.getBinGridDefinition().originEasting, 456781.0);
    }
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
    for (int k = 1; k <= 5; ++k)
        b.position(7, k, 1.0 * k, 2.0 * k, 3.0 * k, 4.0 * k);

    P6Importer importer("x.p611");
    importer.importPx11Header(b.header);
    ASSERT_TRUE(importer.hasNodeExtent());
    EXPECT_EQ(importer.getNodeExtent(), (std::array<double, 4>{-10.062, 20.0, 1.0, 80.5}));
    const std::vector<Domain::SurveyPerimeter> perimeters = importer.getPerimeters();
    ASSERT_EQ(perimeters.size(), 2u);
    EXPECT_EQ(perimeters[0].name, "Extent");
    EXPECT_EQ(perimeters[0].kind, 1);
    EXPECT_EQ(pointNumbers(perimeters[0]), (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(perimeters[0].nodes[0].easting, 456000.0);
    EXPECT_EQ(perimeters[1].name, "Full fold");
    EXPECT_EQ(perimeters[1].nodes[0].easting, 100.13);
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
        EXPECT_EQ(perimeters[0].nodes[1].easting, 25500.0);
        EXPECT_EQ(perimeters[0].nodes[1].northing, 19000.0);
        EXPECT_EQ(perimeters[0].nodes[2].northing, 21000.0);
    }
}

TEST(P6Importer, P611ThroughAnInstalledReader)
{
    TestSupport::TempFolder temp;
    const std::string path = temp.file("grid.p611", "OGP,P6/11\n");
    const auto previous = P6Importer::setPx11HeaderReader(
        [](const std::string&, Domain::Px11Header& header, std::string&) {
            header.hc.coordinateTransformationMethodDetails.emplace_back();
            header.hc.coordinateTransformationMethodDetails.back().coordinateTransformationNumber = 4;
            header.hc.coordinateTransformationMethodDetails.back().coordinateOperationMethodCode = 9666;
            return true;
        });
    P6Importer importer(path);
    EXPECT_TRUE(importer.importFile());
    EXPECT_EQ(importer.binGridMethodCode(), 9666);
    P6Importer::setPx11HeaderReader([](const std::string& p, Domain::Px11Header&, std::string& error) {
        error = "Unable to open file: " + p;
        return false;
    });
    P6Importer refused(path);
    EXPECT_FALSE(refused.importFile());
    EXPECT_EQ(refused.errorText(), "Unable to open file: " + path);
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

    // Without the I-axis node increment the grid is not found.
    std::string nine = text;
    nine.erase(nine.find("HC,1,8,4,Bin node increment on I-axis"),
               nine.find('\n', nine.find("HC,1,8,4,Bin node increment on I-axis")) + 1
                   - nine.find("HC,1,8,4,Bin node increment on I-axis"));
    P6Importer partial(temp.file("nine.p611", nine));
    ASSERT_TRUE(partial.importFile());
    EXPECT_FALSE(partial.hasBinGrid());

    P6Importer missing(temp.path("missing.p611"));
    EXPECT_FALSE(missing.importFile());
}

}  // namespace P6ImporterTest
