// Registration of the P6/11 records: header definitions and the bin node
// and perimeter positions typed by them.

#include "px/header/Px11EntitiesP6.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"

namespace Domain {

using namespace Px11;

PX_REFS_ENTITY(registerRefs, H6020, P6_FileContentsAttribute)
{
    refs.checkRefDefined(ATTREF, e.uniqueAttributeNumber, true);
    refs.checkOptionalRefDefined(UNITREF, e.attributeUnits, true);
    refs.checkCodeName(ATTREF, e.uniqueAttributeNumber, e.attributeName);
    // The value's field is taken as two before the unit name's: 9 here makes it field 7. A unit of
    // 0 or blank leaves the value as text.
    typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 9, e.attributeValue);
}

PX_REFS_ENTITY(registerRefs, H6100, P6_BinNodePositionRecordTypeDefinitions)
{
    refs.defineRef(P6TYPEREF, e.recordTypeNumber, true);
    refs.checkRefsDefined({{CRSREF, e.crsANumber}, {CRSREF, e.crsBNumber}});
    // Slots 1 and 2 hold CRSs A and B. The B6 step reads them back by record type number and slot
    // to type its coordinates, so numbers and order must agree with it.
    variants.setPositionRecordTypeCRS(e.recordTypeNumber, 1, e.crsANumber);
    variants.setPositionRecordTypeCRS(e.recordTypeNumber, 2, e.crsBNumber);
    registerExtensionFields(refs, P6TYPEREF, e.recordTypeNumber,
                            e.numberOfRecordExtensionFieldsRecordedPerRecord,
                            e.recordExtensionFieldDefinition, BINNODEPOSEXT);
}

PX_REFS_STEP(registerRefs, H6200, P6_M6SurveyPerimeterDefinition, registerPerimeterDefinitions, BINNODEPOSEXT,
             true)

PX_REFS_ENTITY(registerRefs, H6300, P6_BinGridAttributes)
{
    refs.checkRefDefined(CRSREF, e.crsNumber, true);
    refs.checkCodeName(BINGRIDATTREF, e.uniqueAttributeNumber, e.attributeName);
    typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 10, e.attributeValue);
}

// The CRSs come from the first record's type number alone, so records passed together must share
// it; extension fields are decoded by each record's own number. Field 4 puts CRS A in fields 4 to
// 6 and CRS B in 7 to 9; the 7 given for M6 means 7 to 9 and 10 to 12.
PX_REFS_STEP(registerRefs, B6, P6_BinNodePositionRecord, registerTwoCrsPositions, P6TYPEREF,
             &P6_BinNodePositionRecord::recordTypeNumber, &PxRecordsVariantData::positionRecordTypeCRS, 4)

PX_REFS_STEP(registerRefs, M6, P6_SurveyPerimeterPositions, registerTwoCrsPositions, PERIMREF,
             &P6_SurveyPerimeterPositions::perimeterNumber, &PxRecordsVariantData::surveyPerimeterCRS, 7)

}  // namespace Domain
