/*
 * Turns NADCON grid files into datum shifts in two stages. Loading opens a latitude and a
 * longitude file per area, checks both headers and fills the next slot, so the order of loading
 * decides which area wins where grids overlap. Shifting goes from shift(), which converts radians
 * to degrees, to forward(), which picks a slot, reads or reuses a cell and interpolates; inverse()
 * runs forward() repeatedly until it lands on the target. These calls share the open files, the
 * cell cache and the current area name.
 */
#include "geodesy/gridshift/NadCon.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"

namespace Domain::EPSG {

namespace {

constexpr double kInverseTolerance = 1e-9;  // degrees
constexpr int kMaxInverseEvaluations = 10;
// The fields cut out by parseHeader() add up to this: 56 + 8 characters, three 4-byte integers and
// five 4-byte floats, 64 + 12 + 20 = 96.
constexpr int kHeaderBytes = 96;
// The header must fit into the first record of 4 x (columns + 1) bytes.
constexpr std::int32_t kMinColumns = kHeaderBytes / 4 - 1;
constexpr std::int32_t kMaxColumns = 10'000'000;
constexpr std::int32_t kMaxRows = 10'000'000;
// Grid limits in degrees: latitudes on the Earth, longitudes within one
// turn either way (Alaska's grid starts west of -180).
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 360.0;

struct Area {
    const char* baseName;
    const char* displayName;
};

// The order here is the search order of forward(), so a point inside two grids goes to the earlier
// entry. The blank entry trims to an empty base name, which the folder constructor passes over.
constexpr Area kAreas[NadCon::SlotCount] = {
    {"conus", "Conus"},          {"hawaii", "Hawaii"},       {"prvi", "P.R. and V.I."},
    {"stlrnc", "St. Laurence I."}, {"stgeorge", "St. George I."}, {"stpaul", "St. Paul I."},
    {"alaska", "Alaska"},        {" ", " "},
};

// Builds the value from its bytes, lowest first, whatever the byte order of the machine: bytes 1,
// 2, 0, 0 give 1 + 2 x 256 = 513.
std::int32_t int32At(const unsigned char* p)
{
    const std::uint32_t v = static_cast<std::uint32_t>(p[0])
        | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16)
        | (static_cast<std::uint32_t>(p[3]) << 24);
    std::int32_t result = 0;
    std::memcpy(&result, &v, 4);
    return result;
}

float float32At(const unsigned char* p)
{
    const std::int32_t bits = int32At(p);
    float result = 0.0f;
    std::memcpy(&result, &bits, 4);
    return result;
}

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Exact comparison, floats included: a slot keeps one set of counts, spacings and origin for both
// files, so a cell index must mean the same node in each. A NaN rotation angle equals nothing,
// itself included, and makes the pair differ.
bool sameHeader(const NadConHeader& a, const NadConHeader& b)
{
    return a.columnCount == b.columnCount && a.rowCount == b.rowCount
        && a.valueCount == b.valueCount && a.firstLongitude == b.firstLongitude
        && a.columnSpacing == b.columnSpacing && a.firstLatitude == b.firstLatitude
        && a.rowSpacing == b.rowSpacing && a.rotationAngle == b.rotationAngle;
}

// The far edge of a grid along one axis: first + (count - 1) x spacing, in
// double, whatever the count.
double farEdge(float first, std::int32_t count, float spacing)
{
    return first + (static_cast<double>(count) - 1.0) * static_cast<double>(spacing);
}

// Rows are located from the header: its counts, spacings and limits must
// describe a grid on the Earth before any of them is used.
bool headerDescribesAGrid(const NadConHeader& h)
{
    // A cell spans two rows, hence the minimum of 2. With 23 columns a record has 4 x 24 = 96
    // bytes, just enough for the header.
    if (h.columnCount < kMinColumns || h.columnCount > kMaxColumns || h.rowCount < 2 || h.rowCount > kMaxRows)
        return false;
    if (!std::isfinite(h.columnSpacing) || !(h.columnSpacing > 0.0f) || !std::isfinite(h.rowSpacing)
        || !(h.rowSpacing > 0.0f))
        return false;
    const double south = h.firstLatitude;
    const double north = farEdge(h.firstLatitude, h.rowCount, h.rowSpacing);
    const double west = h.firstLongitude;
    const double east = farEdge(h.firstLongitude, h.columnCount, h.columnSpacing);
    // The far edges need no finiteness test of their own: an infinite or NaN edge fails its <=
    // comparison.
    return std::isfinite(south) && std::isfinite(west) && south >= -kMaxLatitude && north <= kMaxLatitude
        && west >= -kMaxLongitude && east <= kMaxLongitude;
}

NadConHeader parseHeader(const unsigned char* bytes)
{
    NadConHeader h;
    h.read = true;
    h.identification.assign(reinterpret_cast<const char*>(bytes), 56);
    h.program.assign(reinterpret_cast<const char*>(bytes + 56), 8);
    h.columnCount = int32At(bytes + 64);
    h.rowCount = int32At(bytes + 68);
    h.valueCount = int32At(bytes + 72);
    h.firstLongitude = float32At(bytes + 76);
    h.columnSpacing = float32At(bytes + 80);
    h.firstLatitude = float32At(bytes + 84);
    h.rowSpacing = float32At(bytes + 88);
    h.rotationAngle = float32At(bytes + 92);
    return h;
}

}  // namespace

NadCon::NadCon(const std::string& folder, bool& ok)
{
    for (const Area& area : kAreas) {
        const std::string base = trimmed(area.baseName);
        if (base.empty())
            continue;
        loadPair(area.displayName, folder + "/" + base + ".las", folder + "/" + base + ".los",
                 false);
    }
    ok = loadedAreaCount_ > 0;
}

NadCon::NadCon(const std::string& latitudePath, const std::string& longitudePath, bool& ok)
{
    loadPair(std::filesystem::path(latitudePath).stem().string(), latitudePath, longitudePath,
             true);
    ok = loadedAreaCount_ > 0;
}

NadCon::~NadCon()
{
    for (Slot& slot : slots_) {
        if (slot.latitudeFile != nullptr)
            std::fclose(slot.latitudeFile);
        if (slot.longitudeFile != nullptr)
            std::fclose(slot.longitudeFile);
    }
}

std::string NadCon::areaName(int slot) const
{
    if (slot < 0 || slot >= loadedAreaCount_)
        return {};
    return slots_[static_cast<std::size_t>(slot)].name;
}

// The order inside matters: setvbuf() is allowed only before the first operation on the stream,
// and the size is known only after the seek to the end. The caller owns the returned handle, whose
// position does not matter because readCell() seeks from the start.
std::FILE* NadCon::openGrid(const std::string& path, NadConHeader& header)
{
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        lastErrorText_ = errno != 0 ? "File: " + path + " - " + std::strerror(errno)
                                    : "Unable to access file - " + path;
        return nullptr;
    }
    // A new cell reads a few bytes of two rows: no stream buffer, so every
    // read sees the file as it is.
    std::setvbuf(file, nullptr, _IONBF, 0);
    unsigned char bytes[kHeaderBytes];
    // Stays -1 when the file is shorter than a header or cannot be measured; the header is then
    // not parsed, and the && chain below stops before looking at it.
    std::int64_t size = -1;
    if (std::fread(bytes, 1, kHeaderBytes, file) == static_cast<std::size_t>(kHeaderBytes)
        && fseeko(file, 0, SEEK_END) == 0)
        size = ftello(file);
    if (size >= 0)
        header = parseHeader(bytes);
    // Refuse a header that does not describe a grid, or not this file.
    const bool valid = size >= 0 && headerDescribesAGrid(header)
        && (static_cast<std::int64_t>(header.rowCount) + 1) * 4
                * (static_cast<std::int64_t>(header.columnCount) + 1)
            <= size;
    // The size test counts the header record plus one record per row: 2 rows of 23 columns need (2
    // + 1) x 96 = 288 bytes. A longer file is accepted.
    if (!valid) {
        std::fclose(file);
        lastErrorText_ = "Invalid NADCON grid file - " + path;
        return nullptr;
    }
    return file;
}

// Nothing is stored until both files are open and agree, so each early return closes what had been
// opened and leaves the slots as they were. Once assigned to a slot, the handles are closed by the
// destructor.
void NadCon::loadPair(const std::string& displayName, const std::string& latitudePath,
                      const std::string& longitudePath, bool reportMissing)
{
    if (loadedAreaCount_ >= SlotCount)
        return;
    if (!fileExists(latitudePath)) {
        if (reportMissing)
            lastErrorText_ = "File not found - " + latitudePath;
        return;
    }
    NadConHeader latitudeHeader;
    std::FILE* latitudeFile = openGrid(latitudePath, latitudeHeader);
    if (latitudeFile == nullptr)
        return;
    if (!fileExists(longitudePath)) {
        std::fclose(latitudeFile);
        if (reportMissing)
            lastErrorText_ = "File not found - " + longitudePath;
        return;
    }
    NadConHeader longitudeHeader;
    std::FILE* longitudeFile = openGrid(longitudePath, longitudeHeader);
    if (longitudeFile == nullptr) {
        std::fclose(latitudeFile);
        return;
    }
    if (!sameHeader(latitudeHeader, longitudeHeader)) {
        std::fclose(latitudeFile);
        std::fclose(longitudeFile);
        if (reportMissing)
            lastErrorText_ = "Grid headers differ - " + latitudePath + ", " + longitudePath;
        return;
    }
    // Taking the slot and raising the count together keeps the loaded slots contiguous from 0,
    // which forward() and areaName() rely on.
    Slot& slot = slots_[static_cast<std::size_t>(loadedAreaCount_++)];
    slot.name = displayName.substr(0, 15);
    slot.latitudeFile = latitudeFile;
    slot.longitudeFile = longitudeFile;
    slot.columnCount = latitudeHeader.columnCount;
    slot.rowCount = latitudeHeader.rowCount;
    slot.recordLength = 4 * (static_cast<std::int64_t>(latitudeHeader.columnCount) + 1);
    slot.dx = std::fabs(latitudeHeader.columnSpacing);
    slot.dy = std::fabs(latitudeHeader.rowSpacing);
    slot.xMin = latitudeHeader.firstLongitude;
    slot.yMin = latitudeHeader.firstLatitude;
    slot.xMax = farEdge(latitudeHeader.firstLongitude, latitudeHeader.columnCount,
                        latitudeHeader.columnSpacing);
    slot.yMax = farEdge(latitudeHeader.firstLatitude, latitudeHeader.rowCount,
                        latitudeHeader.rowSpacing);
}

// Record 0 is the header, so grid row 0 is record 1: with 404-byte records (100 columns), row 2,
// column 5 starts at (2 + 1) x 404 + 4 + 20 = 1236. Row and column must be at least one short of
// the last, as the next of each is read too.
bool NadCon::readCell(std::FILE* file, std::int64_t recordLength, int row, int column,
                      std::array<double, 4>& values)
{
    for (int r = 0; r < 2; ++r) {
        // Each row record starts with a word that is skipped.
        const std::int64_t offset =
            (row + r + 1) * recordLength + 4 + 4 * static_cast<std::int64_t>(column);
        unsigned char bytes[8];
        if (fseeko(file, offset, SEEK_SET) != 0 || std::fread(bytes, 1, 8, file) != 8)
            return false;
        values[static_cast<std::size_t>(r * 2)] = float32At(bytes);
        values[static_cast<std::size_t>(r * 2 + 1)] = float32At(bytes + 4);
    }
    return true;
}

bool NadCon::forward(double& lat, double& lon, double& latShift, double& lonShift)
{
    int slotIndex = -1;
    for (int i = 0; i < loadedAreaCount_; ++i) {
        const Slot& s = slots_[static_cast<std::size_t>(i)];
        if (s.xMin < lon && lon < s.xMax && s.yMin < lat && lat < s.yMax) {
            slotIndex = i;
            break;
        }
    }
    if (slotIndex < 0)
        return false;
    const Slot& s = slots_[static_cast<std::size_t>(slotIndex)];
    // Positions in cells from the first node, both above 0 here, so the casts to int round down.
    // With xMin = -125, dx = 0.25 and lon = -124.4, x is 2.4: column 2 and fraction u = 0.4.
    const double x = (lon - s.xMin) / s.dx;
    const double y = (lat - s.yMin) / s.dy;
    // Inside the grid the cell is at most the last one; rounding at the far
    // edge must not step past it.
    const int k = std::min(static_cast<int>(x), s.columnCount - 2);
    const int j = std::min(static_cast<int>(y), s.rowCount - 2);

    if (!cacheValid_ || cacheRow_ != j || cacheColumn_ != k || cacheSlot_ != slotIndex) {
        // Cleared before reading, so after a failed read no cell counts as cached and the next
        // call goes back to the files.
        cacheValid_ = false;
        std::array<double, 4> latValues{};
        std::array<double, 4> lonValues{};
        if (!readCell(s.latitudeFile, s.recordLength, j, k, latValues)
            || !readCell(s.longitudeFile, s.recordLength, j, k, lonValues))
            return false;
        // t1 = (j, k), t3 = (j, k + 1), t2 = (j + 1, k), t4 = (j + 1, k + 1).
        const auto coefficients = [](const std::array<double, 4>& t, std::array<double, 4>& c) {
            // t3 is the neighbour one column on and t2 the one a row on. Corners t1 = 1, t3 = 3,
            // t2 = 2 and t4 = 6 give c = {1, 2, 1, 2}; in the middle of the cell that is 1 + 1 +
            // 0.5 + 0.5 = 3, the mean of the four.
            const double t1 = t[0], t3 = t[1], t2 = t[2], t4 = t[3];
            c = {t1, t3 - t1, t2 - t1, t4 - t3 - t2 + t1};
        };
        coefficients(latValues, latitudeCoefficients_);
        coefficients(lonValues, longitudeCoefficients_);
        cacheRow_ = j;
        cacheColumn_ = k;
        cacheSlot_ = slotIndex;
        cacheValid_ = true;
    }
    const double u = x - k;
    const double v = y - j;
    const auto evaluate = [&](const std::array<double, 4>& c) {
        return c[0] + c[1] * u + c[2] * v + c[3] * u * v;
    };
    latShift = evaluate(latitudeCoefficients_);
    lonShift = evaluate(longitudeCoefficients_);
    // The longitude shift counts positive west while lon counts positive east, so it is
    // subtracted: a shift of 3.6 arc-seconds moves lon by -0.001 degree.
    const double newLat = lat + latShift / 3600.0;
    const double newLon = lon - lonShift / 3600.0;
    if (!std::isfinite(newLat) || !std::isfinite(newLon))
        return false;
    lat = newLat;
    lon = newLon;
    currentArea_ = s.name;
    return true;
}

// Looks for the point that forward() carries onto the target, correcting the estimate by the
// remaining miss. The first estimate is the target itself, and the search fails as soon as an
// estimate lies outside the loaded areas.
bool NadCon::inverse(double& lat, double& lon)
{
    const double targetLat = lat;
    const double targetLon = lon;
    double estimateLat = targetLat;
    double estimateLon = targetLon;
    for (int evaluation = 0; evaluation < kMaxInverseEvaluations; ++evaluation) {
        double fLat = estimateLat;
        double fLon = estimateLon;
        double latShift = 0.0, lonShift = 0.0;
        if (!forward(fLat, fLon, latShift, lonShift))
            return false;
        // The test comes before the correction, so the estimate returned is the one just verified,
        // and a correction made in the tenth round is not tried.
        const double dLat = targetLat - fLat;
        const double dLon = targetLon - fLon;
        if (std::fabs(dLat) <= kInverseTolerance && std::fabs(dLon) <= kInverseTolerance) {
            lat = estimateLat;
            lon = estimateLon;
            return true;
        }
        // While the estimate is still the target, undoing the shift equals subtracting the miss:
        // with a latitude shift of 3.6, fLat is target + 0.001 and the new estimate target -
        // 0.001. Later rounds correct the moved estimate instead.
        if (evaluation == 0) {
            if (std::fabs(dLon) > kInverseTolerance)
                estimateLon = targetLon + lonShift / 3600.0;
            if (std::fabs(dLat) > kInverseTolerance)
                estimateLat = targetLat - latShift / 3600.0;
        } else {
            if (std::fabs(dLon) > kInverseTolerance)
                estimateLon -= fLon - targetLon;
            if (std::fabs(dLat) > kInverseTolerance)
                estimateLat -= fLat - targetLat;
        }
    }
    return false;
}

// Works on local copies in degrees and writes both arguments last. A direction other than 1 or -1
// leaves ok false.
bool NadCon::shift(double& latitude, double& longitude, int direction)
{
    double lat = latitude * RAD_TO_DEG;
    double lon = longitude * RAD_TO_DEG;
    bool ok = false;
    if (direction == 1) {
        double latShift = 0.0, lonShift = 0.0;
        ok = forward(lat, lon, latShift, lonShift);
    } else if (direction == -1) {
        ok = inverse(lat, lon);
    }
    if (!ok)
        return false;
    const double newLatitude = lat * DEG_TO_RAD;
    const double newLongitude = lon * DEG_TO_RAD;
    if (!std::isfinite(newLatitude) || !std::isfinite(newLongitude))
        return false;
    latitude = newLatitude;
    longitude = newLongitude;
    return true;
}

// Needs no loaded area and sets no error text. Unlike openGrid() it does not compare the file's
// length with its rows, so a header accepted here does not mean that the file will load.
NadConHeader NadCon::readHeader(const std::string& path)
{
    NadConHeader header;
    if (!fileExists(path))
        return header;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return header;
    unsigned char bytes[kHeaderBytes];
    if (std::fread(bytes, 1, kHeaderBytes, file) == static_cast<std::size_t>(kHeaderBytes))
        header = parseHeader(bytes);
    std::fclose(file);
    if (header.read && !headerDescribesAGrid(header))
        header = NadConHeader();
    return header;
}

double NadCon::gridNorth(const NadConHeader& h)
{
    // For 121 rows from latitude 20 at 0.25 spacing this is 20 + 120 x 0.25 = 50. forward() tests
    // against the unrounded limits of the slot.
    return Utils::roundTo(farEdge(h.firstLatitude, h.rowCount, h.rowSpacing), 2);
}

double NadCon::gridSouth(const NadConHeader& h)
{
    return Utils::roundTo(h.firstLatitude, 2);
}

double NadCon::gridEast(const NadConHeader& h)
{
    return Utils::roundTo(farEdge(h.firstLongitude, h.columnCount, h.columnSpacing), 2);
}

double NadCon::gridWest(const NadConHeader& h)
{
    return Utils::roundTo(h.firstLongitude, 2);
}

}  // namespace Domain::EPSG
