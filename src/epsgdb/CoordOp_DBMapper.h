#pragma once

// Rows of epsg_coordoperation. show_operation stands between change_id and
// deprecated, so the metadata columns are read and bound one by one.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordOp.h"

#include <string>

namespace Domain::EPSG {

class CoordOp_DBMapper : public ColumnDBMapper<CoordOp> {
public:
    CoordOp_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordOp>> columns() const override;
};

}  // namespace Domain::EPSG
