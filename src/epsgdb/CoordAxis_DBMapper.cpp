/*
 * Maps epsg_coordinateaxis rows to CoordAxis and back from a single column list, here without the
 * metadata columns.
 */
#include "epsgdb/CoordAxis_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordAxis>;

// Seven entries give an insert seven marks; an update sets the six after coord_axis_code and binds
// that code last, as the seventh value.
constexpr std::array COLUMNS{
    C::plain<&CoordAxis::code>("coord_axis_code"),
    C::plain<&CoordAxis::coordSysCode>("coord_sys_code"),
    C::plain<&CoordAxis::axisNameCode>("coord_axis_name_code"),
    C::plain<&CoordAxis::orientation>("coord_axis_orientation"),
    C::plain<&CoordAxis::abbreviation>("coord_axis_abbreviation"),
    C::plain<&CoordAxis::uomCode>("uom_code"),
    C::plain<&CoordAxis::order>("coord_axis_order"),
};

}  // namespace

CoordAxis_DBMapper::CoordAxis_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordinateaxis", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordAxis>> CoordAxis_DBMapper::columns() const
{
    // The span stays valid because the array has static storage.
    return COLUMNS;
}

}  // namespace Domain::EPSG
