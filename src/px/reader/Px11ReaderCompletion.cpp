// Completing the header of a Px11 reading once, and passing on what the
// integrity checker finds.

#include "px/check/Px11IntegrityChecker.h"
#include "px/generated/PxRecordLayout.h"
#include "px/reader/Px11Reader.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <iterator>
#include <map>
#include <utility>

namespace Domain {

// Marked started on entry: a failure part-way leaves it started, so finish
// never hands the kept records over a second time.
void Px11Reader::completeHeader(bool runHeaderChecks)
{
    completionStarted_ = true;
    handOverKeptRecords();
    if (checker_ && runHeaderChecks) {
        checker_->checkHeader();
        reportIntegrityErrors();
        stats_.epsgDatasetVersion = checker_->getReferenceDatasetVersion();
        stats_.acceptedEPSGVersions = checker_->getAcceptedDatasetVersionsText();
        stats_.crsSummaries = checker_->getCRSSummaries();
    }
    notifyProgress();
    headerCompleted_ = true;
}

void Px11Reader::checkAndReport(PxRecord& record)
{
    if (refData_ && variantData_)
        record.runRecordChecks(*refData_, *variantData_);
    reportRecordMessages(record);
    if (handler_)
        record.dispatchToProcessor(*handler_);
}

// A record deleted right after gives its entities up (release).
void Px11Reader::handOverRecord(PxRecord& record, bool release)
{
    checkAndReport(record);
    if (release)
        record.transferAndRelease(*header_);
    else
        record.transferEntities(*header_);
}

// Each record in line order takes its parked entities back for its checks,
// report and hand-on and parks them again in the same places; a record not
// parked transfers its entities behind them, the lists getting their room
// first. The parked lists then move into the header whole. A failure part
// way drops the records not handed over with their entities, as a reading
// that stops before the hand-over does.
void Px11Reader::handOverKeptRecords()
{
    std::vector<KeptRecord> records;
    records.swap(keptRecords_);
    std::map<std::int32_t, std::pair<PxRecord*, std::size_t>> counts;
    for (const KeptRecord& kept : records) {
        if (kept.parked())
            continue;
        auto& [sample, count] = counts[kept.record->getKind()];
        sample = kept.record.get();
        count += kept.record->heldEntityCount();
    }
    for (const auto& [kind, entry] : counts)
        entry.first->reserveInHeader(*parked_, entry.second);
    // Records marked skipped since parking; their records stay until the
    // end, when the marked entities leave their lists.
    std::vector<std::size_t> marked;
    const auto eraseMarked = [&] {
        for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
            KeptRecord& kept = records[*it];
            kept.record->eraseParkedEntities(*parked_, kept.slot, kept.count, true);
            kept.record.reset();
        }
    };
    std::size_t next = 0;
    try {
        for (; next < records.size(); ++next) {
            KeptRecord& kept = records[next];
            if (!kept.parked()) {
                checkAndReport(*kept.record);
                kept.record->transferAndRelease(*parked_);
            } else {
                kept.record->unparkEntities(*parked_, kept.slot, kept.count);
                checkAndReport(*kept.record);
                if (!kept.record->reparkEntities(*parked_, kept.slot)) {
                    marked.push_back(next);
                    continue;
                }
            }
            kept.record.reset();
        }
    } catch (...) {
        for (std::size_t i = records.size(); i-- > next;)
            if (records[i].parked())
                records[i].record->eraseParkedEntities(*parked_, records[i].slot, records[i].count, false);
        eraseMarked();
        moveParkedToHeader();
        throw;
    }
    eraseMarked();
    moveParkedToHeader();
}

namespace {

template <class Entity>
void moveParkedList(std::vector<Entity>& parked, Px11Header& header)
{
    if (parked.empty())
        return;
    auto& list = px11HeaderList(header, static_cast<const Entity*>(nullptr));
    if (list.empty())
        list.swap(parked);
    else
        list.insert(list.end(), std::make_move_iterator(parked.begin()), std::make_move_iterator(parked.end()));
    std::vector<Entity>().swap(parked);
}

}  // namespace

void Px11Reader::moveParkedToHeader()
{
    const auto move = [this](std::int32_t /*kind*/, auto& list) { moveParkedList(list, *header_); };
    parked_->hc.forEachList(move);
    parked_->p1.forEachList(move);
    parked_->p2.forEachList(move);
    parked_->p6.forEachList(move);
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
