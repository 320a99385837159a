#include "geodesy/transformations/Geocentric_CoordinateTransformation.h"

namespace Domain::EPSG {

Geocentric_CoordinateTransformation::Geocentric_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CartesianCoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 3;
}

void Geocentric_CoordinateTransformation::prepare()
{
    tX = parameterValue(8605);
    tY = parameterValue(8606);
    tZ = parameterValue(8607);
}

void Geocentric_CoordinateTransformation::shiftGeocentric(double& X, double& Y, double& Z) const
{
    X += tX;
    Y += tY;
    Z += tZ;
}

}  // namespace Domain::EPSG
