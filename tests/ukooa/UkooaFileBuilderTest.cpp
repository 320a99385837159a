// The builder frame: factory, record lengths, shared record kinds, text
// encoding and write failures.

#include "UkooaTestSupport.h"

#include "foundation/StreamWriter.h"
#include "foundation/NumberFormat.h"
#include "ukooa/UkooaFileBuilder.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

using Domain::UkooaFileBuilderBase;
using Domain::UkooaFileBuilderParms;
using UkooaTest::BuilderFile;

// Checks the builders by the text they write. Most tests make a builder of one kind number, write
// records through it and compare the lines or bytes it gives back, column by column, so a field
// that moves by one column fails. The others look at the factory, at the static depth formatter
// and at a writer that runs out of space. The builder writes through a writer it doesn't own, so
// the writer is made first and has to outlive it.
TEST(UkooaFileBuilder, FactoryKinds)
{
    TestSupport::TempFolder folder;
    auto writer = App::newTextStreamWriter(folder.path("x"));
    for (int kind : {0, 1, 2, 4})
        EXPECT_NE(Domain::createUkooaFileBuilder(kind, *writer, {}), nullptr) << kind;
    // An unknown kind gives a null pointer, not an exception, and 3 is unknown although it lies
    // between two kinds that exist.
    for (int kind : {3, 5, -1})
        EXPECT_EQ(Domain::createUkooaFileBuilder(kind, *writer, {}), nullptr) << kind;
    UkooaFileBuilderParms parms;
    // A record tag is cut to seven characters when the builder takes its options: ten letters go
    // in and "ABCDEFG" is kept.
    parms.recordTag = "ABCDEFGHIJ";
    auto builder = Domain::createUkooaFileBuilder(1, *writer, parms);
    EXPECT_EQ(static_cast<UkooaFileBuilderBase&>(*builder).parms().recordTag, "ABCDEFG");
}

TEST(UkooaFileBuilder, LinesAreCutOrFilledTo80Columns)
{
    BuilderFile file(0);
    file.builder().writeLine(std::string(100, 'x'));
    file.builder().writeLine("");
    file.builder().writeEOF();
    // An empty value writes no record at all, which is why five calls give four lines.
    file.builder().writeLabelledRecordIfSet("LABEL", "");
    file.builder().writeLabelledRecord("LABEL", "value");
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::string(80, 'x'));
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[2], "EOF" + std::string(77, ' '));
    // The five characters of the record id and 27 for the label put the value at column 33; 43
    // blanks then fill the line to 80.
    EXPECT_EQ(lines[3], "H2600LABEL" + std::string(22, ' ') + "value" + std::string(43, ' '));
}

// In every format a header record whose value (or a label too long for
// its columns) passes column 80 is cut there with one warning naming the
// record and what is left out; a value that ends at column 80 is not. A
// comment longer than its record goes on in the next comment records,
// broken at a blank, a word longer than a record broken where it must:
// none of it is lost.
TEST(UkooaFileBuilder, HeaderRecordsPastColumn80AreWarnedOfCommentsGoOn)
{
    const std::string words = "Datum transformation from Some Very Long Geographic CRS Name to Another "
                              "Long Geographic CRS Name:";
    struct Case {
        int kind;
        const char* id;       // a record without a terminator
        const char* prefix;   // of comments
        const char* name;
        const char* leftOut;  // of a value a long label pushes
    } cases[] = {{0, "H1900", "H2600 ", "P1/90", "ue"}, {1, "H12", "H26 ", "SPS", "ue"},
                 {4, "H0510", "H2100 ", "P6/98", "lue"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuilderFile file(c.kind);
        auto& b = file.builder();
        // 48 characters from column 33 end exactly at column 80, the longest value that passes
        // without a warning.
        b.writeHeaderRecord(c.id, "LABEL", std::string(48, 'v'));
        b.writeHeaderRecord(c.id, "LABEL", std::string(47, 'v') + "wx yz");
        // The same record again is cut again but not warned of again: the four header records give
        // two warnings, one for this text and one for H0800.
        b.writeHeaderRecord(c.id, "LABEL", std::string(47, 'v') + "wx yz");
        // Id and label take 77 columns. P1/90 and SPS still write "val" in the last three and
        // leave out "ue"; P6/98 has one column less for the value and leaves out "lue".
        b.writeHeaderRecord("H0800", std::string(72, 'L'), "value");
        b.writeCommentRecord(words);
        b.writeCommentRecord(std::string(100, 'c'));
        const auto lines = file.lines();
        ASSERT_EQ(lines.size(), 8u);
        for (const std::string& line : lines)
            EXPECT_EQ(line.size(), 80u) << line;
        EXPECT_EQ(lines[0].substr(32), std::string(48, 'v'));
        EXPECT_EQ(lines[1].substr(32), std::string(47, 'v') + "w");
        const auto warnings = b.warnings();
        ASSERT_EQ(warnings.size(), 2u) << b.messagesText();
        EXPECT_EQ(warnings[0],
                  std::string(c.name) + " header record " + c.id + " LABEL is cut at column 80, leaving out \"x yz\"");
        EXPECT_EQ(warnings[1], std::string(c.name) + " header record H0800 " + std::string(72, 'L') +
                                   " is cut at column 80, leaving out \"" + c.leftOut + "\"");
        EXPECT_FALSE(b.hasErrors());
        // The comments: each record the prefix and a piece, the first text
        // broken at a blank, the long word where the record ends.
        const std::size_t prefix = std::string(c.prefix).size();
        std::vector<std::string> pieces;
        for (std::size_t k = 4; k < lines.size(); ++k) {
            EXPECT_EQ(lines[k].substr(0, prefix), c.prefix);
            std::string piece = lines[k].substr(prefix);
            // Takes off the filling blanks. For a piece of blanks alone, npos + 1 wraps to 0 and
            // the whole piece is erased.
            piece.erase(piece.find_last_not_of(' ') + 1);
            pieces.push_back(piece);
        }
        // The blank at the break is dropped, so joining with one blank must give the text back.
        // The pieces are not fixed here because a six-character prefix leaves 74 columns and "H26
        // " leaves 76, which can move the break by a word.
        EXPECT_EQ(pieces[0] + " " + pieces[1], words);
        EXPECT_LE(pieces[0].size(), 80 - prefix);
        EXPECT_EQ(words[pieces[0].size()], ' ');
        EXPECT_EQ(pieces[2], std::string(80 - prefix, 'c'));
        EXPECT_EQ(pieces[2] + pieces[3], std::string(100, 'c'));
    }
}

TEST(UkooaFileBuilder, DataRecordLengthsFollowTheOptions)
{
    struct Case {
        int kind;
        bool fractional;
        bool timeRecords;
        bool gam;
        // Fractional seconds lengthen the record to 86 columns for kind 0 and to 87 for kinds 1
        // and 2, but not when time records are on as well. The gam extension gives 107 whatever
        // the other two say.
        std::size_t length;
    } cases[] = {
        {0, false, false, false, 80}, {0, true, false, false, 86}, {0, true, true, false, 80},
        {2, false, false, false, 80}, {2, true, false, false, 87}, {2, true, true, false, 80},
        {2, false, false, true, 107}, {1, true, true, true, 107},  {1, true, false, false, 87},
    };
    for (const Case& c : cases) {
        UkooaFileBuilderParms parms;
        parms.fractionalSeconds = c.fractional;
        parms.timeRecords = c.timeRecords;
        parms.gamExtension = c.gam;
        BuilderFile file(c.kind, parms);
        Domain::UkooaDataRecord record;
        record.recordType = 'S';
        record.lineName = "L1";
        file.builder().writeDataRecord(record);
        // Only data records grow: a plain line after a long one is still filled to 80.
        file.builder().writeLine("short");
        const auto lines = file.lines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].size(), c.length) << c.kind << c.fractional << c.timeRecords << c.gam;
        EXPECT_EQ(lines[1].size(), 80u);
    }
}

TEST(UkooaFileBuilder, FormatDepth)
{
    // One decimal is kept while it fits, then the depth is rounded to a whole number: 100.0 would
    // need five characters, so width 4 gives " 100". When the whole number is too wide as well,
    // the flag chooses blanks or a field of nines. Width 5 gives an empty string.
    struct Case {
        double value;
        int width;
        bool blank;
        const char* text;
    } cases[] = {
        {99.9, 4, false, "99.9"},     {100.0, 4, false, " 100"},   {-9.9, 4, false, "-9.9"},
        {-10.0, 4, false, " -10"},    {9999.0, 4, false, "9999"},  {10000.0, 4, true, "    "},
        {10000.0, 4, false, "9999"},  {-999.9, 6, false, "-999.9"}, {-1000.0, 6, false, " -1000"},
        {12345.6, 6, true, " 12346"}, {1e6 + 1, 6, true, "      "}, {1e6 + 1, 6, false, "999999"},
        {12345.6, 4, true, "    "},   {5.0, 5, false, ""},          {0.05, 4, false, " 0.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UkooaFileBuilderBase::formatDepth(c.value, c.width, c.blank), c.text) << c.value << " " << c.width;
}

TEST(UkooaFileBuilder, DetailsWaypointAndFRecords)
{
    UkooaFileBuilderParms parms;
    parms.coordinatePrecision = 1;
    BuilderFile file(0, parms);
    // Empty details still write their record, with everything from column 33 blank.
    file.builder().writeDetailsRecord("H0102", "VESSEL DETAILS", {});
    // The name fills 24 columns and each of the five values is right-aligned in four, so the two
    // empty ones leave eight blanks before the 5.
    Domain::UkooaDetailsRecord vessel{"Polar Duke", {"1", "22", "", "", "5"}};
    file.builder().writeDetailsRecord("H0102", "VESSEL DETAILS", vessel);
    file.builder().writeWaypoint(334000.25, 6234567.75);
    Domain::UkooaFRecord f;
    f.name = "FIX";
    f.number = 12;
    f.remark = "remark";
    f.dayOfYear = 65;
    f.hour = 14;
    f.minute = 15;
    f.second = 7;
    // With no value set, columns 47 to 56 stay blank; the second record shows -12.346 there
    // rounded to two decimals.
    file.builder().writeFRecord(f);
    f.value = -12.346;
    file.builder().writeFRecord(f);
    const auto lines = file.lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(UkooaTest::columns(lines[0], 33, 80), std::string(48, ' '));  // 44 blanks, then the filling
    EXPECT_EQ(UkooaTest::columns(lines[1], 33, 76), "Polar Duke" + std::string(14, ' ') + "   1  22           5");
    EXPECT_EQ(lines[2], "H2600 WAYPOINT (E, N)" + std::string(24, ' ') + "  334000.3 6234567.8" + std::string(15, ' '));
    EXPECT_EQ(lines[3], "FFIX" + std::string(15, ' ') + "    12 remark" + std::string(11 + 3 + 10 + 14, ' ') +
                            "065141507 ");
    EXPECT_EQ(UkooaTest::columns(lines[4], 47, 56), "    -12.35");
}

TEST(UkooaFileBuilder, WaypointWholeMetres)
{
    UkooaFileBuilderParms parms;
    // A precision of 2 has no effect on the P6/98 waypoint: 334000.5 is still written as 334001.
    parms.coordinatePrecision = 2;
    BuilderFile file(4, parms);
    file.builder().writeWaypoint(334000.5, 6234567.25);
    EXPECT_EQ(UkooaTest::columns(file.lines()[0], 1, 65),
              "H2100 WAYPOINT (E, N)" + std::string(24, ' ') + "    334001   6234567");
}

TEST(UkooaFileBuilder, LinesAreWindows1252WithCrLf)
{
    BuilderFile file(0);
    // A raw line is neither cut nor filled. Each character becomes one byte, and Ω, which
    // Windows-1252 lacks, becomes a question mark.
    file.builder().writeRawLine("é€Ω");
    file.builder().writeLine("é");
    const std::string bytes = file.bytes();
    EXPECT_EQ(bytes.substr(0, 5), "\xE9\x80?\r\n");
    // Filling counts characters: "é" and 79 blanks.
    EXPECT_EQ(bytes.substr(5), "\xE9" + std::string(79, ' ') + "\r\n");
}

TEST(UkooaFileBuilder, FailedWritesAreReportedWhenTheWriterCloses)
{
    // A full disk, as a file-size limit in a child.
    TestSupport::TempFolder folder;
    const std::string path = folder.path("full.P190");
    EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
        auto writer = App::newTextStreamWriter(path);
        // A writer that fails on opening returns false here, so that it can't pass for the write
        // failure this test is after.
        if (writer->hasErrors())
            return false;
        auto builder = Domain::createUkooaFileBuilder(0, *writer, {});
        // 2000 lines of 82 bytes are about 164,000 bytes, far past the limit of 4096, so the
        // failure can't stay hidden in a buffer.
        for (int k = 0; k < 2000; ++k)
            builder->writeLine("a line that cannot be written");
        return !writer->close() && writer->hasErrors();
    }));
    // No partly written file may remain under the final name.
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

// The builders' fixed-decimal fields (the foundation's formatFixedWidth):
// half-up on ties, never "-0", zero-filled after the sign.
TEST(UkooaText, FixedFieldsRoundHalfUpWithoutMinusZero)
{
    EXPECT_EQ(Utils::formatFixedWidth(1000.5, 6, 0), "  1001");
    // Exactly on a tie: rounding half to even would give 334000.2.
    EXPECT_EQ(Utils::formatFixedWidth(334000.25, 9, 1), " 334000.3");
    EXPECT_EQ(Utils::formatFixedWidth(-0.04, 6, 1), "   0.0");
    // Half-up means towards the larger number, so -2.5 becomes -2 and not -3.
    EXPECT_EQ(Utils::formatFixedWidth(-2.5, 4, 0), "  -2");
    EXPECT_EQ(Utils::formatFixedWidth(7.25, 9, 6, true), "07.250000");
    EXPECT_EQ(Utils::formatFixedWidth(-1.5, 6, 2, true), "-01.50");
}

}  // namespace
