#pragma once

// The values a CRS can have: the domains of the operation parameters that
// have one (latitudes, longitudes, azimuths, scale factors) and of the
// figures of an ellipsoid. Each check answers empty for a value in its
// domain, else a sentence naming the parameter and its range.

#include <string>

namespace Domain::EPSG {

class CoordOpParmVal;
class Ellipsoid;

// A parameter's value in its base unit (radians for an angle, unity for a
// scale factor); parameters without a fixed domain have no problem.
std::string parameterDomainProblem(int parameterCode, const std::string& parameterName, double baseValue);
// The same for a stored value through its unit; none without a unit of the
// right kind.
std::string parameterValueDomainProblem(const CoordOpParmVal& value, const std::string& parameterName);
// Semi-major axis above 0, inverse flattening above 1 when given, semi-minor
// axis above 0 and not above the semi-major axis when given; in the
// ellipsoid's unit.
std::string ellipsoidFigureProblem(double semiMajorAxis, double inverseFlattening, double semiMinorAxis);
std::string ellipsoidFigureProblem(const Ellipsoid& ellipsoid);

}  // namespace Domain::EPSG
