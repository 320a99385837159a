#pragma once

// One run of nodes of one OBN node line, by node number: the open-closed
// interval (low_num, high_num] of line_num, and where the run lies in the
// node list it was last located in. The OBN edit pipeline passes it from
// stage to stage; the log texts of ranges and detours live here too.

#include "projectdb/PreplotOBN.h"

#include <cstdint>
#include <string>

namespace Domain {

struct PostProcessRange {
    double line_num = 0.0;
    bool valid = false;
    double low_num = 0.0;
    double high_num = 0.0;
    std::int32_t firstIndex = 0;
    std::int32_t lastIndex = 0;

    void clear() { *this = PostProcessRange(); }
    // The detour's line and numbers, valid, both indices 0.
    static PostProcessRange fromDetour(const NodeDetourOptions& detour);
    // Nothing when not valid. Otherwise firstIndex is the first node of the
    // line (within 0.00001) numbered above low_num, lastIndex the last such
    // node numbered at most high_num (the first one even when above it);
    // valid afterwards only when such a node exists, both indices -1 if not.
    void locate(const PreplotOBNNodeVec& nodes);
};

// "range[ n]: " and the line, low and high numbers on three indented lines;
// n < 0 writes no number. Numbers in the shortest general form.
std::string describePostProcessRange(const PostProcessRange& range, int number);
// "node detour[ n] (inline|radial): " and the same three lines.
std::string describeNodeDetour(const NodeDetourOptions& detour, int number);

}  // namespace Domain
