// The shapefile and KML writers on survey-sized outputs.
//
// Goals (Release, one core): 1,000,000 point M shapes with layout-1 rows
// (latitude and longitude on) written in under 4 s (plain shapelib calls on
// stdio files: about 10 s, BM_PlainShapelibPoints); 1,000,000 point
// placemarks and 250 line strings of 4,000 vertices written as ".kml" in
// under 1 s, and as ".kmz" within 1.3x a bare zlib deflate of the same bytes
// in the same run (BM_BareDeflate).
//
// Measured on the development machine (RelWithDebInfo, one core, files in
// the temporary folder):
//   BM_WritePointShapefile 141 MB ~ 2.8 s   BM_PlainShapelibPoints ~ 10.3 s
//   BM_WriteKml            239 MB ~ 1.0 s
//   BM_WriteKmz             12 MB ~ 2.9 s   BM_BareDeflate ~ 2.1 s (11.7 MB)
// The archive is as small as the bare deflate (same level, no extra fields
// or data descriptor); what the archive costs beyond it is making the 232 MB
// of text (shared with BM_WriteKml) and the entry's CRC-32. It was 1.59x
// with copies of every block, character-wise escaping and to_chars for each
// coordinate, 1.17-1.46x (best runs 1.35x) without them on the shared
// machine. BM_KmzOverBareDeflate takes the best of five alternating rounds
// in CPU time: 1.33x before, 1.25-1.30x (load 8-20 on 8 cores) after the
// escape table, the two-digit conversion and frexp/ldexp replaced by the
// bits; perf puts zlib (deflate and CRC-32) at 76% of the KMZ time, the
// text at the rest. Release, one core pinned, load about 50 on 8 cores:
// 1.29-1.47x before, 1.20-1.32x (three runs) after a placemark's fixed
// texts were made once per document and a coordinate's three numbers
// written in one piece (the text 30% fewer instructions under callgrind).
// On an idle machine, one core pinned: 1.20x and 1.22x.
#include "graphics/KMLWriter.h"
#include "graphics/ShapeFileWriter.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace App::Shapefiles;

constexpr int POINTS = 1000000;
constexpr int LINES = 250;
constexpr int LINE_VERTICES = 4000;

std::string scratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path()
            / ("marvolen-graphics-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

void removeShapefile(const std::string& shp)
{
    for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".prj"}) {
        std::filesystem::remove(std::filesystem::path(shp).replace_extension(ext));
    }
}

DBRecordP1Point row(int i)
{
    DBRecordP1Point r;
    r.Record = "S";
    r.LineName = "L" + std::to_string(1000 + i / 4000);
    r.VesselID = 1;
    r.SourceID = 1;
    r.OtherID = 1;
    r.SP = 1001 + i % 4000;
    r.Latitude = "051\xC2\xB0 30' 00.000\"N";
    r.Longitude = "001\xC2\xB0 15' 30.123\"E";
    r.Easting = 400000.0 + 12.5 * (i % 4000);
    r.Northing = 6100000.0 + 50.0 * (i / 4000);
    r.WaterDepth = 85.25;
    r.DayofYear = 123;
    r.Time = "12:34:56";
    return r;
}

void BM_WritePointShapefile(benchmark::State& state)
{
    const std::string path = scratchPath("points.shp");
    std::vector<DBRecordP1Point> rows;
    rows.reserve(POINTS);
    for (int i = 0; i < POINTS; ++i) rows.push_back(row(i));
    for (auto _ : state) {
        ShapeFileWriter writer(path, 1, 1);
        writer.create(ShapeFileWriter::P1Point, true, false, 0);
        for (int i = 0; i < POINTS; ++i) {
            const DBRecordP1Point& r = rows[static_cast<std::size_t>(i)];
            writer.writePointShape(i, {r.Easting, r.Northing, 0, r.SP});
            writer.writeP1PointRecord(i, r);
        }
        if (!writer.close()) state.SkipWithError("write failed");
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)
                                               + std::filesystem::file_size(std::filesystem::path(path).replace_extension(".dbf")))
        / 1e6;
    removeShapefile(path);
}
BENCHMARK(BM_WritePointShapefile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same shapes and rows through shapelib's own stdio files.
void BM_PlainShapelibPoints(benchmark::State& state)
{
    const std::string path = scratchPath("plain.shp");
    const std::vector<AttributeColumn> columns = ShapeFileWriter::layoutColumns(1, true, false);
    for (auto _ : state) {
        SHPHandle shp = SHPCreate(path.c_str(), SHPT_POINTM);
        DBFHandle dbf = DBFCreateEx(std::filesystem::path(path).replace_extension(".dbf").c_str(), "LDID/87");
        for (const AttributeColumn& c : columns) {
            DBFAddField(dbf, c.name, c.kind == 0 ? FTString : c.kind == 1 ? FTInteger : FTDouble, c.width,
                        c.decimals);
        }
        for (int i = 0; i < POINTS; ++i) {
            const DBRecordP1Point r = row(i);
            const double z = 0;
            SHPObject* obj = SHPCreateObject(SHPT_POINTM, i, 0, nullptr, nullptr, 1, &r.Easting, &r.Northing, &z, &r.SP);
            SHPWriteObject(shp, -1, obj);
            SHPDestroyObject(obj);
            int f = 0;
            DBFWriteStringAttribute(dbf, i, f++, r.Record.c_str());
            DBFWriteStringAttribute(dbf, i, f++, r.LineName.c_str());
            DBFWriteIntegerAttribute(dbf, i, f++, r.VesselID);
            DBFWriteIntegerAttribute(dbf, i, f++, r.SourceID);
            DBFWriteIntegerAttribute(dbf, i, f++, r.OtherID);
            DBFWriteDoubleAttribute(dbf, i, f++, r.SP);
            DBFWriteStringAttribute(dbf, i, f++, r.Latitude.c_str());
            DBFWriteStringAttribute(dbf, i, f++, r.Longitude.c_str());
            DBFWriteDoubleAttribute(dbf, i, f++, r.Easting);
            DBFWriteDoubleAttribute(dbf, i, f++, r.Northing);
            DBFWriteDoubleAttribute(dbf, i, f++, r.WaterDepth);
            DBFWriteIntegerAttribute(dbf, i, f++, r.DayofYear);
            DBFWriteStringAttribute(dbf, i, f++, r.Time.c_str());
        }
        SHPClose(shp);
        DBFClose(dbf);
    }
    removeShapefile(path);
}
BENCHMARK(BM_PlainShapelibPoints)->Unit(benchmark::kMillisecond)->Iterations(1);

void writeKml(const std::string& path, bool zip)
{
    App::KMLWriter writer(false);
    if (!writer.open(path, zip)) return;
    for (int i = 0; i < POINTS; ++i) {
        const std::string sp = std::to_string(1001 + i % 4000);
        writer.writePointPlacemark(sp, "Line = L" + std::to_string(1000 + i / 4000) + ", SP = " + sp,
                                   51.0 + 1e-4 * (i / 4000), 1.0 + 2e-4 * (i % 4000), 0.0);
    }
    std::vector<App::KMLPoint> line(LINE_VERTICES);
    for (int l = 0; l < LINES; ++l) {
        for (int v = 0; v < LINE_VERTICES; ++v) line[static_cast<std::size_t>(v)] = {51.0 + 1e-4 * l, 1.0 + 2e-4 * v, 0.0};
        writer.writeLineStringPlacemark("Line = L" + std::to_string(1000 + l), "FSP=1001, LSP=5000", line);
    }
    writer.close();
}

void BM_WriteKml(benchmark::State& state)
{
    const std::string path = scratchPath("survey.kml");
    for (auto _ : state) writeKml(path, false);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteKml)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WriteKmz(benchmark::State& state)
{
    const std::string path = scratchPath("survey.kml");
    const std::string kmz = std::filesystem::path(path).replace_extension(".kmz").string();
    for (auto _ : state) writeKml(path, true);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(kmz)) / 1e6;
    std::filesystem::remove(kmz);
}
BENCHMARK(BM_WriteKmz)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes of the KMZ entry: the KML text with LF line ends.
std::string kmzEntryText()
{
    const std::string path = scratchPath("bare.kml");
    writeKml(path, false);
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') text += c;
    return text;
}

// zlib's deflate at the default level over the text; the deflated size.
std::size_t bareDeflate(std::string& text, std::vector<unsigned char>& out)
{
    std::size_t deflated = 0;
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = static_cast<uInt>(text.size());
    int rc = Z_OK;
    do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = deflate(&z, Z_FINISH);
        deflated += out.size() - z.avail_out;
    } while (rc == Z_OK);
    deflateEnd(&z);
    benchmark::DoNotOptimize(out.data());
    return deflated;
}

// zlib's deflate at the default level over the bytes of the KMZ entry.
void BM_BareDeflate(benchmark::State& state)
{
    std::string text = kmzEntryText();
    std::vector<unsigned char> out(1 << 20);
    std::size_t deflated = 0;
    for (auto _ : state)
        deflated = bareDeflate(text, out);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["deflatedMB"] = static_cast<double>(deflated) / 1e6;
}
BENCHMARK(BM_BareDeflate)->Unit(benchmark::kMillisecond)->Iterations(1);

// The two alternately, five rounds each; the ratio of their fastest rounds
// in the thread's CPU time (a shared machine slows single rounds in wall
// time by a third or more).
void BM_KmzOverBareDeflate(benchmark::State& state)
{
    std::string text = kmzEntryText();
    std::vector<unsigned char> out(1 << 20);
    const std::string path = scratchPath("ratio.kml");
    const std::string kmz = std::filesystem::path(path).replace_extension(".kmz").string();
    const auto cpuSeconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    };
    double bestKmz = 1e300;
    double bestBare = 1e300;
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            const double t0 = cpuSeconds();
            writeKml(path, true);
            const double t1 = cpuSeconds();
            bareDeflate(text, out);
            const double t2 = cpuSeconds();
            bestKmz = std::min(bestKmz, t1 - t0);
            bestBare = std::min(bestBare, t2 - t1);
        }
    }
    std::filesystem::remove(kmz);
    state.counters["kmz_s"] = bestKmz;
    state.counters["deflate_s"] = bestBare;
    state.counters["ratio"] = bestKmz / bestBare;
}
BENCHMARK(BM_KmzOverBareDeflate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
