/*
 * One macro call takes both the record list and the registration function's name.
 */
#include "px/recordclasses/PxRecordsTable.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_DEFINE_RECORD_TABLE(MARVOLEN_PX_P1_RECORDS, registerPxP1Records)

}  // namespace Domain
