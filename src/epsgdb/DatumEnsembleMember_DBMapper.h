#pragma once

// Rows of epsg_datumensemblemember: ensemble code, member datum code,
// sequence; no metadata. The member's code is its datum code, by which an
// update finds the row.

#include "epsgdb/ColumnDBMapper.h"
#include "epsg/model/DatumEnsembleMember.h"

#include <string>

namespace Domain::EPSG {

class DatumEnsembleMember_DBMapper : public ColumnDBMapper<DatumEnsembleMember> {
public:
    DatumEnsembleMember_DBMapper(DB::SQLite& connection, int schemaState);

    std::span<const DB::TableColumn<DatumEnsembleMember>> columns() const override;
};

}  // namespace Domain::EPSG
