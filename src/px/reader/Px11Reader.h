#pragma once

// Reads one P1/11, P2/11 or P6/11 file, plain or an entry of a zip archive
// ("archive.zip>entry"), as a step-wise job: start opens the input and
// tells format and revision from the identification line, each step reads
// one line and handles its record, finish completes the header when no
// data record did and tells the observer the reading is over.
//
// Every line becomes a record: an invalid one is counted, its entities go
// to the rejected-records header and it is reported; a valid one is offered
// to the record processor, registered, checked and handed to the
// persistence handler and the header by its kind. Header records with a
// record check wait (without their field objects, their entities parked
// by kind) until the header is complete; at the first record of a data
// kind, or at the end, the header is completed once: the waiting records
// are checked and handed over, then the integrity checker's header checks
// run. The position and relation records are checked against their CRSs
// and earlier positions as they come.
//
// Lines are read to their line feed; one of more than MAX_LINE_BYTES is not
// held whole: its first bytes make an invalid record. Progress comes from
// the input's byte position, is throttled, goes to the observer and fills
// the job's ProcessProgress (value1 the percentage). A cancelled reading
// stops after the line in progress; finish then hands over the waiting
// records but runs no header check on the part read.
//
// Driven by one thread at a time: the caller's, or a ThreadedProcessThread.

#include "foundation/ThreadableProcess.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11ReaderDefinitions.h"
#include "px/reader/PointNumberRanges.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxParking.h"

#include <array>
#include <deque>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App {
class StreamSource;
}

namespace Domain {

class Px11IntegrityChecker;
class PxRecord;
class PxRecordFactory;
class PxRecordPersistenceHandler;
class PxRecordsRefData;
class PxRecordsVariantData;

class Px11Reader : public App::ThreadableProcess {
public:
    // Three times the record line limit: too long in any encoding.
    static constexpr std::size_t MAX_LINE_BYTES = 3 * 204800;
    // Progress notifications after this many silent calls at the latest.
    static constexpr std::int32_t MAX_SILENT_CALLS = 1000;

    // The observer is not owned; the processor and post-processor are.
    Px11Reader(std::string fileName, Px11CheckSwitches switches, std::string epsgDatabasesPath,
               Px11ReaderObserver* observer = nullptr,
               std::unique_ptr<Px11ReaderRecordProcessor> processor = nullptr,
               std::unique_ptr<PxReaderPostProcessor> postProcessor = nullptr);
    ~Px11Reader() override;

    void start() override;
    void step() override;
    void finish() override;
    // The observer's canCancel, on the asking thread; true without one.
    bool requestCancel() override;

    // Set before start.
    Px11ReaderOptions& options() { return options_; }
    void setPersistenceHandler(std::unique_ptr<PxRecordPersistenceHandler> handler);

    Px11Header& getHeader() { return *header_; }
    const Px11Header& getHeader() const { return *header_; }
    // The entities of known records whose line was not valid.
    const Px11Header& getRejectedHeader() const { return *rejected_; }
    bool isInHeader() const { return inHeader_; }
    const Px11ReaderProgressStats& statistics() const { return stats_; }

    // Format code (0, 1, 2 or 6) and revision code of the first non-empty
    // line; P1/11 revision 1.1 when it is no identification line. The source
    // is set back to its start.
    static void detectFormat(App::StreamSource& source, std::int32_t& format, std::int32_t& revision);

private:
    struct KeptRecord;

    // Line processing.
    void processLine(std::string_view line, bool cut);
    // Everything a line's record goes through; true when it is to wait
    // for the header's end.
    bool handleRecord(PxRecord& record);
    void dispatchByKind(PxRecord& record, bool& registered, bool& checksRun);
    void notePointNumber(std::int32_t number);
    void updatePointRange();
    void reportRecordMessages(PxRecord& record);
    void handleInvalidRecord(PxRecord& record);
    // Takes the record from the factory unless it is kept as its place
    // alone.
    void keepRecord(PxRecord& record);
    // Behind the kept records, or as the next member of the last run (last,
    // the last kept record, or null when there is none).
    void appendKept(KeptRecord* last, KeptRecord&& kept);
    // Whether a record kind (of the factory's, 0 .. PX11_RECORD_KIND_COUNT)
    // is a header record's, a CRS group record's, one dispatchByKind
    // handles: asked for every line, answered from a table made once.
    std::uint8_t kindTraits(std::int32_t kind) const { return kindTraits_[static_cast<std::size_t>(kind)]; }
    static bool isDispatchedKind(std::int32_t kind);

    // Header completion.
    void completeHeader();
    // The records kept so far, in line order; the list is emptied.
    void handOverKeptRecords();
    // A plain kept record made again from its parked entities.
    std::unique_ptr<PxRecord> restoreKept(const KeptRecord& kept);
    void reportIntegrityErrors();

    // Notifications. Progress goes out when the percentage or the count of
    // position data records changed, after MAX_SILENT_CALLS calls without,
    // and once finished; the calls between only count.
    void notifyProgress()
    {
        stats_.inPointRange = inRange_;
        if (stats_.percentDone == lastPercentSent_ && stats_.positionDataRecords == lastP6CountSent_
            && silentCalls_ <= MAX_SILENT_CALLS && !isFinished()) {
            ++silentCalls_;
            return;
        }
        sendProgress();
    }
    void sendProgress();
    void notifyRecord(PxRecord& record);
    void notifyIntegrityErrors();
    void notifyFinished();
    void addBytesRead(std::int64_t count);

    std::unique_ptr<PxReaderPostProcessor> postProcessor_;
    std::string fileName_;
    Px11ReaderOptions options_;
    Px11CheckSwitches switches_;
    std::int64_t fileSize_ = 0;
    std::int64_t bytesRead_ = 0;
    // The first count whose percentage is above the one worked out last.
    std::int64_t nextPercentBytes_ = 0;
    PointNumberRanges seenEvents_;
    PointNumberRanges repeatedEvents_;
    bool inRange_ = false;
    bool rangeStarted_ = false;
    std::unique_ptr<App::StreamSource> source_;
    std::unique_ptr<PxRecordPersistenceHandler> handler_;
    std::unique_ptr<Px11Header> header_;
    std::unique_ptr<Px11Header> rejected_;
    Px11ReaderObserver* observer_;
    static constexpr std::uint8_t HEADER_KIND = 1;
    static constexpr std::uint8_t CRS_GROUP_KIND = 2;
    static constexpr std::uint8_t DISPATCHED_KIND = 4;
    std::array<std::uint8_t, PX11_RECORD_KIND_COUNT + 1> kindTraits_{};
    std::unique_ptr<PxRecordsRefData> refData_;
    std::unique_ptr<PxRecordsVariantData> variantData_;
    std::unique_ptr<Px11IntegrityChecker> checker_;
    // The entities of the kept records, by kind in line order, until the
    // hand-over moves them into the header; a reading that stops before
    // drops them with their records. A kind with a kept record that could
    // not park is refused: the rest of the kind is kept in its records, so
    // that its list stays in line order. Closed once the header is
    // complete. Made before the records, which may read into it.
    std::unique_ptr<PxParking> parking_;
    // A kept record: the record itself, or for a plain one (PxRecord::
    // isPlainKept) only what makes it again; when parked, where its
    // entities wait in parking_. Plain parked records of one kind on
    // consecutive lines whose entities lie one behind the other are one
    // run: member i is on the line i after the first. The members hold
    // count entities each, or, where their counts vary (each its entry
    // count, at most MOST_VARIED), one byte each in keptCounts_ from
    // counts on, count then being the run's entities.
    struct KeptRecord {
        static constexpr std::uint32_t NOT_PARKED = 0xFFFFFFFF;
        static constexpr std::uint32_t UNIFORM = 0xFFFFFFFF;
        static constexpr std::uint16_t LONGEST_RUN = 0xFFFF;
        static constexpr std::uint32_t MOST_VARIED = 0xFF;
        static constexpr std::int64_t LONGEST_STEP = 0xFF;
        std::unique_ptr<PxRecord> record;
        PxParkedPlace place;
        std::uint32_t count = NOT_PARKED;
        std::int16_t kind = 0;
        std::uint16_t run = 1;
        std::int32_t lineNumber = 0;
        std::int32_t entryCount = 0;
        std::uint32_t counts = UNIFORM;
        // The lines from one member to the next: a run goes on past lines
        // that keep nothing (a comment after each record, say).
        std::uint8_t step = 1;
        bool parked() const { return count != NOT_PARKED; }
        bool varied() const { return counts != UNIFORM; }
        // The entities of the record or run.
        std::uint64_t entities() const { return varied() ? count : std::uint64_t{run} * count; }
        // The line of member i.
        std::int64_t lineOf(std::uint64_t member) const
        {
            return std::int64_t{lineNumber} + static_cast<std::int64_t>(member) * step;
        }
        // Whether next, alone, is the plain record after the run's last,
        // its step after it (the first step after a record alone sets the
        // run's); uniform when it holds as many entities as each member.
        bool continuedBy(const KeptRecord& next, bool& uniform) const
        {
            const std::int64_t after = std::int64_t{next.lineNumber} - lineOf(run - 1u);
            if (record || next.record || !parked() || run >= LONGEST_RUN || kind != next.kind
                || (run == 1 ? after < 1 || after > LONGEST_STEP : after != step) || next.place.chunk != place.chunk
                || std::uint64_t{next.place.offset} != std::uint64_t{place.offset} + entities())
                return false;
            uniform = !varied() && count == next.count && entryCount == next.entryCount;
            const auto ownCounts = [](const KeptRecord& kept) {
                return kept.count <= MOST_VARIED && std::int64_t{kept.entryCount} == std::int64_t{kept.count};
            };
            return uniform || (ownCounts(next) && (varied() || ownCounts(*this)));
        }
    };
    std::deque<KeptRecord> keptRecords_;
    std::vector<std::uint8_t> keptCounts_;
    std::vector<PxRecordErrors> errors_;
    std::map<std::int32_t, std::string> crsNames_;
    bool completionStarted_ = false;
    Px11ReaderProgressStats stats_;
    bool endOfInput_ = false;
    bool inHeader_ = true;
    bool finishedSent_ = false;
    std::int32_t lastPercentSent_ = 0;
    std::int64_t lastP6CountSent_ = 0;
    std::int32_t silentCalls_ = 0;
    std::unique_ptr<Px11ReaderRecordProcessor> processor_;
    std::unique_ptr<PxRecordFactory> factory_;
};

}  // namespace Domain
