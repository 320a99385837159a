/*
 * Defines and registers the correction classes; their numbers run 99 to 106, then 142.
 */
#include "px/recordclasses/PxRecordsP2Corrections.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_CORRECTIONS_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2Corrections()
{
    MARVOLEN_PX_CORRECTIONS_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
