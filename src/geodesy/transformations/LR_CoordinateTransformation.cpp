/*
 * prepare() reads the one offset and transform() adds it to the longitude, succeeding for every
 * point. The direction is not tested here, so the offset must carry its final sign by the time it
 * is read.
 */
#include "geodesy/transformations/LR_CoordinateTransformation.h"

#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

LR_CoordinateTransformation::LR_CoordinateTransformation(const CoordOp* operation,
                                                         bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 1;
}

void LR_CoordinateTransformation::prepare()
{
    longitudeOffset = parameterValue(ParameterCode::LONGITUDE_OFFSET);
}

bool LR_CoordinateTransformation::transform(double& /*lat*/, double& lon, double& /*height*/,
                                            double& /*X*/, double& /*Y*/, double& /*Z*/)
{
    lon += longitudeOffset;
    return true;
}

}  // namespace Domain::EPSG
