#include "geodesy/projections/Albers_EA_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Standard parallels whose authalic values or cone constant differ from
// each other or from 0 by less than this give no cone.
constexpr double kDegenerate = 1e-12;

// Refinement of the authalic-latitude series.
constexpr int kMaxRefinements = 10;
constexpr double kLatitudeTolerance = 1e-14;

}  // namespace

Albers_EA_Projection::Albers_EA_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 6;
}

std::string Albers_EA_Projection::name() const
{
    return "Albers Equal Area";
}

void Albers_EA_Projection::readParameters()
{
    phiF = parameterValue(8821);
    lambdaF = parameterValue(8822);
    phi1 = parameterValue(8823);
    phi2 = parameterValue(8824);
    eastingF = parameterValue(8826);
    northingF = parameterValue(8827);
}

double Albers_EA_Projection::alpha(double x) const
{
    const double s = std::sin(x);
    if (e == 0.0)
        return 2.0 * s;
    // -(1/2e) ln((1 - e s)/(1 + e s)) written as atanh(e s) / e.
    return (1.0 - e2) * (s / (1.0 - e2 * s * s) + std::atanh(e * s) / e);
}

double Albers_EA_Projection::m(double x) const
{
    const double s = std::sin(x);
    return std::cos(x) / std::sqrt(1.0 - e2 * s * s);
}

void Albers_EA_Projection::computeConstants()
{
    if (!isLatitude(phiF) || !isLatitude(phi1) || !isLatitude(phi2) || !std::isfinite(lambdaF)) {
        setParameterError("Latitude or longitude out of range");
        return;
    }
    a = ellipsoid->a;
    e = ellipsoid->e;
    e2 = e * e;
    alpha0 = alpha(phiF);
    alpha1 = alpha(phi1);
    alpha2 = alpha(phi2);
    m1 = m(phi1);
    m2 = m(phi2);
    if (std::fabs(alpha2 - alpha1) < kDegenerate) {
        setParameterError("The standard parallels must differ");
        return;
    }
    n = (m1 * m1 - m2 * m2) / (alpha2 - alpha1);
    if (std::fabs(n) < kDegenerate) {
        setParameterError("The standard parallels must not be symmetric about the equator");
        return;
    }
    C = m1 * m1 + n * alpha1;
    const double radicand = C - n * alpha0;
    if (radicand < 0.0) {
        setParameterError("Latitude of false origin beyond the projection's reach");
        return;
    }
    rho0 = a * std::sqrt(radicand) / n;
    alphaPole = alpha(PI / 2.0);
}

bool Albers_EA_Projection::forward(double lat, double lon, double& easting, double& northing,
                                   bool withScaleAndConvergence, double& convergence,
                                   double& scale) const
{
    // Reduced first: theta = n dLon is not periodic in dLon.
    const double theta = n * std::remainder(lon - lambdaF, 2.0 * PI);
    const double root = Utils::Math::sqrt(C - n * alpha(lat));
    const double rho = a * root / n;
    easting = eastingF + rho * std::sin(theta);
    northing = northingF + rho0 - rho * std::cos(theta);
    if (withScaleAndConvergence) {
        scale = root / m(lat);
        // The meridians run towards the apex of the cone.
        convergence = -theta;
    }
    return true;
}

bool Albers_EA_Projection::inverse(double easting, double northing, double& lat,
                                   double& lon) const
{
    const double dx = easting - eastingF;
    const double dy = rho0 - (northing - northingF);
    // With a negative cone constant the radii are negative.
    const double theta = n > 0.0 ? Utils::atan2Safe(dx, dy) : Utils::atan2Safe(-dx, -dy);
    const double rho2 = dx * dx + dy * dy;
    const double alphaPrime = (C - rho2 * n * n / (a * a)) / n;
    double ratio = alphaPrime / alphaPole;
    // Rounding at a pole.
    if (std::fabs(ratio) > 1.0 && std::fabs(ratio) <= 1.0 + 1e-12)
        ratio = std::copysign(1.0, ratio);
    const double beta = Utils::Math::asin(ratio);

    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    double phi = beta + (e2 / 3.0 + 31.0 * e4 / 180.0 + 517.0 * e6 / 5040.0) * std::sin(2.0 * beta)
        + (23.0 * e4 / 360.0 + 251.0 * e6 / 3780.0) * std::sin(4.0 * beta)
        + (761.0 * e6 / 45360.0) * std::sin(6.0 * beta);
    // The series leaves up to about 1e-10 rad; Newton-Raphson on alpha
    // removes it.
    for (int step = 0; step < kMaxRefinements && std::fabs(ratio) < 1.0; ++step) {
        const double s = std::sin(phi);
        const double w = 1.0 - e2 * s * s;
        const double slope = 2.0 * (1.0 - e2) * std::cos(phi) / (w * w);
        if (!(slope > 0.0))
            break;
        const double delta = (alphaPrime - alpha(phi)) / slope;
        phi += delta;
        if (std::fabs(delta) <= kLatitudeTolerance)
            break;
    }
    lat = phi;
    lon = std::remainder(lambdaF + theta / n, 2.0 * PI);
    return true;
}

double Albers_EA_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                             double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
