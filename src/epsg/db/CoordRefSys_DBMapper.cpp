/*
 * Moves CoordRefSys entities to and from epsg_coordinatereferencesystem by position. readRow picks
 * columns by their index in the table, while bindValues fills the marks of updateSql or insertSql
 * strictly from left to right, so the order of its calls is part of the SQL. The schema state
 * settles the order of the two closing flags, and reading, updating and binding must all agree on
 * it.
 */
#include "epsg/db/CoordRefSys_DBMapper.h"

namespace Domain::EPSG {

void CoordRefSys_DBMapper::readRow(const DB::SQLiteResult& row, CoordRefSys& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getInt(2, entity.areaOfUseCode);
    entity.crsKind = crsKindFromName(row.columnText(3));
    row.getInt(4, entity.coordSysCode);
    row.getInt(5, entity.datumCode);
    row.getInt(6, entity.baseCRSCode);
    row.getInt(7, entity.projectionCode);
    row.getInt(8, entity.horizCRSCode);
    row.getInt(9, entity.vertCRSCode);
    row.getString(10, entity.scope);
    row.getString(11, entity.metaData.remarks);
    row.getString(12, entity.metaData.information_source);
    row.getString(13, entity.metaData.data_source);
    entity.metaData.revision_date = parseRevisionDate(row.columnText(14));
    row.getString(15, entity.metaData.change_id);
    // Both layouts have 18 columns, so a wrong branch would not run past the row; it would swap
    // the two flags.
    if (schemaState() == V9Layout) {
        row.getBool(16, entity.showCRS);
        row.getBool(17, entity.metaData.deprecated);
    } else {
        row.getBool(16, entity.metaData.deprecated);
        row.getBool(17, entity.showCRS);
    }
}

std::string CoordRefSys_DBMapper::updateSql() const
{
    std::string sql = std::string("update epsg_coordinatereferencesystem set ")
                      + "coord_ref_sys_name = ?, " + "area_of_use_code = ?, "
                      + "coord_ref_sys_kind = ?, " + "coord_sys_code = ?, " + "datum_code = ?, "
                      + "base_crs_code = ?, " + "projection_conv_code = ?, "
                      + "cmpd_horizcrs_code = ?, " + "cmpd_vertcrs_code = ?, " + "crs_scope = ?, "
                      + "remarks = ?, " + "information_source = ?, " + "data_source = ?, "
                      + "revision_date = ?, " + "change_id = ?, ";
    // The columns are named here, so their order means nothing to the table; it is switched to
    // keep the marks in step with bindValues. The last assignment carries no comma because "where"
    // follows.
    if (schemaState() == V9Layout)
        sql += std::string("show_crs = ?, ") + "deprecated = ? ";
    else
        sql += std::string("deprecated = ?, ") + "show_crs = ? ";
    return sql + "where coord_ref_sys_code = ?;";
}

std::string CoordRefSys_DBMapper::insertSql() const
{
    // Without a column list the 18 values land by table position. One text therefore serves both
    // layouts, and bindValues alone puts the flags in the right places.
    return "insert into epsg_coordinatereferencesystem values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
}

void CoordRefSys_DBMapper::bindValues(const CoordRefSys& entity, DB::SQLiteQuery& query,
                                      bool forUpdate) const
{
    // The code is mark 1 of an insert but mark 18 of an update, where it follows the 17 assigned
    // values and only selects the row.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindInt(entity.areaOfUseCode);
    query.bindText(crsKindName(entity.crsKind));
    query.bindInt(entity.coordSysCode);
    query.bindInt(entity.datumCode);
    query.bindInt(entity.baseCRSCode);
    query.bindInt(entity.projectionCode);
    query.bindInt(entity.horizCRSCode);
    query.bindInt(entity.vertCRSCode);
    query.bindText(entity.scope);
    query.bindText(entity.metaData.remarks);
    query.bindText(entity.metaData.information_source);
    query.bindText(entity.metaData.data_source);
    query.bindText(formatRevisionDate(entity.metaData.revision_date));
    query.bindText(entity.metaData.change_id);
    if (schemaState() == V9Layout) {
        query.bindInt(flagValue(entity.showCRS));
        query.bindInt(flagValue(entity.metaData.deprecated));
    } else {
        query.bindInt(flagValue(entity.metaData.deprecated));
        query.bindInt(flagValue(entity.showCRS));
    }
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
