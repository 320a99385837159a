/*
 * Looks up ellipsoids by the table and column names passed to the base class, which also takes
 * ownership of the row mapper.
 */
#include "epsgdb/Ellipsoid_EPSG_DAO.h"

#include "epsgdb/Ellipsoid_DBMapper.h"
#include "epsgdb/UOM_EPSG_DAO.h"

namespace Domain::EPSG {

Ellipsoid_EPSG_DAO::Ellipsoid_EPSG_DAO(DB::SQLite& connection, int schemaState, UOM_EPSG_DAO& uomDAO)
    : EPSG_Entity_DAO_Base<Ellipsoid>(connection, "epsg_ellipsoid", "ellipsoid_code", "ellipsoid_name", "", true, 43000,
                                      std::make_unique<Ellipsoid_DBMapper>(connection, schemaState)),
      uomDAO_(&uomDAO)
{
}

void Ellipsoid_EPSG_DAO::resolveReferences(Ellipsoid& entity)
{
    // The lookup starts from uomCode, so the entity's row must have been read before.
    entity.uom = uomDAO_->getByCode(entity.uomCode);
}

}  // namespace Domain::EPSG
