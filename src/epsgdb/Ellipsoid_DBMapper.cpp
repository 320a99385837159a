/*
 * Pairs each column of epsg_ellipsoid with the Ellipsoid member that holds its value and hands the
 * finished table to the base mapper through columns().
 */
#include "epsgdb/Ellipsoid_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Ellipsoid>;

// Columns are read by position, so the entries must keep table order, with the metadata columns
// after them.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&Ellipsoid::code>("ellipsoid_code"),
    C::plain<&Ellipsoid::name>("ellipsoid_name"),
    C::plain<&Ellipsoid::semiMajorAxis>("semi_major_axis"),
    C::plain<&Ellipsoid::uomCode>("uom_code"),
    C::plain<&Ellipsoid::inverseFlattening>("inv_flattening"),
    C::plain<&Ellipsoid::semiMinorAxis>("semi_minor_axis"),
    C::plain<&Ellipsoid::ellipsoidShape>("ellipsoid_shape"),
}, metaDataColumns<Ellipsoid, true>());

}  // namespace

Ellipsoid_DBMapper::Ellipsoid_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_ellipsoid", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<Ellipsoid>> Ellipsoid_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
