// Registration and record checks of the P2/11 header records of
// acquisition lines, preplot definitions and lines, and receiver groups.

#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"

#include "project/DomainValueTypes.h"

#include <string>

namespace Domain {

using namespace Px11;

void registerRefs_H2001(std::vector<P2_AcquisitionLineDetails>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    for (auto& e : entities) {
        refs.defineRef(ACQREF, e.acqLineReferenceNumber, true);
        if (isNotZeroOrOne(refs.getRevision()))
            refs.checkRefDefined(DATATYPEREF, e.pointNumberFormatCode, true);
    }
}

void registerRefs_H2010(std::vector<P2_PreplotRecordTypeDefinition>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.defineRef(PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
        refs.checkRefDefined(CRSREF, e.crsANumber, true);
        refs.checkRefDefined(CRSREF, e.crsBNumber, true);
        refs.checkRefDefined(DATATYPEREF, e.pointNumberFormatCode, true);
        refs.checkOptionalRefDefined(UNITREF, e.pointDistanceIntervalUnitCode, true);
        refs.checkOptionalRefDefined(UNITREF, e.angularUnitCode, true);
        variants.setPreplotNumberDataType(e.pointNumberFormatCode);
        variants.setPreplotDistanceDataType(
            e.pointDistanceIntervalUnitCode > 0 ? variants.unitDataType(e.pointDistanceIntervalUnitCode) : 0);
        variants.setPreplotAngleDataType(e.angularUnitCode > 0 ? variants.unitDataType(e.angularUnitCode) : 0);
        variants.setPreplotCRS(1, e.crsANumber);
        variants.setPreplotCRS(2, e.crsBNumber);
        registerExtensionFields(refs, PREPLOTTYPEREF, e.preplotTypeReferenceNumber,
                                e.numberOfRecordExtensionFieldsRecordedPerPreplotLine,
                                e.recordExtensionFieldDefinition, PREPLOTPOSITIONEXT);
    }
}

void checkRecord_H2010(std::vector<P2_PreplotRecordTypeDefinition>& entities, PxRecordsRefData& refs,
                       PxRecordsVariantData&)
{
    for (auto& e : entities)
        refs.checkRefListDefined(OBJREF, e.physicalPositionReferenceNumber, true);
}

void registerRefs_H2011(std::vector<P2_PreplotRecordTypeAttributes>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities)
        registerPreplotTypeAttributes(e, refs, variants, isNotZeroOrOne(refs.getRevision()));
}

void registerRefs_H2012(std::vector<P2_PreplotAdditionalDataFieldsDefinition>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    for (auto& e : entities)
        registerPreplotAdditionalFields(e, refs);
}

void registerRefs_H2020(std::vector<P2_PreplotLineDetails>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefDefined(PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
        refs.defineRef(PREPLOTREF, e.preplotLineReferenceNumber, true);
        variants.setLinePreplotType(e.preplotLineReferenceNumber, e.preplotTypeReferenceNumber);
        e.firstPointNumber.setDataType(variants.preplotNumberDataType(), 0);
        e.lastPointNumber.setDataType(variants.preplotNumberDataType(), 0);
        const std::int32_t type = variants.linePreplotType(e.preplotLineReferenceNumber);
        refs.decodeAdditionalFields(PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
    }
}

namespace {

template <class Entry>
void registerPreplotLine(std::vector<Entry>& entities, PxRecordsRefData& refs)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(PREPLOTREF, entities.front().preplotLineReferenceNumber, true);
    refs.defineRefNumber(PPSEGREF, entities.front().segmentNumber);
}

}  // namespace

void registerRefs_H2021(std::vector<P2_PreplotLine_SinglePositionRecord>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    registerPreplotLine(entities, refs);
}

void registerRefs_H2022(std::vector<P2_PreplotLine_LineSegmentRecord>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    registerPreplotLine(entities, refs);
}

void registerRefs_H2023(std::vector<P2_PreplotLine_ArcSegmentRecord>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    registerPreplotLine(entities, refs);
}

void registerRefs_H2024(std::vector<P2_PreplotLine_SpiralSegmentRecord>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData&)
{
    registerPreplotLine(entities, refs);
}

void registerRefs_H2026(std::vector<P2_Receiver_StreamermountedPreplotLine_PointPositionRecord>& entities,
                        PxRecordsRefData& refs, PxRecordsVariantData&)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(PREPLOTREF, entities.front().preplotLineReferenceNumber, true);
    refs.checkRefDefined(PPSEGREF, entities.front().segmentNumber, true);
    for (auto& e : entities)
        refs.checkRefDefined(OBJREF, e.streamerReferenceNumber, true);
}

void registerRefs_H2201(std::vector<P2_ReceiverRecordTypeDefinition>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefDefined(DATATYPEREF, e.receiverGroupNumberFormatCode, true);
        variants.setReceiverGroupNumberDataType(e.receiverGroupNumberFormatCode);
    }
}

void registerRefs_H2220(std::vector<P2_SeismicReceiverGroupDefinitions>& entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        const std::int32_t groupType = variants.receiverGroupNumberDataType();
        e.groupNumberOfFirstSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
        e.groupNumberOfLastSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
        // Every group of the section; a blank bound defines nothing.
        refs.defineRefRange(GROUPREF, variantInteger(e.groupNumberOfFirstSeismicReceiverGroupInRegularSection),
                            variantInteger(e.groupNumberOfLastSeismicReceiverGroupInRegularSection));
    }
}

void checkRecord_H2220(std::vector<P2_SeismicReceiverGroupDefinitions>& entities, PxRecordsRefData& refs,
                       PxRecordsVariantData&)
{
    for (auto& e : entities)
        checkReceiverGroupObjects(e, refs);
}

}  // namespace Domain
