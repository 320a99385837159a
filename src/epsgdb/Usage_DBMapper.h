#pragma once

// Rows of epsg_usage: code, object table name, object code, extent code and
// scope code; no metadata.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Usage.h"

#include <string>

namespace Domain::EPSG {

class Usage_DBMapper : public ColumnDBMapper<Usage> {
public:
    Usage_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Usage>> columns() const override;
};

}  // namespace Domain::EPSG
