#include "epsgdb/Area_EPSG_DAO.h"

#include "epsgdb/Area_DBMapper.h"
#include "epsgdb/EPSG_Schema.h"

namespace Domain::EPSG {

Area_EPSG_DAO::Area_EPSG_DAO(DB::SQLite& connection, int schemaState)
    // Without an epsg_area table (current model) the code-based operations
    // answer "none" without a query instead of failing on the missing table.
    : EPSG_Entity_DAO_Base<Area>(connection, "epsg_area",
                                 EPSG_Schema::hasColumn(connection, "epsg_area", "area_code") ? "area_code" : "",
                                 "area_name", "", true, 46000,
                                 std::make_unique<Area_DBMapper>(connection, schemaState))
{
}

}  // namespace Domain::EPSG
