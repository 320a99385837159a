/*
 * Sets up access to epsg_extent with its own row mapper and finds the extent attached to another
 * object through epsg_usage.
 */
#include "epsg/db/Extent_EPSG_DAO.h"

#include "epsg/db/Extent_DBMapper.h"

namespace Domain::EPSG {

Extent_EPSG_DAO::Extent_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<Extent>(connection, "epsg_extent", "extent_code", "extent_name", "", true, 47000,
                                   std::make_unique<Extent_DBMapper>(connection, schemaState))
{
}

Extent* Extent_EPSG_DAO::extentOfUsage(const std::string& objectTable, std::int32_t objectCode)
{
    // With several usages the lowest usage_code wins. The code is passed before the table name to
    // follow the marks, the reverse of this method's parameters.
    return adoptFirstRow("select e.* from epsg_usage u join epsg_extent e on (e.extent_code = u.extent_code) "
                         "where u.object_code = ? and u.object_table_name = ? order by u.usage_code limit 1",
                         objectCode, objectTable);
}

}  // namespace Domain::EPSG
