/*
 * Sets up data access for axis names by handing the base the table, its code and name columns and
 * a row mapper it takes over.
 */
#include "epsgdb/CoordAxisName_EPSG_DAO.h"

#include "epsgdb/CoordAxisName_DBMapper.h"

namespace Domain::EPSG {

CoordAxisName_EPSG_DAO::CoordAxisName_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<CoordAxisName>(connection, "epsg_coordinateaxisname", "coord_axis_name_code",
                                          "coord_axis_name", "", true, 34000,
                                          std::make_unique<CoordAxisName_DBMapper>(connection, schemaState))
{
}

}  // namespace Domain::EPSG
