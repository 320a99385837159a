#pragma once

// One row of an entity list, as the database layer returns it without
// building the entity.

#include <string>

namespace Domain::EPSG {

struct EntitySummary {
    int code = 0;
    std::string name;
    std::string kindText;  // kind or type text where the table has one ("projected")
    bool deprecated = false;
    int number = 0;  // shown ahead of the code, followed by a colon
    int integrityState = 0;  // as EntityMetaData::integrityState

    EntitySummary() = default;

    // isWGS84 of the code and name (EPSGCodes.h).
    bool isWGS84() const;
};

// Short label of a CRS kind text for narrow columns: "proj", "2D", "3D",
// "geoc", "vert", "comp", "eng"; any other text is returned as it is.
std::string crsKindLabel(const EntitySummary& summary);

}  // namespace Domain::EPSG
