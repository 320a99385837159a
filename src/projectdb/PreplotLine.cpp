#include "projectdb/PreplotLine.h"

namespace {

constexpr double TWO_PI = 2.0 * 3.141592653589793;

void normalize(double& azimuth)
{
    if (azimuth < 0.0)
        azimuth += TWO_PI;
}

}  // namespace

void PreplotLineSegment::normalizeAzimuths()
{
    normalize(grid_az);
    normalize(for_az);
    normalize(back_az);
}
