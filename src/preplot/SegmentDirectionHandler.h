#pragma once

// The segment-direction pick of a 3D Segmented survey while it is edited on
// the plot: a copy of the survey perimeter and the ordered list of picked
// node indices, joined the shorter way round the perimeter (a tie wraps
// past node 0). Index arithmetic is cyclic over the perimeter's nodes.
// UI thread only; nothing is reported.

#include "projectdb/PreplotPolygon.h"

#include <vector>

namespace Domain {

class SegmentDirectionHandler {
public:
    SegmentDirectionHandler() = default;

    void set(const PreplotPolygon& perimeter, const std::vector<int>& nodeList);
    void reset() { nodes.clear(); }
    void addNode(int node);
    // Empties the list, then fills it from first to last in the given
    // direction; an index outside the perimeter or first == last leaves it
    // empty.
    void fillNodesBetween(int first, int last, bool ascending);
    bool isEmpty() const { return nodes.empty(); }
    int firstNode() const { return nodes.empty() ? 0 : nodes.front(); }
    int lastNode() const { return nodes.empty() ? 0 : nodes.back(); }
    // Shown as "Clockwise"; true for an empty list.
    bool direction() const { return nodes.empty() || isForward(lastNode()); }
    // Whether ascending indices from the first node reach node the shorter
    // way.
    bool isForward(int node) const;

    const PreplotPolygon& perimeter() const { return polygon; }
    const std::vector<int>& nodeList() const { return nodes; }

private:
    PreplotPolygon polygon;
    std::vector<int> nodes;
};

}  // namespace Domain
