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
    const std::int64_t n = number;
    auto after = ranges_.upper_bound(n);
    auto before = after == ranges_.begin() ? ranges_.end() : std::prev(after);
    if (before != ranges_.end() && before->second >= n)
        return;
    const bool joinsBefore = before != ranges_.end() && before->second + 1 == n;
    const bool joinsAfter = after != ranges_.end() && after->first == n + 1;
    if (joinsBefore && joinsAfter) {
        before->second = after->second;
        ranges_.erase(after);
    } else if (joinsBefore) {
        before->second = n;
    } else if (joinsAfter) {
        const std::int64_t last = after->second;
        ranges_.erase(after);
        ranges_.emplace(n, last);
    } else {
        ranges_.emplace(n, n);
    }
}

}  // namespace Domain
