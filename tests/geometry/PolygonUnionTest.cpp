#include "geometry/PolygonUnion.h"

#include "RingMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace App::PU;
using GeometryTest::Ring;
using GeometryTest::ringsEqual;
using GeometryTest::toRing;

Swath box(double x0, double y0, double x1, double y1)
{
    return Swath(coord_struct(x0, y0), coord_struct(x0, y1), coord_struct(x1, y1), coord_struct(x1, y0));
}

Swath reversed(const Swath& s)
{
    return Swath(s.corners[3], s.corners[2], s.corners[1], s.corners[0]);
}

Ring outlineOf(const std::vector<Swath>& swaths)
{
    PolygonUnion u;
    u.compute(swaths);
    return toRing(u.outlinePoints());
}

struct UnionCase {
    std::string name;
    std::vector<Swath> swaths;
    Ring outline;  // from the vertex nearest the lower-left corner, clockwise
};

std::vector<UnionCase> unionCases()
{
    const Ring unit = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Ring standing = {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {3, 1}, {3, 0}};
    return {
        {"no swaths", {}, {}},
        {"one swath", {box(0, 0, 1, 1)}, unit},
        {"one swath given the other way round", {reversed(box(0, 0, 1, 1))}, unit},
        {"two overlapping squares", {box(0, 0, 2, 2), box(1, 1, 3, 3)},
         {{0, 0}, {0, 2}, {1, 2}, {1, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 0}}},
        {"two identical swaths", {box(0, 0, 1, 1), reversed(box(0, 0, 1, 1))}, unit},
        {"a whole side shared", {box(0, 0, 1, 1), box(1, 0, 2, 1)}, {{0, 0}, {0, 1}, {2, 1}, {2, 0}}},
        {"touching at one corner", {box(0, 0, 1, 1), box(1, 1, 2, 2)},
         {{0, 0}, {0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 0}}},
        {"not touching: only the swath at the start", {box(5, 5, 6, 6), box(0, 0, 1, 1)}, unit},
        {"standing on a longer side", {box(0, 0, 3, 1), box(1, 1, 2, 2)}, standing},
        {"standing on a longer side, given first", {box(1, 1, 2, 2), box(0, 0, 3, 1)}, standing},
        {"a cross with a hole left out",
         {box(0, 0, 1, 3), box(0, 2, 3, 3), box(2, 0, 3, 3), box(0, 0, 3, 1)},
         {{0, 0}, {0, 3}, {3, 3}, {3, 0}}},
        // mended: the vertex nearest the corner, (28, 28), lies inside the
        // diamond; walked from it, the outline was the small swath alone
        {"mended: a small swath inside a large one tilted across the corner",
         {Swath(coord_struct(0, 50), coord_struct(50, 100), coord_struct(100, 50), coord_struct(50, 0)),
          box(28, 28, 30, 30)},
         {{0, 50}, {50, 100}, {100, 50}, {50, 0}}},
        {"all sides at the start shorter than 0.001", {box(0, 0, 0.0005, 0.0005)}, {}},
    };
}

TEST(PolygonUnion, OutlineOfEachSwathSet)
{
    for (const UnionCase& c : unionCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ringsEqual(outlineOf(c.swaths), c.outline, 0.0));
    }
}

Swath shiftedSwath(const Swath& s, double dx, double dy)
{
    return Swath(coord_struct(s.corners[0].x + dx, s.corners[0].y + dy),
                 coord_struct(s.corners[1].x + dx, s.corners[1].y + dy),
                 coord_struct(s.corners[2].x + dx, s.corners[2].y + dy),
                 coord_struct(s.corners[3].x + dx, s.corners[3].y + dy));
}

// Four swaths 1000 wide on lines of bearing 30 degrees, 5000, 5200, 5400 and
// 5600 long, each 800 across from the one before and starting 300 further
// along: four staggered ends with a crossing between each two, at both ends.
std::vector<Swath> staggeredSwaths(double east, double north)
{
    const double pi = 3.141592653589793;
    const double b = 30.0 * pi / 180.0;
    const coord_struct along(std::sin(b), std::cos(b));
    const coord_struct across(std::cos(b), -std::sin(b));
    std::vector<Swath> swaths;
    for (int k = 0; k < 4; ++k) {
        const double start = 300.0 * k;
        const double end = start + 5000.0 + 200.0 * k;
        const double left = 800.0 * k - 500.0;
        const double right = 800.0 * k + 500.0;
        const auto at = [&](double a, double c) {
            return coord_struct(east + a * along.x + c * across.x, north + a * along.y + c * across.y);
        };
        swaths.emplace_back(at(start, left), at(end, left), at(end, right), at(start, right));
    }
    return swaths;
}

TEST(PolygonUnion, StaggeredSwathsGiveSixteenPointsNearAndFarFromTheOrigin)
{
    const Ring near = outlineOf(staggeredSwaths(0.0, 0.0));
    EXPECT_EQ(near.size(), 16u) << GeometryTest::ringText(near);
    for (const auto& [east, north] : std::vector<std::pair<double, double>>{
             {1000000.0, 6000000.0}, {500000.0, 6000000.0}, {1000000.0, 0.0}, {-3000000.0, 9000000.0}}) {
        SCOPED_TRACE(east);
        const Ring far = outlineOf(staggeredSwaths(east, north));
        Ring expected = near;
        for (auto& p : expected)
            p = {p.first + east, p.second + north};
        EXPECT_TRUE(ringsEqual(far, expected, 1e-6));
    }
}

TEST(PolygonUnion, EveryExampleShiftedGivesTheSameOutlineShifted)
{
    for (const UnionCase& c : unionCases()) {
        SCOPED_TRACE(c.name);
        std::vector<Swath> swaths;
        for (const Swath& s : c.swaths)
            swaths.push_back(shiftedSwath(s, 1000000.0, 6000000.0));
        Ring expected = c.outline;
        for (auto& p : expected)
            p = {p.first + 1000000.0, p.second + 6000000.0};
        EXPECT_TRUE(ringsEqual(outlineOf(swaths), expected, 0.0));
    }
}

// mended: the vertex nearest the corner is where two sides cross; on coming
// back to it the walk went on along the free sides inside the union.
TEST(PolygonUnion, WalkFromACrossingEndsWhereItSetOut)
{
    const std::vector<Swath> swaths = {
        Swath(coord_struct(-875.872215839399, 796.638395688175), coord_struct(1080.37674416106, -540.503172290898),
              coord_struct(877.332939929225, -811.777338587606), coord_struct(-1086.75458311932, 524.379859189198)),
        Swath(coord_struct(-927.926171344566, 1235.25864369844), coord_struct(1193.72981473983, -1032.93239326562),
              coord_struct(1037.11343354593, -1197.74316778636), coord_struct(-1084.80009357605, 1089.62696017474))};
    const Ring expected = {{339.901209346929, -446.165691090047}, {-1086.75458311932, 524.379859189198},
                           {-875.872215839399, 796.638395688175}, {-704.065504546558, 679.204520948948},
                           {-1084.80009357605, 1089.62696017474}, {-927.926171344566, 1235.25864369844},
                           {117.456591835770, 117.675100845965}, {1080.37674416106, -540.503172290898},
                           {926.018651492213, -746.731395103747}, {1193.72981473983, -1032.93239326562},
                           {1037.11343354593, -1197.74316778636}};
    EXPECT_TRUE(ringsEqual(outlineOf(swaths), expected, 1e-6));
}

// Cells of a 3D survey on lines of bearing 30 degrees far from the origin:
// neighbours share whole sides, a notch is cut out of one corner and a gap
// inside is a hole. The outline is the notched outer boundary.
TEST(PolygonUnion, SurveyCellsSharingSidesWithANotchAndAGap)
{
    const double b = 30.0 * 3.141592653589793 / 180.0;
    const auto at = [&](double along, double across) {
        return coord_struct(500000.0 + along * std::sin(b) + across * std::cos(b),
                            6000000.0 + along * std::cos(b) - across * std::sin(b));
    };
    std::vector<Swath> swaths;
    for (int pass = 0; pass < 12; ++pass) {
        for (int cell = 0; cell < 6; ++cell) {
            if ((pass >= 9 && cell < 2) || (pass == 5 && cell >= 2 && cell < 4))
                continue;
            swaths.emplace_back(at(1000.0 * cell, 400.0 * pass), at(1000.0 * cell + 1000.0, 400.0 * pass),
                                at(1000.0 * cell + 1000.0, 400.0 * pass + 400.0), at(1000.0 * cell, 400.0 * pass + 400.0));
        }
    }
    const Ring outline = outlineOf(swaths);
    double twice = 0.0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const auto& p = outline[k];
        const auto& q = outline[(k + 1) % outline.size()];
        twice += (p.first - 500000.0) * (q.second - 6000000.0) - (q.first - 500000.0) * (p.second - 6000000.0);
    }
    // 12 x 6 cells less the notch of 3 x 2; the hole is left out.
    EXPECT_NEAR(-twice / 2.0, (72 - 6) * 400000.0, 1e-6);
    // The six corners of the notched outline, and at most one point in line
    // beside the start.
    EXPECT_GE(outline.size(), 6u);
    EXPECT_LE(outline.size(), 7u);
}

TEST(PolygonUnion, GraphInvariants)
{
    PolygonUnion u;
    u.compute({box(0, 0, 2, 2), box(1, 1, 3, 3), box(0, 0, 2, 2)});
    // 4 + 4 corners, the repeated swath's corners shared, 2 crossings.
    EXPECT_EQ(u.vertices.size(), 10u);
    for (std::size_t k = 0; k < u.vertices.size(); ++k)
        EXPECT_EQ(u.vertices[k].index, static_cast<std::int32_t>(k));
    for (const Swath& s : u.swaths)
        EXPECT_EQ(s.sides.size(), 4u);
    EXPECT_EQ(u.swaths[2].cornerVertex, u.swaths[0].cornerVertex);
    // Every unordered pair joined at most once, and each edge in the map.
    std::map<std::pair<int, int>, int> pairs;
    for (const Edge& e : u.edges) {
        ++pairs[{std::min(e.from, e.to), std::max(e.from, e.to)}];
        EXPECT_EQ(u.edgeMap.at(e.from).at(e.to), e.index);
    }
    for (const auto& [pair, count] : pairs)
        EXPECT_EQ(count, 1);
    // Each side of a square cut once by the other: 8 + 4 pieces.
    EXPECT_EQ(u.edges.size(), 12u);
}

TEST(PolygonUnion, CrossingWithinTheNoEdgeLimitOfACornerStaysApartFromIt)
{
    // The left side of the second swath crosses the first's top side at
    // (9.9995, 10), 0.0005 from the corner (10, 10).
    PolygonUnion u;
    u.compute({box(0, 0, 10, 10), box(9.9995, 5, 20, 15)});
    std::int32_t crossing = -1;
    std::int32_t corner = -1;
    for (const Vertex& v : u.vertices) {
        if (v.point.x == 9.9995 && v.point.y == 10.0)
            crossing = v.index;
        if (v.point.x == 10.0 && v.point.y == 10.0)
            corner = v.index;
    }
    ASSERT_GE(crossing, 0);
    ASSERT_GE(corner, 0);
    for (const Edge& e : u.edges)
        EXPECT_FALSE((e.from == crossing && e.to == corner) || (e.from == corner && e.to == crossing));
}

TEST(PolygonUnion, RemoveCollinearPointsOfShortOutlines)
{
    struct Case {
        Ring points;
        Ring kept;
    };
    const std::vector<Case> cases = {
        {{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {{{0, 0}, {5, 0.05}, {10, 0}}, {{0, 0}, {10, 0}}},
        {{{0, 0}, {5, 1}, {10, 0}}, {{0, 0}, {5, 1}, {10, 0}}},
        // The first point in line with the last and the second is dropped.
        {{{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {{{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 5}, {10, 0}, {5, 0}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
    };
    for (const Case& c : cases) {
        PolygonUnion u;
        for (const auto& [x, y] : c.points) {
            u.outline.push_back(static_cast<std::int32_t>(u.vertices.size()));
            u.vertices.push_back(Vertex{static_cast<std::int32_t>(u.vertices.size()), coord_struct(x, y), {}});
        }
        u.removeCollinearPoints();
        EXPECT_TRUE(ringsEqual(toRing(u.outlinePoints()), c.kept, 0.0));
    }
}

TEST(PolygonUnion, BearingsAndTurns)
{
    PolygonUnion u;
    u.compute({box(0, 0, 1, 1)});
    // Edge 0 joins (0, 0) to (0, 1).
    const Edge& e = u.edges[0];
    EXPECT_DOUBLE_EQ(u.edgeBearing(e, e.from), 0.0);
    EXPECT_DOUBLE_EQ(u.edgeBearing(e, e.to), 180.0);
    EXPECT_DOUBLE_EQ(PolygonUnion::turnAngle(270.0, 90.0), 180.0);
    EXPECT_DOUBLE_EQ(PolygonUnion::turnAngle(90.0, 0.0), 270.0);
    EXPECT_TRUE(compareIntersects(Intersect{1.0, {}}, Intersect{2.0, {}}));
    EXPECT_EQ(u.findStartVertex(), 0);
    PolygonUnion empty;
    EXPECT_EQ(empty.findStartVertex(), -1);
    EXPECT_TRUE(empty.outlinePoints().empty());
}

}  // namespace
