#pragma once

// The record of a line whose identifier matches no record kind: kind 0,
// status 2, never valid. It reads, registers, hands on and transfers nothing.

#include "px/records/PxRecord.h"

#include <utility>

namespace Domain {

class PxRecord_Unknown : public PxRecord {
public:
    PxRecord_Unknown(std::string line, std::int32_t lineNumber) : PxRecord(0, std::move(line), lineNumber) {}

    void parse(std::int32_t /*revision*/) override { markUnknown(); }
    void registerRefs(PxRecordsRefData& /*refData*/, PxRecordsVariantData& /*variantData*/) override {}
    void accept(PxRecordPersistenceHandler& /*handler*/) override {}
    void transfer(Px11Header& /*header*/) override {}
};

}  // namespace Domain
