#pragma once

// The description of one external data file (survey perimeter, line file,
// node file, ...): where it is and how its records are laid out. The
// project file stores each stored field under the owning parameter's key
// prefix; the reading of the file itself belongs to the import layer.

#include <cstdint>
#include <string>
#include <vector>

namespace Domain {

struct ExdatParms {
    // What the file holds: 0 data tagged by time or SP number, 1
    // easting/northing coordinates, 2 line data (line name or number, first
    // SP, coordinates), 3 depth data. Set by the owning record, not stored.
    std::int32_t Type = 0;
    std::string DataFilePath;
    std::string Format;  // letter format of the records
    bool Delimited = false;
    std::string Delimiter = ",";
    std::int32_t StartRecord = 1;
    bool ColonAsDelimiter = false;
    bool PolylineEndpointsOnly = true;
    // Attribute names read from a shapefile's table.
    std::string SHPDBLineNameField = "LineName";
    std::string SHPDBFSPField = "FSP";
    std::string SHPDBLSPField = "LSP";
    std::string SHPDBSPField = "SP";
    // Used by the data-file dialog only: neither stored nor compared.
    std::int32_t DialogTag = 0;
    // For a coordinate file: its records carry a line name / a point
    // number. Not stored.
    bool UsingLineName = false;
    bool UsingPointNumber = false;

    ExdatParms() = default;

    bool isSet() const { return !DataFilePath.empty(); }

    // Appends the data file, a shapefile with its companion files; nothing
    // when no file is set.
    void collectFiles(std::vector<std::string>& paths) const;

    // Every field but DialogTag; texts compared exactly.
    bool operator==(const ExdatParms& other) const;
};

}  // namespace Domain
