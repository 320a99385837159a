/*
 * Defines and registers the listed classes; the three comment records pass no reference function.
 */
#include "px/recordclasses/PxRecordsIdentification.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_IDENTIFICATION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsIdentification()
{
    MARVOLEN_PX_IDENTIFICATION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
