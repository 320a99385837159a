/*
 * Range checks that answer with an empty string for an acceptable value and a ready-made message
 * for a bad one. A parameter code is first sorted into a kind, the kind picks the limit, and the
 * angular kinds share one check. The stored-value check converts through the value's unit and
 * hands over to the base-value check; the Ellipsoid overload likewise passes its fields to the
 * three-number version, where 0 stands for a figure that is not given.
 */
#include "epsg/model/ParameterDomain.h"

#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

enum class Kind { None, Latitude, Longitude, Azimuth, ScaleFactor };

// A code missing from this switch becomes None, which both callers accept without a check, so a
// new parameter with a limit has to be listed here.
Kind kindOf(int code)
{
    using namespace ParameterCode;
    switch (code) {
    case LATITUDE_OF_NATURAL_ORIGIN:
    case LATITUDE_OF_PROJECTION_CENTRE:
    case LATITUDE_OF_FALSE_ORIGIN:
    case LATITUDE_OF_1ST_STANDARD_PARALLEL:
    case LATITUDE_OF_2ND_STANDARD_PARALLEL:
    case LATITUDE_OF_STANDARD_PARALLEL: return Kind::Latitude;
    case LONGITUDE_OF_NATURAL_ORIGIN:
    case LONGITUDE_OF_PROJECTION_CENTRE:
    case LONGITUDE_OF_FALSE_ORIGIN:
    case LONGITUDE_OF_ORIGIN: return Kind::Longitude;
    case AZIMUTH_AT_PROJECTION_CENTRE:
    case ANGLE_FROM_RECTIFIED_TO_SKEW_GRID:
    case MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS: return Kind::Azimuth;
    case SCALE_FACTOR_AT_NATURAL_ORIGIN:
    case SCALE_FACTOR_AT_PROJECTION_CENTRE:
    case SCALE_FACTOR_OF_BIN_GRID: return Kind::ScaleFactor;
    default: return Kind::None;
    }
}

const std::string kDegree = "\u00B0";

std::string angleProblem(const std::string& name, double radians, double limit)
{
    // Limits are in degrees, so the radians are converted first. The slack lets a latitude of
    // 90.0000000005 pass while 90.00000001 is refused; NaN and infinity end in the message.
    const double degrees = radians * RAD_TO_DEG;
    // A value typed as the limit itself passes, whatever its unit's rounding.
    if (std::isfinite(degrees) && std::fabs(degrees) <= limit + 1e-9)
        return {};
    const std::string bound = Utils::formatTrimmed(limit, 0);
    return name + " must lie from -" + bound + kDegree + " to " + bound + kDegree + "; " +
           Utils::formatTrimmed(degrees, 9) + kDegree + " was given";
}

}  // namespace

std::string parameterDomainProblem(int parameterCode, const std::string& parameterName, double baseValue)
{
    switch (kindOf(parameterCode)) {
    case Kind::Latitude: return angleProblem(parameterName, baseValue, 90.0);
    case Kind::Longitude: return angleProblem(parameterName, baseValue, 180.0);
    case Kind::Azimuth: return angleProblem(parameterName, baseValue, 360.0);
    case Kind::ScaleFactor:
        // Infinity would pass the comparison alone, hence the isfinite test.
        if (std::isfinite(baseValue) && baseValue > 0.0)
            return {};
        return parameterName + " must be greater than 0; " + Utils::formatTrimmed(baseValue, 12) + " was given";
    case Kind::None: break;
    }
    return {};
}

std::string parameterValueDomainProblem(const CoordOpParmVal& value, const std::string& parameterName)
{
    const Kind kind = kindOf(value.parameterCode);
    // The unit is dereferenced just below, so the null test has to come first.
    if (kind == Kind::None || value.uom == nullptr || !value.fileRef.empty())
        return {};
    const auto type = static_cast<UOMType>(value.uom->type);
    // A scale factor needs a Scale unit and the angular kinds an Angle unit. A latitude held in
    // metres returns empty here instead of being read as radians.
    if ((kind == Kind::ScaleFactor) != (type == UOMType::Scale) || (kind != Kind::ScaleFactor && type != UOMType::Angle))
        return {};
    return parameterDomainProblem(value.parameterCode, parameterName, value.uom->toBase(value.value));
}

std::string ellipsoidFigureProblem(double semiMajorAxis, double inverseFlattening, double semiMinorAxis)
{
    // Tested first because the semi-minor axis is compared with it below.
    if (!(std::isfinite(semiMajorAxis) && semiMajorAxis > 0.0))
        return "the semi-major axis must be greater than 0; " + Utils::formatTrimmed(semiMajorAxis, 6) + " was given";
    // 298.257 passes, while a flattening entered directly, such as 0.00335, is refused.
    if (inverseFlattening != 0.0 && !(std::isfinite(inverseFlattening) && inverseFlattening > 1.0))
        return "the inverse flattening must be greater than 1; " + Utils::formatTrimmed(inverseFlattening, 9) +
               " was given";
    // Equal axes, a sphere, pass.
    if (semiMinorAxis != 0.0 && !(std::isfinite(semiMinorAxis) && semiMinorAxis > 0.0 && semiMinorAxis <= semiMajorAxis))
        return "the semi-minor axis must lie above 0 and not above the semi-major axis (" +
               Utils::formatTrimmed(semiMajorAxis, 6) + "); " + Utils::formatTrimmed(semiMinorAxis, 6) + " was given";
    return {};
}

std::string ellipsoidFigureProblem(const Ellipsoid& ellipsoid)
{
    // Computed figures are passed as 0, so only the entered ones are judged.
    return ellipsoidFigureProblem(ellipsoid.semiMajorAxis,
                                  ellipsoid.isInverseFlatteningComputed() ? 0.0 : ellipsoid.inverseFlattening,
                                  ellipsoid.isSemiMinorAxisComputed() ? 0.0 : ellipsoid.semiMinorAxis);
}

}  // namespace Domain::EPSG
