/*
 * Expands the preplot table twice, defining its classes and then entering their constructors in
 * the factory.
 */
#include "px/recordclasses/PxRecordsPreplot.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_PREPLOT_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsPreplot()
{
    MARVOLEN_PX_PREPLOT_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
