#pragma once

// Usages (epsg_usage): the rows that give a CRS, datum or operation of the
// current data model its extent and scope. Nothing to resolve; rows are
// written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/Usage.h"

#include <cstdint>
#include <string>

namespace Domain::EPSG {

class Usage_EPSG_DAO : public EPSG_Entity_DAO_Base<Usage> {
public:
    Usage_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(Usage& /*entity*/) override {}
    bool update(const Usage& entity) override { return mapper().update(entity); }
    bool insert(const Usage& entity) override { return mapper().insert(entity); }

    // The usage of a CRS, datum or operation: the cached usage with the
    // lowest usage code, or, when the object has none, a new usage that is
    // neither stored nor cached (in owned, with the next user code, the
    // object's table and code, extent and scope 0). The entity is never
    // null.
    StoredEntity<Usage> crsUsage(std::int32_t crsCode);
    StoredEntity<Usage> datumUsage(std::int32_t datumCode);
    StoredEntity<Usage> operationUsage(std::int32_t operationCode);

private:
    StoredEntity<Usage> usageOf(const std::string& objectTable, std::int32_t objectCode);
};

}  // namespace Domain::EPSG
