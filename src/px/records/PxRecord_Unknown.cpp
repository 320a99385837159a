/*
 * Gives an unmatched line a record that keeps its text and line number; parsing only marks it
 * unknown, whatever the revision, and the other steps do nothing.
 */
#include "px/records/PxRecord_Unknown.h"

namespace Domain {

PxRecord_Unknown::PxRecord_Unknown(std::string line, std::int32_t lineNumber) : PxRecord(0, std::move(line), lineNumber)
{
}

void PxRecord_Unknown::parse(std::int32_t /*revision*/)
{
    markUnknown();
}

void PxRecord_Unknown::registerRefs(PxRecordsRefData& /*refData*/, PxRecordsVariantData& /*variantData*/)
{
}

void PxRecord_Unknown::accept(PxRecordPersistenceHandler& /*handler*/)
{
}

void PxRecord_Unknown::transfer(Px11Header& /*header*/)
{
}

}  // namespace Domain
