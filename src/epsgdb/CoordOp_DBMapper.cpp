/*
 * Maps coordinate operations to the twenty columns of epsg_coordoperation. The base mapper gets
 * the table through columns() and uses it for reading as well as for inserts and updates.
 */
#include "epsgdb/CoordOp_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordOp>;

// The metadata entries are spelled out with a pair of members, the first leading to metaData and
// the second to the field inside it. The operation type is a number in the object and a name in
// the table, so it passes through a pair of conversion functions, and both must know a type before
// it can be stored and read back.
constexpr std::array COLUMNS{
    C::plain<&CoordOp::code>("coord_op_code"),
    C::plain<&CoordOp::name>("coord_op_name"),
    C::text<coordOpTypeName, coordOpTypeFromName, &CoordOp::coordOpType>("coord_op_type"),
    C::plain<&CoordOp::sourceCRSCode>("source_crs_code"),
    C::plain<&CoordOp::targetCRSCode>("target_crs_code"),
    C::plain<&CoordOp::coordTfmVersion>("coord_tfm_version"),
    C::plain<&CoordOp::coordOpVariant>("coord_op_variant"),
    C::plain<&CoordOp::areaOfUseCode>("area_of_use_code"),
    C::plain<&CoordOp::scope>("coord_op_scope"),
    C::plain<&CoordOp::accuracy>("coord_op_accuracy"),
    C::plain<&CoordOp::methodCode>("coord_op_method_code"),
    C::plain<&CoordOp::uomCodeSourceCoordDiff>("uom_code_source_coord_diff"),
    C::plain<&CoordOp::uomCodeTargetCoordDiff>("uom_code_target_coord_diff"),
    C::plain<&CoordOp::metaData, &EntityMetaData::remarks>("remarks"),
    C::plain<&CoordOp::metaData, &EntityMetaData::information_source>("information_source"),
    C::plain<&CoordOp::metaData, &EntityMetaData::data_source>("data_source"),
    revisionDateColumn<CoordOp>(),
    C::plain<&CoordOp::metaData, &EntityMetaData::change_id>("change_id"),
    C::plain<&CoordOp::showOperation>("show_operation"),
    C::plain<&CoordOp::metaData, &EntityMetaData::deprecated>("deprecated"),
};

}  // namespace

CoordOp_DBMapper::CoordOp_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordoperation", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordOp>> CoordOp_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
