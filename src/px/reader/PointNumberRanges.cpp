/*
 * Looks a number up in the last range starting at or below it; insertion joins the ranges it
 * touches, keeping them disjoint and never adjacent.
 */
#include "px/reader/PointNumberRanges.h"

#include <iterator>

namespace Domain {

bool PointNumberRanges::contains(std::int32_t number) const
{
    auto after = ranges_.upper_bound(number);
    if (after == ranges_.begin())
        return false;
    return std::prev(after)->second >= number;
}

void PointNumberRanges::insert(std::int32_t number)
{
    // Widened so that n + 1 cannot overflow at the largest 32-bit number.
    const std::int64_t n = number;
    auto after = ranges_.upper_bound(n);
    auto before = after == ranges_.begin() ? ranges_.end() : std::prev(after);
    if (before != ranges_.end() && before->second >= n)
        return;
    std::int64_t last = n;
    if (after != ranges_.end() && after->first == n + 1) {
        last = after->second;
        // Inserting 5 between 1-4 and 6-9 drops 6-9, then stretches 1-4 to 1-9; a map's erase
        // leaves before valid.
        ranges_.erase(after);
    }
    if (before != ranges_.end() && before->second + 1 == n)
        before->second = last;
    else
        ranges_.emplace(n, last);
}

}  // namespace Domain
