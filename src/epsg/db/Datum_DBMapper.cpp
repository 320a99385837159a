/*
 * Maps Datum entities to epsg_datum rows in three layouts that share their first 15 columns. The
 * schema state is consulted separately when reading, when building either SQL text and when
 * binding, and all four must pick the same layout or the marks and values no longer match. Columns
 * added by a layout go to the end, behind the metadata.
 */
#include "epsg/db/Datum_DBMapper.h"

namespace Domain::EPSG {

void Datum_DBMapper::readRow(const DB::SQLiteResult& row, Datum& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    entity.datumType = datumTypeFromName(row.columnText(2));
    row.getString(3, entity.originDescription);
    row.getString(4, entity.realizationEpoch);
    row.getInt(5, entity.ellipsoidCode);
    row.getInt(6, entity.primeMeridianCode);
    row.getInt(7, entity.areaOfUseCode);
    row.getString(8, entity.scope);
    // The metadata fills columns 9 to 14, so the first column of the later layouts is 15.
    readMetaData(row, entity.metaData, 9, true);
    // These five fields have no column here. They are reset so that an entity read into again does
    // not keep values from before.
    if (schemaState() == V9Layout) {
        entity.conventionalRSCode = 0;
        entity.publicationDate.clear();
        entity.frameReferenceEpoch = 0.0;
        entity.realizationMethodCode = 0;
        entity.anchorEpoch = 0.0;
        return;
    }
    row.getInt(15, entity.conventionalRSCode);
    row.getString(16, entity.publicationDate);
    row.getDouble(17, entity.frameReferenceEpoch);
    row.getInt(18, entity.realizationMethodCode);
    // The version-10 layout has no anchor epoch: the entity keeps its own.
    if (schemaState() != V10Layout)
        row.getDouble(19, entity.anchorEpoch);
}

std::string Datum_DBMapper::updateSql() const
{
    std::string sql = std::string("update epsg_datum set ") + "datum_name = ?, "
                      + "datum_type = ?, " + "origin_description = ?, " + "realization_epoch = ?, "
                      + "ellipsoid_code = ?, " + "prime_meridian_code = ?, "
                      + "area_of_use_code = ?, " + "datum_scope = ?, ";
    if (schemaState() == V9Layout)
        return sql + metaDataSetClause(true, true) + "where datum_code = ?;";
    // The second argument is false here because further assignments follow the metadata; it is
    // true where the where clause comes next.
    sql += metaDataSetClause(true, false);
    sql += std::string("conventional_rs_code = ?, ") + "publication_date = ?, "
           + "frame_reference_epoch = ?, ";
    if (schemaState() == V10Layout)
        return sql + "realization_method_code = ? " + "where datum_code = ?;";
    return sql + "realization_method_code = ?, " + "anchor_epoch = ? " + "where datum_code = ?;";
}

std::string Datum_DBMapper::insertSql() const
{
    // The number of marks must equal the number of columns, since no column list is given: 15, 19
    // or 20.
    if (schemaState() == V9Layout)
        return "insert into epsg_datum values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
    if (schemaState() == V10Layout)
        return "insert into epsg_datum values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
    return "insert into epsg_datum values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
}

void Datum_DBMapper::bindValues(const Datum& entity, DB::SQLiteQuery& query, bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(datumTypeName(entity.datumType));
    query.bindText(entity.originDescription);
    query.bindText(entity.realizationEpoch);
    query.bindInt(entity.ellipsoidCode);
    query.bindInt(entity.primeMeridianCode);
    query.bindInt(entity.areaOfUseCode);
    query.bindText(entity.scope);
    bindMetaData(query, entity.metaData, true);
    // An insert binds 1 code, 8 own values and 6 of metadata, 15 in all; this block adds 4 in the
    // version-10 layout and 5 in the current one.
    if (schemaState() != V9Layout) {
        query.bindInt(entity.conventionalRSCode);
        query.bindText(entity.publicationDate);
        query.bindDouble(entity.frameReferenceEpoch);
        query.bindInt(entity.realizationMethodCode);
        if (schemaState() != V10Layout)
            query.bindDouble(entity.anchorEpoch);
    }
    // The code comes after the layout-dependent values, because the where clause ends the update
    // in each layout.
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
