/*
 * Defines and registers three classes from one list; only H2001 supplies a reference function.
 */
#include "px/recordclasses/PxRecordsP2Acquisition.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_ACQUISITION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2Acquisition()
{
    MARVOLEN_PX_ACQUISITION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
