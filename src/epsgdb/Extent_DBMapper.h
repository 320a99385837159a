#pragma once

// Rows of epsg_extent: code, name, description, the bounding box (south, west,
// north, east), polygon file, ISO codes, vertical and temporal extent,
// metadata with remarks. iso_n_code is read and written as text although the
// column is declared INTEGER ("036" is stored as 36 and reads back as "36").

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Extent.h"

#include <string>

namespace Domain::EPSG {

class Extent_DBMapper : public ColumnDBMapper<Extent> {
public:
    Extent_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Extent>> columns() const override;
};

}  // namespace Domain::EPSG
