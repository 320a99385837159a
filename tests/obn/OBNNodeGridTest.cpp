/*
 * Generates OBN nodes over square perimeters in a real geodetic project and checks their
 * positions, spacing, cable breaks and error texts. A test builds a receiver row with gridRow and
 * a perimeter with area, and the fixture's generate passes them on with the project's bin grid,
 * extents and EPSG data. The nodes come back as one flat list, which linesOf cuts into lines where
 * spacing matters. The fixture's parms is shared state: generate replaces just its receiver rows,
 * so other settings must be made before the call. The last test goes through OBNModuleData, which
 * also numbers and stores the nodes.
 */
#include "OBNTestSupport.h"

#include "foundation/NumericUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "obn/OBNModuleData.h"
#include "obn/OBNNodeGrid.h"
#include "projectdb/OBNRepository.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Domain::generateOBNNodeGrid;

namespace {

PreplotPolygon area(double minE, double minN, double size) { return OBNTest::square(minE, minN, size); }

// Direction is in degrees, the intervals and the offset in metres. The path matters because an
// expected error text quotes it.
OBNReceiverFileParms gridRow(double direction, double along, double across, double offset = 0.0)
{
    OBNReceiverFileParms row;
    row.DataFilePath = "/data/area.csv";
    row.node_line_direction = direction;
    row.node_alongline_interval = along;
    row.node_acrossline_interval = across;
    row.node_alongline_adjacent_offset = offset;
    return row;
}

// Runs of consecutive nodes with the same I: the node lines along J.
std::vector<PreplotOBNNodeVec> linesOf(const PreplotOBNNodeVec& nodes)
{
    std::vector<PreplotOBNNodeVec> lines;
    for (const PreplotOBNNode& n : nodes) {
        if (lines.empty() || lines.back().back().I != n.I)
            lines.emplace_back();
        lines.back().push_back(n);
    }
    return lines;
}

class OBNNodeGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the project is built, because its constructor opens the reference
        // database. GTEST_SKIP returns from here, and the test body is then not run.
        if (!OBNTest::GeodesyProject::available())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        project = std::make_unique<OBNTest::GeodesyProject>();
        ASSERT_FALSE(project->model->hasErrors()) << project->model->errorsText();
        ASSERT_TRUE(project->model->epsgModuleData);
    }

    PreplotOBNNodeVec generate(const OBNReceiverFileParms& row, const PreplotPolygon& perimeter, std::string& error)
    {
        // One row replaces whatever was there, so index 0 below is always this row. The error text
        // is handed on without being cleared.
        parms.receiver_file_parms = {row};
        Domain::CommonModuleData& m = *project->model;
        return generateOBNNodeGrid(0, perimeter, parms, m.project.bin_grid, m.surveyExtents, m.epsgModuleData.get(),
                                   error);
    }

    std::unique_ptr<OBNTest::GeodesyProject> project;
    OBNParms parms;
};

TEST_F(OBNNodeGridTest, NodesLieOnTheBinGridInLinesInsideThePerimeter)
{
    std::string error;
    const PreplotPolygon perimeter = area(502000, 6002000, 2000);
    const PreplotOBNNodeVec nodes = generate(gridRow(30.0, 50.0, 100.0), perimeter, error);
    EXPECT_TRUE(error.empty()) << error;
    // 4 km2 at 50 m x 100 m.
    EXPECT_NEAR(static_cast<double>(nodes.size()), 800.0, 60.0);
    Domain::EPSG::EPSG_ModuleData& geodesy = *project->model->epsgModuleData;
    for (const PreplotOBNNode& n : nodes) {
        // Tested before the rounding to 4 decimals, which may put it on an edge.
        ASSERT_NE(Utils::pointInPolygon(poly_node_struct(n.E, n.N), perimeter.nodes), Utils::POINT_OUTSIDE);
        double E = 0.0;
        double N = 0.0;
        // Going back from bin to map position proves that I, J and E, N describe the same point.
        // The centimetre of tolerance leaves room for the rounding of E and N.
        ASSERT_TRUE(geodesy.binToGrid(n.I, n.J, E, N, -1));
        EXPECT_NEAR(E, n.E, 0.01);
        EXPECT_NEAR(N, n.N, 0.01);
        // Generation leaves the numbers at zero; they are given in a later step, which the last
        // test covers.
        EXPECT_EQ(n.line_num, 0.0);
        EXPECT_EQ(n.num, 0.0);
        EXPECT_FALSE(n.cable_end);
        EXPECT_EQ(n.E, Utils::roundTo(n.E, 4));
    }
    const std::vector<PreplotOBNNodeVec> lines = linesOf(nodes);
    // A 2000 m square seen at 30 degrees is about 2730 m wide across the lines, so some 27 lines
    // are expected. The bound keeps the loops below from passing on nearly nothing.
    ASSERT_GT(lines.size(), 15u);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            EXPECT_NEAR(lines[l][0].I - lines[l - 1][0].I, 8.0, 1e-3);  // 100 m of 12.5 m bins
        }
        for (std::size_t k = 1; k < lines[l].size(); ++k) {
            EXPECT_NEAR(lines[l][k].J - lines[l][k - 1].J, 8.0, 1e-3);  // 50 m of 6.25 m bins
            EXPECT_NEAR(std::hypot(lines[l][k].E - lines[l][k - 1].E, lines[l][k].N - lines[l][k - 1].N), 50.0,
                        1e-3);
        }
    }
}

TEST_F(OBNNodeGridTest, CableBreaksEveryFourNodesRestartOnEachLine)
{
    parms.cable_breaks_auto = true;
    // Nodes k = 3, 7, 11 of a line end a cable. A count carried over from the previous line would
    // put the breaks elsewhere and fail.
    parms.cable_breaks_interval = 4;
    std::string error;
    const PreplotOBNNodeVec nodes = generate(gridRow(30.0, 50.0, 100.0), area(502000, 6002000, 1000), error);
    ASSERT_FALSE(nodes.empty());
    for (const PreplotOBNNodeVec& line : linesOf(nodes))
        for (std::size_t k = 0; k < line.size(); ++k)
            EXPECT_EQ(line[k].cable_end, (k + 1) % 4 == 0) << k;
}

TEST_F(OBNNodeGridTest, AdjacentOffsetShiftsEveryOtherLine)
{
    std::string error;
    const PreplotOBNNodeVec nodes = generate(gridRow(30.0, 50.0, 100.0, 25.0), area(502000, 6002000, 1000), error);
    const std::vector<PreplotOBNNodeVec> lines = linesOf(nodes);
    ASSERT_GT(lines.size(), 5u);
    const double j0 = lines[0][0].J;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Lines enter the perimeter at different J, so just the position within the 8-bin node
        // spacing is compared. The inner fmod can be negative: a difference of -12 gives -4, then
        // 4. The 25 m offset is 4 bins of 6.25 m.
        const double shift = std::fmod(std::fmod(lines[l][0].J - j0, 8.0) + 8.0, 8.0);
        EXPECT_NEAR(shift, l % 2 ? 4.0 : 0.0, 1e-3) << l;
    }
}

TEST_F(OBNNodeGridTest, UnusableParametersGiveNoNodes)
{
    std::string error;
    const PreplotPolygon perimeter = area(502000, 6002000, 1000);
    // A zero interval yields an empty list without an error text.
    EXPECT_TRUE(generate(gridRow(30.0, 0.0, 100.0), perimeter, error).empty());
    EXPECT_TRUE(generate(gridRow(30.0, 50.0, 0.0), perimeter, error).empty());
    EXPECT_TRUE(error.empty());
    // Inside no grid point: a perimeter between two lines.
    EXPECT_TRUE(generate(gridRow(30.0, 50.0, 100.0), area(502001, 6002001, 1), error).empty());
    EXPECT_TRUE(error.empty());

    // Lines across the J axis never leave the along range.
    EXPECT_TRUE(generate(gridRow(120.0, 50.0, 100.0), perimeter, error).empty());
    EXPECT_EQ(error, "Receiver file /data/area.csv: the node line direction and intervals do not move across the "
                     "bin grid, OBN nodes cannot be generated.");

    // The text of the previous failure would otherwise still be there. The calls below bypass
    // generate, so the row is set by hand.
    error.clear();
    parms.receiver_file_parms = {gridRow(30.0, 50.0, 100.0)};
    Domain::CommonModuleData& m = *project->model;
    EXPECT_TRUE(generateOBNNodeGrid(0, perimeter, parms, m.project.bin_grid, m.surveyExtents, nullptr, error).empty());
    EXPECT_EQ(error, "No bin grid transformation, OBN nodes cannot be generated.");
    // Index 1 lies past the single receiver row and gives no nodes.
    EXPECT_TRUE(generateOBNNodeGrid(1, perimeter, parms, m.project.bin_grid, m.surveyExtents,
                                    m.epsgModuleData.get(), error)
                    .empty());
}

TEST_F(OBNNodeGridTest, GeneratedNodesFromSeveralPerimetersAreNumberedAndStored)
{
    Domain::CommonModuleData& m = *project->model;
    Domain::OBNModuleData& obn = *m.obnData;
    parms.receiver_file_type = 1;
    parms.receiver_file_parms = {gridRow(30.0, 50.0, 100.0), gridRow(30.0, 50.0, 100.0)};
    parms.receiver_file_parms[1].DataFilePath = "/data/second.csv";
    // Perimeters and receiver rows pair up by index. The first square ends at 502500 E, so a node
    // beyond 505000 can only come from the second.
    obn.receiverPerimeters = {area(502000, 6002000, 500), area(505000, 6005000, 500)};
    obn.generateNodes(7, parms, m.project.bin_grid, m.surveyExtents);
    EXPECT_FALSE(obn.hasErrors()) << obn.errorsText();
    // A 500 m square holds about 50 nodes at 50 m x 100 m, so more than 60 needs both perimeters.
    ASSERT_GT(obn.numWorkingNodes(), 60);
    bool second = false;
    for (const PreplotOBNNode& n : obn.workingNodes) {
        EXPECT_EQ(n.status, 0);  // inside one of the perimeters is inside
        EXPECT_EQ(n.line_num, n.I);
        EXPECT_EQ(n.num, n.J);
        second = second || n.E > 505000.0;
    }
    EXPECT_TRUE(second);
    EXPECT_TRUE(m.obnRepository->hasNodeSets(7, 0));
    EXPECT_TRUE(m.obnRepository->hasNodeSets(7, 1));

    // A perimeter that no grid point falls inside stores no node set.
    obn.deleteNodes(7);
    obn.receiverPerimeters = {area(502001, 6002001, 1)};
    obn.generateNodes(7, parms, m.project.bin_grid, m.surveyExtents);
    EXPECT_EQ(obn.numWorkingNodes(), 0);
    EXPECT_FALSE(m.obnRepository->hasNodeSets(7, 0));
}

}  // namespace
