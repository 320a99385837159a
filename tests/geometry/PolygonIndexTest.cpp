// The indexed point-in-polygon and crossing tests give what the tests of the
// whole ring give, on rings of every shape perimeters take and on the
// points and segments where the two could part: the vertices themselves,
// points on the edges and on the horizontals through vertices, points at
// and around the 1e-8 within which the test takes a coordinate as the
// point's, segments along edges, through vertices and of no length.

#include "geometry/PolygonIndex.h"

#include "support/RingShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace PolygonIndexTest {

using App::IndexedPolygon;
using App::IndexedPolygonSet;
using App::PolygonSearch;

constexpr double kEast = 500000.0;
constexpr double kNorth = 6000000.0;

struct Shape {
    std::string name;
    PolyNodeVec ring;
};

std::vector<Shape> shapes()
{
    using namespace TestSupport;
    PolyNodeVec duplicated = starRing(kEast, kNorth, 50.0, 300.0, 64, 7);
    duplicated.insert(duplicated.begin() + 10, duplicated[10]);
    duplicated.insert(duplicated.begin() + 30, duplicated[31]);
    PolyNodeVec bowtie{{kEast, kNorth}, {kEast + 100, kNorth + 100}, {kEast + 100, kNorth}, {kEast, kNorth + 100}};
    return {
        {"fine circle", circleRing(kEast, kNorth, 800.0, 4000)},
        {"concave comb", combRing(kEast, kNorth, 2000.0, 1500.0, 60)},
        {"winding corridor", corridorRing(kEast, kNorth, 0.6, 10.0, 1500, 15.0, 3)},
        {"staircase", staircaseRing(kEast, kNorth, 25.0, 200)},
        {"star", starRing(kEast, kNorth, 10.0, 900.0, 2000, 11)},
        {"wandering rectangle", wanderingRectangle(kEast, kNorth, kEast + 4000, kNorth + 10000, 500, 0.5, 5)},
        {"repeated vertices", duplicated},
        {"self-crossing", bowtie},
        {"triangle", {{kEast, kNorth}, {kEast + 10, kNorth}, {kEast, kNorth + 10}}},
        {"two vertices", {{kEast, kNorth}, {kEast + 10, kNorth + 10}}},
        {"one vertex", {{kEast, kNorth}}},
        {"near the origin", circleRing(0.0, 0.0, 1e-3, 200)},
    };
}

// Points where the answers could differ: every vertex, points close to it
// at the snap's edges, edge middles, points on the horizontals through
// vertices and at random within the box.
std::vector<poly_node_struct> probePoints(const PolyNodeVec& ring, std::mt19937_64& rng)
{
    std::vector<poly_node_struct> points;
    if (ring.empty())
        return points;
    double minX = ring[0].x, maxX = minX, minY = ring[0].y, maxY = minY;
    for (const poly_node_struct& p : ring) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double w = std::max(maxX - minX, 1e-6);
    const double h = std::max(maxY - minY, 1e-6);
    std::uniform_real_distribution<double> ux(minX - 0.1 * w, maxX + 0.1 * w);
    std::uniform_real_distribution<double> uy(minY - 0.1 * h, maxY + 0.1 * h);
    const double offsets[] = {0.0, 9.9e-9, 1e-8, 1.01e-8, 5e-7, 1e-6, 1.1e-6};
    const std::size_t stride = std::max<std::size_t>(1, ring.size() / 400);
    for (std::size_t k = 0; k < ring.size(); k += stride) {
        const poly_node_struct& v = ring[k];
        const poly_node_struct& n = ring[(k + 1) % ring.size()];
        for (double d : offsets) {
            points.emplace_back(v.x + d, v.y);
            points.emplace_back(v.x - d, v.y);
            points.emplace_back(v.x, v.y + d);
            points.emplace_back(v.x, v.y - d);
        }
        points.emplace_back((v.x + n.x) / 2.0, (v.y + n.y) / 2.0);
        points.emplace_back(ux(rng), v.y);  // on the horizontal through a vertex
        points.emplace_back(v.x, uy(rng));
    }
    for (int k = 0; k < 2000; ++k)
        points.emplace_back(ux(rng), uy(rng));
    return points;
}

TEST(PolygonIndex, PointTestsAnswerAsTheWholeRing)
{
    std::mt19937_64 rng(20260101);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const IndexedPolygon indexed(shape.ring);
        const IndexedPolygon linear(shape.ring, PolygonSearch::Linear);
        EXPECT_EQ(indexed.isIndexed(), !shape.ring.empty());
        int inside = 0;
        int boundary = 0;
        for (const poly_node_struct& p : probePoints(shape.ring, rng)) {
            const int expected = Utils::pointInPolygon(p, shape.ring);
            ASSERT_EQ(indexed.pointInPolygon(p), expected) << std::setprecision(17) << p.x << " " << p.y;
            if (shape.ring.size() < 100) {
                ASSERT_EQ(linear.pointInPolygon(p), expected);
            }
            inside += expected == Utils::POINT_INSIDE ? 1 : 0;
            boundary += expected == Utils::POINT_ON_VERTEX || expected == Utils::POINT_ON_EDGE ? 1 : 0;
        }
        // The probes reach every kind of answer the shape has.
        if (shape.ring.size() >= 3) {
            EXPECT_GT(inside, 0);
            EXPECT_GT(boundary, 0);
        }
    }
}

TEST(PolygonIndex, SegmentTestsAnswerAsTheWholeRing)
{
    std::mt19937_64 rng(20260102);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const IndexedPolygon indexed(shape.ring);
        const std::vector<poly_node_struct> points = probePoints(shape.ring, rng);
        std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
        std::uniform_real_distribution<double> length(-60.0, 60.0);
        int crossings = 0;
        int touches = 0;
        const auto check = [&](const poly_node_struct& a, const poly_node_struct& b) {
            const int expected = Utils::segmentCrossingCode(a, b, shape.ring);
            ASSERT_EQ(indexed.crossingCode(a, b), expected)
                << std::setprecision(17) << a.x << " " << a.y << " - " << b.x << " " << b.y;
            crossings += expected == 2 ? 1 : 0;
            touches += expected == 1 ? 1 : 0;
        };
        for (int k = 0; k < 3000; ++k) {
            const poly_node_struct& a = points[pick(rng)];
            check(a, points[pick(rng)]);                                  // long, anywhere
            check(a, poly_node_struct(a.x + length(rng), a.y + length(rng)));  // short
            check(a, poly_node_struct(a.x + length(rng), a.y));               // horizontal
            check(a, poly_node_struct(a.x, a.y + length(rng)));               // vertical
            check(a, a);                                                      // no length
        }
        // Along edges and from vertex to vertex.
        for (std::size_t k = 0; k + 2 < shape.ring.size(); k += std::max<std::size_t>(1, shape.ring.size() / 300)) {
            check(shape.ring[k], shape.ring[k + 1]);
            check(shape.ring[k], shape.ring[k + 2]);
        }
        if (shape.ring.size() >= 3) {
            EXPECT_GT(crossings, 0);
            EXPECT_GT(touches, 0);
        }
    }
}

// Rings and probes beyond what the index takes are tested edge by edge,
// with the same answers.
TEST(PolygonIndex, UnusualCoordinatesFallBackToTheWholeRing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PolyNodeVec square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    PolyNodeVec withNaN = square;
    withNaN.emplace_back(nan, 5.0);
    const PolyNodeVec huge{{0, 0}, {1e120, 0}, {1e120, 1e120}};
    const PolyNodeVec empty;
    for (const PolyNodeVec* ring : std::vector<const PolyNodeVec*>{&withNaN, &huge, &empty}) {
        const IndexedPolygon indexed(*ring);
        EXPECT_FALSE(indexed.isIndexed());
        for (const poly_node_struct& p : {poly_node_struct(5, 5), poly_node_struct(nan, 5), poly_node_struct(5, inf)}) {
            EXPECT_EQ(indexed.pointInPolygon(p), Utils::pointInPolygon(p, *ring));
            EXPECT_EQ(indexed.crossingCode(p, poly_node_struct(20, 20)),
                      Utils::segmentCrossingCode(p, poly_node_struct(20, 20), *ring));
        }
    }
    const IndexedPolygon indexed(square);
    for (const poly_node_struct& p : {poly_node_struct(nan, 5), poly_node_struct(5, inf), poly_node_struct(-inf, 5)}) {
        EXPECT_EQ(indexed.pointInPolygon(p), Utils::pointInPolygon(p, square));
        EXPECT_EQ(indexed.crossingCode(p, poly_node_struct(5, 5)),
                  Utils::segmentCrossingCode(p, poly_node_struct(5, 5), square));
    }
}

// The first polygon of a list holding one of the points, as a loop over the
// list finds it: many small exclusions, overlapping ones, one huge one, a
// corridor and an empty one among them.
TEST(PolygonIndex, SetFindsTheFirstPolygonHoldingAPoint)
{
    std::mt19937_64 rng(20260103);
    std::uniform_real_distribution<double> where(0.0, 4000.0);
    PreplotPolygonVec polygons;
    const auto add = [&polygons](PolyNodeVec ring) {
        PreplotPolygon polygon;
        polygon.nodes = std::move(ring);
        polygons.push_back(std::move(polygon));
    };
    for (int k = 0; k < 400; ++k)
        add(TestSupport::starRing(kEast + where(rng), kNorth + where(rng), 5.0, 60.0, 12, 100 + k));
    add(TestSupport::circleRing(kEast + 2000, kNorth + 2000, 900.0, 1500));
    add({});
    add(TestSupport::corridorRing(kEast, kNorth + 3000, 1.2, 10.0, 400, 20.0, 9));
    add(TestSupport::combRing(kEast + 500, kNorth + 500, 1000.0, 800.0, 25));
    const IndexedPolygonSet indexed(polygons);
    const IndexedPolygonSet linear(polygons, PolygonSearch::Linear);
    const auto expectedFirst = [&polygons](std::initializer_list<const poly_node_struct*> points) {
        for (std::size_t k = 0; k < polygons.size(); ++k)
            for (const poly_node_struct* p : points)
                if (Utils::pointInPolygon(*p, polygons[k].nodes) == Utils::POINT_INSIDE)
                    return static_cast<int>(k);
        return -1;
    };
    int held = 0;
    for (int k = 0; k < 6000; ++k) {
        const poly_node_struct a(kEast + where(rng), kNorth + where(rng));
        const poly_node_struct b(a.x + 25.0, a.y);
        const int expected = expectedFirst({&a, &b});
        ASSERT_EQ(indexed.firstHolding({&a, &b}), expected) << k;
        ASSERT_EQ(linear.firstHolding({&a, &b}), expected) << k;
        held += expected >= 0 ? 1 : 0;
    }
    EXPECT_GT(held, 1000);
    // Their vertices, where the set's boxes meet the points exactly.
    for (const PreplotPolygon& polygon : polygons)
        for (const poly_node_struct& v : polygon.nodes) {
            ASSERT_EQ(indexed.firstHolding({&v}), expectedFirst({&v}));
        }
}

}  // namespace PolygonIndexTest
