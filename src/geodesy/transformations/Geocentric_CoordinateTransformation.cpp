/*
 * prepare() stores the translations once and shiftGeocentric() then just adds them, so the shift
 * has no test of direction: the signs must already be settled when the parameters are read.
 */
#include "geodesy/transformations/Geocentric_CoordinateTransformation.h"

#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

Geocentric_CoordinateTransformation::Geocentric_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CartesianCoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 3;
}

void Geocentric_CoordinateTransformation::prepare()
{
    tX = parameterValue(ParameterCode::X_AXIS_TRANSLATION);
    tY = parameterValue(ParameterCode::Y_AXIS_TRANSLATION);
    tZ = parameterValue(ParameterCode::Z_AXIS_TRANSLATION);
}

void Geocentric_CoordinateTransformation::shiftGeocentric(double& X, double& Y, double& Z) const
{
    X += tX;
    Y += tY;
    Z += tZ;
}

}  // namespace Domain::EPSG
