/*
 * Maps CoordSys entities to epsg_coordinatesystem rows, with the SQL texts and bindValues sharing
 * one order of marks.
 */
#include "epsg/db/CoordSys_DBMapper.h"

namespace Domain::EPSG {

void CoordSys_DBMapper::readRow(const DB::SQLiteResult& row, CoordSys& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    entity.coordSysType = coordSysTypeFromName(row.columnText(2));
    row.getInt(3, entity.dimension);
    // The metadata starts behind the four own columns and takes six, 4 to 9, which gives the ten
    // marks of insertSql.
    readMetaData(row, entity.metaData, 4, true);
}

std::string CoordSys_DBMapper::updateSql() const
{
    return std::string("update epsg_coordinatesystem set ") + "coord_sys_name = ?, "
           + "coord_sys_type = ?, " + "dimension = ?, " + metaDataSetClause(true, true)
           + "where coord_sys_code = ?;";
}

std::string CoordSys_DBMapper::insertSql() const
{
    return "insert into epsg_coordinatesystem values(?,?,?,?,?,?,?,?,?,?);";
}

void CoordSys_DBMapper::bindValues(const CoordSys& entity, DB::SQLiteQuery& query,
                                   bool forUpdate) const
{
    // An insert wants the code first; an update wants it last, for the where clause, and leaves
    // the stored code unchanged.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(coordSysTypeName(entity.coordSysType));
    query.bindInt(entity.dimension);
    bindMetaData(query, entity.metaData, true);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
