#pragma once

// Parameter values. Rows are read from the data access's join of
// epsg_coordoperationparamvalue with the parameter usages: parameter code,
// operation code, method code, value, file reference, unit code and the
// usage's param_sign_reversal ("Yes" is true, compared with case). Values are
// written in table order: operation code, method code, parameter code,
// value, file reference, unit code; they are never updated.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordOpParmVal.h"

#include <string>

namespace Domain::EPSG {

class CoordOpParmVal_DBMapper : public EntityDBMapper<CoordOpParmVal> {
public:
    using EntityDBMapper<CoordOpParmVal>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordOpParmVal& entity) const override;
    std::string insertSql() const override;
    // Binds nothing when forUpdate.
    void bindValues(const CoordOpParmVal& entity, DB::SQLiteQuery& query,
                    bool forUpdate) const override;
};

}  // namespace Domain::EPSG
