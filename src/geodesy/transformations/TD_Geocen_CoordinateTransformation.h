#pragma once

// The time-dependent (fifteen-parameter) Helmert transformation: EPSG
// methods 1053, 1054, 1055 (Position Vector, variant 0) and 1056, 1057, 1058
// (Coordinate Frame rotation, variant 1).
//
// Each of the seven Helmert parameters (8605-8611) is moved to the
// coordinate epoch by its rate (1040-1046): p(t) = p + rate x (t - t0), with
// t0 the parameter reference epoch (1047); then the Helmert formula of
// Parm7_CoordinateTransformation.h runs with the moved parameters. With the
// EPSG dictionary's units rates arrive per second and t0 in seconds, so the
// coordinate epoch is given in seconds too (setCoordinateEpochYear converts
// a decimal year).
//
// The coordinate epoch comes from the caller. Without one every point is
// refused and the error names the operation; an epoch of 0 is never assumed.
// Reversed, the base class negates the seven parameters and the seven rates
// (the reference epoch keeps its sign): the usual approximate inverse.

#include <cstdint>

#include "geodesy/transformations/CartesianCoordinateTransformation.h"
#include "geodesy/transformations/Parm7_CoordinateTransformation.h"

namespace Domain::EPSG {

class TD_Geocen_CoordinateTransformation : public CartesianCoordinateTransformation {
public:
    TD_Geocen_CoordinateTransformation(const CoordOp* operation, bool reversed,
                                       std::int32_t variant);

    // Refuses the point without a coordinate epoch, else the geocentric
    // pipeline.
    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;
    // The Helmert shift with the parameters at the coordinate epoch.
    void shiftGeocentric(double& X, double& Y, double& Z) const override;

    // The seven parameters moved to the coordinate epoch.
    HelmertParameters parametersAtEpoch() const;
    std::int32_t getVariant() const { return variant; }

protected:
    void prepare() override;

private:
    std::int32_t variant;
    HelmertParameters values;
    HelmertParameters rates;
    double referenceEpoch = 0.0;
};

}  // namespace Domain::EPSG
