// P1/11, P2/11 and P6/11 files read to the end, with the integrity checks
// off, or on against the reference EPSG database when it is there. The
// first byte picks the checks and the extension, and whether the file is
// read a second time with every shortcut of the reading off (no waiting
// line parked straight from its bytes, no waiting record kept as its place
// alone, no check run ahead): its header, reports and counts must be the
// first reading's.

#include "FuzzSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"

#include <bit>
#include <cstdlib>
#include <type_traits>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>

namespace {

class QuietObserver : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats&) override {}
    void readingFinished(std::array<bool, 6>, std::int32_t, std::int32_t,
                         const Domain::Px11ReaderProgressStats&) override
    {
    }
    void recordReported(const Domain::PxRecord&) override {}
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>&) override {}
    bool canCancel() override { return false; }
};

// Every record reported, with its new messages.
class RecordingObserver : public QuietObserver {
public:
    void recordReported(const Domain::PxRecord& record) override
    {
        text << record.getKind() << " " << record.getLineNumber();
        for (const auto& list :
             {record.newReferenceMessages(), record.newVariantMessages(), record.newMandatoryMessages()})
            for (const std::string& message : list)
                text << " | " << message;
        text << "\n";
    }
    std::ostringstream text;
};

// What a reading leaves: the header's entities, the members of those held
// compact, the reports and the counts.
std::string outcomeOf(Domain::Px11Reader& reader, const RecordingObserver& observer)
{
    std::ostringstream out;
    Domain::Px11Header& header = reader.getHeader();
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
    const auto& stats = reader.statistics();
    out << observer.text.str() << stats.linesRead << " " << stats.validRecords << " " << stats.invalidRecords << " "
        << stats.unmatchedLines << " " << stats.recordsWithMessages << " " << stats.headerRecordsWithErrors << "\n";
    return out.str();
}

Domain::Px11CheckSwitches noChecks()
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

const std::string& databasesFolder()
{
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string dir = App::defaultDatabasesDir();
        std::error_code ec;
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const extensions[] = {"fuzz.p111", "fuzz.p211", "fuzz.p611", "fuzz.txt"};
    const bool checks = (data[0] & 1) != 0;
    const std::string path = FuzzSupport::writeInput(extensions[(data[0] >> 1) & 3], data + 1, size - 1);
    Domain::Px11CheckSwitches switches = checks ? Domain::Px11CheckSwitches() : noChecks();
    switches.rankPositionBaseCRS = checks && (data[0] & 8) != 0;
    const bool twice = (data[0] & 16) != 0;
    const auto read = [&](bool withShortcuts) {
        RecordingObserver observer;
        Domain::Px11Reader reader(path, switches, checks ? databasesFolder() : std::string(), &observer);
        if (!withShortcuts) {
            Domain::Px11ReaderShortcuts& shortcuts = reader.options().shortcuts;
            shortcuts.linesLikeTheLast = shortcuts.plainKeptRecords = shortcuts.checksAhead = false;
        }
        reader.start();
        while (!reader.isFinished())
            reader.step();
        reader.finish();
        return twice ? outcomeOf(reader, observer) : std::string();
    };
    const std::string first = read(true);
    if (twice && read(false) != first)
        std::abort();
    return 0;
}
