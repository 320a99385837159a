#pragma once

// Rows of epsg_coordoperationparam: code, name, description, metadata
// without remarks (the table has no remarks column).

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordOpParm.h"

#include <string>

namespace Domain::EPSG {

class CoordOpParm_DBMapper : public EntityDBMapper<CoordOpParm> {
public:
    using EntityDBMapper<CoordOpParm>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordOpParm& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordOpParm& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
