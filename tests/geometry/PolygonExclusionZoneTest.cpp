#include "geometry/PolygonExclusionZone.h"

#include "RingMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace App::PEZ;
using GeometryTest::Ring;
using GeometryTest::ringsEqual;
using GeometryTest::toRing;

Polygon polygonOf(const Ring& points)
{
    Polygon polygon;
    for (const auto& [x, y] : points)
        polygon.vertices.emplace_back(x, y);
    return polygon;
}

Ring zoneOf(const Ring& obstruction, double distance)
{
    PolygonExclusionZone zone(distance, false);
    zone.compute(polygonOf(obstruction));
    return toRing(zone.zonePolygon.vertices);
}

// Rows marked "mended" differ from a zone built with a doubled-area band of
// 0.5 for in-line vertices and no zone for fewer than three points: those
// left parts of the obstruction, or all of it, outside its zone.
// Zones clockwise from the first vertex after due north.
const std::vector<GeometryTest::DistanceCase>& zoneCases()
{
    static const Ring square10 = {{110, 110}, {110, -10}, {-10, -10}, {-10, 110}};
    static const Ring segment10 = {{110, 10}, {110, -10}, {-10, -10}, {-10, 10}};
    static const std::vector<GeometryTest::DistanceCase> cases = {
        {"square counter-clockwise", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, square10},
        {"square clockwise", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, 10, square10},
        {"concave notch filled by the hull", {{0, 0}, {100, 0}, {100, 100}, {50, 20}, {0, 100}}, 10, square10},
        {"three points in line", {{0, 0}, {50, 0}, {100, 0}}, 10, segment10},
        {"square with a repeated vertex", {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}, 10, square10},
        {"vertex within 0.01 of an earlier one",
         {{0, 0}, {100, 0}, {100, 100}, {100.009, 99.995}, {0, 100}, {0.005, 0.005}}, 10, square10},
        {"square of side 0.71", {{0, 0}, {0.71, 0}, {0.71, 0.71}, {0, 0.71}}, 10,
         {{10.71, 10.71}, {10.71, -10}, {-10, -10}, {-10, 10.71}}},
        // A right-angled triangle: one corner at the right angle; at the two
        // 45-degree corners (turns of 135 degrees) the square ends cut the
        // corner, every cut at exactly the distance from the hull vertex.
        {"triangle", {{0, 0}, {100, 0}, {0, 100}}, 10,
         {{110, 10 * std::sqrt(2.0) - 10},
          {110, 10 - 10 * std::sqrt(2.0)},
          {90 + 10 * std::sqrt(2.0), -10},
          {-10, -10},
          {-10, 90 + 10 * std::sqrt(2.0)},
          {10 - 10 * std::sqrt(2.0), 110},
          {10 * std::sqrt(2.0) - 10, 110}}},
        // mended: the middle point is the far end, so the zone must reach 110
        {"mended: three points in line, far end in the middle", {{0, 0}, {100, 0}, {50, 0}}, 10, segment10},
        {"mended: the same given backwards", {{100, 0}, {50, 0}, {0, 0}}, 10, segment10},
        {"mended: four points in line", {{0, 0}, {50, 0}, {100, 0}, {150, 0}}, 10,
         {{160, 10}, {160, -10}, {-10, -10}, {-10, 10}}},
        {"mended: four points in line out of order", {{0, 0}, {100, 0}, {30, 0}, {60, 0}}, 10, segment10},
        {"mended: square of side 0.7", {{0, 0}, {0.7, 0}, {0.7, 0.7}, {0, 0.7}}, 10,
         {{10.7, 10.7}, {10.7, -10}, {-10, -10}, {-10, 10.7}}},
        {"mended: two points", {{0, 0}, {0, 100}}, 10, {{10, 110}, {10, -10}, {-10, -10}, {-10, 110}}},
        {"mended: one point", {{5, 7}}, 10, {{15, 17}, {15, -3}, {-5, -3}, {-5, 17}}},
        {"mended: points within 0.01 of the first", {{5, 7}, {5.005, 7.005}, {4.995, 7}}, 10,
         {{15, 17}, {15, -3}, {-5, -3}, {-5, 17}}},
        {"no point", {}, 10, {}},
    };
    return cases;
}

TEST(PolygonExclusionZone, ZoneOfEachObstruction)
{
    GeometryTest::expectEachCase(zoneCases(), zoneOf, 0.0, 0.0, 1e-9);
}

TEST(PolygonExclusionZone, FarFromTheOriginTheZoneIsTheSameShifted)
{
    GeometryTest::expectEachCase(zoneCases(), zoneOf, 500000.0, 6000000.0, 1e-6);
}

TEST(PolygonExclusionZone, ZoneVerticesCarryTheirSortKeys)
{
    PolygonExclusionZone zone(10.0, false);
    zone.compute(polygonOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    const auto& v = zone.zonePolygon.vertices;
    ASSERT_EQ(v.size(), 4u);
    // Bearing from the vertex to the centre (50, 50).
    EXPECT_NEAR(v[0].bearing, -135.0, 1e-12);
    EXPECT_NEAR(v[1].bearing, -45.0, 1e-12);
    EXPECT_NEAR(v[2].bearing, 45.0, 1e-12);
    EXPECT_NEAR(v[3].bearing, 135.0, 1e-12);
    EXPECT_DOUBLE_EQ(zone.zonePolygon.centre.x, 50.0);
    EXPECT_DOUBLE_EQ(zone.zonePolygon.centre.y, 50.0);
}

TEST(PolygonExclusionZone, VertexDueNorthOfTheCentreComesLast)
{
    PolygonExclusionZone zone(10.0, false);
    Polygon p = polygonOf({{0, 10}, {10, 0}, {0, -10}, {-10, 0}});
    zone.computeCentre(p);
    zone.sortByBearing(p);
    EXPECT_TRUE(ringsEqual(toRing(p.vertices), {{10, 0}, {0, -10}, {-10, 0}, {0, 10}}));
    EXPECT_DOUBLE_EQ(p.vertices.back().bearing, 180.0);
}

TEST(PolygonExclusionZone, StepsKeepTheirIntermediateResults)
{
    PolygonExclusionZone zone(10.0, true);
    const Polygon input = polygonOf({{0, 0}, {100, 0}, {100, 100}, {50, 20}, {0, 100}, {0, 100.001}});
    zone.compute(input);
    EXPECT_TRUE(zone.constructionFlag);
    EXPECT_EQ(zone.inputPolygon.vertices.size(), 5u);  // the last vertex merged away
    // Counter-clockwise from the vertex of least x, then least y.
    EXPECT_TRUE(ringsEqual(toRing(zone.hullPolygon.vertices), {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    EXPECT_DOUBLE_EQ(zone.hullPolygon.centre.x, 50.0);
    ASSERT_EQ(zone.hullEdges.size(), 4u);
    // The closing edge first.
    EXPECT_EQ(zone.hullEdges[0].start.y, 100.0);
    EXPECT_EQ(zone.hullEdges[0].end.y, 0.0);
    ASSERT_EQ(zone.edgeRectangles.size(), 4u);
    // Along the edge (0, 0) -> (100, 0): s + n - t, e + n + t, e - n + t, s - n - t.
    EXPECT_TRUE(ringsEqual(toRing(zone.edgeRectangles[1].vertices), {{-10, 10}, {110, 10}, {110, -10}, {-10, -10}}));

    // A second computation starts afresh.
    zone.compute(polygonOf({{0, 0}, {0, 100}}));
    EXPECT_EQ(zone.hullPolygon.vertices.size(), 2u);
    EXPECT_EQ(zone.hullEdges.size(), 2u);
    EXPECT_EQ(zone.zonePolygon.vertices.size(), 4u);
}

TEST(PolygonExclusionZone, ComputeOnItsOwnInputPolygon)
{
    PolygonExclusionZone zone(10.0, false);
    zone.inputPolygon = polygonOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    zone.compute(zone.inputPolygon);
    EXPECT_EQ(zone.zonePolygon.vertices.size(), 4u);
}

TEST(PolygonExclusionZone, TurnDirection)
{
    EXPECT_EQ(turnDirection(Vertex(0, 0), Vertex(0, 1), Vertex(1, 1)), 1);  // right
    EXPECT_EQ(turnDirection(Vertex(0, 0), Vertex(0, 1), Vertex(-1, 1)), 2);  // left
    EXPECT_EQ(turnDirection(Vertex(0, 0), Vertex(0, 1), Vertex(0, 2)), 0);
    // Below the ninth decimal counts as straight on.
    EXPECT_EQ(turnDirection(Vertex(0, 0), Vertex(0, 1), Vertex(4e-10, 2)), 0);
}

TEST(PolygonExclusionZone, MergeKeepsTheFirstOfCloseVertices)
{
    PolygonExclusionZone zone(10.0, false);
    Polygon p = polygonOf({{0, 0}, {5, 5}, {0.0099, -0.0099}, {5.02, 5}, {0, 0}});
    zone.mergeCloseVertices(p);
    EXPECT_TRUE(ringsEqual(toRing(p.vertices), {{0, 0}, {5, 5}, {5.02, 5}}));
}

TEST(PolygonExclusionZone, RemoveCollinearVerticesByDistanceToTheChord)
{
    PolygonExclusionZone zone(10.0, false);
    // (50, 0.0009) lies within 0.001 of its neighbours' chord, (0.3, 0.3)
    // 0.0009 away from nothing: it is a corner of a small square.
    Polygon p = polygonOf({{0, 0}, {50, 0.0009}, {100, 0}, {100, 100}, {0, 100}});
    zone.removeCollinearVertices(p);
    EXPECT_TRUE(ringsEqual(toRing(p.vertices), {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));

    Polygon small = polygonOf({{0, 0}, {0.3, 0}, {0.3, 0.3}, {0, 0.3}});
    zone.removeCollinearVertices(small);
    EXPECT_EQ(small.vertices.size(), 4u);

    Polygon inLine = polygonOf({{20, 0}, {100, 0.0005}, {0, 0}, {60, 0}});
    zone.removeCollinearVertices(inLine);
    EXPECT_TRUE(ringsEqual(toRing(inLine.vertices), {{100, 0.0005}, {0, 0}}));
}

TEST(PolygonExclusionZone, ZoneOfAPreplotPolygonBecomesItsNodes)
{
    PreplotPolygon obstruction;
    for (const auto& [x, y] : Ring{{0, 0}, {100, 0}, {100, 100}, {0, 100}})
        obstruction.addNode(x, y);
    obstruction.adjusted_nodes = {poly_node_struct(5, 5)};  // never read
    obstruction.nodes[1].i = 3.0;

    Polygon polygon;
    polygon.vertices = {Vertex(-1, -1)};
    fromPreplotPolygon(polygon.vertices, obstruction);
    EXPECT_TRUE(ringsEqual(toRing(polygon.vertices), {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));

    PolygonExclusionZone zone(10.0, false);
    zone.compute(polygon);
    PreplotPolygon result;
    result.nodes = toPolyNodes(zone.zonePolygon.vertices);
    EXPECT_TRUE(ringsEqual(toRing(result.nodes), {{110, 110}, {110, -10}, {-10, -10}, {-10, 110}}));
}

TEST(PolygonExclusionZone, ToPolyNodesGivesOneNodePerVertex)
{
    EXPECT_TRUE(toPolyNodes({}).empty());
    const PolyNodeVec nodes = toPolyNodes({Vertex(1, 2), Vertex(3, 4), Vertex(5, 6)});
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].x, 5.0);
    EXPECT_EQ(nodes[2].y, 6.0);
    EXPECT_EQ(nodes[2].i, 0.0);
    EXPECT_EQ(nodes[2].attr1, 0);
    std::vector<Vertex> vertices;
    addVertex(vertices, coord_struct(7, 8));
    ASSERT_EQ(vertices.size(), 1u);
    EXPECT_EQ(vertices[0].bearing, 0.0);
    EXPECT_DOUBLE_EQ(distance(Vertex(0, 0), Vertex(3, 4)), 5.0);
}

}  // namespace
