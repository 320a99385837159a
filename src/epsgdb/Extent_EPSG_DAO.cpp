/*
 * Finds extents by code or through the usage rows of another object. Usages are picked by object
 * code together with table name, and the lowest usage code wins.
 */
#include "epsgdb/Extent_EPSG_DAO.h"

#include "epsgdb/Extent_DBMapper.h"
#include "epsgdb/Scope_EPSG_DAO.h"

namespace Domain::EPSG {

Extent_EPSG_DAO::Extent_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<Extent>(connection, "epsg_extent", "extent_code", "extent_name", "", true, 47000,
                                   std::make_unique<Extent_DBMapper>(connection, schemaState))
{
}

Extent* Extent_EPSG_DAO::extentOfUsage(const std::string& objectTable, std::int32_t objectCode)
{
    return adoptFirstRow("select e.* from epsg_usage u join epsg_extent e on (e.extent_code = u.extent_code) "
                         "where u.object_code = ? and u.object_table_name = ? order by u.usage_code limit 1",
                         objectCode, objectTable);
}

UsageReferences Extent_EPSG_DAO::referencesOfUsage(const std::string& objectTable, std::int32_t objectCode,
                                                   Scope_EPSG_DAO& scopeDAO)
{
    // Both codes stay 0 if no row comes back.
    std::int32_t extentCode = 0;
    std::int32_t scopeCode = 0;
    {
        // The inner block ends the statement's and row's lifetime before the lookups below run.
        // The two subselects are independent: if usage 10 has a scope but no existing extent and
        // usage 20 has both, the extent comes from 20 and the scope from 10.
        auto query = cachedStatement(
            firstDerivedSlot,
            "select (select e.extent_code from epsg_usage u join epsg_extent e on (e.extent_code = u.extent_code) "
            "where u.object_code = ?1 and u.object_table_name = ?2 order by u.usage_code limit 1), "
            "(select s.scope_code from epsg_usage u join epsg_scope s on (s.scope_code = u.scope_code) "
            "where u.object_code = ?1 and u.object_table_name = ?2 order by u.usage_code limit 1)");
        // Two binds serve four places, as ?1 and ?2 each occur in both subselects.
        query->bindInt(objectCode);
        query->bindText(objectTable);
        if (auto row = connection().step(*query)) {
            extentCode = row->columnInt(0);
            scopeCode = row->columnInt(1);
        }
    }
    return {getByCode(extentCode), scopeDAO.getByCode(scopeCode)};
}

}  // namespace Domain::EPSG
