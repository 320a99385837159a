#include "geometry/PolygonExclusionZone.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "geometry/ChordFilter.h"
#include "geometry/VertexNodes.h"

#include <algorithm>
#include <cmath>

namespace App::PEZ {

namespace {

constexpr double kMergeTolerance = 0.01;

coord_struct toCoord(const Vertex& v)
{
    return coord_struct(v.x, v.y);
}

// base ± n ± t
coord_struct offsetCorner(coord_struct base, const coord_struct& n, bool plusN, const coord_struct& t, bool plusT)
{
    if (plusN)
        addCoord(base, n);
    else
        subtractCoord(base, n);
    if (plusT)
        addCoord(base, t);
    else
        subtractCoord(base, t);
    return base;
}

}  // namespace

int turnDirection(const Vertex& p, const Vertex& q, const Vertex& r)
{
    const double v = Utils::roundTo((q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y), 9);
    if (v > 0.0)
        return 1;
    if (v < 0.0)
        return 2;
    return 0;
}

double distance(const Vertex& a, const Vertex& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool compareBearing(const Vertex& a, const Vertex& b)
{
    return a.bearing < b.bearing;
}

void addVertex(std::vector<Vertex>& vertices, const coord_struct& point)
{
    vertices.emplace_back(point.x, point.y);
}

void fromPreplotPolygon(std::vector<Vertex>& vertices, const PreplotPolygon& polygon)
{
    Geometry::assignFromNodes(vertices, polygon.nodes);
}

PolyNodeVec toPolyNodes(const std::vector<Vertex>& vertices)
{
    return Geometry::nodesOf(vertices);
}

PolygonExclusionZone::PolygonExclusionZone(double distanceValue, bool flag)
    : zoneDistance(distanceValue), constructionFlag(flag)
{
}

void PolygonExclusionZone::compute(const Polygon& obstruction)
{
    if (&obstruction != &inputPolygon)
        inputPolygon = obstruction;
    hullPolygon.vertices.clear();
    zonePolygon.vertices.clear();
    hullEdges.clear();
    edgeRectangles.clear();

    mergeCloseVertices(inputPolygon);
    convexHull(inputPolygon, hullPolygon);
    removeCollinearVertices(hullPolygon);
    computeCentre(hullPolygon);
    buildEdges(hullPolygon, hullEdges);
    buildEdgeRectangles(hullEdges, edgeRectangles);

    Polygon meetingPoints;
    intersectRectangles(edgeRectangles, meetingPoints);
    convexHull(meetingPoints, zonePolygon);
    mergeCloseVertices(zonePolygon);
    computeCentre(zonePolygon);
    sortByBearing(zonePolygon);
    removeCollinearVertices(zonePolygon);
}

void PolygonExclusionZone::mergeCloseVertices(Polygon& polygon) const
{
    std::vector<Vertex> kept;
    kept.reserve(polygon.vertices.size());
    for (const Vertex& v : polygon.vertices) {
        const bool close = std::any_of(kept.begin(), kept.end(), [&](const Vertex& k) {
            return std::fabs(v.x - k.x) < kMergeTolerance && std::fabs(v.y - k.y) < kMergeTolerance;
        });
        if (!close)
            kept.push_back(v);
    }
    polygon.vertices = std::move(kept);
}

void PolygonExclusionZone::convexHull(const Polygon& source, Polygon& target) const
{
    const std::vector<Vertex>& v = source.vertices;
    const std::size_t n = v.size();
    if (n < 3) {
        target.vertices.insert(target.vertices.end(), v.begin(), v.end());
        return;
    }

    std::size_t l = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (Utils::nearlyEqual9(v[i].x, v[l].x)) {
            if (v[i].y < v[l].y)
                l = i;
        } else if (v[i].x < v[l].x) {
            l = i;
        }
    }

    // Gift wrapping; a hull has at most n vertices, which also bounds the
    // walk should rounded turn tests ever disagree with each other.
    std::size_t p = l;
    for (std::size_t step = 0; step < n; ++step) {
        target.vertices.push_back(v[p]);
        std::size_t q = (p + 1) % n;
        for (std::size_t i = 0; i < n; ++i) {
            if (turnDirection(v[p], v[i], v[q]) == 2)
                q = i;
        }
        p = q;
        if (p == l)
            break;
    }
}

void PolygonExclusionZone::removeCollinearVertices(Polygon& polygon) const
{
    std::vector<Vertex>& v = polygon.vertices;
    if (v.size() < 2)
        return;
    std::size_t first = 0;
    std::size_t second = 0;
    if (Geometry::allPointsInLine(v, first, second)) {
        v = {v[first], v[second]};
        return;
    }
    std::vector<Vertex> kept;
    for (std::size_t i : Geometry::ringPointsOffChord(v))
        kept.push_back(v[i]);
    v = std::move(kept);
}

void PolygonExclusionZone::computeCentre(Polygon& polygon) const
{
    Utils::XYSeriesStats all;
    for (const Vertex& v : polygon.vertices)
        all.add(v.x, v.y);
    Utils::XYSeriesStats corners;
    corners.addPoint(all.minPoint());
    corners.addPoint(all.maxPoint());
    polygon.centre = corners.meanPoint();
}

void PolygonExclusionZone::buildEdges(const Polygon& polygon, std::vector<Edge>& edges) const
{
    const std::vector<Vertex>& v = polygon.vertices;
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i)
        edges.emplace_back(i == 0 ? v[n - 1] : v[i - 1], v[i]);
}

void PolygonExclusionZone::buildEdgeRectangles(const std::vector<Edge>& edges,
                                               std::vector<Polygon>& rectangles) const
{
    const double d = zoneDistance;
    for (const Edge& edge : edges) {
        const coord_struct s = toCoord(edge.start);
        const coord_struct e = toCoord(edge.end);
        const double dx = e.x - s.x;
        const double dy = e.y - s.y;
        const double len = distance(edge.start, edge.end);
        coord_struct t;
        coord_struct n;
        if (len > 0.0) {
            t = coord_struct(d * dx / len, d * dy / len);
            n = coord_struct(-d * dy / len, d * dx / len);
        } else if (edges.size() == 1) {
            // The hull of a single point: its square, as for an edge heading north.
            t = coord_struct(0.0, d);
            n = coord_struct(-d, 0.0);
        } else {
            continue;
        }
        Polygon rectangle;
        addVertex(rectangle.vertices, offsetCorner(s, n, true, t, false));
        addVertex(rectangle.vertices, offsetCorner(e, n, true, t, true));
        addVertex(rectangle.vertices, offsetCorner(e, n, false, t, true));
        addVertex(rectangle.vertices, offsetCorner(s, n, false, t, false));
        rectangles.push_back(std::move(rectangle));
    }
}

void PolygonExclusionZone::intersectRectangles(const std::vector<Polygon>& rectangles, Polygon& target) const
{
    const std::size_t count = rectangles.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::vector<Vertex>& a = rectangles[i == 0 ? count - 1 : i - 1].vertices;
        const std::vector<Vertex>& b = rectangles[i].vertices;
        for (std::size_t ja = 0; ja < a.size(); ++ja) {
            const Vertex& a1 = a[ja == 0 ? a.size() - 1 : ja - 1];
            const Vertex& a2 = a[ja];
            for (std::size_t jb = 0; jb < b.size(); ++jb) {
                const Vertex& b1 = b[jb == 0 ? b.size() - 1 : jb - 1];
                const Vertex& b2 = b[jb];
                coord_struct point(0.0, 0.0);
                const int code = Utils::segmentIntersection(toCoord(a1), toCoord(a2), toCoord(b1), toCoord(b2), point);
                if (code != Utils::SEGMENTS_APART)
                    addVertex(target.vertices, point);
            }
        }
    }
    mergeCloseVertices(target);
}

void PolygonExclusionZone::sortByBearing(Polygon& polygon) const
{
    for (Vertex& v : polygon.vertices)
        v.bearing = Utils::atan2Safe(polygon.centre.x - v.x, polygon.centre.y - v.y) * RAD_TO_DEG;
    std::sort(polygon.vertices.begin(), polygon.vertices.end(), compareBearing);
}

}  // namespace App::PEZ
