/*
 * Checks the 3D, 3D Segmented and OBN line computation, from single naming steps up to whole
 * passes read back from the project database. The light fixture calls steps directly on hand-made
 * lines. The survey fixture fills a project, writes its polygon and node files to a temporary
 * folder, and lets a new snapshot read them before a processor or a pass changes that snapshot in
 * place. Expected values are worked out by hand or by a second route: GEOS areas, GeodSolve
 * distances, an edge-by-edge search or the test's own geometry. Tests that need the EPSG database
 * or GeodSolve are skipped without them.
 */
#include "preplot/PreplotProcessor3D.h"
#include "preplot/PreplotProcessor3DSegmented.h"

#include "PreplotTestSupport.h"
#include "db/SQLite.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "foundation/NumericUtils.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotShotProcessor.h"
#include "preplot/PreplotThreadProcess.h"
#include "projectdb/PreplotLineRepository.h"
#include "support/RingShapes.h"
#include "support/ToolRun.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>

using PreplotTest::MemoryLog;

namespace {

// The line gets one empty segment because the tests, and the steps they call, work on the first
// segment. Its coordinates and shot numbers keep their defaults until a test sets them.
PreplotLine numbered(int num, int swath = 0)
{
    PreplotLine line;
    line.num = num;
    line.swath_num = swath;
    line.segments.emplace_back();
    return line;
}

// A 3D snapshot without geodesy: the naming and derived-line steps that
// need no bin grid.
class Naming3DTest : public ::testing::Test {
protected:
    Naming3DTest() : data(folder.path("survey.mvprj"), "")
    {
        data.project.general.survey_type = 0;
        processor.init(&data, &log.logger);
    }
    TestSupport::TempFolder folder;
    MemoryLog log;
    Domain::PreplotData data;
    Domain::PreplotProcessor3D processor;
};

// Mode 3 numbers a line by the bin column of its start, so I1 is set to the wanted number. Letters
// are counted per number: the 1002 in between does not disturb the run 1001, 1001A, 1001B, and the
// first holder of a number keeps a plain name.
TEST_F(Naming3DTest, DuplicateNamesGetLettersInTheSuffixField)
{
    data.project.line_name.numbering_mode = 3;
    data.sailLines = {numbered(1001), numbered(1001), numbered(1002), numbered(1001)};
    for (PreplotLine& line : data.sailLines)
        line.segments.front().I1 = line.num;
    processor.nameLines();
    std::vector<std::string> names;
    std::vector<std::string> suffixes;
    for (const PreplotLine& line : data.sailLines) {
        names.push_back(line.name);
        suffixes.push_back(line.suffix);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"1001", "1001A", "1002", "1001B"}));
    EXPECT_EQ(suffixes, (std::vector<std::string>{"", "A", "", "B"}));

    // 50 letters without U and V, then two letters of the same alphabet.
    EXPECT_EQ(Domain::PreplotProcessor3DCommon::duplicateSuffix(19), "T");
    // A to T are indexes 0 to 19, W to Z are 20 to 23, and the 26 small letters fill 24 to 49.
    // Only the capitals U and V are left out, or the count would not come to 50.
    EXPECT_EQ(Domain::PreplotProcessor3DCommon::duplicateSuffix(20), "W");
    EXPECT_EQ(Domain::PreplotProcessor3DCommon::duplicateSuffix(49), "z");
    EXPECT_EQ(Domain::PreplotProcessor3DCommon::duplicateSuffix(50), "AA");
    EXPECT_EQ(Domain::PreplotProcessor3DCommon::duplicateSuffix(51), "AB");
    PreplotLineVec many(53, numbered(7));
    Domain::PreplotProcessor3DCommon::markDuplicates(many, false);
    EXPECT_EQ(many[50].suffix, "z");
    EXPECT_EQ(many[51].suffix, "AA");
    EXPECT_EQ(many[52].suffix, "AB");
}

// The width is the digit count of the larger number but at least 3: 5 and 1234 give 4 and "0005",
// while 7 and 99 give 3 and "007". The wide number may come first in the list, as 123456 does.
TEST_F(Naming3DTest, NumberWidthAndNames)
{
    struct Case {
        int first;
        int last;
        int width;
        std::string firstName;
    };
    const std::vector<Case> cases = {{5, 1234, 4, "0005"}, {7, 99, 3, "007"}, {0, -4, 3, "000"}, {123456, 2, 6, "123456"}};
    data.project.line_name.numbering_mode = 2;
    for (const Case& c : cases) {
        data.sailLines = {numbered(c.first), numbered(c.last)};
        processor.numberWidth();
        EXPECT_EQ(processor.lineNumberWidth, c.width) << c.first << " " << c.last;
        processor.formatLineName(data.sailLines[0], true);
        EXPECT_EQ(data.sailLines[0].name, c.firstName);
    }
    // With no lines there is no largest number, and the minimum width remains.
    data.sailLines.clear();
    processor.numberWidth();
    EXPECT_EQ(processor.lineNumberWidth, 3);
}

// The sail line points at its CMP lines through cmp_link_a and cmp_link_b, indexes into cmpLines
// with both ends included. The four numbers are 2003, 2010, 2040 and 2118, so the middle pair is
// 2010 and 2040, and cmpChoice picks the lower with 1 and the higher with 0.
TEST_F(Naming3DTest, NumberingModes)
{
    // Four CMP lines per sail line, numbered out of order.
    data.cmpDefs = {{1, 1, 37.5}, {1, 2, 12.5}, {2, 1, -12.5}, {2, 2, -37.5}};
    data.cmpLines = {numbered(2118), numbered(2010), numbered(2040), numbered(2003)};
    PreplotLine sail = numbered(0, 4);
    sail.cmp_link_a = 0;
    sail.cmp_link_b = 3;
    sail.segments.front().I1 = 1234.5;
    data.sailLines = {sail};
    // A reference into the snapshot: changes made through it are seen by the processor, and the
    // mode that nameLines writes back is seen here.
    LineNameParms& names = data.project.line_name;
    names.first_sail_line_number = 1000;
    names.sail_line_number_increment = 4;
    struct Case {
        int mode;
        int cmpChoice;
        int num;
        std::string name;
    };
    const std::vector<Case> cases = {
        {0, 1, 2010, "2010"},       // the second and third CMP line, the lower
        {0, 0, 2040, "2040"},       // the higher
        {2, 1, 1016, "1016"},       // swath 4 x 4 + 1000
        {3, 1, 1235, "1235"},       // nearest bin, half up
        {1, 1, 0, "2003-18"},       // lowest CMP number, last two digits of the highest
    };
    for (const Case& c : cases) {
        names.numbering_mode = c.mode;
        names.cmp_for_line_numbering = c.cmpChoice;
        // The number is cleared so that one left by the previous case cannot pass as a result. In
        // mode 1 it has to stay 0, since that mode sets just the name.
        data.sailLines[0].num = 0;
        processor.nameLines();
        EXPECT_EQ(data.sailLines[0].num, c.num) << c.mode;
        EXPECT_EQ(data.sailLines[0].name, c.name) << c.mode;
    }

    // OBN surveys are numbered by the nearest bin whatever the mode.
    data.project.general.survey_type = 2;
    names.numbering_mode = 0;
    processor.nameLines();
    // The forced mode is stored in the project settings and not merely used for this call, so
    // later steps that look at the mode agree with the numbers.
    EXPECT_EQ(names.numbering_mode, 3);
    EXPECT_EQ(data.sailLines[0].num, 1235);
}

// The suffix is the direction cut to whole degrees with three digits, and the reverse line adds
// 180 and wraps at 360: 200 gives 020, and 45.7 gives 045 and 225. The 17-letter name would reach
// 21 characters with its suffix, so its first two letters are dropped; the suffix is never the
// part that is cut in these cases.
TEST_F(Naming3DTest, DirectionSuffixesOfForwardAndReverseLines)
{
    struct Case {
        double direction;
        std::string name;
        std::string forward;
        std::string reverse;
    };
    const std::vector<Case> cases = {
        {200.0, "1001", "1001_200", "1001_020"},
        {45.7, "1001", "1001_045", "1001_225"},
        {0.0, "ABCDEFGHIJKLMNOPQ", "CDEFGHIJKLMNOPQ_000", "CDEFGHIJKLMNOPQ_180"},  // 21 characters
    };
    for (const Case& c : cases) {
        data.project.geometry.line_direction = c.direction;
        PreplotLineVec forward = {numbered(1)};
        forward[0].name = c.name;
        PreplotLineVec reverse = forward;
        processor.appendDirectionToNames(forward, false);
        processor.appendDirectionToNames(reverse, true);
        EXPECT_EQ(forward[0].name, c.forward);
        EXPECT_EQ(reverse[0].name, c.reverse);
    }
}

TEST_F(Naming3DTest, ForwardAndReverseLinesAreShiftedAndExtended)
{
    // Streamer of 6000 m and P 25: half of it is a whole number of
    // intervals, so one more interval is added: 3025 m.
    data.project.geometry.line_direction = 90.0;
    data.project.shot_points.interval = 25.0;
    data.project.shot_points.inc = 1.0;
    data.project.vessel.rx_interval = 12.5;
    // 480 channels at 12.5 m make the 6000 m streamer. Half of it is 3000 m or 120 intervals, and
    // the added one makes 121, the count by which the last shot number moves below.
    data.project.vessel.streamers = {{1, 480, 0.0, -100.0}};
    data.project.vessel.sources = {{1, -25.0, -40.0}, {2, 25.0, -60.0}};
    PreplotLine line = numbered(1001);
    PreplotLineSegment& s = line.segments.front();
    s.E1 = 1000;
    s.N1 = 0;
    s.E2 = 2000;
    s.N2 = 0;
    s.fsp = 1001;
    s.lsp = 1041;
    // The line is copied into the list after its segment has been filled in; changes through s
    // from here on would not reach the copy. The original stays untouched for the reverse case.
    PreplotLineVec forward = {line};
    ASSERT_TRUE(processor.shiftLinesAlong(forward, false));
    ASSERT_TRUE(processor.extendLineEnds(forward, false));
    // Source mean -50, streamer mean -100: shifted by 25 along the lines.
    EXPECT_NEAR(forward[0].segments[0].E1, 1025.0, 1e-9);
    EXPECT_NEAR(forward[0].segments[0].E2, 2025.0 + 3025.0, 1e-9);
    EXPECT_DOUBLE_EQ(forward[0].segments[0].lsp, 1041.0 + 121.0);

    PreplotLineVec reverse = {line};
    // Turning the line round comes before the shift and the extension, because both act along the
    // direction of travel. The start becomes E 2000 with shot 1041; it moves 25 west, and the end
    // goes on from 975 to -2050. Shot numbers now fall along the line, so 121 intervals take the
    // last one from 1001 down to 880.
    Domain::PreplotProcessor3D::reverseLines(reverse);
    ASSERT_TRUE(processor.shiftLinesAlong(reverse, true));
    ASSERT_TRUE(processor.extendLineEnds(reverse, true));
    EXPECT_TRUE(reverse[0].reversed);
    EXPECT_NEAR(reverse[0].segments[0].E1, 2000.0 - 25.0, 1e-9);
    EXPECT_NEAR(reverse[0].segments[0].E2, 1000.0 - 25.0 - 3025.0, 1e-9);
    EXPECT_DOUBLE_EQ(reverse[0].segments[0].fsp, 1041.0);
    EXPECT_DOUBLE_EQ(reverse[0].segments[0].lsp, 1001.0 - 121.0);

    // A line without segments has no start or end to move, and both steps report this by returning
    // false.
    PreplotLineVec empty = {PreplotLine()};
    EXPECT_FALSE(processor.shiftLinesAlong(empty, false));
    EXPECT_FALSE(processor.extendLineEnds(empty, false));
}

TEST_F(Naming3DTest, OBNReceiverLinesFollowTheNodeLineNumbers)
{
    data.project.general.survey_type = 2;
    PreplotOBNNodeVec nodes;
    const double lineNumbers[] = {10.0, 10.0, 10.4, 11.0};
    for (int k = 0; k < 4; ++k) {
        PreplotOBNNode node(500000.0 + 100 * k, 6000000.0);
        node.line_num = lineNumbers[k];
        node.num = 101 + k;
        node.I = k;
        nodes.push_back(node);
    }
    data.obnData->workingNodes = nodes;
    processor.computeOBNReceiverLines();
    ASSERT_EQ(data.receiverLines.size(), 2u);
    const PreplotLine& first = data.receiverLines[0];
    EXPECT_EQ(first.num, 10);
    EXPECT_EQ(first.type, LINE_TYPE_RECEIVER);
    ASSERT_EQ(first.points.size(), 3u);
    EXPECT_DOUBLE_EQ(first.points[2].num, 103.0);
    EXPECT_DOUBLE_EQ(first.segments[0].grid_len, 200.0);
    EXPECT_DOUBLE_EQ(first.segments[0].I2, 2.0);
    const PreplotLine& second = data.receiverLines[1];
    EXPECT_EQ(second.num, 11);
    EXPECT_EQ(second.points.size(), 1u);
    // A line with a single node is kept, with start and end at the same place and length 0.
    EXPECT_DOUBLE_EQ(second.segments[0].grid_len, 0.0);
}

// The width across the lines must reach the CMP separation: 99 against 100 fails, and 100 against
// 100 passes. The same failure gives a different advice text depending on whether the bin grid is
// set automatically or by hand.
TEST_F(Naming3DTest, ValidationFailures)
{
    data.project.bin_grid.bin_wid = 100.0;
    data.surveyExtents.i_span = 99.0;
    data.surveyExtents.j_span = 5000.0;
    struct Case {
        int source;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "Polygon is 99m wide but CMP separation is 100m\n\nDecrease source separation"},
        {1, "Binning grid does not contain the polygon\n\nCheck binning grid origin coordinates or set source to "
            "automatic"},
    };
    for (const Case& c : cases) {
        data.project.bin_grid.definition_source = c.source;
        std::string text;
        EXPECT_FALSE(processor.checkBinGrid(data.surveyExtents.i_span, data.surveyExtents.j_span, 100.0, text));
        EXPECT_EQ(text, c.text);
    }
    std::string text;
    EXPECT_TRUE(processor.checkBinGrid(100.0, 0.0, 100.0, text));
    data.project.bin_grid.iaxis_inline = true;
    EXPECT_TRUE(processor.checkBinGrid(99.0, 5000.0, 100.0, text));

    // Perimeter, separation and interval, in this order.
    EXPECT_FALSE(processor.validate());
    EXPECT_TRUE(log.contains("Number of survey polygon vertices is less than 3"));
    // A perimeter with too few vertices is reported in the log alone; the two failures that follow
    // are recorded as errors instead.
    EXPECT_FALSE(processor.hasErrors());
    // The loop adds (0, 0), (100, 100) and (0, 0) again. Three vertices are enough to get past the
    // perimeter check, which is what the separation check below needs.
    for (double x : {0.0, 100.0, 0.0})
        data.surveyPolygon.addNode(x, x == 0.0 ? 0.0 : 100.0);
    data.sailLineSeparation = 0.0;
    EXPECT_FALSE(processor.validate());
    EXPECT_EQ(processor.errorsText(), "sail line separation must be a positive value\n");
    // Error text builds up until it is cleared, and the next comparison expects a single message.
    processor.clearErrors();
    data.sailLineSeparation = 50.0;
    data.project.shot_points.interval = 0.0;
    EXPECT_FALSE(processor.validate());
    EXPECT_EQ(processor.errorsText(), "SP distance interval must be a positive number\n");

    // OBN: every receiver perimeter is tested.
    data.project.general.survey_type = 2;
    PreplotPolygon triangle;
    for (double x : {0.0, 100.0, 50.0})
        triangle.addNode(x, x == 50.0 ? 100.0 : 0.0);
    PreplotPolygon pair;
    pair.addNode(0, 0);
    pair.addNode(1, 1);
    // The two-node perimeter is second in the list, and the message counts from 1, so it must name
    // polygon 2 and say nothing about polygon 1.
    data.obnData->receiverPerimeters = {triangle, pair};
    EXPECT_FALSE(processor.validatePolygons());
    EXPECT_TRUE(log.contains("Number of receiver polygon vertices is less than 3 for receiver polygon 2"));
    EXPECT_FALSE(log.contains("Number of receiver polygon vertices is less than 3 for receiver polygon 1"));
}

// The nearest neighbour of a node often lies along its own node line, 50 m away in the first case,
// yet the spacing between lines, 400 m, is wanted. The last case swaps the two distances, so
// neither the smaller nor the larger one can be taken blindly.
TEST(NodeSpacingTest, MedianOfTheNearestAcrossLineNeighbours)
{
    struct Case {
        double direction;  // of the node lines, degrees
        double across;
        double along;
        double expected;
    };
    const std::vector<Case> cases = {{0.0, 400.0, 50.0, 400.0}, {30.0, 250.0, 25.0, 250.0}, {90.0, 50.0, 400.0, 50.0}};
    for (const Case& c : cases) {
        const double a = c.direction * std::numbers::pi / 180.0;
        std::vector<coord_struct> nodes;
        for (int line = 0; line < 21; ++line)
            for (int k = 0; k < 21; ++k) {
                const double x = line * c.across;
                const double y = k * c.along;
                // Node lines along a, successive lines across it.
                nodes.push_back({500000.0 + x * std::cos(a) + y * std::sin(a), 6000000.0 - x * std::sin(a) + y * std::cos(a)});
            }
        EXPECT_NEAR(Domain::PreplotProcessor3D::estimateNodeSpacing(nodes, c.direction), c.expected, 1e-6)
            << c.direction;
    }
    // Both nodes lie on one node line heading north, so there is no neighbour across it and the
    // estimate is 0.
    EXPECT_EQ(Domain::PreplotProcessor3D::estimateNodeSpacing({{0, 0}, {0, 100}}, 0.0), 0.0);
}

// The basic survey area, 4 km from west to east and 10 km from south to north. Corners run
// counter-clockwise from the south-west and the ring is left open.
const std::vector<coord_struct> RECTANGLE = {{500000, 6000000}, {504000, 6000000}, {504000, 6010000}, {500000, 6010000}};

// A 3D survey on WGS 84 / UTM 31N with the real reference database: lines
// north, two sources 50 apart and one streamer (CMP offsets +-12.5, bins 25
// wide, sail lines 50 apart), P 25, grid distances, the bin grid set up
// automatically from the perimeter, one bin of along-line offset.
class Survey3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test has to check for the
        // database itself.
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database";
        project = PreplotTest::lineProject(folder, 0);
        // The vessel is reset to its defaults first, so that nothing of the line project's own
        // vessel mixes with the sources and the streamer set here.
        project.vessel = VesselParms();
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.vessel.streamers = {{1, 0, 0.0, 0.0}};
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.j_offset = 1;
        project.geometry.line_direction = 0.0;
        project.line_name.numbering_mode = 3;
        // Snapshots are made later from the project path, so the geodetic file has to exist before
        // a test builds its first one.
        ASSERT_TRUE(PreplotTest::writeGeodeticFile(project));
    }
    void TearDown() override { Domain::PreplotOutputFiles::setFactory(nullptr); }

    // Twelve significant digits write 6000000 in full and leave room for five decimals; the
    // default six would turn it into 6e+06 and lose the digits of most northings. The name decides
    // the file, so two polygons of one test need different names.
    std::string polygonFile(const std::string& name, const std::vector<coord_struct>& nodes)
    {
        std::ostringstream text;
        text.precision(12);
        for (const coord_struct& p : nodes)
            text << p.x << ',' << p.y << '\n';
        return folder.file(name, text.str());
    }
    // Besides naming the perimeter file, this fills in the description of the comma-separated xy
    // format that addExclusion and useNodeFile copy for their own files.
    void setPerimeter(const std::vector<coord_struct>& nodes)
    {
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = polygonFile("perimeter.csv", nodes);
    }
    // Call setPerimeter first: the assignment through the base class copies its file format and
    // leaves the exclusion's own fields alone. The list size before the insertion numbers the
    // file, exclusion0.csv, exclusion1.csv and so on; after a test clears the list the numbers
    // start again and the files are replaced.
    void addExclusion(const std::vector<coord_struct>& nodes)
    {
        PreplotPolygonParms exclusion;
        static_cast<Domain::ExdatParms&>(exclusion) = project.geometry.polyfile_parms;
        exclusion.type = 3;
        exclusion.DataFilePath =
            polygonFile("exclusion" + std::to_string(project.geometry.excl_polyfile_parms.size()) + ".csv", nodes);
        project.geometry.excl_polyfile_parms.push_back(exclusion);
    }
    // An OBN survey on an 11 x 11 node file starting at (502500, 6002500),
    // listed line by line, node lines north; the source perimeter is computed 500 m out from the
    // receiver perimeter.
    void useNodeFile(double across, double along)
    {
        setPerimeter(RECTANGLE);
        project.general.survey_type = 2;
        project.bin_grid.bin_wid_calc_mode = 1;
        project.bin_grid.bin_wid = 25.0;
        std::string nodes;
        // The outer loop runs across the lines and the inner one along them, giving 11 lines of 11
        // nodes, 121 in all, in the order of the node lines.
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j)
                nodes += std::to_string(502500 + across * i) + "," + std::to_string(6002500 + along * j) + "\n";
        OBNReceiverFileParms row;
        static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
        row.WithLineNames = false;
        row.WithPointNumbers = false;
        row.DataFilePath = folder.file("nodes.csv", nodes);
        project.obn.receiver_file_parms = {row};
        // The reach lies 50 m above the larger spacing, so direct neighbours are within it in both
        // directions: spacings of 150 and 100 give 200.
        project.obn.max_rcvr_dist = std::max(across, along) + 50.0;
        project.obn.offset_radius = 500.0;
        // The perimeter set at the top served to fill in the file format. The format is saved for
        // the exclusion and hires files, and the perimeter itself is cleared so that the source
        // perimeter is computed from the receivers.
        csvParms = project.geometry.polyfile_parms;
        project.geometry.polyfile_parms = Domain::ExdatParms();
    }
    // A row of the OBN exclusion list: one polygon file for the target.
    PreplotPolygonParms obnExclusionRow(const std::string& name, const std::vector<coord_struct>& corners, int target)
    {
        // The format comes from csvParms, which useNodeFile fills in, so that has to be called
        // before this and before setHiresPerimeter.
        PreplotPolygonParms row;
        static_cast<Domain::ExdatParms&>(row) = csvParms;
        row.DataFilePath = polygonFile(name, corners);
        row.type = POLYGON_TYPE_EXCLUSION;
        row.target = target;
        return row;
    }
    void setHiresPerimeter(const std::vector<coord_struct>& corners)
    {
        project.obn.source_poly_file_hires_parms = csvParms;
        project.obn.source_poly_file_hires_parms.DataFilePath = polygonFile("hires.csv", corners);
    }
    // A prepared snapshot and its processor, computed.
    bool run()
    {
        // A call starts from a new snapshot, because compute changes the project settings and
        // lines it works on. Problems in reading the project count as a failure but do not stop
        // the computation, so its own messages can still be seen.
        data = std::make_unique<Domain::PreplotData>(project.project_file_path);
        data->setProject(project);
        if (data->hasErrors())
            ADD_FAILURE() << data->errorsText();
        processor = std::make_unique<Domain::PreplotProcessor3D>();
        processor->init(data.get(), &log.logger);
        return processor->compute();
    }
    // The bin column of a grid position, which the tests compare with line numbers; the row is not
    // needed and is dropped.
    double across(double E, double N)
    {
        double I = 0.0;
        double J = 0.0;
        data->gridToBinGrid(E, N, I, J, -1);
        return I;
    }

    TestSupport::TempFolder folder;
    MarvolenProject project;
    Domain::ExdatParms csvParms;  // of the node file, for further files
    MemoryLog log;
    // The processor holds a pointer to the snapshot and to the log, and being declared after both
    // it is destroyed first.
    std::unique_ptr<Domain::PreplotData> data;
    std::unique_ptr<Domain::PreplotProcessor3D> processor;
};

// The area covered by the swaths with overlaps counted once, worked out by GEOS as a check
// independent of the processor's own perimeter. Ownership passes upwards: a ring takes its
// coordinates, a polygon its ring and the collection its polygons, so only the collection and the
// union are destroyed here.
double swathUnionArea(const std::vector<std::vector<PreplotSwath>>& groups)
{
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> parts;
    for (const auto& group : groups)
        for (const PreplotSwath& record : group) {
            GEOSCoordSequence* ring = GEOSCoordSeq_create_r(geos, 5, 2);
            // The corners are stored in two pairs, so 0, 1, 2, 3 would cross over into a bow tie.
            // Going 0, 1, 3, 2 follows the outline, and the repeated 0 closes the ring as GEOS
            // requires.
            const int order[] = {0, 1, 3, 2, 0};
            for (int k = 0; k < 5; ++k) {
                GEOSCoordSeq_setX_r(geos, ring, k, record.corners[order[k]].x);
                GEOSCoordSeq_setY_r(geos, ring, k, record.corners[order[k]].y);
            }
            parts.push_back(GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, ring), nullptr, 0));
        }
    GEOSGeometry* collection =
        GEOSGeom_createCollection_r(geos, GEOS_GEOMETRYCOLLECTION, parts.data(), static_cast<unsigned>(parts.size()));
    GEOSGeometry* united = GEOSUnaryUnion_r(geos, collection);
    double area = 0.0;
    GEOSArea_r(geos, united, &area);
    GEOSGeom_destroy_r(geos, united);
    GEOSGeom_destroy_r(geos, collection);
    GEOS_finish_r(geos);
    return area;
}

TEST_F(Survey3DTest, RectangleTracksCMPLinesAndFullFold)
{
    setPerimeter(RECTANGLE);
    ASSERT_TRUE(run()) << processor->errorsText();
    EXPECT_DOUBLE_EQ(data->sailLineSeparation, 50.0);
    EXPECT_DOUBLE_EQ(data->project.bin_grid.bin_wid, 25.0);
    // 4000 m across at 50 m: 80 tracks, the first S / 2 from the minimum.
    ASSERT_EQ(data->sailLines.size(), 80u);
    const double P = 25.0;
    for (std::size_t k = 0; k < data->sailLines.size(); ++k) {
        const PreplotLine& line = data->sailLines[k];
        ASSERT_EQ(line.segments.size(), 1u);
        const PreplotLineSegment& s = line.segments[0];
        EXPECT_NEAR(s.E1, 500025.0 + 50.0 * k, 1e-3) << k;
        EXPECT_NEAR(s.E2, s.E1, 1e-6);
        EXPECT_EQ(line.swath_num, static_cast<int>(k));
        // One shot before the perimeter; the last shot whose band still
        // covers the survey.
        EXPECT_LT(s.N1, 6000000.0);
        // This and the line above fix the start to the last shot step before the southern edge;
        // the next two do the same for the last step before the northern edge.
        EXPECT_GE(s.N1 + P, 6000000.0);
        EXPECT_LE(s.N2, 6010000.0);
        EXPECT_GT(s.N2 + P, 6010000.0);
        EXPECT_NEAR(std::fmod(s.N2 - s.N1, P), 0.0, 1e-6);
        EXPECT_EQ(s.num_sp, static_cast<int>(std::lround((s.N2 - s.N1) / P)) + 1);
        EXPECT_EQ(line.num, static_cast<int>(std::lround(across(s.E1, s.N1))));
        EXPECT_DOUBLE_EQ(s.fsp, 1001.0);
    }
    EXPECT_EQ(data->sailLines[0].name, "001");
    // The first track is one bin width from the western edge and the next one 50 m, two bins,
    // further: columns 1 and 3, written with the minimum width of three digits.
    EXPECT_EQ(data->sailLines[1].name, "003");
    // Two CMP lines per sail line, on bin centres, sorted by number.
    ASSERT_EQ(data->cmpLines.size(), 160u);
    // The offsets of 12.5 either side of a track at 500025 give 500012.5 and 500037.5, the middle
    // of bins 0 and 1, which is why the fraction of I1 is one half.
    for (std::size_t k = 0; k < data->cmpLines.size(); ++k) {
        const PreplotLineSegment& s = data->cmpLines[k].segments[0];
        EXPECT_NEAR(s.I1 - std::floor(s.I1), 0.5, 1e-6) << k;
        EXPECT_NEAR(s.E1, 500012.5 + 25.0 * k, 1e-3);
        EXPECT_EQ(data->cmpLines[k].type, LINE_TYPE_CMP);
    }
    EXPECT_EQ(data->sailLines[3].cmp_link_a, 6);
    EXPECT_EQ(data->sailLines[3].cmp_link_b, 7);

    // The full-fold perimeter is the union of the swaths.
    Domain::PreplotProcessor3D::SwathGroups groups;
    // The swaths are built again from the finished lines, one group per track, to feed the
    // independent union.
    processor->buildSwaths(groups);
    ASSERT_EQ(groups.size(), 80u);
    ASSERT_GE(data->fullFoldPolygon.numNodes(), 4);
    EXPECT_NEAR(Utils::polygonArea(data->fullFoldPolygon.nodes), swathUnionArea(groups), 1.0);
    // 4000 m wide, from the first to the last CMP bin along the lines.
    EXPECT_NEAR(Utils::polygonArea(data->fullFoldPolygon.nodes),
                4000.0 * (data->sailLines[0].segments[0].N2 - data->sailLines[0].segments[0].N1), 4000.0 * 6.25 + 1);
    EXPECT_TRUE(data->fullFoldExclusionPolygons.empty());
    EXPECT_FALSE(data->sailLines[0].segments[0].geo1_a == 0.0) << "geographic values follow";
}

// Tracks lie at 500025 + 50k. The interior exclusion is met by those from 500525 to 501475, 20 in
// number, which split in two. Tracks east of the notch's corner split in two as well, and from
// 503725 on the second exclusion adds a third piece.
TEST_F(Survey3DTest, NotchAndExclusionsCutTheTracks)
{
    // A notch from the east side and an interior exclusion on the west side;
    // a second exclusion crosses the east boundary.
    setPerimeter({{500000, 6000000}, {504000, 6000000}, {504000, 6004000}, {502500, 6004000}, {502500, 6006000},
                  {504000, 6006000}, {504000, 6010000}, {500000, 6010000}});
    addExclusion({{500500, 6007000}, {501500, 6007000}, {501500, 6008000}, {500500, 6008000}});
    addExclusion({{503700, 6008000}, {504300, 6008000}, {504300, 6008500}, {503700, 6008500}});
    ASSERT_TRUE(run()) << processor->errorsText();
    // The work list runs parallel to the sail lines: entry k tells which piece of its track line k
    // is and which exclusion made it start there.
    ASSERT_EQ(processor->work.size(), data->sailLines.size());
    std::map<int, std::vector<std::size_t>> bySwath;
    for (std::size_t k = 0; k < data->sailLines.size(); ++k)
        bySwath[data->sailLines[k].swath_num].push_back(k);
    EXPECT_EQ(bySwath.size(), 80u);
    int notched = 0;
    int excluded = 0;
    for (const auto& [swath, lines] : bySwath) {
        // The front reaches 25 m either side of the track.
        const double E = data->sailLines[lines[0]].segments[0].E1;
        const bool interior = E > 500500 && E < 501500;
        std::size_t expected = interior ? 2 : 1;
        // The track at 502475 reaches 502500 with its 25 m front and only touches the notch, so
        // the first one cut is at 502525; the limit of 502510 lies between them. The track at
        // 503675 just touches the second exclusion in the same way.
        if (E > 502510)
            expected = E > 503700 ? 3 : 2;
        ASSERT_EQ(lines.size(), expected) << "swath " << swath << " at " << E;
        for (std::size_t p = 0; p < lines.size(); ++p)
            EXPECT_EQ(processor->work[lines[p]].piece, static_cast<int>(p));
        if (E > 502510) {
            ++notched;
            const PreplotLineSegment& a = data->sailLines[lines[0]].segments[0];
            const PreplotLineSegment& b = data->sailLines[lines[1]].segments[0];
            EXPECT_LE(a.N2, 6004000.0);
            EXPECT_GT(a.N2 + 25.0, 6004000.0);
            EXPECT_LT(b.N1, 6006000.0);
            EXPECT_GT(b.N1, 6006000.0 - 25.0);
            // -1 means that no exclusion caused the cut: the survey perimeter itself did, at the
            // notch. Otherwise the value is the index in the exclusion list, so the third piece
            // has 1.
            EXPECT_EQ(processor->work[lines[1]].exclusion, -1);
            if (lines.size() == 3) {
                EXPECT_EQ(processor->work[lines[2]].exclusion, 1);
            }
        }
        if (interior) {
            ++excluded;
            EXPECT_EQ(processor->work[lines[1]].exclusion, 0);
            // The line stops on a shot before the exclusion's southern side, and its next piece
            // starts less than one interval before the northern side at 6008000.
            EXPECT_LT(data->sailLines[lines[0]].segments[0].N2, 6007000.0);
            EXPECT_GT(data->sailLines[lines[1]].segments[0].N1, 6007975.0);
        }
    }
    EXPECT_EQ(excluded, 20);
    EXPECT_GT(notched, 0);
    ASSERT_EQ(data->fullFoldExclusionPolygons.size(), 2u);
    EXPECT_GE(data->fullFoldExclusionPolygons[0].numNodes(), 4) << "interior exclusion leaves a gap";
    // There is one entry per exclusion, empty ones included, so the indexes of this list and of
    // the exclusion list stay the same.
    EXPECT_TRUE(data->fullFoldExclusionPolygons[1].isEmpty()) << "crossing exclusion leaves none";
    EXPECT_FALSE(processor->exclusionTouchesSurvey.at(0));
    EXPECT_TRUE(processor->exclusionTouchesSurvey.at(1));
    // The gap lies within the exclusion's tracks, between its north and
    // south sides.
    for (const poly_node_struct& node : data->fullFoldExclusionPolygons[0].nodes) {
        // The limits allow 100 m beyond the exclusion's sides at 6007000 and 6008000, as the gap
        // follows the swath ends and not the polygon itself.
        EXPECT_GT(node.y, 6006900.0);
        EXPECT_LT(node.y, 6008100.0);
    }
}

// Keeps just the positions of a generated ring, in the form that setPerimeter and addExclusion
// take.
std::vector<coord_struct> coords(const PolyNodeVec& ring)
{
    std::vector<coord_struct> points;
    for (const poly_node_struct& p : ring)
        points.emplace_back(p.x, p.y);
    return points;
}

// Everything the walk decides, to the last bit: the lines with their ends,
// numbers and names, the exclusion that cut each, the CMP lines and the
// full-fold perimeters.
std::string walkResult(const Domain::PreplotData& data, const Domain::PreplotProcessor3DCommon& processor)
{
    std::string text;
    char buffer[256];
    const auto add = [&](const PreplotLineVec& lines) {
        for (const PreplotLine& line : lines)
            for (const PreplotLineSegment& s : line.segments) {
                // The %a format writes a double in hexadecimal without rounding, so two texts are
                // equal only if the numbers agree to the last bit. A decimal format with a few
                // digits would hide small differences.
                std::snprintf(buffer, sizeof buffer, "%d %s %d %a %a %a %a %a %a\n", line.num, line.name.c_str(),
                              line.swath_num, s.E1, s.N1, s.E2, s.N2, s.fsp, s.lsp);
                text += buffer;
            }
    };
    add(data.sailLines);
    add(data.cmpLines);
    // Written as piece/exclusion followed by a space; the test below looks for "/0 " to find a
    // piece that the first exclusion made.
    for (const auto& work : processor.work)
        text += std::to_string(work.piece) + "/" + std::to_string(work.exclusion) + " ";
    for (const PreplotPolygon* polygon : {&data.fullFoldPolygon})
        for (const poly_node_struct& p : polygon->nodes) {
            std::snprintf(buffer, sizeof buffer, "%a %a\n", p.x, p.y);
            text += buffer;
        }
    // For the full-fold exclusions just the node counts are compared, one number per exclusion.
    for (const PreplotPolygon& polygon : data.fullFoldExclusionPolygons)
        text += std::to_string(polygon.numNodes()) + " ";
    return text;
}

// The walk tests its perimeters through their index; the lines it finds
// are those of the tests of whole rings, to the bit, on perimeters of every
// shape: many small exclusions, one fine circle, a concave comb, a winding
// corridor, vertices on the tracks and the front's steps, a survey
// perimeter of thousands of wandering vertices, a rotated grid and a 3D
// Segmented survey.
TEST_F(Survey3DTest, IndexedPerimeterTestsFindTheSameLines)
{
    using namespace TestSupport;
    // A case changes the project through its function; the label names it in failure messages.
    struct Case {
        const char* label;
        std::function<void()> shape;
    };
    const Case cases[] = {
        {"many small exclusions",
         [this] {
             setPerimeter(RECTANGLE);
             // The seed is fixed, so a failing case can be run again on the same shapes.
             std::mt19937_64 rng(4);
             std::uniform_real_distribution<double> e(500000.0, 504000.0);
             std::uniform_real_distribution<double> n(6000000.0, 6010000.0);
             for (int k = 0; k < 60; ++k)
                 addExclusion(coords(starRing(e(rng), n(rng), 10.0, 80.0, 9, 40 + k)));
         }},
        {"one fine circle",
         [this] {
             setPerimeter(RECTANGLE);
             addExclusion(coords(circleRing(502000.0, 6005000.0, 700.0, 3000)));
         }},
        {"concave comb and corridor",
         [this] {
             setPerimeter(RECTANGLE);
             addExclusion(coords(combRing(500300.0, 6001000.0, 3000.0, 2500.0, 30)));
             addExclusion(coords(corridorRing(499800.0, 6004000.0, 1.3, 10.0, 500, 12.0, 8)));
         }},
        {"vertices on the tracks and steps",
         [this] {
             setPerimeter(RECTANGLE);
             // Corners at the tracks' eastings and at whole SP steps north.
             addExclusion({{500025, 6002000}, {500525, 6002000}, {500525, 6002500}, {500025, 6002500}});
             addExclusion(coords(staircaseRing(501025.0, 6006000.0, 25.0, 40)));
         }},
        {"wandering survey perimeter",
         [this] {
             setPerimeter(coords(wanderingRectangle(500000, 6000000, 504000, 6010000, 800, 3.0, 6)));
             addExclusion(coords(circleRing(502000.0, 6005000.0, 300.0, 500)));
         }},
        {"rotated grid",
         [this] {
             project.geometry.line_direction = 30.0;
             setPerimeter(RECTANGLE);
             addExclusion(coords(starRing(502000.0, 6005000.0, 200.0, 900.0, 1500, 2)));
         }},
    };
    // The walk's result through the index, then edge by edge.
    const auto bothWays = [this](bool segmented) {
        std::vector<std::string> results;
        for (const App::PolygonSearch search : {App::PolygonSearch::Indexed, App::PolygonSearch::Linear}) {
            // The two searches need separate snapshots, since the walk replaces the lines and
            // perimeters in the one it gets. Both read the same files, so the search is the only
            // difference between them.
            data = std::make_unique<Domain::PreplotData>(project.project_file_path);
            data->setProject(project);
            EXPECT_FALSE(data->hasErrors()) << data->errorsText();
            // The search has to be chosen before compute, which is where the perimeters are
            // tested.
            data->polygonSearch = search;
            std::unique_ptr<Domain::PreplotProcessor3DCommon> walker;
            if (segmented)
                walker = std::make_unique<Domain::PreplotProcessor3DSegmented>();
            else
                walker = std::make_unique<Domain::PreplotProcessor3D>();
            walker->init(data.get(), nullptr);
            EXPECT_TRUE(walker->compute()) << walker->errorsText();
            results.push_back(walkResult(*data, *walker));
        }
        // The check looks at the second snapshot and makes sure there were enough lines for the
        // comparison to mean something: two empty results would also be equal.
        EXPECT_GT(data->sailLines.size(), 50u);
        return results;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Exclusions and direction are put back before the next shape, because a case sets just
        // what it needs and the rotated grid would otherwise carry its 30 degrees along.
        project.geometry.excl_polyfile_parms.clear();
        project.geometry.line_direction = 0.0;
        c.shape();
        const std::vector<std::string> results = bothWays(false);
        EXPECT_NE(results[0].find("/0 "), std::string::npos) << "an exclusion cuts lines";
        // A plain truth test reports a difference without printing both texts, which run to
        // hundreds of lines.
        EXPECT_TRUE(results[0] == results[1]);
    }

    // 3D Segmented, with exclusions on the turns.
    project.general.survey_type = 3;
    project.geometry.excl_polyfile_parms.clear();
    setPerimeter({{500000, 6000000}, {505000, 6000000}, {510000, 6002000}, {515000, 6002000}, {515000, 6006000},
                  {500000, 6006000}});
    addExclusion(coords(circleRing(505000.0, 6001500.0, 300.0, 2000)));
    addExclusion(coords(combRing(510500.0, 6003000.0, 2000.0, 1500.0, 12)));
    // Indexes of perimeter nodes: four of them in a row pick the three sides that the lines
    // follow, with two turns.
    project.geometry.segment_direction_nodes = {0, 1, 2, 3};
    project.geometry.line_direction = 90.0;
    project.bin_grid.auto_grid_orientation = true;
    project.bin_grid.j_offset = 0;
    const std::vector<std::string> results = bothWays(true);
    EXPECT_TRUE(results[0] == results[1]);
}

// Every progress line a log shows, in order.
class ProgressRecorder : public LogStream {
public:
    // Ordinary lines are ignored; the recorder keeps progress updates alone. Unlike MemoryLog,
    // which shows the latest line for a label, it keeps those that were overwritten later.
    void writeLine(const std::string&) override {}
    void clear() override {}
    void updateLine(const std::string& text, int, int, bool) override { updates.push_back(text); }

    std::vector<std::string> updates;
};

// A walk of millions of steps shows its progress with the count of steps
// while it follows one line, not only when the line is done (a 150 km line
// at 0.05 m, three million steps).
TEST_F(Survey3DTest, ALongWalkShowsItsStepsAsItGoes)
{
    // At 40 m wide the area takes a single track at the 50 m separation, so the steps reported
    // below belong to one line.
    setPerimeter({{500000, 6000000}, {500040, 6000000}, {500040, 6150000}, {500000, 6150000}});
    project.shot_points.interval = 0.05;
    Logger logger(false);
    auto sink = std::make_unique<ProgressRecorder>();
    // The pointer is taken before the sink moves into the logger. The logger owns the recorder
    // from then on, so it may be read as long as the logger lives.
    ProgressRecorder* recorder = sink.get();
    logger.addStream(std::move(sink));
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    ASSERT_FALSE(data->hasErrors()) << data->errorsText();
    processor = std::make_unique<Domain::PreplotProcessor3D>();
    processor->init(data.get(), &logger);
    ASSERT_TRUE(processor->compute()) << processor->errorsText();
    ASSERT_EQ(data->sailLines.size(), 1u);
    const std::vector<std::string>& updates = recorder->updates;
    // Reports come at multiples of 1048576 steps. Three million steps hold two of them, as the
    // third would fall at 3145728. The later searches start from the first report, so they also
    // check the order.
    const auto first = std::find(updates.begin(), updates.end(), "Line 1, 1048576 steps");
    ASSERT_NE(first, updates.end());
    EXPECT_NE(std::find(first, updates.end(), "Line 1, 2097152 steps"), updates.end());
    EXPECT_NE(std::find(first, updates.end(), "Line 1"), updates.end()) << "then the line found";
}

// GeodSolve -i distances between consecutive grid points, or empty when the
// tool is missing.
std::vector<double> geodesicDistances(Domain::PreplotData& data, const std::vector<coord_struct>& points)
{
    const std::string geodSolve = TestSupport::systemTool("GeodSolve");
    if (geodSolve.empty())
        return {};
    std::ostringstream input;
    input.precision(15);
    double lat0 = 0;
    double lon0 = 0;
    // A pair is written from the second point on, so n points give n - 1 distances, and a single
    // point gives none.
    for (std::size_t i = 0; i < points.size(); ++i) {
        double lat = 0;
        double lon = 0;
        // Positions are converted from the grid first, so the distances returned are measured on
        // the ellipsoid and owe nothing to the grid scale.
        data.gridToGeographicDegrees(points[i].x, points[i].y, lat, lon);
        if (i > 0)
            input << lat0 << ' ' << lon0 << ' ' << lat << ' ' << lon << '\n';
        lat0 = lat;
        lon0 = lon;
    }
    const TestSupport::ToolResult result = TestSupport::runTool({geodSolve, "-i", "-p", "9"}, input.str());
    std::vector<double> distances;
    std::istringstream output(result.out);
    double azi1 = 0;
    double azi2 = 0;
    double s12 = 0;
    while (output >> azi1 >> azi2 >> s12)
        distances.push_back(s12);
    return distances;
}

TEST_F(Survey3DTest, EllipsoidStepsAndShotsArePApartOnTheGround)
{
    // Off the central meridian the grid scale is well away from 1.
    setPerimeter({{300000, 6000000}, {304000, 6000000}, {304000, 6010000}, {300000, 6010000}});
    // Mode 0 measures the interval on the ellipsoid. The same 25 m then has a different length on
    // the grid, which the cursor has to work out wherever it stands.
    project.shot_points.distance_mode = 0;
    project.geometry.line_direction = 30.0;
    ASSERT_TRUE(run()) << processor->errorsText();
    ASSERT_FALSE(data->sailLines.empty());

    // Cursor steps, and an offset with both components.
    processor->cursor = {302000.0, 6005000.0};
    std::vector<coord_struct> steps = {processor->cursor};
    // Steps of one and two intervals alternate, so the expected distances alternate between 25 and
    // 50 m; a step length fixed once for all would not fit both.
    for (int k = 0; k < 20; ++k) {
        processor->stepCursor(k % 2 == 0 ? 1.0 : 2.0);
        steps.push_back(processor->cursor);
    }
    const coord_struct before = processor->cursor;
    // 300 across and 400 along make a right triangle with a diagonal of 500. The grid vector used
    // is left in step, and the test adds it to the old position.
    processor->offsetCursor(-300.0, 400.0);
    const std::vector<double> offset =
        geodesicDistances(*data, {before, {before.x + processor->step.x, before.y + processor->step.y}});
    const std::vector<double> distances = geodesicDistances(*data, steps);
    if (distances.empty())
        GTEST_SKIP() << "GeodSolve not installed";
    ASSERT_EQ(distances.size(), 20u);
    for (std::size_t k = 0; k < distances.size(); ++k)
        EXPECT_NEAR(distances[k], k % 2 == 0 ? 25.0 : 50.0, 0.001) << k;
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_NEAR(offset[0], 500.0, 0.001);
    // The offset keeps its direction: across to the left is negative.
    const coord_struct across = Domain::PreplotProcessor3DCommon::unit(data->crossLineAzimuth);
    EXPECT_LT(processor->step.x * across.x + processor->step.y * across.y, 0.0);

    // The shots of a computed line.
    PreplotLine line = data->sailLines[data->sailLines.size() / 2];
    PreplotShotProcessor shots(data.get(), 1);
    shots.fillLineShots(line);
    ASSERT_GT(line.points.size(), 300u);
    std::vector<coord_struct> positions;
    for (const PreplotPoint& p : line.points)
        positions.push_back({p.E, p.N});
    for (double d : geodesicDistances(*data, positions))
        ASSERT_NEAR(d, 25.0, 0.001);
}

TEST_F(Survey3DTest, LineNumbersAndEightSortedCMPLines)
{
    setPerimeter(RECTANGLE);
    // Two sources and four streamers: eight CMP lines per sail line.
    project.vessel.streamers = {{1, 0, -150.0, 0.0}, {2, 0, -50.0, 0.0}, {3, 0, 50.0, 0.0}, {4, 0, 150.0, 0.0}};
    project.vessel.streamer_sep = 100.0;
    project.line_name.numbering_mode = 0;
    project.line_name.cmp_for_line_numbering = 1;
    // Sail lines closer than the CMP spread, so CMP numbers repeat.
    project.geometry.sail_line_separation_mode = 1;
    project.geometry.sail_line_separation = 100.0;
    ASSERT_TRUE(run()) << processor->errorsText();
    ASSERT_EQ(data->cmpDefs.size(), 8u);
    ASSERT_FALSE(data->sailLines.empty());
    for (const PreplotLine& sail : data->sailLines) {
        // Both links are included in the range, so eight lines mean a difference of 7. Within it
        // the numbers may not fall, which the choice of the middle pair depends on.
        ASSERT_EQ(sail.cmp_link_b - sail.cmp_link_a, 7);
        for (int k = sail.cmp_link_a + 1; k <= sail.cmp_link_b; ++k)
            EXPECT_LE(data->cmpLines[k - 1].num, data->cmpLines[k].num);
        // Auto from CMP, low: the lower of the two middle CMP lines.
        EXPECT_EQ(sail.num, data->cmpLines[sail.cmp_link_a + 3].num);
    }
    // Later duplicates carry a letter in the name only.
    bool lettered = false;
    for (const PreplotLine& cmp : data->cmpLines)
        if (cmp.name.back() == 'A') {
            lettered = true;
            // Sail lines keep the letter in the suffix field too, as the naming test shows; CMP
            // lines have it in the name and leave the field empty.
            EXPECT_TRUE(cmp.suffix.empty());
        }
    EXPECT_TRUE(lettered);

    // Rounding to one decimal comes before the floor.
    struct Case {
        double I;
        int num;
    };
    // 1234.96 becomes 1235.0 and then 1235, while 1234.94 becomes 1234.9 and drops to 1234. With
    // 101.46 the first step gives 101.5, and 101 shows that the second one cuts and does not
    // round.
    for (const Case& c : {Case{1234.96, 1235}, Case{1234.94, 1234}, Case{101.46, 101}}) {
        PreplotLine line = numbered(0);
        PreplotLineSegment& s = line.segments[0];
        // The wanted column is turned into grid coordinates, since the step works out the bins
        // again from the line's ends. Rows 10 to 90 are 80 bins of 6.25 m, 500 m, which is 20 shot
        // intervals.
        ASSERT_TRUE(data->binGridToGrid(c.I, 10.0, s.E1, s.N1, -1));
        ASSERT_TRUE(data->binGridToGrid(c.I, 90.0, s.E2, s.N2, -1));
        data->sailLines = {line};
        processor->computeLineNumbersAndSPs();
        EXPECT_EQ(data->sailLines[0].num, c.num) << c.I;
        EXPECT_NEAR(data->sailLines[0].segments[0].lsp - data->sailLines[0].segments[0].fsp, 80.0 * 6.25 / 25.0, 1e-9);
    }
}

TEST_F(Survey3DTest, FourDLinesAndRunOutsThroughThePass)
{
    setPerimeter(RECTANGLE);
    project.general.is_4d_base = true;
    project.shot_points.run_in = 3;
    project.shot_points.run_out = 2;
    ASSERT_TRUE(PreplotTest::writeGeodeticFile(project));
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    Domain::PreplotProcess pass(data.get(), &log.logger, {false, false, true, project.databasePath()}, nullptr);
    ASSERT_TRUE(pass.run()) << pass.errorsText();
    // A 4D base survey gets a forward and a reverse line for each of the 80 tracks. The forward
    // ones come first, so index 80 is the reverse line of the first track.
    ASSERT_EQ(data->sailLines.size(), 160u);
    EXPECT_EQ(data->forwardSailLines.size(), 80u);
    EXPECT_EQ(data->reverseSailLines.size(), 80u);
    EXPECT_EQ(data->sailLines[0].name, "001_000");
    EXPECT_EQ(data->sailLines[80].name, "001_180");
    EXPECT_TRUE(data->sailLines[80].reversed);
    // Run-outs: three shots before the forward line's start.
    const PreplotLineSegment& forward = data->sailLines[0].segments[0];
    // The line itself starts 6.25 m south of the perimeter, and three intervals of 25 m take it
    // back by another 75 m.
    EXPECT_NEAR(forward.N1, 5999993.75 - 3 * 25.0, 1e-3);
    EXPECT_EQ(data->cmpLines.size(), 320u);

    // The database is opened for reading after the pass has finished. In these queries line type 0
    // is a sail line, 1 a CMP line and 2 a receiver line.
    DB::SQLite db(project.databasePath(), DB::SQLite::ReadOnly);
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_polygon where type = 0"), 1);
    EXPECT_GT(db.executeScalar("select count(*) from preplot_polygon_node n join preplot_polygon p on p.id = "
                               "n.preplot_polygon_id where p.type = 0"),
              3);
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 0"), 160);
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 1"), 320);
}

TEST_F(Survey3DTest, RunOutsNeedBothRunInAndRunOut)
{
    setPerimeter(RECTANGLE);
    project.shot_points.run_in = 3;
    ASSERT_TRUE(run());
    // The start is that of the previous test without its 75 m: a run-in of 3 with no run-out set
    // has no effect at all.
    EXPECT_NEAR(data->sailLines[0].segments[0].N1, 5999993.75, 1e-3);
}

TEST_F(Survey3DTest, NoLineWhenTheFrontNeverReachesThePerimeter)
{
    // A manual bin grid placed far away from the survey.
    setPerimeter(RECTANGLE);
    project.bin_grid.definition_source = 1;
    project.bin_grid.origin_E = 600000.0;
    project.bin_grid.origin_N = 6000000.0;
    project.bin_grid.extent_mode = 1;
    project.bin_grid.i_max = 100;
    project.bin_grid.j_max = 100;
    // The return value is left aside; the empty line list and the message tell the result. The
    // message is searched for within the text, as other errors may stand beside it.
    run();
    EXPECT_TRUE(data->sailLines.empty());
    EXPECT_NE(processor->errorsText().find("Unable to compute preplots - check that all parameters are valid or set "
                                           "binning grid source to automatic"),
              std::string::npos)
        << processor->errorsText();
}

// Directions are compared as a turn of at most 180 degrees. From 10 to 260 it is 110 and fails,
// from 10 to 350 it is 20, and 100 is exactly 90 away and still passes. The message shows -100 as
// 260, brought into 0 to 360.
TEST(SegmentedOrientationTest, GridOrientationAgainstFirstToLastAzimuth)
{
    struct Case {
        double grid;
        double firstToLast;
        bool ok;
        std::string text;
    };
    const double d = std::numbers::pi / 180.0;
    const std::vector<Case> cases = {
        {10.0, 260.0, false, "Grid orientation is 10.0\xC2\xB0 but azimuth first to last segment is 260.0\xC2\xB0"},
        {10.0, -100.0, false, "Grid orientation is 10.0\xC2\xB0 but azimuth first to last segment is 260.0\xC2\xB0"},
        {10.0, 350.0, true, ""},
        {10.0, 100.0, true, ""},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(Domain::PreplotProcessor3DSegmented::checkOrientation(c.grid * d, c.firstToLast * d, text), c.ok)
            << c.firstToLast;
        EXPECT_EQ(text, c.text);
    }
}

// Along-line distances of the points of a segmented line: each point is
// placed on the first segment, from the current one on, that holds it.
std::vector<double> alongLine(const PreplotLine& line)
{
    std::vector<double> result;
    std::size_t k = 0;
    double before = 0.0;
    for (const PreplotPoint& p : line.points) {
        // The segment index only moves forward, so the points must come in the order of the line.
        // A point that no remaining segment holds is left out, and the caller notices this by
        // comparing the two counts.
        while (k < line.segments.size()) {
            const PreplotLineSegment& s = line.segments[k];
            const double length = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
            // The dot product gives the distance along the segment and the cross product below the
            // distance off it. Past the end of the last segment a point is still accepted, because
            // there is no later one to take it.
            const double t = ((p.E - s.E1) * (s.E2 - s.E1) + (p.N - s.N1) * (s.N2 - s.N1)) / length;
            const double off = std::abs((p.E - s.E1) * (s.N2 - s.N1) - (p.N - s.N1) * (s.E2 - s.E1)) / length;
            if (off < 1e-3 && t > -1e-3 && (t < length + 1e-3 || k + 1 == line.segments.size())) {
                result.push_back(before + t);
                break;
            }
            // Segments left behind add their full length, so distances continue through the turns
            // instead of starting again at each one.
            before += length;
            ++k;
        }
    }
    return result;
}

TEST_F(Survey3DTest, SegmentedLinesTurnAtTheBordersWithShotsPApart)
{
    // Three picked segments along the south side: east, east-north-east,
    // east again.
    project.general.survey_type = 3;
    setPerimeter({{500000, 6000000}, {505000, 6000000}, {510000, 6002000}, {515000, 6002000}, {515000, 6006000},
                  {500000, 6006000}});
    project.geometry.segment_direction_nodes = {0, 1, 2, 3};
    project.geometry.line_direction = 90.0;
    project.bin_grid.auto_grid_orientation = true;
    project.bin_grid.j_offset = 0;
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    ASSERT_EQ(data->polySegments.size(), 3u) << data->errorsText();
    auto segmented = std::make_unique<Domain::PreplotProcessor3DSegmented>();
    segmented->init(data.get(), &log.logger);
    ASSERT_TRUE(segmented->compute()) << segmented->errorsText();
    ASSERT_FALSE(data->sailLines.empty());
    EXPECT_EQ(data->cmpLines.size(), data->sailLines.size() * 2);

    int turned = 0;
    for (PreplotLine& line : data->sailLines) {
        // Not all tracks need to cross the three strips, so those that do are counted, and the
        // test asks for at least one.
        if (line.segments.size() == 3)
            ++turned;
        PreplotShotProcessor shots(data.get(), 1);
        shots.fillLineShots(line);
        ASSERT_GT(line.points.size(), 1u);
        const std::vector<double> along = alongLine(line);
        ASSERT_EQ(along.size(), line.points.size()) << line.name;
        for (std::size_t k = 1; k < along.size(); ++k) {
            // Distance is measured along the bent line. Around a turn the straight distance
            // between two shots would be less than 25.
            EXPECT_NEAR(along[k] - along[k - 1], 25.0, 0.001) << line.name << " shot " << k;
            EXPECT_DOUBLE_EQ(line.points[k].num - line.points[k - 1].num, 1.0) << line.name << " shot " << k;
        }
        for (std::size_t k = 1; k < line.segments.size(); ++k)
            EXPECT_DOUBLE_EQ(line.segments[k].fsp, line.segments[k - 1].lsp + 1.0);
    }
    EXPECT_GT(turned, 0);
    // Nearest-bin numbers: two bins from track to track.
    ASSERT_GT(data->sailLines.size(), 1u);
    // The sign is dropped, as numbers may rise or fall from one track to the next; two bins of 25
    // m make the 50 m separation.
    EXPECT_EQ(std::abs(data->sailLines[1].num - data->sailLines[0].num), 2);

    // A picked list longer than the perimeter is dropped.
    data->project.geometry.segment_direction_nodes = {0, 1, 2, 3, 4, 5, 0};
    Domain::PreplotProcessor3DSegmented again;
    again.init(data.get(), nullptr);
    EXPECT_FALSE(again.compute());
    EXPECT_EQ(again.errorsText(), "Segment directions have not been defined\n");
}

// The finishing steps are called one by one on hand-made lines. A last segment is moved on to the
// next whole interval even if it already ends on one: 1010 and 1000 both give 41 intervals, 1025.
// This differs from the 2D lines, where 1000 stays.
TEST_F(Survey3DTest, SegmentedFinishingLengthsAndNumbers)
{
    project.general.survey_type = 3;
    setPerimeter(RECTANGLE);
    project.geometry.segment_direction_nodes = {0, 1};
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    Domain::PreplotProcessor3DSegmented segmented;
    segmented.init(data.get(), nullptr);
    // Last segments of 1010 and 1000 grid units: moved on to 1025.
    for (double length : {1010.0, 1000.0}) {
        PreplotLine line;
        PreplotLineSegment s;
        s.E1 = 500000.0;
        s.N1 = 6000000.0;
        // The position of the first shot is kept apart from the segment's start; here the two
        // coincide, so the whole segment length counts.
        s.fspE = s.E1;
        s.fspN = s.N1;
        s.E2 = s.E1 + length;
        s.N2 = s.N1;
        line.segments = {s};
        data->sailLines = {line};
        segmented.finishLineLengths();
        EXPECT_NEAR(data->sailLines[0].segments[0].grid_len, 1025.0, 1e-9) << length;
        EXPECT_NEAR(data->sailLines[0].segments[0].E2, 501025.0, 1e-6) << length;
        EXPECT_NEAR(data->sailLines[0].total_grid_len, 1025.0, 1e-9);
    }
    // Counted numbers: 1001 to 1042 over 1025, the next segment from 1043;
    // bin-derived numbers give 41 shots.
    data->project.shot_points.first_num = 1001;
    // The list still holds the line of the last round, finished to 1025. The second segment goes
    // on from its end for 500, which is 20 intervals.
    PreplotLine line = data->sailLines[0];
    PreplotLineSegment second = line.segments[0];
    second.E1 = line.segments[0].E2;
    second.fspE = second.E1;
    second.E2 = second.E1 + 500.0;
    second.grid_len = 500.0;
    line.segments.push_back(second);
    // The same line is entered twice. Its position cannot tell the two apart, so the difference of
    // 2 in their numbers comes from the number of CMP offsets.
    data->sailLines = {line, line};
    data->cmpDefs = {{1, 1, 12.5}, {1, 2, -12.5}};
    segmented.computeLineNumbersAndSPs();
    const PreplotLineSegment& first = data->sailLines[0].segments[0];
    EXPECT_DOUBLE_EQ(first.fsp, 1001.0);
    // 1025 / 25 = 41 intervals from shot 1001 lead to 1042, both ends counted as 42 shots. The
    // next segment takes up with 1043, so no number is used on both sides of a turn.
    EXPECT_DOUBLE_EQ(first.lsp, 1042.0);
    EXPECT_EQ(first.num_sp, 42);
    EXPECT_DOUBLE_EQ(data->sailLines[0].segments[1].fsp, 1043.0);
    EXPECT_EQ(data->sailLines[1].num, data->sailLines[0].num + 2);
    data->project.shot_points.num_source = 0;
    segmented.computeLineNumbersAndSPs();
    EXPECT_EQ(data->sailLines[0].segments[0].num_sp, 41);

    // CMP numbers: nCMP 3 and sail line 1000 give 998, 999 and 1000.
    data->cmpDefs = {{1, 1, 25.0}, {1, 2, 0.0}, {1, 3, -25.0}};
    data->sailLines.resize(1);
    data->sailLines[0].num = 1000;
    // The sail line's number is that of its last CMP line, and the others count back from it: 1000
    // - 3 + 1 = 998 for the first.
    segmented.computeCMPLines();
    ASSERT_EQ(data->cmpLines.size(), 3u);
    EXPECT_EQ(data->cmpLines[0].num, 998);
    EXPECT_EQ(data->cmpLines[1].num, 999);
    EXPECT_EQ(data->cmpLines[2].num, 1000);
    EXPECT_EQ(data->sailLines[0].cmp_link_b, 2);
}

TEST_F(Survey3DTest, SegmentedSingleSegmentAndAbort)
{
    // Two picked nodes: one segment along the south side, straight lines.
    project.general.survey_type = 3;
    setPerimeter(RECTANGLE);
    project.geometry.segment_direction_nodes = {0, 1};
    project.geometry.line_direction = 90.0;
    project.bin_grid.auto_grid_orientation = true;
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    Domain::PreplotProcessor3DSegmented segmented;
    segmented.init(data.get(), nullptr);
    ASSERT_TRUE(segmented.compute()) << segmented.errorsText();
    ASSERT_FALSE(data->sailLines.empty());
    for (const PreplotLine& line : data->sailLines) {
        ASSERT_EQ(line.segments.size(), 1u) << line.name;
        // The single segment runs along the southern side, due east, so a line keeps the same
        // northing from end to end.
        EXPECT_NEAR(line.segments[0].N1, line.segments[0].N2, 1e-6) << line.name;
    }

    Domain::PreplotProcessor3DSegmented aborted;
    aborted.init(data.get(), nullptr);
    aborted.setAborted();
    // Here an abort makes compute return false with the general message, as no line has been
    // found. A pass that is aborted before it starts returns true instead.
    EXPECT_FALSE(aborted.compute());
    EXPECT_EQ(aborted.errorsText(), "Unable to compute preplots - check that all parameters are valid or set binning "
                                    "grid source to automatic\n");
}

TEST_F(Survey3DTest, OBNProjectFromItsFilesRunsThroughThePass)
{
    // Node lines 150 m apart with nodes 100 m apart along them: the pass
    // takes the across spacing of the nodes, not the vessel's 100 m.
    useNodeFile(150.0, 100.0);
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    ASSERT_EQ(data->obnData->numWorkingNodes(), 121) << data->errorsText();
    Domain::PreplotProcess pass(data.get(), &log.logger, {false, false, true, project.databasePath()}, nullptr);
    ASSERT_TRUE(pass.run()) << pass.errorsText();
    EXPECT_NEAR(data->project.vessel.streamer_sep, 150.0, 1e-6);
    EXPECT_FALSE(data->sailLines.empty());
    // Receivers on the sea floor have no streamer midpoints to follow, so an OBN survey has
    // receiver lines in place of CMP lines.
    EXPECT_TRUE(data->cmpLines.empty());
    // One receiver line along each node line.
    ASSERT_EQ(data->receiverLines.size(), 11u);
    for (const PreplotLine& line : data->receiverLines) {
        EXPECT_EQ(line.type, LINE_TYPE_RECEIVER);
        ASSERT_EQ(line.points.size(), 11u);
        // The node lines head north, so first and last node share their easting; a line joined
        // across the spacing would not.
        EXPECT_EQ(line.points.front().E, line.points.back().E);
    }
    DB::SQLite db(project.databasePath(), DB::SQLite::ReadOnly);
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 2"),
              static_cast<long long>(data->receiverLines.size()));
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 0"),
              static_cast<long long>(data->sailLines.size()));
}

// The stored sail lines of the project's version with their points, in id
// order.
PreplotLineVec storedSailLines(const MarvolenProject& project)
{
    // CMP and receiver lines are loaded alongside and dropped. A project whose lines have not been
    // stored yet counts as loaded, with an empty result.
    Domain::PreplotLineRepository repository;
    repository.setDatabasePath(project.databasePath());
    PreplotLineVec sail;
    PreplotLineVec cmp;
    PreplotLineVec receiver;
    EXPECT_TRUE(repository.loadLinesByType(project.current_version, sail, cmp, receiver, true));
    return sail;
}

// A rectangle of grid coordinates.
struct GridBox {
    double W, E, S, N;
    // The order is counter-clockwise from the south-west, open at the end, as the polygon files
    // expect.
    std::vector<coord_struct> corners() const { return {{W, S}, {E, S}, {E, N}, {W, N}}; }
    // Points on the border count as inside. Tests that must not count them compare with the sides
    // themselves.
    bool contains(double x, double y) const { return x >= W && x <= E && y >= S && y <= N; }
};

// An output-file driver that writes nothing.
void installSilentOutputFiles()
{
    // The driver stays installed for the whole process after this returns, until the fixture's
    // TearDown takes it out.
    struct NoFiles : Domain::PreplotOutputFiles {
        void writeAll() override {}
    };
    Domain::PreplotOutputFiles::setFactory(
        [](Domain::PreplotData&, Logger*) -> std::unique_ptr<Domain::PreplotOutputFiles> {
            return std::make_unique<NoFiles>();
        });
}

TEST_F(Survey3DTest, OBNHiresLinesAndTheSourcePerimeterFile)
{
    useNodeFile(100.0, 100.0);
    // The hires perimeter covers the south-west of the source perimeter.
    const GridBox hiresBox{502000.0, 503000.0, 6002000.0, 6003300.0};
    setHiresPerimeter(hiresBox.corners());
    // The computed source perimeter goes to this file, which does not exist.
    project.obn.source_poly_file_parms = csvParms;
    // The file must be absent at this point, as an existing one is kept; the end of the test
    // depends on both cases.
    project.obn.source_poly_file_parms.DataFilePath = folder.path("source.csv");
    installSilentOutputFiles();

    // A pass that stores nothing (as the secondary pass) finds no stored
    // shots under its new lines and builds no hires line.
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    ASSERT_FALSE(data->obnData->hiresSourcePerimeter.isEmpty()) << data->errorsText();
    Domain::PreplotProcess unstored(data.get(), &log.logger, {false, false, false, project.databasePath()}, nullptr);
    ASSERT_TRUE(unstored.run()) << unstored.errorsText();
    // Without stored shots there are no hires lines, so this is the number of plain sail lines. It
    // marks where the hires lines begin in the lists of the next pass.
    const std::size_t sailCount = data->sailLines.size();
    ASSERT_GT(sailCount, 10u);
    EXPECT_TRUE(storedSailLines(project).empty());

    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    Domain::PreplotProcess pass(data.get(), &log.logger, {true, false, true, project.databasePath()}, nullptr);
    ASSERT_TRUE(pass.run()) << pass.errorsText();
    EXPECT_FALSE(pass.hasErrors()) << pass.errorsText();
    EXPECT_TRUE(log.contains("Computing lines for hires perimeter"));
    EXPECT_TRUE(log.contains("Writing hires lines to database"));

    // Stored: the sail lines, then in their order one hires line for each
    // sail line with at least two shots inside the hires perimeter once
    // moved by half the sail-line separation across the lines.
    const PreplotLineVec stored = storedSailLines(project);
    ASSERT_EQ(stored.size(), data->sailLines.size());
    ASSERT_GT(stored.size(), sailCount + 2);
    ASSERT_LT(stored.size(), sailCount * 3 / 2);
    const double S = data->sailLineSeparation;
    const double a = data->crossLineAzimuth;
    ASSERT_GT(S, 0.0);
    std::size_t next = sailCount;
    for (std::size_t k = 0; k < sailCount; ++k) {
        PreplotPointVec inside;
        // The shot is taken by value, so moving it leaves the stored line as it was. The test
        // repeats the shift by itself: half the separation along the azimuth across the lines,
        // with sine for E and cosine for N.
        for (PreplotPoint p : stored[k].points) {
            p.E += std::sin(a) * S / 2.0;
            p.N += std::cos(a) * S / 2.0;
            if (hiresBox.contains(p.E, p.N))
                inside.push_back(p);
        }
        // A single shot makes no line, so such a sail line has no partner and next does not move
        // on.
        if (inside.size() < 2)
            continue;
        ASSERT_LT(next, stored.size()) << k;
        const PreplotPointVec& hires = stored[next].points;
        // The box is convex and the sail lines are straight, so the shots inside form one run
        // without gaps and the counts can be compared directly.
        ASSERT_EQ(hires.size(), inside.size()) << k;
        for (std::size_t m = 0; m < hires.size(); ++m) {
            EXPECT_EQ(hires[m].num, inside[m].num) << k;
            EXPECT_NEAR(hires[m].E, inside[m].E, 1e-6) << k;
            EXPECT_NEAR(hires[m].N, inside[m].N, 1e-6) << k;
        }
        // One rebuilt segment from the first to the last shot (shots P
        // apart), numbered by the bin column of its start.
        const PreplotLine& line = data->sailLines[next];
        ASSERT_EQ(line.segments.size(), 1u);
        const PreplotLineSegment& s = line.segments[0];
        EXPECT_EQ(s.fsp, hires.front().num);
        EXPECT_EQ(s.lsp, hires.back().num);
        EXPECT_NEAR(s.E1, hires.front().E, 1e-6);
        EXPECT_NEAR(s.N1, hires.front().N, 1e-6);
        EXPECT_NEAR(s.E2, hires.back().E, 1e-6);
        EXPECT_NEAR(s.N2, hires.back().N, 1e-6);
        double I = 0.0;
        double J = 0.0;
        data->gridToBinGrid(s.E1, s.N1, I, J, -1);
        // The same rule as for the other bin-derived numbers: round to one decimal, then cut. A
        // column of 41.96 gives 42, and 41.94 gives 41.
        EXPECT_EQ(line.num, static_cast<int>(std::floor(Utils::roundTo(I, 1))));
        EXPECT_EQ(stored[next].num, line.num);
        ++next;
    }
    // The stored list must be used up as well; a hires line without a sail line would be left over
    // here.
    EXPECT_EQ(next, stored.size());

    // The computed source perimeter was written to the named file, one
    // "%11.3f,%11.3f" line per node.
    std::string expected;
    for (const poly_node_struct& node : data->surveyPolygon.nodes) {
        char text[64];
        // The width of 11 pads an easting such as 502000.000 with one blank, while a northing of
        // seven digits fills it. Lines end in a carriage return and a line feed.
        std::snprintf(text, sizeof text, "%11.3f,%11.3f", node.x, node.y);
        expected += std::string(text) + "\r\n";
    }
    ASSERT_GT(data->surveyPolygon.nodes.size(), 4u);
    const std::string sourcePath = project.obn.source_poly_file_parms.DataFilePath;
    EXPECT_EQ(TestSupport::bytesOf(sourcePath), expected);
    EXPECT_FALSE(log.contains("Source perimeter"));  // written silently
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(sourcePath + ".tmp"));

    // A second run replaces the hires lines with everything else and keeps
    // the existing source perimeter file as it is.
    folder.file("source.csv", "kept\n");
    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    Domain::PreplotProcess again(data.get(), &log.logger, {true, false, true, project.databasePath()}, nullptr);
    ASSERT_TRUE(again.run()) << again.errorsText();
    // The count stays the same: hires lines stored by the first run are replaced, not added to.
    EXPECT_EQ(storedSailLines(project).size(), stored.size());
    EXPECT_EQ(TestSupport::bytesOf(sourcePath), "kept\n");
}

TEST_F(Survey3DTest, OBNExclusionsExcludeNodesAndShotsOnEveryRun)
{
    useNodeFile(100.0, 100.0);
    // A receiver exclusion around the centre node (503000, 6003000) and a
    // source exclusion over the middle of the shots.
    const GridBox rock{502950.0, 503050.0, 6002950.0, 6003050.0};
    // The nodes are 100 m apart and the first box reaches 50 m around one of them, so exactly one
    // node is excluded. The second box is 600 m wide, enough to hold several tracks.
    const GridBox wreck{502700.0, 503300.0, 6002700.0, 6003300.0};
    project.obn.excl_polyfile_parms_obn = {
        obnExclusionRow("rock.csv", rock.corners(), POLYGON_TARGET_RECEIVER),
        obnExclusionRow("wreck.csv", wreck.corners(), POLYGON_TARGET_SOURCE)};

    // The first run reads the files; the second takes nodes and exclusion
    // sets from the project database.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        data = std::make_unique<Domain::PreplotData>(project.project_file_path);
        data->setProject(project);
        ASSERT_FALSE(data->hasErrors()) << data->errorsText();
        ASSERT_EQ(data->obnData->numExclusionSets(), 2);
        std::vector<std::pair<double, double>> excluded;
        for (const PreplotOBNNode& node : data->obnData->workingNodes)
            if (node.status == Domain::OBN_EXCLUDED)
                excluded.emplace_back(node.E, node.N);
        EXPECT_EQ(excluded, (std::vector<std::pair<double, double>>{{503000.0, 6003000.0}}));

        Domain::PreplotProcess pass(data.get(), &log.logger, {false, false, true, project.databasePath()}, nullptr);
        ASSERT_TRUE(pass.run()) << pass.errorsText();
        // No stored shot inside the source exclusion; shots on the same
        // lines on either side of it.
        std::size_t inside = 0;
        std::size_t south = 0;
        std::size_t north = 0;
        for (const PreplotLine& line : storedSailLines(project))
            for (const PreplotPoint& p : line.points) {
                // Shots on tracks that miss the box to the west or east say nothing about the cut
                // and are passed over.
                if (p.E <= wreck.W || p.E >= wreck.E)
                    continue;
                if (p.N > wreck.S && p.N < wreck.N)
                    ++inside;
                south += p.N < wreck.S ? 1 : 0;
                north += p.N > wreck.N ? 1 : 0;
            }
        EXPECT_EQ(inside, 0u);
        // Shots on both sides show that the lines were cut at the box and continue behind it;
        // dropping them altogether would also have left nothing inside.
        EXPECT_GT(south, 20u);
        EXPECT_GT(north, 20u);
    }
}

TEST_F(Survey3DTest, OBNPerimeterFileProjectRunsThroughThePass)
{
    // Nodes generated in a 2 km square receiver perimeter listed
    // counter-clockwise: lines north 200 m apart, nodes 100 m apart along
    // them, every other line starting 50 m further on; the source perimeter
    // 500 m outside it; a receiver exclusion over part of the nodes.
    useNodeFile(100.0, 100.0);
    OBNReceiverFileParms& row = project.obn.receiver_file_parms[0];
    // The node file is replaced by a perimeter file in the same format, and the receiver file type
    // below tells the snapshot to generate the nodes inside it.
    row.DataFilePath = polygonFile("receivers.csv", GridBox{502000.0, 504000.0, 6002000.0, 6004000.0}.corners());
    row.node_line_direction = 0.0;
    row.node_alongline_interval = 100.0;
    row.node_acrossline_interval = 200.0;
    row.node_alongline_adjacent_offset = 50.0;
    project.obn.receiver_file_type = 1;
    const GridBox rock{502500.0, 503100.0, 6002500.0, 6003100.0};
    project.obn.excl_polyfile_parms_obn = {obnExclusionRow("rock.csv", rock.corners(), POLYGON_TARGET_RECEIVER)};
    setHiresPerimeter(GridBox{502000.0, 503000.0, 6002000.0, 6003300.0}.corners());

    data = std::make_unique<Domain::PreplotData>(project.project_file_path);
    data->setProject(project);
    ASSERT_FALSE(data->hasErrors()) << data->errorsText();
    PreplotPolygon& source = data->surveyPolygon;
    // The limits are brought up to date before they are read. 500 m outside the receiver square
    // puts them at 502000 - 500 = 501500 and 504000 + 500 = 504500.
    source.computeExtent();
    EXPECT_NEAR(source.min_E, 501500.0, 1e-6);
    EXPECT_NEAR(source.max_E, 504500.0, 1e-6);
    EXPECT_NEAR(source.min_N, 6001500.0, 1e-6);
    EXPECT_NEAR(source.max_N, 6004500.0, 1e-6);
    const PreplotOBNNodeVec& nodes = data->obnData->workingNodes;
    ASSERT_GT(nodes.size(), 150u);
    for (const PreplotOBNNode& node : nodes) {
        const bool inside = node.E > rock.W && node.E < rock.E && node.N > rock.S && node.N < rock.N;
        // Excluded nodes stay in the list with their status changed, so nodes on both sides of the
        // exclusion can be checked here.
        EXPECT_EQ(node.status == Domain::OBN_EXCLUDED, inside) << node.E << " " << node.N;
    }

    Domain::PreplotProcess pass(data.get(), &log.logger, {false, false, true, project.databasePath()}, nullptr);
    ASSERT_TRUE(pass.run()) << pass.errorsText();
    // The spacing comes from the node settings this time, and it replaces the streamer separation
    // in the snapshot's own project.
    EXPECT_NEAR(data->project.vessel.streamer_sep, 200.0, 1e-9);
    // The receiver lines follow the node lines: 200 m apart, nodes 100 m
    // apart, the start of every other line 50 m further north.
    const PreplotLineVec& receivers = data->receiverLines;
    ASSERT_GT(receivers.size(), 5u);
    std::size_t points = 0;
    for (std::size_t l = 0; l < receivers.size(); ++l) {
        const PreplotPointVec& p = receivers[l].points;
        ASSERT_GT(p.size(), 5u) << l;
        points += p.size();
        for (std::size_t k = 1; k < p.size(); ++k) {
            EXPECT_NEAR(p[k].E, p[0].E, 0.01) << l;
            EXPECT_NEAR(p[k].N - p[k - 1].N, 100.0, 0.01) << l;
        }
        if (l > 0) {
            EXPECT_NEAR(p[0].E - receivers[l - 1].points[0].E, 200.0, 0.01) << l;
            // Lines may start any number of nodes apart, so just the part of the difference within
            // one node spacing counts. The second fmod handles a negative one: -150 leaves -50,
            // then 50.
            const double shift = std::fmod(std::fmod(p[0].N - receivers[0].points[0].N, 100.0) + 100.0, 100.0);
            EXPECT_NEAR(shift, l % 2 ? 50.0 : 0.0, 0.01) << l;
        }
    }
    // The lines together hold as many points as there are nodes, the excluded ones among them.
    EXPECT_EQ(points, nodes.size());
    DB::SQLite db(project.databasePath(), DB::SQLite::ReadOnly);
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 2"),
              static_cast<long long>(receivers.size()));
    // Hires lines after the sail lines.
    EXPECT_TRUE(log.contains("Writing hires lines to database"));
    EXPECT_EQ(db.executeScalar("select count(*) from preplot_line where type = 0"),
              static_cast<long long>(data->sailLines.size()));
}

TEST_F(Survey3DTest, OBNRunOnTheEditedModelKeepsExclusionsAndHiresLines)
{
    // The job on the open model's geometry (as after an edit) takes the
    // source exclusions and the hires perimeter from the project database.
    useNodeFile(100.0, 100.0);
    const GridBox wreck{502700.0, 503300.0, 6002700.0, 6003300.0};
    project.obn.excl_polyfile_parms_obn = {obnExclusionRow("wreck.csv", wreck.corners(), POLYGON_TARGET_SOURCE)};
    setHiresPerimeter(GridBox{502000.0, 503000.0, 6002000.0, 6003300.0}.corners());
    // The open model.
    Domain::PreplotData model(project.project_file_path);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();

    Domain::PreplotThreadProcessParms parms;
    parms.projectFilePath = project.project_file_path;
    parms.databasePath = project.databasePath();
    // No output files are asked for, so this test needs no driver in place.
    parms.writeOutputFiles = false;
    parms.logger = &log.logger;
    parms.useEditedModel = true;
    parms.surveyPerimeter = model.surveyPolygon;
    parms.receiverPerimeters = model.obnData->receiverPerimeters;
    parms.obnNodes = model.obnData->workingNodes;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    ASSERT_FALSE(job.hasErrors()) << job.errorsText();
    // The job is run by hand in the order start, step, finish, with a single step. Errors are
    // looked at once after construction and again at the end.
    job.start();
    job.step();
    job.finish();
    ASSERT_FALSE(job.hasErrors()) << job.errorsText();

    EXPECT_TRUE(log.contains("Writing hires lines to database"));
    std::size_t inside = 0;
    std::size_t shots = 0;
    for (const PreplotLine& line : storedSailLines(project))
        for (const PreplotPoint& p : line.points) {
            ++shots;
            inside += p.E > wreck.W && p.E < wreck.E && p.N > wreck.S && p.N < wreck.N ? 1 : 0;
        }
    // The total guards the next check: with no stored shots, none inside the exclusion would prove
    // nothing.
    EXPECT_GT(shots, 500u);
    EXPECT_EQ(inside, 0u);
}

}  // namespace
