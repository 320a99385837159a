/*
 * Maps epsg_coordinateaxisname rows to CoordAxisName and back through one column list that
 * reading, updating, inserting and binding share.
 */
#include "epsgdb/CoordAxisName_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordAxisName>;

// The insert statement names no columns, so an entry out of table order would put its value in
// another column.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&CoordAxisName::code>("coord_axis_name_code"),
    C::plain<&CoordAxisName::name>("coord_axis_name"),
    C::plain<&CoordAxisName::description>("description"),
}, metaDataColumns<CoordAxisName, true>());

}  // namespace

CoordAxisName_DBMapper::CoordAxisName_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordinateaxisname", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordAxisName>> CoordAxisName_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
