#pragma once

// Coordinate reference systems (epsg_coordinatereferencesystem). Reading a
// CRS loads, through the caches, what the coordinate operations need: its
// coordinate system with axes, its datum (with ellipsoid and prime
// meridian), its projection conversion with method, parameters and values,
// its extent and scope (current data model) or area of use (version-9
// model), its base CRS and the two parts of a compound CRS. A base or part
// code equal to the CRS's own code is not followed; references that come
// back to a CRS being read get the object in progress, so cyclic data ends.
// Rows are written through the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordRefSys.h"

namespace Domain::EPSG {

class Area_EPSG_DAO;
class CoordOp_EPSG_DAO;
class CoordSys_EPSG_DAO;
class Datum_EPSG_DAO;
class Extent_EPSG_DAO;
class Scope_EPSG_DAO;

class CoordRefSys_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordRefSys> {
public:
    // The DAOs belong to the database and outlive this object. The
    // operation DAO, made after this one, comes through setCoordOpDAO.
    CoordRefSys_EPSG_DAO(DB::SQLite& connection, int schemaState, Area_EPSG_DAO& areaDAO,
                         Extent_EPSG_DAO& extentDAO, CoordSys_EPSG_DAO& coordSysDAO, Datum_EPSG_DAO& datumDAO,
                         Scope_EPSG_DAO& scopeDAO);

    void setCoordOpDAO(CoordOp_EPSG_DAO* coordOpDAO) { coordOpDAO_ = coordOpDAO; }

    void resolveReferences(CoordRefSys& entity) override;
    bool update(const CoordRefSys& entity) override { return mapper().update(entity); }
    bool insert(const CoordRefSys& entity) override { return mapper().insert(entity); }

private:
    Area_EPSG_DAO* areaDAO_;
    Extent_EPSG_DAO* extentDAO_;
    CoordSys_EPSG_DAO* coordSysDAO_;
    Datum_EPSG_DAO* datumDAO_;
    Scope_EPSG_DAO* scopeDAO_;
    CoordOp_EPSG_DAO* coordOpDAO_ = nullptr;
};

}  // namespace Domain::EPSG
