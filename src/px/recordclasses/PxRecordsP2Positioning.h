#pragma once

// The record classes of the P2/11 positioning system, node, observation definition, observation and
// position data records: H2,5,0,0 to H2,5,5,0 and T2,5,4,0 to T2,5,5,0. The T2 records are data
// records: they transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_POSITIONING_RECORDS(X) \
    X(H2500, P2_ObservationTypeDefinition, PxEntityRecord, 122, &registerRefs_H2500, nullptr) \
    X(H2510, P2_PositioningSystemDefinition, PxEntityRecord, 123, &registerRefs_H2510, nullptr) \
    X(H2520, P2_NodeDefinition_fixedlocations, PxEntityRecord, 124, &registerRefs_H2520, &checkRecord_H2520) \
    X(H2530, P2_NodeDefinition_nonfixedlocations, PxEntityRecord, 125, &registerRefs_H2530, nullptr) \
    X(H2540, P2_ObservationDefinition, PxEntityRecord, 126, &registerRefs_H2540, &checkRecord_H2540) \
    X(H2541, P2_ObservationDefinitionAdditionalDefinition, PxEntityRecord, 127, &registerRefs_H2541, nullptr) \
    X(H2542, P2_DifferentialObservationfollowuprecord, PxEntityRecord, 128, &registerRefs_H2542, nullptr) \
    X(H2543, P2_CompositeRangefollowuprecord, PxEntityRecord, 129, &registerRefs_H2543, &checkRecord_H2543) \
    X(H2544, P2_InstrumentCorrection, PxEntityRecord, 130, &registerRefs_H2544, &checkRecord_H2544) \
    X(H2550, P2_PositionObservationDefinition, PxEntityRecord, 131, &registerRefs_H2550, &checkRecord_H2550) \
    X(T2540, P2_ObservationData, PxSkippingEntityRecord, 149, &registerRefs_T2540, nullptr) \
    X(T2541, P2_ObservationParametersUpdate, PxEntityRecord, 150, &registerRefs_T2541, nullptr) \
    X(T2542, P2_OnlineObservationDefinition, PxEntityRecord, 151, &registerRefs_T2542, nullptr) \
    X(T2550, P2_PositionData, PxEntityRecord, 152, &registerRefs_T2550, nullptr)

namespace Domain {

MARVOLEN_PX_POSITIONING_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Positioning();

}  // namespace Domain
