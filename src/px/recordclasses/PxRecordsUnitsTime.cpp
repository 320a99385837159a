/*
 * Defines and registers the unit and time classes; the HC100 row names no reference registration.
 */
#include "px/recordclasses/PxRecordsUnitsTime.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_UNITS_TIME_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsUnitsTime()
{
    MARVOLEN_PX_UNITS_TIME_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
