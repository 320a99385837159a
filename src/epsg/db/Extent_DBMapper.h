#pragma once

// Rows of epsg_extent: code, name, description, the bounding box (south, west,
// north, east), polygon file, ISO codes, vertical and temporal extent,
// metadata with remarks. iso_n_code is read and written as text although the
// column is declared INTEGER ("036" is stored as 36 and reads back as "36").

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Extent.h"

#include <string>

namespace Domain::EPSG {

class Extent_DBMapper : public EntityDBMapper<Extent> {
public:
    using EntityDBMapper<Extent>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Extent& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const Extent& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
