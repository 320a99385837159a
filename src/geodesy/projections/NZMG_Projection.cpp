/*
 * Converts between latitude and longitude and a national grid through fixed polynomials, working
 * in units of the semi-major axis. readParameters takes in the origin and offsets, then
 * computeConstants checks the origin and loads the axis and coefficient tables, so both must have
 * run before a conversion. Forward sends the latitude through a real series, joins it with the
 * longitude as one complex number and maps that by a complex polynomial. Inverse goes the other
 * way and corrects its first estimate against the forward polynomial. The line scale factor is
 * built from point scale factors.
 */
#include "geodesy/projections/NZMG_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// Latitude difference in units of 10^5 seconds of arc per degree.
constexpr double kDegreesToSeries = 0.036;

// Exactly two Newton-Raphson steps refine the inverse polynomial.
constexpr int kNewtonSteps = 2;

constexpr double kA[10] = {0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                           -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};
constexpr double kD[9] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                          0.007317,     0.0122,       0.00394,     -0.0013};
constexpr double kBRe[6] = {0.7557853228, 0.249204646, -0.001541739,
                            -0.10162907,  -0.26623489, -0.6870983};
constexpr double kBIm[6] = {0.0, 0.003371507, 0.04105856, 0.01727609, -0.36249218, -1.1651967};
constexpr double kCRe[6] = {1.3231270439, -0.577245789, 0.508307513,
                            -0.15094762,  1.01418179,   1.9660549};
constexpr double kCIm[6] = {0.0, -0.007809598, -0.112208952, 0.18200602, 1.64497696, 2.5127645};
constexpr double kP[8] = {1.3230946238, -0.8680281742, 0.6629999306, -0.14371346,
                          0.05551665,   -0.00729966,   0.001708,     -0.00021};

// c[0] x + c[1] x^2 + ... + c[count - 1] x^count by Horner's rule.
double realSeries(const double* c, int count, double x)
{
    // The coefficient is added before the multiplication, so the sum has no constant term and x =
    // 0 gives 0. With c = {2, 3} and x = 0.5 the passes give 1.5, then 1.75, which is 2 * 0.5 + 3
    // * 0.25.
    double sum = 0.0;
    for (int i = count - 1; i >= 0; --i)
        sum = (sum + c[i]) * x;
    return sum;
}

// c[0] z + c[1] z^2 + ... + c[5] z^6.
Utils::Complex complexSeries(const Utils::Complex* c, const Utils::Complex& z)
{
    Utils::Complex sum;
    for (int i = 5; i >= 0; --i) {
        Utils::complexAdd(sum, sum, c[i]);
        Utils::complexMultiply(sum, sum, z);
    }
    return sum;
}

// The derivative c[0] + 2 c[1] z + ... + 6 c[5] z^5.
Utils::Complex complexDerivative(const Utils::Complex* c, const Utils::Complex& z)
{
    Utils::Complex sum;
    for (int i = 5; i >= 0; --i) {
        // Multiplying before adding, the reverse of complexSeries, leaves c[0] as the constant
        // term, so z = 0 returns c[0]. sum is both operand and result here, so the helpers must
        // cope with that aliasing.
        Utils::complexMultiply(sum, sum, z);
        Utils::Complex term;
        Utils::complexScale(term, c[i], i + 1.0);
        Utils::complexAdd(sum, sum, term);
    }
    return sum;
}

}  // namespace

NZMG_Projection::NZMG_Projection(const CoordRefSys* crs) : Projection(crs)
{
    requiredParameterCount = 4;
}

std::string NZMG_Projection::name() const
{
    return "New Zealand Map Grid";
}

void NZMG_Projection::readParameters()
{
    phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    falseEasting = parameterValue(ParameterCode::FALSE_EASTING);
    falseNorthing = parameterValue(ParameterCode::FALSE_NORTHING);
}

void NZMG_Projection::computeConstants()
{
    // The longitude only has to be finite because the conversions reduce it by whole turns. A
    // refusal returns before the axis and tables are loaded.
    if (!isLatitude(phi0) || !std::isfinite(lambda0)) {
        setParameterError("Latitude or longitude of natural origin out of range");
        return;
    }
    a = ellipsoid->a;
    for (int i = 0; i < 10; ++i)
        A[i] = kA[i];
    for (int i = 0; i < 9; ++i)
        D[i] = kD[i];
    for (int i = 0; i < 6; ++i) {
        B[i] = {kBRe[i], kBIm[i]};
        C[i] = {kCRe[i], kCIm[i]};
    }
    for (int i = 0; i < 8; ++i)
        P[i] = kP[i];
}

bool NZMG_Projection::forward(double lat, double lon, double& easting, double& northing,
                              bool withScaleAndConvergence, double& convergence,
                              double& scale) const
{
    // One degree north of the origin gives 0.036, that is 3600 seconds over 10^5.
    const double dLat = (lat * RAD_TO_DEG - phi0 * RAD_TO_DEG) * kDegreesToSeries;
    const double dPsi = realSeries(A, 10, dLat);
    // Reduced into [-pi, pi] whatever the signs of the longitude and origin.
    const double dLon = std::remainder(lon - lambda0, 2.0 * PI);
    const Utils::Complex theta{dPsi, dLon};
    const Utils::Complex z = complexSeries(B, theta);
    northing = falseNorthing + a * z.re;
    easting = falseEasting + a * z.im;

    if (withScaleAndConvergence) {
        // d is the change of the grid point per unit of theta. Along the meridian its real part is
        // the step in northing and its imaginary part the step in easting, so its argument is the
        // convergence and its modulus the local stretch.
        const Utils::Complex d = complexDerivative(B, theta);
        convergence = std::atan(d.im / d.re);
        // P approximates the reciprocal of the parallel's radius ratio.
        double p = 0.0;
        for (int i = 7; i >= 0; --i)
            p = p * dPsi + P[i];
        // At the origin d is B[0] and p is P[0], giving 0.7557853228 * 1.3230946238, about
        // 0.999975.
        scale = std::hypot(d.re, d.im) * p;
    }
    return true;
}

bool NZMG_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    // Northing is the real part and easting the imaginary part, as in forward.
    const Utils::Complex z{(northing - falseNorthing) / a, (easting - falseEasting) / a};
    Utils::Complex theta = complexSeries(C, z);
    for (int step = 0; step < kNewtonSteps; ++step) {
        // theta = (z + sum (n - 1) B_n theta^n) / (sum n B_n theta^(n - 1)).
        const Utils::Complex value = complexSeries(B, theta);
        // value and slope must both belong to the same theta, which is overwritten only by the
        // division at the end of the step. The step equals theta - (value - z) / slope.
        const Utils::Complex slope = complexDerivative(B, theta);
        Utils::Complex thetaSlope;
        Utils::complexMultiply(thetaSlope, theta, slope);
        Utils::Complex numerator;
        Utils::complexScale(numerator, value, -1.0);
        Utils::complexAdd(numerator, numerator, thetaSlope);
        Utils::complexAdd(numerator, numerator, z);
        Utils::complexDivide(theta, numerator, slope);
    }
    // With the origin at 173 degrees and a difference of 8, the sum of 181 comes back as -179.
    lon = std::remainder(lambda0 + theta.im, 2.0 * PI);
    const double dLat = realSeries(D, 9, theta.re);
    lat = phi0 + (dLat / kDegreesToSeries) * DEG_TO_RAD;
    return true;
}

double NZMG_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                        double northing2) const
{
    double convergence = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double km = 0.0;
    if (!gridScaleAndConvergence(easting1, northing1, convergence, k1)
        || !gridScaleAndConvergence(easting2, northing2, convergence, k2)
        || !gridScaleAndConvergence((easting1 + easting2) / 2.0, (northing1 + northing2) / 2.0,
                                    convergence, km))
        return 0.0;
    // The three samples weigh the same: 1.0000 and 1.0004 at the ends with 1.0001 in the middle
    // give about 1.000167.
    return (k1 + k2 + km) / 3.0;
}

}  // namespace Domain::EPSG
