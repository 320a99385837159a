#pragma once

// One entity found in, or to be deleted from, an EPSG database: its summary
// row and the kind of entity the row belongs to.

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

    UsageSummary() = default;
    UsageSummary(EntityType type, const EntitySummary& row);
    UsageSummary(EntityType type, int entityCode, std::string entityName);

    // "Datum: 42001 - North grid datum".
    std::string toText() const;
};

}  // namespace Domain::EPSG
