// Completing the header of a Px11 reading once, and passing on what the
// integrity checker finds.

#include "px/check/Px11IntegrityChecker.h"
#include "px/reader/Px11Reader.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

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

void Px11Reader::handOverRecord(PxRecord& record)
{
    if (refData_ && variantData_)
        record.runRecordChecks(*refData_, *variantData_);
    reportRecordMessages(record);
    if (handler_)
        record.dispatchToProcessor(*handler_);
    record.transferEntities(*header_);
}

// Each record is deleted once handed over: its entities are in the header.
void Px11Reader::handOverKeptRecords()
{
    std::vector<std::unique_ptr<PxRecord>> records;
    records.swap(keptRecords_);
    for (auto& record : records) {
        handOverRecord(*record);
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
