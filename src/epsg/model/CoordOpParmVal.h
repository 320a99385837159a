#pragma once

// The value of one parameter in one operation
// (epsg_coordoperationparamvalue): a number in its unit, or the name of a
// grid or difference file. It has no code or name of its own: getCode gives
// the parameter code and getName the operation code as text; setCode and
// setName do nothing.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class UOM;

class CoordOpParmVal : public Entity {
public:
    CoordOpParmVal();

    int getCode() const override { return parameterCode; }
    void setCode(int /*value*/) override {}
    std::string getName() const override;
    void setName(const std::string& /*value*/) override {}
    // A parameter value adds nothing to a description.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // Every stored field and the sign reversal; not the unit.
    void copyFrom(const Entity& other) override;

    // The file reference when there is one, else the general float text of
    // the value.
    std::string valueText() const;

    // Columns of epsg_coordoperationparamvalue (the stored row runs operation
    // code, method code, parameter code, value, file reference, unit code).
    int parameterCode = 0;
    int coordOpCode = 0;
    int methodCode = 0;
    double value = 0.0;   // in the value's unit
    std::string fileRef;  // grid or difference file, for file parameters
    int uomCode = 0;
    // param_sign_reversal of the usage of the operation's method.
    bool signReversal = false;

    // Resolved from uomCode; not owned.
    UOM* uom = nullptr;
};

}  // namespace Domain::EPSG
