#pragma once

// Steps shared by the registration and record checks of several record
// kinds (PxRecordRefs*.cpp only).

#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11Revision.h"
#include "px/values/Variant.h"


#include <cmath>
#include <cstdint>
#include <string>
#include <span>
#include <vector>

// Defines operation_record (registerRefs_H2021, ...; PxRecordRefs.h) as a
// shared step called on the record's entities:
// step(entities, refs, variants, arguments...).
#define PX_REFS_STEP(operation, record, Entity, step, ...)                                      \
    void operation##_##record(std::span<Px11::Entity> entities, PxRecordsRefData& refs,         \
                              PxRecordsVariantData& variants)                                   \
    {                                                                                           \
        step(entities, refs, variants __VA_OPT__(, ) __VA_ARGS__);                              \
    }

// Defines operation_record as the body that follows, run on each entity e
// in turn with refs and variants: PX_REFS_ENTITY(registerRefs, H2001,
// P2_AcquisitionLineDetails) { refs.defineRef(ACQREF, ...); }
#define PX_REFS_ENTITY(operation, record, Entity)                                                         \
    static void operation##_##record##_entity(Px11::Entity& e, PxRecordsRefData& refs,                    \
                                              PxRecordsVariantData& variants);                            \
    void operation##_##record(std::span<Px11::Entity> entities, PxRecordsRefData& refs,                   \
                              PxRecordsVariantData& variants)                                             \
    {                                                                                                     \
        for (auto& e : entities)                                                                          \
            operation##_##record##_entity(e, refs, variants);                                             \
    }                                                                                                     \
    static void operation##_##record##_entity(Px11::Entity& e, [[maybe_unused]] PxRecordsRefData& refs,  \
                                              [[maybe_unused]] PxRecordsVariantData& variants)

// Defines operation_record as one call of the reference registry on one
// field of each entity: refs.call(refType, e.field, true) (defineRef,
// checkRefDefined, checkRefListDefined).
#define PX_REFS_EACH(operation, record, Entity, call, refType, field) \
    PX_REFS_ENTITY(operation, record, Entity) { refs.call(refType, e.field, true); }

namespace Domain {

// An integer field holds a value.
inline bool given(std::int32_t value)
{
    return value != PxRecordsRefData::BLANK;
}

// A variant field is set and not empty.
inline bool given(const Px11::Variant& value)
{
    return value.isSet() && !value.getText().empty();
}

// The names of the time fields of several kinds in messages.
inline const std::string kTimeName = "Time";
inline const std::string kTimeOfObservation = "Time of Observation";
inline const std::string kTimeOfReceipt = "Time of Receipt";

// The dimensions and axis data types of one CRS of a record.
struct CrsAxes {
    std::int32_t dimensions = 0;
    std::int32_t types[3] = {0, 0, 0};

    void type(Px11::Variant& c1, Px11::Variant& c2, Px11::Variant& c3) const
    {
        c1.setDataType(types[0], 0);
        c2.setDataType(types[1], 0);
        c3.setDataType(types[2], 0);
    }
};

// The dimensions and axis data types of CRSs A and B, crsOf(1) and
// crsOf(2): the CRSs looked up in that order, then the dimensions of A and
// of B, then the axes of A and of B, in the order of their lookup messages.
template <class CrsOf>
void lookupAxes(PxRecordsVariantData& variants, CrsOf crsOf, CrsAxes& a, CrsAxes& b)
{
    const std::int32_t crsA = crsOf(1);
    const std::int32_t crsB = crsOf(2);
    if (variants.knownCrsAxes(crsA, a.dimensions, a.types) && variants.knownCrsAxes(crsB, b.dimensions, b.types))
        return;
    a.dimensions = variants.crsDimensions(crsA);
    b.dimensions = variants.crsDimensions(crsB);
    for (std::int32_t i = 0; i < 3; ++i)
        a.types[i] = variants.coordinateDataType(crsA, i + 1);
    for (std::int32_t i = 0; i < 3; ++i)
        b.types[i] = variants.coordinateDataType(crsB, i + 1);
}

// The dimensions and axis data types of one CRS, in the order of their
// lookup messages.
inline CrsAxes lookupCrsAxes(PxRecordsVariantData& variants, std::int32_t crs)
{
    CrsAxes axes;
    if (variants.knownCrsAxes(crs, axes.dimensions, axes.types))
        return axes;
    axes.dimensions = variants.crsDimensions(crs);
    for (std::int32_t i = 0; i < 3; ++i)
        axes.types[i] = variants.coordinateDataType(crs, i + 1);
    return axes;
}

// The names of a coordinate triple in messages: of a record's one CRS, and
// of its CRSs A, B and C.
using CoordinateNames = std::string[3];
inline const CoordinateNames kCoordinateNames = {"Coordinate 1", "Coordinate 2", "Coordinate 3"};
inline const CoordinateNames kCrsCoordinateNames[3] = {
    {"CRS A Coordinate 1", "CRS A Coordinate 2", "CRS A Coordinate 3"},
    {"CRS B Coordinate 1", "CRS B Coordinate 2", "CRS B Coordinate 3"},
    {"CRS C Coordinate 1", "CRS C Coordinate 2", "CRS C Coordinate 3"},
};

// A coordinate triple checked against its CRS's dimensions; firstField is
// the field number of the first.
inline void checkTriple(PxRecordsRefData& refs, std::int32_t dimensions, const Px11::Variant& c1,
                        const Px11::Variant& c2, const Px11::Variant& c3, std::int32_t firstField,
                        const CoordinateNames& names)
{
    refs.checkCRSCoordinates(dimensions, c1, firstField, names[0], c2, firstField + 1, names[1], c3, firstField + 2,
                             names[2]);
}

// "Coordinate 1" to "Coordinate 3" of an entity, typed by the CRS's axes
// and checked against its dimensions; firstField is that of "Coordinate 1".
template <class Entity>
void typeAndCheckCoordinates(Entity& e, const CrsAxes& axes, PxRecordsRefData& refs, std::int32_t firstField)
{
    axes.type(e.coordinate1, e.coordinate2, e.coordinate3);
    checkTriple(refs, axes.dimensions, e.coordinate1, e.coordinate2, e.coordinate3, firstField, kCoordinateNames);
}

// "CRS A Coordinate 1" to "CRS B Coordinate 3" of an entity typed by the
// axes of CRSs A and B and checked against their dimensions, B's fields
// after A's from firstField on; checkB false leaves B unchecked.
template <class Entity>
void typeAndCheckCrsAB(Entity& e, const CrsAxes& a, const CrsAxes& b, PxRecordsRefData& refs,
                       std::int32_t firstField, bool checkB = true)
{
    a.type(e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3);
    b.type(e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3);
    checkTriple(refs, a.dimensions, e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3, firstField,
                kCrsCoordinateNames[0]);
    if (checkB)
        checkTriple(refs, b.dimensions, e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3, firstField + 3,
                    kCrsCoordinateNames[1]);
}

// The number of a variant truncated toward zero; the blank integer when the
// field is empty or holds no number (so that a reference check reports it
// as blank; an empty Integer reads as 0). Values beyond 32 bits are held at
// its ends.
inline std::int32_t variantInteger(const Px11::Variant& value)
{
    const double v = value.getValue();
    if (value.getText().empty() || v == Px11::Variant::NONE || std::isnan(v))
        return PxRecordsRefData::BLANK;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483647.0)
        return -2147483647;
    return static_cast<std::int32_t>(std::trunc(v));
}

// "Attribute Value" typed by its unit: Text without a unit, else the unit's
// data type after the unit and its name are checked.
inline void typeAttributeValue(PxRecordsRefData& refs, PxRecordsVariantData& variants, std::int32_t units,
                               const std::string& unitName, std::int32_t nameField, Px11::Variant& value)
{
    std::int32_t dataType = Px11::DT_TEXT;
    if (units != 0 && units != PxRecordsRefData::BLANK) {
        refs.checkRefDefined(Px11::UNITREF, units, true);
        refs.checkRefName(Px11::UNITREF, units, unitName, nameField, "Attribute Unit Name", true);
        dataType = variants.unitDataType(units);
    }
    value.setDataType(dataType, 0);
    // The value comes just before its unit and the unit's name.
    refs.checkValueReads(value, nameField - 2, "Attribute Value");
}

// A header record's extension field definitions registered under its
// number, then their names compared with the code table of nameType.
inline void registerExtensionFields(PxRecordsRefData& refs, std::int32_t refType, std::int32_t number,
                                    std::int32_t count, const std::vector<Px11::REFDefinition>& definitions,
                                    std::int32_t nameType)
{
    refs.checkExtensionFieldDefinitions(refType, number, count, definitions);
    refs.checkExtensionFieldNames(nameType, count, definitions);
}

// Preplot type attributes (H1,4,0,1, H2,0,1,1): the unit is checked even
// when blank; codes from 1000 on are the user's, and from revision 2 on
// those below are the table's.
template <class Entity>
void registerPreplotTypeAttributes(std::span<Entity> entities, PxRecordsRefData& refs,
                                   PxRecordsVariantData& variants)
{
    const bool revision2 = isRevision20(refs.getRevision());
    for (auto& e : entities) {
        refs.checkRefDefined(Px11::PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
        refs.checkRefDefined(Px11::UNITREF, e.attributeUnits, true);
        refs.checkRefName(Px11::UNITREF, e.attributeUnits, e.attributeUnitName, 10, "Attribute Unit Name", true);
        if (revision2 && e.attributeReferenceNumber < 1000) {
            refs.checkCodeName(Px11::PPTYPEATTREF, e.attributeReferenceNumber, e.attributeName);
            refs.checkRefDefined(Px11::PPTYPEATTREF, e.attributeReferenceNumber, true);
        } else {
            refs.defineRefNumber(Px11::PPTYPEATTREF, e.attributeReferenceNumber);
        }
        e.attributeValue.setDataType(variants.unitDataType(e.attributeUnits), 0);
        refs.checkValueReads(e.attributeValue, 8, "Attribute Value");
    }
}

// Preplot additional data field definitions (H1,4,1,0, H2,0,1,2).
template <class Entity>
void registerPreplotAdditionalFields(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData&)
{
    for (auto& e : entities) {
        refs.checkRefDefined(Px11::PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
        refs.checkPreplotDataType(e.preplotDataType);
        refs.checkExtensionFieldDefinitions(Px11::PREPLOTTYPEEXT, e.preplotTypeReferenceNumber,
                                            e.numberOfRecordExtensionFieldsRecordedPerPreplotRecord,
                                            e.recordExtensionFieldDefinition);
    }
}

// A preplot line's record of one segment (N1,1, H2,0,2,1 to H2,0,2,4): the
// line it names, of its first entity, defined; its segment registered.
template <class Entity>
void registerPreplotLine(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData&)
{
    if (entities.empty())
        return;
    refs.checkRefDefined(Px11::PREPLOTREF, entities.front().preplotLineReferenceNumber, true);
    refs.defineRefNumber(Px11::PPSEGREF, entities.front().segmentNumber);
}

// The objects a receiver group section names (H1,2,2,0, H2,2,2,0).
template <class Entity>
void checkReceiverGroupObjects(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData&)
{
    for (const auto& e : entities) {
        refs.checkRefsDefined({{Px11::OBJREF, e.streamerReferenceNumber}, {Px11::OBJREF, e.receiverTypeReferenceNumber},
                               {Px11::OBJREF_RX, e.receiverTypeReferenceNumber}});
    }
}

// A code-table attribute (H1,0,2,0, HC,2,2,1): its code defined and named
// as the table has it, its value typed by its unit (name at unitNameField).
template <class Entity>
void registerTableAttributes(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                             std::int32_t table, std::int32_t unitNameField)
{
    for (auto& e : entities) {
        refs.checkRefDefined(table, e.attributeReferenceNumber, true);
        refs.checkCodeName(table, e.attributeReferenceNumber, e.attributeName);
        typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, unitNameField, e.attributeValue);
    }
}

// A perimeter definition (H1,5,0,0, H6,2,0,0): its number defined with its
// CRSs A and B, its type's name compared with the code table when typeNamed
// (P6/11), the extension fields' names with the code table of nameType.
template <class Entity>
void registerPerimeterDefinitions(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                                  std::int32_t nameType, bool typeNamed)
{
    for (auto& e : entities) {
        refs.defineRef(Px11::PERIMREF, e.perimeterNumber, true);
        refs.checkRefsDefined({{Px11::CRSREF, e.crsANumber}, {Px11::CRSREF, e.crsBNumber}});
        if (typeNamed)
            refs.checkCodeName(Px11::PERIMETERTYPE, e.perimeterType, e.perimeterTypeDescription);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 1, e.crsANumber);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 2, e.crsBNumber);
        registerExtensionFields(refs, Px11::PERIMREF, e.perimeterNumber,
                                e.numberOfRecordExtensionFieldsRecordedPerPositionRecord,
                                e.recordExtensionFieldDefinition, nameType);
    }
}

// Positions in CRSs A and B of one key (M1, B6, M6): the CRSs the key
// gives (crsOf) looked up once from the first entity's, then every entity
// typed, checked and decoded; firstField is that of "CRS A Coordinate 1".
// Inlined, so that crsOf is called directly.
template <class Entity>
[[gnu::always_inline]] inline void registerTwoCrsPositions(
    std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants, std::int32_t refType,
    std::int32_t Entity::*key, std::int32_t (PxRecordsVariantData::*crsOf)(std::int32_t, std::int32_t),
    std::int32_t firstField)
{
    if (entities.empty())
        return;
    const std::int32_t first = entities.front().*key;
    refs.checkRefDefined(refType, first, true);
    CrsAxes a, b;
    lookupAxes(variants, [&](std::int32_t c) { return (variants.*crsOf)(first, c); }, a, b);
    for (auto& e : entities) {
        typeAndCheckCrsAB(e, a, b, refs, firstField);
        refs.decodeAdditionalFields(refType, e.*key, variants, e.recordExtensionFields.values);
    }
}

// The receivers of a streamer-mounted preplot line (N1,6, H2,0,2,6), each
// group number typed by groupType(e) and defined: the first holds CRS A
// from firstField and CRS B after it, each further one CRS A only, 6 fields
// on from the one before; extension fields decoded by the preplot type.
template <class Entity, class GroupType>
void checkStreamerReceivers(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                            std::int32_t type, const CrsAxes& a, const CrsAxes& b, std::int32_t firstField,
                            GroupType groupType)
{
    std::int32_t field = firstField;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        auto& e = entities[i];
        e.receiverGroupNumber.setDataType(groupType(e), 0);
        refs.checkRefDefined(Px11::GROUPREF, variantInteger(e.receiverGroupNumber), true);
        typeAndCheckCrsAB(e, a, b, refs, field, i == 0);
        refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
        field += i == 0 ? 9 : 6;
    }
}

// GNSS receiver raw data (H2,6,5,1 in the header, T2,6,5,1 as data).
template <class Entity>
void registerGNSSRawData(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        refs.checkRefsDefined({{Px11::SATSYSREF, e.satSystemReferenceNumber}, {Px11::RXREF, e.receiverNumber},
                               {Px11::GNSSOBSID, e.rawDataReference}});
        refs.typeTime(e.timeOfReceipt, variants.trsDataType(variants.gnssTRS(e.satSystemReferenceNumber)), 8,
                      kTimeOfReceipt);
    }
}

// Correction source raw data (H2,6,6,2 in the header, T2,6,6,2 as data).
template <class Entity>
void registerCorrectionSourceRawData(std::span<Entity> entities, PxRecordsRefData& refs,
                                     PxRecordsVariantData& variants)
{
    for (auto& e : entities) {
        const std::int32_t source = e.correctionSourceIdentifier;
        refs.checkRefsDefined({{Px11::CSREF, source}, {Px11::CSRAWDATAREF, e.correctionSourceRawDataReference}});
        refs.typeTime(e.timeOfReceipt, variants.trsDataType(variants.correctionSourceTRS(source)), 7, kTimeOfReceipt);
    }
}

}  // namespace Domain
