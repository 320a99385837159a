/*
 * Supplies the pieces for driving a reader from lines held in memory. The line builders and
 * joinLines make the text that a test writes to a file, runToEnd takes a reader through it, and
 * the observer and handler fill vectors for the test to compare afterwards. The observer owns its
 * vectors, while the handler writes to one the caller owns. Only the list of thread ids is guarded
 * by a mutex, so the other results are meant to be read once the reading is over.
 */
#pragma once

// What the reader tests share: an observer that keeps what it hears (with
// the thread each call ran on), a persistence handler that keeps the kind
// and line of every record handed on, the fixture headers and a runner
// that drives a reader to its end on the calling thread.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "foundation/ThreadableProcess.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace PxReaderTest {

// The set-up's databases folder when it holds the reference EPSG database;
// empty otherwise.
inline std::string databasesFolder()
{
    // Worked out once, on the first call, and kept for the whole run; a database that appears
    // later is not noticed. The first call also installs the populator.
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string dir = TestSupport::referenceDatabasesFolder();
        std::error_code ec;
        // The error_code form reports a missing file or folder as false instead of throwing, which
        // leads to the empty string.
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

// The P1/11-family fixtures under the px test data, in name order.
inline std::vector<std::filesystem::path> fixtures()
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestSupport::testDataDir() + "/px")) {
        const std::string ext = entry.path().extension().string();
        // The extension includes its dot and is compared by case, so a file ending in .P111 is
        // passed over.
        if (entry.is_regular_file() && (ext == ".p111" || ext == ".p211" || ext == ".p611"))
            found.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting gives each run the same sequence.
    std::sort(found.begin(), found.end());
    return found;
}

// Holds its own copy of the line's text, since the observer is given only a reference to the
// record.
struct Reported {
    std::int32_t kind;
    std::int32_t line;
    std::string text;
    bool valid;
};

// Each notification calls note() first, so threads() has one entry per notification, in order of
// arrival. canCancel is a question rather than a notification and leaves no entry.
class RecordingObserver : public Domain::Px11ReaderObserver {
public:
    void progressChanged(const Domain::Px11ReaderProgressStats& stats) override
    {
        note();
        // The three progress vectors grow together, so the same index in each belongs to the same
        // call.
        progressLines.push_back(stats.linesRead);
        progressPercents.push_back(stats.percentDone);
        progressPositionRecords.push_back(stats.positionDataRecords);
    }
    void readingFinished(std::array<bool, 6> flags, std::int32_t value1, std::int32_t value2,
                         const Domain::Px11ReaderProgressStats& stats) override
    {
        note();
        ++finishedCalls;
        finishedFlags = flags;
        finishedValues = {value1, value2};
        finalStats = stats;
    }
    void recordReported(const Domain::PxRecord& record) override
    {
        note();
        reported.push_back({record.getKind(), record.getLineNumber(), std::string(record.getLine()), record.isValid()});
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& errors) override
    {
        note();
        // Batches are joined into one flat list while errorCalls counts the batches: batches of 3
        // and 2 errors leave 5 entries and a count of 2.
        errorEntries.insert(errorEntries.end(), errors.begin(), errors.end());
        ++errorCalls;
    }
    bool canCancel() override { return allowCancel; }

    std::vector<std::thread::id> threads() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return threads_;
    }

    bool allowCancel = true;
    std::vector<std::int64_t> progressLines;
    std::vector<std::int32_t> progressPercents;
    std::vector<std::int64_t> progressPositionRecords;
    int finishedCalls = 0;
    std::array<bool, 6> finishedFlags{};
    std::pair<std::int32_t, std::int32_t> finishedValues;
    Domain::Px11ReaderProgressStats finalStats;
    std::vector<Reported> reported;
    std::vector<Domain::PxRecordErrors> errorEntries;
    int errorCalls = 0;

private:
    void note()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        threads_.push_back(std::this_thread::get_id());
    }
    // Mutable so that the const threads() can lock it while it copies the list.
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

// Keeps (kind, line number) of every record handed on.
class RecordingHandler : public Domain::PxRecordPersistenceHandler {
public:
    // The vector is not owned and must outlive the handler.
    explicit RecordingHandler(std::vector<std::pair<std::int32_t, std::int32_t>>* out) : out_(out) {}
    void beginReading() override { out_->push_back({-1, 0}); }
    void endReading() override { out_->push_back({-2, 0}); }
// Expands to one override for each kind in the list. The kind stored is the one the override was
// generated for, not the record's own getKind(), so a record sent to the wrong method shows up.
#define PX_TEST_HANDLER(kind, suffix, identifier, name, revisions) \
    void on##suffix(Domain::PxRecord& record) override { out_->push_back({kind, record.getLineNumber()}); }
    MARVOLEN_PX11_RECORD_KINDS(PX_TEST_HANDLER)
#undef PX_TEST_HANDLER

private:
    std::vector<std::pair<std::int32_t, std::int32_t>>* out_;
};

// Opened in binary so that a carriage return arrives the same on every platform and is stripped
// here: "a\r\nb\r\n" gives "a" and "b", with no empty line at the end. A file that cannot be
// opened gives an empty list.
inline std::vector<std::string> dataFileLines(const std::string& relativePath)
{
    std::ifstream in(TestSupport::testDataDir() + "/" + relativePath, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The last line gets its newline too: "a" and "b" become "a\nb\n". Carriage returns removed by
// dataFileLines are not put back.
inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A short P2/11 revision 2.0 header: identification and common records.
inline std::vector<std::string> p2Header()
{
    return {
        "IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,test.p211,ZELK Limited",
        "HC,0,1,0,Project Name,NS-24,test,2024:05:17,",
        "HC,0,4,0,Client,Client Co",
        "CC,0,0,0,header comment",
    };
}

// The point number fills two fields: 1001 gives "E2,1,0,0,1,1,1001,1001,12:00:00.5,".
inline std::string eventLine(int point)
{
    return "E2,1,0,0,1,1," + std::to_string(point) + "," + std::to_string(point) + ",12:00:00.5,";
}

inline std::string gunLine(int point)
{
    return "T2,3,3,1,1,7,7," + std::to_string(point) + "," + std::to_string(point)
        + ",1,1234.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,";
}

// Switches are cleared by name, so one added to the struct keeps its default until it is listed
// here. A test can then turn on just the check it is about.
inline Domain::Px11CheckSwitches noChecks()
{
    Domain::Px11CheckSwitches switches;
    switches.checkBlankFields = switches.checkMandatoryRecords = switches.checkDefinedCounts = false;
    switches.checkUnitSources = switches.checkUnits = switches.checkTimeReferenceSystems = false;
    switches.checkExampleTimeConversions = switches.checkCRSRecordSets = switches.checkWGS84 = false;
    switches.checkTransformationPresence = switches.checkGeodetics = switches.compareWithEPSG = false;
    switches.checkExamplePointConversions = switches.rankExampleBaseCRS = switches.checkBinGridExamples = false;
    switches.checkTowedObjectCounts = switches.checkM1Perimeters = switches.checkB6Positions = false;
    switches.checkM6Perimeters = switches.checkX1Relations = switches.checkP1Positions = false;
    return switches;
}

// Every entity of a header as "kind line crs-context: text", list by list.
inline std::vector<std::string> headerEntities(Domain::Px11Header& header)
{
    std::vector<std::string> out;
    // Generic in the list because each kind has an entity type of its own; only members common to
    // them all are used.
    const auto visit = [&out](std::int32_t kind, const auto& list) {
        for (const auto& entity : list)
            out.push_back(std::to_string(kind) + " " + std::to_string(entity.lineNumber) + " "
                          + std::to_string(entity.crsContextRef) + " " + std::string(entity.crsContextName.view()) + ": "
                          + std::string(entity.lineText.view()));
    };
    // The order is by group and then by list, not by place in the file; the line number in each
    // text tells where the entity came from.
    header.hc.forEachList(visit);
    header.p1.forEachList(visit);
    header.p2.forEachList(visit);
    header.p6.forEachList(visit);
    return out;
}

// Start, steps to the end, finish, on this thread.
inline void runToEnd(Domain::Px11Reader& reader)
{
    // start must come first and finish once, after the last step. A reader already finished after
    // start takes no step at all.
    reader.start();
    while (!reader.isFinished())
        reader.step();
    reader.finish();
}

}  // namespace PxReaderTest
