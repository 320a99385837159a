#pragma once

// The record classes of the file identification and comment records: IOGP, OGP, CC, CC,0,0,0 and CC,1,0,0.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_IDENTIFICATION_RECORDS(X) \
    X(IOGP, HC_FileIdentificationRecordv2, PxEntityRecord, 1, &registerRefs_IOGP, nullptr) \
    X(OGP, HC_FileIdentificationRecord, PxEntityRecord, 2, &registerRefs_OGP, nullptr) \
    X(CC, HC_CommonHeaderComment_contextsensitive, PxEntityRecord, 3, nullptr, nullptr) \
    X(CC000, HC_Comment_general, PxEntityRecord, 4, nullptr, nullptr) \
    X(CC100, HC_AdditionalInformation, PxEntityRecord, 5, nullptr, nullptr)

namespace Domain {

MARVOLEN_PX_IDENTIFICATION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsIdentification();

}  // namespace Domain
