#pragma once

// The record classes of the P1/11 survey perimeter records: H1,5,0,0, H1,5,0,1 and M1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_PERIMETERS_RECORDS(X) \
    X(H1500, P1_M1SurveyPerimeterDefinition, PxEntityRecord, 67, &registerRefs_H1500, nullptr) \
    X(H1501, P1_M1SurveyPerimeterAttributes, PxEntityRecord, 68, &registerRefs_H1501, nullptr) \
    X(M1, P1_SurveyPerimeterPositions, PxEntityRecord, 74, &registerRefs_M1, nullptr)

namespace Domain {

MARVOLEN_PX_PERIMETERS_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsPerimeters();

}  // namespace Domain
