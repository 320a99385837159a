/*
 * Maps Ellipsoid entities to epsg_ellipsoid rows; the column indexes, the SQL marks and the order
 * of the bind calls have to be changed together.
 */
#include "epsg/db/Ellipsoid_DBMapper.h"

namespace Domain::EPSG {

void Ellipsoid_DBMapper::readRow(const DB::SQLiteResult& row, Ellipsoid& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getDouble(2, entity.semiMajorAxis);
    row.getInt(3, entity.uomCode);
    row.getDouble(4, entity.inverseFlattening);
    row.getDouble(5, entity.semiMinorAxis);
    row.getBool(6, entity.ellipsoidShape);
    // Seven own columns come first, so the metadata occupies 7 to 12 and insertSql needs 13 marks.
    readMetaData(row, entity.metaData, 7, true);
}

std::string Ellipsoid_DBMapper::updateSql() const
{
    return std::string("update epsg_ellipsoid set ") + "ellipsoid_name = ?, "
           + "semi_major_axis = ?, " + "uom_code = ?, " + "inv_flattening = ?, "
           + "semi_minor_axis = ?, " + "ellipsoid_shape = ?, " + metaDataSetClause(true, true)
           + "where ellipsoid_code = ?;";
}

std::string Ellipsoid_DBMapper::insertSql() const
{
    return "insert into epsg_ellipsoid values(?,?,?,?,?,?,?,?,?,?,?,?,?);";
}

void Ellipsoid_DBMapper::bindValues(const Ellipsoid& entity, DB::SQLiteQuery& query,
                                    bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    // Axes and inverse flattening are written as they stand in the entity; none is computed from
    // the others here.
    query.bindDouble(entity.semiMajorAxis);
    query.bindInt(entity.uomCode);
    query.bindDouble(entity.inverseFlattening);
    query.bindDouble(entity.semiMinorAxis);
    query.bindInt(flagValue(entity.ellipsoidShape));
    bindMetaData(query, entity.metaData, true);
    // For an update this is mark 13, behind six own values and six of metadata.
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
