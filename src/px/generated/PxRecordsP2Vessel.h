#pragma once

// The record classes of the P2/11 vessel, steering and event records: H2,1,0,0 to H2,1,3,0, T2,1,1,0
// to T2,1,1,4, E2,1,0,0 and E2,1,0,1. The T2 and E2 records are data records: they transfer nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/generated/PxRecordLayout.h"

#define MARVOLEN_PX_VESSEL_RECORDS(X) \
    X(H2100, P2_VesselReferencePointDefinition, PxEntityRecord, 107, nullptr, nullptr) \
    X(H2110, P2_SteeredPointDefinition, PxEntityRecord, 108, nullptr, nullptr) \
    X(H2111, P2_PivotPointDefinition, PxEntityRecord, 109, nullptr, nullptr) \
    X(H2112, P2_ShotReferencePointDefinition, PxEntityRecord, 110, nullptr, nullptr) \
    X(H2113, P2_StreamerSteeringDefinition, PxEntityRecord, 111, nullptr, nullptr) \
    X(H2114, P2_SourceArraySteeringDefinition, PxEntityRecord, 112, nullptr, nullptr) \
    X(H2115, P2_USBLSystemDefinition, PxEntityRecord, 113, nullptr, nullptr) \
    X(H2120, P2_VesselTimeSystemDefinition, PxEntityRecord, 114, nullptr, nullptr) \
    X(H2130, P2_DefinitionofGeneralEventData, PxEntityRecord, 115, nullptr, nullptr) \
    X(E2100, P2_GeneralEventData, PxEntityRecord, 140, nullptr, nullptr) \
    X(E2101, P2_EventAttributeData, PxEntityRecord, 141, nullptr, nullptr) \
    X(T2110, P2_AuxiliarySeismicChannelData, PxEntityRecord, 143, nullptr, nullptr) \
    X(T2112, P2_SteeredStreamerReferenceUpdate, PxEntityRecord, 144, nullptr, nullptr) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2, PxEntityRecord, 145, nullptr, nullptr) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate, PxEntityRecord, 146, nullptr, nullptr)

namespace Domain {

MARVOLEN_PX_VESSEL_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Vessel();

}  // namespace Domain
