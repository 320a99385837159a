/*
 * Maps PrimeMeridian entities to epsg_primemeridian rows, keeping one order of values across
 * reading, SQL and binding.
 */
#include "epsg/db/PrimeMeridian_DBMapper.h"

namespace Domain::EPSG {

void PrimeMeridian_DBMapper::readRow(const DB::SQLiteResult& row, PrimeMeridian& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    // The longitude is taken over unconverted, so it has meaning only together with the unit code
    // in the next column.
    row.getDouble(2, entity.greenwichLongitude);
    row.getInt(3, entity.uomCode);
    // Columns 4 to 9 hold the metadata, which makes ten marks in insertSql.
    readMetaData(row, entity.metaData, 4, true);
}

std::string PrimeMeridian_DBMapper::updateSql() const
{
    return std::string("update epsg_primemeridian set ") + "prime_meridian_name = ?, "
           + "greenwich_longitude = ?, " + "uom_code = ?, " + metaDataSetClause(true, true)
           + "where prime_meridian_code = ?;";
}

std::string PrimeMeridian_DBMapper::insertSql() const
{
    return "insert into epsg_primemeridian values(?,?,?,?,?,?,?,?,?,?);";
}

void PrimeMeridian_DBMapper::bindValues(const PrimeMeridian& entity, DB::SQLiteQuery& query,
                                        bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindDouble(entity.greenwichLongitude);
    query.bindInt(entity.uomCode);
    bindMetaData(query, entity.metaData, true);
    // The where clause closes the update, so the code is bound after the metadata.
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
