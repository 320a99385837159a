#pragma once

// The seven-parameter Helmert transformation (EPSG methods 1037, 9606
// Position Vector, variant 0; 1038, 9607 Coordinate Frame rotation,
// variant 1), in the small-angle form: the rotations enter linearly.
//
//   X' = M (X - g rZ Y + g rY Z) + tX
//   Y' = M (g rZ X + Y - g rX Z) + tY
//   Z' = M (-g rY X + g rX Y + Z) + tZ
//
// with M = 1 + scale difference, g = +1 for position vector and -1 for
// coordinate frame. Translations 8605-8607 (metres), rotations 8608-8610
// (radians), scale difference 8611 (unity). Reversed, the base class negates
// the seven parameters: the usual approximate inverse, which returns a point
// to within millimetres for rotations of a few arc-seconds.

#include <cstdint>

#include "geodesy/transformations/CartesianCoordinateTransformation.h"

namespace Domain::EPSG {

// The rotation convention of the Helmert classes.
enum HelmertVariant : std::int32_t {
    HELMERT_POSITION_VECTOR = 0,
    HELMERT_COORDINATE_FRAME = 1,
};

// The seven Helmert parameters in base units.
struct HelmertParameters {
    double tX = 0.0;
    double tY = 0.0;
    double tZ = 0.0;
    double rX = 0.0;
    double rY = 0.0;
    double rZ = 0.0;
    double dS = 0.0;  // scale difference

    // Applies the formula above with the sign of the variant.
    void apply(std::int32_t variant, double& X, double& Y, double& Z) const;
};

class Parm7_CoordinateTransformation : public CartesianCoordinateTransformation {
public:
    Parm7_CoordinateTransformation(const CoordOp* operation, bool reversed,
                                   std::int32_t variant);

    void shiftGeocentric(double& X, double& Y, double& Z) const override;

    std::int32_t getVariant() const { return variant; }
    const HelmertParameters& helmert() const { return values; }

protected:
    void prepare() override;

private:
    std::int32_t variant;
    HelmertParameters values;
};

}  // namespace Domain::EPSG
