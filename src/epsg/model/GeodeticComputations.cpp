#include "epsg/model/GeodeticComputations.h"

#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"

#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Domain::EPSG {

namespace {

// Change of the iterated angle, in radians, at which the iterations stop
// (relative to the angle, where that is less than 1 rad, in the inverse).
constexpr double kTolerance = 5e-13;
// Vincenty's inverse settles in a handful of passes except near the antipode,
// where it may crawl or oscillate; past this bound GeographicLib answers.
constexpr int kMaxInversePasses = 200;
// The direct iteration settles for every input; the bound only guards
// against non-finite values.
constexpr int kMaxDirectPasses = 100;

bool usable(const EllipsoidConstants& c)
{
    return std::isfinite(c.a) && c.a > 0.0 && std::isfinite(c.b) && c.b > 0.0 &&
           std::isfinite(c.f) && c.f >= 0.0 && c.f < 1.0 && std::isfinite(c.e2) &&
           std::isfinite(c.ep2);
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The inverse problem by GeographicLib, in this module's units.
bool inverseByGeographicLib(const EllipsoidConstants& c, double lat1, double lon1, double lat2,
                            double lon2, double& s, double& azi1, double& azi2)
{
    try {
        const GeographicLib::Geodesic geod(c.a, c.f);
        double s12 = 0.0, a1 = 0.0, a2 = 0.0;
        geod.Inverse(lat1 * RAD_TO_DEG, lon1 * RAD_TO_DEG, lat2 * RAD_TO_DEG, lon2 * RAD_TO_DEG,
                     s12, a1, a2);
        if (!allFinite({s12, a1, a2}))
            return false;
        s = s12;
        azi1 = a1 * DEG_TO_RAD;
        azi2 = a2 * DEG_TO_RAD + PI;  // forward azimuth at point 2 turned back
        return true;
    } catch (...) {
        return false;
    }
}

// Vincenty's direct series loses accuracy with length: past this distance
// (about 0.09 mm off there, growing towards the antipode and beyond)
// GeographicLib answers.
constexpr double kLongestVincentyDirect = 19000e3;

// The direct problem by GeographicLib, in this module's units.
bool directByGeographicLib(const EllipsoidConstants& c, double lat1, double lon1, double s,
                           double azi1, double& lat2, double& lon2, double& azi2)
{
    try {
        const GeographicLib::Geodesic geod(c.a, c.f);
        double la2 = 0.0, lo2 = 0.0, a2 = 0.0;
        geod.Direct(lat1 * RAD_TO_DEG, lon1 * RAD_TO_DEG, azi1 * RAD_TO_DEG, s, la2, lo2, a2);
        if (!allFinite({la2, lo2, a2}))
            return false;
        lat2 = la2 * DEG_TO_RAD;
        lon2 = lo2 * DEG_TO_RAD;
        azi2 = a2 * DEG_TO_RAD + PI;  // forward azimuth at point 2 turned back
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

EllipsoidConstants EllipsoidConstants::fromInverseFlattening(double a, double inverseFlattening)
{
    EllipsoidConstants c;
    c.a = a;
    c.f = inverseFlattening == 0.0 ? 0.0 : 1.0 / inverseFlattening;
    c.b = a * (1.0 - c.f);
    c.e2 = (a * a - c.b * c.b) / (a * a);
    c.ep2 = c.e2 / (1.0 - c.e2);
    return c;
}

EllipsoidConstants EllipsoidConstants::of(const Ellipsoid& ellipsoid)
{
    EllipsoidConstants c;
    c.a = ellipsoid.a;
    c.b = ellipsoid.b;
    c.f = ellipsoid.f;
    c.e2 = ellipsoid.e2;
    c.ep2 = ellipsoid.ep2;
    return c;
}

// --- geocentric conversions -------------------------------------------------

bool geographicToGeocentric(const EllipsoidConstants& c, double pmLongitude, double lat,
                            double lon, double h, double& x, double& y, double& z)
{
    if (!std::isfinite(c.a) || c.a <= 0.0)
        return false;
    lon += pmLongitude;
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double n = c.a / std::sqrt(1.0 - c.e2 * sinLat * sinLat);
    x = cosLat * (n + h) * std::cos(lon);
    y = (n + h) * cosLat * std::sin(lon);
    z = sinLat * ((1.0 - c.e2) * n + h);
    return true;
}

bool geocentricToGeographic(const EllipsoidConstants& c, double pmLongitude, double x,
                            double y, double z, double& lat, double& lon, double& h)
{
    if (!std::isfinite(c.a) || c.a <= 0.0)
        return false;
    const double lambda = Utils::atan2Safe(y, x);
    const double p = std::sqrt(x * x + y * y);
    if (p == 0.0) {
        // On the polar axis there is no meridian plane: the point is a pole.
        lat = z >= 0.0 ? PI / 2.0 : -PI / 2.0;
        h = std::fabs(z) - c.b;
        lon = lambda - pmLongitude;
        return true;
    }
    const double theta = std::atan(z * c.a / c.b / p);
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    const double phi = std::atan((z + c.ep2 * c.b * sinTheta * sinTheta * sinTheta) /
                                 (p - c.e2 * c.a * cosTheta * cosTheta * cosTheta));
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double n = c.a / std::sqrt(1.0 - c.e2 * sinPhi * sinPhi);
    double height = 0.0;
    if (std::fabs(x) > std::fabs(y)) {
        const double cosLambda = std::cos(lambda);
        if (cosPhi != 0.0 && cosLambda != 0.0)
            height = x / cosPhi / cosLambda - n;
    } else {
        const double sinLambda = std::sin(lambda);
        if (cosPhi != 0.0 && sinLambda != 0.0)
            height = y / cosPhi / sinLambda - n;
    }
    lat = phi;
    lon = lambda - pmLongitude;
    h = height;
    return true;
}

// --- geodesics (Vincenty) ---------------------------------------------------

bool geodesicDirect(const EllipsoidConstants& c, double lat1, double lon1, double s,
                    double azi1, double& lat2, double& lon2, double& azi2)
{
    if (!usable(c) || !allFinite({lat1, lon1, s, azi1}))
        return false;
    if (std::fabs(s) > kLongestVincentyDirect)
        return directByGeographicLib(c, lat1, lon1, s, azi1, lat2, lon2, azi2);
    const double a = c.a;
    const double f = c.f;
    const double r = 1.0 - f;

    const double t = r * std::sin(lat1) / std::cos(lat1);  // tan U1
    const double sinAzi1 = std::sin(azi1);
    const double cosAzi1 = std::cos(azi1);
    const double w = 2.0 * Utils::atan2Safe(t, cosAzi1);  // 2 sigma1

    const double cosU1 = 1.0 / std::sqrt(t * t + 1.0);
    const double sinU1 = t * cosU1;
    const double sinAlpha = cosU1 * sinAzi1;
    const double cos2Alpha = 1.0 - sinAlpha * sinAlpha;

    double x = std::sqrt((1.0 / r / r - 1.0) * cos2Alpha + 1.0) + 1.0;
    x = (x - 2.0) / x;
    const double A = (x * x / 4.0 + 1.0) / (1.0 - x);
    const double B = (0.375 * x * x - 1.0) * x;

    const double sigma0 = s / r / a / A;
    double sigma = sigma0;
    double sinSigma = 0.0, cosSigma = 0.0, g = 0.0, e = 0.0;
    for (int pass = 0; pass < kMaxDirectPasses; ++pass) {
        sinSigma = std::sin(sigma);
        cosSigma = std::cos(sigma);
        g = std::cos(w + sigma);  // cos 2 sigma_m
        e = 2.0 * g * g - 1.0;
        const double previous = sigma;
        sigma = ((((4.0 * sinSigma * sinSigma - 3.0) * (2.0 * e - 1.0) * g * B / 6.0 +
                   e * cosSigma) * B / 4.0 - g) * sinSigma * B) + sigma0;
        if (!(std::fabs(sigma - previous) > kTolerance))
            break;
    }

    const double T = cosU1 * cosSigma * cosAzi1 - sinU1 * sinSigma;
    const double phi2 = Utils::atan2Safe(sinU1 * cosSigma + cosU1 * sinSigma * cosAzi1,
                                         r * std::sqrt(sinAlpha * sinAlpha + T * T));
    const double delta = Utils::atan2Safe(sinSigma * sinAzi1,
                                          cosU1 * cosSigma - sinU1 * sinSigma * cosAzi1);
    const double k = ((-3.0 * cos2Alpha + 4.0) * f + 4.0) * cos2Alpha * f / 16.0;
    const double L = ((e * cosSigma * k + g) * sinSigma * k + sigma) * sinAlpha;
    double lambda2 = lon1 + delta - (1.0 - k) * L * f;
    if (lambda2 > PI)
        lambda2 -= TWO_PI;
    const double alpha2 = Utils::atan2Safe(sinAlpha, T) + PI;
    if (lambda2 > PI)
        lambda2 -= TWO_PI;
    else if (lambda2 < -PI)
        lambda2 += TWO_PI;

    if (!allFinite({phi2, lambda2, alpha2}))
        return false;
    lat2 = phi2;
    lon2 = lambda2;
    azi2 = alpha2;
    return true;
}

bool geodesicInverse(const EllipsoidConstants& c, double lat1, double lon1, double lat2,
                     double lon2, double& s, double& azi1, double& azi2)
{
    s = 0.0;
    azi1 = 0.0;
    azi2 = 0.0;
    if (!usable(c) || !allFinite({lat1, lon1, lat2, lon2}))
        return false;
    if (lat1 == lat2 && lon1 == lon2) {
        azi2 = PI;  // coincident: distance 0, any azimuth will do
        return true;
    }

    const double a = c.a;
    const double f = c.f;
    const double r = 1.0 - f;

    const double t1 = r * std::sin(lat1) / std::cos(lat1);
    const double t2 = r * std::sin(lat2) / std::cos(lat2);
    const double cosU1 = 1.0 / std::sqrt(t1 * t1 + 1.0);
    const double sinU1 = cosU1 * t1;
    const double cosU2 = 1.0 / std::sqrt(t2 * t2 + 1.0);
    const double S = cosU1 * cosU2;
    const double P = S * t2;
    const double Q = P * t1;

    const double d0 = lon2 - lon1;
    double lambda = d0;
    double u = 0.0, v = 0.0, sinLambda = 0.0, cosLambda = 0.0;
    double sigma = 0.0, sinSigma = 0.0, cosSigma = 0.0, cos2Alpha = 0.0, g = 0.0, e = 0.0;
    double sinAlpha = 0.0;
    bool settled = false;
    for (int pass = 0; pass < kMaxInversePasses; ++pass) {
        sinLambda = std::sin(lambda);
        cosLambda = std::cos(lambda);
        u = cosU2 * sinLambda;
        v = P - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(u * u + v * v);
        cosSigma = S * cosLambda + Q;
        sigma = Utils::atan2Safe(sinSigma, cosSigma);
        // sin sigma is 0 only for points that coincide on the sphere of
        // reduced latitudes; the line then has no direction.
        sinAlpha = sinSigma != 0.0 ? S * sinLambda / sinSigma : 0.0;
        cos2Alpha = 1.0 - sinAlpha * sinAlpha;
        g = 2.0 * Q;
        if (cos2Alpha > 0.0)
            g = cosSigma - 2.0 * Q / cos2Alpha;
        e = 2.0 * g * g - 1.0;
        const double k = ((-3.0 * cos2Alpha + 4.0) * f + 4.0) * cos2Alpha * f / 16.0;
        const double previous = lambda;
        lambda = (1.0 - k) * ((e * cosSigma * k + g) * sinSigma * k + sigma) * sinAlpha * f + d0;
        if (!std::isfinite(lambda))
            break;
        // Relative for short lines, whose azimuths need the longitude
        // difference to its last digits.
        if (!(std::fabs(previous - lambda) > kTolerance * std::min(1.0, std::fabs(lambda)))) {
            settled = true;
            break;
        }
    }

    if (settled) {
        // The azimuths from the converged longitude difference. On short
        // lines both denominators are differences of nearly equal terms;
        // they are formed from sin(U2 - U1), which comes from the exact
        // latitude difference, and sin^2(lambda / 2).
        sinLambda = std::sin(lambda);
        const double halfLambda = std::sin(lambda / 2.0);
        const double versine = 2.0 * halfLambda * halfLambda;  // 1 - cos lambda
        const double sinDU = r * std::sin(lat2 - lat1) / (std::cos(lat1) * std::cos(lat2)) * S;
        const double sinU2 = P;  // cos U1 sin U2, as the iteration used it
        const double alpha1 =
            Utils::atan2Safe(cosU2 * sinLambda, sinDU + sinU1 * cosU2 * versine);
        const double alpha2 =
            Utils::atan2Safe(cosU1 * sinLambda, sinDU - sinU2 * versine) + PI;
        double x = std::sqrt((1.0 / r / r - 1.0) * cos2Alpha + 1.0) + 1.0;
        x = (x - 2.0) / x;
        const double A = (x * x / 4.0 + 1.0) / (1.0 - x);
        const double B = (0.375 * x * x - 1.0) * x;
        const double dist =
            (((((4.0 * sinSigma * sinSigma - 3.0) * (1.0 - 2.0 * e) * g * B / 6.0 -
                e * cosSigma) * B / 4.0 + g) * sinSigma * B) + sigma) * A * a * r;
        if (allFinite({dist, alpha1, alpha2})) {
            s = std::fabs(dist);
            azi1 = alpha1;
            azi2 = alpha2;
            return true;
        }
    }
    return inverseByGeographicLib(c, lat1, lon1, lat2, lon2, s, azi1, azi2);
}

// --- on entities ------------------------------------------------------------

namespace {

// The datum's ellipsoid and prime meridian longitude in radians, when the
// datum has everything the geocentric conversions need.
bool datumFrame(const Datum* datum, EllipsoidConstants& c, double& pmLongitude)
{
    if (datum == nullptr || datum->ellipsoid == nullptr || datum->primeMeridian == nullptr ||
        datum->primeMeridian->uom == nullptr)
        return false;
    c = EllipsoidConstants::of(*datum->ellipsoid);
    pmLongitude = datum->primeMeridian->uom->toBase(datum->primeMeridian->greenwichLongitude);
    return true;
}

// Has the ellipsoid compute its constants. A copy of a computed ellipsoid
// holds them without its unit, where computeConstants alone would refuse.
bool prepared(Ellipsoid* ellipsoid)
{
    if (ellipsoid == nullptr)
        return false;
    ellipsoid->computeConstants();
    return ellipsoid->constantsReady();
}

}  // namespace

bool geographicToGeocentric(const Datum* datum, double lat, double lon, double h, double& x,
                            double& y, double& z)
{
    EllipsoidConstants c;
    double pm = 0.0;
    return datumFrame(datum, c, pm) && geographicToGeocentric(c, pm, lat, lon, h, x, y, z);
}

bool geocentricToGeographic(const Datum* datum, double x, double y, double z, double& lat,
                            double& lon, double& h)
{
    EllipsoidConstants c;
    double pm = 0.0;
    return datumFrame(datum, c, pm) && geocentricToGeographic(c, pm, x, y, z, lat, lon, h);
}

bool geodesicDirect(Ellipsoid* ellipsoid, double lat1, double lon1, double s, double azi1,
                    double& lat2, double& lon2, double& azi2)
{
    if (!prepared(ellipsoid))
        return false;
    return geodesicDirect(EllipsoidConstants::of(*ellipsoid), lat1, lon1, s, azi1, lat2, lon2,
                          azi2);
}

bool geodesicInverse(Ellipsoid* ellipsoid, double lat1, double lon1, double lat2, double lon2,
                     double& s, double& azi1, double& azi2)
{
    if (!prepared(ellipsoid)) {
        s = azi1 = azi2 = 0.0;
        return false;
    }
    return geodesicInverse(EllipsoidConstants::of(*ellipsoid), lat1, lon1, lat2, lon2, s, azi1,
                           azi2);
}

}  // namespace Domain::EPSG
