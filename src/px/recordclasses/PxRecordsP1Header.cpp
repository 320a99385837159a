/*
 * Defines and registers the listed header classes; only H1220 supplies a check function.
 */
#include "px/recordclasses/PxRecordsP1Header.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_P1_HEADER_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP1Header()
{
    MARVOLEN_PX_P1_HEADER_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
