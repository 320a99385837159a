#pragma once

// Ellipsoids (epsg_ellipsoid). An ellipsoid resolves its unit (uom_code)
// through the unit data access. Rows are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/Ellipsoid.h"

namespace Domain::EPSG {

class UOM_EPSG_DAO;

class Ellipsoid_EPSG_DAO : public EPSG_Entity_DAO_Base<Ellipsoid> {
public:
    // uomDAO belongs to the database and outlives this object.
    Ellipsoid_EPSG_DAO(DB::SQLite& connection, int schemaState, UOM_EPSG_DAO& uomDAO);

    void resolveReferences(Ellipsoid& entity) override;
    bool update(const Ellipsoid& entity) override { return mapper().update(entity); }
    bool insert(const Ellipsoid& entity) override { return mapper().insert(entity); }

private:
    UOM_EPSG_DAO* uomDAO_;
};

}  // namespace Domain::EPSG
