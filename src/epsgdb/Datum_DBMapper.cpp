#include "epsgdb/Datum_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<Datum>;

constexpr auto V9_COLUMNS = joinColumns(std::array{
    C::plain<&Datum::code>("datum_code"),
    C::plain<&Datum::name>("datum_name"),
    C::text<datumTypeName, datumTypeFromName, &Datum::datumType>("datum_type"),
    C::plain<&Datum::originDescription>("origin_description"),
    C::plain<&Datum::realizationEpoch>("realization_epoch"),
    C::plain<&Datum::ellipsoidCode>("ellipsoid_code"),
    C::plain<&Datum::primeMeridianCode>("prime_meridian_code"),
    C::plain<&Datum::areaOfUseCode>("area_of_use_code"),
    C::plain<&Datum::scope>("datum_scope"),
}, metaDataColumns<Datum, true>());

// The version-10 layout adds four columns behind the metadata, the current
// one the anchor epoch.
constexpr auto V10_COLUMNS = joinColumns(
    V9_COLUMNS, std::array{C::plain<&Datum::conventionalRSCode>("conventional_rs_code"),
                           C::plain<&Datum::publicationDate>("publication_date"),
                           C::plain<&Datum::frameReferenceEpoch>("frame_reference_epoch"),
                           C::plain<&Datum::realizationMethodCode>("realization_method_code")});

constexpr auto COLUMNS =
    joinColumns(V10_COLUMNS, std::array{C::plain<&Datum::anchorEpoch>("anchor_epoch")});

}  // namespace

Datum_DBMapper::Datum_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_datum", Writes::InsertAndUpdate)
{
}

std::span<const DB::TableColumn<Datum>> Datum_DBMapper::columns() const
{
    if (schemaState() == V9Layout)
        return V9_COLUMNS;
    if (schemaState() == V10Layout)
        return V10_COLUMNS;
    return COLUMNS;
}

void Datum_DBMapper::readRow(const DB::SQLiteResult& row, Datum& entity) const
{
    ColumnDBMapper::readRow(row, entity);
    // The version-10 layout has no anchor epoch: the entity keeps its own.
    if (schemaState() == V9Layout) {
        entity.conventionalRSCode = 0;
        entity.publicationDate.clear();
        entity.frameReferenceEpoch = 0.0;
        entity.realizationMethodCode = 0;
        entity.anchorEpoch = 0.0;
    }
}

}  // namespace Domain::EPSG
