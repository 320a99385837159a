/*
 * Looks for places where a closed ring meets itself, words them as a warning, and tests whether
 * two ring areas touch. Rings are first reduced to the positions of their distinct nodes, and
 * those positions still index the caller's ring, so results name the caller's nodes. The crossing
 * search asks GEOS whether the whole ring is simple and compares edges through a spatial index
 * when the answer is not a clear yes. The warning functions build on that search and pass an empty
 * text on as no warning.
 */
#include "geometry/RingCrossings.h"

#include "foundation/NumberFormat.h"
#include "geometry/GeosContext.h"
#include "projectdb/PreplotPolygon.h"

#include <algorithm>
#include <utility>

namespace App::Geometry {

namespace {

// Positions of the nodes that differ from the node before them, the ring
// closed: the last is dropped while it repeats the first.
std::vector<std::size_t> distinctNodes(const PolyNodeVec& ring)
{
    // Exact comparison: nodes that differ in the last digit stay separate and form a very short
    // edge.
    const auto same = [&ring](std::size_t a, std::size_t b) {
        return ring[a].x == ring[b].x && ring[a].y == ring[b].y;
    };
    std::vector<std::size_t> kept;
    kept.reserve(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (kept.empty() || !same(kept.back(), i))
            kept.push_back(i);
    // For nodes A, B, C, C, A the loop above keeps positions 0, 1, 2 and 4; position 4 repeats A
    // and goes, leaving 0, 1 and 2.
    while (kept.size() > 1 && same(kept.back(), kept.front()))
        kept.pop_back();
    return kept;
}

// The coordinates of the nodes at the positions, closed with the first
// again at the end when asked; null when GEOS refuses them.
GEOSCoordSequence* makeSequence(GEOSContextHandle_t h, const PolyNodeVec& ring, const std::vector<std::size_t>& nodes,
                                bool closed)
{
    const auto count = static_cast<unsigned>(nodes.size() + (closed ? 1 : 0));
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, count, 2);
    if (sequence == nullptr)
        return nullptr;
    for (unsigned k = 0; k < count; ++k) {
        // The modulo supplies the closing node: with three nodes and closed set, k = 3 reads
        // nodes[0] again.
        const poly_node_struct& node = ring[nodes[k % nodes.size()]];
        GEOSCoordSeq_setXY_r(h, sequence, k, node.x, node.y);
    }
    return sequence;
}

// GEOS takes over the sequence when it makes the line, so the caller has just the returned
// geometry to own.
GEOSGeometry* makeLine(GEOSContextHandle_t h, const PolyNodeVec& ring, const std::vector<std::size_t>& nodes,
                       bool closed)
{
    GEOSCoordSequence* sequence = makeSequence(h, ring, nodes, closed);
    return sequence == nullptr ? nullptr : GEOSGeom_createLineString_r(h, sequence);
}

GEOSGeometry* makePolygon(GEOSContextHandle_t h, const PolyNodeVec& ring, const std::vector<std::size_t>& nodes)
{
    GEOSCoordSequence* sequence = makeSequence(h, ring, nodes, true);
    GEOSGeometry* shell = sequence == nullptr ? nullptr : GEOSGeom_createLinearRing_r(h, sequence);
    return shell == nullptr ? nullptr : GEOSGeom_createPolygon_r(h, shell, nullptr, 0);
}

// The first coordinate of a point or line string.
bool firstCoordinate(GEOSContextHandle_t h, const GEOSGeometry* g, double& x, double& y)
{
    const int type = GEOSGeomTypeId_r(h, g);
    // Collections have no coordinate sequence of their own. Two straight edges meet in a point or
    // in a shared stretch, and for a stretch the result is one of its ends.
    if (type != GEOS_POINT && type != GEOS_LINESTRING)
        return false;
    const GEOSCoordSequence* sequence = GEOSGeom_getCoordSeq_r(h, g);
    return sequence != nullptr && GEOSCoordSeq_getXY_r(h, sequence, 0, &x, &y) != 0;
}

struct Candidates {
    std::size_t from = 0;  // only edges after this one
    std::vector<std::size_t> edges;
};

// Called by the tree for edges whose boxes meet the queried one. Keeping the higher numbers alone
// means an edge is not tested against itself and a pair comes up once.
void collect(void* item, void* userdata)
{
    auto* candidates = static_cast<Candidates*>(userdata);
    const std::size_t edge = *static_cast<const std::size_t*>(item);
    if (edge > candidates->from)
        candidates->edges.push_back(edge);
}

}  // namespace

std::vector<RingCrossing> ringCrossings(const PolyNodeVec& ring, std::size_t limit)
{
    std::vector<RingCrossing> found;
    const std::vector<std::size_t> nodes = distinctNodes(ring);
    const std::size_t n = nodes.size();
    if (n < 3 || limit == 0)
        return found;
    GeosContext geos;
    GEOSContextHandle_t h = geos.handle();
    const GeosContext::Geometry whole = geos.own(makeLine(h, ring, nodes, true));
    // GEOS answers 1 for simple, 0 for not simple and 2 for an error, so an error, like a line
    // that could not be made, leads on to the edge search.
    if (whole && GEOSisSimple_r(h, whole.get()) == 1)
        return found;

    // Edge k joins nodes[k] and nodes[k + 1]; the tree finds the edges whose
    // boxes meet its box, the exact test tells.
    std::vector<GeosContext::Geometry> edges;
    edges.reserve(n);
    // The last edge wraps round: with four nodes, edge 3 joins nodes[3] and nodes[0].
    for (std::size_t k = 0; k < n; ++k)
        edges.push_back(geos.own(makeLine(h, ring, {nodes[k], nodes[(k + 1) % n]}, false)));
    if (std::any_of(edges.begin(), edges.end(), [](const GeosContext::Geometry& g) { return !g; }))
        return found;
    // Sized before the inserts because the tree keeps pointers to these elements; growing the
    // vector later would leave them dangling.
    std::vector<std::size_t> ids(n);
    GEOSSTRtree* tree = GEOSSTRtree_create_r(h, 10);
    if (tree == nullptr)
        return found;
    for (std::size_t k = 0; k < n; ++k) {
        ids[k] = k;
        GEOSSTRtree_insert_r(h, tree, edges[k].get(), &ids[k]);
    }
    for (std::size_t k = 0; k < n && found.size() < limit; ++k) {
        Candidates candidates;
        candidates.from = k;
        GEOSSTRtree_query_r(h, tree, edges[k].get(), collect, &candidates);
        // The tree hands out candidates in no promised order; sorting gives the edge order the
        // limit relies on to keep the first crossings.
        std::sort(candidates.edges.begin(), candidates.edges.end());
        for (const std::size_t j : candidates.edges) {
            // Anything but 1 is passed over, which includes the error value 2.
            if (GEOSIntersects_r(h, edges[k].get(), edges[j].get()) != 1)
                continue;
            const GeosContext::Geometry common = geos.own(GEOSIntersection_r(h, edges[k].get(), edges[j].get()));
            if (!common)
                continue;
            // Neighbours always share their node; only an overlap counts.
            const bool neighbours = j == k + 1 || (k == 0 && j == n - 1);
            // With four edges the neighbours are 0-1, 1-2, 2-3 and 0-3. If such a pair shares a
            // mere point, that is their common node; a spike doubling back gives a line instead
            // and is reported.
            if (neighbours && GEOSGeomTypeId_r(h, common.get()) == GEOS_POINT)
                continue;
            RingCrossing crossing{nodes[k], nodes[(k + 1) % n], nodes[j], nodes[(j + 1) % n], 0.0, 0.0};
            if (!firstCoordinate(h, common.get(), crossing.x, crossing.y)) {
                crossing.x = ring[nodes[j]].x;
                crossing.y = ring[nodes[j]].y;
            }
            found.push_back(crossing);
            if (found.size() == limit)
                break;
        }
    }
    // The tree is released by hand and borrows edges and ids, so it has to go before they do; a
    // return added inside the loop would have to release it as well.
    GEOSSTRtree_destroy_r(h, tree);
    return found;
}

std::string perimeterCrossingWarning(const std::string& what, const std::string& path, const PolyNodeVec& ring)
{
    constexpr std::size_t NAMED = 3;
    // Asking for one more than will be named shows whether to write "and more" without searching
    // out the remaining crossings.
    const std::vector<RingCrossing> crossings = ringCrossings(ring, NAMED + 1);
    if (crossings.empty())
        return {};
    const auto edge = [](std::size_t from, std::size_t to) {
        return std::to_string(from + 1) + "-" + std::to_string(to + 1);
    };
    std::string text = path.empty() ? std::string() : "File: " + path + "\n";
    text += what + " crosses itself: ";
    for (std::size_t k = 0; k < crossings.size() && k < NAMED; ++k) {
        // For nodes (0, 0), (10, 10), (10, 0), (0, 10) the first and third edges meet at (5, 5),
        // giving positions 0, 1, 2, 3 and the text "edges 1-2 and 3-4 cross at E 5.00 N 5.00".
        const RingCrossing& c = crossings[k];
        text += (k == 0 ? "edges " : "; edges ") + edge(c.firstFrom, c.firstTo) + " and " +
                edge(c.secondFrom, c.secondTo) + " cross at E " + Utils::formatFixed(c.x, 2) + " N " +
                Utils::formatFixed(c.y, 2);
    }
    if (crossings.size() > NAMED)
        text += "; and more";
    return text + ". Check the order of its nodes.";
}

void warnOfCrossings(ModuleErrorHandler& handler, std::int32_t polygonType, const std::string& path,
                     const PolyNodeVec& ring)
{
    std::string warning = perimeterCrossingWarning(polygonTypeName(polygonType), path, ring);
    if (!warning.empty())
        handler.addWarning(std::move(warning));
}

bool ringsMeet(const PolyNodeVec& a, const PolyNodeVec& b)
{
    const std::vector<std::size_t> nodesA = distinctNodes(a);
    const std::vector<std::size_t> nodesB = distinctNodes(b);
    if (nodesA.size() < 3 || nodesB.size() < 3)
        return true;
    GeosContext geos;
    // Polygons rather than lines, so that a ring lying wholly inside the other also counts as
    // meeting it.
    const GeosContext::Geometry polygonA = geos.own(makePolygon(geos.handle(), a, nodesA));
    const GeosContext::Geometry polygonB = geos.own(makePolygon(geos.handle(), b, nodesB));
    if (!polygonA || !polygonB)
        return true;
    // An error gives 2, which the comparison with 0 turns into true.
    return GEOSIntersects_r(geos.handle(), polygonA.get(), polygonB.get()) != 0;
}

}  // namespace App::Geometry
