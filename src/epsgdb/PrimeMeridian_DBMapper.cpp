/*
 * Describes epsg_primemeridian as a compile-time table of column and member pairs, from which the
 * base mapper works.
 */
#include "epsgdb/PrimeMeridian_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<PrimeMeridian>;

// Keep the entries in table order, since values are read by position and not by column name.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&PrimeMeridian::code>("prime_meridian_code"),
    C::plain<&PrimeMeridian::name>("prime_meridian_name"),
    C::plain<&PrimeMeridian::greenwichLongitude>("greenwich_longitude"),
    C::plain<&PrimeMeridian::uomCode>("uom_code"),
}, metaDataColumns<PrimeMeridian, true>());

}  // namespace

PrimeMeridian_DBMapper::PrimeMeridian_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_primemeridian", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<PrimeMeridian>> PrimeMeridian_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
