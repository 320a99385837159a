#include "foundation/NumericUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(NumericRounding, RoundToIsHalfUpOnTheDoubleValue)
{
    struct Case {
        double x;
        int n;
        double expected;
    };
    const Case cases[] = {
        {2.345, 2, 2.35},     // 234.50000000000003 as a double
        {1.005, 2, 1.0},      // 100.49999999999999 as a double
        {-0.5, 0, 0.0},
        {-2.5, 0, -2.0},
        {2.5, 0, 3.0},
        {-2.6, 0, -3.0},
        {1234.5, -2, 1200.0},
        {1250.0, -2, 1300.0},
        {0.125, 2, 0.13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::roundTo(c.x, c.n), c.expected) << c.x << " to " << c.n;
    EXPECT_FALSE(std::signbit(Utils::roundTo(-0.001, 2)));
}

TEST(NumericTrig, Atan2SafeGivesBearingsClockwiseFromNorth)
{
    // atan2Safe(dEast, dNorth); expected values from Python's math.atan2.
    struct Case {
        double dx;
        double dy;
        double expected;
    };
    const Case cases[] = {
        {1, 1, 0.7853981633974483},
        {1, 0, 1.5707963267948966},
        {0, -1, 3.141592653589793},
        {-1, -1, -2.356194490192345},
        {-1, 1, -0.7853981633974483},
        {3, 4, 0.6435011087932844},
        {-0.5, 1e-9, -1.5707963247948966},
        {0, 1, 0.0},
        {-1, 0, -1.5707963267948966},
        {0, 0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::atan2Safe(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

}  // namespace
