#pragma once

// Rows of epsg_ellipsoid: code, name, semi-major axis, unit code, inverse
// flattening, semi-minor axis, shape flag, metadata with remarks. A NULL
// inverse flattening or semi-minor axis reads as 0 (not given).

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Ellipsoid.h"

#include <string>

namespace Domain::EPSG {

class Ellipsoid_DBMapper : public ColumnDBMapper<Ellipsoid> {
public:
    Ellipsoid_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Ellipsoid>> columns() const override;
};

}  // namespace Domain::EPSG
