#pragma once

// Polygon rings of the shapes perimeters take, for the tests that compare
// the indexed point-in-polygon and crossing tests with the whole-ring ones:
// a fine circle, a concave comb, a winding corridor, a staircase of axis
// edges (many edges on one horizontal), a seeded star and a rectangle whose
// sides wander. Plane coordinates in metres.

#include "foundation/PlaneGeometry.h"

#include <cmath>
#include <random>
#include <vector>

namespace TestSupport {

inline PolyNodeVec circleRing(double cx, double cy, double radius, int n)
{
    PolyNodeVec ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * 3.141592653589793 * k / n;
        ring.emplace_back(cx + radius * std::sin(a), cy + radius * std::cos(a));
    }
    return ring;
}

// Teeth pointing north from a base along the south side: concave between
// every two teeth.
inline PolyNodeVec combRing(double x0, double y0, double width, double height, int teeth)
{
    PolyNodeVec ring{{x0, y0}, {x0 + width, y0}};
    const double pitch = width / teeth;
    for (int t = teeth - 1; t >= 0; --t) {
        const double left = x0 + pitch * t;
        ring.emplace_back(left + pitch, y0 + height);
        ring.emplace_back(left + pitch / 2.0, y0 + height);
        ring.emplace_back(left + pitch / 2.0, y0 + height / 5.0);
        ring.emplace_back(left, y0 + height / 5.0);
    }
    return ring;
}

// A corridor of the half-width along a path that winds from (x0, y0)
// towards the bearing, in steps of the given length.
inline PolyNodeVec corridorRing(double x0, double y0, double bearing, double step, int steps, double halfWidth,
                                unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> turn(0.0, 0.08);
    std::vector<coord_struct> path{{x0, y0}};
    double b = bearing;
    for (int k = 0; k < steps; ++k) {
        b += turn(rng);
        path.emplace_back(path.back().x + step * std::sin(b), path.back().y + step * std::cos(b));
    }
    PolyNodeVec left;
    PolyNodeVec right;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const coord_struct& a = path[k == 0 ? 0 : k - 1];
        const coord_struct& c = path[k == 0 ? 1 : k];
        const double len = std::hypot(c.x - a.x, c.y - a.y);
        const double nx = -(c.y - a.y) / len * halfWidth;
        const double ny = (c.x - a.x) / len * halfWidth;
        left.emplace_back(path[k].x + nx, path[k].y + ny);
        right.emplace_back(path[k].x - nx, path[k].y - ny);
    }
    PolyNodeVec ring = left;
    ring.insert(ring.end(), right.rbegin(), right.rend());
    return ring;
}

// Steps of the given size up to the north-east and back down: every other
// edge horizontal, many of them on one line.
inline PolyNodeVec staircaseRing(double x0, double y0, double size, int steps)
{
    PolyNodeVec ring{{x0, y0}};
    for (int k = 0; k < steps; ++k) {
        ring.emplace_back(x0 + size * (k + 1), y0 + size * k);
        ring.emplace_back(x0 + size * (k + 1), y0 + size * (k + 1));
    }
    ring.emplace_back(x0 + size * (steps + 1), y0 + size * steps);
    ring.emplace_back(x0 + size * (steps + 1), y0 - size);
    ring.emplace_back(x0, y0 - size);
    return ring;
}

// A star of n points round (cx, cy) at radii between inner and outer.
inline PolyNodeVec starRing(double cx, double cy, double inner, double outer, int n, unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> radius(inner, outer);
    PolyNodeVec ring;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * 3.141592653589793 * k / n;
        const double r = radius(rng);
        ring.emplace_back(cx + r * std::sin(a), cy + r * std::cos(a));
    }
    return ring;
}

// The rectangle from (x0, y0) to (x1, y1), each side in perSide pieces
// whose inner ends wander up to the given amount across it.
inline PolyNodeVec wanderingRectangle(double x0, double y0, double x1, double y1, int perSide, double wander,
                                      unsigned seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> off(-wander, wander);
    const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    PolyNodeVec ring;
    for (int side = 0; side < 4; ++side) {
        const double ax = corners[side][0], ay = corners[side][1];
        const double bx = corners[side + 1][0], by = corners[side + 1][1];
        const double len = std::hypot(bx - ax, by - ay);
        for (int k = 0; k < perSide; ++k) {
            const double t = static_cast<double>(k) / perSide;
            const double o = k == 0 ? 0.0 : off(rng);
            ring.emplace_back(ax + (bx - ax) * t - (by - ay) / len * o, ay + (by - ay) * t + (bx - ax) / len * o);
        }
    }
    return ring;
}

}  // namespace TestSupport
