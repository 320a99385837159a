#pragma once

// An operation parameter (epsg_coordoperationparam), with the sign-reversal
// flag of the method usage through which it was loaded, and the rules by
// parameter code that say what kind of value it takes and how a value of it
// is written.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"
#include "foundation/AngleUtils.h"

namespace Domain::EPSG {

class CoordOpParmVal;

class CoordOpParm : public Entity {
public:
    CoordOpParm();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // A parameter adds nothing to a description.
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    bool isLatitudeParameter() const;   // 8601, 8801, 8811, 8818, 8821, 8823, 8824, 8828
    bool isLongitudeParameter() const;  // 8602, 8802, 8812, 8822, 8829, 8830
    // Latitude or longitude for those, else None: the axis of the unit texts.
    Utils::AngleAxis angleAxis() const;
    bool isEastingParameter() const;    // 8735, 8806, 8816, 8826
    bool isNorthingParameter() const;   // 8736, 8807, 8817, 8827
    bool isEvaluationPointParameter() const;  // 8617 to 8622, 8667
    // Parameters whose value is a file reference (grid and difference files).
    bool isFileParameter() const;
    // The unit a value of this parameter is given in by default.
    int defaultUnitCode() const;

    // Decimals for showing a value: 8 for latitudes and longitudes, 1 for
    // eastings, northings and bin widths, 3 for translations and rotations
    // (8605-8610, 8614-8616), 7 for the scale difference 8611; 0 means no
    // fixed number of decimals.
    int parameterDecimals() const;

    // The text of one value of this parameter, in the value's own unit and
    // without a unit name: the file reference for a file parameter, the value
    // rounded half-up to parameterDecimals() when that is above 0, otherwise
    // the general float text. Empty for no value.
    std::string formatValue(const CoordOpParmVal* value) const;

    // Columns of epsg_coordoperationparam.
    int code = 0;
    std::string name;
    std::string description;
    // param_sign_reversal of the usage the parameter was loaded through.
    bool signReversal = false;
};

}  // namespace Domain::EPSG
