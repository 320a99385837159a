#pragma once

// Coordinate systems (epsg_coordinatesystem). A coordinate system resolves
// its axes 1 to 3 by coord_axis_order, as many as its dimension (at most
// three). Rows are written through the row mapper; the axes are stored
// through their own data access.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordSys.h"

namespace Domain::EPSG {

class CoordAxis_EPSG_DAO;

class CoordSys_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordSys> {
public:
    // coordAxisDAO belongs to the database and outlives this object.
    CoordSys_EPSG_DAO(DB::SQLite& connection, int schemaState, CoordAxis_EPSG_DAO& coordAxisDAO);

    void resolveReferences(CoordSys& entity) override;
    bool update(const CoordSys& entity) override { return mapper().update(entity); }
    bool insert(const CoordSys& entity) override { return mapper().insert(entity); }

private:
    CoordAxis_EPSG_DAO* coordAxisDAO_;
};

}  // namespace Domain::EPSG
