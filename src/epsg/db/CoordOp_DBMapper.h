#pragma once

// Rows of epsg_coordoperation. show_operation stands between change_id and
// deprecated, so the metadata columns are read and bound one by one.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordOp.h"

#include <string>

namespace Domain::EPSG {

class CoordOp_DBMapper : public EntityDBMapper<CoordOp> {
public:
    using EntityDBMapper<CoordOp>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordOp& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordOp& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
