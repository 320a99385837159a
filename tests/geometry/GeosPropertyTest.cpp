// Seeded random shapes checked against GEOS: every zone and corridor covers
// GEOS's buffer of its obstruction at 0.999 of the distance, and every swath
// outline has the area of GEOS's union of the swaths.

#include "geometry/PolygonBoundaryHit.h"
#include "geometry/PolygonExclusionZone.h"
#include "geometry/PolygonUnion.h"
#include "geometry/PolylineExclusionZone.h"

#include "GeosOracle.h"
#include "RingMatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

using GeometryTest::GeosOracle;
using Points = GeosOracle::Points;

constexpr double kPi = 3.141592653589793;
constexpr double kEast = 500000.0;
// Neighbouring doubles near 6000000 lie about 9.3e-10 apart, so shapes placed here carry that
// rounding; the checks below that compare positions or lengths allow 1e-6.
constexpr double kNorth = 6000000.0;
constexpr int kCases = 500;

// A simple polygon of 3 to 12 vertices, star-shaped around its centre; a
// fifth of them within 2 x 2 m.
Points randomObstruction(std::mt19937_64& rng, int index)
{
    std::uniform_int_distribution<int> count(3, 12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    const bool tiny = index % 5 == 0;
    // A draw added, dropped or reordered here changes the later cases under the same seed, since
    // they share one generator. The tiny shapes skip the size draw.
    const double size = tiny ? 1.0 : 5.0 + unit(rng) * 2000.0;
    std::vector<double> angles;
    for (int k = 0; k < n; ++k)
        angles.push_back(unit(rng) * 2.0 * kPi);
    // Rising angles take the vertices counter-clockwise around the centre; in the order drawn, the
    // edges could cross.
    std::sort(angles.begin(), angles.end());
    const double cx = kEast + (unit(rng) - 0.5) * 10000.0;
    const double cy = kNorth + (unit(rng) - 0.5) * 10000.0;
    Points ring;
    for (double a : angles) {
        // Within the square of half-side size around the centre.
        const double r = size * (0.05 + 0.95 * unit(rng));
        const double c = std::cos(a), s = std::sin(a);
        const double scale = std::min(1.0, 1.0 / std::max(std::fabs(c), std::fabs(s)));
        ring.emplace_back(cx + r * c * scale, cy + r * s * scale);
    }
    return ring;
}

// Twice the signed shoelace area, relative to the first point: negative for
// a clockwise ring.
double signedTwiceArea(const Points& ring)
{
    double twice = 0.0;
    // The ring must not be empty. Taking differences from its first point keeps the products
    // small: raw coordinates would give products near 3e12, where doubles are about 0.0005 apart,
    // too coarse for the tiny shapes.
    const auto& o = ring[0];
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto& p = ring[k];
        const auto& q = ring[(k + 1) % ring.size()];
        // For the clockwise unit square (0,0), (0,1), (1,1), (1,0) the four terms are 0, -1, -1
        // and 0, so the sum is -2 and the area 1.
        twice += (p.first - o.first) * (q.second - o.second) - (q.first - o.first) * (p.second - o.second);
    }
    return twice;
}

double ringArea(const Points& ring)
{
    return std::fabs(signedTwiceArea(ring)) / 2.0;
}

// True for a valid clockwise ring that covers the reach; each failing
// check is reported.
bool coversClockwise(GeosOracle& geos, const Points& ring, const GEOSGeometry* reach)
{
    const GEOSGeometry* polygon = geos.polygon(ring);
    // The three answers are gathered before any is reported, so one failing check does not hide
    // the others.
    const bool valid = geos.isValid(polygon);
    const bool covers = geos.covers(polygon, reach);
    const bool clockwise = signedTwiceArea(ring) < 0.0;
    EXPECT_TRUE(valid);
    // The uncovered area is worked out only when the check fails, as gtest evaluates the streamed
    // message only then.
    EXPECT_TRUE(covers) << "uncovered area " << geos.areaOutside(polygon, reach);
    EXPECT_TRUE(clockwise);
    return valid && covers && clockwise;
}

// Checks coverage, not tightness: a zone much larger than needed would still pass. The fixed seed
// repeats the same cases from run to run with the same standard library, so a reported case number
// can be found again.
TEST(GeosProperty, ZoneCoversTheBufferOfTheObstruction)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> distances(5.0, 250.0);
    GeosOracle geos;
    int failures = 0;
    // Five failing cases end the loop, which bounds the output. The one oracle keeps the polygons
    // and buffers of all cases until the test ends.
    for (int index = 0; index < kCases && failures < 5; ++index) {
        const Points obstruction = randomObstruction(rng, index);
        const double d = distances(rng);
        App::PEZ::Polygon input;
        for (const auto& [x, y] : obstruction)
            input.vertices.emplace_back(x, y);
        App::PEZ::PolygonExclusionZone zone(d, false);
        zone.compute(input);
        const Points ring = GeometryTest::toRing(zone.zonePolygon.vertices);

        // The trace has to be in place before the checks, as it is attached only to failures
        // raised while it is in scope.
        SCOPED_TRACE(::testing::Message() << "case " << index << " distance " << d << " obstruction "
                                          << GeometryTest::ringText(obstruction) << "\nzone "
                                          << GeometryTest::ringText(ring));
        ASSERT_GE(ring.size(), 3u);
        // The slack of 0.1 percent is 0.005 at distance 5 and 0.25 at 250. At the full distance a
        // zone edge could touch the buffer's edge, and rounding would decide the answer.
        if (!coversClockwise(geos, ring, geos.buffer(geos.polygon(obstruction), 0.999 * d)))
            ++failures;
    }
}

TEST(GeosProperty, BoundaryHitIsTheNearestCrossingOfTheFourRays)
{
    std::mt19937_64 rng(17041);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    GeosOracle geos;
    for (int index = 0; index < kCases; ++index) {
        const Points ring = randomObstruction(rng, index);
        std::vector<App::PEZ::Vertex> polygon;
        for (const auto& [x, y] : ring)
            polygon.emplace_back(x, y);
        // A start near the polygon's first vertex, inside or outside.
        const double x = ring[0].first + (unit(rng) - 0.7) * 50.0;
        // Both offsets run from -35 to 15, so the start falls on either side of the boundary from
        // case to case.
        const double y = ring[0].second + (unit(rng) - 0.7) * 50.0;
        const double base = unit(rng) * 360.0;
        const double reach = 500.0;

        double nearest = -1.0;
        for (int k = 0; k < 4; ++k) {
            // Angles are bearings, clockwise from north, hence sine for x and cosine for y. With
            // base 30 and k = 1 the bearing is 120 degrees and the ray ends about 433 east and 250
            // south of the start.
            const double a = (k * 90 + base) * 0.017453292519943295;
            const double d = geos.nearestCrossing(ring, {{x, y}, {x + reach * std::sin(a), y + reach * std::cos(a)}});
            // A miss comes back as -1 and must not win as the smallest: distances -1, 40, 12, -1
            // leave nearest at 12. Zero is a real hit, with the start on the boundary.
            if (d >= 0.0 && (nearest < 0.0 || d < nearest))
                nearest = d;
        }
        // The map is new for each case, so no direction is taken yet and one call has to answer
        // for all four rays.
        std::map<std::int32_t, bool> used;
        double hx = 0.0, hy = 0.0;
        const bool hit = App::polygonBoundaryHit(base, reach, used, polygon, x, y, hx, hy);
        SCOPED_TRACE(::testing::Message() << "case " << index);
        ASSERT_EQ(hit, nearest >= 0.0);
        if (hit) {
            // Distances are compared rather than points, because two rays may meet the boundary
            // equally far away and either point would then be right.
            EXPECT_NEAR(std::hypot(hx - x, hy - y), nearest, 1e-6);
        }
    }
}

// 2 to 15 points around (500000, 6000000), steps of 1 to 1000 units in any
// direction; every third line comes back to one of its earlier points at
// least once, and some steps turn sharply or double back.
Points randomPolyline(std::mt19937_64& rng, int index)
{
    std::uniform_int_distribution<int> count(2, 15);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    Points line;
    line.emplace_back(kEast + (unit(rng) - 0.5) * 10000.0, kNorth + (unit(rng) - 0.5) * 10000.0);
    for (int k = 1; k < n; ++k) {
        // The test for k >= 2 also keeps the divisor k - 1 in the next statement above zero.
        if (index % 3 == 0 && k >= 2 && unit(rng) < 0.3) {
            // Picks among indices 0 to k - 2, leaving out the last point: with k = 4, a draw of
            // 0.5 gives 1.5 and so index 1. After an earlier return the last point's coordinates
            // may also stand at a lower index, so the same point can still follow itself.
            line.push_back(line[static_cast<std::size_t>(unit(rng) * (k - 1)) % static_cast<std::size_t>(k - 1)]);
            continue;
        }
        const double a = unit(rng) * 2.0 * kPi;
        const double step = 1.0 + unit(rng) * 999.0;
        line.emplace_back(line.back().first + step * std::sin(a), line.back().second + step * std::cos(a));
    }
    return line;
}

TEST(GeosProperty, CorridorCoversTheBufferOfThePolyline)
{
    std::mt19937_64 rng(1020304);
    std::uniform_real_distribution<double> distances(5.0, 250.0);
    GeosOracle geos;
    int failures = 0;
    for (int index = 0; index < kCases && failures < 5; ++index) {
        const Points line = randomPolyline(rng, index);
        const double d = distances(rng);
        App::PLEZ::Polyline input;
        for (const auto& [x, y] : line)
            input.vertices.emplace_back(x, y);
        App::PLEZ::PolylineExclusionZone zone(d);
        zone.compute(input);
        const Points ring = GeometryTest::toRing(zone.corridorPolygon.vertices);

        SCOPED_TRACE(::testing::Message() << "case " << index << " distance " << d << " polyline "
                                          << GeometryTest::ringText(line));
        ASSERT_GE(ring.size(), 4u);
        // GEOS rounds the ends of a line's buffer, so the corridor must also reach past the first
        // and last points. Holes the buffer leaves inside a loop may be filled by the corridor,
        // since only coverage is asked for.
        if (!coversClockwise(geos, ring, geos.buffer(geos.lineString(line), 0.999 * d)))
            ++failures;
    }
}

// 2 to 12 quadrilaterals near the origin, each centred inside an earlier one
// (so the set is connected through overlaps), at random bearings, sizes and
// slight skews.
std::vector<Points> randomSwaths(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> count(2, 12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    std::vector<Points> swaths;
    for (int k = 0; k < n; ++k) {
        double cx = 0.0, cy = 0.0;
        if (!swaths.empty()) {
            const Points& host = swaths[static_cast<std::size_t>(unit(rng) * swaths.size()) % swaths.size()];
            // With u = v = 0 the patch gives the host's first corner, with u = v = 0.5 the mean of
            // its four corners.
            const double u = unit(rng), v = unit(rng);
            // A point of the host's bilinear patch, inside it.
            cx = (1 - u) * (1 - v) * host[0].first + u * (1 - v) * host[1].first + u * v * host[2].first
                + (1 - u) * v * host[3].first;
            cy = (1 - u) * (1 - v) * host[0].second + u * (1 - v) * host[1].second + u * v * host[2].second
                + (1 - u) * v * host[3].second;
        }
        const double bearing = unit(rng) * 2.0 * kPi;
        const double length = 500.0 + unit(rng) * 4500.0;
        const double width = 100.0 + unit(rng) * 900.0;
        const double ax = std::sin(bearing), ay = std::cos(bearing);
        Points corners;
        // The corners go round the rectangle, so successive ones form its sides. At bearing 0 they
        // are south-west, north-west, north-east and south-east, which is clockwise.
        for (const auto& [a, c] : std::vector<std::pair<double, double>>{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
            // Each corner moves by at most 5 percent of the width on either axis, 50 for a width
            // of 1000, too little for sides to cross.
            const double along = a * length + (unit(rng) - 0.5) * 0.1 * width;
            const double across = c * width + (unit(rng) - 0.5) * 0.1 * width;
            corners.emplace_back(cx + along * ax + across * ay, cy + along * ay - across * ax);
        }
        swaths.push_back(corners);
    }
    return swaths;
}

// The shift is added before the union is computed, so the computation itself runs on the moved
// coordinates.
Points unionOutline(const std::vector<Points>& swaths, double dx, double dy)
{
    std::vector<App::PU::Swath> input;
    for (const Points& c : swaths)
        input.emplace_back(coord_struct(c[0].first + dx, c[0].second + dy), coord_struct(c[1].first + dx, c[1].second + dy),
                           coord_struct(c[2].first + dx, c[2].second + dy), coord_struct(c[3].first + dx, c[3].second + dy));
    App::PU::PolygonUnion u;
    u.compute(input);
    return GeometryTest::toRing(u.outlinePoints());
}

TEST(GeosProperty, SwathOutlineHasTheAreaOfTheUnionAndMovesWithIt)
{
    std::mt19937_64 rng(6000000);
    GeosOracle geos;
    int failures = 0;
    for (int index = 0; index < kCases && failures < 5; ++index) {
        const std::vector<Points> swaths = randomSwaths(rng);
        const Points outline = unionOutline(swaths, 0.0, 0.0);
        SCOPED_TRACE(::testing::Message() << "case " << index << " of " << swaths.size() << " swaths, outline "
                                          << GeometryTest::ringText(outline));
        ASSERT_GE(outline.size(), 4u);
        // The outline is a single ring and cannot show holes, so GEOS's union is measured with its
        // holes filled.
        const double expected = geos.areaWithoutHoles(geos.unionOf(swaths));
        // The tolerance is relative: an expected area of 50000 allows a difference of 0.00005.
        const bool areaOk = std::fabs(ringArea(outline) - expected) <= 1e-9 * expected;
        EXPECT_TRUE(areaOk) << ringArea(outline) << " against " << expected;

        const Points far = unionOutline(swaths, 1000000.0, 6000000.0);
        Points shifted = outline;
        for (auto& p : shifted)
            p = {p.first + 1000000.0, p.second + 6000000.0};
        // The outline computed from moved swaths must match the first outline moved afterwards,
        // which shows up any loss of precision far from the origin.
        const auto same = GeometryTest::ringsEqual(far, shifted, 1e-6);
        EXPECT_TRUE(same);
        if (!areaOk || !same)
            ++failures;
    }
}

}  // namespace
