#pragma once

// One import or deletion of a CRS or coordinate operation, as the importer
// and the CRS manager record it.

#include <cstdint>

namespace Domain::EPSG {

struct CRSManagerLogEntry {
    enum Action : std::int32_t { None = 0, Imported = 1, Deleted = 2 };

    std::int32_t sourceDBKind = 1;  // EPSG_DB kind read from
    std::int32_t targetDBKind = 2;  // EPSG_DB kind written to, or deleted from
    std::int32_t sourceCode = 0;
    std::int32_t targetCode = 0;  // for a deletion, the deleted code
    std::int32_t entityType = 7;  // EntityType
    std::int32_t action = None;

    bool operator==(const CRSManagerLogEntry&) const = default;
};

}  // namespace Domain::EPSG
