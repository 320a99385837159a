#pragma once

// The record classes of the projection, coordinate system and axis records: HC,1,5,0 to HC,1,6,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_PROJECTION_RECORDS(X) \
    X(HC150, HC_ProjectionConversionDetails, PxCRSGroupRecord, 32, &registerRefs_HC150, nullptr) \
    X(HC151, HC_ProjectionConversionMethodDetails, PxCRSGroupRecord, 33, &registerRefs_HC151, nullptr) \
    X(HC152, HC_ProjectionConversionParameterDetails, PxCRSGroupRecord, 34, &registerRefs_HC152, nullptr) \
    X(HC160, HC_CoordinateSystemDetails, PxCRSGroupRecord, 35, &registerRefs_HC160, nullptr) \
    X(HC161, HC_CoordinateAxisDetails, PxCRSGroupRecord, 36, &registerRefs_HC161, nullptr)

namespace Domain {

MARVOLEN_PX_PROJECTION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsProjection();

}  // namespace Domain
