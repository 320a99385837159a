#pragma once

// The record classes that read their lines otherwise than by the record
// schema alone (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

namespace Domain {

// P1 and S1: a full parse alone reads fields 19 to 26 (CRS C and the error
// ellipse); field 27 is always read.
template <class Entity>
class PxPositionRecord : public PxEntityRecord<Entity> {
protected:
    using PxEntityRecord<Entity>::PxEntityRecord;
    bool readsField(std::int32_t number, bool fullParse) const override
    {
        return fullParse || number < 19 || number > 26;
    }
};

class PxRecord_R1 final : public PxEntityRecord<Px11::P1_ReceiverPositionRecord> {
public:
    PxRecord_R1(std::string line, std::int32_t lineNumber, std::int32_t revision);

protected:
    // A full parse alone reads layout numbers 19 to 27 of the first
    // receiver and slot numbers 32 to 37 (p + 4 to p + 9: the error
    // ellipse and REF fields) of the further receivers.
    bool readsField(std::int32_t number, bool fullParse) const override
    {
        return fullParse || number < 19 || (number > 27 && number < 32);
    }
};

// HC,1,4,4 expects "Dynamic Geodetic Datum" in 2.0 when its frame reference
// epoch (field 11) is given.
class PxRecord_HC144 final : public PxCRSGroupRecord<Px11::HC_GeodeticDatumDetails> {
public:
    PxRecord_HC144(std::string line, std::int32_t lineNumber, std::int32_t revision);

protected:
    bool fixedDescriptionFlag(std::int32_t revision) const override;
};

}  // namespace Domain
