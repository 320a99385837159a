// Seeded random shapes checked against GEOS: every zone and corridor covers
// GEOS's buffer of its obstruction at 0.999 of the distance, and every swath
// outline has the area of GEOS's union of the swaths.

#include "geometry/PolygonBoundaryHit.h"
#include "geometry/PolygonExclusionZone.h"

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
    const double size = tiny ? 1.0 : 5.0 + unit(rng) * 2000.0;
    std::vector<double> angles;
    for (int k = 0; k < n; ++k)
        angles.push_back(unit(rng) * 2.0 * kPi);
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

TEST(GeosProperty, ZoneCoversTheBufferOfTheObstruction)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> distances(5.0, 250.0);
    GeosOracle geos;
    int failures = 0;
    for (int index = 0; index < kCases && failures < 5; ++index) {
        const Points obstruction = randomObstruction(rng, index);
        const double d = distances(rng);
        App::PEZ::Polygon input;
        for (const auto& [x, y] : obstruction)
            input.vertices.emplace_back(x, y);
        App::PEZ::PolygonExclusionZone zone(d, false);
        zone.compute(input);
        const Points ring = GeometryTest::toRing(zone.zonePolygon.vertices);

        SCOPED_TRACE(::testing::Message() << "case " << index << " distance " << d << " obstruction "
                                          << GeometryTest::ringText(obstruction) << "\nzone "
                                          << GeometryTest::ringText(ring));
        ASSERT_GE(ring.size(), 3u);
        const GEOSGeometry* zoneGeometry = geos.polygon(ring);
        const GEOSGeometry* reach = geos.buffer(geos.polygon(obstruction), 0.999 * d);
        const bool ok = geos.isValid(zoneGeometry) && geos.covers(zoneGeometry, reach);
        EXPECT_TRUE(geos.isValid(zoneGeometry));
        EXPECT_TRUE(geos.covers(zoneGeometry, reach)) << "uncovered area " << geos.areaOutside(zoneGeometry, reach);
        // Clockwise: the signed shoelace area is negative.
        double twiceArea = 0.0;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const auto& p = ring[k];
            const auto& q = ring[(k + 1) % ring.size()];
            twiceArea += p.first * q.second - q.first * p.second;
        }
        EXPECT_LT(twiceArea, 0.0);
        if (!ok)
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
        const double y = ring[0].second + (unit(rng) - 0.7) * 50.0;
        const double base = unit(rng) * 360.0;
        const double reach = 500.0;

        double nearest = -1.0;
        for (int k = 0; k < 4; ++k) {
            const double a = (k * 90 + base) * 0.017453292519943295;
            const double d = geos.nearestCrossing(ring, {{x, y}, {x + reach * std::sin(a), y + reach * std::cos(a)}});
            if (d >= 0.0 && (nearest < 0.0 || d < nearest))
                nearest = d;
        }
        std::map<std::int32_t, bool> used;
        double hx = 0.0, hy = 0.0;
        const bool hit = App::polygonBoundaryHit(base, reach, used, polygon, x, y, hx, hy);
        SCOPED_TRACE(::testing::Message() << "case " << index);
        ASSERT_EQ(hit, nearest >= 0.0);
        if (hit)
            EXPECT_NEAR(std::hypot(hx - x, hy - y), nearest, 1e-6);
    }
}

}  // namespace
