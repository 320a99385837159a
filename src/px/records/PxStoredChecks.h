#pragma once

// The record checks of the compact kinds run on their stored entities where
// they are (Px11CompactList::typeStored): each variant the kind's check
// types is typed in place from its field's bytes and checked as that check
// checks it. A record is left as it was, for the kind's own check on the
// entities taken out, when that check would find something or typing in
// place cannot decide (extension values not as the preplot type defines
// them, a preplot line whose type, axes or point number type the registry
// does not know without a lookup, a form typing in place cannot decide).

#include "px/header/Px11CompactList.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxParking.h"

#include <cstddef>
#include <type_traits>

namespace Domain {

class PxRecordsRefData;
class PxRecordsVariantData;

// The kinds whose check can run on their stored entities.
template <class Entity>
concept PxStoredCheck = std::is_same_v<Entity, Px11::P1_PreplotLine_SinglePositionRecord>
                     || std::is_same_v<Entity, Px11::P2_PreplotLine_SinglePositionRecord>
                     || std::is_same_v<Entity, Px11::P1_PreplotLine_StraightLineSegmentRecord>
                     || std::is_same_v<Entity, Px11::P1_PreplotLine_ArcSegmentRecord>
                     || std::is_same_v<Entity, Px11::P1_PreplotLine_SpiralSegmentRecord>;

// Of records one behind the other from first, of the counts given: the
// number of records from the first that it found nothing in, each typed
// where stored; the one after them is left as it was.
template <PxStoredCheck Entity>
std::size_t checkStoredRecords(Px11::Px11CompactList<Entity>& list, std::size_t first, std::size_t records,
                               PxRecordCounts counts, const PxRecordsRefData& refs, PxRecordsVariantData& variants);

}  // namespace Domain
