#pragma once

// The record classes of the P2/11 comment and acquisition line records: C2, H2,0,0,0 and H2,0,0,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_ACQUISITION_RECORDS(X) \
    X(C2, P2_P2SpecificHeaderComment, PxEntityRecord, 87, nullptr, nullptr) \
    X(H2000, P2_AcquisitionLinePrefix, PxEntityRecord, 88, nullptr, nullptr) \
    X(H2001, P2_AcquisitionLineDetails, PxEntityRecord, 89, &registerRefs_H2001, nullptr)

namespace Domain {

MARVOLEN_PX_ACQUISITION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Acquisition();

}  // namespace Domain
