#pragma once

// The exclusion zone within a distance of an obstruction polygon.
//
// The obstruction is replaced by its convex hull; a rectangle of half-width d
// with square ends reaching d beyond both ends is laid along every hull edge;
// the points where neighbouring rectangles meet are collected, and their
// convex hull, ordered clockwise by bearing from its centre, is the zone.
// Where the hull turns by at most 90 degrees the zone has one corner; at
// sharper turns the square ends cut that corner off.
//
// Plane coordinates (x easting, y northing) in one linear unit; the distance
// in the same unit. Tolerances: vertices closer than 0.01 in both x and y are
// merged (the first stays); a vertex within 0.001 of the chord of its
// neighbours is in line and dropped; turn directions are rounded to 9
// decimals. Every point within the distance of the obstruction lies in the
// zone, to within 0.001 of the distance where in-line vertices were dropped.
// Degenerate obstructions: a hull whose vertices are all in line becomes the
// segment between its two extreme vertices and gives the square-ended
// rectangle around it; a single point gives the square of half-side d; no
// point gives an empty zone.
//
// Nothing is reported and nothing is thrown. One object per thread.

#include "foundation/AppDefinitions.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/DirectedEdge.h"
#include "projectdb/PreplotPolygon.h"

#include <vector>

namespace App::PEZ {

struct Vertex {
    double x = 0.0;
    double y = 0.0;
    double bearing = 0.0;  // degrees; written only by the bearing sort

    Vertex() = default;
    Vertex(double xValue, double yValue) : x(xValue), y(yValue) {}
    explicit Vertex(const coord_struct& p) : x(p.x), y(p.y) {}
};

using Edge = Geometry::DirectedEdge<Vertex>;

// A closed ring without a repeated closing vertex.
struct Polygon {
    std::vector<Vertex> vertices;
    coord_struct centre;  // written by computeCentre
    // Carried with the polygon; nothing here reads or fills them.
    PolyNodeVec nodes;
    PolyNodeVec adjustedNodes;
};

class PolygonExclusionZone {
public:
    PolygonExclusionZone(double zoneDistance, bool constructionFlag);

    // Computes every field below from the obstruction; the result is
    // zonePolygon. May be called again; each call starts afresh.
    void compute(const Polygon& obstruction);

    // The steps of compute; zoneDistance is the only member they read.
    void mergeCloseVertices(Polygon& polygon) const;
    // Appends the hull of the source's vertices, counter-clockwise from the
    // vertex of least x (least y among equal x); the hull of one or two
    // points is those points.
    void convexHull(const Polygon& source, Polygon& target) const;
    void removeCollinearVertices(Polygon& polygon) const;
    // The middle of the bounding box.
    void computeCentre(Polygon& polygon) const;
    // The closing edge first, then the edges in vertex order.
    void buildEdges(const Polygon& polygon, std::vector<Edge>& edges) const;
    void buildEdgeRectangles(const std::vector<Edge>& edges, std::vector<Polygon>& rectangles) const;
    void intersectRectangles(const std::vector<Polygon>& rectangles, Polygon& target) const;
    // Clockwise from the first vertex after due north, seen from the centre.
    void sortByBearing(Polygon& polygon) const;

    Polygon inputPolygon;
    Polygon hullPolygon;
    Polygon zonePolygon;
    std::vector<Edge> hullEdges;
    std::vector<Polygon> edgeRectangles;
    double zoneDistance = 0.0;
    bool constructionFlag = false;  // kept, not read
};

// 1 when p, q, r turns clockwise, 2 counter-clockwise, 0 when the cross
// product rounded to 9 decimals is 0.
int turnDirection(const Vertex& p, const Vertex& q, const Vertex& r);
double distance(const Vertex& a, const Vertex& b);
bool compareBearing(const Vertex& a, const Vertex& b);
void addVertex(std::vector<Vertex>& vertices, const coord_struct& point);
// Replaces the vertices with one per node of the polygon's nodes (not its
// adjusted nodes), in node order.
void fromPreplotPolygon(std::vector<Vertex>& vertices, const PreplotPolygon& polygon);
// One node per vertex (x, y; the rest 0), no closing node.
PolyNodeVec toPolyNodes(const std::vector<Vertex>& vertices);

}  // namespace App::PEZ
