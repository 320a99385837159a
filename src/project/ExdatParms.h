#pragma once

// The description of one external data file (survey perimeter, line file,
// node file, ...): where it is and how its records are laid out. The
// project file stores each stored field under the owning parameter's key
// prefix; the reading of the file itself belongs to the import layer.

#include <cstdint>
#include <string>
#include <vector>

namespace App {
class IniSettings;
}

namespace Domain {

// What a data file holds (ExdatParms::Type).
enum class ExdatType : std::int32_t {
    ValueSeries = 0,  // a data value per record, by time or shot point
    Coordinates = 1,  // points
    NamedLines = 2,   // points of lines, each record naming its line
    XYZ = 3,          // easting, northing, depth, optional tidal reduction
};

// Types 1 and 2, whose letters x, y, d, m, s, h stand for coordinates.
bool isCoordinateType(std::int32_t type);

struct ExdatParms {
    std::int32_t Type = 0;  // an ExdatType value; set by the owning record
    std::string DataFilePath;
    std::string Format;  // letter format of the records
    bool Delimited = false;
    std::string Delimiter = ",";  // a tab is a real tab character here
    std::int32_t StartRecord = 1;
    bool ColonAsDelimiter = false;
    bool PolylineEndpointsOnly = true;
    // Attribute names read from a shapefile's table.
    std::string SHPDBLineNameField = "LineName";
    std::string SHPDBFSPField = "FSP";
    std::string SHPDBLSPField = "LSP";
    std::string SHPDBSPField = "SP";
    // Decimals of written eastings and northings, set by the writer's width
    // fitting: neither stored nor compared.
    std::int32_t Decimals = 0;
    // For a coordinate file: its records carry a line name (n) / the letter
    // p is a point number rather than a shot point. Not stored.
    bool WithLineNames = false;
    bool WithPointNumbers = false;

    ExdatParms() = default;

    bool isSet() const { return !DataFilePath.empty(); }

    // Appends the data file, a shapefile with its companion files; nothing
    // when no file is set.
    void collectFiles(std::vector<std::string>& paths) const;

    // Every field but Decimals; texts compared exactly.
    bool operator==(const ExdatParms& other) const;
};

// Writes the description into a section of an INI file (keys "Type" to
// "SHPDBSPField"); nothing when the file cannot be opened or written.
void saveExdatParms(const std::string& iniPath, const std::string& section, const ExdatParms& parms);
// The key writer behind saveExdatParms.
void writeExdatParmsKeys(App::IniSettings& ini, const std::string& section, const ExdatParms& parms);

}  // namespace Domain
