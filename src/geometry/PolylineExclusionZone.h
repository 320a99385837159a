#pragma once

// The exclusion corridor within a distance of a polyline (a pipeline or a
// cable).
//
// Every polyline segment gets a rectangle twice the distance wide that
// reaches the distance beyond both of its ends (the segment's left offset,
// forward, and right offset, backward, as edges); the corridor is the outer
// ring of the union of those rectangles (GEOS), clockwise, starting at the
// corner behind and to the left of the first point. It follows every bend,
// covers a line that turns back on itself or returns to an earlier point,
// and keeps the outside of a closed line (the inside of the ring of a closed
// or self-crossing line, a hole of the union, belongs to the corridor).
//
// Plane coordinates (x easting, y northing) in one linear unit; the distance
// in the same unit. Tolerances: a point closer than 0.01 in both x and y to
// the point before it is merged into it; a point within 0.001 of the chord of
// its neighbours is in line and dropped, on the polyline and on the ring, so
// every point within the distance of the polyline lies in the corridor to
// within 0.001. Fewer than two distinct points, or a distance that is not
// positive, give an empty corridor.
//
// Nothing is reported and nothing is thrown. Each computation makes its own
// GEOS context; one object per thread.

#include "foundation/AppDefinitions.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/DirectedEdge.h"

#include <vector>

namespace App::PLEZ {

struct Vertex {
    double x = 0.0;
    double y = 0.0;

    Vertex() = default;
    Vertex(double xValue, double yValue) : x(xValue), y(yValue) {}
    explicit Vertex(const coord_struct& p) : x(p.x), y(p.y) {}
};

using Edge = Geometry::DirectedEdge<Vertex>;

// An open path.
struct Polyline {
    std::vector<Vertex> vertices;
};

// A closed ring without a repeated closing vertex.
struct Polygon {
    std::vector<Vertex> vertices;
    coord_struct centre;  // stays (0, 0)
};

class PolylineExclusionZone {
public:
    explicit PolylineExclusionZone(double zoneDistance);

    // Computes every field below from the polyline; the result is
    // corridorPolygon. May be called again; each call starts afresh.
    void compute(const Polyline& polyline);

    // The steps of compute; zoneDistance is the only member they read.
    void mergeClosePoints(std::vector<Vertex>& points) const;
    // closed: the points form a ring, so the first and the last are tested
    // too; an open line keeps its ends.
    void removeCollinearPoints(std::vector<Vertex>& points, bool closed) const;
    // The left offsets of the segments in path order, and the right offsets
    // from the end back to the start.
    void buildCorridorEdges(const Polyline& polyline, std::vector<Edge>& forward, std::vector<Edge>& backward) const;
    // Replaces the polygon's vertices with the outer ring of the union of
    // the segments' rectangles (forward edge i with backward edge m - 1 - i).
    void uniteCorridorRectangles(const std::vector<Edge>& forward, const std::vector<Edge>& backward,
                                 Polygon& polygon) const;

    Polyline inputPolyline;
    Polygon corridorPolygon;
    std::vector<Edge> forwardEdges;
    std::vector<Edge> backwardEdges;
    double zoneDistance = 0.0;
};

// Replaces the vertices with one per node (x, y), in node order.
void fromPreplotPolygon(std::vector<Vertex>& vertices, const PolyNodeVec& nodes);
// One node per vertex (x, y; the rest 0), no closing node.
PolyNodeVec toPolyNodes(const std::vector<Vertex>& vertices);

}  // namespace App::PLEZ
