/*
 * Maps operation parameters to the columns of epsg_coordoperationparam for reading, inserting and
 * updating.
 */
#include "epsgdb/CoordOpParm_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordOpParm>;

// The argument false leaves remarks out of the metadata columns; true would name a column that the
// table does not have.
constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&CoordOpParm::code>("parameter_code"),
    C::plain<&CoordOpParm::name>("parameter_name"),
    C::plain<&CoordOpParm::description>("description"),
}, metaDataColumns<CoordOpParm, false>());

}  // namespace

CoordOpParm_DBMapper::CoordOpParm_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordoperationparam", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordOpParm>> CoordOpParm_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
