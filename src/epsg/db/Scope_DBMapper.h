#pragma once

// Rows of epsg_scope: code, the scope text, metadata with remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Scope.h"

#include <string>

namespace Domain::EPSG {

class Scope_DBMapper : public EntityDBMapper<Scope> {
public:
    using EntityDBMapper<Scope>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Scope& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const Scope& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
