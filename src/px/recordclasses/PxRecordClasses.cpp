#include "px/recordclasses/PxRecordClasses.h"

#include "px/recordclasses/PxRecordsCRSIdentification.h"
#include "px/recordclasses/PxRecordsDatum.h"
#include "px/recordclasses/PxRecordsIdentification.h"
#include "px/recordclasses/PxRecordsObjectSummary.h"
#include "px/recordclasses/PxRecordsP1Header.h"
#include "px/recordclasses/PxRecordsP2Acquisition.h"
#include "px/recordclasses/PxRecordsP2Corrections.h"
#include "px/recordclasses/PxRecordsP2GNSS.h"
#include "px/recordclasses/PxRecordsP2Positioning.h"
#include "px/recordclasses/PxRecordsP2Preplot.h"
#include "px/recordclasses/PxRecordsP2StreamersSources.h"
#include "px/recordclasses/PxRecordsP2Vessel.h"
#include "px/recordclasses/PxRecordsP6.h"
#include "px/recordclasses/PxRecordsPerimeters.h"
#include "px/recordclasses/PxRecordsPositions.h"
#include "px/recordclasses/PxRecordsPredictions.h"
#include "px/recordclasses/PxRecordsPreplot.h"
#include "px/recordclasses/PxRecordsProject.h"
#include "px/recordclasses/PxRecordsProjection.h"
#include "px/recordclasses/PxRecordsRelations.h"
#include "px/recordclasses/PxRecordsSurveyConfiguration.h"
#include "px/recordclasses/PxRecordsTransformation.h"
#include "px/recordclasses/PxRecordsUnitsTime.h"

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
