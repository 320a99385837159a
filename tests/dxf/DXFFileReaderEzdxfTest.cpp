// The reader against files that ezdxf writes: every entity ezdxf lists in
// the model space, and nothing of the block definitions.

#include "support/TestPaths.h"
#include "dxf/DXFFileReader.h"
#include "dxf/DXFFileWriter.h"

#include "ToolRun.h"
#include "foundation/StringUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace App;
using DxfTest::pythonWithEzdxf;
using DxfTest::runTool;

// An absolute tolerance, used alike for coordinates, radii and angles.
constexpr double kTolerance = 1e-9;
// Pi / 180.
constexpr double kDegToRad = 0.017453292519943295;

// The expected records of one file, as ezdxf lists them.
struct Expected {
    // Used here only as a container for the entity lists, so that expected and read entities can
    // be compared member by member.
    DXFFileReader lists;
};

// Turns the script's output into lists by file name. A line "FILE name" opens a section, and each
// line after it is a kind letter with its values, such as "L 0 0 10 5" for a line from (0, 0) to
// (10, 5). Lines before the first section and unknown kinds are skipped. The order of the lines is
// kept, because the comparison goes by position.
std::map<std::string, Expected> parseExpected(const std::string& output)
{
    std::map<std::string, Expected> files;
    Expected* current = nullptr;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string kind;
        f >> kind;
        if (kind == "FILE") {
            std::string name;
            f >> name;
            // Creates the entry even if no entity follows, so an empty file still counts in the
            // size of the map. The pointer stays valid while more files are added, as std::map
            // does not move its elements.
            current = &files[name];
            continue;
        }
        if (!current)
            continue;
        DXFFileReader& l = current->lists;
        if (kind == "P") {
            dxfpoint_struct p;
            f >> p.x >> p.y;
            l.points.push_back(p);
        } else if (kind == "L") {
            dxfline_struct s;
            f >> s.x1 >> s.y1 >> s.x2 >> s.y2;
            l.lines.push_back(s);
        } else if (kind == "C") {
            dxfcircle_struct c;
            f >> c.x >> c.y >> c.radius;
            l.circles.push_back(c);
        } else if (kind == "A") {
            dxfarc_struct a;
            f >> a.x >> a.y >> a.radius >> a.startAngle >> a.endAngle;
            // The listing has degrees counterclockwise from the x axis, the reader radians
            // clockwise from the y axis. So 0 becomes pi/2, 90 becomes 0 and 180 becomes -pi/2:
            // the result is not brought into a 0 to 2 pi range.
            a.startAngle = (90.0 - a.startAngle) * kDegToRad;
            a.endAngle = (90.0 - a.endAngle) * kDegToRad;
            l.arcs.push_back(a);
        } else if (kind == "T") {
            dxftext_struct t;
            f >> t.x >> t.y >> t.alignX >> t.alignY >> t.rotation >> t.height >> t.horizontalAlignment
                >> t.verticalAlignment;
            // The text comes last because it may contain spaces: the rest of the line is taken
            // whole, starting with the blank that separates it from the last number.
            std::getline(f, t.text);
            // Only that one separator goes, so leading blanks of the text itself survive. An empty
            // text may leave nothing to erase.
            if (!t.text.empty())
                t.text.erase(0, 1);
            l.texts.push_back(t);
        }
    }
    return files;
}

// Compares list by list, in order. A size mismatch ends this function before an index can run past
// the shorter list, but the calling test goes on with its next file; the label tells which variant
// failed.
void expectSameEntities(const DXFFileReader& got, const DXFFileReader& want, const std::string& label)
{
    SCOPED_TRACE(label);
    ASSERT_EQ(got.points.size(), want.points.size());
    for (std::size_t i = 0; i < want.points.size(); ++i) {
        EXPECT_NEAR(got.points[i].x, want.points[i].x, kTolerance);
        EXPECT_NEAR(got.points[i].y, want.points[i].y, kTolerance);
    }
    ASSERT_EQ(got.lines.size(), want.lines.size());
    for (std::size_t i = 0; i < want.lines.size(); ++i) {
        EXPECT_NEAR(got.lines[i].x1, want.lines[i].x1, kTolerance) << i;
        EXPECT_NEAR(got.lines[i].y1, want.lines[i].y1, kTolerance) << i;
        EXPECT_NEAR(got.lines[i].x2, want.lines[i].x2, kTolerance) << i;
        EXPECT_NEAR(got.lines[i].y2, want.lines[i].y2, kTolerance) << i;
    }
    ASSERT_EQ(got.circles.size(), want.circles.size());
    for (std::size_t i = 0; i < want.circles.size(); ++i) {
        EXPECT_NEAR(got.circles[i].x, want.circles[i].x, kTolerance);
        EXPECT_NEAR(got.circles[i].radius, want.circles[i].radius, kTolerance);
    }
    ASSERT_EQ(got.arcs.size(), want.arcs.size());
    for (std::size_t i = 0; i < want.arcs.size(); ++i) {
        EXPECT_NEAR(got.arcs[i].x, want.arcs[i].x, kTolerance);
        EXPECT_NEAR(got.arcs[i].y, want.arcs[i].y, kTolerance);
        EXPECT_NEAR(got.arcs[i].radius, want.arcs[i].radius, kTolerance);
        EXPECT_NEAR(got.arcs[i].startAngle, want.arcs[i].startAngle, kTolerance);
        EXPECT_NEAR(got.arcs[i].endAngle, want.arcs[i].endAngle, kTolerance);
    }
    ASSERT_EQ(got.texts.size(), want.texts.size());
    for (std::size_t i = 0; i < want.texts.size(); ++i) {
        const dxftext_struct& g = got.texts[i];
        const dxftext_struct& w = want.texts[i];
        EXPECT_EQ(g.text, w.text);
        EXPECT_NEAR(g.x, w.x, kTolerance);
        EXPECT_NEAR(g.y, w.y, kTolerance);
        EXPECT_NEAR(g.alignX, w.alignX, kTolerance);
        EXPECT_NEAR(g.alignY, w.alignY, kTolerance);
        EXPECT_NEAR(g.rotation, w.rotation, kTolerance);
        EXPECT_NEAR(g.height, w.height, kTolerance);
        EXPECT_EQ(g.horizontalAlignment, w.horizontalAlignment);
        EXPECT_EQ(g.verticalAlignment, w.verticalAlignment);
    }
}

TEST(DXFFileReaderEzdxf, ReadsWhatEzdxfListsInTheModelSpace)
{
    const std::string python = pythonWithEzdxf();
    if (python.empty())
        GTEST_SKIP() << "python3 with ezdxf (python3-ezdxf) is not installed";
    TestSupport::TempFolder folder;
    // The script gets the folder as its argument; the files are read from there afterwards, and
    // its standard output is the listing to compare with.
    const DxfTest::ToolResult made =
        runTool({python, TestSupport::testDataDir() + "/dxf/ezdxf_reader_cases.py", folder.str()});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::map<std::string, Expected> files = parseExpected(made.out);
    // Fatal, because files.at() below would throw for a name that is not listed.
    ASSERT_EQ(files.size(), 4u);

    for (const char* name : {"r12.dxf", "r2000.dxf", "r2018.dxf"}) {
        const std::string path = folder.path(name);
        const DXFFileReader& want = files.at(name).lists;
        DXFFileReader plain;
        ASSERT_TRUE(plain.readEntities(path)) << name;
        expectSameEntities(plain, want, std::string(name) + " LF");

        // CR LF line ends, and the same file cut before its EOF.
        const std::string bytes = TestSupport::bytesOf(path);
        // Needed for the replacement below: an existing CR LF would turn into CR CR LF.
        ASSERT_EQ(bytes.find('\r'), std::string::npos);
        const std::string crlf = Utils::replaceText(bytes, "\n", "\r\n", true);
        DXFFileReader withCrLf;
        ASSERT_TRUE(withCrLf.readEntities(folder.file("crlf.dxf", crlf)));
        expectSameEntities(withCrLf, want, std::string(name) + " CR LF");

        const std::size_t eof = bytes.rfind("EOF");
        ASSERT_NE(eof, std::string::npos);
        DXFFileReader noEof;
        // Removes the whole last group, the "0" line as well as "EOF". The character at eof - 1 is
        // the line feed after the "0", so the search starts at eof - 2 and finds the one before
        // it. From "ENDSEC\n  0\nEOF\n" this leaves "ENDSEC\n".
        ASSERT_TRUE(noEof.readEntities(folder.file("noeof.dxf", bytes.substr(0, bytes.rfind("\n", eof - 2) + 1))));
        expectSameEntities(noEof, want, std::string(name) + " without EOF");
    }
    // The long text of the R2000 file is read whole.
    EXPECT_EQ(files.at("r2000.dxf").lists.texts.back().text, std::string(300, 'x'));

    DXFFileReader binary;
    // The binary form has to be refused with false, not accepted as a file without entities.
    EXPECT_FALSE(binary.readEntities(folder.path("binary.dxf")));
}

// ezdxf keeps every entity the writer writes and its audit finds nothing:
// handles never clash with the ones ezdxf gives entities that lack one.
TEST(DXFFileReaderEzdxf, EzdxfKeepsEveryWrittenEntity)
{
    const std::string python = pythonWithEzdxf();
    if (python.empty())
        GTEST_SKIP() << "python3 with ezdxf (python3-ezdxf) is not installed";
    TestSupport::TempFolder folder;
    const std::string path = folder.path("mixed.dxf");
    DXFFileWriter w;
    w.addLayer({"A", 1});
    ASSERT_TRUE(w.open(path, {0, 0, 0}, {100, 100, 0}));
    w.setDefaults({"A", 2, "INFO"});
    // Counts entities as ezdxf will list them: a polyline is one, whatever its number of vertices.
    int count = 0;
    for (int i = 0; i < 60; ++i) {
        DXF_Point p;
        p.x = i;
        w.writePoint(p);
        DXF_Circle c;
        c.radius = 1 + i;
        w.writeCircle(c);
        DXF_Arc a;
        a.radius = 1;
        w.writeArc(a);
        DXF_Polyline pl;
        // The second vertex is at y = 1 to 60, so no polyline collapses to a point.
        pl.vertices = {{0, 0, 0}, {1, i + 1.0, 0}};
        w.writePolyline(pl);
        DXF_Text t;
        t.text = std::to_string(i);
        w.writeText(t);
        count += 5;
    }
    // Closed before the script runs, so that ezdxf reads a finished file.
    ASSERT_TRUE(w.close());
    const char* script = R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(doc.dxfversion, len(auditor.errors), len(auditor.fixes), len(doc.modelspace()))
)PY";
    // With -c, Python puts the path in sys.argv[1].
    const DxfTest::ToolResult r = runTool({python, "-c", script, path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // AC1009 is the version mark of R12. The zeros are the audit's errors and fixes; fixes count
    // too, since ezdxf can repair a fault by itself. 60 rounds of five entities give "AC1009 0 0
    // 300".
    EXPECT_EQ(r.out, "AC1009 0 0 " + std::to_string(count) + "\n");
}

}  // namespace
