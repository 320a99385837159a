/*
 * Picks one of two geodetic helpers by the direction flag and returns its result unchanged. The
 * arguments keep their places both ways; what changes is which triple is input, which is output,
 * and whose datum is used.
 */
#include "geodesy/transformations/GeogGeocen_CoordinateTransformation.h"

#include "epsg/model/GeodeticComputations.h"

namespace Domain::EPSG {

GeogGeocen_CoordinateTransformation::GeogGeocen_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 0;
}

bool GeogGeocen_CoordinateTransformation::transform(double& lat, double& lon, double& height,
                                                    double& X, double& Y, double& Z)
{
    if (!reversed)
        return geographicToGeocentric(sourceDatum, lat, lon, height, X, Y, Z);
    return geocentricToGeographic(targetDatum, X, Y, Z, lat, lon, height);
}

}  // namespace Domain::EPSG
