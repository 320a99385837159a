#pragma once

// The record classes of the survey configuration and receiver records: HC,2,0,0 to HC,2,2,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_SURVEY_CONFIGURATION_RECORDS(X) \
    X(HC200, HC_GeneralSurveyConfigurationInformation, PxEntityRecord, 45, &registerRefs_HC200, nullptr) \
    X(HC210, HC_ProductionSystemInformation, PxEntityRecord, 46, &registerRefs_HC210, nullptr) \
    X(HC211, HC_ProductionSystemAttributes, PxEntityRecord, 47, &registerRefs_HC211, nullptr) \
    X(HC212, HC_AuxiliaryChannelDefinition, PxEntityRecord, 48, &registerRefs_HC212, nullptr) \
    X(HC213, HC_AttributeRecordTypeDefinition, PxEntityRecord, 49, &registerRefs_HC213, nullptr) \
    X(HC220, HC_ReceiverTypeDefinition, PxEntityRecord, 50, &registerRefs_HC220, nullptr) \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic, PxEntityRecord, 51, &registerRefs_HC221, &checkRecord_HC221)

namespace Domain {

MARVOLEN_PX_SURVEY_CONFIGURATION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsSurveyConfiguration();

}  // namespace Domain
