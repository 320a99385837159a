/*
 * One record list expands twice, into class definitions and factory registrations, so both cover
 * the same classes.
 */
#include "px/recordclasses/PxRecordsCRSIdentification.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_CRS_IDENTIFICATION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsCRSIdentification()
{
    MARVOLEN_PX_CRS_IDENTIFICATION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
