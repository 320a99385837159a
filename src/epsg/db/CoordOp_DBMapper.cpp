/*
 * Maps coordinate operations to and from a row of twenty columns. Unlike the mappers that use the
 * shared metadata helpers, it handles each metadata column itself, because show_operation lies
 * between change_id and deprecated. The operation type and the revision date are stored as text
 * and converted in both directions.
 */
#include "epsg/db/CoordOp_DBMapper.h"

namespace Domain::EPSG {

void CoordOp_DBMapper::readRow(const DB::SQLiteResult& row, CoordOp& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    // The type is stored by name; bindValues turns it back with coordOpTypeName, so the two
    // conversions must stay inverse.
    entity.coordOpType = coordOpTypeFromName(row.columnText(2));
    row.getInt(3, entity.sourceCRSCode);
    row.getInt(4, entity.targetCRSCode);
    row.getString(5, entity.coordTfmVersion);
    row.getInt(6, entity.coordOpVariant);
    row.getInt(7, entity.areaOfUseCode);
    row.getString(8, entity.scope);
    row.getDouble(9, entity.accuracy);
    row.getInt(10, entity.methodCode);
    row.getInt(11, entity.uomCodeSourceCoordDiff);
    row.getInt(12, entity.uomCodeTargetCoordDiff);
    row.getString(13, entity.metaData.remarks);
    row.getString(14, entity.metaData.information_source);
    row.getString(15, entity.metaData.data_source);
    entity.metaData.revision_date = parseRevisionDate(row.columnText(16));
    row.getString(17, entity.metaData.change_id);
    // Index 18 interrupts the metadata: deprecated follows at 19, not directly after change_id.
    row.getBool(18, entity.showOperation);
    row.getBool(19, entity.metaData.deprecated);
}

std::string CoordOp_DBMapper::updateSql() const
{
    // Nineteen assignments in table order and then the key. The order must equal that of
    // bindValues, since placeholders carry no names.
    return std::string("update epsg_coordoperation set ") + "coord_op_name = ?, "
           + "coord_op_type = ?, " + "source_crs_code = ?, " + "target_crs_code = ?, "
           + "coord_tfm_version = ?, " + "coord_op_variant = ?, " + "area_of_use_code = ?, "
           + "coord_op_scope = ?, " + "coord_op_accuracy = ?, " + "coord_op_method_code = ?, "
           + "uom_code_source_coord_diff = ?, " + "uom_code_target_coord_diff = ?, "
           + "remarks = ?, " + "information_source = ?, " + "data_source = ?, "
           + "revision_date = ?, " + "change_id = ?, " + "show_operation = ?, "
           + "deprecated = ? " + "where coord_op_code = ?;";
}

std::string CoordOp_DBMapper::insertSql() const
{
    // One placeholder for each of the twenty columns, with the code first.
    return "insert into epsg_coordoperation values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
}

void CoordOp_DBMapper::bindValues(const CoordOp& entity, DB::SQLiteQuery& query,
                                  bool forUpdate) const
{
    // For an insert the code takes placeholder 1 and the name 2; for an update the name takes 1
    // and the code comes last, as 20.
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    query.bindText(coordOpTypeName(entity.coordOpType));
    query.bindInt(entity.sourceCRSCode);
    query.bindInt(entity.targetCRSCode);
    query.bindText(entity.coordTfmVersion);
    query.bindInt(entity.coordOpVariant);
    query.bindInt(entity.areaOfUseCode);
    query.bindText(entity.scope);
    query.bindDouble(entity.accuracy);
    query.bindInt(entity.methodCode);
    query.bindInt(entity.uomCodeSourceCoordDiff);
    query.bindInt(entity.uomCodeTargetCoordDiff);
    query.bindText(entity.metaData.remarks);
    query.bindText(entity.metaData.information_source);
    query.bindText(entity.metaData.data_source);
    // The date is written as text in the form that parseRevisionDate reads back in readRow.
    query.bindText(formatRevisionDate(entity.metaData.revision_date));
    query.bindText(entity.metaData.change_id);
    // Bound before deprecated to keep the table order.
    query.bindInt(flagValue(entity.showOperation));
    query.bindInt(flagValue(entity.metaData.deprecated));
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
