#pragma once

// Parameter values, in table order: operation code, method code, parameter
// code, value, file reference, unit code. Rows are read from the data
// access's join of epsg_coordoperationparamvalue with the parameter usages,
// which adds the usage's param_sign_reversal ("Yes" is true, compared with
// case); only the table's own six columns are written, and never updated.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/CoordOpParmVal.h"

#include <string>

namespace Domain::EPSG {

class CoordOpParmVal_DBMapper : public ColumnDBMapper<CoordOpParmVal> {
public:
    CoordOpParmVal_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<CoordOpParmVal>> columns() const override;
    std::size_t writtenColumns() const override;
};

}  // namespace Domain::EPSG
