/*
 * Moves axis names between table rows and objects by position. Reading, the SQL texts and the
 * binding must agree on one column order, and on metadata that includes remarks.
 */
#include "epsg/db/CoordAxisName_DBMapper.h"

namespace Domain::EPSG {

void CoordAxisName_DBMapper::readRow(const DB::SQLiteResult& row, CoordAxisName& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getString(2, entity.description);
    readMetaData(row, entity.metaData, 3, true);
}

std::string CoordAxisName_DBMapper::updateSql() const
{
    return std::string("update epsg_coordinateaxisname set ") + "coord_axis_name = ?, "
           + "description = ?, " + metaDataSetClause(true, true)
           + "where coord_axis_name_code = ?;";
}

std::string CoordAxisName_DBMapper::insertSql() const
{
    // No column names are given, so values follow table order: three own columns, then six of
    // metadata.
    return "insert into epsg_coordinateaxisname values (?,?,?,?,?,?,?,?,?);";
}

void CoordAxisName_DBMapper::bindValues(const CoordAxisName& entity, DB::SQLiteQuery& query,
                                        bool forUpdate) const
{
    // The code comes first in an insert but last in an update, where it fills the where clause.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(entity.description);
    bindMetaData(query, entity.metaData, true);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
