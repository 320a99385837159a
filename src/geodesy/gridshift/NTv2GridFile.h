#pragma once

// NTv2 grid-shift files: the binary form ("gsb", little- or big-endian, with
// or without padding after integers) and the ASCII form ("gsa").
//
// One handle per opened file holds the tree of sub-files (a denser sub-file
// lies inside its parent) and, once loaded, their shift values. The routines
// are procedural around the handle: open makes it, close releases it, every
// failure is an integer code whose text errorText gives. Nothing here throws,
// logs or shows a message.
//
// Units: inside the routines angles are degrees with east-positive
// longitudes; the file keeps its own unit (GS_TYPE) and positive-west
// longitudes, converted when a sub-file's descriptor is made.
//
// Reading (NTv2GridFile.cpp) checks every header against the file before it
// reads or allocates anything: counts, increments, extents that lie on the
// grid, GS_COUNT = rows x columns and the file's size. Shifting
// (NTv2GridFileShift.cpp) interpolates bilinearly in the deepest sub-file that
// holds a point, with a one-cell margin around top-level sub-files in which
// the shift fades to zero, and inverts by fixed-point iteration (at most 50
// steps, 2^-50 degree). Checking, repairing, writing and listings are in
// NTv2GridFileWriter.cpp.
//
// Threads: a handle with loaded data is only read after open and may be
// shared; a binary handle read on demand serialises each seek and read with
// its lock.

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::EPSG {

// Error codes of the NTv2 routines.
enum NTv2ErrorCode : int {
    NTV2_OK = 0,
    NTV2_ERR_NO_MEMORY = 1,
    NTV2_ERR_IO = 2,
    NTV2_ERR_NULL_HEADER = 3,
    NTV2_ERR_NEEDS_FIXING = 101,
    NTV2_ERR_LAT_MIN_GE_MAX = 201,
    NTV2_ERR_LON_MIN_GE_MAX = 202,
    NTV2_ERR_INVALID_LAT_MIN = 203,
    NTV2_ERR_INVALID_LAT_MAX = 204,
    NTV2_ERR_INVALID_LAT_INC = 205,
    NTV2_ERR_INVALID_LON_INC = 206,
    NTV2_ERR_INVALID_LON_MIN = 207,
    NTV2_ERR_INVALID_LON_MAX = 208,
    NTV2_ERR_INVALID_NUM_OREC = 301,
    NTV2_ERR_INVALID_NUM_SREC = 302,
    NTV2_ERR_INVALID_NUM_FILE = 303,
    NTV2_ERR_INVALID_GS_TYPE = 304,
    NTV2_ERR_INVALID_GS_COUNT = 305,
    NTV2_ERR_INVALID_DELTA = 306,
    NTV2_ERR_INVALID_PARENT_NAME = 307,
    NTV2_ERR_PARENT_NOT_FOUND = 308,
    NTV2_ERR_NO_TOP_LEVEL_PARENT = 309,
    NTV2_ERR_PARENT_LOOP = 310,
    NTV2_ERR_PARENT_OVERLAP = 311,
    NTV2_ERR_SUBFILE_OVERLAP = 312,
    NTV2_ERR_INVALID_EXTENT = 313,
    NTV2_ERR_HEADERS_NOT_READ = 314,
    NTV2_ERR_UNKNOWN_FILE_TYPE = 315,
    NTV2_ERR_FILE_NOT_BINARY = 316,
    NTV2_ERR_FILE_NOT_ASCII = 317,
    NTV2_ERR_NULL_PATHNAME = 318,
    NTV2_ERR_ORIGINAL_NOT_KEPT = 319,
    NTV2_ERR_DATA_NOT_READ = 320,
    NTV2_ERR_CANNOT_OPEN_FILE = 321,
    NTV2_ERR_UNEXPECTED_EOF = 322,
    NTV2_ERR_INVALID_LINE = 323,
    NTV2_ERR_INVALID_VALUE = 324,
};

// The kind of position of a point in a sub-file. The southern and eastern
// edges belong to Interior; Margin is the ring one cell wide around a
// top-level sub-file.
enum class NTv2CellKind : int {
    None = 0,
    Interior = 1,
    NorthEdge = 2,
    WestEdge = 3,
    NorthWestCorner = 4,
    Margin = 5,
    Unset = 6,
};

// One point shifted in place: x longitude (east positive), y latitude, in
// the caller's unit.
struct NTv2Point {
    double x = 0.0;
    double y = 0.0;
};

// One header (overview or sub-file) in the binary record layout: 11 records
// of an 8-byte name and an 8-byte value, numbers in host byte order and
// integer padding zero, whatever form the file had.
using NTv2HeaderRecord = std::array<unsigned char, 176>;

// Record positions in a header.
enum NTv2OverviewRecord : int {
    NTV2_NUM_OREC = 0, NTV2_NUM_SREC, NTV2_NUM_FILE, NTV2_GS_TYPE, NTV2_VERSION, NTV2_SYSTEM_F,
    NTV2_SYSTEM_T, NTV2_MAJOR_F, NTV2_MINOR_F, NTV2_MAJOR_T, NTV2_MINOR_T,
};
enum NTv2SubFileRecord : int {
    NTV2_SUB_NAME = 0, NTV2_PARENT, NTV2_CREATED, NTV2_UPDATED, NTV2_S_LAT, NTV2_N_LAT,
    NTV2_E_LONG, NTV2_W_LONG, NTV2_LAT_INC, NTV2_LONG_INC, NTV2_GS_COUNT,
};

// One sub-file: its place in the tree, its extent in east-positive degrees
// and, once loaded, its values. Cells are numbered row x columns + column,
// rows from the southern edge northwards, columns from the eastern edge
// westwards (the file's order).
struct NTv2SubFile {
    std::string name;        // 8 characters, SUB_NAME after the lenient check
    std::string parentName;  // 8 characters; "NONE    " for a top-level sub-file
    NTv2SubFile* parent = nullptr;
    NTv2SubFile* firstChild = nullptr;
    NTv2SubFile* nextSibling = nullptr;  // also chains the top-level list
    bool active = true;                  // false once dropped by an extent
    std::int32_t childCount = 0;
    std::int32_t index = 0;              // position in the file
    std::int32_t cellCount = 0;          // GS_COUNT, rows x columns
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    double latMin = 0.0, latMax = 0.0, latInc = 0.0;
    double lonMin = 0.0, lonMax = 0.0, lonInc = 0.0;
    std::int64_t dataOffset = 0;  // file position of the first grid record
    // Bytes dropped by an extent: whole rows at the start (south) and end
    // (north) of the data, and at the end (west) and start (east) of a row.
    std::int64_t skipSouth = 0, skipNorth = 0, skipWest = 0, skipEast = 0;
    // Per cell (longitude shift positive west, latitude shift) in file
    // units; empty until loaded.
    std::vector<float> shifts;
    // Per cell (longitude accuracy, latitude accuracy); kept with keepOriginal.
    std::vector<float> accuracies;
};

// The lock of a binary handle read on demand.
struct NTv2FileLock {
    std::mutex mutex;
};

// Where the reading of an ASCII file stopped: the line of a line or value
// that does not read (0 for other failures) and its text.
struct NTv2ReadPlace {
    bool ascii = false;
    std::int64_t line = 0;
    std::string text;
};

class NTv2GridFile {
public:
    static constexpr int BinaryFile = 1;
    static constexpr int AsciiFile = 2;

    NTv2GridFile(const NTv2GridFile&) = delete;
    NTv2GridFile& operator=(const NTv2GridFile&) = delete;
    ~NTv2GridFile();

    std::string path;
    int fileType = 0;
    std::int32_t subFileCount = 0;  // NUM_FILE; the length of subFiles
    std::int32_t topLevelCount = 0;
    bool keepOriginal = false;    // keep the headers as read and the accuracies
    bool paddedIntegers = false;  // integer values followed by 4 bytes of padding
    bool swapBytes = false;       // the file's byte order differs from the host's
    double toDegrees = 0.0;       // file unit to degrees
    double toSeconds = 0.0;       // file unit to arc-seconds
    std::string gsType;           // GS_TYPE after the strict check
    std::vector<NTv2SubFile> subFiles;  // in file order
    NTv2SubFile* firstTopLevel = nullptr;
    std::FILE* file = nullptr;
    std::int64_t fileSize = 0;
    std::int64_t asciiLineNumber = 0;  // of the last line readAsciiLine read, from 1
    std::string asciiLine;             // that line, trimmed
    std::unique_ptr<NTv2FileLock> lock;  // binary handles only
    std::unique_ptr<NTv2HeaderRecord> keptOverview;  // keepOriginal only
    std::vector<NTv2HeaderRecord> keptSubHeaders;    // keepOriginal only

    // Opening and reading -----------------------------------------------------

    // Opens the file at path: "gsb" binary, "gsa" ASCII (extension compared
    // ignoring case). loadData reads every value into memory and, for a
    // binary file, closes it again; extent (binary only; none or {lonMin,
    // latMin, lonMax, latMax} in east-positive degrees) keeps only the parts
    // of the sub-files that reach into it. Returns the handle with code 0,
    // or none with the failure's code; errorCode may be none. For an ASCII
    // file that fails once open, place (when given) says where.
    static NTv2GridFile* open(const std::string& path, bool keepOriginal, bool loadData,
                              const double* extent, int* errorCode, NTv2ReadPlace* place = nullptr);
    // Closes the file and releases everything; none is ignored.
    static void close(NTv2GridFile* handle);

    // The text of a code; "?" for a code outside the table.
    static const char* errorText(int code);
    // The same copied into buffer, with the decimal number for a code
    // outside the table; returns buffer.
    static const std::string& errorText(int code, std::string& buffer);

    // Steps of open, usable on their own.
    static NTv2GridFile* create(const std::string& path, int fileType, int& errorCode);
    static int openBinary(NTv2GridFile* handle, bool loadData, const double* extent);
    static int openAscii(NTv2GridFile* handle, bool loadData);
    static int readHeaders(NTv2GridFile* handle);
    // The overview header, then each sub-file's header and descriptor, with
    // dataStep reading or passing over the sub-file's values after it.
    static int readSubFiles(NTv2GridFile* handle, const std::function<int(NTv2SubFile& sub)>& dataStep);
    // Reads the overview header (binary or ASCII by the handle's type) into
    // header and sets the byte order, padding, NUM_FILE and units.
    static int readOverviewHeader(NTv2GridFile* handle, NTv2HeaderRecord& header);
    static int readSubFileHeader(NTv2GridFile* handle, NTv2HeaderRecord& header);
    // Reads the records first to 10 of an overview or sub-file header, as
    // ASCII lines or binary records by the handle's type; afterRecord (when
    // given) checks each one read and may refuse it with its error code.
    static int readHeaderRecords(NTv2GridFile* handle, NTv2HeaderRecord& header, bool overview, int first,
                                 const std::function<int(int record)>& afterRecord);
    // Builds and checks the descriptor of sub-file index from its header.
    static int makeSubFile(NTv2GridFile* handle, int index, const NTv2HeaderRecord& header);
    static int linkSubFiles(NTv2GridFile* handle);
    static int restrictToExtent(NTv2GridFile* handle, const double* extent);
    // Moves a trimmed child's edge lying a hair outside its parent's onto it.
    static void alignTrimmedEdges(NTv2GridFile* handle);
    static void deactivateTree(NTv2SubFile* sub);
    static int loadData(NTv2GridFile* handle);
    static int readAsciiData(NTv2GridFile* handle, NTv2SubFile& sub, bool loadData);
    static void checkEndLine(NTv2GridFile* handle);
    // The 8-character form of a name: a control or non-ASCII character ends
    // it; strict mode turns lower case into upper case and ends the name at
    // anything but a blank, "_" or a letter.
    static std::string sanitizeName(std::string_view name, bool strict);
    // The trimmed line split at white space outside double quotes into at
    // most maxTokens tokens (the last holds the rest); quotes around a token
    // are removed.
    static std::vector<std::string> readTokens(std::string_view line, int maxTokens);
    // One node value in file units: component 0 the longitude shift
    // (positive west), 1 the latitude shift. NaN when it cannot be read (no
    // values loaded and no binary file to read them from, a failed read, a
    // node outside the sub-file).
    static double cellValue(const NTv2GridFile* handle, const NTv2SubFile& sub, int row,
                            int column, int component);
    // a == b, or |a - b| <= ((|a| + |b|) / 2 + 1) * 2^-50.
    static bool nearlyEqual(double a, double b);

    // Shifting ------------------------------------------------------------------

    // Shifts count points in place; scale is degrees per caller unit (0 or
    // less means degrees). forward non-zero applies the shift, zero inverts
    // it. Returns the number of points shifted; a point outside every
    // top-level sub-file and its margin, or one whose shift cannot be
    // computed, stays unchanged and is not counted.
    static int transform(const NTv2GridFile* handle, double scale, int count, NTv2Point* points,
                         int forward);
    static int forward(const NTv2GridFile* handle, double scale, int count, NTv2Point* points);
    static int inverse(const NTv2GridFile* handle, double scale, int count, NTv2Point* points);
    // The sub-file serving (lon, lat) in degrees and the kind of position;
    // none with kind None.
    static const NTv2SubFile* findSubFile(const NTv2GridFile* handle, double lon, double lat,
                                          NTv2CellKind& kind);
    // The shift at (lon, lat) in degrees, dLon east positive; false when a
    // node value cannot be read or the result is not finite.
    static bool computeShift(const NTv2GridFile* handle, const NTv2SubFile& sub, double lon,
                             double lat, NTv2CellKind kind, double& dLon, double& dLat);
    // One shift component in degrees (component 0 longitude, positive west;
    // 1 latitude) interpolated in the cell (row, column).
    static double interpolate(const NTv2GridFile* handle, const NTv2SubFile& sub,
                              NTv2CellKind kind, int column, int row, int columnFlag, int rowFlag,
                              double columnFraction, double rowFraction, int component);

    // Checks, repairs, writing and listings ------------------------------------

    // Whether the extents of a and b overlap (touching edges do not).
    static bool subFilesOverlap(const NTv2SubFile& a, const NTv2SubFile& b);
    // Checks that sub lies on the grid of its parent and inside it; the last
    // failing check sets the code. With a report, each problem is printed.
    static int checkAgainstParent(const std::string& path, const NTv2SubFile& parent,
                                  const NTv2SubFile& sub, std::ostream* report, int code);
    // Rewrites non-standard record names and unchecked texts of the kept
    // headers; with a report, each difference is printed and the code
    // becomes 101 (File needs fixing).
    static int repairOverviewNames(NTv2GridFile* handle, std::ostream* report, int code);
    static int repairSubFileNames(NTv2GridFile* handle, std::ostream* report, int index, int code);
    // Writes the handle as a binary file; byteOrder 0 as read, 1 big-endian,
    // 2 little-endian, 3 host order. Needs the kept headers and the loaded
    // values (319, 320 otherwise).
    static int writeBinary(NTv2GridFile* handle, const std::string& path, int byteOrder);
    // Writes the handle as an ASCII file (CR LF line ends).
    static int writeAscii(NTv2GridFile* handle, const std::string& path);

    // Listing flags.
    static constexpr int ListHeaders = 0x01;
    static constexpr int ListSummary = 0x02;
    static constexpr int ListNoSubFiles = 0x04;
    static constexpr int ListAccuracy1 = 0x10;
    static constexpr int ListAccuracy2 = 0x20;

    static void dumpOverviewHeader(const NTv2GridFile* handle, std::ostream& stream, int flags);
    static void dumpSubFileHeader(const NTv2GridFile* handle, std::ostream& stream, int index,
                                  int flags);
    static void listOverview(const NTv2GridFile* handle, std::ostream& stream, int flags);
    static void listSubFile(const NTv2GridFile* handle, std::ostream& stream, int index,
                            int flags);
    // Returns the number of rows printed.
    static int dumpSubFileData(const NTv2GridFile* handle, std::ostream& stream, int index,
                               int flags);

    // The shortest faithful text of a number, with a point as decimal
    // separator ("0.1", "3600.0", "0.3333333333333333"), for listings.
    static std::string formatNumber(double value);
    // formatNumber's text, or 17 significant digits where that would not
    // read back as the same double: the numbers of written ASCII files.
    static std::string formatNumberExactly(double value);
    static bool isBigEndianHost();

private:
    NTv2GridFile() = default;


    // The next non-empty line of an ASCII file without comment, trimmed;
    // false at the end of the file.
    bool readAsciiLine(std::string& line);
};

// Releases a handle through NTv2GridFile::close.
struct NTv2GridFileCloser {
    void operator()(NTv2GridFile* handle) const { NTv2GridFile::close(handle); }
};
using NTv2GridFilePtr = std::unique_ptr<NTv2GridFile, NTv2GridFileCloser>;

}  // namespace Domain::EPSG
