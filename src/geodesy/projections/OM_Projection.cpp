/*
 * Projects the ellipsoid onto an oblique cylinder in two stages: skew coordinates u along the
 * initial line and v across it, then a rotation by gammaC into easting and northing.
 * readParameters and a successful computeConstants must come first, since the conversions rely on
 * the constants and the latitude series set up there. Forward computes t, Q, S, U and V and hands
 * them to convergenceAt when the convergence is wanted. Inverse undoes the rotation and then
 * solves the same relations backwards. The variant decides which pair of grid offsets applies and
 * whether u is counted from the projection centre.
 */
#include "geodesy/projections/OM_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Latitudes of projection centre this close to a pole have no aposphere.
constexpr double kPoleGap = 1e-10;
// Azimuths this close to 90 degrees count as 90 (rounding of the conversion
// from degrees).
constexpr double kRightAngleTolerance = 1e-12;

// Zero yields 0, not 1: for a centre on the equator this removes the square root term from F and
// the shift of u.
double sign(double x)
{
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

}  // namespace

OM_Projection::OM_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 7;
    // The base constructor has to have set methodCode by now. A code other than that of variant A
    // selects variant B.
    variant = methodCode == MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A ? VARIANT_A : VARIANT_B;
}

std::string OM_Projection::name() const
{
    return "Hotine Oblique Mercator Variant " + variantSuffix(variant);
}

void OM_Projection::readParameters()
{
    phiC = parameterValue(ParameterCode::LATITUDE_OF_PROJECTION_CENTRE);
    lambdaC = parameterValue(ParameterCode::LONGITUDE_OF_PROJECTION_CENTRE);
    kC = parameterValue(ParameterCode::SCALE_FACTOR_AT_PROJECTION_CENTRE);
    alphaC = parameterValue(ParameterCode::AZIMUTH_AT_PROJECTION_CENTRE);
    gammaC = parameterValue(ParameterCode::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID);
    // Nine values are requested although a variant has seven: the first five are common, this pair
    // serves variant B and the false pair serves variant A. The conversions pick the pair by
    // variant.
    eastingC = parameterValue(ParameterCode::EASTING_AT_PROJECTION_CENTRE);
    northingC = parameterValue(ParameterCode::NORTHING_AT_PROJECTION_CENTRE);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

bool OM_Projection::isEastWestLine() const
{
    // The inner fabs lets +90 and -90 degrees both count, and the outer one accepts a deviation to
    // either side.
    return std::fabs(std::fabs(alphaC) - PI / 2.0) <= kRightAngleTolerance;
}

void OM_Projection::computeConstants()
{
    if (!isLatitude(phiC) || !std::isfinite(lambdaC) || !std::isfinite(alphaC)
        || !std::isfinite(gammaC)) {
        setParameterError("Projection centre, azimuth or skew angle out of range");
        return;
    }
    // The cosine of this latitude divides D below, so it must stay away from zero.
    if (std::fabs(phiC) > PI / 2.0 - kPoleGap) {
        setParameterError("Latitude of projection centre at a pole");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(kC > 0.0) || !std::isfinite(kC)) {
        setParameterError("Scale factor on initial line must be positive");
        return;
    }
    const double a = ellipsoid->a;
    const double e = ellipsoid->e;
    const double e2 = ellipsoid->e2;
    const double sinC = std::sin(phiC);
    const double cosC = std::cos(phiC);

    // B is 1 on a sphere and slightly above 1 on an ellipsoid away from the poles. The conversions
    // multiply longitude differences by it, which is why whole turns must be removed beforehand.
    B = Utils::Math::sqrt(1.0 + e2 * cosC * cosC * cosC * cosC / (1.0 - e2));
    A = a * B * kC * Utils::Math::sqrt(1.0 - e2) / (1.0 - e2 * sinC * sinC);
    const double t0 = std::tan(PI / 4.0 - phiC / 2.0)
        / Utils::Math::pow((1.0 - e * sinC) / (1.0 + e * sinC), e / 2.0);
    const double D = B * Utils::Math::sqrt(1.0 - e2)
        / (cosC * Utils::Math::sqrt(1.0 - e2 * sinC * sinC));
    // For a centre on the equator D is 1 in exact arithmetic. Rounding could put D * D just below
    // 1, and the clamp keeps the square roots of D2 - 1 real.
    const double D2 = D * D >= 1.0 ? D * D : 1.0;
    // The sign makes F and 1 / F change places between the hemispheres. With D = 1.25 the root is
    // 0.75, so a northern centre has F = 2 and G = 0.75, a southern one F = 0.5 and G = -0.75.
    const double F = D + Utils::Math::sqrt(D2 - 1.0) * sign(phiC);
    H = F * Utils::Math::pow(t0, B);
    const double G = (F - 1.0 / F) / 2.0;

    // The arcsine needs an argument within [-1, 1]. An azimuth of 30 degrees with D = 1.25 gives
    // 0.4.
    const double sinGamma0 = std::sin(alphaC) / D;
    if (std::fabs(sinGamma0) > 1.0) {
        setParameterError("Azimuth of initial line not possible at the latitude of projection centre");
        return;
    }
    gamma0 = std::asin(sinGamma0);
    if (isEastWestLine()) {
        // G tan(gamma0) is Sign(phiC) Sign(alphaC) exactly: the natural
        // origin lies a quarter turn of the aposphere away. Evaluated, the
        // product misses 1 by rounding, which the arcsine's infinite slope
        // there turns into decimetres.
        lambda0 = lambdaC - sign(phiC) * sign(alphaC) * (PI / 2.0) / B;
    } else {
        const double sinOffset = G * std::tan(gamma0);
        if (std::fabs(sinOffset) > 1.0) {
            setParameterError(
                "Azimuth of initial line not possible at the latitude of projection centre");
            return;
        }
        // lambda0 is not reduced and may lie beyond 180 degrees; forward and inverse reduce the
        // longitudes they derive from it.
        lambda0 = lambdaC - std::asin(sinOffset) / B;
    }

    if (isEastWestLine())
        uC = A * (lambdaC - lambda0);
    else
        uC = (A / B) * std::atan(Utils::Math::sqrt(D2 - 1.0) / std::cos(alphaC)) * sign(phiC);

    series.setUp(e);
}

bool OM_Projection::forward(double lat, double lon, double& easting, double& northing,
                            bool withScaleAndConvergence, double& convergence,
                            double& scale) const
{
    const double e = ellipsoid->e;
    const double e2 = ellipsoid->e2;
    // The difference has to be reduced before it is multiplied by B: as B is not a whole number in
    // general, 2 pi more in longitude would otherwise give another sine and cosine.
    const double dLon = std::remainder(lon - lambda0, 2.0 * PI);
    const double cosBdLon = std::cos(B * dLon);
    const bool pole = std::fabs(lat) >= PI / 2.0;

    double t = 0.0;
    double Q = 0.0;
    double S = 0.0;
    double U = 0.0;
    double V = 0.0;
    double u = 0.0;
    double v = 0.0;
    double along = 0.0;
    if (pole) {
        v = (A / B) * Utils::Math::log(std::tan(PI / 4.0 + gamma0 / 2.0));
        u = A * lat / B;
    } else {
        const double sinLat = std::sin(lat);
        t = std::tan(PI / 4.0 - lat / 2.0)
            / Utils::Math::pow((1.0 - e * sinLat) / (1.0 + e * sinLat), e / 2.0);
        // At the projection centre t equals t0, so Q becomes F and S becomes G.
        Q = H / Utils::Math::pow(t, B);
        S = (Q - 1.0 / Q) / 2.0;
        const double T = (Q + 1.0 / Q) / 2.0;
        V = std::sin(B * dLon);
        U = (-V * std::cos(gamma0) + S * std::sin(gamma0)) / T;
        // The two poles of the oblique cylinder lie at infinity.
        if (!(std::fabs(U) < 1.0))
            return false;
        v = A * Utils::Math::log((1.0 - U) / (1.0 + U)) / (2.0 * B);
        along = S * std::cos(gamma0) + V * std::sin(gamma0);
        if (isEastWestLine()) {
            // The centre's meridian is a quarter turn from the natural
            // origin, where the one-argument arctangent changes branch: the
            // two-argument form keeps u continuous across it.
            u = (A / B) * std::atan2(along, cosBdLon);
        } else if (cosBdLon == 0.0) {
            u = A * dLon;  // the limit of the arctangent form
        } else {
            u = (A / B) * std::atan(along / cosBdLon);
        }
    }

    const double cosG = std::cos(gammaC);
    const double sinG = std::sin(gammaC);
    if (isVariantA()) {
        easting = v * cosG + u * sinG + falseEasting;
        northing = u * cosG - v * sinG + falseNorthing;
    } else {
        // The sign comes from the latitude because uC itself can carry the opposite one, for
        // example for an azimuth of -90 degrees at a northern centre, or where cos(alphaC) is
        // negative. u at the centre follows the hemisphere, so this difference is zero there.
        const double uShifted = u - std::fabs(uC) * sign(phiC);
        easting = v * cosG + uShifted * sinG + eastingC;
        northing = uShifted * cosG - v * sinG + northingC;
    }

    if (withScaleAndConvergence) {
        const double sinLat = std::sin(lat);
        // The radius of the parallel at this latitude, which turns a longitude step into a ground
        // distance.
        const double radius = ellipsoid->a * std::cos(lat) / std::sqrt(1.0 - e2 * sinLat * sinLat);
        if (pole || (cosBdLon == 0.0 && !isEastWestLine())) {
            scale = 1.0;
            convergence = 0.0;
        } else if (isEastWestLine()) {
            // cos(Bu/A) / cos(B dLon) on the branch of u above, free of the
            // cancellation of both near the centre's meridian.
            scale = A / (radius * std::hypot(along, cosBdLon));
            convergence = convergenceAt(lat, dLon, t, Q, S, U, V);
        } else {
            scale = A * std::cos(B * u / A) / (radius * cosBdLon);
            convergence = convergenceAt(lat, dLon, t, Q, S, U, V);
        }
    }
    return true;
}

// Differentiates the forward formulas with respect to latitude by the chain rule, from latitude
// through t and Q to U and S, then to v and u. The arguments must come from one forward evaluation
// at the same point, and not at a pole, where forward leaves them at zero.
double OM_Projection::convergenceAt(double lat, double dLon, double t, double Q, double S,
                                    double U, double V) const
{
    const double e = ellipsoid->e;
    const double e2 = ellipsoid->e2;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double cosGamma0 = std::cos(gamma0);
    const double sinGamma0 = std::sin(gamma0);
    const double cosBdLon = std::cos(B * dLon);

    const double p = (1.0 - e * sinLat) / (1.0 + e * sinLat);
    const double q = -e2 * cosLat * std::pow(p, (e - 2.0) / 2.0)
        / (1.0 + 2.0 * e * sinLat + e2 * sinLat * sinLat);
    const double sec = Utils::secant(PI / 4.0 - lat / 2.0);
    const double dt = (-0.5 * sec * sec * std::pow(p, e / 2.0) - std::tan(PI / 4.0 - lat / 2.0) * q)
        / std::pow(p, e);
    const double dQ = -B * H * std::pow(t, -B - 1.0);
    const double dS = Q == 0.0 ? 0.5 : 0.5 + 0.5 / (Q * Q);
    const double Q2 = Q * Q;
    const double dU = (4.0 * Q * sinGamma0 + 2.0 * V * Q2 * cosGamma0 - 2.0 * V * cosGamma0)
        / (Q2 * Q2 + 2.0 * Q2 + 1.0);
    const double dv = A / (B * (U * U - 1.0));
    const double Sc = S * cosGamma0;
    const double Vs = V * sinGamma0;
    const double du = A * cosGamma0 * cosBdLon
        / (B * (cosBdLon * cosBdLon + Sc * Sc + Vs * Vs + 2.0 * Sc * Vs));

    // dt and dQ are both negative, so their product is positive and the derivatives point
    // northwards along the meridian. After the rotation by gammaC, the angle of (dE, dN) from grid
    // north is the convergence.
    const double dvdLat = dv * dU * dQ * dt;
    const double dudLat = du * dS * dQ * dt;
    const double cosG = std::cos(gammaC);
    const double sinG = std::sin(gammaC);
    const double dE = cosG * dvdLat + sinG * dudLat;
    const double dN = cosG * dudLat - sinG * dvdLat;
    return Utils::Math::atan2(dE, dN);
}

bool OM_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double x = easting - (isVariantA() ? falseEasting : eastingC);
    const double y = northing - (isVariantA() ? falseNorthing : northingC);
    const double cosG = std::cos(gammaC);
    const double sinG = std::sin(gammaC);
    // This is the transpose of the rotation in forward, so the same gammaC undoes it. The shift of
    // u for variant B follows the rotation here because it precedes it there.
    const double v = x * cosG - y * sinG;
    double u = y * cosG + x * sinG;
    if (!isVariantA())
        u += std::fabs(uC) * sign(phiC);

    // These names hold other quantities than in forward: Q now comes from v and V from u, and U is
    // the sine of the conformal latitude on the aposphere.
    const double Q = Utils::Math::exp(-B * v / A);
    const double S = (Q - 1.0 / Q) / 2.0;
    const double T = (Q + 1.0 / Q) / 2.0;
    const double V = std::sin(B * u / A);
    const double U = (V * std::cos(gamma0) + S * std::sin(gamma0)) / T;
    // This exit also protects the next step, which divides by 1 - U and by the root of their
    // quotient.
    if (std::fabs(U) >= 1.0) {
        lat = std::copysign(PI / 2.0, U);
        lon = std::remainder(lambda0, 2.0 * PI);
        return true;
    }
    // Solves Q = H / t^B of the forward conversion for t. With U = 0.6 the quotient is 4 and its
    // root 2, so t = (H / 2)^(1 / B).
    const double t = Utils::Math::pow(H / Utils::Math::sqrt((1.0 + U) / (1.0 - U)), 1.0 / B);
    const double chi = PI / 2.0 - 2.0 * std::atan(t);
    lat = series.latitude(chi);
    // The two-argument arctangent finds the quadrant, and dividing by B returns from aposphere
    // longitude to ellipsoid longitude.
    lon = lambda0
        - Utils::atan2Safe(S * std::cos(gamma0) - V * std::sin(gamma0), std::cos(B * u / A)) / B;
    lon = std::remainder(lon, 2.0 * PI);
    return true;
}

double OM_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                      double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, true, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
