/*
 * Describes and copies a scope, which is just a code and a text.
 */
#include "epsg/model/Scope.h"

namespace Domain::EPSG {

Scope::Scope() : Entity(EntityType::Scope) {}

void Scope::describe(std::vector<std::string>& lines, int depth) const {
    lines.push_back(describeLine(depth, "Scope", "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, "Scope", "scope,", scope));
}

void Scope::copyFrom(const Entity& other) {
    // Throws std::bad_cast before any change when other is not a Scope.
    const auto& o = dynamic_cast<const Scope&>(other);
    code = o.code;
    scope = o.scope;
}

}  // namespace Domain::EPSG
