#pragma once

// Rows of epsg_datum in the layout of the schema state: 15 columns in the
// version-9 layout, 19 in the version-10 layout (no anchor_epoch) and 20 in
// the current one. The version-10 columns stand behind the metadata.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Datum.h"

#include <string>

namespace Domain::EPSG {

class Datum_DBMapper : public EntityDBMapper<Datum> {
public:
    using EntityDBMapper<Datum>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Datum& entity) const override;
    std::string updateSql() const override;
    std::string insertSql() const override;
    void bindValues(const Datum& entity, DB::SQLiteQuery& query, bool forUpdate) const override;
};

}  // namespace Domain::EPSG
