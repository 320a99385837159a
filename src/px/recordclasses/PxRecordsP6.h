#pragma once

// The record classes of the P6/11 records: C6 to M6. B6 is a data record: it transfers
// nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_P6_RECORDS(X) \
    X(C6, P6_P6SpecificHeaderComment, PxEntityRecord, 155, nullptr, nullptr) \
    X(H6000, P6_FileContentsDescription, PxEntityRecord, 156, nullptr, nullptr) \
    X(H6010, P6_FileProcessingDetails, PxEntityRecord, 157, nullptr, nullptr) \
    X(H6020, P6_FileContentsAttribute, PxEntityRecord, 158, &registerRefs_H6020, nullptr) \
    X(H6100, P6_BinNodePositionRecordTypeDefinitions, PxEntityRecord, 159, &registerRefs_H6100, nullptr) \
    X(H6200, P6_M6SurveyPerimeterDefinition, PxEntityRecord, 160, &registerRefs_H6200, nullptr) \
    X(H6300, P6_BinGridAttributes, PxEntityRecord, 161, &registerRefs_H6300, nullptr) \
    X(B6, P6_BinNodePositionRecord, PxEntityRecord, 162, &registerRefs_B6, nullptr) \
    X(M6, P6_SurveyPerimeterPositions, PxEntityRecord, 163, &registerRefs_M6, nullptr)

namespace Domain {

MARVOLEN_PX_P6_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP6();

}  // namespace Domain
