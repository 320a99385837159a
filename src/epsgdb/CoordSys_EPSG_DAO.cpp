#include "epsgdb/CoordSys_EPSG_DAO.h"

#include "epsgdb/CoordAxis_EPSG_DAO.h"
#include "epsgdb/CoordSys_DBMapper.h"

namespace Domain::EPSG {

CoordSys_EPSG_DAO::CoordSys_EPSG_DAO(DB::SQLite& connection, int schemaState, CoordAxis_EPSG_DAO& coordAxisDAO)
    : EPSG_Entity_DAO_Base<CoordSys>(connection, "epsg_coordinatesystem", "coord_sys_code", "coord_sys_name", "",
                                     true, 41000, std::make_unique<CoordSys_DBMapper>(connection, schemaState)),
      coordAxisDAO_(&coordAxisDAO)
{
}

void CoordSys_EPSG_DAO::resolveReferences(CoordSys& entity)
{
    entity.axis1 = nullptr;
    entity.axis2 = nullptr;
    entity.axis3 = nullptr;
    if (entity.dimension > 0)
        entity.axis1 = coordAxisDAO_->getByCoordSysAndOrder(entity.code, 1);
    if (entity.dimension > 1)
        entity.axis2 = coordAxisDAO_->getByCoordSysAndOrder(entity.code, 2);
    if (entity.dimension > 2)
        entity.axis3 = coordAxisDAO_->getByCoordSysAndOrder(entity.code, 3);
}

}  // namespace Domain::EPSG
