#pragma once

// The point-in-polygon and segment-crossing tests of polygon rings
// (Utils::pointInPolygon, Utils::segmentCrossingCode) answered through an
// index of each ring's edges, for rings tested many times over: a preplot
// walk tests the survey and every exclusion perimeter at each shot-point
// step, and a perimeter may hold hundreds of thousands of vertices.
//
// A test visits only the edges whose boxes come near the point's
// horizontal, on one side of the point, or near the segment's box (a
// PackedBoxTree of the edges), and runs on them the same per-edge steps as
// the test of the whole ring (Utils::edgeRayHit, Utils::segmentEdgeCode):
// the answers are the same as the whole ring's, on every input. The edges
// left out are those that cannot change the answer: an edge wholly above
// or below the point's horizontal (beyond 1e-6 plus 1e-14 of the
// coordinate, far more than the 1e-8 within which the test takes a
// coordinate as the point's) adds nothing, and the edges that cross the
// horizontal on the far side are counted through the parity: every closed
// ring crosses it an even number of times. A test costs about the log of
// the edge count plus the edges that meet the horizontal on the near side
// or the segment's box. A ring with a coordinate that is not finite or
// beyond 1e100 is tested edge by edge, as is every ring indexed with
// PolygonSearch::Linear: the named way of turning the index off, for
// comparing both.
//
// Each object copies the rings it is built from; the tests are const and may
// run on several threads at once.

#include "foundation/PlaneGeometry.h"
#include "geometry/PackedBoxTree.h"
#include "projectdb/PreplotPolygon.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace App {

enum class PolygonSearch {
    Indexed,  // through the index of the edges
    Linear,   // edge by edge, as Utils::pointInPolygon does
};

class IndexedPolygon {
public:
    explicit IndexedPolygon(const PolyNodeVec& ring, PolygonSearch search = PolygonSearch::Indexed);

    // Utils::pointInPolygon(point, ring): POINT_INSIDE, POINT_OUTSIDE,
    // POINT_ON_VERTEX or POINT_ON_EDGE.
    int pointInPolygon(const poly_node_struct& point) const;
    bool isInside(const poly_node_struct& point) const { return pointInPolygon(point) == Utils::POINT_INSIDE; }
    // Utils::segmentCrossingCode(a, b, ring): 0 no contact, 1 touching, 2
    // crossing.
    int crossingCode(const poly_node_struct& a, const poly_node_struct& b) const;

    const PolyNodeVec& ring() const { return ring_; }
    // The box of the ring's vertices; meaningless for an empty ring.
    const PlaneBox& bounds() const { return bounds_; }
    bool isIndexed() const { return !linear_; }

private:
    // Edge j runs from vertex j - 1 (the last for j = 0) to vertex j.
    const poly_node_struct& edgeStart(std::size_t j) const { return ring_[j == 0 ? ring_.size() - 1 : j - 1]; }

    PolyNodeVec ring_;
    PackedBoxTree edges_;
    PlaneBox bounds_;
    double largestEdgeSide_ = 0.0;
    bool linear_ = true;
};

// An ordered list of polygons, with an index of their boxes: which of them
// holds a point inside.
class IndexedPolygonSet {
public:
    IndexedPolygonSet() = default;
    IndexedPolygonSet(const PreplotPolygonVec& polygons, PolygonSearch search = PolygonSearch::Indexed);

    // The position of the first polygon of the list that has one of the
    // points inside (Utils::POINT_INSIDE); -1 when none has.
    int firstHolding(std::initializer_list<const poly_node_struct*> points) const;
    bool anyHolds(std::initializer_list<const poly_node_struct*> points) const { return firstHolding(points) >= 0; }
    std::size_t size() const { return polygons_.size(); }

private:
    std::vector<IndexedPolygon> polygons_;
    PackedBoxTree boxes_;
    bool linear_ = true;
};

}  // namespace App
