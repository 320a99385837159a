#pragma once

// A uniform grid over the shot points of a list of lines, for finding the
// shot point nearest a position without visiting every point. It copies
// the positions, so it is built once for a list and used until the list is
// reloaded; the owner builds it again then. As a guard it also recognises
// a list that was reshaped (lines added or removed, point lists replaced or
// resized, end points moved) and answers nothing for it.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PreplotLine;

namespace Domain {

class ShotPointIndex {
public:
    void build(const std::vector<PreplotLine>& lines);
    void clear();
    bool isBuilt() const { return built_; }
    // Whether the lines look as they did when the index was built.
    bool matches(const std::vector<PreplotLine>& lines) const;

    // The shot point nearest (E, N), at the distance sqrt(dE² + dN²);
    // among equally near points the first in line and point order. False
    // when the lines have no point with a finite position.
    bool nearest(double E, double N, std::size_t& line, std::size_t& point, double& distance) const;

private:
    struct Entry {
        double E;
        double N;
        std::uint32_t line;
        std::uint32_t point;
    };
    // What matches() compares per line.
    struct LineMark {
        const void* points;
        std::size_t count;
        double firstE, firstN, lastE, lastN;
    };

    bool built_ = false;
    std::vector<LineMark> marks_;
    double minE_ = 0.0;
    double minN_ = 0.0;
    double cell_ = 1.0;
    int columns_ = 0;
    int rows_ = 0;
    // Entries of cell c are entries_[cellStart_[c] .. cellStart_[c + 1]),
    // cells row by row from the south-west.
    std::vector<std::uint32_t> cellStart_;
    std::vector<Entry> entries_;
};

}  // namespace Domain
