#pragma once

// Extents (epsg_extent) of the current data model, and the extent that a
// usage row (epsg_usage) gives a CRS, datum or operation. Nothing to
// resolve; rows are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/Extent.h"
#include "epsg/model/Scope.h"

#include <cstdint>
#include <string>

namespace Domain::EPSG {

class Scope_EPSG_DAO;

// The extent and scope that an object's usages give it; null where none.
struct UsageReferences {
    Extent* extent = nullptr;
    Scope* scope = nullptr;
};

class Extent_EPSG_DAO : public EPSG_Entity_DAO_Base<Extent> {
public:
    Extent_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(Extent& /*entity*/) override {}
    bool update(const Extent& entity) override { return mapper().update(entity); }
    bool insert(const Extent& entity) override { return mapper().insert(entity); }

    // The extent of the object's usage with the lowest usage code among those
    // whose extent row exists, cached; null when there is none.
    // objectTable is the object's table name, e.g.
    // "epsg_coordinatereferencesystem"; it is bound, never put into SQL.
    Extent* extentOfUsage(const std::string& objectTable, std::int32_t objectCode);
    // The extent as extentOfUsage gives it and the scope as the scope DAO's
    // scopeOfUsage gives it, with one statement for both codes; an extent
    // or scope already cached is not read again.
    UsageReferences referencesOfUsage(const std::string& objectTable, std::int32_t objectCode,
                                      Scope_EPSG_DAO& scopeDAO);
};

}  // namespace Domain::EPSG
