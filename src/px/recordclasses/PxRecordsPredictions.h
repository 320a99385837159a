#pragma once

// The record classes of the P1/11 current prediction, attribute and edit records: H1,6,0,0, A1, D1,
// K1,0 and K1,1. A1, D1, K1,0 and K1,1 are data records: they transfer
// nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_PREDICTIONS_RECORDS(X) \
    X(H1600, P1_D1CurrentPredictionRecordDefinition, PxEntityRecord, 69, &registerRefs_H1600, nullptr) \
    X(A1, P1_ProductionSystemAttributeRecord, PxEntityRecord, 70, &registerRefs_A1, nullptr) \
    X(D1, P1_CurrentPredictionDataRecord, PxEntityRecord, 71, &registerRefs_D1, nullptr) \
    X(K10, P1_ShotEditsRecordDefinition, PxEntityRecord, 72, &registerRefs_K10, nullptr) \
    X(K11, P1_ReceiverEditsRecord, PxEntityRecord, 73, &registerRefs_K11, nullptr)

namespace Domain {

MARVOLEN_PX_PREDICTIONS_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsPredictions();

}  // namespace Domain
