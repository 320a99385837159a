/*
 * Overwrites height and Z with 0 and reports success for every point. The old height is not kept
 * anywhere, so running the operation the other way cannot bring it back.
 */
#include "geodesy/transformations/Geographic3Dto2D_CoordinateTransformation.h"

namespace Domain::EPSG {

Geographic3Dto2D_CoordinateTransformation::Geographic3Dto2D_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 0;
}

bool Geographic3Dto2D_CoordinateTransformation::transform(double& /*lat*/, double& /*lon*/,
                                                          double& height, double& /*X*/,
                                                          double& /*Y*/, double& Z)
{
    height = 0.0;
    Z = 0.0;
    return true;
}

}  // namespace Domain::EPSG
