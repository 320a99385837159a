/*
 * Tests the reading, writing and checking of coordinate files: perimeters, exclusions, survey
 * lines and OBN nodes. Most tests write a small file to a temporary folder, describe its layout in
 * an ExdatParms, pass both through a CoordsFiles object and compare the shapes and the exact error
 * and warning texts. Shapefiles and drawings have dummy contents on disk, their geometry coming
 * from a fake graphics reader that has to be set up before the read. Findings stay in the
 * CoordsFiles object, so many cases use a fresh one to keep earlier messages out of the
 * comparison.
 */
#include "projectdb/CoordsFiles.h"

#include "externaldata/FakeGraphicsReader.h"
#include "support/CsvExdatParms.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using Domain::CoordsFiles;
using Domain::ExdatParms;
using TestSupport::TempFolder;

namespace {

using TestSupport::csvParms;

// Polygon and node files are described with 1 as the last argument and line files with 2. The
// format string gives the column order, so "nxyp" is name, x, y and shot point.
ExdatParms polygonParms(const std::string& path) { return csvParms(path, "xy", 1); }
ExdatParms lineParms(const std::string& path) { return csvParms(path, "nxyp", 2); }
// A node file whose line names and point numbers are read.
ExdatParms numberedNodeParms(const std::string& path, const std::string& format)
{
    // The format alone is not the whole request here: the two flags are set as well, and the node
    // tests expect line and point numbers only with them on.
    ExdatParms parms = csvParms(path, format, 1);
    parms.WithLineNames = true;
    parms.WithPointNumbers = true;
    return parms;
}

}  // namespace

TEST(CoordsFilesTest, PolygonFilesGiveNodesOrTheirErrors)
{
    TempFolder folder;
    CoordsFiles files(nullptr);
    PolyNodeVec nodes;

    const std::string three = folder.file("three.csv", "0,0\n100,0\n100,100\n");
    ASSERT_TRUE(files.readPolygonFile(polygonParms(three), nodes)) << files.errorsText();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_DOUBLE_EQ(nodes[1].x, 100.0);
    EXPECT_DOUBLE_EQ(nodes[2].y, 100.0);
    EXPECT_EQ(nodes[2].i, 0.0);  // no bin grid: I and J stay 0
    EXPECT_FALSE(files.hasWarnings());

    // The closing point repeats the first within 0.001 and is dropped.
    const std::string closed = folder.file("closed.csv", "0,0\n100,0\n100,100\n0,100\n0.0005,0\n");
    // The fifth point, 0.0005 from the first, closes the ring, so 4 of the 5 records remain.
    ASSERT_TRUE(files.readPolygonFile(polygonParms(closed), nodes));
    EXPECT_EQ(nodes.size(), 4u);

    const std::string two = folder.file("two.csv", "0,0\n100,0\n");
    CoordsFiles shortFile(nullptr);
    EXPECT_FALSE(shortFile.readPolygonFile(polygonParms(two), nodes));
    // The vector still held the four nodes of the previous read, so this also shows that a failed
    // read clears its output.
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(shortFile.errors(), std::vector<std::string>{"File: " + two + "\nPolygon has less than 3 nodes"});

    CoordsFiles noPath(nullptr);
    EXPECT_FALSE(noPath.readPolygonFile(polygonParms("   "), nodes));
    // A path of blanks counts as no file chosen: the read returns false but logs nothing, unlike
    // the missing file below, which is an error.
    EXPECT_FALSE(noPath.hasErrorsOrWarnings());

    CoordsFiles missing(nullptr);
    EXPECT_FALSE(missing.readPolygonFile(polygonParms(folder.path("none.csv")), nodes));
    EXPECT_TRUE(missing.hasErrors());

    // Two nodes occur twice, (100,0) and (100,100), yet one warning covers both. The last point
    // repeats the third and not the first, so it is not taken for the closing point.
    const std::string duplicate = folder.file("dup.csv", "0,0\n100,0\n100,100\n100,0\n50,50\n100,100\n");
    CoordsFiles dup(nullptr);
    ASSERT_TRUE(dup.readPolygonFile(polygonParms(duplicate), nodes));
    EXPECT_EQ(dup.warnings(), std::vector<std::string>{"Polygon contains duplicate nodes."});

    // Equal means x == x and y == y; a swapped pair is no duplicate; nodes
    // 50,000 and 100,001 of a file are (a last node that repeats the first
    // closes the ring and is no duplicate).
    std::string many;
    // Every k gives its own x, so all 100,000 nodes differ. The extra record in the last case
    // repeats k = 50000: x is 550000, and 50000 * 7919 = 395950000 leaves 50000, so y is 6050000.
    // The two equal nodes thus lie half the file apart, which a comparison of neighbours would
    // miss.
    for (int k = 0; k < 100000; ++k)
        many += std::to_string(500000 + k) + "," + std::to_string(6000000 + (k * 7919) % 100000) + "\n";
    const struct {
        const char* name;
        std::string text;
        bool warned;
    } cases[] = {
        {"apart", "0,5\n10,0\n0,5\n10,10\n", true},
        {"swapped", "5,0\n0,5\n10,10\n", false},
        {"many distinct", many, false},
        {"far apart in many", many + "550000," + std::to_string(6000000 + (50000 * 7919) % 100000) + "\n", true},
    };
    for (const auto& c : cases) {
        CoordsFiles files(nullptr);
        // Each case overwrites the same case.csv, and the read replaces the contents of nodes, so
        // no case depends on the one before it.
        ASSERT_TRUE(files.readPolygonFile(polygonParms(folder.file("case.csv", c.text)), nodes))
            << c.name << files.errorsText();
        EXPECT_EQ(files.hasWarnings(), c.warned) << c.name;
    }
}

TEST(CoordsFilesTest, GeographicRecordsWithoutGeodesyFail)
{
    TempFolder folder;
    const std::string path = folder.file("geo.csv", "54.1,3.0\n54.2,3.0\n54.2,3.1\n");
    CoordsFiles files(nullptr);
    PolyNodeVec nodes;
    // The CoordsFiles object was built with a null pointer and so has no geodetic set-up. The read
    // has to fail as a whole, because degrees kept as they stand would pass for grid coordinates.
    EXPECT_FALSE(files.readPolygonFile(csvParms(path, "Dd", 1), nodes));
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(files.errors(), std::vector<std::string>{"Geographic coordinates in " + path +
                                                       " cannot be converted without the project's geodetic set-up"});
}

TEST(CoordsFilesTest, ExclusionListsAppendByType)
{
    TempFolder folder;
    PreplotPolygonParms entry;
    // The cast assigns only the ExdatParms base of the entry, leaving the members that
    // PreplotPolygonParms adds, such as type and polyline, as they were.
    static_cast<ExdatParms&>(entry) = polygonParms(folder.file("x.csv", "0,0\n10,0\n10,10\n"));
    CoordsFiles files(nullptr);
    PreplotPolygonVec polygons;

    entry.type = POLYGON_TYPE_EXCLUSION;
    EXPECT_TRUE(files.readPolygonFiles(entry, polygons));
    entry.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    entry.polyline = true;
    EXPECT_TRUE(files.readPolygonFiles(entry, polygons));
    // Reading the manual exclusion from a CSV file resets the polyline flag in the caller's entry,
    // so the entry is an output as well as an input.
    EXPECT_FALSE(entry.polyline);
    entry.type = POLYGON_TYPE_SURVEY;
    // A survey perimeter is not an exclusion: the call returns false and appends nothing, which is
    // why the list still holds 2 polygons below.
    EXPECT_FALSE(files.readPolygonFiles(entry, polygons));
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1].adjusted_nodes.size(), 3u);

    // A failed read is appended all the same.
    entry.type = POLYGON_TYPE_EXCLUSION;
    entry.DataFilePath = folder.path("missing.csv");
    EXPECT_FALSE(files.readPolygonFiles(entry, polygons));
    // Callers cannot take the size of the list as the number of good reads: the entry for the
    // missing file is there too, and only the return value tells them apart.
    EXPECT_EQ(polygons.size(), 3u);

    // No graphics reader installed: a shapefile cannot be read.
    entry.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    entry.DataFilePath = folder.file("shapes.shp", "x");
    CoordsFiles shp(nullptr);
    EXPECT_FALSE(shp.readPolygonFiles(entry, polygons));
    EXPECT_EQ(shp.errors(), std::vector<std::string>{"Unable to read file: " + entry.DataFilePath});
}

TEST(CoordsFilesTest, NodeFilesRoundAndReportWhatTheyCarry)
{
    TempFolder folder;
    const std::string path = folder.file("nodes.csv", "1001,500000.123456,6000000.98766,5\n1002,500010,6000010,6\n");
    ExdatParms parms = numberedNodeParms(path, "nxyp");
    OBNParms obn;
    PreplotOBNNodeVec nodes;
    CoordsFiles files(nullptr);
    ASSERT_TRUE(files.readOBNNodeFile(obn, parms, nodes)) << files.errorsText();
    ASSERT_EQ(nodes.size(), 2u);
    // Coordinates are rounded to four decimals on reading: 500000.123456 becomes 500000.1235 and
    // 6000000.98766 becomes 6000000.9877.
    EXPECT_DOUBLE_EQ(nodes[0].E, 500000.1235);
    EXPECT_DOUBLE_EQ(nodes[0].N, 6000000.9877);
    EXPECT_DOUBLE_EQ(nodes[0].line_num, 1001.0);
    EXPECT_DOUBLE_EQ(nodes[0].num, 5.0);
    EXPECT_EQ(nodes[1].line_num, 1002.0);
    EXPECT_TRUE(obn.node_receiver_file_has_line_names);
    EXPECT_TRUE(obn.node_receiver_file_has_node_nums);

    parms.Format = "xy";
    parms.WithLineNames = false;
    parms.WithPointNumbers = false;
    // Rewrites the file under the same path, so parms still points to it. The second read must
    // replace the two nodes with one and set both flags in obn back to false, as they describe the
    // last file read.
    folder.file("nodes.csv", "500000,6000000\n");
    ASSERT_TRUE(files.readOBNNodeFile(obn, parms, nodes));
    EXPECT_EQ(nodes.size(), 1u);
    EXPECT_FALSE(obn.node_receiver_file_has_line_names);
    EXPECT_FALSE(obn.node_receiver_file_has_node_nums);
}

// One line file and what it should become. A line of n waypoints has n - 1 legs, so A,A,A,B,B
// gives 2 and 1.
struct LineCase {
    const char* label;
    const char* file;
    std::vector<std::string> names;  // per line
    std::vector<int> legs;           // per line
};

TEST(CoordsFilesTest, LinesAreRunsOfEqualNames)
{
    // Only neighbouring records are grouped. In the second case the name A returns after B and
    // starts a third line instead of extending the first, so one name can occur more than once in
    // the result.
    const LineCase cases[] = {
        {"A,A,A,B,B", "A,0,0,0\nA,0,100,0\nA,0,200,0\nB,100,0,0\nB,100,100,0\n", {"A", "B"}, {2, 1}},
        {"A,A,B,A,A", "A,0,0,0\nA,0,100,0\nB,100,0,0\nB,100,100,0\nA,200,0,0\nA,200,100,0\n", {"A", "B", "A"},
         {1, 1, 1}},
        {"names are case-sensitive", "a,0,0,0\na,0,100,0\nA,0,200,0\nA,0,300,0\n", {"a", "A"}, {1, 1}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        CoordsFiles files(nullptr);
        PreplotLineVec lines;
        // Starts as true so that the check below proves the read sets it to false when every shot
        // point in the file is 0.
        bool sp = true;
        ASSERT_TRUE(files.readLineFile(lineParms(folder.file("l.csv", c.file)), nullptr, lines, sp))
            << files.errorsText();
        EXPECT_FALSE(sp);
        ASSERT_EQ(lines.size(), c.names.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].name, c.names[k]);
            EXPECT_EQ(static_cast<int>(lines[k].segments.size()), c.legs[k]);
            EXPECT_EQ(lines[k].segments[0].fsp, 0.0);
        }
    }
}

// A shapefile's lines: consecutive lines of one name make one line, and
// the first shot point runs on through the legs after it.
TEST(CoordsFilesTest, ShapefileLinesOfOneNameJoin)
{
    TestSupport::FakeGraphicsFile f;
    f.polylines = {TestSupport::polyline({{0, 0}, {100, 0}}), TestSupport::polyline({{200, 0}, {300, 0}}),
                   TestSupport::polyline({{0, 50}, {100, 50}, {200, 50}})};
    f.fieldNames = {"LineName", "FSP"};
    // The keys are pairs of shape index and field index: {1, 0} is the LineName of the second
    // polyline and {1, 1} its FSP.
    f.texts = {{{0, 0}, "L1"}, {{1, 0}, "L1"}, {{2, 0}, "L2"}};
    f.numbers = {{{0, 1}, 1001.0}, {{1, 1}, 0.0}, {{2, 1}, 2001.0}};
    f.declaresCRS = false;
    // The factory is not used by name afterwards: constructing it is what makes the reads below
    // see f, so it has to be declared before them and stay in scope.
    const TestSupport::FakeGraphicsFactory factory(f);
    TempFolder folder;
    ExdatParms parms = lineParms(folder.file("l.shp", "x"));
    // With this off the middle vertex of L2 is kept, which gives that line two legs instead of
    // one.
    parms.PolylineEndpointsOnly = false;
    CoordsFiles files(nullptr);
    PreplotLineVec lines;
    bool sp = false;
    ASSERT_TRUE(files.readLineFile(parms, nullptr, lines, sp)) << files.errorsText();
    EXPECT_TRUE(sp);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "L1");
    EXPECT_EQ(lines[0].num, 1);
    // Two polylines of one leg each become three legs, because the gap from (100,0) to (200,0) is
    // bridged by a leg of its own.
    ASSERT_EQ(lines[0].segments.size(), 3u);
    EXPECT_EQ(lines[0].segments[1].E1, 100.0);
    EXPECT_EQ(lines[0].segments[1].E2, 200.0);
    EXPECT_EQ(lines[0].segments[2].E2, 300.0);
    for (const PreplotLineSegment& leg : lines[0].segments)
        EXPECT_EQ(leg.fsp, 1001.0);
    EXPECT_EQ(lines[1].name, "L2");
    ASSERT_EQ(lines[1].segments.size(), 2u);
    EXPECT_EQ(lines[1].segments[1].N2, 50.0);
    EXPECT_EQ(lines[1].segments[1].fsp, 2001.0);
}

// A shapefile of points and lines as a polygon file: its points, then the
// vertices of its lines, the closing one dropped. A drawing without a closed
// polyline is no perimeter.
TEST(CoordsFilesTest, GraphicsPolygonFileTakesPointsThenLineVertices)
{
    TestSupport::FakeGraphicsFile f;
    f.points = {{0, 0}, {100, 0}};
    // The last vertex lies 0.0005 from the first of the points, so the closing test spans both
    // sources: 2 points and 3 vertices make 5 nodes, of which 4 remain.
    f.lines = {TestSupport::polyline({{100, 100}, {0, 100}, {0.0005, 0}}).parts[0]};
    f.declaresCRS = false;
    const TestSupport::FakeGraphicsFactory factory(f);
    TempFolder folder;
    const std::string drawing = folder.file("p.dxf", "x");
    CoordsFiles refused(nullptr);
    PolyNodeVec nodes;
    // The same fake contents are refused under a .dxf name and accepted under .shp further down,
    // so the extension decides which rule applies.
    EXPECT_FALSE(refused.readPolygonFile(polygonParms(drawing), nodes));
    EXPECT_EQ(refused.errors(), std::vector<std::string>{"File: " + drawing +
                                                         "\nThe drawing holds no closed polyline: a perimeter is "
                                                         "drawn as one"});
    EXPECT_TRUE(nodes.empty());
    CoordsFiles files(nullptr);
    ASSERT_TRUE(files.readPolygonFile(polygonParms(folder.file("p.shp", "x")), nodes)) << files.errorsText();
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[1].x, 100.0);
    EXPECT_EQ(nodes[2].y, 100.0);
    EXPECT_EQ(nodes[3].x, 0.0);
    EXPECT_EQ(nodes[3].y, 100.0);
}

// A polygon shapefile as a polygon file: its one ring, without the closing
// vertex; a file of two rings (two polygons, or a polygon with a hole) is
// no perimeter.
TEST(CoordsFilesTest, PolygonShapefileGivesItsRingAndOnlyOne)
{
    TempFolder folder;
    // The file on disk holds only "x". It gives the read a path with the right extension, while
    // the geometry comes from the fake reader.
    const std::string path = folder.file("p.shp", "x");
    const App::GR_Polygon ring = TestSupport::polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}});
    {
        TestSupport::FakeGraphicsFile f;
        f.polygons = {ring};
        f.declaresCRS = false;
        // The inner block ends the life of this factory before the second one is built, so only
        // one fake is set up at a time.
        const TestSupport::FakeGraphicsFactory factory(f);
        CoordsFiles files(nullptr);
        PreplotPolygon polygon;
        ASSERT_TRUE(files.readPolygonFileInto(polygonParms(path), polygon)) << files.errorsText();
        ASSERT_EQ(polygon.nodes.size(), 4u);
        EXPECT_EQ(polygon.nodes[1].y, 100.0);
        EXPECT_EQ(polygon.nodes[3].x, 100.0);
        // Besides nodes, readPolygonFileInto fills adjusted_nodes with the same number of entries.
        EXPECT_EQ(polygon.adjusted_nodes.size(), 4u);
        EXPECT_FALSE(files.hasErrorsOrWarnings());
    }
    TestSupport::FakeGraphicsFile f;
    // The second ring is a triangle lying inside the first. The reader does not choose between
    // them: it refuses the file and leaves nodes empty.
    f.polygons = {ring, TestSupport::polygon({{40, 40}, {60, 40}, {60, 60}, {40, 40}})};
    f.declaresCRS = false;
    const TestSupport::FakeGraphicsFactory factory(f);
    CoordsFiles files(nullptr);
    PolyNodeVec nodes;
    EXPECT_FALSE(files.readPolygonFile(polygonParms(path), nodes));
    EXPECT_TRUE(nodes.empty());
    EXPECT_EQ(files.errors(),
              std::vector<std::string>{"File: " + path + "\nPolygon file holds 2 polygons, a perimeter is one"});
}

// A shapefile that declares its CRS cannot be placed without the project's
// geodetic set-up: every kind of coordinate file refuses it, naming it; a
// drawing (no CRS of its own) is read as it stands.
TEST(CoordsFilesTest, AShapefileWithItsOwnCRSNeedsTheGeodeticSetUp)
{
    // declaresCRS is left at its default here, whereas the tests above set it to false to get past
    // this very check.
    TestSupport::FakeGraphicsFile f;
    f.polygons = {TestSupport::polygon({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}})};
    f.polylines = {TestSupport::polyline({{0, 0}, {100, 0}})};
    const TestSupport::FakeGraphicsFactory factory(f);
    TempFolder folder;
    const std::string path = folder.file("p.shp", "x");
    // The refusal is logged as three separate entries in this order, so the comparison fails if
    // the texts are joined, reordered or added to.
    const std::vector<std::string> refused = {
        path + ": its coordinates could not be converted from the CRS it declares",
        "Coordinates have not been converted", "the project has no geodetic set-up to convert it into"};
    // Each entry wraps one read method behind the same signature, so a single loop can require the
    // same refusal from all four. The shapes are local to each lambda because only the errors are
    // compared.
    const std::vector<std::pair<const char*, std::function<bool(CoordsFiles&)>>> reads = {
        {"polygon", [&](CoordsFiles& files) {
             PolyNodeVec nodes;
             return files.readPolygonFile(polygonParms(path), nodes);
         }},
        {"nodes", [&](CoordsFiles& files) {
             OBNParms obn;
             PreplotOBNNodeVec nodes;
             return files.readOBNNodeFile(obn, polygonParms(path), nodes);
         }},
        {"manual exclusions", [&](CoordsFiles& files) {
             PreplotPolygonParms entry;
             static_cast<ExdatParms&>(entry) = polygonParms(path);
             entry.type = POLYGON_TYPE_MANUAL_EXCLUSION;
             PreplotPolygonVec polygons;
             return files.readPolygonFiles(entry, polygons);
         }},
        {"lines", [&](CoordsFiles& files) {
             PreplotLineVec lines;
             bool sp = false;
             return files.readLineFile(lineParms(path), nullptr, lines, sp);
         }},
    };
    for (const auto& [kind, read] : reads) {
        SCOPED_TRACE(kind);
        CoordsFiles files(nullptr);
        EXPECT_FALSE(read(files));
        EXPECT_EQ(files.errors(), refused);
    }
    CoordsFiles files(nullptr);
    PolyNodeVec nodes;
    EXPECT_TRUE(files.readPolygonFile(polygonParms(folder.file("p.dxf", "x")), nodes)) << files.errorsText();
    // The fake ring has five vertices including the closing one. In a drawing it counts as a
    // closed polyline and gives four nodes.
    EXPECT_EQ(nodes.size(), 4u);
}

TEST(CoordsFilesTest, LineWithOneWaypointFailsTheRead)
{
    // The line with one waypoint comes first in one file and last in the other, so it is caught
    // both when the name changes and when the file ends. The complete line beside it is not
    // returned either.
    const char* files[] = {"A,0,0,0\nB,0,0,0\nB,0,100,0\n", "A,0,0,0\nA,0,100,0\nB,0,0,0\n"};
    const char* names[] = {"A", "B"};
    for (int k = 0; k < 2; ++k) {
        TempFolder folder;
        CoordsFiles coords(nullptr);
        PreplotLineVec lines;
        bool sp = false;
        EXPECT_FALSE(coords.readLineFile(lineParms(folder.file("l.csv", files[k])), nullptr, lines, sp));
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(coords.errors(), std::vector<std::string>{std::string("Line ") + names[k] +
                                                            " has only one waypoint defined"});
    }
    CoordsFiles coords(nullptr);
    PreplotLineVec lines;
    bool sp = false;
    EXPECT_FALSE(coords.readLineFile(lineParms(""), nullptr, lines, sp));
    // An empty path is an error for a line file, whereas a blank path for a polygon file is passed
    // over without a message.
    EXPECT_EQ(coords.errors(), std::vector<std::string>{"Line file not set, line data will not be read"});
}

TEST(CoordsFilesTest, LegsTakeTheRunningShotPointAndEndAzimuths)
{
    TempFolder folder;
    // The records are name, x, y and shot point. Only the second waypoint carries a shot point
    // other than 0.
    const std::string path = folder.file("l.csv", "L1001,0,0,0\nL1001,0,100,100\nL1001,100,200,0\nL1001,100,300,0\n");
    CoordsFiles files(nullptr);
    PreplotLineVec lines;
    bool sp = false;
    ASSERT_TRUE(files.readLineFile(lineParms(path), nullptr, lines, sp)) << files.errorsText();
    EXPECT_TRUE(sp);
    ASSERT_EQ(lines.size(), 1u);
    const PreplotLine& line = lines[0];
    EXPECT_EQ(line.num, 1001);
    ASSERT_EQ(line.segments.size(), 3u);
    for (const PreplotLineSegment& leg : line.segments)
        EXPECT_EQ(leg.fsp, 100.0);
    EXPECT_DOUBLE_EQ(line.segments[0].grid_az, 0.0);
    // The middle leg runs from (0,100) to (100,200), an azimuth of 45 degrees, so the 0 expected
    // here means not filled in rather than due north. The outer legs really do run north.
    EXPECT_EQ(line.segments[1].grid_az, 0.0);  // middle legs keep 0
    EXPECT_DOUBLE_EQ(line.segments[2].grid_az, 0.0);
    EXPECT_DOUBLE_EQ(line.segments[1].E2, 100.0);
    EXPECT_DOUBLE_EQ(line.segments[1].N2, 200.0);
}

TEST(CoordsFilesTest, LegChecksWarnOnShortLegsAndDoglegs)
{
    struct Case {
        const char* label;
        const char* file;
        std::vector<std::string> warnings;
    };
    // The short middle leg is 5 units long and is reported twice, as a leg and as a segment, while
    // a line with a single leg of 5 gets no warning. The southward line has legs just either side
    // of 180 degrees, so their difference must be wrapped to almost 0 and not taken as nearly 360.
    // ABC contains no digits, and its line number is therefore reported as -1.
    const Case cases[] = {
        {"short middle leg", "L7,0,0,0\nL7,0,100,0\nL7,0,105,0\nL7,0,200,0\n",
         {"Warning: Line 7 leg 2 < 10 grid units long", "Warning: Line 7 segment 2 < 10 grid units long"}},
        {"one short leg", "L7,0,0,0\nL7,0,5,0\n", {}},
        {"due south across the seam", "L7,0,0,0\nL7,-0.001,-100,0\nL7,0,-200,0\n", {}},
        {"doubling back", "ABC,0,0,0\nABC,0,100,0\nABC,1,0,0\n",
         {"Warning: Line -1 waypoint 2 dogleg angle > 90\xC2\xB0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder folder;
        CoordsFiles files(nullptr);
        PreplotLineVec lines;
        bool sp = false;
        ASSERT_TRUE(files.readLineFile(lineParms(folder.file("l.csv", c.file)), nullptr, lines, sp));
        EXPECT_EQ(files.warnings(), c.warnings);
    }
}

TEST(CoordsFilesTest, WaypointFileReadsBackTheSameLines)
{
    TempFolder folder;
    PreplotLineVec lines(2);
    lines[0].name = "1001";
    lines[1].name = "1002";
    // The second line has only two points. Its {0, 0} fills the array and is not written, because
    // the loop below makes one leg for that line and two for the first.
    const double points[2][3][2] = {{{500000.25, 6000000.5}, {500100.125, 6000900.0}, {500150.0, 6001800.75}},
                                    {{501000.0, 6000000.0}, {501000.0, 6002000.0}, {0, 0}}};
    for (int l = 0; l < 2; ++l)
        for (int k = 0; k < (l == 0 ? 2 : 1); ++k) {
            PreplotLineSegment leg;
            leg.E1 = points[l][k][0];
            leg.N1 = points[l][k][1];
            leg.E2 = points[l][k + 1][0];
            leg.N2 = points[l][k + 1][1];
            // The format "nxy" has no column for a shot point, so this 55 is lost in the file: the
            // lines read back have 0 and sp comes back false.
            leg.fsp = 55;
            lines[l].segments.push_back(leg);
        }
    const ExdatParms parms = csvParms(folder.path("w.csv"), "nxy", 2);
    CoordsFiles files(nullptr);
    ASSERT_TRUE(files.writeLineWaypointFile(parms, lines));
    PreplotLineVec back;
    bool sp = true;
    ASSERT_TRUE(files.readLineFile(parms, nullptr, back, sp)) << files.errorsText();
    EXPECT_FALSE(sp);
    ASSERT_EQ(back.size(), 2u);
    for (int l = 0; l < 2; ++l) {
        EXPECT_EQ(back[l].name, lines[l].name);
        ASSERT_EQ(back[l].segments.size(), lines[l].segments.size());
        for (std::size_t k = 0; k < back[l].segments.size(); ++k) {
            EXPECT_NEAR(back[l].segments[k].E1, lines[l].segments[k].E1, 1e-6);
            EXPECT_NEAR(back[l].segments[k].N2, lines[l].segments[k].N2, 1e-6);
            EXPECT_EQ(back[l].segments[k].fsp, 0.0);
        }
    }
}

TEST(CoordsFilesTest, PolygonCSVIsTwoFixedColumnsWithoutOffset)
{
    TempFolder folder;
    PreplotPolygon polygon;
    polygon.addNode(500000.0, 6000000.0);
    polygon.addNode(-12.3456, 7.0);
    // An offset of 10 at azimuth 90 moves the nodes 10 to the east, from 500000 to 500010.
    polygon.setSurveyOffset(10.0, 90.0, true);
    ASSERT_TRUE(polygon.offset_applied);
    const std::string path = folder.path("p.csv");
    CoordsFiles files(nullptr);
    ASSERT_TRUE(files.writePolygonFileCSV(polygonParms(path), polygon));
    // Each value takes 11 characters with three decimals, and records end in CR LF. The file holds
    // the position before the offset, 500000, and -12.3456 is rounded to -12.346.
    EXPECT_EQ(TestSupport::bytesOf(path), " 500000.000,6000000.000\r\n    -12.346,      7.000\r\n");
    // Writing must leave the polygon as it was, with the offset still applied in memory, or later
    // users of it would work with shifted values.
    EXPECT_TRUE(polygon.offset_applied);
    EXPECT_NEAR(polygon.nodes[0].x, 500010.0, 1e-9);
    EXPECT_NEAR(polygon.adjusted_nodes[0].x, 500010.0, 1e-9);

    // Never over a shapefile or DXF file, nor into a missing folder.
    for (const std::string& target : {folder.file("p.shp", "shape"), folder.file("p.dxf", "dxf"),
                                      folder.path("no/such/p.csv")}) {
        CoordsFiles refused(nullptr);
        EXPECT_FALSE(refused.writePolygonFileCSV(polygonParms(target), polygon));
        EXPECT_EQ(refused.errors(), std::vector<std::string>{"Unable to save file: " + target});
    }
    // Being refused is not enough: the existing file must also keep its contents, so a writer must
    // not open the target before checking its type.
    EXPECT_EQ(TestSupport::bytesOf(folder.path("p.shp")), "shape");

    // The external-data writer path keeps the offset off the file too.
    const std::string written = folder.path("w.txt");
    ASSERT_TRUE(files.writePolygonFile(csvParms(written, "xy", 1), polygon));
    // The first 26 characters cover the easting with its six decimals and the start of the
    // northing, enough to show that 500000 and not 500010 was written.
    EXPECT_EQ(TestSupport::bytesOf(written).substr(0, 26), "500000.000000,6000000.0000");
}

TEST(CoordsFilesTest, ConversionToCSVNeverTouchesAnExistingFile)
{
    TempFolder folder;
    CoordsFiles files(nullptr);
    std::string message;

    ExdatParms shp = csvParms(folder.file("lines.shp", "x"), "", 2);
    shp.Delimited = false;
    // A return of false means that the parameters did not suit and have been changed, with a
    // message to show the user; true means that they can be used as they are. The call picks a
    // name and a layout but writes no file.
    EXPECT_FALSE(files.convertFileToCSV(shp, message));
    EXPECT_EQ(shp.DataFilePath, folder.path("lines.csv"));
    EXPECT_EQ(shp.Format, "nxy");
    EXPECT_TRUE(shp.Delimited);
    EXPECT_EQ(shp.Delimiter, ",");
    EXPECT_NE(message.find("The file:\n\n " + folder.path("lines.shp") +
                           "\n\nwill be changed to CSV format. The original file will not be changed"),
              std::string::npos);
    EXPECT_NE(message.find(folder.path("lines.csv")), std::string::npos);

    // lines.csv exists now: the next free name.
    folder.file("lines.csv", "keep");
    ExdatParms dxf = csvParms(folder.file("lines.dxf", "x"), "", 2);
    EXPECT_FALSE(files.convertFileToCSV(dxf, message));
    EXPECT_EQ(dxf.DataFilePath, folder.path("lines_1.csv"));

    // A CSV in another layout goes to a new file as well.
    ExdatParms other = csvParms(folder.path("lines.csv"), "xyn", 2);
    EXPECT_FALSE(files.convertFileToCSV(other, message));
    // The name lines_1.csv is given out again because the previous call only proposed it. A name
    // counts as taken once the file exists.
    EXPECT_EQ(other.DataFilePath, folder.path("lines_1.csv"));

    message = "unchanged";
    ExdatParms ready = csvParms(folder.path("lines.csv"), "nxy", 2);
    EXPECT_TRUE(files.convertFileToCSV(ready, message));
    EXPECT_EQ(ready.DataFilePath, folder.path("lines.csv"));
    ExdatParms txt = csvParms(folder.path("lines.txt"), "nxyp", 2);
    EXPECT_TRUE(files.convertFileToCSV(txt, message));
    // A text file keeps its path and its "nxyp" format, and the message is left alone, so callers
    // can rely on both being untouched when the result is true.
    EXPECT_EQ(txt, csvParms(folder.path("lines.txt"), "nxyp", 2));
    EXPECT_EQ(message, "unchanged");
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.csv")), "keep");
}

// Whatever layout a perimeter came in, the CSV it is switched to is
// "name,x,y" from its first line, with the names empty, and reads back as
// the same perimeter; a CSV the program reads as it writes stays.
TEST(CoordsFilesTest, APerimeterWrittenAsCSVReadsBackTheSame)
{
    // The fields from format to startRecord describe the incoming layout, and converted tells
    // whether convertFileToCSV has to switch it. Only comma-delimited files in "xy" or "nxy" order
    // that start at record 1 stay as they are.
    struct Case {
        const char* name;
        const char* file;
        const char* format;
        bool delimited;
        const char* delimiter;
        int startRecord;
        bool converted;
    };
    const Case cases[] = {
        {"shapefile", "p.shp", "", false, ",", 1, true},
        {"drawing", "p.dxf", "", false, ",", 1, true},
        {"CSV x,y", "p.csv", "xy", true, ",", 1, false},
        {"CSV y,x", "p.csv", "yx", true, ",", 1, true},
        {"CSV with a header line", "p.csv", "xy", true, ",", 2, true},
        {"CSV delimited by semicolons", "p.csv", "xy", true, ";", 1, true},
        {"CSV with a name column", "p.csv", "nxy", true, ",", 1, false},
        {"CSV with a name column and a header line", "p.csv", "nxy", true, ",", 2, true},
    };
    const std::vector<coord_struct> corners = {
        {500000.0, 6000000.0}, {504000.125, 6000000.0}, {504500.0, 6004000.5}, {500000.0, 6008000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The content "x" is no perimeter, which does not matter: the conversion is decided from
        // the parameters and the file names.
        ExdatParms parms = polygonParms(folder.file(c.file, "x"));
        parms.Format = c.format;
        parms.Delimited = c.delimited;
        parms.Delimiter = c.delimiter;
        parms.StartRecord = c.startRecord;
        CoordsFiles files(nullptr);
        std::string message;
        EXPECT_EQ(files.convertFileToCSV(parms, message), !c.converted);
        if (c.converted) {
            EXPECT_EQ(parms.Format, "nxy");
            // For p.shp and p.dxf the name p.csv is free. A p.csv that has to change already
            // occupies that name, so the new file becomes p_1.csv.
            EXPECT_EQ(parms.DataFilePath, folder.path(std::string(c.file) == "p.csv" ? "p_1.csv" : "p.csv"));
            EXPECT_EQ(parms.StartRecord, 1);
        }
        PreplotPolygon polygon;
        for (const coord_struct& p : corners)
            polygon.addNode(p.x, p.y);
        ASSERT_TRUE(files.writePolygonFile(parms, polygon)) << files.errorsText();
        const std::string text = TestSupport::bytesOf(parms.DataFilePath);
        // The name column is written empty, so a record in "nxy" order begins with a comma and one
        // in "xy" order with a digit.
        EXPECT_EQ(text.front() == ',', parms.Format == "nxy") << text;
        PolyNodeVec back;
        ASSERT_TRUE(files.readPolygonFile(parms, back)) << files.errorsText();
        // Four corners in and four out: writing and reading back together add no closing point and
        // lose no corner.
        ASSERT_EQ(back.size(), corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            EXPECT_NEAR(back[i].x, corners[i].x, 1e-6);
            EXPECT_NEAR(back[i].y, corners[i].y, 1e-6);
        }
        EXPECT_FALSE(files.hasWarnings()) << files.warningsText();
    }
}

// A perimeter, an exclusion or a line with a vertex that does not read
// would be another shape: the read fails, naming the file, the line and the
// value, and the run's check gives the same error without the shapes. A
// node is one of many points: it is left out with a warning.
TEST(CoordsFilesTest, AVertexThatDoesNotReadFailsTheShapeANodeIsLeftOut)
{
    using Kind = CoordsFiles::InputKind;
    // A node's warning quotes the value as the file holds it, trimmed.
    const auto coordinate = [](const std::string& value) {
        return "1 record with a blank or unreadable coordinate found, first is record 3 (\"" + value +
            "\"), these records were not imported.";
    };
    const std::string fields = "Wrong number of fields found 1 time, first is record 3, these records were not "
                               "imported.";
    struct Record {
        const char* text;
        const char* value;  // what does not read; null for a short record
    };
    // One defect in both record layouts. Node files use the polygon record but expect nodeWarning,
    // because there the defect leads to a warning instead of an error.
    struct Bad {
        const char* name;
        Record polygon;  // a perimeter, exclusion or node record (x,y); null text for none
        Record line;     // a line file record (name,x,y,sp)
        std::string nodeWarning;
    };
    const std::vector<Bad> bads = {
        {"blank easting", {",6000100", ""}, {"A,,100,0", ""}, coordinate("")},
        {"blank northing", {"100, ", ""}, {"A,0,,0", ""}, coordinate("")},
        {"last field blank", {"100,", ""}, {nullptr, nullptr}, fields},
        {"word", {"100,north", "north"}, {"A,zero,100,0", "zero"}, coordinate("north")},
        {"number and letters", {"100,6000100abc", "6000100abc"}, {"A,0,100abc,0", "100abc"},
         coordinate("6000100abc")},
        {"unit", {"100,6000100m", "6000100m"}, {"A,0,100,5m", "5m"}, coordinate("6000100m")},
        {"unreadable shot point", {nullptr, nullptr}, {"A,0,100,x", "x"}, ""},
        // Every waypoint carries its shot point: a blank one is no 0.
        {"blank shot point", {nullptr, nullptr}, {"A,0,100,", ""}, ""},
        {"blanks for a shot point", {nullptr, nullptr}, {"A,0,100,  ", ""}, ""},
        {"missing field", {"100", nullptr}, {"A,0", nullptr}, fields},
    };
    // Runs one read method and returns how many points it made, so the same checks fit every kind.
    // The kind passed to recordsLeftOut has to match the read.
    struct Reader {
        const char* name;
        std::function<std::size_t(CoordsFiles&, const std::string& path, bool& ok)> read;  // nodes made
        Kind kind;
    };
    const std::vector<Reader> readers = {
        {"survey perimeter",
         [](CoordsFiles& files, const std::string& path, bool& ok) {
             PolyNodeVec nodes;
             ok = files.readPolygonFile(polygonParms(path), nodes);
             return nodes.size();
         },
         Kind::Shape},
        {"exclusion perimeter",
         [](CoordsFiles& files, const std::string& path, bool& ok) {
             PreplotPolygonParms entry;
             static_cast<ExdatParms&>(entry) = polygonParms(path);
             entry.type = POLYGON_TYPE_EXCLUSION;
             PreplotPolygonVec polygons;
             ok = files.readPolygonFiles(entry, polygons);
             // An exclusion that could not be read is still appended, so the count comes from the
             // nodes of the first polygon and not from the size of the list.
             return polygons.empty() ? 0 : polygons.front().nodes.size();
         },
         Kind::Shape},
        {"line waypoints",
         [](CoordsFiles& files, const std::string& path, bool& ok) {
             PreplotLineVec lines;
             bool sp = false;
             ok = files.readLineFile(lineParms(path), nullptr, lines, sp);
             // Turns legs back into waypoints: 4 legs would mean 5 points. An empty list gives 0.
             return lines.empty() ? 0 : lines.front().segments.size() + 1;
         },
         Kind::Lines},
        {"OBN nodes",
         [](CoordsFiles& files, const std::string& path, bool& ok) {
             OBNParms obn;
             PreplotOBNNodeVec nodes;
             ok = files.readOBNNodeFile(obn, polygonParms(path), nodes);
             return nodes.size();
         },
         Kind::Nodes},
    };
    for (const Reader& reader : readers) {
        const bool lineFile = reader.kind == Kind::Lines;
        for (const Bad& bad : bads) {
            const Record& record = lineFile ? bad.line : bad.polygon;
            const char* badLine = record.text;
            if (badLine == nullptr)
                continue;
            SCOPED_TRACE(std::string(reader.name) + ", " + bad.name);
            TempFolder folder;
            // The defect is always record 3 of 5. The four good records would be enough for a
            // perimeter or a line, so a failure comes from the bad record and not from having too
            // few points.
            const std::string text = lineFile ? "A,0,0,0\nA,0,50,0\n" + std::string(badLine) + "\nA,0,150,0\nA,0,200,0\n"
                                              : "0,0\n100,0\n" + std::string(badLine) + "\n100,100\n0,100\n";
            const std::string path = folder.file("input.csv", text);
            const ExdatParms parms = lineFile ? lineParms(path) : polygonParms(path);
            CoordsFiles files(nullptr);
            bool ok = false;
            const std::size_t made = reader.read(files, path, ok);
            // The check runs on its own CoordsFiles object, so its findings cannot be those left
            // over from the read before it.
            const CoordsFiles::RecordFindings check = CoordsFiles(nullptr).recordsLeftOut(parms, reader.kind);
            if (reader.kind == Kind::Nodes) {
                EXPECT_TRUE(ok) << files.errorsText();
                EXPECT_EQ(made, 4u);
                const std::vector<std::string> expected{"File: " + path + "\n" + bad.nodeWarning};
                EXPECT_EQ(files.warnings(), expected);
                EXPECT_EQ(check.warnings, expected);
                EXPECT_TRUE(check.errors.empty());
                continue;
            }
            // A value that cannot be read is quoted by itself, trimmed. For a short record there
            // is no value to quote, so the whole line and the format are given.
            const std::string why = record.value ? "\"" + std::string(record.value) + "\" is not a number."
                                              : "\"" + std::string(badLine) + "\" holds fewer fields than the format \"" +
                                                    parms.Format + "\".";
            const std::vector<std::string> expected{"Error reading file \"" + path + "\" at line 3: " + why};
            EXPECT_FALSE(ok);
            EXPECT_EQ(made, 0u);
            EXPECT_EQ(files.errors(), expected);
            EXPECT_EQ(check.errors, expected);
            EXPECT_TRUE(check.warnings.empty());
        }
    }

    // A first line of column names is no vertex, nor is a blank line; a
    // record with a field more than the format reads is kept and told.
    TempFolder folder;
    const std::string named = folder.file("named.csv", "E,N\n0,0\n100,0\n\n100,100,7\n0,100\n");
    CoordsFiles files(nullptr);
    PolyNodeVec nodes;
    ASSERT_TRUE(files.readPolygonFile(polygonParms(named), nodes)) << files.errorsText();
    EXPECT_EQ(nodes.size(), 4u);
    const std::vector<std::string> told{
        "File: " + named + "\nWrong number of fields found 1 time, first is record 4, these records were not imported.",
        "File: " + named + "\n1 record with a blank or unreadable coordinate found, first is record 1 (\"E\"), these "
                           "records were not imported.",
        "File: " + named + "\nMore fields than the format has found 1 time, first is record 5, the fields beyond the "
                           "format were not read."};
    EXPECT_EQ(files.warnings(), told);
}

// A node file's line and point numbers are numbers: a node whose one is
// blank or a word is left out, with the file, the record and the value,
// never made node 0 of line 0.
TEST(CoordsFilesTest, NodesWithoutTheirNumbersAreLeftOut)
{
    const struct {
        const char* name;
        const char* record;
        const char* value;
    } cases[] = {
        {"blank point number", "2001,,500400.0,6001100.0", ""},
        {"blank line number", ",110,500400.0,6001100.0", ""},
        {"word for a line number", "L2,110,500400.0,6001100.0", "L2"},
        {"word for a point number", "2001,x,500400.0,6001100.0", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file(
            "nodes.csv", "2001,100,500000.0,6001100.0\n2001,101,500100.0,6001100.0\n" + std::string(c.record) + "\n");
        // The order is line, point, x, y. In all the cases the coordinates are good, so only the
        // line or point number can be the reason for leaving the record out.
        const ExdatParms parms = numberedNodeParms(path, "npxy");
        OBNParms obn;
        PreplotOBNNodeVec nodes;
        CoordsFiles files(nullptr);
        ASSERT_TRUE(files.readOBNNodeFile(obn, parms, nodes)) << files.errorsText();
        ASSERT_EQ(nodes.size(), 2u);
        // Point 101 of the second record is the last one kept, so the third record left no node
        // behind.
        EXPECT_EQ(nodes[1].num, 101.0);
        const std::vector<std::string> expected{"File: " + path +
                                                "\n1 record with a blank or unreadable line or point number found, "
                                                "first is record 3 (\"" + c.value +
                                                "\"), these records were not imported."};
        EXPECT_EQ(files.warnings(), expected);
        // The run's check must give the same text as the read itself, so that a user sees one
        // message for one defect.
        EXPECT_EQ(CoordsFiles(nullptr).recordsLeftOut(parms, CoordsFiles::InputKind::Nodes).warnings, expected);
    }
}

// A good file, and one that cannot be read, give nothing to the run's check.
TEST(CoordsFilesTest, TheRunsCheckOfGoodOrMissingFilesIsSilent)
{
    TempFolder folder;
    CoordsFiles check(nullptr);
    const auto nothing = [&check](const ExdatParms& parms, CoordsFiles::InputKind kind) {
        const CoordsFiles::RecordFindings findings = check.recordsLeftOut(parms, kind);
        return findings.errors.empty() && findings.warnings.empty();
    };
    EXPECT_TRUE(nothing(polygonParms(folder.file("good.csv", "0,0\n1,0\n1,1\n")), CoordsFiles::InputKind::Shape));
    // A missing file gives the check nothing to report, while reading it is an error. The check
    // covers records, not whether the file is there.
    EXPECT_TRUE(nothing(polygonParms(folder.path("gone.csv")), CoordsFiles::InputKind::Shape));
    // A line file's shot numbers may run either way.
    const std::string turning = folder.file("turning.csv", "A,0,0,10\nA,0,50,11\nA,0,100,12\nA,0,150,5\n");
    EXPECT_TRUE(nothing(csvParms(turning, "nxyp", 2), CoordsFiles::InputKind::Lines));
    // The findings are handed back in the return value, and after three checks the object's own
    // error and warning lists are still empty.
    EXPECT_FALSE(check.hasErrorsOrWarnings());
}
