#pragma once

// Areas of use of the version-9 data model (epsg_area). Read only: update
// and insert refuse, so store and storeNew fail and nobody is told. Serves
// the CRS, datum and operation data access of a database of that model; a
// database of the current model has no epsg_area table.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/Area.h"

namespace Domain::EPSG {

class Area_EPSG_DAO : public EPSG_Entity_DAO_Base<Area> {
public:
    Area_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(Area& /*entity*/) override {}
    bool update(const Area& /*entity*/) override { return false; }
    bool insert(const Area& /*entity*/) override { return false; }
};

}  // namespace Domain::EPSG
