/*
 * Builds the corridor in one pass through compute: the polyline is copied and cleaned, its
 * segments are turned into offset edges, and the edges are paired into rectangles that GEOS
 * unites. The outer ring of that union is copied out, made clockwise, rotated to a fixed starting
 * corner and then cleaned like the polyline. Left edges are stored in path order and right edges
 * in reverse, so the union step pairs them from opposite ends. An early return in that step leaves
 * the corridor empty.
 */
#include "geometry/PolylineExclusionZone.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "geometry/ChordFilter.h"
#include "geometry/GeosContext.h"
#include "geometry/VertexNodes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace App::PLEZ {

namespace {

// Applied to x and y separately, so two points 0.009 apart on both axes, about 0.0127 in a
// straight line, still merge.
constexpr double kMergeTolerance = 0.01;

using Geometry::GeosContext;

// The polygon of four corners; null when GEOS refuses it.
GEOSGeometry* rectangle(const GeosContext& geos, const Vertex (&corners)[4])
{
    GEOSContextHandle_t h = geos.handle();
    GEOSCoordSequence* ring = GEOSCoordSeq_create_r(h, 5, 2);
    if (ring == nullptr)
        return nullptr;
    // GEOS wants a closed ring, so k % 4 writes corner 0 again as the fifth coordinate.
    for (unsigned k = 0; k < 5; ++k)
        GEOSCoordSeq_setXY_r(h, ring, k, corners[k % 4].x, corners[k % 4].y);
    // This call takes over the sequence even when it fails, as the polygon call does with the
    // shell, so the null paths free nothing.
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(h, ring);
    if (shell == nullptr)
        return nullptr;
    return GEOSGeom_createPolygon_r(h, shell, nullptr, 0);
}

// The polygon of largest area of a polygon or a collection of them.
const GEOSGeometry* largestPolygon(const GeosContext& geos, const GEOSGeometry* g)
{
    GEOSContextHandle_t h = geos.handle();
    const GEOSGeometry* best = nullptr;
    double bestArea = 0.0;
    // A lone polygon counts as one geometry and is its own part 0, so the same loop serves a
    // single polygon and a collection.
    const int n = GEOSGetNumGeometries_r(h, g);
    for (int k = 0; k < n; ++k) {
        const GEOSGeometry* part = GEOSGetGeometryN_r(h, g, k);
        double area = 0.0;
        if (GEOSGeomTypeId_r(h, part) != GEOS_POLYGON || GEOSArea_r(h, part, &area) == 0)
            continue;
        if (area > bestArea) {
            best = part;
            bestArea = area;
        }
    }
    // Borrowed from g, which must outlive it; null when no part is a polygon with a positive area.
    return best;
}

// The ring's points without the closing one, clockwise.
std::vector<Vertex> clockwiseRing(const GeosContext& geos, const GEOSGeometry* ring)
{
    GEOSContextHandle_t h = geos.handle();
    std::vector<Vertex> points;
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(h, ring);
    unsigned size = 0;
    if (sequence == nullptr || GEOSCoordSeq_getSize_r(h, sequence, &size) == 0 || size < 4)
        return points;
    for (unsigned k = 0; k + 1 < size; ++k) {
        double x = 0.0, y = 0.0;
        GEOSCoordSeq_getXY_r(h, sequence, k, &x, &y);
        points.emplace_back(x, y);
    }
    char counterClockwise = 0;
    if (GEOSCoordSeq_isCCW_r(h, sequence, &counterClockwise) != 0 && counterClockwise != 0)
        std::reverse(points.begin(), points.end());
    return points;
}

}  // namespace

PolylineExclusionZone::PolylineExclusionZone(double distance) : zoneDistance(distance) {}

void PolylineExclusionZone::compute(const Polyline& polyline)
{
    // The caller may pass inputPolyline itself. The steps below clean this member in place, so
    // afterwards it holds the reduced line.
    if (&polyline != &inputPolyline)
        inputPolyline = polyline;
    corridorPolygon.vertices.clear();
    forwardEdges.clear();
    backwardEdges.clear();

    // Merging goes first because a segment between coinciding points has no direction to offset
    // from.
    mergeClosePoints(inputPolyline.vertices);
    removeCollinearPoints(inputPolyline.vertices, false);
    buildCorridorEdges(inputPolyline, forwardEdges, backwardEdges);
    uniteCorridorRectangles(forwardEdges, backwardEdges, corridorPolygon);
    mergeClosePoints(corridorPolygon.vertices);
    removeCollinearPoints(corridorPolygon.vertices, true);
}

void PolylineExclusionZone::mergeClosePoints(std::vector<Vertex>& points) const
{
    // Only the point before counts: a line may come back to where it was.
    std::vector<Vertex> kept;
    kept.reserve(points.size());
    for (const Vertex& p : points) {
        // The comparison is with the last kept point, not the last one read, so small steps add
        // up: of x = 0, 0.006 and 0.012 at equal y, the second is dropped and the third, 0.012
        // from the first, stays.
        if (!kept.empty() && Utils::nearlyEqual(p.x, kept.back().x, kMergeTolerance)
            && Utils::nearlyEqual(p.y, kept.back().y, kMergeTolerance))
            continue;
        kept.push_back(p);
    }
    points = std::move(kept);
}

void PolylineExclusionZone::removeCollinearPoints(std::vector<Vertex>& points, bool closed) const
{
    if (points.size() < 3)
        return;
    const std::vector<std::size_t> kept
        = closed ? Geometry::ringPointsOffChord(points) : Geometry::chainPointsOffChord(points);
    std::vector<Vertex> result;
    result.reserve(kept.size());
    for (std::size_t i : kept)
        result.push_back(points[i]);
    points = std::move(result);
}

void PolylineExclusionZone::buildCorridorEdges(const Polyline& polyline, std::vector<Edge>& forward,
                                               std::vector<Edge>& backward) const
{
    // The distance to a rectangle corner: going the zone distance sideways and the same lengthwise
    // is a diagonal of distance times the square root of 2, 141.42 for a distance of 100.
    const double r = std::hypot(zoneDistance, zoneDistance);
    const auto offset = [r](const Vertex& p, double bearing) {
        return Vertex(p.x + r * std::sin(bearing), p.y + r * std::cos(bearing));
    };
    const std::vector<Vertex>& v = polyline.vertices;
    const std::size_t n = v.size();
    for (std::size_t i = 1; i < n; ++i) {
        const Vertex& p = v[i - 1];
        const Vertex& q = v[i];
        // With dx before dy this is a bearing clockwise from north, which is why offset pairs sin
        // with x and cos with y. For a segment from (0, 0) east to (1000, 0) and a distance of
        // 100, b is PI / 2 and the left edge runs from (-100, 100) to (1100, 100).
        const double b = Utils::atan2Safe(q.x - p.x, q.y - p.y);
        forward.emplace_back(offset(p, b - 3.0 * PI / 4.0), offset(q, b - PI / 4.0));
    }
    // The same offsets on the reversed segment give its right side: the example above yields
    // (1100, -100) to (-100, -100). The test comes before the decrement takes effect, so zero or
    // one vertex gives no edge.
    for (std::size_t e = n; e-- > 1;) {
        const Vertex& q = v[e];
        const Vertex& p = v[e - 1];
        const double b = Utils::atan2Safe(p.x - q.x, p.y - q.y);
        backward.emplace_back(offset(q, b - 3.0 * PI / 4.0), offset(p, b - PI / 4.0));
    }
}

void PolylineExclusionZone::uniteCorridorRectangles(const std::vector<Edge>& forward, const std::vector<Edge>& backward,
                                                     Polygon& polygon) const
{
    polygon.vertices.clear();
    const std::size_t m = std::min(forward.size(), backward.size());
    // Written as a negated comparison so that a NaN distance is turned away too.
    if (m == 0 || !(zoneDistance > 0.0))
        return;

    GeosContext geos;
    GEOSContextHandle_t h = geos.handle();
    std::vector<GEOSGeometry*> parts;
    parts.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        const Edge& left = forward[i];
        // With three segments, forward edge 0 belongs to backward edge 2. The right edge runs
        // against the left one, so the four corners follow each other around the rectangle without
        // crossing.
        const Edge& right = backward[m - 1 - i];
        const Vertex corners[4] = {left.start, left.end, right.start, right.end};
        if (GEOSGeometry* r = rectangle(geos, corners))
            parts.push_back(r);
    }
    // The collection takes the rectangles over.
    const auto collection = geos.own(GEOSGeom_createCollection_r(h, GEOS_GEOMETRYCOLLECTION, parts.data(),
                                                                 static_cast<unsigned>(parts.size())));
    if (!collection) {
        for (GEOSGeometry* g : parts)
            GEOSGeom_destroy_r(h, g);
        return;
    }
    const auto united = geos.own(GEOSUnaryUnion_r(h, collection.get()));
    if (!united)
        return;
    // The rectangles of consecutive segments overlap, so the union is one
    // polygon; should rounding ever split it, the largest part is taken.
    const GEOSGeometry* outer = largestPolygon(geos, united.get());
    if (outer == nullptr)
        return;
    std::vector<Vertex> ring = clockwiseRing(geos, GEOSGetExteriorRing_r(h, outer));
    if (ring.empty())
        return;

    // Start at the corner behind and to the left of the first point.
    const Vertex& first = forward.front().start;
    // The corner itself may be covered by another segment's rectangle and so be missing from the
    // ring; the nearest ring vertex stands in for it.
    const auto nearest = std::min_element(ring.begin(), ring.end(), [&first](const Vertex& a, const Vertex& b) {
        return std::hypot(a.x - first.x, a.y - first.y) < std::hypot(b.x - first.x, b.y - first.y);
    });
    std::rotate(ring.begin(), nearest, ring.end());
    polygon.vertices = std::move(ring);
}

void fromPreplotPolygon(std::vector<Vertex>& vertices, const PolyNodeVec& nodes)
{
    Geometry::assignFromNodes(vertices, nodes);
}

PolyNodeVec toPolyNodes(const std::vector<Vertex>& vertices)
{
    return Geometry::nodesOf(vertices);
}

}  // namespace App::PLEZ
