#pragma once

// One entity found in, or to be deleted from, an EPSG database: its summary
// row and the kind of entity the row belongs to. A project choice stands
// for the open project that has chosen an entity; its name is the role.

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntitySummary.h"

#include <string>

namespace Domain::EPSG {

struct UsageSummary {
    EntityType entityType = EntityType::Area;
    int code = 0;
    std::string name;
    std::string description;
    bool deprecated = false;
    int number = 0;
    int integrityState = 0;
    bool projectChoice = false;

    UsageSummary() = default;
    UsageSummary(EntityType type, const EntitySummary& row);
    UsageSummary(EntityType type, int entityCode, std::string entityName);

    // The open project's use of an entity in the given role.
    static UsageSummary ofProject(EntityType type, std::string role);

    // "Datum: 42001 - North grid datum"; for a project choice
    // "Open project: Primary CRS".
    std::string toText() const;
};

}  // namespace Domain::EPSG
