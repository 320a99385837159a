#pragma once

// Rows of epsg_primemeridian: code, name, Greenwich longitude, unit code,
// metadata with remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/PrimeMeridian.h"

#include <string>

namespace Domain::EPSG {

class PrimeMeridian_DBMapper : public ColumnDBMapper<PrimeMeridian> {
public:
    PrimeMeridian_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<PrimeMeridian>> columns() const override;
};

}  // namespace Domain::EPSG
