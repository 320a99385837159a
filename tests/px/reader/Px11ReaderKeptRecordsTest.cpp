// The header records with a record check that wait for the header's end:
// their entities, order, member values and messages whichever way they
// wait, and what a reading that stops before the hand-over leaves.

#include "ReaderTestSupport.h"

#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11RecordSchema.h"
#include "px/recordclasses/PxRecordClasses.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <type_traits>
#include <variant>

using namespace PxReaderTest;
using Domain::Px11Reader;

namespace {

// Marks the first entry of the records on the given lines skipped; throws
// once at throwAt.
class MarkingProcessor : public Domain::Px11ReaderRecordProcessor {
public:
    MarkingProcessor(std::vector<std::int32_t> skipped, std::int32_t throwAt)
        : skipped_(std::move(skipped)), throwAt_(throwAt)
    {
    }
    bool processRecord(Domain::PxRecord& record) override
    {
        if (record.getLineNumber() == throwAt_) {
            throwAt_ = -1;
            throw std::runtime_error("processor failed");
        }
        if (std::find(skipped_.begin(), skipped_.end(), record.getLineNumber()) != skipped_.end())
            record.setEntrySkipped(0);
        return true;
    }

private:
    std::vector<std::int32_t> skipped_;
    std::int32_t throwAt_;
};

// Keeps (kind, line) of every record handed on; throws at throwAt, and
// marks the first entry of the record at skipAt skipped.
class MarkingHandler : public RecordingHandler {
public:
    MarkingHandler(std::vector<std::pair<std::int32_t, std::int32_t>>* out, std::int32_t throwAt,
                   std::int32_t skipAt)
        : RecordingHandler(out), throwAt_(throwAt), skipAt_(skipAt)
    {
    }
    void onN11(Domain::PxRecord& record) override
    {
        if (record.getLineNumber() == throwAt_)
            throw std::runtime_error("handler failed");
        if (record.getLineNumber() == skipAt_)
            record.setEntrySkipped(0);
        RecordingHandler::onN11(record);
    }

private:
    std::int32_t throwAt_;
    std::int32_t skipAt_;
};

// Keeps the new messages of every record reported, with its kind and line.
class MessageObserver : public RecordingObserver {
public:
    void recordReported(const Domain::PxRecord& record) override
    {
        RecordingObserver::recordReported(record);
        std::string text = std::to_string(record.getKind()) + " " + std::to_string(record.getLineNumber());
        for (const auto& list :
             {record.newReferenceMessages(), record.newVariantMessages(), record.newMandatoryMessages()})
            for (const std::string& message : list)
                text += " | " + message;
        if (record.getHasFieldNote())
            text += " | note: " + record.getFieldNote();
        messages.push_back(text);
    }
    std::vector<std::string> messages;
};

// The line number of the first line that starts with prefix.
std::int32_t firstLineOf(const std::vector<std::string>& lines, const std::string& prefix)
{
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return static_cast<std::int32_t>(found - lines.begin()) + 1;
}

// The ED50 / UTM 31N header, a preplot record type and line, and N1,1
// records: good ones, and ones with a coordinate that is no number, an
// unknown preplot line, a blank point number and a blank coordinate.
std::vector<std::string> preplotLines()
{
    std::vector<std::string> lines = dataFileLines("px/ed50_utm31_rev20.p111");
    lines.front().replace(lines.front().find(",*,*,"), 5, ",2024:05:17,10:20:30,");
    lines.push_back("H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0");
    lines.push_back("N1,0,1,1,L1001,1001,1240,");
    lines.push_back("N1,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,");
    lines.push_back("N1,1,1,1,1002,5000x0.5,6000000.0,,54.1,3.0,,");
    lines.push_back("N1,1,1,1,1003,500001.0,6000000.0,,54.1,3.0,,");
    lines.push_back("N1,1,9,1,1004,500001.5,6000000.0,,54.1,3.0,,");
    lines.push_back("N1,1,1,1,,500002.0,6000000.0,,54.1,3.0,,");
    lines.push_back("N1,1,1,1,1006,500002.5,,,54.1,3.0,,");
    lines.push_back("N1,1,1,1,1007,500003.0,6000000.0,,54.1,3.0,,");
    return lines;
}

struct Outcome {
    std::vector<std::string> header;
    std::vector<std::string> preplotMembers;  // of every N1,1 entity in list order
    // Every member of every entity of the other kinds held compact.
    std::vector<std::string> keptMembers;
    std::vector<std::string> reported;
    // The integrity checks' findings: line number and text.
    std::vector<std::string> integrity;
    std::vector<std::pair<std::int32_t, std::int32_t>> handed;
    std::int64_t recordsWithMessages = 0;
};

std::string describe(const Domain::Px11::Variant& v)
{
    return std::to_string(v.getDataType()) + "/" + (v.hasValue() ? std::to_string(v.getValue()) : "-") + "/"
        + std::string(v.getText());
}

// Every member of an entity (texts, values, data types, axes, set marks,
// integers, extension fields) and its line number.
std::string membersOf(const Domain::Px11::Px11Entity& entity)
{
    const auto copy = Domain::Px11::copyPx11Entity(entity);
    std::string out = std::to_string(copy->recordKind) + " " + std::to_string(copy->lineNumber) + " "
                    + std::to_string(copy->crsContextRef);
    const auto& schema = Domain::px11RecordSchemas()[static_cast<std::size_t>(copy->recordKind) - 1];
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        out += " |";
        std::visit(
            [&out](auto member) {
                using T = std::remove_pointer_t<decltype(member)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    out += std::to_string(*member);
                else if constexpr (std::is_same_v<T, Domain::Px11::Variant>)
                    out += describe(*member) + "/" + std::to_string(member->getAxis()) + "/"
                         + std::to_string(std::bit_cast<std::uint64_t>(member->getValue()))
                         + (member->isSet() ? "/set" : "/unset");
                else if constexpr (std::is_same_v<T, Domain::Px11::REF>)
                    out += (member->isSet ? "set:" : "unset:") + member->toText();
            },
            Domain::Px11::px11Member(*copy, static_cast<std::int32_t>(i)));
    }
    return out;
}

std::vector<std::string> keptMembersOf(const Domain::Px11Header& header)
{
    std::vector<std::string> out;
    const auto add = [&out](const auto& list) {
        for (const auto& e : list)
            out.push_back(membersOf(e));
    };
    add(header.p1.surveyPerimeterPositions);
    add(header.p1.preplotLine_StraightLineSegmentRecord);
    add(header.p1.preplotLine_ArcSegmentRecord);
    add(header.p1.preplotLine_SpiralSegmentRecord);
    add(header.p2.preplotLine_SinglePositionRecord);
    return out;
}

Outcome outcomeOf(Px11Reader& reader, const MessageObserver& observer,
                  std::vector<std::pair<std::int32_t, std::int32_t>> handed)
{
    Outcome out;
    out.header = headerEntities(reader.getHeader());
    out.keptMembers = keptMembersOf(reader.getHeader());
    for (const auto& e : reader.getHeader().p1.preplotLine_SinglePositionRecord)
        out.preplotMembers.push_back(std::to_string(e.lineNumber) + " " + std::to_string(e.preplotLineReferenceNumber)
                                     + " " + describe(e.preplotPointNumber) + " " + describe(e.crsACoordinate1) + " "
                                     + describe(e.crsACoordinate2) + " " + describe(e.crsACoordinate3) + " "
                                     + describe(e.crsBCoordinate1) + " " + describe(e.crsBCoordinate2) + " "
                                     + describe(e.crsBCoordinate3));
    out.reported = observer.messages;
    for (const Domain::PxRecordErrors& e : observer.errorEntries)
        for (const Domain::PxRecordError& error : e.errors)
            out.integrity.push_back(std::to_string(e.lineNumber) + " " + error.text);
    out.handed = std::move(handed);
    out.recordsWithMessages = reader.statistics().recordsWithMessages;
    return out;
}

// The list without the items that start with prefix.
std::vector<std::string> without(std::vector<std::string> list, const std::string& prefix)
{
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::string& item) { return item.rfind(prefix, 0) == 0; }),
               list.end());
    return list;
}

}  // namespace

// However the kept N1,1 records wait (their entities parked, or in their
// records once a record of the kind has an entry skipped), the header holds
// the same entities in line order with the same member values, and the
// same records are reported and handed on in the same order.
TEST(Px11ReaderKeptRecords, SameHeaderAndMessagesWhicheverWayTheyWait)
{
    const std::vector<std::string> lines = preplotLines();
    const std::int32_t first = firstLineOf(lines, "N1,1,");
    TestSupport::TempFolder folder;
    const std::string path = folder.file("n.p111", joinLines(lines));
    const auto run = [&](std::vector<std::int32_t> skipped, std::int32_t handlerSkip) {
        MessageObserver observer;
        std::vector<std::pair<std::int32_t, std::int32_t>> handed;
        Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), &observer,
                          std::make_unique<MarkingProcessor>(std::move(skipped), -1));
        reader.setPersistenceHandler(std::make_unique<MarkingHandler>(&handed, -1, handlerSkip));
        runToEnd(reader);
        return outcomeOf(reader, observer, handed);
    };
    const Outcome all = run({}, -1);

    // The findings of registration as the lines come (the unknown line, the
    // blank point number, the blank coordinate), then those of the record
    // checks at the hand-over (the coordinate that is no number, the
    // unknown line, the blank coordinate).
    std::vector<std::int32_t> reportedPreplot;
    for (const std::string& r : all.reported)
        if (r.rfind("76 ", 0) == 0)
            reportedPreplot.push_back(std::stoi(r.substr(3)));
    const std::vector<std::int32_t> expectedReports = {first + 3, first + 4, first + 5,
                                                       first + 1, first + 3, first + 5};
    EXPECT_EQ(reportedPreplot, expectedReports);
    const auto hasReport = [&all](const std::string& report) {
        return std::find(all.reported.begin(), all.reported.end(), report) != all.reported.end();
    };
    EXPECT_TRUE(hasReport("76 " + std::to_string(first + 1)
                          + " | Field 6 \"CRS A Coordinate 1\" \"5000x0.5\" is not a number."));
    EXPECT_TRUE(hasReport("76 " + std::to_string(first + 5)
                          + " | Field 7 \"CRS A Coordinate 2\"  is not given but the referenced CRS requires it"));
    ASSERT_EQ(all.preplotMembers.size(), 7u);
    for (std::size_t i = 0; i < all.preplotMembers.size(); ++i)
        EXPECT_EQ(all.preplotMembers[i].substr(0, all.preplotMembers[i].find(' ')),
                  std::to_string(first + static_cast<std::int32_t>(i)));

    struct Case {
        const char* name;
        std::vector<std::int32_t> skipped;  // by the processor, before the record waits
        std::int32_t handlerSkip;           // by the handler, at the hand-over
    };
    const std::vector<Case> cases = {
        {"first record skipped: none parked", {first}, -1},
        {"middle record skipped: parked, then kept in records", {first + 3}, -1},
        {"last record skipped", {first + 6}, -1},
        {"two records skipped", {first + 1, first + 4}, -1},
        {"skipped at the hand-over", {}, first + 2},
        {"skipped before and at the hand-over", {first + 1}, first + 5},
    };
    for (const Case& c : cases) {
        const Outcome marked = run(c.skipped, c.handlerSkip);
        std::vector<std::int32_t> gone = c.skipped;
        if (c.handlerSkip > 0)
            gone.push_back(c.handlerSkip);
        std::vector<std::string> header = all.header;
        std::vector<std::string> members = all.preplotMembers;
        for (std::int32_t line : gone) {
            header = without(header, "76 " + std::to_string(line) + " ");
            members = without(members, std::to_string(line) + " ");
        }
        EXPECT_EQ(marked.header, header) << c.name;
        EXPECT_EQ(marked.preplotMembers, members) << c.name;
        EXPECT_EQ(marked.reported, all.reported) << c.name;
        EXPECT_EQ(marked.handed, all.handed) << c.name;
        EXPECT_EQ(marked.recordsWithMessages, all.recordsWithMessages) << c.name;
    }
}

// The checks of waiting N1,1 records run at the header's end on their
// stored entities, with the axes the registry gives then: when a later
// header record changes what the line's preplot type refers to (here a CRS
// B that is not defined), they find what they find for records that wait
// whole.
TEST(Px11ReaderKeptRecords, ChecksAtTheEndFollowTheLastDefinitions)
{
    std::vector<std::string> lines = preplotLines();
    const std::int32_t first = firstLineOf(lines, "N1,1,");
    const std::vector<std::string> redefinitions = {
        "",
        "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,9,1,1,1,3,0",
        "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,2,1,1,1,1,3,0",
    };
    TestSupport::TempFolder folder;
    std::vector<std::int64_t> reportedPreplot;
    for (const std::string& redefinition : redefinitions) {
        SCOPED_TRACE(redefinition);
        std::vector<std::string> withIt = lines;
        // Between the records, and after them all.
        withIt.insert(withIt.begin() + first + 2, redefinition.empty() ? "CC,0,0,0,between" : redefinition);
        withIt.push_back(redefinition.empty() ? "CC,0,0,0,after" : redefinition);
        const std::string path = folder.file("n.p111", joinLines(withIt));
        const auto run = [&](std::vector<std::int32_t> skipped) {
            MessageObserver observer;
            Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), &observer,
                              std::make_unique<MarkingProcessor>(std::move(skipped), -1));
            runToEnd(reader);
            return outcomeOf(reader, observer, {});
        };
        const Outcome parked = run({});
        // The first record skipped: none parked, each checked whole at the end.
        const Outcome whole = run({first});
        EXPECT_EQ(without(parked.header, "76 " + std::to_string(first) + " "), whole.header);
        EXPECT_EQ(without(parked.preplotMembers, std::to_string(first) + " "), whole.preplotMembers);
        EXPECT_EQ(parked.reported, whole.reported);
        EXPECT_EQ(parked.recordsWithMessages, whole.recordsWithMessages);
        reportedPreplot.push_back(std::count_if(parked.reported.begin(), parked.reported.end(),
                                                [](const std::string& r) { return r.rfind("76 ", 0) == 0; }));
    }
    // With CRS B undefined every record reports at the end.
    EXPECT_EQ(reportedPreplot[1], 7 + 3);
    EXPECT_GT(reportedPreplot[1], reportedPreplot[0]);
}

namespace {

// What a reading counts, and the line numbers and texts of the N1,1
// entities of its rejected header.
struct Counts {
    std::int64_t valid = 0;
    std::int64_t invalid = 0;
    std::int64_t lines = 0;
    std::vector<std::string> rejected;
    bool operator==(const Counts&) const = default;
};

Counts countsOf(const Px11Reader& reader)
{
    Counts out;
    out.valid = reader.statistics().validRecords;
    out.invalid = reader.statistics().invalidRecords;
    out.lines = reader.statistics().linesRead;
    for (const auto& e : reader.getRejectedHeader().p1.preplotLine_SinglePositionRecord)
        out.rejected.push_back(std::to_string(e.lineNumber) + " " + std::string(e.lineText.view()));
    return out;
}

// The outcomes of reading lines without a handler and with one that makes
// every waiting record wait whole.
struct PlainAndWhole {
    Outcome plain;
    Outcome whole;
    Counts plainCounts;
    Counts wholeCounts;
};

// The lines read plain and as records that wait whole give the same
// header, member values, reports, findings and counts; returns both.
PlainAndWhole expectPlainAsIfWhole(const std::vector<std::string>& lines, const std::string& name = "n.p111")
{
    TestSupport::TempFolder folder;
    const std::string path = folder.file(name, joinLines(lines));
    PlainAndWhole both;

    MessageObserver plainObserver;
    Px11Reader plain(path, Domain::Px11CheckSwitches(), std::string(), &plainObserver);
    runToEnd(plain);
    both.plain = outcomeOf(plain, plainObserver, {});
    both.plainCounts = countsOf(plain);

    MessageObserver wholeObserver;
    std::vector<std::pair<std::int32_t, std::int32_t>> handed;
    Px11Reader whole(path, Domain::Px11CheckSwitches(), std::string(), &wholeObserver);
    whole.setPersistenceHandler(std::make_unique<RecordingHandler>(&handed));
    runToEnd(whole);
    both.whole = outcomeOf(whole, wholeObserver, {});
    both.wholeCounts = countsOf(whole);

    EXPECT_EQ(both.plain.header, both.whole.header);
    EXPECT_EQ(both.plain.preplotMembers, both.whole.preplotMembers);
    EXPECT_EQ(both.plain.keptMembers, both.whole.keptMembers);
    EXPECT_EQ(both.plain.reported, both.whole.reported);
    EXPECT_EQ(both.plain.integrity, both.whole.integrity);
    EXPECT_EQ(both.plain.recordsWithMessages, both.whole.recordsWithMessages);
    EXPECT_EQ(both.plainCounts, both.wholeCounts);
    return both;
}

}  // namespace

// Waiting N1,1 lines that repeat the one before but for their point
// number, and lines that differ from it in each thing a reading judges,
// between comments, invalid lines, a change of the registry (the point
// numbers' data type), runs of lines that end in CR LF and of lines with
// blanks around their fields, lines of two preplot lines taking turns and
// records of two and three points (the later ones' fields past the first
// 255 bytes too; two kinds taking turns; records of eight points): the
// header, its member values, the reports, findings and counts equal those
// of a reading whose records wait whole.
TEST(Px11ReaderKeptRecords, WaitingLinesOfEveryFormAsIfKeptWhole)
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    lines.push_back("N1,0,1,2,L1002,1001,1240,");
    const std::string tail = ",6000000.0,,54.1,3.0,,";
    const std::vector<std::string> middles = {
        "500000.5" + tail, "-500000.5" + tail, "5e5" + tail, "+5.,.5,,-0.0,3E0,,", "12345678901234567.5" + tail,
        "-999999999.9" + tail, "e" + tail, "500000.5,6000000.0,1.0,54.1,3.0,,", "500000.5,,,54.1,3.0,,",
        "500000.5" + tail + "1", "500000.5,6000000.0,,54.1,3.0,", "500000.5" + tail + ",", "500 000.5" + tail,
        "500000.5:1" + tail, "50x000.5" + tail, std::string(240, '1') + tail, "500000.5" + tail + "\r",
        "500000.5" + tail + "1002,500012.5" + tail, "500000.5" + tail + "1002,500012.25" + tail + "1003,500025.125" + tail,
        std::string(200, '1') + tail + "1003," + std::string(100, '2') + tail + "1004,5.5" + tail,
        " 500000.5" + tail, "500000.5 , 6000000.0,,54.1,3.0 ,,", "500000.5,6000000.0, ,54.1,3.0,,",
    };
    int point = 1001;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& middle : middles) {
            lines.push_back("N1,1,1,1," + std::to_string(point++) + ",500000.5" + tail);
            lines.push_back("N1,1,1,1," + std::to_string(point++) + "," + middle);
        }
        // Point numbers that differ: negative, blank, with a point.
        for (const char* number : {"-7", "", "1.5", " 1", "0001"})
            lines.push_back(std::string("N1,1,1,1,") + number + ",500000.5" + tail);
        // Two lines and two segments taking turns, one line among them
        // that refers to an undefined line.
        for (int i = 0; i < 12; ++i) {
            const std::string segment = i % 4 < 2 ? "1" : "2";
            const std::string preplotLine = i == 9 ? "9" : i % 2 == 0 ? "1" : "2";
            lines.push_back("N1,1," + preplotLine + "," + segment + "," + std::to_string(point++) + ","
                            + std::to_string(500000 + i) + ".5" + tail);
        }
        // Records of two and three points taking turns, like each other but
        // for one whose second point lacks a coordinate and one with an
        // extension field.
        for (int i = 0; i < 10; ++i) {
            std::string line = "N1,1,1,1," + std::to_string(point++) + ",500000." + std::to_string(i) + tail;
            for (int n = 0; n < (i % 2 == 0 ? 1 : 2); ++n) {
                const bool lacking = i == 6 && n == 0;
                line += "," + std::to_string(point++) + (lacking ? ",500012.5,,,54.1,3.0,," : ",500012.25" + tail);
            }
            if (i == 8)
                line += "1";
            lines.push_back(line);
        }
        // Records of eight points, 400 and more characters, like each other
        // but for the digits of their coordinates, which move the later
        // points' fields back and forth by a few bytes.
        for (int i = 0; i < 6; ++i) {
            std::string line = "N1,1,1,1";
            for (int n = 0; n < 8; ++n)
                line += "," + std::to_string(point++) + ",500012." + std::string(static_cast<std::size_t>(1 + (i + n) % 4), '5')
                      + tail;
            lines.push_back(line);
        }
        // Lines written with blanks around their fields, like each other.
        for (int i = 0; i < 4; ++i)
            lines.push_back("N1,1,1,1," + std::to_string(point++) + ", 50000" + std::to_string(i)
                            + ".5 ,6000000.0, ,54.1,  3.0  ,,");
        // Another segment and line, a comment, an invalid line.
        lines.push_back("N1,1,1,2," + std::to_string(point++) + ",500000.5" + tail);
        lines.push_back("N1,1,1,2," + std::to_string(point++) + ",500000.5" + tail);
        lines.push_back("N1,1,9,1," + std::to_string(point++) + ",500000.5" + tail);
        lines.push_back("CC,0,0,0,between the points");
        lines.push_back("N1,1,1,1," + std::to_string(point++) + ",500000.5,6000000.0");
        for (int i = 0; i < 5; ++i)
            lines.push_back("N1,1,1,1," + std::to_string(point++) + ",500000.5" + tail + "\r");
        // Point numbers of the preplot type read as numbers with a point
        // from here on.
        if (round == 1)
            lines.push_back("H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,2,1,3,0");
    }
    const PlainAndWhole both = expectPlainAsIfWhole(lines);
    EXPECT_GT(both.plain.preplotMembers.size(), 100u);
    EXPECT_GT(both.plainCounts.invalid, 0);
}

// Without a handler a waiting record with nothing of its own is kept as
// its place alone (records of one kind on consecutive lines as one run of
// places) and made again only when its check has something to report.
// Over several hundred records (their entities in several chunks of the
// parked list), with faults among them and a data record after them (the
// one waiting record after it never reaches the header), and
// over a run longer than one kept entry holds, with faults where it is
// cut, the header, its member values and the reports equal those of a
// reading whose handler makes every record wait whole.
TEST(Px11ReaderKeptRecords, PlainWaitingRecordsAsIfKeptWhole)
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    const std::vector<std::string> header = lines;
    for (int i = 0; i < 700; ++i) {
        const std::string point = std::to_string(2001 + i);
        const std::string east = std::to_string(500000 + i) + ".5";
        switch (i % 50) {
        case 7: lines.push_back("N1,1,1,1," + point + ",50x0.5,6000000.0,,54.1,3.0,,"); break;
        case 19: lines.push_back("N1,1,9,1," + point + "," + east + ",6000000.0,,54.1,3.0,,"); break;
        case 23: lines.push_back("N1,1,1,1," + point + "," + east + ",,,54.1,3.0,,"); break;
        case 31: lines.push_back("N1,1,1,1," + point + "," + east + ",6000000.0"); break;
        default: lines.push_back("N1,1,1,1," + point + "," + east + ",6000000.0,,54.1,3.0,,"); break;
        }
        if (i == 400)
            lines.push_back("H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0");
    }
    lines.push_back("P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.00,6000000.00,,54.1,3.0,,,,,,,,,,");
    lines.push_back("N1,1,1,1,9001,500000.5,6000000.0,,54.1,3.0,,");
    const PlainAndWhole several = expectPlainAsIfWhole(lines);
    EXPECT_EQ(several.plain.preplotMembers.size(), 686u);
    EXPECT_EQ(several.plainCounts.invalid, 14);
    // The invalid lines, read between waiting ones, are in the rejected
    // header alone.
    std::vector<std::string> invalid;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("N1,1,", 0) == 0 && lines[i].ends_with(",6000000.0"))
            invalid.push_back(std::to_string(i + 1) + " " + lines[i]);
    EXPECT_EQ(invalid.size(), 14u);
    EXPECT_EQ(several.plainCounts.rejected, invalid);

    // 65,535 records to a kept entry: faults on both sides of the cuts.
    lines = header;
    for (int i = 0; i < 65540; ++i) {
        const std::string point = std::to_string(100001 + i);
        const bool fault = i == 0 || i == 65534 || i == 65535 || i == 65539;
        lines.push_back("N1,1,1,1," + point + (fault ? ",50x0.5" : ",500000.5") + ",6000000.0,,54.1,3.0,,");
    }
    const PlainAndWhole longRun = expectPlainAsIfWhole(lines);
    EXPECT_EQ(longRun.plain.preplotMembers.size(), 65540u);
    std::vector<std::string> faulty;
    for (const std::string& report : longRun.plain.reported)
        if (report.rfind("76 ", 0) == 0)
            faulty.push_back(report.substr(0, report.find(' ', 3)));
    const std::int32_t first = static_cast<std::int32_t>(header.size()) + 1;
    const std::vector<std::string> expected = {"76 " + std::to_string(first), "76 " + std::to_string(first + 65534),
                                               "76 " + std::to_string(first + 65535),
                                               "76 " + std::to_string(first + 65539)};
    EXPECT_EQ(faulty, expected);

    // Records of 1 to 3 points taking turns, one run of places whose
    // members hold as many entities as their lines have points: a third
    // coordinate (which the check finds at the header's end), an invalid
    // line and a record of more points than a member's count can hold, in
    // the middle and at the run's ends, are reported on their own lines.
    lines = header;
    std::vector<std::int32_t> expectedLines;
    int next = 300001;
    for (int i = 0; i < 3000; ++i) {
        const int points = i == 1500 ? 300 : 1 + i % 3;
        const bool height = i == 0 || i == 1000 || i == 1001 || i == 2999;
        const bool invalid = i == 2000;
        std::string line = "N1,1,1,1";
        for (int k = 0; k < points; ++k)
            line += "," + std::to_string(next++) + ",500000.5,6000000.0," + (height && k + 1 == points ? "1.5" : "")
                  + ",54.1,3.0,,";
        if (invalid)
            line.resize(line.size() - 2);
        lines.push_back(line);
        if (height || invalid)
            expectedLines.push_back(static_cast<std::int32_t>(lines.size()));
    }
    const PlainAndWhole varied = expectPlainAsIfWhole(lines);
    EXPECT_EQ(varied.plain.preplotMembers.size(), static_cast<std::size_t>(next - 300001 - 3));
    std::vector<std::int32_t> reportedLines;
    for (const std::string& report : varied.plain.reported)
        if (report.rfind("76 ", 0) == 0)
            reportedLines.push_back(std::stoi(report.substr(3)));
    // The invalid line is reported as it is read, the others at the end.
    std::sort(reportedLines.begin(), reportedLines.end());
    EXPECT_EQ(reportedLines, expectedLines);
}

namespace {

// Survey perimeter positions of 1 to 3 points and preplot line segments
// of the three kinds, of two perimeters and lines taking turns, with 1 to
// 3 decimals, and among them each thing a reading judges: a coordinate
// that is no number, blank fields, a set third coordinate, blanks around
// a field, extension fields, fields past the first 255 bytes, an unknown
// preplot line, lines ending in CR LF, a comment and invalid lines.
std::vector<std::string> perimeterAndSegmentLines()
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    lines.push_back("N1,0,1,2,L1002,1001,1240,");
    lines.push_back("H1,5,0,0,Survey Perimeter Definition,1,Full fold,2,1,1,Full fold,0");
    lines.push_back("H1,5,0,0,Survey Perimeter Definition,2,Half fold,2,1,1,Half fold,0");
    const std::vector<std::string> odd = {"", "5x0000.5", " 500000.5 ", std::string(250, '5') + ".5"};
    int point[2] = {1, 1};
    int next[2] = {1001, 1001};
    for (int i = 0; i < 90; ++i) {
        const int which = i % 2;
        const int decimals = 1 + (i / 2) % 3;
        const std::string fraction = std::string(".") + "125"[0] + std::string("25", 0, decimals - 1);
        const auto east = [&](int n) {
            const std::string text = std::to_string(500000 + n) + fraction;
            return i % 11 == 5 ? odd[static_cast<std::size_t>(i / 11) % odd.size()] : text;
        };
        const std::string north = std::to_string(6000000 + 25 * which) + fraction;
        const std::string third = i % 13 == 7 ? "1.5" : "";
        const std::string extension = i % 17 == 3 ? "0.5" : "";
        std::string m1 = "M1,1," + std::to_string(which + 1) + ",1";
        for (int k = 0; k <= i % 3; ++k) {
            const int n = point[which]++;
            m1 += "," + std::to_string(n) + "," + (i % 19 == 4 ? "" : "1") + "," + east(n) + "," + north + ","
                + third + ",54.1,3.0,," + extension;
        }
        lines.push_back(m1 + (i % 23 == 9 ? "\r" : ""));
        const int type = 2 + (i / 2) % 3;
        const int first = next[which];
        next[which] += 8;
        const std::string line = i % 29 == 14 ? "9" : std::to_string(which + 1);
        std::string n1 = "N1," + std::to_string(type) + "," + line + "," + std::to_string(i + 1) + ",1,12.5,1,"
                       + std::to_string(first) + "," + east(first) + "," + north + "," + third + ",54.1,3.0,,"
                       + std::to_string(first + 7) + "," + east(first + 7) + "," + north + ",,54.1,3.0,,";
        if (type >= 3)
            n1 += east(first + 3) + ",5999500" + fraction + ",,10.0,";
        if (type == 4)
            n1 += "0.5,";
        lines.push_back(n1 + extension);
        if (i == 40)
            lines.push_back("CC,0,0,0,between the kept records");
        // The preplot type's CRSs A and B swapped part way: every segment
        // is checked by the new axes at the header's end.
        if (i == 60)
            lines.push_back("H1,4,0,0,Preplot Record Type Definition,1,1,2,2,3D,1,2,1,1,1,3,0");
        if (i % 31 == 20) {
            lines.push_back("M1,1,1,1,99,1,500000.5,6000000.5");
            lines.push_back("N1,3,1,99,1,12.5,1,1001,500000.5,6000000.5");
        }
    }
    return lines;
}

// M1 records, which go to the header as they are read, in runs of lines
// like each other (one to three points, the same point number or one of
// their own, two perimeters taking turns, a perimeter that comes back),
// each run broken by a line that differs from the one before in one
// thing: the perimeter number (one not defined, a finding), the point
// group, a point's number or segment method (blank, out of range, not a
// plain whole number), the number of points, a coordinate (blank, no
// number, long, blanks around it, not ASCII, a third one given), a field
// missing or added, an extension field, the record version, a CR LF end;
// a comment and a perimeter defined again between the runs. The closing
// nodes repeat the first node of perimeter 1 and not that of perimeter 2.
std::vector<std::string> perimeterRunLines()
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    lines.push_back("H1,5,0,0,Survey Perimeter Definition,1,Full fold,2,1,1,Full fold,0");
    lines.push_back("H1,5,0,0,Survey Perimeter Definition,2,Half fold,2,1,1,Half fold,0");
    const std::string rest = ",6000000.5,,54.1,3.0,,";
    // A point of the repeating group: its number, method, first coordinate
    // and the fields after it.
    const auto point = [&rest](const std::string& number, const std::string& method, const std::string& east,
                               const std::string& after = std::string()) {
        return "," + number + "," + method + "," + east + (after.empty() ? rest : after);
    };
    int next = 1;
    const auto east = [](int n) { return std::to_string(500000 + n) + "." + std::to_string(n % 7); };
    const auto good = [&](int perimeter, int points) {
        std::string line = "M1,1," + std::to_string(perimeter) + ",1";
        for (int k = 0; k < points; ++k, ++next)
            line += point(std::to_string(next), "1", east(next));
        return line;
    };
    // Lines of one point that differ from a good one in one thing.
    const auto odd = [&](int variant) {
        const std::string n = std::to_string(next++);
        const std::string e = east(next);
        const std::string m1 = "M1,1,1,1";
        switch (variant) {
        case 0: return "M1,1,2,1" + point(n, "1", e);
        case 1: return "M1,1,9,1" + point(n, "1", e);
        case 2: return "M1,1,1,2" + point(n, "1", e);
        case 3: return "M1,2,1,1" + point(n, "1", e);
        case 4: return m1 + point(n, "", e);
        case 5: return m1 + point(n, "7", e);
        case 6: return m1 + point(n, "2", e);
        case 7: return m1 + point("", "1", e);
        case 8: return m1 + point("1.5", "1", e);
        case 9: return m1 + point("-3", "1", e);
        case 10: return m1 + point("0007", "1", e);
        case 11: return m1 + point(" " + n, "1", e);
        case 12: return m1 + point("99999999999", "1", e);
        case 13: return m1 + point(n, "1", "");
        case 14: return m1 + point(n, "1", "5x0000.5");
        case 15: return m1 + point(n, "1", std::string(250, '5') + ".5");
        case 16: return m1 + point(n, "1", " " + e + " ");
        case 17: return m1 + point(n, "1", e + "\xc3\xa9");
        case 18: return m1 + point(n, "1", e, rest + "\xc3\xa9");
        case 19: return m1 + point(n, "1", e, ",6000000.5,1.5,54.1,3.0,,");
        case 20: return m1 + point(n, "1", e, ",,,54.1,3.0,,");
        case 21: return m1 + point(n, "1", e, ",6000000.5,,54.1,3.0,");
        case 22: return m1 + point(n, "1", e, rest + "0.5");
        case 23: return m1 + point(n, "1", e, rest + "0.5,x");
        case 24: return m1 + point(n, "1", "5e5");
        case 25: return m1 + point(n, "1", e) + "\r";
        case 26: return m1 + point(n, "1", e) + point(n, "1", e);
        default: return m1 + point(n, "1", e) + point(n, "", e, ",,,54.1,3.0,,") + point(n, "1", e);
        }
    };
    for (int round = 0; round < 2; ++round) {
        for (int variant = 0; variant <= 27; ++variant) {
            lines.push_back(good(1, 1));
            lines.push_back(good(1, 1));
            lines.push_back(odd(variant));
            lines.push_back(good(1, 1));
            lines.push_back(good(1, 1));
        }
        // Two perimeters taking turns, one to three points a record, then a
        // perimeter that comes back.
        for (int i = 0; i < 12; ++i)
            lines.push_back(good(1 + i % 2, 1 + (i / 2) % 3));
        for (const int perimeter : {1, 1, 2, 2, 1, 1})
            lines.push_back(good(perimeter, 1));
        // Records like each other to the point numbers, one to three points.
        for (int points = 1; points <= 3; ++points)
            for (int i = 0; i < 4; ++i) {
                std::string line = "M1,1,1,1";
                for (int k = 0; k < points; ++k)
                    line += point(std::to_string(500 + k), "1", east(next++));
                lines.push_back(line);
            }
        lines.push_back("CC,0,0,0,between the perimeter positions");
        lines.push_back(good(1, 2));
        lines.push_back(good(1, 2));
        if (round == 0)
            lines.push_back("H1,5,0,0,Survey Perimeter Definition,1,Full fold,1,2,1,Full fold,0");
    }
    lines.push_back("M1,1,1,1" + point("1", "", east(1)));
    lines.push_back("M1,1,2,1" + point("5", "", east(1)));
    return lines;
}

// Preplot line segments of the three kinds in runs, of two lines taking
// turns among the single positions of both, whose segment numbers run on,
// repeat, go back and take the forms an integer field can (leading zeros,
// blanks, signs, no number, too many digits, none), with a point
// computation method that changes and blank, and lines with a finding
// before lines like the ones before them. The N1,5 records among them ask
// for the segment number the segment line before them defined, and for
// one no line defines.
std::vector<std::string> segmentLines()
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    lines.push_back("N1,0,1,2,L1002,1001,1240,");
    const std::vector<std::string> forms = {"007", " 12", "1x", "", "-3", "1234567890", "+4", "2147483648", "12 ", "0"};
    int next[2] = {1001, 1001};
    int segment = 1;
    int point[2] = {5001, 5001};
    for (int i = 0; i < 150; ++i) {
        const int which = i % 2;
        const int type = 2 + (i / 8) % 3;
        const int first = next[which];
        next[which] += 8;
        std::string number = std::to_string(segment);
        if (i % 10 == 3)
            number = std::to_string(segment - 1);
        else if (i % 10 == 7)
            number = std::to_string(segment > 6 ? segment - 5 : 1);
        else if (i % 9 == 4)
            number = forms[static_cast<std::size_t>(i / 9) % forms.size()];
        else
            ++segment;
        const std::string method = i % 15 == 8 ? "2" : i % 31 == 16 ? "" : "1";
        const std::string fraction = "." + std::string(1 + static_cast<std::size_t>(i / 3) % 3, '5');
        const std::string east = i % 13 == 6 ? "5x0000.5" : std::to_string(500000 + first) + fraction;
        const std::string north = std::to_string(6000000 + 25 * which) + fraction;
        std::string n1 = "N1," + std::to_string(type) + "," + std::to_string(which + 1) + "," + number + ",1,12.5,"
                       + method + "," + std::to_string(first) + "," + east + "," + north + ",,54.1,3.0,,"
                       + std::to_string(first + 7) + "," + std::to_string(500000 + first + 7) + fraction + "," + north
                       + ",,54.1,3.0,,";
        if (type >= 3)
            n1 += std::to_string(500000 + first + 3) + fraction + ",5999500" + fraction + ",,10.0,";
        if (type == 4)
            n1 += "0.5,";
        lines.push_back(n1);
        if (i % 4 == 1) {
            const int n = point[which]++;
            lines.push_back("N1,1," + std::to_string(which + 1) + ",1," + std::to_string(n) + ","
                            + std::to_string(500000 + n) + ".5," + north + ",,54.1,3.0,,");
        }
        if (i % 31 == 20)
            lines.push_back("N1,3,1," + std::to_string(segment) + ",1,12.5,1,1001,500000.5,6000000.5");
        if (i % 20 == 18) {
            lines.push_back("N1,5,1," + number + ",1001,");
            lines.push_back("N1,5,2,9999,1001,");
        }
    }
    return lines;
}

// The P2/11 header's preplot single positions alike: 1 to 3 points a
// record, two lines taking turns, and the same faults and forms.
std::vector<std::string> p2PreplotLines()
{
    std::vector<std::string> lines = {"IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,preplot.p211,ZELK Limited"};
    for (const std::string& line : preplotLines())
        if (line.rfind("HC,", 0) == 0)
            lines.push_back(line);
    lines.push_back("H2,0,1,0,Preplot Record Type Definition,1,,,2,3D,2,1,1,1,1,3,0");
    lines.push_back("H2,0,2,0,Preplot Line Details,1,1,L1001,1001,9999,");
    lines.push_back("H2,0,2,0,Preplot Line Details,1,2,L1002,1001,9999,");
    int next[2] = {1001, 1001};
    for (int i = 0; i < 90; ++i) {
        const int which = i % 2;
        const std::string fraction = "." + std::string(1 + static_cast<std::size_t>(i / 2) % 3, '5');
        std::string line = "H2,0,2,1," + std::string(i % 29 == 14 ? "9" : which == 0 ? "1" : "2") + ",1";
        for (int k = 0; k <= i % 3; ++k) {
            const int n = next[which]++;
            const std::string east = i % 11 == 5 ? (k == 0 ? "5x0000.5" : std::string(250, '5') + ".5")
                                                 : std::to_string(500000 + n) + fraction;
            line += "," + std::to_string(n) + "," + east + "," + std::to_string(6000000 + 25 * which) + fraction + ","
                  + (i % 13 == 7 ? "1.5" : "") + ",54.1,3.0,," + (i % 17 == 3 ? "0.5" : "");
        }
        lines.push_back(line + (i % 23 == 9 ? "\r" : ""));
        if (i % 31 == 20)
            lines.push_back("H2,0,2,1,1,1,1,500000.5,6000000.5");
    }
    return lines;
}

}  // namespace

// The kept records of the other kinds held compact read alike plain and
// as records that wait whole: the same header, member values, reports,
// findings and counts.
TEST(Px11ReaderKeptRecords, OtherCompactKindsReadAlikeEveryWay)
{
    for (const auto& [name, lines] : {std::pair{std::string("n.p111"), perimeterAndSegmentLines()},
                                      std::pair{std::string("m.p111"), perimeterRunLines()},
                                      std::pair{std::string("s.p111"), segmentLines()},
                                      std::pair{std::string("n.p211"), p2PreplotLines()}}) {
        SCOPED_TRACE(name);
        const PlainAndWhole both = expectPlainAsIfWhole(lines, name);
        EXPECT_GT(both.plain.keptMembers.size(), 130u);
        EXPECT_GT(both.plainCounts.invalid, 0);

        // Held in slots, those with extension fields too.
        TestSupport::TempFolder folder;
        Px11Reader reader(folder.file(name, joinLines(lines)), Domain::Px11CheckSwitches(), std::string());
        runToEnd(reader);
        std::size_t inSlots = 0;
        std::size_t withExtension = 0;
        const auto expectSlots = [&](const auto& list) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const auto entity = list[i];
                EXPECT_FALSE(list.storedWhole(i)) << entity.lineNumber;
                ++inSlots;
                withExtension += entity.recordExtensionFields.values.empty() ? 0 : 1;
            }
        };
        const Domain::Px11Header& header = reader.getHeader();
        expectSlots(header.p1.surveyPerimeterPositions);
        expectSlots(header.p1.preplotLine_StraightLineSegmentRecord);
        expectSlots(header.p1.preplotLine_ArcSegmentRecord);
        expectSlots(header.p1.preplotLine_SpiralSegmentRecord);
        expectSlots(header.p2.preplotLine_SinglePositionRecord);
        EXPECT_GT(inSlots, 100u);
        // Lines with extension fields are among those of all but the segments.
        EXPECT_TRUE(name == "s.p111" || withExtension > 0);
    }
}

// A reading that stops before the header's end leaves no waiting record's
// entity in the header; one that fails part way through the hand-over keeps
// those handed over before; one whose processor failed on a line goes on
// to the same end as a reading without that line.
TEST(Px11ReaderKeptRecords, ReadingStoppedBeforeTheHandOver)
{
    const std::vector<std::string> lines = preplotLines();
    const std::int32_t first = firstLineOf(lines, "N1,1,");
    TestSupport::TempFolder folder;
    const std::string path = folder.file("n.p111", joinLines(lines));
    const auto preplotLinesOf = [](const Px11Reader& reader) {
        std::vector<std::int32_t> out;
        for (const auto& e : reader.getHeader().p1.preplotLine_SinglePositionRecord)
            out.push_back(e.lineNumber);
        return out;
    };

    {
        // Never finished: the steps end at the last line.
        Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string());
        reader.start();
        for (std::size_t i = 0; i < lines.size(); ++i)
            reader.step();
        EXPECT_TRUE(preplotLinesOf(reader).empty());
        EXPECT_FALSE(reader.getHeader().hc.projectName.empty());
    }
    {
        std::vector<std::pair<std::int32_t, std::int32_t>> handed;
        Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string());
        reader.setPersistenceHandler(std::make_unique<MarkingHandler>(&handed, first + 3, -1));
        reader.start();
        while (!reader.isFinished())
            reader.step();
        EXPECT_THROW(reader.finish(), std::runtime_error);
        const std::vector<std::int32_t> before = {first, first + 1, first + 2};
        EXPECT_EQ(preplotLinesOf(reader), before);
        // A second finish hands nothing over again.
        reader.finish();
        EXPECT_EQ(preplotLinesOf(reader), before);
    }
    {
        std::vector<std::string> shorter = lines;
        shorter[static_cast<std::size_t>(first + 2) - 1] = "";
        Px11Reader expected(folder.file("s.p111", joinLines(shorter)), Domain::Px11CheckSwitches(), std::string());
        runToEnd(expected);

        Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), nullptr,
                          std::make_unique<MarkingProcessor>(std::vector<std::int32_t>(), first + 2));
        reader.start();
        const auto stepToEnd = [&reader] {
            while (!reader.isFinished())
                reader.step();
        };
        EXPECT_THROW(stepToEnd(), std::runtime_error);
        EXPECT_TRUE(preplotLinesOf(reader).empty());
        stepToEnd();
        reader.finish();
        EXPECT_EQ(headerEntities(reader.getHeader()), headerEntities(expected.getHeader()));
        EXPECT_EQ(preplotLinesOf(reader).size(), 6u);
    }
}

// The N1,1 records a reading keeps, good or with findings, are all held in
// the compact form (none whole), typed as the checks typed them.
TEST(Px11ReaderKeptRecords, PreplotPointsKeptCompact)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.file("n.p111", joinLines(preplotLines()));
    Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string());
    runToEnd(reader);
    const auto& list = reader.getHeader().p1.preplotLine_SinglePositionRecord;
    ASSERT_EQ(list.size(), 7u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_FALSE(list.storedWhole(i)) << i;
    const auto first = list[0];
    EXPECT_EQ(first.crsACoordinate1.getText(), "500000.0");
    EXPECT_NE(first.crsACoordinate1.getDataType(), 0);
    EXPECT_EQ(first.crsACoordinate1.getValue(), 500000.0);
    EXPECT_EQ(first.crsBCoordinate1.getValue(), 54.1);
}

namespace {

// The bytes a reading holds once its lines are read, before it is
// finished (then finished): small blocks and those mapped apart alike,
// since which a large one is depends on what was freed before.
double heldByTheReading(Px11Reader& reader)
{
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
    };
    reader.start();
    const double before = held();
    while (!reader.isFinished())
        reader.step();
    const double bytes = held() - before;
    reader.finish();
    return bytes;
}

}  // namespace

// Records that report as they are read wait as record objects. Each of
// these records of eight points leaves its CRS B coordinates blank (their
// messages come with it): what the waiting records hold before the
// header's end stays within a bound a record, the room the reading of a
// next line would take again given back.
TEST(Px11ReaderKeptRecords, RecordsWaitingWithMessagesHoldNoRoomForANextLine)
{
    std::vector<std::string> lines = preplotLines();
    lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
    // Enough records that the room of their slots, reserved a chunk at a
    // time, adds little to each.
    constexpr int RECORDS = 20000;
    for (int r = 0; r < RECORDS; ++r) {
        std::string line = "N1,1,1,1";
        for (int p = 0; p < 8; ++p) {
            const int point = 1001 + 8 * r + p;
            line += "," + std::to_string(point) + "," + std::to_string(500000 + point) + ".25,"
                  + std::to_string(6000000 + point) + ".75,,,,,";
        }
        lines.push_back(line);
    }
    TestSupport::TempFolder folder;
    const std::string path = folder.file("n.p111", joinLines(lines));
    MessageObserver observer;
    Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), &observer);
    const double perRecord = heldByTheReading(reader) / RECORDS;
    // Each reports as it is read and at its check.
    EXPECT_GE(reader.statistics().recordsWithMessages, 2 * RECORDS);
    // About 4,100 bytes, most of them the messages; 6,600 with the room.
    EXPECT_LT(perRecord, 5000.0);
}

// Plain waiting records of eight points, with nothing to report: their
// entities hold their line packed in their list's store of lines, about
// half its characters, beside the slots (40 bytes a point); also where each
// is followed by a comment, which the header keeps with its line (a line
// of a waiting record read beside it would be held as long), and which
// does not break the run of the records it lies between (about 200 bytes
// a comment when each record was kept on its own). A general comment is
// held as its text and a few bytes (about 160 when it was kept as an
// entity with its line).
TEST(Px11ReaderKeptRecords, PlainWaitingRecordsHoldTheirLinePacked)
{
    struct Case {
        const char* name;
        // The start of the comment after each record; none without.
        const char* comment;
        // What a comment holds, its line in the header and its entity.
        double commentBytes;
    };
    double alone = 0.0;
    for (const Case& c : {Case{"records alone", nullptr, 0.0}, Case{"a comment after each", "CC,1,0,0,", 170.0},
                          Case{"a general comment after each", "CC,0,0,0,", 40.0}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = preplotLines();
        lines.resize(static_cast<std::size_t>(firstLineOf(lines, "N1,1,")) - 1);
        const auto firstRecord = static_cast<std::int32_t>(lines.size()) + 1;
        // Their slots fill a chunk of slots' room.
        constexpr int RECORDS = 32768;
        std::size_t characters = 0;
        for (int r = 0; r < RECORDS; ++r) {
            std::string line = "N1,1,1,1";
            for (int p = 0; p < 8; ++p) {
                const int point = 1001 + 8 * r + p;
                line += "," + std::to_string(point) + "," + std::to_string(500000 + point) + ".2500,"
                      + std::to_string(6000000 + point) + ".7500,,54." + std::to_string(100000 + point) + ",3."
                      + std::to_string(200000 + point) + ",,";
            }
            characters += line.size();
            lines.push_back(line);
            if (c.comment)
                lines.push_back(c.comment + ("record " + std::to_string(r) + " read"));
        }
        TestSupport::TempFolder folder;
        const std::string path = folder.file("n.p111", joinLines(lines));
        MessageObserver observer;
        Px11Reader reader(path, Domain::Px11CheckSwitches(), std::string(), &observer);
        const double perRecord = heldByTheReading(reader) / RECORDS;
        for (const std::string& message : observer.messages)
            EXPECT_LT(std::stoi(message.substr(message.find(' ') + 1)), firstRecord) << message;
        EXPECT_EQ(reader.getHeader().p1.preplotLine_SinglePositionRecord.size(), std::size_t{8 * RECORDS});
        const double lineCharacters = static_cast<double>(characters) / RECORDS;
        RecordProperty(c.comment ? "bytes_a_record_and_comment" : "bytes_a_record", std::to_string(perRecord));
        // The slots, and about half of the line (its text whole held more).
        EXPECT_LT(perRecord, 8 * 40 + 0.65 * lineCharacters + c.commentBytes)
            << perRecord << " bytes a record of " << lineCharacters << " characters";
        if (c.comment)
            EXPECT_LT(perRecord - alone, c.commentBytes) << perRecord << " bytes a record and comment";
        else
            alone = perRecord;
    }
}
