/*
 * Checks the fixed columns of the SPS lines a builder writes, in both revisions: kind 1 is the
 * 1990 layout and kind 2 is SPS 2.1. Each test fills a record, header or geodetics, passes it to
 * the builder inside a BuilderFile and compares the lines read back with literal text or with a
 * line put together from field helpers. Builder parameters choose the form of a data record:
 * preplot, full, extended or time. A number wider than its columns first loses decimals; if it is
 * still too wide, it is left blank and the builder reports it.
 */
#include "UkooaTestSupport.h"

#include "foundation/StringUtils.h"
#include "ukooa/SPSFileBuilder.h"

#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Domain::UkooaDataRecord;
using Domain::UkooaFileBuilderParms;
using UkooaTest::BuilderFile;
using UkooaTest::columns;
using UkooaTest::fieldText;

// Returns the text from column 33 of the first line with this id. The id is filled to four
// columns, so "H02" does not match an H021 line; it may have at most four characters, since 4 -
// id.size() is unsigned and would wrap.
std::string valueOf(const std::vector<std::string>& lines, const std::string& id)
{
    for (const std::string& line : lines)
        if (line.compare(0, 4, id + std::string(4 - id.size(), ' ')) == 0)
            return line.substr(32);
    return "<missing>";
}

bool hasRecord(const std::vector<std::string>& lines, const std::string& id)
{
    return valueOf(lines, id) != "<missing>";
}

TEST(SPSFileBuilder, GeneralBlock)
{
    for (int kind : {1, 2}) {
        BuilderFile file(kind);
        Domain::UkooaHeader h;
        h.surveyArea = "Area 51   ";
        h.lineSequenceNumber = 42;
        file.builder().writeGeneralRecords(h);
        file.builder().writeLabelledRecord("Line prefix", "ABC");
        const auto lines = file.lines();
        // Values fill columns 33 to 80: 34 characters and 14 blanks for kind 1, 8 and 40 for kind
        // 2, 48 in both.
        if (kind == 1)
            EXPECT_EQ(valueOf(lines, "H00"), "SPS001,01.10.90(Shell EP 90-2935);" + std::string(14, ' '));
        else
            EXPECT_EQ(valueOf(lines, "H00"), "SPS 2.1;" + std::string(40, ' '));
        EXPECT_EQ(hasRecord(lines, "H023"), kind == 2);
        if (kind == 2) {
            EXPECT_EQ(valueOf(lines, "H023").substr(0, 6), "   42 ");
        }
        // The trailing blanks of the area name go before the semicolon is added.
        EXPECT_EQ(valueOf(lines, "H01").substr(0, 9), "Area 51; ");
        EXPECT_EQ(valueOf(lines, "H021").substr(0, 32), "Tuesday 05 March 2024 - 02:15pm;");
        // Not filled in, H09 becomes "None;", while H11 and H03 are a semicolon alone.
        EXPECT_EQ(valueOf(lines, "H09").substr(0, 6), "None; ");
        EXPECT_EQ(valueOf(lines, "H11"), ";" + std::string(47, ' '));
        EXPECT_EQ(valueOf(lines, "H03"), ";" + std::string(47, ' '));
        EXPECT_EQ(columns(lines.back(), 1, 36), "H26 Line prefix                 ABC ");
        for (const std::string& line : lines)
            EXPECT_EQ(line.size(), 80u);
    }
}

TEST(SPSFileBuilder, PreplotRecords)
{
    UkooaFileBuilderParms parms;
    parms.preplotPoints = true;
    parms.coordinatePrecision = 1;
    UkooaDataRecord r;
    r.recordType = 'R';
    r.lineName = "1001";
    // SPS 2.1 has two decimals and writes 2001.50; the 1990 layout has none and rounds to 2002.
    r.pointNumber = 2001.5;
    // The preplot lines carry index 1 although the record holds 3, as the 1 before G1 below shows;
    // full records write the index itself.
    r.pointIndex = 3;
    r.pointCode = {'G', '1'};
    r.easting = 334000.25;
    r.northing = 6234567.75;
    r.hasSeismicDatum = true;
    r.seismicDatum = 12;

    BuilderFile sps21(2, parms);
    sps21.builder().writeDataRecord(r);
    r.hasSeismicDatum = false;
    sps21.builder().writeDataRecord(r);
    const auto lines21 = sps21.lines();
    // Ten columns for the name, ten for the point number, three for the index, two for the code;
    // the datum is in 35 to 38, the easting in 47 to 55 and the northing in 56 to 65. The rest
    // stays blank, as the preplot form writes no elevation or time.
    EXPECT_EQ(lines21[0], "R1001      " "   2001.50" "  1G1" + std::string(8, ' ') + "  12" + std::string(8, ' ') +
                             " 334000.3 6234567.8" + std::string(15, ' '));
    EXPECT_EQ(columns(lines21[0], 2, 5), "1001");
    EXPECT_EQ(columns(lines21[0], 24, 24), "1");
    EXPECT_EQ(columns(lines21[1], 35, 38), "    ");

    BuilderFile sps1990(1, parms);
    r.hasSeismicDatum = true;
    sps1990.builder().writeDataRecord(r);
    const auto lines1990 = sps1990.lines();
    EXPECT_EQ(columns(lines1990[0], 2, 17), "1001            ");
    EXPECT_EQ(columns(lines1990[0], 18, 25), "    2002");
    // The name is six columns wider and the number and index together four narrower, so the code
    // and the datum sit two columns further right than in SPS 2.1. The gap after the datum is two
    // shorter, and the coordinates start at 47 in both.
    EXPECT_EQ(columns(lines1990[0], 26, 28), "1G1");
    EXPECT_EQ(columns(lines1990[0], 37, 40), "  12");
    EXPECT_EQ(columns(lines1990[0], 47, 65), " 334000.3 6234567.8");
    EXPECT_EQ(columns(lines1990[0], 66, 80), std::string(15, ' '));
}

// Preplot records of many values give the layout's texts field by field,
// in both revisions and both coordinate forms: names up to the column
// width, past it and past 16 characters, with and without a datum (up to
// four characters and wider), point numbers and grid values on ties,
// negative (a million and more below zero too), -0 and too wide for their
// columns at their decimals or without.
TEST(SPSFileBuilder, PreplotRecordsMatchTheFieldTexts)
{
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> grid(-2e7, 2e7);
    std::uniform_int_distribution<int> number(-2000, 200000);
    const std::vector<std::string> names = {"1001", "", "LINE012345", "LINE0123456789", "LINE01234567890123"};
    const std::vector<double> values = {0.0,        -0.0,       0.05,         -0.05,      0.25,        999999.95,
                                        9999999.95, 1e9,        -123456.75,   -1898006.25, -999999.96, -99999999.4,
                                        -1e9};
    const std::vector<int> datums = {0, 12, -999, 9999, -1000, 10000};
    for (int kind : {1, 2})
        for (bool wholeMetres : {false, true}) {
            UkooaFileBuilderParms parms;
            parms.preplotPoints = true;
            parms.wholeMetreCoordinates = wholeMetres;
            BuilderFile file(kind, parms);
            std::vector<std::string> expected;
            for (int k = 0; k < 3000; ++k) {
                UkooaDataRecord r;
                r.recordType = k % 2 ? 'S' : 'R';
                r.lineName = names[static_cast<std::size_t>(k) % names.size()];
                const std::size_t v = values.size();
                // The first 13 records take the listed values, the northing reading the list
                // backwards: record 0 pairs 0.0 with -1e9. Later records are random, with point
                // numbers in eighths so that ties occur at two decimals, as in 0.125.
                const bool listed = k < static_cast<int>(v);
                r.pointNumber = listed ? values[static_cast<std::size_t>(k)] * 10 : number(random) / 8.0;
                r.pointCode = {'G', static_cast<char>('0' + k % 10)};
                r.hasSeismicDatum = k % 3 != 0;
                r.seismicDatum = datums[static_cast<std::size_t>(k) % datums.size()];
                r.easting = listed ? values[static_cast<std::size_t>(k)] : grid(random);
                r.northing = listed ? values[v - 1 - static_cast<std::size_t>(k)] : grid(random) + 0.05;
                file.builder().writeDataRecord(r);
                const bool sps21 = kind == 2;
                const int decimals = wholeMetres ? 0 : 1;
                // -999 and 9999 are the limits of four characters; -1000 and 10000 need five, and
                // the datum stays blank.
                const bool datumFits = r.seismicDatum >= -999 && r.seismicDatum <= 9999;
                const std::string datum =
                    r.hasSeismicDatum && datumFits ? Utils::integerText(r.seismicDatum, 4) : "    ";
                const std::string line = r.recordType + Utils::pad(r.lineName, sps21 ? 10 : 16, false) +
                                         fieldText(r.pointNumber, sps21 ? 10 : 8, sps21 ? 2 : 0) +
                                         (sps21 ? "  1" : "1") + r.pointCode[0] + r.pointCode[1] + "        " +
                                         datum + (sps21 ? "        " : "      ") +
                                         fieldText(r.easting, 9, decimals) + fieldText(r.northing, 10, decimals);
                expected.push_back(Utils::fitText(line, 80));
            }
            const auto lines = file.lines();
            ASSERT_EQ(lines.size(), expected.size());
            for (std::size_t k = 0; k < lines.size(); ++k)
                ASSERT_EQ(lines[k], expected[k]) << kind << " " << wholeMetres << " " << k;
        }
}

// One preplot record written again and again as the writer reuses it, its
// name changed in place (the same length, one not ASCII, one wider than
// the SPS 2.1 columns, and back): every line has its own record's name.
TEST(SPSFileBuilder, AReusedRecordTakesEachChangeOfItsName)
{
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        UkooaFileBuilderParms parms;
        parms.preplotPoints = true;
        BuilderFile file(kind, parms);
        UkooaDataRecord r;
        r.recordType = 'S';
        r.lineName = "1001";
        r.pointCode = {'E', '1'};
        r.easting = 500000.0;
        r.northing = 6000000.0;
        const std::vector<std::string> names = {"1001",        "1002", "100\xC3\x89", "1002", "LINE0123456789",
                                                "LINE0123456780", "1002"};
        std::vector<std::string> expected;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Names of equal size are copied into the string's own buffer: neither address nor
            // length changes, so a builder that spotted a new name by those would write the old
            // one again. "1001" to "1002" goes this way; the name with É has five bytes and is
            // assigned.
            if (names[k].size() == r.lineName.size())
                std::copy(names[k].begin(), names[k].end(), r.lineName.begin());
            else
                r.lineName = names[k];
            r.pointNumber = 2001 + static_cast<double>(k);
            file.builder().writeDataRecord(r);
            const bool sps21 = kind == 2;
            const std::string line = r.recordType + Utils::pad(r.lineName, sps21 ? 10 : 16, false) +
                                     Utils::formatFixedWidth(r.pointNumber, sps21 ? 10 : 8, sps21 ? 2 : 0) +
                                     (sps21 ? "  1" : "1") + "E1" + std::string(12, ' ') +
                                     (sps21 ? "        " : "      ") + " 500000.0 6000000.0";
            // Fitted to 80 while É is still counted as a character, then converted, as the file
            // holds the code page's single byte.
            expected.push_back(Utils::toAnsi(Utils::fitText(line, 80)));
        }
        EXPECT_EQ(file.lines(), expected);
    }
}

TEST(SPSFileBuilder, FullRecords)
{
    UkooaDataRecord r;
    r.recordType = 'S';
    r.lineName = "1001";
    r.pointNumber = 2001;
    r.pointIndex = 2;
    r.pointCode = {'E', '1'};
    r.pointDepth = 5.5;
    r.seismicDatum = 3;
    r.waterDepth = 12345.6;
    r.easting = 334000.0;
    r.northing = 6234567.0;
    r.elevation = -7.25;
    r.dayOfYear = 65;
    r.hour = 14;
    r.minute = 15;
    r.second = 12;
    r.seconds = 12.25;

    BuilderFile sps21(2);
    sps21.builder().writeDataRecord(r);
    const std::string line = sps21.lines()[0];
    // Here the name is right-aligned in columns 2 to 11, unlike in the preplot form and in the
    // 1990 layout, which keep it on the left.
    EXPECT_EQ(columns(line, 1, 11), "S      1001");
    EXPECT_EQ(columns(line, 12, 21), "   2001.00");
    EXPECT_EQ(columns(line, 22, 26), "  2E1");
    EXPECT_EQ(columns(line, 27, 30), "    ");
    EXPECT_EQ(columns(line, 31, 34), " 5.5");
    // A full record writes the datum without hasSeismicDatum being set.
    EXPECT_EQ(columns(line, 35, 40), "   3  ");
    // Six columns: 12345.6 drops its decimal and rounds to 12346.
    EXPECT_EQ(columns(line, 41, 46), " 12346");
    EXPECT_EQ(columns(line, 47, 65), " 334000.0 6234567.0");
    // -7.25 is a tie and gives -7.2, just as 334000.25 gives 334000.3 in the preplot test: both go
    // up.
    EXPECT_EQ(columns(line, 66, 71), "  -7.2");
    EXPECT_EQ(columns(line, 72, 80), "065141512");

    BuilderFile sps1990(1);
    sps1990.builder().writeDataRecord(r);
    const std::string line1990 = sps1990.lines()[0];
    EXPECT_EQ(columns(line1990, 2, 17), "1001            ");
    EXPECT_EQ(columns(line1990, 18, 28), "    20012E1");
    EXPECT_EQ(columns(line1990, 43, 46), "    ");  // 12345.6 does not fit in 4
    EXPECT_EQ(columns(line1990, 47, 65), " 334000.0 6234567.0");

    UkooaFileBuilderParms gam;
    gam.gamExtension = true;
    gam.fractionalSeconds = true;
    gam.wholeMetreCoordinates = true;
    r.gamLetter = 'G';
    r.gamNumber1 = 7;
    r.gamNumber2 = 8;
    r.gamNumber3 = 9;
    r.gamFlags = {0, 1, 2, 3, -1};
    r.gamNumber4 = -999999999;
    BuilderFile extended(2, gam);
    extended.builder().writeDataRecord(r);
    r.gamNumber4 = 0;
    extended.builder().writeDataRecord(r);
    const auto lines = extended.lines();
    ASSERT_EQ(lines[0].size(), 107u);
    EXPECT_EQ(columns(lines[0], 47, 65), "   334000   6234567");
    // Columns 72 to 80 still hold whole seconds; the .25 moves to the extension as 250000.
    EXPECT_EQ(columns(lines[0], 72, 80), "065141512");
    // After G and the fraction come 7 in five columns, 8 and 9 with leading zeros as 008 and 09,
    // then one column per flag. Flags 0, 1 and 2 are written, 3 and -1 leave blanks, and so does
    // the -999999999 in the last five columns, whereas 0 there is written as a number.
    EXPECT_EQ(columns(lines[0], 81, 107), "G250000    700809012       ");
    EXPECT_EQ(columns(lines[1], 103, 107), "    0");
}

TEST(SPSFileBuilder, TimeRecords)
{
    UkooaFileBuilderParms parms;
    parms.timeRecords = true;
    parms.fractionalSeconds = true;
    parms.recordTag = "TAG12345678";
    BuilderFile file(2, parms);
    UkooaDataRecord r;
    r.isTimeRecord = true;
    r.pointNumber = 101;
    r.year = 2024;
    r.dayOfYear = 65;  // 5 March in a leap year
    r.hour = 14;
    r.minute = 15;
    r.seconds = 7.5;
    file.builder().writeDataRecord(r);
    const auto lines = file.lines();
    ASSERT_EQ(lines[0].size(), 80u);
    // C and the first seven characters of the tag, the point number in ten columns, then from
    // column 35 the date worked out from the day of the year (31 + 29 + 5 = 65) and the time with
    // six decimals.
    EXPECT_EQ(columns(lines[0], 1, 55), "CTAG1234    101.00" + std::string(16, ' ') + "20240305141507.500000");
}

// Wide fields keep their digits, shift the columns after them and are
// reported once per field, in column order; a line name counts characters,
// not bytes.
// A point a million or more below zero keeps its easting in columns 47 to
// 55 without its decimal, in both revisions, in the preplot and the full
// form; the northing keeps its decimal in its ten columns, the columns
// after them stay where they are, and nothing is reported.
TEST(SPSFileBuilder, WidePositionsKeepTheirColumnsWithFewerDecimals)
{
    for (int kind : {1, 2})
        for (bool preplot : {true, false}) {
            SCOPED_TRACE(std::to_string(kind) + (preplot ? " preplot" : " full"));
            UkooaFileBuilderParms parms;
            parms.preplotPoints = preplot;
            BuilderFile file(kind, parms);
            UkooaDataRecord r;
            r.recordType = 'S';
            r.lineName = "1001";
            r.pointNumber = 2001;
            // At one decimal this needs ten characters, one more than the easting has, so it is
            // written as -1898006; the northing's -1000000.0 fills its ten columns exactly, with
            // no blank between them.
            r.easting = -1898006.25;
            r.northing = -1000000.04;
            r.elevation = -2.5;
            r.dayOfYear = 65;
            r.hour = 14;
            file.builder().writeDataRecord(r);
            // The width counts after rounding: at one decimal this becomes -1000000.0, ten
            // characters, and loses its decimal, though -999999.9 would fit.
            r.easting = -999999.96;
            r.northing = -12345678.94;
            file.builder().writeDataRecord(r);
            const auto lines = file.lines();
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(columns(lines[0], 47, 65), " -1898006-1000000.0");
            EXPECT_EQ(columns(lines[1], 47, 65), " -1000000 -12345679");
            for (const std::string& line : lines) {
                EXPECT_EQ(line.size(), 80u);
                // A preplot line leaves elevation and time blank; a full one has -2.5, day 065 and
                // 14:00:00 here.
                EXPECT_EQ(columns(line, 66, 80), preplot ? std::string(15, ' ') : "  -2.5065140000");
            }
            EXPECT_FALSE(file.builder().hasErrors()) << file.builder().errorsText();
        }
}

// Numbers too wide for their columns even without decimals leave them
// blank and are reported once per field; the columns after them stay where
// they are. A name wider than its columns still moves them.
TEST(SPSFileBuilder, NumbersTooWideWithoutDecimalsAreLeftBlankAndReportedOnce)
{
    UkooaDataRecord r;
    r.recordType = 'S';
    r.lineName = "L\xC3\xA9";  // "Lé": two characters
    r.pointNumber = 123456789;
    r.seismicDatum = 12345;
    r.easting = -123456789.0;
    r.northing = 6234567.0;
    // Six digits fill the six elevation columns without a decimal, so this one is written and not
    // reported.
    r.elevation = 123456.0;
    BuilderFile file(1);
    file.builder().writeDataRecord(r);
    // The second, equal record adds no further message: three fields, three errors.
    file.builder().writeDataRecord(r);
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]);
    // The file is in the code page: "é" is one byte there.
    EXPECT_EQ(columns(lines[0], 1, 17), "SL\xE9              ");
    EXPECT_EQ(columns(lines[0], 18, 25), std::string(8, ' '));
    EXPECT_EQ(columns(lines[0], 26, 32), "1      ");
    EXPECT_EQ(columns(lines[0], 37, 40), "    ");
    EXPECT_EQ(columns(lines[0], 47, 71), std::string(9, ' ') + " 6234567.0123456");
    const auto errors = file.builder().errors();
    ASSERT_EQ(errors.size(), 3u) << file.builder().errorsText();
    EXPECT_NE(errors[0].find("point number \"123456789\" does not fit in 8 columns; left blank"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("seismic datum \"12345\" does not fit in 4"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("easting \"-123456789.0\" does not fit in 9"), std::string::npos) << errors[2];

    UkooaFileBuilderParms parms;
    parms.preplotPoints = true;
    BuilderFile preplot(2, parms);
    r.lineName = "1001";
    r.hasSeismicDatum = true;
    preplot.builder().writeDataRecord(r);
    const auto preplotLine = preplot.lines().at(0);
    // SPS 2.1 gives the point number ten columns, so nine digits fit once the decimals go; only
    // the datum and the easting are reported here.
    EXPECT_EQ(columns(preplotLine, 12, 21), " 123456789");
    EXPECT_EQ(columns(preplotLine, 35, 38), "    ");
    EXPECT_EQ(columns(preplotLine, 47, 65), std::string(9, ' ') + " 6234567.0");
    EXPECT_EQ(preplot.builder().errors().size(), 2u) << preplot.builder().errorsText();

    BuilderFile sps21(2);
    r.lineName = "\xC3\xA9";
    r.pointNumber = 7;
    r.seismicDatum = 3;
    r.elevation = 1.0;
    r.easting = 1.0;
    sps21.builder().writeDataRecord(r);
    // Nine blanks and é fill the ten name columns; counted as two bytes, the name would get only
    // eight.
    EXPECT_EQ(columns(sps21.lines()[0], 1, 13), "S         \xE9  ");
    EXPECT_FALSE(sps21.builder().hasErrors());
}

}  // namespace

namespace {

// Without a projected CRS the zone is "N/A": no H19, no scale factor, and
// the shift is "N/A".
TEST(SPSFileBuilder, NoZoneRecordForNotApplicable)
{
    BuilderFile file(2);
    Domain::UkooaGeodeticsEPSG g;
    g.geodeticComments = {"vertical from the chart"};
    file.builder().writeGeodeticRecords(g);
    const auto lines = file.lines();
    EXPECT_FALSE(hasRecord(lines, "H19"));
    EXPECT_EQ(valueOf(lines, "H18").substr(0, 11), "012 Other; ");
    EXPECT_EQ(valueOf(lines, "H14").substr(0, 4), "N/A ");
    // Six records precede the comment, which follows as H26 with a semicolon added.
    EXPECT_EQ(lines[6].substr(0, 28), "H26 vertical from the chart;");
    EXPECT_FALSE(hasRecord(lines, "H241"));
}

}  // namespace
