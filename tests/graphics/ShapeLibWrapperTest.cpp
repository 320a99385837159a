/*
 * Writes real shapefiles into a temporary folder through the wrapper and reads them back, partly
 * through a second wrapper and partly with plain shapelib calls that see the stored bytes. Two
 * tests do the same writes twice, once through the wrapper and once through shapelib, and compare
 * the finished files byte for byte. In the tests that write inside an inner block, the end of that
 * block destroys the writing wrapper, which has to come before the files are opened or compared.
 * Shape objects pass from a create or read call to the test, which destroys them itself.
 */
#include "graphics/ShapeLibWrapper.h"

#include "foundation/NumericUtils.h"
#include "foundation/TextEncoding.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>

using App::Shapefiles::shPoint_struct;
using App::Shapefiles::shPolygon_struct;
using App::Shapefiles::shPolyline_struct;
using App::Shapefiles::ShapeLibWrapper;
using TestSupport::TempFolder;

TEST(ShapeLibWrapper, ShapeTypesOfKindAndDimension)
{
    struct Case {
        int kind, dimension, type;
    };
    // Type 0 marks a pair that has to be refused, here an unknown kind (5 or 0) or an unknown
    // dimension (4). Dimensions 2 and 3 both lead to 11, SHPT_POINTZ, so a reader cannot tell them
    // apart from the file.
    const Case cases[] = {{2, 1, 23}, {3, 0, 5}, {1, 3, 11}, {1, 2, 11}, {4, 1, 28}, {5, 0, 0}, {1, 4, 0}, {0, 0, 0}};
    TempFolder dir;
    for (const Case& c : cases) {
        // Kind and dimension go into the name, as in t21.shp, so a file left by one case cannot
        // satisfy the existence check of another.
        const std::string path = dir.path("t" + std::to_string(c.kind) + std::to_string(c.dimension) + ".shp");
        ShapeLibWrapper wrapper(path);
        EXPECT_EQ(wrapper.createShapefile(c.kind, c.dimension), c.type != 0);
        EXPECT_EQ(wrapper.getShapeType(), c.type);
        // Closed before the path is looked at and opened again, so the reader finds a finished
        // file. The call also has to cope with a wrapper whose creation was refused.
        wrapper.closeShapefile();
        // A refused creation must leave nothing behind on disk.
        EXPECT_EQ(std::filesystem::exists(path), c.type != 0) << path;
        if (c.type != 0) {
            ShapeLibWrapper reader(path);
            ASSERT_TRUE(reader.openShapefile());
            EXPECT_EQ(reader.getShapeType(), c.type);
            EXPECT_EQ(reader.getGeometryKind(), c.kind);
            // The Z type counts as measured too: {1, 2, 11} and {1, 3, 11} both expect true here,
            // as 2 and 3 are above 0.
            EXPECT_EQ(reader.hasMeasure(), c.dimension > 0);
        }
    }
    EXPECT_EQ(ShapeLibWrapper::geometryKindOf(SHPT_MULTIPATCH), 0);
    EXPECT_EQ(ShapeLibWrapper::geometryKindOf(SHPT_NULL), 0);
}

TEST(ShapeLibWrapper, MultipatchFileOpensWithKindZero)
{
    TempFolder dir;
    const std::string path = dir.path("patch.shp");
    // Made with shapelib directly, to get a valid file of a type that geometryKindOf maps to 0.
    SHPHandle h = SHPCreate(path.c_str(), SHPT_MULTIPATCH);
    ASSERT_NE(h, nullptr);
    SHPClose(h);
    ShapeLibWrapper wrapper(path);
    // Opening succeeds although the kind is 0, so a caller has to test the kind and cannot rely on
    // the result of the open.
    ASSERT_TRUE(wrapper.openShapefile());
    EXPECT_EQ(wrapper.getGeometryKind(), 0);
    EXPECT_EQ(wrapper.getEntityCount(), 0);
}

TEST(ShapeLibWrapper, LinesAndRingsKeepTheirVerticesInOnePart)
{
    TempFolder dir;
    // The extra dot checks that just the last extension is replaced: the table has to be a.b.dbf,
    // not a.dbf.
    const std::string arcPath = dir.path("a.b.shp");
    const std::string ringPath = dir.path("ring.shp");
    shPolyline_struct line;
    // Two part starts go in, yet the shape read back below has a single part holding the four
    // vertices.
    line.partStarts = {0, 2};
    // Vertex 3 becomes x = 103, y = 197, m = 30; x and m are checked after reading, which shows
    // that the measure is stored and not just the position.
    for (int i = 0; i < 4; ++i) line.points.push_back({100.0 + i, 200.0 - i, 0.0, 10.0 * i});
    shPolygon_struct ring;
    ring.points = {{0, 0, 0, 0}, {0, 10, 0, 0}, {10, 10, 0, 0}, {10, 0, 0, 0}};  // not closed
    {
        ShapeLibWrapper arcs(arcPath);
        ASSERT_TRUE(arcs.createShapefile(2, 1));
        auto* obj = arcs.createPolylineObject(7, line);
        // The return value is the index of the new shape, so 0 means the first shape and not a
        // failure code.
        EXPECT_EQ(arcs.writeShape(obj), 0);
        ShapeLibWrapper::destroyShape(obj);
        ASSERT_TRUE(arcs.createDBF());
        // addField returns the index of the new field, and the attribute calls use that index: 0
        // for "N", 1 for "Name".
        EXPECT_EQ(arcs.addField(7, "N", 10, 1), 0);
        EXPECT_EQ(arcs.addField(0, "Name", 10, 0), 1);
        // 334000.25 is exact in binary, so with one decimal it is a true tie between .2 and .3 and
        // shows which way the wrapper rounds.
        EXPECT_TRUE(arcs.writeDoubleAttribute(0, 0, 334000.25));
        EXPECT_TRUE(arcs.writeStringAttribute(0, 1, "\xC3\xA9t\xC3\xA9"));
        ShapeLibWrapper rings(ringPath);
        ASSERT_TRUE(rings.createShapefile(3, 0));
        obj = rings.createPolygonObject(0, ring);
        EXPECT_EQ(rings.writeShape(obj), 0);
        ShapeLibWrapper::destroyShape(obj);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path("a.b.dbf")));
    EXPECT_EQ(TestSupport::bytesOf(dir.path("a.b.cpg")), "1252");

    ShapeLibWrapper arcs(arcPath);
    ASSERT_TRUE(arcs.openShapefile());
    ASSERT_EQ(arcs.getEntityCount(), 1);
    SHPObject* obj = arcs.readShape(0);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->nParts, 1);
    ASSERT_EQ(obj->nVertices, 4);
    EXPECT_DOUBLE_EQ(ShapeLibWrapper::getVertex(obj, 3).x, 103.0);
    EXPECT_DOUBLE_EQ(ShapeLibWrapper::getVertex(obj, 3).m, 30.0);
    ShapeLibWrapper::destroyShape(obj);
    ASSERT_TRUE(arcs.openDBF());
    // The list starts with an entry to show that getFieldNames replaces the contents instead of
    // appending to them.
    std::vector<std::string> names{"old"};
    arcs.getFieldNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"N", "Name"}));
    // Shapelib reads the table here because the wrapper would convert the text back to UTF-8 and
    // hide which bytes are stored.
    DBFHandle raw = DBFOpen(dir.path("a.b.dbf").c_str(), "rb");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(DBFGetFieldInfo(raw, 0, nullptr, nullptr, nullptr), FTDouble);  // kind 7: numeric
    EXPECT_STREQ(DBFReadStringAttribute(raw, 0, 0), "334000.3");  // half up, not 334000.2
    EXPECT_STREQ(DBFReadStringAttribute(raw, 0, 1), "\xE9t\xE9");    // Windows-1252 in the table
    DBFClose(raw);
    std::string text;
    EXPECT_TRUE(arcs.readStringAttribute(0, 1, text));
    EXPECT_EQ(text, "\xC3\xA9t\xC3\xA9");

    ShapeLibWrapper rings(ringPath);
    ASSERT_TRUE(rings.openShapefile());
    obj = rings.readShape(0);
    ASSERT_NE(obj, nullptr);
    ASSERT_EQ(obj->nVertices, 4);  // nothing added to close the ring
    EXPECT_DOUBLE_EQ(obj->padfY[1], 10.0);
    ShapeLibWrapper::destroyShape(obj);
}

TEST(ShapeLibWrapper, AttributeCallsWithoutTableFailQuietly)
{
    // Constructing with an unusable path is allowed; the failure shows in the return values of the
    // later calls.
    ShapeLibWrapper wrapper("/nonexistent-folder/x.shp");
    // Without a table the list still has to be emptied, so that a caller does not take old names
    // for the fields of this file.
    std::vector<std::string> names{"kept?"};
    wrapper.getFieldNames(names);
    EXPECT_TRUE(names.empty());
    // -1 is the failure value, since 0 is a valid field index.
    EXPECT_EQ(wrapper.addField(0, "A", 1, 0), -1);
    EXPECT_FALSE(wrapper.writeStringAttribute(0, 0, "x"));
    EXPECT_FALSE(wrapper.writeIntegerAttribute(0, 0, 1));
    EXPECT_FALSE(wrapper.writeDoubleAttribute(0, 0, 1));
    double v = 0;
    EXPECT_FALSE(wrapper.readDoubleAttribute(0, 0, v));
    EXPECT_FALSE(wrapper.openShapefile());
    EXPECT_FALSE(wrapper.openDBF());
    EXPECT_FALSE(wrapper.createShapefile(1, 0));
    EXPECT_FALSE(wrapper.createDBF());
}

TEST(ShapeLibWrapper, BufferedFilesMatchPlainShapelib)
{
    // Many shapes and rows through the hooks give the same bytes as shapelib's
    // own stdio files.
    TempFolder dir;
    const std::string ours = dir.path("ours.shp");
    const std::string plain = dir.path("plain.shp");
    {
        ShapeLibWrapper wrapper(ours);
        ASSERT_TRUE(wrapper.createShapefile(1, 1));
        ASSERT_TRUE(wrapper.createDBF());
        wrapper.addField(2, "E", 11, 1);
        wrapper.addField(0, "T", 5, 0);
        wrapper.addField(1, "I", 4, 0);
        wrapper.addField(2, "N", 6, 2);
        SHPHandle shp = SHPCreate(plain.c_str(), SHPT_POINTM);
        // The code page has to be the one the wrapper writes, or the table headers would differ.
        DBFHandle dbf = DBFCreateEx(dir.path("plain.dbf").c_str(), "LDID/87");
        DBFAddField(dbf, "E", FTDouble, 11, 1);
        DBFAddField(dbf, "T", FTString, 5, 0);
        DBFAddField(dbf, "I", FTInteger, 4, 0);
        DBFAddField(dbf, "N", FTDouble, 6, 2);
        for (int i = 0; i < 30000; ++i) {
            const shPoint_struct p{1000.0 + i, 2000.5 - i, 0, i * 0.5};
            auto* obj = wrapper.createPointObject(i, p);
            ASSERT_EQ(wrapper.writeShape(obj), i);
            // The same object goes to both files before it is destroyed, so a difference can come
            // from the writing alone. The -1 tells shapelib to append.
            SHPWriteObject(shp, -1, obj);
            ShapeLibWrapper::destroyShape(obj);
            wrapper.writeDoubleAttribute(i, 0, p.x + 0.5);
            wrapper.writeStringAttribute(i, 1, std::to_string(i % 1000));
            DBFWriteDoubleAttribute(dbf, i, 0, p.x + 0.5);
            DBFWriteStringAttribute(dbf, i, 1, std::to_string(i % 1000).c_str());
            // Integers and numbers, negative ones and some too wide for
            // their field (both cut them and report it).
            const int n = (i % 2 ? -1 : 1) * (i * 7 % 20000);
            // n / 8 can end in an exact half of the second decimal: i = 1 gives n = -7 and -0.875.
            // Rounding first takes the tie away, as the wrapper sends halves up and shapelib's own
            // formatting need not do the same.
            const double x = Utils::roundTo(n / 8.0, 2);
            // The verdicts are compared as well as the bytes. For i = 143, n is -1001, five
            // characters for a field four wide, so both sides have to report the cut.
            EXPECT_EQ(wrapper.writeIntegerAttribute(i, 2, n), DBFWriteIntegerAttribute(dbf, i, 2, n) != 0) << n;
            EXPECT_EQ(wrapper.writeDoubleAttribute(i, 3, x), DBFWriteDoubleAttribute(dbf, i, 3, x) != 0) << x;
        }
        SHPClose(shp);
        DBFClose(dbf);
        EXPECT_FALSE(wrapper.shapefileWriteFailed());
    }
    // Both sides are closed by now, so whatever was still buffered has reached the files.
    EXPECT_EQ(TestSupport::bytesOf(ours), TestSupport::bytesOf(plain));
    EXPECT_EQ(TestSupport::bytesOf(dir.path("ours.shx")), TestSupport::bytesOf(dir.path("plain.shx")));
    const std::string a = TestSupport::bytesOf(dir.path("ours.dbf"));
    const std::string b = TestSupport::bytesOf(dir.path("plain.dbf"));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.substr(4), b.substr(4));  // bytes 1-3 hold today's date
    // 0x57 is 87, the number in "LDID/87", at the place in the table header that names the code
    // page.
    EXPECT_EQ(static_cast<unsigned char>(a[29]), 0x57);
}

TEST(ShapeLibWrapper, RowsGatheredInOneRecordMatchShapelibFieldWrites)
{
    // Texts of every kind, fields written out of order or left out, an
    // earlier row written again and a row read back while it is being
    // written: the table holds what shapelib's own field writes give, and
    // each write says what shapelib's says.
    TempFolder dir;
    const std::string ours = dir.path("ours.shp");
    // fits is the result expected from the write: false when the text was cut, although the cut
    // text is stored all the same.
    struct Text {
        const char* utf8;
        bool fits;
    };
    // The width of 8 counts Windows-1252 bytes after conversion, not UTF-8 bytes. A character such
    // as the degree sign takes one place in the field, though it is two bytes in the source text.
    const Text texts[] = {
        {"", true},
        {"12345678", true},
        {"123456789", false},                 // cut to the width
        {"51\xC2\xB0 30' 01.250\"N", false},  // the degree sign as one byte, cut
        {"1\xC2\xB0 2'", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC 5", true},             // the euro sign: 0x80
        {"\xC2\x85x", true},                  // U+0085: none in Windows-1252
        {"\xC3", true},                       // a cut sequence
        {"\xC2\xA0\xC3\xBF", true},
    };
    std::vector<std::string> written;
    {
        ShapeLibWrapper wrapper(ours);
        ASSERT_TRUE(wrapper.createShapefile(1, 0));
        ASSERT_TRUE(wrapper.createDBF());
        ASSERT_EQ(wrapper.addField(0, "T", 8, 0), 0);
        ASSERT_EQ(wrapper.addField(2, "X", 7, 2), 1);
        ASSERT_EQ(wrapper.addField(1, "I", 3, 0), 2);
        DBFHandle plain = DBFCreateEx(dir.path("plain.dbf").c_str(), "LDID/87");
        DBFAddField(plain, "T", FTString, 8, 0);
        DBFAddField(plain, "X", FTDouble, 7, 2);
        DBFAddField(plain, "I", FTInteger, 3, 0);
        int row = 0;
        for (const Text& t : texts) {
            // Shapelib stores bytes as they come, so its side gets the converted text that the
            // wrapper has to produce by itself.
            const std::string ansi = Utils::toAnsi(t.utf8);
            // Numbers first, then the text; every other row leaves "I" out.
            EXPECT_TRUE(wrapper.writeDoubleAttribute(row, 1, -row * 1.25));
            DBFWriteDoubleAttribute(plain, row, 1, -row * 1.25);
            // Row 8 gives 1200, four digits for a field three wide, so this also covers a cut
            // number. Odd rows leave the field untouched, and it must hold the same filler as in
            // shapelib's table.
            if (row % 2 == 0) {
                EXPECT_EQ(wrapper.writeIntegerAttribute(row, 2, row * 150), DBFWriteIntegerAttribute(plain, row, 2, row * 150) != 0);
            }
            EXPECT_EQ(wrapper.writeStringAttribute(row, 0, t.utf8), t.fits) << t.utf8;
            EXPECT_EQ(DBFWriteStringAttribute(plain, row, 0, ansi.c_str()) != 0, t.fits) << t.utf8;
            ++row;
        }
        // A text cut at a NUL, as shapelib takes it.
        const std::string withNul("ab\0cd", 5);
        EXPECT_TRUE(wrapper.writeStringAttribute(row, 0, withNul));
        DBFWriteStringAttribute(plain, row, 0, withNul.c_str());
        // The row being written reads back, and counts.
        EXPECT_EQ(wrapper.getRecordCount(), row + 1);
        std::string back;
        // This row has not been followed by another one yet, so the read has to see values that
        // may still be waiting to be written.
        ASSERT_TRUE(wrapper.readStringAttribute(row, 0, back));
        EXPECT_EQ(back, "ab");
        // An earlier row again, then a new one after it; a row past the
        // end is refused by both.
        EXPECT_TRUE(wrapper.writeStringAttribute(2, 0, "again"));
        // Row 2 held the cut text "12345678". The shorter "again" has to blank the three
        // characters left over, or the tables differ.
        DBFWriteStringAttribute(plain, 2, 0, "again");
        EXPECT_TRUE(wrapper.writeDoubleAttribute(row + 1, 1, 3.5));
        DBFWriteDoubleAttribute(plain, row + 1, 1, 3.5);
        // The last row is row + 1, so row + 2 would append, while row + 3 would leave a gap.
        EXPECT_FALSE(wrapper.writeStringAttribute(row + 3, 0, "x"));
        EXPECT_FALSE(DBFWriteStringAttribute(plain, row + 3, 0, "x"));
        DBFClose(plain);
    }
    const std::string a = TestSupport::bytesOf(dir.path("ours.dbf"));
    const std::string b = TestSupport::bytesOf(dir.path("plain.dbf"));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.substr(4), b.substr(4));  // bytes 1-3 hold today's date
}
