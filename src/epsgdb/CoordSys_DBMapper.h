#pragma once

// Rows of epsg_coordinatesystem: code, name, type by its EPSG name,
// dimension, metadata with remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordSys.h"

#include <string>

namespace Domain::EPSG {

class CoordSys_DBMapper : public ColumnDBMapper<CoordSys> {
public:
    CoordSys_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordSys>> columns() const override;
};

}  // namespace Domain::EPSG
