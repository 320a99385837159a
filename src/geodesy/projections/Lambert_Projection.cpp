/*
 * Projects onto a cone: latitude becomes a radius from the apex through a power of t, and the
 * longitude difference becomes an angle about the apex, multiplied by the cone constant n. The
 * constructor picks the variant, readParameters fills that variant's fields, and computeConstants
 * reduces either set to the same constants. Forward and inverse therefore never ask for the
 * variant, but they need those steps to have run in that order. The signs of n, F and rF go
 * together, which lets one set of formulas serve northern and southern cones.
 */
#include "geodesy/projections/Lambert_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {


// A latitude this close to a pole is the pole.
constexpr double kPole = PI / 2.0 - 1e-12;

}  // namespace

// Every method code other than the one-parallel code is treated as the two-parallel variant. The
// counts match what readParameters fetches in each branch.
Lambert_Projection::Lambert_Projection(const CoordRefSys* crs) : Projection(crs)
{
    if (methodCode == MethodCode::LAMBERT_CONIC_CONFORMAL_1SP) {
        variant = VARIANT_1SP;
        requiredParameterCount = 5;
    } else {
        variant = VARIANT_2SP;
        requiredParameterCount = 6;
    }
}

std::string Lambert_Projection::name() const
{
    return "Lambert Conic Conformal Projection " + variantSuffix(variant);
}

// The fields of the variant not in use keep their initial 0, so code that reads them must look at
// variant first.
void Lambert_Projection::readParameters()
{
    if (variant == VARIANT_1SP) {
        phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
        lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
        k0 = parameterValue(ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
        FE = parameterValue(ParameterCode::FALSE_EASTING);
        FN = parameterValue(ParameterCode::FALSE_NORTHING);
    } else {
        phi1 = parameterValue(ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL);
        phi2 = parameterValue(ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL);
        phiF = parameterValue(ParameterCode::LATITUDE_OF_FALSE_ORIGIN);
        lambdaF = parameterValue(ParameterCode::LONGITUDE_OF_FALSE_ORIGIN);
        EF = parameterValue(ParameterCode::EASTING_AT_FALSE_ORIGIN);
        NF = parameterValue(ParameterCode::NORTHING_AT_FALSE_ORIGIN);
    }
}

void Lambert_Projection::computeConstants()
{
    const double a = ellipsoid->a;
    series.setUp(ellipsoid->e);

    if (variant == VARIANT_1SP) {
        // At a pole t is 0 or unbounded, and its power could not serve as a divisor in F.
        if (!isLatitude(phi0) || std::fabs(phi0) >= kPole) {
            setParameterError("Latitude of natural origin must lie between the poles");
            return;
        }
        // On the equator n = sin(phi0) would be 0, and F divides by n.
        if (phi0 == 0.0) {
            setParameterError("Latitude of natural origin must not be 0");
            return;
        }
        // Written as a negated comparison so that a NaN is refused too.
        if (!(k0 > 0.0) || !std::isfinite(k0)) {
            setParameterError("Scale factor at natural origin must be positive");
            return;
        }
        const double t0 = t(phi0);
        n = std::sin(phi0);
        // F is chosen so that the scale r n / (a m) equals k0 at phi0. The power of t cancels in
        // rF, leaving a k0 m / n: on a sphere with phi0 = 30 degrees and k0 = 1, n is 0.5 and rF
        // about 1.732 a.
        F = k0 * m(phi0) / (n * Utils::Math::pow(t0, n));
        rF = a * F * Utils::Math::pow(t0, n);
        falseEasting = FE;
        falseNorthing = FN;
        longitudeOfOrigin = lambda0;
    } else {
        if (!isLatitude(phi1) || !isLatitude(phi2) || std::fabs(phi1) >= kPole
            || std::fabs(phi2) >= kPole) {
            setParameterError("Standard parallels must lie between the poles");
            return;
        }
        // Equal parallels would make the quotient for n 0 / 0.
        if (phi1 == phi2) {
            setParameterError("Latitudes of first and second standard parallel must differ");
            return;
        }
        // Unlike the standard parallels, the false origin may be a pole. At the apex the power of
        // t tends to 0, and rF with it.
        if (!isLatitude(phiF)) {
            setParameterError("Latitude of false origin out of range");
            return;
        }
        const double m1 = m(phi1);
        const double m2 = m(phi2);
        const double t1 = t(phi1);
        const double t2 = t(phi2);
        // Follows from asking for scale 1 on both parallels, that is m1 / m2 = (t1 / t2)^n.
        // Parallels at 30 and -30 degrees have equal m, so the numerator and n become 0.
        n = (Utils::Math::log(m1) - Utils::Math::log(m2))
            / (Utils::Math::log(t1) - Utils::Math::log(t2));
        if (n == 0.0 || !std::isfinite(n)) {
            setParameterError("Standard parallels symmetric about the equator define no cone");
            return;
        }
        k0 = 1.0;
        // The first parallel is enough to fix F; the second gives the same value because n was
        // solved from both.
        F = k0 * m1 / (n * Utils::Math::pow(t1, n));
        rF = a * F * Utils::Math::pow(t(phiF), n);
        falseEasting = EF;
        falseNorthing = NF;
        longitudeOfOrigin = lambdaF;
    }
    // Negative for a cone with its apex over the south pole. Forward uses it to find the far pole,
    // inverse to restore the sign of the radius.
    s = n < 0.0 ? -1.0 : 1.0;
    if (!std::isfinite(F) || !std::isfinite(rF) || F == 0.0)
        setParameterError("Cannot compute the projection constants");
}

bool Lambert_Projection::forward(double lat, double lon, double& easting, double& northing,
                                 bool withScaleAndConvergence, double& convergence,
                                 double& scale) const
{
    // The pole away from the cone's apex lies at infinity.
    if (s * lat <= -kPole)
        return false;
    const double a = ellipsoid->a;
    const double r = a * F * std::pow(t(lat), n);
    const double dLon = wrapOnce(lon - longitudeOfOrigin);
    // The angle is smaller than the longitude difference: with n = 0.5, 10 degrees of longitude
    // turn into 5. On a southern cone r and theta are both negative, so points east of the origin
    // still get larger eastings.
    const double theta = n * dLon;
    const double E = falseEasting + r * std::sin(theta);
    const double N = falseNorthing + rF - r * std::cos(theta);
    // The outputs are written only after this test, so a failed conversion leaves the caller's
    // easting and northing alone.
    if (!std::isfinite(E) || !std::isfinite(N))
        return false;
    easting = E;
    northing = N;
    if (withScaleAndConvergence) {
        scale = r * n / (a * m(lat));
        convergence = -theta;
    }
    return true;
}

bool Lambert_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double dE = easting - falseEasting;
    const double dN = rF - (northing - falseNorthing);
    // The radius takes the sign of F, so the quotient raised to a power below is not negative; a
    // negative base with a fractional exponent would give NaN.
    const double r = s * std::hypot(dE, dN);
    // Inverts r = a F t^n. At the apex of a northern cone tP is 0 and chi 90 degrees; on a
    // southern cone the negative exponent makes tP infinite and chi -90 degrees.
    const double tP = std::pow(r / (ellipsoid->a * F), 1.0 / n);
    const double chi = PI / 2.0 - 2.0 * std::atan(tP);
    const double phi = series.latitude(chi);
    // The two-argument form with the sign of the cone: the same angle as the
    // one-argument arctangent of dE / dN wherever that holds, and right
    // beyond a quarter turn of the cone too.
    const double theta = std::atan2(s * dE, s * dN);
    const double lambda = wrapOnce(theta / n + longitudeOfOrigin);
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return false;
    lat = phi;
    lon = lambda;
    return true;
}

// The factors depend on latitude and longitude, so the grid position is converted back first and
// then forward again; the grid values of the second step are discarded.
bool Lambert_Projection::gridScaleAndConvergence(double easting, double northing,
                                                 double& convergence, double& scale) const
{
    double lat = 0.0;
    double lon = 0.0;
    if (!safeInverse(easting, northing, lat, lon))
        return false;
    double e = 0.0;
    double n2 = 0.0;
    return safeForward(lat, lon, e, n2, convergence, scale);
}

double Lambert_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                           double northing2) const
{
    return simpsonLineScaleFactor(*this, easting1, northing1, easting2, northing2);
}

double Lambert_Projection::originLatitude() const
{
    // phi0 is not read for the two-parallel variant and would report 0 there.
    return variant == VARIANT_1SP ? phi0 : phiF;
}

double Lambert_Projection::originLongitude() const
{
    return variant == VARIANT_1SP ? lambda0 : lambdaF;
}

// Radius of the parallel in units of a: 1 on the equator, 0 at the poles.
double Lambert_Projection::m(double lat) const
{
    const double sinLat = std::sin(lat);
    return std::cos(lat) / std::sqrt(1.0 - ellipsoid->e2 * sinLat * sinLat);
}

// Equals tan(pi/4 - chi/2) for the conformal latitude chi, which is why inverse gets chi from an
// arctangent. It is 1 on the equator, falls towards 0 at the north pole and grows without bound
// towards the south pole.
double Lambert_Projection::t(double lat) const
{
    const double e = ellipsoid->e;
    const double es = e * std::sin(lat);
    return std::tan(PI / 4.0 - lat / 2.0) / std::pow((1.0 - es) / (1.0 + es), e / 2.0);
}

}  // namespace Domain::EPSG
