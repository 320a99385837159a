#pragma once

// A set of 32-bit point numbers held as closed ranges, so that the event
// points of a long file, which mostly follow one another, take a few
// entries instead of one per point.

#include <cstdint>
#include <map>

namespace Domain {

class PointNumberRanges {
public:
    bool contains(std::int32_t number) const;
    void insert(std::int32_t number);

private:
    std::map<std::int64_t, std::int64_t> ranges_;  // first -> last, disjoint, never adjacent
};

}  // namespace Domain
