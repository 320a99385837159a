/*
 * Corrects latitude and longitude by two polynomials in the scaled distance from an evaluation
 * point. prepare() loads the coefficients in the order that evaluate() expects and keeps the two
 * difference units. transform() turns radians into degree differences, then into the source unit,
 * evaluates both polynomials and adds the results back in radians.
 */
#include "geodesy/transformations/Poly4_CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

namespace {

// The order is a contract with evaluate(): entry i must be the coefficient of the term that uses
// c[i]. Moving an entry would attach it to another power without any error.
constexpr std::array<std::int32_t, 15> kLatitudeCoefficients = {
    ParameterCode::A0,
    ParameterCode::AU1V0,
    ParameterCode::AU0V1,
    ParameterCode::AU2V0,
    ParameterCode::AU1V1,
    ParameterCode::AU0V2,
    ParameterCode::AU3V0,
    ParameterCode::AU2V1,
    ParameterCode::AU1V2,
    ParameterCode::AU0V3,
    ParameterCode::AU4V0,
    ParameterCode::AU3V1,
    ParameterCode::AU2V2,
    ParameterCode::AU1V3,
    ParameterCode::AU0V4,
};
// Must run parallel to the latitude table, as one index loads both: entry 3 is the U^2 term in
// each.
constexpr std::array<std::int32_t, 15> kLongitudeCoefficients = {
    ParameterCode::B0,
    ParameterCode::BU1V0,
    ParameterCode::BU0V1,
    ParameterCode::BU2V0,
    ParameterCode::BU1V1,
    ParameterCode::BU0V2,
    ParameterCode::BU3V0,
    ParameterCode::BU2V1,
    ParameterCode::BU1V2,
    ParameterCode::BU0V3,
    ParameterCode::BU4V0,
    ParameterCode::BU3V1,
    ParameterCode::BU2V2,
    ParameterCode::BU1V3,
    ParameterCode::BU0V4,
};

}  // namespace

Poly4_CoordinateTransformation::Poly4_CoordinateTransformation(const CoordOp* operation,
                                                               bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    // Two evaluation ordinates, one scaling factor and twice fifteen coefficients.
    requiredParameterCount = 33;
}

void Poly4_CoordinateTransformation::prepare()
{
    // Parameter values arrive in radians, while the evaluation point is held in degrees to match
    // the differences taken in transform().
    evaluationLatitude = parameterValue(ParameterCode::ORDINATE_1_OF_EVALUATION_POINT) * RAD_TO_DEG;
    evaluationLongitude = parameterValue(ParameterCode::ORDINATE_2_OF_EVALUATION_POINT) * RAD_TO_DEG;
    scalingFactor = parameterValue(ParameterCode::SCALING_FACTOR_FOR_COORD_DIFFERENCES);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = parameterValue(kLatitudeCoefficients[i]);
        b[i] = parameterValue(kLongitudeCoefficients[i]);
    }
    // The units are borrowed, so they must outlive this object.
    sourceDifferenceUnit = operation->sourceCoordDiffUOM;
    targetDifferenceUnit = operation->targetCoordDiffUOM;
}

double Poly4_CoordinateTransformation::evaluate(const std::array<double, 15>& c, double u,
                                                double v)
{
    const double u2 = u * u;
    const double v2 = v * v;
    return c[0] + c[1] * u + c[2] * v + c[3] * u2 + c[4] * u * v + c[5] * v2 + c[6] * u2 * u
        + c[7] * u2 * v + c[8] * u * v2 + c[9] * v2 * v + c[10] * u2 * u2 + c[11] * u2 * u * v
        + c[12] * u2 * v2 + c[13] * u * v2 * v + c[14] * v2 * v2;
}

bool Poly4_CoordinateTransformation::transform(double& lat, double& lon, double& /*height*/,
                                               double& /*X*/, double& /*Y*/, double& /*Z*/)
{
    const double latDifference = lat * RAD_TO_DEG - evaluationLatitude;
    const double lonDifference = lon * RAD_TO_DEG - evaluationLongitude;
    double u = latDifference;
    double v = lonDifference;
    if (sourceDifferenceUnit != nullptr) {
        // fromBase() expects radians, hence the step back from degrees.
        u = sourceDifferenceUnit->fromBase(latDifference * DEG_TO_RAD);
        v = sourceDifferenceUnit->fromBase(lonDifference * DEG_TO_RAD);
    }
    // Scaling comes after the unit conversion. Without units, latitude 51 about 50 with k = 0.1
    // gives U = 0.1; with A0 = 0.5, Au1v0 = 2 and the other terms 0, dLat is 0.7 and the result
    // 51.7 degrees.
    u *= scalingFactor;
    v *= scalingFactor;
    // Both corrections are computed before lat or lon changes, so each sees the input point.
    const double dLat = evaluate(a, u, v);
    const double dLon = evaluate(b, u, v);
    if (targetDifferenceUnit != nullptr) {
        // toBase() returns radians, so the correction can be added directly: 3.6 arc-seconds add
        // 0.001 degree.
        lat += targetDifferenceUnit->toBase(dLat);
        lon += targetDifferenceUnit->toBase(dLon);
    } else {
        lat = (lat * RAD_TO_DEG + dLat) * DEG_TO_RAD;
        lon = (lon * RAD_TO_DEG + dLon) * DEG_TO_RAD;
    }
    return true;
}

}  // namespace Domain::EPSG
