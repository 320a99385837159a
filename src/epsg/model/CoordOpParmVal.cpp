/*
 * Holds what one operation supplies for one parameter, and gives it as text without needing the
 * parameter entity.
 */
#include "epsg/model/CoordOpParmVal.h"

#include "foundation/NumberFormat.h"

namespace Domain::EPSG {

CoordOpParmVal::CoordOpParmVal() : Entity(EntityType::CoordOpParmVal) {}

std::string CoordOpParmVal::getName() const {
    return std::to_string(coordOpCode);
}

void CoordOpParmVal::describe(std::vector<std::string>& /*lines*/, int /*depth*/) const {}

void CoordOpParmVal::copyFrom(const Entity& other) {
    // The resolved unit pointer stays as it was while uomCode changes, so the unit has to be
    // resolved again after a copy.
    const auto& o = dynamic_cast<const CoordOpParmVal&>(other);
    parameterCode = o.parameterCode;
    coordOpCode = o.coordOpCode;
    methodCode = o.methodCode;
    value = o.value;
    fileRef = o.fileRef;
    uomCode = o.uomCode;
    signReversal = o.signReversal;
}

std::string CoordOpParmVal::valueText() const {
    // A filled file reference wins over the number.
    if (!fileRef.empty()) {
        return fileRef;
    }
    return Utils::floatToStr(value);
}

}  // namespace Domain::EPSG
