/*
 * Defines and registers the positioning classes; T2540 alone is built on PxSkippingEntityRecord.
 */
#include "px/recordclasses/PxRecordsP2Positioning.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_POSITIONING_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2Positioning()
{
    MARVOLEN_PX_POSITIONING_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
