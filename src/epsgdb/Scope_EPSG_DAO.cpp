/*
 * Sets up the shared entity access for scopes and adds a lookup that goes through the usage table.
 */
#include "epsgdb/Scope_EPSG_DAO.h"

#include "epsgdb/Scope_DBMapper.h"

namespace Domain::EPSG {

Scope_EPSG_DAO::Scope_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<Scope>(connection, "epsg_scope", "scope_code", "scope", "", true, 48000,
                                  std::make_unique<Scope_DBMapper>(connection, schemaState))
{
}

Scope* Scope_EPSG_DAO::scopeOfUsage(const std::string& objectTable, std::int32_t objectCode)
{
    // Values follow the question marks, code before table name, the reverse of the method's
    // parameters.
    return adoptFirstRow("select s.* from epsg_usage u join epsg_scope s on (s.scope_code = u.scope_code) "
                         "where u.object_code = ? and u.object_table_name = ? order by u.usage_code limit 1",
                         objectCode, objectTable);
}

}  // namespace Domain::EPSG
