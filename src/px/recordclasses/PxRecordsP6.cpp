#include "px/recordclasses/PxRecordsP6.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_P6_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP6()
{
    MARVOLEN_PX_P6_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
