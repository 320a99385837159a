/*
 * Defines and registers the transformation classes from one table, where only HC190 and HC191 name
 * checks.
 */
#include "px/recordclasses/PxRecordsTransformation.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_TRANSFORMATION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsTransformation()
{
    MARVOLEN_PX_TRANSFORMATION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
