#pragma once

// The record classes of the P2/11 vessel, steering and event records: H2,1,0,0 to H2,1,3,0, T2,1,1,0
// to T2,1,1,4, E2,1,0,0 and E2,1,0,1. The T2 and E2 records are data records: they transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_VESSEL_RECORDS(X) \
    X(H2100, P2_VesselReferencePointDefinition, PxEntityRecord, 107, nullptr, &checkRecord_H2100) \
    X(H2110, P2_SteeredPointDefinition, PxEntityRecord, 108, nullptr, &checkRecord_H2110) \
    X(H2111, P2_PivotPointDefinition, PxEntityRecord, 109, nullptr, &checkRecord_H2111) \
    X(H2112, P2_ShotReferencePointDefinition, PxEntityRecord, 110, nullptr, &checkRecord_H2112) \
    X(H2113, P2_StreamerSteeringDefinition, PxEntityRecord, 111, &registerRefs_H2113, &checkRecord_H2113) \
    X(H2114, P2_SourceArraySteeringDefinition, PxEntityRecord, 112, &registerRefs_H2114, nullptr) \
    X(H2115, P2_USBLSystemDefinition, PxEntityRecord, 113, &registerRefs_H2115, nullptr) \
    X(H2120, P2_VesselTimeSystemDefinition, PxEntityRecord, 114, &registerRefs_H2120, &checkRecord_H2120) \
    X(H2130, P2_DefinitionofGeneralEventData, PxEntityRecord, 115, &registerRefs_H2130, nullptr) \
    X(E2100, P2_GeneralEventData, PxEntityRecord, 140, &registerRefs_E2100, nullptr) \
    X(E2101, P2_EventAttributeData, PxEntityRecord, 141, &registerRefs_E2101, nullptr) \
    X(T2110, P2_AuxiliarySeismicChannelData, PxEntityRecord, 143, &registerRefs_T2110, nullptr) \
    X(T2112, P2_SteeredStreamerReferenceUpdate, PxEntityRecord, 144, &registerRefs_T2112, nullptr) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2, PxEntityRecord, 145, &registerRefs_T2113, nullptr) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate, PxEntityRecord, 146, &registerRefs_T2114, nullptr)

namespace Domain {

MARVOLEN_PX_VESSEL_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Vessel();

}  // namespace Domain
