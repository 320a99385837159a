/*
 * Checks the fixed-column text of P1/90 header, data, receiver group and point records. Most tests
 * fill a record, write it through the builder held by a BuilderFile and read the text back with
 * lines(); a few call the formatting methods directly. Expected texts are either literals or lines
 * put together again from the Utils helpers, which ties the record writer to the single-field
 * formatting. Column numbers given to columns() start at 1 and include both ends. Values that do
 * not fit are checked twice, in the line and in the errors the builder collects.
 */
#include "UkooaTestSupport.h"

#include "foundation/StringUtils.h"
#include "ukooa/P190FileBuilder.h"

#include <gtest/gtest.h>

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Domain::UkooaDataRecord;
using Domain::UkooaFileBuilderParms;
using Domain::UkooaHeader;
using UkooaTest::BuilderFile;
using UkooaTest::columns;
using UkooaTest::fieldText;

// Records hold angles in radians, so tests write degrees times this factor.
constexpr double kDegree = M_PI / 180.0;

// Leaves the other settings at their defaults; tests that write data records with these parms set
// the depth and time flags themselves. Modes 0 and 1 give one decimal and mode 2 none, and they
// part ways for northings from 9999999.9 up.
UkooaFileBuilderParms precision(int mode)
{
    UkooaFileBuilderParms parms;
    parms.coordinatePrecision = mode;
    return parms;
}

// A water depth of 123.45 (" 123.5") and the time 065140509.
void setDepthAndTime(UkooaDataRecord& r)
{
    r.waterDepth = 123.45;
    // Day, hour, minute and second are zero-padded to 3, 2, 2 and 2 digits, giving 065, 14, 05 and
    // 09 in nine columns.
    r.dayOfYear = 65;
    r.hour = 14;
    r.minute = 5;
    r.second = 9;
}

std::vector<std::string> recordIds(const std::vector<std::string>& lines)
{
    std::vector<std::string> ids;
    for (const std::string& line : lines)
        ids.push_back(line.substr(0, 5));
    return ids;
}

TEST(P190FileBuilder, PositionText)
{
    // Latitude has two degree digits and longitude three, then come minutes, seconds with two
    // decimals and the hemisphere letter: 33.5 degrees south is 33, 30, 00.00, S. Together they
    // take 21 columns, 26 to 46 of a data record. Zero counts as north and east.
    EXPECT_EQ(Domain::P190FileBuilder::formatLatLong(-33.5 * kDegree, 151.25 * kDegree), "333000.00S1511500.00E");
    EXPECT_EQ(Domain::P190FileBuilder::formatLatLong(0.0, -0.5 * kDegree), "000000.00N0003000.00W");
    // 59.995 seconds round up into the next minute and degree.
    EXPECT_EQ(Domain::P190FileBuilder::formatLatLong((52.0 + 59.0 / 60 + 59.9951 / 3600) * kDegree, 0.0),
              "530000.00N0000000.00E");
}

TEST(P190FileBuilder, GridTextByPrecisionMode)
{
    // Each text is two fields of nine columns. From 9999999.9 up, mode 0 takes ten million off the
    // northing, so 10234567.5 becomes 234567.5 and 9999999.9 becomes -0.1, while mode 1 keeps the
    // value and drops its decimal. 9999999.8 lies below the threshold and fills its nine columns
    // exactly, with no blank after the easting.
    struct Case {
        int mode;
        double easting;
        double northing;
        const char* text;
    } cases[] = {
        {0, 334000.25, 10234567.5, " 334000.3 234567.5"},
        {1, 334000.25, 10234567.5, " 334000.3 10234568"},
        {2, 334000.25, 10234567.5, "   334000 10234568"},
        {0, 334000.0, 9999999.9, " 334000.0     -0.1"},
        {1, 334000.0, 9999999.9, " 334000.0 10000000"},
        {1, 334000.0, 9999999.8, " 334000.09999999.8"},
        {0, 334000.0, 6234567.5, " 334000.06234567.5"},
    };
    for (const Case& c : cases) {
        BuilderFile file(0, precision(c.mode));
        // The cast is unchecked and holds only while BuilderFile makes a P190FileBuilder for these
        // arguments.
        auto& builder = static_cast<Domain::P190FileBuilder&>(file.builder());
        EXPECT_EQ(builder.formatEastingNorthing(c.easting, c.northing), c.text)
            << c.mode << " " << c.northing;
    }
}

TEST(P190FileBuilder, DataRecordColumns)
{
    BuilderFile file(0);
    UkooaDataRecord r;
    r.recordType = 'S';
    r.lineName = "LINE0001ABCDEFG";  // cut to 12
    r.vesselId = '1';
    r.sourceId = '2';
    r.otherId = '3';
    // A tie that goes up to 1001; rounding half to even would give 1000.
    r.pointNumber = 1000.5;
    r.latitude = -33.5 * kDegree;
    r.longitude = 151.25 * kDegree;
    r.easting = 334000.25;
    r.northing = 6234567.5;
    setDepthAndTime(r);
    file.builder().writeDataRecord(r);
    r.spare = "ABCD";  // too long: three blanks
    file.builder().writeDataRecord(r);
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string& line = lines[0];
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(columns(line, 1, 1), "S");
    EXPECT_EQ(columns(line, 2, 13), "LINE0001ABCD");
    EXPECT_EQ(columns(line, 14, 16), "   ");
    EXPECT_EQ(columns(line, 17, 19), "123");
    EXPECT_EQ(columns(line, 20, 25), "  1001");
    EXPECT_EQ(columns(line, 26, 46), "333000.00S1511500.00E");
    EXPECT_EQ(columns(line, 47, 55), " 334000.3");
    EXPECT_EQ(columns(line, 56, 64), "6234567.5");
    EXPECT_EQ(columns(line, 65, 70), " 123.5");
    EXPECT_EQ(columns(line, 71, 80), "065140509 ");
    // The first record had no spare text, so equal lines show that a spare of four characters is
    // replaced by blanks and not cut to "ABC".
    EXPECT_EQ(lines[1], line);
    // Neither the cut line name nor the dropped spare counts as an error.
    EXPECT_FALSE(file.builder().hasErrors());
}

// Data records of many values give the fields' own texts column by column:
// the record id and names (short, cut, empty), point numbers, positions
// whose seconds round half-up to 60 or sit on a tie of the rounding, both
// hemispheres and -0, grid values of every precision mode, negative (a
// million and more below zero too), huge and across the short-northing
// threshold, each in its own columns with the decimals they hold.
TEST(P190FileBuilder, DataRecordsMatchTheFieldTexts)
{
    // Rounding has to come before the text is made: it carries 59.995 seconds into the next
    // minute, where formatting alone could print 60.00 seconds.
    const auto dms = [](double radians, Utils::AngleAxis axis) {
        Utils::DmsParts p;
        Utils::radiansToDms(radians, axis, p.deg, p.min, p.sec, p.letter);
        Utils::roundDmsSeconds(p.deg, p.min, p.sec, 2);
        return Utils::dmsPartsText(p, Utils::degreeDigits(axis), 2, Utils::PACKED_MARKS);
    };
    // The fixed seed repeats the same values on every run. The generator is not restarted between
    // modes, so each mode gets records of its own.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> latitude(-90.0, 90.0);
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::uniform_real_distribution<double> grid(-2e7, 2e7);
    std::uniform_int_distribution<int> second(0, 5999);
    // The loop below takes these for k < 8, so the count there must follow the size of this list.
    // 59.995 seconds should carry into the minute, 59 minutes 59.995 seconds into the degree, and
    // 59.99499999 stays just under the tie. Longitudes use the same values with the sign turned.
    const std::vector<double> edges = {0.0, -0.0, 59.995 / 3600, -59.99499999 / 3600, (59 + 59.995 / 60) / 60,
                                       89.0 + 59.0 / 60 + 59.995 / 3600, -179.99999999, 0.005 / 3600};
    // 9999999.85 and 9999999.9 stand on either side of the short-northing threshold. 999999999.0
    // just fits nine columns without decimals; 1e20 and -100000000.0 do not fit at all.
    const std::vector<double> grids = {0.0,        -0.0,         0.05,         -0.05,       9999999.85,
                                       9999999.9,  10000000.0,   334000.25,    999999999.0, 1e20,
                                       -123456.75, -1898006.25,  -999999.96,   -99999999.4, -100000000.0};
    const std::vector<std::string> names = {"L1", "LINE0001ABCDEFG", "", "L 7"};
    for (int mode : {0, 1, 2}) {
        UkooaFileBuilderParms parms = precision(mode);
        // With both off, columns 65 to 80 stay blank, and the expected line needs only padding
        // after the northing.
        parms.appendDepth = parms.appendTime = false;
        BuilderFile file(0, parms);
        std::vector<std::string> expected;
        for (int k = 0; k < 4000; ++k) {
            UkooaDataRecord r;
            r.recordType = k % 3 == 0 ? 'V' : 'S';
            r.lineName = names[static_cast<std::size_t>(k) % names.size()];
            r.vesselId = '1';
            r.sourceId = static_cast<char>('0' + k % 10);
            // Every value is a tie at no decimals, and every seventh is negative, such as -7.5 for
            // k = 7. All of them fit in six columns.
            r.pointNumber = k % 7 == 0 ? -(k + 0.5) : 1000 + k + 0.5;
            // A draw of 1234 gives 12.345 seconds, halfway between two hundredths; 5999 gives
            // 59.995, which has to carry into the minute.
            const double seconds = second(random) / 100.0 + 0.005;  // a tie in decimal
            // After the edge values, odd k take any angle and even k a whole degree plus tie
            // seconds, so ordinary and rounding cases alternate.
            r.latitude = (k < 8 ? edges[k] : k % 2 ? latitude(random) : std::trunc(latitude(random)) + seconds / 3600) *
                         kDegree;
            r.longitude = (k < 8 ? -edges[k] : k % 2 ? longitude(random) : std::trunc(longitude(random)) - seconds / 3600) *
                          kDegree;
            const std::size_t g = grids.size();
            r.easting = k < static_cast<int>(g) ? grids[static_cast<std::size_t>(k)] : grid(random);
            // Runs through the list backwards while the easting runs forwards, so the first record
            // pairs 0.0 with -100000000.0 and special values meet in both fields.
            r.northing = k < static_cast<int>(g) ? grids[g - 1 - static_cast<std::size_t>(k)] : grid(random);
            file.builder().writeDataRecord(r);
            double northing = r.northing;
            int eastingDecimals = mode < 2 ? 1 : 0;
            int northingDecimals = eastingDecimals;
            // Restates the threshold rule apart from the builder. The comparison uses the
            // unrounded northing, so 9999999.85 keeps its decimal and is not shifted in mode 0.
            if (northing >= 9999999.9) {
                if (mode == 0)
                    northing -= 10000000.0;
                else
                    northingDecimals = 0;
            }
            std::string line = r.recordType + Utils::fitText(r.lineName, 12) + "   " + r.vesselId +
                               r.sourceId + r.otherId + fieldText(r.pointNumber, 6, 0) +
                               dms(r.latitude, Utils::AngleAxis::Latitude) +
                               dms(r.longitude, Utils::AngleAxis::Longitude) +
                               fieldText(r.easting, 9, eastingDecimals) + fieldText(northing, 9, northingDecimals);
            expected.push_back(Utils::fitText(line, 80));
        }
        const auto lines = file.lines();
        ASSERT_EQ(lines.size(), expected.size());
        // Stops at the first line that differs instead of reporting thousands; the mode and k in
        // the message identify the record.
        for (std::size_t k = 0; k < lines.size(); ++k)
            ASSERT_EQ(lines[k], expected[k]) << mode << " " << k;
    }
}

// One record written again and again as a writer reuses it, one of its
// texts or ids changed in place each time (a name of the same length, the
// spare, the ids, a name not ASCII and back): every line has the columns of
// its own record, none those of the record before.
TEST(P190FileBuilder, AReusedRecordTakesEachChangeOfItsTexts)
{
    UkooaFileBuilderParms parms = precision(1);
    parms.appendDepth = parms.appendTime = false;
    BuilderFile file(0, parms);
    UkooaDataRecord r;
    r.recordType = 'S';
    r.lineName = "L1";
    r.vesselId = '1';
    r.sourceId = '1';
    r.pointNumber = 1001;
    r.easting = 500000.0;
    r.northing = 6000000.0;
    // The entries act on one shared record and add up, so their order matters. The change to
    // lineName[13] needs the 14-character name set just before it, and as it lies past column 12
    // the printed name must stay the same. The first entry changes nothing and gives the starting
    // line.
    const std::vector<std::function<void()>> changes = {
        [] {},
        [&] { r.lineName[1] = '2'; },
        [&] { r.sourceId = '2'; },
        [&] { r.spare = " 7 "; },
        [&] { r.spare = "7"; },
        [&] { r.vesselId = '3'; },
        [&] { r.otherId = 'X'; },
        [&] { r.recordType = 'V'; },
        [&] { r.lineName = "L\xC3\x89"; },  // "LÉ"
        [&] { r.lineName = "L2"; },
        [&] { r.lineName = "L2 PAST TWELVE"; },
        [&] { r.lineName[13] = 'F'; },
        [&] { r.lineName = "L2"; },
    };
    std::vector<std::string> expected;
    for (const auto& change : changes) {
        change();
        // Goes up before every write, the first included, so the numbers start at 1002 and no two
        // lines are equal; a line repeated from the record before would show.
        r.pointNumber += 1;
        file.builder().writeDataRecord(r);
        // The position is never set on the record, hence the zero latitude and longitude in the
        // literal text.
        const std::string line = r.recordType + Utils::fitText(r.lineName, 12) +
                                 Utils::pad(r.spare, 3, true) + r.vesselId + r.sourceId + r.otherId +
                                 Utils::formatFixedWidth(r.pointNumber, 6, 0) + "000000.00N0000000.00E" +
                                 " 500000.0" + "6000000.0";
        // Widths are set on the UTF-8 text and the conversion comes last, so the line with the
        // accented name is compared as the ANSI bytes in the file.
        expected.push_back(Utils::toAnsi(Utils::fitText(line, 80)));
    }
    EXPECT_EQ(file.lines(), expected);
}

TEST(P190FileBuilder, DataRecordOptionalTail)
{
    UkooaFileBuilderParms parms;
    parms.appendDepth = false;
    parms.appendTime = false;
    BuilderFile file(0, parms);
    UkooaDataRecord r;
    r.hasLineLength = true;
    r.lineLength = 12345.6789;
    file.builder().writeDataRecord(r);
    // Line length and feather angle share the columns from 65 on, so the reused record has one
    // flag cleared before the other is set.
    r.hasLineLength = false;
    r.hasFeather = true;
    r.featherAngle = -3.25;
    file.builder().writeDataRecord(r);
    r.hasFeather = false;
    file.builder().writeDataRecord(r);
    parms.appendTime = true;
    parms.fractionalSeconds = true;
    BuilderFile fractional(0, parms);
    r.dayOfYear = 1;
    // Fractional output reads this field, not the whole-number second that setDepthAndTime fills.
    r.seconds = 7.25;
    fractional.builder().writeDataRecord(r);
    const auto lines = file.lines();
    // The line length has three decimals and ends at column 80.
    EXPECT_EQ(columns(lines[0], 65, 80), "       12345.679");
    // The tie -3.25 goes up to -3.2, just as 334000.25 goes up to 334000.3.
    EXPECT_EQ(columns(lines[1], 65, 80), "  -3.2          ");
    EXPECT_EQ(columns(lines[2], 65, 80), std::string(16, ' '));
    const auto fractionalLines = fractional.lines();
    // Fractional seconds make the record 86 characters long instead of 80. With no depth the time
    // starts at column 65, not 71: 001, 00, 00 and 07.250000 fill the columns up to 80.
    ASSERT_EQ(fractionalLines[0].size(), 86u);
    EXPECT_EQ(columns(fractionalLines[0], 65, 80), "001000007.250000");
}

TEST(P190FileBuilder, GeneralBlock)
{
    BuilderFile file(0);
    UkooaHeader h;
    h.surveyArea = "North Sea";
    Domain::UkooaVesselDetails first;
    first.details.description = "Vessel one";
    Domain::UkooaVesselDetails second;
    second.details.description = "Vessel two";
    second.streamers.push_back({"Streamer", {"1", "", "", "", ""}});
    second.comment = "second vessel";
    h.vessels = {first, second};
    h.offsets = {{"SOURCE OFFSET", 1, 2, 12.5, -3.25}, {"STREAMER OFFSET", 3, 4, 0, 0}};
    h.receiverGroupsPerShot = 480;
    file.builder().writeGeneralRecords(h);
    const auto lines = file.lines();
    // A vessel's streamer and comment records (H0104, H2600) come right after its H0102. H0103 and
    // H0105, for which no vessel has details, follow once after the last vessel. The two offsets
    // are numbered on as H0900 and H0901.
    const std::vector<std::string> expected = {"H0100", "H0101", "H0102", "H0102", "H0104", "H2600", "H0103",
                                               "H0105", "H0200", "H0201", "H0202", "H0203", "H0300", "H0400",
                                               "H0500", "H0600", "H0700", "H0800", "H0900", "H0901", "H1000",
                                               "H1100"};
    EXPECT_EQ(recordIds(lines), expected);
    EXPECT_EQ(columns(lines[2], 33, 56), "Vessel one              ");
    EXPECT_EQ(columns(lines[3], 33, 56), "Vessel two              ");
    EXPECT_EQ(columns(lines[5], 7, 19), "second vessel");
    EXPECT_EQ(columns(lines[6], 33, 35), "N/A");
    EXPECT_EQ(columns(lines[9], 6, 14), "TAPE DATE");
    // The header sets no tape date, so the builder supplies both label and date; an exact match
    // needs the time it uses to be fixed.
    EXPECT_EQ(columns(lines[9], 33, 63), "Tuesday 05 March 2024 - 02:15pm");
    EXPECT_EQ(columns(lines[10], 33, 43), "UK00A P1/90");
    EXPECT_EQ(columns(lines[11], 33, 36), "N/A ");
    EXPECT_EQ(columns(lines[18], 6, 18), "SOURCE OFFSET");
    // Two whole numbers of four columns, then two offsets of eight columns with two decimals.
    EXPECT_EQ(columns(lines[18], 33, 56), "   1   2   12.50   -3.25");
    EXPECT_EQ(columns(lines[21], 33, 37), " 480 ");
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 80u);
}

TEST(P190FileBuilder, NoVesselsGiveThreeNotApplicableRecords)
{
    BuilderFile file(0);
    UkooaHeader h;
    // A given date and label are written as they stand, in place of the supplied ones.
    h.tapeDate = "given";
    h.tapeDateLabel = "PROCESSING DATE";
    file.builder().writeGeneralRecords(h);
    const auto lines = file.lines();
    // Without vessels there is no H0102 at all, and H0103 follows H0101 directly.
    EXPECT_EQ(recordIds(lines)[2], "H0103");
    EXPECT_EQ(recordIds(lines)[3], "H0104");
    EXPECT_EQ(recordIds(lines)[4], "H0105");
    EXPECT_EQ(columns(lines[6], 6, 20), "PROCESSING DATE");
    EXPECT_EQ(columns(lines[6], 33, 37), "given");
}

TEST(P190FileBuilder, ReceiverGroupRecords)
{
    BuilderFile file(0, precision(1));
    Domain::UkooaReceiverGroups groups;
    // A record holds three groups of 26 columns: number 4, easting 9, northing 9, depth 4. With
    // the leading R and the streamer character in column 80 that makes 80, so these four groups
    // need two records.
    groups[0] = {{1, 334000.25, 6234567.5, 99.9},
                 {2, 334012.5, 6234567.5, 100.0},
                 {3, 334025.0, 10234567.5, 7.25},
                 {4, 334037.5, 6234567.5, 8.0}};
    groups[10] = {{5, 1.0, 2.0, 3.0}};
    groups[-1] = {{6, 1.0, 2.0, 3.0}};
    // A streamer without groups writes nothing: the four lines are one for -1, two for 0 and one
    // for 10.
    groups[3] = {};
    file.builder().writeReceiverGroups(groups);
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 1), "R");
    // Streamer -1 first (ascending keys), letter blank.
    EXPECT_EQ(lines[0].substr(79), " ");
    // 100.0 would take five columns and becomes " 100". In group 3 the large northing takes the
    // decimal off the easting too, unlike formatEastingNorthing in mode 1, which keeps it.
    EXPECT_EQ(lines[1], "R   1 334000.36234567.599.9   2 334012.56234567.5 100   3   334025 10234568 7.30");
    // The 52 blanks are the two unused group places, which keep the streamer character in column
    // 80.
    EXPECT_EQ(lines[2], "R   4 334037.56234567.5 8.0" + std::string(52, ' ') + "0");
    // Streamer 10 is written as A, so numbers past 9 still take one column.
    EXPECT_EQ(lines[3].substr(79), "A");
    EXPECT_FALSE(file.builder().hasErrors());
}

// A position a million or more below zero, or too wide at its decimals
// above, keeps its columns with the decimals they hold, in every precision
// mode, with and without the depth and time columns: the columns after it
// stay where they are, and nothing is reported.
TEST(P190FileBuilder, WidePositionsKeepTheirColumnsWithFewerDecimals)
{
    // The width is judged after rounding: -999999.96 becomes -1000000.0 at one decimal, ten
    // characters, and so loses the decimal. -9999999.94 is also too wide with a decimal, and
    // without one it rounds to -10000000, which fills the nine columns. The other field keeps its
    // own decimals.
    struct Case {
        int mode;
        double easting;
        double northing;
        const char* text;  // columns 47 to 64
    } cases[] = {
        {1, -1898006.25, -1000000.04, " -1898006 -1000000"},
        {1, -999999.96, 334000.25, " -1000000 334000.3"},
        {1, -1898006.25, 10234567.5, " -1898006 10234568"},
        {1, 31500000.0, 6234567.04, " 315000006234567.0"},
        {0, -1898006.25, 10234567.5, " -1898006 234567.5"},
        {0, -12345.64, -9999999.94, " -12345.6-10000000"},
        {2, -99999999.4, -1898006.25, "-99999999 -1898006"},
    };
    for (const Case& c : cases) {
        for (bool depthAndTime : {false, true}) {
            SCOPED_TRACE(std::to_string(c.mode) + " " + c.text + (depthAndTime ? " with depth and time" : ""));
            UkooaFileBuilderParms parms = precision(c.mode);
            parms.appendDepth = parms.appendTime = depthAndTime;
            BuilderFile file(0, parms);
            UkooaDataRecord r;
            r.recordType = 'S';
            r.lineName = "L7";
            r.pointNumber = 1001;
            r.latitude = -80.5 * kDegree;
            r.longitude = 151.25 * kDegree;
            r.easting = c.easting;
            r.northing = c.northing;
            r.hasFeather = true;
            r.featherAngle = -3.25;
            setDepthAndTime(r);
            file.builder().writeDataRecord(r);
            auto& builder = static_cast<Domain::P190FileBuilder&>(file.builder());
            EXPECT_EQ(builder.formatEastingNorthing(c.easting, c.northing), c.text);
            const auto lines = file.lines();
            ASSERT_EQ(lines.size(), 1u);
            ASSERT_EQ(lines[0].size(), 80u);
            EXPECT_EQ(columns(lines[0], 20, 46), "  1001803000.00S1511500.00E");
            EXPECT_EQ(columns(lines[0], 47, 64), c.text);
            // The feather flag is set in both rounds, but the depth and time columns take its
            // place when they are on.
            EXPECT_EQ(columns(lines[0], 65, 80), depthAndTime ? " 123.5065140509 " : "  -3.2          ");
            EXPECT_FALSE(file.builder().hasErrors()) << file.builder().errorsText();
        }
    }
}

// A number too wide for its columns even without decimals leaves them
// blank, whatever path the record takes, and is reported once per field;
// the columns after it stay where they are.
TEST(P190FileBuilder, NumbersTooWideWithoutDecimalsAreLeftBlankAndReportedOnce)
{
    for (bool depthAndTime : {false, true}) {
        SCOPED_TRACE(depthAndTime);
        UkooaFileBuilderParms parms = precision(1);
        parms.appendDepth = parms.appendTime = depthAndTime;
        BuilderFile file(0, parms);
        UkooaDataRecord r;
        r.lineName = "L7";
        // Seven digits for six columns, with no decimals left to drop.
        r.pointNumber = 1000000;
        r.easting = -100000000.0;
        r.northing = 6234567.0;
        r.hasFeather = true;
        r.featherAngle = 1.5;
        file.builder().writeDataRecord(r);
        file.builder().writeDataRecord(r);
        Domain::UkooaReceiverGroups groups;
        // The group number has five digits for four columns. The depth -12.5 is one character too
        // wide and falls back to -12, the tie again going up.
        groups[1] = {{12345, 1.0, -1898006.25, -12.5}};
        file.builder().writeReceiverGroups(groups);
        const auto lines = file.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(columns(lines[0], 20, 25), std::string(6, ' '));
        EXPECT_EQ(columns(lines[0], 26, 46), "000000.00N0000000.00E");
        EXPECT_EQ(columns(lines[0], 47, 64), std::string(9, ' ') + "6234567.0");
        // With depth and time on, the feather angle is not written, so these columns are checked
        // only without them.
        if (!depthAndTime) {
            EXPECT_EQ(columns(lines[0], 65, 70), "   1.5");
        }
        EXPECT_EQ(lines[0].size(), 80u);
        EXPECT_EQ(lines[1], lines[0]);
        // The group number blank, the northing without decimals, the depth
        // with none.
        EXPECT_EQ(lines[2].substr(0, 27), "R" + std::string(4, ' ') + "      1.0" + " -1898006" + " -12");
        const auto errors = file.builder().errors();
        // Two equal data records and one group record give three errors: point number, easting and
        // group number. The second write adds none, and the northing and depth that only lost
        // decimals are not reported.
        ASSERT_EQ(errors.size(), 3u) << file.builder().errorsText();
        EXPECT_NE(errors[0].find("line L7 point 1000000: point number \"1000000\" does not fit in 6 columns; "
                                 "left blank"),
                  std::string::npos)
            << errors[0];
        // The message quotes the value with the decimal of the precision mode, although the check
        // that failed was the one without decimals.
        EXPECT_NE(errors[1].find("easting \"-100000000.0\" does not fit in 9 columns; left blank"), std::string::npos)
            << errors[1];
        EXPECT_NE(errors[2].find("streamer 1 group 12345: group number \"12345\""), std::string::npos) << errors[2];
    }
}

TEST(P190FileBuilder, PointRecordIsNotCut)
{
    BuilderFile file(0);
    Domain::UkooaPointRecord p;
    p.label = "VESSEL REF";
    p.latitude = -33.5 * kDegree;
    p.longitude = 151.25 * kDegree;
    p.easting = 334000.25;
    p.northing = 6234567.5;
    p.tail = std::string(60, 't');
    file.builder().writePointRecord(p);
    const auto lines = file.lines();
    // The label is padded to 25 columns, then 21 of position and 18 of grid values put the tail at
    // column 65. With its 60 characters the line is 124 long, where a data record would be fitted
    // to 80.
    EXPECT_EQ(lines[0], "VESSEL REF" + std::string(15, ' ') + "333000.00S1511500.00E 334000.36234567.5" +
                            std::string(60, 't'));
}

}  // namespace
