/*
 * Shifts a segment's negative azimuths up by one full turn, so -pi/2 becomes 3pi/2.
 */
#include "foundation/AngleConstants.h"
#include "projectdb/PreplotLine.h"

namespace {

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
