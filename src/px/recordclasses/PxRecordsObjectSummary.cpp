/*
 * Defines and registers two classes from one list, each with reference and check functions.
 */
#include "px/recordclasses/PxRecordsObjectSummary.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_OBJECT_SUMMARY_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsObjectSummary()
{
    MARVOLEN_PX_OBJECT_SUMMARY_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
