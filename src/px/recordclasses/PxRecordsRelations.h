#pragma once

// The record classes of the P1/11 relation records X1,0 and X1,1, data records that transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_RELATIONS_RECORDS(X) \
    X(X10, P1_ReceiverRelationRecord, PxEntityRecord, 85, &registerRefs_X10, &checkRecord_X10) \
    X(X11, P1_SourceRelationRecord, PxEntityRecord, 86, &registerRefs_X11, &checkRecord_X11)

namespace Domain {

MARVOLEN_PX_RELATIONS_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsRelations();

}  // namespace Domain
