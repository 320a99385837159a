/*
 * Writes small shapefiles, CSV and DXF files into a temporary folder and checks what the graphics
 * readers make of them. The first tests take a reader straight from the factory by file extension,
 * call read() and look at its object lists, messages and attribute table. The later ones go
 * through the external-data reader, which turns the same kinds of file into survey records. That
 * route needs the reader factory to be installed first; it is shared state, so each test that
 * installs it puts an empty one back at its end.
 */
#include "graphics/GraphicsFileReaders.h"

#include "externaldata/ExternalDataReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using TestSupport::TempFolder;

namespace {

// One part of a shape, with its vertices in parallel arrays. x and y must be of equal length,
// since the vertex count is taken from x alone; m may be shorter or empty, and writeShapes fills
// the rest with 0.0.
struct Part {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> m;
};

// One record of the type: its parts (none: a null record).
void writeShapes(const std::string& path, int type, const std::vector<std::vector<Part>>& records,
                 const std::vector<std::string>& names = {})
{
    SHPHandle h = SHPCreate(path.c_str(), type);
    // ASSERT_NE returns from this helper only, so a failure here is recorded but the calling test
    // runs on.
    ASSERT_NE(h, nullptr);
    for (const std::vector<Part>& parts : records) {
        SHPObject* obj = nullptr;
        if (parts.empty()) {
            // A null shape still takes a record number, so the shapes after it keep the same index
            // as their rows in the attribute table.
            obj = SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        } else {
            // The parts of a record share one run of vertices, and starts holds the index at which
            // each begins. Two parts of two vertices each give starts {0, 2}, so the size has to
            // be read before the part's own vertices are added.
            std::vector<int> starts;
            std::vector<double> x, y, z, m;
            for (const Part& p : parts) {
                starts.push_back(static_cast<int>(x.size()));
                x.insert(x.end(), p.x.begin(), p.x.end());
                y.insert(y.end(), p.y.begin(), p.y.end());
                for (std::size_t i = 0; i < p.x.size(); ++i)
                    m.push_back(i < p.m.size() ? p.m[i] : 0.0);
            }
            // The z values are all zero, so a height other than zero that a reader reports for
            // such a file can only come from the measures.
            z.assign(x.size(), 0.0);
            obj = SHPCreateObject(type, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                  static_cast<int>(x.size()), x.data(), y.data(), z.data(), m.data());
        }
        // The index -1 appends the object as a new record. Writing does not take the object over,
        // so it is destroyed here on each turn.
        SHPWriteObject(h, -1, obj);
        SHPDestroyObject(obj);
    }
    // Shapelib completes the headers and the index on closing, so a reader may open the file only
    // after this.
    SHPClose(h);
    if (names.empty())
        return;
    // Shapelib replaces the extension, so the path of the .shp makes the .dbf beside it.
    DBFHandle dbf = DBFCreate(path.c_str());
    ASSERT_NE(dbf, nullptr);
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    // Row i belongs to shape i, so names needs an entry for a null record too, as "null" in the
    // polyline test below.
    for (std::size_t i = 0; i < names.size(); ++i)
        DBFWriteStringAttribute(dbf, static_cast<int>(i), 0, names[i].c_str());
    DBFClose(dbf);
}

// Makes a reader through the factory with a default extent. It uses EXPECT because ASSERT cannot
// stand in a function that returns a value; after a failure the caller is given the null pointer.
std::unique_ptr<App::GraphicsFileReader> readerFor(const std::string& path)
{
    auto reader = App::newGraphicsFileReader(path, App::MapExtent());
    EXPECT_NE(reader, nullptr) << path;
    return reader;
}

}  // namespace

TEST(GraphicsFileReaders, FactoryByExtension)
{
    // Names the reader's concrete class by trying one cast after the other; a reader of a further
    // class would show as "other" and not pass for one of the three.
    const auto kindOf = [](const std::string& path) -> std::string {
        auto reader = App::newGraphicsFileReader(path, App::MapExtent());
        if (!reader)
            return "none";
        if (dynamic_cast<App::GraphicsFileReaderSHP*>(reader.get()))
            return "SHP";
        if (dynamic_cast<App::GraphicsFileReaderDXF*>(reader.get()))
            return "DXF";
        if (dynamic_cast<App::GraphicsFileReaderCSV*>(reader.get()))
            return "CSV";
        return "other";
    };
    // The test creates none of these files, so the choice rests on the path alone. The mixed
    // spellings show that the case of the extension does not matter, and an unknown or absent
    // extension gives no reader at all.
    const std::pair<const char*, const char*> cases[] = {
        {"a.Shp", "SHP"}, {"a.SHP", "SHP"}, {"b.dxf", "DXF"}, {"c.Csv", "CSV"}, {"d.txt", "none"}, {"noext", "none"},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(kindOf(path), kind) << path;

    App::installGraphicsReaders();
    EXPECT_NE(App::createGraphicsFileReader("x.dxf"), nullptr);
    // The installed factory outlives this test, so it is emptied again for the tests that follow.
    App::installGraphicsFileReaderFactory({});
}

TEST(GraphicsFileReaders, CsvFiles)
{
    // One CSV text with the outcome of its read. vertices holds what the reader has after read()
    // returns, also when it fails: a text whose second line is bad keeps the vertex of its first.
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        std::vector<std::pair<double, double>> vertices;
        std::string error;  // after the file's name
    };
    const std::string hint = ".\n\nCheck that coordinates are comma delimited.";
    const std::string notANumber = " is not a number.\n\nEach line starts with the easting and the northing.";
    const Case cases[] = {
        {"plain", "100.5, 200.25\n101,201,5\n", true, {{100.5, 200.25}, {101, 201}}, ""},
        {"semicolons", "100.5;200.25\n", false, {}, " at line 1" + hint},
        {"empty", "", true, {}, ""},
        {"header", "E,N\n1,2\n", true, {{1, 2}}, ""},
        {"header later", "1,2\nE,N\n3,4\n", false, {{1, 2}}, " at line 2: \"E\"" + notANumber},
        {"blank lines at the end", "1,2\n3,4\n\n  \n", true, {{1, 2}, {3, 4}}, ""},
        {"blank line inside", "1,2\n\n3,4\n", false, {{1, 2}}, " at line 2" + hint},
        // A name first: the name is no easting, and the message says so.
        {"name, x, y", "name,x,y\nP1,500000,6000000\n", false, {}, " at line 2: \"P1\"" + notANumber},
        {"blank northing", "1,2\n3, \n", false, {{1, 2}}, " at line 2: \"\"" + notANumber},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same file name again, so the file has to be written before its
        // reader is made and read.
        const std::string path = dir.file("p.csv", c.text);
        auto reader = readerFor(path);
        EXPECT_EQ(reader->read(), c.ok);
        // There is one polygon in each case, even for an empty file or a failed first line; it
        // then has no points.
        ASSERT_EQ(reader->polygons.size(), 1u);
        const auto& points = reader->polygons[0].points;
        ASSERT_EQ(points.size(), c.vertices.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The values are compared exactly, which holds because 100.5, 200.25 and the whole
            // numbers have exact binary forms.
            EXPECT_EQ(points[i].x, c.vertices[i].first);
            EXPECT_EQ(points[i].y, c.vertices[i].second);
        }
        const std::string error = "Error reading CSV file \"" + path + "\"" + c.error;
        // A case without an error text expects an empty list; the others expect exactly one
        // message, as reading stops at the first bad line.
        EXPECT_EQ(reader->errors(), c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{error});
        // A CSV file has no attribute table: opening one reports false, and the counts stay at
        // zero and give no error.
        EXPECT_FALSE(reader->openAttributeTable());
        EXPECT_EQ(reader->attributeFieldCount(), 0);
        EXPECT_EQ(reader->attributeRecordCount(), 0);
    }
    // A file that cannot be opened has its own message, without a line number, unlike the errors
    // in the content above.
    const std::string missingPath = dir.path("missing.csv");
    auto missing = readerFor(missingPath);
    EXPECT_FALSE(missing->read());
    EXPECT_EQ(missing->errors(), std::vector<std::string>{"CSV file \"" + missingPath + "\" could not be read."});
}

TEST(GraphicsFileReaders, DxfEntities)
{
    TempFolder dir;
    // The text is made of pairs of lines, a group code and then its value. Code 0 starts an
    // entity, 10 and 20 give its first point and 11 and 21 its second, so the LINE runs from (0,
    // 0) to (10, 5).
    const std::string text = "0\nSECTION\n2\nENTITIES\n"
                             "0\nPOINT\n8\n0\n10\n1.5\n20\n2.5\n30\n0\n"
                             "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
                             "0\nCIRCLE\n8\n0\n10\n5\n20\n6\n30\n0\n40\n2\n"
                             "0\nARC\n8\n0\n10\n7\n20\n8\n30\n0\n40\n3\n50\n0\n51\n90\n"
                             "0\nTEXT\n8\n0\n10\n1\n20\n2\n30\n0\n40\n2.5\n1\nLabel\n50\n30\n72\n4\n73\n0\n11\n3\n21\n4\n31\n0\n"
                             "0\nENDSEC\n0\nEOF\n";
    auto reader = readerFor(dir.file("d.dxf", text));
    ASSERT_TRUE(reader->read()) << reader->errorsText();
    // The sizes are asserted before any element is read, since indexing an empty vector would end
    // the whole run and not just this test.
    ASSERT_EQ(reader->points.size(), 1u);
    EXPECT_EQ(reader->points[0].x, 1.5);
    ASSERT_EQ(reader->lines.size(), 1u);
    ASSERT_EQ(reader->lines[0].points.size(), 2u);
    EXPECT_EQ(reader->lines[0].points[1].x, 10.0);
    EXPECT_EQ(reader->lines[0].points[1].y, 5.0);
    ASSERT_EQ(reader->circles.size(), 1u);
    EXPECT_EQ(reader->circles[0].radius, 2.0);
    ASSERT_EQ(reader->arcs.size(), 1u);
    EXPECT_EQ(reader->arcs[0].centre.x, 7.0);
    EXPECT_EQ(reader->arcs[0].radius, 3.0);
    ASSERT_EQ(reader->texts.size(), 1u);
    const App::GR_Text& t = reader->texts[0];
    EXPECT_EQ(t.text, "Label");
    // The file gives the angle as 30 under code 50, and the reader hands it on with the sign
    // turned.
    EXPECT_EQ(t.rotation, -30.0);
    EXPECT_EQ(t.horizontalAlignment, 1);  // 4 is not one of 0 to 2
    EXPECT_EQ(t.verticalAlignment, 0);
    EXPECT_EQ(t.height, 2.5);
    // The alignment point comes from codes 11 and 21, here (3, 4), and not from the insertion
    // point (1, 2) under 10 and 20.
    EXPECT_EQ(t.alignmentPoint.x, 3.0);
    EXPECT_TRUE(reader->polylines.empty());
    EXPECT_TRUE(reader->polygons.empty());

    // What the reader passed over is a warning of a read that succeeded.
    const std::string skipping = dir.file("skipping.dxf", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n0\nLINE\n"
                                                          "0\nCIRCLE\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\n"
                                                          "ENTITIES\n0\nINSERT\n2\nB\n0\nMTEXT\n1\nNote\n"
                                                          "0\nHATCH\n0\nENDSEC\n0\nEOF\n");
    auto skipped = readerFor(skipping);
    ASSERT_TRUE(skipped->read()) << skipped->errorsText();
    EXPECT_EQ(skipped->warnings(),
              std::vector<std::string>{skipping + ": entities not read: 2 entities of block definitions, 1 HATCH, "
                                                  "1 INSERT, 1 MTEXT."});

    auto missing = readerFor(dir.path("none.dxf"));
    EXPECT_FALSE(missing->read());
    EXPECT_EQ(missing->errors(),
              std::vector<std::string>{dir.path("none.dxf") + ": the file cannot be read: it does not exist."});
}

TEST(GraphicsFileReaders, ShapefileGeometries)
{
    TempFolder dir;
    {
        // An outer ring and a hole: two polygons. PolygonM keeps measures.
        const std::string path = dir.path("rings.shp");
        // The first ring runs clockwise and the second, inside it, counter-clockwise, which is how
        // a shapefile marks a hole. Each ring repeats its first vertex at the end, and the reader
        // keeps that one: 4 corners give 5 points.
        writeShapes(path, SHPT_POLYGONM,
                    {{Part{{0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}, {-5, -5, -5, -5, -5}},
                      Part{{2, 4, 4, 2, 2}, {2, 2, 4, 4, 2}, {1, 1, 1, 1, 1}}}});
        auto reader = readerFor(path);
        ASSERT_TRUE(reader->read());
        ASSERT_EQ(reader->polygons.size(), 2u);
        EXPECT_EQ(reader->polygons[0].points.size(), 5u);
        EXPECT_TRUE(reader->polygons[0].points[0].hasZ);
        // The measure arrives as the height: writeShapes stored -5 in m and 0 in z, so -5 here can
        // only be the measure.
        EXPECT_EQ(reader->polygons[0].points[0].z, -5.0);
    }
    {
        const std::string path = dir.path("plain.shp");
        writeShapes(path, SHPT_POLYGON, {{Part{{0, 0, 10, 0}, {0, 10, 10, 0}, {}}}});
        auto reader = readerFor(path);
        ASSERT_TRUE(reader->read());
        ASSERT_EQ(reader->polygons.size(), 1u);
        // A plain polygon carries no measures, so its points must say that they have no height and
        // not pass 0 off as one.
        EXPECT_FALSE(reader->polygons[0].points[0].hasZ);
    }
    {
        const std::string path = dir.path("multi.shp");
        // One multipoint record with three vertices becomes three separate points.
        writeShapes(path, SHPT_MULTIPOINT, {{Part{{1, 2, 3}, {4, 5, 6}, {}}}});
        auto reader = readerFor(path);
        ASSERT_TRUE(reader->read());
        EXPECT_EQ(reader->points.size(), 3u);
    }
    auto missing = readerFor(dir.path("none.shp"));
    EXPECT_FALSE(missing->read());
}

TEST(GraphicsFileReaders, ShapefileAttributesStayWithTheirObjectsAcrossANullRecord)
{
    TempFolder dir;
    const std::string path = dir.path("lines.shp");
    // Record 0 has one part, record 1 is null and record 2 has two parts, so a reader that dropped
    // the null record or counted parts as objects would pair the names wrongly.
    writeShapes(path, SHPT_ARC,
                {{Part{{0, 1}, {0, 1}, {}}}, {}, {Part{{5, 6}, {5, 6}, {}}, Part{{7, 8}, {7, 8}, {}}}},
                {"first", "null", "third"});
    auto reader = readerFor(path);
    ASSERT_TRUE(reader->read());
    // There is one polyline for each record, and the null one stays as an empty entry, which keeps
    // the polyline index equal to the table row.
    ASSERT_EQ(reader->polylines.size(), 3u);
    EXPECT_FALSE(reader->polylines[1].hasPoints());
    // Merging joins the parts of each polyline into one line and keeps the empty one in its place:
    // record 2 had 2 + 2 vertices, so lines[2] has 4.
    reader->mergePolylineParts();
    ASSERT_EQ(reader->lines.size(), 3u);
    EXPECT_EQ(reader->lines[2].points.size(), 4u);
    std::vector<std::string> names;
    reader->attributeFieldNames(names);
    ASSERT_EQ(names, std::vector<std::string>{"NAME"});
    EXPECT_EQ(reader->attributeFieldCount(), 1);
    EXPECT_EQ(reader->attributeRecordCount(), 3);
    std::string value;
    ASSERT_TRUE(reader->readStringAttribute(2, 0, value));
    EXPECT_EQ(value, "third");
    ASSERT_TRUE(reader->readStringAttribute(0, 0, value));
    EXPECT_EQ(value, "first");
    // The table has rows 0 to 2, so 3 is the first index past its end; the call returns false.
    EXPECT_FALSE(reader->readStringAttribute(3, 0, value));

    // Points: each keeps its record.
    const std::string pointsPath = dir.path("points.shp");
    writeShapes(pointsPath, SHPT_POINT, {{Part{{1}, {1}, {}}}, {}, {Part{{3}, {3}, {}}}}, {"p0", "p1", "p2"});
    auto points = readerFor(pointsPath);
    ASSERT_TRUE(points->read());
    ASSERT_EQ(points->points.size(), 2u);
    // For points the null record leaves no entry, so three records give two points. The first
    // argument is the index of the point, not of the row: point 1 came from record 2 and must find
    // "p2".
    ASSERT_TRUE(points->readStringAttribute(1, 0, value));
    EXPECT_EQ(value, "p2");
}

// A line file whose attribute table holds fewer records than the shapefile
// has shapes: the lines without a record take the fallback name (their
// number) and no shot points, and a warning names the file and the first
// such line; before, they were named "" with FSP 0 in silence.
TEST(GraphicsFileReaders, LineFileWithAShortAttributeTableThroughTheExternalDataReader)
{
    App::installGraphicsReaders();
    TempFolder dir;
    const std::string path = dir.path("lines.shp");
    // No names are passed, so writeShapes makes no attribute table and the test can build a
    // shorter one itself.
    writeShapes(path, SHPT_ARC,
                {{Part{{0, 1}, {0, 0}, {}}}, {Part{{0, 1}, {10, 10}, {}}}, {Part{{0, 1}, {20, 20}, {}}}});
    DBFHandle dbf = DBFCreate(path.c_str());
    ASSERT_NE(dbf, nullptr);
    DBFAddField(dbf, "LINE", FTString, 20, 0);
    DBFAddField(dbf, "FSP", FTDouble, 10, 1);
    DBFAddField(dbf, "LSP", FTDouble, 10, 1);
    // Two rows for three shapes. Row 1 holds "L2", 101 and 201, and the third line is left without
    // a row.
    for (int r = 0; r < 2; ++r) {
        DBFWriteStringAttribute(dbf, r, 0, ("L" + std::to_string(r + 1)).c_str());
        DBFWriteDoubleAttribute(dbf, r, 1, 100.0 + r);
        DBFWriteDoubleAttribute(dbf, r, 2, 200.0 + r);
    }
    DBFClose(dbf);

    Domain::ExdatParms parms;
    parms.Type = 2;
    parms.DataFilePath = path;
    parms.PolylineEndpointsOnly = true;
    parms.SHPDBLineNameField = "LINE";
    parms.SHPDBFSPField = "FSP";
    parms.SHPDBLSPField = "LSP";
    Domain::ExternalDataReader reader(parms);
    std::vector<Domain::ExdatData> records;
    ASSERT_TRUE(reader.read(records));
    EXPECT_FALSE(reader.hasErrors());
    // Three lines with two ends each give 6 records, so line n (from 0) has records 2n and 2n + 1.
    // records[2] is the first end of the second line and takes that row's FSP, 101.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[2].Name, "L2");
    EXPECT_EQ(records[2].SP, 101.0);
    // The fallback name counts from 1, so the line at index 2 is called "3".
    EXPECT_EQ(records[4].Name, "3");
    EXPECT_EQ(records[4].SP, 0.0);
    EXPECT_EQ(records[5].SP, 0.0);
    EXPECT_EQ(reader.warnings(),
              std::vector<std::string>{path + ": the attribute table holds no record for 1 line, the first is line 3; "
                                              "they are named by their number and carry no shot points from it."});

    // A line file with a shape record that cannot be read fails, naming it.
    std::string shx;
    {
        std::ifstream in(dir.path("lines.shx"), std::ios::binary);
        shx.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The index has a header of 100 bytes and then 8 bytes for each record, so the entry of record
    // 2 begins at byte 108. Its offset is big-endian and counted in 16-bit words; 0x7F in its
    // second byte adds 0x7F0000, or 8,323,072 words, far more than this small file holds.
    shx[100 + 8 + 1] = '\x7F';  // record 2 far past the end
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the next reader opens the file.
    std::ofstream(dir.path("lines.shx"), std::ios::binary | std::ios::trunc) << shx;
    Domain::ExternalDataReader damaged(parms);
    EXPECT_FALSE(damaged.read(records));
    ASSERT_EQ(damaged.errors().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the rest open.
    EXPECT_EQ(damaged.errors()[0].rfind(path + ": shape record 2 of 3 cannot be read", 0), 0u);

    // A DXF the DXF reader cannot read (a binary one) fails saying why, not
    // with an empty error list (found by the external-data fuzz target).
    const std::string dxf = dir.path("binary.dxf");
    // The length is given because the text ends in a zero byte, at which a plain C string would
    // stop: 18 letters and spaces, then CR, LF, 0x1A and 0 make 22.
    std::ofstream(dxf, std::ios::binary) << std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) << "rest";
    parms.DataFilePath = dxf;
    Domain::ExternalDataReader binary(parms);
    EXPECT_FALSE(binary.read(records));
    EXPECT_EQ(binary.errors(), std::vector<std::string>{dxf + ": it is a binary DXF file, which is not read: save "
                                                              "the drawing as ASCII DXF."});
    App::installGraphicsFileReaderFactory(nullptr);
}

// A polygon shapefile as a point (polygon) file: the vertices of its ring
// without the closing one, whatever its attribute table holds; as a line
// file it gives nothing, as before.
// A shot point of the table that is no number fails the line file's read,
// naming the file, the record, the field and the value as the table holds it.
TEST(GraphicsFileReaders, AnUnreadableTableValueFailsTheLineFile)
{
    App::installGraphicsReaders();
    TempFolder dir;
    const std::string path = dir.path("lines.shp");
    writeShapes(path, SHPT_ARC, {{Part{{0, 1}, {0, 0}, {}}}, {Part{{0, 1}, {10, 10}, {}}}});
    DBFHandle dbf = DBFCreate(path.c_str());
    ASSERT_NE(dbf, nullptr);
    // The shot points are text fields here, so that the table can hold a value such as "141 m" at
    // all.
    DBFAddField(dbf, "FSP", FTString, 10, 0);
    DBFAddField(dbf, "LSP", FTString, 10, 0);
    for (int r = 0; r < 2; ++r) {
        DBFWriteStringAttribute(dbf, r, 0, "101");
        // Only the second row is bad. The message counts rows from 1, so r == 1 is reported as
        // record 2.
        DBFWriteStringAttribute(dbf, r, 1, r == 0 ? "141" : "141 m");
    }
    DBFClose(dbf);
    Domain::ExdatParms parms;
    parms.Type = 2;
    parms.DataFilePath = path;
    parms.SHPDBFSPField = "FSP";
    parms.SHPDBLSPField = "LSP";
    // The failure must be the same whether only the ends of a line or all its vertices are read.
    for (const bool endpoints : {true, false}) {
        parms.PolylineEndpointsOnly = endpoints;
        Domain::ExternalDataReader reader(parms);
        std::vector<Domain::ExdatData> records;
        EXPECT_FALSE(reader.read(records));
        // The first line is sound, but its records are not handed over either: a failed read
        // leaves the list empty.
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(reader.errors(), std::vector<std::string>{path + ": record 2 of the table (.dbf), field \"LSP\": "
                                                                   "\"141 m\" is not a number."});
    }
}

TEST(GraphicsFileReaders, PolygonShapefileThroughTheExternalDataReader)
{
    App::installGraphicsReaders();
    TempFolder dir;
    const std::string path = dir.path("perimeter.shp");
    writeShapes(path, SHPT_POLYGON,
                {{Part{{500000, 500000, 504000, 504000, 500000}, {5700000, 5710000, 5710000, 5700000, 5700000}, {}}}},
                {"perimeter"});
    Domain::ExdatParms parms;
    parms.Type = 1;
    parms.DataFilePath = path;
    // The field holds the text "perimeter", which is no number, yet in a point (polygon) file it
    // raises neither an error nor a warning; the records carry 0 as their shot point.
    parms.SHPDBSPField = "NAME";
    Domain::ExternalDataReader reader(parms);
    std::vector<Domain::ExdatData> records;
    ASSERT_TRUE(reader.read(records)) << reader.errorsText();
    EXPECT_FALSE(reader.hasErrorsOrWarnings()) << reader.warningsText();
    // The ring has 5 vertices and the last repeats the first, so 4 records remain. They keep the
    // order of the file: records[1] is the second vertex, (500000, 5710000).
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].X, 500000.0);
    EXPECT_EQ(records[1].Y, 5710000.0);
    EXPECT_EQ(records[3].X, 504000.0);
    EXPECT_EQ(records[3].Y, 5700000.0);
    for (const Domain::ExdatData& record : records)
        EXPECT_EQ(record.SP, 0.0);

    parms.Type = 2;
    Domain::ExternalDataReader lineReader(parms);
    ASSERT_TRUE(lineReader.read(records));
    // The list still held the 4 records of the read above, so this also shows that a read replaces
    // what it is given.
    EXPECT_TRUE(records.empty());
    App::installGraphicsFileReaderFactory(nullptr);
}

// A DXF line or point file through the external-data reader. Line file:
// every segment (a LINE, each edge of an LWPOLYLINE or old-style POLYLINE,
// a closed one's closing edge too) is a line of its two ends, named by its
// number in file order. Point (polygon) file: its closed polylines alone;
// without any, the POINTs, then the segments' ends. The records are the drawing's
// objects as read() gives them to the plot, and the records in compact
// form read the same as the whole ones.
TEST(GraphicsFileReaders, DxfLineAndPointFilesThroughTheExternalDataReader)
{
    App::installGraphicsReaders();
    TempFolder dir;
    const std::string path =
        dir.file("survey.dxf", "0\nSECTION\n2\nENTITIES\n"
                               "0\nLINE\n8\n0\n10\n100\n20\n200\n30\n0\n11\n110\n21\n205\n31\n0\n"
                               "0\nPOINT\n8\n0\n10\n1.5\n20\n2.5\n30\n0\n"
                               "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n10\n50\n20\n0\n10\n50\n20\n40\n"
                               "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n8\n0\n10\n7\n20\n8\n"
                               "0\nVERTEX\n8\n0\n10\n9\n20\n10\n0\nSEQEND\n8\n0\n"
                               "0\nCIRCLE\n8\n0\n10\n5\n20\n6\n30\n0\n40\n2\n"
                               "0\nENDSEC\n0\nEOF\n");
    struct Expected {
        const char* name;
        double x, y;
    };
    // The numbers count segments, not entities. The LINE is 1, the closed LWPOLYLINE of three
    // vertices gives 2, 3 and the closing edge 4, and the open POLYLINE gives 5. The POINT and the
    // CIRCLE take no number.
    const std::vector<Expected> lineRecords = {{"1", 100, 200}, {"1", 110, 205}, {"2", 0, 0}, {"2", 50, 0},
                                               {"3", 50, 0},    {"3", 50, 40},   {"4", 50, 40}, {"4", 0, 0},
                                               {"5", 7, 8},     {"5", 9, 10}};
    // The ASSERT inside returns from the lambda only, but it does so before the loop could index
    // past the shorter list.
    const auto expectRecords = [](const std::vector<Domain::ExdatData>& records, const std::vector<Expected>& expected) {
        ASSERT_EQ(records.size(), expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].Name, expected[i].name);
            EXPECT_EQ(records[i].X, expected[i].x);
            EXPECT_EQ(records[i].Y, expected[i].y);
            EXPECT_EQ(records[i].SP, 0.0);
            EXPECT_EQ(records[i].IsGeographic, 0);
        }
    };

    Domain::ExdatParms parms;
    parms.Type = 2;
    parms.DataFilePath = path;
    // Each segment has just two vertices, so taking the ends alone or all vertices must give equal
    // records.
    for (const bool endpointsOnly : {true, false}) {
        SCOPED_TRACE(endpointsOnly ? "end points" : "all vertices");
        parms.PolylineEndpointsOnly = endpointsOnly;
        Domain::ExternalDataReader reader(parms);
        std::vector<Domain::ExdatData> records;
        ASSERT_TRUE(reader.read(records)) << reader.errorsText();
        EXPECT_FALSE(reader.hasErrorsOrWarnings());
        expectRecords(records, lineRecords);
    }

    // The same segments as the objects the plot draws.
    const auto objects = readerFor(path);
    ASSERT_TRUE(objects->read());
    ASSERT_EQ(objects->lines.size() * 2, lineRecords.size());
    for (std::size_t k = 0; k < objects->lines.size(); ++k) {
        ASSERT_EQ(objects->lines[k].points.size(), 2u);
        for (std::size_t v = 0; v < 2; ++v) {
            EXPECT_EQ(objects->lines[k].points[v].x, lineRecords[2 * k + v].x);
            EXPECT_EQ(objects->lines[k].points[v].y, lineRecords[2 * k + v].y);
        }
    }

    // Compact records: the same through at, forEach and takeAll.
    Domain::ExternalDataReader compactReader(parms);
    Domain::ExdatRecords compact;
    ASSERT_TRUE(compactReader.read(compact));
    ASSERT_EQ(compact.size(), lineRecords.size());
    std::vector<Domain::ExdatData> visited;
    // The visitor returns true for each record, and the size check that follows proves that the
    // walk reached them all.
    compact.forEach([&visited](const Domain::ExdatData& record) {
        visited.push_back(record);
        return true;
    });
    expectRecords(visited, lineRecords);
    for (std::size_t i = 0; i < compact.size(); ++i)
        EXPECT_EQ(compact.at(i).Name, lineRecords[i].name);
    // takeAll hands the records over and leaves the container empty, so it has to come after
    // forEach and at.
    expectRecords(compact.takeAll(), lineRecords);
    EXPECT_TRUE(compact.empty());

    // A drawing with a closed polyline as a point (polygon) file: the ring
    // alone, and a warning for what is beside it.
    parms.Type = 1;
    Domain::ExternalDataReader pointReader(parms);
    std::vector<Domain::ExdatData> points;
    ASSERT_TRUE(pointReader.read(points));
    // The file does not repeat the first vertex of the closed LWPOLYLINE; flag 1 under code 70
    // closes it. Its three vertices are therefore three records, and they carry no name.
    expectRecords(points, {{"", 0, 0}, {"", 50, 0}, {"", 50, 40}});
    EXPECT_EQ(pointReader.warnings(), std::vector<std::string>{path + ": only the closed polylines are read, not the "
                                                                      "1 point and 2 lines beside them."});

    // Without a closed polyline: the points, then the segments' ends.
    parms.DataFilePath = dir.file("open.dxf", "0\nSECTION\n2\nENTITIES\n"
                                              "0\nPOINT\n8\n0\n10\n1.5\n20\n2.5\n30\n0\n"
                                              "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n10\n50\n20\n0\n"
                                              "10\n50\n20\n40\n0\nENDSEC\n0\nEOF\n");
    Domain::ExternalDataReader openReader(parms);
    ASSERT_TRUE(openReader.read(points));
    EXPECT_FALSE(openReader.hasErrorsOrWarnings());
    // One point and two segments give 1 + 2 × 2 = 5 records; the corner (50, 0) appears twice, as
    // the end of one segment and the start of the next.
    expectRecords(points, {{"", 1.5, 2.5}, {"", 0, 0}, {"", 50, 0}, {"", 50, 0}, {"", 50, 40}});

    // Entities of kinds not read are named in a warning of the read.
    parms.Type = 2;
    parms.DataFilePath = dir.file("curves.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n"
                                                "0\nSPLINE\n10\n5\n20\n5\n0\nSPLINE\n0\nENDSEC\n0\nEOF\n");
    Domain::ExternalDataReader curveReader(parms);
    ASSERT_TRUE(curveReader.read(points)) << curveReader.errorsText();
    EXPECT_EQ(points.size(), 2u);
    EXPECT_EQ(curveReader.warnings(),
              std::vector<std::string>{parms.DataFilePath + ": entities not read: 2 SPLINE."});
    App::installGraphicsFileReaderFactory(nullptr);
}

// A drawing with a damaged coordinate is refused as a whole, naming the
// file, the line and the value, whether it is drawn as a background or read
// as survey input; a background keeps an open polyline as its segments.
TEST(GraphicsFileReaders, ADamagedDxfCoordinateIsRefusedNamingFileLineAndValue)
{
    App::installGraphicsReaders();
    TempFolder dir;
    // Builds a four-cornered LWPOLYLINE. flag is the value of code 70, "1" for closed and "0" for
    // open, and x is the third vertex's x, put in as text so that it need not be a number.
    const auto drawing = [&dir](const std::string& name, const char* flag, const char* x) {
        return dir.file(name, std::string("0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n4\n70\n") + flag +
                                  "\n10\n500000\n20\n6000000\n10\n504000\n20\n6000000\n10\n" + x +
                                  "\n20\n6004000\n10\n500000\n20\n6004000\n0\nENDSEC\n0\nEOF\n");
    };
    const std::string damaged = drawing("damaged.dxf", "1", "500000abc");
    const std::string refusal = "Error reading DXF file \"" + damaged + "\" at line 20: \"500000abc\" is not a number.";
    const auto background = readerFor(damaged);
    EXPECT_FALSE(background->read());
    EXPECT_EQ(background->errors(), std::vector<std::string>{refusal});
    EXPECT_TRUE(background->lines.empty());

    Domain::ExdatParms parms;
    parms.Type = 1;
    parms.DataFilePath = damaged;
    Domain::ExternalDataReader reader(parms);
    std::vector<Domain::ExdatData> records;
    EXPECT_FALSE(reader.read(records));
    // The external-data reader passes on the drawing reader's message word for word, with nothing
    // added.
    EXPECT_EQ(reader.errors(), std::vector<std::string>{refusal});
    EXPECT_TRUE(records.empty());

    const auto open = readerFor(drawing("open.dxf", "0", "504500"));
    ASSERT_TRUE(open->read()) << open->errorsText();
    // Four vertices of an open polyline make three segments; a closed one would have a fourth,
    // back to the start.
    EXPECT_EQ(open->lines.size(), 3u);
}
