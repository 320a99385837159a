/*
 * Converts between geographic and grid positions around a pole, with a radius proportional to
 * t(lat), which is zero at that pole. The constructor picks the variant, readParameters copies
 * that variant's values, and computeConstants derives the pole, the scale k0 and, for variants B
 * and C, tF and mF at the standard parallel. forward turns latitude into a radius and longitude
 * into an angle; inverse recovers t from the radius and goes through the conformal latitude. Both
 * depend on south and k0, so computeConstants has to come first.
 */
#include "geodesy/projections/PS_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {


// A latitude this close to a pole is the pole.
constexpr double kPole = PI / 2.0 - 1e-12;

}  // namespace

PS_Projection::PS_Projection(const CoordRefSys* crs) : Projection(crs)
{
    // requiredParameterCount must equal the number of values readParameters fetches, since
    // loadParameters refuses a different number. Variant A has a scale factor of its own; B and C
    // get theirs from the standard parallel and need one value less.
    if (methodCode == MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B) {
        variant = VARIANT_B;
        requiredParameterCount = 4;
    } else if (methodCode == MethodCode::POLAR_STEREOGRAPHIC_VARIANT_C) {
        variant = VARIANT_C;
        requiredParameterCount = 4;
    } else {
        variant = VARIANT_A;
        requiredParameterCount = 5;
    }
}

std::string PS_Projection::name() const
{
    return "Polar Stereographic Variant " + variantSuffix(variant);
}

void PS_Projection::readParameters()
{
    if (variant == VARIANT_A) {
        phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
        lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
        scaleAtOrigin = parameterValue(ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
    } else {
        phiF = parameterValue(ParameterCode::LATITUDE_OF_STANDARD_PARALLEL);
        lambdaOrigin = parameterValue(ParameterCode::LONGITUDE_OF_ORIGIN);
    }
    if (variant == VARIANT_C) {
        EF = parameterValue(ParameterCode::EASTING_AT_FALSE_ORIGIN);
        NF = parameterValue(ParameterCode::NORTHING_AT_FALSE_ORIGIN);
    } else {
        FE = parameterValue(ParameterCode::FALSE_EASTING);
        FN = parameterValue(ParameterCode::FALSE_NORTHING);
    }
}

void PS_Projection::computeConstants()
{
    e = ellipsoid->e;
    a = ellipsoid->a;
    S = std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
    series.setUp(e);
    falseEasting = variant == VARIANT_C ? EF : FE;
    falseNorthing = variant == VARIANT_C ? NF : FN;

    if (variant == VARIANT_A) {
        if (!isLatitude(phi0)) {
            setParameterError("Latitude of natural origin out of range");
            return;
        }
        if (!(scaleAtOrigin > 0.0) || !std::isfinite(scaleAtOrigin)) {
            setParameterError("Scale factor at natural origin must be positive");
            return;
        }
        // Only the sign of the latitude picks the pole; zero counts as north.
        south = phi0 < 0.0;
        k0 = scaleAtOrigin;
        longitudeOfOrigin = lambda0;
    } else {
        if (!isLatitude(phiF)) {
            setParameterError("Latitude of standard parallel out of range");
            return;
        }
        // south must be set before t(phiF) is called, because t chooses its formula by it; for the
        // wrong pole tF would be the reciprocal.
        south = phiF < 0.0;
        longitudeOfOrigin = lambdaOrigin;
        tF = t(phiF);
        mF = m(phiF);
        // mF and tF both approach zero here, so their quotient would be rounding noise. Variant C
        // also divides by tF and rhoF.
        if (std::fabs(phiF) >= kPole) {
            if (variant == VARIANT_C) {
                setParameterError("Latitude of standard parallel must not be a pole");
                return;
            }
            k0 = 1.0;  // the limit of mF S / (2 tF) at the pole
        } else {
            // On a sphere (S = 1) with the parallel at 60 degrees north, mF = 0.5 and tF = tan 15
            // = 0.2679, so k0 = 0.5 / 0.5359 = 0.933.
            k0 = mF * S / (2.0 * tF);
        }
    }
    // The negated comparison also catches a NaN k0.
    if (!std::isfinite(longitudeOfOrigin) || !(k0 > 0.0) || !std::isfinite(k0))
        setParameterError("Cannot compute the projection constants");
}

bool PS_Projection::forward(double lat, double lon, double& easting, double& northing,
                            bool withScaleAndConvergence, double& convergence,
                            double& scale) const
{
    // The other pole lies at infinity.
    if (south ? lat >= kPole : lat <= -kPole)
        return false;
    // Longitude 170 with origin -160 gives 330 degrees, wrapped to -30. Sine and cosine would not
    // need this, but theta is also returned as the convergence.
    const double theta = wrapOnce(lon - longitudeOfOrigin);
    const double tLat = t(lat);
    double rho = 0.0;
    double E = 0.0;
    double N = 0.0;
    if (variant == VARIANT_C) {
        // The false origin lies on the standard parallel, at distance rhoF from the pole, so
        // northings are shifted by rhoF.
        const double rhoF = a * mF;
        if (south) {
            rho = rhoF * tLat / tF;
            N = NF - rhoF + rho * std::cos(theta);
        } else {
            // Since k0 = mF S / (2 tF), this equals rhoF tLat / tF, the form of the southern
            // branch.
            rho = 2.0 * a * k0 * tLat / S;
            N = NF + rhoF - rho * std::cos(theta);
        }
        E = EF + rho * std::sin(theta);
    } else {
        rho = 2.0 * a * k0 * tLat / S;
        E = FE + rho * std::sin(theta);
        N = south ? FN + rho * std::cos(theta) : FN - rho * std::cos(theta);
    }
    if (!std::isfinite(E) || !std::isfinite(N))
        return false;
    easting = E;
    northing = N;
    if (withScaleAndConvergence) {
        // At the pole rho and m both vanish; the limit of their ratio is k0.
        scale = std::fabs(lat) >= kPole ? k0 : rho / (a * m(lat));
        convergence = south ? theta : -theta;
    }
    return true;
}

bool PS_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double dE = easting - falseEasting;
    double y = 0.0;
    double tP = 0.0;
    if (variant == VARIANT_C) {
        const double rhoF = a * mF;
        // y is rho cos(theta), from forward's northing equation. hypot(dE, y) is therefore rho,
        // and the angle of dE and y is theta.
        y = south ? northing - NF + rhoF : NF + rhoF - northing;
        tP = std::hypot(dE, y) * tF / rhoF;
    } else {
        y = south ? northing - FN : FN - northing;
        tP = std::hypot(dE, y) * S / (2.0 * a * k0);
    }
    // tP = 0 gives the projection's own pole and tP = 1 gives chi = 0, the equator.
    const double chi = south ? 2.0 * std::atan(tP) - PI / 2.0 : PI / 2.0 - 2.0 * std::atan(tP);
    const double phi = series.latitude(chi);
    const double lambda = wrapOnce(longitudeOfOrigin + Utils::atan2Safe(dE, y));
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return false;
    lat = phi;
    lon = lambda;
    return true;
}

bool PS_Projection::gridScaleAndConvergence(double easting, double northing, double& convergence,
                                            double& scale) const
{
    double lat = 0.0;
    double lon = 0.0;
    if (!safeInverse(easting, northing, lat, lon))
        return false;
    double e2 = 0.0;
    double n2 = 0.0;
    return safeForward(lat, lon, e2, n2, convergence, scale);
}

double PS_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                      double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

double PS_Projection::originLatitude() const
{
    if (variant == VARIANT_A)
        return phi0;
    return south ? -PI / 2.0 : PI / 2.0;
}

// The radius of the parallel at lat divided by a, so a m(lat) is the true radius that forward
// compares with rho to get the scale.
double PS_Projection::m(double lat) const
{
    const double s = std::sin(lat);
    return std::cos(lat) / std::sqrt(1.0 - e * e * s * s);
}

// The value is 0 at the projection's pole, 1 at the equator, and grows without bound towards the
// other pole. The southern form is the northern one taken at -lat.
double PS_Projection::t(double lat) const
{
    const double es = e * std::sin(lat);
    if (south)
        return std::tan(PI / 4.0 + lat / 2.0) / std::pow((1.0 + es) / (1.0 - es), e / 2.0);
    return std::tan(PI / 4.0 - lat / 2.0) * std::pow((1.0 + es) / (1.0 - es), e / 2.0);
}

}  // namespace Domain::EPSG
