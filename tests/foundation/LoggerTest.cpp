/*
 * Checks how a logger turns messages into lines and hands them to the sinks it owns. Text is split
 * at line feeds, each piece gets an optional time stamp with tag and then the indent, and the
 * finished lines go to one sink after another. Two sinks watch this: a memory sink shows the lines
 * that remain after progress updates, and a journal shows the calls, their order and the
 * deletions. The journal vector must outlive the logger, because the sinks still write to it while
 * they are being deleted.
 */
#include "foundation/Logger.h"

#include "foundation/MemoryLogStream.h"

#include <gtest/gtest.h>


#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

namespace {

// A logger that keeps a pointer to the memory sink it owns.
struct LoggerWithMemory {
    explicit LoggerWithMemory(bool timeStamps) : logger(timeStamps)
    {
        // The logger deletes its sinks, so this raw pointer is only for looking and stays valid as
        // long as the logger does. Deleting it here as well would free the sink twice.
        memory = new MemoryLogStream;
        logger.addStream(memory);
    }
    Logger logger;
    MemoryLogStream* memory = nullptr;
};

// Records every call, with its sink name, into a shared journal.
class JournalStream : public LogStream {
public:
    JournalStream(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    // The entry makes the moment of deletion visible, so a test can tell a sink freed at once from
    // one freed with its logger.
    ~JournalStream() override { journal_.push_back(name_ + " deleted"); }
    void writeLine(const std::string& text) override { journal_.push_back(name_ + " " + text); }
    void clear() override { journal_.push_back(name_ + " clear"); }
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) override
    {
        journal_.push_back(name_ + " update " + text + " " + std::to_string(matchLength) + " " +
                           std::to_string(prefixLength) + (progressToFile ? " file" : " nofile"));
    }

private:
    std::string name_;
    // Held by reference and used even in the destructor, so the vector has to be declared before
    // the logger that owns this stream.
    std::vector<std::string>& journal_;
};

// Checks the shape only, not the ranges: ten characters of date, a blank and eight of time make
// the 19 that the helper below cuts off.
const std::regex kStamp(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");

// The length test comes first because substr(19) throws on a line of fewer than 19 characters.
bool matchesStamped(const std::string& line, const std::string& rest)
{
    // rest follows the 19-character time stamp.
    return line.size() >= 19 && std::regex_match(line.substr(0, 19), kStamp) && line.substr(19) == rest;
}

}  // namespace

TEST(Logger, LinesWithTimeStampsCarryTagAndIndentPerPiece)
{
    LoggerWithMemory l(true);
    l.logger.log("first\nsecond", 2);
    l.logger.logError("failed", 0);
    l.logger.log("ends\n", 4);

    const Lines lines = l.memory->lines();
    // Two pieces, one error and two pieces from the trailing line feed make five. ASSERT stops the
    // test here, since the indexing below would run past a shorter vector.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(matchesStamped(lines[0], " :   first")) << lines[0];
    EXPECT_TRUE(matchesStamped(lines[1], " :   second")) << lines[1];
    EXPECT_TRUE(matchesStamped(lines[2], " ERROR: failed")) << lines[2];
    EXPECT_TRUE(matchesStamped(lines[3], " :     ends")) << lines[3];
    // A text ending in a line feed gives a last line holding only the prefix.
    EXPECT_TRUE(matchesStamped(lines[4], " :     ")) << lines[4];
}

TEST(Logger, LinesWithoutTimeStampsAreIndentAndText)
{
    struct Case {
        const char* what;
        bool error;
        std::string text;
        int indent;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"plain", false, "hello", 0, {"hello"}},
        {"error has no tag", true, "bad", 0, {"bad"}},
        {"indent", false, "detail", 4, {"    detail"}},
        {"negative indent", false, "x", -3, {"x"}},
        {"split at each LF", false, "a\nb\n\nc", 2, {"  a", "  b", "  ", "  c"}},
        {"trailing LF", true, "end\n", 1, {" end", " "}},
        {"CR stays in its piece", false, "dos\r\nline", 0, {"dos\r", "line"}},
        {"empty text", false, "", 0, {""}},
    };
    for (const Case& c : cases) {
        // A new logger for each case keeps the lines of earlier cases out of the comparison.
        LoggerWithMemory l(false);
        if (c.error)
            l.logger.logError(c.text, c.indent);
        else
            l.logger.log(c.text, c.indent);
        EXPECT_EQ(l.memory->lines(), c.expected) << c.what;
    }
}

TEST(Logger, LogLinesWritesEachTextSplit)
{
    LoggerWithMemory l(false);
    // The indent of 1 goes before each piece, not each element, so "two\nthree" gives two indented
    // lines and three texts become four lines.
    l.logger.logLines({"one", "two\nthree", "four"}, 1);
    EXPECT_EQ(l.memory->lines(), (Lines{" one", " two", " three", " four"}));
}

TEST(Logger, AllLinesOfAMessageReachOneSinkBeforeTheNext)
{
    std::vector<std::string> journal;
    {
        // The inner block ends the logger's life before the journal is compared, which is how the
        // two "deleted" entries get in.
        Logger logger(false);
        EXPECT_EQ(logger.addStream(new JournalStream("file", journal)), 0);
        EXPECT_EQ(logger.addStream(new JournalStream("view", journal)), 1);
        logger.log("a\nb");
        logger.logUpdate("Progress: 5", 10, 2);
    }
    // Both pieces reach "file" before "view" sees the first. In the update, indent 2 puts two
    // blanks before the text, and without a time stamp those blanks are the whole prefix, hence
    // the length 2 after the match length 10.
    EXPECT_EQ(journal, (Lines{"file a", "file b", "view a", "view b", "file update   Progress: 5 10 2 file",
                              "view update   Progress: 5 10 2 file", "file deleted", "view deleted"}));
}

TEST(Logger, ProgressLinesPassThePrefixLengthWithTimeStamps)
{
    std::vector<std::string> journal;
    Logger logger(true);
    logger.addStream(new JournalStream("s", journal));
    logger.logUpdate("Sail line 12", 0, 3);
    // The stamp changes from run to run, so the entry is searched for its fixed part instead of
    // compared whole.
    ASSERT_EQ(journal.size(), 1u);
    // 19 for the stamp, " " + "" + ": " and three blanks.
    EXPECT_NE(journal[0].find(":    Sail line 12 0 25 file"), std::string::npos) << journal[0];
}

TEST(Logger, ProgressLinesReplaceOrAppendInAMemorySink)
{
    LoggerWithMemory l(true);
    l.logger.logUpdate("Progress: 10", 10);
    l.logger.logUpdate("Progress: 20", 10);  // same text after the prefix: replaces
    l.logger.log("Downloading");
    l.logger.logUpdate("Progress: 30", 10);  // the last line differs: appended
    l.logger.logUpdate("Status 1", 0);        // matchLength 0 always replaces
    l.logger.logUpdate("Status 2", 0);

    // Five updates and one log leave three lines: "Progress: 20" took the place of 10,
    // "Downloading" stayed, and "Status 1" replaced "Progress: 30" although their texts differ,
    // before "Status 2" replaced it in turn.
    const Lines lines = l.memory->lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(matchesStamped(lines[0], " : Progress: 20")) << lines[0];
    EXPECT_TRUE(matchesStamped(lines[1], " : Downloading")) << lines[1];
    EXPECT_TRUE(matchesStamped(lines[2], " : Status 2")) << lines[2];
}

TEST(Logger, ProgressLineRule)
{
    struct Case {
        const char* last;
        const char* line;
        int matchLength;
        int prefixLength;
        bool replaces;
    };
    // matchLength counts characters after the prefix. With 10 and no prefix, "Progress: 10" and
    // "Progress: 20" agree on "Progress: ", while "Progressed" differs at the ninth character.
    // With prefix 6 the clock times "12:00 " and "13:59 " are skipped before comparing.
    const std::vector<Case> cases = {
        {"anything", "else", 0, 0, true},
        {"anything", "else", -1, 5, true},
        {"Progress: 10", "Progress: 20", 10, 0, true},
        {"Progress: 10", "Progressed 20", 10, 0, false},
        // Only the part after the prefix counts.
        {"12:00 Progress: 1", "13:59 Progress: 2", 10, 6, true},
        {"12:00 Progress: 1", "13:59 Other", 10, 6, false},
        // The new line's piece is cut where it ends; the last line is compared
        // over that shorter length.
        {"xxProgress: 10", "yyProg", 10, 2, true},
        {"xxPr", "yyProgress", 10, 2, false},
        // A prefix beyond the end of both lines leaves two empty pieces.
        {"ab", "cd", 3, 10, true},
        // Characters, not bytes: "ä" is one character of two bytes.
        {"ä:Progress 1", "a:Progress 2", 8, 2, true},
        {"ä:Progress 1", "a:Progress 2", 8, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(progressLineReplaces(c.last, c.line, c.matchLength, c.prefixLength), c.replaces)
            << c.last << " / " << c.line;
}

TEST(Logger, RefusedSinksAreDeleted)
{
    std::vector<std::string> journal;
    Logger logger(false);
    auto* bad = new JournalStream("bad", journal);
    // The state must be set before the sink is offered, because addStream deletes a refused sink
    // and the pointer may not be used afterwards.
    bad->setNotOk();
    EXPECT_EQ(logger.addStream(bad), -1);
    // The entry is already there while the logger is still alive, so the refused sink was deleted
    // inside addStream.
    EXPECT_EQ(journal, (Lines{"bad deleted"}));
    EXPECT_EQ(logger.addStream(nullptr), -1);
    EXPECT_EQ(logger.addFileStream("/nonexistent-folder-of-marvolen/sub/run.log", true), -1);
    EXPECT_EQ(logger.streamCount(), 0);
    // Still usable without sinks.
    logger.log("nobody listens");
}

TEST(Logger, LongDateFormat)
{
    EXPECT_EQ(Logger(true).longDateFormat(), "dddd dd mmmm yyyy - hh:nn:ss");
}
