/*
 * The constructor settles from the method code whether a height offset takes part, prepare() loads
 * the offsets, and transform() adds them in place.
 */
#include "geodesy/transformations/Geographic2DOffsets_CoordinateTransformation.h"

#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

Geographic2DOffsets_CoordinateTransformation::Geographic2DOffsets_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    // Decided before prepare() runs, because both the expected parameter count and the reading of
    // the third parameter depend on it.
    withHeight = methodCode() == MethodCode::GEOGRAPHIC2D_WITH_HEIGHT_OFFSETS;
    requiredParameterCount = withHeight ? 3 : 2;
}

void Geographic2DOffsets_CoordinateTransformation::prepare()
{
    latitudeOffset = parameterValue(ParameterCode::LATITUDE_OFFSET);
    longitudeOffset = parameterValue(ParameterCode::LONGITUDE_OFFSET);
    if (withHeight)
        heightOffset = parameterValue(ParameterCode::GEOID_HEIGHT);
}

bool Geographic2DOffsets_CoordinateTransformation::transform(double& lat, double& lon,
                                                             double& height, double& /*X*/,
                                                             double& /*Y*/, double& /*Z*/)
{
    // The sums are not wrapped: longitude 3.10 plus offset 0.10 gives 3.20, past pi.
    lat += latitudeOffset;
    lon += longitudeOffset;
    if (withHeight)
        height += heightOffset;
    return true;
}

}  // namespace Domain::EPSG
