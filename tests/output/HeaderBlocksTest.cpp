/*
 * Checks the pieces a preplot header is built from, namely line labels, statistics, comment lines,
 * polygon listings, UKOOA header fields and survey extents, and also the dithering of shot points.
 * The tests fill a PlainModel or a polygon with small round figures, ask PreplotFileWriter or
 * Commenter for the result and compare it with literal text or numbers, so column widths and
 * rounding are fixed too. A writer is given a pointer to the model's data, and some tests change
 * that data between calls and expect the next answer to follow it.
 */
#include "output/Commenter.h"
#include "output/PreplotFileWriter.h"

#include "OutputTestSupport.h"
#include "ukooa/UkooaFileBuilder.h"

#include <gtest/gtest.h>

using OutputTest::PlainModel;

namespace header_test {

// Searching with rfind from position 0 can only match at the start of the line. All matches come
// back in order, so comparing the result with a one-element vector also proves that the line
// occurs exactly once.
std::vector<std::string> startingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

}  // namespace header_test

TEST(HeaderBlocksTest, DitheringFromSeedOneIsReproducible)
{
    PlainModel m;
    m.data.project.shot_points.dither_range = 50.0;
    std::vector<double> first;
    // Each round builds its own writer, so the second must begin the same random sequence again;
    // one writer kept for both rounds would go on drawing and give other offsets.
    for (int run = 0; run < 2; ++run) {
        Domain::PreplotFileWriter writer(&m.data, nullptr);
        std::vector<double> offsets;
        for (double sp : {1001.0, 1002.0, 1003.0}) {
            double E = 100.0;
            double N = 200.0;
            // With a direction of 0 the whole dither goes into the northing and the easting stays
            // at 100, so N - 200 is the signed offset.
            writer.ditherPoint(sp, 0.0, E, N);
            EXPECT_DOUBLE_EQ(E, 100.0);
            offsets.push_back(N - 200.0);
        }
        // Draws of 97, 59 and 62 below 100: (r / 50 - 1) * 50.
        EXPECT_EQ(offsets, (std::vector<double>{47.0, 9.0, 12.0}));
        if (run == 0)
            first = offsets;
        EXPECT_EQ(offsets, first);
    }
    // A range of 0 keeps the point but still draws twice.
    m.data.project.shot_points.dither_range = 0.0;
    Domain::PreplotFileWriter writer(&m.data, nullptr);
    double E = 1.0;
    double N = 2.0;
    writer.ditherPoint(1001.0, 1.0, E, N);
    EXPECT_EQ(std::make_pair(E, N), std::make_pair(1.0, 2.0));
    // A seed that is no longer 1 shows that the generator moved on although the point did not.
    // Shots with no dither therefore use up their draws like the others.
    EXPECT_NE(writer.random().seed(), 1u);
}

TEST(HeaderBlocksTest, LabelsAffixesLogAndStatistics)
{
    PlainModel m(0);
    Domain::PreplotFileWriter writer(&m.data, nullptr);
    // The writer has no logger here, so the call just has to return without using one.
    writer.logWriting("nothing");
    // A text label is cut to twelve columns: the sixteen letters A to P end at L.
    EXPECT_EQ(writer.p190LineLabel("ABCDEFGHIJKLMNOP", 1, 2), "ABCDEFGHIJKL");
    m.data.project.general.survey_type = 2;
    // "%7.2f" of 1234.5 fills the seven columns.
    EXPECT_EQ(writer.p190LineLabel("ABC", 1234.5, 99.0), "1234.50");
    // For this survey type the label is a number, and the axis flag picks which one: the second
    // argument while it is off, the third once it is on. 99.0 takes five characters and is padded
    // to seven with two blanks.
    m.data.project.bin_grid.iaxis_inline = true;
    EXPECT_EQ(writer.p190LineLabel("ABC", 1234.5, 99.0), "  99.00");

    struct Case {
        int surveyType;
        int pos;
        bool prefix, suffix;
        std::string result;
    };
    // The name is added only on the side chosen by pos, and only if the caller allows that side:
    // pos 1 with the suffix flag gives 1001NS, while pos 1 without it leaves 1001. Survey types 4
    // and 6 keep the bare number even with both flags set.
    const std::vector<Case> cases = {{0, 1, true, true, "1001NS"}, {0, 1, true, false, "1001"},
                                     {0, 0, true, false, "NS1001"}, {0, 0, false, true, "1001"},
                                     {4, 1, true, true, "1001"},    {6, 0, true, true, "1001"}};
    m.data.project.line_name.name = "NS";
    for (const Case& c : cases) {
        m.data.project.general.survey_type = c.surveyType;
        m.data.project.line_name.pos = c.pos;
        EXPECT_EQ(writer.applyLineNameAffix("1001", c.prefix, c.suffix), c.result) << c.surveyType << c.pos;
    }

    // Statistics of a metre grid in km; labels with and without colons.
    m.data.project.general.survey_type = 0;
    // Empty lines are enough, since the average needs just their count: 123.456789 km over 2 lines
    // is 61.7283945 km.
    m.data.sailLines.resize(2);
    m.data.sailLineGridLength = 123456.789;
    m.data.sailLineEllipsoidalLength = 123460.0;
    // The first area is the perimeter and the second an exclusion, in square metres. Divided by a
    // million they are 12.5 and 0.5, and the net area is 12.5 - 0.5 = 12.
    m.data.surveyPolygonAreas = {12500000.0, 500000.0};
    const Domain::PreplotFileStatistics s = writer.formatLengthAndArea();
    EXPECT_EQ(s.lengthUnit, "km");
    EXPECT_DOUBLE_EQ(s.sailGridTotal, 123.456789);
    EXPECT_DOUBLE_EQ(s.sailGridAverage, 123.456789 / 2);
    EXPECT_EQ(s.polygonAreas, (std::vector<double>{12.5, 0.5}));
    EXPECT_DOUBLE_EQ(s.netPolygonArea, 12.0);
    PreplotPolygon ffExclusion;
    for (int k = 0; k < 3; ++k)
        ffExclusion.addNode(k, k * k);
    // The empty first polygon gets no line but keeps its place in the numbering, so the only line
    // expected below is for polygon 2.
    m.data.fullFoldExclusionPolygons = {PreplotPolygon(), ffExclusion};
    for (bool colon : {true, false}) {
        const std::vector<std::string> lines = writer.statisticsLines(35, 40, colon);
        const std::string c = colon ? ":" : "";
        EXPECT_EQ(header_test::startingWith(lines, "Number Of Sail Lines"),
                  std::vector<std::string>{Utils::pad("Number Of Sail Lines" + c, 35, false) + "2"});
        EXPECT_EQ(header_test::startingWith(lines, "Total Sail Length Grid"),
                  std::vector<std::string>{Utils::pad("Total Sail Length Grid" + c, 35, false) + "123.456789 km"});
        EXPECT_EQ(header_test::startingWith(lines, "Exclusion Polygon 1 Area"),
                  std::vector<std::string>{Utils::pad("Exclusion Polygon 1 Area" + c, 35, false) + "0.500000 sq. km"});
        EXPECT_EQ(header_test::startingWith(lines, "Full Fold Exclusion Polygon"),
                  std::vector<std::string>{Utils::pad("Full Fold Exclusion Polygon 2", 35, false)});
        // Unlike the labels above, this one keeps its colon in both rounds.
        EXPECT_EQ(header_test::startingWith(lines, "Preplot type:"),
                  std::vector<std::string>{Utils::pad("Preplot type:                      3D", 35, false)});
    }
}

TEST(HeaderBlocksTest, CommenterLineForms)
{
    // Labels are padded to 10 columns and a longer one is kept whole, which is why -3 follows its
    // label with no blank. Reals have six decimals, or three with addReal3, and halves go up, as
    // in 1.0005 to 1.001. addNumber drops the noise of 0.1 + 0.2 and prints 0.3.
    Domain::Commenter c(10, true, nullptr);
    c.addText("abc");
    c.addTextValue("Label", "text");
    c.addInteger("A very long label", -3);
    c.addReal("Real", 2.0000005, "km");
    c.addReal3("Real3", 1.0005);
    c.addNumber("Number", 0.1 + 0.2);
    PreplotPolygon polygon;
    polygon.addNode(500000.04, 5700000.05);
    c.addPolygon("Polygon", ":", polygon, true);
    EXPECT_EQ(c.lines(), (std::vector<std::string>{
                             "abc       ", "Label     text", "A very long label-3", "Real      2.000001 km",
                             "Real3     1.001", "Number    0.3", "Polygon:  ",
                             "      Easting  Northing     Latitude     Longitude",
                             "  1  500000.0 5700000.1 00 00.0000 N 000 00.0000 E"}));
    // The second argument chooses the angle format: true gives degrees and decimal minutes, false
    // degrees, minutes and seconds. Without a geodetic object the positions print as zeros, but
    // their columns stay.
    Domain::Commenter dms(0, false, nullptr);
    EXPECT_EQ(dms.columnHeader(), "      Easting  Northing       Latitude       Longitude");
    EXPECT_EQ(dms.nodeLine(12, 1.0, 2.0), " 12       1.0       2.0 00 00 00.000 N 000 00 00.000 E");
}

// With a value width, a figure that would pass it with its unit keeps
// fewer decimals, as many as fit (none when none do); a label longer than
// its width leaves the figure less room. Node lines keep their columns for
// eastings and northings a million and more below zero.
TEST(HeaderBlocksTest, CommenterFiguresFitTheirRoom)
{
    const std::string yards = "sq. British yard (Sears 1922)";  // 29 characters
    struct Case {
        std::string label;
        double x;
        std::string unit;
        std::string value;
    } cases[] = {
        {"Area:", 12.5, "sq. km", "12.500000 sq. km"},
        {"Area:", 2125000.0, yards, "2125000.00 " + yards},
        {"Area:", 2125000.04, yards, "2125000.04 " + yards},
        {"Area:", 21250000.0, yards, "21250000.0 " + yards},
        {"Area:", 2125000000.0, yards, "2125000000 " + yards},
        {"Area:", 21250000000.0, yards, "21250000000 " + yards},  // no room left: no decimals
        {"A label longer than its width:", 2125000.0, yards, "2125000 " + yards},
        {"Length:", -1898006.25, "", "-1898006.250000"},
    };
    // The value may take 40 columns. The long unit and its blank use 30 of them, leaving 10 for
    // the figure: 2125000.00 just fits, 21250000 keeps one decimal and 2125000000 none. The
    // 30-character label runs 20 past its width of 10, which takes those 20 columns from the
    // value, so its figure loses all decimals.
    Domain::Commenter c(10, true, nullptr, 40);
    for (const Case& k : cases)
        c.addReal(k.label, k.x, k.unit);
    ASSERT_EQ(c.lines().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(c.lines()[k], Utils::pad(cases[k].label, 10, false) + cases[k].value);
    // Eastings and northings have ten columns each. With one decimal the easting would fill all
    // ten and touch the vertex number, and the northing would need eleven, so both are printed as
    // whole metres.
    EXPECT_EQ(c.nodeLine(1, -1898006.25, -10000000.04), "  1  -1898006 -10000000 00 00.0000 N 000 00.0000 E");
}

// A header lists at most MAX_LISTED_VERTICES vertices of a polygon and says
// how many it left out; a polygon of that many is listed whole.
TEST(HeaderBlocksTest, PolygonListingsAreBoundedAndSayWhatTheyLeftOut)
{
    // The counts are the limit itself, one past it, where a single vertex is left out, and one far
    // beyond it.
    for (const std::size_t count :
         {Domain::MAX_LISTED_VERTICES, Domain::MAX_LISTED_VERTICES + 1, std::size_t{200000}}) {
        SCOPED_TRACE(count);
        PreplotPolygon polygon;
        for (std::size_t i = 0; i < count; ++i)
            polygon.addNode(500000.0 + static_cast<double>(i), 5700000.0);
        Domain::Commenter c(0, true, nullptr);
        c.addPolygon("Polygon", "", polygon, false);
        const std::vector<std::string>& lines = c.lines();
        const std::size_t listed = std::min(count, Domain::MAX_LISTED_VERTICES);
        // Two lines come before the vertices, the label and the column header, so the last listed
        // vertex is at index 1 + listed. The closing note is there only if something was left out.
        ASSERT_EQ(lines.size(), 2 + listed + (count > listed ? 1 : 0));
        EXPECT_EQ(lines[1 + listed].rfind(std::to_string(listed) + "  5", 0), 0u) << lines[1 + listed];
        if (count > listed) {
            EXPECT_EQ(lines.back(), "... " + std::to_string(count - listed) + " more vertices not listed (" +
                                        std::to_string(count) + " in all)");
        }
    }
}

TEST(HeaderBlocksTest, UkooaHeaderDataAndComments)
{
    PlainModel m;
    MarvolenProject& p = m.data.project;
    p.vessel.id = 7;
    p.vessel.sources = {{1, -25.0, 10.0}, {2, 25.0, 10.0}};
    p.vessel.streamers.clear();
    // The first streamer has no channels, to show that its description then leaves out the channel
    // count. Ten streamers are needed to get past the single digits.
    for (int k = 0; k < 10; ++k)
        p.vessel.streamers.push_back({k + 1, k == 0 ? 0 : 480, 0.0, -100.0});
    // A start date of 0 means that no date is set, and the header shows it as empty text.
    p.info.start_date = 0.0;
    p.info.survey_area = "North\nSea";
    p.info.header_client_comment = {"one\r\ntwo", "three"};
    p.line_name.name = "NS";
    p.line_name.pos = 0;
    Domain::PreplotFileWriter writer(&m.data, nullptr);
    const Domain::UkooaHeader h = writer.ukooaHeader("Source Centre");
    EXPECT_EQ(h.surveyName, "survey");
    EXPECT_EQ(h.surveyArea, "North Sea");
    EXPECT_EQ(h.surveyDate, "");
    EXPECT_EQ(h.tapeDateLabel, "PREPLOT ISSUE DATE");
    EXPECT_EQ(h.linePrefix, "NS");
    EXPECT_EQ(h.coordinateLocation, "Source Centre");
    ASSERT_EQ(h.vessels.size(), 1u);
    const Domain::UkooaVesselDetails& v = h.vessels[0];
    EXPECT_EQ(v.details.description, "Vessel 7");
    EXPECT_EQ(v.details.codes[0], "7");
    ASSERT_EQ(v.sources.size(), 2u);
    EXPECT_EQ(v.sources[1].description, "Source 2");
    EXPECT_EQ(v.sources[1].codes[1], "2");
    ASSERT_EQ(v.streamers.size(), 10u);
    EXPECT_EQ(v.streamers[0].description, "Streamer 1");
    EXPECT_EQ(v.streamers[1].description, "Streamer 2  480 ch");
    EXPECT_EQ(v.streamers[8].codes[2], "9");
    // The number has one character in these codes, so streamer 10 becomes A. Its offset label
    // below uses the same letter.
    EXPECT_EQ(v.streamers[9].codes[2], "A");
    // The 2 sources come first and the 10 streamers after them, so index 1 is source 2 and index
    // 11 the tenth streamer.
    ASSERT_EQ(h.offsets.size(), 12u);
    EXPECT_EQ(h.offsets[1].label, "OFFSET SYSTEM TO SOURCE 2");
    EXPECT_EQ(h.offsets[11].label, "OFFSET SYSTEM TO STREAMER A");
    EXPECT_EQ(h.offsets[11].fromNumber, 7);
    EXPECT_EQ(h.offsets[11].toNumber, 2);
    EXPECT_DOUBLE_EQ(h.offsets[11].secondOffset, -100.0);
    EXPECT_EQ(h.geodetics.heightUnitName, "METRES");
    // Comments: one line per line break, wrapped to the two widths.
    const std::vector<std::string> comments = writer.projectCommentLines(3, 5);
    // A carriage return with its line feed counts as one break, so the two comments give three
    // lines: one, two and three.
    ASSERT_EQ(comments.size(), 3u);
    EXPECT_EQ(comments[0].substr(0, 3), "one");
    EXPECT_EQ(comments[1].substr(0, 3), "two");
    EXPECT_EQ(writer.numberedParameterComments().back(), Utils::pad("15 Sequence Repeat", 24, false) + " 2");
}

TEST(HeaderBlocksTest, SurveyExtentsReachHalfAStreamerPastTheLineEnds)
{
    PlainModel m(1);
    m.data.project.vessel.streamers = {{1, 240, 0.0, 0.0}};
    m.data.project.vessel.rx_interval = 12.5;  // 3000 m: 1500 past each end
    m.data.surveyPolygon.addNode(poly_node_struct(1000.0, 2000.0));
    // The line runs north from (5000, 5000) to (5000, 6000), then east to (6000, 6000). Each end
    // is extended along its own leg: the last reaches 6000 + 1500 = 7500 east and adds nothing to
    // the north, so nMax stays 6000. The start reaches back to 3500 north, which the polygon's
    // single node at (1000, 2000) already passes.
    m.data.sailLines = {OutputTest::line(1, "L1", {OutputTest::segment(1, 2, 5000, 5000, 5000, 6000),
                                                   OutputTest::segment(2, 3, 5000, 6000, 6000, 6000)})};
    Domain::PreplotFileWriter writer(&m.data, nullptr);
    const Domain::PreplotFileExtents x = writer.surveyExtents();
    EXPECT_DOUBLE_EQ(x.eMin, 1000.0);
    EXPECT_DOUBLE_EQ(x.eMax, 7500.0);
    EXPECT_DOUBLE_EQ(x.nMin, 2000.0);
    EXPECT_DOUBLE_EQ(x.nMax, 6000.0);
    EXPECT_DOUBLE_EQ(x.latMax, 0.0) << "no geodesy: nothing converted";
}
