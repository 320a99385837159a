#pragma once

// Geocentric translations (EPSG methods 1031 geocentric domain, 1035 geog3D
// domain, 9603 geog2D domain): X, Y and Z each shifted by a constant
// (parameters 8605, 8606, 8607, metres). Reversed, the base class negates the
// three translations, which inverts the shift exactly.

#include "geodesy/transformations/CartesianCoordinateTransformation.h"

namespace Domain::EPSG {

class Geocentric_CoordinateTransformation : public CartesianCoordinateTransformation {
public:
    Geocentric_CoordinateTransformation(const CoordOp* operation, bool reversed);

    void shiftGeocentric(double& X, double& Y, double& Z) const override;

protected:
    void prepare() override;

private:
    double tX = 0.0;
    double tY = 0.0;
    double tZ = 0.0;
};

}  // namespace Domain::EPSG
