#include "geodesy/projections/TM_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Latitudes of origin this close to a pole take the rectifying arc of the
// pole itself; beyond 1.570786631 (about two seconds of arc from a pole) the
// conformal route loses accuracy and the meridional arc series (to e^8,
// within a micrometre of the arc there) is used.
constexpr double kPoleEquality = 1e-12;
constexpr double kNearPole = 1.570786631;

// The series sum_k c[k-1] sin(2k (xi + i eta)), k = 1 to 4, as its real part
// (sum c sin(2k xi) cosh(2k eta)) and imaginary part (sum c cos(2k xi)
// sinh(2k eta)), by Clenshaw's recurrence on the complex angle: one sine,
// cosine, sinh and cosh in place of sixteen, from s = sin 2xi, co = cos 2xi
// and exp2Eta = exp(2 eta).
void sineSeries(const double (&c)[4], double s, double co, double exp2Eta, double& re, double& im)
{
    // The few ulps sinh loses near 0 are scaled down by the coefficients.
    const double inverse = 1.0 / exp2Eta;
    const double sh = (exp2Eta - inverse) / 2.0;
    const double ch = (exp2Eta + inverse) / 2.0;
    // 2 cos z = 2 (cos 2xi cosh 2eta - i sin 2xi sinh 2eta)
    const double ar = 2.0 * co * ch;
    const double ai = -2.0 * s * sh;
    double br = 0.0;  // b(k+1)
    double bi = 0.0;
    double cr = 0.0;  // b(k+2)
    double ci = 0.0;
    for (int k = 3; k >= 0; --k) {
        const double nr = c[k] + ar * br - ai * bi - cr;
        const double ni = ar * bi + ai * br - ci;
        cr = br;
        ci = bi;
        br = nr;
        bi = ni;
    }
    // b(1) sin z, sin z = sin 2xi cosh 2eta + i cos 2xi sinh 2eta
    const double zr = s * ch;
    const double zi = co * sh;
    re = br * zr - bi * zi;
    im = br * zi + bi * zr;
}

// sum c[k-1] sin(2k x), k = 1 to 6, by Clenshaw's recurrence from sin 2x
// and cos 2x.
double sineSeries6(const double (&c)[6], double sin2x, double cos2x)
{
    const double twoCos = 2.0 * cos2x;
    double b1 = 0.0;
    double b2 = 0.0;
    for (int k = 5; k >= 0; --k) {
        const double b0 = c[k] + twoCos * b1 - b2;
        b2 = b1;
        b1 = b0;
    }
    return b1 * sin2x;
}

// exp(-x) for the small corrections of the reverse series: Taylor's series
// to the seventh power below 1e-2 (the remainder is under 2e-20 relative),
// the library's exponential beyond.
double expOfSmallNegated(double x)
{
    if (std::fabs(x) >= 1e-2)
        return std::exp(-x);
    return 1.0 + -x * (1.0 + -x / 2.0 * (1.0 + -x / 3.0 * (1.0 + -x / 4.0 *
                 (1.0 + -x / 5.0 * (1.0 + -x / 6.0 * (1.0 + -x / 7.0))))));
}

}  // namespace

TM_Projection::TM_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 5;
}

std::string TM_Projection::name() const
{
    return "Transverse Mercator";
}

void TM_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    k0 = parameterValue(ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

void TM_Projection::computeConstants()
{
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    if (!(k0 > 0.0) || !std::isfinite(k0)) {
        setParameterError("Scale factor at natural origin must be positive");
        return;
    }
    const double a = ellipsoid->a;
    const double e = ellipsoid->e;
    // Third flattening; 0 on a sphere, where every series term vanishes.
    const double n = ellipsoid->n;
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n2 * n2;

    B = a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0);
    inverseKB = 1.0 / (k0 * B);

    h[0] = n / 2.0 - 2.0 / 3.0 * n2 + 5.0 / 16.0 * n3 + 41.0 / 180.0 * n4;
    h[1] = 13.0 / 48.0 * n2 - 3.0 / 5.0 * n3 + 557.0 / 1440.0 * n4;
    h[2] = 61.0 / 240.0 * n3 - 103.0 / 140.0 * n4;
    h[3] = 49561.0 / 161280.0 * n4;

    hr[0] = n / 2.0 - 2.0 / 3.0 * n2 + 37.0 / 96.0 * n3 - 1.0 / 360.0 * n4;
    hr[1] = 1.0 / 48.0 * n2 + 1.0 / 15.0 * n3 - 437.0 / 1440.0 * n4;
    hr[2] = 17.0 / 480.0 * n3 - 37.0 / 840.0 * n4;
    hr[3] = 4397.0 / 161280.0 * n4;

    const double n5 = n4 * n;
    const double n6 = n3 * n3;
    // Geodetic to conformal latitude and back, to the sixth power of n
    // (truncation below 1e-19 rad).
    toConformal[0] = -2.0 * n + 2.0 / 3.0 * n2 + 4.0 / 3.0 * n3 - 82.0 / 45.0 * n4
        + 32.0 / 45.0 * n5 + 4642.0 / 4725.0 * n6;
    toConformal[1] = 5.0 / 3.0 * n2 - 16.0 / 15.0 * n3 - 13.0 / 9.0 * n4 + 904.0 / 315.0 * n5
        - 1522.0 / 945.0 * n6;
    toConformal[2] = -26.0 / 15.0 * n3 + 34.0 / 21.0 * n4 + 8.0 / 5.0 * n5
        - 12686.0 / 2835.0 * n6;
    toConformal[3] = 1237.0 / 630.0 * n4 - 12.0 / 5.0 * n5 - 24832.0 / 14175.0 * n6;
    toConformal[4] = -734.0 / 315.0 * n5 + 109598.0 / 31185.0 * n6;
    toConformal[5] = 444337.0 / 155925.0 * n6;
    toGeodetic[0] = 2.0 * n - 2.0 / 3.0 * n2 - 2.0 * n3 + 116.0 / 45.0 * n4 + 26.0 / 45.0 * n5
        - 2854.0 / 675.0 * n6;
    toGeodetic[1] = 7.0 / 3.0 * n2 - 8.0 / 5.0 * n3 - 227.0 / 45.0 * n4 + 2704.0 / 315.0 * n5
        + 2323.0 / 945.0 * n6;
    toGeodetic[2] = 56.0 / 15.0 * n3 - 136.0 / 35.0 * n4 - 1262.0 / 105.0 * n5
        + 73814.0 / 2835.0 * n6;
    toGeodetic[3] = 4279.0 / 630.0 * n4 - 332.0 / 35.0 * n5 - 399572.0 / 14175.0 * n6;
    toGeodetic[4] = 4174.0 / 315.0 * n5 - 144838.0 / 6237.0 * n6;
    toGeodetic[5] = 601676.0 / 22275.0 * n6;

    if (phi0 == 0.0) {
        M0 = 0.0;
    } else if (std::fabs(phi0 - PI / 2.0) < kPoleEquality) {
        M0 = B * PI / 2.0;
    } else if (std::fabs(phi0 + PI / 2.0) < kPoleEquality) {
        M0 = -B * PI / 2.0;
    } else if (std::fabs(phi0) > kNearPole) {
        MeridionalArc meridian;
        meridian.setUp(e * e);
        M0 = a * meridian.arc(phi0);
    } else {
        const double Q0 = Utils::asinh(Utils::Math::tan(phi0)) - e * Utils::atanh(e * std::sin(phi0));
        const double beta0 = std::atan(Utils::Math::sinh(Q0));
        const double xi00 = Utils::Math::asin(std::sin(beta0));
        double xi0 = xi00;
        for (int k = 1; k <= 4; ++k)
            xi0 += h[k - 1] * std::sin(2.0 * k * xi00);
        M0 = B * xi0;
    }
    if (!std::isfinite(B) || !std::isfinite(M0))
        setParameterError("Cannot compute the projection constants");
}

bool TM_Projection::forward(double lat, double lon, double& easting, double& northing,
                            bool withScaleAndConvergence, double& convergence,
                            double& scale) const
{
    const double dLon = wrapOnce(lon - lambda0);

    // Conformal latitude beta by its series in the geodetic latitude.
    const double beta = conformalLatitude(lat);
    const double sinBeta = std::sin(beta);
    const double cosBeta = std::cos(beta);
    const double sinLon = std::sin(dLon);
    const double cosLon = std::cos(dLon);
    // eta0 = atanh(t) with exp(2 eta0) = (1 + t) / (1 - t), and xi0 =
    // asin(sin beta cosh eta0) as an arctangent (no argument can stray above
    // 1 by rounding), its double angle from the same two sides.
    const double t = cosBeta * sinLon;
    const double eta0 = std::atanh(t);
    const double x = cosBeta * cosLon;
    const double xi0 = std::atan2(sinBeta, x);
    const double h2 = sinBeta * sinBeta + x * x;

    double sumXi = 0.0;
    double sumEta = 0.0;
    sineSeries(h, 2.0 * sinBeta * x / h2, (x * x - sinBeta * sinBeta) / h2, (1.0 + t) / (1.0 - t), sumXi, sumEta);
    const double xi = xi0 + sumXi;
    const double eta = eta0 + sumEta;

    const double E = falseEasting + orientation * k0 * B * eta;
    const double N = falseNorthing + orientation * k0 * (B * xi - M0);
    if (!std::isfinite(E) || !std::isfinite(N))
        return false;
    easting = E;
    northing = N;

    if (withScaleAndConvergence)
        factorsAt(lat, dLon, convergence, scale);
    return true;
}

bool TM_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double etaP = orientation * (easting - falseEasting) * inverseKB;
    const double xiP = (orientation * (northing - falseNorthing) + k0 * M0) * inverseKB;

    // One exponential serves both hyperbolic steps: exp(eta0') is
    // exp(eta') exp(-sum), the sum being small.
    const double expEtaP = std::exp(etaP);
    double sumXi = 0.0;
    double sumEta = 0.0;
    sineSeries(hr, std::sin(2.0 * xiP), std::cos(2.0 * xiP), expEtaP * expEtaP, sumXi, sumEta);
    const double xi0 = xiP - sumXi;
    const double expEta = expEtaP * expOfSmallNegated(sumEta);
    if (!std::isfinite(xi0) || !std::isfinite(expEta) || !(expEta > 0.0))
        return false;

    // beta' = asin(sin xi0' / cosh eta0') and the longitude difference
    // asin(tanh eta0' / cos beta'), both as arctangents of
    // r = sqrt(sinh^2 eta0' + cos^2 xi0'); r^2 + sin^2 xi0' is cosh^2 eta0'.
    const double sinhEta = (expEta - 1.0 / expEta) / 2.0;
    const double sinXi = std::sin(xi0);
    const double cosXi = std::cos(xi0);
    const double r2 = sinhEta * sinhEta + cosXi * cosXi;
    if (r2 == 0.0) {  // the pole
        lat = std::copysign(PI / 2.0, sinXi);
        lon = lambda0;
        return true;
    }
    const double r = std::sqrt(r2);
    // The conformal latitude chi, then the geodetic one from its series in
    // sin 2chi and cos 2chi, which come from sin chi and cos chi without a
    // further sine.
    const double chi = std::atan2(sinXi, r);
    const double q2 = r2 + sinXi * sinXi;
    const double phi = chi + sineSeries6(toGeodetic, 2.0 * sinXi * r / q2, (r2 - sinXi * sinXi) / q2);
    const double lambda = wrapOnce(lambda0 + std::atan2(sinhEta, cosXi));
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return false;
    lat = phi;
    lon = lambda;
    return true;
}

double TM_Projection::conformalLatitude(double lat) const
{
    return lat + sineSeries6(toConformal, std::sin(2.0 * lat), std::cos(2.0 * lat));
}

bool TM_Projection::gridScaleAndConvergence(double easting, double northing, double& convergence,
                                            double& scale) const
{
    double lat = 0.0;
    double lon = 0.0;
    if (!safeInverse(easting, northing, lat, lon))
        return false;
    // Redfearn's series in the longitude difference at the reverse-converted
    // point, as forward gives them: the series in the easting drifts by up to
    // 4e-8 five degrees from the central meridian.
    const double dLon = wrapOnce(lon - lambda0);
    double gamma = 0.0;
    double k = 0.0;
    factorsAt(lat, dLon, gamma, k);
    if (!std::isfinite(k) || !std::isfinite(gamma))
        return false;
    convergence = gamma;
    scale = k;
    return true;
}

double TM_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                      double northing2) const
{
    return simpsonLineScaleFactor(*this, easting1, northing1, easting2, northing2);
}

void TM_Projection::factorsAt(double lat, double dLon, double& convergence, double& scale) const
{
    double rho = 0.0;
    double nu = 0.0;
    radii(lat, rho, nu);
    const double psi = nu / rho;
    const double psi2 = psi * psi;
    const double s = std::sin(lat);
    const double c = std::cos(lat);
    const double c2 = c * c;
    const double t = s / c;
    const double t2 = t * t;
    const double w2 = dLon * dLon;
    scale = k0
        * (1.0 + w2 / 2.0 * psi * c2
           + w2 * w2 / 24.0 * c2 * c2
               * (4.0 * psi2 * psi * (1.0 - 6.0 * t2) + psi2 * (1.0 + 24.0 * t2) - 4.0 * psi * t2)
           + w2 * w2 * w2 / 720.0 * c2 * c2 * c2 * (61.0 - 148.0 * t2 + 16.0 * t2 * t2));
    // Redfearn's series to the seventh power: the terms beyond the third
    // reach 1.5e-8 rad at the edge of a 6-degree zone.
    convergence = -dLon * s
        * (1.0 + w2 / 3.0 * c2 * (2.0 * psi2 - psi)
           + w2 * w2 / 15.0 * c2 * c2
               * (psi2 * psi2 * (11.0 - 24.0 * t2) - psi2 * psi * (11.0 - 36.0 * t2)
                  + 2.0 * psi2 * (1.0 - 7.0 * t2) + psi * t2)
           + w2 * w2 * w2 / 315.0 * c2 * c2 * c2 * (17.0 - 26.0 * t2 + 2.0 * t2 * t2));
}

void TM_Projection::radii(double lat, double& rho, double& nu) const
{
    const double e2 = ellipsoid->e2;
    const double s = std::sin(lat);
    const double w = 1.0 - e2 * s * s;
    nu = ellipsoid->a / std::sqrt(w);
    rho = ellipsoid->a * (1.0 - e2) / (w * std::sqrt(w));
}

TM_SO_Projection::TM_SO_Projection(const CoordRefSys* crs) : TM_Projection(crs)
{
    orientation = -1.0;
}

std::string TM_SO_Projection::name() const
{
    return "Transverse Mercator South Oriented";
}

}  // namespace Domain::EPSG
