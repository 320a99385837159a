#pragma once

// The record classes of the P2/11 streamer and source records: H2,2,0,0 to H2,3,1,0, T2,3,3,0 and
// T2,3,3,1. The T2 records are data records: they transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_STREAMERS_SOURCES_RECORDS(X) \
    X(H2200, P2_StreamerComponentTypeDefinitions, PxEntityRecord, 116, &registerRefs_H2200, nullptr) \
    X(H2201, P2_ReceiverRecordTypeDefinition, PxEntityRecord, 117, &registerRefs_H2201, nullptr) \
    X(H2210, P2_StreamerLayoutDefinition, PxEntityRecord, 118, &registerRefs_H2210, &checkRecord_H2210) \
    X(H2220, P2_SeismicReceiverGroupDefinitions, PxEntityRecord, 119, &registerRefs_H2220, &checkRecord_H2220) \
    X(H2300, P2_GunArrayDefinition, PxEntityRecord, 120, &registerRefs_H2300, &checkRecord_H2300) \
    X(H2310, P2_IndividualGunDefinition, PxEntityRecord, 121, &registerRefs_H2310, &checkRecord_H2310) \
    X(T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset, PxEntityRecord, 147, &registerRefs_T2330, nullptr) \
    X(T2331, P2_SourceFiredEventandGunFiringData, PxEntityRecord, 148, &registerRefs_T2331, nullptr)

namespace Domain {

MARVOLEN_PX_STREAMERS_SOURCES_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2StreamersSources();

}  // namespace Domain
