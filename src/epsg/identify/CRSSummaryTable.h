#pragma once

// Built-in summaries of the EPSG geographic 2D CRSs that a foreign geodetic
// definition (a name and an ellipsoid, no code) can be matched to, and the
// name aliases that lead to them.
//
// The summary table holds 642 rows: first the twelve CRSs on a datum
// ensemble (ascending code), then every other CRS in ASCII order of its
// name. The semi-major axis is in the ellipsoid's own unit (a foot unit for
// eight rows); the inverse flattening is a / (a - b) to 15 significant
// digits where the ellipsoid is defined by its two axes, 0 for the sphere.
// Rows of CRSs newer than the EPSG dataset the tables were generated from
// carry their code and name only, with zero axes, so nothing matches them.
//
// Both tables are constant-initialised and read-only: any thread may read
// them at any time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Domain::EPSG {

struct CRS_Summary {
    std::int32_t crsCode = 0;
    std::string_view crsName;
    std::int32_t datumCode = 0;
    std::string_view datumName;
    std::string_view realizationEpoch;  // empty in every row
    std::string_view publicationDate;   // as the dataset writes it; empty for ensembles
    double frameReferenceEpoch = 0.0;   // decimal year, 0 when the datum has none
    std::int32_t ellipsoidCode = 0;
    std::string_view ellipsoidName;
    double semiMajorAxis = 0.0;
    double inverseFlattening = 0.0;
};

struct CRS_Alias {
    std::string_view crsName;  // the name the alias stands for
    std::string_view alias;
};

inline constexpr std::size_t crsSummaryRowCount = 642;
inline constexpr std::size_t crsAliasRowCount = 190;

// Names are compared after every one of these characters is removed:
// blank, slash, backslash, hyphen-minus, underscore, apostrophe.
inline constexpr std::string_view crsNameStripChars = " /\\-_'";

extern const std::array<CRS_Summary, crsSummaryRowCount> crsSummaryTable;
extern const std::array<CRS_Alias, crsAliasRowCount> crsAliasTable;

}  // namespace Domain::EPSG
