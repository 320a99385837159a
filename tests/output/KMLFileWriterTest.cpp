// The KML and KMZ of a preplot run: document layout, placemark texts and
// order, WGS 84 positions, the archive and failures.

#include "output/PreplotKMLFileWriter.h"

#include "OutputTestSupport.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>


namespace kml_writer_test {

using OutputTest::PlainModel;

// A plain model on WGS 84 / UTM 31N.
struct WGS84Model : OutputTest::GeoModel {
    // A line of straight legs between the grid points, its ends' latitudes
    // and longitudes computed.
    PreplotLine line(const std::string& name, double fsp, const std::vector<coord_struct>& points)
    {
        // Shots are 25 m apart, so a leg's length divided by 25 and rounded is its number of
        // intervals: 100 m gives 4 and 75 m gives 3. The last shot of a leg is also the first of
        // the next, so these two legs from 1001 run 1001 to 1005 and 1005 to 1008. Fewer than two
        // points give a line with no segments.
        std::vector<PreplotLineSegment> segments;
        for (std::size_t k = 1; k < points.size(); ++k) {
            const double n = std::round(std::hypot(points[k].x - points[k - 1].x, points[k].y - points[k - 1].y) / 25.0);
            segments.push_back(OutputTest::segment(fsp, fsp + n, points[k - 1].x, points[k - 1].y, points[k].x, points[k].y));
            fsp += n;
        }
        PreplotLine l = OutputTest::line(1, name, segments);
        // The segments are built from grid coordinates alone, so the latitudes and longitudes have
        // to be computed before the line goes to the writer.
        data.computeLineLatLon(l);
        return l;
    }
};

// The texts between <tag> and </tag>, in order.
std::vector<std::string> elements(const std::string& text, const std::string& tag)
{
    // Only tags without attributes are matched, and the text between them is returned raw, with
    // its escapes, so expected values must be written as &amp; and &lt;. If a closing tag is
    // missing, the rest of the text is returned.
    std::vector<std::string> found;
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        found.push_back(text.substr(start, text.find(close, start) - start));
    }
    return found;
}

}  // namespace kml_writer_test

namespace kml_writer_test {

// PlainModel brings no geodetic data, so the writer must stop before it logs or creates anything.
// The folder is checked as a whole, which would also show a leftover file under another name.
TEST(KMLFileWriterTest, AFailedGeodeticCheckWritesNothing)
{
    PlainModel m;
    m.data.sailLines = {OutputTest::line(1, "L1", {OutputTest::segment(1, 3, 0, 0, 0, 50)})};
    Domain::PreplotKMLFileWriter writer(&m.data, &m.log.logger);
    writer.write(m.root());
    EXPECT_EQ(writer.errors(), std::vector<std::string>{"Unable to write KML file, no geodetic data."});
    EXPECT_TRUE(m.log.lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(Utils::directoryName(m.root())));
}

TEST(KMLFileWriterTest, PlacemarksOfTwoSegmentsInWGS84)
{
    WGS84Model m;
    if (!m.ready || TestSupport::systemTool("cs2cs").empty() || TestSupport::systemTool("xmllint").empty())
        GTEST_SKIP() << "needs the reference EPSG database, cs2cs and xmllint";
    // cs2cs -f %.6f EPSG:4326 EPSG:32631 <<< "52.25 -3.5"
    const TestSupport::ToolResult r =
        TestSupport::runTool({"/usr/bin/cs2cs", "-f", "%.6f", "EPSG:4326", "EPSG:32631"}, "52.25 -3.5\n");
    std::istringstream in(r.out);
    double E = 0.0;
    double N = 0.0;
    in >> E >> N;
    // E is still 0 if cs2cs gave no usable output, and this stops the test before it builds lines
    // from it.
    ASSERT_GT(E, 0.0);
    m.data.project.output.kml_zip = false;
    // With every second shot, the first leg gives 1001 and 1003, the second 1005 and 1007, and the
    // line's end adds 1008. The second line is 50 m long and runs from 2001 to 2003; its end is
    // already a second shot and must not appear twice.
    m.data.project.output.kml_point_interval = 2;
    m.data.project.line_name.name = "P-";
    m.data.project.line_name.pos = 0;
    // 4 + 3 shot intervals, then a line named with markup and a line break.
    m.data.sailLines = {m.line("A&B <C>", 1001, {{E, N}, {E, N + 100}, {E + 75, N + 100}}),
                        m.line("X\nY", 2001, {{E, N}, {E, N + 50}})};
    Domain::PreplotKMLFileWriter writer(&m.data, &m.log.logger);
    writer.write(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    EXPECT_EQ(m.log.lines(), (std::vector<std::string>{"Writing KML file:", "    survey_V1.kml"}));
    const std::vector<std::string> lines = OutputTest::readLines(m.root() + ".kml");
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"(<?xml version="1.0" encoding="UTF-8"?>)");
    EXPECT_EQ(lines[1], R"(<kml xmlns="http://www.opengis.net/kml/2.2">)");
    EXPECT_EQ(lines[2], "  <Document>");
    EXPECT_EQ(lines[lines.size() - 2], "  </Document>");
    EXPECT_EQ(lines.back(), "</kml>");
    const std::string text = OutputTest::readBytes(m.root() + ".kml");
    // No altitude mode is written, although each position carries a height of 0.0.
    EXPECT_EQ(text.find("altitudeMode"), std::string::npos);
    const TestSupport::ToolResult lint = TestSupport::runTool({"/usr/bin/xmllint", "--noout", m.root() + ".kml"});
    EXPECT_EQ(lint.exitCode, 0) << lint.err;

    // Every second shot of each segment, then the line's end.
    const std::vector<std::string> names = elements(text, "name");
    // The point placemarks of all lines come first and the line placemarks after them, so index 7
    // is the first line in the checks below. Markup in a name is escaped and a line break becomes
    // a blank.
    EXPECT_EQ(names, (std::vector<std::string>{"1001", "1003", "1005", "1007", "1008", "2001", "2003",
                                               "Line = P-A&amp;B &lt;C&gt;", "Line = P-X Y"}));
    const std::vector<std::string> descriptions = elements(text, "description");
    EXPECT_EQ(descriptions[0], "Line = P-A&amp;B &lt;C&gt;, SP = 1001");
    EXPECT_EQ(descriptions[7], "FSP=1001, LSP=1008");
    const std::vector<std::string> coordinates = elements(text, "coordinates");
    // Seven points and two lines make nine, and the indexes used below depend on it.
    ASSERT_EQ(coordinates.size(), 9u);
    // KML puts the longitude before the latitude, the reverse of the cs2cs input.
    EXPECT_EQ(coordinates[0], "-3.50000000,52.25000000,0.0");
    // The line placemark holds the point positions in the same order.
    std::string joined;
    for (std::size_t k = 0; k < 5; ++k)
        joined += (k ? " " : "") + coordinates[k];
    EXPECT_EQ(coordinates[7], joined);
}

TEST(KMLFileWriterTest, KMZHoldsOneEntry)
{
    WGS84Model m;
    if (!m.ready || TestSupport::systemTool("unzip").empty())
        GTEST_SKIP() << "needs the reference EPSG database and unzip";
    // The zip setting and the point interval are left at the model's defaults, which give a KMZ
    // with just the first shot, 1, and the line's end, 1 + 100 / 25 = 5.
    m.data.sailLines = {m.line("L1", 1, {{500000, 5600000}, {500000, 5600100}})};
    Domain::PreplotKMLFileWriter writer(&m.data, &m.log.logger);
    writer.write(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    EXPECT_EQ(m.log.lines(), (std::vector<std::string>{"Writing KML file:", "    survey_V1.kmz"}));
    // The document must exist only inside the archive, with no loose copy beside it.
    EXPECT_FALSE(std::filesystem::exists(m.root() + ".kml"));
    // The -Z1 option lists bare entry names, so this also shows that the entry is stored without a
    // folder.
    const TestSupport::ToolResult list = TestSupport::runTool({"/usr/bin/unzip", "-Z1", m.root() + ".kmz"});
    EXPECT_EQ(list.out, "survey_V1.kml\n");
    const TestSupport::ToolResult entry = TestSupport::runTool({"/usr/bin/unzip", "-p", m.root() + ".kmz"});
    EXPECT_EQ(elements(entry.out, "name"), (std::vector<std::string>{"1", "5", "Line = L1"}));
}

TEST(KMLFileWriterTest, FailuresLeaveNoFile)
{
    WGS84Model m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    m.data.project.output.kml_point_interval = 1;
    // Each line is 10 km long and has 401 shots, so 20 lines make 8,020 point placemarks, enough
    // to pass the 16 KiB limit below even when compressed.
    for (int k = 0; k < 20; ++k)
        m.data.sailLines.push_back(m.line("L" + std::to_string(k), 1, {{500000.0 + 100 * k, 5600000}, {500000.0 + 100 * k, 5610000}}));
    // An unwritable place.
    Domain::PreplotKMLFileWriter missing(&m.data, nullptr);
    // The folder "none" does not exist, so the file cannot be opened.
    missing.write(m.folder.path("none/survey"));
    EXPECT_EQ(missing.errors(), std::vector<std::string>{"Unable to create KML file"});
    // A full disk, as a file-size limit in a child, for both forms.
    for (bool zip : {false, true}) {
        m.data.project.output.kml_zip = zip;
        // The check runs inside the child, where the limit applies, and its result comes back as
        // the return value. It looks for both file names whichever form was asked for.
        EXPECT_TRUE(OutputTest::whenDiskFull(16 * 1024, [&] {
            Domain::PreplotKMLFileWriter full(&m.data, nullptr);
            full.write(m.root());
            return full.hasErrors() && !std::filesystem::exists(m.root() + ".kml") &&
                   !std::filesystem::exists(m.root() + ".kmz");
        })) << zip;
    }
}

// Placemarks made in blocks on helper threads are written in order: the
// document's bytes (the entry's for a KMZ) are the same on 1, 2 and 5
// threads, over several blocks of point and of line placemarks.
TEST(KMLFileWriterTest, SameBytesOnAnyNumberOfThreads)
{
    WGS84Model m;
    if (!m.ready || TestSupport::systemTool("unzip").empty())
        GTEST_SKIP() << "needs the reference EPSG database and unzip";
    m.data.project.output.kml_point_interval = 1;
    // 100 lines of 401 shots give 40,100 points, and the line placemarks follow them, so the name
    // at index 40100 is that of line L0.
    for (int k = 0; k < 100; ++k)
        m.data.sailLines.push_back(m.line("L" + std::to_string(k), 1001 + k,
                                          {{500000.0 + 25 * k, 5600000}, {500000.0 + 25 * k, 5610000}}));
    for (const bool zip : {false, true}) {
        m.data.project.output.kml_zip = zip;
        const std::string file = Domain::PreplotKMLFileWriter::fileNameOf(m.root(), zip);
        std::string first;
        // The run on one thread has to come first, because its bytes are the reference for the
        // other two. Each form has its own reference, and every run writes to the same path.
        for (const unsigned threads : {1u, 2u, 5u}) {
            Domain::PreplotKMLFileWriter writer(&m.data, nullptr);
            writer.setThreads(threads);
            writer.write(m.root());
            ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
            // For a KMZ the unpacked entry is compared and not the archive itself.
            const std::string bytes =
                zip ? TestSupport::runTool({"/usr/bin/unzip", "-p", file}).out : OutputTest::readBytes(file);
            if (threads == 1) {
                first = bytes;
                // 40,100 point placemarks and 100 line placemarks.
                EXPECT_EQ(elements(bytes, "coordinates").size(), 40200u);
                EXPECT_EQ(elements(bytes, "name")[40100], "Line = L0");
                EXPECT_EQ(bytes.find("</kml>"), bytes.size() - (zip ? 7 : 8));
            } else {
                // A plain comparison keeps a failure from printing two whole documents, and the
                // form and thread count are shown instead.
                EXPECT_TRUE(bytes == first) << zip << " " << threads;
            }
        }
    }
}

}  // namespace kml_writer_test
