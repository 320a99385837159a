/*
 * Checks the text that PreplotReport prints, line by line and often column by column, against
 * strings written out by hand. Each report is built on the address of a PlainModel's data, so a
 * test can change the model afterwards and see the change in the next section it writes. Tests
 * that pass false to the constructor call the section writers or text helpers themselves, while
 * those that leave it out read polygonLines and resultLines straight after construction. Line
 * lists are reused between calls and cleared first, so that no earlier line can decide a later
 * check.
 */
#include "output/PreplotReport.h"

#include "OutputTestSupport.h"
#include "obn/OBNModuleData.h"

#include <gtest/gtest.h>

#include <numbers>

using Domain::PreplotReport;
using OutputTest::PlainModel;

namespace report_test {

constexpr double RADIANS = std::numbers::pi / 180.0;

// Expected form of a label and value line: the label stands left in 35 characters and the value
// follows at once, with any unit already part of the value.
std::string labelled(const std::string& label, const std::string& value)
{
    return Utils::pad(label, 35, false) + value;
}

// Compares whole lines, so a wrong blank, decimal or unit fails as surely as a missing line.
bool contains(const PreplotReport::Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind from position 0 can match only at the very start, so "Radius:" does not match "Minimum
// radius:". Used mostly to show that a label is absent, whatever its value would be.
bool anyStartsWith(const PreplotReport::Lines& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Builds one segment per azimuth, each 4 SP numbers long and starting at the SP where the previous
// one ended: three azimuths give 1001-1005, 1005-1009 and 1009-1013. The tests below rely on those
// numbers for their SP columns and end rows.
PreplotLine lineOfAzimuths(const std::vector<double>& degrees)
{
    PreplotLine line;
    line.name = "L1";
    double fsp = 1001;
    for (double az : degrees) {
        PreplotLineSegment s = OutputTest::segment(fsp, fsp + 4, 0, 0, 100, 100);
        // Set apart from the segment's coordinates and not brought into 0 to 360, so values such
        // as -90 reach the report as given.
        s.grid_az = az * RADIANS;
        line.segments.push_back(s);
        fsp += 4;
    }
    return line;
}

}  // namespace report_test

TEST(PreplotReportTest, LineForms)
{
    PreplotReport::Lines lines;
    // An empty value leaves the bare label, without trailing blanks.
    PreplotReport::addLine(lines, "Label:", "");
    PreplotReport::addLine(lines, "Label:", "v");
    // At 36 characters the label is longer than its column: it is neither cut nor parted from the
    // value by a blank.
    PreplotReport::addLine(lines, std::string(36, 'x'), "v");
    PreplotReport::addInteger(lines, "N:", -4);
    PreplotReport::addReal(lines, "R:", 2.5, 3, "km");
    PreplotReport::addCodeName(lines, "CRS:", 23031, "ED50 / UTM zone 31N");
    // Unlike 23031 above, code 100000 is not printed: only the name appears.
    PreplotReport::addCodeName(lines, "CRS:", 100000, "My CRS");
    EXPECT_EQ(lines, (PreplotReport::Lines{"Label:", report_test::labelled("Label:", "v"), std::string(36, 'x') + "v",
                                           report_test::labelled("N:", "-4"), report_test::labelled("R:", "2.500km"),
                                           report_test::labelled("CRS:", "23031 ED50 / UTM zone 31N"),
                                           report_test::labelled("CRS:", "My CRS")}));
    // Angles are in decimal degrees, negative for south or west. The longitude flag selects E or W
    // and three-digit degrees, and signs adds the degree, minute and second marks.
    struct Case {
        double degrees;
        bool longitude, signs;
        std::string text;
    };
    // The third case tests the carry: 59.9996 seconds round to 60.000, which must read as 35'
    // 00.000" and not as 34' 60.000".
    const std::vector<Case> cases = {
        {51 + 30 / 60.0 + 26.1234 / 3600, false, true, "51\u00B0 30' 26.123\" N"},
        {-(12 + 34 / 60.0 + 56.7896 / 3600), false, true, "12\u00B0 34' 56.790\" S"},
        {-(12 + 34 / 60.0 + 59.9996 / 3600), false, true, "12\u00B0 35' 00.000\" S"},
        {51 + 30 / 60.0 + 26.1234 / 3600, false, false, "51 30 26.123 N"},
        {-1.25, true, false, "001 15 00.000 W"},
        {3.0, true, true, "003\u00B0 00' 00.000\" E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreplotReport::dmsText(c.degrees * report_test::RADIANS, c.longitude, c.signs), c.text) << c.degrees;
}

TEST(PreplotReportTest, GeophysicalAndParameterSections)
{
    {
        PlainModel m(1);
        m.data.project.vessel.sources = {{1, 0, 0}};
        PreplotReport report(&m.data, false);
        PreplotReport::Lines lines;
        report.writeGeophysicalSection(lines);
        // The whole section is compared, so with a single source and no streamers any line beyond
        // the count would fail.
        EXPECT_EQ(lines, PreplotReport::Lines{report_test::labelled("Number of sources:", "1")});
        // A line survey with SP numbers from the line file: the increment only.
        m.data.project.geometry.use_fsp_from_line_file = true;
        lines.clear();
        report.writePreplotParametersSection(lines, true);
        EXPECT_FALSE(report_test::anyStartsWith(lines, "First SP number:"));
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("SP number increment:", "1.000")));
    }
    {
        PlainModel m(0);
        m.data.project.vessel.streamers = {{1, 0, 0, 0}, {2, 0, 0, 0}};
        m.data.project.vessel.streamer_sep = 100.0;
        m.data.project.bin_grid.bin_len = 12.5;
        m.data.project.bin_grid.bin_wid = 25.0;
        m.data.project.survey_offset.apply_to_exclusion_polygon = true;
        PreplotReport report(&m.data, false);
        PreplotReport::Lines lines;
        report.writeGeophysicalSection(lines);
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Streamer separation:", "100.000000")));
        for (bool inline_ : {true, false}) {
            m.data.project.bin_grid.iaxis_inline = inline_;
            lines.clear();
            report.writePreplotParametersSection(lines, false);
            EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Bin width I:", inline_ ? "12.500000" : "25.000000")));
            EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Bin width J:", inline_ ? "25.000000" : "12.500000")));
        }
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Survey offset:", "Applied to exclusion polygons")));
        // Without a bin grid operation: the definition's defaults.
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Bin grid orientation J axis:", "0.000000 deg")));
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("Bin grid origin latitude:", "00 00 00.000 N")));
        EXPECT_TRUE(report_test::contains(lines, report_test::labelled("SP number at grid origin:", "1001.000")));
        m.data.project.survey_offset.apply_to_exclusion_polygon = false;
        m.data.project.general.survey_type = 2;
        lines.clear();
        report.writePreplotParametersSection(lines, false);
        EXPECT_FALSE(report_test::anyStartsWith(lines, "Survey offset"));
        // The prefix covers both "SP number increment:" and "SP number at grid origin:".
        EXPECT_FALSE(report_test::anyStartsWith(lines, "SP number"));
    }
    // Entries in present are complete lines; those in absent are only label starts.
    struct Curved {
        int type;
        std::vector<std::string> present, absent;
    };
    const std::vector<Curved> curved = {
        {4, {report_test::labelled("Direction centre to SOL:", "45.000000 deg"), report_test::labelled("Minimum radius:", "0.000000")}, {"Radius:"}},
        {5, {report_test::labelled("Line direction:", "Clockwise")}, {"Minimum radius:", "Line spacing:"}},
        {6, {report_test::labelled("Radius:", "0.000000"), report_test::labelled("Coil spacing:", "0.000000")}, {"Minimum radius:"}},
    };
    for (const Curved& c : curved) {
        PlainModel m(c.type);
        // Held in degrees and printed unconverted as 45.000000, unlike the segment azimuths, which
        // are in radians.
        m.data.project.geometry.spiral_azimuth = 45.0;
        PreplotReport report(&m.data, false);
        PreplotReport::Lines lines;
        report.writePreplotParametersSection(lines, true);
        for (const std::string& line : c.present)
            EXPECT_TRUE(report_test::contains(lines, line)) << c.type << " " << line;
        for (const std::string& label : c.absent)
            EXPECT_FALSE(report_test::anyStartsWith(lines, label)) << c.type << " " << label;
    }
}

TEST(PreplotReportTest, PolygonsAndResults)
{
    {
        PlainModel m(1);
        m.data.sailLines.resize(1);
        // In metres; the report divides by 1000 for the km it prints.
        m.data.sailLineGridLength = 123456.789;
        PreplotReport report(&m.data);
        EXPECT_TRUE(report.polygonLines().empty());
        const PreplotReport::Lines& results = report.resultLines();
        // Stops the test here if the list is too short, before the fixed indexes below are read.
        ASSERT_GE(results.size(), 3u);
        EXPECT_EQ(results[0], "");
        EXPECT_EQ(results[1], report_test::labelled("Number of sail lines:", "1"));
        EXPECT_EQ(results[2], report_test::labelled("Total sail length grid:", "123.456789km"));
        EXPECT_EQ(results.back(), "(Line lengths do not include runouts)");
    }
    {
        PlainModel m(0);
        m.data.surveyPolygon.addNode(1000.0, 2000.0);
        m.data.surveyPolygon.addNode(1500.0, 2000.0);
        m.data.surveyPolygonAreas = {12500000.0};
        // Square metres, the outer area first and then the exclusions, so index 2 is "Exclusion
        // Polygon 2". The net area starts from this list and not from the survey polygon's 12.5:
        // 10 - 1 - 0.5 = 8.5 sq. km.
        m.data.fullFoldAreas = {10000000.0, 1000000.0, 500000.0};
        PreplotReport report(&m.data);
        const PreplotReport::Lines& polygons = report.polygonLines();
        ASSERT_GE(polygons.size(), 9u);
        EXPECT_EQ(polygons[0].size(), 81u);
        EXPECT_EQ(polygons[2], "Polygon (original):");
        EXPECT_EQ(polygons[3], "     1     1000.000     2000.000  00 00.0000 N    000 00.0000 E     0.00     0.00");
        EXPECT_EQ(polygons[7], polygons[3]) << "the same nodes when the second list is empty";
        const PreplotReport::Lines& results = report.resultLines();
        EXPECT_TRUE(report_test::contains(results, report_test::labelled("Survey Polygon:", "12.500000 sq. km")));
        EXPECT_TRUE(report_test::contains(results, report_test::labelled("Exclusion Polygon 2:", "0.500000 sq. km")));
        EXPECT_TRUE(report_test::contains(results, report_test::labelled("Net Polygon Area:", "8.500000 sq. km")));
        EXPECT_TRUE(report_test::contains(results, report_test::labelled("Number of CMP lines:", "0")));
        EXPECT_TRUE(report_test::anyStartsWith(results, "Total CMP length ellip:"));
        // With no CMP lines the count and total are still printed, but the average is left out.
        EXPECT_FALSE(report_test::anyStartsWith(results, "Average CMP"));
        EXPECT_TRUE(report_test::anyStartsWith(results, "Corner "));
    }
    // A single receiver polygon is headed without a number, while several are numbered from their
    // position. Each heading is checked for presence in one round and absence in the other.
    for (std::size_t receivers : {1u, 3u}) {
        PlainModel m(2);
        m.data.obnData->receiverPerimeters.resize(receivers);
        PreplotReport report(&m.data);
        const PreplotReport::Lines& polygons = report.polygonLines();
        EXPECT_EQ(report_test::contains(polygons, "Receiver Polygon (original):"), receivers == 1);
        EXPECT_EQ(report_test::contains(polygons, "Receiver Polygon 3 (adjusted):"), receivers == 3);
    }
}

TEST(PreplotReportTest, LineLists)
{
    PlainModel m(1);
    PreplotReport report(&m.data, false);
    // Grid azimuths 350, 10, 5 degrees: changes 20 and -5 across north.
    std::vector<PreplotLine> lines = {report_test::lineOfAzimuths({350, 10, 5}), PreplotLine(),
                                      report_test::lineOfAzimuths({-90})};
    PreplotReport::Lines list;
    report.writeLineList(lines, list, false);
    // The heading, then three segments and an end row, then one segment and an end row. The line
    // without segments adds no row.
    ASSERT_EQ(list.size(), 1u + 4u + 2u);
    EXPECT_EQ(list[0].substr(0, 40), " Seq Name                  SP N_SPs   Ea");
    // Seq right in 4, name left in 12, SP right in 11, N_SPs right in 5.
    EXPECT_EQ(list[1].substr(0, 36), "   1 " + Utils::pad("L1", 12, false) + "        1001     5 ");
    // The azimuth change fills the last 9 characters of a row, and a first segment has no
    // predecessor to differ from.
    EXPECT_EQ(list[1].size(), list[0].size() - 9) << "the first segment has no azimuth change";
    EXPECT_EQ(list[2].substr(list[2].size() - 8), "  20.000");
    EXPECT_EQ(list[3].substr(list[3].size() - 8), "  -5.000");
    // The end row leaves sequence and name blank and puts the last SP, 1001 + 3 * 4 = 1013, under
    // the SP column.
    EXPECT_EQ(list[4].substr(0, 29), "                         1013");
    // The empty line keeps its number; -90 degrees reads 270, the line
    // itself left as it was.
    EXPECT_EQ(list[5].substr(0, 4), "   3");
    EXPECT_NE(list[5].find(" 270.000 "), std::string::npos);
    EXPECT_DOUBLE_EQ(lines[2].segments[0].grid_az, -0.5 * std::numbers::pi);
    m.data.project.shot_points.ndp = 1;
    list.clear();
    report.writeLineList(lines, list, false);
    // One decimal widens the number to the left; the column keeps its right edge.
    EXPECT_EQ(list[1].substr(17, 12), "      1001.0");

    // 3D Segmented: segment rows, the end row and two summary rows.
    PlainModel segmented(3);
    PreplotReport segmentedReport(&segmented.data, false);
    std::vector<PreplotLine> four = {report_test::lineOfAzimuths({0, 10, 20, 30})};
    list.clear();
    segmentedReport.writeLineList(four, list, false);
    ASSERT_EQ(list.size(), 1u + 4u + 1u + 2u);
    EXPECT_EQ(list[6], std::string(18, ' ') + "       1001 ");
    // Total length of the four segments, each running 100 by 100: 4 * 141.42 = 565.7.
    EXPECT_NE(list[7].find("   565.7"), std::string::npos) << list[7];
    list.clear();
    std::vector<PreplotLine> none = {PreplotLine()};
    segmentedReport.writeLineList(none, list, false);
    // A line without segments gets no summary rows either, which leaves just the heading.
    EXPECT_EQ(list.size(), 1u);
}

// Azimuths, grid and geodetic forward and back, are rounded to the 3
// decimals printed before they are brought into [0, 360): a north-going
// line whose azimuth is a hair below 360 (or below 0) reads 0.000.
TEST(PreplotReportTest, AzimuthsReadBetween0And360AfterRounding)
{
    struct Case {
        double degrees;
        const char* text;
    };
    // Order matters here: bringing -1e-10 into range first would give 359.9999999999, which then
    // prints as 360.000. Rounded first it is 0. Likewise 359.9996 rounds to 360.000 and wraps to
    // 0.000, while -0.0006 rounds to -0.001 and wraps to 359.999.
    const Case cases[] = {{-1e-10, "   0.000"}, {360.0 - 1e-9, "   0.000"}, {359.9996, "   0.000"},
                          {359.9994, " 359.999"}, {0.0004, "   0.000"},        {-0.0006, " 359.999"},
                          {90.0, "  90.000"}};
    PlainModel m(1);
    PreplotReport report(&m.data, false);
    for (const Case& c : cases) {
        std::vector<PreplotLine> lines = {report_test::lineOfAzimuths({c.degrees})};
        PreplotLineSegment& s = lines[0].segments[0];
        // All three azimuths share one value, so a single expected text serves the three columns.
        s.for_az = s.back_az = s.grid_az;
        PreplotReport::Lines list;
        report.writeLineList(lines, list, false);
        ASSERT_EQ(list.size(), 3u);
        // Values are right-aligned under their heading, so the 8 characters ending where "Grid Az"
        // ends are the grid azimuth.
        const std::size_t end = list[0].find("Grid Az") + 7;
        EXPECT_EQ(list[1].substr(end - 8, 8), c.text) << c.degrees;
        // The row ends with the forward and the back azimuth.
        const std::string& row = list[1];
        // Keeps the subtraction below from wrapping round, as sizes are unsigned. The 18
        // characters are two azimuths of 8, each after a blank; no azimuth change follows them on
        // a first segment.
        ASSERT_GE(row.size(), 18u);
        EXPECT_EQ(row.substr(row.size() - 18), std::string(" ") + c.text + " " + c.text) << c.degrees;
    }
}

// Degrees and minutes are rounded once, to the 4 decimals of a minute
// printed, and 60 minutes carry into the degrees.
TEST(PreplotReportTest, DegreeMinuteTextsRoundOnceAndCarry)
{
    struct Case {
        int degrees;
        // The sign sits on the minutes because an integer 0 in degrees could not carry it.
        double minutes;  // negative: south or west
        const char* latitude;
        const char* longitude;
    };
    // Several values expose rounding in two steps: 8.88284996 taken first to 8.88285 could end as
    // 8.8829, but rounded once it is 8.8828. The cases near 60 minutes must carry, so 54 59.99996
    // becomes 55 00.0000.
    const Case cases[] = {
        {54, 8.88284996, "54 08.8828N", "054 08.8828E"},
        {54, 59.99996, "55 00.0000N", "055 00.0000E"},
        {3, 0.000049, "03 00.0000N", "003 00.0000E"},
        {12, -30.123449, "12 30.1234S", "012 30.1234W"},
        {0, 59.99995, "01 00.0000N", "001 00.0000E"},
    };
    PlainModel m(1);
    m.data.project.output.dmm = true;
    PreplotReport report(&m.data, false);
    for (const Case& c : cases) {
        const double sign = c.minutes < 0.0 ? -1.0 : 1.0;
        // The sign is applied to the whole sum, so degrees and minutes point the same way: -(12 +
        // 30.123449 / 60).
        const double radians = sign * (c.degrees + std::fabs(c.minutes) / 60.0) * report_test::RADIANS;
        // The same angle goes in as latitude and longitude, which tests two-digit and three-digit
        // degrees together.
        EXPECT_EQ(report.latLonText(radians, radians), std::string("  ") + c.latitude + "   " + c.longitude)
            << c.degrees << " " << c.minutes;
    }
}
