/*
 * Checks how a data file becomes records, with left-out records counted in warnings. For text
 * files the reader cuts lines by the format, reads numbers and times, drops records that do not
 * fit and numbers them by their line in the file; for .shp and .dxf files it takes lines and
 * points from a graphics reader, which the tests replace with a fake. Settings such as a reference
 * year, a converter or the stricter requirements go on the reader before readInWindow, after which
 * its errors and warnings are copied out.
 */
#include "externaldata/ExternalDataReader.h"

#include "FakeGraphicsReader.h"
#include "foundation/DateTimeUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <map>

namespace {

using Domain::ExdatData;
using TestSupport::TempFolder;

Domain::ExdatParms parms(int type, const std::string& format, const std::string& path, bool delimited = false)
{
    Domain::ExdatParms p;
    p.Type = type;
    p.Format = format;
    p.DataFilePath = path;
    p.Delimited = delimited;
    return p;
}

// Holds copies, so the outcome can be compared after the reader that produced it is gone, as in
// readFile.
struct ReadResult {
    bool ok = false;
    std::vector<ExdatData> records;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// The messages are fetched after readInWindow because the read fills them. The default window
// leaves no record of these tests out.
ReadResult readWith(Domain::ExternalDataReader& reader, const App::MapExtent& window = {})
{
    ReadResult r;
    r.ok = reader.readInWindow(r.records, window);
    r.errors = reader.errors();
    r.warnings = reader.warnings();
    return r;
}

ReadResult readFile(const Domain::ExdatParms& p)
{
    Domain::ExternalDataReader reader(p);
    return readWith(reader);
}

// GoogleTest builds a new fixture for each test, so every test writes to a TempFolder of its own.
class ExternalDataReaderTest : public ::testing::Test {
protected:
    // Returns the path of the written file. A test that needs several files gives the later ones
    // names of their own.
    std::string file(const std::string& bytes, const std::string& name = "data.txt")
    {
        return tmp.file(name, bytes);
    }
    TempFolder tmp;
};

TEST_F(ExternalDataReaderTest, MissingFileAndUnreadableFormat)
{
    const ReadResult missing = readFile(parms(1, "xxxx yyyy", tmp.path("none.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errors, std::vector<std::string>{tmp.path("none.txt") + ": data file not found"});
    EXPECT_TRUE(missing.warnings.empty());
    EXPECT_TRUE(missing.records.empty());

    // A pipe or device is never opened (a pipe would wait for a writer).
    const std::string pipe = tmp.path("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Each kind of path that is not a regular file gets its own reason: a FIFO, a device and a
    // folder.
    for (const auto& [path, what] : {std::pair{pipe, "it is a pipe (FIFO)"}, std::pair{std::string("/dev/null"),
                                                                                    "it is a device"},
                                     std::pair{tmp.str(), "it is a folder"}}) {
        const ReadResult odd = readFile(parms(1, "xxxx yyyy", path));
        EXPECT_FALSE(odd.ok);
        EXPECT_EQ(odd.errors, std::vector<std::string>{path + ": data file not read: " + what});
    }

    // The format alone fails this read: type 3 needs X, Y and Z, and the error is the one the
    // format gives, without the path.
    const ReadResult bad = readFile(parms(3, "XY", file("1 2\n")));
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.errors, std::vector<std::string>{"Format must contain all three of <XYZ>."});
}

TEST_F(ExternalDataReaderTest, FixedWidthAndDelimitedFields)
{
    // Record 2, "12345.6", ends before the yyyyyyy columns and is left out; the carriage return of
    // the last line does not disturb its northing.
    const ReadResult en = readFile(parms(1, "xxxxxxx yyyyyyy", file("12345.6 34567.8\n12345.6\n 2345.6  4567.8\r\n")));
    ASSERT_TRUE(en.ok);
    ASSERT_EQ(en.records.size(), 2u);
    EXPECT_DOUBLE_EQ(en.records[0].X, 12345.6);
    EXPECT_DOUBLE_EQ(en.records[0].Y, 34567.8);
    EXPECT_EQ(en.records[0].IsGeographic, 0);
    EXPECT_DOUBLE_EQ(en.records[1].X, 2345.6);
    EXPECT_DOUBLE_EQ(en.records[1].Y, 4567.8);
    EXPECT_EQ(en.warnings, std::vector<std::string>{
                               "Wrong number of fields found 1 time, first is record 2, these records were not imported."});

    // An empty shot point between two commas reads as 0 and keeps its record, unlike an empty
    // coordinate.
    Domain::ExdatParms lines = parms(2, "npxy", file("1001,200,12345.6,34567.8\n1001,,22345.6,44567.8,extra\n"), true);
    const ReadResult named = readFile(lines);
    ASSERT_EQ(named.records.size(), 2u);
    EXPECT_EQ(named.records[1].Name, "1001");
    EXPECT_EQ(named.records[1].SP, 0.0);
    EXPECT_DOUBLE_EQ(named.records[1].Y, 44567.8);
    // A field beyond the format is not read, and that is told.
    EXPECT_EQ(named.warnings, std::vector<std::string>{"More fields than the format has found 1 time, first is record "
                                                       "2, the fields beyond the format were not read."});

    // ^t stands for a tab; a line ending in the delimiter gives no empty
    // last text (too few fields), two in a row an empty one (a blank
    // easting, never an easting of 0).
    Domain::ExdatParms tabbed = parms(2, "nxyp", file("L1\t10\t20\t\nL2\t\t20\t5\nL3\t30\t20\t5\n"), true);
    tabbed.Delimiter = "^t";
    const ReadResult tabs = readFile(tabbed);
    ASSERT_EQ(tabs.records.size(), 1u);
    EXPECT_EQ(tabs.records[0].Name, "L3");
    EXPECT_EQ(tabs.records[0].X, 30.0);
    EXPECT_EQ(tabs.records[0].SP, 5.0);
    EXPECT_EQ(tabs.warnings,
              (std::vector<std::string>{
                  "Wrong number of fields found 1 time, first is record 1, these records were not imported.",
                  "1 record with a blank or unreadable coordinate found, first is record 2 (\"\"), these records were "
                  "not imported."}));
}

TEST_F(ExternalDataReaderTest, StartRecordSkipsHeaderLines)
{
    const std::string path = file("header\nmore header\n1.0 2.0\n3.0\n5.0 6.0\n");
    Domain::ExdatParms p = parms(1, "xxx yyy", path);
    // Records are counted from the top of the file, also when a header is skipped: the short line
    // "3.0" is the fourth line and is reported as record 4, not 2.
    p.StartRecord = 3;
    const ReadResult r = readFile(p);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.warnings, std::vector<std::string>{
                              "Wrong number of fields found 1 time, first is record 4, these records were not imported."});
    p.StartRecord = 0;
    Domain::ExternalDataReader reader(p);
    const ReadResult all = readWith(reader);
    // A start record of 0 becomes 1 in the reader's own Parms, so reading begins at the first
    // header line.
    EXPECT_EQ(reader.Parms.StartRecord, 1);
    // The header lines now hold no numbers where the coordinates stand.
    EXPECT_EQ(all.warnings,
              (std::vector<std::string>{
                  "Wrong number of fields found 1 time, first is record 4, these records were not imported.",
                  "2 records with a blank or unreadable coordinate found, first is record 1 (\"hea\"), these "
                  "records were not imported."}));
}

TEST_F(ExternalDataReaderTest, ClosedPolygonLosesItsRepeatedPoint)
{
    // The ring starts at 0 0, and last sets how far the fifth point misses it. to_string writes
    // six decimals, so 0.0005 and 0.002 are not rounded away in the file.
    const auto square = [&](double last) {
        return "0 0\n100 0\n100 100\n0 100\n" + std::to_string(last) + " 0\n";
    };
    Domain::ExdatParms p = parms(1, "xy", file(square(0.0005)), true);
    p.Delimiter = " ";
    // A miss of 0.0005 counts as the same point and is dropped, 5 - 1 = 4; a miss of 0.002 does
    // not, and all 5 stay.
    EXPECT_EQ(readFile(p).records.size(), 4u);
    p.DataFilePath = file(square(0.002), "open.txt");
    EXPECT_EQ(readFile(p).records.size(), 5u);
    // Only coordinate files are closed.
    p.Type = 2;
    p.Format = "nxy";
    p.DataFilePath = file("A 0 0\nA 100 0\nA 0.0005 0\n", "line.txt");
    EXPECT_EQ(readFile(p).records.size(), 3u);
}

TEST_F(ExternalDataReaderTest, TimesFromTheFields)
{
    // 2 November 2001 16:24:09, the 0.3 s dropped.
    const double expected = 37197.6834375;
    // Day 306 of 2001 is 2 November, since October ends on day 304. 37197 counts days from 30
    // December 1899, and 16:24:09 is 59049 s, 59049 / 86400 = 0.6834375.
    Domain::ExdatParms p = parms(0, "ydhmsx", file("2001,306,16,24,9.3,294.5\n"), true);
    ReadResult r = readFile(p);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_NEAR(r.records[0].Time, expected, 1e-9);
    EXPECT_DOUBLE_EQ(r.records[0].Value, 294.5);

    // The comma still separates as well, so 16:24:09.3 supplies three fields for h, m and s. In
    // the second file the value comes before the time, and the fields are still found by the
    // format.
    p.ColonAsDelimiter = true;
    p.DataFilePath = file("2001,306,16:24:09.3,294.5\n", "colon.txt");
    r = readFile(p);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_NEAR(r.records[0].Time, expected, 1e-9);
    p.Format = "ydxhms";
    p.DataFilePath = file("2001,306,294.5,16:24:09.3\n", "colon2.txt");
    r = readFile(p);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_NEAR(r.records[0].Time, expected, 1e-9);
    EXPECT_DOUBLE_EQ(r.records[0].Value, 294.5);

    // Fixed width with a named month; seconds carried into the minute.
    const ReadResult fixed =
        readFile(parms(0, "yyyy MMM dd hh mm ssss xxxxx", file("2001 Aug 31  6 24 60.0 294.5\n", "fixed.txt")));
    ASSERT_EQ(fixed.records.size(), 1u);
    EXPECT_EQ(fixed.records[0].Time, Utils::encodeDateTime({2001, 8, 31, 6, 25, 0, 0}));
}

TEST_F(ExternalDataReaderTest, YearsMonthsAndTimeOrder)
{
    // Names match from their start and with their case, blanks are trimmed, and what does not
    // match gives January: 13, AUG and an empty text are all 1. Ma fits March before May, so it is
    // 3.
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth("Aug"), 8);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth(" December "), 12);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth("12"), 12);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth("13"), 1);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth("AUG"), 1);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth("Ma"), 3);
    EXPECT_EQ(Domain::ExternalDataReader::parseMonth(""), 1);

    Domain::ExdatParms p = parms(0, "y,d,x", file("25,1,1\n0,2,2\n2001,3,3\n2001,3,4\n1999,1,5\n"), true);
    // The commas come out of the format because in a delimited one a typed separator would be a
    // Skip field of its own.
    p.Format = "ydx";
    Domain::ExternalDataReader reader(p);
    // Set before the read: year 0 takes the reference year, giving 2 January 1987, while 25
    // becomes 1925 and 2001 stays as it is.
    EXPECT_EQ(reader.setReferenceYear(1987), 1987);
    const ReadResult r = readWith(reader);
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].Time, Utils::encodeDate(1925, 1, 1));
    EXPECT_EQ(r.records[1].Time, Utils::encodeDate(1987, 1, 2));
    EXPECT_EQ(r.records[2].Time, Utils::encodeDate(2001, 1, 3));
    // The same time again, then an earlier one.
    EXPECT_EQ(r.warnings, std::vector<std::string>{
                              "2 time exceptions found, first is record 4, these records were not imported."});

    // Without a call to setReferenceYear the reader starts with the current year.
    Domain::ExternalDataReader now(p);
    EXPECT_EQ(now.ReferenceYear, Utils::decodeDateTime(Utils::now()).year);
}

TEST_F(ExternalDataReaderTest, ShotIncrementCheck)
{
    // The first two shot points set an increment of +1; 102 to 101 goes against it, so record 4 is
    // left out.
    Domain::ExdatParms p = parms(0, "px", file("100,1\n101,2\n102,3\n101,4\n"), true);
    ReadResult r = readFile(p);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.warnings, std::vector<std::string>{
                              "1 shot increment exception found, first is record 4, these records were not imported."});

    Domain::ExternalDataReader unchecked(p);
    // Switched off before the read, the check lets all four records through without a warning.
    unchecked.disableShotIncrementCheck();
    r = readWith(unchecked);
    EXPECT_EQ(r.records.size(), 4u);
    EXPECT_TRUE(r.warnings.empty());

    // Decreasing numbering and repeats are fine; an empty shot point is no
    // shot point.
    p.DataFilePath = file("10,1\n8,2\n8,3\n6,4\n,5\n7,6\n", "down.txt");
    // 10, 8, 8, 6 run downward; the 7 after 6 goes up and is the single record left out, so 5 of 6
    // remain.
    r = readFile(p);
    EXPECT_EQ(r.records.size(), 5u);
    EXPECT_EQ(r.warnings.size(), 1u);

    // Shot numbers further apart than an int holds keep their direction:
    // an increment of 3e9 is upward, a step of -6e9 against it downward.
    p.DataFilePath = file("0,1\n3000000000,2\n3000000001,3\n-3000000000,4\n9000000000,5\n", "far.txt");
    // 3000000001 is above 2147483647, the largest 32-bit int. After -3000000000 is left out,
    // 9000000000 still goes upward and is kept.
    r = readFile(p);
    ASSERT_EQ(r.records.size(), 4u);
    EXPECT_EQ(r.records[2].SP, 3000000001.0);
    EXPECT_EQ(r.records[3].SP, 9000000000.0);
    EXPECT_EQ(r.warnings, std::vector<std::string>{
                              "1 shot increment exception found, first is record 4, these records were not imported."});
}

TEST_F(ExternalDataReaderTest, GeographicPositions)
{
    const std::string format = "DD MM SSSS H ddd mm ssss h";
    ReadResult r = readFile(parms(1, format, file("50 10 12.3 N 003 23 45.6 E\n50 10 12.3 S 003 23 45.6 W\n")));
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.records[0].IsGeographic, 1);
    // D letters are latitude and go to Y, d letters are longitude and go to X; minutes are divided
    // by 60 and seconds by 3600. S and W negate the value, as the second record shows.
    EXPECT_NEAR(r.records[0].Y, 50.0 + 10.0 / 60 + 12.3 / 3600, 1e-12);
    EXPECT_NEAR(r.records[0].X, 3.0 + 23.0 / 60 + 45.6 / 3600, 1e-12);
    EXPECT_NEAR(r.records[1].Y, -r.records[0].Y, 1e-12);
    EXPECT_NEAR(r.records[1].X, -r.records[0].X, 1e-12);

    r = readFile(parms(1, "DDDDDDD ddddddd", file("-12.345 -56.789\n", "signed.txt")));
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_DOUBLE_EQ(r.records[0].Y, -12.345);
    EXPECT_DOUBLE_EQ(r.records[0].X, -56.789);

    r = readFile(parms(1, "DDD MM ddd", file("-12 30   4\n", "negmin.txt")));
    ASSERT_EQ(r.records.size(), 1u);
    // Minutes are added to the signed degrees: -12 + 30 / 60 = -11.5.
    EXPECT_DOUBLE_EQ(r.records[0].Y, -11.5);
}

// A blank or unreadable coordinate is never a number: its record is left
// out and counted. In a file of positions a shot point, point number or
// depth that does not read leaves its record out too; a blank one is no
// value (the record carries no shot point).
TEST_F(ExternalDataReaderTest, BlankAndUnreadableValuesLeaveTheirRecordOut)
{
    // The warnings quote the value that did not read, trimmed.
    const auto leftOut = [](const std::string& what, const std::string& value) {
        return "1 record with " + what + " found, first is record 2 (\"" + value +
            "\"), these records were not imported.";
    };
    const auto coordinate = [&](const std::string& value) {
        return leftOut("a blank or unreadable coordinate", value);
    };
    const auto number = [&](const std::string& value) {
        return leftOut("an unreadable shot point, point number or depth", value);
    };
    // Expected for "504000,": a delimiter at the end of a line adds no empty text, so one field is
    // found where two are needed.
    const std::string fields = "Wrong number of fields found 1 time, first is record 2, these records were not "
                               "imported.";
    struct Case {
        const char* name;
        int type;
        const char* format;
        bool delimited;
        const char* badLine;  // between two good lines
        std::string warning;  // empty: the line is taken
    };
    // Blank fixed-width fields are padded with spaces to full length, since a line that ends early
    // counts as having too few fields instead. The comma decimal case is fixed width too, because
    // a comma delimiter would split 504000,5 into two fields. The last rows, with exponents, a
    // plus sign and blanks around numbers, hold values that do read.
    const std::vector<Case> cases = {
        {"blank easting", 1, "xy", true, ",6008000", coordinate("")},
        {"blanks for an easting", 1, "xy", true, "   ,6008000", coordinate("")},
        {"blank northing", 1, "xy", true, "504000,", fields},
        {"blank northing inside", 1, "xyp", true, "504000,,7", coordinate("")},
        {"word", 1, "xy", true, "504000,six", coordinate("six")},
        {"letter O for a zero", 1, "xy", true, "5O4000,6008000", coordinate("5O4000")},
        {"comma decimal", 1, "xxxxxxxx yyyyyyy", false, "504000,5 6008000", coordinate("504000,5")},
        {"two points", 1, "xy", true, "504000.1.2,6008000", coordinate("504000.1.2")},
        {"infinity", 1, "xy", true, "inf,6008000", coordinate("inf")},
        {"not a number", 1, "xy", true, "nan,6008000", coordinate("nan")},
        {"beyond a double", 1, "xy", true, "1e999,6008000", coordinate("1e999")},
        {"thousands separator", 1, "xy", true, "504 000,6008000", coordinate("504 000")},
        {"fixed width blank easting", 1, "xxxxxxx yyyyyyy", false, "        6008000", coordinate("")},
        {"fixed width blank northing", 1, "xxxxxxx yyyyyyy", false, " 504000        ", coordinate("")},
        {"blank latitude minutes", 1, "DD MM SSSS H ddd mm ssss h", false, "50    12.3 N 003 23 45.6 E", coordinate("")},
        {"word for longitude degrees", 1, "DD MM SSSS H ddd mm ssss h", false, "50 10 12.3 N abc 23 45.6 E",
         coordinate("abc")},
        {"signed degrees, blank longitude", 1, "DDDDDDD ddddddd", false, "-12.345        ", coordinate("")},
        {"line, blank easting", 2, "nxy", true, "L1,,6008000", coordinate("")},
        {"line, word for a shot point", 2, "npxy", true, "L1,abc,504000,6008000", number("abc")},
        {"line, blank shot point", 2, "npxy", true, "L1,,504000,6008000", ""},
        {"xyz, word for a depth", 3, "XYZ", true, "504000,6008000,deep", number("deep")},
        {"exponent", 1, "xy", true, "5.04e5,6.008E6", ""},
        {"plus sign and blanks", 1, "xy", true, " +504000 , 6008000 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Good records of the same layout before and after the bad one
        // (two places: a polygon's repeated first node would be dropped).
        const std::string format = c.format;
        // Keyed by std::string so that formats compare by text and not by pointer. A format in
        // cases without an entry here makes at() throw.
        const std::map<std::string, std::pair<std::string, std::string>> goodLines = {
            {"xy", {"500000,6000000", "500100,6000000"}},
            {"xyp", {"500000,6000000,1", "500100,6000000,2"}},
            {"xxxxxxx yyyyyyy", {" 500000 6000000", " 500100 6000000"}},
            {"xxxxxxxx yyyyyyy", {"500000.0 6000000", "500100.0 6000000"}},
            {"DD MM SSSS H ddd mm ssss h", {"50 10 12.3 N 003 23 45.6 E", "50 10 12.3 N 004 23 45.6 E"}},
            {"DDDDDDD ddddddd", {"-12.345 -56.789", "-12.345 -55.789"}},
            {"nxy", {"L1,500000,6000000", "L1,500100,6000000"}},
            {"npxy", {"L1,1,500000,6000000", "L1,2,500100,6000000"}},
            {"XYZ", {"500000,6000000,10", "500100,6000000,10"}},
        };
        const auto& [before, after] = goodLines.at(format);
        const Domain::ExdatParms p =
            parms(c.type, format, file(before + "\n" + c.badLine + "\n" + after + "\n"), c.delimited);
        const ReadResult r = readFile(p);
        // One bad record does not fail the read; it is left out with a warning.
        EXPECT_TRUE(r.ok);
        if (c.warning.empty()) {
            // The streamed message is evaluated only if the assertion fails, when there is a
            // front() to show.
            EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
            EXPECT_EQ(r.records.size(), 3u);
            continue;
        }
        EXPECT_EQ(r.warnings, std::vector<std::string>{c.warning});
        ASSERT_EQ(r.records.size(), 2u);
        // No good record has an easting or longitude of 0, so a 0 here would be an unread value
        // taken as a number.
        for (const ExdatData& record : r.records)
            EXPECT_NE(record.X, 0.0);
    }

    // Several bad records: counted, the first named.
    const ReadResult many = readFile(parms(1, "xy", file("1,2\n,2\n3,4\nx,4\n , \n"), true));
    ASSERT_EQ(many.records.size(), 2u);
    EXPECT_EQ(many.warnings,
              std::vector<std::string>{"3 records with a blank or unreadable coordinate found, first is record 2 "
                                       "(\"\"), these records were not imported."});

    // A value series keeps its numbers as they read: a word is 0.
    const ReadResult series = readFile(parms(0, "px", file("1,2\nabc,3\n"), true));
    ASSERT_EQ(series.records.size(), 2u);
    EXPECT_EQ(series.records[1].SP, 0.0);
    EXPECT_TRUE(series.warnings.empty());

    // A record left out is no grid position, so the window does not count it.
    Domain::ExdatParms p = parms(1, "xxxxxx yyyyyy", file("100.0  200.0\n900.0  200.0\n", "w.txt"));
    Domain::ExternalDataReader reader(p);
    // 900 lies outside the window of 0 to 500 and drops out without a warning.
    const ReadResult windowed = readWith(reader, App::MapExtent(0, 500, 0, 500));
    ASSERT_EQ(windowed.records.size(), 1u);
    EXPECT_TRUE(windowed.warnings.empty());
    Domain::ExternalDataReader edge(p);
    // The bounds are minimum and maximum x, then minimum and maximum y, and they belong to the
    // window: x of 100 and 900 and y of 200 all lie on a border.
    EXPECT_EQ(readWith(edge, App::MapExtent(100, 900, 200, 200.5)).records.size(), 2u);
}

// A line's waypoints each carry their shot point when the format has one:
// a blank one fails the read as an unreadable one does, naming the file,
// the line and the value.
TEST_F(ExternalDataReaderTest, WholeLinesNeedEveryShotPoint)
{
    const struct {
        const char* name;
        const char* format;
        bool delimited;
        // A std::string because the NUL case has to give its length, 18 characters and 3 NUL bytes
        // make 21; taken as a C string it would end at the first NUL.
        std::string badLine;
        std::string value;
    } cases[] = {
        {"blank last field", "nxyp", true, "L1,500100,6000000,", ""},
        {"blanks", "nxyp", true, "L1,500100,6000000,   ", ""},
        {"blank inside", "npxy", true, "L1,,500100,6000000", ""},
        {"NUL bytes", "nxyp", true, std::string("L1,500100,6000000,\0\0\0", 21), ""},
        {"fixed width", "nn xxxxxx yyyyyyy pppp", false, "L1 500100 6000000     ", ""},
        {"a word", "nxyp", true, "L1,500100,6000000,1O2", "1O2"},
    };
    const std::map<std::string, std::string> goodLines = {
        {"nxyp", "L1,500000,6000000,101"},
        {"npxy", "L1,101,500000,6000000"},
        {"nn xxxxxx yyyyyyy pppp", "L1 500000 6000000  101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = goodLines.at(c.format);
        const std::string path = file(good + "\n" + c.badLine + "\n" + good + "\n", "lines.txt");
        Domain::ExternalDataReader reader(parms(2, c.format, path, c.delimited));
        reader.requireWholeShapes();
        // Both requirements go on before the read. They turn a blank shot point, which otherwise
        // reads as 0, into an error that ends the read.
        reader.requireShotPoints();
        const ReadResult r = readWith(reader);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.records.empty());
        EXPECT_EQ(r.errors, std::vector<std::string>{"Error reading file \"" + path + "\" at line 2: \"" + c.value +
                                                     "\" is not a number."});
    }
    // A format without shot points, and a first line of column names.
    const std::string path = file("Line,E,N,SP\nL1,500000,6000000,101\nL1,500100,6000000,102\n", "named.txt");
    // The line of column names is passed over instead of failing the read on its words. For nxy
    // the shot point column lies beyond the format and needs no value.
    for (const char* format : {"nxyp", "nxy"}) {
        SCOPED_TRACE(format);
        Domain::ExternalDataReader reader(parms(2, format, path, true));
        reader.requireWholeShapes();
        reader.requireShotPoints();
        const ReadResult r = readWith(reader);
        EXPECT_TRUE(r.ok && r.errors.empty()) << r.errors.front();
        EXPECT_EQ(r.records.size(), 2u);
    }
}

TEST_F(ExternalDataReaderTest, TextEncodingsAndLongLines)
{
    // A byte-order mark, Windows-1252 names, UTF-8 names counted in
    // characters, and a line far longer than any buffer.
    const std::string longName(5000, 'L');
    // The byte E9 is é in Windows-1252, while the second line has é as two UTF-8 bytes. Both names
    // fill the four n columns because columns count characters; counted in bytes, the xx columns
    // of the second line would hold " 3" instead of "30".
    const std::string bytes = "\xEF\xBB\xBFN\xE9 1  10  20\nNé 2  30  40\nLLLL  50  60" + longName + "\n";
    Domain::ExdatParms p = parms(2, "nnnn  xx  yy", file(bytes));
    const ReadResult r = readFile(p);
    // The third line runs on for 5000 characters after its yy columns, and they are not read.
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].Name, "Né 1");
    EXPECT_EQ(r.records[0].X, 10.0);
    EXPECT_EQ(r.records[1].Name, "Né 2");
    EXPECT_EQ(r.records[1].Y, 40.0);
    EXPECT_EQ(r.records[2].Name, "LLLL");

    p.Delimited = true;
    p.Format = "nxy";
    p.Delimiter = ";";
    p.DataFilePath = file(longName + ";1;2\n", "long.txt");
    const ReadResult delimited = readFile(p);
    ASSERT_EQ(delimited.records.size(), 1u);
    EXPECT_EQ(delimited.records[0].Name, longName);
}

TEST_F(ExternalDataReaderTest, LineNamesAndPointNumbersFound)
{
    Domain::ExdatParms p = parms(1, "n,p,x,y", file("A,7,1,2\n"), true);
    p.Format = "npxy";
    // WithPointNumbers sends p to PointNumber and leaves SP at 0, also when line names are read
    // from the same record.
    p.WithLineNames = true;
    p.WithPointNumbers = true;
    Domain::ExternalDataReader reader(p);
    const ReadResult r = readWith(reader);
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].PointNumber, 7.0);
    EXPECT_EQ(r.records[0].SP, 0.0);
    EXPECT_TRUE(reader.lineNamesFound());
    EXPECT_TRUE(reader.secondFlagFound());

    p.WithLineNames = false;
    // The format still has an n here, so the flag decides what lineNamesFound reports.
    Domain::ExternalDataReader plain(p);
    readWith(plain);
    EXPECT_FALSE(plain.lineNamesFound());
}

TEST_F(ExternalDataReaderTest, EmptyFileWarns)
{
    const std::string path = file("");
    const ReadResult r = readFile(parms(1, "xy", path, true));
    // An empty file is a successful read, told by a warning rather than an error.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.warnings, std::vector<std::string>{path + ": no data found in file."});
}

// --- shapefile and DXF files through the graphics-file reader ---

class CountingConverter : public App::GraphicsFileCoordConverter {
public:
    // Counts itself in and out through alive, so a test can see when the owner releases it. The
    // int must outlive the converter; the tests declare it before the reader.
    explicit CountingConverter(int* alive, bool fails = false) : alive_(alive), fails_(fails) { ++*alive_; }
    ~CountingConverter() override { --*alive_; }
    void prepare() override { ready = true; }
    bool convertPoint(double& x, double& y) override
    {
        if (fails_)
            return false;
        // Different shifts for x and y would show axes that were exchanged.
        x += 1000.0;
        y += 2000.0;
        return true;
    }

private:
    int* alive_;
    bool fails_;
};

TestSupport::FakeGraphicsFile twoLines()
{
    TestSupport::FakeGraphicsFile f;
    f.polylines = {TestSupport::polyline({{1, 1}, {2, 2}, {3, 3}}), TestSupport::polyline({{10, 10}, {20, 20}})};
    f.fieldNames = {"LineName", "FSP", "LSP"};
    f.texts[{0, 0}] = "L-A";
    f.numbers = {{{0, 1}, 200.0}, {{0, 2}, 100.0}, {{1, 1}, 1.0}, {{1, 2}, 50.0}};
    return f;
}

TEST_F(ExternalDataReaderTest, ShapefileLinesAllVertices)
{
    // The fake must stay alive through the read; with no factory in place the read fails with
    // "Unable to read file".
    const TestSupport::FakeGraphicsFactory factory(twoLines());
    Domain::ExdatParms p = parms(2, "", file("x", "lines.shp"));
    p.PolylineEndpointsOnly = false;
    Domain::ExternalDataReader reader(p);
    const ReadResult r = readWith(reader);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.records.size(), 5u);
    // The first line runs from its LSP end: vertices 3, 2, 1.
    EXPECT_EQ(r.records[0].X, 3.0);
    // With all vertices the shot point goes to the first one taken, here the LSP value 100; the
    // vertices after it carry 0.
    EXPECT_EQ(r.records[0].SP, 100.0);
    EXPECT_EQ(r.records[0].Name, "L-A");
    EXPECT_EQ(r.records[1].SP, 0.0);
    EXPECT_EQ(r.records[2].X, 1.0);
    // The second is taken forward and named by its position.
    EXPECT_EQ(r.records[3].X, 10.0);
    EXPECT_EQ(r.records[3].SP, 1.0);
    EXPECT_EQ(r.records[3].Name, "2");
    EXPECT_EQ(r.records[4].SP, 0.0);
}

// Lines of one vertex and of none keep the numbering of the lines after
// them; a one-vertex line read by its end points gives two records (more
// than it holds), and a line whose FSP exceeds its LSP runs backward.
TEST_F(ExternalDataReaderTest, ShortAndEmptyLinesKeepTheirPlaces)
{
    TestSupport::FakeGraphicsFile f;
    f.polylines = {TestSupport::polyline({{1, 1}}), App::GR_PolyLine(), TestSupport::polyline({{3, 3}, {4, 4}, {5, 5}}),
                   TestSupport::polyline({{6, 6}, {7, 7}})};
    f.fieldNames = {"LineName", "FSP", "LSP"};
    // Index 2 is the third polyline: the empty one before it gives no records but keeps its place
    // in the table.
    f.texts[{2, 0}] = "C";
    f.texts[{3, 0}] = "D";
    f.numbers = {{{0, 1}, 10.0}, {{0, 2}, 20.0}, {{2, 1}, 300.0}, {{2, 2}, 100.0}, {{3, 1}, 5.0}, {{3, 2}, 6.0}};
    const TestSupport::FakeGraphicsFactory factory(f);
    Domain::ExdatParms p = parms(2, "", file("x", "lines.shp"));
    struct Expected {
        const char* name;
        double x, sp;
    };
    // p is captured by reference, so the PolylineEndpointsOnly set before each call applies. Every
    // vertex has y equal to x, which is why Expected has one coordinate.
    const auto check = [&](const std::vector<Expected>& expected) {
        Domain::ExternalDataReader reader(p);
        const ReadResult r = readWith(reader);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.records.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.records[i].Name, expected[i].name);
            EXPECT_EQ(r.records[i].X, expected[i].x);
            EXPECT_EQ(r.records[i].Y, expected[i].x);
            EXPECT_EQ(r.records[i].SP, expected[i].sp);
        }
        // The first line has no name in the table; the empty one is passed over.
        EXPECT_EQ(r.warnings, std::vector<std::string>{p.DataFilePath + ": the attribute table holds no record for 1 "
                                                       "line, the first is line 1; they are named by their number and "
                                                       "carry no shot points from it."});
    };
    p.PolylineEndpointsOnly = true;
    // The one vertex of the first line stands for both ends, with shot points 10 and 20. C has FSP
    // 300 and LSP 100, so its end at 5 comes first.
    check({{"1", 1, 10}, {"1", 1, 20}, {"C", 5, 100}, {"C", 3, 300}, {"D", 6, 5}, {"D", 7, 6}});
    p.PolylineEndpointsOnly = false;
    check({{"1", 1, 10}, {"C", 5, 100}, {"C", 4, 0}, {"C", 3, 0}, {"D", 6, 5}, {"D", 7, 0}});
}

// A shot point of the table that is no number fails the read with the
// table's refusal: the lines or points would carry shot points the file
// does not give. A missing value is only told.
TEST_F(ExternalDataReaderTest, TableValuesThatDoNotReadFailTheRead)
{
    // Builds the message with record and field counted from 1, while the keys of the fake count
    // from 0: {1, 2} is record 2, field 3.
    const auto refused = [](const std::string& path, int record, int field, const std::string& value) {
        return path + ": record " + std::to_string(record) + ", field " + std::to_string(field) + ": \"" + value +
            "\" is not a number.";
    };
    TestSupport::FakeGraphicsFile lines = twoLines();
    lines.numbers.erase({1, 2});
    lines.unreadable[{1, 2}] = "50m";
    TestSupport::FakeGraphicsFile points;
    points.points = {{5, 6}, {7, 8}, {9, 9}};
    points.fieldNames = {"SP"};
    points.numbers[{0, 0}] = 42.0;
    points.unreadable[{1, 0}] = "forty";
    // The message quotes the first bad value, forty, and counts this empty text as the second.
    points.unreadable[{2, 0}] = "";
    const struct {
        const char* name;
        TestSupport::FakeGraphicsFile file;
        int type;
        std::string error;  // after the path
    } cases[] = {
        {"lines", lines, 2, refused("", 2, 3, "50m")},
        {"points, two values", points, 1, refused("", 2, 1, "forty") + " 2 values of the table do not read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TestSupport::FakeGraphicsFactory factory(c.file);
        for (const bool endpoints : {true, false}) {
            Domain::ExdatParms p = parms(c.type, "", file("x", "input.shp"));
            p.PolylineEndpointsOnly = endpoints;
            const ReadResult r = readFile(p);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.records.empty());
            EXPECT_EQ(r.errors, std::vector<std::string>{p.DataFilePath + c.error});
        }
    }
}

TEST_F(ExternalDataReaderTest, ShapefileLineEndpointsConvertedAndNamedByOrder)
{
    TestSupport::FakeGraphicsFile f = twoLines();
    // The name field is looked for as LineName; under Name it is not found, so L-A is ignored and
    // the lines are numbered.
    f.fieldNames = {"Name", "FSP", "LSP"};
    const TestSupport::FakeGraphicsFactory factory(f);
    int alive = 0;
    Domain::ExternalDataReader reader(parms(2, "", file("x", "lines.dxf")));
    reader.setCoordConverter(std::make_unique<CountingConverter>(&alive));
    const ReadResult r = readWith(reader);
    EXPECT_EQ(alive, 0);  // the graphics reader released it
    ASSERT_EQ(r.records.size(), 4u);
    EXPECT_EQ(r.records[0].Name, "1");
    // Vertex (3, 3) with the converter's shift of 1000 and 2000. With end points taken, the far
    // end of the line carries the FSP 200.
    EXPECT_EQ(r.records[0].X, 1003.0);
    EXPECT_EQ(r.records[0].Y, 2003.0);
    EXPECT_EQ(r.records[0].SP, 100.0);
    EXPECT_EQ(r.records[1].X, 1001.0);
    EXPECT_EQ(r.records[1].SP, 200.0);
    EXPECT_EQ(r.records[2].SP, 1.0);
    EXPECT_EQ(r.records[3].SP, 50.0);
}

TEST_F(ExternalDataReaderTest, ShapefilePointsWithShotPoints)
{
    TestSupport::FakeGraphicsFile f;
    f.points = {{5, 6}, {7, 8}};
    // The second vertex is 0.0005 off the point (5, 6) in x and y, near enough to count as the
    // repeat that closes the ring.
    f.lines = {TestSupport::polyline({{9, 9}, {5.0005, 6.0005}}).parts[0]};
    f.fieldNames = {"SP"};
    // The first point has no entry; the second has 42, and the line's first vertex follows as
    // number 2 with 43.
    f.numbers[{1, 0}] = 42.0;
    f.numbers[{2, 0}] = 43.0;  // numbered on past the points
    const TestSupport::FakeGraphicsFactory factory(f);
    int alive = 0;
    Domain::ExternalDataReader reader(parms(1, "", file("x", "points.SHP")));
    reader.setCoordConverter(std::make_unique<CountingConverter>(&alive));
    const ReadResult r = readWith(reader);
    // The line's points follow the points; the last closes on the first.
    // A file that declares its CRS is converted, points as lines are.
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].X, 1005.0);
    EXPECT_EQ(r.records[0].Y, 2006.0);
    EXPECT_EQ(r.records[1].SP, 42.0);
    EXPECT_EQ(r.records[2].X, 1009.0);
    EXPECT_EQ(r.records[2].SP, 43.0);
    EXPECT_EQ(alive, 0);  // handed to the graphics reader, gone with it
    // The same file under other types: a value file yields no records, and type 3 succeeds without
    // a message.
    EXPECT_EQ(readFile(parms(0, "", file("x", "points.SHP"))).records.size(), 0u);
    const ReadResult other = readFile(parms(3, "", file("x", "points.SHP")));
    EXPECT_TRUE(other.ok);
    EXPECT_TRUE(other.warnings.empty() && other.errors.empty());
}

TEST_F(ExternalDataReaderTest, GraphicsFailures)
{
    const std::string path = file("x", "lines.shp");
    {
        // No factory exists in this block, so there is nothing to read the shapefile with.
        const ReadResult none = readFile(parms(2, "", path));
        EXPECT_FALSE(none.ok);
        EXPECT_EQ(none.errors, std::vector<std::string>{"Unable to read file: " + path});
    }
    {
        const TestSupport::FakeGraphicsFactory factory(twoLines());
        int alive = 0;
        Domain::ExternalDataReader reader(parms(2, "", path));
        // This converter refuses each point it is given. Both polylines are still tried, and the
        // error list names the first failing point of each, counted from 0.
        reader.setCoordConverter(std::make_unique<CountingConverter>(&alive, true));
        const ReadResult failed = readWith(reader);
        EXPECT_FALSE(failed.ok);
        EXPECT_TRUE(failed.records.empty());
        EXPECT_EQ(failed.errors,
                  (std::vector<std::string>{path + ": its coordinates could not be converted from the CRS it declares",
                                            "polyline 0 line 0 point 0", "polyline 1 line 0 point 0"}));
        EXPECT_EQ(alive, 0);
    }
    {
        TestSupport::FakeGraphicsFile broken;
        // The graphics reader's own message is passed on as the error.
        broken.parseFails = true;
        const TestSupport::FakeGraphicsFactory factory(broken);
        const ReadResult failed = readFile(parms(2, "", path));
        EXPECT_FALSE(failed.ok);
        EXPECT_EQ(failed.errors, std::vector<std::string>{"cannot parse " + path});
    }
}

}  // namespace
