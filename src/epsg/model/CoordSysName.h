#pragma once

// The name of a coordinate system as the EPSG dataset words it, for a
// coordinate system whose database row carries none:
// "Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east,
// north. UoM: m." (one axis: "Vertical CS. Axis: height (H). Orientation:
// up. UoM: m."). The unit is the first axis's, written "m", "ft" or "ftUS",
// else by its name. Axes that are not attached are left out.

#include <string>
#include <vector>

namespace Domain::EPSG {

class CoordSys;

// A unit as those names write it: "m", "ft" or "ftUS", else its name; ""
// for code 0 (no unit).
std::string unitWord(int uomCode, const std::string& uomName);

// What the name is made of for one axis.
struct CoordSysNameAxis {
    std::string name;  // "Easting"; written lower-case
    std::string abbreviation;
    std::string orientation;
    int uomCode = 0;  // 0: no unit
    std::string uomName;
};

// The name of a coordinate system of that type (CoordSysType) and
// dimension with these axes, in their order. The reference database names
// its unnamed coordinate systems with it, and the P1/11 writer an unnamed
// one of a working database: both read the same text.
std::string coordSysNameFromAxes(int coordSysType, int dimension, const std::vector<CoordSysNameAxis>& axes);

std::string derivedCoordSysName(const CoordSys& coordSys);

// The coordinate system's own name, or the derived one when it has none.
std::string coordSysNameOrDerived(const CoordSys& coordSys);

}  // namespace Domain::EPSG
