#pragma once

// Rows of epsg_coordoperationmethod: code, name, reverse flag, formula,
// example, metadata with remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordOpMethod.h"

#include <string>

namespace Domain::EPSG {

class CoordOpMethod_DBMapper : public EntityDBMapper<CoordOpMethod> {
public:
    using EntityDBMapper<CoordOpMethod>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordOpMethod& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordOpMethod& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
