/*
 * Ties the shared entity access to the prime meridian table and its row mapper, and links a
 * meridian to its unit by looking up the stored unit code in the unit access it was given.
 */
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"

#include "epsgdb/PrimeMeridian_DBMapper.h"
#include "epsgdb/UOM_EPSG_DAO.h"

namespace Domain::EPSG {

PrimeMeridian_EPSG_DAO::PrimeMeridian_EPSG_DAO(DB::SQLite& connection, int schemaState, UOM_EPSG_DAO& uomDAO)
    : EPSG_Entity_DAO_Base<PrimeMeridian>(connection, "epsg_primemeridian", "prime_meridian_code",
                                          "prime_meridian_name", "", true, 44000,
                                          std::make_unique<PrimeMeridian_DBMapper>(connection, schemaState)),
      uomDAO_(&uomDAO)
{
}

void PrimeMeridian_EPSG_DAO::resolveReferences(PrimeMeridian& entity)
{
    entity.uom = uomDAO_->getByCode(entity.uomCode);
}

}  // namespace Domain::EPSG
