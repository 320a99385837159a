/*
 * Drives ShapeFileWriter through whole sets and checks the results with other readers: shapelib,
 * raw bytes and, where installed, ogrinfo. A writer is constructed with path, kind and dimension;
 * create() then lays out the table, shapes and rows are written under matching indexes, and
 * close() finishes the set. Other tests cover what happens when a step is left out, the kind does
 * not fit, the folder is missing or the disk fills up. The last one compares two ways of writing
 * the same rows, which must give the same table.
 */
#include "graphics/ShapeFileWriter.h"

#include "GraphicsTools.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <filesystem>
#include <limits>

using namespace App::Shapefiles;
using GraphicsTest::runNamed;
using TestSupport::TempFolder;

namespace {

int columnOf(const std::vector<AttributeColumn>& columns, const std::string& name)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (name == columns[i].name) return static_cast<int>(i);
    return -1;
}

// "Easting: Real (11.1)" style lines of ogrinfo -so.
std::string fieldLine(const std::string& name, const std::string& type)
{
    return name + ": " + type;
}

// The values strain the columns. Eastings end in .25, a tie when rounded to one decimal. The
// degree sign takes two bytes in UTF-8, so the latitude is 18 bytes here, yet it has to come back
// whole from a column 17 wide, which works with one byte per character in the table.
DBRecordP1Point p1Row(int i)
{
    DBRecordP1Point r;
    r.Record = "S";
    r.LineName = "L\xC3\xA9" + std::to_string(1000 + i);
    r.VesselID = 1;
    r.SourceID = 2;
    r.OtherID = 3;
    r.SP = 100 + i;
    r.Latitude = "051\xC2\xB0 30' 00.000\"N";   // 17 characters
    r.Longitude = "000\xC2\xB0 15' 00.000\"W";  // 17 characters
    r.Easting = 334000.25 + i;
    r.Northing = 5700000.75;
    r.WaterDepth = 12.35;
    r.DayofYear = 200;
    r.Time = "12:00:00";
    return r;
}

}  // namespace

TEST(ShapeFileWriter, LayoutColumns)
{
    struct Case {
        int layout;
        bool latLong, grid;
        std::size_t count;
        int easting;
    };
    // easting is the expected index, -1 for a layout with no such column. In layout 1 the two
    // latitude and longitude columns come before Easting and move it from 6 to 8; in layout 5 they
    // come after it, so it stays at 2 while the count goes from 4 to 6. An unknown layout such as
    // 9 gives no columns.
    const Case cases[] = {{1, false, false, 11, 6}, {1, true, false, 13, 8}, {3, true, true, 16, -1},
                          {3, false, false, 9, -1}, {2, true, true, 15, 10},  {4, true, true, 4, -1},
                          {5, true, false, 6, 2},   {5, false, false, 4, 2},  {9, true, true, 0, -1}};
    for (const Case& c : cases) {
        const auto columns = ShapeFileWriter::layoutColumns(c.layout, c.latLong, c.grid);
        EXPECT_EQ(columns.size(), c.count) << c.layout;
        EXPECT_EQ(columnOf(columns, "Easting"), c.easting) << c.layout;
    }
}

TEST(ShapeFileWriter, NodeNumbersTakeTheDecimalsAndNumbersRoundHalfUp)
{
    TempFolder dir;
    const std::string path = dir.path("nodes.shp");
    {
        ShapeFileWriter writer(path, 1, 1);
        ASSERT_FALSE(writer.hasErrors());
        // The last argument gives the decimals of the first column, LineNum; Easting keeps its one
        // decimal.
        ASSERT_TRUE(writer.create(5, true, false, 2));
        EXPECT_TRUE(writer.writePointShape(0, {334000.25, 5700000.0, 0, 1}));
        DBRecordOBNNode node;
        node.LineNum = 1001.125;
        node.NodeNum = 7;
        node.Easting = 334000.25;
        node.Northing = -0.05;
        EXPECT_TRUE(writer.writeOBNNodeRecord(0, node));
        EXPECT_TRUE(writer.close());
    }
    DBFHandle dbf = DBFOpen(dir.path("nodes.dbf").c_str(), "rb");
    ASSERT_NE(dbf, nullptr);
    int width = 0, decimals = 0;
    EXPECT_EQ(DBFGetFieldInfo(dbf, 0, nullptr, &width, &decimals), FTDouble);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(decimals, 2);
    // 1001.125 at two decimals and 334000.25 at one are exact ties in binary, and printf's usual
    // rounding to even would give 1001.12 and 334000.2. Half up goes toward plus infinity, so
    // -0.05 becomes 0.0 and not -0.1, and no minus sign is left on the zero.
    EXPECT_STREQ(DBFReadStringAttribute(dbf, 0, 0), "1001.13");
    EXPECT_STREQ(DBFReadStringAttribute(dbf, 0, 2), "334000.3");
    EXPECT_STREQ(DBFReadStringAttribute(dbf, 0, 3), "0.0");
    DBFClose(dbf);
}

TEST(ShapeFileWriter, WrongKindAndMissingTable)
{
    TempFolder dir;
    const std::string path = dir.path("legs.shp");
    {
        // Neither create() nor close() is called. The files checked below are in place once the
        // writer goes out of scope, with a header for zero shapes and a table without columns.
        ShapeFileWriter writer(path, 2, 1);
        EXPECT_FALSE(writer.writePointShape(0, {}));
        EXPECT_FALSE(writer.writeP1PointRecord(0, p1Row(0)));  // no table
    }
    SHPHandle shp = SHPOpen(path.c_str(), "rb");
    ASSERT_NE(shp, nullptr);
    int count = -1;
    SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
    EXPECT_EQ(count, 0);
    SHPClose(shp);
    DBFHandle dbf = DBFOpen(dir.path("legs.dbf").c_str(), "rb");
    ASSERT_NE(dbf, nullptr);  // a table with no columns beside the shapes
    EXPECT_EQ(DBFGetFieldCount(dbf), 0);
    DBFClose(dbf);
}

TEST(ShapeFileWriter, FailuresAreReported)
{
    TempFolder dir;
    // The constructor does not throw when the folder is missing: it records the error, and the
    // later calls return false.
    ShapeFileWriter bad(dir.path("missing/x.shp"), 1, 1);
    EXPECT_TRUE(bad.hasErrors());
    EXPECT_EQ(bad.errors().front(), "Unable to open shapefile " + dir.path("missing/x.shp"));
    EXPECT_FALSE(bad.writePointShape(0, {}));
    EXPECT_FALSE(bad.writePrj({}));
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing/x.prj")));

    ShapeFileWriter unsupported(dir.path("y.shp"), 1, 4);
    EXPECT_TRUE(unsupported.hasErrors());

    // Writes that fail on disk (a file-size limit in a child) show when the
    // buffered files are flushed; the old set stays whole, nothing is left
    // beside it.
    for (const char* ext : {"shp", "shx", "dbf"})
        dir.file(std::string("full.") + ext, "old");
    // directory_iterator gives the names in no fixed order, so they are sorted to compare the
    // folder before and after.
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.folder()))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    const std::vector<std::string> before = names();
    // The checks inside run in the child, so they are passed out as one bool instead of by EXPECT
    // macros. The limit is 65536 bytes; 20000 measured points take 36 bytes each in the .shp,
    // 720000 in all, so it is surely passed.
    EXPECT_TRUE(TestSupport::whenDiskFull(64 * 1024, [&] {
        ShapeFileWriter full(dir.path("full.shp"), 1, 1);
        if (!full.create(1, true, false, 0))
            return false;
        for (int i = 0; i < 20000; ++i) {
            // These results are ignored: buffered writes can seem to succeed, and the failure may
            // not show before the flush in close().
            full.writePointShape(i, {1, 2, 0, 0});
            full.writeP1PointRecord(i, p1Row(i));
        }
        full.close();
        const std::vector<std::string> errors = full.errors();
        const auto has = [&](const std::string& e) { return std::find(errors.begin(), errors.end(), e) != errors.end(); };
        return has("Unable to write shapefile: " + dir.path("full.shp")) &&
               has("Unable to write shapefile: " + dir.path("full.dbf"));
    }));
    // The same names as before mean that no partly written or temporary file has stayed in the
    // folder.
    EXPECT_EQ(names(), before);
    for (const char* ext : {"shp", "shx", "dbf"})
        EXPECT_EQ(TestSupport::bytesOf(dir.path(std::string("full.") + ext)), "old") << ext;
}

// Links at the names of a set are replaced by the new files; what they lead
// to stays as it was.
TEST(ShapeFileWriter, LinksAtTheNamesAreNotWrittenThrough)
{
    TempFolder dir;
    TempFolder elsewhere;
    for (const char* ext : {"shp", "shx", "dbf", "prj", "cpg"}) {
        const std::string victim = elsewhere.file(std::string("victim.") + ext, "mine");
        std::filesystem::create_symlink(victim, dir.path(std::string("set.") + ext));
    }
    {
        ShapeFileWriter set(dir.path("set.shp"), 1, 1);
        ASSERT_TRUE(set.create(1, true, false, 0));
        ASSERT_TRUE(set.writePointShape(0, {1, 2, 0, 0}));
        ASSERT_TRUE(set.writeP1PointRecord(0, p1Row(0)));
        ASSERT_TRUE(set.writePrj({}));
        ASSERT_TRUE(set.close()) << set.errorsText();
    }
    for (const char* ext : {"shp", "shx", "dbf", "prj", "cpg"}) {
        EXPECT_EQ(TestSupport::bytesOf(elsewhere.path(std::string("victim.") + ext)), "mine") << ext;
        // symlink_status() looks at the name itself. Calling is_regular_file() on the path would
        // follow a link and hold true even if the link were still there.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path(std::string("set.") + ext))))
            << ext;
    }
    SHPHandle shp = SHPOpen(dir.path("set.shp").c_str(), "rb");
    ASSERT_NE(shp, nullptr);
    int count = 0;
    SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
    SHPClose(shp);
    EXPECT_EQ(count, 1);
}

TEST(ShapeFileWriter, OutsideToolsReadTheFiles)
{
    TempFolder dir;
    struct Case {
        std::string name;
        int kind, dimension, layout;
        bool grid;
        std::string geometry;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"points1", 1, 1, 1, false, "Geometry: Measured Point",
         {fieldLine("Record", "String (1.0)"), fieldLine("SP", "Real (11.3)"),
          fieldLine("Latitude", "String (17.0)"), fieldLine("Longitude", "String (18.0)"),
          fieldLine("Easting", "Real (11.1)"), fieldLine("DayofYear", "Integer (3.0)")}},
        {"nodes5", 1, 1, 5, false, "Geometry: Measured Point",
         {fieldLine("LineNum", "Real (20.0)"), fieldLine("Latitude", "String (17.0)")}},
        {"legs3", 2, 1, 3, false, "Geometry: Measured Line String",
         {fieldLine("Leg", "Integer (3.0)"), fieldLine("EOL_N", "Real (11.1)")}},
        {"lines3", 2, 1, 3, true, "Geometry: Measured Line String",
         {fieldLine("Grd_DeltAz", "Real (11.1)"), fieldLine("SOL_Lon", "String (18.0)")}},
        {"poly4", 3, 0, 4, false, "Geometry: Polygon",
         {fieldLine("NumNodes", "Integer (6.0)"), fieldLine("Units", "String (20.0)"),
          fieldLine("Area", "Real (16.3)")}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.path(c.name + ".shp");
        {
            ShapeFileWriter writer(path, c.kind, c.dimension);
            ASSERT_FALSE(writer.hasErrors());
            // The polygon is written before create() and its row after: shapes do not depend on
            // the table being laid out.
            if (c.kind == 3) {
                EXPECT_TRUE(writer.writePolygonShape(0, {{}, {{0, 0, 0, 0}, {0, 10, 0, 0}, {10, 10, 0, 0}, {0, 0, 0, 0}}}));
            }
            ASSERT_TRUE(writer.create(c.layout, c.layout != 4, c.grid, 0));
            for (int i = 0; i < 3 && c.kind != 3; ++i) {
                const double m = i == 1 ? -1e40 : 10.0 * i;  // no-data measure
                if (c.kind == 1) {
                    EXPECT_TRUE(writer.writePointShape(i, {334000.0 + i, 5700000.0, 0, m}));
                } else {
                    EXPECT_TRUE(writer.writePolylineShape(i, {{0}, {{0, 0, 0, m}, {100, 100, 0, 5}}}));
                }
                if (c.layout == 1) {
                    EXPECT_TRUE(writer.writeP1PointRecord(i, p1Row(i)));
                } else if (c.layout == 5) {
                    DBRecordOBNNode node;
                    node.Latitude = p1Row(i).Latitude;
                    EXPECT_TRUE(writer.writeOBNNodeRecord(i, node));
                } else {
                    DBRecordPolylineLeg leg;
                    leg.LineName = "L\xC3\xA9";
                    leg.SOL_Lon = p1Row(i).Longitude;
                    EXPECT_TRUE(writer.writePolylineLegRecord(i, leg));
                }
            }
            if (c.kind == 3) {
                EXPECT_TRUE(writer.writePolygonRecord(0, {4, "Metre \xC3\xA9", 34.142, 50.0}));
            }
            EXPECT_TRUE(writer.close());
        }
        const std::string dbf = TestSupport::bytesOf(dir.path(c.name + ".dbf"));
        // Byte 29 of a .dbf header is the language driver, which tells readers the table's
        // encoding; the size is checked first because indexing the string has no bounds check.
        ASSERT_GT(dbf.size(), 29u);
        EXPECT_EQ(static_cast<unsigned char>(dbf[29]), 0x57);

        const auto summary = runNamed("ogrinfo", {"-so", "-al", path});
        // GTEST_SKIP leaves the test at once, so without ogrinfo just the first case's writing and
        // header byte have been checked.
        if (!summary.ran) {
            GTEST_SKIP() << "ogrinfo is not installed";
        }
        EXPECT_NE(summary.out.find(c.geometry), std::string::npos) << summary.out;
        for (const std::string& field : c.fields) EXPECT_NE(summary.out.find(field), std::string::npos) << field << summary.out;

        const auto all = runNamed("ogrinfo", {"-al", "-q", path});
        EXPECT_EQ(all.err, "") << c.name;
        if (c.layout == 1) {
            EXPECT_NE(all.out.find("Latitude (String) = 051\xC2\xB0 30' 00.000\"N"), std::string::npos) << all.out;
            EXPECT_NE(all.out.find("LineName (String) = L\xC3\xA9" "1000"), std::string::npos) << all.out;
            EXPECT_NE(all.out.find("Easting (Real) = 334000.3"), std::string::npos) << all.out;
            EXPECT_NE(all.out.find("POINT M (334000 5700000 0)"), std::string::npos) << all.out;
            EXPECT_NE(all.out.find("POINT M (334001 5700000 -1E+40)"), std::string::npos) << all.out;
        }
        if (c.layout == 3) {
            EXPECT_NE(all.out.find("LINESTRING M (0 0 0,100 100 5)"), std::string::npos) << all.out;
            EXPECT_NE(all.out.find("LineName (String) = L\xC3\xA9"), std::string::npos) << all.out;
        }
        if (c.layout == 4) {
            EXPECT_NE(all.out.find("Units (String) = Metre \xC3\xA9"), std::string::npos) << all.out;
        }
    }
}

TEST(ShapeFileWriter, RecordMakerGivesTheRowsOfTheRowWriter)
{
    // Rows whose fields change, repeat, are cut or are no number, made by
    // the maker (each from the one before) and by writeP1PointRecord: the
    // same table and the same results.
    std::vector<DBRecordP1Point> rows;
    // Rows come in groups of three from the same base (i / 3). The overlong name falls on rows 1,
    // 5 and 9, the infinite easting on 2 and 7, the SP near zero on 0, 3, 6 and 9. Neighbours thus
    // share some fields and differ in others, which a maker working from the previous row has to
    // get right.
    for (int i = 0; i < 12; ++i) {
        DBRecordP1Point r = p1Row(i / 3);
        if (i % 4 == 1)
            r.LineName = "a line name longer than its column";
        if (i % 5 == 2)
            r.Easting = std::numeric_limits<double>::infinity();
        if (i % 3 == 0)
            r.SP = -0.0004;  // rounds to 0
        if (i == 7)
            r.Time.clear();
        rows.push_back(r);
    }
    TempFolder dir;
    std::vector<bool> written;
    std::vector<bool> made;
    for (const bool maker : {false, true}) {
        ShapeFileWriter writer(dir.path(maker ? "made.shp" : "written.shp"), 1, 1);
        ASSERT_TRUE(writer.create(ShapeFileWriter::P1Point, true, false, 0));
        if (!maker) {
            for (std::size_t k = 0; k < rows.size(); ++k)
                written.push_back(writer.writeP1PointRecord(static_cast<int>(k), rows[k]));
        } else {
            const auto length = static_cast<std::size_t>(writer.recordLength());
            ASSERT_GT(length, 0u);
            // One block holds all the rows, record k at k * length. The length is asked for after
            // create(), which lays out the columns.
            std::string records(rows.size() * length, ' ');
            ShapeFileWriter::P1PointRecordMaker rowMaker(writer);
            // A single maker takes the rows in order, since each is made from the one before; a
            // new maker per row would not test that.
            for (std::size_t k = 0; k < rows.size(); ++k)
                made.push_back(rowMaker.make(records.data() + k * length, rows[k]));
            EXPECT_TRUE(writer.writeRecords(0, records.data(), static_cast<int>(rows.size())));
        }
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_TRUE(writer.writePointShape(static_cast<int>(k), {1.0 * k, 2.0, 0, 0}));
        EXPECT_TRUE(writer.close());
    }
    EXPECT_EQ(made, written);
    // Three is the number of rows with a cut name (1, 5 and 9). The infinite eastings of rows 2
    // and 7 do not make a call return false.
    EXPECT_EQ(std::count(written.begin(), written.end(), false), 3);
    const std::string a = TestSupport::bytesOf(dir.path("written.dbf"));
    const std::string b = TestSupport::bytesOf(dir.path("made.dbf"));
    ASSERT_EQ(a.size(), b.size());
    // The date bytes could differ if midnight fell between the two passes. The rest, header and
    // rows, has to match byte for byte.
    EXPECT_EQ(a.substr(4), b.substr(4));  // bytes 1-3 hold today's date
}
