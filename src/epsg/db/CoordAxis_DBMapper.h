#pragma once

// Rows of epsg_coordinateaxis: code, coordinate system code, axis name code,
// orientation, abbreviation, unit code, order; no metadata.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordAxis.h"

#include <string>

namespace Domain::EPSG {

class CoordAxis_DBMapper : public EntityDBMapper<CoordAxis> {
public:
    using EntityDBMapper<CoordAxis>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordAxis& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordAxis& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
