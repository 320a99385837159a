#include "geodesy/transformations/TD_Geocen_CoordinateTransformation.h"

#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

TD_Geocen_CoordinateTransformation::TD_Geocen_CoordinateTransformation(
    const CoordOp* operation, bool reversed, std::int32_t helmertVariant)
    : CartesianCoordinateTransformation(operation, reversed), variant(helmertVariant)
{
    requiredParameterCount = 15;
}

void TD_Geocen_CoordinateTransformation::prepare()
{
    values.tX = parameterValue(ParameterCode::X_AXIS_TRANSLATION);
    values.tY = parameterValue(ParameterCode::Y_AXIS_TRANSLATION);
    values.tZ = parameterValue(ParameterCode::Z_AXIS_TRANSLATION);
    values.rX = parameterValue(ParameterCode::X_AXIS_ROTATION);
    values.rY = parameterValue(ParameterCode::Y_AXIS_ROTATION);
    values.rZ = parameterValue(ParameterCode::Z_AXIS_ROTATION);
    values.dS = parameterValue(ParameterCode::SCALE_DIFFERENCE);
    rates.tX = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION);
    rates.tY = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_Y_AXIS_TRANSLATION);
    rates.tZ = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_Z_AXIS_TRANSLATION);
    rates.rX = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_X_AXIS_ROTATION);
    rates.rY = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_Y_AXIS_ROTATION);
    rates.rZ = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_Z_AXIS_ROTATION);
    rates.dS = parameterValue(ParameterCode::RATE_OF_CHANGE_OF_SCALE_DIFFERENCE);
    referenceEpoch = parameterValue(ParameterCode::PARAMETER_REFERENCE_EPOCH);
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
