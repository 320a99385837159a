/*
 * Builds exclusion corridors round short polylines and compares their outlines with hand-worked
 * rings. One table of lines feeds two tests, near the origin and shifted far from it, through a
 * helper that makes a new zone for each line. Where no exact ring is written down, GEOS acts as an
 * independent judge of whether the corridor covers the line's buffer. The remaining tests look at
 * the offset edges that compute leaves behind, at the thinning of points nearly in line, and at
 * the conversion to and from preplot nodes.
 */
#include "geometry/PolylineExclusionZone.h"

#include "geometry/ChordFilter.h"

#include "GeosOracle.h"
#include "RingMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace App::PLEZ;
using GeometryTest::Ring;
using GeometryTest::ringsEqual;
using GeometryTest::toRing;

// Repeated and nearly repeated points are passed on as given, so merging them is left to compute.
Polyline polylineOf(const Ring& points)
{
    Polyline line;
    for (const auto& [x, y] : points)
        line.vertices.emplace_back(x, y);
    return line;
}

// A new zone for each call keeps one case from seeing the edges of another. The result is read
// from corridorPolygon after compute has run.
Ring corridorOf(const Ring& points, double distance)
{
    PolylineExclusionZone zone(distance);
    zone.compute(polylineOf(points));
    return toRing(zone.corridorPolygon.vertices);
}

// Rows marked "mended" differ from a corridor joined from offset edges after
// dropping every point within 0.01 of any earlier one and every point in a
// doubled-area band of 0.5 with its neighbours: those left parts of the line
// outside its corridor.
// Corridors clockwise from the corner behind and left of the first point.
const std::vector<GeometryTest::DistanceCase>& corridorCases()
{
    // The line runs from x = 0 to 100 and the ends are square, so the corridor reaches 10 beyond
    // both: x from -10 to 110. The line that turns back on itself covers the same ground and
    // shares this ring.
    static const Ring straight = {{-10, 10}, {110, 10}, {110, -10}, {-10, -10}};
    // In the small bend, the second segment at x = 0.7 covers x from -9.3 to 10.7 and y up to
    // 10.7, which leaves the small step at (-9.3, 10). The closed line expects just its outer
    // boundary; the free space in its middle is not part of the ring.
    static const std::vector<GeometryTest::DistanceCase> cases = {
        {"two points", {{0, 0}, {0, 100}}, 10, {{-10, -10}, {-10, 110}, {10, 110}, {10, -10}}},
        {"three points in line", {{0, 0}, {50, 0}, {100, 0}}, 10, straight},
        {"a right-angled bend", {{0, 0}, {0, 100}, {100, 100}}, 10,
         {{-10, -10}, {-10, 110}, {110, 110}, {110, 90}, {10, 90}, {10, -10}}},
        {"a point within 0.01 of the one before is merged", {{0, 0}, {0, 100}, {0.005, 100.005}, {100, 100}}, 10,
         {{-10, -10}, {-10, 110}, {110, 110}, {110, 90}, {10, 90}, {10, -10}}},
        {"no point", {}, 10, {}},
        {"one point", {{3, 4}}, 10, {}},
        {"two points within 0.01", {{3, 4}, {3.005, 4.005}}, 10, {}},
        {"mended: a line turning back on itself", {{0, 0}, {100, 0}, {50, 0}}, 10, straight},
        {"mended: a small bend", {{0, 0}, {0.7, 0}, {0.7, 0.7}}, 10,
         {{-10, 10}, {-9.3, 10}, {-9.3, 10.7}, {10.7, 10.7}, {10.7, -10}, {-10, -10}}},
        {"mended: a closed line keeps its closing segment", {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, 10,
         {{-10, -10}, {-10, 110}, {110, 110}, {110, -10}}},
        {"mended: a point back within 0.01 of an earlier one is kept",
         {{0, 0}, {0, 100}, {100, 100}, {0.005, 100.005}}, 10,
         {{-10, -10}, {-10, 110}, {110, 110}, {110, 90}, {10, 90}, {10, -10}}},
    };
    return cases;
}

TEST(PolylineExclusionZone, CorridorOfEachPolyline)
{
    GeometryTest::expectEachCase(corridorCases(), corridorOf, 0.0, 0.0, 1e-9);
}

TEST(PolylineExclusionZone, FarFromTheOriginTheCorridorIsTheSameShifted)
{
    // Near 6000000 neighbouring doubles are about 1e-9 apart, so the tolerance is wider than the
    // 1e-9 used at the origin.
    GeometryTest::expectEachCase(corridorCases(), corridorOf, 500000.0, 6000000.0, 1e-6);
}

TEST(PolylineExclusionZone, NoCorridorWithoutAPositiveDistance)
{
    EXPECT_TRUE(corridorOf({{0, 0}, {0, 100}}, 0.0).empty());
    EXPECT_TRUE(corridorOf({{0, 0}, {0, 100}}, -5.0).empty());
}

// Lines whose corridors were too narrow: each now covers GEOS's buffer of
// the line at 0.999 of the distance.
TEST(PolylineExclusionZone, CurvedAndClosedLinesAreCovered)
{
    Ring arc;
    // 157 steps of about 0.01 radians at radius 100 give segments about 1 long, far shorter than
    // the corridor's distance of 10.
    for (int k = 0; k < 158; ++k) {
        const double a = k * (3.141592653589793 / 2.0) / 157.0;
        arc.emplace_back(100.0 * std::cos(a), 100.0 * std::sin(a));
    }
    const std::vector<std::pair<std::string, Ring>> lines = {
        {"quarter circle of 158 points", arc},
        {"closed square", {{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}},
        {"hairpin", {{0, 0}, {0, 100}, {3, 0}}},
        {"zigzag", {{0, 0}, {10, 100}, {20, 0}, {30, 100}, {40, 0}}},
        {"crossing itself", {{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
    };
    GeometryTest::GeosOracle geos;
    for (const auto& [name, line] : lines) {
        SCOPED_TRACE(name);
        const Ring corridor = corridorOf(line, 10.0);
        ASSERT_GE(corridor.size(), 4u);
        const GEOSGeometry* ring = geos.polygon(corridor);
        EXPECT_TRUE(geos.isValid(ring));
        // The test is one-sided: square ends and corners may reach beyond the rounded buffer, but
        // no part of the buffer may stick out. Validity is tested first because GEOS's predicates
        // need a valid polygon.
        EXPECT_TRUE(geos.covers(ring, geos.buffer(geos.lineString(line), 9.99)));
    }
}

TEST(PolylineExclusionZone, OffsetEdgesReachTheDistanceBeyondBothEnds)
{
    PolylineExclusionZone zone(10.0);
    zone.compute(polylineOf({{0, 0}, {0, 100}, {100, 100}}));
    // The sizes are asserted because the indexing below would otherwise read past the end.
    ASSERT_EQ(zone.forwardEdges.size(), 2u);
    ASSERT_EQ(zone.backwardEdges.size(), 2u);
    const auto near = [](const Vertex& v, double x, double y) {
        return std::fabs(v.x - x) < 1e-9 && std::fabs(v.y - y) < 1e-9;
    };
    // Left of the first segment, from behind its start to beyond its end.
    EXPECT_TRUE(near(zone.forwardEdges[0].start, -10, -10));
    EXPECT_TRUE(near(zone.forwardEdges[0].end, -10, 110));
    // Right of the last segment, walked back from beyond its end.
    EXPECT_TRUE(near(zone.backwardEdges[0].start, 110, 90));
    // Backward edges start with the last segment: right of the line going east at y = 100 is y =
    // 90, walked from x = 110 to -10.
    EXPECT_TRUE(near(zone.backwardEdges[0].end, -10, 90));
    EXPECT_TRUE(near(zone.backwardEdges[1].start, 10, 110));
    EXPECT_TRUE(near(zone.backwardEdges[1].end, 10, -10));
    // The corridor spans x from -10 to 110, so a centre taken from it would be 50; compute is
    // expected to leave 0.
    EXPECT_EQ(zone.corridorPolygon.centre.x, 0.0);

    // A second computation starts afresh.
    zone.compute(polylineOf({{0, 0}, {0, 50}}));
    EXPECT_EQ(zone.forwardEdges.size(), 1u);
    EXPECT_EQ(zone.corridorPolygon.vertices.size(), 4u);
}

TEST(PolylineExclusionZone, RemoveCollinearPointsOpenAndClosed)
{
    PolylineExclusionZone zone(10.0);
    // The second point is 0.0009 off the line between its neighbours, within the 0.001 allowed for
    // the curve below, so it goes.
    std::vector<Vertex> open = {Vertex(0, 0), Vertex(50, 0.0009), Vertex(100, 0), Vertex(100, 100)};
    zone.removeCollinearPoints(open, false);
    EXPECT_TRUE(ringsEqual(toRing(open), {{0, 0}, {100, 0}, {100, 100}}));

    // An open line keeps its ends, a ring tests them too.
    std::vector<Vertex> ends = {Vertex(0, 0), Vertex(0, 50), Vertex(0, 100), Vertex(100, 100), Vertex(100, 0),
                                Vertex(50, 0)};
    // Copied before the first call, which thins its argument in place.
    std::vector<Vertex> ring = ends;
    zone.removeCollinearPoints(ends, false);
    // Only (0, 50) goes. (50, 0) is the last point of an open line and stays; in the ring it lies
    // between (100, 0) and (0, 0) and goes too.
    EXPECT_EQ(ends.size(), 5u);
    zone.removeCollinearPoints(ring, true);
    EXPECT_TRUE(ringsEqual(toRing(ring), {{0, 0}, {0, 100}, {100, 100}, {100, 0}}));

    // A gentle curve is not flattened point by point into its chord.
    std::vector<Vertex> curve;
    // The arc is 1000 long and bulges about 12.5 from the chord joining its ends, so flattening it
    // would miss the limit by far.
    for (int k = 0; k <= 100; ++k) {
        const double a = k * 0.001;
        curve.emplace_back(10000.0 * std::sin(a), 10000.0 * (1.0 - std::cos(a)));
    }
    std::vector<Vertex> kept = curve;
    zone.removeCollinearPoints(kept, false);
    for (const Vertex& p : curve) {
        // Starting from a huge distance makes the check fail if fewer than two points are kept.
        double best = 1e9;
        for (std::size_t k = 0; k + 1 < kept.size(); ++k)
            best = std::min(best, App::Geometry::distanceToChord(p, kept[k], kept[k + 1]));
        EXPECT_LE(best, 0.001);
    }
}

TEST(PolylineExclusionZone, PreplotNodesInAndOut)
{
    const PolyNodeVec nodes = {poly_node_struct(1, 2, 7, 8), poly_node_struct(3, 4)};
    // The vertex already there must be gone afterwards: the conversion replaces the contents and
    // does not append.
    std::vector<Vertex> vertices = {Vertex(9, 9)};
    fromPreplotPolygon(vertices, nodes);
    EXPECT_TRUE(ringsEqual(toRing(vertices), {{1, 2}, {3, 4}}));
    const PolyNodeVec back = toPolyNodes(vertices);
    ASSERT_EQ(back.size(), 2u);
    // The first node was built with further values 7 and 8; a Vertex does not carry them back, so
    // i returns as 0.
    EXPECT_EQ(back[0].i, 0.0);
    EXPECT_TRUE(toPolyNodes({}).empty());
}

}  // namespace
