#pragma once

// The record classes of the object summary records: HC,2,3,0 and HC,2,3,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_OBJECT_SUMMARY_RECORDS(X) \
    X(HC230, HC_ObjectSummaryInformation, PxEntityRecord, 52, &registerRefs_HC230, &checkRecord_HC230) \
    X(HC231, HC_PositioningObjectAttributes, PxEntityRecord, 53, &registerRefs_HC231, &checkRecord_HC231)

namespace Domain {

MARVOLEN_PX_OBJECT_SUMMARY_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsObjectSummary();

}  // namespace Domain
