/*
 * Computes the nodes of a detour, either by shifting the existing ones sideways or by laying a new
 * run over a chain of circles. The radial run is built in order: entry circle, detour circles,
 * exit circle, each joined to the next by a straight tangent. Every stage continues from the last
 * node in the output and passes the tangent bearing b to the straight run after it. A stage that
 * fails ends the whole run, and apply() then discards the nodes already appended.
 */
#include "plotedit/OBNNodeDetourProcessor.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "obn/PostProcessRange.h"

#include <cmath>

namespace Domain {

namespace {

// A displacement, kept apart from coord_struct positions so that the operators below read as point
// plus vector.
struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec operator-(const coord_struct& a, const coord_struct& b) { return {a.x - b.x, a.y - b.y}; }
coord_struct operator+(const coord_struct& a, const Vec& v) { return {a.x + v.x, a.y + v.y}; }
Vec operator*(double k, const Vec& v) { return {k * v.x, k * v.y}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y; }
double length(const Vec& v) { return std::sqrt(dot(v, v)); }
// Bearings are radians clockwise from the y axis, hence x before y here and the sine on x in
// atBearing. Bearing PI / 2 and distance 10 from (0, 0) give (10, 0).
double bearing(const coord_struct& from, const coord_struct& to) { return Utils::atan2Safe(to.x - from.x, to.y - from.y); }
coord_struct atBearing(const coord_struct& p, double b, double d) { return {p.x + d * std::sin(b), p.y + d * std::cos(b)}; }

// Foot of the perpendicular from c on the line a-b, and the distance to it
// when the foot lies on the segment (ends included), else 0.
coord_struct footOnLine(const coord_struct& a, const coord_struct& b, const coord_struct& c, double& distance)
{
    const Vec ab = b - a;
    const double len2 = dot(ab, ab);
    distance = 0.0;
    if (len2 <= 0.0)
        return a;
    // t is the fraction of the way from a to b. A foot beyond an end is still returned, but with
    // distance 0.
    const double t = dot(c - a, ab) / len2;
    const coord_struct foot = a + t * ab;
    if (t >= 0.0 && t <= 1.0)
        distance = length(c - foot);
    return foot;
}

// Moves a turning circle's centre along dir until it touches the detour
// circle: the smaller root of |w - t dir| = 2R, w = detour centre - centre.
void slideToTouch(coord_struct& centre, const coord_struct& detourCentre, const Vec& dir, double R)
{
    const Vec w = detourCentre - centre;
    const double wu = dot(w, dir);
    // dir must have unit length. With R = 50, w = (60, 200) and dir = (0, 1), wu is 200 and disc
    // 6400, so the centre moves 200 - 80 = 120 and ends at distance 100 = 2R. A negative disc
    // means the circles cannot touch along dir, and the centre stays.
    const double disc = wu * wu - dot(w, w) + 4.0 * R * R;
    if (disc < 0.0)
        return;
    centre = centre + (wu - std::sqrt(disc)) * dir;
}

circle_struct circleAt(const coord_struct& centre, double radius)
{
    circle_struct c;
    c.centre = centre;
    c.radius = radius;
    return c;
}

// The radial path, stage by stage, appended to the output.
class RadialPath {
public:
    RadialPath(PreplotOBNNodeVec& out, double step) : output(out), interval(step) {}

    // Copies the previous node and changes its position, so the output must already hold a node.
    void append(const coord_struct& p)
    {
        PreplotOBNNode node = output.back();
        node.setPosition(p.x, p.y);
        output.push_back(node);
    }

    coord_struct last() const { return output.back().position(); }

    // Steps in one full turn plus a margin. Radius 50 and interval 25 give 12 + 2 = 14.
    int arcBound(const circle_struct& c) const
    {
        return static_cast<int>(2.0 * PI * c.radius / interval) + 2;
    }

    // Around x in direction dirX until the tangent toward y (entered in
    // direction dirY) is reached; false when there is no tangent or the
    // stage does not end.
    bool followCircleToTangent(const circle_struct& x, int dirX, const circle_struct& y, int dirY, double& b)
    {
        const int bound = arcBound(x);
        for (int k = 0; k <= bound; ++k) {
            const coord_struct p = last();
            const coord_struct candidate = atBearing(x.centre, bearing(x.centre, p) + dirX * interval / x.radius, x.radius);
            coord_struct t1;
            coord_struct t2;
            if (y.radius <= 0.0 || !Utils::tangentPoints(y, p, t1, t2))
                return false;
            b = bearing(p, dirY == 1 ? t1 : t2);
            const double a = bearing(p, candidate);
            // Going clockwise (dirX 1) the step bearing grows with each node, going the other way
            // it shrinks. Once it passes the tangent bearing b, the path leaves the circle at p
            // and the candidate is dropped.
            if ((dirX == 1 && Utils::isAngleGreater(a, b)) || (dirX == -1 && Utils::isAngleLess(a, b)))
                return true;
            append(candidate);
        }
        return false;
    }

    // Straight at bearing b onto y, entered in direction dirY; the node
    // interval is kept across the change from line to arc.
    bool runTangentToCircle(const circle_struct& y, int dirY, double b)
    {
        const int bound = static_cast<int>(length(y.centre - last()) / interval) + 2;
        for (int k = 0;; ++k) {
            if (k > bound)
                return false;
            const coord_struct candidate = atBearing(last(), b, interval);
            const double beta = bearing(candidate, y.centre);
            // The tangent point is where the centre of y lies square to the travel. Heading 0 with
            // the centre on the right, its bearing passes PI / 2 just after that point.
            const bool passed = dirY == 1 ? Utils::isAngleGreater(beta, b + PI / 2.0)
                                          : Utils::isAngleLess(beta, b - PI / 2.0);
            if (passed)
                break;
            append(candidate);
        }
        const coord_struct p = last();
        coord_struct t1;
        coord_struct t2;
        if (y.radius <= 0.0 || !Utils::tangentPoints(y, p, t1, t2))
            return false;
        const coord_struct t = dirY == 1 ? t1 : t2;
        // The part of the interval beyond the tangent point is spent on the arc. With interval 50
        // and the tangent point 30 ahead, 20 remain, a turn of 0.2 radians at radius 100.
        const double rem = interval - length(t - p);
        append(atBearing(y.centre, bearing(y.centre, t) + dirY * rem / y.radius, y.radius));
        return true;
    }

    // Around the exit circle until the travel heads along the line again.
    bool followExitCircleToLine(const circle_struct& exit, int s, double az)
    {
        const int bound = arcBound(exit);
        for (int k = 0; k <= bound; ++k) {
            const coord_struct candidate =
                atBearing(exit.centre, bearing(exit.centre, last()) + s * interval / exit.radius, exit.radius);
            // The direction of travel is square to the radius. The candidate that reaches or
            // passes az is not appended, so the run ends just short of it.
            const double travel = bearing(exit.centre, candidate) + s * PI / 2.0;
            if ((s == 1 && Utils::isAngleGreater(travel, az)) || (s == -1 && Utils::isAngleLess(travel, az)) ||
                travel == az)
                return true;
            append(candidate);
        }
        return false;
    }

private:
    PreplotOBNNodeVec& output;
    double interval;
};

}  // namespace

OBNNodeDetourProcessor::OBNNodeDetourProcessor(const OBNParms& parms, const NodeDetourOptions& detour)
    : options(detour), direction(parms.firstNodeLineDirection() * DEG_TO_RAD),
      interval(parms.firstNodeAlongLineInterval())
{
}

void OBNNodeDetourProcessor::apply(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output)
{
    if (!options.isDefined())
        return;
    // The output must not be the same vector as nodes, since it is emptied before nodes is read.
    output.clear();
    if (options.mode == DETOUR_MODE_INLINE)
        applyInline(nodes, output);
    else if (!applyRadial(nodes, output))
        output.clear();
}

void OBNNodeDetourProcessor::applyInline(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output) const
{
    PostProcessRange range = PostProcessRange::fromDetour(options);
    range.locate(nodes);
    const int count = static_cast<int>(nodes.size());
    const int L = range.firstIndex;
    const int H = range.lastIndex;
    if (!range.valid || L < 0 || H < 0 || L >= count || H >= count)
        return;
    const PreplotOBNNode& low = nodes[static_cast<std::size_t>(L)];
    const PreplotOBNNode& high = nodes[static_cast<std::size_t>(H)];
    const coord_struct centre(options.moveout_centre_E, options.moveout_centre_N);
    coord_struct foot;
    double D = Utils::distanceToSegment(low.position(), high.position(), centre, foot);
    if (D < 0.0)
        D = 0.0;
    const int n = H - L;
    // t runs from 1 down toward -1. With n = 4, u is 1, 0.5, 0, 0.5 and the shift 0, 0.5625 D, D,
    // 0.5625 D; the high node is added unchanged after the loop. With n = 0 that node is the whole
    // output.
    const double step = n >= 1 ? 2.0 / n : 1.0;
    const int side = Utils::sideOfLine(low.position(), high.position(), centre) == 1 ? -1 : 1;
    // Points to the right of the direction from low to high, so a negative d moves a node left.
    const double across = bearing(low.position(), high.position()) + PI / 2.0;
    double t = 1.0;
    for (int i = 0; i < n; ++i) {
        const double u = std::abs(t);
        t -= step;
        const double d = D * (1.0 - u * u) * (1.0 - u * u) * side;
        PreplotOBNNode node = nodes[static_cast<std::size_t>(L + i)];
        node.E += d * std::sin(across);
        node.N += d * std::cos(across);
        output.push_back(node);
    }
    output.push_back(high);
}

bool OBNNodeDetourProcessor::applyRadial(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output)
{
    const int count = static_cast<int>(nodes.size());
    const int F = options.firstNodeIndex;
    const int G = options.lastNodeIndex;
    if (F < 0 || G < 0 || F >= count || G >= count || G < F || options.circles.empty() || interval <= 0.0)
        return false;
    const std::vector<circle_struct>& circles = options.circles;
    const coord_struct A = nodes[static_cast<std::size_t>(F)].position();
    const coord_struct B = nodes[static_cast<std::size_t>(G)].position();
    const double R = circles.front().radius;
    if (R <= 0.0)
        return false;
    const int s = options.side == DETOUR_SIDE_LEFT ? -1 : 1;
    const double az = direction;
    const Vec u{std::sin(az), std::cos(az)};
    const Vec p{std::sin(az + PI / 2.0), std::cos(az + PI / 2.0)};
    const Vec back{-u.x, -u.y};

    // Turning circles.
    double D1 = 0.0;
    // The centre starts R to the detour side of the line and 2R before the foot. Sliding it along
    // u keeps its sideways offset.
    coord_struct entry = footOnLine(A, B, circles.front().centre, D1) + (s * R) * p + (-2.0 * R) * u;
    if (2.0 * R < length(circles.front().centre - entry) && D1 < R)
        slideToTouch(entry, circles.front().centre, u, R);
    double D2 = 0.0;
    coord_struct exit = footOnLine(A, B, circles.back().centre, D2) + (s * R) * p + (2.0 * R) * u;
    if (2.0 * R < length(exit - circles.back().centre) && D2 < R)
        slideToTouch(exit, circles.back().centre, back, R);
    const circle_struct entryTurn = circleAt(entry, R);
    const circle_struct exitTurn = circleAt(exit, R);

    // The first node: on the entry circle one interval from the last node
    // before it.
    const double dA = length(entry - A);
    int k = -1;
    // Finds the first node farther from A than the entry centre; the node before it is the base.
    // If none is farther, k stays -1 and the detour fails.
    for (int i = F; i <= G; ++i)
        if (length(nodes[static_cast<std::size_t>(i)].position() - A) > dA) {
            k = i;
            break;
        }
    if (k <= F)
        return false;
    const PreplotOBNNode& base = nodes[static_cast<std::size_t>(k - 1)];
    PreplotOBNNode first = base;
    coord_struct x1;
    coord_struct x2;
    if (Utils::circleIntersections(circleAt(base.position(), interval), entryTurn, x1, x2)) {
        // Of the two crossings, the one farther from A carries the run forward. Without a crossing
        // it starts at the base node's position.
        const coord_struct farther = length(x1 - A) >= length(x2 - A) ? x1 : x2;
        first.setPosition(farther.x, farther.y);
    }
    output.push_back(first);

    RadialPath path(output, interval);
    double b = 0.0;
    // The turning circles are followed in direction s and the detour circles in -s. On the right
    // side (s = 1) that is clockwise, counter-clockwise, clockwise.
    if (!path.followCircleToTangent(entryTurn, s, circles.front(), -s, b) ||
        !path.runTangentToCircle(circles.front(), -s, b))
        return false;
    for (std::size_t c = 0; c + 1 < circles.size(); ++c)
        if (!path.followCircleToTangent(circles[c], -s, circles[c + 1], -s, b) ||
            !path.runTangentToCircle(circles[c + 1], -s, b))
            return false;
    if (!path.followCircleToTangent(circles.back(), -s, exitTurn, s, b) || !path.runTangentToCircle(exitTurn, s, b) ||
        !path.followExitCircleToLine(exitTurn, s, az))
        return false;
    // Set on success alone, so a failed run leaves the earlier circles in place.
    entryCircle = entryTurn;
    exitCircle = exitTurn;
    return true;
}

}  // namespace Domain
