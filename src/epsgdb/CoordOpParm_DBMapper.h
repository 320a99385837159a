#pragma once

// Rows of epsg_coordoperationparam: code, name, description, metadata
// without remarks (the table has no remarks column).

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordOpParm.h"

#include <string>

namespace Domain::EPSG {

class CoordOpParm_DBMapper : public ColumnDBMapper<CoordOpParm> {
public:
    CoordOpParm_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordOpParm>> columns() const override;
};

}  // namespace Domain::EPSG
