/*
 * Turns plot clicks into the options of one node detour and has the editor recompute the result
 * from them. Inline picks advance inlineState from 0 to 2, while a radial detour needs one line
 * pick before its circles. Picks are held as indices into nodes, so they mean something just for
 * the list set last. Each preview starts from nodes and writes to result and detourNodes, so
 * repeated changes do not add up. Picks that come out of turn are ignored.
 */
#include "plotedit/OBNNodeDetourOptionsHandler.h"

#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "plotedit/PlotEditorOBN.h"

#include <utility>

namespace Domain {

OBNNodeDetourOptionsHandler::OBNNodeDetourOptionsHandler(PlotEditorOBN& editorRef, const NodeDetourOptions& detour)
    : editor(editorRef), currentOptions(detour)
{
    reset();
}

// The second list is ignored. The reset must accompany a new list, because the stored indices
// would otherwise point into the old one.
void OBNNodeDetourOptionsHandler::setNodes(const PreplotOBNNodeVec& workingNodes, const PreplotOBNNodeVec&)
{
    nodes = workingNodes;
    result = workingNodes;
    reset();
}

void OBNNodeDetourOptionsHandler::reset()
{
    inlineState = 0;
    radialLinePicked = false;
    currentOptions.reset();
    detourNodes.clear();
    firstIndex = -1;
    secondIndex = -1;
}

void OBNNodeDetourOptionsHandler::refreshNodes()
{
    detourNodes.clear();
    result = nodes;
}

void OBNNodeDetourOptionsHandler::preview() { editor.computeDetour(currentOptions, nodes, result, detourNodes); }

void OBNNodeDetourOptionsHandler::setMode(int mode)
{
    // The mode can be set ahead of the reset because the options keep it. The old mode's picks and
    // result are dropped together.
    currentOptions.mode = mode;
    reset();
    refreshNodes();
}

void OBNNodeDetourOptionsHandler::setTurnRadius(double radius)
{
    currentOptions.setTurnRadius(radius);
    preview();
}

void OBNNodeDetourOptionsHandler::setSide(int side)
{
    currentOptions.side = side;
    preview();
}

void OBNNodeDetourOptionsHandler::pickNode(double E, double N)
{
    if (!isInline())
        return;
    if (inlineState == 0) {
        if (!editor.nodeHitTest(nodes, E, N, false, 0.0))
            return;
        firstIndex = editor.current.node;
        const PreplotOBNNode& node = nodes[static_cast<std::size_t>(firstIndex)];
        currentOptions.line_num = node.line_num;
        // The lower bound lies 0.1 below the node number, so node 105 gives 104.9 and falls inside
        // the range.
        currentOptions.low_num = node.num - 0.1;
        inlineState = 1;
    } else if (inlineState == 1) {
        if (!editor.nodeHitTest(nodes, E, N, true, currentOptions.line_num))
            return;
        secondIndex = editor.current.node;
        // The nodes may be picked in either order. Picking index 12 and then index 7 gives first 7
        // and second 12.
        if (secondIndex < firstIndex)
            std::swap(firstIndex, secondIndex);
        // The low bound is set again because the swap may have changed the first node, and because
        // back() resets the options while keeping firstIndex.
        currentOptions.low_num = nodes[static_cast<std::size_t>(firstIndex)].num - 0.1;
        currentOptions.high_num = nodes[static_cast<std::size_t>(secondIndex)].num;
        inlineState = 2;
    }
}

void OBNNodeDetourOptionsHandler::placeMoveoutCentre(double E, double N)
{
    if (!isInline() || inlineState != 2)
        return;
    currentOptions.moveout_centre_E = Utils::roundTo(E, 2);
    currentOptions.moveout_centre_N = Utils::roundTo(N, 2);
    preview();
}

bool OBNNodeDetourOptionsHandler::lowNode(PreplotOBNNode& node) const
{
    if (firstIndex < 0 || firstIndex >= static_cast<int>(nodes.size()))
        return false;
    node = nodes[static_cast<std::size_t>(firstIndex)];
    return true;
}

bool OBNNodeDetourOptionsHandler::highNode(PreplotOBNNode& node) const
{
    if (secondIndex < 0 || secondIndex >= static_cast<int>(nodes.size()))
        return false;
    node = nodes[static_cast<std::size_t>(secondIndex)];
    return true;
}

void OBNNodeDetourOptionsHandler::pickRadialNode(double E, double N)
{
    if (!isRadial() || radialLinePicked)
        return;
    if (!editor.nodeHitTest(nodes, E, N, false, 0.0))
        return;
    currentOptions.line_num = nodes[static_cast<std::size_t>(editor.current.node)].line_num;
    radialLinePicked = true;
    PlotEditorOBN::findLineNodes(currentOptions.line_num, nodes, firstIndex, secondIndex);
    const PreplotOBNNode& first = nodes[static_cast<std::size_t>(firstIndex)];
    const PreplotOBNNode& last = nodes[static_cast<std::size_t>(secondIndex)];
    // The side comes from the clicked point itself, not from the node it hit, and is taken
    // relative to the direction from the line's first node to its last.
    currentOptions.side = Utils::isLeftOf(first.toGeometryPoint(), last.toGeometryPoint(), poly_node_struct(E, N))
                       ? DETOUR_SIDE_LEFT
                       : DETOUR_SIDE_RIGHT;
}

int OBNNodeDetourOptionsHandler::addCircle(double E, double N)
{
    if (!isRadial() || !radialLinePicked)
        return 0;
    // Centres are rounded to two decimals before they are stored, so the preview is computed from
    // the same values that options() returns.
    const int index = currentOptions.addCircle(Utils::roundTo(E, 2), Utils::roundTo(N, 2));
    preview();
    return index;
}

void OBNNodeDetourOptionsHandler::moveCircle(int number, double E, double N)
{
    if (!isRadial() || !radialLinePicked)
        return;
    currentOptions.moveCircle(number, Utils::roundTo(E, 2), Utils::roundTo(N, 2));
    preview();
}

bool OBNNodeDetourOptionsHandler::radialLine(double& lineNum) const
{
    // The line number is written even when the method returns false, so callers must test the
    // result before using it.
    lineNum = currentOptions.line_num;
    return radialLinePicked;
}

bool OBNNodeDetourOptionsHandler::isReady() const
{
    if (isInline())
        return inlineState == 2;
    if (isRadial())
        return radialLinePicked;
    return false;
}

void OBNNodeDetourOptionsHandler::back()
{
    if (isInline()) {
        if (inlineState == 1) {
            inlineState = 0;
            currentOptions.reset();
            refreshNodes();
            firstIndex = -1;
            secondIndex = -1;
        } else if (inlineState == 2) {
            // One step back keeps firstIndex and the options' line number, which the next second
            // pick needs for its hit test and its low bound.
            inlineState = 1;
            currentOptions.reset();
            secondIndex = -1;
            refreshNodes();
        }
    } else if (isRadial() && radialLinePicked) {
        radialLinePicked = false;
        currentOptions.reset();
        firstIndex = -1;
        secondIndex = -1;
        refreshNodes();
    }
}

void OBNNodeDetourOptionsHandler::selectLineNodes(PreplotOBNNodeVec& out) const
{
    PreplotOBNNode node;
    // An inline detour has a line from its first pick on. Before a pick, out is not touched here.
    if (isInline() && lowNode(node))
        PlotEditorOBN::lineNodes(node.line_num, nodes, out);
    else if (isRadial() && radialLinePicked)
        PlotEditorOBN::lineNodes(currentOptions.line_num, nodes, out);
}

}  // namespace Domain
