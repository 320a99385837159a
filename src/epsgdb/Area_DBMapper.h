#pragma once

// Rows of epsg_area of the version-9 layout: code, name, area of use, the
// bounds (south, north, west, east), polygon file, ISO codes, metadata with
// remarks. Areas are only read: insert and update return false.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Area.h"

#include <string>

namespace Domain::EPSG {

class Area_DBMapper : public ColumnDBMapper<Area> {
public:
    Area_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Area>> columns() const override;
};

}  // namespace Domain::EPSG
