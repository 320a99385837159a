/*
 * Builds a summary from a database row, whose kindText becomes the description, or from a bare
 * code and name.
 */
#include "epsg/services/UsageSummary.h"

#include <utility>

namespace Domain::EPSG {

UsageSummary::UsageSummary(EntityType type, const EntitySummary& row)
    : entityType(type), code(row.code), name(row.name), description(row.kindText), deprecated(row.deprecated),
      number(row.number), integrityState(row.integrityState)
{
}

// Description, deprecated, number and integrityState keep their defaults: empty, false, 0 and 0.
UsageSummary::UsageSummary(EntityType type, int entityCode, std::string entityName)
    : entityType(type), code(entityCode), name(std::move(entityName))
{
}

std::string UsageSummary::toText() const
{
    return entityTypeDisplayName(entityType) + ": " + std::to_string(code) + " - " + name;
}

}  // namespace Domain::EPSG
