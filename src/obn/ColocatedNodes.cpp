#include "obn/ColocatedNodes.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace Domain {

namespace {

struct CellKey {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const CellKey&) const = default;
};

struct CellHash {
    std::size_t operator()(const CellKey& k) const
    {
        return std::hash<std::int64_t>()(k.x * 73856093LL ^ k.y * 19349663LL);
    }
};

}  // namespace

std::vector<bool> markColocatedNodes(const PreplotOBNNodeVec& nodes, double distance)
{
    const std::size_t n = nodes.size();
    std::vector<bool> marked(n, false);
    if (n < 2 || !(distance >= 0.0))
        return marked;

    const auto isClose = [&](std::size_t i, std::size_t j) {
        return std::sqrt((nodes[i].E - nodes[j].E) * (nodes[i].E - nodes[j].E) +
                         (nodes[i].N - nodes[j].N) * (nodes[i].N - nodes[j].N)) <= distance;
    };

    // Cells at least the distance wide, and no finer than 1/4096 of the
    // layout so the cell indices stay small.
    double minE = nodes[0].E;
    double maxE = minE;
    double minN = nodes[0].N;
    double maxN = minN;
    for (const PreplotOBNNode& node : nodes) {
        minE = std::fmin(minE, node.E);
        maxE = std::fmax(maxE, node.E);
        minN = std::fmin(minN, node.N);
        maxN = std::fmax(maxN, node.N);
    }
    double cell = std::fmax(distance, std::fmax(maxE - minE, maxN - minN) / 4096.0);
    if (!(cell > 0.0))
        cell = 1.0;  // every node at one position

    std::unordered_map<CellKey, std::vector<std::size_t>, CellHash> cells;
    cells.reserve(n);
    const auto keyOf = [&](const PreplotOBNNode& node) {
        return CellKey{static_cast<std::int64_t>(std::floor((node.E - minE) / cell)),
                       static_cast<std::int64_t>(std::floor((node.N - minN) / cell))};
    };
    // Each node is compared with the earlier nodes of its own and the
    // neighbouring cells; cells are at least the distance wide, so no
    // closer pair is missed.
    const std::int64_t reach = distance > 0.0 ? 1 : 0;
    for (std::size_t j = 0; j < n; ++j) {
        const CellKey key = keyOf(nodes[j]);
        for (std::int64_t dx = -reach; dx <= reach && !marked[j]; ++dx)
            for (std::int64_t dy = -reach; dy <= reach && !marked[j]; ++dy) {
                const auto found = cells.find(CellKey{key.x + dx, key.y + dy});
                if (found == cells.end())
                    continue;
                for (std::size_t i : found->second)
                    if (isClose(i, j)) {
                        marked[j] = true;
                        break;
                    }
            }
        cells[key].push_back(j);
    }
    return marked;
}

}  // namespace Domain
