#pragma once

// Record checks run ahead: while a header record waits for the header's
// end, the check of its kind can be run on the entities it has just stored
// (of their copies the record keeps), against what the registry already
// knows, without a message. When it finds nothing, the stored entities are
// noted to take the typing it gives them; at the header's end the check is
// not run again for them as long as the registry would give it the same
// facts. A kind without a specialization is checked at the header's end
// only.

#include "px/header/Px11CompactList.h"
#include "px/records/PxRecordsVariantData.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace Domain {

template <class Entity>
struct PxCheckAhead {
    static constexpr bool defined = false;
    struct Facts {
        bool operator==(const Facts&) const = default;
    };
};

// The checks that type a preplot line's coordinates by the axes of the CRSs
// of its preplot type, then check them against their dimensions: N1,1 and
// the P1/11 segments (N1,2 to N1,4). The same facts for all of them.
template <class Entity>
struct PxPreplotLineCheckAhead {
    using Typing = typename Px11::Px11CompactList<Entity>::Typing;
    static constexpr bool defined = true;

    struct Facts {
        std::int32_t line = 0;
        PxRecordsVariantData::PreplotLineAxes axes;
        bool operator==(const Facts&) const = default;
    };

    // True when the registry knows the line's preplot type and axes without
    // a lookup and the check, given them, finds nothing in any of the
    // entities, typing each variant it types as read, once, and alike in
    // every entity: facts are what it was given and typing what it gives
    // every entity. The entities are typed as far as the check got: of a
    // record already stored, for their room only.
    static bool run(std::span<Entity> entities, PxRecordsVariantData& variants, Facts& facts, Typing& typing);
    // Whether the check would be given the same facts now.
    static bool holds(const Facts& facts, PxRecordsVariantData& variants)
    {
        PxRecordsVariantData::PreplotLineAxes now;
        return variants.knownPreplotLineAxes(facts.line, now) && now == facts.axes;
    }
};

template <class Entity>
    requires std::is_same_v<Entity, Px11::P1_PreplotLine_SinglePositionRecord>
          || std::is_same_v<Entity, Px11::P1_PreplotLine_StraightLineSegmentRecord>
          || std::is_same_v<Entity, Px11::P1_PreplotLine_ArcSegmentRecord>
          || std::is_same_v<Entity, Px11::P1_PreplotLine_SpiralSegmentRecord>
struct PxCheckAhead<Entity> : PxPreplotLineCheckAhead<Entity> {};

}  // namespace Domain
