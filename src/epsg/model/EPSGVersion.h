#pragma once

// The releases of the EPSG geodetic dataset: each version text as the
// dataset names it ("6.2.1", "8.2a", "12.047") with its release day.
//
// The table runs in release order, oldest first, which is not version
// order ("6.02" of 2001 stands before "5.3" of 2002); every version text
// occurs once. It is constant data, initialised at compile time, so any
// thread may read it at any time.

#include <array>
#include <cstddef>
#include <string_view>

#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

struct EPSGVersion {
    std::string_view version;
    TDateTime releaseDate;  // the release day at midnight
};

inline constexpr std::size_t EPSG_VERSION_COUNT = 377;

// "1.0" (1994-06-01) to "12.047" (2026-01-06).
extern const std::array<EPSGVersion, EPSG_VERSION_COUNT> epsgVersionTable;

}  // namespace Domain::EPSG
