#pragma once

// The record classes of the P1/11 position records P1, S1 and R1, data
// records that transfer nothing. A full parse alone reads P1's and S1's
// fields 19 to 26 (CRS C and the error ellipse) and R1's fields 19 to 27
// and each further receiver's error ellipse and REF fields (p + 4 to
// p + 9); P1's and S1's field 27 is always read.

#include "px/recordclasses/PxEntityRecord.h"

namespace Domain {

// P1 and S1: one implementation over their entity types.
template <class Entity>
class PxPositionRecord : public PxEntityRecord<Entity> {
protected:
    using PxEntityRecord<Entity>::PxEntityRecord;
    bool readsField(std::int32_t number, bool fullParse) const override
    {
        return fullParse || number < 19 || number > 26;
    }
};

class PxRecord_P1 final : public PxPositionRecord<Px11::P1_PositionRecord> {
public:
    PxRecord_P1(std::string line, std::int32_t lineNumber, std::int32_t revision);
};

class PxRecord_S1 final : public PxPositionRecord<Px11::P1_FiredEnergySourcePositionRecord> {
public:
    PxRecord_S1(std::string line, std::int32_t lineNumber, std::int32_t revision);
};

class PxRecord_R1 final : public PxEntityRecord<Px11::P1_ReceiverPositionRecord> {
public:
    PxRecord_R1(std::string line, std::int32_t lineNumber, std::int32_t revision);

protected:
    // Layout numbers 19 to 27 of the first receiver; slot numbers 32 to 37
    // (p + 4 to p + 9) of the further receivers.
    bool readsField(std::int32_t number, bool fullParse) const override
    {
        return fullParse || number < 19 || (number > 27 && number < 32);
    }
};

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsPositions();

}  // namespace Domain
