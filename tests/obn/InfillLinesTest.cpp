/*
 * Checks how a polygon, an azimuth and a line separation become infill lines, through the free
 * function and through the model's method that takes the first number from nextInfillNumber. The
 * expected coordinates follow from one layout: parallel lines cross a sampling square centred on
 * the polygon, whose side is twice the diagonal of the polygon's extent, and a line keeps samples
 * that fall in the polygon. Results are appended to the caller's list, and an unusable set gives
 * false.
 */
#include "obn/InfillLines.h"
#include "obn/OBNModuleData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

InfillLinesSet makeSet(double azimuth, double separation, const std::vector<coord_struct>& corners)
{
    InfillLinesSet set;
    set.parms = {azimuth, separation};
    for (const coord_struct& c : corners)
        set.addPolygonNode(c.x, c.y);
    return set;
}

// The corners run clockwise from the origin without repeating the first, which makes four nodes; a
// set of three is refused below.
InfillLinesSet square(double separation)
{
    return makeSet(0.0, separation, {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
}

}  // namespace

TEST(InfillLinesTest, SquareAtAzimuthZeroGivesTenLinesWestToEast)
{
    Domain::OBNModuleData data(nullptr, nullptr);
    data.nextInfillNumber = 10001;
    PreplotLineVec lines;
    ASSERT_TRUE(data.computeInfillLines(square(100.0), lines, 25.0, false));
    ASSERT_EQ(lines.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const PreplotLine& line = lines[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(line.num, 10001 + k);
        EXPECT_EQ(line.name, "I" + std::to_string(10001 + k));
        EXPECT_EQ(line.type, LINE_TYPE_INFILL);
        ASSERT_EQ(line.segments.size(), 1u);
        const PreplotLineSegment& s = line.segments[0];
        // The diagonal is 1414.214, so the sampling square reaches that far either side of the
        // centre at 500 and starts at -914.214. Ten separations of 100 further on comes the first
        // line inside, at 85.786; the last is at 985.786.
        EXPECT_NEAR(s.E1, 85.786 + 100.0 * k, 0.001);
        EXPECT_NEAR(s.E2, s.E1, 1e-9);
        EXPECT_NEAR(s.N1, 10.786, 0.001);
        EXPECT_NEAR(s.N2, 985.786, 0.001);
        EXPECT_EQ(s.fsp, 1001.0);
        // Samples 25 apart from N 10.786 to 985.786 make 39 steps, hence shotpoints 1001 to 1040.
        EXPECT_EQ(s.lsp, 1040.0);
        EXPECT_EQ(s.num_sp, 0);
        EXPECT_EQ(s.grid_az, 0.0);
    }
    EXPECT_EQ(data.nextInfillNumber, 10001);  // the caller advances it
}

TEST(InfillLinesTest, RejectedSetsGiveFalseAndNoLines)
{
    struct Case {
        const char* name;
        InfillLinesSet set;
        double step;
    };
    const std::vector<Case> cases = {
        {"three nodes", makeSet(0.0, 100.0, {{0, 0}, {0, 1000}, {1000, 1000}}), 25.0},
        {"separation 0", square(0.0), 25.0},
        {"negative separation", square(-5.0), 25.0},
        {"step 0", square(100.0), 0.0},
        {"negative step", square(100.0), -25.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with one line and debug lines are asked for, so a rejected set that
        // still appended something would show in the size.
        PreplotLineVec lines(1);
        EXPECT_FALSE(Domain::computeInfillLines(c.set, lines, 10001, 1001.0, 1.0, c.step, true));
        EXPECT_EQ(lines.size(), 1u);
    }
    // The same square with a valid step is accepted, so the rejections come from what each case
    // changes.
    PreplotLineVec lines;
    EXPECT_TRUE(Domain::computeInfillLines(square(100.0), lines, 1, 1001.0, 1.0, 25.0, false));
}

TEST(InfillLinesTest, UShapeKeepsOnlyTheFirstRun)
{
    // Open to the north between E 300 and 700, below N 200 closed.
    const InfillLinesSet set = makeSet(
        0.0, 100.0, {{0, 0}, {0, 1000}, {300, 1000}, {300, 200}, {700, 200}, {700, 1000}, {1000, 1000}, {1000, 0}});
    PreplotLineVec lines;
    ASSERT_TRUE(Domain::computeInfillLines(set, lines, 10001, 1001.0, 1.0, 25.0, false));
    ASSERT_EQ(lines.size(), 10u);
    // The line at E 385.786 crosses the floor of the U only: N 10.786 to 185.786.
    const PreplotLineSegment& inGap = lines[3].segments[0];
    EXPECT_NEAR(inGap.E1, 385.786, 0.001);
    EXPECT_NEAR(inGap.N2, 185.786, 0.001);
    // Seven steps of 25 lead from N 10.786 to 185.786, and 1001 + 7 is 1008.
    EXPECT_EQ(inGap.lsp, 1008.0);
    // A line through an arm runs on to the north.
    EXPECT_NEAR(lines[0].segments[0].N2, 985.786, 0.001);
}

TEST(InfillLinesTest, ATouchingSampleMakesAOnePointLine)
{
    // A diamond of half-width h about (w + h, n): the sampling square has
    // side 4h sqrt 2, so with h = 100 / (2 sqrt 2 - 1) the second line runs
    // through the west vertex, and a step of 2h sqrt 2 / 6 puts a sample on it.
    const double h = 100.0 / (2.0 * std::sqrt(2.0) - 1.0);
    // Here h is 54.692, which puts the west side of the square at w + h - 2h sqrt 2 = w - 100, one
    // separation before the vertex. Half the side is six steps, so the seventh sample has N = n.
    const double step = 2.0 * h * std::sqrt(2.0) / 6.0;
    const double w = 300.0;
    const double n = 700.0;
    const InfillLinesSet set = makeSet(0.0, 100.0, {{w, n}, {w + h, n + h}, {w + 2 * h, n}, {w + h, n - h}});
    PreplotLineVec lines;
    ASSERT_TRUE(Domain::computeInfillLines(set, lines, 7, 1001.0, 1.0, step, false));
    ASSERT_EQ(lines.size(), 2u);
    const PreplotLineSegment& touch = lines[0].segments[0];
    EXPECT_EQ(lines[0].name, "I0007");
    EXPECT_NEAR(touch.E1, w, 1e-9);
    EXPECT_NEAR(touch.N1, n, 1e-9);
    EXPECT_EQ(touch.E1, touch.E2);
    EXPECT_EQ(touch.N1, touch.N2);
    EXPECT_EQ(touch.fsp, touch.lsp);
    EXPECT_EQ(lines[1].name, "I0008");
    EXPECT_NEAR(lines[1].segments[0].E1, w + 100.0, 1e-9);
}

TEST(InfillLinesTest, TwoSetsNumberOnFromEachOther)
{
    Domain::OBNModuleData data(nullptr, nullptr);
    data.nextInfillNumber = 10001;
    PreplotLineVec lines;
    const std::vector<InfillLinesSet> sets = {square(100.0), makeSet(90.0, 250.0, {{0, 0}, {0, 500}, {500, 500}, {500, 0}})};
    for (const InfillLinesSet& set : sets) {
        const size_t before = lines.size();
        ASSERT_TRUE(data.computeInfillLines(set, lines, 25.0, false));
        // The method appends lines but leaves the counter alone; without this step the second set
        // would start at 10001 again instead of 10011.
        data.nextInfillNumber += static_cast<int>(lines.size() - before);
    }
    ASSERT_EQ(lines.size(), 12u);
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(lines[k].num, 10001 + static_cast<int>(k));
    // Azimuth 90: lines run west to east and follow one another southwards.
    const PreplotLineSegment& s = lines[10].segments[0];
    EXPECT_NEAR(s.N1, s.N2, 1e-9);
    EXPECT_LT(s.E1, s.E2);
    EXPECT_GT(lines[10].segments[0].N1, lines[11].segments[0].N1);
}

TEST(InfillLinesTest, DebugLinesComeFirst)
{
    PreplotLineVec lines;
    ASSERT_TRUE(Domain::computeInfillLines(square(100.0), lines, 10001, 1001.0, 1.0, 25.0, true));
    // Six debug lines precede the ten infill lines and use up none of their numbers: the first
    // infill line is still 10001.
    ASSERT_EQ(lines.size(), 16u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(lines[k].name, "I0001");
        EXPECT_EQ(lines[k].segments[0].fsp, 1.0);
        EXPECT_EQ(lines[k].segments[0].lsp, 1.0);
    }
    EXPECT_NEAR(lines[0].segments[0].N2, 500.0 + 2828.427, 0.001);
    EXPECT_NEAR(lines[1].segments[0].E2, 500.0 + 2828.427, 0.001);
    EXPECT_EQ(lines[2].segments[0].E1, 0.0);
    EXPECT_EQ(lines[2].segments[0].N1, 1000.0);
    EXPECT_EQ(lines[5].segments[0].N2, 1000.0);
    EXPECT_EQ(lines[6].num, 10001);
}
