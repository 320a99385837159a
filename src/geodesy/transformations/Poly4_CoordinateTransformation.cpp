#include "geodesy/transformations/Poly4_CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

namespace {


constexpr std::array<std::int32_t, 15> kLatitudeCoefficients = {
    8623, 8716, 8717, 8718, 8719, 8720, 8721, 8722, 8723, 8632, 8633, 8634, 8635, 8636, 8637};
constexpr std::array<std::int32_t, 15> kLongitudeCoefficients = {
    8639, 8724, 8725, 8726, 8643, 8644, 8645, 8646, 8647, 8648, 8649, 8650, 8651, 8652, 8653};

}  // namespace

Poly4_CoordinateTransformation::Poly4_CoordinateTransformation(const CoordOp* operation,
                                                               bool reversed)
    : CoordinateTransformation(operation, reversed)
{
    requiredParameterCount = 33;
}

void Poly4_CoordinateTransformation::prepare()
{
    evaluationLatitude = parameterValue(8617) * RAD_TO_DEG;
    evaluationLongitude = parameterValue(8618) * RAD_TO_DEG;
    scalingFactor = parameterValue(8696);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = parameterValue(kLatitudeCoefficients[i]);
        b[i] = parameterValue(kLongitudeCoefficients[i]);
    }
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
        u = sourceDifferenceUnit->fromBase(latDifference * DEG_TO_RAD);
        v = sourceDifferenceUnit->fromBase(lonDifference * DEG_TO_RAD);
    }
    u *= scalingFactor;
    v *= scalingFactor;
    const double dLat = evaluate(a, u, v);
    const double dLon = evaluate(b, u, v);
    if (targetDifferenceUnit != nullptr) {
        lat += targetDifferenceUnit->toBase(dLat);
        lon += targetDifferenceUnit->toBase(dLon);
    } else {
        lat = (lat * RAD_TO_DEG + dLat) * DEG_TO_RAD;
        lon = (lon * RAD_TO_DEG + dLon) * DEG_TO_RAD;
    }
    return true;
}

}  // namespace Domain::EPSG
