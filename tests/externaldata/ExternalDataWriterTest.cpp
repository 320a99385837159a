/*
 * Checks the writer at two levels: single records formatted to strings in memory, and whole files
 * compared byte by byte on disk. The small builders supply parameters and records, and the cases
 * then run fitFieldWidths, which settles Decimals from the records, before formatting or writing.
 * The file tests use a temporary folder and also cover reading back and refused writes, where the
 * existing content must survive.
 */
#include "externaldata/ExternalDataWriter.h"

#include "foundation/DateTimeUtils.h"
#include "externaldata/ExternalDataFormat.h"
#include "externaldata/ExternalDataReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Domain::ExdatData;

Domain::ExdatParms parms(int type, const std::string& format, bool delimited = false)
{
    Domain::ExdatParms p;
    p.Type = type;
    p.Format = format;
    p.Delimited = delimited;
    return p;
}

// Latitude and longitude keep their defaults here, which the geographic refusal case relies on.
ExdatData xy(double x, double y, const std::string& name = "")
{
    ExdatData d;
    d.X = x;
    d.Y = y;
    d.Name = name;
    return d;
}

// The format is rebuilt from the writer on each call, so settings changed between two calls cannot
// leave a stale format behind.
std::string line(const Domain::ExternalDataWriter& w, const ExdatData& d)
{
    return w.formatRecord(Domain::ExternalDataFormat(w), d);
}

TEST(ExternalDataWriter, DecimalsFitTheWidestText)
{
    struct Case {
        std::vector<ExdatData> records;
        int decimals;
    };
    // Each field is 7 columns wide and the tightest value decides. The expected counts leave room
    // for the integer part to grow on rounding: 99.96 is sized like 100, so three digits, the
    // point and 3 decimals fill the field. A NULL_VALUE does not narrow the result, and with no
    // records the limit of 6 stands.
    const Case cases[] = {
        {{xy(12345.6, 34567.8), xy(100, 200)}, 1},
        {{xy(612345.67, 34567.8)}, 0},
        {{xy(-12345.6, 100)}, 0},  // the sign takes a column
        {{xy(-1.5, -2.5)}, 4},
        {{xy(0, 0)}, 5},
        {{xy(99.96, 1)}, 3},  // 99.960
        {{xy(999.96, 1)}, 2},
        {{xy(9999.96, 1)}, 1},  // "10000.0" fits, rounding up included
        {{xy(99999.96, 1)}, 0},
        {{xy(NULL_VALUE, 5), xy(1, 5)}, 5},
        {{}, 6},
    };
    for (const Case& c : cases) {
        Domain::ExternalDataWriter w(parms(1, "xxxxxxx yyyyyyy"));
        w.fitFieldWidths(c.records, 6);
        // The first X identifies a failing case; the guard is needed because indexing an empty
        // vector is undefined.
        EXPECT_EQ(w.Decimals, c.decimals) << (c.records.empty() ? 0.0 : c.records[0].X);
    }
    Domain::ExternalDataWriter w(parms(1, "xxxxxxx yyyyyyy"));
    w.fitFieldWidths({xy(12345.6, 34567.8)}, 6);
    EXPECT_EQ(line(w, xy(12345.6, 34567.8)), "12345.6 34567.8");
    w.Decimals = 0;
    EXPECT_EQ(line(w, xy(1234.4, 1)), "   1234       1");
    // Delimited fields have no fixed width, so even 1e9 keeps the full 6 decimals.
    Domain::ExternalDataWriter delimited(parms(2, "nxy", true));
    delimited.fitFieldWidths({xy(1e9, 1e9)}, 6);
    EXPECT_EQ(delimited.Decimals, 6);
}

TEST(ExternalDataWriter, RecordLines)
{
    Domain::ExternalDataWriter nxy(parms(2, "nxy", true));
    nxy.Decimals = 6;
    EXPECT_EQ(line(nxy, xy(12345.6, 34567.8, "1001")), "1001,12345.600000,34567.800000");
    // In a delimited format every character is a column, so each space yields an empty one.
    Domain::ExternalDataWriter spaced(parms(2, "n x y", true));
    spaced.Decimals = 6;
    EXPECT_EQ(line(spaced, xy(12345.6, 34567.8, "1001")), "1001,,12345.600000,,34567.800000");

    ExdatData timed;
    timed.Time = Utils::encodeDateTime({2001, 11, 2, 6, 4, 9, 700});
    Domain::ExternalDataWriter time(parms(0, "yyyy ddd hh mm ss"));
    EXPECT_EQ(line(time, timed), "2001 306  6  4  9");
    // 9.7 s plus 51 s passes the minute, giving 6:05:00; adding the full 51.9 would show second 1.
    timed.TimeOffset = 51.9;  // whole seconds only
    EXPECT_EQ(line(time, timed), "2001 306  6  5  0");
    Domain::ExternalDataWriter month(parms(0, "yMdx", true));
    month.Delimiter = ";";
    timed.Value = 294.5;
    EXPECT_EQ(line(month, timed), "2001;11;2;294.5");

    ExdatData geo;
    geo.Latitude = -50.5;
    geo.Longitude = 3.39600;
    // Capitals take the latitude and small letters the longitude. The sign moves to the hemisphere
    // letter, and 3.396 degrees splits into 3, 23 and 45.6.
    Domain::ExternalDataWriter lat(parms(1, "DD MM SSSS H ddd mm ssss h"));
    EXPECT_EQ(line(lat, geo), "50 30    0 S   3 23 45.6 E");

    ExdatData values;
    values.SP = 1001;
    values.Z = 45.25;
    values.Name = "Ligne é";
    // Width counts characters, not UTF-8 bytes: the 7-character name gets one leading space in its
    // 8 columns.
    Domain::ExternalDataWriter other(parms(3, "pppp ZZZZZ tnnnnnnnn", false));
    EXPECT_EQ(line(other, values), "1001 45.25 0 Ligne é");
}

class ExternalDataWriterFiles : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp;
};

TEST_F(ExternalDataWriterFiles, WrittenFileReadsBackWithItsOwnFormat)
{
    Domain::ExdatParms p = parms(2, "nnnnnn xxxxxxxxx yyyyyyyyyy");
    p.DataFilePath = tmp.file("lines.txt", "old content that goes");
    const std::vector<ExdatData> records = {xy(512345.25, 6123456.5, "Née"), xy(-1.125, 7, "L2")};  // half-up: -1.12;
    Domain::ExternalDataWriter w(p);
    w.fitFieldWidths(records, 6);
    EXPECT_EQ(w.Decimals, 2);
    ASSERT_TRUE(w.write(records)) << w.lastError();
    // The file holds é as the single byte E9, with CRLF line ends. The literal is split because
    // the following "e" would otherwise be read as part of the hex escape.
    EXPECT_EQ(TestSupport::bytesOf(p.DataFilePath), "   N\xE9" "e 512345.25 6123456.50\r\n    L2     -1.12       7.00\r\n");
    EXPECT_FALSE(std::filesystem::exists(p.DataFilePath + ".part"));

    std::vector<ExdatData> back;
    Domain::ExternalDataReader reader(p);
    ASSERT_TRUE(reader.read(back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Name, "Née");
    EXPECT_DOUBLE_EQ(back[0].X, 512345.25);
    EXPECT_DOUBLE_EQ(back[1].Y, 7.0);

    // An empty record list is a successful write that empties the file.
    ASSERT_TRUE(w.write({}));
    EXPECT_EQ(TestSupport::bytesOf(p.DataFilePath), "");
}

TEST_F(ExternalDataWriterFiles, RefusedWritesLeaveTheFileAlone)
{
    const std::string path = tmp.file("keep.txt", "keep");
    struct Case {
        Domain::ExdatParms p;
        std::vector<ExdatData> records;
        std::string reason;
    };
    Domain::ExdatParms narrow = parms(1, "xxxx yyyy");
    Domain::ExdatParms geographic = parms(1, "DDDDDDD ddddddd");
    Domain::ExdatParms names = parms(2, "nnn xxxxx yyyyy");
    // In the first case record 1 fits and only record 2 fails, yet nothing may reach the file.
    // 123456 needs 6 columns even without decimals, so fitting cannot help.
    const Case cases[] = {
        {narrow, {xy(1, 1), xy(123456, 1)}, "record 2: a value does not fit the field of width 4 at column 1"},
        {geographic, {xy(3, 50)}, "record 1 has no latitude and longitude to write"},
        {names, {xy(1, 2, "LONGNAME")}, "record 1: a value does not fit the field of width 3 at column 1"},
    };
    for (const Case& c : cases) {
        Domain::ExdatParms p = c.p;
        p.DataFilePath = path;
        Domain::ExternalDataWriter w(p);
        w.fitFieldWidths(c.records, 6);
        EXPECT_FALSE(w.write(c.records));
        EXPECT_EQ(w.lastError(), c.reason);
        EXPECT_EQ(TestSupport::bytesOf(path), "keep");
    }
    // The mixed case of the names shows that the extension check ignores case.
    for (const char* name : {"area.shp", "coast.DXF"}) {
        Domain::ExdatParms p = parms(1, "xy", true);
        p.DataFilePath = tmp.file(name, "binary");
        Domain::ExternalDataWriter w(p);
        EXPECT_FALSE(w.write({xy(1, 2)}));
        EXPECT_EQ(w.lastError(), p.DataFilePath + ": shapefiles and DXF files are not written as data files");
        EXPECT_EQ(TestSupport::bytesOf(p.DataFilePath), "binary");
    }
    // A missing parent folder is reported as an error, not created.
    Domain::ExdatParms p = parms(1, "xy", true);
    p.DataFilePath = tmp.path("missing/folder/out.txt");
    Domain::ExternalDataWriter w(p);
    EXPECT_FALSE(w.write({xy(1, 2)}));
    EXPECT_EQ(w.lastError(), p.DataFilePath + ": unable to write file.");
}

}  // namespace
