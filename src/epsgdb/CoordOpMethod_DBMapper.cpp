/*
 * Describes how the columns of epsg_coordoperationmethod map to CoordOpMethod, as a constant table
 * that the base mapper gets through columns().
 */
#include "epsgdb/CoordOpMethod_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordOpMethod>;

// The template argument true adds the remarks column to the joined metadata columns, so it must
// agree with the table's layout.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&CoordOpMethod::code>("coord_op_method_code"),
    C::plain<&CoordOpMethod::name>("coord_op_method_name"),
    C::plain<&CoordOpMethod::reverseOp>("reverse_op"),
    C::plain<&CoordOpMethod::formula>("formula"),
    C::plain<&CoordOpMethod::example>("example"),
}, metaDataColumns<CoordOpMethod, true>());

}  // namespace

CoordOpMethod_DBMapper::CoordOpMethod_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordoperationmethod", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordOpMethod>> CoordOpMethod_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
