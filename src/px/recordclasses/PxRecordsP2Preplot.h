#pragma once

// The record classes of the P2/11 preplot definition and preplot line records: H2,0,1,0 to H2,0,2,6.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_P2_PREPLOT_RECORDS(X) \
    X(H2010, P2_PreplotRecordTypeDefinition, PxEntityRecord, 90, &registerRefs_H2010, &checkRecord_H2010) \
    X(H2011, P2_PreplotRecordTypeAttributes, PxEntityRecord, 91, &registerRefs_H2011, nullptr) \
    X(H2012, P2_PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 92, &registerRefs_H2012, nullptr) \
    X(H2020, P2_PreplotLineDetails, PxEntityRecord, 93, &registerRefs_H2020, nullptr) \
    X(H2021, P2_PreplotLine_SinglePositionRecord, PxEntityRecord, 94, &registerRefs_H2021, &checkRecord_H2021) \
    X(H2022, P2_PreplotLine_LineSegmentRecord, PxEntityRecord, 95, &registerRefs_H2022, &checkRecord_H2022) \
    X(H2023, P2_PreplotLine_ArcSegmentRecord, PxEntityRecord, 96, &registerRefs_H2023, &checkRecord_H2023) \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 97, &registerRefs_H2024, &checkRecord_H2024) \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord, PxEntityRecord, 98, &registerRefs_H2026, &checkRecord_H2026)

namespace Domain {

MARVOLEN_PX_P2_PREPLOT_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Preplot();

}  // namespace Domain
