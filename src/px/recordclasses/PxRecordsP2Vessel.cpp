/*
 * Defines and registers the vessel classes; number 142 is absent, being T2052's elsewhere.
 */
#include "px/recordclasses/PxRecordsP2Vessel.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_VESSEL_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2Vessel()
{
    MARVOLEN_PX_VESSEL_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
