// The record checks of the preplot position records of P1/11 (N1,1 to N1,4)
// and P2/11 (H2,0,2,1 to H2,0,2,4, H2,0,2,6): coordinates typed by the CRS
// axes the header declares, checked against the CRS dimensions, and the
// extension fields decoded by the line's preplot type.

#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/header/Px11FieldNumbers.h"
#include "px/records/PxCheckAhead.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <iterator>
#include <string>

namespace Domain {

using Px11::Variant;

namespace {

using Names = std::string[3];

const Names kCrsA = {"CRS A Coordinate 1", "CRS A Coordinate 2", "CRS A Coordinate 3"};
const Names kCrsB = {"CRS B Coordinate 1", "CRS B Coordinate 2", "CRS B Coordinate 3"};
const Names kStartA = {"Start Point CRS A Coordinate 1", "Start Point CRS A Coordinate 2",
                       "Start Point CRS A Coordinate 3"};
const Names kStartB = {"Start Point CRS B Coordinate 1", "Start Point CRS B Coordinate 2",
                       "Start Point CRS B Coordinate 3"};
const Names kEndA = {"End Point CRS A Coordinate 1", "End Point CRS A Coordinate 2", "End Point CRS A Coordinate 3"};
const Names kEndB = {"End Point CRS B Coordinate 1", "End Point CRS B Coordinate 2", "End Point CRS B Coordinate 3"};
const Names kCentreA = {"Centre Point CRS A Coordinate 1", "Centre Point CRS A Coordinate 2",
                        "Centre Point CRS A Coordinate 3"};

template <class Refs>
void checkTriple(Refs& refs, const CrsAxes& axes, const Variant& c1, const Variant& c2, const Variant& c3,
                 std::int32_t firstField, const Names& names)
{
    refs.checkCRSCoordinates(axes.dimensions, c1, firstField, names[0], c2, firstField + 1, names[1], c3,
                             firstField + 2, names[2]);
}

// The CRSs in order A, B before their dimensions and axes.
void lookupPreplotTypeAxes(PxRecordsVariantData& variants, std::int32_t type, CrsAxes& a, CrsAxes& b)
{
    const std::int32_t crsA = variants.preplotRecordTypeCRS(type, 1);
    const std::int32_t crsB = variants.preplotRecordTypeCRS(type, 2);
    lookupAxes(variants, crsA, crsB, a, b);
}

// The axes of CRSs A and B of a line as the registry knows them.
inline void knownAxes(const PxRecordsVariantData::PreplotLineAxes& known, CrsAxes& a, CrsAxes& b)
{
    CrsAxes* axes[2] = {&a, &b};
    for (std::size_t c = 0; c < 2; ++c) {
        axes[c]->dimensions = known.dimensions[c];
        std::copy(std::begin(known.types[c]), std::end(known.types[c]), axes[c]->types);
    }
}

// The preplot type of a line and the axes of its CRSs A and B, looked up
// in that order; answered at once while the registry knows them all.
inline std::int32_t lookupPreplotLineAxes(PxRecordsVariantData& variants, std::int32_t line, CrsAxes& a, CrsAxes& b)
{
    PxRecordsVariantData::PreplotLineAxes known;
    if (variants.knownPreplotLineAxes(line, known)) {
        knownAxes(known, a, b);
        return known.type;
    }
    const std::int32_t type = variants.linePreplotType(line);
    lookupPreplotTypeAxes(variants, type, a, b);
    return type;
}

void lookupPreplotAxes(PxRecordsVariantData& variants, CrsAxes& a, CrsAxes& b)
{
    const std::int32_t crsA = variants.preplotCRS(1);
    const std::int32_t crsB = variants.preplotCRS(2);
    lookupAxes(variants, crsA, crsB, a, b);
}

// The entries of a single-position record, each typed (typePoint first),
// checked and decoded in turn; the field numbers in messages are those of
// each entry's place in the repeating group. Refs is the registry, or what
// a check run ahead gives its findings to.
template <class Entry, class Refs, class TypePoint>
void checkPositionEntries(std::span<Entry> entities, Refs& refs, PxRecordsVariantData& variants, std::int32_t type,
                          const CrsAxes& a, const CrsAxes& b, TypePoint typePoint)
{
    using Fields = Px11::Px11FieldNumbers<Entry>;
    static_assert(Fields::crsACoordinate1 >= Fields::groupFirstField && Fields::groupSize > 0);
    std::int32_t field = Fields::crsACoordinate1;
    for (auto& e : entities) {
        typePoint(e);
        a.type(e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3);
        b.type(e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3);
        checkTriple(refs, a, e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3, field, kCrsA);
        checkTriple(refs, b, e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3, field + 3, kCrsB);
        refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
        field += Fields::groupSize;
    }
}

template <class Entity>
constexpr bool hasCentre = requires(Entity e) { e.centrePointCRSACoordinate1; };

// The point numbers, distances and angles of a segment record are typed by
// the caller between its start and end coordinates.
template <class Segment>
void typeSegmentStart(Segment& s, const CrsAxes& a, const CrsAxes& b)
{
    a.type(s.startPointCRSACoordinate1, s.startPointCRSACoordinate2, s.startPointCRSACoordinate3);
    b.type(s.startPointCRSBCoordinate1, s.startPointCRSBCoordinate2, s.startPointCRSBCoordinate3);
}

template <class Segment>
void typeSegmentEnd(Segment& s, const CrsAxes& a, const CrsAxes& b)
{
    a.type(s.endPointCRSACoordinate1, s.endPointCRSACoordinate2, s.endPointCRSACoordinate3);
    b.type(s.endPointCRSBCoordinate1, s.endPointCRSBCoordinate2, s.endPointCRSBCoordinate3);
    if constexpr (hasCentre<Segment>)
        a.type(s.centrePointCRSACoordinate1, s.centrePointCRSACoordinate2, s.centrePointCRSACoordinate3);
}

// firstField: the field number of "Start Point CRS A Coordinate 1".
template <class Segment, class Refs>
void checkSegment(Refs& refs, Segment& s, const CrsAxes& a, const CrsAxes& b, std::int32_t firstField)
{
    checkTriple(refs, a, s.startPointCRSACoordinate1, s.startPointCRSACoordinate2, s.startPointCRSACoordinate3,
                firstField, kStartA);
    checkTriple(refs, b, s.startPointCRSBCoordinate1, s.startPointCRSBCoordinate2, s.startPointCRSBCoordinate3,
                firstField + 3, kStartB);
    checkTriple(refs, a, s.endPointCRSACoordinate1, s.endPointCRSACoordinate2, s.endPointCRSACoordinate3,
                firstField + 7, kEndA);
    checkTriple(refs, b, s.endPointCRSBCoordinate1, s.endPointCRSBCoordinate2, s.endPointCRSBCoordinate3,
                firstField + 10, kEndB);
    if constexpr (hasCentre<Segment>)
        checkTriple(refs, a, s.centrePointCRSACoordinate1, s.centrePointCRSACoordinate2,
                    s.centrePointCRSACoordinate3, firstField + 13, kCentreA);
}

// The check of a P1/11 segment record, given the axes of its line's CRSs:
// the one check, whether run at the header's end or ahead.
template <class Segment, class Refs>
void checkP1Segment(std::span<Segment> entities, Refs& refs, const CrsAxes& a, const CrsAxes& b)
{
    if (entities.empty())
        return;
    Segment& s = entities.front();
    typeSegmentStart(s, a, b);
    typeSegmentEnd(s, a, b);
    checkSegment(refs, s, a, b, 9);
}

template <class Segment>
void checkP1Segment(std::span<Segment> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    CrsAxes a, b;
    lookupPreplotLineAxes(variants, entities.front().preplotLineReferenceNumber, a, b);
    checkP1Segment(entities, refs, a, b);
}

template <class Segment>
void checkP2Segment(std::span<Segment> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    Segment& s = entities.front();
    CrsAxes a, b;
    lookupPreplotAxes(variants, a, b);
    s.pointNumberIncrement.setDataType(variants.preplotNumberDataType(), 0);
    s.pointDistanceInterval.setDataType(variants.preplotDistanceDataType(), 0);
    s.startPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    typeSegmentStart(s, a, b);
    s.endPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    typeSegmentEnd(s, a, b);
    if constexpr (hasCentre<Segment>)
        s.angularDistance.setDataType(variants.preplotAngleDataType(), 0);
    if constexpr (requires { s.radiusAdjustment; })
        s.radiusAdjustment.setDataType(Px11::DT_FLOAT, 0);
    checkSegment(refs, s, a, b, 11);
    const std::int32_t type = variants.linePreplotType(s.preplotLineReferenceNumber);
    refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, s.recordExtensionFields.values);
}

}  // namespace

namespace {

using N11 = Px11::P1_PreplotLine_SinglePositionRecord;

// The check of N1,1 records, given the preplot type of their line and the
// axes of its CRSs: the one check, whether run at the header's end or
// ahead.
template <class Refs>
void checkN11(std::span<N11> entities, Refs& refs, PxRecordsVariantData& variants, std::int32_t type,
              const CrsAxes& a, const CrsAxes& b)
{
    checkPositionEntries(entities, refs, variants, type, a, b, [](auto&) {});
}

// What a check run ahead gives its findings to: the first thing the
// registry would report (a coordinate that does not fit its CRS, extension
// fields to decode) makes it a check that found something.
struct FindingsAhead {
    bool found = false;
    bool checkCRSCoordinates(std::int32_t dimensions, const Variant& c1, std::int32_t, const std::string&,
                             const Variant& c2, std::int32_t, const std::string&, const Variant& c3, std::int32_t,
                             const std::string&)
    {
        const bool fits = PxRecordsRefData::coordinatesFitCRS(dimensions, c1, c2, c3);
        found = found || !fits;
        return fits;
    }
    bool decodeAdditionalFields(std::int32_t, std::int32_t, PxRecordsVariantData&, std::vector<Variant>& values)
    {
        found = found || !values.empty();
        return values.empty();
    }
};

}  // namespace

void checkRecord_N11(std::span<N11> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    CrsAxes a, b;
    const std::int32_t type = lookupPreplotLineAxes(variants, entities.front().preplotLineReferenceNumber, a, b);
    checkN11(entities, refs, variants, type, a, b);
}

namespace {

// The kind's check with the axes known at once and its findings kept.
template <class Entity>
void checkWithKnownAxes(std::span<Entity> entities, FindingsAhead& findings, PxRecordsVariantData& variants,
                        const PxRecordsVariantData::PreplotLineAxes& axes)
{
    CrsAxes a, b;
    knownAxes(axes, a, b);
    if constexpr (std::is_same_v<Entity, N11>)
        checkN11(entities, findings, variants, axes.type, a, b);
    else
        checkP1Segment(entities, findings, a, b);
}

}  // namespace

template <class Entity>
bool PxPreplotLineCheckAhead<Entity>::run(std::span<Entity> entities, PxRecordsVariantData& variants, Facts& facts,
                                          Typing& typing)
{
    constexpr auto& members = Px11::Px11CompactLayout<Entity>::variants;
    constexpr std::size_t count = members.size();
    if (entities.empty())
        return false;
    facts.line = entities.front().preplotLineReferenceNumber;
    if (!variants.knownPreplotLineAxes(facts.line, facts.axes))
        return false;
    // How each variant was before: those the check types are noted, the
    // others it is to leave as they were. Alike in every entity. A mark is
    // the data type's and the axis's bytes and the "as read" bit, in a word.
    using Mark = std::uint32_t;
    constexpr Mark CODES = 0xFFFF;
    constexpr Mark AS_READ = 0x10000;
    const auto markOf = [](const Variant& v) {
        return static_cast<Mark>(static_cast<std::uint8_t>(v.getDataType()))
             | static_cast<Mark>(static_cast<std::uint8_t>(v.getAxis())) << 8 | (v.isAsRead() ? AS_READ : 0);
    };
    std::array<Mark, count> before;
    for (std::size_t k = 0; k < count; ++k) {
        before[k] = markOf(entities.front().*members[k]);
        // A variant the check types must not be typed before it. One typed
        // once is seen (a second typing clears its mark); one typed more
        // often than that shows no change, whether the check types it again
        // or not: refused.
        if ((before[k] & CODES) != 0 && !(before[k] & AS_READ))
            return false;
    }
    for (std::size_t i = 1; i < entities.size(); ++i)
        for (std::size_t k = 0; k < count; ++k)
            if (markOf(entities[i].*members[k]) != before[k])
                return false;
    FindingsAhead findings;
    checkWithKnownAxes(entities, findings, variants, facts.axes);
    if (findings.found)
        return false;
    for (std::size_t k = 0; k < count; ++k) {
        const Mark now = markOf(entities.front().*members[k]);
        // Typed by the check once, as read (its text as it was), or left as
        // it was.
        const bool typedNow = (before[k] & CODES) == 0 && (now & CODES) != 0;
        if (typedNow ? !(now & AS_READ) : now != before[k])
            return false;
        for (std::size_t i = 1; i < entities.size(); ++i)
            if (markOf(entities[i].*members[k]) != now)
                return false;
        typing.typed[k] = typedNow;
        typing.dataType[k] = static_cast<std::int8_t>(typedNow ? now & 0xFF : 0);
        typing.axis[k] = static_cast<std::int8_t>(typedNow ? (now >> 8) & 0xFF : 0);
    }
    return true;
}

template struct PxPreplotLineCheckAhead<N11>;
template struct PxPreplotLineCheckAhead<Px11::P1_PreplotLine_StraightLineSegmentRecord>;
template struct PxPreplotLineCheckAhead<Px11::P1_PreplotLine_ArcSegmentRecord>;
template struct PxPreplotLineCheckAhead<Px11::P1_PreplotLine_SpiralSegmentRecord>;

void checkRecord_N12(std::span<Px11::P1_PreplotLine_StraightLineSegmentRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    checkP1Segment(entities, refs, variants);
}

void checkRecord_N13(std::span<Px11::P1_PreplotLine_ArcSegmentRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    checkP1Segment(entities, refs, variants);
}

void checkRecord_N14(std::span<Px11::P1_PreplotLine_SpiralSegmentRecord> entities, PxRecordsRefData& refs,
                     PxRecordsVariantData& variants)
{
    checkP1Segment(entities, refs, variants);
}

void checkRecord_H2021(std::span<Px11::P2_PreplotLine_SinglePositionRecord> entities, PxRecordsRefData& refs,
                       PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    const std::int32_t type = variants.linePreplotType(entities.front().preplotLineReferenceNumber);
    CrsAxes a, b;
    lookupPreplotAxes(variants, a, b);
    checkPositionEntries(entities, refs, variants, type, a, b, [&variants](auto& e) {
        e.preplotPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    });
}

void checkRecord_H2022(std::span<Px11::P2_PreplotLine_LineSegmentRecord> entities, PxRecordsRefData& refs,
                       PxRecordsVariantData& variants)
{
    checkP2Segment(entities, refs, variants);
}

void checkRecord_H2023(std::span<Px11::P2_PreplotLine_ArcSegmentRecord> entities, PxRecordsRefData& refs,
                       PxRecordsVariantData& variants)
{
    checkP2Segment(entities, refs, variants);
}

void checkRecord_H2024(std::span<Px11::P2_PreplotLine_SpiralSegmentRecord> entities, PxRecordsRefData& refs,
                       PxRecordsVariantData& variants)
{
    checkP2Segment(entities, refs, variants);
}

void checkRecord_H2026(std::span<Px11::P2_Receiver_StreamermountedPreplotLine_PointPositionRecord> entities,
                       PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    const std::int32_t type = variants.linePreplotType(entities.front().preplotLineReferenceNumber);
    entities.front().preplotPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    const std::int32_t groupType = variants.receiverGroupNumberDataType();
    CrsAxes a, b;
    lookupPreplotAxes(variants, a, b);
    // The first receiver holds CRS A in fields 10-12 and CRS B in 13-15;
    // each further one CRS A only, 6 fields on from the one before.
    std::int32_t field = 10;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        auto& e = entities[i];
        e.receiverGroupNumber.setDataType(groupType, 0);
        refs.checkRefDefined(Px11::GROUPREF, variantInteger(e.receiverGroupNumber), true);
        a.type(e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3);
        b.type(e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3);
        checkTriple(refs, a, e.crsACoordinate1, e.crsACoordinate2, e.crsACoordinate3, field, kCrsA);
        if (i == 0)
            checkTriple(refs, b, e.crsBCoordinate1, e.crsBCoordinate2, e.crsBCoordinate3, field + 3, kCrsB);
        refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
        field = i == 0 ? 19 : field + 6;
    }
}

}  // namespace Domain
