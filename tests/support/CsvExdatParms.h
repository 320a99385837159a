#pragma once

// The description of a comma-delimited coordinate file, as the tests give
// their perimeter, line and node files.

#include "project/ExdatParms.h"

#include <cstdint>
#include <string>

namespace TestSupport {

inline Domain::ExdatParms csvParms(const std::string& path, const std::string& format, std::int32_t type)
{
    Domain::ExdatParms parms;
    parms.Type = type;
    parms.DataFilePath = path;
    parms.Format = format;
    parms.Delimited = true;
    parms.Delimiter = ",";
    return parms;
}

}  // namespace TestSupport
