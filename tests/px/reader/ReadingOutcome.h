#pragma once

// What a reading of a P1/11-family file leaves, as text: every record
// reported with its new messages, the integrity errors, the entities of
// the header and of the rejected-records header (with every variant and
// integer of the kinds held compact) and the counts. The golden findings
// test and the reader's fuzz target compare readings by it.

#include "px/header/Px11HeaderRecords.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace PxReaderOutcome {

class OutcomeObserver : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats&) override
    {
    }
    void recordReported(const Domain::PxRecord& record) override
    {
        text << record.getKind() << " " << record.getLineNumber() << " " << record.isValid();
        for (const auto& list :
             {record.newReferenceMessages(), record.newVariantMessages(), record.newMandatoryMessages()})
            for (const std::string& message : list)
                text << " | " << message;
        text << "\n";
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& found) override
    {
        for (const Domain::PxRecordErrors& e : found) {
            errors << e.recordKind << " " << e.lineNumber << " " << e.crsContextRef << " " << e.crsContextName << " "
                   << e.level << ": " << e.lineText << "\n";
            for (const Domain::PxRecordError& error : e.errors)
                errors << "  " << error.level << " " << error.text << "\n";
        }
    }
    bool canCancel() override { return false; }

    std::ostringstream text;
    std::ostringstream errors;
};

inline void writeHeader(std::ostringstream& out, const Domain::Px11Header& header)
{
    const auto visit = [&out](std::int32_t kind, const auto& list) {
        for (const auto& entity : list)
            out << kind << " " << entity.lineNumber << " " << entity.crsContextRef << ": " << entity.lineText.view()
                << "\n";
    };
    header.hc.forEachList(visit);
    header.p1.forEachList(visit);
    header.p2.forEachList(visit);
    header.p6.forEachList(visit);
    // Of the kinds held compact, every variant and integer.
    const auto members = [&out](const auto& list) {
        using Layout = Domain::Px11::Px11CompactLayout<typename std::decay_t<decltype(list)>::value_type>;
        for (const auto& e : list) {
            for (const auto variant : Layout::variants) {
                const Domain::Px11::Variant& v = e.*variant;
                out << v.getText() << " " << v.isSet() << " " << v.getDataType() << " " << v.getAxis() << " "
                    << std::bit_cast<std::uint64_t>(v.getValue()) << "\n";
            }
            for (const auto integer : Layout::ints)
                out << e.*integer << " ";
            out << "\n";
        }
    };
    members(header.p1.surveyPerimeterPositions);
    members(header.p1.preplotLine_SinglePositionRecord);
    members(header.p1.preplotLine_StraightLineSegmentRecord);
    members(header.p1.preplotLine_ArcSegmentRecord);
    members(header.p1.preplotLine_SpiralSegmentRecord);
    members(header.p2.preplotLine_SinglePositionRecord);
}

// The outcome of a reading run to its end with this observer.
inline std::string outcomeOf(const Domain::Px11Reader& reader, const OutcomeObserver& observer)
{
    std::ostringstream out;
    out << "# header\n";
    writeHeader(out, reader.getHeader());
    out << "# rejected\n";
    writeHeader(out, reader.getRejectedHeader());
    out << "# records\n" << observer.text.str() << "# integrity errors\n" << observer.errors.str();
    const auto& stats = reader.statistics();
    out << "# counts\n"
        << stats.linesRead << " " << stats.validRecords << " " << stats.invalidRecords << " " << stats.unmatchedLines
        << " " << stats.recordsWithMessages << " " << stats.headerRecordsWithErrors << "\n";
    return out.str();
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

// The outcome of reading path to its end, or the reader's errors when it
// could not start; without shortcuts, every line is read as a record, a
// waiting one checked at the header's end.
inline std::string readOutcome(const std::string& path, const Domain::Px11CheckSwitches& switches,
                               const std::string& databases, bool shortcuts = true)
{
    OutcomeObserver observer;
    Domain::Px11Reader reader(path, switches, databases, &observer);
    if (!shortcuts) {
        Domain::Px11ReaderShortcuts& off = reader.options().shortcuts;
        off.linesLikeTheLast = off.checksAhead = false;
    }
    reader.start();
    if (reader.hasErrors())
        return "# not read\n" + reader.errorsText();
    while (!reader.isFinished())
        reader.step();
    reader.finish();
    return outcomeOf(reader, observer);
}

}  // namespace PxReaderOutcome
