/*
 * Sets up the shared entity access for units and links a unit to its target.
 */
#include "epsgdb/UOM_EPSG_DAO.h"

#include "epsgdb/UOM_DBMapper.h"

namespace Domain::EPSG {

UOM_EPSG_DAO::UOM_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<UOM>(connection, "epsg_unitofmeasure", "uom_code", "unit_of_meas_name", "", true, 45000,
                                std::make_unique<UOM_DBMapper>(connection, schemaState))
{
}

void UOM_EPSG_DAO::resolveReferences(UOM& entity)
{
    // With code and target both 5, the unit gets its own address, without a lookup.
    entity.targetUOM = entity.targetUOMCode == entity.code ? &entity : getByCode(entity.targetUOMCode);
}

}  // namespace Domain::EPSG
