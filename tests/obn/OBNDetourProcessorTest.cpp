/*
 * Checks two kinds of node detour and the merging of detoured nodes into the full node list. A
 * processor is built from the file parameters, which give line direction and interval, and from
 * the detour options; apply then reads the nodes of a line and fills a separate output list. In
 * the inline kind the nodes keep their numbers and shift sideways, while the radial kind lays a
 * new path over an entry circle, the detour circles and an exit circle. The test lines start at
 * the origin, so expected positions can be worked out by hand.
 */
#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "plotedit/OBNNodeDetourProcessor.h"
#include "plotedit/PlotEditorOBN.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Domain::NodeDetourOptions;
using Domain::OBNNodeDetourProcessor;

namespace {

OBNParms parmsFor(double direction, double interval = 100.0)
{
    OBNParms parms;
    OBNReceiverFileParms row;
    row.node_line_direction = direction;
    row.node_alongline_interval = interval;
    parms.receiver_file_parms = {row};
    return parms;
}

// Nodes of one line from the origin along the direction, numbered from 1.
PreplotOBNNodeVec lineNodes(double direction, int count, double interval = 100.0, double line = 1.0)
{
    PreplotOBNNodeVec nodes;
    // The direction is a bearing clockwise from north, so E takes the sine and N the cosine: 90
    // runs along +E and 0 along +N.
    const double b = direction * DEG_TO_RAD;
    for (int k = 0; k < count; ++k) {
        PreplotOBNNode n(k * interval * std::sin(b), k * interval * std::cos(b));
        n.line_num = line;
        n.num = k + 1;
        nodes.push_back(n);
    }
    return nodes;
}

// Puts the detour circles with their centres on the line itself, at the given distances from its
// first node. Side 1 passes them on the right of the line direction and -1 on the left.
// lastNodeIndex is left to the caller, who has to match it to the length of the node list.
NodeDetourOptions radial(double direction, const std::vector<double>& ahead, double radius = 100.0, int side = 1)
{
    NodeDetourOptions d;
    d.mode = Domain::DETOUR_MODE_RADIAL;
    d.line_num = 1.0;
    d.side = side;
    d.turn_radius = radius;
    const double b = direction * DEG_TO_RAD;
    for (double a : ahead)
        d.addCircle(a * std::sin(b), a * std::cos(b));
    d.firstNodeIndex = 0;
    return d;
}

double dist(const coord_struct& a, const coord_struct& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool onCircle(const coord_struct& p, const circle_struct& c) { return std::abs(dist(p, c.centre) - c.radius) < 1e-6; }

}  // namespace

TEST(OBNDetourInlineTest, NodesBulgeTowardTheMoveoutCentre)
{
    const PreplotOBNNodeVec nodes = lineNodes(90.0, 7);
    NodeDetourOptions d;
    d.line_num = 1.0;
    // The limits are node numbers, not indices: 0.9 to 5.0 takes nodes 1 to 5 of the seven, the
    // upper limit included.
    d.low_num = 0.9;
    d.high_num = 5.0;
    d.moveout_centre_E = 200.0;
    d.moveout_centre_N = 80.0;
    PreplotOBNNodeVec out;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(nodes, out);
    ASSERT_EQ(out.size(), 5u);
    // The middle node moves the full 80 to the moveout centre and the nodes halfway to the ends
    // move 45, more than the 40 of a straight taper; the end nodes stay on the line.
    const double expected[][2] = {{0, 0}, {100, 45}, {200, 80}, {300, 45}, {400, 0}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(out[k].E, expected[k][0], 1e-9) << k;
        EXPECT_NEAR(out[k].N, expected[k][1], 1e-9) << k;
        EXPECT_EQ(out[k].num, nodes[k].num);
    }

    // To the right of the line the nodes move right.
    d.moveout_centre_N = -80.0;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(nodes, out);
    EXPECT_NEAR(out[2].N, -80.0, 1e-9);

    // A centre whose foot lies beyond the range moves nothing.
    d.moveout_centre_E = 450.0;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(nodes, out);
    ASSERT_EQ(out.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_TRUE(out[k] == nodes[k]);

    // A range of one node gives that node alone, unmoved.
    d.moveout_centre_E = 200.0;
    d.low_num = 2.9;
    d.high_num = 3.0;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(nodes, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0] == nodes[2]);

    // An undefined detour leaves the output as it was.
    d.high_num = d.low_num;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(nodes, out);
    // The one node is the result of the call before, still in the list; a failed radial detour
    // empties the list instead.
    EXPECT_EQ(out.size(), 1u);
}

TEST(OBNDetourRadialTest, TurningCirclesTouchTheFirstDetourCircleInEveryDirection)
{
    // The turning circle touches the line, so its centre lies 100 to the side, and it touches the
    // detour circle at 800, so the two centres are 200 apart. Along the line that gives 800 -
    // sqrt(200 * 200 - 100 * 100) = 626.795. The right-hand side is south for a line running east
    // and north for one running west.
    const struct {
        double direction, E, N;
    } cases[] = {
        {90.0, 626.795, -100.0},
        {270.0, -626.795, 100.0},
        {0.0, 100.0, 626.795},
        {180.0, -100.0, -626.795},
    };
    for (const auto& c : cases) {
        const PreplotOBNNodeVec nodes = lineNodes(c.direction, 21);
        NodeDetourOptions d = radial(c.direction, {800.0});
        d.lastNodeIndex = 20;
        OBNNodeDetourProcessor p(parmsFor(c.direction), d);
        PreplotOBNNodeVec out;
        p.apply(nodes, out);
        ASSERT_FALSE(out.empty()) << c.direction;
        EXPECT_NEAR(p.entryCircle.centre.x, c.E, 1e-3) << c.direction;
        EXPECT_NEAR(p.entryCircle.centre.y, c.N, 1e-3) << c.direction;
        EXPECT_NEAR(dist(p.entryCircle.centre, d.circles[0].centre), 200.0, 1e-9);
        EXPECT_NEAR(dist(p.exitCircle.centre, d.circles[0].centre), 200.0, 1e-9);
    }
}

TEST(OBNDetourRadialTest, PathsStayOutsideTheCirclesAndKeepTheInterval)
{
    const struct {
        double direction;
        std::vector<double> ahead;
        int side;
        double radius;
    } cases[] = {
        {90.0, {800.0}, 1, 100.0},    {270.0, {800.0}, 1, 100.0}, {0.0, {800.0}, -1, 100.0},
        {30.0, {700.0, 1200.0}, 1, 120.0}, {210.0, {600.0, 1000.0, 1500.0}, -1, 90.0},
    };
    for (const auto& c : cases) {
        const double interval = 100.0;
        const PreplotOBNNodeVec nodes = lineNodes(c.direction, 31);
        NodeDetourOptions d = radial(c.direction, c.ahead, c.radius, c.side);
        d.lastNodeIndex = 30;
        OBNNodeDetourProcessor p(parmsFor(c.direction), d);
        PreplotOBNNodeVec out;
        p.apply(nodes, out);
        ASSERT_GT(out.size(), 3u) << c.direction;
        std::vector<circle_struct> all = d.circles;
        all.push_back(p.entryCircle);
        all.push_back(p.exitCircle);
        for (const PreplotOBNNode& n : out) {
            for (const circle_struct& circle : d.circles)
                EXPECT_GE(dist(n.position(), circle.centre), circle.radius - 1e-6) << c.direction;
            EXPECT_EQ(n.num, out.front().num);
        }
        for (std::size_t k = 1; k < out.size(); ++k) {
            const coord_struct a = out[k - 1].position();
            const coord_struct b = out[k].position();
            // The interval is measured along the path, so nodes on an arc are closer in a straight
            // line: with radius 100, an arc of 100 has a chord of 95.9.
            EXPECT_LE(dist(a, b), interval + 1e-6) << c.direction << " node " << k;
            bool arc = false;
            for (const circle_struct& circle : all)
                if (onCircle(a, circle) && onCircle(b, circle)) {
                    arc = true;
                    // One interval of arc between neighbours on a circle.
                    const double angle = std::abs(Utils::angleDifference(
                        Utils::atan2Safe(a.x - circle.centre.x, a.y - circle.centre.y),
                        Utils::atan2Safe(b.x - circle.centre.x, b.y - circle.centre.y)));
                    EXPECT_NEAR(angle * circle.radius, interval, 1e-6) << c.direction << " node " << k;
                }
            // A straight step of a full interval is only demanded when b is off the circles. A
            // step that arrives on a circle can bend on the way, so just the upper bound above
            // holds for it.
            if (!arc && !std::any_of(all.begin(), all.end(), [&](const circle_struct& cc) { return onCircle(b, cc); })) {
                EXPECT_NEAR(dist(a, b), interval, 1e-6) << c.direction << " node " << k;
            }
        }
        // The path ends on the exit circle less than one interval of arc
        // before the point where it touches the line.
        const coord_struct last = out.back().position();
        ASSERT_TRUE(onCircle(last, p.exitCircle));
        const double b = c.direction * DEG_TO_RAD;
        // This bearing points from the line to the side of the detour, where the centre of the
        // exit circle lies; one radius back from the centre is the touching point.
        const double across = b + c.side * PI / 2.0;
        const coord_struct touch(p.exitCircle.centre.x - c.radius * std::sin(across),
                                 p.exitCircle.centre.y - c.radius * std::cos(across));
        // The expression is the offset at right angles to the line through the first node, so 0
        // puts the point on the line.
        EXPECT_NEAR(std::abs((touch.x - nodes[0].E) * std::cos(b) - (touch.y - nodes[0].N) * std::sin(b)), 0.0,
                    1e-6);
        const double remaining =
            std::abs(Utils::angleDifference(Utils::atan2Safe(last.x - p.exitCircle.centre.x, last.y - p.exitCircle.centre.y),
                                            Utils::atan2Safe(touch.x - p.exitCircle.centre.x,
                                                             touch.y - p.exitCircle.centre.y))) *
            c.radius;
        EXPECT_LT(remaining, interval) << c.direction;
    }
}

TEST(OBNDetourRadialTest, TheWestwardPathIsThePointMirrorOfTheEastward)
{
    PreplotOBNNodeVec east;
    PreplotOBNNodeVec west;
    NodeDetourOptions d = radial(90.0, {800.0, 1300.0});
    d.lastNodeIndex = 30;
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(lineNodes(90.0, 31), east);
    // Both paths pass on their own right, the eastward one to the south and the westward one to
    // the north, so half a turn about the origin maps one onto the other.
    NodeDetourOptions w = radial(270.0, {800.0, 1300.0});
    w.lastNodeIndex = 30;
    OBNNodeDetourProcessor(parmsFor(270.0), w).apply(lineNodes(270.0, 31), west);
    ASSERT_FALSE(east.empty());
    ASSERT_EQ(east.size(), west.size());
    for (std::size_t k = 0; k < east.size(); ++k) {
        EXPECT_NEAR(west[k].E, -east[k].E, 1e-6) << k;
        EXPECT_NEAR(west[k].N, -east[k].N, 1e-6) << k;
    }
}

TEST(OBNDetourRadialTest, FailuresGiveAnEmptyOutput)
{
    // No node of the line lies beyond the entry circle: no base node.
    NodeDetourOptions d = radial(90.0, {800.0});
    // These two nodes reach E 100, while the entry circle touches the line at about 626.8.
    d.lastNodeIndex = 1;
    PreplotOBNNodeVec out(3);
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(lineNodes(90.0, 2), out);
    EXPECT_TRUE(out.empty());
    // Node indices outside the list.
    d.lastNodeIndex = 50;
    // Three nodes are put back so that an empty result proves again that apply cleared the list.
    out.resize(3);
    OBNNodeDetourProcessor(parmsFor(90.0), d).apply(lineNodes(90.0, 21), out);
    EXPECT_TRUE(out.empty());
}

TEST(OBNDetourMergeTest, DetouredNodesReplaceTheirNumbersOfTheLine)
{
    PreplotOBNNodeVec input = lineNodes(90.0, 5, 100.0, 1.0);
    const PreplotOBNNodeVec other = lineNodes(90.0, 3, 100.0, 2.0);
    input.insert(input.end(), other.begin(), other.end());
    PreplotOBNNodeVec detoured = {input[1], input[1], input[2]};
    detoured[1].N = 50.0;
    PreplotOBNNodeVec result;
    int f = -1;
    int l = -1;
    Domain::PlotEditorOBN::mergeDetouredNodes(input, result, detoured, f, l);
    ASSERT_EQ(result.size(), input.size() + 1);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(l, 3);
    EXPECT_EQ(result[2].N, 50.0);
    EXPECT_TRUE(result[4] == input[3]);
    EXPECT_TRUE(result.back() == input.back());

    // No node of the line at or above the first detoured number: nothing
    // merged, the indices unset.
    detoured = {input[0]};
    detoured[0].num = 10;
    result.clear();
    f = l = -1;
    Domain::PlotEditorOBN::mergeDetouredNodes(input, result, detoured, f, l);
    EXPECT_TRUE(result.empty());
    EXPECT_EQ(f, -1);
}
