#pragma once

// The record classes that read their lines otherwise than by the record
// schema alone (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

namespace Domain {

// HC,1,4,4 expects "Dynamic Geodetic Datum" in 2.0 when its frame reference
// epoch (field 11) is given.
class PxRecord_HC144 final : public PxCRSGroupRecord<Px11::HC_GeodeticDatumDetails> {
public:
    PxRecord_HC144(std::string line, std::int32_t lineNumber, std::int32_t revision);

protected:
    bool fixedDescriptionFlag(std::int32_t revision) const override;
};

}  // namespace Domain
