/*
 * Builds small shapefile sets in temporary folders, reads them back with ShapeFileReader and
 * compares shapes, record numbers, attributes, warnings and errors. Raw shapelib calls supply null
 * shapes, Z files and MultiPatch; ShapeFileWriter supplies whole sets with table and projection.
 * Some tests then change bytes, delete parts or mix parts of two sets before reading. A set must
 * be closed before a reader opens it, since shapelib completes the headers on closing. Unreadable
 * files and records are expected in errors(), a lacking projection or mismatched parts in
 * warnings().
 */
#include "graphics/ShapeFileReader.h"

#include "graphics/ShapeFileWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shapefil.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace App::Shapefiles;
using App::MapExtent;
using TestSupport::TempFolder;

namespace {

// A file of the shapelib type with one shape per entry: a null shape for an
// empty list, else the vertices (x, y pairs; z = 10 * x, m = y).
void writeRaw(const std::string& path, int type, const std::vector<std::vector<std::pair<double, double>>>& shapes)
{
    SHPHandle h = SHPCreate(path.c_str(), type);
    ASSERT_NE(h, nullptr);
    for (const auto& shape : shapes) {
        SHPObject* obj = nullptr;
        if (shape.empty()) {
            obj = SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        } else {
            std::vector<double> x, y, z, m;
            for (const auto& [px, py] : shape) {
                x.push_back(px);
                y.push_back(py);
                z.push_back(10 * px);
                m.push_back(py);
            }
            // Zero parts are passed: for arcs and polygons shapelib then makes a single part
            // starting at vertex 0, which is why partStarts is later expected to be {0}. z and m
            // are passed whatever the type, but shapelib drops them where the type has no such
            // values.
            obj = SHPCreateObject(type, -1, 0, nullptr, nullptr, static_cast<int>(x.size()), x.data(), y.data(),
                                  z.data(), m.data());
        }
        SHPWriteObject(h, -1, obj);
        SHPDestroyObject(obj);
    }
    SHPClose(h);
}

// WGS 84 / UTM zone 31N as a shapefile's ".prj" describes it.
Domain::ProjectionSummary prjOfUtm31()
{
    Domain::ProjectionSummary crs;
    crs.crs.name = "WGS 84 / UTM zone 31N";
    crs.baseCrs.name = "WGS 84";
    crs.datum.name = "World Geodetic System 1984";
    crs.spheroid = {{7030, "WGS 84"}, 6378137, 298.257223563};
    crs.primeMeridian.primeMeridian.name = "Greenwich";
    crs.method = {9807, "Transverse Mercator"};
    crs.parameters = {{{8802, "Longitude of natural origin"}, "3", 9102},
                      {{8805, "Scale factor at natural origin"}, "0.9996", 9201},
                      {{8806, "False easting"}, "500000", 9001}};
    return crs;
}

// A closed ring of side 1 with (x0, y0) as its lower left corner. The first vertex is repeated at
// the end, giving five, and the order is clockwise, as the shapefile format wants outer rings.
std::vector<std::pair<double, double>> square(double x0, double y0)
{
    return {{x0, y0}, {x0, y0 + 1}, {x0 + 1, y0 + 1}, {x0 + 1, y0}, {x0, y0}};
}

}  // namespace

// Points and polylines treat null records differently: the point list leaves them out and keeps
// the numbers of the rest in pointRecords, while the polyline list keeps an empty entry so that
// index and record number stay equal. Either way a shape can be matched with its table row.
TEST(ShapeFileReader, NullRecordsKeepTheOthersInStepWithTheirRows)
{
    TempFolder dir;
    writeRaw(dir.path("p.shp"), SHPT_POINT, {{{1, 1}}, {}, {{3, 3}}});
    ShapeFileReader points(dir.path("p.shp"), {});
    ASSERT_TRUE(points.readAll());
    ASSERT_EQ(points.points.size(), 2u);
    EXPECT_EQ(points.pointRecords, (std::vector<int>{0, 2}));
    EXPECT_EQ(points.points[1].x, 3.0);

    writeRaw(dir.path("a.shp"), SHPT_ARC, {{{0, 0}, {1, 1}}, {}, {{2, 2}, {3, 3}, {4, 4}}});
    ShapeFileReader arcs(dir.path("a.shp"), {});
    ASSERT_TRUE(arcs.readAll());
    ASSERT_EQ(arcs.polylines.size(), 3u);
    EXPECT_EQ(arcs.polylines[0].points.size(), 2u);
    EXPECT_TRUE(arcs.polylines[1].points.empty());
    EXPECT_EQ(arcs.polylines[2].points.size(), 3u);
    EXPECT_EQ(arcs.polylines[2].partStarts, (std::vector<int>{0}));
    EXPECT_FALSE(arcs.hasMeasure());
    EXPECT_EQ(arcs.polylines[2].points[0].z, 0.0);  // plain file
}

TEST(ShapeFileReader, PolygonsOutsideTheClipExtentAreSkipped)
{
    TempFolder dir;
    // By x the squares cover 0 to 1, 50 to 51, 5 to 6, -20 to -19 and -1 to 0. Against an extent
    // of 0 to 10, records 1 and 3 lie wholly outside, and record 4 shares just the line x = 0,
    // which counts as inside.
    writeRaw(dir.path("g.shp"), SHPT_POLYGON,
             {square(0, 0), square(50, 50), square(5, 5), square(-20, 0), square(-1, 3)});
    struct Case {
        MapExtent extent;
        std::vector<int> records;
    };
    const Case cases[] = {
        {MapExtent(0, 10, 0, 10), {0, 2, 4}},  // the last touches Emin with its maximum x
        {MapExtent(), {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        ShapeFileReader reader(dir.path("g.shp"), c.extent);
        ASSERT_TRUE(reader.readAll());
        EXPECT_EQ(reader.polygonRecords, c.records);
        ASSERT_EQ(reader.polygons.size(), c.records.size());
        EXPECT_EQ(reader.polygons[0].points.size(), 5u);
    }
}

TEST(ShapeFileReader, ZFilesAndMissingFiles)
{
    TempFolder dir;
    writeRaw(dir.path("z.shp"), SHPT_MULTIPOINTZ, {{{1, 2}, {3, 4}}});
    ShapeFileReader reader(dir.path("z.shp"), {});
    EXPECT_EQ(reader.getFieldCount(), 0);
    ASSERT_TRUE(reader.readAll());
    EXPECT_TRUE(reader.hasMeasure());
    ASSERT_EQ(reader.multipoints.size(), 1u);
    EXPECT_TRUE(reader.multipoints[0].partStarts.empty());
    // Vertex 1 is (3, 4): writeRaw makes z = 10 * 3 = 30 and m = 4.
    EXPECT_EQ(reader.multipoints[0].points[1].z, 30.0);
    EXPECT_EQ(reader.multipoints[0].points[1].m, 4.0);
    EXPECT_FALSE(reader.openAttributeTable());  // no table
    std::string text;
    EXPECT_FALSE(reader.readStringAttribute(0, 0, text));
    ASSERT_EQ(reader.warnings().size(), 1u);  // no .prj
    EXPECT_NE(reader.warnings()[0].find("Cannot open prj file"), std::string::npos);

    ShapeFileReader missing(dir.path("none.shp"), {});
    EXPECT_FALSE(missing.readAll());
    EXPECT_TRUE(missing.points.empty());
}

// A MultiPatch file read as nothing without a word; a pipe named as its
// ".prj" or ".shx" waited for a writer.
TEST(ShapeFileReader, UnreadableKindsAndPipesAreSaidSo)
{
    TempFolder dir;
    const std::string patch = dir.path("patch.shp");
    SHPHandle h = SHPCreate(patch.c_str(), SHPT_MULTIPATCH);
    ASSERT_NE(h, nullptr);
    const double x[] = {0, 1, 1}, y[] = {0, 0, 1}, z[] = {5, 5, 5};
    const int start = 0, type = SHPP_TRISTRIP;
    SHPObject* strip = SHPCreateObject(SHPT_MULTIPATCH, -1, 1, &start, &type, 3, x, y, z, nullptr);
    SHPWriteObject(h, -1, strip);
    SHPDestroyObject(strip);
    SHPClose(h);
    ShapeFileReader multipatch(patch, {});
    EXPECT_FALSE(multipatch.readAll());
    EXPECT_EQ(multipatch.errors(),
              std::vector<std::string>{patch + ": the shapefile cannot be read: its shapes are MultiPatch surfaces "
                                               "(type 31); points, lines, polygons and multipoints are read."});

    writeRaw(dir.path("piped.shp"), SHPT_POINT, {{{1, 2}}});
    // Opening a pipe for reading blocks until someone opens it for writing, which nobody does
    // here. A reader that opened the .prj without looking at its kind would hang the test rather
    // than fail it.
    ASSERT_EQ(::mkfifo(dir.path("piped.prj").c_str(), 0600), 0);
    ShapeFileReader prj(dir.path("piped.shp"), {});
    // Without a usable .prj the shapes are still read and a warning is left; without a usable
    // .shx, as below, readAll() returns false.
    ASSERT_TRUE(prj.readAll());
    EXPECT_EQ(prj.points.size(), 1u);
    ASSERT_EQ(prj.warnings().size(), 1u);
    EXPECT_NE(prj.warnings()[0].find("Cannot open prj file"), std::string::npos);
    std::filesystem::remove(dir.path("piped.shx"));
    ASSERT_EQ(::mkfifo(dir.path("piped.shx").c_str(), 0600), 0);
    ShapeFileReader shx(dir.path("piped.shp"), {});
    EXPECT_FALSE(shx.readAll());
}

TEST(ShapeFileReader, ReadsWhatTheWriterWrites)
{
    TempFolder dir;
    const std::string path = dir.path("legs.shp");
    const Domain::ProjectionSummary crs = prjOfUtm31();
    {
        // The block ends the writer before the reader opens the set. The arguments are kind 2
        // (lines) with dimension 1 (measured), then layout 3 with latitude and longitude columns
        // and without grid columns.
        ShapeFileWriter writer(path, 2, 1);
        ASSERT_TRUE(writer.create(3, true, false, 0));
        for (int i = 0; i < 3; ++i) {
            shPolyline_struct line;
            // The vertex members are x, y, z and m. The measure -1e40 stands for no data: the
            // format treats measures below -1e38 that way, hence the bound checked after reading.
            line.points = {{100.0 * i, 5, 0, -1e40}, {100.0 * i + 50, 6, 0, 7.5}};
            ASSERT_TRUE(writer.writePolylineShape(i, line));
            DBRecordPolylineLeg leg;
            leg.LineName = "Ligne \xC3\xA9" + std::to_string(i);
            leg.SOL_Lat = "051\xC2\xB0 30' 00.000\"N";
            leg.FSP = 1000.5 + i;
            ASSERT_TRUE(writer.writePolylineLegRecord(i, leg));
        }
        ASSERT_TRUE(writer.writePrj(crs));
        ASSERT_TRUE(writer.close());
    }
    ShapeFileReader reader(path, {});
    // The projection is already in summary after construction; readAll() is needed for the shapes
    // and openAttributeTable() for the table.
    EXPECT_TRUE(reader.warnings().empty());
    EXPECT_EQ(reader.summary.crs.name, "WGS 84 / UTM zone 31N");
    EXPECT_EQ(reader.summary.method.code, 9807);
    ASSERT_EQ(reader.summary.parameters.size(), 3u);
    EXPECT_EQ(reader.summary.parameters[2].parameter.code, 8806);
    ASSERT_TRUE(reader.readAll());
    EXPECT_TRUE(reader.hasMeasure());
    ASSERT_EQ(reader.polylines.size(), 3u);
    EXPECT_EQ(reader.polylines[2].points[1].x, 250.0);
    EXPECT_EQ(reader.polylines[2].points[1].m, 7.5);
    EXPECT_LT(reader.polylines[2].points[0].m, -1e38);
    ASSERT_TRUE(reader.openAttributeTable());
    EXPECT_EQ(reader.getFieldCount(), 13);
    EXPECT_EQ(reader.getRecordCount(), 3);
    std::vector<std::string> names;
    reader.getFieldNames(names);
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[1], "LineName");
    std::string text;
    ASSERT_TRUE(reader.readStringAttribute(1, 1, text));
    // The literal is split because a hex escape takes in all the hex digits that follow: with the
    // 1 directly behind it, \xA9 would be read as one longer escape.
    EXPECT_EQ(text, "Ligne \xC3\xA9" "1");
    ASSERT_TRUE(reader.readStringAttribute(1, 4, text));
    EXPECT_EQ(text, "051\xC2\xB0 30' 00.000\"N");
    double value = 0;
    ASSERT_TRUE(reader.readDoubleAttribute(2, 3, value));
    EXPECT_EQ(value, 1002.5);
}

namespace {

// The file's bytes, and writing them back.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A big-endian 32-bit integer at the offset, as the .shp and .shx headers
// and the .shx records hold them.
void putBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    // The highest byte goes first: 0x00FFFFFF becomes 00 FF FF FF. The four bytes from offset on
    // must exist, as the string is not extended.
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

// A damaged shapefile is never read in silence: each fault names the file
// and, where it lies in a shape record, the record (counted from 1).
TEST(ShapeFileReader, DamageNamesTheFileAndTheRecord)
{
    // damage is a plain function pointer, so the lambdas below cannot capture anything and get the
    // path as argument. opens is the expected result of readAll(), which is true even with an
    // unreadable record: the others are still delivered.
    struct Case {
        const char* label;
        void (*damage)(const std::string& shp);
        bool opens;
        std::size_t polylinesRead;  // the readable ones, at their record's index
        const char* message;        // after the path
    };
    const Case cases[] = {
        {"a .shx offset past the end of the .shp",
         [](const std::string& shp) {
             const std::string shx = shp.substr(0, shp.size() - 3) + "shx";
             std::string bytes = fileBytes(shx);
             // The index has a 100-byte header and 8 bytes per record, offset before length, so
             // the offset of record 2 is at byte 108. It counts 16-bit words: 0x00FFFFFF means
             // byte 33554430, far beyond the file.
             putBigEndian(bytes, 100 + 8 * 1, 0x00FFFFFF);  // record 2
             putBytes(shx, bytes);
         },
         true, 2, ": shape record 2 of 3 cannot be read: the index (.shx) points past the end of the .shp"},
        {"a .shp cut short",
         [](const std::string& shp) {
             const std::string bytes = fileBytes(shp);
             putBytes(shp, bytes.substr(0, bytes.size() - 20));
         },
         true, 2, ": shape record 3 of 3 cannot be read"},
        {"a .shx claiming a million shapes",
         [](const std::string& shp) {
             const std::string shx = shp.substr(0, shp.size() - 3) + "shx";
             std::string bytes = fileBytes(shx);
             // shapelib derives the number of records from this length: (100 + 8000000) / 2 =
             // 4000050 words. The file has entries for 3 records, so reading the index comes up
             // short.
             putBigEndian(bytes, 24, (100 + 8 * 1000000) / 2);  // file length in 16-bit words
             putBytes(shx, bytes);
         },
         false, 0,
         ": the shapefile cannot be read: it is not a shapefile or its index (.shx) is damaged "
         "(Failed to read all values for 1000000 records in .shx file)."},
        // Record 2 (of two vertices, as record 1) starts at byte 188.
        {"a record zeroed",
         [](const std::string& shp) {
             std::string bytes = fileBytes(shp);
             // A two-vertex record is 8 bytes of header and 80 of content: type 4, box 32, two
             // counts 8, one part start 4, vertices 32. The .shp header takes 100, so record 2
             // starts at 100 + 88 = 188.
             std::fill(bytes.begin() + 188, bytes.begin() + 188 + 88, '\0');
             putBytes(shp, bytes);
         },
         true, 2,
         ": shape record 2 of 3 cannot be read: the index (.shx) points past the end of the .shp, or the .shp is "
         "cut short or damaged (it is empty where the index (.shx) gives it 80 bytes)."},
        {"a record of another type",
         [](const std::string& shp) {
             std::string bytes = fileBytes(shp);
             // After the 8-byte record header comes the shape type; changing its low byte turns 3
             // (arc) into 1.
             bytes[188 + 8] = '\x01';  // a point, little-endian
             putBytes(shp, bytes);
         },
         true, 2,
         ": shape record 2 of 3 cannot be read: the index (.shx) points past the end of the .shp, or the .shp is "
         "cut short or damaged (it holds a shape of type 1 in a file of type 3)."},
        {"no .shx", [](const std::string& shp) { std::remove((shp.substr(0, shp.size() - 3) + "shx").c_str()); },
         false, 0, ": the shapefile cannot be read: its index file (.shx) is missing."},
        {"no .shp", [](const std::string& shp) { std::remove(shp.c_str()); }, false, 0,
         ": the shapefile cannot be read: the file does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder dir;
        const std::string path = dir.path("lines.shp");
        writeRaw(path, SHPT_ARC, {{{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, {{4, 4}, {5, 5}, {6, 6}}});
        c.damage(path);
        ShapeFileReader reader(path, {});
        EXPECT_EQ(reader.readAll(), c.opens);
        ASSERT_EQ(reader.errors().size(), 1u);
        // rfind with position 0 succeeds just for a match at the start, so a message in the table
        // may be the beginning of a longer one.
        EXPECT_EQ(reader.errors()[0].rfind(path + c.message, 0), 0u) << reader.errors()[0];
        // Unreadable records leave an empty polyline at their index, so the filled ones are
        // counted rather than the list's size.
        std::size_t read = 0;
        for (const shPolyline_struct& line : reader.polylines)
            read += line.points.empty() ? 0 : 1;
        EXPECT_EQ(read, c.polylinesRead);
    }
}

// A set whose parts were replaced one by one and stopped before its .shp
// (the index and table of the new set beside the shapes of the old) is said
// to be so; a whole set is read without a word.
TEST(ShapeFileReader, PartsOfTwoSetsAreSaidSo)
{
    TempFolder dir;
    // Writes a complete set of count lines, closed before returning. Shapes and rows go in under
    // the same index, so a whole set has as many rows as shapes.
    const auto writeLines = [](const std::string& path, int count) {
        ShapeFileWriter writer(path, 2, 1);
        ASSERT_TRUE(writer.create(3, true, false, 0));
        for (int i = 0; i < count; ++i) {
            shPolyline_struct line;
            line.points = {{100.0 * i, 5, 0, 0}, {100.0 * i + 50, 6, 0, 0}, {100.0 * i + 70, 9, 0, 0}};
            ASSERT_TRUE(writer.writePolylineShape(i, line));
            DBRecordPolylineLeg leg;
            leg.LineName = "L" + std::to_string(i);
            ASSERT_TRUE(writer.writePolylineLegRecord(i, leg));
        }
        ASSERT_TRUE(writer.writePrj(prjOfUtm31()));
        ASSERT_TRUE(writer.close());
    };
    const std::string path = dir.path("legs.shp");
    writeLines(path, 3);
    const std::string shx = dir.path("legs.shx");
    const std::string oldShapes = fileBytes(path);
    const std::string oldIndex = fileBytes(shx);
    {
        ShapeFileReader whole(path, {});
        ASSERT_TRUE(whole.readAll());
        EXPECT_TRUE(whole.warnings().empty()) << whole.warningsText();
    }
    writeLines(path, 5);
    // The new index and table, the old shapes.
    putBytes(path, oldShapes);
    {
        ShapeFileReader mixed(path, {});
        mixed.readAll();
        ASSERT_EQ(mixed.warnings().size(), 1u) << mixed.warningsText();
        const std::string warning = mixed.warnings()[0];
        EXPECT_EQ(warning.rfind(path + ": the index (.shx) says the shapes end at byte ", 0), 0u) << warning;
        EXPECT_NE(warning.find("the parts may not be of one set (a set not written whole)."), std::string::npos);
    }
    // Only the new table.
    putBytes(shx, oldIndex);
    // Shapes and index agree again at three records, so everything can be read; five table rows
    // against three shapes is what remains to be warned of.
    ShapeFileReader mixed(path, {});
    ASSERT_TRUE(mixed.readAll());
    EXPECT_EQ(mixed.warnings(), std::vector<std::string>{path + ": the table (.dbf) holds 5 records for 3 shapes: the "
                                                                "parts may not be of one set (a set not written whole)."});
}
