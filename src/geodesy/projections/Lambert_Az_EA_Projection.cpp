/*
 * Converts between geographic and grid coordinates by swapping the geodetic latitude for the
 * authalic one, after which the work is spherical geometry on a sphere of radius Rq.
 * readParameters and then computeConstants must run before a conversion, because forward and
 * inverse take the origin, the offsets and the derived constants from the members they fill. The
 * value of polar sends both directions either through the oblique formulas or to forwardPolar and
 * inversePolar. Angles are in radians throughout.
 */
#include "geodesy/projections/Lambert_Az_EA_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Origins this close to a pole take the polar aspect.
constexpr double kPoleGap = 1e-10;

}  // namespace

Lambert_Az_EA_Projection::Lambert_Az_EA_Projection(const CoordRefSys* crs) : Projection(crs)
{
    // Matches the four values fetched in readParameters; the two have to change together.
    requiredParameterCount = 4;
}

std::string Lambert_Az_EA_Projection::name() const
{
    return "Lambert Azimuthal Equal Area";
}

void Lambert_Az_EA_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

void Lambert_Az_EA_Projection::computeConstants()
{
    // The test precedes all assignments, so a refused origin leaves the derived constants as they
    // were.
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    a = ellipsoid->a;
    e = ellipsoid->e;
    e2 = e * e;
    authalic.setUp(e);
    q0 = authalic.q(phi0);
    qP = authalic.qPole;
    // At a pole the ratio is 1 in magnitude and may round to slightly more, where an arcsine does
    // not exist, hence the clamp.
    beta0 = Utils::Math::asin(AuthalicLatitude::clampedSine(q0 / qP));
    // The sphere of this radius has the ellipsoid's surface area. With qP = 2, the value for a
    // sphere, Rq is a itself.
    Rq = a * Utils::Math::sqrt(qP / 2.0);
    if (std::fabs(phi0) > PI / 2.0 - kPoleGap) {
        // cos(phi0) and cos(beta0) vanish: the polar formulas apply.
        polar = phi0 > 0.0 ? 1 : -1;
        // Neither polar method reads D, and at a pole the quotient below would be a ratio of two
        // vanishing cosines.
        D = 1.0;
        return;
    }
    polar = 0;
    const double s0 = std::sin(phi0);
    // D stretches eastings and shrinks northings by the same factor, which keeps areas and makes
    // the scale at the origin 1 in both directions. For an origin on the equator both cosines are
    // 1 and D = a / Rq.
    D = a * (std::cos(phi0) / Utils::Math::sqrt(1.0 - e2 * s0 * s0)) / (Rq * std::cos(beta0));
}

bool Lambert_Az_EA_Projection::forward(double lat, double lon, double& easting,
                                       double& northing, bool withScaleAndConvergence,
                                       double& convergence, double& scale) const
{
    // The remainder removes any number of whole turns: 179 degrees seen from an origin at -179
    // gives 358, which becomes -2.
    const double dLon = std::remainder(lon - lambda0, 2.0 * PI);
    if (polar != 0)
        return forwardPolar(lat, dLon, easting, northing, withScaleAndConvergence, convergence,
                            scale);

    const double beta = Utils::Math::asin(AuthalicLatitude::clampedSine(authalic.q(lat) / qP));
    const double sinB = std::sin(beta);
    const double cosB = std::cos(beta);
    const double sinB0 = std::sin(beta0);
    const double cosB0 = std::cos(beta0);
    const double sinL = std::sin(dLon);
    const double cosL = std::cos(dLon);
    // K is 1 plus the cosine of the angular distance from the origin: 2 at the origin, where Bk
    // becomes Rq, and 0 at the opposite point, where Bk would be infinite. The negated comparison
    // below also turns away a NaN.
    const double K = 1.0 + sinB0 * sinB + cosB0 * cosB * cosL;
    // The point opposite the origin has no single image.
    if (!(K > 1e-15))
        return false;
    const double Bk = Rq * std::sqrt(2.0 / K);
    const double meridianTerm = cosB0 * sinB - sinB0 * cosB * cosL;
    easting = falseEasting + Bk * D * cosB * sinL;
    northing = falseNorthing + (Bk / D) * meridianTerm;

    if (withScaleAndConvergence) {
        // Along the parallel: the derivatives by longitude share the factor
        // cos(beta), taken out here and put back with cos(beta) / (a m),
        // which tends to 1 / Rq at a pole.
        const double dBdLon = Bk / (2.0 * K) * cosB0 * sinL;
        // Product rule: Bk depends on longitude through K, so each derivative has one term for the
        // change of Bk and one for the change of the angle.
        const double dEdLon = D * (dBdLon * cosB * sinL + Bk * cosL);
        const double dNdLon = (dBdLon * meridianTerm + Bk * sinB0 * sinL) / D;
        const double sinLat = std::sin(lat);
        const double m = std::cos(lat) / std::sqrt(1.0 - e2 * sinLat * sinLat);
        const double ratio = m > 1e-12 ? cosB / (a * m) : 1.0 / Rq;
        // Check at the origin: Bk = Rq and dLon = 0 give a hypotenuse of D Rq, and multiplied by
        // cos(beta0) / (a m) this is 1 by the definition of D.
        scale = std::hypot(dEdLon, dNdLon) * ratio;

        // Along the meridian (beta grows with latitude).
        const double dK = sinB0 * cosB - cosB0 * sinB * cosL;
        const double dBdBeta = -Bk / (2.0 * K) * dK;
        const double dEdBeta = D * (dBdBeta * cosB * sinL - Bk * sinB * sinL);
        const double dNdBeta = (dBdBeta * meridianTerm + Bk * (cosB0 * cosB + sinB0 * sinB * cosL)) / D;
        // Only the direction counts here, so the positive factor between a step in beta and a step
        // in latitude cancels and is left out.
        convergence = Utils::atan2Safe(dEdBeta, dNdBeta);
    }
    return true;
}

// In the polar aspects the longitude difference is itself the angle about the origin, and only the
// radius depends on latitude. The radius is 0 at the origin, a sqrt(qP) on the equator and 2 Rq at
// the opposite pole.
bool Lambert_Az_EA_Projection::forwardPolar(double lat, double dLon, double& easting,
                                            double& northing, bool withScaleAndConvergence,
                                            double& convergence, double& scale) const
{
    const double sign = polar;
    const double rho = a * Utils::Math::sqrt(qP - sign * authalic.q(lat));
    easting = falseEasting + rho * std::sin(dLon);
    // On the central meridian (dLon = 0) a north polar point lies rho below the origin and a south
    // polar point rho above it.
    northing = falseNorthing - sign * rho * std::cos(dLon);
    if (withScaleAndConvergence) {
        const double sinLat = std::sin(lat);
        const double m = std::cos(lat) / std::sqrt(1.0 - e2 * sinLat * sinLat);
        // At the origin rho and m both vanish, so their quotient cannot be evaluated and its limit
        // is used instead.
        if (m > 1e-12)
            scale = rho / (a * m);
        else if (sign * lat > 0.0)
            scale = 1.0;  // the origin
        else
            return false;  // the opposite pole is a circle
        // North is towards the origin (north polar) or away from it.
        convergence = -sign * dLon;
    }
    return true;
}

bool Lambert_Az_EA_Projection::inverse(double easting, double northing, double& lat,
                                       double& lon) const
{
    const double dx = easting - falseEasting;
    const double dy = northing - falseNorthing;
    if (polar != 0)
        return inversePolar(dx, dy, lat, lon);

    // Undoes the stretch by D, which leaves the distance from the origin on the authalic sphere's
    // map. The origin itself must be caught next, since rho is a divisor below.
    const double rho = std::hypot(dx / D, D * dy);
    if (rho == 0.0) {
        lat = phi0;
        lon = lambda0;
        return true;
    }
    // The map distance is the chord 2 Rq sin(C / 2), with C the angular distance from the origin.
    // For rho = Rq sqrt(2), C is 90 degrees.
    const double C = 2.0 * Utils::Math::asin(rho / (2.0 * Rq));
    const double sinC = std::sin(C);
    const double cosC = std::cos(C);
    const double sinB0 = std::sin(beta0);
    const double cosB0 = std::cos(beta0);
    const double sinBeta = AuthalicLatitude::clampedSine(cosC * sinB0 + D * dy * sinC * cosB0 / rho);
    lat = authalic.latitude(qP * sinBeta);
    // Both arguments carry the same positive factor D, which leaves the angle unchanged and avoids
    // a division.
    lon = lambda0
        + Utils::atan2Safe(dx * sinC, D * rho * cosB0 * cosC - D * D * dy * sinB0 * sinC);
    lon = std::remainder(lon, 2.0 * PI);
    return true;
}

bool Lambert_Az_EA_Projection::inversePolar(double dx, double dy, double& lat,
                                            double& lon) const
{
    const double sign = polar;
    const double rho = std::hypot(dx, dy);
    // At the pole every longitude names the same point; the origin's is returned.
    if (rho == 0.0) {
        lat = phi0;
        lon = lambda0;
        return true;
    }
    // Solves the radius formula of forwardPolar for q / qP. For rho = a sqrt(qP) the result is 0,
    // the equator.
    const double sinBeta = sign * AuthalicLatitude::clampedSine(1.0 - rho * rho / (a * a * qP));
    if (std::fabs(sinBeta) > 1.0)
        return false;  // beyond the opposite pole
    lat = authalic.latitude(qP * sinBeta);
    // The sign on dy mirrors the one forwardPolar puts on the northing, so dLon comes back with
    // the right sense in both aspects.
    lon = std::remainder(lambda0 + Utils::atan2Safe(dx, -sign * dy), 2.0 * PI);
    return true;
}

double Lambert_Az_EA_Projection::lineScaleFactor(double easting1, double northing1,
                                                 double easting2, double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
