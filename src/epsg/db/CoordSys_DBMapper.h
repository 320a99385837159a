#pragma once

// Rows of epsg_coordinatesystem: code, name, type by its EPSG name,
// dimension, metadata with remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordSys.h"

#include <string>

namespace Domain::EPSG {

class CoordSys_DBMapper : public EntityDBMapper<CoordSys> {
public:
    using EntityDBMapper<CoordSys>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordSys& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordSys& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
