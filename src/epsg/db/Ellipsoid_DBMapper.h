#pragma once

// Rows of epsg_ellipsoid: code, name, semi-major axis, unit code, inverse
// flattening, semi-minor axis, shape flag, metadata with remarks. A NULL
// inverse flattening or semi-minor axis reads as 0 (not given).

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Ellipsoid.h"

#include <string>

namespace Domain::EPSG {

class Ellipsoid_DBMapper : public EntityDBMapper<Ellipsoid> {
public:
    using EntityDBMapper<Ellipsoid>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Ellipsoid& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const Ellipsoid& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
