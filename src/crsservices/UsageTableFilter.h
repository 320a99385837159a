#pragma once

// The usage rows (epsg_usage) of one CRS, operation or datum.

#include "epsgdb/Filter.h"

#include <string>

namespace Domain::EPSG {

inline const std::string kCRSTable = "epsg_coordinatereferencesystem";
inline const std::string kCoordOpTable = "epsg_coordoperation";
inline const std::string kDatumTable = "epsg_datum";

// The table is one of the three names above, never outside text.
class UsageTableFilter : public Filter {
public:
    UsageTableFilter(const std::string& table, int code)
        : Filter(true, "object_table_name='" + table + "' and object_code=" + std::to_string(code))
    {
    }
};

}  // namespace Domain::EPSG
