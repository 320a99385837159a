#pragma once

// The line scale factor of the projections that have no closed form for it:
// grid distance over ellipsoidal distance between two grid positions.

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

}  // namespace Domain::EPSG
