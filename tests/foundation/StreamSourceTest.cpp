/*
 * Exercises a line and byte reader on plain files and on zip entries addressed as "archive>entry".
 * Most tests write a small input into a temporary folder, open a source on it and compare what is
 * read with the expected lines, records or bytes. The reader holds its input in windows of
 * kWindowSize bytes, so the long inputs are sized from that constant to put line ends, cuts and
 * damage beyond a window border. Position, line count and open state belong to the source and
 * change as it is read, so the order of calls inside a test matters.
 */
#include "foundation/StreamSource.h"

#include "foundation/DateTimeUtils.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ZipTestSupport;
using App::StreamSource;

constexpr std::int64_t kWindow = StreamSource::kWindowSize;
// The refusal message is compared as a whole, so this text has to match the reader's wording to
// the letter, the leading blank included.
const std::string kZip64Reason = " (entries of 4 GiB or more, sized in zip64 fields, are not supported)";

// Reads from the current position, not from the start. A final line feed gives no extra empty
// line, since the source is at its end right after it: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> readAllLines(StreamSource& source)
{
    std::vector<std::string> lines;
    while (!source.atEnd())
        lines.push_back(source.readLine());
    return lines;
}

// Lines of varied length, some longer than the window, so that lines cross
// window borders at many offsets.
std::string makeLongText(std::vector<std::string>& lines)
{
    std::string text;
    for (int i = 0; text.size() < 3 * kWindow; ++i) {
        std::string line = "line " + std::to_string(i) + " ";
        // i = 13 and i = 110 meet the condition and give lines longer than a window. The others
        // get 0 to 299 letters, for example 9 * 37 = 333, which leaves 33.
        const int length = (i % 97 == 13) ? static_cast<int>(kWindow + 17) : (i * 37) % 300;
        for (int k = 0; k < length; ++k)
            line += static_cast<char>('a' + (i + k) % 26);
        // The expected line is stored without its line end, while the text gets CR LF after each
        // third line and a bare LF after the others, so both kinds are mixed in one input.
        lines.push_back(line);
        text += line + ((i % 3 == 0) ? "\r\n" : "\n");
    }
    return text;
}

TEST(StreamSourceTest, SplitsLinesAtLfAndCrLf)
{
    struct Case {
        std::string input;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"x\ry\nz\n", {"x\ry", "z"}},      // a lone CR is no line break
        {"a\nc\r", {"a", "c"}},            // a last line without LF loses its CR too
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        writeFile(folder.file("in.txt"), c.input);
        StreamSource source(folder.file("in.txt"));
        ASSERT_TRUE(source.isOpen());
        EXPECT_TRUE(source.hasLineBreaks());
        EXPECT_EQ(readAllLines(source), c.lines);
        EXPECT_TRUE(source.atEnd());
        EXPECT_EQ(source.position(), source.size());
        // Reading past the end gives an empty line but still raises the line count, which is why
        // one more than the number of lines is expected next.
        EXPECT_EQ(source.readLine(), "");
        EXPECT_EQ(source.lineCount(), static_cast<int>(c.lines.size()) + 1);
    }
}

TEST(StreamSourceTest, EmptyAndMissingInputs)
{
    TempFolder folder;
    writeFile(folder.file("empty.txt"), "");
    StreamSource empty(folder.file("empty.txt"));
    EXPECT_TRUE(empty.isOpen());
    EXPECT_EQ(empty.size(), 0);
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.readLine(), "");
    EXPECT_EQ(empty.lineCount(), 1);
    // Position 0 of an empty input gives -1, not a count of 0.
    EXPECT_EQ(empty.countLinesTo(0), -1);

    // Three inputs that cannot be opened: a missing file, a folder, and an entry of a missing
    // archive. A size of -1 sets them apart from an empty file, which is open and has size 0.
    for (const std::string& path : {folder.file("missing.txt"), folder.path().string(),
                                    folder.file("missing.zip>a.txt")}) {
        SCOPED_TRACE(path);
        StreamSource closed(path);
        EXPECT_FALSE(closed.isOpen());
        EXPECT_EQ(closed.size(), -1);
        EXPECT_TRUE(closed.atEnd());
        EXPECT_FALSE(closed.seek(0));
        EXPECT_EQ(closed.readLine(), "");
        char byte = 0;
        EXPECT_EQ(closed.readBytes(&byte, 1), 0);
    }
    // An empty path yields a null pointer rather than a closed source, so callers have to test the
    // pointer before they ask isOpen.
    EXPECT_EQ(App::newStreamSource(""), nullptr);
    EXPECT_EQ(App::chooseStreamFilter(""), nullptr);
}

TEST(StreamSourceTest, LinesCrossWindowBorders)
{
    std::vector<std::string> expected;
    const std::string text = makeLongText(expected);
    TempFolder folder;
    writeFile(folder.file("long.txt"), text);
    // The archive is addressed without ">" below, so the entry must bear the archive's name less
    // its ".zip".
    makeZip(folder.file("long.txt.zip"), {{"long.txt", text}});

    for (const std::string& path : {folder.file("long.txt"), folder.file("long.txt.zip")}) {
        SCOPED_TRACE(path);
        StreamSource source(path);
        ASSERT_TRUE(source.isOpen());
        EXPECT_EQ(source.size(), static_cast<std::int64_t>(text.size()));
        EXPECT_EQ(readAllLines(source), expected);
        // The count covers the entire input although the reader already stands at its end. The
        // source must still be open afterwards, as going back over a zip entry may not mark it as
        // damaged.
        EXPECT_EQ(source.countLinesTo(source.size()), static_cast<int>(std::count(text.begin(), text.end(), '\n')));
        EXPECT_TRUE(source.isOpen());
    }
}

// The file shrinks after it was opened: the reader must not hand out bytes
// it never read, and it must end and show that the input was cut.
TEST(StreamSourceTest, ShortReadGivesNoStaleBytes)
{
    std::string text;
    std::vector<std::string> lines;
    for (int i = 0; text.size() < kWindow + kWindow / 2; ++i) {
        lines.push_back("record " + std::to_string(i) + std::string(40, static_cast<char>('A' + i % 26)));
        text += lines.back() + "\r\n";
    }
    TempFolder folder;
    const std::string path = folder.file("shrinking.txt");
    writeFile(path, text);
    StreamSource source(path);
    ASSERT_TRUE(source.isOpen());

    // The text has at least one and a half windows, and the cut leaves one and a quarter plus 5
    // bytes. The first window can be filled whole, and the second comes up short of the size known
    // at opening.
    const std::size_t cut = kWindow + kWindow / 4 + 5;
    fs::resize_file(path, cut);

    std::vector<std::string> got;
    // The guard ends the loop if the source should not notice the cut and keep returning lines
    // without reaching its end.
    for (int guard = 0; !source.atEnd() && guard < 100000; ++guard)
        got.push_back(source.readLine());
    EXPECT_TRUE(source.atEnd());
    EXPECT_FALSE(source.isOpen()) << "a cut input must show as damaged";

    // Each line gets CR LF back here, even a last one that was cut. A cut inside a line therefore
    // makes the joined text 2 bytes longer than the file, a cut between CR and LF 1 byte longer,
    // and a cut after a line end leaves them equal. Hence the limit of 2.
    const std::string kept = text.substr(0, cut);
    std::string joined;
    for (const std::string& line : got)
        joined += line + "\r\n";
    // Everything handed out is the start of the file as it now is.
    ASSERT_GE(joined.size(), kept.size());
    EXPECT_EQ(joined.substr(0, kept.size()), kept);
    EXPECT_LE(joined.size(), kept.size() + 2);
}

TEST(StreamSourceTest, FixedWidthRecords)
{
    struct Case {
        std::string input;
        int width;
        std::vector<std::string> records;
    };
    // A line end before the full width closes the record, which is filled with blanks: with width
    // 4, "BB\n" gives "BB  ". A line end right after a full record belongs to that record and does
    // not start an empty one.
    const std::vector<Case> cases = {
        {"AAAA\r\nBB\nCCCC", 4, {"AAAA", "BB  ", "CCCC"}},
        {"AAAA\rBBBB\rCC", 4, {"AAAA", "BBBB", "CC  "}},  // last short record kept, padded
        {"AAAA\n\nBBBB\n", 4, {"AAAA", "BBBB"}},          // LF LF after a full record is skipped
        {"AB\r\nCD\r\n", 4, {"AB  ", "CD  "}},
        {"ABCDEFGH", 4, {"ABCD", "EFGH"}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        writeFile(folder.file("fixed.txt"), c.input);
        StreamSource source(folder.file("fixed.txt"));
        std::vector<std::string> got;
        while (!source.atEnd())
            got.push_back(source.readFixedLine(c.width));
        EXPECT_EQ(got, c.records);
        // Past the end the result is an empty string, not a record of blanks, so a caller can tell
        // the two apart.
        EXPECT_EQ(source.readFixedLine(c.width), "");
        EXPECT_EQ(source.readFixedLine(0), "");
    }
}

TEST(StreamSourceTest, InputWithoutEarlyLineFeedIsReadAsRecords)
{
    TempFolder folder;
    std::string text(200, 'x');
    // A running alphabet instead of one repeated letter makes a record that starts at the wrong
    // offset differ from the expected one.
    for (int i = 0; i < 200; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 26);
    writeFile(folder.file("flat.txt"), text);
    StreamSource flat(folder.file("flat.txt"));
    // With no line feed found early, readLine falls back to records of 80 bytes. The 200 bytes
    // split at 80 and 160, and the last 40 are filled up with 40 blanks.
    EXPECT_FALSE(flat.hasLineBreaks());
    EXPECT_EQ(flat.readLine(), text.substr(0, 80));
    EXPECT_EQ(flat.readLine(), text.substr(80, 80));
    EXPECT_EQ(flat.readLine(), text.substr(160) + std::string(40, ' '));  // the last 40 are not lost
    EXPECT_EQ(flat.readLine(), "");
    EXPECT_EQ(flat.lineCount(), 4);

    // Records separated by lone CRs, with a line feed only after byte 1000.
    std::string records;
    // Fourteen records of 80 bytes and a CR take 14 * 81 = 1134 bytes, so the line feed stands at
    // offset 1134. It is consumed with the last record, or the source would not be at its end
    // after fourteen reads.
    for (int i = 0; i < 14; ++i)
        records += std::string(80, static_cast<char>('A' + i)) + "\r";
    records += "\n";
    writeFile(folder.file("records.txt"), records);
    StreamSource late(folder.file("records.txt"));
    EXPECT_FALSE(late.hasLineBreaks());
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(late.readLine(), std::string(80, static_cast<char>('A' + i)));
    EXPECT_TRUE(late.atEnd());
}

TEST(StreamSourceTest, LinesAreDecodedAndMarksStripped)
{
    TempFolder folder;
    // The encoding is decided line by line: a lone E9 byte is not valid UTF-8 and is read as
    // Windows-1252, while the next line is valid UTF-8 and stays as it is. Both come out as the
    // same UTF-8 letter.
    writeFile(folder.file("text.txt"),
              "\xEF\xBB\xBF" "first\r\n"
              "caf\xE9 1252\r\n"
              "caf\xC3\xA9 utf8\r\n"
              "\xFF\xFE" "fourth\r\n"
              "\xEF\xBB\xBF" "last");

    StreamSource plain(folder.file("text.txt"));
    EXPECT_EQ(plain.readLine(), "\xEF\xBB\xBF" "first");  // valid UTF-8: the mark stays unless asked
    EXPECT_EQ(plain.readLine(), "caf\xC3\xA9 1252");
    EXPECT_EQ(plain.readLine(), "caf\xC3\xA9 utf8");

    StreamSource stripped(folder.file("text.txt"));
    // Once switched on, stripping applies to marks at the start of later lines too, as "fourth"
    // and "last" show, not just to the start of the file.
    stripped.stripByteOrderMark();
    EXPECT_EQ(readAllLines(stripped),
              (std::vector<std::string> {"first", "caf\xC3\xA9 1252", "caf\xC3\xA9 utf8", "fourth", "last"}));

    EXPECT_EQ(App::stripByteOrderMark("\xEF\xBB\xBF"), "");
    // Two of the three bytes of a UTF-8 mark are no mark and stay in the text, as does a single FF
    // below.
    EXPECT_EQ(App::stripByteOrderMark("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(App::stripByteOrderMark("\xFE\xFF" "a"), "a");
    EXPECT_EQ(App::stripByteOrderMark("\xFF"), "\xFF");
}

TEST(StreamSourceTest, CountsAndFindsLineBreaks)
{
    TempFolder folder;
    writeFile(folder.file("ab.txt"), "ab\ncd");
    StreamSource source(folder.file("ab.txt"));
    ASSERT_TRUE(source.seek(1));
    // The line feed is at offset 2 and the size is 5. The search looks strictly before the given
    // position, so 2 finds nothing and 4 finds offset 2.
    EXPECT_EQ(source.findPreviousLineBreak(0), -1);
    EXPECT_EQ(source.findPreviousLineBreak(2), -1);
    EXPECT_EQ(source.findPreviousLineBreak(4), 2);
    EXPECT_EQ(source.findPreviousLineBreak(5), -1);  // not below the size
    EXPECT_EQ(source.findPreviousLineBreak(-1), -1);
    EXPECT_EQ(source.startOfLine(4), 3);
    // Position 1 is in the first line, which has no line feed before it. The result is then -1,
    // not 0, so a caller has to treat the first line itself.
    EXPECT_EQ(source.startOfLine(1), -1);
    EXPECT_EQ(source.countLinesTo(5), 1);
    EXPECT_EQ(source.countLines(3, 5), 0);
    // A reversed range or one that ends beyond the size gives -1, which keeps it apart from a
    // valid range without line feeds, such as 3 to 5 with count 0.
    EXPECT_EQ(source.countLines(5, 3), -1);
    EXPECT_EQ(source.countLines(0, 6), -1);
    EXPECT_EQ(source.position(), 1);  // none of these moves the reader
    EXPECT_FALSE(source.seek(6));
    EXPECT_FALSE(source.seek(-1));
    // A refused seek leaves the position where it was.
    EXPECT_EQ(source.position(), 1);

    // A line break far behind the position, several windows back.
    std::string text = "head\n" + std::string(static_cast<std::size_t>(2 * kWindow + 100), 'z') + "\ntail";
    writeFile(folder.file("far.txt"), text);
    StreamSource far(folder.file("far.txt"));
    // The search starts at the last line feed and leaves it out, so it has to go back over more
    // than two windows of "z" to the one at offset 4.
    const auto lastBreak = static_cast<std::int64_t>(text.rfind('\n'));
    EXPECT_EQ(far.findPreviousLineBreak(lastBreak), 4);
    EXPECT_EQ(far.startOfLine(lastBreak + 2), lastBreak + 1);
    EXPECT_EQ(far.countLinesTo(far.size()), 2);
}

TEST(StreamSourceTest, ZipEntryWithUnreadableSizesIsRefusedWithAReason)
{
    TempFolder folder;
    // Both entries are marked zip64 and differ in whether the extra field is there. The reader
    // refuses the two alike. "small.txt" in the same archive must still open, so the refusal
    // concerns the entry and not the archive.
    RawZipEntry lost = storedEntry("big.txt", "first\nsecond\n");
    lost.zip64 = true;
    lost.zip64Extra = false;
    RawZipEntry zip64 = storedEntry("zip64.txt", "first\nsecond\n");
    zip64.zip64 = true;
    writeFile(folder.file("a.zip"), rawZipBytes({lost, zip64, storedEntry("small.txt", "first\n")}));

    for (const std::string entry : {"big.txt", "zip64.txt"}) {
        StreamSource refused(folder.file("a.zip") + ">" + entry);
        EXPECT_FALSE(refused.isOpen());
        EXPECT_EQ(refused.errorText(), "The size of entry \"" + entry + "\" of zip archive \"" +
                                           folder.file("a.zip") + "\" cannot be read" + kZip64Reason);
        EXPECT_EQ(refused.readLine(), "");
    }
    StreamSource read(folder.file("a.zip") + ">small.txt");
    ASSERT_TRUE(read.isOpen()) << read.errorText();
    EXPECT_EQ(read.errorText(), "");
    EXPECT_EQ(read.readLine(), "first");

    // A missing entry and a missing file each have their own message, which names what was looked
    // for.
    StreamSource missing(folder.file("a.zip") + ">none.txt");
    EXPECT_EQ(missing.errorText(), "No entry \"none.txt\" of zip archive \"" + folder.file("a.zip") + "\"");
    StreamSource noFile(folder.file("none.txt"));
    EXPECT_EQ(noFile.errorText(), "Cannot open file \"" + folder.file("none.txt") + "\"");
}

// More line feeds than a 32-bit count holds: 2049 MiB of them in a zip entry
// that takes 2 MB on disk.
TEST(StreamSourceTest, LineCountsPastTwoToThe31)
{
    TempFolder folder;
    // 2049 blocks of 1,048,576 bytes make 2,148,532,224, which is 1,048,576 above 2 to the 31st.
    // As each byte is a line feed, the size and the line count must be the same number.
    constexpr std::uint64_t copies = 2049;
    constexpr std::int64_t block = std::int64_t{1} << 20;
    writeFile(folder.file("lines.zip"),
              rawZipBytes({repeatedEntry("lines.txt", std::string(static_cast<std::size_t>(block), '\n'),
                                         copies)}));
    StreamSource source(folder.file("lines.zip") + ">lines.txt");
    ASSERT_TRUE(source.isOpen()) << source.errorText();
    const std::int64_t expected = static_cast<std::int64_t>(copies) * block;
    ASSERT_GT(expected, std::int64_t{1} << 31);
    EXPECT_EQ(source.size(), expected);
    EXPECT_EQ(source.countLinesTo(source.size()), expected);
    EXPECT_TRUE(source.isOpen());  // the checksum matched at the end
}

TEST(StreamSourceTest, ZipEntryAddressedCaseInsensitively)
{
    TempFolder folder;
    const std::string archive = folder.file("data.zip");
    // The "data" entry serves the lookup without ">", and "other.txt" comes first so that simply
    // taking the first entry would fail.
    makeZip(archive, {{"other.txt", "no\n"}, {"sub/file.txt", "one\r\ntwo\r\n"}, {"data", "plain entry\n"}});

    // Letter case, blanks around the ">" and at the end, and backslashes in the entry name make no
    // difference to the lookup.
    for (const std::string& path : {archive + ">Sub/File.TXT", archive + " > SUB\\FILE.txt ",
                                    archive + ">sub/file.txt"}) {
        SCOPED_TRACE(path);
        StreamSource source(path);
        ASSERT_TRUE(source.isOpen());
        EXPECT_EQ(readAllLines(source), (std::vector<std::string> {"one", "two"}));
    }

    // Without ">" the entry is the archive's name without extension.
    const std::string upper = folder.file("data.ZIP");
    fs::copy_file(archive, upper);
    StreamSource byName(upper);
    ASSERT_TRUE(byName.isOpen());
    EXPECT_EQ(byName.readLine(), "plain entry");

    // A Windows path to the archive.
    StreamSource windowsPath(folder.path().string() + "\\data.zip>sub\\file.txt");
    EXPECT_TRUE(windowsPath.isOpen());

    EXPECT_FALSE(StreamSource(archive + ">missing.txt").isOpen());
    // With a ">" but no name after it the source stays closed. It does not fall back to the "data"
    // entry, which the archive does hold.
    EXPECT_FALSE(StreamSource(archive + ">").isOpen());

    // A file whose name holds ">" is that file.
    writeFile(folder.file("odd>name.zip"), "itself\n");
    // The name of an existing file goes before the split at ">". The content is plain text in
    // spite of the ".zip" ending, and it is read as such.
    StreamSource odd(folder.file("odd>name.zip"));
    ASSERT_TRUE(odd.isOpen());
    EXPECT_EQ(odd.readLine(), "itself");
}

TEST(StreamSourceTest, ZipEntrySeeksBackAndForth)
{
    std::vector<std::string> lines;
    const std::string text = makeLongText(lines);
    TempFolder folder;
    makeZip(folder.file("long.zip"), {{"long.txt", text}});
    StreamSource source(folder.file("long.zip>long.txt"));
    ASSERT_TRUE(source.isOpen());

    const std::vector<std::string> first = readAllLines(source);
    ASSERT_TRUE(source.seek(0));
    // Going back to the start also sets the line count back to 0.
    EXPECT_EQ(source.lineCount(), 0);
    EXPECT_EQ(readAllLines(source), first);

    // Byte-exact reads at positions forward and backward of each other.
    for (std::int64_t at : {std::int64_t(10), 2 * kWindow + 5, kWindow - 3, std::int64_t(0),
                            static_cast<std::int64_t>(text.size()) - 7}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(source.seek(at));
        std::string bytes(5000, '\0');
        // The start at kWindow - 3 makes the block run over a window border, and the last start
        // leaves just 7 bytes, so the buffer is cut to the number of bytes delivered before it is
        // compared.
        const int got = source.readBytes(bytes.data(), 5000);
        bytes.resize(static_cast<std::size_t>(got));
        EXPECT_EQ(bytes, text.substr(static_cast<std::size_t>(at), 5000));
        EXPECT_EQ(source.position(), at + got);
    }
    EXPECT_EQ(source.readBytes(nullptr, 10), 0);
}

TEST(StreamSourceTest, DamagedZipEntryEndsReading)
{
    // Poorly compressible lines, so that the damage lies well past the
    // first window of decompressed data.
    std::vector<std::string> lines;
    std::string text;
    std::uint32_t state = 12345;
    while (text.size() < 3 * kWindow) {
        std::string line;
        for (int k = 0; k < 8; ++k) {
            // The unsigned 32-bit arithmetic wraps around by definition, so each run builds the
            // same numbers and the damage hits the same data.
            state = state * 1664525u + 1013904223u;
            line += std::to_string(state) + ",";
        }
        lines.push_back(line);
        text += line + "\n";
    }
    TempFolder folder;
    const std::string archive = folder.file("bad.zip");
    makeZip(archive, {{"bad.txt", text}});
    std::string bytes = readFile(archive);
    // A zip file has its directory at the end, and the damage has to miss it because the archive
    // must still open. Changing each byte with a nonzero mask makes sure that it really differs.
    const std::size_t at = bytes.size() * 3 / 4;
    for (std::size_t i = at; i < at + 400; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    writeFile(archive, bytes);

    StreamSource source(archive + ">bad.txt");
    ASSERT_TRUE(source.isOpen());
    std::vector<std::string> got;
    // The second condition stops the loop if the damage goes unnoticed and the end is not reached.
    while (!source.atEnd() && got.size() < 2 * lines.size())
        got.push_back(source.readLine());
    EXPECT_FALSE(source.isOpen()) << "damaged data must show";
    ASSERT_FALSE(got.empty());
    // Data ahead of the damage is still delivered. Just the first line is compared, as the number
    // of good lines depends on how the data was compressed.
    EXPECT_EQ(got.front(), lines.front());
}

TEST(StreamSourceTest, ReadBytesCopiesTheInput)
{
    std::vector<std::string> lines;
    const std::string text = makeLongText(lines);
    TempFolder folder;
    writeFile(folder.file("bytes.bin"), text);
    StreamSource source(folder.file("bytes.bin"));
    std::string copy;
    std::vector<char> block(300000);
    int got = 0;
    // The result is the number of bytes copied, which may be less than the block, and 0 ends the
    // loop. The bytes must come unchanged, with their CR LF and LF as in the file.
    while ((got = source.readBytes(block.data(), static_cast<int>(block.size()))) > 0)
        copy.append(block.data(), static_cast<std::size_t>(got));
    EXPECT_EQ(copy, text);
    EXPECT_TRUE(source.atEnd());
}

TEST(StreamSourceTest, SavesLinesWithCrLf)
{
    TempFolder folder;
    writeFile(folder.file("in.txt"), "a\nb\r\ncaf\xE9\n\nlast");
    StreamSource source(folder.file("in.txt"));
    // One line is read first to show that saving starts at the beginning of the input and not at
    // the current position.
    source.readLine();
    ASSERT_TRUE(source.saveToFile(folder.file("out.txt")));
    // Line ends become CR LF, the last line gains one, and the E9 byte is written as it was.
    // Saving thus does not use the decoded text that readLine returns.
    EXPECT_EQ(readFile(folder.file("out.txt")), "a\r\nb\r\ncaf\xE9\r\n\r\nlast\r\n");
    EXPECT_TRUE(source.atEnd());

    EXPECT_FALSE(source.saveToFile(folder.file("no/such/folder/out.txt")));
    StreamSource closed(folder.file("missing.txt"));
    EXPECT_FALSE(closed.saveToFile(folder.file("never.txt")));
    // Saving from a closed source must fail before the target is created, so no empty file is left
    // behind.
    EXPECT_FALSE(fs::exists(folder.file("never.txt")));
}

TEST(StreamSourceTest, FileDates)
{
    TempFolder folder;
    makeZip(folder.file("dated.txt.zip"), {{"dated.txt", "x\n"}});
    StreamSource entry(folder.file("dated.txt.zip"));
    ASSERT_TRUE(entry.isOpen());
    EXPECT_DOUBLE_EQ(entry.fileDate(), Utils::encodeDateTime({2021, 3, 4, 5, 6, 8, 0}));

    writeFile(folder.file("plain.txt"), "x\n");
    StreamSource plain(folder.file("plain.txt"));
    // Dates count in days, so 60.0 / 86400.0 allows a difference of one minute.
    EXPECT_NEAR(plain.fileDate(), Utils::now(), 60.0 / 86400.0);
    fs::remove(folder.file("plain.txt"));
    // The date of a plain file is looked up at the call, so it throws once the file is gone,
    // although the source was opened before.
    EXPECT_THROW(plain.fileDate(), std::runtime_error);
}

TEST(StreamSourceTest, PathParts)
{
    EXPECT_EQ(App::zipArchivePart(" D:\\data\\survey.zip > Line 12/line12.p190 "), "D:\\data\\survey.zip");
    EXPECT_EQ(App::zipEntryPart(" D:\\data\\survey.zip > Line 12/line12.p190 "), "Line 12/line12.p190");
    EXPECT_EQ(App::zipArchivePart("a/b.txt"), "a/b.txt");
    EXPECT_EQ(App::zipEntryPart("a/b.txt"), "");
    EXPECT_TRUE(App::isZipEntryPath("a.zip>b"));
    EXPECT_FALSE(App::isZipEntryPath("a.zip"));
    EXPECT_TRUE(App::isZipPath("C:\\x\\data.ZIP"));
    EXPECT_TRUE(App::isZipPath("/x/line12.p190.zip"));
    // The ending of the whole path decides, not a folder name, and "zip" without a dot is no
    // extension.
    EXPECT_FALSE(App::isZipPath("/x.zip/data.txt"));
    EXPECT_FALSE(App::isZipPath("/x/zip"));
}

}  // namespace

// The bounded read goes to the line feed even when the first 1000 bytes
// hold none, keeps at most the limit and skips the rest of a longer line,
// across window borders too.
TEST(StreamSourceTest, BoundedLinesReadToLineFeed)
{
    struct Case {
        std::string name;
        std::string input;
        std::vector<std::string> lines;
        std::vector<bool> cuts;
    };
    const std::string longLine(2 * kWindow + 17, 'x');
    // With a limit of 10, "0123456789\r\n" is not cut, because its CR belongs to the line end.
    // "0123456789A\r\n" has 11 bytes of text, so it gives the first 10 and the cut mark, and the
    // next read starts at "abc".
    const std::vector<Case> cases = {
        {"no line feed early", std::string(1500, 'a') + "\nb\n", {std::string(10, 'a'), "b"}, {true, false}},
        {"at the limit", "0123456789\r\nabc", {"0123456789", "abc"}, {false, false}},
        {"CR beyond the limit", "0123456789A\r\nabc\r\n", {"0123456789", "abc"}, {true, false}},
        {"longer than the window", longLine + "\r\nend", {std::string(10, 'x'), "end"}, {true, false}},
        {"last line cut", "ok\n" + longLine, {"ok", std::string(10, 'x')}, {false, true}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder.file("in.txt"), c.input);
        StreamSource source(folder.file("in.txt"));
        ASSERT_TRUE(source.isOpen());
        std::vector<std::string> lines;
        std::vector<bool> cuts;
        while (!source.atEnd()) {
            bool cut = false;
            lines.push_back(source.readLineBounded(10, cut));
            cuts.push_back(cut);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(cuts, c.cuts);
        // A cut line counts once, however much of it was skipped.
        EXPECT_EQ(source.lineCount(), static_cast<std::int64_t>(c.lines.size()));
    }
}

// The line as a view is the bounded line, its cut mark, count and position
// the same, whether the line lies in the window as it stands or needs its
// line end, a byte-order mark, its code page or the limit seen to, or runs
// across a window border.
TEST(StreamSourceTest, LineViewsAreTheBoundedLines)
{
    // The CR is at offset kWindow - 3 and the LF at kWindow - 2, so "next" starts on the last byte
    // of the window and its other three letters lie in the following one.
    const std::string acrossBorder = std::string(kWindow - 3, 'w') + "\r\nnext";
    const std::vector<std::string> inputs = {
        "0123456789\r\nabc",
        "0123456789A\r\nabc\r\n",
        "012345678\r\r\nab\r\r\n\r\n\n",
        "01234567\r\r\r\n",
        "\xEF\xBB\xBF" "bom\n\xEF\xBB\xBF\n\xFF\xFE" "x\n",
        "caf\xE9\ncaf\xC3\xA9\n\xE9\n",
        "a,b\n,\n\nlast",
        std::string(1500, 'a') + "\nb\n",
        acrossBorder,
        std::string(kWindow - 1, 'v') + "\n" + std::string(kWindow + 5, 'u') + "\nz\n",
        // The line feed and a byte above ASCII (not UTF-8 here) at every
        // offset of lines of 1 to 72 bytes: both sides of the blocks of
        // sixteen bytes the line feed is looked for in, one or two a round.
        [] {
            std::string text;
            // The 72 lengths with each offset give 72 * 73 / 2 = 2628 pairs of lines. The first of
            // a pair needs decoding because of its one E9 byte, and the second is plain ASCII of
            // the same length.
            for (std::size_t length = 1; length <= 72; ++length) {
                for (std::size_t at = 0; at < length; ++at) {
                    std::string line(length, 'a');
                    line[at] = '\xE9';
                    text += line + "\n" + std::string(length, 'b') + "\n";
                }
            }
            return text;
        }(),
    };
    TempFolder folder;
    for (const bool stripMarks : {false, true}) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            SCOPED_TRACE("input " + std::to_string(i) + (stripMarks ? ", marks stripped" : ""));
            writeFile(folder.file("in.txt"), inputs[i]);
            // Two sources on the same file keep their own position and count, so the two ways of
            // reading can go side by side and be compared after each line.
            StreamSource bounded(folder.file("in.txt"));
            StreamSource viewed(folder.file("in.txt"));
            ASSERT_TRUE(bounded.isOpen() && viewed.isOpen());
            if (stripMarks) {
                bounded.stripByteOrderMark();
                viewed.stripByteOrderMark();
            }
            for (const std::size_t limit : {std::size_t{10}, std::size_t{1} << 20}) {
                // The second limit reads the same input again from the start, and the seek also
                // clears the line count that is compared at the end.
                bounded.seek(0);
                viewed.seek(0);
                while (!bounded.atEnd()) {
                    // The marks start out different, so a call that did not set its mark would
                    // show up in the comparison.
                    bool boundedCut = false;
                    bool viewedCut = true;
                    const std::string line = bounded.readLineBounded(limit, boundedCut);
                    ASSERT_FALSE(viewed.atEnd());
                    // The view is compared before the next read from the same source, since it may
                    // refer to the window, which a later read can replace.
                    EXPECT_EQ(viewed.readLineView(limit, viewedCut), line) << "limit " << limit;
                    EXPECT_EQ(viewedCut, boundedCut);
                    EXPECT_EQ(viewed.position(), bounded.position());
                }
                EXPECT_TRUE(viewed.atEnd());
                EXPECT_EQ(viewed.lineCount(), bounded.lineCount());
            }
        }
    }
}
