/*
 * Defines and registers three perimeter classes, whose numbers 67, 68 and 74 are not contiguous.
 */
#include "px/recordclasses/PxRecordsPerimeters.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_PERIMETERS_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsPerimeters()
{
    MARVOLEN_PX_PERIMETERS_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
