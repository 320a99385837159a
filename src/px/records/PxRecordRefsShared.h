#pragma once

// Steps shared by the registration and record checks of several record
// kinds (PxRecordRefs*.cpp only).

#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Variant.h"

#include "project/DomainValueTypes.h"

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

// Dimensions of A, of B, then the axes of A and of B, in the order of their
// lookup messages.
inline void lookupAxes(PxRecordsVariantData& variants, std::int32_t crsA, std::int32_t crsB, CrsAxes& a, CrsAxes& b)
{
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

// "Coordinate 1" to "Coordinate 3" of an entity, typed by the CRS's axes
// and checked against its dimensions; firstField is that of "Coordinate 1".
template <class Entity>
void typeAndCheckCoordinates(Entity& e, const CrsAxes& axes, PxRecordsRefData& refs, std::int32_t firstField)
{
    static const std::string names[3] = {"Coordinate 1", "Coordinate 2", "Coordinate 3"};
    axes.type(e.coordinate1, e.coordinate2, e.coordinate3);
    refs.checkCRSCoordinates(axes.dimensions, e.coordinate1, firstField, names[0], e.coordinate2, firstField + 1,
                             names[1], e.coordinate3, firstField + 2, names[2]);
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
    static const std::string unitName = "Attribute Unit Name";
    const bool revision2 = isNotZeroOrOne(refs.getRevision());
    for (auto& e : entities) {
        refs.checkRefDefined(Px11::PREPLOTTYPEREF, e.preplotTypeReferenceNumber, true);
        refs.checkRefDefined(Px11::UNITREF, e.attributeUnits, true);
        refs.checkRefName(Px11::UNITREF, e.attributeUnits, e.attributeUnitName, 10, unitName, true);
        if (revision2 && e.attributeReferenceNumber < 1000) {
            refs.checkCodeName(Px11::PPTYPEATTREF, e.attributeReferenceNumber, e.attributeName);
            refs.checkRefDefined(Px11::PPTYPEATTREF, e.attributeReferenceNumber, true);
        } else {
            refs.defineRefNumber(Px11::PPTYPEATTREF, e.attributeReferenceNumber);
        }
        e.attributeValue.setDataType(variants.unitDataType(e.attributeUnits), 0);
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
        refs.checkRefDefined(Px11::OBJREF, e.streamerReferenceNumber, true);
        refs.checkRefDefined(Px11::OBJREF, e.receiverTypeReferenceNumber, true);
        refs.checkRefDefined(Px11::OBJREF_RX, e.receiverTypeReferenceNumber, true);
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
        refs.checkRefDefined(Px11::CRSREF, e.crsANumber, true);
        refs.checkRefDefined(Px11::CRSREF, e.crsBNumber, true);
        if (typeNamed)
            refs.checkCodeName(Px11::PERIMETERTYPE, e.perimeterType, e.perimeterTypeDescription);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 1, e.crsANumber);
        variants.setSurveyPerimeterCRS(e.perimeterNumber, 2, e.crsBNumber);
        registerExtensionFields(refs, Px11::PERIMREF, e.perimeterNumber,
                                e.numberOfRecordExtensionFieldsRecordedPerPositionRecord,
                                e.recordExtensionFieldDefinition, nameType);
    }
}

// Positions in CRSs A and B of one key (M1, B6, M6): the CRSs looked up
// once from the first entity's key, then every entity typed, checked and
// decoded; firstField is that of "CRS A Coordinate 1".
template <class Entity, class Key, class Lookup>
void registerTwoCrsPositions(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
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

// GNSS receiver raw data (H2,6,5,1 in the header, T2,6,5,1 as data).
template <class Entity>
void registerGNSSRawData(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    static const std::string time = "Time of Receipt";
    for (auto& e : entities) {
        refs.checkRefDefined(Px11::SATSYSREF, e.satSystemReferenceNumber, true);
        refs.checkRefDefined(Px11::RXREF, e.receiverNumber, true);
        refs.checkRefDefined(Px11::GNSSOBSID, e.rawDataReference, true);
        refs.typeTime(e.timeOfReceipt, variants.trsDataType(variants.gnssTRS(e.satSystemReferenceNumber)), 8, time);
    }
}

// Correction source raw data (H2,6,6,2 in the header, T2,6,6,2 as data).
template <class Entity>
void registerCorrectionSourceRawData(std::span<Entity> entities, PxRecordsRefData& refs,
                                     PxRecordsVariantData& variants)
{
    static const std::string time = "Time of Receipt";
    for (auto& e : entities) {
        refs.checkRefDefined(Px11::CSREF, e.correctionSourceIdentifier, true);
        refs.checkRefDefined(Px11::CSRAWDATAREF, e.correctionSourceRawDataReference, true);
        refs.typeTime(e.timeOfReceipt,
                      variants.trsDataType(variants.correctionSourceTRS(e.correctionSourceIdentifier)), 7, time);
    }
}

}  // namespace Domain
