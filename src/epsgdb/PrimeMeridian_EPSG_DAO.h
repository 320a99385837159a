#pragma once

// Prime meridians (epsg_primemeridian). A meridian resolves its unit
// (uom_code) through the unit data access. Rows are written through the row
// mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/PrimeMeridian.h"

namespace Domain::EPSG {

class UOM_EPSG_DAO;

class PrimeMeridian_EPSG_DAO : public EPSG_Entity_DAO_Base<PrimeMeridian> {
public:
    // uomDAO belongs to the database and outlives this object.
    PrimeMeridian_EPSG_DAO(DB::SQLite& connection, int schemaState, UOM_EPSG_DAO& uomDAO);

    void resolveReferences(PrimeMeridian& entity) override;
    bool update(const PrimeMeridian& entity) override { return mapper().update(entity); }
    bool insert(const PrimeMeridian& entity) override { return mapper().insert(entity); }

private:
    UOM_EPSG_DAO* uomDAO_;
};

}  // namespace Domain::EPSG
