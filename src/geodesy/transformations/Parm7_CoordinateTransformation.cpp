/*
 * prepare() fills one HelmertParameters value, and shiftGeocentric() passes it the point and the
 * rotation convention. The formula itself knows nothing of direction; it uses the parameter signs
 * as loaded.
 */
#include "geodesy/transformations/Parm7_CoordinateTransformation.h"

#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

void HelmertParameters::apply(std::int32_t variant, double& X, double& Y, double& Z) const
{
    // Any variant other than coordinate frame counts as position vector. With rZ = 0.001 and the
    // rest 0, the point (1000, 0, 0) gets Y = 1 as position vector and Y = -1 as coordinate frame.
    const double g = variant == HELMERT_COORDINATE_FRAME ? -1.0 : 1.0;
    const double m = 1.0 + dS;
    // Copies are needed because X and Y are overwritten before the later rows read them.
    const double x = X;
    const double y = Y;
    const double z = Z;
    X = m * (x - g * rZ * y + g * rY * z) + tX;
    Y = m * (g * rZ * x + y - g * rX * z) + tY;
    Z = m * (-g * rY * x + g * rX * y + z) + tZ;
}

Parm7_CoordinateTransformation::Parm7_CoordinateTransformation(const CoordOp* operation,
                                                               bool reversed,
                                                               std::int32_t helmertVariant)
    : CartesianCoordinateTransformation(operation, reversed), variant(helmertVariant)
{
    requiredParameterCount = 7;
}

void Parm7_CoordinateTransformation::prepare()
{
    values.tX = parameterValue(ParameterCode::X_AXIS_TRANSLATION);
    values.tY = parameterValue(ParameterCode::Y_AXIS_TRANSLATION);
    values.tZ = parameterValue(ParameterCode::Z_AXIS_TRANSLATION);
    values.rX = parameterValue(ParameterCode::X_AXIS_ROTATION);
    values.rY = parameterValue(ParameterCode::Y_AXIS_ROTATION);
    values.rZ = parameterValue(ParameterCode::Z_AXIS_ROTATION);
    values.dS = parameterValue(ParameterCode::SCALE_DIFFERENCE);
}

void Parm7_CoordinateTransformation::shiftGeocentric(double& X, double& Y, double& Z) const
{
    values.apply(variant, X, Y, Z);
}

}  // namespace Domain::EPSG
