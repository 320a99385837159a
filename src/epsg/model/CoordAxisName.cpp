#include "epsg/model/CoordAxisName.h"

namespace Domain::EPSG {

CoordAxisName::CoordAxisName() : Entity(EntityType::CoordAxisName) {}

void CoordAxisName::describe(std::vector<std::string>& /*lines*/, int /*depth*/) const {}

void CoordAxisName::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const CoordAxisName&>(other);
    code = o.code;
    name = o.name;
    description = o.description;
}

}  // namespace Domain::EPSG
