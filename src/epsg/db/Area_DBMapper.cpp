/*
 * Fills an Area from a result row by column position, so the query must deliver the columns in
 * exactly this order.
 */
#include "epsg/db/Area_DBMapper.h"

namespace Domain::EPSG {

void Area_DBMapper::readRow(const DB::SQLiteResult& row, Area& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getString(2, entity.areaOfUse);
    row.getDouble(3, entity.southBoundLat);
    row.getDouble(4, entity.northBoundLat);
    row.getDouble(5, entity.westBoundLon);
    row.getDouble(6, entity.eastBoundLon);
    row.getString(7, entity.polygonFileRef);
    row.getString(8, entity.isoA2Code);
    row.getString(9, entity.isoA3Code);
    row.getString(10, entity.isoNCode);
    // The metadata follows the eleven area columns, hence the start at index 11.
    readMetaData(row, entity.metaData, 11, true);
}

}  // namespace Domain::EPSG
