#pragma once

// The integers a line like an earlier one of its kind may hold of its own
// (the compact parked list's patterns, PxParkedList.h), and what
// registration does with them: written once, for the record's own
// registration and for a like line's. A kind without a specialization has
// none: every integer of a like line is the earlier line's, byte for byte.

#include "px/header/Px11EntitiesP1.h"
#include "px/records/PxRecordsRefData.h"
#include "px/values/RefType.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace Domain {

template <class Entity>
struct PxLikeLineIntegers {
    static constexpr std::array<std::int32_t Entity::*, 0> members{};
    static void registerLike(const std::int32_t* /*values*/, PxRecordsRefData& /*refs*/) {}
};

// A preplot line segment defines its segment number, which nothing else of
// its registration or check reads.
template <class Entity>
    requires std::is_same_v<Entity, Px11::P1_PreplotLine_StraightLineSegmentRecord>
          || std::is_same_v<Entity, Px11::P1_PreplotLine_ArcSegmentRecord>
          || std::is_same_v<Entity, Px11::P1_PreplotLine_SpiralSegmentRecord>
struct PxLikeLineIntegers<Entity> {
    static constexpr std::array members{&Entity::segmentNumber};
    static void registerSegmentNumber(std::int32_t segment, PxRecordsRefData& refs)
    {
        refs.defineRefNumber(Px11::PPSEGREF, segment);
    }
    // The values of members, in their order.
    static void registerLike(const std::int32_t* values, PxRecordsRefData& refs)
    {
        registerSegmentNumber(values[0], refs);
    }
};

// A survey perimeter position's point number: registration reads none of
// them (but for the blank check, and a like line's is never blank); the
// perimeter checks read each from the header at its end.
template <>
struct PxLikeLineIntegers<Px11::P1_SurveyPerimeterPositions> {
    static constexpr std::array members{&Px11::P1_SurveyPerimeterPositions::pointNumber};
    static void registerLike(const std::int32_t* /*values*/, PxRecordsRefData& /*refs*/) {}
};

}  // namespace Domain
