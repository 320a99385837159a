/*
 * Declares the mapper whose SQL texts and bindValues work as a pair: each placeholder is filled by
 * position.
 */
#pragma once

// Rows of epsg_coordinateaxisname: code, name, description, metadata with
// remarks.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordAxisName.h"

#include <string>

namespace Domain::EPSG {

class CoordAxisName_DBMapper : public EntityDBMapper<CoordAxisName> {
public:
    using EntityDBMapper<CoordAxisName>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordAxisName& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    // The forUpdate flag must match the statement used, since it decides where the code is bound.
    void bindValues(const CoordAxisName& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
