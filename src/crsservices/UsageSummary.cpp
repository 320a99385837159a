/*
 * Builds summaries from a database row, from a bare code and name, or for a choice made in the
 * open project, and formats them as one line of text.
 */
#include "crsservices/UsageSummary.h"

#include <utility>

namespace Domain::EPSG {

UsageSummary::UsageSummary(EntityType type, const EntitySummary& row)
    : entityType(type), code(row.code), name(row.name), description(row.kindText), deprecated(row.deprecated),
      number(row.number), integrityState(row.integrityState)
{
}

UsageSummary::UsageSummary(EntityType type, int entityCode, std::string entityName)
    : entityType(type), code(entityCode), name(std::move(entityName))
{
}

// Code 0 is only a filler: toText() tests projectChoice first and then prints the role without a
// code.
UsageSummary UsageSummary::ofProject(EntityType type, std::string role)
{
    UsageSummary summary(type, 0, std::move(role));
    summary.projectChoice = true;
    return summary;
}

std::string UsageSummary::toText() const
{
    if (projectChoice)
        return "Open project: " + name;
    return entityTypeDisplayName(entityType) + ": " + std::to_string(code) + " - " + name;
}

}  // namespace Domain::EPSG
