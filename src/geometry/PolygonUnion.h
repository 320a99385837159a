#pragma once

// The outline of the union of swath quadrilaterals: the full-fold perimeter of
// a 3D survey.
//
// Every swath side is cut at its crossings with the sides of the other swaths;
// the pieces form a graph whose vertices are the corners and crossing points.
// The outline is walked from the vertex nearest the lower-left corner of the
// bounding box (or, when that vertex lies inside the union, from the vertex
// of least x), always taking the leftmost way on, so it runs clockwise around
// the outside of the union, and ends where it set out: holes are left out, a pinch point is passed twice,
// and swaths not connected to the start vertex do not appear. Points in line
// with their neighbours (doubled triangle area at most 0.5 square units) are
// then removed.
//
// Plane coordinates (x easting, y northing) in one linear unit. Tolerances:
// points within 1e-10 in x and y are one vertex; no edge joins vertices within
// 0.001 in both x and y. Each crossing of two sides is computed once, in
// coordinates relative to one end of the pair, and serves both sides; a cut
// within 1e-10 of a side's end is that end exactly. So the outline of swaths
// shifted by a million units is the same outline shifted, to the rounding of
// the coordinates.
//
// Nothing is reported and nothing is thrown but a failed allocation. One
// object per computation, used by one thread.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace App::PU {

struct PolygonSide {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

struct Intersect {
    double distance = 0.0;  // from the first vertex of the side being cut
    coord_struct point;
};

// True when a's distance is the smaller.
bool compareIntersects(const Intersect& a, const Intersect& b);

struct Vertex {
    std::int32_t index = 0;
    coord_struct point;
    std::vector<std::int32_t> sides;  // edges meeting here, in creation order
};

struct Edge {
    std::int32_t index = 0;
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool used = false;  // set when the outline walk traverses the edge
};

struct Swath {
    // The corners in order around the quadrilateral, in either sense.
    Swath(const coord_struct& c0, const coord_struct& c1, const coord_struct& c2, const coord_struct& c3);

    // Appends the sides (c0, c1), (c1, c2), (c2, c3), (c3, c0) of the
    // corners' vertices.
    void buildSides();

    std::vector<coord_struct> corners;
    std::vector<PolygonSide> sides;
    std::map<std::int32_t, std::int32_t> cornerVertex;  // corner number to vertex index
};

class PolygonUnion {
public:
    PolygonUnion();

    void clear();
    // One computation per object: an earlier computation's graph stays.
    void compute(const std::vector<Swath>& swathList);
    // The outline's points in walk order, clockwise, no closing point.
    std::vector<coord_struct> outlinePoints() const;

    // The steps of the computation.
    void computeOutline();
    void registerSwathVertices();
    void splitAtIntersections();
    // -1 when there are no vertices.
    std::int32_t findStartVertex() const;
    void traceOutline(std::int32_t start);
    void removeCollinearPoints();

    std::int32_t findOrAddVertex(const coord_struct& point);
    // Extends the list with the points where the other swath's sides meet
    // the side; a side joining the same two vertices is skipped.
    void collectIntersections(const PolygonSide& side, const std::vector<PolygonSide>& otherSides,
                              std::vector<Intersect>& list) const;
    void splitSide(const PolygonSide& side, std::vector<Intersect>& list);
    void addEdge(std::int32_t a, std::int32_t b);
    // Degrees in [0, 360), clockwise from north, from vertex v along the edge.
    double edgeBearing(const Edge& edge, std::int32_t v) const;
    // bearing - reference in [0, 360).
    static double turnAngle(double reference, double bearing);

    std::vector<Swath> swaths;
    std::vector<Edge> edges;
    std::vector<Vertex> vertices;
    std::vector<std::int32_t> outline;
    std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> edgeMap;

private:
    struct CellKey {
        std::int64_t x;
        std::int64_t y;
        bool operator==(const CellKey& o) const { return x == o.x && y == o.y; }
    };
    struct CellHash {
        std::size_t operator()(const CellKey& k) const;
    };
    static CellKey cellOf(const coord_struct& p);

    // True when the straight way from the vertex to the lower-left corner of
    // the bounding box meets no edge: the vertex lies on the outside.
    bool opensToTheCorner(std::int32_t v) const;
    // The vertex of least x, of least y among those; always on the outside.
    std::int32_t leftmostVertex() const;
    // The edge at v with the smallest turn from the reference bearing (the
    // earlier on equal turns), of the free edges when arrivedBy is -1, else
    // of every edge but that one; -1 when there is none.
    std::int32_t leftmostEdge(std::int32_t v, double reference, std::int32_t arrivedBy) const;

    // Vertices by grid cell, for the lookup of findOrAddVertex.
    std::unordered_map<CellKey, std::vector<std::int32_t>, CellHash> vertexCells_;
};

}  // namespace App::PU
