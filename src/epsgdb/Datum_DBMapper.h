#pragma once

// Rows of epsg_datum in the layout of the schema state: 15 columns in the
// version-9 layout, 19 in the version-10 layout (no anchor_epoch) and 20 in
// the current one. The version-10 columns stand behind the metadata.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Datum.h"

#include <string>

namespace Domain::EPSG {

class Datum_DBMapper : public ColumnDBMapper<Datum> {
public:
    Datum_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Datum>> columns() const override;
    // Clears the fields the version-9 layout lacks.
    void readRow(const DB::SQLiteResult& row, Datum& entity) const override;
};

}  // namespace Domain::EPSG
