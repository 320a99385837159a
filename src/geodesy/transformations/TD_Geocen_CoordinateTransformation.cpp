#include "geodesy/transformations/TD_Geocen_CoordinateTransformation.h"

namespace Domain::EPSG {

TD_Geocen_CoordinateTransformation::TD_Geocen_CoordinateTransformation(
    const CoordOp* operation, bool reversed, std::int32_t helmertVariant)
    : CartesianCoordinateTransformation(operation, reversed), variant(helmertVariant)
{
    requiredParameterCount = 15;
}

void TD_Geocen_CoordinateTransformation::prepare()
{
    values.tX = parameterValue(8605);
    values.tY = parameterValue(8606);
    values.tZ = parameterValue(8607);
    values.rX = parameterValue(8608);
    values.rY = parameterValue(8609);
    values.rZ = parameterValue(8610);
    values.dS = parameterValue(8611);
    rates.tX = parameterValue(1040);
    rates.tY = parameterValue(1041);
    rates.tZ = parameterValue(1042);
    rates.rX = parameterValue(1043);
    rates.rY = parameterValue(1044);
    rates.rZ = parameterValue(1045);
    rates.dS = parameterValue(1046);
    referenceEpoch = parameterValue(1047);
}

bool TD_Geocen_CoordinateTransformation::transform(double& lat, double& lon, double& height,
                                                   double& X, double& Y, double& Z)
{
    if (!coordinateEpochSet) {
        setError(operationName() + "\n\nNo coordinate epoch given for this time-dependent "
                                   "transformation");
        return false;
    }
    return geocentricPipeline(lat, lon, height, X, Y, Z);
}

HelmertParameters TD_Geocen_CoordinateTransformation::parametersAtEpoch() const
{
    const double dt = coordinateEpoch - referenceEpoch;
    HelmertParameters p;
    p.tX = values.tX + rates.tX * dt;
    p.tY = values.tY + rates.tY * dt;
    p.tZ = values.tZ + rates.tZ * dt;
    p.rX = values.rX + rates.rX * dt;
    p.rY = values.rY + rates.rY * dt;
    p.rZ = values.rZ + rates.rZ * dt;
    p.dS = values.dS + rates.dS * dt;
    return p;
}

void TD_Geocen_CoordinateTransformation::shiftGeocentric(double& X, double& Y, double& Z) const
{
    parametersAtEpoch().apply(variant, X, Y, Z);
}

}  // namespace Domain::EPSG
