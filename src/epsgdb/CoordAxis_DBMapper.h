#pragma once

// Rows of epsg_coordinateaxis: code, coordinate system code, axis name code,
// orientation, abbreviation, unit code, order; no metadata.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordAxis.h"

#include <string>

namespace Domain::EPSG {

class CoordAxis_DBMapper : public ColumnDBMapper<CoordAxis> {
public:
    CoordAxis_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordAxis>> columns() const override;
};

}  // namespace Domain::EPSG
