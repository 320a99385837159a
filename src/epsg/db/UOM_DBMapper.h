#pragma once

// Rows of epsg_unitofmeasure: code, name, unit type by its EPSG name, target
// unit code, factors b and c, metadata with remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/UOM.h"

#include <string>

namespace Domain::EPSG {

class UOM_DBMapper : public EntityDBMapper<UOM> {
public:
    using EntityDBMapper<UOM>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, UOM& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const UOM& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
