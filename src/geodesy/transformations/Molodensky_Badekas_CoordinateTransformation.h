#pragma once

// The ten-parameter Molodensky-Badekas transformation: EPSG methods 1034,
// 1039, 9636 (coordinate frame) and 1061, 1062, 1063 (position vector).
// The seven Helmert parameters (8605-8611) act about the evaluation point
// P (8617, 8618, 8667, geocentric metres):
//
//   X' = (1 + s) R (X - P) + P + T
//
// with R the small-angle rotation matrix of the convention. Reversed, the
// parameters keep their stored signs and the exact inverse is applied:
// X = R^-1 (X' - P - T) / (1 + s) + P, R^-1 by Gauss-Jordan elimination once
// at set-up (the matrix is never singular: its determinant is
// 1 + rX^2 + rY^2 + rZ^2). A forward and reversed pair returns a point to
// rounding.

#include "foundation/NumericUtils.h"
#include "geodesy/transformations/CartesianCoordinateTransformation.h"

namespace Domain::EPSG {

class Molodensky_Badekas_CoordinateTransformation : public CartesianCoordinateTransformation {
public:
    Molodensky_Badekas_CoordinateTransformation(const CoordOp* operation, bool reversed);

    void shiftGeocentric(double& X, double& Y, double& Z) const override;

protected:
    void prepare() override;

private:
    Utils::DoubleVector translation;
    Utils::DoubleMatrix rotation;
    Utils::DoubleMatrix inverseRotation;
    Utils::DoubleVector evaluationPoint;
    double scaleDifference = 0.0;
};

}  // namespace Domain::EPSG
