// The record checks of the preplot position records of P1/11 (N1,1 to N1,4)
// and P2/11 (H2,0,2,1 to H2,0,2,4, H2,0,2,6): coordinates typed by the CRS
// axes the header declares, checked against the CRS dimensions, and the
// extension fields decoded by the line's preplot type.

#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/header/Px11FieldNumbers.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/records/PxStoredChecks.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <limits>
#include <string>

namespace Domain {

using Px11::Variant;
using N11 = Px11::P1_PreplotLine_SinglePositionRecord;
using H2021 = Px11::P2_PreplotLine_SinglePositionRecord;

namespace {

const CoordinateNames kStartA = {"Start Point CRS A Coordinate 1", "Start Point CRS A Coordinate 2",
                                 "Start Point CRS A Coordinate 3"};
const CoordinateNames kStartB = {"Start Point CRS B Coordinate 1", "Start Point CRS B Coordinate 2",
                                 "Start Point CRS B Coordinate 3"};
const CoordinateNames kEndA = {"End Point CRS A Coordinate 1", "End Point CRS A Coordinate 2",
                               "End Point CRS A Coordinate 3"};
const CoordinateNames kEndB = {"End Point CRS B Coordinate 1", "End Point CRS B Coordinate 2",
                               "End Point CRS B Coordinate 3"};
const CoordinateNames kCentreA = {"Centre Point CRS A Coordinate 1", "Centre Point CRS A Coordinate 2",
                                  "Centre Point CRS A Coordinate 3"};

// A P2/11 line's CRSs A and B are the preplot CRSs whatever its type.
void lookupPreplotAxes(PxRecordsVariantData& variants, CrsAxes& a, CrsAxes& b)
{
    lookupAxes(variants, [&](std::int32_t c) { return variants.preplotCRS(c); }, a, b);
}

// The preplot type of a line and the axes of its CRSs A and B (a P1/11
// line's those of its type), looked up in that order (the CRSs before
// their dimensions and axes); answered at once while the registry knows
// them all.
template <bool P2>
std::int32_t lookupPreplotLineAxes(PxRecordsVariantData& variants, std::int32_t line, CrsAxes& a, CrsAxes& b)
{
    PxRecordsVariantData::PreplotLineAxes known;
    if (P2 ? variants.knownP2PreplotLineAxes(line, known) : variants.knownPreplotLineAxes(line, known)) {
        a = {known.dimensions[0], {known.types[0][0], known.types[0][1], known.types[0][2]}};
        b = {known.dimensions[1], {known.types[1][0], known.types[1][1], known.types[1][2]}};
        return known.type;
    }
    const std::int32_t type = variants.linePreplotType(line);
    if (P2)
        lookupPreplotAxes(variants, a, b);
    else
        lookupAxes(variants, [&](std::int32_t c) { return variants.preplotRecordTypeCRS(type, c); }, a, b);
    return type;
}

// The check of a single-position record (N1,1, H2,0,2,1): each entry
// typed (an H2,0,2,1 entry's point number first), checked and decoded in
// turn; the field numbers in messages are those of each entry's place in
// the repeating group.
template <class Entry>
void checkSinglePositions(std::span<Entry> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    using Fields = Px11::Px11FieldNumbers<Entry>;
    static_assert(Fields::crsACoordinate1 >= Fields::groupFirstField && Fields::groupSize > 0);
    constexpr bool p2 = std::is_same_v<Entry, H2021>;
    if (entities.empty())
        return;
    CrsAxes a, b;
    const std::int32_t type = lookupPreplotLineAxes<p2>(variants, entities.front().preplotLineReferenceNumber, a, b);
    std::int32_t field = Fields::crsACoordinate1;
    for (auto& e : entities) {
        if constexpr (p2)
            e.preplotPointNumber.setDataType(variants.preplotNumberDataType(), 0);
        typeAndCheckCrsAB(e, a, b, refs, field);
        refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, e.recordExtensionFields.values);
        field += Fields::groupSize;
    }
}

template <class Entity>
constexpr bool hasCentre = requires(Entity e) { e.centrePointCRSACoordinate1; };

// The coordinates of a segment record typed by the axes of CRSs A and B
// and checked against their dimensions; firstField: the field number of
// "Start Point CRS A Coordinate 1".
template <class Segment>
void typeAndCheckSegment(PxRecordsRefData& refs, Segment& s, const CrsAxes& a, const CrsAxes& b,
                         std::int32_t firstField)
{
    const auto triple = [&](const CrsAxes& axes, Variant& c1, Variant& c2, Variant& c3, std::int32_t offset,
                            const CoordinateNames& names) {
        axes.type(c1, c2, c3);
        checkTriple(refs, axes.dimensions, c1, c2, c3, firstField + offset, names);
    };
    triple(a, s.startPointCRSACoordinate1, s.startPointCRSACoordinate2, s.startPointCRSACoordinate3, 0, kStartA);
    triple(b, s.startPointCRSBCoordinate1, s.startPointCRSBCoordinate2, s.startPointCRSBCoordinate3, 3, kStartB);
    triple(a, s.endPointCRSACoordinate1, s.endPointCRSACoordinate2, s.endPointCRSACoordinate3, 7, kEndA);
    triple(b, s.endPointCRSBCoordinate1, s.endPointCRSBCoordinate2, s.endPointCRSBCoordinate3, 10, kEndB);
    if constexpr (hasCentre<Segment>)
        triple(a, s.centrePointCRSACoordinate1, s.centrePointCRSACoordinate2, s.centrePointCRSACoordinate3, 13,
               kCentreA);
}

// The check of a P1/11 segment record: its coordinates typed by the axes
// of its line's CRSs and checked against their dimensions.
template <class Segment>
void checkP1Segment(std::span<Segment> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    if (entities.empty())
        return;
    CrsAxes a, b;
    lookupPreplotLineAxes<false>(variants, entities.front().preplotLineReferenceNumber, a, b);
    typeAndCheckSegment(refs, entities.front(), a, b, 9);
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
    s.endPointNumber.setDataType(variants.preplotNumberDataType(), 0);
    if constexpr (hasCentre<Segment>)
        s.angularDistance.setDataType(variants.preplotAngleDataType(), 0);
    if constexpr (requires { s.radiusAdjustment; })
        s.radiusAdjustment.setDataType(Px11::DT_FLOAT, 0);
    typeAndCheckSegment(refs, s, a, b, 11);
    const std::int32_t type = variants.linePreplotType(s.preplotLineReferenceNumber);
    refs.decodeAdditionalFields(Px11::PREPLOTTYPEREF, type, variants, s.recordExtensionFields.values);
}

// A coordinate triple of a preplot line record: its variants' places in
// the compact layout, and its CRS (0 for A, 1 for B).
struct StoredTriple {
    std::array<std::size_t, 3> places{};
    std::size_t crs = 0;
};

template <class Entity, auto M1, auto M2, auto M3>
constexpr StoredTriple storedTriple(std::size_t crs)
{
    using List = Px11::Px11CompactList<Entity>;
    return {{List::template variantPlace<M1>(), List::template variantPlace<M2>(), List::template variantPlace<M3>()},
            crs};
}

// The single-position kinds, whose check types and checks every entry of
// a record and decodes its extension values.
template <class Entity>
constexpr bool SINGLE_POSITION = std::is_same_v<Entity, N11> || std::is_same_v<Entity, H2021>;

// The triples the kind's check types and checks, in its order.
template <class Entity>
constexpr auto storedTriples()
{
    using E = Entity;
    if constexpr (SINGLE_POSITION<E>) {
        return std::array{storedTriple<E, &E::crsACoordinate1, &E::crsACoordinate2, &E::crsACoordinate3>(0),
                          storedTriple<E, &E::crsBCoordinate1, &E::crsBCoordinate2, &E::crsBCoordinate3>(1)};
    } else {
        constexpr std::array ends{
            storedTriple<E, &E::startPointCRSACoordinate1, &E::startPointCRSACoordinate2,
                         &E::startPointCRSACoordinate3>(0),
            storedTriple<E, &E::startPointCRSBCoordinate1, &E::startPointCRSBCoordinate2,
                         &E::startPointCRSBCoordinate3>(1),
            storedTriple<E, &E::endPointCRSACoordinate1, &E::endPointCRSACoordinate2, &E::endPointCRSACoordinate3>(0),
            storedTriple<E, &E::endPointCRSBCoordinate1, &E::endPointCRSBCoordinate2,
                         &E::endPointCRSBCoordinate3>(1)};
        if constexpr (hasCentre<E>) {
            return std::array{ends[0], ends[1], ends[2], ends[3],
                              storedTriple<E, &E::centrePointCRSACoordinate1, &E::centrePointCRSACoordinate2,
                                           &E::centrePointCRSACoordinate3>(0)};
        } else {
            return ends;
        }
    }
}

// What a CRS's dimensions ask of a coordinate triple (coordinatesFitCRS), as
// bits of its places: not set (unset), given with a value (present).
struct CoordinateNeeds {
    std::uint32_t unset = 0;
    std::uint32_t present = 0;
};

// Of each triple, what dimensions 0 to 3 ask of it.
template <std::size_t N>
constexpr std::array<std::array<CoordinateNeeds, 4>, N> coordinateNeeds(const std::array<StoredTriple, N>& triples)
{
    std::array<std::array<CoordinateNeeds, 4>, N> needs{};
    for (std::size_t t = 0; t < N; ++t) {
        std::array<std::uint32_t, 3> bit{};
        for (std::size_t i = 0; i < 3; ++i)
            bit[i] = std::uint32_t{1} << triples[t].places[i];
        needs[t][0] = {bit[0] | bit[1] | bit[2], 0};
        needs[t][1] = {bit[0] | bit[1], bit[2]};
        needs[t][2] = {bit[2], bit[0] | bit[1]};
        needs[t][3] = {0, bit[0] | bit[1] | bit[2]};
    }
    return needs;
}

// Above every count a form holds: no extension values are typed in place.
constexpr std::size_t NO_VALUES_TYPED = std::numeric_limits<std::size_t>::max();

// The codes of the record extension values of the preplot type's records
// into codes (after the variants'); their count, or NO_VALUES_TYPED when a
// definition is not valid or its unit's data type is not known, which the
// record's own check reports or leaves untyped.
template <class Entity>
std::size_t typeExtensionInPlace(const PxRecordsRefData& refs, PxRecordsVariantData& variants, std::int32_t type,
                                 typename Px11::Px11CompactList<Entity>::Typing& codes)
{
    using List = Px11::Px11CompactList<Entity>;
    const std::vector<Px11::REFDefinition>* definitions = refs.extensionFieldDefinitions(Px11::PREPLOTTYPEREF, type);
    if (!definitions || definitions->empty() || definitions->size() > List::TYPED_PLACES - List::FIRST_EXTENSION_PLACE)
        return NO_VALUES_TYPED;
    for (std::size_t i = 0; i < definitions->size(); ++i) {
        const Px11::REFDefinition& d = (*definitions)[i];
        const std::int32_t dataType = d.unitRef >= 1 ? variants.knownUnitDataType(d.unitRef) : Px11::DT_TEXT;
        if (!d.isSet || dataType == 0)
            return NO_VALUES_TYPED;
        codes.type(List::FIRST_EXTENSION_PLACE + i, Variant::codeByte(dataType));
    }
    return definitions->size();
}

// What a preplot line record's check types its variants by, as the
// registry knows it without a lookup (false when a lookup is to be made):
// the line's preplot type and the axes of its CRSs A and B (a P1/11 line's
// those of its type; a P2/11 line's the preplot CRSs), and the data type of
// an H2,0,2,1 entry's point number (0: not typed).
template <class Entity>
bool knownLineTyping(PxRecordsVariantData& variants, std::int32_t line, PxRecordsVariantData::PreplotLineAxes& known,
                     std::int32_t& pointType)
{
    if constexpr (std::is_same_v<Entity, H2021>) {
        pointType = variants.knownPreplotNumberDataType();
        return pointType != 0 && variants.knownP2PreplotLineAxes(line, known);
    } else {
        pointType = 0;
        return variants.knownPreplotLineAxes(line, known);
    }
}

}  // namespace

// The check of N1,1, H2,0,2,1 and the P1/11 segments on their stored
// entities: the coordinates typed by the axes of the line's CRSs (and an
// H2,0,2,1 entry's point number by the preplot number type) and checked
// against their dimensions. A single-position record's extension values
// are typed in place too when its line's preplot type defines as many,
// each definition valid and of a unit whose data type is known (as
// decodeAdditionalFields would type them); a segment's check reads its
// first entity alone.
template <PxStoredCheck Entity>
std::size_t checkStoredRecords(Px11::Px11CompactList<Entity>& list, std::size_t first, std::size_t records,
                               PxRecordCounts counts, const PxRecordsRefData& refs, PxRecordsVariantData& variants)
{
    using List = Px11::Px11CompactList<Entity>;
    using Readings = typename List::StoredReadings;
    static constexpr auto triples = storedTriples<Entity>();
    // Other dimensions fit no coordinates (coordinatesFitCRS): the kind's own
    // check decides.
    static constexpr auto needs = coordinateNeeds(triples);
    // The variants every typing types.
    static constexpr std::uint32_t typedPlaces = [] {
        std::uint32_t places = 0;
        for (const StoredTriple& triple : triples)
            for (const std::size_t place : triple.places)
                places |= std::uint32_t{1} << place;
        if constexpr (std::is_same_v<Entity, H2021>)
            places |= std::uint32_t{1} << List::template variantPlace<&Entity::preplotPointNumber>();
        return places;
    }();
    // The typing of the preplot line last prepared, made again when a
    // record is of another line; the registry does not change meanwhile.
    // What the line's axes give is kept for the calls that follow while
    // the axes stay the same.
    struct AxesTyping {
        PxRecordsVariantData::PreplotLineAxes known;
        std::int32_t pointType = 0;
        std::uint32_t unset = 0;
        std::uint32_t present = 0;
        typename List::Typing codes{};
        bool made = false;
        bool madeFrom(const PxRecordsVariantData::PreplotLineAxes& axes, std::int32_t type) const
        {
            return made && pointType == type && std::memcmp(&known, &axes, sizeof axes) == 0;
        }
    };
    static_assert(std::has_unique_object_representations_v<PxRecordsVariantData::PreplotLineAxes>);
    static thread_local AxesTyping last;
    bool prepared = false;
    std::int32_t preparedLine = 0;
    std::size_t definedValues = NO_VALUES_TYPED;
    const auto prepare = [&](std::int32_t line) {
        PxRecordsVariantData::PreplotLineAxes known;
        std::int32_t pointType = 0;
        if (!knownLineTyping<Entity>(variants, line, known, pointType))
            return false;
        if (!last.madeFrom(known, pointType)) {
            last = AxesTyping{known, pointType};
            #pragma GCC unroll 16
            for (std::size_t t = 0; t < triples.size(); ++t) {
                const auto dimensions = static_cast<std::uint32_t>(known.dimensions[triples[t].crs]);
                if (dimensions > 3)
                    return false;
                last.unset |= needs[t][dimensions].unset;
                last.present |= needs[t][dimensions].present;
                #pragma GCC unroll 3
                for (std::size_t i = 0; i < 3; ++i)
                    last.codes.type(triples[t].places[i], Variant::codeByte(known.types[triples[t].crs][i]));
            }
            if constexpr (std::is_same_v<Entity, H2021>) {
                constexpr std::size_t point = List::template variantPlace<&Entity::preplotPointNumber>();
                last.codes.type(point, Variant::codeByte(pointType));
            }
            last.made = true;
        }
        if constexpr (SINGLE_POSITION<Entity>) {
            typename List::Typing codes = last.codes;
            definedValues = typeExtensionInPlace<Entity>(refs, variants, known.type, codes);
            list.prepareTyping(codes);
        } else {
            list.prepareTyping(last.codes);
        }
        prepared = true;
        preparedLine = line;
        return true;
    };
    const auto fits = [&](const Readings& readings, std::size_t extensionValues) {
        if (SINGLE_POSITION<Entity> && extensionValues > 0 && extensionValues != definedValues)
            return false;
        return (readings.set & last.unset) == 0 && (readings.set & readings.value & last.present) == last.present;
    };
    // The records of one preplot line one behind the other are typed by one
    // call, up to a few hundred entities; where that call refuses, each of
    // them by its own (a refused call changes no slot), so that the first
    // refused is known.
    constexpr std::size_t MOST_TYPED_AT_ONCE = 256;
    const auto lineOf = [&list](std::size_t i) {
        return list.template integerAt<&Entity::preplotLineReferenceNumber>(i);
    };
    for (std::size_t r = 0; r < records;) {
        const std::size_t count = counts.of(r);
        if (count == 0) {
            ++r;
            continue;
        }
        if (!SINGLE_POSITION<Entity> && count != 1)
            return r;
        const std::int32_t line = lineOf(first);
        if (!(prepared && line == preparedLine) && !prepare(line))
            return r;
        std::size_t end = r + 1;
        std::size_t total = count;
        for (; end < records; ++end) {
            const std::size_t next = counts.of(end);
            if (next == 0 || (!SINGLE_POSITION<Entity> && next != 1) || total + next > MOST_TYPED_AT_ONCE
                || lineOf(first + total) != line)
                break;
            total += next;
        }
        if (end > r + 1 && list.template typeStored<typedPlaces>(first, total, fits)) {
            first += total;
            r = end;
            continue;
        }
        for (; r < end; first += counts.of(r), ++r)
            if (!list.template typeStored<typedPlaces>(first, counts.of(r), fits))
                return r;
    }
    return records;
}

#define MARVOLEN_PX_STORED_CHECK(Entity)                                                                         \
    template std::size_t checkStoredRecords(Px11::Px11CompactList<Entity>&, std::size_t, std::size_t,            \
                                            PxRecordCounts, const PxRecordsRefData&, PxRecordsVariantData&);
MARVOLEN_PX_STORED_CHECK(N11)
MARVOLEN_PX_STORED_CHECK(H2021)
MARVOLEN_PX_STORED_CHECK(Px11::P1_PreplotLine_StraightLineSegmentRecord)
MARVOLEN_PX_STORED_CHECK(Px11::P1_PreplotLine_ArcSegmentRecord)
MARVOLEN_PX_STORED_CHECK(Px11::P1_PreplotLine_SpiralSegmentRecord)
#undef MARVOLEN_PX_STORED_CHECK

PX_REFS_STEP(checkRecord, N11, P1_PreplotLine_SinglePositionRecord, checkSinglePositions)
PX_REFS_STEP(checkRecord, N12, P1_PreplotLine_StraightLineSegmentRecord, checkP1Segment)
PX_REFS_STEP(checkRecord, N13, P1_PreplotLine_ArcSegmentRecord, checkP1Segment)
PX_REFS_STEP(checkRecord, N14, P1_PreplotLine_SpiralSegmentRecord, checkP1Segment)

PX_REFS_STEP(checkRecord, H2021, P2_PreplotLine_SinglePositionRecord, checkSinglePositions)
PX_REFS_STEP(checkRecord, H2022, P2_PreplotLine_LineSegmentRecord, checkP2Segment)
PX_REFS_STEP(checkRecord, H2023, P2_PreplotLine_ArcSegmentRecord, checkP2Segment)
PX_REFS_STEP(checkRecord, H2024, P2_PreplotLine_SpiralSegmentRecord, checkP2Segment)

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
    checkStreamerReceivers(entities, refs, variants, type, a, b, 10, [groupType](const auto&) { return groupType; });
}

}  // namespace Domain
