#include "epsgdb/CoordRefSys_EPSG_DAO.h"

#include "epsgdb/Area_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_DBMapper.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/Scope_EPSG_DAO.h"

namespace Domain::EPSG {

CoordRefSys_EPSG_DAO::CoordRefSys_EPSG_DAO(DB::SQLite& connection, int schemaState, Area_EPSG_DAO& areaDAO,
                                           Extent_EPSG_DAO& extentDAO, CoordSys_EPSG_DAO& coordSysDAO,
                                           Datum_EPSG_DAO& datumDAO, Scope_EPSG_DAO& scopeDAO)
    : EPSG_Entity_DAO_Base<CoordRefSys>(connection, "epsg_coordinatereferencesystem", "coord_ref_sys_code",
                                        "coord_ref_sys_name", "coord_ref_sys_kind", true, 40000,
                                        std::make_unique<CoordRefSys_DBMapper>(connection, schemaState)),
      areaDAO_(&areaDAO),
      extentDAO_(&extentDAO),
      coordSysDAO_(&coordSysDAO),
      datumDAO_(&datumDAO),
      scopeDAO_(&scopeDAO)
{
}

void CoordRefSys_EPSG_DAO::resolveReferences(CoordRefSys& entity)
{
    entity.coordSys = coordSysDAO_->getByCode(entity.coordSysCode);
    entity.datum = datumDAO_->getByCode(entity.datumCode);
    if (coordOpDAO_ != nullptr)
        entity.projection = coordOpDAO_->getByCode(entity.projectionCode);
    if (schemaState() == DBMapper::V9Layout) {
        entity.area = areaDAO_->getByCode(entity.areaOfUseCode);
    } else {
        const UsageReferences usage = extentDAO_->referencesOfUsage(tableName(), entity.code, *scopeDAO_);
        entity.extent = usage.extent;
        entity.scopeEntity = usage.scope;
    }
    if (entity.baseCRSCode != entity.code)
        entity.baseCRS = getByCode(entity.baseCRSCode);
    if (entity.horizCRSCode != entity.code)
        entity.horizontalCRS = getByCode(entity.horizCRSCode);
    if (entity.vertCRSCode != entity.code)
        entity.verticalCRS = getByCode(entity.vertCRSCode);
}

}  // namespace Domain::EPSG
