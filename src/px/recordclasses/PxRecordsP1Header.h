#pragma once

// The record classes of the P1/11 header records: C1 to H1,3,0,0.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_P1_HEADER_RECORDS(X) \
    X(C1, P1_P1SpecificHeaderComment, PxEntityRecord, 54, nullptr, nullptr) \
    X(H1000, P1_FileContentsDescription, PxEntityRecord, 55, nullptr, nullptr) \
    X(H1010, P1_FileProcessingDetails, PxEntityRecord, 56, nullptr, nullptr) \
    X(H1020, P1_FileContentsAttribute, PxEntityRecord, 57, &registerRefs_H1020, nullptr) \
    X(H1100, P1_P1S1PositionRecordTypeDefinitions, PxEntityRecord, 58, &registerRefs_H1100, nullptr) \
    X(H1101, P1_P1S1PositionRecordQualityDefinition, PxEntityRecord, 59, &registerRefs_H1101, nullptr) \
    X(H1200, P1_R1ReceiverRecordTypeDefinition, PxEntityRecord, 60, &registerRefs_H1200, nullptr) \
    X(H1201, P1_R1ReceiverRecordQualityDefinition, PxEntityRecord, 61, &registerRefs_H1201, nullptr) \
    X(H1220, P1_SeismicReceiverGroupDefinition, PxEntityRecord, 62, &registerRefs_H1220, &checkRecord_H1220) \
    X(H1300, P1_X1RelationRecordDefinition, PxEntityRecord, 63, &registerRefs_H1300, nullptr)

namespace Domain {

MARVOLEN_PX_P1_HEADER_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP1Header();

}  // namespace Domain
