#pragma once

// Rows of epsg_unitofmeasure: code, name, unit type by its EPSG name, target
// unit code, factors b and c, metadata with remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/UOM.h"

#include <string>

namespace Domain::EPSG {

class UOM_DBMapper : public ColumnDBMapper<UOM> {
public:
    UOM_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<UOM>> columns() const override;
};

}  // namespace Domain::EPSG
