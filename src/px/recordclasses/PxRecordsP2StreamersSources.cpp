/*
 * Defines and registers the streamer and source classes, numbered 116 to 121, then 147 and 148.
 */
#include "px/recordclasses/PxRecordsP2StreamersSources.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_STREAMERS_SOURCES_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsP2StreamersSources()
{
    MARVOLEN_PX_STREAMERS_SOURCES_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
