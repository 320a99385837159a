/*
 * Checks how a model's infill lines are rebuilt from its list of polygon sets. The fixture fills a
 * model with two sail lines and four old infill lines; the tests add and remove square sets and
 * read back the numbers of the infill lines that result. Numbers run on from one set to the next
 * and start over at 10001 on a rebuild, while the sail lines keep theirs.
 */
#include "preplot/InfillLineSets.h"

#include "PreplotTestSupport.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <cmath>

using PreplotTest::lineProject;
using PreplotTest::waypointLine;

namespace {

InfillLinesSet squareSet(double separation, double size)
{
    InfillLinesSet set;
    set.parms = {0.0, separation};
    for (const coord_struct& c : std::vector<coord_struct>{{0, 0}, {0, size}, {size, size}, {size, 0}})
        set.addPolygonNode(c.x, c.y);
    return set;
}

class InfillLineSetsTest : public ::testing::Test {
protected:
    InfillLineSetsTest() : model("")
    {
        model.project = lineProject(folder, 2);
        model.sailLines = {waypointLine(1, "1", {{0, 0}, {0, 100}}), waypointLine(2, "2", {{50, 0}, {50, 100}})};
        // These four take the numbers 10001 to 10004 with no set behind them: loading counts them,
        // and the first set added replaces them.
        for (int i = 0; i < 4; ++i) {
            PreplotLine stale = waypointLine(10001 + i, "old", {{0, 0}, {10, 10}});
            stale.type = LINE_TYPE_INFILL;
            model.sailLines.push_back(stale);
        }
    }

    std::vector<int> infillNumbers() const
    {
        std::vector<int> numbers;
        for (const PreplotLine& line : model.sailLines)
            if (line.type == LINE_TYPE_INFILL)
                numbers.push_back(line.num);
        return numbers;
    }

    TestSupport::TempFolder folder;
    Domain::CommonModuleData model;
};

TEST_F(InfillLineSetsTest, LoadingCountsTheInfillLinesAlreadyThere)
{
    model.loadInfillLineSets();
    // One past 10004, the last infill line of the fixture.
    EXPECT_EQ(model.obnData->nextInfillNumber, 10005);
    EXPECT_TRUE(model.obnData->infillSets.empty());
}

TEST_F(InfillLineSetsTest, SetsAreRenumberedAcrossSetsWithShots)
{
    Domain::addInfillLineSet(model, squareSet(100.0, 300.0));
    // A square of 300 at a separation of 100 gives three lines. They begin at 10001 and not at
    // 10005, because the old infill lines are gone by then.
    EXPECT_EQ(infillNumbers(), (std::vector<int>{10001, 10002, 10003}));
    Domain::addInfillLineSet(model, squareSet(100.0, 200.0));
    EXPECT_EQ(infillNumbers(), (std::vector<int>{10001, 10002, 10003, 10004, 10005}));
    EXPECT_EQ(model.obnData->nextInfillNumber, 10006);
    // Two sail lines, three infill lines of the first set and two of the second.
    ASSERT_EQ(model.sailLines.size(), 7u);
    EXPECT_EQ(model.sailLines[0].num, 1);
    EXPECT_EQ(model.sailLines[1].num, 2);
    const PreplotLine& first = model.sailLines[2];
    ASSERT_FALSE(first.points.empty());
    EXPECT_EQ(first.points.front().num, 1001);
    // Shots count up by one from 1001, so n of them end at 1000 + n.
    EXPECT_EQ(first.points.back().num, 1000 + static_cast<double>(first.points.size()));
    EXPECT_NEAR(first.segments[0].grid_len,
                std::hypot(first.segments[0].E2 - first.segments[0].E1, first.segments[0].N2 - first.segments[0].N1),
                1e-9);
    // The bound leaves out the last pair of points; only the steps before it are held to 25.
    for (std::size_t i = 1; i + 1 < first.points.size(); ++i)
        EXPECT_NEAR(first.points[i].N - first.points[i - 1].N, 25.0, 1e-9);

    // An index outside the list erases nothing but still rebuilds.
    model.sailLines[2].num = 42;
    // With two sets the valid indices are 0 and 1, so -1 and 2 miss on either side. The 42 set
    // above turns back into 10001 only if the lines were built anew.
    Domain::removeInfillLineSet(model, -1);
    Domain::removeInfillLineSet(model, 2);
    EXPECT_EQ(infillNumbers(), (std::vector<int>{10001, 10002, 10003, 10004, 10005}));
    Domain::removeInfillLineSet(model, 0);
    // The set left over had 10004 and 10005 and moves down to the first numbers.
    EXPECT_EQ(infillNumbers(), (std::vector<int>{10001, 10002}));
}

TEST_F(InfillLineSetsTest, AnUnusableSetGivesNoLinesAndKeepsTheNumber)
{
    Domain::addInfillLineSet(model, squareSet(0.0, 300.0));
    Domain::addInfillLineSet(model, squareSet(100.0, 300.0));
    EXPECT_EQ(infillNumbers(), (std::vector<int>{10001, 10002, 10003}));
    PreplotLineVec lines;
    EXPECT_FALSE(Domain::computeInfillLinesOfSet(model, squareSet(0.0, 300.0), lines, false));
    EXPECT_TRUE(lines.empty());
    // The set with separation 0 stays in the list although it gives no lines, so index 1 is the
    // second set.
    EXPECT_TRUE(Domain::isValidInfillSetIndex(model.obnData->infillSets, 1));
    EXPECT_FALSE(Domain::isValidInfillSetIndex(model.obnData->infillSets, 2));
}

}  // namespace
