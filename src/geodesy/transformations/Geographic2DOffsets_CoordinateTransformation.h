#pragma once

// Geographic offsets: EPSG methods 9619 "Geographic2D offsets" (latitude
// offset 8601 and longitude offset 8602, radians) and 9618 "Geographic2D
// with Height Offsets" (the same and the geoid height 8604, metres, added to
// the height). Reversed, the base class negates the offsets.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class Geographic2DOffsets_CoordinateTransformation : public CoordinateTransformation {
public:
    Geographic2DOffsets_CoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    bool hasHeightOffset() const { return withHeight; }

protected:
    void prepare() override;

private:
    double latitudeOffset = 0.0;
    double longitudeOffset = 0.0;
    double heightOffset = 0.0;
    bool withHeight = false;
};

}  // namespace Domain::EPSG
