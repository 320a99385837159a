/*
 * Enters the record classes of the P1/11 family in the factory's table by kind number, and defines
 * HC144, whose fixed description depends on another field of its line.
 */
#include "px/recordclasses/PxRecordClasses.h"

#include "px/recordclasses/PxRecordsTable.h"
#include "px/records/PxRecordRefs.h"
#include "px/values/Px11Revision.h"

namespace Domain {

PxRecord_HC144::PxRecord_HC144(std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxCRSGroupRecord<Px11::HC_GeodeticDatumDetails>(kindNumber(Px11RecordKind::HC144), std::move(line), lineNumber,
                                                      revision, &registerRefs_HC144, nullptr)
{
}

// The layout engine's readSteps passes this answer to fixedDescriptionTextFor, which picks the
// expected text; when isRevision20 is false, field 11 is not looked at.
bool PxRecord_HC144::fixedDescriptionFlag(std::int32_t revision) const
{
    // Only whether field 11 holds text; a shorter line counts as blank.
    return isRevision20(revision) && !getFieldText(11).empty();
}

void registerPxRecordClasses()
{
    // Each call enters a group of kinds; HC144 follows singly, as its class is defined here.
    registerPxCommonHeaderRecords();
    registerPxP1Records();
    registerPxP2HeaderRecords();
    registerPxP2DataRecords();
    registerPxP6Records();
    PxRecordFactory::registerConstructor(kindNumber(Px11RecordKind::HC144), &pxConstructRecord<PxRecord_HC144>);
}

}  // namespace Domain
