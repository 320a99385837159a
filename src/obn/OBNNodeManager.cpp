#include "obn/OBNNodeManager.h"

#include <cstdint>

namespace Domain {

namespace {

using App::NodeNumberingMode;

// A stored mode outside the table numbers nothing.
bool knownMode(NodeNumberingMode mode)
{
    return mode == NodeNumberingMode::ByBin || mode == NodeNumberingMode::Consecutive;
}

double consecutiveNumber(const OBNParms& parms, std::size_t position)
{
    // Wraps as the 32-bit arithmetic it stands for.
    const auto value = static_cast<std::uint32_t>(parms.node_numbering_start) +
                       static_cast<std::uint32_t>(parms.node_numbering_inc) * static_cast<std::uint32_t>(position);
    return static_cast<double>(static_cast<std::int32_t>(value));
}

// The number of the node at a position: its bin number along the line, or
// the next consecutive one.
double nodeNumber(NodeNumberingMode mode, const PreplotOBNNode& node, const OBNParms& parms, const BinGridParms& binGrid,
                  std::size_t position)
{
    if (mode == NodeNumberingMode::ByBin)
        return binGrid.iaxis_inline ? node.I : node.J;
    return consecutiveNumber(parms, position);
}

}  // namespace

void OBNNodeManager::numberNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const
{
    const NodeNumberingMode mode = parms.nodeNumberingMode();
    if (!knownMode(mode))
        return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PreplotOBNNode& node = nodes[i];
        if (!parms.node_receiver_file_has_line_names)
            node.line_num = binGrid.iaxis_inline ? node.J : node.I;
        if (!parms.node_receiver_file_has_node_nums)
            node.num = nodeNumber(mode, node, parms, binGrid, i);
    }
}

void OBNNodeManager::regroupNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const
{
    const NodeNumberingMode mode = parms.nodeNumberingMode();
    if (!knownMode(mode))
        return;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        PreplotOBNNode& node = nodes[i];
        node.num = nodeNumber(mode, node, parms, binGrid, i);
    }
}

}  // namespace Domain
