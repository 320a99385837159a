#include "foundation/NumericUtils.h"

#include <cmath>

namespace Utils {

double roundTo(double x, int n)
{
    const double e = std::pow(10.0, n);
    const double y = x * e;
    const double f = std::floor(y);
    const double r = (y - f < 0.5) ? f : std::ceil(y);
    return r / e + 0.0;  // + 0.0 turns -0 into 0
}

}  // namespace Utils
