/*
 * Turns a list of swath quadrilaterals into a graph of cut sides and walks that graph's outer
 * boundary. compute copies the swaths, and computeOutline then runs the steps in a fixed order:
 * corners become vertices, sides are cut into edges, a start is chosen, the walk fills the
 * outline, and points in line are dropped. Each step reads what the earlier ones left in the
 * shared vertices and edges. Vertices, edges and sides refer to each other by index, so the
 * references survive the growth of the vectors.
 */
#include "geometry/PolygonUnion.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SeriesStats.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace App::PU {

namespace {

// Compared on x and y separately, so a piece spanning 0.0009 in both is dropped although it is
// about 0.0013 long.
constexpr double kNoEdge = 0.001;
// Grid cell of the vertex lookup, far wider than the vertex identity 1e-10.
constexpr double kCell = 1e-6;
// Swaths whose boxes are farther apart than this cannot meet.
constexpr double kBoxMargin = 1e-6;

// Exact comparison: equal points are not less either way, so cutSides leaves such a pair
// unswapped.
bool lexLess(const coord_struct& a, const coord_struct& b)
{
    return std::tie(a.x, a.y) < std::tie(b.x, b.y);
}

// The point where segments p1-p2 and p3-p4 meet, with the result codes of
// Utils::segmentIntersection. The pair is put in one canonical form first
// (each segment from its lexically lower end, the lower segment first,
// coordinates relative to its first end), so that a crossing comes out as
// the same double whichever side is being cut, and whichever swaths the two
// sides belong to; near the end of a side the cut is that end exactly.
// Collinear overlaps keep the order of the call: the point is then a copy of
// one of the ends.
int cutSides(const coord_struct& p1, const coord_struct& p2, const coord_struct& p3, const coord_struct& p4,
             coord_struct& out)
{
    std::pair<coord_struct, coord_struct> s(p1, p2);
    std::pair<coord_struct, coord_struct> t(p3, p4);
    if (lexLess(s.second, s.first))
        std::swap(s.first, s.second);
    if (lexLess(t.second, t.first))
        std::swap(t.first, t.second);
    // All four coordinates are compared because the two segments may share their lower end; the
    // upper end then decides which goes first.
    if (std::tie(t.first.x, t.first.y, t.second.x, t.second.y) < std::tie(s.first.x, s.first.y, s.second.x, s.second.y))
        std::swap(s, t);

    const coord_struct origin = s.first;
    const coord_struct ends[4] = {s.first, s.second, t.first, t.second};
    coord_struct local[4];
    for (int k = 0; k < 4; ++k)
        local[k] = coord_struct(ends[k].x - origin.x, ends[k].y - origin.y);

    coord_struct point;
    const int code = Utils::segmentIntersection(local[0], local[1], local[2], local[3], point);
    if (code == Utils::SEGMENTS_APART)
        return code;
    // The overlap is taken from the caller's points, not the sorted or shifted ones: its result is
    // a copy of an end and needs no shift back.
    if (code == Utils::SEGMENTS_OVERLAP)
        return Utils::collinearOverlap(p1, p2, p3, p4, out);
    // Returning the stored end instead of point plus origin avoids a rounding that could differ
    // from the corner's own double. When ends of both segments match, the canonical first
    // segment's end is used.
    for (int k = 0; k < 4; ++k) {
        if (App::coordsNearlyEqual(point, local[k])) {
            out = ends[k];
            return code;
        }
    }
    out = coord_struct(point.x + origin.x, point.y + origin.y);
    return code;
}

struct Box {
    double minX, maxX, minY, maxY;
};

// Needs at least one point, since the first one seeds the box.
Box boxOf(const std::vector<coord_struct>& points)
{
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const coord_struct& p : points) {
        b.minX = std::min(b.minX, p.x);
        b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

bool boxesMeet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX + kBoxMargin && b.minX <= a.maxX + kBoxMargin && a.minY <= b.maxY + kBoxMargin
        && b.minY <= a.maxY + kBoxMargin;
}

}  // namespace

bool compareIntersects(const Intersect& a, const Intersect& b)
{
    return a.distance < b.distance;
}

Swath::Swath(const coord_struct& c0, const coord_struct& c1, const coord_struct& c2, const coord_struct& c3)
    : corners{c0, c1, c2, c3}
{
}

// The corners must be registered first: reading a missing corner number from the map would insert
// vertex 0. A second call would append the four sides again.
void Swath::buildSides()
{
    for (std::int32_t k = 0; k < 4; ++k)
        sides.push_back(PolygonSide{cornerVertex[k], cornerVertex[(k + 1) % 4]});
}

std::size_t PolygonUnion::CellHash::operator()(const CellKey& k) const
{
    // Multiplying one hash breaks the symmetry: a plain xor would give cells (3, 5) and (5, 3) the
    // same value, and every cell with x equal to y the value 0.
    return std::hash<std::int64_t>()(k.x) ^ (std::hash<std::int64_t>()(k.y) * 0x9e3779b97f4a7c15ULL);
}

PolygonUnion::CellKey PolygonUnion::cellOf(const coord_struct& p)
{
    // Rounding down keeps the cells equally wide across zero: -0.5 of a cell goes to cell -1,
    // where truncation would put it in cell 0 with +0.5. The quotient must fit 64 bits, which
    // limits coordinates to about 9.2e12.
    return CellKey{static_cast<std::int64_t>(std::floor(p.x / kCell)),
                   static_cast<std::int64_t>(std::floor(p.y / kCell))};
}

PolygonUnion::PolygonUnion()
{
    clear();
}

void PolygonUnion::clear()
{
    swaths.clear();
    edges.clear();
    vertices.clear();
    outline.clear();
    edgeMap.clear();
    // Must be emptied together with vertices, since it holds indices into them.
    vertexCells_.clear();
}

void PolygonUnion::compute(const std::vector<Swath>& swathList)
{
    // A copy is needed because the later steps write corner vertices and sides into each swath.
    swaths = swathList;
    computeOutline();
}

std::vector<coord_struct> PolygonUnion::outlinePoints() const
{
    std::vector<coord_struct> points;
    points.reserve(outline.size());
    for (std::int32_t v : outline)
        points.push_back(vertices[static_cast<std::size_t>(v)].point);
    return points;
}

void PolygonUnion::computeOutline()
{
    registerSwathVertices();
    splitAtIntersections();
    std::int32_t start = findStartVertex();
    if (start < 0)
        return;
    // The vertex nearest the corner can lie inside a swath (a small swath
    // within a large one tilted across the corner); the walk must start on
    // the outside.
    if (!opensToTheCorner(start))
        start = leftmostVertex();
    traceOutline(start);
    removeCollinearPoints();
}

// Corners of different swaths that coincide receive the same vertex index, which is what joins
// neighbouring swaths into one connected graph.
void PolygonUnion::registerSwathVertices()
{
    for (Swath& swath : swaths) {
        for (std::size_t k = 0; k < swath.corners.size(); ++k)
            swath.cornerVertex[static_cast<std::int32_t>(k)] = findOrAddVertex(swath.corners[k]);
        swath.buildSides();
    }
}

std::int32_t PolygonUnion::findOrAddVertex(const coord_struct& point)
{
    // Every vertex within 1e-10 lies in this cell or a neighbouring one.
    const CellKey cell = cellOf(point);
    std::int32_t found = -1;
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto it = vertexCells_.find(CellKey{cell.x + dx, cell.y + dy});
            if (it == vertexCells_.end())
                continue;
            for (std::int32_t v : it->second) {
                // Among several matches the highest index wins, so the answer does not depend on
                // the order in which the cells are visited.
                if (v > found && App::coordsNearlyEqual(vertices[static_cast<std::size_t>(v)].point, point))
                    found = v;
            }
        }
    }
    if (found >= 0)
        return found;

    Vertex vertex;
    // The index must equal the position in vertices, as all lookups rely on it. The append may
    // move the storage, so no caller may hold a reference into vertices across this call.
    vertex.index = static_cast<std::int32_t>(vertices.size());
    vertex.point = point;
    vertices.push_back(vertex);
    vertexCells_[cell].push_back(vertex.index);
    return vertex.index;
}

// Each crossing is found twice, once from either side; cutSides gives the same point both times,
// so both sides are cut at one vertex. The box test spares distant swaths the sixteen side pairs.
void PolygonUnion::splitAtIntersections()
{
    std::vector<Box> boxes;
    boxes.reserve(swaths.size());
    for (const Swath& swath : swaths)
        boxes.push_back(boxOf(swath.corners));

    for (std::size_t i = 0; i < swaths.size(); ++i) {
        for (const PolygonSide& side : swaths[i].sides) {
            std::vector<Intersect> list;
            for (std::size_t k = 0; k < swaths.size(); ++k) {
                if (k != i && boxesMeet(boxes[i], boxes[k]))
                    collectIntersections(side, swaths[k].sides, list);
            }
            splitSide(side, list);
        }
    }
}

void PolygonUnion::collectIntersections(const PolygonSide& side, const std::vector<PolygonSide>& otherSides,
                                        std::vector<Intersect>& list) const
{
    const coord_struct& a = vertices[static_cast<std::size_t>(side.from)].point;
    const coord_struct& b = vertices[static_cast<std::size_t>(side.to)].point;
    for (const PolygonSide& other : otherSides) {
        // A side shared by two swaths needs no cut against its twin; addEdge later keeps a single
        // edge for both.
        if ((other.from == side.from && other.to == side.to) || (other.from == side.to && other.to == side.from))
            continue;
        const coord_struct& c = vertices[static_cast<std::size_t>(other.from)].point;
        const coord_struct& d = vertices[static_cast<std::size_t>(other.to)].point;
        coord_struct point(0.0, 0.0);
        if (cutSides(a, b, c, d, point) == Utils::SEGMENTS_APART)
            continue;
        list.push_back(Intersect{std::hypot(point.x - a.x, point.y - a.y), point});
    }
}

// For a side A to B of length 100 with cuts at 0, 40, 40 and 100, the cuts resolve to A, X, X and
// B. The pieces A-A and B-B are refused by addEdge and the repeated X is skipped, leaving A-X and
// X-B.
void PolygonUnion::splitSide(const PolygonSide& side, std::vector<Intersect>& list)
{
    if (list.empty()) {
        addEdge(side.from, side.to);
        return;
    }
    std::sort(list.begin(), list.end(), compareIntersects);
    std::int32_t previous = -1;
    for (const Intersect& cut : list) {
        const std::int32_t x = findOrAddVertex(cut.point);
        if (previous < 0)
            addEdge(side.from, x);
        else if (previous != x)
            addEdge(previous, x);
        previous = x;
    }
    addEdge(previous, side.to);
}

void PolygonUnion::addEdge(std::int32_t a, std::int32_t b)
{
    if (a == b)
        return;
    // An edge is stored under one direction only, so both are looked up; find is used because
    // indexing the map would create empty entries.
    const auto known = [this](std::int32_t from, std::int32_t to) {
        const auto it = edgeMap.find(from);
        return it != edgeMap.end() && it->second.count(to) > 0;
    };
    if (known(a, b) || known(b, a))
        return;
    const coord_struct& pa = vertices[static_cast<std::size_t>(a)].point;
    const coord_struct& pb = vertices[static_cast<std::size_t>(b)].point;
    if (Utils::nearlyEqual(pa.x, pb.x, kNoEdge) && Utils::nearlyEqual(pa.y, pb.y, kNoEdge))
        return;

    Edge edge;
    edge.index = static_cast<std::int32_t>(edges.size());
    edge.from = a;
    edge.to = b;
    edges.push_back(edge);
    // Listed at both ends, so the walk can take the edge in either direction.
    vertices[static_cast<std::size_t>(a)].sides.push_back(edge.index);
    vertices[static_cast<std::size_t>(b)].sides.push_back(edge.index);
    edgeMap[a][b] = edge.index;
}

// The corner itself need not be a vertex. For (0, 10), (2, 1) and (10, 0) it is (0, 0), and the
// second vertex wins at about 2.24 against 10. Ties keep the lowest index.
std::int32_t PolygonUnion::findStartVertex() const
{
    if (vertices.empty())
        return -1;
    Utils::XYSeriesStats stats;
    for (const Vertex& v : vertices)
        stats.addPoint(v.point);
    const coord_struct corner(stats.minX(), stats.minY());
    std::int32_t best = 0;
    double bestDistance = std::hypot(vertices[0].point.x - corner.x, vertices[0].point.y - corner.y);
    for (const Vertex& v : vertices) {
        const double d = std::hypot(v.point.x - corner.x, v.point.y - corner.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = v.index;
        }
    }
    return best;
}

bool PolygonUnion::opensToTheCorner(std::int32_t v) const
{
    Utils::XYSeriesStats stats;
    for (const Vertex& vertex : vertices)
        stats.addPoint(vertex.point);
    const coord_struct corner(stats.minX(), stats.minY());
    const coord_struct& p = vertices[static_cast<std::size_t>(v)].point;
    for (const Edge& edge : edges) {
        // The vertex's own edges meet the line at the vertex itself and would always block it.
        if (edge.from == v || edge.to == v)
            continue;
        coord_struct point;
        if (cutSides(p, corner, vertices[static_cast<std::size_t>(edge.from)].point,
                     vertices[static_cast<std::size_t>(edge.to)].point, point)
            != Utils::SEGMENTS_APART)
            return false;
    }
    return true;
}

std::int32_t PolygonUnion::leftmostVertex() const
{
    std::int32_t best = 0;
    for (const Vertex& v : vertices) {
        const coord_struct& b = vertices[static_cast<std::size_t>(best)].point;
        if (v.point.x < b.x || (v.point.x == b.x && v.point.y < b.y))
            best = v.index;
    }
    return best;
}

double PolygonUnion::edgeBearing(const Edge& edge, std::int32_t v) const
{
    const std::int32_t other = edge.from == v ? edge.to : edge.from;
    const coord_struct& p = vertices[static_cast<std::size_t>(v)].point;
    const coord_struct& q = vertices[static_cast<std::size_t>(other)].point;
    // Passing the easting difference first measures the angle from north: due west gives -90,
    // which becomes 270.
    double bearing = Utils::atan2Safe(q.x - p.x, q.y - p.y) * RAD_TO_DEG;
    if (bearing < 0.0)
        bearing += 360.0;
    return bearing;
}

// Both bearings lie in [0, 360), so one addition is enough: from reference 270 to bearing 10 the
// difference -260 becomes 100.
double PolygonUnion::turnAngle(double reference, double bearing)
{
    double turn = bearing - reference;
    if (turn < 0.0)
        turn += 360.0;
    return turn;
}

std::int32_t PolygonUnion::leftmostEdge(std::int32_t v, double reference, std::int32_t arrivedBy) const
{
    std::int32_t chosen = -1;
    double chosenTurn = 0.0;
    for (std::int32_t e : vertices[static_cast<std::size_t>(v)].sides) {
        const Edge& edge = edges[static_cast<std::size_t>(e)];
        // When testing for closure, used edges must count, as the walk's first edge is already
        // used; the arriving edge is left out because its turn of 0 would always win.
        if (arrivedBy < 0 ? edge.used : e == arrivedBy)
            continue;
        const double turn = turnAngle(reference, edgeBearing(edge, v));
        if (chosen < 0 || turn < chosenTurn) {
            chosen = e;
            chosenTurn = turn;
        }
    }
    return chosen;
}

void PolygonUnion::traceOutline(std::int32_t start)
{
    std::int32_t current = start;
    // The walk begins as if it had arrived from the west. On a square with its start at the lower
    // left, north is a turn of 90 and east one of 180, so it goes north and runs clockwise.
    double reference = 270.0;
    std::size_t steps = 0;
    // Each step uses up one free edge, so the walk cannot take more steps than there are edges.
    const std::size_t limit = edges.size();
    std::int32_t firstEdge = -1;
    std::int32_t lastEdge = -1;
    do {
        // Back at the start, the outline is closed when its leftmost way on
        // is the way it set out by. Other free edges there lead inside the
        // union (a start where two sides cross); at a start where the outline
        // touches itself the leftmost way on is the next loop.
        if (current == start && firstEdge >= 0 && leftmostEdge(current, reference, lastEdge) == firstEdge)
            break;
        const std::int32_t chosen = leftmostEdge(current, reference, -1);
        ++steps;
        if (chosen < 0)
            break;
        if (firstEdge < 0)
            firstEdge = chosen;
        outline.push_back(current);
        lastEdge = chosen;
        Edge& edge = edges[static_cast<std::size_t>(chosen)];
        edge.used = true;
        current = edge.from == current ? edge.to : edge.from;
        // The bearing back to the vertex just left; turning clockwise from it meets the leftmost
        // way first. It must be computed after current has moved to the new vertex.
        reference = edgeBearing(edge, current);
    } while (steps < limit);
}

void PolygonUnion::removeCollinearPoints()
{
    const std::size_t n = outline.size();
    const auto inLine = [this](std::int32_t p, std::int32_t q, std::int32_t r) {
        return Utils::isDegenerateTriangle(vertices[static_cast<std::size_t>(p)].point,
                                           vertices[static_cast<std::size_t>(q)].point,
                                           vertices[static_cast<std::size_t>(r)].point);
    };
    if (n < 3)
        return;
    if (n == 3) {
        if (inLine(outline[0], outline[1], outline[2]))
            outline = {outline[0], outline[2]};
        return;
    }

    std::vector<std::int32_t> result;
    std::size_t prev = 0;
    std::size_t cur = 1;
    std::size_t candidate = 2;
    // When the first point is itself in line with its neighbours, the scan starts from the second,
    // so the first is never emitted.
    if (inLine(outline[n - 1], outline[0], outline[1])) {
        prev = 1;
        cur = 2;
        candidate = 3;
    }
    // prev is a kept corner and cur the farthest point still in line with it. For (0,0), (0,5),
    // (0,10), (10,10), (10,0), cur passes over (0,5) to (0,10); the turn at (10,10) then emits
    // (0,0) and makes (0,10) the new prev.
    for (std::size_t i = candidate; i < n; ++i) {
        if (!inLine(outline[prev], outline[cur], outline[i])) {
            result.push_back(outline[prev]);
            prev = cur;
        }
        cur = i;
    }
    result.push_back(outline[prev]);
    // The last point has no successor in the loop, so it is tested against the ring's first point
    // here.
    if (!inLine(outline[prev], outline[n - 1], outline[0]))
        result.push_back(outline[n - 1]);
    outline = std::move(result);
}

}  // namespace App::PU
