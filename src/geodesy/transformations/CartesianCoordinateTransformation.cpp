/*
 * Carries a point through geocentric coordinates: to X, Y, Z on the source datum, through the
 * derived class's shiftGeocentric, and back on the target datum. The constructor keeps an error
 * already set by the base constructor and otherwise readies the ellipsoids of both datums.
 * transform only forwards to geocentricPipeline, which works on local copies.
 */
#include "geodesy/transformations/CartesianCoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/GeodeticComputations.h"

namespace Domain::EPSG {

namespace {

// A projected end is not checked by the base class; its datum's ellipsoid
// may not have its constants yet.
void computeEllipsoidConstants(const Datum* datum)
{
    if (datum != nullptr && datum->ellipsoid != nullptr)
        datum->ellipsoid->computeConstants();
}

}  // namespace

CartesianCoordinateTransformation::CartesianCoordinateTransformation(const CoordOp* operation,
                                                                     bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    if (errorFlag)
        return;
    // The base constructor leaves both CRSs null, without an error, for an operation of type
    // conversion.
    if (sourceCRS == nullptr || targetCRS == nullptr) {
        setError(operationName() + "\n\nSource and target CRS required");
        return;
    }
    computeEllipsoidConstants(sourceDatum);
    computeEllipsoidConstants(targetDatum);
}

bool CartesianCoordinateTransformation::transform(double& lat, double& lon, double& height,
                                                  double& X, double& Y, double& Z)
{
    return geocentricPipeline(lat, lon, height, X, Y, Z);
}

bool CartesianCoordinateTransformation::geocentricPipeline(double& lat, double& lon,
                                                           double& height, double& X, double& Y,
                                                           double& Z) const
{
    if (sourceCRS == nullptr || targetCRS == nullptr)
        return false;
    double x = X;
    double y = Y;
    double z = Z;
    // A geocentric source starts from the caller's X, Y, Z. The reversed flag needs no test here,
    // because the base constructor has already exchanged the two ends.
    if (!sourceCRS->isGeocentric()
        && !geographicToGeocentric(sourceDatum, lat, lon, height, x, y, z))
        return false;
    shiftGeocentric(x, y, z);
    if (!targetCRS->isGeocentric()) {
        double a = 0.0;
        double b = 0.0;
        double h = 0.0;
        if (!geocentricToGeographic(targetDatum, x, y, z, a, b, h))
            return false;
        lat = a;
        lon = b;
        height = h;
    }
    // Reached only after every conversion succeeded, so a refused point leaves all six arguments
    // as they were.
    X = x;
    Y = y;
    Z = z;
    return true;
}

}  // namespace Domain::EPSG
