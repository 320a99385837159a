/*
 * Reads NTv2 grid files, binary or ASCII, into a handle that holds a tree of sub-files, and gives
 * out the shift values of their nodes. Opening reads the overview header, then each sub-file's
 * header followed by its data, and links the sub-files by parent name once all are known. A binary
 * file can then be cut down to an extent before its values are loaded, or stay open so that
 * cellValue reads them one at a time. Extents are held in degrees, longitudes positive east, and
 * nodes are counted from the south-east corner.
 */
#include "geodesy/gridshift/NTv2GridFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "foundation/FileUtils.h"
#include "geodesy/gridshift/NTv2GridFileSupport.h"

namespace Domain::EPSG {

using namespace NTv2Support;

namespace {

// Four times the spacing of doubles just above 1 (2^-52); nearlyEqual scales it by the size of the
// values compared.
constexpr double kTwoPowMinus50 = 8.881784197001252e-16;

// Fewest bytes a binary sub-file takes: a header with unpadded GS_COUNT and
// one grid record.
constexpr std::int64_t kMinBinarySubFileBytes = 10 * 16 + 12 + 16;
// Fewest bytes of an ASCII sub-file: 11 header lines of "X 0" and a line end.
constexpr std::int64_t kMinAsciiSubFileBytes = 11 * 4;
// Fewest bytes of an ASCII data line: "0 0" and a line end.
constexpr std::int64_t kMinAsciiDataLineBytes = 4;
// How far the extent of a sub-file may miss a whole number of its cells.
constexpr double kCellCountTolerance = 1e-3;
// Limits of a sub-file's extent and increments, in degrees. Anything outside
// is no grid of the Earth, and would overflow the cell arithmetic.
constexpr double kMaxLatitude = 90.0;
// Wider than 180 on both sides, so a grid may state longitudes that run on past the 180 degree
// meridian.
constexpr double kMaxLongitude = 360.0;
// Leaves room for rounding in the conversion to degrees: a pole given in seconds may land a hair
// beyond 90.
constexpr double kExtentTolerance = 1e-9;
// Keeps zero, negative and vanishing increments out of the divisions in nodeCount and in the
// trimming.
constexpr double kMinIncrement = 1e-9;

// A short read counts as a failure, whether the file ended or an error occurred.
bool readExact(std::FILE* file, void* buffer, std::size_t size)
{
    return std::fread(buffer, 1, size, file) == size;
}

// Integer and real values of a binary file, reversed when the file's byte
// order is not the host's.
bool readInt32(NTv2GridFile* handle, std::int32_t& value)
{
    // The value goes through a byte array and memcpy, so neither alignment nor the host's byte
    // order matters to the callers.
    unsigned char bytes[4];
    if (!readExact(handle->file, bytes, 4))
        return false;
    if (handle->swapBytes)
        reverseBytes(bytes, 4);
    std::memcpy(&value, bytes, 4);
    return true;
}

bool readFloat64(NTv2GridFile* handle, double& value)
{
    unsigned char bytes[8];
    if (!readExact(handle->file, bytes, 8))
        return false;
    if (handle->swapBytes)
        reverseBytes(bytes, 8);
    std::memcpy(&value, bytes, 8);
    return true;
}

// Unpadded files store an integer record in 12 bytes, padded ones in 16. The flag is found once,
// at the first record of the overview, and holds for the whole file; skipping wrongly would shift
// every later record by 4 bytes.
bool skipPadding(NTv2GridFile* handle)
{
    unsigned char padding[4];
    return !handle->paddedIntegers || readExact(handle->file, padding, 4);
}

// Record kinds of a header, by position.
enum class RecordKind { Integer, Text, Real };

// The kind follows from the record's position alone, so the order of the record constants matters:
// integers up to NUM_FILE, texts up to SYSTEM_T, reals after that.
RecordKind overviewRecordKind(int record)
{
    if (record <= NTV2_NUM_FILE)
        return RecordKind::Integer;
    return record <= NTV2_SYSTEM_T ? RecordKind::Text : RecordKind::Real;
}

RecordKind subFileRecordKind(int record)
{
    // GS_COUNT must be tested first: it comes after the reals, and the position test below would
    // take it for one of them.
    if (record == NTV2_GS_COUNT)
        return RecordKind::Integer;
    return record <= NTV2_UPDATED ? RecordKind::Text : RecordKind::Real;
}

// Reads one binary record of the given kind into header (after the first
// NUM_OREC record, which fixes byte order and padding).
bool readBinaryRecord(NTv2GridFile* handle, NTv2HeaderRecord& header, int record, RecordKind kind)
{
    // In memory each record takes 16 bytes, name in the first 8 and value in the last 8, even when
    // the file's integer records take only 12.
    unsigned char* at = header.data() + record * 16;
    if (!readExact(handle->file, at, 8))
        return false;
    switch (kind) {
    case RecordKind::Integer: {
        std::int32_t value = 0;
        // The padding must be consumed along with the integer, or the next record's name would
        // start 4 bytes too early.
        if (!readInt32(handle, value) || !skipPadding(handle))
            return false;
        setInt(header, record, value);
        return true;
    }
    case RecordKind::Text:
        return readExact(handle->file, at + 8, 8);
    case RecordKind::Real: {
        double value = 0.0;
        if (!readFloat64(handle, value))
            return false;
        setReal(header, record, value);
        return true;
    }
    }
    return false;
}

// Whole-token number parsing with a point as decimal separator; an empty
// token reads as 0.
// A blank text is no number: a header value left out is refused, not read
// as 0.
bool parseReal(std::string_view text, double& value)
{
    // An empty value is refused, so a header line with a name alone fails instead of giving a zero
    // extent or increment.
    if (text.empty())
        return false;
    // from_chars takes a minus sign but no plus sign, so "+12.5" needs its sign removed first.
    if (text.front() == '+')
        text.remove_prefix(1);
    // The end test refuses trailing characters, as in "12.5x", and isfinite refuses "inf" and
    // "nan", which from_chars would accept. The decimal separator is a point whatever the locale.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool parseInt(std::string_view text, std::int32_t& value)
{
    if (text.empty())
        return false;
    if (text.front() == '+')
        text.remove_prefix(1);
    // "11.0" is refused because parsing stops at the point, and a number beyond 32 bits because
    // from_chars reports it as out of range.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads one ASCII header line into the record: name and value.
int readAsciiRecord(const std::string& line, NTv2HeaderRecord& header, int record, RecordKind kind)
{
    // With a limit of two tokens the second one is the whole rest of the line, so a text value may
    // contain blanks. For a number this means that anything after it makes the line invalid.
    const std::vector<std::string> tokens = NTv2GridFile::readTokens(line, 2);
    const std::string name = tokens.empty() ? std::string() : tokens[0];
    const std::string value = tokens.size() > 1 ? tokens[1] : std::string();
    // The name is stored as it stands and not compared with the expected one: the position of the
    // line decides what it means.
    setName(header, record, fixedText(name));
    switch (kind) {
    case RecordKind::Integer: {
        std::int32_t v = 0;
        if (!parseInt(value, v))
            return NTV2_ERR_INVALID_LINE;
        setInt(header, record, v);
        break;
    }
    case RecordKind::Text:
        setText(header, record, fixedText(value));
        break;
    case RecordKind::Real: {
        double v = 0.0;
        if (!parseReal(value, v))
            return NTV2_ERR_INVALID_LINE;
        setReal(header, record, v);
        break;
    }
    }
    return NTV2_OK;
}

int setUnits(NTv2GridFile* handle, const NTv2HeaderRecord& header)
{
    // The strict form is upper case and padded to 8 characters, so "Seconds" in the file matches
    // "SECONDS " here. The comparisons need the trailing blanks.
    handle->gsType = NTv2GridFile::sanitizeName(text(header, NTV2_GS_TYPE), true);
    if (handle->gsType == "SECONDS ") {
        // toDegrees converts the header's extents and increments in makeSubFile, so the units must
        // be set before the first sub-file is made: 432000 seconds / 3600 gives 120 degrees.
        handle->toDegrees = 1.0 / 3600.0;
        handle->toSeconds = 1.0;
    } else if (handle->gsType == "MINUTES ") {
        handle->toDegrees = 1.0 / 60.0;
        handle->toSeconds = 60.0;
    } else if (handle->gsType == "DEGREES ") {
        handle->toDegrees = 1.0;
        handle->toSeconds = 3600.0;
    } else {
        // There is no default unit: a wrong guess would misplace the whole grid.
        return NTV2_ERR_INVALID_GS_TYPE;
    }
    return NTV2_OK;
}

// The number of nodes along one axis of a sub-file, or 0 when the extent is
// not a whole number of increments.
std::int32_t nodeCount(double minimum, double maximum, double increment)
{
    // From 40 to 50 in steps of 0.25 there are 40 cells and so 41 nodes. The upper bound keeps the
    // result within 32 bits, and an infinite or NaN quotient gives 0.
    const double cells = (maximum - minimum) / increment;
    if (!std::isfinite(cells) || cells < 0.5 || cells > 1e9)
        return 0;
    const double whole = std::round(cells);
    // Headers hold rounded decimals, so 40.0004 cells pass as 40, while 40.002 are refused.
    if (std::fabs(cells - whole) > kCellCountTolerance)
        return 0;
    return static_cast<std::int32_t>(whole) + 1;
}

int allocateDescriptors(NTv2GridFile* handle, const NTv2HeaderRecord& overview)
{
    try {
        // The vector gets its full size here and must not be resized later: linkSubFiles stores
        // plain pointers to its elements, which a reallocation would leave dangling.
        handle->subFiles.resize(static_cast<std::size_t>(handle->subFileCount));
        if (handle->keepOriginal) {
            handle->keptOverview = std::make_unique<NTv2HeaderRecord>(overview);
            // One kept header per sub-file, at the same index, so that sub.index finds it when a
            // trim or a link changes the sub-file.
            handle->keptSubHeaders.assign(static_cast<std::size_t>(handle->subFileCount),
                                          NTv2HeaderRecord{});
        }
    } catch (const std::bad_alloc&) {
        return NTV2_ERR_NO_MEMORY;
    }
    return NTV2_OK;
}

bool namesEqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The parameters are unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 may have.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

bool isBlankName(const std::string& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
}

// Half away from zero, held within +-2^62 (no conversion overflows).
std::int64_t roundAway(double x)
{
    constexpr double limit = 4611686018427387904.0;
    // The negated comparison also catches NaN, which then gives 0; infinities give the limit with
    // their sign.
    if (!(std::fabs(x) < limit))
        return std::isnan(x) ? 0 : (x < 0 ? -static_cast<std::int64_t>(limit) : static_cast<std::int64_t>(limit));
    return static_cast<std::int64_t>(std::round(x));
}

// The whole units of span, times step, held within [0, limit]: how many
// nodes an extent trims off one side of a sub-file.
std::int64_t trimmedNodes(double span, double unit, std::int64_t step, std::int64_t limit)
{
    // Rounding down leaves the node at or just outside the extent's edge in place, so the extent
    // stays covered. With a span of 0.7, a unit of 0.25 and a step of 5, 2 whole units fit and 10
    // nodes go.
    const double units = std::floor(span / unit);
    // A zero, negative or NaN span trims nothing; a negative one arises when the extent's edge
    // falls between the header's edge and the last node.
    if (!(units > 0.0))
        return 0;
    const double nodes = units * static_cast<double>(step);
    // Compared as doubles before the cast, so a huge product cannot overflow the integer.
    return nodes >= static_cast<double>(limit) ? limit : static_cast<std::int64_t>(nodes);
}

// A trim that leaves one node of an axis (an extent narrower than the
// rounding of the trim, at a node) leaves no cell, and no file can describe
// such a sub-file: the cell on the extent's side of the node comes back, one
// step of nodes. False when the sub-file ends at that node: then only its
// edge meets the extent.
bool keepOneCell(std::int64_t& low, std::int64_t& high, std::int64_t nodes, std::int64_t step, double node,
                 double extentMax)
{
    // Other counts pass through, including zero or fewer nodes left, which the caller turns away
    // itself.
    if (nodes - low - high != 1)
        return true;
    // Of 11 nodes with low 4 and high 6 only one is left. If the extent reaches past it, high
    // falls to 5 and two nodes, one cell, remain; otherwise low falls to 3.
    std::int64_t& side = extentMax > node ? high : low;
    if (side == 0)
        return false;
    // The step is taken back in whole parent cells, so a child stays on its parent's grid; the
    // floor of 0 keeps the trim from growing the sub-file.
    side = std::max<std::int64_t>(0, side - step);
    return true;
}

// These four compare with nearlyEqual's tolerance: below and above are false for values equal up
// to rounding, atLeast and atMost are true. An extent edge that meets a grid edge up to rounding
// therefore trims nothing there.
bool below(double a, double b) { return a < b && !NTv2GridFile::nearlyEqual(a, b); }
bool above(double a, double b) { return a > b && !NTv2GridFile::nearlyEqual(a, b); }
bool atLeast(double a, double b) { return a > b || NTv2GridFile::nearlyEqual(a, b); }
bool atMost(double a, double b) { return a < b || NTv2GridFile::nearlyEqual(a, b); }

}  // namespace

// Opening and closing ------------------------------------------------------------

NTv2GridFile::~NTv2GridFile()
{
    // openBinary sets the pointer to null when it closes the file after loading, so the file is
    // not closed twice.
    if (file != nullptr)
        std::fclose(file);
}

// Chooses the reader by the extension, creates the handle and lets the reader fill it. On failure
// the handle is closed and null is returned with the code; on success the caller owns the handle
// and must pass it to close. The extent applies to binary files only, since openAscii does not
// receive it.
NTv2GridFile* NTv2GridFile::open(const std::string& path, bool keepOriginal, bool loadData,
                                 const double* extent, int* errorCode, NTv2ReadPlace* place)
{
    if (place != nullptr)
        *place = NTv2ReadPlace();
    int code = NTV2_OK;
    NTv2GridFile* handle = nullptr;
    if (path.empty()) {
        code = NTV2_ERR_NULL_PATHNAME;
    } else {
        const std::size_t dot = path.find_last_of('.');
        const std::size_t slash = path.find_last_of('/');
        std::string extension;
        // A dot before the last slash belongs to a folder: "grids.gsb/data" has no extension and
        // is an unknown type.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            extension = path.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        int type = 0;
        if (extension == "gsb")
            type = BinaryFile;
        else if (extension == "gsa")
            type = AsciiFile;
        if (type == 0) {
            code = NTV2_ERR_UNKNOWN_FILE_TYPE;
        } else {
            handle = create(path, type, code);
            // When creation fails, code already holds the reason.
            if (handle != nullptr) {
                handle->keepOriginal = keepOriginal;
                code = type == BinaryFile ? openBinary(handle, loadData, extent)
                                          : openAscii(handle, loadData);
                // The place is copied out before the handle is closed below, because the line
                // number and the text live in the handle.
                if (code != NTV2_OK && place != nullptr && type == AsciiFile) {
                    place->ascii = true;
                    // For these two codes the last line read is the one at fault. Other failures,
                    // such as a wrong node count, concern a header as a whole, so no line is
                    // given.
                    if (code == NTV2_ERR_INVALID_LINE || code == NTV2_ERR_INVALID_VALUE) {
                        place->line = handle->asciiLineNumber;
                        place->text = handle->asciiLine;
                    }
                }
                if (code != NTV2_OK) {
                    close(handle);
                    handle = nullptr;
                }
            }
        }
    }
    if (errorCode != nullptr)
        *errorCode = code;
    return handle;
}

// Deleting null is allowed, so a caller may close a handle that was never opened. The destructor
// closes the file if it is still open.
void NTv2GridFile::close(NTv2GridFile* handle)
{
    delete handle;
}

NTv2GridFile* NTv2GridFile::create(const std::string& path, int fileType, int& errorCode)
{
    // The allocation does not throw, so a lack of memory reaches the caller as an error code; the
    // try block below does the same for the path string and the lock.
    NTv2GridFile* handle = new (std::nothrow) NTv2GridFile();
    if (handle == nullptr) {
        errorCode = NTV2_ERR_NO_MEMORY;
        return nullptr;
    }
    try {
        // Only the stored copy of the path is cut to 1023 characters; the file is opened with the
        // full path.
        handle->path = path.substr(0, 1023);
        handle->fileType = fileType;
        handle->file = Utils::openFile(path, "rb");
        if (handle->file == nullptr) {
            delete handle;
            errorCode = NTV2_ERR_CANNOT_OPEN_FILE;
            return nullptr;
        }
        // The size is taken once here. It later bounds the counts that the headers claim, before
        // memory is allocated for them.
        if (fseeko(handle->file, 0, SEEK_END) == 0)
            handle->fileSize = ftello(handle->file);
        if (handle->fileSize < 0 || fseeko(handle->file, 0, SEEK_SET) != 0) {
            delete handle;
            errorCode = NTV2_ERR_CANNOT_OPEN_FILE;
            return nullptr;
        }
        // The lock guards reads of single values in cellValue, which serves only binary files that
        // way.
        if (fileType == BinaryFile)
            handle->lock = std::make_unique<NTv2FileLock>();
    } catch (const std::bad_alloc&) {
        delete handle;
        errorCode = NTV2_ERR_NO_MEMORY;
        return nullptr;
    }
    errorCode = NTV2_OK;
    return handle;
}

// The texts are string literals, so the pointers stay valid. The "?" for an unknown code is what
// the overload below tests for, so the two must change together.
const char* NTv2GridFile::errorText(int code)
{
    switch (code) {
    case NTV2_OK: return "No error";
    case NTV2_ERR_NO_MEMORY: return "No memory";
    case NTV2_ERR_IO: return "I/O error";
    case NTV2_ERR_NULL_HEADER: return "NULL header";
    case NTV2_ERR_NEEDS_FIXING: return "File needs fixing";
    case NTV2_ERR_LAT_MIN_GE_MAX: return "LAT_MIN >= LAT_MAX";
    case NTV2_ERR_LON_MIN_GE_MAX: return "LON_MIN >= LON_MAX";
    case NTV2_ERR_INVALID_LAT_MIN: return "Invalid LAT_MIN";
    case NTV2_ERR_INVALID_LAT_MAX: return "Invalid LAT_MAX";
    case NTV2_ERR_INVALID_LAT_INC: return "Invalid LAT_INC";
    case NTV2_ERR_INVALID_LON_INC: return "Invalid LON_INC";
    case NTV2_ERR_INVALID_LON_MIN: return "Invalid LON_MIN";
    case NTV2_ERR_INVALID_LON_MAX: return "Invalid LON_MAX";
    case NTV2_ERR_INVALID_NUM_OREC: return "Invalid NUM_OREC";
    case NTV2_ERR_INVALID_NUM_SREC: return "Invalid NUM_SREC";
    case NTV2_ERR_INVALID_NUM_FILE: return "Invalid NUM_FILE";
    case NTV2_ERR_INVALID_GS_TYPE: return "Invalid GS_TYPE";
    case NTV2_ERR_INVALID_GS_COUNT: return "Invalid GS_COUNT";
    case NTV2_ERR_INVALID_DELTA: return "Invalid lat/lon delta";
    case NTV2_ERR_INVALID_PARENT_NAME: return "Invalid parent name";
    case NTV2_ERR_PARENT_NOT_FOUND: return "Parent not found";
    case NTV2_ERR_NO_TOP_LEVEL_PARENT: return "No top-level parent";
    case NTV2_ERR_PARENT_LOOP: return "Parent loop";
    case NTV2_ERR_PARENT_OVERLAP: return "Parent overlap";
    case NTV2_ERR_SUBFILE_OVERLAP: return "Subfile overlap";
    case NTV2_ERR_INVALID_EXTENT: return "Invalid extent";
    case NTV2_ERR_HEADERS_NOT_READ: return "Headers not read yet";
    case NTV2_ERR_UNKNOWN_FILE_TYPE: return "Unknown file type";
    case NTV2_ERR_FILE_NOT_BINARY: return "File not binary";
    case NTV2_ERR_FILE_NOT_ASCII: return "File not ascii";
    case NTV2_ERR_NULL_PATHNAME: return "NULL pathname";
    case NTV2_ERR_ORIGINAL_NOT_KEPT: return "Original data not kept";
    case NTV2_ERR_DATA_NOT_READ: return "Data not read yet";
    case NTV2_ERR_CANNOT_OPEN_FILE: return "Cannot open file";
    case NTV2_ERR_UNEXPECTED_EOF: return "Unexpected EOF";
    case NTV2_ERR_INVALID_LINE: return "Invalid line";
    case NTV2_ERR_INVALID_VALUE: return "Invalid value";
    default: return "?";
    }
}

const std::string& NTv2GridFile::errorText(int code, std::string& buffer)
{
    const char* text = errorText(code);
    // An unknown code is given as its number, which says more than the question mark.
    buffer = std::strcmp(text, "?") == 0 ? std::to_string(code) : std::string(text);
    return buffer;
}

// Binary files --------------------------------------------------------------------

int NTv2GridFile::openBinary(NTv2GridFile* handle, bool loadValues, const double* extent)
{
    // The order matters: the extent is applied to the headers first, so that loadData reads just
    // the active sub-files and the nodes that are left of them.
    int code = readHeaders(handle);
    if (code == NTV2_OK && extent != nullptr)
        code = restrictToExtent(handle, extent);
    if (code != NTV2_OK)
        return code;
    if (loadValues) {
        code = loadData(handle);
        // Once the values are in memory the file is no longer needed. Without loading it stays
        // open, because cellValue then seeks to each value in it.
        std::fclose(handle->file);
        handle->file = nullptr;
    }
    return code;
}

// Reads the records of one header from position first up to the eleventh, from either kind of
// file. afterRecord, when given, runs after each record and can stop the reading with its own
// code, so a bad count ends it before the next record is read.
int NTv2GridFile::readHeaderRecords(NTv2GridFile* handle, NTv2HeaderRecord& header, bool overview, int first,
                                    const std::function<int(int record)>& afterRecord)
{
    const auto kindOf = overview ? overviewRecordKind : subFileRecordKind;
    std::string line;
    for (int record = first; record < 11; ++record) {
        if (handle->fileType == AsciiFile) {
            if (!handle->readAsciiLine(line))
                return NTV2_ERR_UNEXPECTED_EOF;
            const int code = readAsciiRecord(line, header, record, kindOf(record));
            if (code != NTV2_OK)
                return code;
        } else if (!readBinaryRecord(handle, header, record, kindOf(record))) {
            // A binary record fails with an I/O error even at the end of the file, where the ASCII
            // branch reports an unexpected end.
            return NTV2_ERR_IO;
        }
        if (afterRecord) {
            const int code = afterRecord(record);
            if (code != NTV2_OK)
                return code;
        }
    }
    return NTV2_OK;
}

// Reads the file's first header and with it what the rest depends on: byte order and padding
// (binary), the number of sub-files and the unit of the angles.
int NTv2GridFile::readOverviewHeader(NTv2GridFile* handle, NTv2HeaderRecord& header)
{
    header.fill(0);
    if (handle->fileType == AsciiFile) {
        if (const int code = readHeaderRecords(handle, header, true, 0, {}); code != NTV2_OK)
            return code;
        // Both record counts must be 11 because readHeaderRecords reads exactly that many
        // positions.
        if (intValue(header, NTV2_NUM_OREC) != 11)
            return NTV2_ERR_INVALID_NUM_OREC;
        if (intValue(header, NTV2_NUM_SREC) != 11)
            return NTV2_ERR_INVALID_NUM_SREC;
        handle->subFileCount = intValue(header, NTV2_NUM_FILE);
        // Bounds the count by the file's size before the descriptors are allocated: at 44 bytes
        // each, a file of 440 bytes can claim at most 10 sub-files.
        if (handle->subFileCount <= 0
            || handle->subFileCount > handle->fileSize / kMinAsciiSubFileBytes)
            return NTV2_ERR_INVALID_NUM_FILE;
        return setUnits(handle, header);
    }

    // NUM_OREC fixes the byte order, and the 4 bytes after it the padding.
    std::int32_t numOrec = 0;
    // The first record is read by hand because readBinaryRecord needs the byte order and the
    // padding, which are not known yet.
    if (!readExact(handle->file, header.data(), 8) || !readInt32(handle, numOrec))
        return NTV2_ERR_IO;
    // In the other byte order 11 reads as 184549376 (0x0B000000). Reversing must give 11, else
    // this is no NTv2 header; from here on readInt32 and readFloat64 reverse by themselves.
    if (numOrec != 11) {
        handle->swapBytes = true;
        reverseBytes(reinterpret_cast<unsigned char*>(&numOrec), 4);
        if (numOrec != 11)
            return NTV2_ERR_INVALID_NUM_OREC;
    }
    setInt(header, NTV2_NUM_OREC, numOrec);
    unsigned char padding[4];
    if (!readExact(handle->file, padding, 4))
        return NTV2_ERR_IO;
    // Four zero bytes are padding. Anything else is the start of the next record's name, so the
    // position goes back by 4.
    if (padding[0] == 0 && padding[1] == 0 && padding[2] == 0 && padding[3] == 0) {
        handle->paddedIntegers = true;
    } else if (fseeko(handle->file, -4, SEEK_CUR) != 0) {
        return NTV2_ERR_IO;
    }
    // Reading goes on from the second record, with each value checked as it arrives. At 188 bytes
    // for the smallest sub-file, a file of 1000 bytes can claim at most 5.
    const int code = readHeaderRecords(handle, header, true, NTV2_NUM_SREC, [&](int record) {
        if (record == NTV2_NUM_SREC && intValue(header, NTV2_NUM_SREC) != 11)
            return NTV2_ERR_INVALID_NUM_SREC;
        if (record == NTV2_NUM_FILE) {
            handle->subFileCount = intValue(header, NTV2_NUM_FILE);
            // Every sub-file needs a header and a grid record.
            if (handle->subFileCount <= 0
                || handle->subFileCount > handle->fileSize / kMinBinarySubFileBytes)
                return NTV2_ERR_INVALID_NUM_FILE;
        }
        // The ASCII reader refuses these as numbers; the binary one too.
        if (overviewRecordKind(record) == RecordKind::Real && !std::isfinite(realValue(header, record)))
            return NTV2_ERR_INVALID_VALUE;
        return NTV2_OK;
    });
    if (code != NTV2_OK)
        return code;
    // Comes last because GS_TYPE is among the records just read.
    return setUnits(handle, header);
}

int NTv2GridFile::readSubFileHeader(NTv2GridFile* handle, NTv2HeaderRecord& header)
{
    header.fill(0);
    if (const int code = readHeaderRecords(handle, header, false, 0, {}); code != NTV2_OK)
        return code;
    // An ASCII count is left to makeSubFile, which tests it after the extents; a binary one of
    // zero or less is refused right away.
    if (handle->fileType == AsciiFile)
        return NTV2_OK;
    if (intValue(header, NTV2_GS_COUNT) <= 0)
        return NTV2_ERR_INVALID_GS_COUNT;
    return NTV2_OK;
}

// Turns a raw header into a descriptor in degrees and checks it. The file position must still be
// just behind the header, because it is recorded as the start of the data.
int NTv2GridFile::makeSubFile(NTv2GridFile* handle, int index, const NTv2HeaderRecord& header)
{
    NTv2SubFile& sub = handle->subFiles[static_cast<std::size_t>(index)];
    sub = NTv2SubFile();
    // Not strict, so the name keeps its lower-case letters and digits; linkSubFiles compares names
    // without regard to case.
    sub.name = sanitizeName(text(header, NTV2_SUB_NAME), false);
    sub.parentName = sanitizeName(text(header, NTV2_PARENT), false);
    sub.active = true;
    sub.index = index;
    sub.cellCount = intValue(header, NTV2_GS_COUNT);
    sub.dataOffset = handle->file != nullptr ? ftello(handle->file) : 0;
    const double k = handle->toDegrees;
    sub.latMin = realValue(header, NTV2_S_LAT) * k;
    sub.latMax = realValue(header, NTV2_N_LAT) * k;
    // The file counts longitudes positive west, so the sign changes and the western edge becomes
    // the minimum: W_LONG 120 and E_LONG 80 give -120 to -80.
    sub.lonMin = -realValue(header, NTV2_W_LONG) * k;
    sub.lonMax = -realValue(header, NTV2_E_LONG) * k;
    sub.latInc = realValue(header, NTV2_LAT_INC) * k;
    sub.lonInc = realValue(header, NTV2_LONG_INC) * k;

    // The shift computation indexes the grid from these values: refuse a
    // header that does not describe the grid records that follow it.
    if (!std::isfinite(sub.latMin))
        return NTV2_ERR_INVALID_LAT_MIN;
    if (!std::isfinite(sub.latMax))
        return NTV2_ERR_INVALID_LAT_MAX;
    if (!std::isfinite(sub.lonMin))
        return NTV2_ERR_INVALID_LON_MIN;
    if (!std::isfinite(sub.lonMax))
        return NTV2_ERR_INVALID_LON_MAX;
    if (!(sub.latMin < sub.latMax))
        return NTV2_ERR_LAT_MIN_GE_MAX;
    if (!(sub.lonMin < sub.lonMax))
        return NTV2_ERR_LON_MIN_GE_MAX;
    if (sub.latMin < -kMaxLatitude - kExtentTolerance)
        return NTV2_ERR_INVALID_LAT_MIN;
    if (sub.latMax > kMaxLatitude + kExtentTolerance)
        return NTV2_ERR_INVALID_LAT_MAX;
    if (sub.lonMin < -kMaxLongitude - kExtentTolerance)
        return NTV2_ERR_INVALID_LON_MIN;
    if (sub.lonMax > kMaxLongitude + kExtentTolerance)
        return NTV2_ERR_INVALID_LON_MAX;
    // An increment may be at most the full range of its axis, 180 degrees in latitude and 720 in
    // longitude. Written as a negated whole, the test refuses any value that fails one of its
    // parts.
    if (!(std::isfinite(sub.latInc) && sub.latInc >= kMinIncrement && sub.latInc <= 2 * kMaxLatitude
          && std::isfinite(sub.lonInc) && sub.lonInc >= kMinIncrement && sub.lonInc <= 2 * kMaxLongitude))
        return NTV2_ERR_INVALID_DELTA;
    // nodeCount gives 0 for an extent that is not a whole number of cells, and a usable grid needs
    // two nodes, one cell, along each axis.
    sub.rows = nodeCount(sub.latMin, sub.latMax, sub.latInc);
    sub.columns = nodeCount(sub.lonMin, sub.lonMax, sub.lonInc);
    if (sub.rows < 2 || sub.columns < 2)
        return NTV2_ERR_INVALID_DELTA;
    // The product is formed in 64 bits, since two large node counts can exceed 32. A grid of 41
    // rows and 81 columns must state 3321 records.
    if (sub.cellCount <= 0
        || static_cast<std::int64_t>(sub.rows) * sub.columns != sub.cellCount)
        return NTV2_ERR_INVALID_GS_COUNT;
    // All records, at 16 bytes each, must lie within the file. This also bounds what loadData
    // allocates for the sub-file; readAsciiData makes a check of its own.
    if (handle->fileType == BinaryFile
        && sub.dataOffset + static_cast<std::int64_t>(sub.cellCount) * 16 > handle->fileSize)
        return NTV2_ERR_IO;
    return NTV2_OK;
}

// The pass shared by both file kinds. Each sub-file's header is followed directly by its data, so
// dataStep must leave the position at the next header, by reading the data or by seeking past it.
// The first error ends the pass.
int NTv2GridFile::readSubFiles(NTv2GridFile* handle, const std::function<int(NTv2SubFile& sub)>& dataStep)
{
    NTv2HeaderRecord overview{};
    int code = readOverviewHeader(handle, overview);
    if (code == NTV2_OK)
        code = allocateDescriptors(handle, overview);
    for (int i = 0; code == NTV2_OK && i < handle->subFileCount; ++i) {
        NTv2HeaderRecord header{};
        code = readSubFileHeader(handle, header);
        if (code != NTV2_OK)
            break;
        // The header is kept as read, in the file's units and signs, before makeSubFile converts
        // its values.
        if (handle->keepOriginal)
            handle->keptSubHeaders[static_cast<std::size_t>(i)] = header;
        code = makeSubFile(handle, i, header);
        if (code == NTV2_OK)
            code = dataStep(handle->subFiles[static_cast<std::size_t>(i)]);
    }
    return code;
}

int NTv2GridFile::readHeaders(NTv2GridFile* handle)
{
    // The values are passed over: loadData reads those it needs.
    const int code = readSubFiles(handle, [handle](NTv2SubFile& sub) {
        // The seek cannot run past the end unnoticed, because makeSubFile has already compared the
        // data with the file's size.
        const std::int64_t bytes = static_cast<std::int64_t>(sub.cellCount) * 16;
        return fseeko(handle->file, bytes, SEEK_CUR) != 0 ? NTV2_ERR_IO : NTV2_OK;
    });
    if (code != NTV2_OK)
        return code;
    // The end record is not checked: a missing or malformed one is tolerated.
    unsigned char endRecord[16];
    (void)readExact(handle->file, endRecord, 16);
    // Linking waits for the last header, since a parent may stand after its child in the file.
    return linkSubFiles(handle);
}

// Reads the values of the active sub-files of a binary file, one row at a time. The skip fields,
// set by restrictToExtent and otherwise zero, step over the trimmed nodes.
int NTv2GridFile::loadData(NTv2GridFile* handle)
{
    for (NTv2SubFile& sub : handle->subFiles) {
        if (!sub.active)
            continue;
        try {
            // Two floats per node. The accuracies get the same layout, but only when the original
            // data is kept.
            sub.shifts.assign(static_cast<std::size_t>(sub.cellCount) * 2, 0.0f);
            if (handle->keepOriginal)
                sub.accuracies.assign(static_cast<std::size_t>(sub.cellCount) * 2, 0.0f);
        } catch (const std::bad_alloc&) {
            return NTV2_ERR_NO_MEMORY;
        }
        // Rows run from south to north, so the trimmed southern rows are jumped over in one step.
        // The northern ones need no skip, as each sub-file seeks to its own start.
        if (fseeko(handle->file, sub.dataOffset + sub.skipSouth, SEEK_SET) != 0)
            return NTV2_ERR_IO;
        std::vector<unsigned char> row;
        try {
            row.resize(static_cast<std::size_t>(sub.columns) * 16);
        } catch (const std::bad_alloc&) {
            return NTV2_ERR_NO_MEMORY;
        }
        std::size_t cell = 0;
        for (std::int32_t r = 0; r < sub.rows; ++r) {
            // Within a row the records run from east to west: first the trimmed eastern nodes,
            // then those kept, then the trimmed western ones. Both skips are needed in every row
            // to reach the next one.
            if (sub.skipEast > 0 && fseeko(handle->file, sub.skipEast, SEEK_CUR) != 0)
                return NTV2_ERR_IO;
            if (!readExact(handle->file, row.data(), row.size()))
                return NTV2_ERR_IO;
            for (std::int32_t c = 0; c < sub.columns; ++c, ++cell) {
                float values[4];
                for (int v = 0; v < 4; ++v) {
                    unsigned char* bytes = row.data() + c * 16 + v * 4;
                    if (handle->swapBytes)
                        reverseBytes(bytes, 4);
                    std::memcpy(&values[v], bytes, 4);
                    // One infinite or NaN value refuses the whole file, before it can enter an
                    // interpolation. The test must follow the byte reversal.
                    if (!std::isfinite(values[v]))
                        return NTV2_ERR_INVALID_VALUE;
                }
                // A record holds the latitude shift, the longitude shift and then their accuracies
                // in the same order. In memory the longitude comes first, which is what component
                // 0 means in cellValue.
                sub.shifts[cell * 2] = values[1];
                sub.shifts[cell * 2 + 1] = values[0];
                if (handle->keepOriginal) {
                    sub.accuracies[cell * 2] = values[3];
                    sub.accuracies[cell * 2 + 1] = values[2];
                }
            }
            if (sub.skipWest > 0 && fseeko(handle->file, sub.skipWest, SEEK_CUR) != 0)
                return NTV2_ERR_IO;
        }
    }
    return NTV2_OK;
}

// The sub-file tree ------------------------------------------------------------------

int NTv2GridFile::linkSubFiles(NTv2GridFile* handle)
{
    // Padded to 8 characters like the names that sanitizeName returns; without the blanks the
    // sizes would differ and nothing would match.
    static const std::string kNone = "NONE    ";
    handle->topLevelCount = 0;
    handle->firstTopLevel = nullptr;
    // All links are cleared first, because the function runs a second time after an extent has
    // dropped sub-files.
    for (NTv2SubFile& sub : handle->subFiles) {
        sub.parent = nullptr;
        sub.firstChild = nullptr;
        sub.nextSibling = nullptr;
        sub.childCount = 0;
    }
    NTv2SubFile* lastTopLevel = nullptr;
    for (NTv2SubFile& sub : handle->subFiles) {
        if (!sub.active)
            continue;
        // A second round happens only for a blank parent name, which is replaced by NONE below and
        // then taken as top level.
        for (;;) {
            if (namesEqualIgnoringCase(sub.parentName, kNone)) {
                if (lastTopLevel == nullptr)
                    handle->firstTopLevel = &sub;
                else
                    lastTopLevel->nextSibling = &sub;
                lastTopLevel = &sub;
                ++handle->topLevelCount;
                break;
            }
            // A sub-file that names itself as parent is refused here, so the search below need not
            // consider it.
            if (namesEqualIgnoringCase(sub.parentName, sub.name))
                return NTV2_ERR_INVALID_PARENT_NAME;
            NTv2SubFile* parent = nullptr;
            for (NTv2SubFile& other : handle->subFiles) {
                if (&other != &sub && other.active
                    && namesEqualIgnoringCase(other.name, sub.parentName)) {
                    // The first active sub-file with the name wins, in file order.
                    parent = &other;
                    break;
                }
            }
            if (parent != nullptr) {
                sub.parent = parent;
                ++parent->childCount;
                break;
            }
            if (!isBlankName(sub.parentName))
                return NTV2_ERR_PARENT_NOT_FOUND;
            // A blank parent makes a top-level sub-file.
            sub.parentName = kNone;
            // The kept header receives the same name, so that it agrees with the link.
            if (handle->keepOriginal)
                setText(handle->keptSubHeaders[static_cast<std::size_t>(sub.index)], NTV2_PARENT,
                        kNone);
        }
    }
    // Happens when every sub-file names another as its parent, which can only be a loop.
    if (handle->topLevelCount == 0)
        return NTV2_ERR_NO_TOP_LEVEL_PARENT;

    // Without a loop, a walk up passes each sub-file below the top level at most once. With 5
    // sub-files, 2 of them top level, 3 steps are the most possible, and the limit of 4 is
    // exceeded only by going round.
    const int maxSteps = handle->subFileCount - handle->topLevelCount + 1;
    for (const NTv2SubFile& sub : handle->subFiles) {
        if (!sub.active)
            continue;
        int steps = 0;
        for (const NTv2SubFile* p = sub.parent; p != nullptr; p = p->parent) {
            if (++steps > maxSteps)
                return NTV2_ERR_PARENT_LOOP;
        }
    }

    // Child lists are built only after the loop check, as deactivateTree recurses through them and
    // would not end in a loop. Remembering each parent's last child appends in file order without
    // walking the list.
    std::vector<NTv2SubFile*> lastChild(handle->subFiles.size(), nullptr);
    for (NTv2SubFile& sub : handle->subFiles) {
        if (!sub.active || sub.parent == nullptr)
            continue;
        NTv2SubFile*& last = lastChild[static_cast<std::size_t>(sub.parent->index)];
        if (last == nullptr)
            sub.parent->firstChild = &sub;
        else
            last->nextSibling = &sub;
        last = &sub;
    }
    return NTV2_OK;
}

// Switches off a sub-file and everything below it. The links stay as they are, so they can still
// be walked until linkSubFiles builds them anew.
void NTv2GridFile::deactivateTree(NTv2SubFile* sub)
{
    if (sub == nullptr)
        return;
    sub->active = false;
    for (NTv2SubFile* child = sub->firstChild; child != nullptr; child = child->nextSibling)
        deactivateTree(child);
}

void NTv2GridFile::alignTrimmedEdges(NTv2GridFile* handle)
{
    // A child is trimmed by its own cells, its parent by the parent's: when
    // the child's increment misses its share of the parent's by a hair (the
    // reader allows a thousandth of a cell over the extent), a trimmed edge
    // they shared ends a rounding error apart, the child's outside, and a
    // file written from the handle would be refused. Such an edge is the
    // parent's again.
    const auto align = [](double& edge, double parentEdge, double increment, bool outsideIfAbove) {
        // Positive when the child's edge lies outside the parent's. Only a gap of up to a
        // thousandth of the child's cell is closed, 0.00005 degrees for an increment of 0.05; a
        // wider one is left as it is.
        const double beyond = outsideIfAbove ? edge - parentEdge : parentEdge - edge;
        if (beyond > 0.0 && beyond <= kCellCountTolerance * increment) {
            edge = parentEdge;
            return true;
        }
        return false;
    };
    // Until nothing moves: a grandchild may follow its parent's new edge.
    for (bool again = true; again;) {
        // The rounds come to an end because an edge that has moved equals its parent's and moves
        // again only if that one does, and the tree has no loops.
        again = false;
        for (NTv2SubFile& sub : handle->subFiles) {
            const NTv2SubFile* parent = sub.parent;
            if (!sub.active || parent == nullptr || !parent->active)
                continue;
            bool moved = align(sub.lonMax, parent->lonMax, sub.lonInc, true);
            // align stands on the left of the || so that it runs for every edge; the other way
            // round, one moved edge would skip the rest.
            moved = align(sub.lonMin, parent->lonMin, sub.lonInc, false) || moved;
            moved = align(sub.latMax, parent->latMax, sub.latInc, true) || moved;
            moved = align(sub.latMin, parent->latMin, sub.latInc, false) || moved;
            if (moved && handle->keepOriginal) {
                NTv2HeaderRecord& kept = handle->keptSubHeaders[static_cast<std::size_t>(sub.index)];
                const double k = handle->toDegrees;
                // Back to the file's units and its positive-west longitudes, the reverse of
                // makeSubFile.
                setReal(kept, NTV2_S_LAT, sub.latMin / k);
                setReal(kept, NTV2_N_LAT, sub.latMax / k);
                setReal(kept, NTV2_E_LONG, -sub.lonMax / k);
                setReal(kept, NTV2_W_LONG, -sub.lonMin / k);
            }
            again = again || moved;
        }
    }
}

// Cuts the sub-files down to an extent by changing descriptors and kept headers; no values are
// read. It needs linked sub-files and must run before loadData. A sub-file outside is switched off
// with its children, one partly inside is trimmed, and one wholly inside stays as it is.
int NTv2GridFile::restrictToExtent(NTv2GridFile* handle, const double* extent)
{
    if (extent == nullptr)
        return NTV2_OK;
    // West, south, east, north, in degrees with longitudes positive east, as in the descriptors.
    const double eLonMin = extent[0];
    const double eLatMin = extent[1];
    const double eLonMax = extent[2];
    const double eLatMax = extent[3];
    if (!std::isfinite(eLonMin) || !std::isfinite(eLatMin) || !std::isfinite(eLonMax) || !std::isfinite(eLatMax))
        return NTV2_ERR_INVALID_EXTENT;
    // An extent without width or height means no restriction and is not an error.
    if (nearlyEqual(eLonMin, eLonMax) || nearlyEqual(eLatMin, eLatMax))
        return NTV2_OK;

    bool dropped = false;
    bool trimmed = false;
    for (NTv2SubFile& sub : handle->subFiles) {
        if (!sub.active)
            continue;
        // Touching along an edge counts as outside, since no cell is shared.
        if (atLeast(eLonMin, sub.lonMax) || atLeast(eLatMin, sub.latMax)
            || atMost(eLonMax, sub.lonMin) || atMost(eLatMax, sub.latMin)) {
            // The children go too, so an active sub-file never has an inactive parent;
            // linkSubFiles would fail to find it.
            deactivateTree(&sub);
            dropped = true;
            continue;
        }
        if (atMost(eLonMin, sub.lonMin) && atLeast(eLonMax, sub.lonMax)
            && atMost(eLatMin, sub.latMin) && atLeast(eLatMax, sub.latMax))
            continue;

        // Trim in whole cells of the parent, so a child stays on its
        // parent's grid.
        std::int64_t colStep = 1;
        std::int64_t rowStep = 1;
        double unitLon = sub.lonInc;
        double unitLat = sub.latInc;
        if (sub.parent != nullptr) {
            // Child nodes per parent cell: 0.25 over 0.05 gives 5, rounded because the quotient
            // may miss the whole number slightly. Trimming never changes an increment, so it does
            // not matter whether the parent has been trimmed already.
            colStep = std::max<std::int64_t>(1, roundAway(sub.parent->lonInc / sub.lonInc));
            rowStep = std::max<std::int64_t>(1, roundAway(sub.parent->latInc / sub.latInc));
            unitLon = sub.parent->lonInc;
            unitLat = sub.parent->latInc;
        }
        // The rows in the file keep their full width, which the byte skips below need after
        // columns has changed.
        const std::int64_t oldColumns = sub.columns;
        // Nodes lie at whole increments from the south-east corner, where
        // the records begin (as the shift computation reads them); the
        // file's northern and western edges may miss the last node by a
        // hair. Trims count nodes, and a trimmed edge is a node, so that a
        // child trimmed to it lies on its own nodes too.
        const double westNode = sub.lonMax - static_cast<double>(sub.columns - 1) * sub.lonInc;
        const double northNode = sub.latMin + static_cast<double>(sub.rows - 1) * sub.latInc;
        std::int64_t west = 0, east = 0, south = 0, north = 0;
        // Each side is trimmed only where the extent ends inside the sub-file. West and north are
        // measured from the outermost node, not from the header's edge.
        if (above(eLonMin, sub.lonMin))
            west = trimmedNodes(eLonMin - westNode, unitLon, colStep, sub.columns);
        if (below(eLonMax, sub.lonMax))
            east = trimmedNodes(sub.lonMax - eLonMax, unitLon, colStep, sub.columns);
        if (above(eLatMin, sub.latMin))
            south = trimmedNodes(eLatMin - sub.latMin, unitLat, rowStep, sub.rows);
        if (below(eLatMax, sub.latMax))
            north = trimmedNodes(northNode - eLatMax, unitLat, rowStep, sub.rows);
        west = std::max<std::int64_t>(0, west);
        east = std::max<std::int64_t>(0, east);
        south = std::max<std::int64_t>(0, south);
        north = std::max<std::int64_t>(0, north);
        // The extent cuts off less than one whole unit on each side, so the sub-file stays
        // complete.
        if (west == 0 && east == 0 && south == 0 && north == 0)
            continue;
        trimmed = true;
        // Passes the coordinate of the westernmost and then the southernmost node left. This may
        // lower the trims, so the node counts are formed only afterwards.
        const bool cellKept =
            keepOneCell(west, east, sub.columns, colStep, westNode + static_cast<double>(west) * sub.lonInc,
                        eLonMax)
            && keepOneCell(south, north, sub.rows, rowStep, sub.latMin + static_cast<double>(south) * sub.latInc,
                           eLatMax);
        const std::int64_t columns = sub.columns - west - east;
        const std::int64_t rows = sub.rows - south - north;
        if (!cellKept || columns <= 0 || rows <= 0) {
            deactivateTree(&sub);
            dropped = true;
            continue;
        }
        // The south-east corner moves first, because the other two edges are counted from it. For
        // -10 to 0 by 1 with 2 nodes off the west and 3 off the east, the maximum becomes -3, 6
        // columns remain and the minimum is -8.
        sub.lonMax -= static_cast<double>(east) * sub.lonInc;
        sub.latMin += static_cast<double>(south) * sub.latInc;
        // An edge that was not trimmed keeps the header's value instead of being computed again.
        if (west > 0)
            sub.lonMin = sub.lonMax - static_cast<double>(columns - 1) * sub.lonInc;
        if (north > 0)
            sub.latMax = sub.latMin + static_cast<double>(rows - 1) * sub.latInc;
        sub.columns = static_cast<std::int32_t>(columns);
        sub.rows = static_cast<std::int32_t>(rows);
        sub.cellCount = static_cast<std::int32_t>(rows * columns);
        // South and north are skipped as whole rows of the old width, west and east as records
        // within each row: 2 southern rows of 11 columns are 2 * 16 * 11 = 352 bytes.
        sub.skipSouth = south * 16 * oldColumns;
        sub.skipNorth = north * 16 * oldColumns;
        sub.skipWest = west * 16;
        sub.skipEast = east * 16;
        if (handle->keepOriginal) {
            NTv2HeaderRecord& kept = handle->keptSubHeaders[static_cast<std::size_t>(sub.index)];
            const double k = handle->toDegrees;
            setInt(kept, NTV2_GS_COUNT, sub.cellCount);
            setReal(kept, NTV2_S_LAT, sub.latMin / k);
            setReal(kept, NTV2_N_LAT, sub.latMax / k);
            setReal(kept, NTV2_E_LONG, -sub.lonMax / k);
            setReal(kept, NTV2_W_LONG, -sub.lonMin / k);
        }
    }
    // Done after all trims, as a parent may be trimmed later than its child.
    if (trimmed)
        alignTrimmedEdges(handle);
    // Trimming alone leaves the tree as it was; only a dropped sub-file calls for a new count and
    // new links.
    if (!dropped)
        return NTV2_OK;
    const auto active = std::count_if(handle->subFiles.begin(), handle->subFiles.end(),
                                      [](const NTv2SubFile& s) { return s.active; });
    // Nothing of the grid lies within the extent, so the open fails instead of giving an empty
    // handle.
    if (active == 0)
        return NTV2_ERR_INVALID_EXTENT;
    if (handle->keptOverview)
        setInt(*handle->keptOverview, NTV2_NUM_FILE, static_cast<std::int32_t>(active));
    return linkSubFiles(handle);
}

// ASCII files ---------------------------------------------------------------------------

bool NTv2GridFile::readAsciiLine(std::string& line)
{
    // Returns the next line that has content, without its comment and outer blanks; false means
    // the end of the file.
    for (;;) {
        line.clear();
        char buffer[4096];
        bool gotAny = false;
        // fgets stops when the buffer is full, so a longer line is put together from several
        // pieces up to its line end. A last line without one is accepted too.
        while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
            gotAny = true;
            line += buffer;
            if (!line.empty() && line.back() == '\n')
                break;
        }
        if (!gotAny)
            return false;
        // Blank and comment lines are counted as well, so the number reported for a bad line is
        // its place in the file.
        ++asciiLineNumber;
        // The rest of the line from the first # is dropped, even when the sign stands within
        // quotes.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        line.erase(line.begin(), std::find_if(line.begin(), line.end(), notSpace));
        line.erase(std::find_if(line.rbegin(), line.rend(), notSpace).base(), line.end());
        if (!line.empty()) {
            // Kept for the error place that open reports, already without comment and outer
            // blanks.
            asciiLine = line;
            return true;
        }
    }
}

int NTv2GridFile::openAscii(NTv2GridFile* handle, bool loadValues)
{
    // The values are read during the pass itself: ASCII lines vary in length, so a node cannot be
    // found later by its position. With loadValues false the lines are still read and checked, but
    // nothing is stored.
    const int code = readSubFiles(
        handle, [handle, loadValues](NTv2SubFile& sub) { return readAsciiData(handle, sub, loadValues); });
    if (code != NTV2_OK)
        return code;
    checkEndLine(handle);
    return linkSubFiles(handle);
}

int NTv2GridFile::readAsciiData(NTv2GridFile* handle, NTv2SubFile& sub, bool loadValues)
{
    // Every data line takes a few bytes: a count the rest of the file
    // cannot hold is refused before anything is allocated.
    const std::int64_t position = ftello(handle->file);
    // For example, 1000 nodes need at least 4000 more bytes.
    if (static_cast<std::int64_t>(sub.cellCount) * kMinAsciiDataLineBytes
        > handle->fileSize - position)
        return NTV2_ERR_UNEXPECTED_EOF;
    if (loadValues) {
        try {
            sub.shifts.assign(static_cast<std::size_t>(sub.cellCount) * 2, 0.0f);
            if (handle->keepOriginal)
                sub.accuracies.assign(static_cast<std::size_t>(sub.cellCount) * 2, 0.0f);
        } catch (const std::bad_alloc&) {
            return NTV2_ERR_NO_MEMORY;
        }
    }
    std::string line;
    for (std::int32_t cell = 0; cell < sub.cellCount; ++cell) {
        if (!handle->readAsciiLine(line))
            return NTV2_ERR_UNEXPECTED_EOF;
        const std::vector<std::string> tokens = readTokens(line, 4);
        // A line gives the two shifts alone or with both accuracies. The fourth token takes the
        // rest of the line, so a fifth number makes it unreadable and the line is refused.
        if (tokens.size() != 2 && tokens.size() != 4)
            return NTV2_ERR_INVALID_LINE;
        // Accuracies that the line does not give stay 0.
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            if (tokens[t].empty() || !parseReal(tokens[t], values[t]))
                return NTV2_ERR_INVALID_LINE;
        }
        if (!loadValues)
            continue;
        const std::size_t at = static_cast<std::size_t>(cell) * 2;
        // Stored in the same order as by loadData: longitude shift first, then latitude shift.
        sub.shifts[at] = static_cast<float>(values[1]);
        sub.shifts[at + 1] = static_cast<float>(values[0]);
        if (handle->keepOriginal) {
            sub.accuracies[at] = static_cast<float>(values[3]);
            sub.accuracies[at + 1] = static_cast<float>(values[2]);
        }
    }
    return NTV2_OK;
}

void NTv2GridFile::checkEndLine(NTv2GridFile* handle)
{
    // A missing or different END line is tolerated.
    std::string line;
    (void)handle->readAsciiLine(line);
}

// Names, tokens, values ---------------------------------------------------------------

std::string NTv2GridFile::sanitizeName(std::string_view name, bool strict)
{
    // The result has exactly 8 characters, padded with blanks or cut, so names can be compared as
    // they are. Reading stops at the first control character, such as a terminating zero, or at a
    // byte above 127.
    std::string result(8, ' ');
    for (std::size_t i = 0; i < 8 && i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 32 || c > 127)
            break;
        // Strict keeps letters, blanks and underscores, raises lower case and stops at anything
        // else: "sub-1" becomes "SUB" padded, while the loose form keeps "sub-1" padded.
        if (c == ' ' || c == '_' || (c >= 'A' && c <= 'Z')) {
            result[i] = static_cast<char>(c);
        } else if (!strict) {
            result[i] = static_cast<char>(c);
        } else if (c >= 'a' && c <= 'z') {
            result[i] = static_cast<char>(c - 'a' + 'A');
        } else {
            break;
        }
    }
    return result;
}

// Splits a line at blanks into at most maxTokens tokens, the last of which takes all that is left.
// Double quotes hold blanks together, and quotes around a whole token are removed at the end.
std::vector<std::string> NTv2GridFile::readTokens(std::string_view line, int maxTokens)
{
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto trimmed = [&](std::string_view t) {
        while (!t.empty() && isSpace(t.front()))
            t.remove_prefix(1);
        while (!t.empty() && isSpace(t.back()))
            t.remove_suffix(1);
        return t;
    };
    line = trimmed(line);
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    // Splitting stops one token short of the limit. With a limit of 2, a name followed by "SUB A"
    // in quotes gives the name and SUB A.
    while (pos < line.size() && static_cast<int>(tokens.size()) < maxTokens - 1) {
        while (pos < line.size() && isSpace(line[pos]))
            ++pos;
        if (pos >= line.size())
            break;
        const std::size_t start = pos;
        bool inQuotes = false;
        while (pos < line.size() && (inQuotes || !isSpace(line[pos]))) {
            if (line[pos] == '"')
                inQuotes = !inQuotes;
            ++pos;
        }
        tokens.emplace_back(line.substr(start, pos - start));
    }
    while (pos < line.size() && isSpace(line[pos]))
        ++pos;
    if (pos < line.size() && maxTokens > 0)
        tokens.emplace_back(line.substr(pos));
    for (std::string& token : tokens) {
        // Only a matching pair is removed, double or single, along with blanks just inside it. A
        // pair with nothing between leaves an empty token, which the number readers refuse.
        if (token.size() >= 2 && (token.front() == '"' || token.front() == '\'')
            && token.back() == token.front())
            token = std::string(trimmed(std::string_view(token).substr(1, token.size() - 2)));
    }
    return tokens;
}

// Gives one shift of one node: row 0 is the southernmost, column 0 the easternmost, component 0
// the longitude shift and any other the latitude shift. A value that cannot be had comes back as
// NaN, so callers must test for it.
double NTv2GridFile::cellValue(const NTv2GridFile* handle, const NTv2SubFile& sub, int row,
                               int column, int component)
{
    constexpr double kUnreadable = std::numeric_limits<double>::quiet_NaN();
    if (row < 0 || row >= sub.rows || column < 0 || column >= sub.columns)
        return kUnreadable;
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(sub.columns)
        + static_cast<std::size_t>(column);
    // Values in memory already leave out the trimmed nodes, so no skips are needed here.
    if (!sub.shifts.empty())
        return sub.shifts[cell * 2 + (component == 0 ? 0 : 1)];
    // Values on demand: binary files only, whose records lie by position.
    if (handle == nullptr || handle->fileType != BinaryFile || handle->lock == nullptr)
        return kUnreadable;
    // The width of a row in the file, trimmed nodes included: 6 columns with 32 bytes skipped in
    // the west and 48 in the east make 11 records, or 176 bytes.
    const std::int64_t rowBytes =
        (static_cast<std::int64_t>(sub.columns) + (sub.skipWest + sub.skipEast) / 16) * 16;
    // Follows the layout that loadData reads: trimmed southern rows, whole rows, trimmed eastern
    // records, then the column. The longitude shift is the second float of a record, hence the 4.
    const std::int64_t offset = sub.dataOffset + sub.skipSouth + row * rowBytes + sub.skipEast
        + static_cast<std::int64_t>(column) * 16 + (component == 0 ? 4 : 0);
    unsigned char bytes[4];
    {
        // Seek and read share the file's one position, so another thread must not come between
        // them. A null file means that the loaded handle has closed it, as for a sub-file that the
        // extent dropped.
        std::lock_guard<std::mutex> guard(handle->lock->mutex);
        if (handle->file == nullptr || fseeko(handle->file, offset, SEEK_SET) != 0
            || !readExact(handle->file, bytes, 4))
            return kUnreadable;
    }
    if (handle->swapBytes)
        reverseBytes(bytes, 4);
    float value = 0.0f;
    std::memcpy(&value, bytes, 4);
    return value;
}

bool NTv2GridFile::nearlyEqual(double a, double b)
{
    // The first test also makes equal infinities equal, whose difference would be NaN. The added 1
    // keeps the tolerance from vanishing near zero: it is about 9e-16 there and about 9e-14 at
    // 100. NaN equals nothing.
    return a == b
        || std::fabs(a - b) <= ((std::fabs(a) + std::fabs(b)) / 2.0 + 1.0) * kTwoPowMinus50;
}

}  // namespace Domain::EPSG
