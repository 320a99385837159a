#pragma once

// Rows of epsg_coordinateaxisname: code, name, description, metadata with
// remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordAxisName.h"

#include <string>

namespace Domain::EPSG {

class CoordAxisName_DBMapper : public ColumnDBMapper<CoordAxisName> {
public:
    CoordAxisName_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordAxisName>> columns() const override;
};

}  // namespace Domain::EPSG
