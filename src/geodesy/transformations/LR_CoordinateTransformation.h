#pragma once

// Longitude rotation (EPSG method 9601): the longitude offset (8602,
// radians) is added to the longitude; latitude and height are untouched.
// Reversed, the base class negates the offset, so a forward and reversed
// pair returns the longitude exactly.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class LR_CoordinateTransformation : public CoordinateTransformation {
public:
    LR_CoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

protected:
    void prepare() override;

private:
    double longitudeOffset = 0.0;
};

}  // namespace Domain::EPSG
