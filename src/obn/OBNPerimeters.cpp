/*
 * Builds the two rings around a set of nodes. The receiver ring starts at an extreme node and goes
 * from neighbour to neighbour on the outer side until it is back at the start, then loses its
 * collinear vertices. The source ring shifts each edge of a receiver ring outward, merges the
 * points where shifted edges fold back at concave corners, and fills the gaps at convex corners
 * with arcs. Rings are stored open, with the first vertex not repeated, so loops over the edges
 * wrap their indices.
 */
#include "obn/OBNPerimeters.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>

namespace Domain {

namespace {

constexpr int MAX_WALK_STEPS = 10001;

double bearingDeg(double fromE, double fromN, double toE, double toN)
{
    // East goes first, which turns the mathematical angle into a compass bearing: a move of (10,
    // 0) gives 90. Callers take differences of bearings and fold them into one turn themselves.
    return Utils::atan2Safe(toE - fromE, toN - fromN) * RAD_TO_DEG;
}

double bearingDeg(const poly_node_struct& a, const poly_node_struct& b) { return bearingDeg(a.x, a.y, b.x, b.y); }

// Takes the easternmost node, and the southernmost of those with equal E. Every other position
// lies to the west or due north, so the first edge can start the clockwise walk with a back
// bearing of 0. Needs at least one node, since the caller indexes with the result.
std::size_t startNode(const PreplotOBNNodeVec& nodes)
{
    std::size_t start = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const PreplotOBNNode& n = nodes[i];
        const PreplotOBNNode& s = nodes[start];
        if (n.E > s.E || (n.E == s.E && n.N < s.N))
            start = i;
    }
    return start;
}

// A vertex goes when the bearing to it from its predecessor equals the
// bearing from there to its successor. After a removal the predecessor is
// tested again with its new successor, so that a run of vertices on one edge
// goes whole; then the vertices before the ring closes on its first vertex.
void dropCollinearVertices(PolyNodeVec& v)
{
    std::size_t j = 0;
    while (j + 2 < v.size()) {
        // For (0,0), (0,5), (0,10) both bearings are 0, so the middle vertex goes and j stays for
        // the next test. The comparison is exact: a vertex off the line by a rounding error stays.
        if (bearingDeg(v[j], v[j + 1]) == bearingDeg(v[j], v[j + 2]))
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        else
            ++j;
    }
    // Tests the last vertex against the edge that closes the ring. The first vertex itself is
    // never dropped.
    while (v.size() >= 3 && bearingDeg(v[v.size() - 2], v.back()) == bearingDeg(v[v.size() - 2], v.front()))
        v.pop_back();
}

}  // namespace

bool computeOBNReceiverPerimeter(PreplotPolygon& out, const PreplotOBNNodeVec& nodes, double maxReceiverDistance,
                                 std::string& errorText)
{
    out.clear();
    if (nodes.empty())
        return false;

    // One past the last index, so it matches no node and can stand for both no previous node and
    // no candidate.
    const std::size_t none = nodes.size();
    const std::size_t start = startNode(nodes);
    out.addNode(nodes[start].E, nodes[start].N);
    std::size_t current = start;
    std::size_t previous = none;
    double backBearing = 0.0;
    double minDistance = std::numeric_limits<double>::max();

    for (int steps = 0;; ++steps) {
        // The walk can circle through other nodes without meeting the start again; the limit turns
        // that into a failure.
        if (steps >= MAX_WALK_STEPS) {
            if (errorText.empty()) {
                if (maxReceiverDistance < minDistance) {
                    char text[160];
                    std::snprintf(text, sizeof text,
                                  "Unable to compute node boundary, increase Maximum Receiver Distance to value "
                                  "greater than %.0f",
                                  minDistance);
                    errorText = text;
                } else {
                    errorText = "Unable to compute node boundary";
                }
            }
            return false;
        }
        const poly_node_struct& last = out.nodes.back();
        std::size_t best = none;
        double bestTurn = 360.0;
        double bestBearing = 360.0;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            // Leaving out the previous node keeps the walk from going straight back along the edge
            // it came by.
            if (j == current || j == previous)
                continue;
            const double d = std::hypot(nodes[j].E - last.x, nodes[j].N - last.y);
            if (d < minDistance)
                minDistance = d;
            if (d > maxReceiverDistance)
                continue;
            const double beta = bearingDeg(last.x, last.y, nodes[j].E, nodes[j].N);
            // Measured clockwise from the way back. After a step west the back bearing is 90: a
            // node to the south has turn 90, one straight on 180, and one to the north 270. The
            // smallest turn is the outermost choice on a clockwise ring. One fold is enough for
            // the range of the difference.
            double turn = beta - backBearing;
            if (turn < 0.0)
                turn += 360.0;
            else if (turn > 360.0)
                turn -= 360.0;
            if (turn < 90.0)
                continue;
            // Of equal turns the first in list order wins.
            if (turn < bestTurn) {
                best = j;
                bestTurn = turn;
                bestBearing = beta;
            }
        }
        previous = current;
        // One or two nodes always end here: from the second node the only way on is the previous
        // one.
        if (best == none) {
            errorText = "Error computing OBN Receiver Polygon\nTry increasing max receiver distance parameter.";
            return false;
        }
        current = best;
        // Tested before the node is added, so the start is not repeated in the ring.
        if (current == start)
            break;
        backBearing = bestBearing - 180.0;
        out.addNode(nodes[current].E, nodes[current].N);
    }
    dropCollinearVertices(out.nodes);
    return true;
}

bool computeOBNSourcePerimeter(PreplotPolygon& out, const PreplotPolygon& receiverPerimeter, double radius,
                               double stepDeg)
{
    // Cleared before the perimeter is read, so out must be a different object from
    // receiverPerimeter.
    out.clear();
    // The left-hand normal points outward on a clockwise ring; a perimeter
    // read from a receiver file may run the other way.
    PolyNodeVec v = receiverPerimeter.nodes;
    if (Utils::isClockwise(v) == -1)
        std::reverse(v.begin(), v.end());
    const std::size_t n = v.size();

    PolyNodeVec p;
    p.reserve(2 * n);
    // The tag is the index in v of the vertex the point was shifted from. The arc step uses it to
    // find corners and their centres.
    const auto tagged = [](double e, double north, std::size_t tag) {
        poly_node_struct node(e, north);
        node.attr1 = static_cast<std::int32_t>(tag);
        return node;
    };
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + 1) % n;
        // The edge bearing less 90 degrees: an edge going north is shifted west by radius. Each
        // edge gives two points, so a square yields the tags 0,1,1,2,2,3,3,0.
        const double alpha = Utils::atan2Safe(v[k].x - v[j].x, v[k].y - v[j].y) - PI / 2.0;
        const double dE = radius * std::sin(alpha);
        const double dN = radius * std::cos(alpha);
        p.push_back(tagged(v[j].x + dE, v[j].y + dN, j));
        p.push_back(tagged(v[k].x + dE, v[k].y + dN, k));
    }

    // Concave corners make the offset edges run back on themselves: merge
    // the two points of such a turn.
    for (std::size_t pass = 0; pass < p.size(); ++pass) {
        bool merged = false;
        const std::size_t count = p.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t j = (k + 1) % count;
            const std::size_t l = (k + 2) % count;
            double delta = bearingDeg(p[k], p[j]) - bearingDeg(p[j], p[l]);
            if (delta > 360.0)
                delta -= 360.0;
            if (delta < 0.0)
                delta += 360.0;
            // A left turn from north to west gives headings 0 and 135 at the shifted corner, so
            // delta is -135, folded to 225, and the points merge. A right turn from north to east
            // gives 315 and is kept for an arc.
            if (delta > 90.0 && delta < 270.0) {
                p[j].x = (p[j].x + p[l].x) / 2.0;
                p[j].y = (p[j].y + p[l].y) / 2.0;
                // The merged point keeps the tag of p[j]. The search then restarts, as the erase
                // has moved the indices.
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(l));
                merged = true;
                break;
            }
        }
        if (!merged)
            break;
    }

    const double step = stepDeg > 1.0 ? stepDeg : 1.0;
    PolyNodeVec ring;
    const std::size_t count = p.size();
    for (std::size_t a = 0; a < count; ++a) {
        const std::size_t b = (a + 1) % count;
        ring.push_back(p[a]);
        // Different tags mean the two ends of a shifted edge, which stays straight. Equal tags
        // mean the gap at one corner, including the pair that wraps from last to first.
        if (p[a].attr1 != p[b].attr1)
            continue;
        const poly_node_struct& centre = v[static_cast<std::size_t>(p[a].attr1)];
        const double b1 = bearingDeg(centre, p[a]);
        const double b2 = bearingDeg(centre, p[b]);
        double sweep = b2 - b1;
        if (sweep > 360.0)
            sweep -= 360.0;
        if (sweep < 0.0)
            sweep += 360.0;
        if (sweep > 180.0)
            sweep -= 180.0;
        // Splits the sweep into m + 1 equal parts: 90 degrees with a step of 10 gives 9 points
        // spaced 9 degrees apart. The ends of the arc are p[a] and p[b], which the outer loop
        // adds.
        const int m = static_cast<int>(sweep / step);
        const double delta = sweep / (m + 1);
        for (int i = 1; i <= m; ++i) {
            const double angle = (b1 + i * delta) * DEG_TO_RAD;
            ring.emplace_back(centre.x + radius * std::sin(angle), centre.y + radius * std::cos(angle));
        }
    }
    // A vertex in line with its neighbours in a perimeter read from a file
    // gives its offset point twice: one point each, no zero-length edge.
    const auto same = [](const poly_node_struct& a, const poly_node_struct& b) { return a.x == b.x && a.y == b.y; };
    ring.erase(std::unique(ring.begin(), ring.end(), same), ring.end());
    // std::unique compares only adjacent entries, so the pair across the closing edge is handled
    // here. One point is left if all coincide.
    while (ring.size() > 1 && same(ring.back(), ring.front()))
        ring.pop_back();
    out = PreplotPolygon();
    out.nodes = std::move(ring);
    return true;
}

}  // namespace Domain
