#include "gui/plot/PixelClip.h"

#include <cmath>

namespace Gui {

bool isPixelInRange(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= PIXEL_LIMIT && std::fabs(y) <= PIXEL_LIMIT;
}

bool clipSegmentToPixelRange(double& x1, double& y1, double& x2, double& y2)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return false;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    // p * t <= q for each of the four edges.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + PIXEL_LIMIT, PIXEL_LIMIT - x1, y1 + PIXEL_LIMIT, PIXEL_LIMIT - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    const double sx = x1;
    const double sy = y1;
    if (t1 < 1.0) {
        x2 = sx + t1 * dx;
        y2 = sy + t1 * dy;
    }
    if (t0 > 0.0) {
        x1 = sx + t0 * dx;
        y1 = sy + t0 * dy;
    }
    return true;
}

}  // namespace Gui
