/*
 * Maps epsg_extent to Extent as one compile-time column table, which the base mapper gets through
 * columns().
 */
#include "epsgdb/Extent_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Extent>;

// Entries follow the table's column order because rows are read by position. The box runs south,
// west, north, east; swapping two entries of like type would still compile but exchange their
// values.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&Extent::code>("extent_code"),
    C::plain<&Extent::name>("extent_name"),
    C::plain<&Extent::description>("extent_description"),
    C::plain<&Extent::southBoundLat>("bbox_south_bound_lat"),
    C::plain<&Extent::westBoundLon>("bbox_west_bound_lon"),
    C::plain<&Extent::northBoundLat>("bbox_north_bound_lat"),
    C::plain<&Extent::eastBoundLon>("bbox_east_bound_lon"),
    C::plain<&Extent::polygonFileRef>("area_polygon_file_ref"),
    C::plain<&Extent::isoA2Code>("iso_a2_code"),
    C::plain<&Extent::isoA3Code>("iso_a3_code"),
    C::plain<&Extent::isoNCode>("iso_n_code"),
    C::plain<&Extent::verticalExtentMin>("vertical_extent_min"),
    C::plain<&Extent::verticalExtentMax>("vertical_extent_max"),
    C::plain<&Extent::verticalExtentCRSCode>("vertical_extent_crs_code"),
    C::plain<&Extent::temporalExtentBegin>("temporal_extent_begin"),
    C::plain<&Extent::temporalExtentEnd>("temporal_extent_end"),
}, metaDataColumns<Extent, true>());

}  // namespace

// Both kinds of write are enabled, since the data-access object passes its insert and update on to
// this mapper.
Extent_DBMapper::Extent_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_extent", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<Extent>> Extent_DBMapper::columns() const
{
    // COLUMNS has static storage, so the span stays valid after the call.
    return COLUMNS;
}

}  // namespace Domain::EPSG
