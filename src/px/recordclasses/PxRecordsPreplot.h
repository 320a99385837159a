#pragma once

// The record classes of the P1/11 preplot definition and preplot line records: H1,4,0,0 to H1,4,1,0 and N1,0 to N1,6.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_PREPLOT_RECORDS(X) \
    X(H1400, P1_N1PreplotRecordTypeDefinition, PxEntityRecord, 64, &registerRefs_H1400, &checkRecord_H1400) \
    X(H1401, P1_N1PreplotRecordTypeAttributes, PxEntityRecord, 65, &registerRefs_H1401, nullptr) \
    X(H1410, P1_N1PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 66, &registerRefs_H1410, nullptr) \
    X(N10, P1_PreplotLineDetails, PxEntityRecord, 75, &registerRefs_N10, nullptr) \
    X(N11, P1_PreplotLine_SinglePositionRecord, PxEntityRecord, 76, &registerRefs_N11, &checkRecord_N11) \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord, PxEntityRecord, 77, &registerRefs_N12, &checkRecord_N12) \
    X(N13, P1_PreplotLine_ArcSegmentRecord, PxEntityRecord, 78, &registerRefs_N13, &checkRecord_N13) \
    X(N14, P1_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 79, &registerRefs_N14, &checkRecord_N14) \
    X(N15, P1_PreplotLine_additionaldatafields_onlyrecorddefinition, PxEntityRecord, 80, &registerRefs_N15, nullptr) \
    X(N16, P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition, PxEntityRecord, 81, &registerRefs_N16, nullptr)

namespace Domain {

MARVOLEN_PX_PREPLOT_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsPreplot();

}  // namespace Domain
