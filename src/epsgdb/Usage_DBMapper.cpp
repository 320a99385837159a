/*
 * Describes at compile time how a usage maps to its table's columns and hands that to the base
 * mapper.
 */
#include "epsgdb/Usage_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Usage>;

constexpr std::array COLUMNS{
    C::plain<&Usage::code>("usage_code"),
    C::plain<&Usage::objectTableName>("object_table_name"),
    C::plain<&Usage::objectCode>("object_code"),
    C::plain<&Usage::extentCode>("extent_code"),
    C::plain<&Usage::scopeCode>("scope_code"),
};

}  // namespace

Usage_DBMapper::Usage_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_usage", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<Usage>> Usage_DBMapper::columns() const
{
    // The span points into a constant of static lifetime, so it stays valid.
    return COLUMNS;
}

}  // namespace Domain::EPSG
