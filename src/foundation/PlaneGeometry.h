#pragma once

// Plane geometry on projected coordinates (x easting, y northing, metres):
// segment intersection with result codes, side-of-line tests with a fixed dead
// band, point-in-polygon, polygon tests and measures, points along bearings and
// a few circle constructions.
//
// Bearings are radians clockwise from grid north, atan2Safe(dx, dy); the point
// at distance d and bearing b from (x, y) is (x + d sin b, y + d cos b).
// Tolerances: 1e-8 snaps the intersection numerators and denominator and the
// translated coordinates of point-in-polygon to 0; 0.5 square units is the
// dead band of the side test; 1e-10 is vertex equality. A polygon is open or
// closed: its last vertex is always joined to the first.

#include "foundation/AppDefinitions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// A polygon vertex: a position, a second coordinate pair carried with it
// (0 where none is kept) and three integer attributes.
struct poly_node_struct {
    double x = 0.0;
    double y = 0.0;
    double i = 0.0;
    double j = 0.0;
    std::int32_t attr1 = 0;
    std::int32_t attr2 = 0;
    std::int32_t attr3 = 0;

    poly_node_struct() = default;
    poly_node_struct(double xValue, double yValue) : x(xValue), y(yValue) {}
    poly_node_struct(double xValue, double yValue, double iValue, double jValue)
        : x(xValue), y(yValue), i(iValue), j(jValue)
    {
    }
};

// x, y, i and j within 1e-10 and the three attributes equal.
bool operator==(const poly_node_struct& a, const poly_node_struct& b);
bool operator!=(const poly_node_struct& a, const poly_node_struct& b);

// Element-wise arithmetic; attr3 of the result is 0. The scalar forms
// truncate attr1 and attr2 towards zero (X_EMathError when the result leaves
// the 32-bit range); division by 0 gives the all-zero vertex.
poly_node_struct operator+(const poly_node_struct& a, const poly_node_struct& b);
poly_node_struct operator-(const poly_node_struct& a, const poly_node_struct& b);
poly_node_struct operator*(const poly_node_struct& a, double s);
poly_node_struct operator/(const poly_node_struct& a, double s);

using PolyNodeVec = std::vector<poly_node_struct>;

// A circle of the OBN node detours.
struct circle_struct {
    coord_struct centre;
    double radius = 0.0;
    double num = 0.0;
    std::int32_t order_num = 0;
};

// Centres by App::coordsNearlyEqual, the rest exactly.
bool operator==(const circle_struct& a, const circle_struct& b);
bool operator!=(const circle_struct& a, const circle_struct& b);

namespace Utils {

// Result codes of the segment intersections.
inline constexpr int SEGMENTS_TOUCH_ROUNDED = 0;  // within the rounding at an end of the second segment
inline constexpr int SEGMENTS_OVERLAP = 1;        // collinear and overlapping
inline constexpr int SEGMENTS_TOUCH = 2;          // they meet where one of them ends
inline constexpr int SEGMENTS_CROSS = 3;          // a proper crossing inside both
inline constexpr int SEGMENTS_APART = 4;          // no common point

// Results of pointInPolygon.
inline constexpr int POINT_INSIDE = 1;
inline constexpr int POINT_OUTSIDE = 2;
inline constexpr int POINT_ON_VERTEX = 3;
inline constexpr int POINT_ON_EDGE = 4;

void setPolyNode(poly_node_struct& node, double x, double y);
// x and y rounded half-up to n decimals.
void roundPolyNode(poly_node_struct& node, int n);
inline bool polyNodesNearlyEqual(const poly_node_struct& a, const poly_node_struct& b) { return a == b; }

// Segments and lines ---------------------------------------------------------

// Segment p1-p2 against p3-p4; out receives the crossing point of the two
// lines (for an overlap, the first end lying on the other segment). Codes 1
// to 4 above.
int segmentIntersection(const coord_struct& p1, const coord_struct& p2, const coord_struct& p3,
                        const coord_struct& p4, coord_struct& out);

// The same with the parameter along p3-p4 rounded to 6 decimals, so code 0
// also occurs. Only out's x and y are written, except for an overlap, where
// the whole vertex is copied.
int segmentIntersectionRounded(const poly_node_struct& p1, const poly_node_struct& p2,
                               const poly_node_struct& p3, const poly_node_struct& p4, poly_node_struct& out);

// segmentIntersectionRounded after both segments have been lengthened by
// distance at both ends.
int segmentIntersectionExtended(poly_node_struct a1, poly_node_struct a2, poly_node_struct b1,
                                poly_node_struct b2, double distance, poly_node_struct& out);
inline int extendedSegmentIntersection(const poly_node_struct& a1, const poly_node_struct& a2,
                                       const poly_node_struct& b1, const poly_node_struct& b2, double distance,
                                       poly_node_struct& out)
{
    return segmentIntersectionExtended(a1, a2, b1, b2, distance, out);
}

// 1 when q lies left of the direction a to b, -1 right of it, 0 when the cross
// product is within [-0.5, 0.5].
int sideOfLine(const coord_struct& a, const coord_struct& b, const coord_struct& q);
int lineSide(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q);
bool isLeftOf(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q);

// The side test gives 0: collinear within the dead band.
bool isDegenerateTriangle(const coord_struct& a, const coord_struct& b, const coord_struct& q);
bool isDegenerateTriangle(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q);

// The parallel case: 1 (out = the first of p3, p4, p1, p2 lying within the
// other segment) when the segments are collinear and overlap, else 4.
int collinearOverlap(const coord_struct& p1, const coord_struct& p2, const coord_struct& p3,
                     const coord_struct& p4, coord_struct& out);
int collinearOverlap(const poly_node_struct& p1, const poly_node_struct& p2, const poly_node_struct& p3,
                     const poly_node_struct& p4, poly_node_struct& out);

// q between a and b (ends included) on the y axis when a.x and b.x are within
// 1e-12, otherwise on the x axis.
bool isWithinRange(const coord_struct& a, const coord_struct& b, const coord_struct& q);
bool isWithinRange(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& q);

// Distance from p to its perpendicular foot on segment a-b; -1 when the foot
// falls outside the segment.
double distanceToSegment(const coord_struct& a, const coord_struct& b, const coord_struct& p,
                         coord_struct& foot);

// Polygons -------------------------------------------------------------------

// 1 inside, 2 outside (also for an empty polygon), 3 on a vertex, 4 on an
// edge; coordinates within 1e-8 of the point count as equal.
int pointInPolygon(const poly_node_struct& point, const PolyNodeVec& polygon);
int pointInCoordPolygon(const coord_struct& point, const CoordVec& polygon);

// What the edge from prev to vertex adds to pointInPolygon's test of point,
// for a search that visits only some edges (a spatial index) and must
// answer as the one that visits all. The test counts the edges that cross
// the horizontal through the point to its right (straddling upwards: one
// end above, the other not) and to its left (straddling downwards); over a
// closed ring each kind of straddling edge comes an even number of times.
struct EdgeRayHit {
    bool onVertex = false;       // vertex lies on the point
    bool straddlesUp = false;    // one end above the point, the other not
    bool straddlesDown = false;  // one end below the point, the other not
    double crossingX = 0.0;      // where it crosses, relative to the point; when straddling
};
EdgeRayHit edgeRayHit(const poly_node_struct& point, const poly_node_struct& prev, const poly_node_struct& vertex);

// 0 no contact, 1 touching only, 2 crossing at least one edge, of segment
// a-b against the polygon's edges, each tested (segmentIntersectionRounded)
// only where its box comes within a pad of the segment's: 1e-5 of the
// larger of the two spans, plus 1e-6 (far more than the rounding of the
// test).
int segmentCrossingCode(const poly_node_struct& a, const poly_node_struct& b, const PolyNodeVec& polygon);
// One edge p-q of that test: 0, 1 or 2. span is the larger side of the
// segment's box.
int segmentEdgeCode(const poly_node_struct& a, const poly_node_struct& b, double span, const poly_node_struct& p,
                    const poly_node_struct& q);
// The pad of the test for an edge of the given larger side.
inline double segmentEdgePad(double span, double edgeSpan) { return 1e-5 * std::max(span, edgeSpan) + 1e-6; }

// 0 no contact, 1 touching only, 2 crossing at least one edge; out holds the
// point computed for the last edge.
int segmentCrossesPolygon(const poly_node_struct& p1, const poly_node_struct& p2, poly_node_struct& out,
                          const PolyNodeVec& polygon);

// Any edge contact; with countTouches, touches count only when they happen at
// two different points, so a single shared point is no intersection.
bool polygonsIntersect(const PolyNodeVec& a, const PolyNodeVec& b, bool countTouches);

double polygonArea(const PolyNodeVec& polygon);       // absolute
double polygonPerimeter(const PolyNodeVec& polygon);  // of the closed ring; 0 when empty
inline double polylineLength(const PolyNodeVec& nodes) { return polygonPerimeter(nodes); }

// 1 clockwise (y north), -1 counter-clockwise, 0 neither.
int orientation(const CoordVec& polygon);
int isClockwise(const PolyNodeVec& polygon);

// Points, bearings and circles -----------------------------------------------

// p1 moves back and p2 on by distance along the bearing from p1 to p2
// (bearing 0 for coincident points).
void extendSegment(coord_struct& p1, coord_struct& p2, double distance);
void extendPolySegment(poly_node_struct& p1, poly_node_struct& p2, double distance);

// Moves point by distance along the bearing from (x0, y0) to the point.
void movePointAway(double x0, double y0, coord_struct& point, double distance);

// out = (x + distance sin(bearing), y + distance cos(bearing)).
void pointAtBearing(double x, double y, double distance, double bearing, double& xOut, double& yOut);

// The two crossing points (out1 right of the direction from a's centre to
// b's); false when the circles do not cross in two points or share a centre.
bool circleIntersections(circle_struct a, circle_struct b, coord_struct& out1, coord_struct& out2);
inline bool circleCircleIntersection(const circle_struct& a, const circle_struct& b, coord_struct& out1,
                                     coord_struct& out2)
{
    return circleIntersections(a, b, out1, out2);
}

// The points where the tangents from p touch the circle (out1 to the left
// as seen from p); both p when p is on the circle; false when p is inside or
// the radius is not positive (outputs unchanged).
bool tangentPoints(circle_struct circle, coord_struct p, coord_struct& out1, coord_struct& out2);
inline bool tangentPointsToCircle(const circle_struct& circle, const coord_struct& p, coord_struct& out1,
                                  coord_struct& out2)
{
    return tangentPoints(circle, p, out1, out2);
}

// The point on the circle reached from the bearing of reference after steps
// arcs of the given length (positive steps walk clockwise). X_EMathError for
// a zero radius.
coord_struct pointOnCircle(circle_struct circle, coord_struct reference, double arc, int steps);
inline coord_struct pointAlongCircle(const circle_struct& circle, const coord_struct& from, double arc,
                                     int direction)
{
    return pointOnCircle(circle, from, arc, direction);
}

}  // namespace Utils
