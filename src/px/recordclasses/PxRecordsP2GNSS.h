#pragma once

// The record classes of the P2/11 GNSS definition and raw data records: H2,6,0,0 to H2,6,6,2, T2,6,5,1
// and T2,6,6,2. The T2 records are data records: they transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_GNSS_RECORDS(X) \
    X(H2600, P2_GNSSSystemDescription, PxEntityRecord, 132, &registerRefs_H2600, nullptr) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations, PxEntityRecord, 133, &registerRefs_H2610, &checkRecord_H2610) \
    X(H2620, P2_GNSSReceiverDefinition, PxEntityRecord, 134, &registerRefs_H2620, &checkRecord_H2620) \
    X(H2650, P2_GNSSReceiverRawDataRecordingDefinition, PxEntityRecord, 135, &registerRefs_H2650, nullptr) \
    X(H2651, P2_GNSSReceiverRawDataHeader, PxEntityRecord, 136, &registerRefs_H2651, nullptr) \
    X(H2660, P2_CorrectionSourceDefinition, PxEntityRecord, 137, &registerRefs_H2660, &checkRecord_H2660) \
    X(H2661, P2_CorrectionSourceRawDataRecordingDefinition, PxEntityRecord, 138, &registerRefs_H2661, nullptr) \
    X(H2662, P2_CorrectionSourceRawDataHeader, PxEntityRecord, 139, &registerRefs_H2662, nullptr) \
    X(T2651, P2_GNSSReceiverRawData, PxEntityRecord, 153, &registerRefs_T2651, nullptr) \
    X(T2662, P2_CorrectionSourceRawData, PxEntityRecord, 154, &registerRefs_T2662, nullptr)

namespace Domain {

MARVOLEN_PX_GNSS_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2GNSS();

}  // namespace Domain
