#pragma once

// Rows of epsg_datumensemblemember: ensemble code, member datum code,
// sequence; no metadata. The member's code is its datum code, by which an
// update finds the row.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/DatumEnsembleMember.h"

#include <string>

namespace Domain::EPSG {

class DatumEnsembleMember_DBMapper : public EntityDBMapper<DatumEnsembleMember> {
public:
    using EntityDBMapper<DatumEnsembleMember>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, DatumEnsembleMember& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const DatumEnsembleMember& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
