/*
 * One list drives both the class definitions and their registration, keeping the two in step.
 */
#include "px/recordclasses/PxRecordsPredictions.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_PREDICTIONS_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsPredictions()
{
    MARVOLEN_PX_PREDICTIONS_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
