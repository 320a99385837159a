/*
 * Maps ensemble members to epsg_datumensemblemember rows, where the order of the bound values
 * differs between insert and update.
 */
#include "epsg/db/DatumEnsembleMember_DBMapper.h"

namespace Domain::EPSG {

void DatumEnsembleMember_DBMapper::readRow(const DB::SQLiteResult& row,
                                           DatumEnsembleMember& entity) const
{
    row.getInt(0, entity.ensembleCode);
    row.getInt(1, entity.datumCode);
    row.getInt(2, entity.sequence);
}

std::string DatumEnsembleMember_DBMapper::updateSql() const
{
    return std::string("update epsg_datumensemblemember set ") + "datum_ensemble_code = ?, "
           + "datum_sequence = ? " + "where datum_code = ? ;";
}

std::string DatumEnsembleMember_DBMapper::insertSql() const
{
    return "insert into epsg_datumensemblemember values (?,?,?);";
}

void DatumEnsembleMember_DBMapper::bindValues(const DatumEnsembleMember& entity,
                                              DB::SQLiteQuery& query, bool forUpdate) const
{
    query.bindInt(entity.ensembleCode);
    // The datum code is the key of the update, so it moves behind the sequence. A member with
    // ensemble 10, datum 20 and sequence 3 binds 10, 3, 20 for an update and 10, 20, 3 for an
    // insert.
    if (forUpdate) {
        query.bindInt(entity.sequence);
        query.bindInt(entity.datumCode);
    } else {
        query.bindInt(entity.datumCode);
        query.bindInt(entity.sequence);
    }
}

}  // namespace Domain::EPSG
