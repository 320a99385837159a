// Checks of a sub-file against its parent, repair of the kept header names,
// the binary and ASCII writers and the listings of an NTv2 grid file.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "geodesy/gridshift/NTv2GridFile.h"
#include "geodesy/gridshift/NTv2GridFileSupport.h"

namespace Domain::EPSG {

using namespace NTv2Support;

namespace {

// Indexed by record number and compared byte for byte with the 8 characters that name() returns,
// so the trailing blanks count: "GS_TYPE" followed by a zero byte differs from "GS_TYPE " and gets
// repaired.
const char* const kOverviewNames[11] = {"NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_TYPE ",
                                        "VERSION ", "SYSTEM_F", "SYSTEM_T", "MAJOR_F ",
                                        "MINOR_F ", "MAJOR_T ", "MINOR_T "};
// Same layout rule as kOverviewNames: 8 characters each, in the order of the records, because
// repairHeader uses the position in the array as the record number.
const char* const kSubFileNames[11] = {"SUB_NAME", "PARENT  ", "CREATED ", "UPDATED ",
                                       "S_LAT   ", "N_LAT   ", "E_LONG  ", "W_LONG  ",
                                       "LAT_INC ", "LONG_INC", "GS_COUNT"};

// Strict comparisons with a tolerance: two limits that nearlyEqual accepts as equal are neither
// below nor above each other, so rounding noise on a shared border does not count as a sub-file
// sticking out of its parent.
bool below(double a, double b) { return a < b && !NTv2GridFile::nearlyEqual(a, b); }
bool above(double a, double b) { return a > b && !NTv2GridFile::nearlyEqual(a, b); }

// Half away from zero.
long long roundAway(double x)
{
    // Both signs matter, since a sub-file outside its parent gives a negative cell count: 2.5
    // becomes 3 and -2.5 becomes -3.
    return std::llround(x);
}

// printf-style formatting with the "C" conventions whatever the locale.
std::string padLeft(std::string text, std::size_t width)
{
    // Text that is already wide enough is returned whole, so a long number widens its column
    // instead of losing digits.
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string padRight(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// Formats through std::to_chars, which ignores the locale, so the decimal sign is a point in the
// files and in the listings alike. The precision counts decimals for fixed and scientific, but
// significant digits for general.
std::string toChars(double value, std::chars_format format, int precision)
{
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // A text that does not fit the buffer gives an empty string; formatNumber then finds no
    // exponent in it and hands the empty string on.
    if (ec != std::errc())
        return {};
    return std::string(buffer, end);
}

// Like "%*.*f": width is a minimum and negative widths count as 0, which keeps the cast to an
// unsigned size from turning them into huge ones.
std::string fixed(double value, int width, int precision)
{
    return padLeft(toChars(value, std::chars_format::fixed, precision),
                   static_cast<std::size_t>(std::max(width, 0)));
}

std::string integer(long long value, int width = 0)
{
    return padLeft(std::to_string(value), static_cast<std::size_t>(std::max(width, 0)));
}

// A value of a data line in its 16-character column, followed by a blank
// when it fills the column, so long numbers never run together.
std::string dataColumn(const std::string& text)
{
    // A text of 15 characters gets one blank from the padding, one of 16 or more gets one
    // appended, so at least one blank separates it from the next value.
    return text.size() < 16 ? padRight(text, 16) : text + " ";
}

std::string trimmed(std::string text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character to cut from, so it becomes empty here; past this test the
    // search for the last character is sure to succeed.
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A found name with its control characters shown as "^" and a letter.
std::string visibleText(const std::string& text)
{
    std::string result;
    for (const char ch : text) {
        // The cast keeps bytes from 128 up out of the control range where char is signed; they
        // would otherwise be negative and pass the test below 32.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32) {
            result += '^';
            // Adding 64 maps byte 0 to "^@", a tab (9) to "^I" and a carriage return (13) to "^M".
            result += static_cast<char>(c + 64);
        } else {
            result += ch;
        }
    }
    return result;
}

// Writes bytes with their order reversed in groups of size when asked.
void putValue(std::string& out, const void* value, int size, bool reverse)
{
    // Works on a copy, so the caller's value keeps host order. The buffer limits size to 8, the
    // width of a double.
    unsigned char bytes[8];
    std::memcpy(bytes, value, static_cast<std::size_t>(size));
    if (reverse)
        reverseBytes(bytes, size);
    out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

// A header record as written: names and texts as kept, numbers reversed
// when asked; integers always padded.
void putHeader(std::string& out, const NTv2HeaderRecord& header, bool overview, bool reverse)
{
    // Appends 11 records of 16 bytes, 176 in all: an 8-byte name, then an 8-byte value. Which
    // records hold integers or reals depends on the kind of header, hence the overview flag;
    // whatever is neither is copied as text, since reversing its bytes would scramble the
    // characters.
    for (int record = 0; record < 11; ++record) {
        const unsigned char* at = header.data() + record * 16;
        out.append(reinterpret_cast<const char*>(at), 8);
        const bool isInteger = overview ? record <= NTV2_NUM_FILE : record == NTV2_GS_COUNT;
        const bool isReal = overview ? record >= NTV2_MAJOR_F
                                     : record >= NTV2_S_LAT && record <= NTV2_LONG_INC;
        if (isInteger) {
            const std::int32_t value = intValue(header, record);
            putValue(out, &value, 4, reverse);
            // The value is 4 bytes in an 8-byte field. The zeros are appended after the reversal
            // and separately from it, so the number stays in the first 4 bytes in either byte
            // order.
            out.append(4, '\0');
        } else if (isReal) {
            const double value = realValue(header, record);
            putValue(out, &value, 8, reverse);
        } else {
            out.append(reinterpret_cast<const char*>(at + 8), 8);
        }
    }
}

// Active sub-files in writing order: each top-level one followed at once by
// its descendants, depth first.
void collectTree(const NTv2SubFile* sub, std::vector<const NTv2SubFile*>& order)
{
    // Siblings are walked by the loop and children by recursion, so the call depth follows the
    // nesting of the grids and not their number. With A holding B and C, and D beside A, the order
    // is A, B, C, D.
    for (; sub != nullptr; sub = sub->nextSibling) {
        // Skipping before the recursion drops the whole branch: active descendants of an inactive
        // sub-file are left out too.
        if (!sub->active)
            continue;
        order.push_back(sub);
        collectTree(sub->firstChild, order);
    }
}

// Gate for both writers, to be passed before they touch the handle: it proves that the kept
// overview exists and that there is one kept header per sub-file, and it fills order with the
// sub-files to write. On an error the writers return before a file is opened.
int checkWritable(NTv2GridFile* handle, std::vector<const NTv2SubFile*>& order)
{
    if (handle == nullptr || !handle->keptOverview
        || handle->keptSubHeaders.size() != handle->subFiles.size())
        return NTV2_ERR_ORIGINAL_NOT_KEPT;
    collectTree(handle->firstTopLevel, order);
    for (const NTv2SubFile* sub : order) {
        // Two shifts are needed for each cell, so the cell loops of the writers stay inside the
        // vector. Accuracies are not required here because accuracy() supplies zeros for missing
        // ones.
        if (sub->shifts.size() != static_cast<std::size_t>(sub->cellCount) * 2)
            return NTV2_ERR_DATA_NOT_READ;
    }
    return NTV2_OK;
}

// Gets the complete content, so a grid rejected while its text was being built leaves a file
// already at path untouched. Opening the file empties an existing one.
int writeFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps the bytes as built: text mode on Windows would turn each "\n" into "\r\n",
    // which damages binary values and doubles the "\r" of the ASCII form.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return NTV2_ERR_CANNOT_OPEN_FILE;
    // The three results are taken one after the other instead of in one && chain, so the file is
    // closed even when the write failed. Flush and close count as well, because buffered data may
    // reach the disk only then.
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed ? NTV2_OK : NTV2_ERR_IO;
}

// Component 0 belongs to longitude and 1 to latitude, as in shifts. A grid whose accuracies do not
// match its shifts in number yields 0 for each cell, so the writers can fill these columns without
// a separate case.
float accuracy(const NTv2SubFile& sub, std::size_t cell, int component)
{
    if (sub.accuracies.size() != sub.shifts.size())
        return 0.0f;
    return sub.accuracies[cell * 2 + static_cast<std::size_t>(component)];
}

}  // namespace

// Checks ------------------------------------------------------------------------------

bool NTv2GridFile::subFilesOverlap(const NTv2SubFile& a, const NTv2SubFile& b)
{
    // Two rectangles are apart when one ends where the other begins or before, in latitude or in
    // longitude. Touching edges count as apart: latitudes 0 to 10 and 10 to 20 do not overlap,
    // whatever the longitudes. The tolerance extends this to edges that meet up to rounding.
    const auto atLeast = [](double x, double y) { return x > y || nearlyEqual(x, y); };
    const auto atMost = [](double x, double y) { return x < y || nearlyEqual(x, y); };
    return !(atLeast(a.latMin, b.latMax) || atMost(a.latMax, b.latMin)
             || atLeast(a.lonMin, b.lonMax) || atMost(a.lonMax, b.lonMin));
}

// Checks increment, minimum and maximum, first in latitude and then in longitude, and goes on
// after a failure so that the report lists every problem. The returned code is that of the last
// failure, or the incoming one when nothing failed. Divides by the increments of both grids, so
// they must not be zero.
int NTv2GridFile::checkAgainstParent(const std::string& path, const NTv2SubFile& parent,
                                     const NTv2SubFile& sub, std::ostream* report, int code)
{
    // Taken before any check changes code: an incoming error means that an earlier check has
    // failed, and the path line is then not printed again.
    const bool firstOfFile = code == NTV2_OK;
    bool printedPath = false;
    // One problem: the code, and with a report its line and details.
    const auto problem = [&](int failureCode, bool spaced, const std::string& message,
                             const std::vector<std::string>& details) {
        // Set before the test for a report, so a silent check returns the same code as a reported
        // one.
        code = failureCode;
        if (report == nullptr)
            return;
        if (firstOfFile && !printedPath) {
            *report << path << ":\n";
            printedPath = true;
        }
        *report << "  record " << integer(sub.index, 3) << (spaced ? " : " : ": ") << "parent "
                << integer(parent.index, 3) << ": " << message << "\n";
        for (const std::string& line : details)
            *report << "    " << line << "\n";
    };
    const auto num = [](double v) { return formatNumber(v); };

    // Increment a whole fraction of the parent's.
    long long n = roundAway(parent.latInc / sub.latInc);
    // Parent 30 and sub 10 give n = 3 and 3 * 10 = 30, which passes. Parent 30 and sub 20 give
    // 1.5, rounded to 2, and 40 does not match 30. A sub increment much coarser than the parent's
    // rounds to n = 0, and the product 0 fails as well.
    if (!nearlyEqual(static_cast<double>(n) * sub.latInc, parent.latInc))
        problem(NTV2_ERR_INVALID_LAT_INC, true, "subfile LAT_INC not a multiple of parent LAT_INC",
                {"sub lat_inc = " + num(sub.latInc), "par lat_inc = " + num(parent.latInc),
                 "num cells   = " + std::to_string(n),
                 "should be   = " + num(static_cast<double>(n) * sub.latInc)});
    // The limit and the grid line are tested separately, so one wrong value can be reported twice:
    // outside the parent and off its lines.
    if (below(sub.latMin, parent.latMin))
        problem(NTV2_ERR_INVALID_LAT_MIN, false, "subfile LAT_MIN < parent LAT_MIN",
                {"sub lat_min = " + num(sub.latMin), "par lat_min = " + num(parent.latMin)});
    // Finds the parent line nearest to the sub-file's edge, counted from the parent's own minimum.
    // With parent minimum 40, increment 0.5 and sub minimum 41.2, n = 2.4 rounds to 2 and the line
    // is 41.0, so the edge is off the grid. Below the parent n turns negative and the lines
    // continue outside it.
    n = roundAway((sub.latMin - parent.latMin) / parent.latInc);
    double shouldBe = parent.latMin + static_cast<double>(n) * parent.latInc;
    if (!nearlyEqual(shouldBe, sub.latMin))
        problem(NTV2_ERR_INVALID_LAT_MIN, false, "subfile LAT_MIN not on parent grid line",
                {"par LAT_MIN = " + num(parent.latMin), "par LAT_INC = " + num(parent.latInc),
                 "num cells   = " + std::to_string(n), "sub LAT_MIN = " + num(sub.latMin),
                 "should be   = " + num(shouldBe)});
    if (above(sub.latMax, parent.latMax))
        problem(NTV2_ERR_INVALID_LAT_MAX, false, "subfile LAT_MAX > parent LAT_MAX",
                {"par lat_max = " + num(parent.latMax), "sub lat_max = " + num(sub.latMax)});
    // Maxima are counted down from the parent's maximum, so the distance to an edge near the top
    // is a small number of steps with little accumulated rounding.
    n = roundAway((parent.latMax - sub.latMax) / parent.latInc);
    shouldBe = parent.latMax - static_cast<double>(n) * parent.latInc;
    if (!nearlyEqual(shouldBe, sub.latMax))
        problem(NTV2_ERR_INVALID_LAT_MAX, false, "subfile LAT_MAX not on parent grid line",
                {"par LAT_MAX = " + num(parent.latMax), "par LAT_INC = " + num(parent.latInc),
                 "num cells   = " + std::to_string(n), "sub LAT_MAX = " + num(sub.latMax),
                 "should be   = " + num(shouldBe)});

    // From here on the latitude checks repeat for longitude, with n and shouldBe reused; each is
    // assigned anew before it is read.
    n = roundAway(parent.lonInc / sub.lonInc);
    if (!nearlyEqual(static_cast<double>(n) * sub.lonInc, parent.lonInc))
        problem(NTV2_ERR_INVALID_LON_INC, false, "subfile LON_INC not a multiple of parent LON_INC",
                {"sub lon_inc = " + num(sub.lonInc), "num cells   = " + std::to_string(n),
                 "par lon_inc = " + num(parent.lonInc),
                 "should be   = " + num(static_cast<double>(n) * sub.lonInc)});
    if (below(sub.lonMin, parent.lonMin))
        problem(NTV2_ERR_INVALID_LON_MIN, false, "subfile LON_MIN < parent LON_MIN",
                {"par lon_min = " + num(parent.lonMin), "sub lon_min = " + num(sub.lonMin)});
    n = roundAway((sub.lonMin - parent.lonMin) / parent.lonInc);
    shouldBe = parent.lonMin + static_cast<double>(n) * parent.lonInc;
    if (!nearlyEqual(shouldBe, sub.lonMin))
        problem(NTV2_ERR_INVALID_LON_MIN, false, "subfile LON_MIN not on parent grid line",
                {"par LON_MIN = " + num(parent.lonMin), "par LON_INC = " + num(parent.lonInc),
                 "num cells   = " + std::to_string(n), "sub LON_MIN = " + num(sub.lonMin),
                 "should be   = " + num(shouldBe)});
    if (above(sub.lonMax, parent.lonMax))
        problem(NTV2_ERR_INVALID_LON_MAX, false, "subfile LON_MAX > parent LON_MAX",
                {"par lon_max = " + num(parent.lonMax), "sub lon_max = " + num(sub.lonMax)});
    n = roundAway((parent.lonMax - sub.lonMax) / parent.lonInc);
    shouldBe = parent.lonMax - static_cast<double>(n) * parent.lonInc;
    // The line is compared with nearlyEqual, not ==, because the multiplication and subtraction
    // seldom reproduce a decimal limit bit for bit.
    if (!nearlyEqual(shouldBe, sub.lonMax))
        problem(NTV2_ERR_INVALID_LON_MAX, false, "subfile LON_MAX not on parent grid line",
                {"par LON_MAX = " + num(parent.lonMax), "par LON_INC = " + num(parent.lonInc),
                 "num cells   = " + std::to_string(n), "sub LON_MAX = " + num(sub.lonMax),
                 "should be   = " + num(shouldBe)});
    return code;
}

// Repairs ------------------------------------------------------------------------------

namespace {

// Compares and repairs the names and texts of one kept header.
int repairHeader(NTv2HeaderRecord& header, const char* const standardNames[11],
                 const int* textRecords, int textCount, const std::string& path,
                 std::ostream* report, const std::string& linePrefix, int code)
{
    // Prints one difference and records that the file needs fixing. Without a report it leaves at
    // once and code stays as it came in, while the repair itself still takes place in the loops
    // below.
    const auto difference = [&](const std::string& found, const std::string& shouldBe) {
        if (report == nullptr)
            return;
        // code doubles as the mark that the path line has been printed. The change to
        // NTV2_ERR_NEEDS_FIXING on the first difference suppresses further path lines, and an
        // error passed in by the caller is kept instead of being replaced.
        if (code == NTV2_OK) {
            *report << path << ":\n";
            code = NTV2_ERR_NEEDS_FIXING;
        }
        *report << linePrefix << "\"" << visibleText(found) << "\" should be \"" << shouldBe
                << "\"\n";
    };
    for (int record = 0; record < 11; ++record) {
        // A copy, so the report can show the old name, and the comparison covers all 8 bytes
        // including the padding.
        const std::string found = name(header, record);
        const std::string standard = standardNames[record];
        if (found != standard) {
            difference(found, standard);
            setName(header, record, standard);
        }
    }
    // Covers just the records listed in textRecords; the others hold numbers, whose bytes must not
    // be treated as characters.
    for (int i = 0; i < textCount; ++i) {
        const std::string found = text(header, textRecords[i]);
        const std::string checked = NTv2GridFile::sanitizeName(found, false);
        if (found != checked) {
            difference(found, checked);
            setText(header, textRecords[i], checked);
        }
    }
    return code;
}

}  // namespace

// Changes the kept overview header in place, even when called for a report. Passing the returned
// code on to repairSubFileNames prints the path once for the whole file.
int NTv2GridFile::repairOverviewNames(NTv2GridFile* handle, std::ostream* report, int code)
{
    if (handle == nullptr || !handle->keptOverview)
        return NTV2_ERR_ORIGINAL_NOT_KEPT;
    static const int kTexts[] = {NTV2_GS_TYPE, NTV2_VERSION, NTV2_SYSTEM_F, NTV2_SYSTEM_T};
    return repairHeader(*handle->keptOverview, kOverviewNames, kTexts, 4, handle->path, report,
                        "  overview record: ", code);
}

// index is the position in keptSubHeaders. Only the kept header is changed, not the fields of the
// NTv2SubFile itself, and a bad index returns an error without touching anything.
int NTv2GridFile::repairSubFileNames(NTv2GridFile* handle, std::ostream* report, int index,
                                     int code)
{
    if (handle == nullptr || index < 0
        || static_cast<std::size_t>(index) >= handle->keptSubHeaders.size())
        return NTV2_ERR_ORIGINAL_NOT_KEPT;
    static const int kTexts[] = {NTV2_SUB_NAME, NTV2_PARENT, NTV2_CREATED, NTV2_UPDATED};
    return repairHeader(handle->keptSubHeaders[static_cast<std::size_t>(index)], kSubFileNames,
                        kTexts, 4, handle->path, report,
                        "  subfile rec " + integer(index, 3) + ": ", code);
}

// Writers ------------------------------------------------------------------------------

bool NTv2GridFile::isBigEndianHost()
{
    // The first byte of a 4-byte 1 is 1 on a little-endian host (01 00 00 00) and 0 on a
    // big-endian one (00 00 00 01). memcpy reads it without breaking the aliasing rules.
    const std::int32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 0;
}

// Builds the whole file in memory and writes it in one go. Besides writing, it repairs the names
// and texts of the kept headers, so the handle is changed by the call.
int NTv2GridFile::writeBinary(NTv2GridFile* handle, const std::string& path, int byteOrder)
{
    std::vector<const NTv2SubFile*> order;
    const int check = checkWritable(handle, order);
    if (check != NTV2_OK)
        return check;
    // byteOrder 0 repeats the handle's swapBytes, 1 asks for big-endian, 2 for little-endian, and
    // other values keep host order. On a little-endian host 1 therefore reverses and 2 does not.
    bool reverse = false;
    switch (byteOrder) {
    case 0: reverse = handle->swapBytes; break;
    case 1: reverse = !isBigEndianHost(); break;
    case 2: reverse = isBigEndianHost(); break;
    default: reverse = false; break;
    }

    std::string out;
    // Must come before putHeader, which copies names and texts as they stand. The result can be
    // ignored: checkWritable has ruled out the error case, and without a report the code stays
    // NTV2_OK.
    repairOverviewNames(handle, nullptr, NTV2_OK);
    putHeader(out, *handle->keptOverview, true, reverse);
    for (const NTv2SubFile* sub : order) {
        repairSubFileNames(handle, nullptr, sub->index, NTV2_OK);
        putHeader(out, handle->keptSubHeaders[static_cast<std::size_t>(sub->index)], false,
                  reverse);
        for (std::size_t cell = 0; cell < static_cast<std::size_t>(sub->cellCount); ++cell) {
            // In memory each pair is longitude first, while the file wants latitude first:
            // latitude shift, longitude shift, then the accuracies in the same order. Each cell
            // takes 4 floats, 16 bytes.
            const float values[4] = {sub->shifts[cell * 2 + 1], sub->shifts[cell * 2],
                                     accuracy(*sub, cell, 1), accuracy(*sub, cell, 0)};
            for (const float v : values)
                putValue(out, &v, 4, reverse);
        }
    }
    // The closing record has the 16-byte size of a header record; its value part is zero-filled,
    // so it needs no byte reversal.
    out.append("END     ", 8);
    out.append(8, '\0');
    return writeFile(path, out);
}

// Writes the same headers and cells as writeBinary in the same order, but as text with one field
// per line. It repairs the kept headers as well, before their texts are read.
int NTv2GridFile::writeAscii(NTv2GridFile* handle, const std::string& path)
{
    std::vector<const NTv2SubFile*> order;
    const int check = checkWritable(handle, order);
    if (check != NTV2_OK)
        return check;
    repairOverviewNames(handle, nullptr, NTV2_OK);
    const NTv2HeaderRecord& o = *handle->keptOverview;
    const std::string eol = "\r\n";
    std::string out;
    // "nan" or "inf" would not read back: such a grid is not written.
    bool finite = true;
    // Every real number of the file goes through this lambda, which remembers a single bad value
    // until the end. The check thus needs no early exit from the nested loops.
    const auto number = [&finite](double value) {
        finite = finite && std::isfinite(value);
        return formatNumberExactly(value);
    };
    out += "NUM_OREC " + std::to_string(intValue(o, NTV2_NUM_OREC)) + eol;
    out += "NUM_SREC " + std::to_string(intValue(o, NTV2_NUM_SREC)) + eol;
    out += "NUM_FILE " + std::to_string(intValue(o, NTV2_NUM_FILE)) + eol;
    out += "GS_TYPE  " + trimmed(text(o, NTV2_GS_TYPE)) + eol;
    out += "VERSION  " + trimmed(text(o, NTV2_VERSION)) + eol;
    out += "SYSTEM_F " + trimmed(text(o, NTV2_SYSTEM_F)) + eol;
    out += "SYSTEM_T " + trimmed(text(o, NTV2_SYSTEM_T)) + eol;
    out += "MAJOR_F  " + number(realValue(o, NTV2_MAJOR_F)) + eol;
    out += "MINOR_F  " + number(realValue(o, NTV2_MINOR_F)) + eol;
    out += "MAJOR_T  " + number(realValue(o, NTV2_MAJOR_T)) + eol;
    out += "MINOR_T  " + number(realValue(o, NTV2_MINOR_T)) + eol;
    for (const NTv2SubFile* sub : order) {
        // Done before the texts of h are read below, so the output carries the repaired ones.
        repairSubFileNames(handle, nullptr, sub->index, NTV2_OK);
        const NTv2HeaderRecord& h = handle->keptSubHeaders[static_cast<std::size_t>(sub->index)];
        out += eol;
        out += "SUB_NAME " + trimmed(text(h, NTV2_SUB_NAME)) + eol;
        out += "PARENT   " + trimmed(text(h, NTV2_PARENT)) + eol;
        out += "CREATED  " + trimmed(text(h, NTV2_CREATED)) + eol;
        out += "UPDATED  " + trimmed(text(h, NTV2_UPDATED)) + eol;
        out += "S_LAT    " + number(realValue(h, NTV2_S_LAT)) + eol;
        out += "N_LAT    " + number(realValue(h, NTV2_N_LAT)) + eol;
        out += "E_LONG   " + number(realValue(h, NTV2_E_LONG)) + eol;
        out += "W_LONG   " + number(realValue(h, NTV2_W_LONG)) + eol;
        out += "LAT_INC  " + number(realValue(h, NTV2_LAT_INC)) + eol;
        out += "LONG_INC " + number(realValue(h, NTV2_LONG_INC)) + eol;
        out += "GS_COUNT " + std::to_string(intValue(h, NTV2_GS_COUNT)) + eol;
        out += eol;
        for (std::size_t cell = 0; cell < static_cast<std::size_t>(sub->cellCount); ++cell) {
            // Floats are widened to double and written so that they read back exactly. 0.1f
            // becomes 0.10000000149011612, which is 19 characters, overflows its column and is
            // kept apart from the next value by the blank of dataColumn.
            out += dataColumn(number(sub->shifts[cell * 2 + 1]));
            out += dataColumn(number(sub->shifts[cell * 2]));
            out += dataColumn(number(accuracy(*sub, cell, 1)));
            // The last value ends the line, so it needs no padding.
            out += number(accuracy(*sub, cell, 0)) + eol;
        }
    }
    out += eol;
    out += "END" + eol;
    // Tested after all numbers have been formatted and before the file is opened, so a rejected
    // grid leaves the target as it was.
    if (!finite)
        return NTV2_ERR_INVALID_VALUE;
    return writeFile(path, out);
}

// Listings ------------------------------------------------------------------------------

namespace {

// Turns a bad index or a null handle into nullptr, which the listings take as nothing to print.
// The pointer refers into subFiles and holds as long as that vector is not resized.
const NTv2SubFile* subFileAt(const NTv2GridFile* handle, int index)
{
    if (handle == nullptr || index < 0
        || static_cast<std::size_t>(index) >= handle->subFiles.size())
        return nullptr;
    return &handle->subFiles[static_cast<std::size_t>(index)];
}

}  // namespace

// Prints names and values from the kept header, not from the parsed fields, so unrepaired names
// appear as they were read.
void NTv2GridFile::dumpOverviewHeader(const NTv2GridFile* handle, std::ostream& stream, int flags)
{
    if (handle == nullptr || (flags & ListHeaders) == 0 || !handle->keptOverview)
        return;
    const NTv2HeaderRecord& o = *handle->keptOverview;
    stream << "filename " << handle->path << "\n";
    stream << "========  hdr ===================================\n";
    for (int record = 0; record < 11; ++record) {
        stream << padRight(name(o, record), 8) << " ";
        // The record number decides how the 8 value bytes are read: integers first, then texts,
        // then reals. Reading a record as the wrong type would print a meaningless number.
        if (record <= NTV2_NUM_FILE)
            stream << intValue(o, record);
        else if (record <= NTV2_SYSTEM_T)
            stream << trimmed(text(o, record));
        else
            stream << formatNumber(realValue(o, record));
        stream << "\n";
    }
    stream << "\n";
}

void NTv2GridFile::dumpSubFileHeader(const NTv2GridFile* handle, std::ostream& stream, int index,
                                     int flags)
{
    const NTv2SubFile* sub = subFileAt(handle, index);
    // subFileAt checks the index against subFiles only; the equal sizes make it valid for
    // keptSubHeaders too.
    if (sub == nullptr || (flags & ListHeaders) == 0 || (flags & ListNoSubFiles) != 0
        || !sub->active || handle->keptSubHeaders.size() != handle->subFiles.size())
        return;
    const NTv2HeaderRecord& h = handle->keptSubHeaders[static_cast<std::size_t>(index)];
    stream << "======== " << integer(index, 4) << " ===================================\n";
    for (int record = NTV2_SUB_NAME; record <= NTV2_UPDATED; ++record)
        stream << padRight(name(h, record), 8) << " " << text(h, record) << "\n";
    for (int record = NTV2_S_LAT; record <= NTV2_LONG_INC; ++record) {
        // Shown twice: in the unit of the file and, in brackets, multiplied by toDegrees. With a
        // factor of 1/3600, a value of 7200 appears with 2 beside it.
        const double value = realValue(h, record);
        stream << padRight(name(h, record), 8) << " " << padRight(formatNumber(value), 14) << " [ "
               << padLeft(formatNumber(value * handle->toDegrees), 13) << " ]\n";
    }
    stream << padRight(name(h, NTV2_GS_COUNT), 8) << " " << intValue(h, NTV2_GS_COUNT) << "\n";
    stream << "\n";
}

void NTv2GridFile::listOverview(const NTv2GridFile* handle, std::ostream& stream, int flags)
{
    if (handle == nullptr || (flags & ListSummary) == 0 || (flags & ListNoSubFiles) != 0)
        return;
    // With ListHeaders set, dumpOverviewHeader prints the file name itself, so the heading is left
    // out here.
    if ((flags & ListHeaders) == 0) {
        stream << "filename    " << handle->path << "\n";
        stream << "========  overview ==============\n";
    }
    stream << "num-recs    " << integer(handle->subFileCount, 6) << "\n";
    stream << "num-parents " << integer(handle->topLevelCount, 6) << "\n";
    bool first = true;
    // Lists the top level only; deeper sub-files show up under their own parent in listSubFile.
    // The label stands on the first line, and 11 blanks keep the following lines aligned.
    for (const NTv2SubFile* s = handle->firstTopLevel; s != nullptr; s = s->nextSibling) {
        stream << padRight(first ? "parents  " : "", 11) << " " << integer(s->index, 4) << " [ "
               << s->name << " ]\n";
        first = false;
    }
    stream << "conversion  " << formatNumber(handle->toDegrees) << "  [ " << handle->gsType
           << " ]\n";
    stream << "\n";
}

void NTv2GridFile::listSubFile(const NTv2GridFile* handle, std::ostream& stream, int index,
                               int flags)
{
    const NTv2SubFile* sub = subFileAt(handle, index);
    if (sub == nullptr || (flags & ListSummary) == 0 || (flags & ListNoSubFiles) != 0
        || !sub->active)
        return;
    // The heading gives way to the one that dumpSubFileHeader prints when headers are listed.
    if ((flags & ListHeaders) == 0)
        stream << "======== sub-file " << index << " ==============\n";
    stream << "name        " << sub->name << "\n";
    stream << "parent      " << sub->parentName;
    // A top-level sub-file has no parent object, so just the parent name from the file is shown,
    // without an index.
    if (sub->parent != nullptr)
        stream << "  [ " << sub->parent->index << " ]";
    stream << "\n";
    stream << "num subs    " << sub->childCount << "\n";
    bool first = true;
    for (const NTv2SubFile* c = sub->firstChild; c != nullptr; c = c->nextSibling) {
        stream << padRight(first ? "sub files" : "", 11) << " " << integer(c->index, 4) << " [ "
               << c->name << " ]\n";
        first = false;
    }
    stream << "num recs    " << sub->cellCount << "\n";
    stream << "num cols    " << sub->columns << "\n";
    stream << "num rows    " << sub->rows << "\n";
    stream << "lat min     " << formatNumber(sub->latMin) << "\n";
    stream << "lat max     " << formatNumber(sub->latMax) << "\n";
    stream << "lat inc     " << formatNumber(sub->latInc) << "\n";
    stream << "lon min     " << formatNumber(sub->lonMin) << "\n";
    stream << "lon max     " << formatNumber(sub->lonMax) << "\n";
    stream << "lon inc     " << formatNumber(sub->lonInc) << "\n";
    stream << "\n";
}

// Returns the number of grid rows printed, and 0 when the index is bad or the shifts have not been
// read. The cell index is built from rows and columns while the size test uses cellCount, so the
// three must agree.
int NTv2GridFile::dumpSubFileData(const NTv2GridFile* handle, std::ostream& stream, int index,
                                  int flags)
{
    const NTv2SubFile* sub = subFileAt(handle, index);
    if (sub == nullptr || sub->shifts.size() != static_cast<std::size_t>(sub->cellCount) * 2)
        return 0;
    // Both accuracy flags and a complete set of accuracies are needed; otherwise the table falls
    // back to coordinates and shifts.
    const bool accuracies = (flags & ListAccuracy1) != 0 && (flags & ListAccuracy2) != 0
        && sub->accuracies.size() == sub->shifts.size();
    const char* title = accuracies
        ? "   row     col       lat-shift       lon-shift    lat-accuracy    lon-accuracy\n"
        : "   row     col        latitude       longitude       lat-shift       lon-shift\n";
    int printed = 0;
    for (int row = 0; row < sub->rows; ++row) {
        stream << title;
        stream << "------  ------  --------------  --------------  "
                  "--------------  --------------\n";
        for (int column = 0; column < sub->columns; ++column) {
            // Cells are stored row by row: with 5 columns, row 2 and column 3 give cell 13.
            const std::size_t cell = static_cast<std::size_t>(row) * sub->columns + column;
            double a = 0.0, b = 0.0;
            const double latShift = sub->shifts[cell * 2 + 1];
            const double lonShift = sub->shifts[cell * 2];
            if (accuracies) {
                a = latShift;
                b = lonShift;
            } else {
                // The first cell lies at the smallest latitude and the largest longitude, so rows
                // count upwards and columns downwards. With latMin 40 and latInc 0.5, row 2 is at
                // 41; with lonMax 10 and lonInc 0.25, column 3 is at 9.25.
                a = sub->latMin + row * sub->latInc;
                b = sub->lonMax - column * sub->lonInc;
            }
            const double c = accuracies ? sub->accuracies[cell * 2 + 1] : latShift;
            const double d = accuracies ? sub->accuracies[cell * 2] : lonShift;
            stream << integer(row, 6) << "  " << integer(column, 6) << "  " << fixed(a, 14, 8)
                   << "  " << fixed(b, 14, 8) << "  " << fixed(c, 14, 8) << "  " << fixed(d, 14, 8)
                   << "\n";
        }
        stream << "\n";
        ++printed;
    }
    return printed;
}

// Number text ---------------------------------------------------------------------------

namespace {

// Whether text reads back as exactly value.
bool readsBackAs(const std::string& text, double value)
{
    double back = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
    // All three conditions are needed: a number too large for a double sets ec, a partly read text
    // stops before the end, and a rounded one gives a different value. from_chars accepts no
    // leading blank, so the text must be trimmed.
    return ec == std::errc() && end == text.data() + text.size() && back == value;
}

}  // namespace

// Used for files, where formatNumber alone could lose the last bits. The short form is kept when
// it reads back exactly, so 0.5 stays "0.5"; infinities and NaN pass through for the caller to
// handle.
std::string NTv2GridFile::formatNumberExactly(double value)
{
    std::string text = formatNumber(value);
    // Fifteen or sixteen digits do not always carry a double (DBL_MAX
    // would read back as infinity); seventeen always do.
    if (std::isfinite(value) && !readsBackAs(text, value))
        text = toChars(value, std::chars_format::general, 17);
    return text;
}

// Gives a short, readable number: 16 significant digits, or 15 when the last ones look like
// rounding noise, with trailing zeros removed but at least one decimal kept in fixed notation.
// Very large and very small values use the general format. The result may differ from value in its
// last bits, so it suits listings; formatNumberExactly is for data.
std::string NTv2GridFile::formatNumber(double value)
{
    // One digit before the point and 15 after it make 16 significant digits. The exponent is read
    // from this rounded text and not from a logarithm, so 9.9999999999999999 counts as 10 with e =
    // 1.
    const std::string scientific = toChars(value, std::chars_format::scientific, 15);
    const std::size_t ePos = scientific.find('e');
    if (!std::isfinite(value) || ePos == std::string::npos)
        return scientific;
    int e = 0;
    // from_chars accepts a minus sign but no plus, so the plus of "e+03" is stepped over, while
    // "e-03" is read from its sign.
    std::from_chars(scientific.data() + ePos + 1 + (scientific[ePos + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), e);

    int n = 16;
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (scientific[i] >= '0' && scientific[i] <= '9')
            digits += scientific[i];
    }
    if (e < 12 && digits.size() >= 15) {
        // Digits 14 and 15 being "00" or "99" mark the 16th as noise. 434.99999999999994 has the
        // digits 4349999999999999, so n becomes 15 and the result is "435.0" instead of
        // "434.9999999999999".
        const std::string pair = digits.substr(13, 2);
        if (pair == "00" || pair == "99")
            n = 15;
    }

    const auto general = [&]() {
        return trimmed(padLeft(toChars(value, std::chars_format::general, n),
                               static_cast<std::size_t>(n + 8)));
    };
    const auto stripZeros = [](std::string& t) {
        // Without a point the zeros belong to the integer part, and cutting them would turn 100
        // into 1. A bare point may remain at the end; the callers put a zero after it.
        if (t.find('.') == std::string::npos)
            return;
        while (!t.empty() && t.back() == '0')
            t.pop_back();
    };

    std::string result;
    if (e < 0) {
        if (n - e + 2 >= 64)
            return general();
        // The zeros after the point are not significant, so they are added to the decimals: e = -3
        // and n = 15 give 17 decimals, and 0.00125 comes out as "0.00125" once the zeros are cut.
        result = fixed(value, n - e + 2, n - e - 1);
        stripZeros(result);
        if (!result.empty() && result.back() == '.')
            result += '0';
        // Measured after the zeros are cut, so a short number such as 0.00000125 stays in fixed
        // notation. One with 16 full digits and e = -7 is padded to 25 characters and goes to the
        // general format, as does 1.25e-10 because of its exponent.
        if (result.size() > 24 || e < -9)
            return general();
    } else if (n - 1 - e >= 0) {
        // The digits before the point use up e + 1 of the n, and the rest become decimals: 1234.5
        // has e = 3 and n = 15, so 11 decimals, cut back to "1234.5".
        result = fixed(value, n + 2, n - 1 - e);
        // With no decimals left (e = 15, n = 16) the text has no point. Adding one first lets the
        // next two steps end in ".0" as for other whole numbers.
        if (result.find('.') == std::string::npos)
            result += ".0";
        stripZeros(result);
        if (!result.empty() && result.back() == '.')
            result += '0';
    } else {
        // The integer part alone has more digits than n, so fixed notation would show digits
        // beyond the chosen precision; 1e20 becomes "1e+20".
        return general();
    }
    // Removes the blanks that the width passed to fixed() may have put in front, which readsBackAs
    // would not accept.
    return trimmed(result);
}

}  // namespace Domain::EPSG
