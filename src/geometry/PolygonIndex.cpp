#include "geometry/PolygonIndex.h"

#include <cmath>
#include <limits>

namespace App {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
// Coordinates beyond this are tested edge by edge: the bounds below on the
// rounding of the per-edge steps hold well inside it.
constexpr double LARGEST_INDEXED = 1e100;

// How far beyond a coordinate an edge must lie for the tests to leave it
// out: far more than the 1e-8 within which they take a coordinate as the
// point's, and than the rounding of v.
double margin(double v)
{
    return 1e-6 + 1e-14 * std::abs(v);
}

bool usable(double v)
{
    return std::isfinite(v) && std::abs(v) <= LARGEST_INDEXED;
}

bool usable(const poly_node_struct& p)
{
    return usable(p.x) && usable(p.y);
}

}  // namespace

IndexedPolygon::IndexedPolygon(const PolyNodeVec& ring, PolygonSearch search) : ring_(ring)
{
    if (ring_.empty())
        return;
    bounds_ = {ring_.front().x, ring_.front().y, ring_.front().x, ring_.front().y};
    bool allUsable = true;
    std::vector<PlaneBox> boxes;
    boxes.reserve(ring_.size());
    for (std::size_t j = 0; j < ring_.size(); ++j) {
        const poly_node_struct& p = edgeStart(j);
        const poly_node_struct& q = ring_[j];
        allUsable = allUsable && usable(q);
        boxes.push_back({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
        bounds_.add(boxes.back());
        // As the crossing test computes an edge's larger side.
        largestEdgeSide_ = std::max(largestEdgeSide_, std::max(std::abs(q.x - p.x), std::abs(q.y - p.y)));
    }
    linear_ = search == PolygonSearch::Linear || !allUsable;
    if (!linear_)
        edges_ = PackedBoxTree(boxes, PackedBoxTree::Packing::ByNorthing);
}

int IndexedPolygon::pointInPolygon(const poly_node_struct& point) const
{
    if (linear_ || !usable(point))
        return Utils::pointInPolygon(point, ring_);
    // The edges that cross the point's horizontal are counted on one side
    // of it, the side with less of the ring; those on the other side are
    // told by the parity of each kind, which over the ring is even.
    const bool rightSide = bounds_.maxX - point.x < point.x - bounds_.minX;
    const double mx = margin(point.x);
    const double my = margin(point.y);
    const PlaneBox strip{rightSide ? point.x - mx : -INF, point.y - my, rightSide ? INF : point.x + mx, point.y + my};
    int upRight = 0;    // straddling up, crossing right of the point
    int downLeft = 0;   // straddling down, crossing left of it
    int upLeft = 0;     // straddling up, not crossing right of it
    int downRight = 0;  // straddling down, not crossing left of it
    bool onVertex = false;
    edges_.search(strip, [&](std::uint32_t j) {
        const Utils::EdgeRayHit hit = Utils::edgeRayHit(point, edgeStart(j), ring_[j]);
        if (hit.onVertex) {
            onVertex = true;
            return false;
        }
        if (hit.straddlesUp) {
            if (hit.crossingX > 0.0)
                ++upRight;
            else
                ++upLeft;
        }
        if (hit.straddlesDown) {
            if (hit.crossingX < 0.0)
                ++downLeft;
            else
                ++downRight;
        }
        return true;
    });
    if (onVertex)
        return Utils::POINT_ON_VERTEX;
    // The parities of the whole ring's counts right of and left of the point.
    const int right = (rightSide ? upRight : upLeft) % 2;
    const int left = (rightSide ? downRight : downLeft) % 2;
    if (right != left)
        return Utils::POINT_ON_EDGE;
    return right == 1 ? Utils::POINT_INSIDE : Utils::POINT_OUTSIDE;
}

int IndexedPolygon::crossingCode(const poly_node_struct& a, const poly_node_struct& b) const
{
    if (linear_ || !usable(a) || !usable(b))
        return Utils::segmentCrossingCode(a, b, ring_);
    const double span = std::max(std::max(a.x, b.x) - std::min(a.x, b.x), std::max(a.y, b.y) - std::min(a.y, b.y));
    // No edge's pad is larger than the largest edge's.
    const double pad = Utils::segmentEdgePad(span, largestEdgeSide_);
    const PlaneBox near{std::min(a.x, b.x) - pad, std::min(a.y, b.y) - pad, std::max(a.x, b.x) + pad,
                        std::max(a.y, b.y) + pad};
    int result = 0;
    edges_.search(near, [&](std::uint32_t j) {
        const int code = Utils::segmentEdgeCode(a, b, span, edgeStart(j), ring_[j]);
        result = std::max(result, code);
        return code != 2;
    });
    return result;
}

IndexedPolygonSet::IndexedPolygonSet(const PreplotPolygonVec& polygons, PolygonSearch search)
    : linear_(search == PolygonSearch::Linear)
{
    polygons_.reserve(polygons.size());
    std::vector<PlaneBox> boxes;
    for (const PreplotPolygon& polygon : polygons) {
        polygons_.emplace_back(polygon.nodes, search);
        const IndexedPolygon& indexed = polygons_.back();
        // An empty ring, or one tested edge by edge, is a candidate for
        // every point.
        if (indexed.ring().empty() || !indexed.isIndexed())
            boxes.push_back({-INF, -INF, INF, INF});
        else
            boxes.push_back(indexed.bounds());
    }
    if (!linear_)
        boxes_ = PackedBoxTree(boxes, PackedBoxTree::Packing::Tiles);
}

int IndexedPolygonSet::firstHolding(std::initializer_list<const poly_node_struct*> points) const
{
    if (linear_) {
        for (std::size_t k = 0; k < polygons_.size(); ++k)
            for (const poly_node_struct* p : points)
                if (polygons_[k].isInside(*p))
                    return static_cast<int>(k);
        return -1;
    }
    // A point is inside only within its polygon's box (by the margin of the
    // ray test): the first polygon in the list whose box holds a point and
    // that has it inside.
    int first = -1;
    for (const poly_node_struct* p : points) {
        if (!usable(*p)) {
            for (std::size_t k = 0; k < polygons_.size() && (first < 0 || static_cast<int>(k) < first); ++k)
                if (polygons_[k].isInside(*p))
                    first = static_cast<int>(k);
            continue;
        }
        const double mx = margin(p->x);
        const double my = margin(p->y);
        boxes_.search({p->x - mx, p->y - my, p->x + mx, p->y + my}, [&](std::uint32_t k) {
            if ((first < 0 || static_cast<int>(k) < first) && polygons_[k].isInside(*p))
                first = static_cast<int>(k);
            return true;
        });
    }
    return first;
}

}  // namespace App
