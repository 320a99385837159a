// Registration and record checks of the P1/11 records (H1 header records,
// preplot lines, positions, edits, relations).

#include "px/header/Px11EntitiesP1.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"
#include "px/values/Px11Revision.h"


#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>

namespace Domain {

using namespace Px11;

namespace {

// Turns the text of P1/11 records into typed values and checks the references between them. Header
// steps define reference numbers and store per record type the CRS, time system, units and point
// number types; data steps look these up by record type, type each Variant with them, and then
// check coordinates and decode extension fields. All steps share two registries, PxRecordsRefData
// for defined numbers and messages, and PxRecordsVariantData for type facts. Definitions must
// therefore be registered before the records that use them: H1100 before P1, H1400 before N10, N10
// before N11 to N16. Steps that take a whole span often read shared facts from its first entry
// only.
const std::string kNoName;

// Both 0 and the blank marker mean that no CRS is given. Callers use this to choose between real
// axis types and a null types pointer.
bool isCrsNumber(std::int32_t crs)
{
    return crs != 0 && crs != PxRecordsRefData::BLANK;
}

// CRS block c (0 A, 1 B, 2 C) of a position or receiver record: typed by
// the axis data types of its CRS when it has one (types not null), then
// checked against the CRS's dimensions (0 without a CRS).
template <class Entity>
[[gnu::always_inline]] inline void typeCrsBlock(PxRecordsRefData& refs, Entity& e, std::size_t c,
                                                std::int32_t dimensions, const std::int32_t* types)
{
    // Pointers to members, with the CRS block as row and the coordinate as column, let one routine
    // serve each entity type that names its nine coordinates this way. Row 1, column 2 is
    // crsBCoordinate3.
    static constexpr Variant Entity::*blocks[3][3] = {
        {&Entity::crsACoordinate1, &Entity::crsACoordinate2, &Entity::crsACoordinate3},
        {&Entity::crsBCoordinate1, &Entity::crsBCoordinate2, &Entity::crsBCoordinate3},
        {&Entity::crsCCoordinate1, &Entity::crsCCoordinate2, &Entity::crsCCoordinate3}};
    Variant& x1 = e.*blocks[c][0];
    Variant& x2 = e.*blocks[c][1];
    Variant& x3 = e.*blocks[c][2];
    // Without a CRS the three values keep the type they had, but the check below still runs, so a
    // block without a CRS does not escape checkTriple.
    if (types) {
        x1.setDataType(types[0], 0);
        x2.setDataType(types[1], 0);
        x3.setDataType(types[2], 0);
    }
    // The number passed on moves by three per block because each block holds three coordinates: 13
    // for block 0, 16 for block 1 and 19 for block 2.
    checkTriple(refs, dimensions, x1, x2, x3, 13 + 3 * static_cast<std::int32_t>(c), kCrsCoordinateNames[c]);
}

using PositionTypeFacts = PxRecordsVariantData::PositionTypeFacts;

// What a position record type gives its records, looked up in the order
// of the lookup messages (once while the registry stays as it is).
const PositionTypeFacts& lookupPositionTypeFacts(PxRecordsVariantData& variants, std::int32_t type)
{
    return variants.positionTypeFacts(type, [&] {
        PositionTypeFacts facts;
        // Keep these lookups in this sequence. They can report as they go, so moving the unit
        // lookups above the CRS loop, for example, would change the order in which messages
        // appear.
        facts.pointType = variants.positionPointNumberDataType(type);
        facts.timeType = variants.trsDataType(variants.positionRecordTypeTRS(type));
        for (std::int32_t c = 0; c < 3; ++c) {
            // The registry counts CRS slots from 1 while the arrays count from 0, so slot 3 (CRS
            // C) lands in crs[2]. The same shift is used wherever CRS numbers are stored or read
            // in a loop.
            facts.crs[c] = variants.positionRecordTypeCRS(type, c + 1);
            // A slot without a CRS keeps the defaults of PositionTypeFacts. Its types must not be
            // used, which is why registerPositions tests the CRS number again and passes null for
            // such a slot.
            if (isCrsNumber(facts.crs[c])) {
                const CrsAxes axes = lookupCrsAxes(variants, facts.crs[c]);
                facts.dimensions[c] = axes.dimensions;
                // The axis types are copied because axes is a local of this loop pass, while facts
                // is returned from the lambda.
                std::copy(std::begin(axes.types), std::end(axes.types), facts.types[c]);
            }
        }
        facts.linearUnit = variants.positionQualityLinearUnit(type);
        facts.angleUnit = variants.positionQualityAngleUnit(type);
        return facts;
    });
}

// The error ellipse: the semi-axes and the vertical error take the data
// type of units[0] (linear), the azimuth that of units[1] (angle), each
// looked up only when a value needs it and then kept in types.
template <class Entity>
[[gnu::always_inline]] inline void typeErrorEllipse(PxRecordsVariantData& variants, const std::int32_t (&units)[2],
                                                    std::optional<std::int32_t> (&types)[2], Entity& e)
{
    // An empty optional means "not looked up yet", which no data type value could express without
    // ambiguity. Once filled, the entry answers for each later value of that unit as long as the
    // caller keeps the same types array.
    const auto dataType = [&](std::size_t unit) {
        if (!types[unit])
            types[unit] = variants.unitDataType(units[unit]);
        return *types[unit];
    };
    // Blank values are left untyped and cause no unit lookup. A record type without ellipse units
    // therefore does not trigger one as long as its records leave the ellipse blank.
    for (Variant* v : {&e.errorEllipseHorizontalSemiMajorAxisOrRadialErrorEstimate,
                       &e.errorEllipseHorizontalSemiMinorAxis, &e.errorEllipseVerticalAxisOrHeightErrorEstimate})
        if (given(*v))
            v->setDataType(dataType(0), 0);
    if (given(e.errorEllipseHorizontalAzimuth))
        e.errorEllipseHorizontalAzimuth.setDataType(dataType(1), 0);
}

// The object type code of an edit: a user code must have been defined by an
// object summary; a code of the table is defined.
template <class Entity>
void checkEditObjectType(PxRecordsRefData& refs, const Entity& e, bool receiver)
{
    const std::int32_t code = e.objectTypeReferenceCode;
    // A code that is not a user code defines itself on first use and returns early, so its name is
    // not compared here. Which codes count as user codes depends on the revision.
    if (!isUserCode(code, refs.getRevision())) {
        refs.defineRefNumber(OBJTYPEREF, code);
        return;
    }
    // A receiver edit may name a type that was defined either as an object type or as a receiver
    // type; a shot edit is held to object types alone.
    if (receiver)
        refs.checkRefDefinedInEither(OBJTYPEREF, RXTYPEREF, code, true);
    else
        refs.checkRefDefined(OBJTYPEREF, code, true);
    // Only user codes get this far. The name in the record is checked against the one known for
    // the code.
    refs.checkCodeName(OBJTYPEREF, code, e.objectType);
}

// Position and fired-source records.
template <class Entity>
void registerPositions(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                       bool typePreplotAlways)
{
    for (auto& e : entities) {
        const std::int32_t type = e.recordTypeNumber;
        refs.checkPositionObjects(e.objectReferenceNumber, e.objectShortName, type);
        // Looked up for each record, since neighbouring records in the span may have different
        // record types. The lookup is cached per type, so this stays cheap.
        const PositionTypeFacts& facts = lookupPositionTypeFacts(variants, type);
        e.acquisitionPointNumber.setDataType(facts.pointType, 0);
        // S1 passes true and has the preplot number typed even when blank; P1 passes false, which
        // leaves a blank preplot number without a type.
        if (typePreplotAlways || !e.preplotPointNumber.getText().empty())
            e.preplotPointNumber.setDataType(facts.pointType, 0);
        refs.typeTime(e.time, facts.timeType, 8, kTimeName);
        #pragma GCC unroll 3
        // A slot without a CRS passes null types along with its stored dimensions, so typeCrsBlock
        // skips the typing and goes straight to the check.
        for (std::size_t c = 0; c < 3; ++c)
            typeCrsBlock(refs, e, c, facts.dimensions[c], isCrsNumber(facts.crs[c]) ? facts.types[c] : nullptr);
        // Declared inside the loop on purpose: the units belong to this record's type, and a type
        // kept from the previous record could come from another unit.
        std::optional<std::int32_t> ellipseTypes[2];
        typeErrorEllipse(variants, {facts.linearUnit, facts.angleUnit}, ellipseTypes, e);
        // Quality measures and additional data fields have separate definitions under the same
        // record type number, so each list must be decoded with its own reference kind. Swapping
        // the two would read values by the wrong definitions.
        refs.decodeAdditionalFields(P1TYPEREF_QUALITY, type, variants, e.additionalQualityMeasures.values);
        refs.decodeAdditionalFields(P1TYPEREF, type, variants, e.additionalDataFields.values);
    }
}

// The preplot lines: point numbers typed by the line's preplot type.
template <class Segment>
void registerSegments(std::span<Segment> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    for (auto& s : entities) {
        refs.checkRefDefined(PREPLOTREF, s.preplotLineReferenceNumber, true);
        // Defines the segment number that the N15 and N16 steps check later, so segments have to
        // be registered before those records.
        refs.defineRefNumber(PPSEGREF, s.segmentNumber);
        // The segment carries only its line number. The line leads to the preplot type that N10
        // stored for it, and that type leads to the data types set by H1400.
        const std::int32_t type = variants.linePreplotType(s.preplotLineReferenceNumber);
        const std::int32_t pointType = variants.preplotRecordPointNumberDataType(type);
        s.pointNumberIncrement.setDataType(pointType, 0);
        s.startPointNumber.setDataType(pointType, 0);
        s.endPointNumber.setDataType(pointType, 0);
        s.pointDistanceInterval.setDataType(variants.preplotRecordPointDistanceDataType(type), 0);
        // Decided at compile time: segment types without this member skip the statement, and with
        // it the lookup of the angular type. A straight line, for instance, cannot cause a message
        // about an angular unit it has no use for.
        if constexpr (requires { s.angularDistance; })
            s.angularDistance.setDataType(variants.preplotRecordAngularDataType(type), 0);
        // The adjustment takes the data type of point distances, the same as
        // pointDistanceInterval, not the angular one.
        if constexpr (requires { s.radiusAdjustment; })
            s.radiusAdjustment.setDataType(variants.preplotRecordPointDistanceDataType(type), 0);
        refs.decodeAdditionalFields(PREPLOTTYPEREF, type, variants, s.recordExtensionFields.values);
    }
}

// decode: false where the record check decodes the extension fields (N1,1),
// so that a faulty count is reported once.
template <class Entry>
void registerPointEntries(std::span<Entry> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                          bool decode)
{
    // Guards the front() call below, which is undefined on an empty span.
    if (entities.empty())
        return;
    // The first entry's line decides the type for the whole span, so the caller must pass entries
    // of a single preplot line. Entries of a second line would be typed by the first line's
    // definition.
    const std::int32_t type = variants.linePreplotType(entities.front().preplotLineReferenceNumber);
    const std::int32_t pointType = variants.preplotRecordPointNumberDataType(type);
    for (auto& e : entities) {
        e.preplotPointNumber.setDataType(pointType, 0);
        if (decode)
            refs.decodeAdditionalFields(PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
    }
}

// Record type definitions of positions (H1,1,0,0) and receivers
// (H1,2,0,0).
template <class Entity>
void registerRecordTypes(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    // The receiver definition is recognised by a field that the position definition lacks. Giving
    // the position entity a member of this name would silently switch it to the receiver branch.
    constexpr bool receivers = requires(Entity e) { e.receiverGroupNumberFormatCode; };
    const std::int32_t typeRef = receivers ? P1RXTYPEREF : P1TYPEREF;
    for (auto& e : entities) {
        const std::int32_t type = e.recordTypeNumber;
        refs.defineRef(typeRef, type, true);
        // The quality kind is defined together with the type itself. This gives the later quality
        // definitions (H1101, H1201) and the decoding of quality measures a number to refer to.
        refs.defineRef(receivers ? P1RXTYPEREF_QUALITY : P1TYPEREF_QUALITY, type, true);
        refs.checkRefsDefined({{CRSREF, e.crsANumber}, {CRSREF, e.crsBNumber}});
        // CRS A and B are required, while CRS C may be left blank. A blank C is still stored
        // below, and isCrsNumber filters it out when records are typed.
        refs.checkOptionalRefDefined(CRSREF, e.crsCNumber, true);
        refs.checkRefsDefined({{TRSREF, e.trsNumber}, {DATATYPEREF, e.pointNumberFormatCode}});
        const std::int32_t crs[3] = {e.crsANumber, e.crsBNumber, e.crsCNumber};
        if constexpr (receivers) {
            refs.checkRefDefined(DATATYPEREF, e.receiverGroupNumberFormatCode, true);
            // Kept for the R1 step, which passes the size of its span to checkReceiverCount for
            // the same record type.
            refs.setMaxReceivers(type, e.maximumReceiversPerFileRecordLine);
            for (std::int32_t c = 0; c < 3; ++c)
                variants.setReceiverRecordTypeCRS(type, c + 1, crs[c]);
            variants.setReceiverRecordTypeTRS(type, e.trsNumber);
            variants.setReceiverPointNumberDataType(type, e.pointNumberFormatCode);
            variants.setReceiverRecordGroupNumberDataType(type, e.receiverGroupNumberFormatCode);
        } else {
            for (std::int32_t c = 0; c < 3; ++c)
                variants.setPositionRecordTypeCRS(type, c + 1, crs[c]);
            variants.setPositionRecordTypeTRS(type, e.trsNumber);
            variants.setPositionPointNumberDataType(type, e.pointNumberFormatCode);
        }
        // Registered under the same kind and type number that the P1, S1 and R1 steps pass to
        // decodeAdditionalFields. Both sides must keep using the same pair or the fields would not
        // find their definitions.
        registerExtensionFields(refs, typeRef, type, e.numberOfRecordExtensionFieldsRecordedPerRecord,
                                e.recordExtensionFieldDefinition, POSITIONRECEXT);
    }
}

// Attaches error ellipse units and additional quality measures to a record type that must already
// be defined. It stores unit codes rather than data types; the codes are turned into data types
// only when a record has an ellipse value to type.
template <class Entity>
void registerQuality(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    constexpr bool positions = std::is_same_v<Entity, P1_P1S1PositionRecordQualityDefinition>;
    const std::int32_t typeRef = positions ? P1TYPEREF : P1RXTYPEREF;
    for (auto& e : entities) {
        refs.checkRefDefined(typeRef, e.recordTypeNumber, true);
        // For position types a unit of 0 or below counts as not given and is skipped. For receiver
        // types each unit is checked whatever its value, so a 0 there goes to checkRefDefined as
        // well.
        for (std::int32_t unit : {e.errorEllipseLinearUnitCode, e.errorEllipseAngleUnitCode})
            if (!positions || unit > 0)
                refs.checkRefDefined(UNITREF, unit, true);
        if constexpr (positions) {
            // Only the position definition is checked for a confidence level, with 0 and 100 as
            // its limits.
            refs.checkRange(e.confidenceLevel, 0, 100, "Confidence Level");
            variants.setPositionQualityLinearUnit(e.recordTypeNumber, e.errorEllipseLinearUnitCode);
            variants.setPositionQualityAngleUnit(e.recordTypeNumber, e.errorEllipseAngleUnitCode);
        } else {
            variants.setReceiverQualityLinearUnit(e.recordTypeNumber, e.errorEllipseLinearUnitCode);
            variants.setReceiverQualityAngleUnit(e.recordTypeNumber, e.errorEllipseAngleUnitCode);
        }
        refs.checkExtensionFieldDefinitions(positions ? P1TYPEREF_QUALITY : P1RXTYPEREF_QUALITY, e.recordTypeNumber,
                                            e.numberOfAdditionalQualityMeasuresRecordedPerRecord,
                                            e.additionalQualityMeasureDefinition);
    }
}

// Types the point numbers of relation records in two hops: the relation type gives a source and a
// receiver record type (stored by H1300), and each of these gives its own point number type.
// Source and receiver points can thus have different data types within one record.
template <class Entity>
void registerRelations(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        const std::int32_t type = e.recordTypeNumber;
        refs.checkRefsDefined({{P1RELTYPEREF, type}, {PRODSYSREF, e.systemReferenceNumber}});
        const std::int32_t sourceType = variants.relationSourceRecordType(type);
        const std::int32_t receiverType = variants.relationReceiverRecordType(type);
        const std::int32_t sourcePoints = variants.positionPointNumberDataType(sourceType);
        const std::int32_t receiverPoints = variants.receiverPointNumberDataType(receiverType);
        // One kind of relation record has a single source point with a range of receiver points,
        // the other a single receiver point with a range of source points. The member tested here
        // tells them apart at compile time.
        if constexpr (requires { e.sourceAcqPointNumber; }) {
            e.sourceAcqPointNumber.setDataType(sourcePoints, 0);
            e.fromReceiverAcqPointNumber.setDataType(receiverPoints, 0);
            e.toReceiverAcqPointNumber.setDataType(receiverPoints, 0);
        } else {
            e.receiverAcqPointNumber.setDataType(receiverPoints, 0);
            e.fromSourceAcqPointNumber.setDataType(sourcePoints, 0);
            e.toSourceAcqPointNumber.setDataType(sourcePoints, 0);
        }
        refs.decodeAdditionalFields(P1RELTYPEREF, type, variants, e.recordExtensionFields.values);
    }
}

// The receiver of a relation must be known twice, as an object and as a receiver object, so a
// number defined only as some other object is not enough. Whether number and name belong together
// is checked separately by the callers.
template <class Entity>
void checkReceiverType(PxRecordsRefData& refs, const Entity& e)
{
    refs.checkRefsDefined({{OBJREF, e.receiverTypeReferenceNumber}, {OBJREF_RX, e.receiverTypeReferenceNumber}});
    refs.checkNameRefDefined(OBJNAME, e.receiverTypeShortName, true);
}

}  // namespace

PX_REFS_STEP(registerRefs, H1020, P1_FileContentsAttribute, registerTableAttributes, ATTREF, 9)

PX_REFS_STEP(registerRefs, H1100, P1_P1S1PositionRecordTypeDefinitions, registerRecordTypes)

PX_REFS_STEP(registerRefs, H1101, P1_P1S1PositionRecordQualityDefinition, registerQuality)

PX_REFS_STEP(registerRefs, H1200, P1_R1ReceiverRecordTypeDefinition, registerRecordTypes)

PX_REFS_STEP(registerRefs, H1201, P1_R1ReceiverRecordQualityDefinition, registerQuality)

PX_REFS_ENTITY(registerRefs, H1220, P1_SeismicReceiverGroupDefinition)
{
    refs.checkRefDefined(P1RXTYPEREF, e.recordTypeNumber, true);
    // The group numbers must have their data type before variantInteger reads them below; the type
    // comes from the receiver record type, which H1200 has to have stored by then.
    const std::int32_t groupType = variants.receiverRecordGroupNumberDataType(e.recordTypeNumber);
    e.groupNumberOfFirstSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
    e.groupNumberOfLastSeismicReceiverGroupInRegularSection.setDataType(groupType, 0);
    // A blank group number defines nothing; the blank check reports it.
    refs.defineRefRange(GROUPREF, variantInteger(e.groupNumberOfFirstSeismicReceiverGroupInRegularSection),
                        variantInteger(e.groupNumberOfLastSeismicReceiverGroupInRegularSection));
    // Lets the N16 step get from a streamer number to the record type, and from there to the data
    // type of its group numbers.
    refs.setStreamerRecordType(e.streamerReferenceNumber, e.recordTypeNumber);
}

PX_REFS_STEP(checkRecord, H1220, P1_SeismicReceiverGroupDefinition, checkReceiverGroupObjects)

PX_REFS_ENTITY(registerRefs, H1300, P1_X1RelationRecordDefinition)
{
    refs.defineRef(P1RELTYPEREF, e.recordTypeNumber, true);
    refs.checkRefsDefined({{P1TYPEREF, e.sourceRecordTypeNumber}, {P1RXTYPEREF, e.receiverRecordTypeNumber}});
    // registerRelations reads this pair back for X10 and X11 records to find the point number
    // types of both sides.
    variants.setRelationSourceRecordType(e.recordTypeNumber, e.sourceRecordTypeNumber);
    variants.setRelationReceiverRecordType(e.recordTypeNumber, e.receiverRecordTypeNumber);
    refs.checkExtensionFieldDefinitions(P1RELTYPEREF, e.recordTypeNumber,
                                        e.numberOfRecordExtensionFieldsRecordedPerPositionRecord,
                                        e.recordExtensionFieldDefinition);
}

PX_REFS_ENTITY(registerRefs, H1400, P1_N1PreplotRecordTypeDefinition)
{
    const std::int32_t type = e.preplotTypeReferenceNumber;
    refs.defineRef(PREPLOTTYPEREF, type, true);
    refs.checkRefsDefined({{CRSREF, e.crsANumber}, {CRSREF, e.crsBNumber}, {DATATYPEREF, e.pointNumberFormatCode}});
    refs.checkOptionalRefDefined(UNITREF, e.pointDistanceIntervalUnitCode, true);
    refs.checkOptionalRefDefined(UNITREF, e.angularUnitCode, true);
    // Slots 1 and 2 are the ones the N16 step reads back for its two sets of axes.
    variants.setPreplotRecordTypeCRS(type, 1, e.crsANumber);
    variants.setPreplotRecordTypeCRS(type, 2, e.crsBNumber);
    variants.setPreplotRecordPointNumberDataType(type, e.pointNumberFormatCode);
    // Both units are optional: a blank one is reported only by a
    // segment record that needs it.
    if (given(e.pointDistanceIntervalUnitCode))
        variants.setPreplotRecordPointDistanceDataType(type, variants.unitDataType(e.pointDistanceIntervalUnitCode));
    if (given(e.angularUnitCode))
        variants.setPreplotRecordAngularDataType(type, variants.unitDataType(e.angularUnitCode));
    registerExtensionFields(refs, PREPLOTTYPEREF, type,
                            e.numberOfRecordExtensionFieldsRecordedPerPreplotLine,
                            e.recordExtensionFieldDefinition, PREPLOTPOSITIONEXT);
}

PX_REFS_EACH(checkRecord, H1400, P1_N1PreplotRecordTypeDefinition, checkRefListDefined, OBJREF,
             physicalPositionReferenceNumber)

PX_REFS_STEP(registerRefs, H1401, P1_N1PreplotRecordTypeAttributes, registerPreplotTypeAttributes)

PX_REFS_STEP(registerRefs, H1410, P1_N1PreplotAdditionalDataFieldsDefinition, registerPreplotAdditionalFields)

PX_REFS_STEP(registerRefs, H1500, P1_M1SurveyPerimeterDefinition, registerPerimeterDefinitions, POSITIONRECEXT,
             false)

PX_REFS_ENTITY(registerRefs, H1501, P1_M1SurveyPerimeterAttributes)
{
    // Takes a list, so one attribute record can apply to several perimeters, and each of them has
    // to be defined.
    refs.checkRefListDefined(PERIMREF, e.perimeterNumber, true);
    refs.checkRefDefined(PERIMATTREF, e.attributeReferenceNumber, true);
    refs.checkCodeName(PERIMATTREF, e.attributeReferenceNumber, e.attributeName);
    // The value of "Area Excluded from Perimeter" names a perimeter, that
    // of "File Version Associated with Perimeter" a file version.
    if (e.attributeReferenceNumber == 2 || e.attributeReferenceNumber == 5) {
        // Works on a copy, because the integer type is wanted only for this check. The original
        // value gets its type from its own units at the end. With attribute 2 and value 3, for
        // example, perimeter 3 must be defined.
        Variant number = e.attributeValue;
        number.setDataType(DT_INTEGER, 0);
        refs.checkRefDefined(e.attributeReferenceNumber == 2 ? PERIMREF : VERREF, variantInteger(number), true);
    }
    typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 10, e.attributeValue);
}

PX_REFS_ENTITY(registerRefs, H1600, P1_D1CurrentPredictionRecordDefinition)
{
    refs.defineRef(P1CURRENTTYPEREF, e.currentRecordTypeNumber, true);
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {TRSREF, e.timeReference}, {UNITREF, e.unitCode}});
    // CRS and time system are stored per current record type; the D1 step reads both back through
    // the type number of its first entry.
    variants.setCurrentPredictionCRS(e.currentRecordTypeNumber, e.crsNumber);
    variants.setCurrentPredictionTRS(e.currentRecordTypeNumber, e.timeReference);
    refs.checkExtensionFieldDefinitions(P1CURRENTTYPEREF, e.currentRecordTypeNumber,
                                        e.numberOfRecordExtensionFieldsRecordedPerRecord,
                                        e.recordExtensionFieldDefinition);
}

PX_REFS_ENTITY(registerRefs, A1, P1_ProductionSystemAttributeRecord)
{
    const std::int32_t type = e.attributeRecordTypeNumber;
    refs.checkRefsDefined({{PRODSYSREF, e.systemReferenceNumber}, {PSATTTYPEREF, type}});
    // The system attribute type has its own point number type and time system, independent of
    // those of position records, and both point numbers share the former.
    const std::int32_t pointType = variants.attributePointNumberDataType(type);
    e.acquisitionPointNumber.setDataType(pointType, 0);
    e.preplotPointNumber.setDataType(pointType, 0);
    refs.typeTime(e.time, variants.trsDataType(variants.attributeRecordTypeTRS(type)), 8, kTimeName);
    refs.decodeAdditionalFields(PSATTTYPEREF, type, variants, e.additionalDataFields.values);
}

void registerRefs_D1(std::span<P1_CurrentPredictionDataRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    // Current predictions have one CRS, so the coordinate names of CRS block A are used for its
    // two coordinates.
    const CoordinateNames& names = kCrsCoordinateNames[0];
    if (entities.empty())
        return;
    // One type serves the whole span, and the lookups are done once before the loop. A missing
    // definition is therefore looked up once per span and not once per entry.
    const std::int32_t type = entities.front().currentRecordTypeNumber;
    refs.checkRefDefined(P1CURRENTTYPEREF, type, true);
    const std::int32_t crs = variants.currentPredictionCRS(type);
    const std::int32_t dimensions = variants.crsDimensions(crs);
    const std::int32_t t1 = variants.coordinateDataType(crs, 1);
    const std::int32_t t2 = variants.coordinateDataType(crs, 2);
    const std::int32_t timeType = variants.trsDataType(variants.currentPredictionTRS(type));
    // Stands in for the third coordinate, which these records do not have, since
    // checkCRSCoordinates expects three. It is passed with field number 0 and kNoName.
    const Variant blank(Variant::NONE, DT_NONE);
    for (auto& e : entities) {
        e.coordinate1.setDataType(t1, 0);
        e.coordinate2.setDataType(t2, 0);
        e.time.setDataType(timeType, 0);
        refs.checkCRSCoordinates(dimensions, e.coordinate1, 4, names[0], e.coordinate2, 5, names[1], blank, 0, kNoName);
        refs.decodeAdditionalFields(P1CURRENTTYPEREF, type, variants, e.recordExtensionFields.values);
    }
}

PX_REFS_ENTITY(registerRefs, K10, P1_ShotEditsRecordDefinition)
{
    refs.checkRefDefined(OBJREF, e.objectReferenceNumber, true);
    refs.checkObjectName(e.objectReferenceNumber, e.objectShortName, true);
    checkEditObjectType(refs, e, false);
    // The edited shots are points of a position record type, so both ends of the range are typed
    // like the point numbers of that type and can be compared with them.
    const std::int32_t pointType = variants.positionPointNumberDataType(e.recordTypeNumber);
    e.fromAcquisitionPointNumber.setDataType(pointType, 0);
    e.toAcquisitionPointNumber.setDataType(pointType, 0);
}

PX_REFS_ENTITY(registerRefs, K11, P1_ReceiverEditsRecord)
{
    refs.checkRefDefined(OBJREF, e.objectReferenceNumber, true);
    refs.checkObjectName(e.objectReferenceNumber, e.objectShortName, true);
    // The header declares no type for them: read as numbers. Both may
    // be blank, and a blank one is not checked.
    e.fromReceiverGroupNumber.setDataType(DT_FLOAT, 0);
    e.toReceiverGroupNumber.setDataType(DT_FLOAT, 0);
    // These checks need the numeric type set just above, because variantInteger works on the typed
    // value. The numbers are looked up among the groups that H1220 defined.
    refs.checkOptionalRefDefined(GROUPREF, variantInteger(e.fromReceiverGroupNumber), true);
    refs.checkOptionalRefDefined(GROUPREF, variantInteger(e.toReceiverGroupNumber), true);
    const std::int32_t pointType = variants.positionPointNumberDataType(e.recordTypeNumber);
    e.fromAcquisitionPointNumber.setDataType(pointType, 0);
    e.toAcquisitionPointNumber.setDataType(pointType, 0);
    // The flag lets the object type code match a receiver type as well as an object type.
    checkEditObjectType(refs, e, true);
}

PX_REFS_STEP(registerRefs, M1, P1_SurveyPerimeterPositions, registerTwoCrsPositions, PERIMREF,
             &P1_SurveyPerimeterPositions::perimeterNumber, &PxRecordsVariantData::surveyPerimeterCRS, 7)

PX_REFS_ENTITY(registerRefs, N10, P1_PreplotLineDetails)
{
    const std::int32_t type = e.preplotTypeReferenceNumber;
    // The preplot type is checked, not defined, here: H1400 defines it. The line number on the
    // next line is what this record introduces.
    refs.checkRefDefined(PREPLOTTYPEREF, type, true);
    refs.defineRef(PREPLOTREF, e.preplotLineReferenceNumber, true);
    // This link is what linePreplotType returns for the point, segment and streamer records of the
    // line. Without it, they could not find their point number type.
    variants.setLinePreplotType(e.preplotLineReferenceNumber, type);
    const std::int32_t pointType = variants.preplotRecordPointNumberDataType(type);
    e.firstPointNumber.setDataType(pointType, 0);
    e.lastPointNumber.setDataType(pointType, 0);
    // In other revisions the extension fields of this record are not decoded by this step.
    if (isRevision20(refs.getRevision()))
        refs.decodeAdditionalFields(PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
}

void registerRefs_N11(std::span<P1_PreplotLine_SinglePositionRecord> entities, PxRecordsRefData& refs,
                      PxRecordsVariantData& variants)
{
    registerPreplotLine(entities, refs, variants);
    // Passes false so that the extension fields are not decoded a second time; this call only
    // types the point numbers.
    registerPointEntries(entities, refs, variants, false);
}

PX_REFS_STEP(registerRefs, N12, P1_PreplotLine_StraightLineSegmentRecord, registerSegments)
PX_REFS_STEP(registerRefs, N13, P1_PreplotLine_ArcSegmentRecord, registerSegments)
PX_REFS_STEP(registerRefs, N14, P1_PreplotLine_SpiralSegmentRecord, registerSegments)

void registerRefs_N15(std::span<P1_PreplotLine_additionaldatafields_onlyrecorddefinition> entities,
                      PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    // Line and segment are checked on the first entry alone, so an undefined number is reported
    // for the span and not repeated for each point in it.
    refs.checkRefDefined(PREPLOTREF, entities.front().preplotLineReferenceNumber, true);
    refs.checkRefDefined(PPSEGREF, entities.front().segmentNumber, true);
    registerPointEntries(entities, refs, variants, true);
}

void registerRefs_N16(std::span<P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition> entities,
                      PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    auto& first = entities.front();
    refs.checkRefsDefined({{PREPLOTREF, first.preplotLineReferenceNumber}, {PPSEGREF, first.segmentNumber},
                           {OBJREF, first.streamerReferenceNumber}});
    const std::int32_t type = variants.linePreplotType(first.preplotLineReferenceNumber);
    first.preplotPointNumber.setDataType(variants.preplotRecordPointNumberDataType(type), 0);
    CrsAxes a, b;
    // The lambda maps a slot number to the CRS of this preplot type, so the shared axis lookup can
    // fill a and b without knowing where the CRS numbers are stored.
    lookupAxes(variants, [&](std::int32_t c) { return variants.preplotRecordTypeCRS(type, c); }, a, b);
    checkStreamerReceivers(entities, refs, variants, type, a, b, 8, [&](const auto& e) {
        // Asked per entry, as entries may name different streamers. A record type of 0 means that
        // no receiver group definition has linked the streamer to a type, and its group numbers
        // are then read as plain numbers.
        const std::int32_t recordType = refs.streamerRecordType(e.streamerReferenceNumber);
        return recordType != 0 ? variants.receiverRecordGroupNumberDataType(recordType) : std::int32_t(DT_FLOAT);
    });
}

PX_REFS_STEP(registerRefs, P1, P1_PositionRecord, registerPositions, false)

PX_REFS_STEP(registerRefs, S1, P1_FiredEnergySourcePositionRecord, registerPositions, true)

void registerRefs_R1(std::span<P1_ReceiverPositionRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    auto& first = entities.front();
    const std::int32_t type = first.recordTypeNumber;
    // The object, its name and the record type are checked once, on the first entry, which speaks
    // for all receivers in the span.
    refs.checkRefDefined(OBJREF, first.objectReferenceNumber, true);
    refs.checkNameRefDefined(OBJNAME, first.objectShortName, true);
    refs.checkRefDefined(P1RXTYPEREF, type, true);
    refs.checkObjectName(first.objectReferenceNumber, first.objectShortName, true);
    for (std::size_t c = 0; c < 3; ++c) {
        const std::int32_t crs = variants.receiverRecordTypeCRS(type, static_cast<std::int32_t>(c) + 1);
        // Without a CRS the default axes and a null types pointer are passed, so the block is
        // checked but not typed, just as for position records.
        const CrsAxes axes = isCrsNumber(crs) ? lookupCrsAxes(variants, crs) : CrsAxes{};
        typeCrsBlock(refs, first, c, axes.dimensions, isCrsNumber(crs) ? axes.types : nullptr);
    }
    const std::int32_t pointType = variants.receiverPointNumberDataType(type);
    const std::int32_t timeType = variants.trsDataType(variants.receiverRecordTypeTRS(type));
    const std::int32_t groupType = variants.receiverRecordGroupNumberDataType(type);
    const std::int32_t units[2] = {variants.receiverQualityLinearUnit(type),
                                   variants.receiverQualityAngleUnit(type)};
    // Declared outside the loop, unlike in registerPositions: the units are fixed by the first
    // entry's type, so one lookup per unit serves all receivers. If 100 receivers give a
    // semi-major axis, the linear unit is resolved once.
    std::optional<std::int32_t> ellipseTypes[2];
    // The span holds the receivers of one record, so its size is the count to hold against the
    // maximum that H1200 set for this type.
    refs.checkReceiverCount(type, static_cast<std::int32_t>(entities.size()));
    for (auto& e : entities) {
        e.acquisitionPointNumber.setDataType(pointType, 0);
        e.preplotPointNumber.setDataType(pointType, 0);
        refs.typeTime(e.time, timeType, 8, kTimeName);
        e.receiverGroupNumber.setDataType(groupType, 0);
        typeErrorEllipse(variants, units, ellipseTypes, e);
        refs.decodeAdditionalFields(P1RXTYPEREF_QUALITY, e.recordTypeNumber, variants,
                                    e.additionalQualityMeasures.values);
        refs.decodeAdditionalFields(P1RXTYPEREF, e.recordTypeNumber, variants, e.additionalDataFields.values);
    }
}

PX_REFS_STEP(registerRefs, X10, P1_ReceiverRelationRecord, registerRelations)

PX_REFS_ENTITY(checkRecord, X10, P1_ReceiverRelationRecord)
{
    for (std::size_t i = 0; i < e.sourceRefNumber.size(); ++i) {
        // Numbers and names are parallel lists that may differ in length. The guard keeps the
        // index in range: with three numbers and two names, the third number (i = 2) is checked
        // with kNoName.
        const std::string& name = i < e.sourceShortName.size() ? e.sourceShortName[i] : kNoName;
        refs.checkRefDefined(OBJREF, e.sourceRefNumber[i], true);
        refs.checkNameRefDefined(OBJNAME, name, true);
        refs.checkObjectName(e.sourceRefNumber[i], name, true);
    }
    checkReceiverType(refs, e);
    refs.checkObjectName(e.receiverTypeReferenceNumber, e.receiverTypeShortName, true);
}

PX_REFS_STEP(registerRefs, X11, P1_SourceRelationRecord, registerRelations)

PX_REFS_ENTITY(checkRecord, X11, P1_SourceRelationRecord)
{
    checkReceiverType(refs, e);
    // The source is a single number and name here, so no loop is needed. Each check can report on
    // its own, and reordering the calls would reorder the messages.
    refs.checkObjectName(e.sourceRefNumber, e.sourceShortName, true);
    refs.checkRefDefined(OBJREF, e.sourceRefNumber, true);
    refs.checkNameRefDefined(OBJNAME, e.sourceShortName, true);
    refs.checkObjectName(e.receiverTypeReferenceNumber, e.receiverTypeShortName, true);
}

}  // namespace Domain
