#pragma once

// The record classes of the P2/11 magnetic variation, speed of sound and tidal correction records:
// H2,0,3,0 to H2,0,5,2 and T2,0,5,2. T2,0,5,2 is a data record: it transfers nothing.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_CORRECTIONS_RECORDS(X) \
    X(H2030, P2_MagneticVariationDescription, PxEntityRecord, 99, nullptr, nullptr) \
    X(H2031, P2_MagneticVariationGeneralInformation, PxEntityRecord, 100, &registerRefs_H2031, nullptr) \
    X(H2032, P2_MagneticVariationData, PxEntityRecord, 101, nullptr, &checkRecord_H2032) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions, PxEntityRecord, 102, &registerRefs_H2040, &checkRecord_H2040) \
    X(H2041, P2_ObservedSpeedofSoundProfile, PxEntityRecord, 103, &registerRefs_H2041, nullptr) \
    X(H2050, P2_TidalCorrectionPortDefinition, PxEntityRecord, 104, &registerRefs_H2050, &checkRecord_H2050) \
    X(H2051, P2_TidalCorrectionHarmonicData, PxEntityRecord, 105, &registerRefs_H2051, nullptr) \
    X(H2052, P2_TidalCorrectionCorrectionData, PxEntityRecord, 106, &registerRefs_H2052, nullptr) \
    X(T2052, P2_TidalCorrectionRealtimeCorrectionData, PxEntityRecord, 142, &registerRefs_T2052, nullptr)

namespace Domain {

MARVOLEN_PX_CORRECTIONS_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsP2Corrections();

}  // namespace Domain
