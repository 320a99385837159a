#pragma once

// Rows of epsg_scope: code, the scope text, metadata with remarks.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/Scope.h"

#include <string>

namespace Domain::EPSG {

class Scope_DBMapper : public ColumnDBMapper<Scope> {
public:
    Scope_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<Scope>> columns() const override;
};

}  // namespace Domain::EPSG
