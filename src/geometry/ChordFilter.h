#pragma once

// The collinear-point test shared by the exclusion zone and the corridor: a
// point is in line with two others when it lies within a fixed distance of
// the chord (the segment) between them. Unlike a doubled-area band this does
// not depend on the lengths of the neighbouring edges, so short edges of a
// small obstruction are kept, and a point beyond either end of the chord (a
// line turning back on itself) is never in line.
//
// Works on any point type with x and y members; coordinates in one linear
// unit, the tolerance in that unit.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace App::Geometry {

// Points closer than this to the chord of their neighbours count as in line.
inline constexpr double CHORD_TOLERANCE = 0.001;

// Distance from p to the segment a-b (to a when a and b coincide).
template <typename P, typename Q>
double distanceToChord(const P& p, const Q& a, const Q& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double px = p.x - a.x;
    const double py = p.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = 0.0;
    if (len2 > 0.0) {
        t = (px * dx + py * dy) / len2;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    }
    return std::hypot(px - t * dx, py - t * dy);
}

// Positions of the points of an open chain that stay: the first and the last
// always; an inner point is dropped when it and every point dropped since
// the last one kept lie within tolerance of the chord from that last kept
// point to the point after it. The guard keeps a long gentle curve from
// being flattened point by point into its overall chord.
template <typename P>
std::vector<std::size_t> chainPointsOffChord(const std::vector<P>& points, double tolerance = CHORD_TOLERANCE)
{
    const std::size_t n = points.size();
    std::vector<std::size_t> kept;
    if (n == 0)
        return kept;
    kept.push_back(0);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const P& from = points[kept.back()];
        const P& to = points[i + 1];
        bool inLine = true;
        for (std::size_t k = kept.back() + 1; k <= i && inLine; ++k)
            inLine = distanceToChord(points[k], from, to) <= tolerance;
        if (!inLine)
            kept.push_back(i);
    }
    if (n > 1)
        kept.push_back(n - 1);
    return kept;
}

// The same on a closed ring (no repeated closing point), as positions in
// ring order. The walk starts and ends at the lowest point of least x, which
// is a corner of the ring's hull and so never in line with its neighbours.
// Rings of fewer than three points keep every point.
template <typename P>
std::vector<std::size_t> ringPointsOffChord(const std::vector<P>& ring, double tolerance = CHORD_TOLERANCE)
{
    const std::size_t n = ring.size();
    std::vector<std::size_t> result;
    if (n < 3) {
        for (std::size_t i = 0; i < n; ++i)
            result.push_back(i);
        return result;
    }
    std::size_t anchor = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (ring[i].x < ring[anchor].x || (ring[i].x == ring[anchor].x && ring[i].y < ring[anchor].y))
            anchor = i;
    }
    std::vector<P> chain;
    chain.reserve(n + 1);
    for (std::size_t k = 0; k <= n; ++k)
        chain.push_back(ring[(anchor + k) % n]);
    const std::vector<std::size_t> kept = chainPointsOffChord(chain, tolerance);
    for (std::size_t k = 0; k + 1 < kept.size(); ++k)
        result.push_back((anchor + kept[k]) % n);
    std::sort(result.begin(), result.end());
    return result;
}

// True when every point lies within tolerance of the segment between the two
// points farthest apart; first and second receive their positions, in list
// order. An empty list gives false.
template <typename P>
bool allPointsInLine(const std::vector<P>& points, std::size_t& first, std::size_t& second,
                     double tolerance = CHORD_TOLERANCE)
{
    const std::size_t n = points.size();
    if (n == 0)
        return false;
    first = 0;
    second = 0;
    double best = -1.0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const double d = std::hypot(points[j].x - points[i].x, points[j].y - points[i].y);
            if (d > best) {
                best = d;
                first = i;
                second = j;
            }
        }
    }
    for (const P& p : points) {
        if (distanceToChord(p, points[first], points[second]) > tolerance)
            return false;
    }
    return true;
}

}  // namespace App::Geometry
