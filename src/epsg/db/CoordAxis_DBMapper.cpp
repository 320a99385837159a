/*
 * Maps coordinate axes to and from seven plain columns, without the metadata helpers. Everything
 * is positional, so a changed column has to be changed in the reading, both statements and the
 * binding together.
 */
#include "epsg/db/CoordAxis_DBMapper.h"

namespace Domain::EPSG {

void CoordAxis_DBMapper::readRow(const DB::SQLiteResult& row, CoordAxis& entity) const
{
    row.getInt(0, entity.code);
    row.getInt(1, entity.coordSysCode);
    row.getInt(2, entity.axisNameCode);
    row.getString(3, entity.orientation);
    row.getString(4, entity.abbreviation);
    row.getInt(5, entity.uomCode);
    row.getInt(6, entity.order);
}

std::string CoordAxis_DBMapper::updateSql() const
{
    // Six assignments are followed by the key, which makes seven placeholders, the same number as
    // in the insert.
    return std::string("update epsg_coordinateaxis set ") + "coord_sys_code = ?, "
           + "coord_axis_name_code = ?, " + "coord_axis_orientation = ?, "
           + "coord_axis_abbreviation = ?, " + "uom_code = ?, " + "coord_axis_order = ? "
           + "where coord_axis_code = ? ;";
}

std::string CoordAxis_DBMapper::insertSql() const
{
    return "insert into epsg_coordinateaxis values (?,?,?,?,?,?,?);";
}

void CoordAxis_DBMapper::bindValues(const CoordAxis& entity, DB::SQLiteQuery& query,
                                    bool forUpdate) const
{
    // An insert takes the code as its first value; an update takes it after the order, for the
    // where clause. The six values between are bound alike for both.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindInt(entity.coordSysCode);
    query.bindInt(entity.axisNameCode);
    query.bindText(entity.orientation);
    query.bindText(entity.abbreviation);
    query.bindInt(entity.uomCode);
    query.bindInt(entity.order);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
