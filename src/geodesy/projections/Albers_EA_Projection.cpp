/*
 * Converts between latitude/longitude and the grid of an equal-area cone. The parameters must be
 * read first, then the constants derived from them and the ellipsoid; both conversions merely read
 * these. The forward path turns latitude into its authalic value q, q into a radius from the apex
 * and longitude into an angle there, and the reverse path undoes these steps. A rejected parameter
 * ends the derivation early, leaving the later constants unset by that call.
 */
#include "geodesy/projections/Albers_EA_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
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

}  // namespace

Albers_EA_Projection::Albers_EA_Projection(const CoordRefSys* crs) : Projection(crs)
{
    // Matches the six values fetched in readParameters.
    requiredParameterCount = 6;
}

std::string Albers_EA_Projection::name() const
{
    return "Albers Equal Area";
}

void Albers_EA_Projection::readParameters()
{
    phiF = parameterValue(ParameterCode::LATITUDE_OF_FALSE_ORIGIN);
    lambdaF = parameterValue(ParameterCode::LONGITUDE_OF_FALSE_ORIGIN);
    phi1 = parameterValue(ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL);
    phi2 = parameterValue(ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL);
    eastingF = parameterValue(ParameterCode::EASTING_AT_FALSE_ORIGIN);
    northingF = parameterValue(ParameterCode::NORTHING_AT_FALSE_ORIGIN);
}

double Albers_EA_Projection::m(double x) const
{
    const double s = std::sin(x);
    // The radius of the parallel over the semi-major axis: 1 at the equator, falling to 0 towards
    // the poles.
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
    // Must precede the q calls below, which depend on the eccentricity given here.
    authalic.setUp(e);
    alpha0 = authalic.q(phiF);
    alpha1 = authalic.q(phi1);
    alpha2 = authalic.q(phi2);
    m1 = m(phi1);
    m2 = m(phi2);
    if (std::fabs(alpha2 - alpha1) < kDegenerate) {
        setParameterError("The standard parallels must differ");
        return;
    }
    // On a sphere q is 2 sin(latitude), so parallels at 30 and 60 degrees give (0.75 - 0.25) /
    // (1.7321 - 1) = 0.683. Two southern parallels make n negative.
    n = (m1 * m1 - m2 * m2) / (alpha2 - alpha1);
    if (std::fabs(n) < kDegenerate) {
        setParameterError("The standard parallels must not be symmetric about the equator");
        return;
    }
    // With this C, C - n q equals m squared at both standard parallels, so the scale root / m in
    // forward is 1 there.
    C = m1 * m1 + n * alpha1;
    const double radicand = C - n * alpha0;
    if (radicand < 0.0) {
        setParameterError("Latitude of false origin beyond the projection's reach");
        return;
    }
    // Takes the sign of n, as rho does in forward, so that the false origin maps to eastingF,
    // northingF.
    rho0 = a * std::sqrt(radicand) / n;
    alphaPole = authalic.qPole;
}

bool Albers_EA_Projection::forward(double lat, double lon, double& easting, double& northing,
                                   bool withScaleAndConvergence, double& convergence,
                                   double& scale) const
{
    // Reduced first: theta = n dLon is not periodic in dLon.
    const double theta = n * std::remainder(lon - lambdaF, 2.0 * PI);
    const double root = Utils::Math::sqrt(C - n * authalic.q(lat));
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
    // How far north of the point the apex lies; the apex has northing northingF + rho0.
    const double dy = rho0 - (northing - northingF);
    // With a negative cone constant the radii are negative.
    const double theta = n > 0.0 ? Utils::atan2Safe(dx, dy) : Utils::atan2Safe(-dx, -dy);
    const double rho2 = dx * dx + dy * dy;
    // Solves rho = a sqrt(C - n q) / n for q; rho enters squared, so its sign does not matter
    // here.
    const double alphaPrime = (C - rho2 * n * n / (a * a)) / n;
    const double phi = authalic.latitude(alphaPrime);
    lat = phi;
    // Dividing by n undoes theta = n dLon, and the remainder brings the longitude into -pi to pi.
    lon = std::remainder(lambdaF + theta / n, 2.0 * PI);
    return true;
}

double Albers_EA_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                             double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
