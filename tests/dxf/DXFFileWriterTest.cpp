/*
 * Writes small drawings through the writer into temporary folders and checks what lands on disk,
 * either as raw bytes or as pairs of group code and value. Most tests share one helper that adds
 * layers, opens, runs the test's own calls and closes, since the finished file is read back only
 * after close. Codes are compared as written, with their leading blank, so a lookup uses " 5" and
 * not "5". Handles run through one counter over tables and entities, which is why many tests check
 * them to prove that nothing extra was written. The tests that need a failure, a viewport rewrite
 * or an existing file at the path drive the writer themselves.
 */
#include "dxf/DXFFileWriter.h"

#include "DxfPairs.h"

#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace App;
using TestSupport::TempFolder;

using DxfTest::entityPairs;
using DxfTest::Pair;
using DxfTest::pairsOf;
using DxfTest::valueOf;

// Layers go in before open and the body runs between open and close, so a body only writes
// entities or changes defaults. The checks are EXPECT and not ASSERT because gtest's ASSERT macros
// need a function returning void. The corners default to a 100 by 50 extent for tests that do not
// look at the viewport.
template <class Body>
std::string writeFile(const TempFolder& folder, const std::vector<DXF_Layer>& layers, Body body,
                      DXF_Vertex ll = {0, 0, 0}, DXF_Vertex ur = {100, 50, 0})
{
    DXFFileWriter w;
    for (const DXF_Layer& l : layers)
        w.addLayer(l);
    const std::string path = folder.path("t.dxf");
    EXPECT_TRUE(w.open(path, ll, ur));
    body(w);
    EXPECT_TRUE(w.close()) << w.errorsText();
    return TestSupport::bytesOf(path);
}

TEST(DXFFileWriter, FileLayoutWithoutLayers)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) { w.writeText(DXF_Text()); });
    // Every group code line has exactly one leading blank.
    EXPECT_EQ(bytes.substr(0, 29), " 0\r\nSECTION\r\n 2\r\nHEADER\r\n 9\r\n");
    // The handles are collected over the whole file, not just the entities, so a gap or a repeat
    // in the tables would show too.
    const std::vector<Pair> pairs = pairsOf(bytes);
    // Handles 1 to 5 in the tables, the first entity 6; no LAYER table.
    std::vector<std::string> handles;
    for (const Pair& p : pairs)
        if (p.first == " 5")
            handles.push_back(p.second);
    EXPECT_EQ(handles, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(bytes.find("LAYER"), std::string::npos);
    // The entities end the file: R12 has no objects section.
    const std::string end = " 0\r\nENDSEC\r\n 0\r\nEOF\r\n";
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    EXPECT_EQ(bytes.find("OBJECTS"), std::string::npos);
    EXPECT_LT(bytes.find("BLOCKS"), bytes.find("ENTITIES"));
    // A default text: current layer "STANDARD", colour 7, 73 = 2, 72 = 0,
    // height 0 at (0, 0), no text style.
    const std::vector<Pair> text = entityPairs(bytes);
    // The whole list is compared, which fixes the order of the groups as well as their values. It
    // also shows that an empty style name leaves out group 7 altogether, while an empty text still
    // gets its group 1.
    const std::vector<Pair> expected = {
        {" 0", "TEXT"},     {" 8", "STANDARD"}, {" 62", "7"},        {" 73", "2"},  {" 72", "0"},
        {" 5", "6"},        {" 10", "0.000000"}, {" 20", "0.000000"}, {" 11", "0.000000"},
        {" 21", "0.000000"}, {" 40", "0"},       {" 1", ""},          {" 50", "0.000000"},
    };
    EXPECT_EQ(text, expected);
}

TEST(DXFFileWriter, LayerTableHandlesAndSwitchedOffLayer)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {{"Lines", 3}, {"Binning_Grid", -7}}, [](DXFFileWriter& w) {
        DXF_Point p;
        w.writePoint(p);
        DXF_Text t;
        w.writeText(t);
    });
    const std::vector<Pair> pairs = pairsOf(bytes);
    // n = 2 layers: handles 1, 2, 3 (LAYER table), 4, 5, 6 (STYLE), 7, 8; the
    // first entity takes 7 + n = 9.
    std::vector<std::string> handles;
    for (const Pair& p : pairs)
        if (p.first == " 5")
            handles.push_back(p.second);
    EXPECT_EQ(handles, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The LAYER table itself has handle 3, so its two entries take 4 and 5, and its group 70 holds
    // the entry count 2. The negative colour is written unchanged: in DXF it marks a layer as
    // switched off, while the layer's own group 70 stays 0.
    const std::string layers = " 0\r\nLAYER\r\n 5\r\n4\r\n 2\r\nLines\r\n 70\r\n0\r\n 62\r\n3\r\n 6\r\nContinuous\r\n"
                               " 0\r\nLAYER\r\n 5\r\n5\r\n 2\r\nBinning_Grid\r\n 70\r\n0\r\n 62\r\n-7\r\n 6\r\nContinuous\r\n";
    EXPECT_NE(bytes.find(" 2\r\nLAYER\r\n 5\r\n3\r\n 70\r\n2\r\n" + layers), std::string::npos);
}

TEST(DXFFileWriter, FileNameGetsTheDxfExtensionOnlyWhenItHasNone)
{
    TempFolder folder;
    // In the third case the only dot belongs to the folder "dir.v2". Only the last path component
    // decides whether there is an extension, so "map" still gets one.
    const struct {
        std::string given;
        std::string written;
    } cases[] = {{"map", "map.dxf"}, {"map.txt", "map.txt"}, {"dir.v2/map", "dir.v2/map.dxf"}};
    // The writer's open fails when the folder of the path is missing, so it has to exist before
    // the third case.
    std::filesystem::create_directories(folder.path("dir.v2"));
    for (const auto& c : cases) {
        DXFFileWriter w;
        ASSERT_TRUE(w.open(folder.path(c.given), {}, {}));
        EXPECT_EQ(w.fileName(), folder.path(c.written));
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(std::filesystem::exists(folder.path(c.written))) << c.given;
    }
}

TEST(DXFFileWriter, OpenFailsWhenTheFileCannotBeMade)
{
    TempFolder folder;
    DXFFileWriter w;
    const std::string path = folder.path("missing/x.dxf");
    EXPECT_FALSE(w.open(path, {}, {}));
    EXPECT_EQ(w.errorsText(), "Unable to open output file: " + path + "\n");
    // A close after a failed open reports failure too, so a caller that checks only close still
    // learns that no drawing was made.
    EXPECT_FALSE(w.close());
}

// A closed polyline on layer "Own" in colour 2, widths 1.5 and 2.5.
DXF_Polyline ownPolyline(std::vector<DXF_Vertex> vertices)
{
    // The values differ from the defaults the tests set (layer "Lines", colour 5), so the output
    // shows which of the two each group came from.
    DXF_Polyline p;
    p.colour = 2;
    p.layer = "Own";
    p.flags = 1;
    p.startWidth = 1.5;
    p.endWidth = 2.5;
    p.vertices = std::move(vertices);
    return p;
}

TEST(DXFFileWriter, PolylineHandlesWidthsAndVertexColour)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) {
        w.setDefaults({"Lines", 5, ""});
        DXF_Polyline empty;
        // A polyline without vertices also takes no handle: the next one still gets 6, the first
        // entity handle of a file without layers.
        w.writePolyline(empty);  // nothing at all
        w.writePolyline(ownPolyline({{1, 2, 0}, {3, 4, 0}, {5, 6, 0}}));
        w.writePoint(DXF_Point());
    });
    const std::vector<Pair> e = entityPairs(bytes);
    ASSERT_GE(e.size(), 12u);
    const std::vector<Pair> head = {{" 0", "POLYLINE"}, {" 8", "Own"},       {" 6", "CONTINUOUS"},
                                    {" 62", "2"},       {" 70", "1"},         {" 66", "1"},
                                    {" 5", "6"},        {" 10", "0.0"},       {" 20", "0.0"},
                                    {" 30", "0.0"},     {" 40", "1.500000"},  {" 41", "2.500000"}};
    EXPECT_EQ(std::vector<Pair>(e.begin(), e.begin() + 12), head);
    // A vertex takes its layer and widths from the polyline, but its colour is the current default
    // 5 and not the polyline's 2.
    const std::vector<Pair> vertex = {{" 0", "VERTEX"},    {" 8", "Own"},        {" 62", "5"},
                                      {" 5", "7"},         {" 10", "1.000000"},  {" 20", "2.000000"},
                                      {" 30", "0.000000"}, {" 40", "1.500000"},  {" 41", "2.500000"}};
    EXPECT_EQ(std::vector<Pair>(e.begin() + 12, e.begin() + 21), vertex);
    // Three vertices take handles 7, 8, 9; SEQEND none; the point 10.
    EXPECT_EQ(valueOf(e, " 5", 3), "9");
    // The 12 head pairs are followed by 3 vertices of 9 pairs each, so SEQEND stands at 12 + 27 =
    // 39. It is a single pair without layer or handle, as the point begins right at 40.
    EXPECT_EQ(e[12 + 27], (Pair{" 0", "SEQEND"}));
    EXPECT_EQ(e[12 + 28], (Pair{" 0", "POINT"}));
    EXPECT_EQ(e[12 + 29], (Pair{" 8", "Lines"}));
    EXPECT_EQ(e[12 + 30], (Pair{" 62", "5"}));
    EXPECT_EQ(e[12 + 31], (Pair{" 5", "10"}));
    // The index counts from 0: handles 6, 7, 8, 9 and 10 fill indexes 0 to 4, so asking for index
    // 5 shows that no sixth one exists.
    EXPECT_EQ(valueOf(e, " 5", 5), "<none>");
}

// A polyline given vertex by vertex writes the bytes of the same polyline
// given whole: the polyline's layer, colour and widths on every vertex.
TEST(DXFFileWriter, PolylineVertexByVertexIsThePolylineWhole)
{
    TempFolder folder;
    std::vector<DXF_Vertex> vertices;
    // Steps of 0.125 and 0.5 are exact in binary and fit in six decimals, so rounding plays no
    // part; vertex 1 is 400000.125, 5699999.5.
    for (int k = 0; k < 5000; ++k)
        vertices.push_back({400000.0 + k * 0.125, 5700000.0 - k * 0.5, 0.0});
    const DXF_Polyline p = ownPolyline(vertices);
    const auto body = [&](DXFFileWriter& w, bool whole) {
        w.setDefaults({"Lines", 5, ""});
        if (whole) {
            w.writePolyline(p);
        } else {
            DXF_Polyline head = p;
            // The head carries only the polyline's properties; the vertices follow one at a time
            // between beginPolyline and endPolyline, which must enclose them.
            head.vertices.clear();
            w.beginPolyline(head);
            for (const DXF_Vertex& v : p.vertices)
                w.writePolylineVertex(v);
            w.endPolyline();
        }
        // The point after the polyline reveals any difference in the handle count. The polyline
        // takes 6 and the vertices 7 to 5006, so the point must get 5007 both ways.
        w.writePoint(DXF_Point());
    };
    const std::string whole = writeFile(folder, {}, [&](DXFFileWriter& w) { body(w, true); });
    const std::string parts = writeFile(folder, {}, [&](DXFFileWriter& w) { body(w, false); });
    EXPECT_EQ(parts, whole);
    std::size_t written = 0;
    // Matching the line ends on both sides counts only lines that are exactly VERTEX. The
    // increment moves past the start of the last match; without it the search would find the same
    // one forever.
    for (std::size_t at = 0; (at = parts.find("\nVERTEX\r", at)) != std::string::npos; ++at)
        ++written;
    EXPECT_EQ(written, 5000u);
}

TEST(DXFFileWriter, DefaultsLayerColourAndTextStyle)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) {
        // Defaults are taken as they are: an empty layer name and colour -1 reach the file
        // unchanged. A later call affects only the entities written after it, so the circle keeps
        // these values and the text gets the new ones.
        w.setDefaults({"", -1, ""});
        w.writeCircle(DXF_Circle());
        w.setDefaults({"L", 4, "INFO"});
        DXF_Text t;
        t.colour = -2;  // any negative colour is the current one
        t.text = "a";
        w.writeText(t);
    });
    const std::vector<Pair> e = entityPairs(bytes);
    EXPECT_EQ(e[1], (Pair{" 8", ""}));
    EXPECT_EQ(e[2], (Pair{" 62", "-1"}));
    EXPECT_EQ(valueOf(e, " 62", 1), "4");
    EXPECT_EQ(e.back(), (Pair{" 7", "INFO"}));
}

TEST(DXFFileWriter, ArcAnglesBecomeDxfDegrees)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) {
        // Angles go in as radians clockwise from north and come out as degrees counterclockwise
        // from east, that is 90 minus the angle in degrees. East, 90 degrees here, becomes 0, and
        // north, 0 here, becomes 90. Start and end are not swapped.
        DXF_Arc a;
        a.radius = 10;
        a.startAngle = 1.5707963267948966;  // east
        a.endAngle = 0.0;                   // north
        w.writeArc(a);
    });
    const std::vector<Pair> e = entityPairs(bytes);
    EXPECT_EQ(valueOf(e, " 50"), "0.000000");
    EXPECT_EQ(valueOf(e, " 51"), "90.000000");
    EXPECT_EQ(valueOf(e, " 39"), "0.000000");
}

TEST(DXFFileWriter, RealsAndTexts)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) {
        DXF_Point p;
        p.x = -0.0000004;         // rounds to zero: no minus sign
        p.y = 2.0000005;          // half-up
        p.z = -1234567.25;
        p.thickness = 12.5;
        w.writePoint(p);
        DXF_Text t;
        t.text = "caf\xC3\xA9 10\xC2\xB0 \xE2\x82\xAC \xE4\xB8\xAD";  // é ° € and a CJK character
        w.writeText(t);
        t.text = "two\r\nlines\tand\x01";
        w.writeText(t);
        t.text = "";
        w.writeText(t);
    });
    const std::vector<Pair> e = entityPairs(bytes);
    EXPECT_EQ(valueOf(e, " 10"), "0.000000");
    EXPECT_EQ(valueOf(e, " 20"), "2.000001");
    EXPECT_EQ(valueOf(e, " 30"), "-1234567.250000");
    EXPECT_EQ(valueOf(e, " 39"), "12.500000");
    // Text is written as Windows-1252, one byte per character: the two bytes of é become E9 and
    // the three of the euro sign become 80. A character that the code page lacks becomes a
    // question mark.
    EXPECT_EQ(valueOf(e, " 1", 0), "caf\xE9 10\xB0 \x80 ?");
    // Control characters become blanks, so the pairing holds.
    EXPECT_EQ(valueOf(e, " 1", 1), "two  lines and ");
    // The empty text keeps its value line, as the byte check below shows. Leaving it out would
    // make the next group code the text's value and shift every pair after it.
    EXPECT_EQ(valueOf(e, " 1", 2), "");
    EXPECT_NE(bytes.find(" 1\r\n\r\n 50\r\n"), std::string::npos);
}

TEST(DXFFileWriter, ViewportBodyAndItsRewrite)
{
    TempFolder folder;
    DXFFileWriter w;
    const std::string path = folder.path("v.dxf");
    ASSERT_TRUE(w.open(path, {-2000, 0, 0}, {-469, 100, 0}));
    // An entity is already in the file when the viewport changes, so the new body has to replace
    // the old one in place without touching what follows.
    w.writePoint(DXF_Point());
    // Equal lower and upper y: aspect 0.
    w.updateViewport({10, 5, 0}, {20, 5, 0});
    EXPECT_FALSE(w.hasWarnings());
    ASSERT_TRUE(w.close());
    const std::string bytes = TestSupport::bytesOf(path);
    const std::vector<Pair> pairs = pairsOf(bytes);
    // The groups hold the centre, (10 + 20) / 2 = 15 and 5, then the height and the ratio of width
    // to height. Each value is padded with zeros to 13 characters, so a new body has the length of
    // the old one. With a height of 0 the ratio is written as 0 instead of being divided.
    EXPECT_EQ(valueOf(pairs, " 12"), "000000015.000");
    EXPECT_EQ(valueOf(pairs, " 22"), "000000005.000");
    EXPECT_EQ(valueOf(pairs, " 40", 0), "000000000.000");
    EXPECT_EQ(valueOf(pairs, " 41", 0), "000000000.000");
    // The entity after the tables is intact.
    EXPECT_EQ(valueOf(entityPairs(bytes), " 0"), "POINT");

    DXFFileWriter w2;
    ASSERT_TRUE(w2.open(path, {-2000, 0, 0}, {-469, 100, 0}));
    ASSERT_TRUE(w2.close());
    const std::vector<Pair> first = pairsOf(TestSupport::bytesOf(path));
    // Without an update the body comes from the corners given to open: the centre is (-2000 - 469)
    // / 2 = -1234.5, the height 100 and the ratio 1531 / 100 = 15.31. The minus sign takes one of
    // the 13 places.
    EXPECT_EQ(valueOf(first, " 12"), "-00001234.500");
    EXPECT_EQ(valueOf(first, " 40", 0), "000000100.000");
    EXPECT_EQ(valueOf(first, " 41", 0), "000000015.310");
}

TEST(DXFFileWriter, ViewportValueOutOfRangeKeepsTheFirstBody)
{
    TempFolder folder;
    DXFFileWriter w;
    const std::string path = folder.path("v.dxf");
    ASSERT_TRUE(w.open(path, {0, 0, 0}, {10, 10, 0}));
    DXF_Text t;
    t.text = "after";
    w.writeText(t);
    // Both centres need 14 characters: -150000000.000 for the first pair and 1000000000.000 for
    // the second. Each update is refused with one warning, and the body from open, with centre 5,
    // remains. Warnings do not make close fail.
    for (const auto& corners : {std::pair<DXF_Vertex, DXF_Vertex>{{-300000000, 0, 0}, {0, 10, 0}},
                                {{0, 0, 0}, {2e9, 10, 0}}}) {
        w.updateViewport(corners.first, corners.second);
    }
    EXPECT_EQ(w.warnings().size(), 2u);
    ASSERT_TRUE(w.close());
    const std::string bytes = TestSupport::bytesOf(path);
    const std::vector<Pair> pairs = pairsOf(bytes);
    EXPECT_EQ(valueOf(pairs, " 12"), "000000005.000");
    EXPECT_EQ(valueOf(entityPairs(bytes), " 1"), "after");
    // Values of exactly 13 characters still fit.
    DXFFileWriter w2;
    ASSERT_TRUE(w2.open(path, {0, 0, 0}, {10, 10, 0}));
    // The centre x is -199999999.998 / 2 = -99999999.999 and the height 999999999.000, both
    // exactly 13 characters long, one with a sign and one without.
    w2.updateViewport({-199999999.998, 0, 0}, {0, 999999999, 0});
    EXPECT_FALSE(w2.hasWarnings());
    ASSERT_TRUE(w2.close());
    const std::vector<Pair> p2 = pairsOf(TestSupport::bytesOf(path));
    EXPECT_EQ(valueOf(p2, " 12"), "-99999999.999");
    EXPECT_EQ(valueOf(p2, " 22"), "499999999.500");
    EXPECT_EQ(valueOf(p2, " 40", 0), "999999999.000");
}

// A full disk (a file-size limit in a child): close is false, naming the
// path, and the old drawing stays whole with nothing beside it.
TEST(DXFFileWriter, FullDiskMakesCloseFalseNamingThePath)
{
    TempFolder folder;
    const std::string path = folder.file("full.dxf", "old drawing");
    EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
        DXFFileWriter w;
        if (!w.open(path, {0, 0, 0}, {10, 10, 0}))
            return false;
        DXF_Text t;
        // Each text is 13 pairs of at least 6 bytes, so 1000 of them come to 78000 bytes or more,
        // far beyond the limit of 4096. The write calls return nothing that is checked here; the
        // failure is reported by close.
        for (int i = 0; i < 1000; ++i)
            w.writeText(t);
        return !w.close() && w.errorsText() == "Unable to write output file: " + path + "\n";
    }));
    EXPECT_EQ(TestSupport::bytesOf(path), "old drawing");
    // The single entry is the old drawing itself, so the failed write left no partial file in the
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.folder()), std::filesystem::directory_iterator()),
              1);
}

// A link at the name is replaced by the drawing; its target stays.
TEST(DXFFileWriter, ALinkAtTheNameIsNotWrittenThrough)
{
    TempFolder folder;
    TempFolder elsewhere;
    // The target lies in another folder, so a write that followed the link would show up as
    // changed content there.
    const std::string victim = elsewhere.file("victim.dxf", "mine");
    const std::string path = folder.path("linked.dxf");
    std::filesystem::create_symlink(victim, path);
    DXFFileWriter w;
    ASSERT_TRUE(w.open(path, {0, 0, 0}, {10, 10, 0}));
    w.writeText(DXF_Text());
    ASSERT_TRUE(w.close());
    EXPECT_EQ(TestSupport::bytesOf(victim), "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_NE(TestSupport::bytesOf(path).find("EOF"), std::string::npos);
}

TEST(DXFFileWriter, GraphicsObjects)
{
    TempFolder folder;
    const std::string bytes = writeFile(folder, {}, [](DXFFileWriter& w) {
        w.setDefaults({"G", 3, ""});
        GR_Point pt(1, 2);
        pt.z = 9;
        w.writePoints({pt});
        GR_PolyLine pl;
        pl.parts.resize(2);
        pl.parts[0].points = {GR_Point(0, 0), GR_Point(1, 0)};
        pl.parts[1].points = {GR_Point(5, 5), GR_Point(6, 5), GR_Point(7, 5)};
        w.writePolylines({pl});
        GR_Polygon pg;
        pg.points = {GR_Point(0, 0), GR_Point(1, 0), GR_Point(1, 1)};
        w.writePolygons({pg});
        GR_Text t;
        t.insertionPoint = GR_Point(3, 4);
        // The alignment point and both justification values are set to something the output must
        // not contain, which proves that writeTexts ignores them.
        t.alignmentPoint = GR_Point(30, 40);
        t.rotation = 30.0;
        t.height = 2.9;
        t.horizontalAlignment = 2;
        t.verticalAlignment = 1;
        t.text = "x";
        w.writeTexts({t});
        GR_Arc a;
        a.centre = GR_Point(1, 1);
        a.radius = 3;
        a.startAngle = 0;
        a.endAngle = 1.5707963267948966;
        w.writeArcs({a});
        // No radius is set, and the circle is expected to come out with radius 1.
        GR_Circle c;
        c.centre = GR_Point(2, 2);
        w.writeCircles({c});
        // A line of two points is written as an open POLYLINE with two vertices, not as a LINE
        // entity, hence the last four kinds in the expected list.
        GR_Line l;
        l.points = {GR_Point(8, 8), GR_Point(9, 9)};
        w.writeLines({l});
    });
    const std::vector<Pair> e = entityPairs(bytes);
    std::vector<std::string> kinds;
    for (const Pair& p : e)
        if (p.first == " 0")
            kinds.push_back(p.second);
    // The two parts are two polylines: no false segment between them.
    const std::vector<std::string> expected = {
        "POINT",  "POLYLINE", "VERTEX", "VERTEX", "SEQEND", "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND",
        "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND", "TEXT", "ARC", "CIRCLE", "POLYLINE", "VERTEX",
        "VERTEX", "SEQEND"};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(valueOf(e, " 30", 0), "0.000000");  // the point's z is not used
    EXPECT_EQ(valueOf(e, " 70", 0), "0");
    // Only the POLYLINE heads write group 70 here, so indexes 0 and 1 are the two parts and index
    // 2 is the polygon. It is closed by the flag alone: three points give three vertices, with the
    // first not repeated.
    EXPECT_EQ(valueOf(e, " 70", 2), "1");  // the polygon is closed
    // The text: rotation negated, height truncated, middle-left at the
    // insertion point.
    const auto text = std::find(e.begin(), e.end(), Pair{" 0", "TEXT"});
    // The search is limited to the 13 pairs of this text, which has no style group. Over all
    // entities, the first group 40 would be a polyline's width and not the text height.
    const std::vector<Pair> t(text, text + 13);
    EXPECT_EQ(valueOf(t, " 73"), "2");
    EXPECT_EQ(valueOf(t, " 72"), "0");
    EXPECT_EQ(valueOf(t, " 11"), "3.000000");
    EXPECT_EQ(valueOf(t, " 40"), "2");
    EXPECT_EQ(valueOf(t, " 50"), "-30.000000");
    EXPECT_EQ(valueOf(e, " 51"), "0.000000");
    const auto circle = std::find(e.begin(), e.end(), Pair{" 0", "CIRCLE"});
    // The slice starts at the circle because the polylines and the arc before it also write group
    // 40.
    EXPECT_EQ(valueOf(std::vector<Pair>(circle, e.end()), " 40"), "1.000000");
}

}  // namespace
