/*
 * Converts between latitude/longitude and a grid on which each parallel is a circular arc of
 * radius nu cot(lat) centred on the central meridian. The parameters must be read and the
 * constants computed before either conversion runs. The forward path is closed, with a separate
 * form for the equator, where that radius is infinite. The reverse path finds the latitude by
 * iteration and then the longitude directly from it, and can fail.
 */
#include "geodesy/projections/AmPoly_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// The reverse Newton-Raphson iteration: stop when a step is this small, give
// up after this many steps.
constexpr double kLatitudeTolerance = 1e-12;
// Reaching this limit makes inverse return false with lat and lon untouched.
constexpr int kMaxIterations = 50;

// Below these the convergence is 0 (central meridian, equator).
constexpr double kConvergenceThreshold = 1e-10;

// L cos L - sin L, without the cancellation of the two terms for small L.
double cosTermLessSin(double L)
{
    // At L = 0.01 both terms are near 0.01 but differ by 3.3e-7, so subtracting them loses over
    // four digits. The first term the series leaves out, L^9 / 45360, is about 2e-23 there.
    if (std::fabs(L) < 1e-2) {
        const double L2 = L * L;
        return L * L2 * (-1.0 / 3.0 + L2 * (1.0 / 30.0 - L2 / 840.0));
    }
    return L * std::cos(L) - std::sin(L);
}

}  // namespace

AmPoly_Projection::AmPoly_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 4;
}

std::string AmPoly_Projection::name() const
{
    return "American Polyconic";
}

void AmPoly_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

void AmPoly_Projection::computeConstants()
{
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    a = ellipsoid->a;
    e = ellipsoid->e;
    // The polyconic's own meridional arc stops at its e^6 terms (up to
    // 0.5 mm short of the full series over 20 degrees of latitude).
    meridian.setUp(e * e, false);
    // The northing of the origin above the equator, before the false northing; arc needs the setUp
    // above.
    M0 = a * meridian.arc(phi0);
}

bool AmPoly_Projection::forward(double lat, double lon, double& easting, double& northing,
                                bool withScaleAndConvergence, double& convergence,
                                double& scale) const
{
    const double e2 = e * e;
    // Reduced first: L = dLon sin(lat) is not periodic in dLon.
    const double dLon = std::remainder(lon - lambda0, 2.0 * PI);
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double L = dLon * sinLat;
    const double w = 1.0 - e2 * sinLat * sinLat;
    // The radius of curvature in the prime vertical; w is at least 1 - e2, so the root stays above
    // 0.
    const double nu = a / Utils::Math::sqrt(w);
    // 1 - cos L, without cancellation.
    const double sinHalfL = std::sin(L / 2.0);
    // For L = 1e-9 the cosine rounds to 1 and a plain subtraction would give 0, while this gives
    // 5e-19.
    const double oneLessCosL = 2.0 * sinHalfL * sinHalfL;

    // The cotangent is infinite here, but nu cot(lat) sin(dLon sin(lat)) tends to a dLon and the
    // rise of the arc to 0, which gives this branch.
    if (lat == 0.0) {
        easting = falseEasting + a * dLon;
        northing = falseNorthing - M0;
    } else {
        const double cot = Utils::cotangent(lat);
        easting = falseEasting + nu * cot * std::sin(L);
        // The last term is how far the arc has curved away from its point on the central meridian:
        // north of it for a northern latitude, south for a southern one.
        northing = falseNorthing + a * meridian.arc(lat) - M0 + nu * cot * oneLessCosL;
    }

    if (withScaleAndConvergence) {
        if (lat == 0.0) {
            // The limit of the general formula, which would divide by tan(lat) = 0. On a sphere it
            // is 1 + dLon^2 / 2, so 1.005 at dLon = 0.1.
            scale = (dLon * dLon / 2.0 + meridian.derivative(lat)) / (1.0 - e2);
        } else {
            const double tanLat = std::tan(lat);
            // sec^2 - cos L written as tan^2 + (1 - cos L).
            const double D = std::atan((L - std::sin(L))
                                       / (tanLat * tanLat + oneLessCosL - e2 * sinLat * sinLat / w));
            // On the central meridian L and D are 0 and this is 1.
            scale = (1.0 - e2 + 2.0 * w * sinHalfL * sinHalfL / (tanLat * tanLat))
                / ((1.0 - e2) * std::cos(D));
        }

        // The last test catches |L| below about 1.4e-10, where both nonzero factors may pass the
        // first two tests yet have a tiny product.
        if (std::fabs(dLon) < kConvergenceThreshold || std::fabs(lat) < kConvergenceThreshold
            || std::fabs(oneLessCosL) < kConvergenceThreshold * kConvergenceThreshold) {
            convergence = 0.0;
        } else {
            // Derivatives of easting and northing along the meridian.
            const double cot = cosLat / sinLat;
            const double dNu = a * e2 * sinLat * cosLat / Utils::Math::pow(w, 1.5);
            // The derivative of nu cot(lat) sin L by the product rule, with L itself varying as
            // dLon cos(lat). Writing cot^2 as 1 / sin^2 - 1 gathers the cancelling terms into
            // cosTermLessSin.
            const double dE = dNu * cot * std::sin(L)
                + nu * (cosTermLessSin(L) / (sinLat * sinLat) - L * std::cos(L));
            const double dN = a * meridian.derivative(lat) + (dNu * cot - nu / (sinLat * sinLat)) * oneLessCosL
                + nu * cot * std::sin(L) * dLon * cosLat;
            // The angle of the meridian from grid north, positive towards the east. East of the
            // central meridian in the northern hemisphere dE is negative, and so is the
            // convergence.
            convergence = Utils::Math::atan2(dE, dN);
        }
    }
    return true;
}

bool AmPoly_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double e2 = e * e;
    const double x = (easting - falseEasting) / a;
    // The equator is handled apart because the iteration would start at phi = 0 and divide by
    // sin(2 phi) = 0.
    if (northing - falseNorthing == -M0) {
        lat = 0.0;
        lon = std::remainder(lambda0 + x, 2.0 * PI);
        return true;
    }
    const double A = (northing - falseNorthing + M0) / a;
    const double B = A * A + x * x;
    // Exact on the central meridian of a sphere, where the arc equals the latitude.
    double phi = A;
    for (int step = 0; step < kMaxIterations; ++step) {
        const double s = std::sin(phi);
        const double C = std::sqrt(1.0 - e2 * s * s) * std::tan(phi);
        const double Mn = meridian.arc(phi);
        const double dMn = meridian.derivative(phi);
        const double sin2Phi = std::sin(2.0 * phi);
        // A Newton-Raphson step. The numerator is 0 when the point lies on the circle drawn for
        // phi, whose radius is a / C: x^2 + (A - Mn)^2 = 2 (A - Mn) / C.
        const double next = phi
            - (A * (C * Mn + 1.0) - Mn - 0.5 * (Mn * Mn + B) * C)
                / (e2 * sin2Phi * (Mn * Mn + B - 2.0 * A * Mn) * C / 4.0
                   + (A - Mn) * (C * dMn - 2.0 / sin2Phi) - dMn);
        // A vanishing denominator or a latitude driven to 0 ends here instead of feeding NaN into
        // further steps.
        if (!std::isfinite(next))
            return false;
        if (std::fabs(next - phi) <= kLatitudeTolerance) {
            const double sNext = std::sin(next);
            const double CNext = std::sqrt(1.0 - e2 * sNext * sNext) * std::tan(next);
            lat = next;
            // Since easting is a sin(L) / C from the central meridian, CNext * x is sin L, and L /
            // sin(lat) is dLon.
            lon = std::remainder(lambda0 + Utils::Math::asin(CNext * x) / sNext, 2.0 * PI);
            return true;
        }
        phi = next;
    }
    return false;
}

double AmPoly_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                          double northing2) const
{
    return ellipsoidalLineScaleFactor(*this, false, easting1, northing1, easting2, northing2);
}

}  // namespace Domain::EPSG
