#include "px/generated/PxRecordClasses.h"

#include "px/generated/PxRecordsCRSIdentification.h"
#include "px/generated/PxRecordsDatum.h"
#include "px/generated/PxRecordsIdentification.h"
#include "px/generated/PxRecordsObjectSummary.h"
#include "px/generated/PxRecordsP1Header.h"
#include "px/generated/PxRecordsP2Acquisition.h"
#include "px/generated/PxRecordsP2Corrections.h"
#include "px/generated/PxRecordsP2GNSS.h"
#include "px/generated/PxRecordsP2Positioning.h"
#include "px/generated/PxRecordsP2Preplot.h"
#include "px/generated/PxRecordsP2StreamersSources.h"
#include "px/generated/PxRecordsP2Vessel.h"
#include "px/generated/PxRecordsP6.h"
#include "px/generated/PxRecordsPerimeters.h"
#include "px/generated/PxRecordsPositions.h"
#include "px/generated/PxRecordsPredictions.h"
#include "px/generated/PxRecordsPreplot.h"
#include "px/generated/PxRecordsProject.h"
#include "px/generated/PxRecordsProjection.h"
#include "px/generated/PxRecordsRelations.h"
#include "px/generated/PxRecordsSurveyConfiguration.h"
#include "px/generated/PxRecordsTransformation.h"
#include "px/generated/PxRecordsUnitsTime.h"

namespace Domain {

void registerPxRecordClasses()
{
    registerPxRecordsIdentification();
    registerPxRecordsProject();
    registerPxRecordsUnitsTime();
    registerPxRecordsCRSIdentification();
    registerPxRecordsDatum();
    registerPxRecordsProjection();
    registerPxRecordsTransformation();
    registerPxRecordsSurveyConfiguration();
    registerPxRecordsObjectSummary();
    registerPxRecordsP1Header();
    registerPxRecordsPreplot();
    registerPxRecordsPerimeters();
    registerPxRecordsPredictions();
    registerPxRecordsRelations();
    registerPxRecordsPositions();
    registerPxRecordsP2Acquisition();
    registerPxRecordsP2Preplot();
    registerPxRecordsP2Corrections();
    registerPxRecordsP2Vessel();
    registerPxRecordsP2StreamersSources();
    registerPxRecordsP2Positioning();
    registerPxRecordsP2GNSS();
    registerPxRecordsP6();
}

}  // namespace Domain
