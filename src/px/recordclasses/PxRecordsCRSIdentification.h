#pragma once

// The record classes of the CRS identification and compound CRS records: HC,1,3,0 to HC,1,4,2.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_CRS_IDENTIFICATION_RECORDS(X) \
    X(HC130, HC_CoordinateReferenceSystemImplicitIdentification, PxCRSGroupRecord, 21, &registerRefs_HC130, nullptr) \
    X(HC131, HC_CoordinateReferenceSystemRelatedFileVersion, PxEntityRecord, 22, &registerRefs_HC131, nullptr) \
    X(HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition, PxCRSGroupRecord, 23, &registerRefs_HC140, nullptr) \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification, PxCRSGroupRecord, 24, &registerRefs_HC141, &checkRecord_HC141) \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification, PxCRSGroupRecord, 25, &registerRefs_HC142, &checkRecord_HC142)

namespace Domain {

MARVOLEN_PX_CRS_IDENTIFICATION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsCRSIdentification();

}  // namespace Domain
