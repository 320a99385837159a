/*
 * Maps operation parameters to and from their rows by position, with three own columns followed by
 * metadata.
 */
#include "epsg/db/CoordOpParm_DBMapper.h"

namespace Domain::EPSG {

void CoordOpParm_DBMapper::readRow(const DB::SQLiteResult& row, CoordOpParm& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getString(2, entity.description);
    // The false leaves out remarks. The same choice is made in updateSql and bindValues; if one
    // differed, later columns or placeholders would shift by one.
    readMetaData(row, entity.metaData, 3, false);
}

std::string CoordOpParm_DBMapper::updateSql() const
{
    return std::string("update epsg_coordoperationparam set ") + "parameter_name = ?, "
           + "description = ?, " + metaDataSetClause(false, true) + "where parameter_code = ?;";
}

std::string CoordOpParm_DBMapper::insertSql() const
{
    // Eight placeholders: three own columns and five of metadata, as remarks are missing.
    return "insert into epsg_coordoperationparam values (?,?,?,?,?,?,?,?);";
}

void CoordOpParm_DBMapper::bindValues(const CoordOpParm& entity, DB::SQLiteQuery& query,
                                      bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(entity.description);
    bindMetaData(query, entity.metaData, false);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
