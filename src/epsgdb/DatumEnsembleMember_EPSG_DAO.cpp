#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"

#include "epsgdb/DatumEnsembleMember_DBMapper.h"

#include <string>

namespace Domain::EPSG {

DatumEnsembleMember_EPSG_DAO::DatumEnsembleMember_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<DatumEnsembleMember>(
          connection, "epsg_datumensemblemember", "datum_code", "", "", false, 50000,
          std::make_unique<DatumEnsembleMember_DBMapper>(connection, schemaState))
{
    setSortColumn("datum_sequence");
}

std::vector<DatumEnsembleMember*> DatumEnsembleMember_EPSG_DAO::membersOf(std::int32_t ensembleCode)
{
    std::vector<DatumEnsembleMember*> members;
    getAll(members, FilterFieldByCode("datum_ensemble_code", ensembleCode));
    return members;
}

bool DatumEnsembleMember_EPSG_DAO::hasMembers(std::int32_t ensembleCode)
{
    return connection().executeScalarInt64("select count(*) from " + tableName() +
                                           " where datum_ensemble_code = " + std::to_string(ensembleCode)) > 0;
}

}  // namespace Domain::EPSG
