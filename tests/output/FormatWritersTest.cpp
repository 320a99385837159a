// Golden records of the P1/90, CSV, P6/98 and SeisIntel writers, computed
// by hand from the record layouts.

#include "output/PreplotCSVFileWriter.h"
#include "output/PreplotP190FileWriter.h"
#include "output/PreplotP698FileWriter.h"
#include "output/PreplotSeisintelFileWriter.h"

#include "OutputTestSupport.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using OutputTest::PlainModel;
using OutputTest::readLines;
using OutputTest::recordsOf;

namespace format_test {

// Degrees times this give radians, the unit of the segments' geo fields and of angleText, while
// the expected texts below are in degrees, minutes and seconds.
constexpr double RADIANS = std::numbers::pi / 180.0;

// Line 5 north from (412345.678, 5723456.789) at 50.5 N 1.25 W, SPs 1001 to
// 1003 at 25.
PreplotLine line5()
{
    // SPs 1001 to 1003 span two intervals over 50 of northing, so 1002 falls at 5723481.789. The
    // easting never changes, which leaves the northing as the only coordinate that tells the
    // records apart.
    PreplotLine l = OutputTest::line(5, "L1", {OutputTest::segment(1001, 1003, 412345.678, 5723456.789, 412345.678,
                                                                   5723506.789)});
    // Both ends carry the same latitude and longitude although they lie 50 apart, so each P1/90
    // shot record expects the same angle text: 50.5 gives 503000.00N and -1.25 gives 0011500.00W.
    l.segments[0].geo1_a = 50.5 * RADIANS;
    l.segments[0].geo1_b = -1.25 * RADIANS;
    l.segments[0].geo2_a = 50.5 * RADIANS;
    l.segments[0].geo2_b = -1.25 * RADIANS;
    return l;
}

// Two sources without offsets; SP 1001 is fired by the second.
void twoSources(MarvolenProject& project)
{
    // Zero offsets keep both sources on the line, so a source-centre record has the same easting
    // and northing as a record of any other type.
    project.vessel.sources = {{1, 0.0, 0.0}, {2, 0.0, 0.0}};
    // Sources alternate from this number: 1000 is source 1, 1001 source 2, 1002 source 1 and 1003
    // source 2. The P1/90 S records and the CSV codes below depend on it.
    project.shot_points.first_num = 1000;
}

}  // namespace format_test

TEST(FormatWritersTest, P190ShotRecordsWithLatitudeLongitudeAndLineLength)
{
    // One record type with its two optional columns, and the whole 80-column records expected for
    // the first and last shot.
    struct Case {
        int recordType;
        bool length;
        bool feather;
        std::string first;
        std::string last;
    };
    const std::string firstBody = "L1             1";
    // An S record has the source number after the vessel's 1 ("12"); V and C records leave that
    // column blank. Columns 65 to 80 hold the optional values: the feather, or at the line's last
    // shot the line length when that is on. With both on, the last V record therefore shows 50.000
    // (5723506.789 - 5723456.789) and no feather. Easting and northing may touch, as in
    // 412345.75723456.8, which is 412345.7 and 5723456.8.
    const std::vector<Case> cases = {
        {1, false, false, "SL1             12   1001503000.00N0011500.00W 412345.75723456.8" + std::string(16, ' '),
         "SL1             12   1003503000.00N0011500.00W 412345.75723506.8" + std::string(16, ' ')},
        {2, true, true, "VL1             1    1001503000.00N0011500.00W 412345.75723456.8   0.0" + std::string(10, ' '),
         "VL1             1    1003503000.00N0011500.00W 412345.75723506.8          50.000"},
        {0, false, true, "CL1             1    1001503000.00N0011500.00W 412345.75723456.8   0.0" + std::string(10, ' '),
         "CL1             1    1003503000.00N0011500.00W 412345.75723506.8   0.0" + std::string(10, ' ')},
    };
    for (const Case& c : cases) {
        PlainModel m;
        format_test::twoSources(m.data.project);
        m.data.project.shot_points.record_type = c.recordType;
        m.data.project.output.output_line_length_p190 = c.length;
        m.data.project.output.output_feather_p190 = c.feather;
        Domain::PreplotP190FileWriter writer(&m.data, nullptr);
        writer.writeLines(m.root(), {format_test::line5()}, App::LineSet::Sail);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const std::vector<std::string> lines = readLines(m.root() + ".P190");
        const std::vector<std::string> records = recordsOf(lines, "SVC");
        // Three records for three shots make front() SP 1001 and back() SP 1003; the assertion
        // also keeps both calls off an empty vector.
        ASSERT_EQ(records.size(), 3u);
        EXPECT_EQ(records.front(), c.first) << c.recordType;
        EXPECT_EQ(records.back(), c.last) << c.recordType;
        EXPECT_EQ(lines.back(), "EOF" + std::string(77, ' '));
        // The shot-record description names the record letter and the
        // optional columns.
        const std::string letter = std::string("H2600           1           '") + "CSVZ"[c.recordType] + "'";
        // The record type indexes "CSVZ": 0 is C, 1 is S, 2 is V and 3 is Z. Lines are compared
        // whole, so the expected text is filled to 80 columns.
        EXPECT_NE(std::find(lines.begin(), lines.end(), Utils::pad(letter, 80, false)), lines.end()) << letter;
        const bool lengthLine = std::find(lines.begin(), lines.end(),
                                          Utils::pad("H2600       65-80           LINE LENGTH", 80, false)) != lines.end();
        // Checked both ways: the header describes the line length column when it is on and must
        // not mention it when it is off.
        EXPECT_EQ(lengthLine, c.length);
    }
}

// A P1/90 file whose records do not fit on the disk (a file size limit in
// a child, past the header): the one error of any file that cannot be
// written, and the old file stays as it was.
TEST(FormatWritersTest, P190FullDiskKeepsTheOldFile)
{
    PlainModel m;
    // 40 lines of 400 shots make 16,000 records of 80 columns, well over a megabyte, so the write
    // is sure to run into the limit of a few kilobytes set below.
    for (int k = 0; k < 40; ++k)
        m.data.sailLines.push_back(OutputTest::line(
            k, "L" + std::to_string(k), {OutputTest::segment(1001, 1400, 500000.0 + 100 * k, 5600000.0, 500000.0 + 100 * k, 5610000.0)}));
    const std::string path = m.root() + ".P190";
    {
        // This short file is the old one that must survive. Its writer ends with the block, before
        // the bytes are read for comparison.
        Domain::PreplotP190FileWriter first(&m.data, nullptr);
        first.writeLines(m.root(), {format_test::line5()}, App::LineSet::Sail);
        ASSERT_FALSE(first.hasErrors()) << first.errorsText();
    }
    const std::string old = TestSupport::bytesOf(path);
    // The limit lies at least 4096 bytes beyond the old file, which already holds a full header,
    // so the failure comes among the shot records. The body runs in a child, so it reports its
    // verdict through its return value instead of through expectations.
    EXPECT_TRUE(OutputTest::whenDiskFull(static_cast<long>(std::max<std::size_t>(old.size(), 4096)) + 4096, [&] {
        Domain::PreplotP190FileWriter writer(&m.data, nullptr);
        writer.writeLines(m.root(), m.data.sailLines, App::LineSet::Sail);
        return writer.errors() == std::vector<std::string>{"Cannot write file: " + path};
    }));
    // Equal bytes show that the failed write neither cut the old file short nor left part of the
    // new one under its name.
    EXPECT_EQ(TestSupport::bytesOf(path), old);
}

TEST(FormatWritersTest, P190HeaderTextsAndPolygons)
{
    PlainModel m;
    m.data.project.shot_points.record_type = 3;
    // The carriage return and the line feed each become one blank, hence the two blanks in "PRJ
    // 42" below.
    m.data.project.info.project_id = "PRJ\r\n42";
    m.data.project.info.country_code_numeric = 0;
    Domain::PreplotP190FileWriter writer(&m.data, nullptr);
    // These texts come without the "H2600 " in front of them in the file, which is why the row of
    // asterisks is 74 long and not 80. The call needs no file written first.
    const std::vector<std::string> description = writer.shotRecordFormatComments();
    ASSERT_GE(description.size(), 7u);
    EXPECT_EQ(description[1], std::string(74, '*'));
    EXPECT_EQ(description[4], "          1           'Z'");
    EXPECT_EQ(description[5], "                      Z=OTHER, DEFINED IN H0800");
    writer.writeLines(m.root(), {format_test::line5()}, App::LineSet::Sail);
    const std::vector<std::string> lines = readLines(m.root() + ".P190");
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // A line break in a user text is a blank; no country code record for 0.
    EXPECT_TRUE(has(Utils::pad("H2600 Project Identifier:                PRJ  42", 80, false)));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("Numeric Country Code"), std::string::npos);
    // The Z description refers the reader to H0800, so this record has to name the position for
    // record type 3.
    EXPECT_TRUE(has(Utils::pad("H0800COORDINATE POSITION        Mean CMP", 80, false)));
    // The label fills 24 columns after the six of "H2600 ", so the value starts in column 31.
    EXPECT_TRUE(has(Utils::pad("H2600 " + Utils::pad("01 Vessel Id", 24, false) + " 1", 80, false)));
    EXPECT_TRUE(has(Utils::pad("H2600 " + Utils::pad("02 Preplot Dimension", 24, false) + "2", 80, false)));
    EXPECT_TRUE(has(Utils::pad("H2600 " + Utils::pad("03 Shooting Point", 24, false) + " 4     0.000     0.000", 80,
                               false)));

    // Polygons: Z records numbered from 1, without geodesy at 0 N 0 E.
    PreplotPolygon polygon;
    // The second node's northing would take ten characters with its decimal, "10000000.0", and the
    // field has nine; the first node is the ordinary case.
    polygon.addNode(1000.0, 2000.0);
    polygon.addNode(1100.0, 10000000.0);
    writer.writePolygon(m.root(), polygon, true, 2);
    const std::vector<std::string> records = recordsOf(readLines(m.root() + ".rcvr_poly_2.P190"), "Z");
    ASSERT_EQ(records.size(), 2u);
    // The 1 straight before the latitude is the node's number: "1", then "000000.00N" and
    // "0000000.00E".
    EXPECT_EQ(records[0], Utils::pad("Zrcvr polygon           1000000.00N0000000.00E   1000.0   2000.0", 80, false));
    // A northing of 10,000,000 or more loses its decimals.
    EXPECT_EQ(records[1].substr(46, 18), "   1100.0 10000000");
}

// The coordinate position follows the record type in a sail-line file;
// a CMP file is always at the mean CMP.
TEST(FormatWritersTest, P190CoordinatePositionByRecordTypeAndKind)
{
    using enum App::LineSet;
    // A record type and line set, with the position text the H0800 record must give for the pair.
    struct Case {
        int recordType;
        App::LineSet set;
        const char* position;
    };
    // Types 0 and 2 share one text. The two CMP rows use types that give another text in a
    // sail-line file, so they show that the line set overrides the record type.
    const Case cases[] = {
        {0, Sail, "Sail Line (subsurface)"}, {1, Sail, "Source Centre"}, {2, Sail, "Sail Line (subsurface)"},
        {3, Sail, "Mean CMP"},               {1, CMP, "Mean CMP"},      {0, CMP, "Mean CMP"},
    };
    for (const Case& c : cases) {
        PlainModel m;
        m.data.project.shot_points.record_type = c.recordType;
        Domain::PreplotP190FileWriter writer(&m.data, nullptr);
        writer.writeLines(m.root(), {format_test::line5()}, c.set);
        // The line set changes the position record but not the name: both kinds are read from the
        // root with ".P190" added.
        const std::vector<std::string> lines = readLines(m.root() + ".P190");
        const std::string expected = Utils::pad(std::string("H0800COORDINATE POSITION        ") + c.position, 80, false);
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << c.recordType << " " << App::stored(c.set);
    }
}

TEST(FormatWritersTest, CSVRecordsPerShot)
{
    PlainModel m;
    format_test::twoSources(m.data.project);
    // Two different letters show which code the writer picked for each line set.
    m.data.project.shot_points.instrument_code_src = 'G';
    m.data.project.shot_points.instrument_code_rcvr = 'R';
    for (const App::LineSet set : {App::LineSet::Sail, App::LineSet::Receiver}) {
        Domain::PreplotCSVFileWriter writer(&m.data, nullptr);
        writer.write(m.root(), {format_test::line5()}, set);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const bool sail = set == App::LineSet::Sail;
        const std::vector<std::string> lines = readLines(m.root() + (sail ? ".S.csv" : ".R.csv"));
        const std::string code = sail ? "G" : "R";
        // The first field is the line's number 5, not its name L1. The source number follows the
        // instrument code in the receiver file as well, in the order 2, 1, 2 from first_num.
        // Coordinates are rounded to one decimal: 5723481.789 is written 5723481.8.
        EXPECT_EQ(lines, (std::vector<std::string>{"Line Number,Point Number,Instrument Code,E,N",
                                                   "5,1001.00," + code + "2,412345.7,5723456.8",
                                                   "5,1002.00," + code + "1,412345.7,5723481.8",
                                                   "5,1003.00," + code + "2,412345.7,5723506.8"}));
    }
}

TEST(FormatWritersTest, P698AnglesExtentsAndPerimeters)
{
    struct AngleCase {
        double degrees;
        bool longitude;
        std::string text;
    };
    // Degrees take three digits for latitudes too, and the flag only chooses between N/S and E/W.
    // The third angle is 0° 30' 59.99995" west: its seconds round to 60.000 and must carry into
    // the minutes, giving 31' 00.000". Zero counts as north.
    const std::vector<AngleCase> angles = {{-33.5, false, "0333000.000S"},
                                           {151.25, true, "1511500.000E"},
                                           {-0.5 - 59.99995 / 3600.0, true, "0003100.000W"},
                                           {0.0, false, "0000000.000N"}};
    for (const AngleCase& c : angles)
        EXPECT_EQ(Domain::PreplotP698FileWriter::angleText(c.degrees * format_test::RADIANS, c.longitude), c.text)
            << c.degrees;

    PlainModel m(0);
    Domain::SurveyExtents& x = m.data.surveyExtents;
    // The H2300 record below lists j before i and the maximum before the minimum. Maxima go up to
    // the next whole number, 30.01 to 31 and 20.2 to 21, while the minimum 10.5 stays as it is.
    x.i_min = 10.5;
    x.i_max = 20.2;
    x.j_min = 1.0;
    x.j_max = 30.01;
    // Makes n nodes in a zigzag, with northings alternating between 0 and 50; the cases depend on
    // the node count, not on the shape.
    const auto square = [](int n) {
        PreplotPolygon p;
        for (int k = 0; k < n; ++k)
            p.addNode(100.0 * k, 50.0 * (k % 2));
        return p;
    };
    // Node counts of the full-fold polygon and of each exclusion, then the perimeter count and the
    // H3 record identifiers expected in file order.
    struct Case {
        int fullFold;
        std::vector<int> exclusions;
        std::string count;
        std::vector<std::string> ids;
    };
    // A polygon with fewer than three nodes is neither written nor counted. An exclusion keeps the
    // number of its place in the list: with 3, 2 and 4 nodes the second drops out and the third is
    // still H3403 and H3503, not H3402.
    const std::vector<Case> cases = {
        {5, {}, " 1", {"H3101", "H3201"}},
        {0, {3, 2, 4}, " 2", {"H3401", "H3501", "H3403", "H3503"}},
        {2, {2}, " 0", {}},
    };
    for (const Case& c : cases) {
        m.data.fullFoldPolygon = square(c.fullFold);
        // The model is shared by the cases, so exclusions of the case before must go first.
        m.data.fullFoldExclusionPolygons.clear();
        for (int n : c.exclusions)
            m.data.fullFoldExclusionPolygons.push_back(square(n));
        Domain::PreplotP698FileWriter writer(&m.data, nullptr);
        writer.write(m.root());
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const std::vector<std::string> lines = readLines(m.root() + ".P698");
        std::vector<std::string> ids;
        std::string count;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 80u);
            if (line.rfind("H2300", 0) == 0) {
                EXPECT_EQ(line, "H2300 Data Extent Bin Grid          31.0000      1.0000     21.0000     10.5000 ");
            }
            if (line.rfind("H2700", 0) == 0)
                count = line.substr(32, 2);
            if (line.rfind("H3101", 0) == 0 && c.fullFold == 5) {
                // Five nodes are given as six because the ring is closed by repeating its first
                // node; the H3201 count below must agree.
                EXPECT_EQ(line.substr(32, 4), "   6");
            }
            // Runs of the same identifier collapse into one entry, so the six H3201 node records
            // add a single id.
            if (line.rfind("H3", 0) == 0 && (ids.empty() || ids.back() != line.substr(0, 5)))
                ids.push_back(line.substr(0, 5));
        }
        EXPECT_EQ(count, c.count) << c.fullFold;
        EXPECT_EQ(ids, c.ids) << c.fullFold;
        if (c.fullFold == 5) {
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("H3201", 0) == 0; }),
                      6);
        }
    }
}

TEST(FormatWritersTest, SeisintelPositionsAndLayout)
{
    if (!PreplotTest::referenceDatabaseExists() || TestSupport::systemTool("cs2cs").empty())
        GTEST_SKIP() << "needs the reference EPSG database and cs2cs";
    // WGS 84 / UTM 31N: positions reach WGS 84 unchanged by any datum shift.
    PlainModel m;
    m.data.project.geodetic.selected_crs_code = 32631;
    // The EPSG file has to exist before the project is set on the model again, as the writer needs
    // the projection for its positions.
    ASSERT_TRUE(PreplotTest::writeGeodeticFile(m.data.project));
    MarvolenProject project = m.data.project;
    m.data.setProject(project);
    // EPSG:4326 takes latitude first, so the input is 50.5 N, 1.25 W. PROJ's easting and northing
    // then go through the writer, which must return to the same angles.
    const TestSupport::ToolResult r =
        TestSupport::runTool({"/usr/bin/cs2cs", "-f", "%.6f", "EPSG:4326", "EPSG:32631"}, "50.5 -1.25\n");
    std::istringstream in(r.out);
    double E = 0.0;
    double N = 0.0;
    in >> E >> N;
    Domain::PreplotSeisintelFileWriter writer(&m.data, nullptr);
    EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
    std::string text;
    ASSERT_TRUE(writer.positionText(E, N, text));
    // The text opens with a comma so that positions can be appended one after another behind the
    // line's name.
    EXPECT_EQ(text, ",50.50000000,-1.25000000");

    // A 2D project: comments, no polygons, one line of n + 1 positions.
    PreplotLine line = OutputTest::line(1, "A,B", {OutputTest::segment(1, 2, E, N, E, N + 100),
                                                   OutputTest::segment(2, 3, E, N + 100, E, N + 200),
                                                   OutputTest::segment(3, 4, E, N + 200, E, N + 300)});
    // write() takes its lines from the model, unlike the P1/90 and CSV writers, which are handed
    // theirs.
    m.data.sailLines = {line};
    writer.write(m.root());
    ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
    const std::vector<std::string> lines = readLines(m.root() + ".seisintel.txt");
    // Guards the range of nine header lines taken next, and lines.back() further down.
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9),
              (std::vector<std::string>{"# ------------------------", "# Seisintel Vessel Track Import Format", "# ",
                                        "# Version 1.4 (24 July 2018)", "# ",
                                        "# All coordinates expected in WGS84 Geographic EPSG 4326 Decimal Degrees",
                                        "# All times are in UTC", "# ", "# ------------------------"}));
    for (const std::string& l : lines)
        EXPECT_NE(l, "# Polygons");
    const std::string& preplot = lines.back();
    // The comma in the name "A,B" becomes a blank; left in, it would split the name into two
    // fields and shift every position.
    EXPECT_EQ(preplot.rfind("Preplot,A B,50.50000000,-1.25000000,", 0), 0u) << preplot;
    // Three segments meet end to end, so their six ends are four positions. "Preplot", the name
    // and four latitude and longitude pairs make ten fields, which nine commas separate.
    EXPECT_EQ(std::count(preplot.begin(), preplot.end(), ','), 2 + 2 * 4 - 1);

    // Without a projection no file at all.
    PlainModel plain;
    // This model never gets a geodetic file, so the writer has nothing to convert with; it must
    // report an error and leave no empty or partial file.
    Domain::PreplotSeisintelFileWriter noProjection(&plain.data, nullptr);
    noProjection.write(plain.root());
    EXPECT_TRUE(noProjection.hasErrors());
    EXPECT_FALSE(std::filesystem::exists(plain.root() + ".seisintel.txt"));
}
