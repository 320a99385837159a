// Completing the header of a Px11 reading once, and passing on what the
// integrity checker finds.

#include "px/check/Px11IntegrityChecker.h"
#include "px/reader/Px11Reader.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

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

// A record deleted right after gives its entities up (release).
void Px11Reader::handOverRecord(PxRecord& record, bool release)
{
    if (refData_ && variantData_)
        record.runRecordChecks(*refData_, *variantData_);
    reportRecordMessages(record);
    if (handler_)
        record.dispatchToProcessor(*handler_);
    if (release)
        record.transferAndRelease(*header_);
    else
        record.transferEntities(*header_);
}

// The header lists get their room first, so a million kept records do
// not pass through repeated growth of their list; each record is deleted
// once handed over, its entities moved into the header.
void Px11Reader::handOverKeptRecords()
{
    std::vector<std::unique_ptr<PxRecord>> records;
    records.swap(keptRecords_);
    std::map<std::int32_t, std::pair<PxRecord*, std::size_t>> counts;
    for (const auto& record : records) {
        auto& [sample, count] = counts[record->getKind()];
        sample = record.get();
        count += record->heldEntityCount();
    }
    for (const auto& [kind, entry] : counts)
        entry.first->reserveInHeader(*header_, entry.second);
    for (auto& record : records) {
        handOverRecord(*record, true);
        record.reset();
    }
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
