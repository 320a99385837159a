#pragma once

// Scopes (epsg_scope) of the current data model, and the scope that a usage
// row (epsg_usage) gives a CRS, datum or operation. Nothing to resolve; rows
// are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/Scope.h"

#include <cstdint>
#include <string>

namespace Domain::EPSG {

class Scope_EPSG_DAO : public EPSG_Entity_DAO_Base<Scope> {
public:
    Scope_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(Scope& /*entity*/) override {}
    bool update(const Scope& entity) override { return mapper().update(entity); }
    bool insert(const Scope& entity) override { return mapper().insert(entity); }

    // The scope of the object's usage with the lowest usage code among those
    // whose scope row exists, cached; null when there is none.
    // objectTable is bound, never put into SQL.
    Scope* scopeOfUsage(const std::string& objectTable, std::int32_t objectCode);
};

}  // namespace Domain::EPSG
