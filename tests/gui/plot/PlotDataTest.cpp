/*
 * Checks how PlotData::snapPosition changes a point in place and what it returns. The fixture
 * builds a project with a turned bin grid, and each test gives its model to a local PlotData, sets
 * the snap switches and the hit by hand, then passes in eastings and northings. One test covers
 * the grid snap, the other the object snap and the cases where nothing may move.
 */
#include "gui/plot/PlotData.h"

#include "PlotProjectFixture.h"

#include "epsg/model/SharedDomainTypes.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

using namespace Gui;

namespace {

// A grid turned 30 degrees, bins 6.25 x 12.5 m, I and J stepping by 2 and
// 4 per bin and offset by 0.5 and 0.25: its half-bin lattice holds I of
// 0.5 + k and J of 0.25 + 2m, none of them whole numbers.
class PlotDataSnapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp with project still null; the test body is then not run, so
        // model() is not reached.
        if (!PlotTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        project = std::make_unique<PlotTest::PlotProject>();
        Domain::CommonModuleData& m = model();
        Domain::BinGridDefinition def;
        def.originI = 1.0;
        def.originJ = 1.0;
        def.originEasting = 505000.0;
        def.originNorthing = 6005000.0;
        def.scaleFactor = 1.0;
        def.binWidthI = 6.25;
        def.binWidthJ = 12.5;
        def.bearingJ = 30.0;
        def.nodeIncrementI = 2.0;
        def.nodeIncrementJ = 4.0;
        m.saveBinGridEntities(def);
        m.loadBinGridOperation();
        ASSERT_NE(m.binGridOperation, nullptr);
        // These repeat the node increments in def, so change both together; the expected values
        // below rest on them.
        m.project.bin_grid.i_inc = 2.0;
        m.project.bin_grid.j_inc = 4.0;
        m.iOffset = 0.5;
        m.jOffset = 0.25;
    }

    Domain::CommonModuleData& model() { return *project->model; }

    std::unique_ptr<PlotTest::PlotProject> project;
};

TEST_F(PlotDataSnapTest, SnapToGridLandsOnTheHalfBinLatticeOfIncrementsAndOffsets)
{
    PlotData data(&model(), nullptr);
    data.snapToGrid = true;
    data.snapToObject = true;
    data.hitSummary.found = true;  // the grid goes first
    const struct {
        double I, J, snappedI, snappedJ;
    } cases[] = {
        {41.3, 60.9, 41.5, 60.25},
        {41.9, 61.3, 41.5, 62.25},
        {-7.2, -3.1, -7.5, -3.75},
        {0.95, 1.2, 0.5, 0.25},
    };
    // For 61.3 the J lattice offers 60.25 and 62.25, at distances 1.05 and 0.95, so 62.25 is
    // expected.
    for (const auto& c : cases) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(model().binGridToGrid(c.I, c.J, x, y, -1));
        double E = 0.0;
        double N = 0.0;
        ASSERT_TRUE(model().binGridToGrid(c.snappedI, c.snappedJ, E, N, -1));
        EXPECT_TRUE(data.snapPosition(x, y));
        EXPECT_NEAR(x, E, 1e-6) << c.I << " " << c.J;
        EXPECT_NEAR(y, N, 1e-6) << c.I << " " << c.J;
    }
}

TEST_F(PlotDataSnapTest, WithoutASnapOrAnObjectThePointStays)
{
    PlotData data(&model(), nullptr);
    data.hitSummary.found = true;
    data.hitSummary.E = 505100.0;
    data.hitSummary.N = 6005100.0;
    double x = 505012.34;
    double y = 6005043.21;
    EXPECT_FALSE(data.snapPosition(x, y));
    data.snapToObject = true;
    data.hitSummary.found = false;
    EXPECT_FALSE(data.snapPosition(x, y));
    // Neither refused call may touch x and y, which are not reset in between.
    EXPECT_EQ(x, 505012.34);
    EXPECT_EQ(y, 6005043.21);
    data.hitSummary.found = true;
    EXPECT_TRUE(data.snapPosition(x, y));
    EXPECT_EQ(x, 505100.0);
    EXPECT_EQ(y, 6005100.0);
}

}  // namespace
