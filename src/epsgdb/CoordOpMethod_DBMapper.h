#pragma once

// Rows of epsg_coordoperationmethod: code, name, reverse flag, formula,
// example, metadata with remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordOpMethod.h"

#include <string>

namespace Domain::EPSG {

class CoordOpMethod_DBMapper : public ColumnDBMapper<CoordOpMethod> {
public:
    CoordOpMethod_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordOpMethod>> columns() const override;
};

}  // namespace Domain::EPSG
