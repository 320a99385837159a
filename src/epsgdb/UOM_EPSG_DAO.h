#pragma once

// Units of measure (epsg_unitofmeasure). A unit resolves its target unit:
// itself for a base unit (target code = own code), otherwise the cached
// unit of the target code. Rows are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/UOM.h"

namespace Domain::EPSG {

class UOM_EPSG_DAO : public EPSG_Entity_DAO_Base<UOM> {
public:
    UOM_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(UOM& entity) override;
    bool update(const UOM& entity) override { return mapper().update(entity); }
    bool insert(const UOM& entity) override { return mapper().insert(entity); }
};

}  // namespace Domain::EPSG
