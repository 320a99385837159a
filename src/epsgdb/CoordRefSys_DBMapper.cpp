#include "epsgdb/CoordRefSys_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<CoordRefSys>;

// The columns both layouts share; deprecated and show_crs follow them, in
// the opposite order in the version-9 layout.
constexpr std::array SHARED_COLUMNS{
    C::plain<&CoordRefSys::code>("coord_ref_sys_code"),
    C::plain<&CoordRefSys::name>("coord_ref_sys_name"),
    C::plain<&CoordRefSys::areaOfUseCode>("area_of_use_code"),
    C::text<crsKindName, crsKindFromName, &CoordRefSys::crsKind>("coord_ref_sys_kind"),
    C::plain<&CoordRefSys::coordSysCode>("coord_sys_code"),
    C::plain<&CoordRefSys::datumCode>("datum_code"),
    C::plain<&CoordRefSys::baseCRSCode>("base_crs_code"),
    C::plain<&CoordRefSys::projectionCode>("projection_conv_code"),
    C::plain<&CoordRefSys::horizCRSCode>("cmpd_horizcrs_code"),
    C::plain<&CoordRefSys::vertCRSCode>("cmpd_vertcrs_code"),
    C::plain<&CoordRefSys::scope>("crs_scope"),
    C::plain<&CoordRefSys::metaData, &EntityMetaData::remarks>("remarks"),
    C::plain<&CoordRefSys::metaData, &EntityMetaData::information_source>("information_source"),
    C::plain<&CoordRefSys::metaData, &EntityMetaData::data_source>("data_source"),
    revisionDateColumn<CoordRefSys>(),
    C::plain<&CoordRefSys::metaData, &EntityMetaData::change_id>("change_id"),
};

constexpr auto V9_COLUMNS = joinColumns(
    SHARED_COLUMNS,
    std::array{C::plain<&CoordRefSys::showCRS>("show_crs"),
               C::plain<&CoordRefSys::metaData, &EntityMetaData::deprecated>("deprecated")});

constexpr auto COLUMNS = joinColumns(
    SHARED_COLUMNS,
    std::array{C::plain<&CoordRefSys::metaData, &EntityMetaData::deprecated>("deprecated"),
               C::plain<&CoordRefSys::showCRS>("show_crs")});

}  // namespace

CoordRefSys_DBMapper::CoordRefSys_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_coordinatereferencesystem", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<CoordRefSys>> CoordRefSys_DBMapper::columns() const
{
    if (schemaState() == V9Layout)
        return V9_COLUMNS;
    return COLUMNS;
}

}  // namespace Domain::EPSG
