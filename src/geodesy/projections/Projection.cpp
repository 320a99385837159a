/*
 * Does the work common to the map projections: it checks a CRS's definition, loads its parameters,
 * converts grid units and guards the conversions of the derived classes. The constructor collects
 * the ellipsoid and method code; setUp then loads the parameters and runs the class's
 * computeConstants unless an error is set. After that a point goes through the safe entry points
 * to the virtual forward or inverse, with a unit conversion on the grid side where CRS units are
 * used. The mixed solvers alternate both directions. The latitude and arc helpers need their own
 * setUp before use.
 */
#include "geodesy/projections/Projection.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"

#include <cmath>
#include <exception>

namespace Domain::EPSG {

namespace {

// Latitudes this far beyond a pole still count as the pole (rounding of a
// conversion from degrees or another unit).
constexpr double kPoleSlack = 1e-12;

// The mixed solvers: tolerance in grid units and the pass that gives up.
constexpr double kMixedTolerance = 0.001;
constexpr int kMixedLastPass = 102;

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

bool validPosition(double lat, double lon)
{
    return finite(lat, lon) && std::fabs(lat) <= PI / 2.0 + kPoleSlack;
}

// Runs a conversion; an exception of the math run time or the library is a
// failed conversion.
template <typename F>
bool guarded(F&& f) noexcept
{
    // The function is noexcept, so a conversion may only throw types derived from std::exception;
    // another type would not be caught here and would end the program.
    try {
        return f();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// With e = 0 the coefficients are all zero and latitude returns chi unchanged, as a sphere
// requires.
void ConformalLatitudeSeries::setUp(double e)
{
    const double e2 = e * e;
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    const double e8 = e4 * e4;
    c2 = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
    c4 = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
    c6 = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
    c8 = 4279.0 * e8 / 161280.0;
}

// The sines of even multiples vanish at 0 and at 90 degrees, so the equator and the poles map to
// themselves up to rounding.
double ConformalLatitudeSeries::latitude(double chi) const
{
    return chi + c2 * std::sin(2.0 * chi) + c4 * std::sin(4.0 * chi) + c6 * std::sin(6.0 * chi)
        + c8 * std::sin(8.0 * chi);
}

void MeridionalArc::setUp(double e2, bool throughE8)
{
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    // A zero e8 removes the last term of c0 to c6 and makes c8 zero, so arc and derivative need no
    // case for the shorter series.
    const double e8 = throughE8 ? e4 * e4 : 0.0;
    c0 = 1.0 - e2 / 4.0 - 3.0 * e4 / 64.0 - 5.0 * e6 / 256.0 - 175.0 * e8 / 16384.0;
    c2 = 3.0 * e2 / 8.0 + 3.0 * e4 / 32.0 + 45.0 * e6 / 1024.0 + 105.0 * e8 / 4096.0;
    c4 = 15.0 * e4 / 256.0 + 45.0 * e6 / 1024.0 + 525.0 * e8 / 16384.0;
    c6 = 35.0 * e6 / 3072.0 + 175.0 * e8 / 12288.0;
    c8 = 315.0 * e8 / 131072.0;
}

double MeridionalArc::arc(double lat) const
{
    return c0 * lat - c2 * std::sin(2.0 * lat) + c4 * std::sin(4.0 * lat) - c6 * std::sin(6.0 * lat)
        + c8 * std::sin(8.0 * lat);
}

// The series of arc differentiated term by term, which brings out the factors 2, 4, 6 and 8. At
// the equator the sum is 1 - e2 through the e^4 terms; on a sphere it is 1 everywhere.
double MeridionalArc::derivative(double lat) const
{
    return c0 - 2.0 * c2 * std::cos(2.0 * lat) + 4.0 * c4 * std::cos(4.0 * lat) - 6.0 * c6 * std::cos(6.0 * lat)
        + 8.0 * c8 * std::cos(8.0 * lat);
}

void AuthalicLatitude::setUp(double eccentricity)
{
    e = eccentricity;
    e2 = e * e;
    // q reads e and e2, so both must be stored before this call.
    qPole = q(PI / 2.0);
}

double AuthalicLatitude::q(double lat) const
{
    const double s = std::sin(lat);
    // The general formula would compute 0 / 0 here; 2 sin(lat) is its limit as e goes to zero.
    if (e == 0.0)
        return 2.0 * s;
    // -(1/2e) ln((1 - e s)/(1 + e s)) written as atanh(e s) / e.
    return (1.0 - e2) * (s / (1.0 - e2 * s * s) + std::atanh(e * s) / e);
}

// A ratio of 1 + 5e-13 becomes 1, while 1.001 is returned unchanged so that the checked asin in
// latitude can reject it.
double AuthalicLatitude::clampedSine(double ratio)
{
    if (std::fabs(ratio) > 1.0 && std::fabs(ratio) <= 1.0 + 1e-12)
        return std::copysign(1.0, ratio);
    return ratio;
}

double AuthalicLatitude::latitude(double qValue) const
{
    // Newton-Raphson steps after the series, and their tolerance.
    constexpr int kMaxRefinements = 10;
    constexpr double kLatitudeTolerance = 1e-14;

    // On a sphere qPole is 2, so qValue = 1 gives the ratio 0.5 and a latitude of 30 degrees. At a
    // ratio of exactly 1 or -1 the refinement below is skipped, because q is flat at the poles and
    // the slope would be close to zero.
    const double ratio = clampedSine(qValue / qPole);
    const double beta = Utils::Math::asin(ratio);
    const double e4 = e2 * e2;
    const double e6 = e4 * e2;
    double phi = beta + (e2 / 3.0 + 31.0 * e4 / 180.0 + 517.0 * e6 / 5040.0) * std::sin(2.0 * beta)
        + (23.0 * e4 / 360.0 + 251.0 * e6 / 3780.0) * std::sin(4.0 * beta)
        + (761.0 * e6 / 45360.0) * std::sin(6.0 * beta);
    // The series leaves up to about 2.5e-10 rad (1.6 mm) on the Earth's
    // ellipsoids.
    for (int step = 0; step < kMaxRefinements && std::fabs(ratio) < 1.0; ++step) {
        const double s = std::sin(phi);
        const double w = 1.0 - e2 * s * s;
        // The derivative of q by latitude: the two terms of q combine into 2 (1 - e2) cos(phi) /
        // w^2.
        const double slope = 2.0 * (1.0 - e2) * std::cos(phi) / (w * w);
        // Ends the refinement with the latitude reached so far when the slope is zero, negative or
        // NaN, before it is used as a divisor.
        if (!(slope > 0.0))
            break;
        const double delta = (qValue - q(phi)) / slope;
        phi += delta;
        if (std::fabs(delta) <= kLatitudeTolerance)
            break;
    }
    return phi;
}

// The tests follow the order of the chain, so a link is only dereferenced once the tests before it
// have found it present. A failed test does not stop the constructor: the ellipsoid and method
// code are still taken where they exist.
Projection::Projection(const CoordRefSys* crs) : projectedCRS(crs)
{
    if (crs == nullptr) {
        setError("Projection undefined");
        return;
    }
    const CoordOp* conversion = crs->projection;
    const CoordRefSys* base = crs->baseGeographicCRS();
    const Datum* datum = base != nullptr ? base->datum : nullptr;
    const std::string name = crs->getName();
    if (conversion == nullptr)
        setError("Projection operation undefined");
    else if (conversion->method == nullptr)
        setError(name + "\n\nMethod undefined");
    else if (base == nullptr)
        setError(name + "\n\nBase Geographic CRS undefined");
    else if (datum == nullptr)
        setError(name + "\n\nDatum undefined");
    else if (datum->ellipsoid == nullptr)
        setError(name + "\n\nEllipsoid undefined");
    else if (datum->primeMeridian == nullptr)
        setError(name + "\n\nPrime meridian undefined");

    if (datum != nullptr)
        ellipsoid = datum->ellipsoid;
    // Derived constructors choose their variant and parameter count from methodCode, so it has to
    // be set in this base constructor. It stays 0 without a method.
    if (conversion != nullptr && conversion->method != nullptr)
        methodCode = conversion->method->getCode();
    fixGridUnit();
}

Projection::~Projection() = default;

void Projection::setUp()
{
    fixGridUnit();
    // An error recorded by the constructor names the missing link and is kept; the general text is
    // used only when there is none.
    if (ellipsoid == nullptr || projectedCRS == nullptr || projectedCRS->projection == nullptr) {
        if (!errorFlag)
            setError("Projection undefined");
        return;
    }
    // Must precede the class's computeConstants, which takes values such as e and a from the
    // ellipsoid.
    if (!ellipsoid->computeConstants()) {
        setError(crsName() + "\n\nCannot compute Ellipsoid constants");
        return;
    }
    try {
        // An earlier error, such as a missing prime meridian, does not prevent the load, but
        // errorFlag stays set and the constants are then not computed.
        loadParameters();
        // With missing parameters the formulas would run on zeros.
        if (!errorFlag)
            computeConstants();
    } catch (const std::exception& ex) {
        setParameterError(ex.what());
    }
}

void Projection::loadParameters()
{
    const CoordOp* conversion = projectedCRS != nullptr ? projectedCRS->projection : nullptr;
    if (conversion == nullptr) {
        setError("Projection operation undefined");
        return;
    }
    const int found = static_cast<int>(conversion->parameterValues.size());
    // The number must match exactly; surplus values are refused like missing ones.
    if (found != requiredParameterCount) {
        setError(CoordinateTransformation::parameterCountText(*conversion,
                                                              requiredParameterCount, found));
        return;
    }
    if (found > 0)
        CoordinateTransformation::readParameterValues(*conversion, false, parameters);
    // Runs after the map is filled, because parameterValue reads from it and gives 0.0 for a code
    // that is not there.
    readParameters();
}

bool Projection::safeForward(double lat, double lon, double& easting, double& northing,
                             double& convergence, double& scale) const
{
    if (!validPosition(lat, lon))
        return false;
    // The class writes into locals, so a conversion that fails halfway leaves the caller's
    // variables as they were.
    double e = 0.0;
    double n = 0.0;
    double c = 0.0;
    double k = 0.0;
    const bool ok = guarded([&] { return forward(lat, lon, e, n, true, c, k); });
    if (!ok || !finite(e, n) || !finite(c, k))
        return false;
    easting = e;
    northing = n;
    convergence = c;
    scale = k;
    return true;
}

bool Projection::forwardPosition(double lat, double lon, double& easting, double& northing) const
{
    if (!validPosition(lat, lon))
        return false;
    double e = 0.0;
    double n = 0.0;
    double unusedConvergence = 0.0;
    double unusedScale = 0.0;
    // The position alone: the class skips scale and convergence.
    const bool ok = guarded(
        [&] { return forward(lat, lon, e, n, false, unusedConvergence, unusedScale); });
    // Only the position is tested, so a point whose scale or convergence is not finite can succeed
    // here and fail in safeForward.
    if (!ok || !finite(e, n))
        return false;
    easting = e;
    northing = n;
    return true;
}

bool Projection::safeInverse(double easting, double northing, double& lat, double& lon) const
{
    if (!finite(easting, northing))
        return false;
    double phi = 0.0;
    double lambda = 0.0;
    const bool ok = guarded([&] { return inverse(easting, northing, phi, lambda); });
    // The latitude is held to the poles, but the longitude only has to be finite; it is not
    // brought into a range here.
    if (!ok || !validPosition(phi, lambda))
        return false;
    lat = phi;
    lon = lambda;
    return true;
}

bool Projection::forwardInCRSUnits(double lat, double lon, double& easting, double& northing,
                                   double& convergence, double& scale) const
{
    double e = 0.0;
    double n = 0.0;
    double c = 0.0;
    double k = 0.0;
    if (!safeForward(lat, lon, e, n, c, k) || !toCRSUnits(e, n))
        return false;
    easting = e;
    northing = n;
    convergence = c;
    scale = k;
    return true;
}

bool Projection::forwardInCRSUnits(double lat, double lon, double& easting, double& northing) const
{
    double e = 0.0;
    double n = 0.0;
    if (!forwardPosition(lat, lon, e, n) || !toCRSUnits(e, n))
        return false;
    easting = e;
    northing = n;
    return true;
}

bool Projection::toCRSUnits(double& easting, double& northing) const
{
    // Without a unit on the first axis, grid values stay in metres.
    if (!grid.present)
        return true;
    double e = easting;
    double n = northing;
    if (grid.byCode != nullptr) {
        const bool ok = guarded([&] {
            e = grid.byCode->fromBase(e);
            n = grid.byCode->fromBase(n);
            return true;
        });
        if (!ok)
            return false;
    } else if (grid.numerator == 0.0) {
        e = 0.0;
        n = 0.0;
    } else {
        // The inverse of metres = value * numerator / denominator. With 0.3048 over 1, 304.8 m
        // becomes 304.8 * 1 / 0.3048 = 1000 units.
        e = e * grid.denominator / grid.numerator;
        n = n * grid.denominator / grid.numerator;
    }
    // Tested after the conversion, since a very small ratio can overflow a finite number of
    // metres.
    if (!finite(e, n))
        return false;
    easting = e;
    northing = n;
    return true;
}

bool Projection::inverseFromCRSUnits(double easting, double northing, double& lat,
                                     double& lon) const
{
    double e = easting;
    double n = northing;
    if (grid.byCode != nullptr) {
        const bool ok = guarded([&] {
            e = grid.byCode->toBase(e);
            n = grid.byCode->toBase(n);
            return true;
        });
        if (!ok)
            return false;
    } else if (grid.present) {
        if (grid.denominator == 0.0) {
            e = 0.0;
            n = 0.0;
        } else {
            e = e * grid.numerator / grid.denominator;
            n = n * grid.numerator / grid.denominator;
        }
    }
    // Values that the unit conversion made non-finite are refused by safeInverse, so they are not
    // tested here.
    return safeInverse(e, n, lat, lon);
}

bool Projection::gridScaleAndConvergence(double easting, double northing, double& convergence,
                                         double& scale) const
{
    double lat = 0.0;
    double lon = 0.0;
    double gridE = 0.0;
    double gridN = 0.0;
    return safeInverse(easting, northing, lat, lon)
        && safeForward(lat, lon, gridE, gridN, convergence, scale);
}

// Failure is not reported: a caller that must notice it has to preset the outputs to values it can
// recognise.
void Projection::safeScaleAndConvergence(double easting, double northing, double& convergence,
                                         double& scale) const
{
    if (!finite(easting, northing))
        return;
    double c = 0.0;
    double k = 0.0;
    const bool ok = guarded([&] { return gridScaleAndConvergence(easting, northing, c, k); });
    if (ok && finite(c, k)) {
        convergence = c;
        scale = k;
    }
}

// A fixed-point iteration. Each pass converts the fixed angle and the current free angle forward,
// keeps the other grid value found, replaces the reached value by the target, and converts that
// point back to get the next free angle. freeAngle is also the starting value, so it must hold a
// position that converts.
bool Projection::solveMixed(bool onMeridian, double fixedAngle, double target, double& freeAngle,
                            double& other) const
{
    double free = freeAngle;
    for (int pass = 1;; ++pass) {
        double e = 0.0;
        double n = 0.0;
        // A failed step ends the solve: its outputs would be stale.
        if (!forwardInCRSUnits(onMeridian ? free : fixedAngle, onMeridian ? fixedAngle : free, e, n))
            return false;
        const double reached = onMeridian ? n : e;
        const double found = onMeridian ? e : n;
        double lat = 0.0;
        double lon = 0.0;
        if (!inverseFromCRSUnits(onMeridian ? found : target, onMeridian ? target : found, lat, lon))
            return false;
        // Updated before the tolerance test, so the angle returned is one step beyond the one
        // whose grid value was tested. The value returned in other belongs to the tested angle.
        free = onMeridian ? lat : lon;
        // Placed before the tolerance test, so the last pass fails even if it would have met the
        // target.
        if (pass == kMixedLastPass)
            return false;
        // The tolerance is in CRS units: a target of 5000000 accepts a reached 5000000.0008, but
        // not 5000000.002.
        if (std::fabs(reached - target) <= kMixedTolerance) {
            freeAngle = free;
            other = found;
            return true;
        }
    }
}

bool Projection::solveMixedNorthing(double lon, double northing, double& lat, double& easting) const
{
    return solveMixed(true, lon, northing, lat, easting);
}

bool Projection::solveMixedEasting(double lat, double easting, double& lon, double& northing) const
{
    return solveMixed(false, lat, easting, lon, northing);
}

// Tells an absent parameter from one stored as zero, which parameterValue cannot do.
bool Projection::hasParameter(std::int32_t code) const
{
    return parameters.find(code) != parameters.end();
}

double Projection::parameterValue(std::int32_t code) const
{
    const auto it = parameters.find(code);
    return it != parameters.end() ? it->second : 0.0;
}

// A later call replaces the text. Nothing in the base class clears the flag, so an object that has
// failed once keeps its error through another setUp.
void Projection::setError(const std::string& text)
{
    errorFlag = true;
    errorMessage = text;
}

std::string Projection::variantSuffix(std::int32_t variant)
{
    switch (variant) {
    case VARIANT_A: return "A";
    case VARIANT_B: return "B";
    case VARIANT_C: return "C";
    case VARIANT_1SP: return "SP1";
    case VARIANT_2SP: return "SP2";
    default: return "";
    }
}

// One turn at most: 350 degrees becomes -10, but 730 becomes only 370. The difference of two
// longitudes within 180 degrees of zero needs no more. Exactly pi or -pi is returned as it is.
double Projection::wrapOnce(double angle)
{
    if (angle > PI)
        return angle - 2.0 * PI;
    if (angle < -PI)
        return angle + 2.0 * PI;
    return angle;
}

// The slack admits a pole whose conversion to radians was rounded upwards, so formulas must cope
// with a latitude up to 1e-12 beyond it.
bool Projection::isLatitude(double angle)
{
    return std::isfinite(angle) && std::fabs(angle) <= PI / 2.0 + kPoleSlack;
}

void Projection::setParameterError(const std::string& reason)
{
    setError(crsName() + "\n\n" + reason);
}

std::string Projection::crsName() const
{
    return projectedCRS != nullptr ? projectedCRS->getName() : std::string();
}

// Only the first axis is consulted, and its unit is applied to both easting and northing.
const UOM* Projection::gridUnit() const
{
    if (projectedCRS == nullptr || projectedCRS->coordSys == nullptr)
        return nullptr;
    const CoordAxis* axis = projectedCRS->coordSys->axis1;
    return axis != nullptr ? axis->uom : nullptr;
}

void Projection::fixGridUnit()
{
    // Resets the result of an earlier call, so that a CRS without a unit does not keep an old
    // ratio or pointer.
    grid = GridScale{};
    const UOM* unit = gridUnit();
    if (unit == nullptr)
        return;
    grid.present = true;
    // When the unit gives no ratio, the conversions call the unit itself. They test byCode first,
    // so the numerator and denominator are then not used.
    if (!unit->ratio(grid.numerator, grid.denominator))
        grid.byCode = unit;
}

}  // namespace Domain::EPSG
