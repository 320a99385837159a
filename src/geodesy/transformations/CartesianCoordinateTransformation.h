#pragma once

// The common base of the datum transformations that work on geocentric
// Cartesian coordinates: the input is converted to geocentric X, Y, Z on the
// source datum (unless the source CRS is geocentric), shifted by the class's
// shiftGeocentric and converted back to latitude, longitude and height on
// the target datum (unless the target CRS is geocentric, when the result
// stays in X, Y, Z and the geographic triple keeps its input).
//
// The conversions are Bowring's closed form (GeodeticComputations.h): a
// round trip within 10 km of the ellipsoid reproduces latitude and longitude
// to 1e-12 rad and the height to 1e-5 m, so the result is as accurate as
// the shift itself. A point whose conversion fails (a datum without
// ellipsoid or prime meridian) is refused, never passed on unconverted.
//
// An operation without source and target CRS (type conversion) is refused
// at construction.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class CartesianCoordinateTransformation : public CoordinateTransformation {
public:
    CartesianCoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    // Transforms one geocentric position in place, from the source datum to
    // the target datum (metres).
    virtual void shiftGeocentric(double& X, double& Y, double& Z) const = 0;

protected:
    // The geocentric pipeline around shiftGeocentric.
    bool geocentricPipeline(double& lat, double& lon, double& height, double& X, double& Y,
                            double& Z) const;
};

}  // namespace Domain::EPSG
