#include "obn/OBNNodeManager.h"

#include <cstdint>

namespace Domain {

namespace {

constexpr std::int32_t BY_BIN = 0;
constexpr std::int32_t CONSECUTIVE = 1;

double consecutiveNumber(const OBNParms& parms, std::size_t position)
{
    // Wraps as the 32-bit arithmetic it stands for.
    const auto value = static_cast<std::uint32_t>(parms.node_numbering_start) +
                       static_cast<std::uint32_t>(parms.node_numbering_inc) * static_cast<std::uint32_t>(position);
    return static_cast<double>(static_cast<std::int32_t>(value));
}

}  // namespace

void OBNNodeManager::numberNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const
{
    const int mode = parms.node_numbering_mode;
    if (mode != BY_BIN && mode != CONSECUTIVE)
        return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PreplotOBNNode& node = nodes[i];
        if (!parms.node_receiver_file_has_line_names)
            node.line_num = binGrid.iaxis_inline ? node.J : node.I;
        if (!parms.node_receiver_file_has_node_nums)
            node.num = mode == BY_BIN ? (binGrid.iaxis_inline ? node.I : node.J) : consecutiveNumber(parms, i);
    }
}

void OBNNodeManager::regroupNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const
{
    const int mode = parms.node_numbering_mode;
    if (mode != BY_BIN && mode != CONSECUTIVE)
        return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PreplotOBNNode& node = nodes[i];
        node.num = mode == BY_BIN ? (binGrid.iaxis_inline ? node.I : node.J) : consecutiveNumber(parms, i);
    }
}

}  // namespace Domain
