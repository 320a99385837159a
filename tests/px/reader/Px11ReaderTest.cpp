/*
 * Drives Px11Reader over small files written to temporary folders, and over fixture files, and
 * checks what comes out. A reading runs start, then one step per line until isFinished, then
 * finish; the end of the input takes a step of its own after the last line. Results are seen in
 * three places: the reader's statistics and header, the RecordingObserver with its reported lines
 * and progress, and the list that RecordingHandler fills with pairs of record kind and line
 * number. Line numbers count from 1 over header and data together, so many expectations are
 * offsets from the size of p2Header, which is 4 lines.
 */
#include "ReaderTestSupport.h"

#include "foundation/StreamSource.h"
#include "foundation/TextEncoding.h"
#include "px/recordclasses/PxRecordClasses.h"
#include "px/records/PxRecordFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>


#include <algorithm>

using namespace PxReaderTest;
using Domain::Px11Reader;

namespace {

// The observer is handed over as a raw pointer and may be null. The tests declare it ahead of the
// reader, so that it is destroyed after it; keep that order when adding one. Checks are off by
// default, which keeps findings about the short made-up headers out of the counts.
std::unique_ptr<Px11Reader> makeReader(const std::string& path, RecordingObserver* observer,
                                       Domain::Px11CheckSwitches switches = noChecks())
{
    return std::make_unique<Px11Reader>(path, switches, std::string(), observer);
}

}  // namespace

// The third comma-separated field gives the format and the number after the point of a 1.x version
// gives the revision: "OGP,anything,2,1.0" gives 2 and 0, and "1.10" gives revision 1, not 10.
// Fewer than four fields, or a first field other than OGP or IOGP, give the defaults 1 and 1, as
// an empty file does.
TEST(Px11ReaderFormat, DetectFormatFromFirstNonEmptyLine)
{
    struct Case {
        std::string text;
        std::int32_t format;
        std::int32_t revision;
    };
    const std::vector<Case> cases = {
        {"IOGP,anything,6,2.0,1\n", 6, 2},
        {"OGP,anything,2,1.0\n", 2, 0},
        {"OGP,anything,1,1.1,rest,of,line\n", 1, 1},
        {"OGP,x,5,1.0\n", 1, 0},           // unknown format number: P1/11, revision read
        {"ogp,x,2,1.0\n", 1, 1},           // case matters: defaults
        {"OGP,x,abc,1.0\n", 0, 0},         // format no number: 0
        {"OGP,x,2,1.10\n", 2, 1},
        {"OGP,x,2,new\n", 2, 2},           // version no number: revision 2
        {"OGP,x,2\n", 1, 1},               // three fields only
        {" IOGP , x , 6 , 1.1 ,\n", 6, 1}, // fields are trimmed
        {"\tIOGP\t,x,\t6,1.1\t\n", 6, 1}, // of tabs too
        {"\n\n\nIOGP,x,2,2.0\n", 2, 2},    // empty lines skipped
        {"HC,0,1,0,Project\n", 1, 1},
        {"", 1, 1},
        {"\xEF\xBB\xBFIOGP,x,6,2.0\n", 6, 2},  // byte-order mark dropped
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.file("f.p111", c.text);
        App::StreamSource source(path);
        source.stripByteOrderMark();
        // Neither -7 is an expected result, so a path through detectFormat that leaves an output
        // unset fails instead of passing by chance.
        std::int32_t format = -7;
        std::int32_t revision = -7;
        Px11Reader::detectFormat(source, format, revision);
        EXPECT_EQ(format, c.format) << c.text;
        EXPECT_EQ(revision, c.revision) << c.text;
        // Detection has to leave the source at its start, or the reading that follows would lose
        // the first line. This holds for the text with the byte-order mark too, where the mark was
        // dropped before.
        EXPECT_EQ(source.position(), 0) << c.text;
    }
}

// The percentage after each line is the whole percent of the lengths read
// so far, each line counted with 2 for its end: lines ended by a line feed
// alone take it past 100 before the end, which then sets exactly 100.
TEST(Px11ReaderJob, PercentageFollowsTheLineLengths)
{
    for (const std::string eol : {"\n", "\r\n"}) {
        TestSupport::TempFolder folder;
        std::string text = "OGP,x,1,1.1" + eol;
        // Holds the running total expected after each line. The first line has 11 characters and
        // counts 13, whichever line end the file really uses.
        std::vector<std::size_t> counted{text.size() - eol.size() + 2};
        for (int i = 0; i < 250; ++i) {
            // The factor 7 and the modulus 23 vary the comment length between 0 and 22 characters,
            // so the percentage does not grow in equal steps and a reader that counted lines
            // instead of lengths would be noticed.
            const std::string line = "CC,1,0,0," + std::string(static_cast<std::size_t>(i * 7 % 23), 'c');
            text += line + eol;
            counted.push_back(counted.back() + line.size() + 2);
        }
        RecordingObserver observer;
        auto reader = makeReader(folder.file("p.p111", text), &observer);
        reader->start();
        for (const std::size_t bytes : counted) {
            // Has to hold ahead of the last line too: reading that line does not finish the job,
            // only the extra step after this loop does.
            ASSERT_FALSE(reader->isFinished());
            reader->step();
            EXPECT_EQ(reader->statistics().percentDone, static_cast<std::int32_t>(100 * bytes / text.size()))
                << bytes;
        }
        // With single line feeds the file has 5,268 bytes while the lines count 5,519, so the last
        // line gives 551900 / 5268 = 104. With two-byte line ends both are 5,519 and the result is
        // exactly 100.
        if (eol == "\n")
            EXPECT_GT(reader->statistics().percentDone, 100);
        else
            EXPECT_EQ(reader->statistics().percentDone, 100);
        reader->step();
        EXPECT_TRUE(reader->isFinished());
        EXPECT_EQ(reader->statistics().percentDone, 100);
        reader->finish();
    }
}

TEST(Px11ReaderJob, InputThatCannotBeOpened)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder.path("folder.p111"));
    // Opening a pipe for reading normally blocks until something writes to it, and nothing does
    // here. A reader that opened the name before finding out what kind it is would hang this test
    // rather than fail it.
    const std::string fifo = folder.path("fifo.p111");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // An end-of-directory record alone, 22 bytes long, is a valid ZIP archive with no entries. The
    // zeros are appended as a counted string because a plain literal would be cut at its first
    // NUL.
    const std::string zip = folder.file("lines.zip", "PK\x05\x06" + std::string(18, '\0'));
    // The reason is said: what the name is, or what is missing.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Unable to open file: no file name given"},
        {folder.path("missing.p111"), "it does not exist"},
        {folder.path("folder.p111"), "it is a folder"},
        {fifo, "it is a pipe (FIFO)"},
        {"/dev/null", "it is a device"},
        {folder.path("a.zip>b.p111"), "the archive does not exist"},
        {folder.path("folder.p111>b.p111"), "the archive is a folder"},
        {zip + ">b.p111", "the archive holds no entry \"b.p111\" that can be read"},
    };
    // The text before ">" names the archive and the text after it the entry inside. The message
    // repeats the whole path ahead of the reason, except for the empty name, whose case holds the
    // complete message.
    for (const auto& [path, reason] : cases) {
        RecordingObserver observer;
        auto reader = makeReader(path, &observer);
        reader->start();
        ASSERT_EQ(reader->errors().size(), 1u) << path;
        EXPECT_EQ(reader->errors().front(), path.empty() ? reason : "Unable to open file: " + path + ": " + reason);
        EXPECT_TRUE(reader->isFinished());
        reader->step();  // finds no input and finishes again
        reader->finish();
        // The job is already finished after start, yet the observer hears of it once only,
        // although both step and finish still run. The failure is kept in the reader's errors and
        // is not reported as a record error.
        EXPECT_EQ(observer.finishedCalls, 1);
        EXPECT_TRUE(reader->isInHeader());
        EXPECT_TRUE(observer.errorEntries.empty());
    }
}

TEST(Px11ReaderJob, EmptyFileIsReadInOneStep)
{
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11CheckSwitches switches = noChecks();
    // The one check switched on gives finish something to report, which is how the test sees that
    // the header was completed although no line was read.
    switches.checkMandatoryRecords = true;
    auto reader = makeReader(folder.file("empty.p111"), &observer, switches);
    reader->options().observerValue1 = 11;
    reader->options().observerValue2 = 22;
    // The values and flags mean nothing to this test: they are expected back unchanged in the
    // finished notification. The pattern is uneven so that swapped or shifted flags show up.
    reader->options().observerFlags = {true, false, true, false, false, true};
    reader->start();
    EXPECT_TRUE(reader->errors().empty());
    EXPECT_EQ(reader->statistics().fileFamily, 1);
    EXPECT_EQ(reader->statistics().formatRevision, 1);
    reader->step();
    EXPECT_TRUE(reader->isFinished());
    EXPECT_EQ(reader->statistics().percentDone, 100);
    // The reader's progress reaches its observer only, not the job's record.
    EXPECT_EQ(reader->progress().value1, 0);
    EXPECT_EQ(reader->statistics().linesRead, 0);
    reader->finish();
    // The empty header was completed: its mandatory records are missing.
    EXPECT_FALSE(observer.errorEntries.empty());
    // With no data lines, each error entry comes from a header check, so the count in the
    // statistics has to equal the number of entries the observer received.
    EXPECT_EQ(observer.finalStats.headerRecordsWithErrors, static_cast<std::int64_t>(observer.errorEntries.size()));
    EXPECT_TRUE(reader->isInHeader());
    EXPECT_EQ(observer.finishedCalls, 1);
    EXPECT_EQ(observer.finishedValues, std::make_pair(11, 22));
    EXPECT_EQ(observer.finishedFlags, (std::array<bool, 6>{true, false, true, false, false, true}));
}

// Empty lines ahead of long ones leave the percentage at 0: the throttle
// alone decides. start is call 1; after a notification 1,001 calls stay
// silent and the 1,002nd sends.
TEST(Px11ReaderJob, ProgressThrottle)
{
    TestSupport::TempFolder folder;
    // The file has 5,000 + 10 * 100,001 = 1,005,010 bytes. An empty line counts 2, so all 5,000 of
    // them reach 10,000, just under the 10,051 that would make 1 percent. Shorter or fewer long
    // lines would let percentage changes send progress of their own and break the line numbers
    // expected below.
    std::string text(5000, '\n');
    for (int i = 0; i < 10; ++i)
        text += std::string(100000, 'x') + "\n";
    const std::string path = folder.file("blank.p111", text);
    RecordingObserver observer;
    auto reader = makeReader(path, &observer);
    runToEnd(*reader);
    ASSERT_GE(observer.progressLines.size(), 4u);
    EXPECT_EQ(observer.progressLines[0], 1001);
    EXPECT_EQ(observer.progressLines[1], 2003);
    EXPECT_EQ(observer.progressLines[2], 3005);
    EXPECT_EQ(observer.progressLines[3], 4007);
    EXPECT_EQ(observer.progressPercents[3], 0);
    EXPECT_EQ(observer.finalStats.percentDone, 100);
    // Blank lines and the lines of x are both unmatched, 5,000 + 10, and none is dropped from the
    // reports.
    EXPECT_EQ(observer.finalStats.unmatchedLines, 5010);
    EXPECT_EQ(observer.finalStats.linesRead, 5010);
    EXPECT_EQ(observer.reported.size(), 5010u);
}

// Every change of the P6 position-record count sends progress, even while
// the percentage stands still.
TEST(Px11ReaderJob, ProgressAtEveryP6PositionRecord)
{
    std::vector<std::string> lines = dataFileLines("px/check/bin_grid_p611_rev20.p611");
    for (int i = 0; i < 50; ++i)
        lines.push_back("B6,1,1," + std::to_string(1001 + i) + ",2001,500000.0,6000000.0,54.1,3.0,");
    // These make the file over a million bytes long, so the 50 position records of about 47
    // counted bytes each come to less than a quarter of a percent. Nearly all progress sent among
    // them is then due to the record count.
    for (int i = 0; i < 10; ++i)
        lines.push_back(std::string(100000, 'x'));
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11CheckSwitches switches = noChecks();
    auto reader = makeReader(folder.file("b6.p611", joinLines(lines)), &observer, switches);
    runToEnd(*reader);
    std::vector<std::int64_t> counts;
    // Progress may be sent several times at one count, for instance during the long lines at the
    // end, so runs of equal counts are reduced to one entry.
    for (const std::int64_t count : observer.progressPositionRecords)
        if (counts.empty() || counts.back() != count)
            counts.push_back(count);
    std::vector<std::int64_t> expected;
    // The list starts at the first count seen, 0 if progress was sent before the first position
    // record and 1 if not. From there no number up to 50 may be missing.
    for (std::int64_t n = counts.front(); n <= 50; ++n)
        expected.push_back(n);
    EXPECT_LE(counts.front(), 1);
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(observer.finalStats.positionDataRecords, 50);
}

// A cancelled job is stopped by whoever runs it: the reader reads on, and
// finish completes the header with its checks.
TEST(Px11ReaderJob, CancelledFlagLeavesTheReadingAndTheHeaderChecks)
{
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    Domain::Px11CheckSwitches switches = noChecks();
    switches.checkMandatoryRecords = true;
    Domain::Px11Reader reader(folder.file("c.p111", "OGP,x,1,1.1\nCC,1,0,0,a\nCC,1,0,0,b\n"), switches, std::string(),
                              &observer);
    reader.start();
    reader.step();
    reader.setCancelled();
    reader.step();
    // Two steps have read two of the three lines, one of them after the flag was set, so the flag
    // neither finishes the job nor holds back a line.
    EXPECT_FALSE(reader.isFinished());
    EXPECT_EQ(reader.statistics().linesRead, 2);
    reader.finish();
    EXPECT_FALSE(observer.errorEntries.empty());
    EXPECT_EQ(observer.finalStats.headerRecordsWithErrors, static_cast<std::int64_t>(observer.errorEntries.size()));
}

// Where the header ends: at the first valid record of a data kind only.
TEST(Px11ReaderDispatch, HeaderEndsAtFirstDataKind)
{
    struct Case {
        std::string name;
        std::vector<std::string> header;
        std::string line;
        bool inHeader;
    };
    const auto p1 = dataFileLines("px/check/valid_p111_rev20.p111");
    const auto p6 = dataFileLines("px/check/bin_grid_p611_rev20.p611");
    // Covers both sides of the rule: valid P1, E2 and T2 records end the header, while N1, D1 and
    // B6 records, and a P1 record with too few fields, leave it open.
    const std::vector<Case> cases = {
        {"P1", p1, "P1,1,L1001,PL1001,1001,1001,1,1234.5,1&2,V1&S1,1,IGNORED,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,",
         false},
        {"N1,0", p1, "N1,0,1,1,L1001,1001,1240,", true},
        {"D1", p1, "D1,1,1,500000.0,6000000.0,12:00:00,0.5,90.0,10.0,,", true},
        {"invalid P1", p1, "P1,1,L1001,x", true},
        {"E2,1,0,1", p2Header(), "E2,1,0,1,1,1,1001,1001,1,12:00:00,1,2,", false},
        {"T2,1,1,3", p2Header(), "T2,1,1,3,1&2,12:00:00,1.5,Offset update", false},
        {"E2,1,0,0", p2Header(), eventLine(1001), false},
        {"B6", p6, "B6,1,1,1001,2001,500000.0,6000000.0,54.1,3.0,", true},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        std::vector<std::string> lines = c.header;
        lines.push_back(c.line);
        RecordingObserver observer;
        auto reader = makeReader(folder.file("h.txt", joinLines(lines)), &observer);
        reader->start();
        // Takes exactly one step per line, so the state is looked at right after the line in
        // question and before the end of the input is found. The second look after runToEnd shows
        // that finishing does not change the answer.
        for (std::size_t i = 0; i < lines.size(); ++i)
            reader->step();
        EXPECT_EQ(reader->isInHeader(), c.inHeader) << c.name;
        runToEnd(*reader);
        EXPECT_EQ(reader->isInHeader(), c.inHeader) << c.name;
        EXPECT_EQ(observer.finishedCalls, 1) << c.name;
    }
}

// Records with a record check wait for the header's end; one that comes
// after it is neither handed on nor put into the header.
TEST(Px11ReaderDispatch, KeptRecordsReachHeaderAndHandlerAfterTheRest)
{
    const std::string compound = "HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84";
    std::vector<std::string> lines = p2Header();
    lines.insert(lines.begin() + 1, compound);
    lines.push_back(eventLine(1));
    lines.push_back(compound);  // after the header's end
    lines.push_back(eventLine(2));
    TestSupport::TempFolder folder;
    // The handler belongs to the reader but writes into this list, so the list is declared first
    // and outlives it.
    std::vector<std::pair<std::int32_t, std::int32_t>> handed;
    auto reader = makeReader(folder.file("k.p211", joinLines(lines)), nullptr);
    reader->setPersistenceHandler(std::make_unique<RecordingHandler>(&handed));
    runToEnd(*reader);
    const auto& compounds = reader->getHeader().hc.compoundCRSHorizontalCRSIdentification;
    ASSERT_EQ(compounds.size(), 1u);
    EXPECT_EQ(compounds[0].lineNumber, 2);
    // Header records without checks first, then the kept one, then the data.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {-1, 0}, {1, 1}, {7, 3}, {10, 4}, {4, 5}, {24, 2}, {140, 6}, {140, 8}, {-2, 0}};
    EXPECT_EQ(handed, expected);
}

// The option drops a repeated point together with the gun line behind it, and the range bounds are
// inclusive. A last point of 0 sets no upper limit, as the case with first point 1 shows: points 2
// and 3 are still handed on.
TEST(Px11ReaderDispatch, PointRangeAndRepeatedEvents)
{
    struct Case {
        std::string name;
        std::int32_t first;
        std::int32_t last;
        bool repeated;
        std::vector<int> events;
        std::vector<int> handedEvents;  // point numbers of the E2,1,0,0 handed on
        std::vector<int> handedGuns;    // and of the T2,3,3,1
        std::int64_t linesRead;         // data lines read
    };
    // In the range case 11 of the 14 data lines are read: two for each of 98, 99, 100, 150 and
    // 200, then the event of 201, which lies past the last point and ends the reading. Points
    // below the range are read but not handed on. The other cases read all 8 lines.
    const std::vector<Case> cases = {
        {"range 100-200", 100, 200, false, {98, 99, 100, 150, 200, 201, 202}, {100, 150, 200}, {100, 150, 200}, 11},
        {"repeat, no first point", 0, 0, true, {1, 2, 2, 3}, {1, 2, 3}, {1, 2, 3}, 8},
        {"repeat, first point 1", 1, 0, true, {1, 2, 2, 3}, {1, 2, 3}, {1, 2, 3}, 8},
        {"repeats kept without option", 0, 0, false, {1, 2, 2, 3}, {1, 2, 2, 3}, {1, 2, 2, 3}, 8},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        std::vector<std::string> lines = p2Header();
        for (int p : c.events) {
            lines.push_back(eventLine(p));
            lines.push_back(gunLine(p));
        }
        std::vector<std::pair<std::int32_t, std::int32_t>> handed;
        auto reader = makeReader(folder.file("r.p211", joinLines(lines)), nullptr);
        reader->options().firstPointNumber = c.first;
        reader->options().lastPointNumber = c.last;
        reader->options().skipRepeatedPoints = c.repeated;
        reader->setPersistenceHandler(std::make_unique<RecordingHandler>(&handed));
        runToEnd(*reader);
        const auto header = static_cast<std::int32_t>(p2Header().size());
        std::vector<int> events;
        std::vector<int> guns;
        for (const auto& [kind, line] : handed) {
            const int index = (line - header - 1) / 2;
            if (kind == 140)
                events.push_back(c.events[static_cast<std::size_t>(index)]);
            if (kind == 148)
                guns.push_back(c.events[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(events, c.handedEvents) << c.name;
        EXPECT_EQ(guns, c.handedGuns) << c.name;
        EXPECT_EQ(reader->statistics().linesRead - header, c.linesRead) << c.name;
    }
}

namespace {

// The reader's current point number after each step over the header and
// one data line per point number text (the line's text before and after it).
std::vector<std::int32_t> pointNumbersByStep(const std::vector<std::string>& pointTexts,
                                             std::int32_t* pointNumberChanges = nullptr,
                                             std::vector<std::string> lines = p2Header(),
                                             const std::string& before = "E2,1,0,0,1,1,",
                                             const std::string& after = ",1,12:00:00.5,")
{
    for (const std::string& p : pointTexts)
        lines.push_back(before + p + after);
    TestSupport::TempFolder folder;
    // The file keeps this name even when the caller passes P1 lines. That works because
    // detectFormat looks at the text of the source and is given no file name.
    auto reader = makeReader(folder.file("p.p211", joinLines(lines)), nullptr);
    reader->start();
    std::vector<std::int32_t> points;
    // The list gets one entry more than there are lines, for the step that finds the end. The
    // entry for text i is at the header's size plus i.
    while (!reader->isFinished()) {
        reader->step();
        points.push_back(reader->statistics().currentPointNumber);
    }
    reader->finish();
    if (pointNumberChanges)
        *pointNumberChanges = reader->statistics().pointNumberChanges;
    return points;
}

}  // namespace

// A number that does not fit 32 bits becomes -999999999, and a decimal one loses its fraction. The
// point number is -1 over the four header lines, and the step at the end of the file repeats the
// last value.
TEST(Px11ReaderDispatch, PointNumbersOutsideTheIntegerRange)
{
    std::int32_t changes = 0;
    const std::vector<std::int32_t> points = pointNumbersByStep({"1001", "1e12", "-3000000000", "1001.7"}, &changes);
    const std::vector<std::int32_t> expected = {-1, -1, -1, -1, 1001, -999999999, -999999999, 1001, 1001};
    EXPECT_EQ(points, expected);
    // The changes are -1 to 1001, 1001 to -999999999, and back to 1001. The second number out of
    // range gives the value already held and does not count.
    EXPECT_EQ(changes, 3);
}

// The point number of an event as its text reads, whole or decimal: the
// usual whole numbers and every other number text give what reading them
// as decimal numbers gives.
TEST(Px11ReaderDispatch, PointNumberTexts)
{
    // Fractions are cut towards zero, so 12.9 gives 12 and -12.9 gives -12. Text that is no
    // decimal number gives -999999999, the same value as the text "-999999999" itself, so the
    // result alone cannot tell the two apart. The smallest integer is written as a subtraction
    // because 2147483648 does not fit a 32-bit int.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"1001", 1001},
        {"+1002", 1002},
        {"-5", -5},
        {"-0", 0},
        {"0007", 7},
        {" 12 ", 12},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -999999999},
        {"-2147483649", -999999999},
        {"-999999999", -999999999},
        {"00000000000000000042", 42},
        {"12.9", 12},
        {"-12.9", -12},
        {"1e3", 1000},
        {"+-5", -999999999},
        {"12abc", -999999999},
        {"0x10", -999999999},
        {"", -999999999},
    };
    std::vector<std::string> texts;
    for (const auto& c : cases)
        texts.push_back(c.first);
    const std::vector<std::int32_t> points = pointNumbersByStep(texts);
    const std::size_t header = p2Header().size();
    // Stops the test before the loop would index past the end, should the reading finish early.
    ASSERT_GE(points.size(), header + cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(points[header + i], cases[i].second) << "\"" << cases[i].first << "\"";
    // P1 positions whose record type types the point numbers (Integer,
    // Float, Text, Boolean: registration rewrites a Boolean's text) give
    // the numbers of the texts as read all the same.
    for (const char* format : {"1", "2", "4", "5"}) {
        std::vector<std::string> p1 = {"IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,test.p111,ZELK Limited",
                                       "HC,0,1,0,Project Name,NS-24,test,2024:05:17,",
                                       std::string("H1,1,0,0,Position Record Type Definition,1,2,1,,1,") + format + ",0"};
        // Has to be taken before the call below, which moves the lines away and leaves the vector
        // without a size to rely on.
        const std::size_t p1Header = p1.size();
        const std::vector<std::int32_t> positions = pointNumbersByStep(
            texts, nullptr, std::move(p1), "P1,1,L1,PL1,", ",1,1,1234.5,1,V1,1,,500000.0,6000000.0,,54.1,3.0,,,,,,,,,,");
        ASSERT_GE(positions.size(), p1Header + cases.size()) << format;
        for (std::size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(positions[p1Header + i], cases[i].second) << format << " \"" << cases[i].first << "\"";
    }
}

// Every seventh data line damaged in its own way: each is counted once,
// reported once with its number and text, and none changes the header.
TEST(Px11ReaderDispatch, MalformedLines)
{
    const std::string good = "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1,12:00:00,";
    const std::vector<std::string> damaged = {
        "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1",         // field missing
        good + ",extra",                                                  // field added
        "T2,5,5,0,4x1,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1,12:00:00,", // letter in a number
        "Q9,5,5,0,401,500000.0",                                          // unknown identifier
        "",                                                               // empty line
        "T2,5,5,0,401,500000.0," + std::string(300000, '7') + ",,0.5,0.3,45.0,1&2,,1,12:00:00,",
        "T2,5,5,0,4\xE9\xFF,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1,12:00:00,",  // not UTF-8
        std::string(Px11Reader::MAX_LINE_BYTES + 10, 'x'),                // beyond the held limit
    };
    {
        // Tries the lines on the factory directly first. Should a change to the record rules make
        // one of the damaged lines valid, the test stops here with that line instead of failing
        // later on a count.
        Domain::registerPxRecordClasses();
        Domain::PxRecordFactory factory(2);
        ASSERT_TRUE(factory.createRecord(good, 1)->isValid());
        for (const std::string& line : damaged)
            ASSERT_FALSE(factory.createRecord(line, 1)->isValid()) << line.substr(0, 80);
    }
    std::vector<std::string> lines = p2Header();
    std::vector<std::string> clean = lines;
    std::map<std::int32_t, std::string> damagedAt;
    const int header = static_cast<int>(lines.size());
    for (int i = 1; i <= 7 * static_cast<int>(damaged.size()); ++i) {
        clean.push_back(good);
        if (i % 7 == 0) {
            const std::string& line = damaged[static_cast<std::size_t>(i / 7 - 1)];
            lines.push_back(line);
            damagedAt[header + i] = line;
        } else {
            lines.push_back(good);
        }
    }
    TestSupport::TempFolder folder;
    RecordingObserver observer;
    auto reader = makeReader(folder.file("m.p211", joinLines(lines)), &observer);
    runToEnd(*reader);
    const auto& stats = observer.finalStats;
    EXPECT_EQ(stats.linesRead, static_cast<std::int64_t>(lines.size()));
    // Each line read falls into exactly one of the three counts, so a line counted twice or not at
    // all breaks the sum.
    EXPECT_EQ(stats.validRecords + stats.invalidRecords + stats.unmatchedLines, stats.linesRead);
    // Damaged lines may be counted as invalid or as unmatched, depending on the damage, so only
    // their total of 8 is fixed.
    EXPECT_EQ(stats.invalidRecords + stats.unmatchedLines, static_cast<std::int64_t>(damaged.size()));
    std::map<std::int32_t, int> reportsAt;
    for (const Reported& r : observer.reported) {
        const auto found = damagedAt.find(r.line);
        if (found == damagedAt.end())
            continue;
        ++reportsAt[r.line];
        EXPECT_FALSE(r.valid);
        // The report holds decoded text, so the expected bytes go through the same decoding; this
        // matters for the line that is not UTF-8. A line beyond the limit is reported cut to
        // exactly MAX_LINE_BYTES.
        if (found->second.size() <= Px11Reader::MAX_LINE_BYTES)
            EXPECT_EQ(r.text, Utils::decodeText(found->second));
        else
            EXPECT_EQ(r.text.size(), Px11Reader::MAX_LINE_BYTES);
    }
    // Looking up a line that was never reported adds it with a count of 0, so a missing report
    // fails here just as a double one does.
    for (const auto& [line, text] : damagedAt)
        EXPECT_EQ(reportsAt[line], 1) << line;

    auto cleanReader = makeReader(folder.file("c.p211", joinLines(clean)), nullptr);
    runToEnd(*cleanReader);
    EXPECT_EQ(headerEntities(reader->getHeader()), headerEntities(cleanReader->getHeader()));
    // Without this, two headers that both came out empty would pass the comparison above.
    EXPECT_FALSE(headerEntities(reader->getHeader()).empty());
}

// A NUL byte makes a line damaged wherever it is, in a line otherwise
// plain (a field's edge, a comment) or not (a byte above ASCII beside it);
// the same lines without it are valid.
TEST(Px11ReaderDispatch, LinesHoldingANulByte)
{
    const std::string good = "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2,,1,12:00:00,";
    // Each pair is the damaged line and its counterpart without the NUL. The NUL is joined on as a
    // counted string, since inside a plain literal it would end the text there.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {good + std::string(1, '\0'), good},
        {"CC,0,0,0,a comment" + std::string(1, '\0') + " cut off", "CC,0,0,0,a comment  cut off"},
        {"CC,0,0,0,caf\xC3\xA9" + std::string(1, '\0'), "CC,0,0,0,caf\xC3\xA9"},
    };
    for (const auto& [damaged, clean] : cases) {
        std::vector<std::string> lines = p2Header();
        // The number of the damaged line, counted from 1. Its counterpart and the good line follow
        // directly, which shows that the damage does not spill over into the next lines.
        const auto at = static_cast<std::int32_t>(lines.size() + 1);
        lines.push_back(damaged);
        lines.push_back(clean);
        lines.push_back(good);
        TestSupport::TempFolder folder;
        RecordingObserver observer;
        auto reader = makeReader(folder.file("n.p211", joinLines(lines)), &observer);
        runToEnd(*reader);
        EXPECT_EQ(observer.finalStats.invalidRecords, 1) << clean;
        bool reported = false;
        for (const Reported& r : observer.reported) {
            // A report may be of an invalid record only at the damaged line. The flag below also
            // requires that this report really came, since an empty list would pass this check.
            EXPECT_TRUE(r.line == at || r.valid) << clean;
            reported = reported || (r.line == at && !r.valid);
        }
        EXPECT_TRUE(reported) << clean;
    }
}

// A reading nobody listens to makes no message texts but counts the same
// records with messages, and fills the same header, as one with an
// observer: each fixture file, with every check on.
TEST(Px11ReaderDispatch, SameCountsWithoutAnObserver)
{
    const std::string databases = databasesFolder();
    std::int64_t withMessages = 0;
    for (const char* name : {"px/reader/faults.p211", "px/reader/kept_records.p111", "px/reader/perimeter.p611",
                             "px/check/preplot_p111_rev20.p111", "px/check/valid_p111_rev20.p111",
                             "px/check/bin_grid_p611_rev20.p611", "px/ed50_utm31_rev20.p111"}) {
        const std::string path = TestSupport::testDataDir() + "/" + name;
        RecordingObserver observer;
        Px11Reader heard(path, Domain::Px11CheckSwitches(), databases, &observer);
        runToEnd(heard);
        // Leaves the observer out, which is the only difference between the two readings. Each
        // reader opens the file for itself, so neither depends on what the other has read.
        Px11Reader unheard(path, Domain::Px11CheckSwitches(), databases);
        runToEnd(unheard);
        const auto& a = heard.statistics();
        const auto& b = unheard.statistics();
        withMessages += a.recordsWithMessages;
        EXPECT_EQ(a.recordsWithMessages, b.recordsWithMessages) << name;
        EXPECT_EQ(a.headerRecordsWithErrors, b.headerRecordsWithErrors) << name;
        EXPECT_EQ(a.validRecords, b.validRecords) << name;
        EXPECT_EQ(a.invalidRecords, b.invalidRecords) << name;
        EXPECT_EQ(headerEntities(heard.getHeader()), headerEntities(unheard.getHeader())) << name;
    }
    // Equal counts would prove little if no record had a message. This fails if the fixture files
    // or checks change so that hardly any are left.
    EXPECT_GT(withMessages, 10);
}
