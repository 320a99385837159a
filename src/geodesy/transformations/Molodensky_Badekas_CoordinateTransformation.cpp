/*
 * Shifts geocentric points by a scaled rotation about an evaluation point plus a translation.
 * prepare() builds the rotation matrix for the method's convention and inverts it once, so that
 * shiftGeocentric() needs only matrix products per point. The direction is chosen in
 * shiftGeocentric(), not through the parameter signs.
 */
#include "geodesy/transformations/Molodensky_Badekas_CoordinateTransformation.h"

#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"

namespace Domain::EPSG {

namespace {

// Any code other than these three is treated as coordinate frame by prepare().
bool isPositionVectorMethod(std::int32_t code)
{
    return code == MethodCode::MOLODENSKY_BADEKAS_PV_GEOCENTRIC || code == MethodCode::MOLODENSKY_BADEKAS_PV_GEOG3D
        || code == MethodCode::MOLODENSKY_BADEKAS_PV_GEOG2D;
}

}  // namespace

Molodensky_Badekas_CoordinateTransformation::Molodensky_Badekas_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : CartesianCoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 10;
    // Reversal inverts the formula instead.
    reverseParameterSigns = false;
}

void Molodensky_Badekas_CoordinateTransformation::prepare()
{
    translation = {parameterValue(ParameterCode::X_AXIS_TRANSLATION), parameterValue(ParameterCode::Y_AXIS_TRANSLATION), parameterValue(ParameterCode::Z_AXIS_TRANSLATION)};
    const double rX = parameterValue(ParameterCode::X_AXIS_ROTATION);
    const double rY = parameterValue(ParameterCode::Y_AXIS_ROTATION);
    const double rZ = parameterValue(ParameterCode::Z_AXIS_ROTATION);
    // The two matrices are transposes of each other, so taking the wrong convention turns the
    // point the opposite way.
    if (isPositionVectorMethod(methodCode()))
        rotation = {{1.0, -rZ, rY}, {rZ, 1.0, -rX}, {-rY, rX, 1.0}};
    else
        rotation = {{1.0, rZ, -rY}, {-rZ, 1.0, rX}, {rY, -rX, 1.0}};
    evaluationPoint = {parameterValue(ParameterCode::ORDINATE_1_OF_EVALUATION_POINT), parameterValue(ParameterCode::ORDINATE_2_OF_EVALUATION_POINT), parameterValue(ParameterCode::ORDINATE_3_OF_EVALUATION_POINT)};
    scaleDifference = parameterValue(ParameterCode::SCALE_DIFFERENCE);

    // The inversion works in place, so it gets a copy and rotation stays intact for the forward
    // case. rhs is there because the call takes a right-hand side; its result is not read.
    inverseRotation = rotation;
    Utils::DoubleVector rhs(3, 0.0);
    std::string message;
    if (Utils::invertMatrix(inverseRotation, rhs, message) != Utils::MATRIX_INVERTED)
        setError(operationName() + "\n\n" + message);
    // The reversed shift divides by 1 + s. The check runs in both directions.
    if (1.0 + scaleDifference == 0.0)
        setError(operationName() + "\n\nScale difference of -1 has no inverse");
}

void Molodensky_Badekas_CoordinateTransformation::shiftGeocentric(double& X, double& Y,
                                                                  double& Z) const
{
    const Utils::DoubleVector d = Utils::subtractVectors({X, Y, Z}, evaluationPoint);
    Utils::DoubleVector result;
    if (!reversed) {
        const Utils::DoubleMatrix a = Utils::matrixTimesScalar(rotation, 1.0 + scaleDifference);
        const Utils::DoubleVector b = Utils::matrixTimesVector(a, d);
        result = Utils::addVectors(b, Utils::addVectors(evaluationPoint, translation));
    } else {
        // With no rotation, s = 0, P = 100 and T = 5 on one axis, forward takes 110 to 10 + 105 =
        // 115; reversed takes 115 to 15 + 100 - 5 = 110.
        const Utils::DoubleMatrix n =
            Utils::matrixTimesScalar(inverseRotation, 1.0 / (1.0 + scaleDifference));
        const Utils::DoubleVector q =
            Utils::addVectors(Utils::matrixTimesVector(n, d), evaluationPoint);
        // The translation was added after scaling and rotation, so it must pass through the
        // inverse matrix n before it is subtracted.
        result = Utils::subtractVectors(q, Utils::matrixTimesVector(n, translation));
    }
    X = result[0];
    Y = result[1];
    Z = result[2];
}

}  // namespace Domain::EPSG
