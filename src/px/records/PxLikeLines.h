#pragma once

// The integers a line like an earlier one of its kind may hold of its own
// (the compact parked list's patterns, PxParkedList.h), and what
// registration does with them: written once, for the record's own
// registration and for a like line's. A kind without a specialization has
// none: every integer of a like line is the earlier line's, byte for byte.

#include "px/records/PxRecordsRefData.h"

#include <array>
#include <cstdint>

namespace Domain {

template <class Entity>
struct PxLikeLineIntegers {
    static constexpr std::array<std::int32_t Entity::*, 0> members{};
    static void registerLike(const std::int32_t* /*values*/, PxRecordsRefData& /*refs*/) {}
};

}  // namespace Domain
