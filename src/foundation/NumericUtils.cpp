#include "foundation/NumericUtils.h"

#include <cmath>

namespace Utils {

namespace {
constexpr double kPi = 3.141592653589793;
}

double roundTo(double x, int n)
{
    const double e = std::pow(10.0, n);
    const double y = x * e;
    const double f = std::floor(y);
    const double r = (y - f < 0.5) ? f : std::ceil(y);
    return r / e + 0.0;  // + 0.0 turns -0 into 0
}

double atan2Safe(double y, double x)
{
    if (x != 0.0)
        return std::atan2(y, x);
    if (y > 0.0)
        return kPi / 2.0;
    if (y < 0.0)
        return -kPi / 2.0;
    return 0.0;
}

}  // namespace Utils
