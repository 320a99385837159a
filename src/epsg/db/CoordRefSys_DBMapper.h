#pragma once

// Rows of epsg_coordinatereferencesystem. The last two columns are
// deprecated and show_crs, in the opposite order in the version-9 layout;
// reading and writing follow the schema state.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/CoordRefSys.h"

#include <string>

namespace Domain::EPSG {

class CoordRefSys_DBMapper : public EntityDBMapper<CoordRefSys> {
public:
    using EntityDBMapper<CoordRefSys>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, CoordRefSys& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const CoordRefSys& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
