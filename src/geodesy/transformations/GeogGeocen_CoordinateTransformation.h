#pragma once

// The conversion between geographic and geocentric coordinates on one datum
// (EPSG method 9602). Forward: latitude, longitude and height into X, Y, Z
// on the source datum; reversed: X, Y, Z into latitude, longitude and height
// on the target datum. The kinds of the CRSs are not consulted. A point is
// refused when the datum is absent or lacks its ellipsoid, prime meridian or
// the prime meridian's unit, so always for an operation of type conversion,
// which has no CRSs.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class GeogGeocen_CoordinateTransformation : public CoordinateTransformation {
public:
    GeogGeocen_CoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

protected:
    void prepare() override {}
};

}  // namespace Domain::EPSG
