/*
 * Finds the usage of an object, or prepares a new one when there is none. The three public lookups
 * differ only in the table name they pass to usageOf, which does the work.
 */
#include "epsgdb/Usage_EPSG_DAO.h"

#include "epsgdb/Usage_DBMapper.h"

#include <vector>

namespace Domain::EPSG {

Usage_EPSG_DAO::Usage_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<Usage>(connection, "epsg_usage", "usage_code", "object_table_name", "", false, 49000,
                                  std::make_unique<Usage_DBMapper>(connection, schemaState))
{
}

StoredEntity<Usage> Usage_EPSG_DAO::crsUsage(std::int32_t crsCode)
{
    return usageOf("epsg_coordinatereferencesystem", crsCode);
}

StoredEntity<Usage> Usage_EPSG_DAO::datumUsage(std::int32_t datumCode)
{
    return usageOf("epsg_datum", datumCode);
}

StoredEntity<Usage> Usage_EPSG_DAO::operationUsage(std::int32_t operationCode)
{
    return usageOf("epsg_coordoperation", operationCode);
}

StoredEntity<Usage> Usage_EPSG_DAO::usageOf(const std::string& objectTable, std::int32_t objectCode)
{
    StoredEntity<Usage> result;
    std::vector<Usage*> usages;
    // Codes are matched together with the table name, since a CRS and a datum may have the same
    // number.
    getAll(usages, CombinedFilter(FilterFieldByCode("object_code", objectCode),
                                  FilterFieldByString("object_table_name", objectTable)));
    if (!usages.empty()) {
        // Here owned stays unset: the usage belongs to the cache.
        result.entity = usages.front();
        return result;
    }
    auto usage = std::make_unique<Usage>();
    usage->code = nextUserCode();
    usage->objectTableName = objectTable;
    usage->objectCode = objectCode;
    result.entity = usage.get();
    // The raw pointer is taken before this move, which leaves usage null.
    result.owned = std::move(usage);
    return result;
}

}  // namespace Domain::EPSG
