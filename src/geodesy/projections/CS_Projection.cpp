#include "geodesy/projections/CS_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"

#include <algorithm>
#include <cmath>

namespace Domain::EPSG {

namespace {

// Corrections of the reverse series against the forward series: at most this
// many, ending when the forward series reproduces the grid position to this
// many metres.
constexpr int kMaxCorrections = 4;
constexpr double kCorrectionTolerance = 1e-9;
// Latitude step of the difference that gives the meridian's direction.
constexpr double kMeridianStep = 1e-6;

}  // namespace

CS_Projection::CS_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 4;
}

std::string CS_Projection::name() const
{
    return "Cassini Soldner";
}

void CS_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    FE = parameterValue(ParameterCode::FALSE_EASTING);
    FN = parameterValue(ParameterCode::FALSE_NORTHING);
}

void CS_Projection::computeConstants()
{
    meridian.setUp(ellipsoid->e2);
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    M0 = ellipsoid->a * meridian.arc(phi0);
}

void CS_Projection::series(double lat, double dLon, double& E, double& N) const
{
    const double e2 = ellipsoid->e2;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double tanLat = std::tan(lat);
    const double A = dLon * cosLat;
    const double T = tanLat * tanLat;
    const double C = e2 * cosLat * cosLat / (1.0 - e2);
    const double nu = ellipsoid->a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double A2 = A * A;
    E = FE + nu * (A - T * A2 * A / 6.0 - (8.0 - T + 8.0 * C) * T * A2 * A2 * A / 120.0);
    N = FN + (ellipsoid->a * meridian.arc(lat) - M0)
        + nu * tanLat * (A2 / 2.0 + (5.0 - T + 6.0 * C) * A2 * A2 / 24.0);
}

double CS_Projection::meridianBearing(double lat, double dLon) const
{
    // The direction of the image of the meridian, by a central difference
    // of the series along it: rounding and truncation stay below 1e-10 rad.
    const double lower = std::max(lat - kMeridianStep, -PI / 2.0);
    const double upper = std::min(lat + kMeridianStep, PI / 2.0);
    double e1 = 0.0;
    double n1 = 0.0;
    double e2 = 0.0;
    double n2 = 0.0;
    series(lower, dLon, e1, n1);
    series(upper, dLon, e2, n2);
    const double gamma = std::atan2(e2 - e1, n2 - n1);
    return std::isfinite(gamma) ? gamma : 0.0;
}

bool CS_Projection::forward(double lat, double lon, double& easting, double& northing,
                            bool withScaleAndConvergence, double& convergence,
                            double& scale) const
{
    const double dLon = wrapOnce(lon - lambda0);
    double E = 0.0;
    double N = 0.0;
    series(lat, dLon, E, N);
    if (!std::isfinite(E) || !std::isfinite(N))
        return false;
    easting = E;
    northing = N;
    if (withScaleAndConvergence) {
        // The map sheet draws its graticule marks along the convergence, so
        // it is the meridian's grid bearing; the projection has no single
        // point scale factor.
        convergence = meridianBearing(lat, dLon);
        scale = NULL_VALUE;
    }
    return true;
}

bool CS_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double a = ellipsoid->a;
    const double e2 = ellipsoid->e2;
    const double e1 = ellipsoid->e1;
    const double M1 = M0 + (northing - FN);
    const double mu1 = M1 / (a * meridian.c0);
    const double phi1 = mu1 + (3.0 * e1 / 2.0 - 27.0 * e1 * e1 * e1 / 32.0) * std::sin(2.0 * mu1)
        + (21.0 * e1 * e1 / 16.0 - 55.0 * e1 * e1 * e1 * e1 / 32.0) * std::sin(4.0 * mu1)
        + (151.0 * e1 * e1 * e1 / 96.0) * std::sin(6.0 * mu1)
        + (1097.0 * e1 * e1 * e1 * e1 / 512.0) * std::sin(8.0 * mu1);
    const double s = std::sin(phi1);
    const double w = 1.0 - e2 * s * s;
    const double rho1 = a * (1.0 - e2) / std::pow(w, 1.5);
    const double nu1 = a / std::sqrt(w);
    const double tan1 = std::tan(phi1);
    const double T1 = tan1 * tan1;
    const double D = (easting - FE) / nu1;
    const double D2 = D * D;
    double phi = phi1 - (nu1 * tan1 / rho1) * (D2 / 2.0 - (1.0 + 3.0 * T1) * D2 * D2 / 24.0);
    double lambda = wrapOnce(
        lambda0 + (D - T1 * D2 * D / 3.0 + (1.0 + 3.0 * T1) * T1 * D2 * D2 * D / 15.0) / std::cos(phi1));
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return false;

    // The reverse series stops at D^5 and leaves 0.2 mm a degree from the
    // central meridian; a few corrections against the forward series make
    // the two agree. Each step removes all but a few per cent of the
    // remainder (the off-diagonal terms of the Jacobian are of order D tan).
    for (int i = 0; i < kMaxCorrections; ++i) {
        double e = 0.0;
        double n = 0.0;
        double unused = 0.0;
        if (!forward(phi, lambda, e, n, false, unused, unused))
            return false;
        const double dE = easting - e;
        const double dN = northing - n;
        if (std::fabs(dE) < kCorrectionTolerance && std::fabs(dN) < kCorrectionTolerance)
            break;
        const double sinLat = std::sin(phi);
        const double w = 1.0 - e2 * sinLat * sinLat;
        const double rho = a * (1.0 - e2) / (w * std::sqrt(w));
        const double nu = a / std::sqrt(w);
        phi += dN / rho;
        lambda = wrapOnce(lambda + dE / (nu * std::cos(phi)));
        if (!std::isfinite(phi) || !std::isfinite(lambda))
            return false;
    }
    lat = phi;
    lon = lambda;
    return true;
}

bool CS_Projection::gridScaleAndConvergence(double /*easting*/, double /*northing*/,
                                            double& convergence, double& scale) const
{
    convergence = 0.0;
    scale = 1.0;
    return true;
}

double CS_Projection::lineScaleFactor(double /*easting1*/, double /*northing1*/,
                                      double /*easting2*/, double /*northing2*/) const
{
    return 1.0;
}

}  // namespace Domain::EPSG
