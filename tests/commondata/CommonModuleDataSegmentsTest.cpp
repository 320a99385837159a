/*
 * Runs computeSegments on small survey polygons and checks the segments it derives from the marked
 * nodes. The marks are zero-based indices into the polygon's nodes, and each pair of successive
 * marks makes one segment with an azimuth along it and a border direction at its start. The survey
 * type, the marks and the nodes must be set before the call, which leaves its results in the
 * model. Marks that cannot make segments end in one error and an empty segment list.
 */
#include "commondata/CommonModuleData.h"

#include "foundation/NumericUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using Domain::CommonModuleData;

namespace {

constexpr double kPi = std::numbers::pi;

// Eight nodes on a circle, clockwise (bearings 0, 45, ... degrees) or
// counter-clockwise.
void setOctagon(CommonModuleData& model, bool clockwise)
{
    model.surveyPolygon.clear();
    for (int k = 0; k < 8; ++k) {
        // Bearings count clockwise from north, so the sine gives x and the cosine y: k = 2 lies at
        // (1000, 0) clockwise and at (-1000, 0) counter-clockwise.
        const double bearing = (clockwise ? k : -k) * kPi / 4.0;
        model.surveyPolygon.addNode(1000.0 * std::sin(bearing), 1000.0 * std::cos(bearing));
    }
}

double bearing(const poly_node_struct& from, const poly_node_struct& to)
{
    // The x difference comes first, which turns the angle into a bearing from north: a step due
    // east gives pi / 2, not 0.
    return Utils::atan2Safe(to.x - from.x, to.y - from.y);
}

}  // namespace

struct SegmentCase {
    std::vector<std::int32_t> marked;
    bool clockwise;
    std::size_t segments;
    int direction;
    int borderNode;  // the node the first border points to
};

// Neighbouring marks give direction 1 when they run clockwise on the ground, whichever way the
// nodes are numbered: {7, 0} wraps past the last node and gives 1 on the clockwise ring, -1 on the
// other. The first border points to the neighbour on the side away from the second mark, so {4, 3}
// takes node 5.
TEST(CommonModuleDataSegmentsTest, MarkedNodesGiveSegmentsAndTheirSense)
{
    const SegmentCase cases[] = {
        {{3, 4, 7}, true, 2, 1, 2}, {{7, 0}, true, 1, 1, 6}, {{7, 0}, false, 1, -1, 6},
        {{4, 3}, false, 1, 1, 5},   {{4, 3}, true, 1, -1, 5}, {{3, 5}, true, 1, -1, 2},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.marked) + (c.clockwise ? " clockwise" : " counter-clockwise"));
        CommonModuleData model("");
        model.project.general.survey_type = 3;
        model.project.geometry.segment_direction_nodes = c.marked;
        setOctagon(model, c.clockwise);
        model.computeSegments();
        EXPECT_FALSE(model.hasErrors());
        ASSERT_EQ(model.polySegments.size(), c.segments);
        EXPECT_EQ(model.segmentDirection, c.direction);
        EXPECT_EQ(model.lastSegmentNode, c.marked.back());
        const PolyNodeVec& P = model.surveyPolygon.nodes;
        const PolySegment& first = model.polySegments.front();
        EXPECT_DOUBLE_EQ(first.direction, bearing(P[c.marked[0]], P[c.borderNode]));
        EXPECT_DOUBLE_EQ(first.azimuth, bearing(P[c.marked[0]], P[c.marked[1]]));
        // The grid follows the straight line from the first mark to the last, not the first
        // segment: for {3, 4, 7} it runs from node 3 through the centre to node 7.
        EXPECT_DOUBLE_EQ(model.autoGridOrientation, bearing(P[c.marked.front()], P[c.marked.back()]));
    }
}

TEST(CommonModuleDataSegmentsTest, BordersBetweenSegments)
{
    // On a square both calculation types must agree: at the corner (0, 100) the bisector points to
    // (100, 0), a bearing of 135 degrees.
    for (int type : {0, 1}) {
        CommonModuleData model("");
        model.project.general.survey_type = 3;
        model.project.geometry.segment_border_calculation_type = type;
        model.project.geometry.segment_direction_nodes = {0, 1, 2};
        // The first element spells out the pair so that the list's type can be deduced; the bare
        // braces after it depend on that.
        for (const auto& [e, n] : {std::pair{0.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}, {100.0, 0.0}})
            model.surveyPolygon.addNode(e, n);
        model.computeSegments();
        ASSERT_EQ(model.polySegments.size(), 2u);
        EXPECT_DOUBLE_EQ(model.polySegments[0].azimuth, 0.0);
        EXPECT_DOUBLE_EQ(model.polySegments[1].azimuth, kPi / 2.0);
        // Bisection, and the opposite corner lying on the bisector.
        EXPECT_NEAR(model.polySegments[1].direction, 3.0 * kPi / 4.0, 1e-12) << type;
    }
}

TEST(CommonModuleDataSegmentsTest, MarkedNodesThatCannotMakeSegments)
{
    CommonModuleData model("");
    model.project.general.survey_type = 3;
    setOctagon(model, true);
    // One mark has no partner to form a segment with, so it is reported like an empty list.
    model.project.geometry.segment_direction_nodes = {3};
    model.computeSegments();
    EXPECT_EQ(model.errors(), std::vector<std::string>{"No segment direction nodes defined."});
    EXPECT_EQ(model.autoGridOrientation, 0.0);
    EXPECT_EQ(model.segmentDirection, -1);

    for (const std::vector<std::int32_t>& marked : {std::vector<std::int32_t>{2, 8}, {-1, 2}}) {
        CommonModuleData bad("");
        bad.project.general.survey_type = 3;
        setOctagon(bad, true);
        // A good run first fills the segments, so the empty list after the bad run shows that old
        // results are cleared.
        bad.project.geometry.segment_direction_nodes = {1, 2};
        bad.computeSegments();
        ASSERT_EQ(bad.polySegments.size(), 1u);
        bad.project.geometry.segment_direction_nodes = marked;
        bad.computeSegments();
        EXPECT_TRUE(bad.polySegments.empty());
        // Messages count nodes from 1: index -1 is shown as 0, and 8, one past the last of the
        // eight nodes, as 9.
        const int shown = marked[0] == -1 ? 0 : 9;
        EXPECT_EQ(bad.errors(), std::vector<std::string>{"Segment direction node " + std::to_string(shown) +
                                                         " is not a node of the survey polygon."});
    }

    // Other survey types have no segments.
    CommonModuleData plain("");
    setOctagon(plain, true);
    plain.project.geometry.segment_direction_nodes = {3, 4};
    plain.computeSegments();
    EXPECT_TRUE(plain.polySegments.empty());
}
