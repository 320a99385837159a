/*
 * Lists the columns of a usage as labelled lines and copies them between usages; a new column has
 * to be added to both methods to be shown and copied.
 */
#include "epsg/model/Usage.h"

namespace Domain::EPSG {

Usage::Usage() : Entity(EntityType::Usage) {}

void Usage::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Usage";
    lines.push_back(describeLine(depth, label, "usage code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "object table name,", objectTableName));
    lines.push_back(describeLine(depth, label, "object code,", std::to_string(objectCode)));
    lines.push_back(describeLine(depth, label, "extent code,", std::to_string(extentCode)));
    lines.push_back(describeLine(depth, label, "scope code,", std::to_string(scopeCode)));
}

void Usage::copyFrom(const Entity& other) {
    // Throws std::bad_cast when other is not a usage, before any column has been overwritten.
    const auto& o = dynamic_cast<const Usage&>(other);
    code = o.code;
    objectTableName = o.objectTableName;
    objectCode = o.objectCode;
    extentCode = o.extentCode;
    scopeCode = o.scopeCode;
}

}  // namespace Domain::EPSG
