/*
 * Describes at compile time how a unit of measure maps to its table's columns, for reading,
 * inserting and updating.
 */
#include "epsgdb/UOM_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<UOM>;

// The type is stored as text, so its column carries a conversion function for each direction.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&UOM::code>("uom_code"),
    C::plain<&UOM::name>("unit_of_meas_name"),
    C::text<uomTypeName, uomTypeFromName, &UOM::type>("unit_of_meas_type"),
    C::plain<&UOM::targetUOMCode>("target_uom_code"),
    C::plain<&UOM::factorB>("factor_b"),
    C::plain<&UOM::factorC>("factor_c"),
}, metaDataColumns<UOM, true>());

}  // namespace

UOM_DBMapper::UOM_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_unitofmeasure", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<UOM>> UOM_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
