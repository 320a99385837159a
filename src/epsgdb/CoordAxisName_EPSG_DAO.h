#pragma once

// Coordinate axis names (epsg_coordinateaxisname). Nothing to resolve; rows
// are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordAxisName.h"

namespace Domain::EPSG {

class CoordAxisName_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordAxisName> {
public:
    CoordAxisName_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(CoordAxisName& /*entity*/) override {}
    bool update(const CoordAxisName& entity) override { return mapper().update(entity); }
    bool insert(const CoordAxisName& entity) override { return mapper().insert(entity); }
};

}  // namespace Domain::EPSG
