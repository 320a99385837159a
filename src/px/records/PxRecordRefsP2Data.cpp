// Registration of the P2/11 data records (events, tides, auxiliary
// channels, steering updates, observations, positions, raw data): their
// variant fields typed by what the P2 header registered, their references
// checked against it.

#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"

namespace Domain {

using namespace Px11;

namespace {

// A blank mandatory point number is reported and becomes 0 without a data
// type, so that nothing downstream reads the no-value as a number.
// An Integer typed variant holds -999999999 for an empty or unreadable text.
void requirePointNumber(PxRecordsRefData& refs, Variant& value, std::int32_t field, const std::string& label)
{
    constexpr double integerNone = -999999999.0;
    const bool blank = value.getText().empty() || !value.hasValue() || value.getValue() == integerNone;
    // Made once: a variant made from a number formats its text, and every
    // event of a file whose header gives no point-number type comes here.
    static const Variant zero(0.0, 0);
    if (!refs.checkMandatoryValue(blank ? Variant::NONE : value.getValue(), field, label, true))
        value = zero;
}

void requirePointNumbers(PxRecordsRefData& refs, Variant& acquisition, Variant& preplot, std::int32_t firstField)
{
    static const std::string acquisitionLabel = "Acquisition Point Number";
    static const std::string preplotLabel = "Preplot Point Number";
    requirePointNumber(refs, acquisition, firstField, acquisitionLabel);
    requirePointNumber(refs, preplot, firstField + 1, preplotLabel);
}

// The references of a fired event: its source defined and a source, its
// lines defined. Its time is typed by the TRS of the source's vessel.
template <class Entity>
void checkSourceEventRefs(const Entity& e, PxRecordsRefData& refs)
{
    refs.checkRefDefined(OBJREF, e.sourceRefNumber, true);
    refs.checkSourceObject(e.sourceRefNumber);
    refs.checkRefDefined(ACQREF, e.acqLineReferenceNumber, true);
    refs.checkRefDefined(PREPLOTREF, e.preplotLineReferenceNumber, true);
}

// A steering update: "Time of Update" by the TRS of the vessel found for
// the first listed object, the first vessel's when none is listed. An
// object without a vessel gets vessel 0, whose TRS lookup reports it. A
// streamer's vessel is its steering definition's; no header record ties a
// source to a vessel but its towing chain.
template <class Entity>
void registerSteeringUpdates(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    static const std::string timeOfUpdate = "Time of Update";
    constexpr bool streamers = requires(Entity e) { e.streamerReferenceNumber; };
    for (auto& e : entities) {
        const std::vector<std::int32_t>& objects = [&]() -> const std::vector<std::int32_t>& {
            if constexpr (streamers)
                return e.streamerReferenceNumber;
            else
                return e.sourceReferenceNumber;
        }();
        refs.checkRefListDefined(OBJREF, objects, true);
        std::int32_t trs = 0;
        if (objects.empty())
            trs = variants.firstVesselTRS();
        else
            trs = variants.vesselTRS(streamers ? variants.streamerVessel(objects.front())
                                               : refs.findVessel(objects.front()));
        refs.typeTime(e.timeOfUpdate, variants.trsDataType(trs), 6, timeOfUpdate);
        e.angularOffset.setDataType(variants.streamerSteeringDataType(), 0);
    }
}

}  // namespace

// Events.

PX_REFS_ENTITY(registerRefs, E2100, P2_GeneralEventData)
{
    refs.checkRefDefined(ACQREF, e.acqLineReferenceNumber, true);
    refs.checkRefDefined(PREPLOTREF, e.preplotLineReferenceNumber, true);
    const std::int32_t pointType = variants.preplotNumberDataType();
    const std::int32_t timeType = variants.generalEventTimeDataType();
    e.acqPointNumber.setDataType(pointType, 0);
    e.preplotPointNumber.setDataType(pointType, 0);
    requirePointNumbers(refs, e.acqPointNumber, e.preplotPointNumber, 7);
    refs.typeTime(e.time, timeType, 9, kTimeName);
    refs.decodeAdditionalFields(GENERALEVENTEXT, 1, variants, e.additionalDataFields.values);
}

PX_REFS_ENTITY(registerRefs, E2101, P2_EventAttributeData)
{
    refs.checkRefDefined(ACQREF, e.acquisitionLineReferenceNumber, true);
    refs.checkRefDefined(PREPLOTREF, e.preplotLineReferenceNumber, true);
    refs.checkRefDefined(PRODSYSREF, e.systemReferenceNumber, true);
    refs.checkRefDefined(PSATTTYPEREF, e.attributeRecordTypeNumber, true);
    const std::int32_t attributeType = variants.attributePointNumberDataType(e.attributeRecordTypeNumber);
    const std::int32_t pointType = variants.preplotNumberDataType();
    // The general event time, not the attribute record type's TRS.
    const std::int32_t timeType = variants.generalEventTimeDataType();
    e.acquisitionPointNumber.setDataType(attributeType, 0);
    e.preplotPointNumber.setDataType(pointType, 0);
    requirePointNumbers(refs, e.acquisitionPointNumber, e.preplotPointNumber, 7);
    refs.typeTime(e.time, timeType, 10, kTimeName);
    refs.decodeAdditionalFields(PSATTTYPEREF, e.attributeRecordTypeNumber, variants, e.additionalDataFields.values);
}

PX_REFS_ENTITY(registerRefs, T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset)
{
    checkSourceEventRefs(e, refs);
    e.acqPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    e.preplotPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    requirePointNumbers(refs, e.acqPointNumber, e.preplotPointNumber, 9);
    refs.typeTime(e.time, variants.trsDataType(variants.vesselTRS(refs.findVessel(e.sourceRefNumber))), 12, kTimeName);
}

void registerRefs_T2331(std::span<P2_SourceFiredEventandGunFiringData> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    auto& first = entities.front();
    checkSourceEventRefs(first, refs);
    const std::int32_t pointType = variants.preplotNumberDataType();
    const std::int32_t timeType = variants.trsDataType(variants.vesselTRS(refs.findVessel(first.sourceRefNumber)));
    // The point numbers and time are the line's, copied into every gun:
    // typed once, then copied; each gun's copy checks its point numbers.
    first.acqPointNumber.setDataType(pointType, 0);
    first.preplotPointNumber.setDataType(pointType, 0);
    const Variant acqPointNumber = first.acqPointNumber;
    const Variant preplotPointNumber = first.preplotPointNumber;
    const bool timeTold = first.time.setTimeDataType(timeType);
    for (auto& gun : entities) {
        if (&gun != &first) {
            gun.acqPointNumber = acqPointNumber;
            gun.preplotPointNumber = preplotPointNumber;
            gun.time = first.time;
        }
        requirePointNumbers(refs, gun.acqPointNumber, gun.preplotPointNumber, 8);
        refs.checkRefDefined(GUNREF, gun.gunNumber, true);
        refs.decodeAdditionalFields(OBJREF, gun.sourceRefNumber, variants, gun.additionalDataFields.values);
    }
    if (!timeTold)
        refs.checkTimeFormat(first.time, 11, kTimeName);
}

// Tides, auxiliary channels, steering.

void registerRefs_T2052(std::span<P2_TidalCorrectionRealtimeCorrectionData> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(TIDALREF, entities.front().portNumber, true);
    const std::int32_t timeType = variants.trsDataType(variants.tidalDatumTRS());
    // Each correction quotes its own column, three fields per correction.
    std::int32_t field = 6;
    for (auto& e : entities) {
        refs.typeTime(e.time, timeType, field, kTimeName);
        refs.decodeAdditionalFields(TIDALREF, e.portNumber, variants, e.additionalDataFields.values);
        field += 3;
    }
}

void registerRefs_T2110(std::span<P2_AuxiliarySeismicChannelData> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    static const std::string timeObserved = "Time Observed";
    if (entities.empty())
        return;
    auto& first = entities.front();
    refs.checkRefDefined(PRODSYSREF, first.recordingSystemRefNumber, true);
    refs.checkOptionalRefDefined(AUXGROUPREF, first.auxiliaryGroupNumber, true);
    refs.checkRefDefined(AUXREF, first.channelNumber, true);
    const std::int32_t timeType = variants.trsDataType(variants.auxiliaryChannelTRS(first.channelNumber));
    refs.typeTime(first.timeObserved, timeType, 8, timeObserved);
    for (auto& e : entities) {
        if (&e != &first)
            e.timeObserved.setDataType(timeType, 0);
        const std::int32_t dataType = variants.auxiliaryChannelDataType(e.channelNumber);
        e.dataValue.setDataType(dataType, 0);
        e.dataValue2.setDataType(dataType, 0);
    }
}

PX_REFS_STEP(registerRefs, T2112, P2_SteeredStreamerReferenceUpdate, registerSteeringUpdates)
PX_REFS_STEP(registerRefs, T2113, P2_SteeredStreamerReferenceUpdatev2, registerSteeringUpdates)
PX_REFS_STEP(registerRefs, T2114, P2_SteeredSourceArrayReferenceUpdate, registerSteeringUpdates)

// Observations and positions.

void registerRefs_T2540(std::span<P2_ObservationData> entities, const PxRecord& record, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    // Each observation quotes its own column, four fields per observation.
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (record.isEntrySkipped(static_cast<std::int32_t>(i)))
            continue;
        auto& e = entities[i];
        refs.checkRefDefined(OBSID, e.observationIdentifier, true);
        refs.checkRefDefined(NONPOSITION_OBSID, e.observationIdentifier, true);
        e.observation.setDataType(variants.observationDataType(e.observationIdentifier), 0);
        if (given(e.timeOfObservation)) {
            refs.typeTime(e.timeOfObservation, variants.trsDataType(variants.observationTRS(e.observationIdentifier)),
                          7 + 4 * static_cast<std::int32_t>(i), kTimeOfObservation);
        } else if (i != 0) {
            e.timeOfObservation = entities.front().timeOfObservation;
        }
        refs.decodeAdditionalFields(OBSID, e.observationIdentifier, variants, e.additionalDataFields.values);
    }
}

void registerRefs_T2541(std::span<P2_ObservationParametersUpdate> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    // Five fields per observation.
    std::int32_t field = 9;
    for (auto& e : entities) {
        refs.checkRefDefined(OBSID, e.observationIdentifier, true);
        refs.typeTime(e.timeOfObservation, variants.trsDataType(variants.observationTRS(e.observationIdentifier)),
                      field, kTimeOfObservation);
        field += 5;
    }
}

PX_REFS_ENTITY(registerRefs, T2542, P2_OnlineObservationDefinition)
{
    static const std::string timeOfDefinition = "Time of Definition";
    // As the header's observation definition: the observing object is
    // required, the objects observed and all sub items are optional.
    refs.checkRefDefined(OBJREF, e.atObjectRefNumber, true);
    refs.checkOptionalRefDefined(OBJREF, e.toObject1RefNumber, true);
    refs.checkOptionalRefDefined(OBJREF, e.toObject2RefNumber, true);
    refs.checkRefsDefined({{OBSTYPEREF, e.observationType}, {OBSDATATYPE, e.observationSourceTypeFlag}});
    refs.defineRef(OBSID, e.observationIdentifier, true);
    for (std::int32_t item : {e.atObjectSubItem, e.toObject1SubItem, e.toObject2SubItem})
        refs.checkOptionalRefDefinedInEither(GROUPREF, GUNREF, item, true);
    refs.checkRefsDefined({{UNITREF, e.measurementUnitCode}, {TRSREF, e.timeReferenceSystemCode},
                           {SYSREF, e.positioningSystemIdentifier}});
    refs.checkRefListDefined(OBSID, e.relatedObservationIds, true);
    refs.typeTime(e.timeOfDefinition, variants.trsDataType(e.timeReferenceSystemCode), 26, timeOfDefinition);
    registerExtensionFields(refs, OBSID, e.observationIdentifier,
                            e.numberOfRecordExtensionFieldsRecordedPerObservationRecord,
                            e.recordExtensionFieldDefinition, OBSDATAEXT);
}

void registerRefs_T2550(std::span<P2_PositionData> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefDefined(OBSID, e.observationIdentifier, true);
        refs.checkRefDefined(POSITION_OBSID, e.observationIdentifier, true);
        refs.checkRefListDefined(REFSTN, e.referenceStationsUsed, true);
        const std::int32_t crs = variants.positionObservationCRS(e.observationIdentifier);
        const std::int32_t trs = variants.positionObservationTRS(e.observationIdentifier);
        const CrsAxes axes = lookupCrsAxes(variants, crs);
        refs.typeTime(e.timeOfObservation, variants.trsDataType(trs), 15, kTimeOfObservation);
        typeAndCheckCoordinates(e, axes, refs, 6);
        refs.decodeAdditionalFields(OBSID, e.observationIdentifier, variants, e.additionalDataFields.values);
    }
}

// Raw data.

PX_REFS_STEP(registerRefs, T2651, P2_GNSSReceiverRawData, registerGNSSRawData)

PX_REFS_STEP(registerRefs, T2662, P2_CorrectionSourceRawData, registerCorrectionSourceRawData)

}  // namespace Domain
