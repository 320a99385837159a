#pragma once

// The line scale factor between two grid positions: grid distance over
// ellipsoidal distance, or Simpson's rule on the point scale factors.

namespace Domain::EPSG {

class Projection;

// Both grid positions are converted to latitude and longitude (through
// inverseFromCRSUnits when gridInCRSUnits is set, otherwise through
// safeInverse with metres), the geodesic between them is measured on the
// projection's ellipsoid, and the grid distance (in metres) is divided by
// it. Two positions closer than 1 mm on the ellipsoid give the point scale
// factor at the first one, the limit of the ratio. 0 when an inverse or the
// geodesic fails.
double ellipsoidalLineScaleFactor(const Projection& projection, bool gridInCRSUnits,
                                  double easting1, double northing1, double easting2,
                                  double northing2);

// The line scale factor by Simpson's rule on the reciprocal point scale
// factor (gridScaleAndConvergence, metres) at both ends and the midpoint:
// 6 / (1/k1 + 4/km + 1/k2). 0 when a point fails or has no scale.
double simpsonLineScaleFactor(const Projection& projection, double easting1, double northing1,
                              double easting2, double northing2);

}  // namespace Domain::EPSG
