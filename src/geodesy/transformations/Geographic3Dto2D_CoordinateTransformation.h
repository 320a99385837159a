#pragma once

// Geographic3D to 2D conversion (EPSG method 9659): drops the height.
// Height and Z become 0; latitude and longitude are untouched; the same in
// both directions.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class Geographic3Dto2D_CoordinateTransformation : public CoordinateTransformation {
public:
    Geographic3Dto2D_CoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

protected:
    void prepare() override {}
};

}  // namespace Domain::EPSG
