/*
 * Defines and registers the project classes from one table, so a row added there reaches both.
 */
#include "px/recordclasses/PxRecordsProject.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_PROJECT_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsProject()
{
    MARVOLEN_PX_PROJECT_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
