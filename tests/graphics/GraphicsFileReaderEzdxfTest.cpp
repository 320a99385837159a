// DXF files written by ezdxf, an outside DXF library, read into graphics
// objects and compared with what ezdxf lists of the same file.
#include "foundation/AppDefinitions.h"
#include "graphics/GraphicsFileReaders.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes the drawing (no INSERT), then lists its model-space entities one a
// line, numbers in full precision.
const char* const EZDXF_SCRIPT = R"PY(
import sys, ezdxf
path, version = sys.argv[1], sys.argv[2]
doc = ezdxf.new(version)
msp = doc.modelspace()
msp.add_point((410.5, 620.25))
msp.add_line((1.0, 2.0), (3.5, -4.25))
msp.add_circle((100.0, 200.0), 12.5)
msp.add_arc((-50.0, 75.0), 8.0, 30.0, 120.0)
msp.add_text("Depth é 20 m", dxfattribs={"insert": (5.0, 6.0), "height": 2.5, "rotation": 30.0,
             "halign": 4, "valign": 0, "align_point": (7.0, 8.0)})
msp.add_text("Plain", dxfattribs={"insert": (-1.0, -2.0), "height": 1.0})
msp.add_text("Right top", dxfattribs={"insert": (0.0, 0.0), "align_point": (9.0, 9.5), "halign": 2, "valign": 3})
if version != "R12":
    msp.add_lwpolyline([(0, 0), (10, 0), (10, 10)], close=True)
msp.add_polyline2d([(20, 20), (30, 25), (40, 20)])
doc.saveas(path)

doc = ezdxf.readfile(path)
for e in doc.modelspace():
    t = e.dxftype()
    d = e.dxf
    if t == "POINT":
        print("POINT", repr(d.location.x), repr(d.location.y))
    elif t == "LINE":
        print("SEG", repr(d.start.x), repr(d.start.y), repr(d.end.x), repr(d.end.y))
    elif t == "CIRCLE":
        print("CIRCLE", repr(d.center.x), repr(d.center.y), repr(d.radius))
    elif t == "ARC":
        print("ARC", repr(d.center.x), repr(d.center.y), repr(d.radius), repr(d.start_angle), repr(d.end_angle))
    elif t == "TEXT":
        a = d.align_point if d.hasattr("align_point") else d.insert
        print("TEXT", repr(d.insert.x), repr(d.insert.y), repr(a.x), repr(a.y), repr(d.rotation), repr(d.height),
              d.halign, d.valign, e.dxf.text.replace(" ", "_"))
    elif t in ("LWPOLYLINE", "POLYLINE"):
        pts = [(p[0], p[1]) for p in e.get_points()] if t == "LWPOLYLINE" else \
              [(v.dxf.location.x, v.dxf.location.y) for v in e.vertices]
        closed = e.closed if t == "LWPOLYLINE" else e.is_closed
        if closed:
            pts.append(pts[0])
        for p, q in zip(pts, pts[1:]):
            print("SEG", repr(float(p[0])), repr(float(p[1])), repr(float(q[0])), repr(float(q[1])))
    else:
        print("OTHER", t)
)PY";

// What the script printed, sorted by kind of line. A LINE entity and the edges of both polyline
// types share the segments list, because the script prints them all as SEG.
struct EzdxfListing {
    // Numbers in printed order: x, y for a point; x1, y1, x2, y2 for a segment; x, y, radius for a
    // circle; x, y, radius, start and end angle in degrees for an arc.
    std::vector<std::vector<double>> points, segments, circles, arcs;
    struct Text {
        std::vector<double> values;  // x, y, alignX, alignY, rotation, height
        int halign = 0;
        int valign = 0;
        std::string text;
    };
    std::vector<Text> texts;
    // Whole lines of a kind the parser does not know, kept so that the test can show one when it
    // fails.
    std::vector<std::string> others;
};

// Turns the script's output into lists, keeping the printed order, which the test relies on when
// it compares by index.
EzdxfListing parseEzdxfListing(const std::string& out)
{
    EzdxfListing listing;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        // Takes the next n numbers from where the current line's stream stands, so the kind must
        // be read first. The result has n entries even if the line is short; those that cannot be
        // read are 0, so indexing stays in range.
        const auto numbers = [&in](int n) {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (double& x : v)
                in >> x;
            return v;
        };
        if (kind == "POINT")
            listing.points.push_back(numbers(2));
        else if (kind == "SEG")
            listing.segments.push_back(numbers(4));
        else if (kind == "CIRCLE")
            listing.circles.push_back(numbers(3));
        else if (kind == "ARC")
            listing.arcs.push_back(numbers(5));
        else if (kind == "TEXT") {
            EzdxfListing::Text t;
            t.values = numbers(6);
            in >> t.halign >> t.valign >> t.text;
            // The script prints spaces as underscores so that one >> takes the whole text; this
            // turns them back. A drawing text with an underscore of its own would not survive the
            // trip, and the script has none.
            for (char& c : t.text)
                c = c == '_' ? ' ' : c;
            listing.texts.push_back(t);
        } else if (!kind.empty())
            listing.others.push_back(line);
    }
    return listing;
}

// DXF angles run counterclockwise from the x axis, the reader's clockwise from north and in
// radians. An arc from 30 to 120 degrees becomes 60 to -30 degrees: the result is not brought into
// 0 to 360.
double bearingRadians(double degrees)
{
    return (90.0 - degrees) * DEG_TO_RAD;
}

}  // namespace

TEST(GraphicsFileReaderEzdxfTest, DrawingsReadAsEzdxfListsThem)
{
    const std::string python = TestSupport::systemTool("python3");
    if (python.empty())
        GTEST_SKIP() << "python3 is not installed";
    App::installGraphicsReaders();
    // The script leaves out the LWPOLYLINE for R12, so that pass compares 3 segments (one line,
    // two open polyline edges) and the others 6, with three more from the closed triangle.
    for (const char* version : {"R12", "R2000", "R2018"}) {
        SCOPED_TRACE(version);
        TestSupport::TempFolder dir;
        const std::string path = dir.path("drawing.dxf");
        // With -c, Python puts the arguments after the script at sys.argv[1] onwards, so path and
        // version must stay in this order.
        const TestSupport::ToolResult run = TestSupport::runTool({python, "-c", EZDXF_SCRIPT, path, version});
        // Only a missing module skips the test; another script error fails it at the next check,
        // with Python's message.
        if (run.exitCode != 0 && run.err.find("No module named 'ezdxf'") != std::string::npos)
            GTEST_SKIP() << "python3-ezdxf is not installed";
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const EzdxfListing listed = parseEzdxfListing(run.out);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(listed.others.empty()) << listed.others.front();
        // Fixed counts, so that an empty listing cannot pass by matching an empty reader.
        ASSERT_EQ(listed.points.size(), 1u);
        ASSERT_EQ(listed.texts.size(), 3u);

        auto reader = App::createGraphicsFileReader(path);
        ASSERT_NE(reader, nullptr);
        ASSERT_TRUE(reader->read()) << reader->errorsText();

        ASSERT_EQ(reader->points.size(), listed.points.size());
        for (std::size_t i = 0; i < listed.points.size(); ++i) {
            // Exact comparison works because Python's repr prints enough digits to give back the
            // same double.
            EXPECT_EQ(reader->points[i].x, listed.points[i][0]);
            EXPECT_EQ(reader->points[i].y, listed.points[i][1]);
        }
        // Every LINE and every polyline segment, in file order.
        ASSERT_EQ(reader->lines.size(), listed.segments.size());
        for (std::size_t i = 0; i < listed.segments.size(); ++i) {
            const std::vector<App::GR_Point>& p = reader->lines[i].points;
            // A polyline arrives as separate two-point lines, one for each edge, the closing edge
            // included.
            ASSERT_EQ(p.size(), 2u);
            EXPECT_EQ(p[0].x, listed.segments[i][0]) << i;
            EXPECT_EQ(p[0].y, listed.segments[i][1]) << i;
            EXPECT_EQ(p[1].x, listed.segments[i][2]) << i;
            EXPECT_EQ(p[1].y, listed.segments[i][3]) << i;
        }
        ASSERT_EQ(reader->circles.size(), listed.circles.size());
        EXPECT_EQ(reader->circles[0].centre.x, listed.circles[0][0]);
        EXPECT_EQ(reader->circles[0].centre.y, listed.circles[0][1]);
        EXPECT_EQ(reader->circles[0].radius, listed.circles[0][2]);
        ASSERT_EQ(reader->arcs.size(), listed.arcs.size());
        EXPECT_EQ(reader->arcs[0].centre.x, listed.arcs[0][0]);
        EXPECT_EQ(reader->arcs[0].radius, listed.arcs[0][2]);
        // The angles go through a conversion that may round differently in the reader, hence a
        // tolerance here and not for the plain coordinates.
        EXPECT_NEAR(reader->arcs[0].startAngle, bearingRadians(listed.arcs[0][3]), 1e-12);
        EXPECT_NEAR(reader->arcs[0].endAngle, bearingRadians(listed.arcs[0][4]), 1e-12);

        // Texts: rotation negated, justification codes outside 0-2 / 0-3
        // become 1 / 2.
        ASSERT_EQ(reader->texts.size(), listed.texts.size());
        for (std::size_t i = 0; i < listed.texts.size(); ++i) {
            const EzdxfListing::Text& e = listed.texts[i];
            const App::GR_Text& t = reader->texts[i];
            EXPECT_EQ(t.insertionPoint.x, e.values[0]) << i;
            EXPECT_EQ(t.insertionPoint.y, e.values[1]) << i;
            // A text without an alignment point is listed with its insertion point in that place,
            // so for "Plain" the reader must give (-1, -2) in both.
            EXPECT_EQ(t.alignmentPoint.x, e.values[2]) << i;
            EXPECT_EQ(t.alignmentPoint.y, e.values[3]) << i;
            EXPECT_EQ(t.rotation, -e.values[4]) << i;
            EXPECT_EQ(t.height, e.values[5]) << i;
            // "Right top" has the codes 2 and 3, the highest that pass through unchanged.
            EXPECT_EQ(t.horizontalAlignment, e.halign <= 2 ? e.halign : 1) << i;
            EXPECT_EQ(t.verticalAlignment, e.valign <= 3 ? e.valign : 2) << i;
            // The é makes this a check of character decoding too: DXF before R2007 is stored in a
            // code page, later versions in UTF-8.
            EXPECT_EQ(t.text, e.text) << i;
        }
        // Literal values, so that the first text is also checked without the expressions used in
        // the loop.
        EXPECT_EQ(reader->texts[0].horizontalAlignment, 1);  // halign 4 (middle)
        EXPECT_EQ(reader->texts[0].rotation, -30.0);
    }
}
