#pragma once

// The record classes of the datum, prime meridian, ellipsoid and base CRS records: HC,1,4,3 to HC,1,4,8.
// HC,1,4,4 expects "Dynamic Geodetic Datum" in 2.0 when its frame reference
// epoch (field 11) is given.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_DATUM_RECORDS(X) \
    X(HC143, HC_BaseCRSDetails, PxCRSGroupRecord, 26, &registerRefs_HC143, nullptr) \
    X(HC145, HC_PrimeMeridianDetails, PxCRSGroupRecord, 28, &registerRefs_HC145, nullptr) \
    X(HC146, HC_EllipsoidDetails, PxCRSGroupRecord, 29, &registerRefs_HC146, nullptr) \
    X(HC147, HC_VerticalDatumDetails, PxCRSGroupRecord, 30, &registerRefs_HC147, nullptr) \
    X(HC148, HC_EngineeringDatumDetails, PxCRSGroupRecord, 31, &registerRefs_HC148, nullptr)

namespace Domain {

MARVOLEN_PX_DATUM_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

class PxRecord_HC144 final : public PxCRSGroupRecord<Px11::HC_GeodeticDatumDetails> {
public:
    PxRecord_HC144(std::string line, std::int32_t lineNumber, std::int32_t revision);

protected:
    bool fixedDescriptionFlag(std::int32_t revision) const override;
};

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsDatum();

}  // namespace Domain
