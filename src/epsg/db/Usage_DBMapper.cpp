/*
 * Maps Usage entities to epsg_usage rows, which tie an object to an extent and a scope.
 */
#include "epsg/db/Usage_DBMapper.h"

namespace Domain::EPSG {

void Usage_DBMapper::readRow(const DB::SQLiteResult& row, Usage& entity) const
{
    row.getInt(0, entity.code);
    // The object code is looked up together with this table name, as in
    // Extent_EPSG_DAO::extentOfUsage.
    row.getString(1, entity.objectTableName);
    row.getInt(2, entity.objectCode);
    row.getInt(3, entity.extentCode);
    row.getInt(4, entity.scopeCode);
}

std::string Usage_DBMapper::updateSql() const
{
    // No metadata clause follows, so scope_code ends the list without a comma.
    return std::string("update epsg_usage set ") + "object_table_name = ?, " + "object_code = ?, "
           + "extent_code = ?, " + "scope_code = ? " + "where usage_code = ? ;";
}

std::string Usage_DBMapper::insertSql() const
{
    return "insert into epsg_usage values (?,?,?,?,?);";
}

void Usage_DBMapper::bindValues(const Usage& entity, DB::SQLiteQuery& query, bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.objectTableName);
    query.bindInt(entity.objectCode);
    query.bindInt(entity.extentCode);
    query.bindInt(entity.scopeCode);
    // The code is mark 5 of an update and mark 1 of an insert.
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
