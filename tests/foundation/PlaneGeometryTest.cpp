/*
 * Checks plane geometry on segments, polygons, points and circles, and the comparison and
 * arithmetic of the records that carry them. Many expected values come from a square of side 10,
 * used both open and closed, and from right triangles that can be worked out by hand. Several
 * operations are called through more than one function or record type with the same input, so that
 * the variants cannot drift apart. Output points are often filled with marker values first, to
 * show whether a call wrote to them.
 */
#include "foundation/PlaneGeometry.h"

#include "foundation/MathError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using P = coord_struct;
using N = poly_node_struct;

// An open ring, anticlockwise with y pointing up. The areas, perimeters and orientation signs
// expected further down depend on this size and order.
const PolyNodeVec kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// Takes the ring by value, so the shared square stays open. The ring must not be empty, as front()
// needs an element.
PolyNodeVec closed(PolyNodeVec ring)
{
    ring.push_back(ring.front());
    return ring;
}

// Keeps x and y and drops the other vertex fields, so one set of cases can run through the
// coordinate version too.
CoordVec toCoords(const PolyNodeVec& ring)
{
    CoordVec out;
    for (const auto& n : ring)
        out.emplace_back(n.x, n.y);
    return out;
}

TEST(PlaneSegments, IntersectionCodesAndPoints)
{
    struct Case {
        P p1, p2, p3, p4;
        int code;
        P out;
    };
    // For an overlap, the point is the first end found on the other segment, tried in the order
    // p3, p4, p1. Segments that miss each other still report where their lines meet, here (12, 0),
    // so the code must be checked before the point is used. Collinear segments with a gap leave
    // the point untouched.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, Utils::SEGMENTS_CROSS, {5, 0}},
        {{0, 0}, {10, 0}, {10, 0}, {10, 5}, Utils::SEGMENTS_TOUCH, {10, 0}},
        {{0, 0}, {10, 0}, {3, 0}, {3, 8}, Utils::SEGMENTS_TOUCH, {3, 0}},
        {{0, 0}, {10, 0}, {12, -5}, {12, 5}, Utils::SEGMENTS_APART, {12, 0}},  // lines cross off the segment
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, Utils::SEGMENTS_OVERLAP, {5, 0}},
        {{0, 0}, {10, 0}, {-5, 0}, {5, 0}, Utils::SEGMENTS_OVERLAP, {5, 0}},    // p4 lies on p1-p2
        {{0, 0}, {10, 0}, {-5, 0}, {15, 0}, Utils::SEGMENTS_OVERLAP, {0, 0}},   // p1 lies on p3-p4
        {{0, 0}, {10, 0}, {0, 0.04}, {10, 0.04}, Utils::SEGMENTS_OVERLAP, {0, 0.04}},  // within the dead band
        {{0, 0}, {0, 10}, {0, 12}, {0, 20}, Utils::SEGMENTS_APART, {-1, -1}},   // collinear, disjoint
    };
    for (const auto& c : cases) {
        // The marker (-1, -1) is what the collinear, disjoint row expects to find again.
        P out(-1, -1);
        EXPECT_EQ(Utils::segmentIntersection(c.p1, c.p2, c.p3, c.p4, out), c.code)
            << "(" << c.p3.x << "," << c.p3.y << ")-(" << c.p4.x << "," << c.p4.y << ")";
        EXPECT_NEAR(out.x, c.out.x, 1e-12);
        EXPECT_NEAR(out.y, c.out.y, 1e-12);
    }
    P out;
    // One unit apart, the cross product is 10, far outside the dead band that made 0.04 count as
    // an overlap.
    EXPECT_EQ(Utils::segmentIntersection({0, 0}, {10, 0}, {0, 1}, {10, 1}, out), Utils::SEGMENTS_APART);
}

TEST(PlaneSegments, RoundedIntersectionTouchesWithinSixDecimals)
{
    // The second segment crosses y = 0 at 1e-7 of its length: a crossing
    // unrounded, code 0 once the parameter is rounded to 6 decimals.
    P out;
    EXPECT_EQ(Utils::segmentIntersection({0, 0}, {10, 0}, {5, 0.000001}, {5, -9.999999}, out),
              Utils::SEGMENTS_CROSS);

    // The extra fields are filled in so the checks below can tell a write to x and y from a copy
    // of the whole record.
    N r(0, 0, 7, 8);
    r.attr1 = 3;
    EXPECT_EQ(Utils::segmentIntersectionRounded({0, 0}, {10, 0}, {5, 0.000001}, {5, -9.999999}, r),
              Utils::SEGMENTS_TOUCH_ROUNDED);
    EXPECT_NEAR(r.x, 5, 1e-12);
    EXPECT_NEAR(r.y, 0, 1e-12);
    EXPECT_EQ(r.i, 7);  // only x and y are written
    EXPECT_EQ(r.attr1, 3);

    // The parallel case copies the whole vertex.
    N p3(5, 0, 1, 2);
    p3.attr2 = 9;
    EXPECT_EQ(Utils::segmentIntersectionRounded({0, 0}, {10, 0}, p3, {15, 0}, r), Utils::SEGMENTS_OVERLAP);
    EXPECT_EQ(r, p3);
}

TEST(PlaneSegments, ExtendedIntersection)
{
    N out;
    // The lines meet at x = 5, beyond the first segment's end at 1. Lengthened by 10 it gets
    // there. Lengthened by 3, as in the last check, it stops at x = 4 and the segments stay apart.
    EXPECT_EQ(Utils::segmentIntersectionExtended({0, 0}, {1, 0}, {5, -1}, {5, 1}, 10, out), Utils::SEGMENTS_CROSS);
    EXPECT_NEAR(out.x, 5, 1e-9);
    EXPECT_NEAR(out.y, 0, 1e-9);
    EXPECT_EQ(Utils::extendedSegmentIntersection({0, 0}, {1, 0}, {5, -1}, {5, 1}, 3, out), Utils::SEGMENTS_APART);
}

TEST(PlaneSegments, SideOfLineHasADeadBand)
{
    struct Case {
        P q;
        int side;
    };
    // The line is 10 long, so the cross product is 10 times y: 0.04 gives 0.4 and counts as on the
    // line, 0.06 gives 0.6 and counts as beside it. The limit itself still belongs to the band.
    // The last two points lie past the ends, which does not matter because the line is taken as
    // endless.
    const Case cases[] = {
        {{5, 0.04}, 0}, {{5, 0.06}, 1}, {{5, -0.06}, -1}, {{5, 0.05}, 0},  // cross 0.5 is inside the band
        {{-20, 3}, 1}, {{20, -3}, -1},
    };
    for (const auto& c : cases) {
        // The five calls must agree on every row: side 0 is what makes a triangle degenerate, and
        // side 1 is what counts as left.
        EXPECT_EQ(Utils::sideOfLine({0, 0}, {10, 0}, c.q), c.side) << c.q.y;
        EXPECT_EQ(Utils::lineSide({0, 0}, {10, 0}, {c.q.x, c.q.y}), c.side);
        EXPECT_EQ(Utils::isLeftOf({0, 0}, {10, 0}, {c.q.x, c.q.y}), c.side == 1);
        EXPECT_EQ(Utils::isDegenerateTriangle(P{0, 0}, P{10, 0}, c.q), c.side == 0);
        EXPECT_EQ(Utils::isDegenerateTriangle(N{0, 0}, N{10, 0}, N{c.q.x, c.q.y}), c.side == 0);
    }
}

TEST(PlaneSegments, WithinRangeUsesYForAVerticalSegment)
{
    // One axis alone is compared, so a true result does not mean that the point lies on the
    // segment. A caller must know by other means that it is on the line.
    EXPECT_TRUE(Utils::isWithinRange(P{0, 0}, P{0, 10}, P{99, 10}));   // ends included, x ignored
    EXPECT_FALSE(Utils::isWithinRange(P{0, 0}, P{0, 10}, P{0, 10.5}));
    EXPECT_TRUE(Utils::isWithinRange(P{10, 5}, P{0, 5}, P{3, -99}));   // reversed, y ignored
    EXPECT_FALSE(Utils::isWithinRange(N{10, 5}, N{0, 5}, N{-1, 5}));
}

TEST(PlaneSegments, DistanceToSegment)
{
    struct Case {
        P a, b, p;
        double distance;
        P foot;
    };
    // A distance of -1 means that the perpendicular foot falls off the segment; the distance to
    // the nearer end is not given instead. In the third row, (0, 10) drops onto the diagonal at
    // (5, 5), at a distance of sqrt(25 + 25).
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, 3}, 3, {5, 0}},
        {{0, 0}, {10, 0}, {12, 3}, -1, {12, 0}},
        {{0, 0}, {10, 10}, {0, 10}, std::sqrt(50.0), {5, 5}},
        {{0, 0}, {0, 10}, {-4, 10}, 4, {0, 10}},  // foot on the end point
    };
    for (const auto& c : cases) {
        P foot;
        EXPECT_NEAR(Utils::distanceToSegment(c.a, c.b, c.p, foot), c.distance, 1e-8) << c.p.x << "," << c.p.y;
        // When the distance is -1 the foot is not compared, so nothing here pins down what it
        // holds then.
        if (c.distance >= 0) {
            EXPECT_NEAR(foot.x, c.foot.x, 1e-8);
            EXPECT_NEAR(foot.y, c.foot.y, 1e-8);
        }
    }
}

TEST(PlanePolygons, PointInPolygon)
{
    struct Case {
        P point;
        int result;
    };
    const Case cases[] = {
        {{5, 5}, Utils::POINT_INSIDE},
        {{15, 5}, Utils::POINT_OUTSIDE},
        {{-0.001, 5}, Utils::POINT_OUTSIDE},
        {{10, 10}, Utils::POINT_ON_VERTEX},
        {{0, 0}, Utils::POINT_ON_VERTEX},
        {{5, 0}, Utils::POINT_ON_EDGE},
        {{10, 5}, Utils::POINT_ON_EDGE},
        {{0, 5}, Utils::POINT_ON_EDGE},
        {{5, 0.000000001}, Utils::POINT_ON_EDGE},  // snapped onto the edge
        {{5, 10}, Utils::POINT_ON_EDGE},
        {{20, 10}, Utils::POINT_OUTSIDE},          // level with the top edge
    };
    // An open ring and the same ring with its first vertex repeated must give equal answers. The
    // braced list lives until the loop ends, so the reference stays valid.
    for (const auto& ring : {kSquare, closed(kSquare)}) {
        for (const auto& c : cases) {
            EXPECT_EQ(Utils::pointInPolygon({c.point.x, c.point.y}, ring), c.result)
                << c.point.x << "," << c.point.y << " of " << ring.size();
            EXPECT_EQ(Utils::pointInCoordPolygon(c.point, toCoords(ring)), c.result)
                << c.point.x << "," << c.point.y << " of " << ring.size();
        }
    }
    EXPECT_EQ(Utils::pointInPolygon({0, 0}, {}), Utils::POINT_OUTSIDE);
    EXPECT_EQ(Utils::pointInCoordPolygon({0, 0}, {}), Utils::POINT_OUTSIDE);

    // An L shape: the notch is outside.
    const PolyNodeVec shapeL = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    EXPECT_EQ(Utils::pointInPolygon({7, 7}, shapeL), Utils::POINT_OUTSIDE);
    EXPECT_EQ(Utils::pointInPolygon({2, 7}, shapeL), Utils::POINT_INSIDE);
    EXPECT_EQ(Utils::pointInPolygon({7, 2}, shapeL), Utils::POINT_INSIDE);
    EXPECT_EQ(Utils::pointInPolygon({4, 7}, shapeL), Utils::POINT_ON_EDGE);
}

TEST(PlanePolygons, SegmentAgainstPolygon)
{
    struct Case {
        N p1, p2;
        int result;
    };
    // The result is a code and not a count: 2 for a real crossing, whether the segment passes one
    // edge or two, 1 for mere contact, 0 for none. Zero does not tell wholly inside from wholly
    // outside, so a caller that cares must also test an end point.
    const Case cases[] = {
        {{5, 5}, {15, 5}, 2},     // inside to outside
        {{5, 5}, {10, 5}, 1},     // ends on an edge
        {{2, 2}, {8, 8}, 0},      // wholly inside
        {{20, 0}, {30, 10}, 0},   // wholly outside
        {{-5, 5}, {15, 5}, 2},    // through
        {{-5, 0}, {15, 0}, 1},    // along an edge
    };
    for (const auto& c : cases) {
        N out;
        EXPECT_EQ(Utils::segmentCrossesPolygon(c.p1, c.p2, out, kSquare), c.result)
            << c.p1.x << "," << c.p1.y << "-" << c.p2.x << "," << c.p2.y;
    }
}

TEST(PlanePolygons, PolygonsIntersect)
{
    const PolyNodeVec corner = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const PolyNodeVec edge = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    const PolyNodeVec overlapping = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const PolyNodeVec apart = {{30, 30}, {40, 30}, {40, 40}};
    const PolyNodeVec inner = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};

    // With the last argument false, the common corner (10, 10) is enough. With it true, a single
    // shared point no longer counts, but the shared side x = 10 of the next polygon still does.
    EXPECT_TRUE(Utils::polygonsIntersect(kSquare, corner, false));
    EXPECT_FALSE(Utils::polygonsIntersect(kSquare, corner, true));  // one shared point
    EXPECT_TRUE(Utils::polygonsIntersect(kSquare, edge, false));
    EXPECT_TRUE(Utils::polygonsIntersect(kSquare, edge, true));
    EXPECT_TRUE(Utils::polygonsIntersect(kSquare, overlapping, true));
    EXPECT_FALSE(Utils::polygonsIntersect(kSquare, apart, false));
    EXPECT_FALSE(Utils::polygonsIntersect(kSquare, inner, false));  // edges only: containment is no contact
    EXPECT_FALSE(Utils::polygonsIntersect(kSquare, {}, false));
}

TEST(PlanePolygons, AreaPerimeterAndOrientation)
{
    PolyNodeVec reversed(kSquare.rbegin(), kSquare.rend());
    EXPECT_EQ(Utils::polygonArea(kSquare), 100);
    // The area has no sign, so it cannot be used to tell the direction of a ring.
    EXPECT_EQ(Utils::polygonArea(reversed), 100);
    EXPECT_EQ(Utils::polygonArea(closed(kSquare)), 100);
    EXPECT_EQ(Utils::polygonPerimeter(kSquare), 40);
    EXPECT_EQ(Utils::polygonPerimeter(closed(kSquare)), 40);
    // The side back to the first vertex is included: 5 + 4 + 3 = 12. In spite of its name,
    // polylineLength below counts that side too; the open line would measure 9.
    EXPECT_EQ(Utils::polygonPerimeter({{0, 0}, {3, 4}, {3, 0}}), 12);
    EXPECT_EQ(Utils::polylineLength({{0, 0}, {3, 4}, {3, 0}}), 12);
    EXPECT_EQ(Utils::polygonPerimeter({{1, 1}}), 0);
    EXPECT_EQ(Utils::polygonPerimeter({}), 0);

    // Up, right, down: clockwise with y pointing up, which gives 1. Anticlockwise gives -1, and a
    // ring with fewer than two points gives 0.
    const CoordVec clockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const CoordVec anticlockwise(clockwise.rbegin(), clockwise.rend());
    EXPECT_EQ(Utils::orientation(clockwise), 1);
    EXPECT_EQ(Utils::orientation(anticlockwise), -1);
    EXPECT_EQ(Utils::orientation({{3, 4}}), 0);
    EXPECT_EQ(Utils::orientation({}), 0);

    // The answer is a sign and not a bool. Used directly as a condition, the -1 for an
    // anticlockwise ring would count as true.
    EXPECT_EQ(Utils::isClockwise(kSquare), -1);
    EXPECT_EQ(Utils::isClockwise(closed(reversed)), 1);
    EXPECT_EQ(Utils::isClockwise({}), 0);
    EXPECT_EQ(Utils::isClockwise({{3, 4}}), 0);
}

TEST(PlanePoints, ExtendAndMoveAlongBearings)
{
    P a(0, 0), b(3, 4);
    // The segment is 5 long and each end moves out by 5, so a shifts by (-3, -4) and b by (3, 4).
    Utils::extendSegment(a, b, 5);
    EXPECT_NEAR(a.x, -3, 1e-12);
    EXPECT_NEAR(a.y, -4, 1e-12);
    EXPECT_NEAR(b.x, 6, 1e-12);
    EXPECT_NEAR(b.y, 8, 1e-12);

    // Two equal points have no direction. Bearing 0 points along +y, so c moves down and d up, and
    // the extra fields are kept.
    N c(1, 1, 5, 6), d(1, 1, 7, 8);  // coincident: bearing 0
    Utils::extendPolySegment(c, d, 2);
    EXPECT_NEAR(c.x, 1, 1e-12);
    EXPECT_NEAR(c.y, -1, 1e-12);
    EXPECT_NEAR(d.y, 3, 1e-12);
    EXPECT_EQ(c.i, 5);

    P p(3, 4);
    Utils::movePointAway(0, 0, p, 5);
    EXPECT_NEAR(p.x, 6, 1e-12);
    EXPECT_NEAR(p.y, 8, 1e-12);
    // This starts from (6, 8), where the call before left the point, 10 away from the origin. A
    // negative distance moves it inwards, exactly back to the origin.
    Utils::movePointAway(0, 0, p, -10);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 0, 1e-12);

    double x = 0, y = 0;
    // Bearings run clockwise from +y and are in radians, so x takes the sine, 100 + 10 * 0.5, and
    // y takes the cosine.
    Utils::pointAtBearing(100, 200, 10, 30 * DEG_TO_RAD, x, y);
    EXPECT_NEAR(x, 105.0, 1e-12);
    EXPECT_NEAR(y, 208.6602540378444, 1e-12);
}

TEST(PlaneCircles, CircleIntersections)
{
    auto circle = [](double x, double y, double r) {
        circle_struct c;
        c.centre = P(x, y);
        c.radius = r;
        return c;
    };
    P o1(-1, -1), o2(-1, -1);
    // The centres are 10 apart and the radii equal, so the chord lies at x = 5 and reaches sqrt(36
    // - 25) to either side. The order of the two points is checked as well, lower one first.
    ASSERT_TRUE(Utils::circleIntersections(circle(0, 0, 6), circle(10, 0, 6), o1, o2));
    EXPECT_NEAR(o1.x, 5, 1e-12);
    EXPECT_NEAR(o1.y, -3.3166247903554, 1e-12);
    EXPECT_NEAR(o2.x, 5, 1e-12);
    EXPECT_NEAR(o2.y, 3.3166247903554, 1e-12);
    EXPECT_TRUE(Utils::circleCircleIntersection(circle(0, 0, 6), circle(10, 0, 6), o1, o2));

    // Touching circles share one point but still give false: success means two separate points.
    EXPECT_FALSE(Utils::circleIntersections(circle(0, 0, 5), circle(10, 0, 5), o1, o2));   // tangent
    EXPECT_FALSE(Utils::circleIntersections(circle(0, 0, 2), circle(10, 0, 2), o1, o2));   // apart
    EXPECT_FALSE(Utils::circleIntersections(circle(0, 0, 10), circle(1, 0, 2), o1, o2));   // nested
    EXPECT_FALSE(Utils::circleIntersections(circle(3, 3, 5), circle(3, 3, 5), o1, o2));    // same centre
}

TEST(PlaneCircles, TangentPoints)
{
    circle_struct c;
    // The centre is not set, and the results below rely on it starting at the origin. For the
    // point (0, 10) the tangents touch at y = 25 / 10 = 2.5.
    c.radius = 5;
    P o1(-1, -1), o2(-1, -1);
    ASSERT_TRUE(Utils::tangentPoints(c, {0, 10}, o1, o2));
    EXPECT_NEAR(o1.x, 4.330127018922193, 1e-12);
    EXPECT_NEAR(o1.y, 2.5, 1e-12);
    EXPECT_NEAR(o2.x, -4.330127018922193, 1e-12);
    EXPECT_NEAR(o2.y, 2.5, 1e-12);

    // From a point on the circle both tangent points fall together on the point itself, and the
    // call still succeeds.
    ASSERT_TRUE(Utils::tangentPointsToCircle(c, {0, 5}, o1, o2));  // on the circle
    EXPECT_EQ(o1.x, 0);
    EXPECT_EQ(o1.y, 5);
    EXPECT_EQ(o2.y, 5);

    // Reset so the check after the call can show that a refusal leaves the output alone.
    o1 = P(-1, -1);
    EXPECT_FALSE(Utils::tangentPoints(c, {0, 3}, o1, o2));  // inside
    EXPECT_EQ(o1.x, -1);
    c.radius = 0;
    EXPECT_FALSE(Utils::tangentPoints(c, {0, 3}, o1, o2));
}

TEST(PlaneCircles, PointOnCircle)
{
    circle_struct c;
    c.radius = 10;
    // An arc of 10 * PI / 2 on radius 10 is a quarter turn. Factor 1 goes clockwise from north to
    // east, and -1 in the next call goes to west.
    const P east = Utils::pointOnCircle(c, {0, 5}, 10 * PI / 2, 1);
    EXPECT_NEAR(east.x, 10, 1e-12);
    EXPECT_NEAR(east.y, 0, 1e-12);
    const P west = Utils::pointAlongCircle(c, {0, 5}, 10 * PI / 2, -1);
    EXPECT_NEAR(west.x, -10, 1e-12);
    EXPECT_NEAR(west.y, 0, 1e-12);
    // The last argument scales the arc as well as setting its direction: an eighth of a turn times
    // 2 leads from east to south. The start point gives just a direction, so it may lie inside the
    // circle.
    const P south = Utils::pointOnCircle(c, {3, 0}, 10 * PI / 4, 2);
    EXPECT_NEAR(south.x, 0, 1e-12);
    EXPECT_NEAR(south.y, -10, 1e-12);

    c.radius = 0;
    EXPECT_THROW(Utils::pointOnCircle(c, {0, 5}, 1, 1), X_EMathError);
}

TEST(PlaneRecords, VertexEqualityAndArithmetic)
{
    N a(1, 2, 3, 4);
    a.attr1 = 7;
    a.attr2 = -7;
    a.attr3 = 5;
    N b = a;
    // Coordinates are compared with a tolerance: a difference of 0.5e-10 is still equal, while
    // 1e-10 in j below is not.
    b.x += 0.5e-10;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(Utils::polyNodesNearlyEqual(a, b));
    b.j += 1e-10;
    EXPECT_TRUE(a != b);
    b = a;
    b.attr3 = 6;
    EXPECT_TRUE(a != b);

    const N sum = a + a;
    EXPECT_EQ(sum.x, 2);
    EXPECT_EQ(sum.j, 8);
    EXPECT_EQ(sum.attr1, 14);
    EXPECT_EQ(sum.attr2, -14);
    // Arithmetic does not carry attr3 over but returns it as 0. That is why a - a equals an empty
    // record although a.attr3 is 5.
    EXPECT_EQ(sum.attr3, 0);
    const N diff = a - a;
    EXPECT_EQ(diff, N{});

    const N half = a * 0.5;
    EXPECT_EQ(half.x, 0.5);
    EXPECT_EQ(half.j, 2);
    // 7 * 0.5 is 3.5 and becomes 3, and -3.5 becomes -3, so positive and negative attributes stay
    // symmetrical.
    EXPECT_EQ(half.attr1, 3);   // truncated towards zero
    EXPECT_EQ(half.attr2, -3);
    EXPECT_EQ(half.attr3, 0);
    const N third = a / 3;
    EXPECT_EQ(third.attr1, 2);
    EXPECT_EQ(third.attr2, -2);
    // Division by zero quietly yields an empty record, while an attribute that overflows throws.
    // Callers have to handle the two differently.
    EXPECT_EQ(a / 0, N{});
    EXPECT_THROW(a * 1e10, X_EMathError);  // attributes beyond 32 bits

    N r(1.23456, -7.891011, 5, 6);
    Utils::roundPolyNode(r, 2);
    EXPECT_EQ(r.x, 1.23);
    EXPECT_EQ(r.y, -7.89);
    Utils::setPolyNode(r, 8, 9);
    // The extra parentheses keep the macro from splitting the braced list at its commas. The
    // values 5 and 6 show that rounding and setting leave i and j alone.
    EXPECT_EQ(r, (N{8, 9, 5, 6}));
}

TEST(PlaneRecords, CircleEquality)
{
    circle_struct a;
    a.centre = P(100, 200);
    a.radius = 50;
    a.num = 3;
    a.order_num = 2;
    circle_struct b = a;
    b.centre.x += 0.5e-10;
    EXPECT_TRUE(a == b);
    b.radius = 50.0000001;
    EXPECT_TRUE(a != b);
    // Copied afresh so that the next check differs in one field alone. The radius above was off by
    // 1e-7, which is already too much.
    b = a;
    b.order_num = 1;
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(circle_struct{} == circle_struct{});
}

}  // namespace
