/*
 * Defines and registers the projection classes, whose table rows name PxCRSGroupRecord as their
 * base.
 */
#include "px/recordclasses/PxRecordsProjection.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_PROJECTION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsProjection()
{
    MARVOLEN_PX_PROJECTION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
