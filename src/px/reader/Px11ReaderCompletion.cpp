// Completing the header of a Px11 reading once, and passing on what the
// integrity checker finds.

#include "px/check/Px11IntegrityChecker.h"
#include "px/recordclasses/PxEntityRecord.h"
#include "px/reader/Px11Reader.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <iterator>
#include <utility>

namespace Domain {

// Marked started on entry: a failure part-way leaves it started, so finish
// never hands the kept records over a second time.
void Px11Reader::completeHeader()
{
    completionStarted_ = true;
    handOverKeptRecords();
    parking_->close();
    if (checker_) {
        checker_->checkHeader();
        reportIntegrityErrors();
        stats_.epsgDatasetVersion = checker_->getReferenceDatasetVersion();
        stats_.acceptedEPSGVersions = checker_->getAcceptedDatasetVersionsText();
        stats_.crsSummaries = checker_->getCRSSummaries();
    }
    notifyProgress();
}

// Each record in line order has the check of its kind run on its parked
// entities (where they are stored, when the kind's check can run so); one
// that then has messages to report, or a handler to go to, takes them back
// for that (a plain one is made again first) and parks them again in the
// same places. A record not parked transfers its entities behind them. The
// members of a run of plain records (a record alone is a run of one) lie
// one behind the other in one list: while none is wanted, the list checks
// them on up to the first whose check may have found something, which is
// then handed over; each is handed over alone where one is. The parked
// lists then move into the header. A failure part way drops the records
// not handed over with their entities, as a reading that stops before the
// hand-over does.
void Px11Reader::handOverKeptRecords()
{
    std::deque<KeptRecord> records;
    records.swap(keptRecords_);
    struct CountsDropped {
        std::vector<std::uint8_t>& counts;
        ~CountsDropped() { std::vector<std::uint8_t>().swap(counts); }
    } countsDropped{keptCounts_};
    // Records marked skipped since parking; their records stay until the
    // end, when the marked entities leave their lists.
    std::vector<KeptRecord> marked;
    const auto eraseMarked = [&] {
        for (auto it = marked.rbegin(); it != marked.rend(); ++it)
            it->record->parking()->eraseSkippedEntities(*parking_, it->place, it->count);
        marked.clear();
    };
    const auto listOf = [&](const KeptRecord& kept) -> PxParkedListBase& {
        return *parking_->madeList(kept.kind);
    };
    const auto countsOf = [&](const KeptRecord& kept) {
        return PxRecordCounts{kept.count, kept.varied() ? keptCounts_.data() + kept.counts : nullptr};
    };
    // The place offset entities behind the record's or run's first.
    const auto placeAt = [](const KeptRecord& kept, std::uint64_t offset) {
        return PxParkedPlace{kept.place.chunk, static_cast<std::uint32_t>(kept.place.offset + offset)};
    };
    // Whether a checked plain record is to be made again: it has messages
    // to report, or a handler to go to.
    const auto wanted = [&] { return handler_ || refData_->hasMessages() || variantData_->hasMessages(); };
    // A parked record once checked.
    const auto handOverChecked = [&](KeptRecord& kept) {
        if (!kept.record && wanted())
            kept.record = restoreKept(kept);
        if (PxRecord* record = kept.record.get()) {
            record->collectRegistryMessages(*refData_, *variantData_);
            if (handler_ || record->getHasMessages() || record->getHasFieldNote()) {
                record->parking()->unparkEntities(*parking_, kept.place, kept.count);
                reportRecordMessages(*record);
                if (handler_)
                    record->accept(*handler_);
                if (!record->parking()->reparkEntities(*parking_, kept.place)) {
                    marked.push_back(std::move(kept));
                    return;
                }
            }
        }
        kept.record.reset();
    };
    std::size_t next = 0;
    std::uint16_t member = 0;
    try {
        for (; next < records.size(); ++next) {
            KeptRecord& kept = records[next];
            if (!kept.parked()) {
                PxRecord& record = *kept.record;
                record.runRecordChecks(*refData_, *variantData_);
                reportRecordMessages(record);
                if (handler_)
                    record.accept(*handler_);
                if (PxRecordParking* parks = record.parking())
                    parks->transferAndRelease(*parking_);
                kept.record.reset();
                continue;
            }
            PxParkedListBase& list = listOf(kept);
            const PxRecordCounts counts = countsOf(kept);
            std::uint64_t offset = 0;
            for (member = 0; member < kept.run;) {
                const std::size_t checked = list.checkParked(placeAt(kept, offset), wanted() ? 1 : kept.run - member,
                                                             counts.from(member), *refData_, *variantData_);
                for (std::size_t m = 1; m < checked; ++m)
                    offset += counts.of(member++);
                if (kept.run == 1) {
                    handOverChecked(kept);
                } else if (wanted()) {
                    // The member alone.
                    KeptRecord one;
                    one.place = placeAt(kept, offset);
                    one.count = counts.of(member);
                    one.kind = kept.kind;
                    one.lineNumber = static_cast<std::int32_t>(kept.lineOf(member));
                    one.entryCount = kept.varied() ? static_cast<std::int32_t>(one.count) : kept.entryCount;
                    handOverChecked(one);
                }
                offset += counts.of(member++);
            }
            member = 0;
        }
    } catch (...) {
        // The records not handed over leave their lists, the last first; of
        // the run in hand, its members from the one in hand on.
        for (std::size_t i = records.size(); i-- > next;) {
            const KeptRecord& kept = records[i];
            if (!kept.parked())
                continue;
            const PxRecordCounts counts = countsOf(kept);
            std::uint64_t offset = 0;
            for (std::uint16_t m = 0; m < (i == next ? member : 0); ++m)
                offset += counts.of(m);
            listOf(kept).eraseParked(placeAt(kept, offset), kept.entities() - offset);
        }
        eraseMarked();
        parking_->moveIntoHeader(*header_);
        throw;
    }
    eraseMarked();
    parking_->moveIntoHeader(*header_);
}

std::unique_ptr<PxRecord> Px11Reader::restoreKept(const KeptRecord& kept)
{
    const Px11::Px11Entity* first = parking_->madeList(kept.kind)->parkedEntity(kept.place);
    std::unique_ptr<PxRecord> record = PxRecordFactory::constructorFor(kept.kind)(
        first ? std::string(first->lineText.view()) : std::string(), kept.lineNumber, factory_->getRevision());
    record->restoreKept(kept.entryCount);
    return record;
}

void Px11Reader::reportIntegrityErrors()
{
    if (!checker_ || !checker_->hasErrors())
        return;
    errors_ = checker_->getErrors();
    stats_.headerRecordsWithErrors += static_cast<std::int64_t>(errors_.size());
    notifyIntegrityErrors();
    checker_->clearErrors();
    errors_.clear();
}

}  // namespace Domain
