#pragma once

// The record classes of the transformation and example conversion records: HC,1,7,0 to HC,1,9,1.
// Each reads its line by the record schema (PxRecordLayout.h).

#include "px/recordclasses/PxEntityRecord.h"

#define MARVOLEN_PX_TRANSFORMATION_RECORDS(X) \
    X(HC170, HC_CoordinateTransformationImplicitIdentification, PxEntityRecord, 37, &registerRefs_HC170, nullptr) \
    X(HC180, HC_CoordinateTransformationName, PxEntityRecord, 38, &registerRefs_HC180, nullptr) \
    X(HC181, HC_CoordinateTransformationDetails, PxEntityRecord, 39, &registerRefs_HC181, nullptr) \
    X(HC182, HC_CoordinateTransformationMethodDetails, PxEntityRecord, 40, &registerRefs_HC182, nullptr) \
    X(HC183, HC_TransformationParameterFileDetails, PxEntityRecord, 41, &registerRefs_HC183, nullptr) \
    X(HC184, HC_TransformationParameterDetails, PxEntityRecord, 42, &registerRefs_HC184, nullptr) \
    X(HC190, HC_ExamplePointConversion, PxEntityRecord, 43, &registerRefs_HC190, &checkRecord_HC190) \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS, PxEntityRecord, 44, &registerRefs_HC191, &checkRecord_HC191)

namespace Domain {

MARVOLEN_PX_TRANSFORMATION_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

// Enters the constructors of these classes in the record factory's table.
void registerPxRecordsTransformation();

}  // namespace Domain
