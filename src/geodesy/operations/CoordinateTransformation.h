#pragma once

// The base of the single coordinate operations (datum transformations, bin
// grids) that a CRS-to-CRS conversion runs as steps.
//
// For now it holds what the projection base shares with it: the parameter
// map of an operation in base units and the parameter-count message. The
// transformation objects themselves and their factory are added here.

#include <cstdint>
#include <map>
#include <string>

namespace Domain::EPSG {

class CoordOp;

// The parameter values of one operation by EPSG parameter code, in base
// units (metre, radian, unity, second).
using ParameterMap = std::map<std::int32_t, double>;

class CoordinateTransformation {
public:
    // "<operation name>\n<method name>\n\nParameters required: <required>\n
    // Parameters found: <found>"; an absent name is an empty line.
    static std::string parameterCountText(const CoordOp& operation, int required, int found);

    // Puts every parameter value of the operation into parameters (absent
    // entries skipped, a repeated code overwrites): the stored value through
    // its unit's toBase, or as stored when it has no unit. With negateMarked,
    // values marked for sign reversal are negated.
    static void readParameterValues(const CoordOp& operation, bool negateMarked,
                                    ParameterMap& parameters);
};

}  // namespace Domain::EPSG
