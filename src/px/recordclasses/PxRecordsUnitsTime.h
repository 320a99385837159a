#pragma once

// The record classes of the reference summary, unit and time records: HC,1,0,0 to HC,1,2,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_UNITS_TIME_RECORDS(X) \
    X(HC100, HC_ReferenceSystemsSummaryInformation, PxEntityRecord, 16, nullptr, nullptr) \
    X(HC110, HC_UnitsofMeasureDefinition, PxEntityRecord, 17, &registerRefs_HC110, nullptr) \
    X(HC111, HC_ExampleUnitConversion, PxEntityRecord, 18, &registerRefs_HC111, nullptr) \
    X(HC120, HC_TimeReferenceSystem, PxEntityRecord, 19, &registerRefs_HC120, nullptr) \
    X(HC121, HC_ExampleTimeConversions, PxEntityRecord, 20, &registerRefs_HC121, nullptr)

namespace Domain {

MARVOLEN_PX_UNITS_TIME_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsUnitsTime();

}  // namespace Domain
