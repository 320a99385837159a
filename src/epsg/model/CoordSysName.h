#pragma once

// The name of a coordinate system as the EPSG dataset words it, for a
// coordinate system whose database row carries none:
// "Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east,
// north. UoM: m." (one axis: "Vertical CS. Axis: height (H). Orientation:
// up. UoM: m."). The unit is the first axis's, written "m", "ft" or "ftUS",
// else by its name. Axes that are not attached are left out.

#include <string>

namespace Domain::EPSG {

class CoordSys;

std::string derivedCoordSysName(const CoordSys& coordSys);

// The coordinate system's own name, or the derived one when it has none.
std::string coordSysNameOrDerived(const CoordSys& coordSys);

}  // namespace Domain::EPSG
