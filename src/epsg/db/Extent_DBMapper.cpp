/*
 * Maps Extent entities to epsg_extent rows, the widest table handled with the shared metadata
 * helpers. Values are matched by position alone: readRow by column index, bindValues by the order
 * of its calls. Many neighbours have the same type, so two swapped lines would still run and store
 * values in the wrong columns.
 */
#include "epsg/db/Extent_DBMapper.h"

namespace Domain::EPSG {

void Extent_DBMapper::readRow(const DB::SQLiteResult& row, Extent& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getString(2, entity.description);
    // The box alternates latitude and longitude, south, west, north, east, and bindValues keeps
    // the same sequence.
    row.getDouble(3, entity.southBoundLat);
    row.getDouble(4, entity.westBoundLon);
    row.getDouble(5, entity.northBoundLat);
    row.getDouble(6, entity.eastBoundLon);
    row.getString(7, entity.polygonFileRef);
    row.getString(8, entity.isoA2Code);
    row.getString(9, entity.isoA3Code);
    row.getString(10, entity.isoNCode);
    row.getDouble(11, entity.verticalExtentMin);
    row.getDouble(12, entity.verticalExtentMax);
    row.getInt(13, entity.verticalExtentCRSCode);
    row.getString(14, entity.temporalExtentBegin);
    row.getString(15, entity.temporalExtentEnd);
    // Sixteen own columns, 0 to 15, stand before the six of metadata, 16 to 21.
    readMetaData(row, entity.metaData, 16, true);
}

std::string Extent_DBMapper::updateSql() const
{
    return std::string("update epsg_extent set ") + "extent_name = ?, " + "extent_description = ?, "
           + "bbox_south_bound_lat = ?, " + "bbox_west_bound_lon = ?, "
           + "bbox_north_bound_lat = ?, " + "bbox_east_bound_lon = ?, "
           + "area_polygon_file_ref = ?, " + "iso_a2_code = ?, " + "iso_a3_code = ?, "
           + "iso_n_code = ?, " + "vertical_extent_min = ?, " + "vertical_extent_max = ?, "
           + "vertical_extent_crs_code = ?, " + "temporal_extent_begin = ?, "
           + "temporal_extent_end = ?, " + metaDataSetClause(true, true) + "where extent_code = ? ;";
}

std::string Extent_DBMapper::insertSql() const
{
    // The 22 marks are the 16 own columns and the metadata in table order, as no columns are
    // named.
    return "insert into epsg_extent values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
}

void Extent_DBMapper::bindValues(const Extent& entity, DB::SQLiteQuery& query, bool forUpdate) const
{
    // The code leads an insert. In an update it is the last of 22 marks, after 15 own values and 6
    // of metadata.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(entity.description);
    query.bindDouble(entity.southBoundLat);
    query.bindDouble(entity.westBoundLon);
    query.bindDouble(entity.northBoundLat);
    query.bindDouble(entity.eastBoundLon);
    query.bindText(entity.polygonFileRef);
    query.bindText(entity.isoA2Code);
    query.bindText(entity.isoA3Code);
    query.bindText(entity.isoNCode);
    query.bindDouble(entity.verticalExtentMin);
    query.bindDouble(entity.verticalExtentMax);
    query.bindInt(entity.verticalExtentCRSCode);
    query.bindText(entity.temporalExtentBegin);
    query.bindText(entity.temporalExtentEnd);
    bindMetaData(query, entity.metaData, true);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
