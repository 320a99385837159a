#include "obn/OBNExclusionZones.h"
#include "obn/OBNPerimeters.h"

#include "foundation/NumericUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace Domain;

namespace {

PreplotOBNNodeVec nodesAt(const std::vector<coord_struct>& points)
{
    PreplotOBNNodeVec nodes;
    for (const coord_struct& p : points)
        nodes.emplace_back(p.x, p.y);
    return nodes;
}

std::vector<coord_struct> positions(const PreplotPolygon& polygon)
{
    std::vector<coord_struct> out;
    for (const poly_node_struct& n : polygon.nodes)
        out.emplace_back(n.x, n.y);
    return out;
}

void expectRing(const PreplotPolygon& polygon, const std::vector<coord_struct>& expected)
{
    const std::vector<coord_struct> got = positions(polygon);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(got[i].y, expected[i].y) << i;
    }
}

PreplotPolygon squareRing()
{
    PreplotPolygon ring;
    for (const coord_struct& p : std::vector<coord_struct>{{10, 0}, {0, 0}, {0, 10}, {10, 10}})
        ring.addNode(p.x, p.y);
    return ring;
}

}  // namespace

TEST(OBNReceiverPerimeterTest, WalksTheFourCornersClockwise)
{
    PreplotPolygon out;
    out.addNode(1, 1);
    out.id = 9;
    std::string error;
    ASSERT_TRUE(computeOBNReceiverPerimeter(out, nodesAt({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 20.0, error));
    expectRing(out, {{10, 0}, {0, 0}, {0, 10}, {10, 10}});
    EXPECT_EQ(out.id, 0);
    EXPECT_TRUE(error.empty());
}

TEST(OBNReceiverPerimeterTest, StartsAtTheSouthernOfTheEasternmostAndDropsCollinearVertices)
{
    // A 3 x 3 grid of nodes 10 apart: the edge midpoints are in line with
    // the corners and go.
    std::vector<coord_struct> grid;
    for (int y : {20, 10, 0})
        for (int x : {0, 10, 20})
            grid.emplace_back(x, y);
    PreplotPolygon out;
    std::string error;
    ASSERT_TRUE(computeOBNReceiverPerimeter(out, nodesAt(grid), 10.0, error)) << error;
    expectRing(out, {{20, 0}, {0, 0}, {0, 20}, {20, 20}});
}

// Every vertex in line with its neighbours goes, however many stand on one
// edge and wherever the ring starts, and the source perimeter offset from
// it has no zero-length edge (the closing edge included).
TEST(OBNReceiverPerimeterTest, EveryCollinearVertexGoesAndTheSourceRingHasNoRepeatedPoint)
{
    struct Case {
        int columns;
        int rows;
    };
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{5, 3}, Case{3, 7}, Case{9, 2}}) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        std::vector<coord_struct> grid;
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < c.columns; ++x)
                grid.emplace_back(500000.0 + 100.0 * x, 6000000.0 + 100.0 * y);
        PreplotPolygon receivers;
        std::string error;
        ASSERT_TRUE(computeOBNReceiverPerimeter(receivers, nodesAt(grid), 150.0, error)) << error;
        const double E1 = 500000.0 + 100.0 * (c.columns - 1);
        const double N1 = 6000000.0 + 100.0 * (c.rows - 1);
        expectRing(receivers, {{E1, 6000000.0}, {500000.0, 6000000.0}, {500000.0, N1}, {E1, N1}});
        PreplotPolygon sources;
        ASSERT_TRUE(computeOBNSourcePerimeter(sources, receivers, 1000.0, 45.0));
        const PolyNodeVec& ring = sources.nodes;
        ASSERT_EQ(ring.size(), 8u + 8u);  // two offset points per edge, two arc points per corner
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const poly_node_struct& a = ring[k];
            const poly_node_struct& b = ring[(k + 1) % ring.size()];
            EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 1.0) << k;
        }
    }
}

// A receiver perimeter read from a file may keep a vertex in line with its
// neighbours: its offset point is kept once.
TEST(OBNSourcePerimeterTest, AVertexInLineGivesOneOffsetPoint)
{
    PreplotPolygon receivers;
    for (const coord_struct& p : std::vector<coord_struct>{{10, 0}, {5, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 5}})
        receivers.addNode(p.x, p.y);
    PreplotPolygon sources;
    ASSERT_TRUE(computeOBNSourcePerimeter(sources, receivers, 100.0, 45.0));
    ASSERT_EQ(sources.numNodes(), 16 + 2);  // a square's ring and the offsets of the two in-line vertices
    for (std::size_t k = 0; k < sources.nodes.size(); ++k) {
        const poly_node_struct& a = sources.nodes[k];
        const poly_node_struct& b = sources.nodes[(k + 1) % sources.nodes.size()];
        EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 1.0) << k;
    }
}

TEST(OBNReceiverPerimeterTest, FailuresKeepTheVerticesFoundAndSayWhy)
{
    PreplotPolygon out;
    std::string error = "kept";
    EXPECT_FALSE(computeOBNReceiverPerimeter(out, {}, 20.0, error));
    EXPECT_EQ(error, "kept");
    EXPECT_TRUE(out.isEmpty());

    // Every node farther than the maximum from the start node.
    error.clear();
    EXPECT_FALSE(computeOBNReceiverPerimeter(out, nodesAt({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 5.0, error));
    EXPECT_EQ(error, "Error computing OBN Receiver Polygon\nTry increasing max receiver distance parameter.");
    expectRing(out, {{10, 0}});

    // A walk that circles without coming back to its start.
    error.clear();
    EXPECT_FALSE(
        computeOBNReceiverPerimeter(out, nodesAt({{0, 4}, {1, 4}, {0, 1}, {1, 1}, {2, 4}}), 3.0, error));
    EXPECT_EQ(error, "Unable to compute node boundary");
    EXPECT_EQ(out.numNodes(), 10002);  // the start and one vertex per step
}

TEST(OBNSourcePerimeterTest, SquareGetsEightOffsetPointsAndFourArcs)
{
    PreplotPolygon out;
    out.type = 4;
    ASSERT_TRUE(computeOBNSourcePerimeter(out, squareRing(), 100.0, 10.0));
    ASSERT_EQ(out.numNodes(), 44);
    EXPECT_EQ(out.type, 0);
    EXPECT_TRUE(out.adjusted_nodes.empty());
    // Offset points of the first edge, then the arc about (0, 0) from
    // bearing 180 to 270 in steps of 9 degrees.
    EXPECT_NEAR(out.nodes[0].x, 10.0, 1e-9);
    EXPECT_NEAR(out.nodes[0].y, -100.0, 1e-9);
    EXPECT_NEAR(out.nodes[1].x, 0.0, 1e-9);
    EXPECT_NEAR(out.nodes[1].y, -100.0, 1e-9);
    for (int i = 1; i <= 9; ++i) {
        const double b = (180.0 + 9.0 * i) * 0.017453292519943295;
        EXPECT_NEAR(out.nodes[1 + i].x, 100.0 * std::sin(b), 1e-9);
        EXPECT_NEAR(out.nodes[1 + i].y, 100.0 * std::cos(b), 1e-9);
        EXPECT_EQ(out.nodes[1 + i].attr1, 0);
    }
    EXPECT_NEAR(out.nodes[11].x, -100.0, 1e-9);
    // The last arc closes the ring about (10, 0).
    EXPECT_NEAR(std::hypot(out.nodes[43].x - 10.0, out.nodes[43].y), 100.0, 1e-9);
    EXPECT_GT(out.nodes[43].x, 10.0);
    EXPECT_LT(out.nodes[43].y, 0.0);

    // A step below 1 degree uses 1: 90 arc points per corner.
    ASSERT_TRUE(computeOBNSourcePerimeter(out, squareRing(), 100.0, 0.5));
    EXPECT_EQ(out.numNodes(), 8 + 4 * 90);

    ASSERT_TRUE(computeOBNSourcePerimeter(out, PreplotPolygon(), 100.0, 10.0));
    EXPECT_TRUE(out.isEmpty());
}

TEST(OBNSourcePerimeterTest, ACounterClockwiseRingIsOffsetOutwardToo)
{
    // A receiver perimeter file may list its ring either way round: both give
    // the same source perimeter (the notch's merged point included).
    PreplotPolygon notch;
    for (const coord_struct& p : std::vector<coord_struct>{{0, 0}, {0, 100}, {50, 60}, {100, 100}, {100, 0}})
        notch.addNode(p.x, p.y);
    const auto sortedNodes = [](const PreplotPolygon& ring) {
        std::vector<std::pair<double, double>> points;
        for (const poly_node_struct& n : ring.nodes)
            points.emplace_back(Utils::roundTo(n.x, 9), Utils::roundTo(n.y, 9));
        std::sort(points.begin(), points.end());
        return points;
    };
    for (const PreplotPolygon& clockwise : {squareRing(), notch}) {
        PreplotPolygon reversed;
        for (auto it = clockwise.nodes.rbegin(); it != clockwise.nodes.rend(); ++it)
            reversed.addNode(it->x, it->y);
        PreplotPolygon expected;
        PreplotPolygon out;
        ASSERT_TRUE(computeOBNSourcePerimeter(expected, clockwise, 100.0, 10.0));
        ASSERT_TRUE(computeOBNSourcePerimeter(out, reversed, 100.0, 10.0));
        EXPECT_EQ(sortedNodes(out), sortedNodes(expected));
    }
}

TEST(OBNSourcePerimeterTest, ConcaveCornerIsMergedToOnePoint)
{
    // A V-shaped notch at (50, 60): its two offset points run back on each
    // other and become their midpoint.
    PreplotPolygon ring;
    for (const coord_struct& p : std::vector<coord_struct>{{0, 0}, {0, 100}, {50, 60}, {100, 100}, {100, 0}})
        ring.addNode(p.x, p.y);
    PreplotPolygon out;
    ASSERT_TRUE(computeOBNSourcePerimeter(out, ring, 2.0, 45.0));
    // 10 offset points less the merged one, and two arc points at each of
    // the four convex corners.
    ASSERT_EQ(out.numNodes(), 17);
    const double offsetN = 60.0 + 2.0 * 50.0 / std::hypot(50.0, 40.0);
    int merged = 0;
    for (const poly_node_struct& n : out.nodes)
        if (std::fabs(n.x - 50.0) < 1e-9 && std::fabs(n.y - offsetN) < 1e-9)
            ++merged;
    EXPECT_EQ(merged, 1);
}

TEST(OBNExclusionZonesTest, ThreePolygonsGiveThreeZonesNumberedInOrder)
{
    PreplotPolygonVec polygons(3);
    for (int k = 0; k < 3; ++k) {
        const double x = 1000.0 * k;
        for (const coord_struct& p : std::vector<coord_struct>{{x, 0}, {x, 100}, {x + 100, 100}, {x + 100, 0}})
            polygons[k].addNode(p.x, p.y);
    }
    PreplotPolygonParms row;
    row.type = 6;
    row.target = 2;
    row.excl_dist = 50.0;
    PreplotPolygonVec out(1);
    applyPolygonExclusionZones(polygons, row, 4, out);
    ASSERT_EQ(out.size(), 4u);
    for (int k = 0; k < 3; ++k) {
        const PreplotPolygon& zone = out[1 + k];
        EXPECT_EQ(zone.idx, k);
        EXPECT_EQ(zone.type, 6);
        EXPECT_EQ(zone.target, 2);
        EXPECT_EQ(zone.version, 4);
        ASSERT_FALSE(zone.isEmpty());
        double minX = 1e9;
        double maxY = -1e9;
        for (const poly_node_struct& n : zone.nodes) {
            minX = std::fmin(minX, n.x);
            maxY = std::fmax(maxY, n.y);
        }
        EXPECT_NEAR(minX, 1000.0 * k - 50.0, 1e-6);
        EXPECT_NEAR(maxY, 150.0, 1e-6);
    }

    // A polyline gets a corridor; one point gives a zone without nodes.
    PreplotPolygonVec lines(2);
    lines[0].addNode(0, 0);
    lines[0].addNode(1000, 0);
    lines[1].addNode(5, 5);
    PreplotPolygonVec corridors;
    applyPolylineExclusionZones(lines, row, 4, corridors);
    ASSERT_EQ(corridors.size(), 2u);
    EXPECT_EQ(corridors[1].idx, 1);
    EXPECT_TRUE(corridors[1].isEmpty());
    ASSERT_FALSE(corridors[0].isEmpty());
    double maxX = -1e9;
    for (const poly_node_struct& n : corridors[0].nodes)
        maxX = std::fmax(maxX, n.x);
    EXPECT_NEAR(maxX, 1050.0, 1e-6);
}
