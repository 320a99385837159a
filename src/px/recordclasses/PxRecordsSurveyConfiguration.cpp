/*
 * Defines and registers the survey configuration classes from one table, where only HC221 names a
 * record check.
 */
#include "px/recordclasses/PxRecordsSurveyConfiguration.h"

#include "px/records/PxRecordRefs.h"

namespace Domain {

MARVOLEN_PX_SURVEY_CONFIGURATION_RECORDS(MARVOLEN_PX_DEFINE_RECORD)

void registerPxRecordsSurveyConfiguration()
{
    MARVOLEN_PX_SURVEY_CONFIGURATION_RECORDS(MARVOLEN_PX_REGISTER_RECORD)
}

}  // namespace Domain
