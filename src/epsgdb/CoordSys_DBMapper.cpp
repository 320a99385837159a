#include "epsgdb/CoordSys_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordSys>;

constexpr auto COLUMNS = joinColumns(std::array{
    C::plain<&CoordSys::code>("coord_sys_code"),
    C::plain<&CoordSys::name>("coord_sys_name"),
    C::text<coordSysTypeName, coordSysTypeFromName, &CoordSys::coordSysType>("coord_sys_type"),
    C::plain<&CoordSys::dimension>("dimension"),
}, metaDataColumns<CoordSys, true>());

}  // namespace

CoordSys_DBMapper::CoordSys_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordinatesystem", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordSys>> CoordSys_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
