/*
 * Defines and registers the two relation classes, whose rows both name a record check.
 */
#include "px/recordclasses/PxRecordsRelations.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_RELATIONS_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsRelations()
{
    MARVOLEN_PX_RELATIONS_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
