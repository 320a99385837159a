#include "epsg/model/CoordAxis.h"

#include "epsg/model/CoordAxisName.h"
#include "epsg/model/UOM.h"

namespace Domain::EPSG {

namespace {

bool containsIgnoringCase(const std::string& text, const std::string& lowerPart) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower.find(lowerPart) != std::string::npos;
}

}  // namespace

CoordAxis::CoordAxis() : Entity(EntityType::CoordAxis) {}

std::string CoordAxis::getName() const {
    return axisName != nullptr ? axisName->getName() : std::string();
}

void CoordAxis::setName(const std::string& value) {
    if (axisName != nullptr) {
        axisName->setName(value);
    }
}

void CoordAxis::describe(std::vector<std::string>& lines, int depth) const {
    const std::string unitName = uom != nullptr ? uom->getName() : std::string();
    lines.push_back(describeLine(depth, "Coordinate Axis", "description,",
                                 abbreviation + " " + getName() + " " + orientation + " " + unitName));
}

void CoordAxis::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const CoordAxis&>(other);
    code = o.code;
    coordSysCode = o.coordSysCode;
    axisNameCode = o.axisNameCode;
    orientation = o.orientation;
    abbreviation = o.abbreviation;
    uomCode = o.uomCode;
    order = o.order;
}

void CoordAxis::visitReferences(std::vector<IntegrityError>& list, int depth) const {
    visitReference(axisName, list, depth);
    visitReference(uom, list, depth);
}

void CoordAxis::validate() {
    if (axisName == nullptr) {
        addIntegrityError("coordinate axis name is missing");
    }
    if (uom == nullptr) {
        addIntegrityError("uom is missing");
    }
}

bool CoordAxis::isNorthAxis() const {
    return axisName != nullptr && containsIgnoringCase(axisName->getName(), "north");
}

bool CoordAxis::isLongitudeAxis() const {
    return axisName != nullptr && containsIgnoringCase(axisName->getName(), "longitude");
}

}  // namespace Domain::EPSG
