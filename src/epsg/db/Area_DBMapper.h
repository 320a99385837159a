#pragma once

// Rows of epsg_area of the version-9 layout: code, name, area of use, the
// bounds (south, north, west, east), polygon file, ISO codes, metadata with
// remarks. Areas are only read: insert and update return false.

#include "epsg/db/EntityDBMapper.h"
#include "epsg/model/Area.h"

#include <string>

namespace Domain::EPSG {

class Area_DBMapper : public EntityDBMapper<Area> {
public:
    using EntityDBMapper<Area>::EntityDBMapper;

    void readRow(const DB::SQLiteResult& row, Area& entity) const override;
};

}  // namespace Domain::EPSG
