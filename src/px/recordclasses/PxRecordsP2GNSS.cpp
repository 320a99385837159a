/*
 * Defines and registers the GNSS classes, numbered 132 to 139, then 153 and 154.
 */
#include "px/recordclasses/PxRecordsP2GNSS.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_GNSS_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2GNSS()
{
    MARVOLEN_PX_GNSS_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
