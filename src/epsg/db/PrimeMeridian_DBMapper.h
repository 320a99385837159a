#pragma once

// Rows of epsg_primemeridian: code, name, Greenwich longitude, unit code,
// metadata with remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/PrimeMeridian.h"

#include <string>

namespace Domain::EPSG {

class PrimeMeridian_DBMapper : public EntityDBMapper<PrimeMeridian> {
public:
    using EntityDBMapper<PrimeMeridian>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, PrimeMeridian& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const PrimeMeridian& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
