// Registration of the P6/11 records: header definitions and the bin node
// and perimeter positions typed by them.

#include "px/header/Px11EntitiesP6.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"

#include <string>

namespace Domain {

using namespace Px11;

namespace {

constexpr std::int32_t BLANK = PxRecordsRefData::BLANK;

// B6 and M6: the key's CRSs looked up once from the first entity, then
// every entity typed, checked and decoded; firstField is "CRS A
// Coordinate 1".
template <class Entity, class Key, class Lookup>
void registerPositions(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                       std::int32_t refType, Key key, Lookup lookup, std::int32_t firstField)
{
    static const std::string a[3] = {"CRS A Coordinate 1", "CRS A Coordinate 2", "CRS A Coordinate 3"};
    static const std::string b[3] = {"CRS B Coordinate 1", "CRS B Coordinate 2", "CRS B Coordinate 3"};
    if (entities.empty())
        return;
    const std::int32_t first = key(entities.front());
    refs.checkRefDefined(refType, first, true);
    const std::int32_t crsA = lookup(first, 1);
    const std::int32_t crsB = lookup(first, 2);
    CrsAxes axesA, axesB;
    lookupAxes(variants, crsA, crsB, axesA, axesB);
    for (auto& e : entities) {
        axesA.type(e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3);
        axesB.type(e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3);
        refs.checkCRSCoordinates(axesA.dimensions, e.crsACoordinate1, firstField, a[0], e.crsACoordinate2,
                                 firstField + 1, a[1], e.crsACoordinate3, firstField + 2, a[2]);
        refs.checkCRSCoordinates(axesB.dimensions, e.crsBCoordinate1, firstField + 3, b[0], e.crsBCoordinate2,
                                 firstField + 4, b[1], e.crsBCoordinate3, firstField + 5, b[2]);
        refs.decodeAdditionalFields(refType, key(e), variants, e.recordExtensionFields.values);
    }
}

}  // namespace

void registerRefs_H6020(std::span<P6_FileContentsAttribute> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefDefined(ATTREF, e.uniqueAttributeNumber, true);
        if (e.attributeUnits != BLANK)
            refs.checkRefDefined(UNITREF, e.attributeUnits, true);
        refs.checkCodeName(ATTREF, e.uniqueAttributeNumber, e.attributeName);
        typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 9, e.attributeValue);
    }
}

void registerRefs_H6100(std::span<P6_BinNodePositionRecordTypeDefinitions> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.defineRef(P6TYPEREF, e.recordTypeNumber, true);
        refs.checkRefDefined(CRSREF, e.crsANumber, true);
        refs.checkRefDefined(CRSREF, e.crsBNumber, true);
        variants.setPositionRecordTypeCRS(e.recordTypeNumber, 1, e.crsANumber);
        variants.setPositionRecordTypeCRS(e.recordTypeNumber, 2, e.crsBNumber);
        registerExtensionFields(refs, P6TYPEREF, e.recordTypeNumber,
                                e.numberOfRecordExtensionFieldsRecordedPerRecord,
                                e.recordExtensionFieldDefinition, BINNODEPOSEXT);
    }
}

void registerRefs_H6200(std::span<P6_M6SurveyPerimeterDefinition> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.defineRef(PERIMREF, e.perimeterNumber, true);
        refs.checkRefDefined(CRSREF, e.crsANumber, true);
        refs.checkRefDefined(CRSREF, e.crsBNumber, true);
        refs.checkCodeName(PERIMETERTYPE, e.perimeterType, e.perimeterTypeDescription);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 1, e.crsANumber);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 2, e.crsBNumber);
        registerExtensionFields(refs, PERIMREF, e.perimeterNumber,
                                e.numberOfRecordExtensionFieldsRecordedPerPositionRecord,
                                e.recordExtensionFieldDefinition, BINNODEPOSEXT);
    }
}

void registerRefs_H6300(std::span<P6_BinGridAttributes> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefDefined(CRSREF, e.crsNumber, true);
        refs.checkCodeName(BINGRIDATTREF, e.uniqueAttributeNumber, e.attributeName);
        typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 10, e.attributeValue);
    }
}

void registerRefs_B6(std::span<P6_BinNodePositionRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    registerPositions(
        entities, refs, variants, P6TYPEREF, [](const P6_BinNodePositionRecord& e) { return e.recordTypeNumber; },
        [&](std::int32_t k, std::int32_t c) { return variants.positionRecordTypeCRS(k, c); }, 4);
}

void registerRefs_M6(std::span<P6_SurveyPerimeterPositions> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    registerPositions(
        entities, refs, variants, PERIMREF, [](const P6_SurveyPerimeterPositions& e) { return e.perimeterNumber; },
        [&](std::int32_t k, std::int32_t c) { return variants.surveyPerimeterCRS(k, c); }, 7);
}

}  // namespace Domain
