/*
 * Finds the scale factor of a line in two ways, both through the Projection interface and without
 * stored state. One takes the ends back to the ellipsoid and compares two lengths; the other
 * samples point scale factors along the grid line and needs no geodesic. Both return 0 for
 * failure, so callers must test the result before dividing by it.
 */
#include "geodesy/projections/ProjectionLineScale.h"

#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/GeodeticComputations.h"
#include "geodesy/projections/Projection.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Below this ellipsoidal distance the ratio is ill-conditioned.
constexpr double kShortestLine = 0.001;

}  // namespace

double ellipsoidalLineScaleFactor(const Projection& projection, bool gridInCRSUnits,
                                  double easting1, double northing1, double easting2,
                                  double northing2)
{
    const Ellipsoid* ellipsoid = projection.ellipsoidOfDatum();
    if (ellipsoid == nullptr)
        return 0.0;
    double lat1 = 0.0;
    double lon1 = 0.0;
    double lat2 = 0.0;
    double lon2 = 0.0;
    const bool ok = gridInCRSUnits
        ? projection.inverseFromCRSUnits(easting1, northing1, lat1, lon1)
            && projection.inverseFromCRSUnits(easting2, northing2, lat2, lon2)
        : projection.safeInverse(easting1, northing1, lat1, lon1)
            && projection.safeInverse(easting2, northing2, lat2, lon2);
    if (!ok)
        return 0.0;

    EllipsoidConstants constants;
    constants.a = ellipsoid->a;
    constants.b = ellipsoid->b;
    constants.f = ellipsoid->f;
    constants.e2 = ellipsoid->e2;
    constants.ep2 = ellipsoid->ep2;
    double s = 0.0;
    double azimuth1 = 0.0;
    double azimuth2 = 0.0;
    if (!geodesicInverse(constants, lat1, lon1, lat2, lon2, s, azimuth1, azimuth2))
        return 0.0;

    // This also keeps coincident points, where s is 0, away from the division below. The by-value
    // easting1 and northing1 merely receive the forward result.
    if (s < kShortestLine) {
        double convergence = 0.0;
        double scale = 0.0;
        if (!projection.safeForward(lat1, lon1, easting1, northing1, convergence, scale))
            return 0.0;
        return scale;
    }

    double gridDistance = std::hypot(easting2 - easting1, northing2 - northing1);
    // The geodesic is in metres, so the grid distance must be too: 1000 units with a factor of
    // 0.3048 become 304.8.
    if (gridInCRSUnits && projection.crs() != nullptr)
        gridDistance *= projection.crs()->gridUnitFactor();
    return gridDistance / s;
}

double simpsonLineScaleFactor(const Projection& projection, double easting1, double northing1,
                              double easting2, double northing2)
{
    double c = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double km = 0.0;
    if (!projection.gridScaleAndConvergence(easting1, northing1, c, k1)
        || !projection.gridScaleAndConvergence(easting2, northing2, c, k2)
        || !projection.gridScaleAndConvergence((easting1 + easting2) / 2.0,
                                               (northing1 + northing2) / 2.0, c, km)
        || k1 == 0.0 || k2 == 0.0 || km == 0.0)
        return 0.0;
    // Reciprocals are averaged because ellipsoidal length is the integral of 1/k along the grid
    // line. With k1 = k2 = 1.0004 and km = 0.9996 the result is about 0.999867.
    return 6.0 / (1.0 / k1 + 4.0 / km + 1.0 / k2);
}

}  // namespace Domain::EPSG
