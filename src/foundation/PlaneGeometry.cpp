/*
 * Plane geometry built from small templates in the anonymous namespace, which serve both
 * coord_struct and poly_node_struct; the public functions in Utils wrap them or build on them.
 * Segment work runs through intersect, which solves for a parameter along each segment and hands
 * parallel pairs to overlap, which in turn relies on sideOf and withinRange. Polygon functions
 * walk the edges with wrapping indices and combine the result of each one. Directions come from
 * bearing, and offsets from the sine and cosine of that angle, sine for x. Nothing is kept between
 * calls, so results depend on the arguments alone.
 */
#include "foundation/PlaneGeometry.h"

#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Applied both to products of coordinates in intersect and to plain coordinate differences in
// rayHit, so changing it affects two different units.
constexpr double kSnap = 1e-8;
// Compared with a cross product, which is twice a triangle's area, so the distance it allows from
// a line shrinks as the line's defining segment grows.
constexpr double kDeadBand = 0.5;
constexpr double kSameAxis = 1e-12;
constexpr double kVertexTolerance = 1e-10;
// Half-length of the perpendicular through the point in distanceToSegment.
constexpr double kPerpendicularReach = 9999999.0;

// Guards the conversion of scaled attributes, since casting a double outside the target range to
// an integer is undefined behaviour in C++.
std::int32_t truncToInt32(double v)
{
    const double t = std::trunc(v);
    // NaN needs its own test because both range comparisons below are false for it.
    if (std::isnan(t))
        Utils::throwMathError(Utils::MATH_DOMAIN, "trunc", v);
    // The range is checked after truncation, so 2147483647.9 still passes as 2147483647.
    if (t < std::numeric_limits<std::int32_t>::min() || t > std::numeric_limits<std::int32_t>::max())
        Utils::throwMathError(Utils::MATH_OVERFLOW, "trunc", v);
    return static_cast<std::int32_t>(t);
}

// The x difference goes first, which turns the usual angle from the x axis into one from north:
// (0,0) to (1,0) gives pi/2, to (0,1) gives 0.
double bearing(double x0, double y0, double x1, double y1)
{
    return Utils::atan2Safe(x1 - x0, y1 - y0);
}

template <typename P>
int sideOf(const P& a, const P& b, const P& q)
{
    // Dividing this value by the length of a-b gives q's distance from the line. The dead band is
    // therefore 0.05 wide on each side for a segment 10 long and 0.005 for one 100 long. When a
    // and b coincide the product is 0 for every q.
    const double cross = (b.x - a.x) * (q.y - a.y) - (q.x - a.x) * (b.y - a.y);
    if (cross > kDeadBand)
        return 1;
    if (cross < -kDeadBand)
        return -1;
    return 0;
}

// One axis is enough only because q is taken to lie on the line a-b already; the function does not
// check that. Both orders of a and b are accepted.
template <typename P>
bool withinRange(const P& a, const P& b, const P& q)
{
    // On a vertical segment x cannot tell positions apart, so y decides.
    if (Utils::nearlyEqual(a.x, b.x, kSameAxis))
        return (a.y <= q.y && q.y <= b.y) || (a.y >= q.y && q.y >= b.y);
    return (a.x <= q.x && q.x <= b.x) || (a.x >= q.x && q.x >= b.x);
}

template <typename P>
int overlap(const P& p1, const P& p2, const P& p3, const P& p4, P& out)
{
    // Testing p3 alone suffices when the segments are parallel, which intersect has established
    // before it calls; a direct caller must ensure it.
    if (sideOf(p1, p2, p3) != 0)
        return Utils::SEGMENTS_APART;
    // The order settles which end is reported. For (0,0)-(10,0) against (5,0)-(15,0), p3 is found
    // first and out is (5,0). The last two tests catch p1-p2 lying wholly inside p3-p4.
    if (withinRange(p1, p2, p3))
        out = p3;
    else if (withinRange(p1, p2, p4))
        out = p4;
    else if (withinRange(p3, p4, p1))
        out = p1;
    else if (withinRange(p3, p4, p2))
        out = p2;
    else
        return Utils::SEGMENTS_APART;
    return Utils::SEGMENTS_OVERLAP;
}

// The shared steps of both intersections; roundU rounds the parameter along
// p3-p4 to 6 decimals. Only out's x and y are written unless the segments are
// parallel.
template <typename P>
int intersect(const P& p1, const P& p2, const P& p3, const P& p4, P& out, bool roundU)
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double x3 = p3.x, y3 = p3.y, x4 = p4.x, y4 = p4.y;

    // The cross product of the two directions with its sign reversed; it is 0 for parallel
    // segments.
    double d = (y4 - y3) * x1 + (y3 - y4) * x2 + (y2 - y1) * x4 + (y1 - y2) * x3;
    if (std::fabs(d) < kSnap)
        d = 0.0;
    // Parallel segments leave here, which keeps d from being 0 in the divisions below.
    if (d == 0.0)
        return overlap(p1, p2, p3, p4, out);

    // This code survives only if the parameters end up at a limit without the exact tests below
    // having matched, which happens when rounding moves u to 0 or 1.
    int code = Utils::SEGMENTS_TOUCH_ROUNDED;
    // Worked case: (0,0)-(10,0) against (5,-5)-(5,5) gives d = -100, tn = -50 and un = -50, so t
    // and u are both 0.5 and the crossing is (5,0).
    double tn = (y4 - y3) * x1 + (y1 - y4) * x3 + (y3 - y1) * x4;
    if (std::fabs(tn) < kSnap)
        tn = 0.0;
    // An end is recognised on the numerators, before division: tn of 0 means p1 and tn equal to d
    // means p2.
    if (tn == 0.0 || tn == d)
        code = Utils::SEGMENTS_TOUCH;
    const double t = tn / d;

    const double un = -((y3 - y2) * x1 + (y1 - y3) * x2 + (y2 - y1) * x3);
    if (un == 0.0 || un == d)
        code = Utils::SEGMENTS_TOUCH;
    // With rounding, u within about 5e-7 of 0 or 1 becomes that limit, on either side of it. For
    // (0,0)-(10,0) against (5,0.000002)-(5,10), u is about -2e-7 and becomes 0, so the result is
    // code 0 instead of SEGMENTS_APART.
    const double u = roundU ? Utils::roundTo(un / d, 6) : un / d;

    // The ranges have the last word: a touch found above becomes SEGMENTS_APART when the other
    // parameter lies outside 0 to 1. If neither branch applies, the touch code stands.
    if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0)
        code = Utils::SEGMENTS_CROSS;
    else if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        code = Utils::SEGMENTS_APART;

    // Written even for SEGMENTS_APART, where it is the meeting point of the extended lines.
    // Callers must look at the code before using it.
    out.x = x1 + (x2 - x1) * t;
    out.y = y1 + (y2 - y1) * t;
    return code;
}

// The contribution of the edge prev-vertex to the ray test of point;
// coordinates are taken relative to the point, those within the snap as 0.
template <typename P>
Utils::EdgeRayHit rayHit(const P& point, const P& prev, const P& vertex)
{
    const auto snap = [](double v) { return std::fabs(v) < kSnap ? 0.0 : v; };
    const double xj = snap(vertex.x - point.x);
    const double yj = snap(vertex.y - point.y);
    const double xp = snap(prev.x - point.x);
    const double yp = snap(prev.y - point.y);
    Utils::EdgeRayHit hit;
    hit.onVertex = xj == 0.0 && yj == 0.0;
    // A level of exactly 0 counts as not above here and as not below in the next test. A
    // horizontal edge at the point's level thus straddles in neither sense, and yp - yj cannot be
    // 0 when crossingX is computed.
    hit.straddlesUp = (yj > 0.0) != (yp > 0.0);
    hit.straddlesDown = (yj < 0.0) != (yp < 0.0);
    // x where the edge crosses the horizontal through the point
    if (hit.straddlesUp || hit.straddlesDown)
        hit.crossingX = (xj * yp - xp * yj) / (yp - yj);
    return hit;
}

// Counts crossings to the right and to the left separately; their parities agree unless the point
// sits on an edge. In the square (0,0) to (4,4), the point (2,2) has one crossing each side and is
// inside. For (0,2) the left edge crosses at 0 and joins neither count, leaving 1 against 0, hence
// on an edge.
template <typename P, typename Polygon>
int pointInRing(const P& point, const Polygon& polygon)
{
    const std::size_t n = polygon.size();
    if (n == 0)
        return Utils::POINT_OUTSIDE;
    int right = 0;
    int left = 0;
    for (std::size_t j = 0; j < n; ++j) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping when j is 0; the
        // first edge runs from the last vertex to the first.
        const Utils::EdgeRayHit hit = rayHit(point, polygon[(j + n - 1) % n], polygon[j]);
        // A vertex hit must end the search at once, since the parities say nothing dependable
        // about it.
        if (hit.onVertex)
            return Utils::POINT_ON_VERTEX;
        if (hit.straddlesUp && hit.crossingX > 0.0)
            ++right;
        if (hit.straddlesDown && hit.crossingX < 0.0)
            ++left;
    }
    if ((right % 2) != (left % 2))
        return Utils::POINT_ON_EDGE;
    return (right % 2 == 1) ? Utils::POINT_INSIDE : Utils::POINT_OUTSIDE;
}

// Twice the signed area, positive for clockwise. The ring (0,0), (0,1), (1,1), (1,0) sums to 2,
// all from its top edge.
template <typename Polygon>
double orientationSum(const Polygon& polygon, std::size_t n)
{
    double s = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& a = polygon[k];
        const auto& b = polygon[(k + 1) % n];
        s += (b.x - a.x) * (b.y + a.y);
    }
    return s;
}

int signOf(double s)
{
    return s > 0.0 ? 1 : (s < 0.0 ? -1 : 0);
}

template <typename P>
void extendAlongBearing(P& p1, P& p2, double distance)
{
    // The bearing is taken before either end moves, so both shift along the same line. For
    // (0,0)-(0,10) and distance 2 the ends become (0,-2) and (0,12); a negative distance shortens.
    const double b = bearing(p1.x, p1.y, p2.x, p2.y);
    const double dx = distance * Utils::Math::sin(b);
    const double dy = distance * Utils::Math::cos(b);
    p1.x -= dx;
    p1.y -= dy;
    p2.x += dx;
    p2.y += dy;
}

}  // namespace

// poly_node_struct -----------------------------------------------------------

bool operator==(const poly_node_struct& a, const poly_node_struct& b)
{
    // Equality with a tolerance is not transitive, so these vertices are unsuitable as keys that
    // rely on it.
    return Utils::nearlyEqual(a.x, b.x, kVertexTolerance) && Utils::nearlyEqual(a.y, b.y, kVertexTolerance)
        && Utils::nearlyEqual(a.i, b.i, kVertexTolerance) && Utils::nearlyEqual(a.j, b.j, kVertexTolerance)
        && a.attr1 == b.attr1 && a.attr2 == b.attr2 && a.attr3 == b.attr3;
}

bool operator!=(const poly_node_struct& a, const poly_node_struct& b)
{
    return !(a == b);
}

poly_node_struct operator+(const poly_node_struct& a, const poly_node_struct& b)
{
    poly_node_struct r(a.x + b.x, a.y + b.y, a.i + b.i, a.j + b.j);
    r.attr1 = a.attr1 + b.attr1;
    r.attr2 = a.attr2 + b.attr2;
    return r;
}

poly_node_struct operator-(const poly_node_struct& a, const poly_node_struct& b)
{
    poly_node_struct r(a.x - b.x, a.y - b.y, a.i - b.i, a.j - b.j);
    r.attr1 = a.attr1 - b.attr1;
    r.attr2 = a.attr2 - b.attr2;
    return r;
}

poly_node_struct operator*(const poly_node_struct& a, double s)
{
    poly_node_struct r(a.x * s, a.y * s, a.i * s, a.j * s);
    r.attr1 = truncToInt32(a.attr1 * s);
    r.attr2 = truncToInt32(a.attr2 * s);
    return r;
}

poly_node_struct operator/(const poly_node_struct& a, double s)
{
    // Returning here avoids infinite coordinates, and the exception truncToInt32 would raise for
    // the attributes.
    if (s == 0.0)
        return {};
    poly_node_struct r(a.x / s, a.y / s, a.i / s, a.j / s);
    r.attr1 = truncToInt32(a.attr1 / s);
    r.attr2 = truncToInt32(a.attr2 / s);
    return r;
}

// circle_struct --------------------------------------------------------------

bool operator==(const circle_struct& a, const circle_struct& b)
{
    return App::coordsNearlyEqual(a.centre, b.centre) && a.radius == b.radius && a.num == b.num
        && a.order_num == b.order_num;
}

bool operator!=(const circle_struct& a, const circle_struct& b)
{
    return !(a == b);
}

namespace Utils {

// The second coordinate pair and the attributes keep their values, as they do in roundPolyNode.
void setPolyNode(poly_node_struct& node, double x, double y)
{
    node.x = x;
    node.y = y;
}

void roundPolyNode(poly_node_struct& node, int n)
{
    node.x = roundTo(node.x, n);
    node.y = roundTo(node.y, n);
}

// Segments and lines ---------------------------------------------------------

int segmentIntersection(const coord_struct& p1, const coord_struct& p2, const coord_struct& p3,
                        const coord_struct& p4, coord_struct& out)
{
    return intersect(p1, p2, p3, p4, out, false);
}

// Only the second segment's parameter is rounded, so swapping the two segments can change the
// code.
int segmentIntersectionRounded(const poly_node_struct& p1, const poly_node_struct& p2,
                               const poly_node_struct& p3, const poly_node_struct& p4, poly_node_struct& out)
{
    return intersect(p1, p2, p3, p4, out, true);
}

// The ends are taken by value, so lengthening them leaves the caller's vertices alone.
int segmentIntersectionExtended(poly_node_struct a1, poly_node_struct a2, poly_node_struct b1,
                                poly_node_struct b2, double distance, poly_node_struct& out)
{
    extendPolySegment(a1, a2, distance);
    extendPolySegment(b1, b2, distance);
    return segmentIntersectionRounded(a1, a2, b1, b2, out);
}

int sideOfLine(const coord_struct& a, const coord_struct& b, const coord_struct& q)
{
    return sideOf(a, b, q);
}

int lineSide(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q)
{
    return sideOf(a, b, q);
}

// A point inside the dead band is not left, so a false result does not mean right.
bool isLeftOf(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q)
{
    return lineSide(a, b, q) == 1;
}

bool isDegenerateTriangle(const coord_struct& a, const coord_struct& b, const coord_struct& q)
{
    return sideOf(a, b, q) == 0;
}

bool isDegenerateTriangle(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q)
{
    return sideOf(a, b, q) == 0;
}

int collinearOverlap(const coord_struct& p1, const coord_struct& p2, const coord_struct& p3,
                     const coord_struct& p4, coord_struct& out)
{
    return overlap(p1, p2, p3, p4, out);
}

int collinearOverlap(const poly_node_struct& p1, const poly_node_struct& p2, const poly_node_struct& p3,
                     const poly_node_struct& p4, poly_node_struct& out)
{
    return overlap(p1, p2, p3, p4, out);
}

bool isWithinRange(const coord_struct& a, const coord_struct& b, const coord_struct& q)
{
    return withinRange(a, b, q);
}

bool isWithinRange(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q)
{
    return withinRange(a, b, q);
}

double distanceToSegment(const coord_struct& a, const coord_struct& b, const coord_struct& p,
                         coord_struct& foot)
{
    // A quarter turn from the segment's bearing. A long segment through p in that direction is
    // intersected with a-b, which makes the foot an ordinary crossing: for (0,0)-(10,0) and p
    // (3,4) the foot is (3,0) and the distance 4. For p (12,4) t is 1.2, giving -1.
    const double across = bearing(a.x, a.y, b.x, b.y) + PI / 2.0;
    const double dx = kPerpendicularReach * Math::sin(across);
    const double dy = kPerpendicularReach * Math::cos(across);
    const coord_struct q1(p.x + dx, p.y + dy);
    const coord_struct q2(p.x - dx, p.y - dy);
    if (segmentIntersection(a, b, q1, q2, foot) == SEGMENTS_APART)
        return -1.0;
    return Math::hypot(p.x - foot.x, p.y - foot.y);
}

// Polygons -------------------------------------------------------------------

int pointInPolygon(const poly_node_struct& point, const PolyNodeVec& polygon)
{
    return pointInRing(point, polygon);
}

int pointInCoordPolygon(const coord_struct& point, const CoordVec& polygon)
{
    return pointInRing(point, polygon);
}

EdgeRayHit edgeRayHit(const poly_node_struct& point, const poly_node_struct& prev, const poly_node_struct& vertex)
{
    return rayHit(point, prev, vertex);
}

int segmentEdgeCode(const poly_node_struct& a, const poly_node_struct& b, double span, const poly_node_struct& p,
                    const poly_node_struct& q)
{
    // The pad leaves room for contacts that rounding u accepts just past an edge's end, at most
    // about 5e-7 of the edge's length. Spans of 100 and 10 give a pad of 0.001001.
    const double pad = segmentEdgePad(span, std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)));
    if (std::max(p.x, q.x) < std::min(a.x, b.x) - pad || std::min(p.x, q.x) > std::max(a.x, b.x) + pad ||
        std::max(p.y, q.y) < std::min(a.y, b.y) - pad || std::min(p.y, q.y) > std::max(a.y, b.y) + pad)
        return 0;
    poly_node_struct hit;
    const int code = segmentIntersectionRounded(a, b, p, q, hit);
    if (code == SEGMENTS_CROSS)
        return 2;
    // Overlap, touch and rounded touch all count as 1.
    return code == SEGMENTS_APART ? 0 : 1;
}

int segmentCrossingCode(const poly_node_struct& a, const poly_node_struct& b, const PolyNodeVec& polygon)
{
    const double span = std::max(std::max(a.x, b.x) - std::min(a.x, b.x), std::max(a.y, b.y) - std::min(a.y, b.y));
    int result = 0;
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int code = segmentEdgeCode(a, b, span, polygon[k], polygon[(k + 1) % n]);
        // 2 is the highest code, so no later edge can change the answer.
        if (code == 2)
            return 2;
        result = std::max(result, code);
    }
    return result;
}

int segmentCrossesPolygon(const poly_node_struct& p1, const poly_node_struct& p2, poly_node_struct& out,
                          const PolyNodeVec& polygon)
{
    int result = 0;
    const std::size_t n = polygon.size();
    // The loop goes on after a crossing because out must end with the last edge's point. That need
    // not be the contact which set the result, and a last edge that is parallel and apart leaves
    // the earlier value in place.
    for (std::size_t k = 0; k < n; ++k) {
        const int code = segmentIntersectionRounded(p1, p2, polygon[k], polygon[(k + 1) % n], out);
        if (code == SEGMENTS_CROSS)
            result = 2;
        else if (code != SEGMENTS_APART && result == 0)
            result = 1;
    }
    return result;
}

// Only edges are compared, so a polygon lying wholly inside the other without contact gives false,
// as does an empty one.
bool polygonsIntersect(const PolyNodeVec& a, const PolyNodeVec& b, bool countTouches)
{
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    bool touched = false;
    poly_node_struct firstTouch;
    for (std::size_t ia = 0; ia < na; ++ia) {
        const poly_node_struct& a1 = a[(ia + na - 1) % na];
        const poly_node_struct& a2 = a[ia];
        for (std::size_t ib = 0; ib < nb; ++ib) {
            // A fresh vertex for each pair: a touch writes only x and y, while the comparison with
            // firstTouch covers the other fields too.
            poly_node_struct r;
            const int code = segmentIntersectionRounded(a1, a2, b[(ib + nb - 1) % nb], b[ib], r);
            if (!countTouches) {
                if (code != SEGMENTS_APART)
                    return true;
                continue;
            }
            if (code == SEGMENTS_CROSS)
                return true;
            // A rounded touch is passed over here, although it counts as contact when countTouches
            // is false.
            if (code == SEGMENTS_OVERLAP || code == SEGMENTS_TOUCH) {
                if (!touched) {
                    touched = true;
                    firstTouch = r;
                } else if (r != firstTouch) {
                    return true;
                }
            }
        }
    }
    return false;
}

double polygonArea(const PolyNodeVec& polygon)
{
    const std::size_t n = polygon.size();
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const auto& p = polygon[k];
        const auto& q = polygon[(k + 1) % n];
        // Each term is twice the signed area of the triangle formed with the origin. (0,0), (4,0),
        // (0,3) sums to 12, an area of 6; the sign depends on direction and is dropped at the end.
        sum += p.x * q.y - q.x * p.y;
    }
    return std::fabs(sum) / 2.0;
}

double polygonPerimeter(const PolyNodeVec& polygon)
{
    const std::size_t n = polygon.size();
    double sum = 0.0;
    // The closing edge is included, so two vertices 5 apart give 10.
    for (std::size_t k = 0; k < n; ++k) {
        const auto& p = polygon[k];
        const auto& q = polygon[(k + 1) % n];
        sum += Math::hypot(q.x - p.x, q.y - p.y);
    }
    return sum;
}

int orientation(const CoordVec& polygon)
{
    return signOf(orientationSum(polygon, polygon.size()));
}

int isClockwise(const PolyNodeVec& polygon)
{
    std::size_t n = polygon.size();
    if (n == 0)
        return 0;
    // A closing vertex that repeats the first exactly is left out of the sum.
    if (n > 1 && polygon[n - 1].x == polygon[0].x && polygon[n - 1].y == polygon[0].y)
        --n;
    return signOf(orientationSum(polygon, n));
}

// Points, bearings and circles -----------------------------------------------

void extendSegment(coord_struct& p1, coord_struct& p2, double distance)
{
    extendAlongBearing(p1, p2, distance);
}

void extendPolySegment(poly_node_struct& p1, poly_node_struct& p2, double distance)
{
    extendAlongBearing(p1, p2, distance);
}

void movePointAway(double x0, double y0, coord_struct& point, double distance)
{
    // With origin (0,0), point (3,4) and distance 5, the point moves to (6,8). A negative distance
    // brings it nearer.
    const double b = bearing(x0, y0, point.x, point.y);
    point.x += distance * Math::sin(b);
    point.y += distance * Math::cos(b);
}

void pointAtBearing(double x, double y, double distance, double bearingValue, double& xOut, double& yOut)
{
    xOut = x + distance * Math::sin(bearingValue);
    yOut = y + distance * Math::cos(bearingValue);
}

bool circleIntersections(circle_struct a, circle_struct b, coord_struct& out1, coord_struct& out2)
{
    const double dx = b.centre.x - a.centre.x;
    const double dy = b.centre.y - a.centre.y;
    const double d = Math::hypot(dx, dy);
    if (d == 0.0)
        return false;
    const double ra = a.radius;
    const double rb = b.radius;
    // Distance from a's centre to the line through both crossings, measured towards b; h is half
    // their separation. Radii of 5 with centres (0,0) and (6,0) give along 3 and h 4, so out1 is
    // (3,-4) and out2 (3,4).
    const double along = (ra * ra - rb * rb + d * d) / (2.0 * d);
    const double h2 = ra * ra - along * along;
    if (!(h2 > 0.0))  // disjoint, nested or tangent (or not a number)
        return false;
    const double h = Math::sqrt(h2);
    const double mx = a.centre.x + dx * along / d;
    const double my = a.centre.y + dy * along / d;
    out1 = coord_struct(mx + dy * h / d, my - dx * h / d);
    out2 = coord_struct(mx - dy * h / d, my + dx * h / d);
    return true;
}

bool tangentPoints(circle_struct circle, coord_struct p, coord_struct& out1, coord_struct& out2)
{
    const double r = circle.radius;
    const double d = Math::hypot(circle.centre.x - p.x, circle.centre.y - p.y);
    if (d < r || r <= 0.0)
        return false;
    // Handled apart because the tangent length would be 0 and r / length below would divide by it.
    if (d == r) {
        out1 = p;
        out2 = p;
        return true;
    }
    const double b = bearing(p.x, p.y, circle.centre.x, circle.centre.y);
    // The tangent meets the radius at a right angle, so length and r are the legs and alpha the
    // angle at p. From (0,0) to a circle at (0,5) of radius 3, length is 4 and the points are
    // (-2.4,3.2) and (2.4,3.2).
    const double length = Math::sqrt(d * d - r * r);
    const double alpha = std::atan(r / length);
    out1 = coord_struct(p.x + length * Math::sin(b - alpha), p.y + length * Math::cos(b - alpha));
    out2 = coord_struct(p.x + length * Math::sin(b + alpha), p.y + length * Math::cos(b + alpha));
    return true;
}

coord_struct pointOnCircle(circle_struct circle, coord_struct reference, double arc, int steps)
{
    if (circle.radius == 0.0)
        throwMathError(MATH_SING, "pointOnCircle", circle.radius, arc);
    // Arc over radius is the angle of one step: radius 10, arc 5 and 2 steps turn by 1 radian.
    // Only the direction of reference matters, so it need not lie on the circle.
    const double theta = bearing(circle.centre.x, circle.centre.y, reference.x, reference.y)
        + steps * (arc / circle.radius);
    return coord_struct(circle.centre.x + circle.radius * Math::sin(theta),
                        circle.centre.y + circle.radius * Math::cos(theta));
}

}  // namespace Utils
