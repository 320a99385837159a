#include "epsgdb/DatumEnsembleMember_DBMapper.h"

namespace Domain::EPSG {

namespace {

using C = Columns<DatumEnsembleMember>;

constexpr std::array COLUMNS{
    C::plain<&DatumEnsembleMember::ensembleCode>("datum_ensemble_code"),
    C::plain<&DatumEnsembleMember::datumCode>("datum_code"),
    C::plain<&DatumEnsembleMember::sequence>("datum_sequence"),
};

}  // namespace

DatumEnsembleMember_DBMapper::DatumEnsembleMember_DBMapper(DB::SQLite& connection, int schemaState)
    : ColumnDBMapper(connection, schemaState, "epsg_datumensemblemember", Writes::InsertAndUpdate, 1)
{
}

std::span<const DB::TableColumn<DatumEnsembleMember>> DatumEnsembleMember_DBMapper::columns() const
{
    return COLUMNS;
}

}  // namespace Domain::EPSG
