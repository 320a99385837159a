/*
 * Constructs the three position records and registers them by number, without a list macro.
 */
#include "px/recordclasses/PxRecordsPositions.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

PxRecord_P1::PxRecord_P1(std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxPositionRecord(82, std::move(line), lineNumber, revision, &registerRefs_P1)
{
}

PxRecord_S1::PxRecord_S1(std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxPositionRecord(84, std::move(line), lineNumber, revision, &registerRefs_S1)
{
}

// R1 bypasses PxPositionRecord because its partial parse differs: field 27 is skipped here but
// read for P1 and S1.
PxRecord_R1::PxRecord_R1(std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxEntityRecord(83, std::move(line), lineNumber, revision, &registerRefs_R1)
{
}

void registerPxRecordsPositions()
{
    // Each number must equal the one its constructor passes to the base: 82, 83, 84.
    PxRecordFactory::registerConstructor(82, &pxConstructRecord<PxRecord_P1>);
    PxRecordFactory::registerConstructor(83, &pxConstructRecord<PxRecord_R1>);
    PxRecordFactory::registerConstructor(84, &pxConstructRecord<PxRecord_S1>);
}

}  // namespace Domain
