// Registration and record checks of the P2/11 header records: acquisition
// lines, preplot definitions and lines, magnetic variation, speed of sound,
// tides, vessels and steering, events, streamers, guns, observations,
// nodes, GNSS systems and correction sources.

#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"
#include "px/values/Px11Revision.h"

namespace Domain {

using namespace Px11;

namespace {

// "Coordinate 1" from firstField on, typed by the axes of the entity's CRS
// and checked against its dimensions.
template <class Entity>
void checkCoordinatesInCrs(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                           std::int32_t Entity::*crs, std::int32_t firstField)
{
    for (auto& e : entities)
        typeAndCheckCoordinates(e, lookupCrsAxes(variants, e.*crs), refs, firstField);
}

// A header record of one reference number, the first entity's, whose
// entries (depths, constituents, corrections) carry extension fields
// defined under it.
template <class Entity>
void registerEntries(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                     std::int32_t refType, std::int32_t Entity::*key)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(refType, entities.front().*key, true);
    for (auto& e : entities)
        refs.decodeAdditionalFields(refType, e.*key, variants, e.additionalDataFields.values);
}

void defineNode(PxRecordsRefData& refs, std::int32_t node, const std::string& shortName)
{
    refs.defineRef(OBJREF, node, true);
    refs.defineRef(OBJREF_NODE, node, true);
    refs.addNameRef(OBJNAME, shortName);
    refs.setObjectName(node, shortName);
}

template <class Entity>
void checkNodes(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData&, std::int32_t Entity::*node)
{
    for (const auto& e : entities)
        refs.checkRefsDefined({{OBJREF, e.*node}, {OBJREF_NODE, e.*node}});
}

}  // namespace

PX_REFS_ENTITY(registerRefs, H2001, P2_AcquisitionLineDetails)
{
    refs.defineRef(ACQREF, e.acqLineReferenceNumber, true);
    if (isRevision20(refs.getRevision()))
        refs.checkRefDefined(DATATYPEREF, e.pointNumberFormatCode, true);
}

PX_REFS_ENTITY(registerRefs, H2010, P2_PreplotRecordTypeDefinition)
{
    refs.defineRef(PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
    refs.checkRefsDefined({{CRSREF, e.crsANumber}, {CRSREF, e.crsBNumber}, {DATATYPEREF, e.pointNumberFormatCode}});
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

PX_REFS_EACH(checkRecord, H2010, P2_PreplotRecordTypeDefinition, checkRefListDefined, OBJREF,
             physicalPositionReferenceNumber)

PX_REFS_STEP(registerRefs, H2011, P2_PreplotRecordTypeAttributes, registerPreplotTypeAttributes)

PX_REFS_STEP(registerRefs, H2012, P2_PreplotAdditionalDataFieldsDefinition, registerPreplotAdditionalFields)

PX_REFS_ENTITY(registerRefs, H2020, P2_PreplotLineDetails)
{
    refs.checkRefDefined(PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
    refs.defineRef(PREPLOTREF, e.preplotLineReferenceNumber, true);
    variants.setLinePreplotType(e.preplotLineReferenceNumber, e.preplotTypeReferenceNumber);
    e.firstPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    e.lastPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    refs.decodeAdditionalFields(PREPLOTTYPEREF, e.preplotTypeReferenceNumber, variants, e.recordExtensionFields.values);
}

PX_REFS_STEP(registerRefs, H2021, P2_PreplotLine_SinglePositionRecord, registerPreplotLine)
PX_REFS_STEP(registerRefs, H2022, P2_PreplotLine_LineSegmentRecord, registerPreplotLine)
PX_REFS_STEP(registerRefs, H2023, P2_PreplotLine_ArcSegmentRecord, registerPreplotLine)
PX_REFS_STEP(registerRefs, H2024, P2_PreplotLine_SpiralSegmentRecord, registerPreplotLine)

void registerRefs_H2026(std::span<P2_Receiver_StreamermountedPreplotLine_PointPositionRecord> entities,
                        PxRecordsRefData& refs, PxRecordsVariantData&)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(PREPLOTREF, entities.front().preplotLineReferenceNumber, true);
    refs.checkRefDefined(PPSEGREF, entities.front().segmentNumber, true);
    for (auto& e : entities)
        refs.checkRefDefined(OBJREF, e.streamerReferenceNumber, true);
}

PX_REFS_ENTITY(registerRefs, H2201, P2_ReceiverRecordTypeDefinition)
{
    refs.checkRefDefined(DATATYPEREF, e.receiverGroupNumberFormatCode, true);
    variants.setReceiverGroupNumberDataType(e.receiverGroupNumberFormatCode);
}

PX_REFS_ENTITY(registerRefs, H2220, P2_SeismicReceiverGroupDefinitions)
{
    const std::int32_t groupType = variants.receiverGroupNumberDataType();
    e.groupNumberOfFirstSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
    e.groupNumberOfLastSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
    // Every group of the section; a blank bound defines nothing.
    refs.defineRefRange(GROUPREF, variantInteger(e.groupNumberOfFirstSeismicReceiverGroupInRegularSection),
                        variantInteger(e.groupNumberOfLastSeismicReceiverGroupInRegularSection));
}

PX_REFS_STEP(checkRecord, H2220, P2_SeismicReceiverGroupDefinitions, checkReceiverGroupObjects)

// Magnetic variation, speed of sound, tides.

PX_REFS_ENTITY(registerRefs, H2031, P2_MagneticVariationGeneralInformation)
{
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {UNITREF, e.magneticVariationUnits}});
    variants.setMagneticVariationCRS(e.crsNumber);
    variants.setMagneticVariationDataType(variants.unitDataType(e.magneticVariationUnits));
}

void checkRecord_H2032(std::span<P2_MagneticVariationData> entities, PxRecordsRefData& refs,
                       PxRecordsVariantData& variants)
{
    const CrsAxes axes = lookupCrsAxes(variants, variants.magneticVariationCRS());
    // Each grid point quotes its own columns, six fields per point.
    std::int32_t field = 7;
    for (auto& e : entities) {
        e.magneticVariation.setDataType(variants.magneticVariationDataType(), 0);
        e.yearlySecularChangeInMagneticVariationAtThisPoint.setDataType(variants.magneticVariationDataType(), 0);
        typeAndCheckCoordinates(e, axes, refs, field);
        field += 6;
    }
}

PX_REFS_ENTITY(registerRefs, H2040, P2_ObservedSpeedofSoundDefinitions)
{
    refs.defineRef(VELREF, e.profileNumber, true);
    refs.checkRefsDefined({{TRSREF, e.trsNumber}, {CRSREF, e.crsNumber}, {UNITREF, e.depthUnitCode},
                           {UNITREF, e.velocityUnitCode}, {UNITREF, e.temperatureUnitCode}});
    refs.checkOptionalRefDefined(UNITREF, e.salinityUnitCode, true);
    refs.checkOptionalRefDefined(UNITREF, e.conductivityUnitCode, true);
    refs.checkExtensionFieldDefinitions(VELREF, e.profileNumber,
                                        e.numberOfRecordExtensionFieldsRecordedForThisNode,
                                        e.recordExtensionFieldDefinition);
}

PX_REFS_ENTITY(checkRecord, H2040, P2_ObservedSpeedofSoundDefinitions)
{
    const CrsAxes axes = lookupCrsAxes(variants, e.crsNumber);
    refs.typeTime(e.timeOfObservation, variants.trsDataType(e.trsNumber), 8, kTimeOfObservation);
    typeAndCheckCoordinates(e, axes, refs, 10);
}

PX_REFS_STEP(registerRefs, H2041, P2_ObservedSpeedofSoundProfile, registerEntries, VELREF,
             &P2_ObservedSpeedofSoundProfile::profileNumber)

PX_REFS_ENTITY(registerRefs, H2050, P2_TidalCorrectionPortDefinition)
{
    refs.defineRef(TIDALREF, e.portNumber, true);
    refs.checkRefsDefined({{CRSREF, e.tidalDatumCRSNumber}, {CRSREF, e.portPositionCRSNumber},
                           {TRSREF, e.timeReference}, {UNITREF, e.amplitudeOrCorrectionUnitCode},
                           {UNITREF, e.phaseAngleUnitCode}, {UNITREF, e.speedUnitCode}});
    variants.setTidalDatumTRS(e.timeReference);
    refs.checkExtensionFieldDefinitions(TIDALREF, e.portNumber,
                                        e.numberOfRecordExtensionFieldsRecordedForThisPort,
                                        e.recordExtensionFieldDefinition);
}

PX_REFS_STEP(checkRecord, H2050, P2_TidalCorrectionPortDefinition, checkCoordinatesInCrs,
             &P2_TidalCorrectionPortDefinition::portPositionCRSNumber, 11)

PX_REFS_STEP(registerRefs, H2051, P2_TidalCorrectionHarmonicData, registerEntries, TIDALREF,
             &P2_TidalCorrectionHarmonicData::portNumber)

void registerRefs_H2052(std::span<P2_TidalCorrectionCorrectionData> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    auto& first = entities.front();
    refs.typeTime(first.time, variants.trsDataType(variants.tidalDatumTRS()), 7, kTimeName);
    // Each entry's own "Additional Data Fields 2" stay undecoded.
    registerEntries(entities, refs, variants, TIDALREF, &P2_TidalCorrectionCorrectionData::portNumber);
}

// Vessels, steering and events.

PX_REFS_EACH(checkRecord, H2100, P2_VesselReferencePointDefinition, checkRefDefined, OBJREF, vesselNumber)
PX_REFS_EACH(checkRecord, H2110, P2_SteeredPointDefinition, checkRefDefined, OBJREF, vesselNumber)
PX_REFS_EACH(checkRecord, H2111, P2_PivotPointDefinition, checkRefDefined, OBJREF, vesselNumber)

PX_REFS_ENTITY(checkRecord, H2112, P2_ShotReferencePointDefinition)
{
    refs.checkRefDefined(OBJREF, e.vesselNumber, true);
    refs.checkRefListDefined(OBJREF, e.shotReferencePointNumber, true);
}

PX_REFS_ENTITY(registerRefs, H2113, P2_StreamerSteeringDefinition)
{
    if (!e.streamerReferenceNumber.empty())
        refs.checkRefDefined(UNITREF, e.angularOffsetUnits, true);
    for (std::int32_t streamer : e.streamerReferenceNumber)
        variants.setStreamerVessel(streamer, e.vesselNumber);
    variants.setStreamerSteeringDataType(variants.unitDataType(e.angularOffsetUnits));
}

PX_REFS_ENTITY(checkRecord, H2113, P2_StreamerSteeringDefinition)
{
    refs.checkRefDefined(OBJREF, e.vesselNumber, true);
    refs.checkRefListDefined(OBJREF, e.streamerReferenceNumber, true);
}

PX_REFS_ENTITY(registerRefs, H2114, P2_SourceArraySteeringDefinition)
{
    refs.checkRefDefined(OBJREF, e.vesselNumber, true);
    refs.checkRefListDefined(OBJREF, e.sourceReferenceNumber, true);
    refs.checkRefDefined(UNITREF, e.angularOffsetUnits, true);
}

PX_REFS_ENTITY(registerRefs, H2115, P2_USBLSystemDefinition)
{
    refs.checkRefsDefined({{OBJREF, e.vesselNumber}, {SYSREF, e.usblSystemIdentifier}});
    const struct {
        std::int32_t value;
        double maximum;
    } flags[] = {
        {e.recordedDataAreCorrectedForTurnAroundDelays, 1},
        {e.recordedDataAreCorrectedForRaypathRefraction, 1},
        {e.recordedDataAreCorrectedForVelocityOfPropagation, 1},
        {e.recordedDataAreCorrectedForHorizontalAlignmentError, 2},
        {e.recordedDataAreCorrectedForPitchAndRollAlignmentError, 2},
        {e.recordedDataAreCorrectedForUSBLPlatformDynamicHeaveMotion, 1},
        {e.recordedDataAreReducedToVesselsReferencePoint, 1},
    };
    std::int32_t field = 8;
    for (const auto& flag : flags)
        refs.checkRange(static_cast<double>(flag.value), 0, flag.maximum, "Field " + std::to_string(field++));
}

PX_REFS_ENTITY(registerRefs, H2120, P2_VesselTimeSystemDefinition)
{
    refs.checkRefDefined(TRSREF, e.trsNumber, true);
    variants.setVesselTRS(e.vesselNumber, e.trsNumber);
}

PX_REFS_EACH(checkRecord, H2120, P2_VesselTimeSystemDefinition, checkRefDefined, OBJREF, vesselNumber)

PX_REFS_ENTITY(registerRefs, H2130, P2_DefinitionofGeneralEventData)
{
    refs.checkRefDefined(TRSREF, e.trsNumber, true);
    variants.setGeneralEventTimeDataType(variants.trsDataType(e.trsNumber));
    // Kept under the one general event key that E2,1,0,0 decodes by.
    registerExtensionFields(refs, GENERALEVENTEXT, 1, e.numberOfRecordExtensionFieldsRecordedPerE2100Record,
                            e.recordExtensionFieldDefinition, SHOTEVENTEXT);
}

// Streamers and guns.

PX_REFS_ENTITY(registerRefs, H2200, P2_StreamerComponentTypeDefinitions)
{
    refs.defineRef(STRMCOMPREF, e.componentIdentifier, true);
    if (e.loadUnitCode > 0)
        refs.checkRefDefined(UNITREF, e.loadUnitCode, true);
    refs.checkRefDefined(UNITREF, e.lengthUnitCode, true);
}

PX_REFS_EACH(registerRefs, H2210, P2_StreamerLayoutDefinition, checkRefListDefined, STRMCOMPREF,
             componentIdentifier)

PX_REFS_EACH(checkRecord, H2210, P2_StreamerLayoutDefinition, checkRefDefined, OBJREF, streamerReferenceNumber)

PX_REFS_ENTITY(registerRefs, H2300, P2_GunArrayDefinition)
{
    refs.checkRefDefined(UNITREF, e.gunVolumeUnits, true);
    variants.setGunVolumeUnit(e.gunArrayReferenceNumber, e.gunVolumeUnits);
    refs.checkExtensionFieldDefinitions(OBJREF, e.gunArrayReferenceNumber,
                                        e.numberOfRecordExtensionFieldsRecorded,
                                        e.recordExtensionFieldDefinition);
}

PX_REFS_EACH(checkRecord, H2300, P2_GunArrayDefinition, checkRefDefined, OBJREF, gunArrayReferenceNumber)

PX_REFS_ENTITY(registerRefs, H2310, P2_IndividualGunDefinition)
{
    refs.defineRef(GUNREF, e.gunReferenceNumber, true);
    const std::int32_t gunArray = variants.gunArray(e.gunLocationReferenceNumber);
    e.gunVolume.setDataType(variants.gunVolumeDataType(gunArray), 0);
}

PX_REFS_EACH(checkRecord, H2310, P2_IndividualGunDefinition, checkRefDefined, OBJREF, gunLocationReferenceNumber)

// Observations, positioning systems and nodes.

PX_REFS_ENTITY(registerRefs, H2500, P2_ObservationTypeDefinition)
{
    refs.checkRefDefined(OBSTYPEREF, e.observationType, true);
    refs.checkCodeName(OBSTYPEREF, e.observationType, e.observationTypeName);
}

PX_REFS_EACH(registerRefs, H2510, P2_PositioningSystemDefinition, defineRef, SYSREF, positioningSystemIdentifier)

PX_REFS_ENTITY(registerRefs, H2520, P2_NodeDefinition_fixedlocations)
{
    defineNode(refs, e.nodeNumber, e.shortName);
    refs.checkRefDefined(CRSREF, e.crsNumber, true);
}

PX_REFS_STEP(checkRecord, H2520, P2_NodeDefinition_fixedlocations, checkCoordinatesInCrs,
             &P2_NodeDefinition_fixedlocations::crsNumber, 9)

PX_REFS_ENTITY(registerRefs, H2530, P2_NodeDefinition_nonfixedlocations)
{
    if (refs.checkRefDefined(OBJREF, e.nodeNumber, false)) {
        // An object of the summary: it only becomes a node as well.
        refs.defineRef(OBJREF_NODE, e.nodeNumber, true);
        refs.checkObjectName(e.nodeNumber, e.shortName, true);
    } else {
        defineNode(refs, e.nodeNumber, e.shortName);
        refs.checkRefDefined(OBJREF, e.locatedOnRefNumber, true);
    }
    for (std::int32_t system : e.positioningSystemIdentifier)
        refs.checkOptionalRefDefined(SYSREF, system, true);
}

PX_REFS_ENTITY(registerRefs, H2540, P2_ObservationDefinition)
{
    refs.checkRefsDefined({{OBSTYPEREF, e.observationType}, {OBSDATATYPE, e.observationSourceTypeFlag}});
    refs.defineRef(OBSID, e.observationIdentifier, true);
    refs.defineRef(NONPOSITION_OBSID, e.observationIdentifier, true);
    for (std::int32_t item : {e.atObjectSubItem, e.toObject1SubItem, e.toObject2SubItem})
        refs.checkOptionalRefDefinedInEither(GROUPREF, GUNREF, item, true);
    refs.checkRefsDefined({{UNITREF, e.measurementUnitCode}, {TRSREF, e.timeReferenceSystemCode},
                           {SYSREF, e.positioningSystemIdentifier}});
    refs.checkPropagationSpeed(e.observationType, e.measurementUnitCode, e.propagationSpeedUsed);
    variants.setObservationDataType(e.observationIdentifier, variants.unitDataType(e.measurementUnitCode));
    variants.setObservationTRS(e.observationIdentifier, e.timeReferenceSystemCode);
    registerExtensionFields(refs, OBSID, e.observationIdentifier,
                            e.numberOfRecordExtensionFieldsRecordedPerObservationRecord,
                            e.recordExtensionFieldDefinition, OBSDATAEXT);
}

PX_REFS_ENTITY(checkRecord, H2540, P2_ObservationDefinition)
{
    refs.checkRefDefined(OBJREF, e.atObjectRefNumber, true);
    refs.checkOptionalRefDefined(OBJREF, e.toObject1RefNumber, true);
    refs.checkOptionalRefDefined(OBJREF, e.toObject2RefNumber, true);
    refs.checkRefListDefined(OBSID, e.relatedObservationIds, true);
}

PX_REFS_ENTITY(registerRefs, H2541, P2_ObservationDefinitionAdditionalDefinition)
{
    refs.checkRefsDefined({{OBSID, e.observationIdentifier}, {UNITREF, e.unitOfMeasure}});
}

PX_REFS_ENTITY(registerRefs, H2542, P2_DifferentialObservationfollowuprecord)
{
    refs.checkRefsDefined({{OBSID, e.differentialObservationIdentifier}, {OBSID, e.observation1Identifier},
                           {OBSID, e.observation2Identifier}});
}

PX_REFS_EACH(registerRefs, H2543, P2_CompositeRangefollowuprecord, checkRefDefined, OBSID,
             compositeObservationIdentifier)

PX_REFS_STEP(checkRecord, H2543, P2_CompositeRangefollowuprecord, checkNodes,
             &P2_CompositeRangefollowuprecord::toNodeIdentifier)

PX_REFS_EACH(registerRefs, H2544, P2_InstrumentCorrection, checkRefDefined, SYSREF, positioningSystemIdentifier)

PX_REFS_STEP(checkRecord, H2544, P2_InstrumentCorrection, checkNodes, &P2_InstrumentCorrection::nodeIdentifier)

PX_REFS_ENTITY(registerRefs, H2550, P2_PositionObservationDefinition)
{
    refs.defineRef(OBSID, e.observationIdentifier, true);
    refs.defineRef(POSITION_OBSID, e.observationIdentifier, true);
    refs.checkRefsDefined({{SYSREF, e.positioningSystemIdentifier}, {CRSREF, e.crsNumber}, {TRSREF, e.trsNumber},
                           {UNITREF, e.errorEllipseDistanceUnits}, {UNITREF, e.errorEllipseAngleUnits}});
    variants.setPositionObservationCRS(e.observationIdentifier, e.crsNumber);
    variants.setPositionObservationTRS(e.observationIdentifier, e.trsNumber);
    registerExtensionFields(refs, OBSID, e.observationIdentifier,
                            e.numberOfRecordExtensionFieldsRecordedPerObservationRecord,
                            e.recordExtensionFieldDefinition, POSITIONDATAEXT);
}

PX_REFS_ENTITY(checkRecord, H2550, P2_PositionObservationDefinition)
{
    refs.checkRefDefined(OBJREF, e.atObjectIdentifier, true);
    if (e.relativeOrAbsolutePositionFlag == 1)
        refs.checkRefDefined(OBJREF, e.relativeObjectIdentifier, true);
}

// GNSS systems, reference stations and correction sources.

PX_REFS_EACH(registerRefs, H2600, P2_GNSSSystemDescription, defineRef, SATSYSREF, systemReferenceNumber)

PX_REFS_ENTITY(registerRefs, H2610, P2_DefinitionofDifferentialReferenceStations)
{
    refs.checkRefDefined(SATSYSREF, e.satSystemReferenceNumber, true);
    refs.defineRefNumber(REFSTN, e.referenceStationNumber);
    refs.checkRefDefined(CRSREF, e.crsNumber, true);
}

PX_REFS_STEP(checkRecord, H2610, P2_DefinitionofDifferentialReferenceStations, checkCoordinatesInCrs,
             &P2_DefinitionofDifferentialReferenceStations::crsNumber, 9)

PX_REFS_ENTITY(registerRefs, H2620, P2_GNSSReceiverDefinition)
{
    refs.checkRefDefined(SATSYSREF, e.satSystemReferenceNumber, true);
    refs.defineRef(RXREF, e.receiverNumber, true);
}

PX_REFS_STEP(checkRecord, H2620, P2_GNSSReceiverDefinition, checkNodes, &P2_GNSSReceiverDefinition::atNodeIdentifier)

PX_REFS_ENTITY(registerRefs, H2650, P2_GNSSReceiverRawDataRecordingDefinition)
{
    refs.checkRefsDefined({{SATSYSREF, e.satSystemReferenceNumber}, {RXREF, e.receiverNumber},
                           {TRSREF, e.timeReferenceSystemCode}});
    refs.defineRef(GNSSOBSID, e.rawDataReference, true);
    variants.setGNSSTRS(e.satSystemReferenceNumber, e.timeReferenceSystemCode);
}

PX_REFS_STEP(registerRefs, H2651, P2_GNSSReceiverRawDataHeader, registerGNSSRawData)

PX_REFS_ENTITY(registerRefs, H2660, P2_CorrectionSourceDefinition)
{
    refs.defineRef(CSREF, e.correctionSourceIdentifier, true);
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {TRSREF, e.timeReferenceSystemNumber}});
    variants.setCorrectionSourceTRS(e.correctionSourceIdentifier, e.timeReferenceSystemNumber);
}

PX_REFS_STEP(checkRecord, H2660, P2_CorrectionSourceDefinition, checkCoordinatesInCrs,
             &P2_CorrectionSourceDefinition::crsNumber, 9)

PX_REFS_ENTITY(registerRefs, H2661, P2_CorrectionSourceRawDataRecordingDefinition)
{
    refs.checkRefDefined(CSREF, e.correctionSourceIdentifier, true);
    refs.defineRef(CSRAWDATAREF, e.correctionSourceRawDataReference, true);
}

PX_REFS_STEP(registerRefs, H2662, P2_CorrectionSourceRawDataHeader, registerCorrectionSourceRawData)

}  // namespace Domain
