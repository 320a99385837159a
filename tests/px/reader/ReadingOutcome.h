#pragma once

// What a reading of a P1/11-family file leaves, as text: every record
// reported with its new messages, the integrity errors, the entities of
// the header and of the rejected-records header (with every variant and
// integer of the kinds held compact) and the counts. The golden findings
// test, the cut file test and the reader's fuzz target compare readings by
// it. Each finding is also kept with the line whose reading reported it.

#include "px/header/Px11HeaderRecords.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace PxReaderOutcome {

// A finding as the outcome prints it, a record reported or a batch of
// integrity errors, with the number of lines read when it was reported
// (AT_END: by the reading's finish).
struct Finding {
    static constexpr std::int64_t AT_END = std::numeric_limits<std::int64_t>::max();
    std::int64_t line;
    bool record;
    std::string text;
    bool operator==(const Finding&) const = default;
};

class OutcomeObserver : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats&) override
    {
    }
    void recordReported(const Domain::PxRecord& record) override
    {
        std::ostringstream one;
        one << record.getKind() << " " << record.getLineNumber() << " " << record.isValid();
        for (const auto& list :
             {record.newReferenceMessages(), record.newVariantMessages(), record.newMandatoryMessages()})
            for (const std::string& message : list)
                one << " | " << message;
        one << "\n";
        text << one.str();
        note(true, one.str());
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& found) override
    {
        std::ostringstream all;
        for (const Domain::PxRecordErrors& e : found) {
            all << e.recordKind << " " << e.lineNumber << " " << e.crsContextRef << " " << e.crsContextName << " "
                << e.level << ": " << e.lineText << "\n";
            for (const Domain::PxRecordError& error : e.errors)
                all << "  " << error.level << " " << error.text << "\n";
        }
        errors << all.str();
        note(false, all.str());
    }
    bool canCancel() override { return false; }

    std::ostringstream text;
    std::ostringstream errors;
    // Set by the one driving the reading.
    const Domain::Px11Reader* reader = nullptr;
    bool finishing = false;
    std::vector<Finding> findings;

private:
    void note(bool record, std::string found)
    {
        findings.push_back(
            {finishing || !reader ? Finding::AT_END : reader->statistics().linesRead, record, std::move(found)});
    }
};

// The entities of a header in list order, each with its line and as the
// outcome prints it.
using EntityLines = std::vector<std::pair<std::int64_t, std::string>>;

inline void listHeader(EntityLines& out, const Domain::Px11Header& header)
{
    const auto visit = [&out](std::int32_t kind, const auto& list) {
        for (const auto& entity : list) {
            std::ostringstream one;
            one << kind << " " << entity.lineNumber << " " << entity.crsContextRef << ": " << entity.lineText.view()
                << "\n";
            out.emplace_back(entity.lineNumber, one.str());
        }
    };
    header.hc.forEachList(visit);
    header.p1.forEachList(visit);
    header.p2.forEachList(visit);
    header.p6.forEachList(visit);
    // Of the kinds held compact, every variant and integer.
    const auto members = [&out](const auto& list) {
        using Layout = Domain::Px11::Px11CompactLayout<typename std::decay_t<decltype(list)>::value_type>;
        for (const auto& e : list) {
            std::ostringstream one;
            for (const auto variant : Layout::variants) {
                const Domain::Px11::Variant& v = e.*variant;
                one << v.getText() << " " << v.isSet() << " " << v.getDataType() << " " << v.getAxis() << " "
                    << std::bit_cast<std::uint64_t>(v.getValue()) << "\n";
            }
            for (const auto integer : Layout::ints)
                one << e.*integer << " ";
            one << "\n";
            out.emplace_back(e.lineNumber, one.str());
        }
    };
    members(header.p1.surveyPerimeterPositions);
    members(header.p1.preplotLine_SinglePositionRecord);
    members(header.p1.preplotLine_StraightLineSegmentRecord);
    members(header.p1.preplotLine_ArcSegmentRecord);
    members(header.p1.preplotLine_SpiralSegmentRecord);
    members(header.p2.preplotLine_SinglePositionRecord);
}

// What a reading run to its end leaves.
struct Reading {
    // As the golden files hold it.
    std::string outcome;
    std::vector<Finding> findings;
    // The header's entities, then a line of its own, then the rejected
    // header's.
    EntityLines entities;
    std::int64_t linesRead = 0;
    // The lines read when the header was complete, or 0 when it was only
    // at the end.
    std::int64_t headerCompleteAt = 0;
    std::int32_t revision = 0;
    bool started = false;
};

inline Reading readingOf(const Domain::Px11Reader& reader, const OutcomeObserver& observer)
{
    Reading reading;
    reading.started = true;
    listHeader(reading.entities, reader.getHeader());
    reading.entities.emplace_back(0, "# rejected\n");
    listHeader(reading.entities, reader.getRejectedHeader());
    std::ostringstream out;
    out << "# header\n";
    for (const auto& [line, text] : reading.entities)
        out << text;
    out << "# records\n" << observer.text.str() << "# integrity errors\n" << observer.errors.str();
    const auto& stats = reader.statistics();
    out << "# counts\n"
        << stats.linesRead << " " << stats.validRecords << " " << stats.invalidRecords << " " << stats.unmatchedLines
        << " " << stats.recordsWithMessages << " " << stats.headerRecordsWithErrors << "\n";
    reading.outcome = out.str();
    reading.findings = observer.findings;
    reading.linesRead = stats.linesRead;
    reading.revision = stats.formatRevision;
    return reading;
}

// Every check switched off.
inline Domain::Px11CheckSwitches noChecks()
{
    Domain::Px11CheckSwitches s;
    s.checkBlankFields = s.checkMandatoryRecords = s.checkDefinedCounts = s.checkUnitSources = false;
    s.checkUnits = s.checkTimeReferenceSystems = s.checkExampleTimeConversions = s.checkCRSRecordSets = false;
    s.checkWGS84 = s.checkTransformationPresence = s.checkGeodetics = s.compareWithEPSG = false;
    s.checkExamplePointConversions = s.rankExampleBaseCRS = s.checkBinGridExamples = false;
    s.checkTowedObjectCounts = s.checkM1Perimeters = s.checkB6Positions = s.checkM6Perimeters = false;
    s.checkX1Relations = s.checkP1Positions = false;
    return s;
}

// Reading path to its end, or the reader's errors when it could not
// start.
inline Reading readPx11(const std::string& path, const Domain::Px11CheckSwitches& switches,
                        const std::string& databases)
{
    OutcomeObserver observer;
    Domain::Px11Reader reader(path, switches, databases, &observer);
    observer.reader = &reader;
    reader.start();
    if (reader.hasErrors()) {
        Reading failed;
        failed.outcome = "# not read\n" + reader.errorsText();
        return failed;
    }
    std::int64_t completeAt = 0;
    while (!reader.isFinished()) {
        reader.step();
        if (completeAt == 0 && !reader.isInHeader())
            completeAt = reader.statistics().linesRead;
    }
    observer.finishing = true;
    reader.finish();
    Reading reading = readingOf(reader, observer);
    reading.headerCompleteAt = completeAt;
    return reading;
}

// The outcome of reading path to its end, as the golden files hold it.
inline std::string readOutcome(const std::string& path, const Domain::Px11CheckSwitches& switches,
                               const std::string& databases)
{
    return readPx11(path, switches, databases).outcome;
}

}  // namespace PxReaderOutcome
