/*
 * Maps Scope entities to epsg_scope rows, which hold one text besides code and metadata.
 */
#include "epsg/db/Scope_DBMapper.h"

namespace Domain::EPSG {

void Scope_DBMapper::readRow(const DB::SQLiteResult& row, Scope& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.scope);
    // The metadata fills columns 2 to 7, hence the eight marks of insertSql.
    readMetaData(row, entity.metaData, 2, true);
}

std::string Scope_DBMapper::updateSql() const
{
    return std::string("update epsg_scope set ") + "scope = ?, " + metaDataSetClause(true, true)
           + "where scope_code = ? ;";
}

std::string Scope_DBMapper::insertSql() const
{
    return "insert into epsg_scope values (?,?,?,?,?,?,?,?);";
}

void Scope_DBMapper::bindValues(const Scope& entity, DB::SQLiteQuery& query, bool forUpdate) const
{
    // Exactly one of the two tests on forUpdate binds the code, first or last.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.scope);
    bindMetaData(query, entity.metaData, true);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
