#pragma once

// A static R-tree of axis-aligned boxes, packed once and then searched for
// the boxes that meet a query box. Leaves hold 16 boxes, nodes 16 children,
// up to one root; a node's box is the union of its children's. Two
// packings: by northing (boxes sorted by their middle northing), which
// suits the edges of a ring searched along a horizontal strip (a
// point-in-polygon ray) or near a short segment; and in tiles (sort-tile-
// recursive: vertical slices sorted by easting, each sorted by northing),
// which suits boxes scattered over the plane and searched near a point.
//
// A search visits the items whose own boxes meet the query; an item it does
// not visit has item.maxX < query.minX, or item.minX > query.maxX, or the
// same for y. Boxes and queries may be unbounded (infinite) but hold no NaN.
//
// Built on one thread; searches are const and may run on several at once.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace App {

struct PlaneBox {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    bool meets(const PlaneBox& other) const
    {
        return !(maxX < other.minX || minX > other.maxX || maxY < other.minY || minY > other.maxY);
    }
    void add(const PlaneBox& other)
    {
        minX = std::min(minX, other.minX);
        minY = std::min(minY, other.minY);
        maxX = std::max(maxX, other.maxX);
        maxY = std::max(maxY, other.maxY);
    }
};

class PackedBoxTree {
public:
    static constexpr std::uint32_t FAN_OUT = 16;
    enum class Packing { ByNorthing, Tiles };

    PackedBoxTree() = default;
    PackedBoxTree(const std::vector<PlaneBox>& boxes, Packing packing)
    {
        const auto n = static_cast<std::uint32_t>(boxes.size());
        if (n == 0)
            return;
        items_.resize(n);
        std::iota(items_.begin(), items_.end(), 0u);
        // An unbounded box sorts as if centred at 0.
        const auto middle = [](double lo, double hi) {
            const double m = lo + hi;
            return std::isfinite(m) ? m : 0.0;
        };
        const auto byY = [&](std::uint32_t a, std::uint32_t b) {
            const double ca = middle(boxes[a].minY, boxes[a].maxY);
            const double cb = middle(boxes[b].minY, boxes[b].maxY);
            return ca < cb || (ca == cb && a < b);
        };
        if (packing == Packing::ByNorthing) {
            std::sort(items_.begin(), items_.end(), byY);
        } else {
            std::sort(items_.begin(), items_.end(), [&](std::uint32_t a, std::uint32_t b) {
                const double ca = middle(boxes[a].minX, boxes[a].maxX);
                const double cb = middle(boxes[b].minX, boxes[b].maxX);
                return ca < cb || (ca == cb && a < b);
            });
            const std::uint32_t leaves = (n + FAN_OUT - 1) / FAN_OUT;
            const auto slices = static_cast<std::uint32_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
            const std::uint32_t perSlice = slices * FAN_OUT;
            for (std::uint32_t first = 0; first < n; first += perSlice)
                std::sort(items_.begin() + first, items_.begin() + std::min(n, first + perSlice), byY);
        }
        boxes_.reserve(n);
        for (std::uint32_t item : items_)
            boxes_.push_back(boxes[item]);
        std::vector<Node> level;
        for (std::uint32_t first = 0; first < n; first += FAN_OUT) {
            Node node{boxes_[first], first, std::min(FAN_OUT, n - first)};
            for (std::uint32_t k = 1; k < node.count; ++k)
                node.box.add(boxes_[first + k]);
            level.push_back(node);
        }
        levels_.push_back(std::move(level));
        while (levels_.back().size() > 1) {
            const std::vector<Node>& below = levels_.back();
            const auto m = static_cast<std::uint32_t>(below.size());
            std::vector<Node> above;
            for (std::uint32_t first = 0; first < m; first += FAN_OUT) {
                Node node{below[first].box, first, std::min(FAN_OUT, m - first)};
                for (std::uint32_t k = 1; k < node.count; ++k)
                    node.box.add(below[first + k].box);
                above.push_back(node);
            }
            levels_.push_back(std::move(above));
        }
    }

    bool empty() const { return items_.empty(); }

    // Calls visit(item index) for every item whose box meets the query,
    // until visit returns false; false when it was stopped.
    template <class Visit>
    bool search(const PlaneBox& query, Visit&& visit) const
    {
        if (levels_.empty())
            return true;
        return searchNode(levels_.size() - 1, 0, query, visit);
    }

private:
    struct Node {
        PlaneBox box;
        std::uint32_t first = 0;  // first child in the level below, or first item
        std::uint32_t count = 0;
    };

    template <class Visit>
    bool searchNode(std::size_t level, std::uint32_t index, const PlaneBox& query, Visit& visit) const
    {
        const Node& node = levels_[level][index];
        if (!node.box.meets(query))
            return true;
        if (level == 0) {
            for (std::uint32_t k = node.first; k < node.first + node.count; ++k)
                if (boxes_[k].meets(query) && !visit(items_[k]))
                    return false;
            return true;
        }
        for (std::uint32_t k = 0; k < node.count; ++k)
            if (!searchNode(level - 1, node.first + k, query, visit))
                return false;
        return true;
    }

    std::vector<std::uint32_t> items_;      // item indices in leaf order
    std::vector<PlaneBox> boxes_;           // their boxes, in the same order
    std::vector<std::vector<Node>> levels_;  // leaves first, root last
};

}  // namespace App
