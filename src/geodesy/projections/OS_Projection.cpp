/*
 * Maps the ellipsoid conformally onto a sphere and projects that sphere stereographically onto the
 * grid. computeConstants derives the sphere from the parameters that readParameters took in, and
 * has to succeed before a conversion runs. Forward uses conformalLatitude to reach the sphere,
 * with the same n and c that placed the origin there. Inverse finds the point on the sphere in
 * closed form, then recovers the ellipsoidal latitude by iteration, which can fail.
 */
#include "geodesy/projections/OS_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// The reverse latitude iteration stops when two values agree to this much.
constexpr double kLatitudeTolerance = 1e-11;
// Bounds the loop, since a NaN latitude would never meet the tolerance.
constexpr int kMaxIterations = 50;

// Latitudes of origin this close to a pole have no Gauss sphere.
constexpr double kPoleGap = 1e-10;

}  // namespace

OS_Projection::OS_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 5;
}

std::string OS_Projection::name() const
{
    return "Oblique Stereographic";
}

void OS_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    k0 = parameterValue(ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

void OS_Projection::computeConstants()
{
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    // At a pole S1 below would divide by zero or become zero.
    if (std::fabs(phi0) > PI / 2.0 - kPoleGap) {
        setParameterError("Latitude of natural origin at a pole");
        return;
    }
    if (!(k0 > 0.0) || !std::isfinite(k0)) {
        setParameterError("Scale factor at natural origin must be positive");
        return;
    }
    const double a = ellipsoid->a;
    e = ellipsoid->e;
    const double e2 = e * e;
    const double s0 = std::sin(phi0);
    const double c0 = std::cos(phi0);
    const double w0 = 1.0 - e2 * s0 * s0;
    const double rho0 = a * (1.0 - e2) / Utils::Math::pow(w0, 1.5);
    const double nu0 = a / Utils::Math::sqrt(w0);
    // The geometric mean of the meridian and prime vertical radii at the origin. Together with n
    // and c it makes the sphere fit the ellipsoid there, so that the scale at the origin is k0.
    R = Utils::Math::sqrt(rho0 * nu0);
    n = Utils::Math::sqrt(1.0 + e2 * c0 * c0 * c0 * c0 / (1.0 - e2));

    const double S1 = (1.0 + s0) / (1.0 - s0);
    const double S2 = (1.0 - e * s0) / (1.0 + e * s0);
    const double w1 = Utils::Math::pow(S1 * Utils::Math::pow(S2, e), n);
    const double s = (w1 - 1.0) / (w1 + 1.0);
    // This choice of c makes sin(chi0) equal s0 / n. On a sphere with the origin at 30 degrees, n
    // = 1, S1 = w1 = 3 and s = 0.5, so c = 1 and chi0 stays 30 degrees.
    c = (n + s0) * (1.0 - s) / ((n - s0) * (1.0 + s));
    const double w2 = c * w1;
    chi0 = Utils::Math::asin((w2 - 1.0) / (w2 + 1.0));
    Lambda0 = lambda0;
}

// Repeats the steps that led to chi0 for another latitude, so both must change together; otherwise
// the origin would no longer fall on the false easting and northing.
double OS_Projection::conformalLatitude(double lat) const
{
    const double s = std::sin(lat);
    // At +90 degrees Sa would divide by zero and the last quotient would be infinity over
    // infinity.
    if (std::fabs(s) >= 1.0)
        return std::copysign(PI / 2.0, lat);
    const double Sa = (1.0 + s) / (1.0 - s);
    const double Sb = (1.0 - e * s) / (1.0 + e * s);
    const double w = c * Utils::Math::pow(Sa * Utils::Math::pow(Sb, e), n);
    return Utils::Math::asin((w - 1.0) / (w + 1.0));
}

bool OS_Projection::forward(double lat, double lon, double& easting, double& northing,
                            bool withScaleAndConvergence, double& convergence,
                            double& scale) const
{
    // The longitude difference is reduced first: the sphere's longitudes are
    // n times the ellipsoid's, so 2 pi apart would not map to the same point.
    const double dLambda = n * std::remainder(lon - Lambda0, 2.0 * PI);
    const double chi = conformalLatitude(lat);
    const double sinChi = std::sin(chi);
    const double cosChi = std::cos(chi);
    const double sinChi0 = std::sin(chi0);
    const double cosChi0 = std::cos(chi0);
    // B is 2 at the origin and falls to 0 at the opposite point.
    const double B = 1.0 + sinChi * sinChi0 + cosChi * cosChi0 * std::cos(dLambda);
    // The point opposite the origin has no image.
    if (!(B > 1e-15))
        return false;
    const double twoRk0 = 2.0 * R * k0;
    easting = falseEasting + twoRk0 * cosChi * std::sin(dLambda) / B;
    northing = falseNorthing
        + twoRk0 * (sinChi * cosChi0 - cosChi * sinChi0 * std::cos(dLambda)) / B;

    if (withScaleAndConvergence) {
        // The minus sign gives the bearing of the meridian from grid north: east of a northern
        // origin, at northern latitudes, the meridian leans west and the value is negative.
        convergence = -Utils::Math::atan2(std::sin(dLambda) * (sinChi + sinChi0),
                                          cosChi0 * cosChi
                                              + (1.0 + sinChi * sinChi0) * std::cos(dLambda));
        // Stereographic scale 2 k0 / B times the scale n R cos(chi) / (a m) of
        // the ellipsoid on the Gauss sphere. At a pole cos(chi) / m tends to
        // 0 (n > 1) or 1 (a sphere, n = 1).
        const double sinLat = std::sin(lat);
        // m times the semi-major axis is the radius of the parallel. It divides below, hence the
        // separate treatment near zero.
        const double m = std::cos(lat) / std::sqrt(1.0 - e * e * sinLat * sinLat);
        double ratio = 0.0;
        if (m > 1e-15)
            ratio = n * R * cosChi / (ellipsoid->a * m);
        else if (e == 0.0)
            ratio = 1.0;
        scale = 2.0 * k0 * ratio / B;
    }
    return true;
}

bool OS_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double dE = easting - falseEasting;
    const double dN = northing - falseNorthing;
    const double twoRk0 = 2.0 * R * k0;
    // g is the grid distance from the origin north to the image of the north pole and h the
    // distance south to that of the south pole. With chi0 = 30 degrees they are 0.577 and 1.732
    // times twoRk0.
    const double g = twoRk0 * std::tan(PI / 4.0 - chi0 / 2.0);
    const double h = 2.0 * twoRk0 * std::tan(chi0) + g;
    const double i = std::atan(dE / (h + dN));
    const double j = std::atan(dE / (g - dN)) - i;
    const double chi = chi0 + 2.0 * std::atan((dN - dE * std::tan(j / 2.0)) / twoRk0);
    // i is the angle seen from the south pole's image and i + j the one from the north pole's;
    // their sum is the longitude difference on the sphere.
    const double Lambda = j + 2.0 * i + Lambda0;
    // Division by n must act on the difference alone, so Lambda0 is taken off first and added
    // back. That sum can pass 180 degrees, as 170 + 20 does, hence the wrap that follows.
    lon = std::remainder((Lambda - Lambda0) / n, 2.0 * PI) + Lambda0;
    lon = wrapOnce(lon);

    const double sinChi = std::sin(chi);
    if (std::fabs(sinChi) >= 1.0) {
        lat = std::copysign(PI / 2.0, chi);
        return true;
    }
    // Inverts conformalLatitude as far as the isometric latitude psi. The test above keeps 1 -
    // sinChi from being zero.
    const double psi = 0.5 * Utils::Math::log((1.0 + sinChi) / (c * (1.0 - sinChi))) / n;
    const double e2 = e * e;
    double phi = 2.0 * std::atan(std::exp(psi)) - PI / 2.0;
    for (int step = 0; step < kMaxIterations; ++step) {
        const double s = std::sin(phi);
        const double psiI = Utils::Math::log(std::tan(phi / 2.0 + PI / 4.0)
                                             * Utils::Math::pow((1.0 - e * s) / (1.0 + e * s),
                                                                e / 2.0));
        // A Newton step: the factor after the difference is the reciprocal of the derivative of
        // isometric latitude. The starting value is exact for a sphere, so with e = 0 the first
        // pass already ends the loop.
        const double next = phi - (psiI - psi) * std::cos(phi) * (1.0 - e2 * s * s) / (1.0 - e2);
        if (std::fabs(next - phi) <= kLatitudeTolerance) {
            lat = next;
            return true;
        }
        phi = next;
    }
    // Without convergence lat is left unwritten, although lon has already been set.
    return false;
}

double OS_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                      double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
