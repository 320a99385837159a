/*
 * Describes an epsg_area row as one column list, which the base mapper walks to read an Area;
 * nothing is written through it.
 */
#include "epsgdb/Area_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Area>;

// Entry i is read from result column i, so the order must stay the table's, with the bounds as
// south, north, west, east.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&Area::code>("area_code"),
    C::plain<&Area::name>("area_name"),
    C::plain<&Area::areaOfUse>("area_of_use"),
    C::plain<&Area::southBoundLat>("area_south_bound_lat"),
    C::plain<&Area::northBoundLat>("area_north_bound_lat"),
    C::plain<&Area::westBoundLon>("area_west_bound_lon"),
    C::plain<&Area::eastBoundLon>("area_east_bound_lon"),
    C::plain<&Area::polygonFileRef>("area_polygon_file_ref"),
    C::plain<&Area::isoA2Code>("iso_a2_code"),
    C::plain<&Area::isoA3Code>("iso_a3_code"),
    C::plain<&Area::isoNCode>("iso_n_code"),
}, metaDataColumns<Area, true>());

}  // namespace

// Writes::None leaves both statement texts empty and makes bindValues bind nothing.
Area_DBMapper::Area_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_area", Writes::None)
{
}

std::span<const DB::TableColumn<Area>> Area_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
