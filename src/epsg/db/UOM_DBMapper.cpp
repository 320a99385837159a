/*
 * Maps UOM entities to epsg_unitofmeasure rows, turning the unit type into its name on writing and
 * back on reading.
 */
#include "epsg/db/UOM_DBMapper.h"

namespace Domain::EPSG {

void UOM_DBMapper::readRow(const DB::SQLiteResult& row, UOM& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    entity.type = uomTypeFromName(row.columnText(2));
    row.getInt(3, entity.targetUOMCode);
    // The two factors are kept apart and stored as they are; no quotient is formed here.
    row.getDouble(4, entity.factorB);
    row.getDouble(5, entity.factorC);
    // Six own columns and six of metadata, 6 to 11, add up to the 12 marks of insertSql.
    readMetaData(row, entity.metaData, 6, true);
}

std::string UOM_DBMapper::updateSql() const
{
    return std::string("update epsg_unitofmeasure set ") + "unit_of_meas_name = ?, "
           + "unit_of_meas_type = ?, " + "target_uom_code = ?, " + "factor_b = ?, "
           + "factor_c = ?, " + metaDataSetClause(true, true) + "where uom_code = ?;";
}

std::string UOM_DBMapper::insertSql() const
{
    return "insert into epsg_unitofmeasure values (?,?,?,?,?,?,?,?,?,?,?,?);";
}

void UOM_DBMapper::bindValues(const UOM& entity, DB::SQLiteQuery& query, bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(uomTypeName(entity.type));
    query.bindInt(entity.targetUOMCode);
    query.bindDouble(entity.factorB);
    query.bindDouble(entity.factorC);
    bindMetaData(query, entity.metaData, true);
    // An update binds five own values and the metadata first, so the code is mark 12.
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
