#pragma once

// Rows of epsg_coordinatereferencesystem. The last two columns are
// deprecated and show_crs, in the opposite order in the version-9 layout;
// reading and writing follow the schema state.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordRefSys.h"

#include <string>

namespace Domain::EPSG {

class CoordRefSys_DBMapper : public ColumnDBMapper<CoordRefSys> {
public:
    CoordRefSys_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordRefSys>> columns() const override;
};

}  // namespace Domain::EPSG
