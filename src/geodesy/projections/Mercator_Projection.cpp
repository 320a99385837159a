/*
 * Maps longitude linearly to easting and latitude to northing through the isometric latitude, both
 * multiplied by a k0 so that shapes are kept locally. The variants differ in where k0 comes from,
 * a parameter or a standard parallel; once computeConstants has stored it, the conversions no
 * longer look at the variant. Scale depends on latitude alone, so scaleAt serves both forward and
 * gridScaleAndConvergence.
 */
#include "geodesy/projections/Mercator_Projection.h"

#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/projections/ProjectionLineScale.h"

#include <cmath>

namespace Domain::EPSG {

namespace {


// A latitude this close to a pole is the pole.
constexpr double kPole = PI / 2.0 - 1e-12;

}  // namespace

// Any method code other than variant B's is handled as variant A, which needs one parameter more.
Mercator_Projection::Mercator_Projection(const CoordRefSys* crs) : Projection(crs)
{
    if (methodCode == MethodCode::MERCATOR_VARIANT_B) {
        variant = VARIANT_B;
        requiredParameterCount = 4;
    } else {
        variant = VARIANT_A;
        requiredParameterCount = 5;
    }
}

std::string Mercator_Projection::name() const
{
    return "Mercator Variant " + variantSuffix(variant);
}

void Mercator_Projection::readParameters()
{
    if (variant == VARIANT_A) {
        scaleAtOrigin = parameterValue(ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
        // Enters none of the conversion formulas: northings count from the equator, and
        // originLatitude merely reports this value.
        phi0 = parameterValue(ParameterCode::LATITUDE_OF_NATURAL_ORIGIN);
    } else {
        phi1 = parameterValue(ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL);
    }
    lambda0 = parameterValue(ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN);
    FE = parameterValue(ParameterCode::FALSE_EASTING);
    FN = parameterValue(ParameterCode::FALSE_NORTHING);
}

void Mercator_Projection::computeConstants()
{
    series.setUp(ellipsoid->e);
    if (variant == VARIANT_A) {
        if (!(scaleAtOrigin > 0.0) || !std::isfinite(scaleAtOrigin)) {
            setParameterError("Scale factor at natural origin must be positive");
            return;
        }
        k0 = scaleAtOrigin;
    } else {
        // At a pole k0 would shrink to 0, and inverse divides by a k0.
        if (!isLatitude(phi1) || std::fabs(phi1) >= kPole) {
            setParameterError("Latitude of first standard parallel must lie between the poles");
            return;
        }
        const double s = std::sin(std::fabs(phi1));
        // The radius of the standard parallel over a, which makes scaleAt(phi1) equal 1. On a
        // sphere with phi1 = 60 degrees k0 is 0.5. Either sign of phi1 gives the same result.
        k0 = std::cos(std::fabs(phi1)) / std::sqrt(1.0 - ellipsoid->e2 * s * s);
    }
    if (!std::isfinite(lambda0) || !std::isfinite(FE) || !std::isfinite(FN))
        setParameterError("Cannot compute the projection constants");
}

bool Mercator_Projection::forward(double lat, double lon, double& easting, double& northing,
                                  bool withScaleAndConvergence, double& convergence,
                                  double& scale) const
{
    // The isometric latitude grows without bound towards the poles, so they have no image.
    if (std::fabs(lat) >= kPole)
        return false;
    const double a = ellipsoid->a;
    const double e = ellipsoid->e;
    // Wrapping keeps points across the 180 degree meridian next to the origin: longitude -170 with
    // lambda0 = 170 gives -340, which becomes 20 degrees east.
    const double E = FE + a * k0 * wrapOnce(lon - lambda0);
    // ln(tan(pi/4 + lat/2) ((1 - e sin lat)/(1 + e sin lat))^(e/2)) as the
    // isometric latitude: exactly 0 on the equator, accurate near the poles.
    const double N = FN + a * k0 * (std::asinh(std::tan(lat)) - e * std::atanh(e * std::sin(lat)));
    if (!std::isfinite(E) || !std::isfinite(N))
        return false;
    easting = E;
    northing = N;
    if (withScaleAndConvergence) {
        // Meridians map to parallel straight lines along grid north.
        convergence = 0.0;
        scale = scaleAt(lat);
    }
    return true;
}

bool Mercator_Projection::inverse(double easting, double northing, double& lat, double& lon) const
{
    const double ak0 = ellipsoid->a * k0;
    // The exponent is the negated isometric latitude. At northing = FN, t is 1 and chi 0, the
    // equator; larger northings give a smaller t and a northern chi.
    const double t = std::exp((FN - northing) / ak0);
    const double chi = PI / 2.0 - 2.0 * std::atan(t);
    const double phi = series.latitude(chi);
    const double lambda = wrapOnce((easting - FE) / ak0 + lambda0);
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return false;
    lat = phi;
    lon = lambda;
    return true;
}

// Only the latitude of the converted point is used. Convergence and scale are assigned last, so
// this method leaves them untouched when it returns false.
bool Mercator_Projection::gridScaleAndConvergence(double easting, double northing,
                                                  double& convergence, double& scale) const
{
    double lat = 0.0;
    double lon = 0.0;
    if (!safeInverse(easting, northing, lat, lon))
        return false;
    const double k = scaleAt(lat);
    if (!std::isfinite(k))
        return false;
    convergence = 0.0;
    scale = k;
    return true;
}

double Mercator_Projection::lineScaleFactor(double easting1, double northing1, double easting2,
                                            double northing2) const
{
    return simpsonLineScaleFactor(*this, easting1, northing1, easting2, northing2);
}

double Mercator_Projection::originLatitude() const
{
    // Variant B has no latitude of origin among its parameters; its northings start at the
    // equator.
    return variant == VARIANT_A ? phi0 : 0.0;
}

// k0 on the equator, rising towards the poles: on a sphere it is 2 k0 at 60 degrees. The cosine is
// a divisor, so forward turns poles away beforehand and gridScaleAndConvergence tests the result.
double Mercator_Projection::scaleAt(double lat) const
{
    const double s = std::sin(lat);
    return k0 * std::sqrt(1.0 - ellipsoid->e2 * s * s) / std::cos(lat);
}

}  // namespace Domain::EPSG
