/*
 * Configures the generic data access for epsg_area, keyed by area_code, and passes it ownership of
 * the mapper that reads rows.
 */
#include "epsg/db/Area_EPSG_DAO.h"

#include "epsg/db/Area_DBMapper.h"

namespace Domain::EPSG {

Area_EPSG_DAO::Area_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<Area>(connection, "epsg_area", "area_code", "area_name", "", true, 46000,
                                 std::make_unique<Area_DBMapper>(connection, schemaState))
{
}

}  // namespace Domain::EPSG
