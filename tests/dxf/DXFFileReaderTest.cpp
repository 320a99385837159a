#include "dxf/DXFFileReader.h"

#include "dxf/DXFFileWriter.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

using namespace App;

constexpr double kHalfPi = 1.5707963267948966;

// A DXF text of alternating code and value lines, each ended with LF.
std::string dxf(std::initializer_list<const char*> lines)
{
    std::string s;
    for (const char* l : lines) {
        s += l;
        s += '\n';
    }
    return s;
}

DXFFileReader read(const std::string& bytes)
{
    DXFFileReader r;
    EXPECT_TRUE(r.readEntitiesFromBuffer(bytes));
    return r;
}

void expectSegment(const dxfline_struct& s, double x1, double y1, double x2, double y2)
{
    EXPECT_DOUBLE_EQ(s.x1, x1);
    EXPECT_DOUBLE_EQ(s.y1, y1);
    EXPECT_DOUBLE_EQ(s.x2, x2);
    EXPECT_DOUBLE_EQ(s.y2, y2);
}

TEST(DXFFileReader, FilesThatCannotBeReadLeaveTheListsUnchanged)
{
    TestSupport::TempFolder folder;
    DXFFileReader r;
    r.points.push_back({1, 2});
    EXPECT_FALSE(r.readEntities(""));
    EXPECT_FALSE(r.readEntities(folder.path("missing.dxf")));
    EXPECT_FALSE(r.readEntities(folder.str()));  // a folder
    // A binary DXF is refused, not read as nothing.
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x08SECTION";
    EXPECT_FALSE(r.readEntities(folder.file("b.dxf", binary)));
    EXPECT_EQ(r.error, "it is a binary DXF file, which is not read: save the drawing as ASCII DXF");
    EXPECT_EQ(r.points.size(), 1u);
    // A pipe is refused at once, never waited on for a writer.
    const std::string pipe = folder.path("pipe.dxf");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(r.readEntities(pipe));
    EXPECT_EQ(r.error, "the file cannot be read: it is a pipe (FIFO)");
    EXPECT_FALSE(r.readEntities(folder.str()));
    EXPECT_EQ(r.error, "the file cannot be read: it is a folder");

    DXFFileReader empty;
    EXPECT_TRUE(empty.readEntities(folder.file("e.dxf", dxf({"0", "SECTION", "2", "HEADER", "0", "ENDSEC", "0", "EOF"}))));
    EXPECT_TRUE(empty.points.empty() && empty.lines.empty() && empty.circles.empty() && empty.arcs.empty()
                && empty.texts.empty());
}

TEST(DXFFileReader, KeywordsAnyCaseLinesPointsCirclesArcs)
{
    const DXFFileReader r = read(dxf({"  0", "  line  ", "8", "L", "10", "1.5", "20", "2", "30", "99", "11", "3",
                                      "21", "-4e1", "31", "7", "0", "Point", "10", "5", "20", "6", "0",
                                      "CIRCLE", "10", "1", "20", "2", "40", "3", "0", "ARC", "10", "1", "20",
                                      "2", "40", "3", "50", "0", "51", "90", "0", "EOF"}));
    ASSERT_EQ(r.lines.size(), 1u);
    expectSegment(r.lines[0], 1.5, 2, 3, -40);
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].x, 5);
    ASSERT_EQ(r.circles.size(), 1u);
    EXPECT_EQ(r.circles[0].radius, 3);
    ASSERT_EQ(r.arcs.size(), 1u);
    EXPECT_NEAR(r.arcs[0].startAngle, kHalfPi, 1e-15);
    EXPECT_NEAR(r.arcs[0].endAngle, 0.0, 1e-15);
}

TEST(DXFFileReader, LightweightPolylines)
{
    const struct {
        const char* name;
        std::string bytes;
        std::vector<dxfline_struct> segments;
    } cases[] = {
        {"open of three", dxf({"0", "LWPOLYLINE", "90", "3", "70", "0", "10", "0", "20", "0", "10", "1", "20", "0",
                               "10", "1", "20", "1", "0", "EOF"}),
         {{0, 0, 1, 0}, {1, 0, 1, 1}}},
        {"closed of three", dxf({"0", "LWPOLYLINE", "90", "3", "70", "129", "10", "0", "20", "0", "10", "1", "20",
                                 "0", "10", "1", "20", "1", "0", "EOF"}),
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}}},
        {"closed of one", dxf({"0", "LWPOLYLINE", "90", "1", "70", "1", "10", "4", "20", "5", "0", "EOF"}),
         {{4, 5, 4, 5}}},
        // Widths and bulges between the vertices do not shift them.
        {"widths and bulges", dxf({"0", "LWPOLYLINE", "100", "AcDbPolyline", "90", "2", "70", "0", "43", "1",
                                   "10", "0", "20", "0", "40", "2", "41", "3", "42", "0.5", "10", "7", "20", "8",
                                   "40", "2", "41", "3", "0", "EOF"}),
         {{0, 0, 7, 8}}},
        // Cut short by another entity: no closing segment.
        {"cut short", dxf({"0", "LWPOLYLINE", "90", "5", "70", "1", "10", "0", "20", "0", "10", "1", "20", "0",
                           "0", "POINT", "10", "9", "20", "9", "0", "EOF"}),
         {{0, 0, 1, 0}}},
    };
    for (const auto& c : cases) {
        const DXFFileReader r = read(c.bytes);
        ASSERT_EQ(r.lines.size(), c.segments.size()) << c.name;
        for (std::size_t i = 0; i < c.segments.size(); ++i)
            expectSegment(r.lines[i], c.segments[i].x1, c.segments[i].y1, c.segments[i].x2, c.segments[i].y2);
    }
}

TEST(DXFFileReader, HeavyPolylines)
{
    const auto polyline = [](const char* flags, std::initializer_list<const char*> tail) {
        std::string s = dxf({"0", "POLYLINE", "8", "VERTEX", "66", "1", "10", "100", "20", "100", "30", "0",
                             "70"});
        s += std::string(flags) + "\n";
        // Vertex flags (70) do not change the polyline's closed flag.
        s += dxf({"0", "VERTEX", "8", "SEQEND", "70", "0", "40", "2", "41", "3", "10", "0", "20", "0", "0", "VERTEX", "10",
                  "1", "20", "0", "40", "2", "41", "3", "0", "VERTEX", "10", "1", "20", "1"});
        return s + dxf(tail);
    };
    {
        const DXFFileReader r = read(polyline("1", {"0", "SEQEND", "0", "EOF"}));
        ASSERT_EQ(r.lines.size(), 3u);
        expectSegment(r.lines[0], 0, 0, 1, 0);
        expectSegment(r.lines[2], 1, 1, 0, 0);
    }
    {
        const DXFFileReader r = read(polyline("4", {"0", "SEQEND", "0", "EOF"}));
        EXPECT_EQ(r.lines.size(), 3u);  // any non-zero flag closes
    }
    {
        const DXFFileReader r = read(polyline("1", {"0", "ENDSEC", "0", "EOF"}));
        EXPECT_EQ(r.lines.size(), 2u);  // cut off: no closing segment
    }
    {
        const DXFFileReader r = read(polyline("0", {"0", "SEQEND", "0", "EOF"}));
        EXPECT_EQ(r.lines.size(), 2u);
    }
    // Closed, but no vertex completed: nothing.
    const DXFFileReader none = read(dxf({"0", "LINE", "10", "5", "20", "5", "11", "6", "21", "6", "0", "POLYLINE",
                                         "70", "1", "10", "0", "20", "0", "0", "SEQEND", "0", "EOF"}));
    EXPECT_EQ(none.lines.size(), 1u);
}

// With a ring list, closed polylines go there whole and only the rest as
// segments; without one, every polyline is segments as before.
TEST(DXFFileReader, ClosedPolylinesAsRings)
{
    const std::string bytes =
        dxf({"0", "LINE", "10", "5", "20", "5", "11", "6", "21", "6",
             // closed, three vertices
             "0", "LWPOLYLINE", "90", "3", "70", "1", "10", "0", "20", "0", "10", "10", "20", "0", "10", "10", "20",
             "10",
             // open
             "0", "LWPOLYLINE", "90", "2", "70", "0", "10", "20", "20", "20", "10", "30", "20", "20",
             // closed heavy polyline, its first vertex repeated at the end
             "0", "POLYLINE", "66", "1", "70", "1", "0", "VERTEX", "10", "0", "20", "0", "0", "VERTEX", "10", "4",
             "20", "0", "0", "VERTEX", "10", "4", "20", "4", "0", "VERTEX", "10", "0", "20", "0", "0", "SEQEND",
             // closed but cut short by the end of the section: its segments stay
             "0", "LWPOLYLINE", "90", "5", "70", "1", "10", "50", "20", "50", "10", "60", "20", "50", "0", "ENDSEC",
             "0", "EOF"});
    const std::vector<std::vector<GR_XY>> rings = {{{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {4, 0}, {4, 4}, {0, 0}}};
    const std::vector<dxfline_struct> segments = {{5, 5, 6, 6}, {20, 20, 30, 20}, {50, 50, 60, 50}};
    for (const bool asRuns : {false, true}) {
        SCOPED_TRACE(asRuns ? "segment runs" : "segment list");
        DXFFileReader r;
        GR_VertexRuns segmentRuns;
        GR_VertexRuns ringRuns;
        if (asRuns)
            r.segmentRuns = &segmentRuns;
        r.closedPolylineRuns = &ringRuns;
        ASSERT_TRUE(r.readEntitiesFromBuffer(bytes));
        ASSERT_EQ(ringRuns.runCount(), rings.size());
        for (std::size_t k = 0; k < rings.size(); ++k) {
            ASSERT_EQ(ringRuns.runEnd(k) - ringRuns.runStart(k), rings[k].size()) << k;
            for (std::size_t v = 0; v < rings[k].size(); ++v) {
                EXPECT_EQ(ringRuns.vertices[ringRuns.runStart(k) + v].x, rings[k][v].x);
                EXPECT_EQ(ringRuns.vertices[ringRuns.runStart(k) + v].y, rings[k][v].y);
            }
        }
        std::vector<dxfline_struct> got = r.lines;
        for (std::size_t k = 0; k < segmentRuns.runCount(); ++k) {
            const GR_XY& a = segmentRuns.vertices[segmentRuns.runStart(k)];
            const GR_XY& b = segmentRuns.vertices[segmentRuns.runStart(k) + 1];
            got.push_back({a.x, a.y, b.x, b.y});
        }
        ASSERT_EQ(got.size(), segments.size());
        for (std::size_t i = 0; i < segments.size(); ++i)
            expectSegment(got[i], segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2);
    }
    // Without a ring list: 1 + 3 + 1 + 4 + 1 segments.
    EXPECT_EQ(read(bytes).lines.size(), 10u);
}

TEST(DXFFileReader, Texts)
{
    const DXFFileReader r = read(dxf({"0", "TEXT", "10", "1", "20", "2", "11", "5", "21", "6", "40", "2.5", "50",
                                      "30", "72", "1.9", "73", "2", "1", "  caf\xC3\xA9  ", "0", "TEXT", "10", "7",
                                      "20", "8", "11", "9", "1", "Zoo\xE9", "0", "TEXT", "10", "1", "20", "1",
                                      "0", "EOF"}));
    ASSERT_EQ(r.texts.size(), 3u);
    const dxftext_struct& a = r.texts[0];
    EXPECT_EQ(a.text, "caf\xC3\xA9");  // valid UTF-8 kept
    EXPECT_EQ(a.alignX, 5);
    EXPECT_EQ(a.alignY, 6);
    EXPECT_EQ(a.rotation, 30);
    EXPECT_EQ(a.height, 2.5);
    EXPECT_EQ(a.horizontalAlignment, 1);
    EXPECT_EQ(a.verticalAlignment, 2);
    const dxftext_struct& b = r.texts[1];
    EXPECT_EQ(b.text, "Zoo\xC3\xA9");  // Windows-1252 decoded
    EXPECT_EQ(b.alignX, 9);
    EXPECT_EQ(b.alignY, 8);  // no group 21: the insertion y
    EXPECT_EQ(b.rotation, 0);
    EXPECT_EQ(b.horizontalAlignment, 0);
    EXPECT_EQ(b.verticalAlignment, 0);
    EXPECT_EQ(r.texts[2].alignX, 1);

    // A text not followed by a group 0 is lost.
    EXPECT_TRUE(read(dxf({"0", "TEXT", "10", "1", "20", "1", "1", "x"})).texts.empty());

    // Justification codes beyond the int range are held at its ends.
    const DXFFileReader far = read(dxf({"0", "TEXT", "72", "-1e20", "73", "3e9", "1", "x", "0", "EOF"}));
    ASSERT_EQ(far.texts.size(), 1u);
    EXPECT_EQ(far.texts[0].horizontalAlignment, std::numeric_limits<int>::min());
    EXPECT_EQ(far.texts[0].verticalAlignment, std::numeric_limits<int>::max());
}

TEST(DXFFileReader, BlockDefinitionsAreNotRead)
{
    const DXFFileReader r = read(dxf({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B", "10", "0", "20", "0",
                                      "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "1", "0", "TEXT", "10",
                                      "0", "20", "0", "1", "t", "0", "LWPOLYLINE", "100", "AcDbPolyline", "90", "2",
                                      "10", "0", "20", "0", "10", "1", "20", "1", "0", "ENDBLK", "0", "ENDSEC",
                                      "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "B", "10", "50", "20",
                                      "50", "0", "CIRCLE", "10", "1", "20", "1", "40", "1", "0", "MTEXT", "10",
                                      "3", "20", "3", "40", "3", "0", "ENDSEC", "0", "EOF"}));
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.texts.empty());
    EXPECT_EQ(r.circles.size(), 1u);  // the unknown kind after it adds nothing
    // What was passed over is counted.
    EXPECT_EQ(r.skipped.inBlocks, 3u);
    EXPECT_EQ(r.skipped.text(), "3 entities of block definitions, 1 INSERT, 1 MTEXT");
}

// Entities of the kinds not read are counted by kind wherever they stand
// outside block definitions; tables, objects and the frames of sections,
// blocks and polylines are not entities.
TEST(DXFFileReader, PassedOverEntitiesAreCountedByKind)
{
    const DXFFileReader r = read(dxf({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2",
                                      "0", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0",
                                      "spline", "10", "0", "20", "0", "0", "ELLIPSE", "0", "HATCH", "0", "SPLINE",
                                      "0", "POLYLINE", "70", "0", "0", "VERTEX", "10", "1", "20", "1", "0", "VERTEX",
                                      "10", "2", "20", "2", "0", "SEQEND", "0", "POINT", "10", "5", "20", "5", "0",
                                      "ENDSEC", "0", "SECTION", "2", "OBJECTS", "0", "DICTIONARY", "0", "ENDSEC",
                                      "0", "EOF"}));
    EXPECT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.skipped.inBlocks, 0u);
    EXPECT_EQ(r.skipped.text(), "1 ELLIPSE, 1 HATCH, 2 SPLINE");

    // Kinds beyond the first 32 count together; names are cut.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "0\nKIND" + std::to_string(i) + std::string(40, 'X') + "\n";
    const DXFFileReader hostile = read(many + "0\nEOF\n");
    EXPECT_EQ(hostile.skipped.byKind.size(), 32u);
    EXPECT_EQ(hostile.skipped.otherKinds, 8u);
    EXPECT_EQ(hostile.skipped.byKind.begin()->first.size(), 32u);
    EXPECT_TRUE(read(dxf({"0", "POINT", "10", "1", "20", "1", "0", "EOF"})).skipped.empty());
}

TEST(DXFFileReader, LinesPairsAndTheEndOfTheFile)
{
    // A text value of 300 characters does not split into extra lines.
    const std::string longText(300, 'x');
    std::string bytes = "0\r\nTEXT\r\n10\r\n1\r\n20\r\n2\r\n1\r\n" + longText + "\r\n0\r\nPOINT\r\n10\r\n3\r\n20\r\n4\r\n";
    {
        const DXFFileReader r = read(bytes + "0\r\nEOF\r\n0\r\nPOINT\r\n10\r\n5\r\n20\r\n5\r\n");
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_EQ(r.texts[0].text, longText);
        EXPECT_EQ(r.points.size(), 1u);  // nothing after EOF
    }
    // Without EOF, the last pair is read once; a code line without a value
    // is no pair.
    const DXFFileReader noEof = read("0\nLINE\n10\n1\n20\n1\n11\n2\n21\n2\n0");
    ASSERT_EQ(noEof.lines.size(), 1u);
    const DXFFileReader noFinalLineEnd = read("0\nPOINT\n10\n1\n20\n7");
    ASSERT_EQ(noFinalLineEnd.points.size(), 1u);
    EXPECT_EQ(noFinalLineEnd.points[0].y, 7);
    // A group code that is no number counts as 0.
    const DXFFileReader odd = read(dxf({"x", "POINT", "10", "1", "20", "2", "0", "EOF"}));
    ASSERT_EQ(odd.points.size(), 1u);
    EXPECT_EQ(odd.points[0].x, 1);
}

// A coordinate, size or angle of an entity is a number as a whole or the
// read fails, naming its line and keeping nothing of the file: "500000abc"
// is no 500000, "5e0x0" no 5, a blank no 0. Values outside entities (the
// header's) are not read and not checked.
TEST(DXFFileReader, AValueThatIsNoNumberFailsTheRead)
{
    const auto closedPolyline = [](const char* x) {
        return dxf({"0", "SECTION", "2", "ENTITIES", "0", "LWPOLYLINE", "90", "4", "70", "1", "10", "500000", "20",
                    "6000000", "10", "504000", "20", "6000000", "10", x, "20", "6004000", "10", "500000", "20",
                    "6004000", "0", "ENDSEC", "0", "EOF"});
    };
    struct Case {
        const char* value;
        const char* shown;
    };
    for (const Case& c : {Case{"500000abc", "500000abc"}, Case{"5e0x0", "5e0x0"}, Case{"", ""}, Case{"  ", ""},
                          Case{"nan", "nan"}, Case{"1e999", "1e999"}, Case{"- 5", "- 5"}}) {
        SCOPED_TRACE(c.value);
        DXFFileReader r;
        r.points.push_back({1, 2});  // an earlier read's stays
        EXPECT_FALSE(r.readEntitiesFromBuffer(closedPolyline(c.value)));
        EXPECT_EQ(r.error, "\"" + std::string(c.shown) + "\" is not a number");
        EXPECT_EQ(r.errorLine, 20u);
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(r.points.size(), 1u);
    }
    for (const char* good : {"504500", "+504500.0", "5.045e5", " 504500 ", "504500."}) {
        SCOPED_TRACE(good);
        const DXFFileReader r = read(closedPolyline(good));
        ASSERT_EQ(r.lines.size(), 4u);
        EXPECT_EQ(r.lines[1].x2, 504500.0);
    }
    // Every kind read checks its numbers: a circle's radius, a text's angle.
    DXFFileReader circle;
    EXPECT_FALSE(circle.readEntitiesFromBuffer(dxf({"0", "CIRCLE", "10", "1", "20", "1", "40", "2m", "0", "EOF"})));
    EXPECT_EQ(circle.errorLine, 8u);
    DXFFileReader text;
    EXPECT_FALSE(text.readEntitiesFromBuffer(dxf({"0", "TEXT", "10", "1", "20", "1", "50", "x", "0", "EOF"})));
    EXPECT_EQ(text.errorLine, 8u);
    const DXFFileReader header =
        read(dxf({"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "", "20", "x", "0", "ENDSEC", "0", "SECTION",
                  "2", "ENTITIES", "0", "POINT", "10", "1", "20", "2", "0", "ENDSEC", "0", "EOF"}));
    EXPECT_EQ(header.points.size(), 1u);
}

// The file is read in blocks: pairs cut by a block's end, a text longer
// than a block, CR LF line ends and a last line without a line feed come
// out as from the whole text at once.
TEST(DXFFileReader, FileReadInBlocksMatchesTheWholeText)
{
    std::string bytes = "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (int i = 0; i < 60000; ++i) {
        const std::string n = std::to_string(i);
        bytes += "0\r\nPOINT\r\n10\r\n" + n + ".25\r\n20\r\n-" + n + "\r\n";
        if (i % 20000 == 7)
            bytes += "0\nTEXT\n10\n" + n + "\n20\n3\n1\n" + std::string(3u << 20, 'x') + n + "\n";
        else if (i % 1000 == 0)
            bytes += "0\nLINE\n10\n1\n20\n2\n11\n" + n + "\n21\n4\n";
    }
    bytes += "0\nPOINT\n10\n7\n20\n8";
    TestSupport::TempFolder folder;
    DXFFileReader fromFile;
    ASSERT_TRUE(fromFile.readEntities(folder.file("blocks.dxf", bytes)));
    const DXFFileReader whole = read(bytes);
    ASSERT_EQ(whole.points.size(), 60001u);
    ASSERT_EQ(fromFile.points.size(), whole.points.size());
    for (std::size_t i = 0; i < whole.points.size(); ++i) {
        ASSERT_EQ(fromFile.points[i].x, whole.points[i].x) << i;
        ASSERT_EQ(fromFile.points[i].y, whole.points[i].y) << i;
    }
    EXPECT_EQ(fromFile.points[12345].x, 12345.25);
    EXPECT_EQ(fromFile.points.back().y, 8);
    ASSERT_EQ(whole.lines.size(), 60u);
    ASSERT_EQ(fromFile.lines.size(), whole.lines.size());
    for (std::size_t i = 0; i < whole.lines.size(); ++i)
        EXPECT_EQ(fromFile.lines[i].x2, whole.lines[i].x2);
    ASSERT_EQ(whole.texts.size(), 3u);
    ASSERT_EQ(fromFile.texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fromFile.texts[i].text, whole.texts[i].text);
        EXPECT_EQ(fromFile.texts[i].x, whole.texts[i].x);
    }
    EXPECT_EQ(fromFile.texts[2].text.size(), (3u << 20) + 5);
}

TEST(DXFFileReader, SecondCallAppends)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.file("p.dxf", dxf({"0", "POINT", "10", "1", "20", "2", "0", "EOF"}));
    DXFFileReader r;
    EXPECT_TRUE(r.readEntities(path));
    EXPECT_TRUE(r.readEntities(path));
    EXPECT_EQ(r.points.size(), 2u);
}

TEST(DXFFileReader, WriterOutputReadsBackWhole)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("w.dxf");
    DXFFileWriter w;
    w.addLayer({"A", 1});
    ASSERT_TRUE(w.open(path, {0, 0, 0}, {10, 10, 0}));
    w.setDefaults({"A", 2, "INFO"});
    DXF_Point p;
    p.x = 501234.125;
    p.y = 6789012.5;
    w.writePoint(p);
    DXF_Polyline pl;
    pl.flags = 1;
    pl.vertices = {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}};
    pl.startWidth = pl.endWidth = 3;
    w.writePolyline(pl);
    DXF_Circle c;
    c.x = -5;
    c.y = 5;
    c.radius = 2.25;
    w.writeCircle(c);
    // Angles on the sixth decimal of a degree come back within 1e-9 rad,
    // any other within half that decimal (8.7e-9 rad).
    const double deg = 0.017453292519943295;
    const double arcs[][3] = {{0.0, kHalfPi, 1e-9}, {30 * deg, 225.5 * deg, 1e-9}, {-1.0, 2.5, 0.5e-6 * deg}};
    for (const auto& a : arcs) {
        DXF_Arc arc;
        arc.radius = 1;
        arc.startAngle = a[0];
        arc.endAngle = a[1];
        w.writeArc(arc);
    }
    DXF_Text t;
    t.text = "\xC3\xA9t\xC3\xA9";
    t.x = 3;
    t.y = 4;
    t.rotation = 12.5;
    t.height = 7;
    t.horizontalAlignment = 2;
    t.verticalAlignment = 1;
    w.writeText(t);
    ASSERT_TRUE(w.close());

    DXFFileReader r;
    ASSERT_TRUE(r.readEntities(path));
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(r.points[0].x, 501234.125);
    EXPECT_EQ(r.points[0].y, 6789012.5);
    ASSERT_EQ(r.lines.size(), 3u);
    expectSegment(r.lines[2], 2, 2, 1, 1);
    ASSERT_EQ(r.circles.size(), 1u);
    EXPECT_EQ(r.circles[0].radius, 2.25);
    ASSERT_EQ(r.arcs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.arcs[i].startAngle, arcs[i][0], arcs[i][2]);
        EXPECT_NEAR(r.arcs[i].endAngle, arcs[i][1], arcs[i][2]);
    }
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0].text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(r.texts[0].rotation, 12.5);
    EXPECT_EQ(r.texts[0].height, 7);
    EXPECT_EQ(r.texts[0].horizontalAlignment, 2);
    EXPECT_EQ(r.texts[0].verticalAlignment, 1);
    EXPECT_EQ(r.texts[0].alignX, 3);
}

// Damaged copies of the golden drawing: cut anywhere, bytes changed, lines
// joined. Each is read to its end without fault or refused at a value that
// does not read, and a cut copy never gives more than the whole file.
TEST(DXFFileReader, DamagedFiles)
{
    const std::string whole = TestSupport::bytesOf(TestSupport::testDataDir() + "/dxf/golden_map.dxf");
    ASSERT_FALSE(whole.empty());
    DXFFileReader all;
    ASSERT_TRUE(all.readEntitiesFromBuffer(whole));
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 200; ++i) {
        std::string bytes = whole.substr(0, next() % whole.size());
        DXFFileReader cut;
        ASSERT_TRUE(cut.readEntitiesFromBuffer(bytes));
        EXPECT_LE(cut.lines.size(), all.lines.size());
        EXPECT_LE(cut.texts.size(), all.texts.size());
        for (int k = 0; k < 20 && !bytes.empty(); ++k) {
            const std::size_t at = next() % bytes.size();
            switch (next() % 4) {
            case 0: bytes[at] = static_cast<char>(next()); break;
            case 1: bytes.erase(at, 1 + next() % 8); break;
            case 2: bytes.insert(at, "\n0\nLWPOLYLINE\n90\n-2147483648\n"); break;
            default: bytes.insert(at, "\r\n1e999\r\n-0x1p9\r\n"); break;
            }
        }
        // Read whole, or refused at a value with nothing kept.
        DXFFileReader damaged;
        if (!damaged.readEntitiesFromBuffer(bytes)) {
            EXPECT_GT(damaged.errorLine, 0u);
            EXPECT_TRUE(damaged.lines.empty() && damaged.points.empty() && damaged.texts.empty() &&
                        damaged.circles.empty() && damaged.arcs.empty());
        }
    }
}

}  // namespace
