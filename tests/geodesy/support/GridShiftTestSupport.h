/*
 * Builds grid-shift files as byte strings, so a test can describe a grid in a struct, choose its
 * encoding and save the result. For NTv2, makeSubFile samples a function at each node, the
 * sub-files are gathered in a GenFile, and binaryNTv2 or asciiNTv2 turns that into file content.
 * For NADCON, makeNadconGrid and nadconBytes do the same for one grid, so a pair takes two calls.
 * Both binary forms go through ByteWriter, which settles byte order and padding. Counts and header
 * fields are written as the structs hold them, without checks, so a test can also produce a header
 * that disagrees with its data.
 */
#pragma once

// Small grid-shift files made on the fly: NTv2 files in every binary form
// (either byte order, with or without integer padding) and the ASCII form,
// NADCON .las/.los pairs, written into the shared temporary folder.

#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace GridShiftTest {

namespace fs = std::filesystem;

using TempFolder = TestSupport::TempFolder;

// Writes a file (and its missing folders) in the folder; returns its path.
inline std::string writeIn(const TempFolder& folder, const std::string& name,
                           const std::string& content)
{
    // The parent folder must exist before the file is written, so a name such as "a/b.gsb" gets
    // its folder "a" here.
    fs::create_directories(fs::path(folder.path(name)).parent_path());
    return folder.file(name, content);
}

// Binary mode keeps CR LF pairs and zero bytes as they are. A file that can't be opened gives an
// empty string, the same as an empty file.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The search resumes after the inserted text, so a replacement may contain the pattern: "aa" with
// "a" to "ab" gives "abab". The pattern must not be empty, because an empty one matches at every
// position and the loop would not end.
inline std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// NTv2 --------------------------------------------------------------------------------

// One grid record: latitude shift, longitude shift (positive west), and
// the two accuracies, in file units.
using NodeValues = std::array<float, 4>;

// A sub-file in file units (seconds unless the file says otherwise),
// longitudes positive west as the file keeps them.
struct GenSubFile {
    std::string name = "SUB";
    std::string parent = "NONE";
    double sLat = 0.0, nLat = 0.0, eLong = 0.0, wLong = 0.0, latInc = 0.0, lonInc = 0.0;
    std::vector<NodeValues> records;  // rows from south, columns from east
    int gsCount = -1;                 // -1: the number of records

    // Counts nodes, not cells, hence the 1 added: 36000 to 39600 in steps of 900 is 4 cells and 5
    // rows. Rounding absorbs the error of steps such as a third of a cell, where truncation could
    // lose a row. The increments must be set and nonzero before this is called.
    int rows() const { return static_cast<int>(std::lround((nLat - sLat) / latInc)) + 1; }
    int columns() const { return static_cast<int>(std::lround((wLong - eLong) / lonInc)) + 1; }
};

// The defaults describe a well-formed file: 11 overview records and 11 header records per sub-file
// are what the writers emit. Changing a count alters only the number written, not the records that
// follow.
struct GenFile {
    std::string gsType = "SECONDS";
    int numOrec = 11;
    int numSrec = 11;
    int numFile = -1;  // -1: the number of sub-files
    // Key of the very first record, used by binaryNTv2 only; the ASCII writer has NUM_OREC fixed.
    std::string overviewFirstName = "NUM_OREC";
    bool endRecord = true;
    std::vector<GenSubFile> subFiles;
};

// A sub-file whose node values come from a function of the node's position
// (latitude and east-positive longitude in degrees for a seconds file).
inline GenSubFile makeSubFile(const std::string& name, const std::string& parent, double sLat,
                              double nLat, double eLong, double wLong, double latInc,
                              double lonInc,
                              const std::function<NodeValues(double lat, double lon)>& values)
{
    GenSubFile s;
    s.name = name;
    s.parent = parent;
    s.sLat = sLat;
    s.nLat = nLat;
    s.eLong = eLong;
    s.wLong = wLong;
    s.latInc = latInc;
    s.lonInc = lonInc;
    // The limits and increments are copied first because rows() and columns() read them. The loop
    // order fixes the record order that the file needs: south to north, and east to west within a
    // row.
    for (int r = 0; r < s.rows(); ++r) {
        for (int c = 0; c < s.columns(); ++c) {
            const double lat = (sLat + r * latInc) / 3600.0;
            // File longitudes are positive west, so the sign flips for the callback. With eLong
            // -7200 and lonInc 900, column 0 is at 2.0 degrees east and column 1 at 1.75.
            const double lon = -(eLong + c * lonInc) / 3600.0;
            s.records.push_back(values(lat, lon));
        }
    }
    return s;
}

// Collects a file's bytes in memory, in one byte order for the whole buffer. Padding concerns
// int32 alone, since names, texts and doubles already fill 8 bytes.
class ByteWriter {
public:
    ByteWriter(bool bigEndian, bool padded) : bigEndian_(bigEndian), padded_(padded) {}

    void name(const std::string& n) { text(n); }
    // Always adds exactly 8 bytes: "S_LAT" gains three spaces, and longer text is cut.
    void text(const std::string& t)
    {
        std::string f = t.substr(0, 8);
        f.resize(8, ' ');
        out_ += f;
    }
    // With padding, a name and an integer make a 16-byte record like a name and a double; without
    // it the record is 12 bytes.
    void int32(std::int32_t v)
    {
        put(&v, 4);
        if (padded_)
            out_.append(4, '\0');
    }
    void real(double v) { put(&v, 8); }
    void float32(float v) { put(&v, 4); }
    void raw(const std::string& bytes) { out_ += bytes; }
    const std::string& bytes() const { return out_; }

private:
    // Copies the value in host order and reverses it if the host differs from the wanted order.
    // The buffer limits size to 8. For big-endian output, 11 as a 4-byte integer becomes 00 00 00
    // 0B.
    void put(const void* value, int size)
    {
        unsigned char b[8];
        std::memcpy(b, value, static_cast<std::size_t>(size));
        const std::uint16_t probe = 1;
        // The 16-bit value 1 has a zero first byte only on a big-endian host.
        const bool hostBig = *reinterpret_cast<const unsigned char*>(&probe) == 0;
        if (hostBig != bigEndian_) {
            for (int i = 0, j = size - 1; i < j; ++i, --j)
                std::swap(b[i], b[j]);
        }
        out_.append(reinterpret_cast<const char*>(b), static_cast<std::size_t>(size));
    }

    bool bigEndian_;
    bool padded_;
    std::string out_;
};

// With padding, the overview and each sub-file header take 11 x 16 = 176 bytes. Without it they
// take 164 and 172, as they hold three integers and one. A node record is 16 bytes in both forms.
inline std::string binaryNTv2(const GenFile& f, bool bigEndian = false, bool padded = true)
{
    ByteWriter w(bigEndian, padded);
    w.name(f.overviewFirstName);
    w.int32(f.numOrec);
    w.name("NUM_SREC");
    w.int32(f.numSrec);
    w.name("NUM_FILE");
    // Only a negative numFile is replaced by the real count; 0 is written as 0.
    w.int32(f.numFile >= 0 ? f.numFile : static_cast<int>(f.subFiles.size()));
    w.name("GS_TYPE");
    w.text(f.gsType);
    w.name("VERSION");
    w.text("NTv2.0");
    w.name("SYSTEM_F");
    w.text("FROM");
    w.name("SYSTEM_T");
    w.text("TO");
    w.name("MAJOR_F");
    w.real(6378388.0);
    w.name("MINOR_F");
    w.real(6356911.946);
    w.name("MAJOR_T");
    w.real(6378137.0);
    w.name("MINOR_T");
    w.real(6356752.314);
    for (const GenSubFile& s : f.subFiles) {
        w.name("SUB_NAME");
        w.text(s.name);
        w.name("PARENT");
        w.text(s.parent);
        w.name("CREATED");
        w.text("20240101");
        w.name("UPDATED");
        w.text("20240102");
        w.name("S_LAT");
        w.real(s.sLat);
        w.name("N_LAT");
        w.real(s.nLat);
        w.name("E_LONG");
        w.real(s.eLong);
        w.name("W_LONG");
        w.real(s.wLong);
        w.name("LAT_INC");
        w.real(s.latInc);
        w.name("LONG_INC");
        w.real(s.lonInc);
        w.name("GS_COUNT");
        w.int32(s.gsCount >= 0 ? s.gsCount : static_cast<int>(s.records.size()));
        for (const NodeValues& v : s.records) {
            for (const float x : v)
                w.float32(x);
        }
    }
    if (f.endRecord) {
        w.name("END");
        w.raw(std::string(8, '\0'));
    }
    return w.bytes();
}

// 17 significant digits let a double be read back exactly, and the classic locale keeps the
// decimal point whatever the global locale is.
inline std::string number(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.precision(17);
    s << v;
    return s.str();
}

// Varies the layout on purpose of parsing: a comment line, blank lines before sub-files, CR LF
// ends, a quoted version with a space inside, and node values split by two spaces, a tab or one
// space with a trailing comment.
inline std::string asciiNTv2(const GenFile& f)
{
    std::string t;
    const auto line = [&](const std::string& name, const std::string& value) {
        t += name + " " + value + "\r\n";
    };
    t += "# made by the grid-shift tests\r\n";
    line("NUM_OREC", std::to_string(f.numOrec));
    line("NUM_SREC", std::to_string(f.numSrec));
    line("NUM_FILE",
         std::to_string(f.numFile >= 0 ? f.numFile : static_cast<int>(f.subFiles.size())));
    line("GS_TYPE ", f.gsType);
    line("VERSION ", "\"NTv2 0\"");
    line("SYSTEM_F", "FROM");
    line("SYSTEM_T", "TO");
    line("MAJOR_F ", "6378388.0");
    line("MINOR_F ", "6356911.946");
    line("MAJOR_T ", "6378137.0");
    line("MINOR_T ", "6356752.314");
    for (const GenSubFile& s : f.subFiles) {
        t += "\r\n";
        line("SUB_NAME", s.name);
        line("PARENT  ", s.parent);
        line("CREATED ", "20240101");
        line("UPDATED ", "20240102");
        line("S_LAT   ", number(s.sLat));
        line("N_LAT   ", number(s.nLat));
        line("E_LONG  ", number(s.eLong));
        line("W_LONG  ", number(s.wLong));
        line("LAT_INC ", number(s.latInc));
        line("LONG_INC", number(s.lonInc));
        line("GS_COUNT",
             std::to_string(s.gsCount >= 0 ? s.gsCount : static_cast<int>(s.records.size())));
        for (const NodeValues& v : s.records) {
            t += number(v[0]) + "  " + number(v[1]) + "\t" + number(v[2]) + " " + number(v[3])
                + "   # node\r\n";
        }
    }
    if (f.endRecord)
        t += "END\r\n";
    return t;
}

// NADCON --------------------------------------------------------------------------------

// A NADCON grid: header and one value per node, rows from the south,
// columns from the west.
struct NadconGrid {
    int columns = 0;
    int rows = 0;
    int valuesPerNode = 1;
    float firstLon = 0.0f;
    float lonSpacing = 0.0f;
    float firstLat = 0.0f;
    float latSpacing = 0.0f;
    float angle = 0.0f;
    std::vector<float> values;  // row-major

    // Row 2, column 1 of a 3-column grid is index 2 x 3 + 1 = 7. The indices are not checked
    // against the grid's size.
    float at(int row, int column) const
    {
        return values[static_cast<std::size_t>(row) * columns + column];
    }
};

inline NadconGrid makeNadconGrid(int columns, int rows, float firstLon, float lonSpacing,
                                 float firstLat, float latSpacing,
                                 const std::function<float(double lat, double lon)>& value)
{
    NadconGrid g;
    g.columns = columns;
    g.rows = rows;
    g.firstLon = firstLon;
    g.lonSpacing = lonSpacing;
    g.firstLat = firstLat;
    g.latSpacing = latSpacing;
    // Must fill row by row to match at(). The spacing is widened to double before multiplying, so
    // node positions don't pick up further float rounding.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            g.values.push_back(value(firstLat + r * static_cast<double>(latSpacing),
                                     firstLon + c * static_cast<double>(lonSpacing)));
    }
    return g;
}

// The little-endian file: a header record and one record per row, each
// 4 x (columns + 1) bytes.
inline std::string nadconBytes(const NadconGrid& g)
{
    ByteWriter w(false, false);
    // The header fields take 56 + 8 + 3 x 4 + 5 x 4 = 96 bytes and must fit in one record, so a
    // grid needs at least 23 columns: 4 x 24 = 96. The resize below fills a longer record with
    // zeros and would cut the header of a narrower grid.
    const std::size_t recordLength = 4 * (static_cast<std::size_t>(g.columns) + 1);
    std::string ident = "NADCON EXTRACTED REGION";
    ident.resize(56, ' ');
    w.raw(ident);
    w.raw("NADGRD  ");
    w.int32(g.columns);
    w.int32(g.rows);
    w.int32(g.valuesPerNode);
    w.float32(g.firstLon);
    w.float32(g.lonSpacing);
    w.float32(g.firstLat);
    w.float32(g.latSpacing);
    w.float32(g.angle);
    std::string bytes = w.bytes();
    bytes.resize(recordLength, '\0');
    for (int r = 0; r < g.rows; ++r) {
        ByteWriter row(false, false);
        // Each row record opens with a 4-byte zero ahead of its values, which accounts for the
        // extra column in the record length.
        row.int32(0);
        for (int c = 0; c < g.columns; ++c)
            row.float32(g.at(r, c));
        bytes += row.bytes();
    }
    return bytes;
}

}  // namespace GridShiftTest
