/*
 * Describes a coordinate system together with its axes, and checks that the axes its dimension
 * calls for are attached. The dimension is a stored number and the axes are separate pointers set
 * from outside, so the two can disagree until the axes are resolved; validate is where a shortfall
 * shows up.
 */
#include "epsg/model/CoordSys.h"

#include "epsg/model/CoordAxis.h"

namespace Domain::EPSG {

CoordSys::CoordSys() : Entity(EntityType::CoordSys) {}

void CoordSys::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Coordinate System";
    lines.push_back(describeLine(depth, label, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "type,", coordSysTypeName(coordSysType)));
    lines.push_back(describeLine(depth, label, "dimension,", std::to_string(dimension)));
    // Walks the axes by pointer and not by dimension, so the output can hold fewer axes than the
    // dimension line states.
    for (const CoordAxis* axis : {axis1, axis2, axis3}) {
        if (axis != nullptr) {
            axis->describe(lines, depth + 1);
        }
    }
}

void CoordSys::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const CoordSys&>(other);
    code = o.code;
    name = o.name;
    coordSysType = o.coordSysType;
    dimension = o.dimension;
}

void CoordSys::visitReferences(std::vector<IntegrityError>& list, int depth) const {
    visitReference(axis1, list, depth);
    visitReference(axis2, list, depth);
    visitReference(axis3, list, depth);
}

void CoordSys::validate() {
    // The checks build on each other: dimension 2 with no axes gives two errors, dimension 0 gives
    // none. An axis beyond the dimension is not reported.
    if (dimension >= 1 && axis1 == nullptr) {
        addIntegrityError("axis 1 is missing");
    }
    if (dimension >= 2 && axis2 == nullptr) {
        addIntegrityError("axis 2 is missing");
    }
    if (dimension >= 3 && axis3 == nullptr) {
        addIntegrityError("axis 3 is missing");
    }
}

}  // namespace Domain::EPSG
