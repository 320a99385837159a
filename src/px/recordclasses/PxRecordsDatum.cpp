/*
 * Five datum classes come from the shared list; HC144 is written by hand because it overrides
 * fixedDescriptionFlag, so its constructor and registration are separate.
 */
#include "px/recordclasses/PxRecordsDatum.h"

#include "project/DomainValueTypes.h"
#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_DATUM_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

PxRecord_HC144::PxRecord_HC144(std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxCRSGroupRecord<Px11::HC_GeodeticDatumDetails>(27, std::move(line), lineNumber, revision, &registerRefs_HC144, nullptr)
{
}

bool PxRecord_HC144::fixedDescriptionFlag(std::int32_t revision) const
{
    // Only whether field 11 holds text; a shorter line counts as blank.
    return isNotZeroOrOne(revision) && isFieldPresent(10);
}

void registerPxRecordsDatum()
{
    // The list skips number 27, between 26 and 28, so HC144 needs its own call.
    MARVOLEN_PX_DATUM_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
    PxRecordFactory::registerConstructor(27, &pxConstructRecord<PxRecord_HC144>);
}

}  // namespace Domain
