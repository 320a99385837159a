#pragma once

// Rows of epsg_usage: code, object table name, object code, extent code and
// scope code; no metadata.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Usage.h"

#include <string>

namespace Domain::EPSG {

class Usage_DBMapper : public EntityDBMapper<Usage> {
public:
    using EntityDBMapper<Usage>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Usage& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const Usage& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
