/*
 * Defines and registers the preplot classes from one list, numbered 90 to 98.
 */
#include "px/recordclasses/PxRecordsP2Preplot.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_P2_PREPLOT_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2Preplot()
{
    MARVOLEN_PX_P2_PREPLOT_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
