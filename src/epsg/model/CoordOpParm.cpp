/*
 * Classifies an operation parameter by its code and turns a value of it into text. The tests for
 * latitude, longitude, easting, northing and file parameters feed the choice of decimals and,
 * through it, formatValue. A code that no rule knows still works: it has no angle axis and its
 * value gets the general float text.
 */
#include "epsg/model/CoordOpParm.h"

#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/EPSGCodes.h"
#include "foundation/NumberFormat.h"

namespace Domain::EPSG {

CoordOpParm::CoordOpParm() : Entity(EntityType::CoordOpParm) {}

void CoordOpParm::describe(std::vector<std::string>& /*lines*/, int /*depth*/) const {}

void CoordOpParm::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const CoordOpParm&>(other);
    code = o.code;
    name = o.name;
    description = o.description;
    signReversal = o.signReversal;
}

bool CoordOpParm::isLatitudeParameter() const {
    return isLatitudeParameterCode(code);
}

bool CoordOpParm::isLongitudeParameter() const {
    return isLongitudeParameterCode(code);
}

Utils::AngleAxis CoordOpParm::angleAxis() const {
    if (isLatitudeParameter())
        return Utils::AngleAxis::Latitude;
    if (isLongitudeParameter())
        return Utils::AngleAxis::Longitude;
    return Utils::AngleAxis::None;
}

bool CoordOpParm::isEastingParameter() const {
    return code == 8735 || code == 8806 || code == 8816 || code == 8826;
}

bool CoordOpParm::isNorthingParameter() const {
    return code == 8736 || code == 8807 || code == 8817 || code == 8827;
}

bool CoordOpParm::isEvaluationPointParameter() const {
    return (code >= 8617 && code <= 8622) || code == 8667;
}

bool CoordOpParm::isFileParameter() const {
    switch (code) {
        case 1024:
        case 1025:
        case 8656:
        case 8657:
        case 8658:
        case 8661:
        case 8662:
        case 8664:
        case 8665:
        case 8666:
        case 8727:
        case 8732:
            return true;
        default:
            return false;
    }
}

int CoordOpParm::defaultUnitCode() const {
    return parameterUnitCode(code);
}

int CoordOpParm::parameterDecimals() const {
    if (isLatitudeParameter() || isLongitudeParameter()) {
        return 8;
    }
    if (isEastingParameter() || isNorthingParameter()) {
        return 1;
    }
    // The scale difference 8611 sits between these two ranges and has its own rule below. Codes
    // 8612 and 8613 match no rule and end at 0.
    if ((code >= 8605 && code <= 8610) || (code >= 8614 && code <= 8616)) {
        return 3;
    }
    if (code == 8611) {
        return 7;
    }
    if (code == 8738 || code == 8739) {
        return 1;
    }
    return 0;
}

std::string CoordOpParm::formatValue(const CoordOpParmVal* value) const {
    if (value == nullptr) {
        return {};
    }
    // The parameter's code decides here, not the content of the value: a file parameter such as
    // 8656 gives its file reference even when that is empty. CoordOpParmVal::valueText decides by
    // the content instead.
    if (isFileParameter()) {
        return value->fileRef;
    }
    const int decimals = parameterDecimals();
    // Zero is a marker for no fixed count, not a request for whole numbers, so it must not reach
    // formatFixed. A value of 8611 is written with 7 decimals, one of 8612 by floatToStr.
    if (decimals > 0) {
        return Utils::formatFixed(value->value, decimals);
    }
    return Utils::floatToStr(value->value);
}

}  // namespace Domain::EPSG
