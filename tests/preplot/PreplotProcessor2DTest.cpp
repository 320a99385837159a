/*
 * Checks how 2D waypoint lines become shot lines: legs cut to whole intervals, shot numbers
 * carried over turns, lines grouped by direction and aligned, and lines split by exclusion
 * polygons. The fixture hands the processor pointers to its snapshot and log once; a test then
 * replaces the sail lines and calls compute or a single step, which rewrites them in place and may
 * add pieces. The expected numbers rest on an interval of 25, a first shot of 1001 and a step of 1
 * unless a test sets others. The last test measures the shots with GeodSolve.
 */
#include "preplot/PreplotProcessor2D.h"

#include "PreplotTestSupport.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotShotProcessor.h"
#include "foundation/NumericUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

using PreplotTest::lineProject;
using PreplotTest::MemoryLog;
using PreplotTest::waypointLine;

namespace {

class Processor2DTest : public ::testing::Test {
protected:
    Processor2DTest() : data(folder.path("survey.mvprj"), "")
    {
        data.project = lineProject(folder);
        processor.init(&data, &log.logger);
    }

    // Corners run counter-clockwise from the south-west when e0 < e1 and n0 < n1, and the first is
    // not repeated at the end.
    PreplotPolygon square(double e0, double n0, double e1, double n1)
    {
        PreplotPolygon polygon;
        polygon.type = POLYGON_TYPE_EXCLUSION;
        polygon.addNode(e0, n0);
        polygon.addNode(e1, n0);
        polygon.addNode(e1, n1);
        polygon.addNode(e0, n1);
        return polygon;
    }

    // The processor is declared last, so it is destroyed before the snapshot and the log it was
    // given pointers to.
    TestSupport::TempFolder folder;
    MemoryLog log;
    Domain::PreplotData data;
    Domain::PreplotProcessor2D processor;
};

// Length 1015 is 40 intervals and 15 over; 15 is more than 12.5, so the leg grows to 41 intervals,
// 1025, with 42 shots. Length 1010 has 10 over and shrinks to 1000 with 41 shots.
TEST_F(Processor2DTest, LegsBecomeWholeIntervals)
{
    struct Case {
        double length;
        int numSp;
        double adjusted;
    };
    // A remainder of exactly P / 2 shortens; a leg below P / 2 collapses.
    const std::vector<Case> cases = {{1010, 41, 1000}, {1015, 42, 1025}, {1012.5, 41, 1000}, {10, 1, 0},
                                     {1000, 41, 1000}};
    for (const Case& c : cases) {
        data.sailLines = {waypointLine(0, "1", {{500000, 5000000}, {500000 + c.length, 5000000}})};
        ASSERT_TRUE(processor.compute());
        const PreplotLineSegment& s = data.sailLines[0].segments[0];
        EXPECT_EQ(s.num_sp, c.numSp) << c.length;
        EXPECT_NEAR(s.grid_len, c.adjusted, 1e-9) << c.length;
        EXPECT_NEAR(s.E2, 500000 + c.adjusted, 1e-9) << c.length;
        EXPECT_EQ(s.fsp, 1001);
        EXPECT_EQ(s.lsp, 1001 + c.numSp - 1);
        // The line came in with number 0 and gets 1; the next test shows that a number already
        // set, 5, is kept.
        EXPECT_EQ(data.sailLines[0].num, 1);
    }
}

// The first leg shrinks from 1003 to 1000, so the second starts at N 1000 and still heads for the
// old waypoint: about 500.01 long, cut to 500. The legs share the shot at the turn, 1041, and 20
// intervals later comes 1061.
TEST_F(Processor2DTest, SegmentsContinueTheirNumbersAndEnds)
{
    data.sailLines = {waypointLine(5, "1001", {{0, 0}, {0, 1003}, {500, 1003}})};
    ASSERT_TRUE(processor.compute());
    const PreplotLine& line = data.sailLines[0];
    ASSERT_EQ(line.segments.size(), 2u);
    EXPECT_EQ(line.num, 5);
    EXPECT_EQ(line.segments[0].fsp, 1001);
    EXPECT_EQ(line.segments[0].lsp, 1041);
    EXPECT_EQ(line.segments[1].fsp, 1041);
    EXPECT_EQ(line.segments[1].lsp, 1061);
    EXPECT_NEAR(line.segments[1].N1, 1000.0, 1e-9);
    EXPECT_NEAR(std::hypot(line.segments[1].E2, line.segments[1].N2 - 1000.0), 500.0, 1e-9);
    EXPECT_NEAR(data.sailLineGridLength, 1500.0, 1e-9);
    // Progress counts lines by position: the line numbered 5 is shown as 1.
    EXPECT_EQ(log.lines().back(), "Sail line 1");
}

TEST_F(Processor2DTest, AlignmentNumbersShotsFromTheGroupsReference)
{
    data.project.shot_points.align_sps = true;
    data.project.shot_points.inc = 2;
    data.project.shot_points.first_num = 1;
    // Parallel lines heading north; the second starts 3 intervals further on.
    data.sailLines = {waypointLine(1, "1", {{0, 0}, {0, 2000}}), waypointLine(2, "2", {{200, 75}, {200, 2000}})};
    ASSERT_TRUE(processor.compute());
    EXPECT_EQ(data.sailLines[0].segments[0].fsp, 1);
    // The start lies 75 past the reference, 3 intervals of 25, and an interval adds 2: 1 + 3 x 2 =
    // 7.
    EXPECT_EQ(data.sailLines[1].segments[0].fsp, 7);
    EXPECT_EQ(data.sailLines[1].segments[0].lsp, 7 + 2 * (data.sailLines[1].segments[0].num_sp - 1));
}

TEST_F(Processor2DTest, ALineThatMissesTheReferenceKeepsItsNumbers)
{
    data.project.shot_points.align_sps = true;
    // Same group, but 20,000 km across: beyond the reference's reach.
    data.sailLines = {waypointLine(1, "1", {{0, 0}, {0, 2000}}),
                      waypointLine(2, "2", {{20000000, 75}, {20000000, 2000}})};
    ASSERT_TRUE(processor.compute());
    EXPECT_EQ(data.sailLines[1].group_num, 0);
    // Alignment would have given 1004, three intervals past 1001.
    EXPECT_EQ(data.sailLines[1].segments[0].fsp, 1001);
}

TEST_F(Processor2DTest, OppositeLinesAreReversedIntoTheirGroup)
{
    const auto heading = [](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return std::vector<coord_struct>{{0, 0}, {1000 * std::sin(a), 1000 * std::cos(a)}};
    };
    data.sailLines = {waypointLine(1, "1", heading(2)), waypointLine(2, "2", heading(182)),
                      waypointLine(3, "3", heading(359)), waypointLine(4, "4", heading(1))};
    // Grouping is called directly here, without compute, so the azimuths it reads are filled in
    // first: clockwise from north, brought into 0 to 2 pi.
    for (PreplotLine& line : data.sailLines)
        for (PreplotLineSegment& s : line.segments)
            s.grid_az = std::fmod(Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1) + 2 * std::numbers::pi,
                                  2 * std::numbers::pi);
    // Heading 182 is 2 turned round and joins group 0. Heading 359 is 3 degrees from 2 and opens
    // group 1, while 1 is a single degree away and joins group 0.
    EXPECT_EQ(processor.groupLinesByDirection(), 2);
    EXPECT_EQ(data.sailLines[1].group_num, 0);
    EXPECT_NEAR(data.sailLines[1].segments[0].grid_az * 180 / std::numbers::pi, 2.0, 1e-9);
    // After the reversal the line ends at the origin, where it began, and 1001 stays at its new
    // start.
    EXPECT_NEAR(data.sailLines[1].segments[0].E2, 0.0, 1e-9);
    EXPECT_EQ(data.sailLines[1].segments[0].fsp, 1001);
    EXPECT_EQ(data.sailLines[2].group_num, 1);
    EXPECT_EQ(data.sailLines[3].group_num, 0);
}

TEST_F(Processor2DTest, FileNumbersAreNeitherAlignedNorReversed)
{
    data.project.geometry.use_fsp_from_line_file = true;
    data.project.shot_points.align_sps = true;
    data.sailLines = {waypointLine(1, "1", {{0, 0}, {0, 1000}}), waypointLine(2, "2", {{100, 1000}, {100, 0}})};
    data.sailLines[0].segments[0].fsp = 2001;
    data.sailLines[1].segments[0].fsp = 3001;
    ASSERT_TRUE(processor.compute());
    EXPECT_TRUE(log.contains("Using FSPs from line file, SPs will not be aligned."));
    EXPECT_EQ(data.sailLines[0].segments[0].fsp, 2001);
    EXPECT_EQ(data.sailLines[1].segments[0].fsp, 3001);
    // The second line runs south, against the first, and must keep its start at N 1000.
    EXPECT_NEAR(data.sailLines[1].segments[0].N1, 1000.0, 1e-9);
}

// On a straight line the shot number is 1001 + N / 25. Shots 1042 to 1044, at N 1025 to 1075, fall
// in the polygon, so the pieces end at 1041 and restart at 1045 without renumbering. In the corner
// case 1039 to 1043 go: N 950 to 1000, then E 25 and 50. A line wholly inside a polygon stays as
// it is.
TEST_F(Processor2DTest, ExclusionsCutLinesIntoNamedPieces)
{
    struct Case {
        std::string name;
        std::vector<coord_struct> waypoints;
        PreplotPolygon exclusion;
        std::vector<std::string> names;
        std::vector<std::pair<double, double>> spans;  // first and last SP of each piece
    };
    const std::vector<Case> cases = {
        // Crossing: shots 1001..1081 along N 0..2000, excluded 1010 < N < 1090.
        {"1001", {{0, 0}, {0, 2000}}, square(-50, 1010, 50, 1090), {"1001", "1001B"}, {{1001, 1041}, {1045, 1081}}},
        {"1001A", {{0, 0}, {0, 2000}}, square(-50, 1010, 50, 1090), {"1001A", "1001B"}, {{1001, 1041}, {1045, 1081}}},
        // A second polygon further on (added below for three pieces).
        {"1001", {{0, 0}, {0, 2000}}, square(-50, 1010, 50, 1090), {"1001", "1001B", "1001C"},
         {{1001, 1041}, {1045, 1061}, {1065, 1081}}},
        // Touching the polygon only, or lying wholly inside it.
        {"1001", {{0, 0}, {0, 2000}}, square(0, 500, 100, 700), {"1001"}, {{1001, 1081}}},
        {"1001", {{0, 0}, {0, 2000}}, square(-50, -50, 50, 2050), {"1001"}, {{1001, 1081}}},
        // Covering the waypoint between two legs.
        {"1001", {{0, 0}, {0, 1000}, {1000, 1000}}, square(-60, 940, 60, 1060), {"1001", "1001B"},
         {{1001, 1038}, {1044, 1081}}},
    };
    for (const Case& c : cases) {
        data.exclusionPolygons = {c.exclusion};
        if (c.names.size() == 3)
            data.exclusionPolygons.push_back(square(-50, 1510, 50, 1590));
        data.sailLines = {waypointLine(1001, c.name, c.waypoints)};
        ASSERT_TRUE(processor.compute());
        ASSERT_EQ(data.sailLines.size(), c.names.size()) << c.name;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const PreplotLine& piece = data.sailLines[i];
            EXPECT_EQ(piece.name, c.names[i]);
            EXPECT_EQ(piece.firstSP(), c.spans[i].first) << c.names[i];
            EXPECT_EQ(piece.lastSP(), c.spans[i].second) << c.names[i];
            // A turn inside a piece keeps one shared shot with identical coordinates on both legs,
            // compared exactly.
            for (std::size_t k = 1; k < piece.segments.size(); ++k) {
                EXPECT_EQ(piece.segments[k].fsp, piece.segments[k - 1].lsp);
                EXPECT_EQ(piece.segments[k].E1, piece.segments[k - 1].E2);
                EXPECT_EQ(piece.segments[k].N1, piece.segments[k - 1].N2);
            }
            for (const PreplotLineSegment& s : piece.segments)
                EXPECT_EQ(s.num_sp, static_cast<int>(s.lsp - s.fsp) + 1);
        }
    }
    // The second piece ends at the cut line's last shot.
    data.exclusionPolygons = {square(-50, 1010, 50, 1090)};
    data.sailLines = {waypointLine(1001, "1001", {{0, 0}, {0, 2000}})};
    ASSERT_TRUE(processor.compute());
    EXPECT_NEAR(data.sailLines[1].segments.back().N2, 2000.0, 1e-9);
    // A piece starts on a shot, N 1100, not on the polygon's edge at 1090.
    EXPECT_NEAR(data.sailLines[1].segments.front().N1, 1100.0, 1e-9);
}

TEST_F(Processor2DTest, EllipsoidLegsAreWholeIntervalsOnTheEllipsoid)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    ASSERT_TRUE(PreplotTest::writeGeodeticFile(data.project));
    Domain::PreplotData geodetic(folder.path("survey.mvprj"));
    geodetic.project = data.project;
    geodetic.project.shot_points.distance_mode = 0;
    geodetic.setUpGeodesy(geodetic.project.gpfPath());
    ASSERT_TRUE(geodetic.epsgModuleData && geodetic.epsgModuleData->projection);
    geodetic.sailLines = {
        waypointLine(1, "1", {{450000, 5500000}, {451507, 5512003}, {460011, 5512950}})};
    Domain::PreplotProcessor2D ellipsoid;
    ellipsoid.init(&geodetic, nullptr);
    ASSERT_TRUE(ellipsoid.compute());
    PreplotLine& line = geodetic.sailLines[0];
    // The remainder is measured to the nearest multiple of 25, so a length just short of one
    // leaves -0.0000001 instead of failing as 24.9999999.
    for (const PreplotLineSegment& s : line.segments)
        EXPECT_NEAR(std::fmod(s.ellip_len, 25.0) > 12.5 ? std::fmod(s.ellip_len, 25.0) - 25.0
                                                         : std::fmod(s.ellip_len, 25.0),
                    0.0, 1e-6);
    PreplotShotProcessor shots(&geodetic, 1);
    shots.fillLineShots(line);
    ASSERT_GT(line.points.size(), 800u);

    const std::string geodSolve = TestSupport::systemTool("GeodSolve");
    if (geodSolve.empty())
        GTEST_SKIP() << "GeodSolve not installed";
    // GeodSolve -i -p 9: the WGS 84 distance between consecutive shots,
    // taken from their grid positions.
    std::vector<std::pair<double, double>> geographic;
    for (const PreplotPoint& p : line.points) {
        double lat = 0;
        double lon = 0;
        ASSERT_TRUE(geodetic.gridToGeographicDegrees(p.E, p.N, lat, lon));
        geographic.emplace_back(lat, lon);
    }
    std::ostringstream input;
    // The default six digits would round a latitude to about 0.0001 degrees, some 11 m; 15 digits
    // keep the millimetres tested below.
    input.precision(15);
    for (std::size_t i = 1; i < geographic.size(); ++i)
        input << geographic[i - 1].first << ' ' << geographic[i - 1].second << ' ' << geographic[i].first << ' '
              << geographic[i].second << '\n';
    const TestSupport::ToolResult result = TestSupport::runTool({geodSolve, "-i", "-p", "9"}, input.str());
    ASSERT_TRUE(result.ran);
    std::istringstream output(result.out);
    std::size_t count = 0;
    double azi1 = 0;
    double azi2 = 0;
    double s12 = 0;
    while (output >> azi1 >> azi2 >> s12) {
        EXPECT_NEAR(s12, 25.0, 0.001) << "shot " << count + 1;
        ++count;
    }
    // Empty or broken output would end the loop at once without a failure; the count catches that.
    EXPECT_EQ(count, line.points.size() - 1);
}

}  // namespace
