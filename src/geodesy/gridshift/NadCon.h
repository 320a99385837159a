#pragma once

// NADCON grid shifts: geographic positions moved between two datums with
// pairs of binary grid files, the latitude shifts (".las") and the longitude
// shifts (".los", positive west) in arc-seconds at the nodes of a regular
// latitude/longitude grid.
//
// An object holds up to eight areas, each a pair of open grid files: either
// the pairs of the fixed area list found in one folder, or one named pair.
// A point is served by the first area whose grid holds it strictly inside,
// the shifts are interpolated bilinearly from the four nodes around it, and
// the inverse is found by iteration (at most 10 evaluations, 1e-9 degree).
// The grids are never loaded whole: a new cell reads its two rows of each
// file, and the coefficients of the last cell are cached.
//
// Every grid file is checked when it is opened: its header must describe at
// least a 2 x 2 grid (at most 10,000,000 rows and columns) with positive
// spacings, lying within latitudes -90 to 90 and longitudes -360 to 360, a
// record long enough for the header, and a file long enough for all its
// rows; the two files of a pair must have the same header.
//
// An object is used by one thread at a time.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Domain::EPSG {

// The header of one NADCON grid file, as read.
struct NadConHeader {
    bool read = false;
    std::string identification;  // 56 characters
    std::string program;         // 8 characters
    std::int32_t columnCount = 0;
    std::int32_t rowCount = 0;
    std::int32_t valueCount = 0;
    float firstLongitude = 0.0f;  // degrees, east positive
    float columnSpacing = 0.0f;
    float firstLatitude = 0.0f;
    float rowSpacing = 0.0f;
    float rotationAngle = 0.0f;
};

class NadCon {
public:
    static constexpr int SlotCount = 8;

    // Loads the areas of the fixed list ("conus", "hawaii", "prvi",
    // "stlrnc", "stgeorge", "stpaul", "alaska") whose pairs are found in
    // folder; ok when at least one was loaded. Missing files skip an area
    // silently; a file that cannot be opened or is not a valid grid sets
    // the last error text.
    NadCon(const std::string& folder, bool& ok);
    // Loads the one pair named by its two paths, shown as the .las file's
    // base name; ok when it was loaded, else the last error text says why.
    NadCon(const std::string& latitudePath, const std::string& longitudePath, bool& ok);
    ~NadCon();
    NadCon(const NadCon&) = delete;
    NadCon& operator=(const NadCon&) = delete;

    // Shifts latitude and longitude (radians) in place: direction 1
    // forward (the direction of the grid files), -1 inverse. False, with
    // both unchanged, outside every area, when the inverse does not
    // converge or when a grid value cannot be read.
    bool shift(double& latitude, double& longitude, int direction);

    const std::string& lastErrorText() const { return lastErrorText_; }
    // The display name of the area used by the last successful shift.
    const std::string& currentArea() const { return currentArea_; }
    int loadedAreaCount() const { return loadedAreaCount_; }
    std::string areaName(int slot) const;

    // The header of the grid file at path; read false, all zero, when the
    // file does not exist, is shorter than a header or its header does not
    // describe a grid (counts, spacings and limits as checked on opening).
    static NadConHeader readHeader(const std::string& path);
    // Grid limits in degrees rounded to 2 decimals.
    static double gridNorth(const NadConHeader& header);
    static double gridSouth(const NadConHeader& header);
    static double gridEast(const NadConHeader& header);
    static double gridWest(const NadConHeader& header);

private:
    struct Slot {
        std::string name;
        std::FILE* latitudeFile = nullptr;
        std::FILE* longitudeFile = nullptr;
        std::int64_t recordLength = 0;
        double dx = 0.0, dy = 0.0;
        double xMax = 0.0, xMin = 0.0, yMax = 0.0, yMin = 0.0;
        std::int32_t columnCount = 0;
        std::int32_t rowCount = 0;
    };

    // Loads one pair into the next free slot; reportMissing also reports
    // missing files and differing headers.
    void loadPair(const std::string& displayName, const std::string& latitudePath,
                  const std::string& longitudePath, bool reportMissing);
    // Opens one grid file and reads and checks its header; null with the
    // last error text set when it cannot be used.
    std::FILE* openGrid(const std::string& path, NadConHeader& header);
    bool forward(double& lat, double& lon, double& latShift, double& lonShift);
    bool inverse(double& lat, double& lon);
    // Four values of a cell: (row, column), (row, column + 1), (row + 1,
    // column), (row + 1, column + 1).
    static bool readCell(std::FILE* file, std::int64_t recordLength, int row, int column,
                         std::array<double, 4>& values);

    std::string lastErrorText_;
    std::string currentArea_;
    int loadedAreaCount_ = 0;
    std::array<Slot, SlotCount> slots_{};

    // The coefficients of the last cell interpolated.
    bool cacheValid_ = false;
    int cacheRow_ = -1, cacheColumn_ = -1, cacheSlot_ = -1;
    std::array<double, 4> latitudeCoefficients_{};
    std::array<double, 4> longitudeCoefficients_{};
};

}  // namespace Domain::EPSG
