#pragma once

// The record classes of the project and survey description records: HC,0,0,0 to HC,0,9,0.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_PROJECT_RECORDS(X) \
    X(HC000, HC_Fileversionhistory, PxEntityRecord, 6, &registerRefs_HC000, nullptr) \
    X(HC010, HC_ProjectName, PxEntityRecord, 7, nullptr, nullptr) \
    X(HC020, HC_SurveyDescription, PxEntityRecord, 8, nullptr, nullptr) \
    X(HC030, HC_GeographicExtent, PxEntityRecord, 9, nullptr, nullptr) \
    X(HC040, HC_Client, PxEntityRecord, 10, nullptr, nullptr) \
    X(HC050, HC_GeophysicalContractor, PxEntityRecord, 11, nullptr, nullptr) \
    X(HC060, HC_PositioningContractor, PxEntityRecord, 12, nullptr, nullptr) \
    X(HC070, HC_PositionProcessingContractor, PxEntityRecord, 13, nullptr, nullptr) \
    X(HC080, HC_PreplotProducer, PxEntityRecord, 14, nullptr, nullptr) \
    X(HC090, HC_BinGridProducer, PxEntityRecord, 15, nullptr, nullptr)

namespace Domain {

MARVOLEN_PX_PROJECT_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsProject();

}  // namespace Domain
