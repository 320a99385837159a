/*
 * Describes at compile time how a Scope maps to its table's columns; the base mapper gets the
 * description through columns() and is set up for both inserts and updates.
 */
#include "epsgdb/Scope_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Scope>;

constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&Scope::code>("scope_code"),
    C::plain<&Scope::scope>("scope"),
}, metaDataColumns<Scope, true>());

}  // namespace

Scope_DBMapper::Scope_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_scope", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<Scope>> Scope_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
