#pragma once

// Comparison of computed rings with expected corner lists, either in a fixed
// order or up to the start vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace GeometryTest {

using XY = std::pair<double, double>;
using Ring = std::vector<XY>;

template <typename P>
Ring toRing(const std::vector<P>& points)
{
    Ring ring;
    for (const P& p : points)
        ring.emplace_back(p.x, p.y);
    return ring;
}

inline std::string ringText(const Ring& ring)
{
    std::ostringstream out;
    out.precision(15);
    for (const XY& p : ring)
        out << "(" << p.first << ", " << p.second << ") ";
    return out.str();
}

inline bool sameFrom(const Ring& actual, const Ring& expected, std::size_t start, double tolerance)
{
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const XY& a = actual[(start + k) % actual.size()];
        if (std::fabs(a.first - expected[k].first) > tolerance || std::fabs(a.second - expected[k].second) > tolerance)
            return false;
    }
    return true;
}

// The same vertices in the same order, each coordinate within tolerance.
inline ::testing::AssertionResult ringsEqual(const Ring& actual, const Ring& expected, double tolerance = 1e-9)
{
    if (actual.size() == expected.size() && sameFrom(actual, expected, 0, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ringText(actual) << "\nwanted " << ringText(expected);
}

// The same cyclic order, starting anywhere.
inline ::testing::AssertionResult ringsEqualUpToStart(const Ring& actual, const Ring& expected,
                                                       double tolerance = 1e-9)
{
    if (actual.size() == expected.size()) {
        for (std::size_t start = 0; start < actual.size() || start == 0; ++start) {
            if (expected.empty() || sameFrom(actual, expected, start, tolerance))
                return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "got " << ringText(actual) << "\nwanted, from any start, "
                                         << ringText(expected);
}

inline Ring shifted(Ring ring, double dx, double dy)
{
    for (XY& p : ring)
        p = {p.first + dx, p.second + dy};
    return ring;
}

// A row of a table of shapes around an obstruction: the obstruction's
// points, the distance and the expected ring.
struct DistanceCase {
    std::string name;
    Ring input;
    double distance;
    Ring expected;
};

// Every row computed by compute(points, distance), as given and moved by
// (dx, dy), against its expected ring (moved as well).
template <typename Compute>
void expectEachCase(const std::vector<DistanceCase>& cases, Compute compute, double dx, double dy, double tolerance)
{
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ringsEqual(compute(shifted(c.input, dx, dy), c.distance), shifted(c.expected, dx, dy), tolerance));
    }
}

}  // namespace GeometryTest
