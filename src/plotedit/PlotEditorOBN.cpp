// Picking, selecting, moving and removing OBN nodes, cable breaks, the
// infill polygon and the debug texts.

#include "plotedit/PlotEditorOBN.h"

#include "foundation/NumberFormat.h"
#include "foundation/SeriesStats.h"
#include "obn/OBNModuleData.h"
#include "plotedit/NearestSearch.h"
#include "plotedit/PlotObjectSummary.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Domain {

namespace {

const std::string DEBUG_TAG = "DEBUG_OBN_NODES";

}  // namespace

PlotEditorOBN::PlotEditorOBN(CommonModuleData& modelRef) : model(modelRef) {}

OBNModuleData& PlotEditorOBN::obn() const { return *model.obnData; }

// The selection holds plain indices that can outlive the node list they were taken from, so the
// edits pass each one through this test before using it.
bool PlotEditorOBN::validWorkingIndex(int index) const
{
    return index >= 0 && index < obn().numWorkingNodes();
}

void PlotEditorOBN::setOperation(int operation)
{
    current.clear();
    current.operation = operation;
}

bool PlotEditorOBN::nodeHitTest(const PreplotOBNNodeVec& nodes, double E, double N, bool lineFilter, double lineNum)
{
    if (!model.project.isOBN())
        return false;
    current.node = -1;
    Utils::SeriesStats minimum;
    NearestSearch search(minimum);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PreplotOBNNode& node = nodes[i];
        if (lineFilter && !node.hasLineNum(lineNum))
            continue;
        if (search.offer(node.E - E, node.N - N))
            current.node = static_cast<int>(i);
    }
    return current.node >= 0;
}

// Tests a square box, not a circle, and takes the first match in list order even if a later node
// is nearer. With tolerance 5, an offset of 4 in both E and N is a hit although the distance is
// about 5.66. A miss leaves index as it was.
bool PlotEditorOBN::findNodeAt(const PreplotOBNNodeVec& nodes, double E, double N, double tolerance, int& index)
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (std::abs(nodes[i].E - E) < tolerance && std::abs(nodes[i].N - N) < tolerance) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Walks the selection in its own order and sets current.node only on a hit, so a miss keeps the
// earlier pick.
bool PlotEditorOBN::findSelectedNodeAt(double E, double N, double tolerance)
{
    const PreplotOBNNodeVec& nodes = obn().workingNodes;
    for (int i : current.selection) {
        if (!validWorkingIndex(i))
            continue;
        const PreplotOBNNode& node = nodes[static_cast<std::size_t>(i)];
        if (std::abs(node.E - E) < tolerance && std::abs(node.N - N) < tolerance) {
            current.node = i;
            return true;
        }
    }
    return false;
}

namespace {

// The nearest node of each status in one pass over a list: the first node
// in list order at the smallest distance, as a pass per status finds it.
struct NearestByStatus {
    std::array<double, 4> distance{};
    std::array<int, 4> index{-1, -1, -1, -1};

    NearestByStatus(const PreplotOBNNodeVec& nodes, double E, double N, const std::array<bool, 4>& wanted)
    {
        distance.fill(std::numeric_limits<double>::infinity());
        std::array<double, 4> squared;
        squared.fill(std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int status = nodes[i].status;
            // The status indexes the arrays, so a value outside 0 to 3 has to be dropped first.
            if (status < 0 || status > 3 || !wanted[static_cast<std::size_t>(status)])
                continue;
            const std::size_t s = static_cast<std::size_t>(status);
            const double dE = nodes[i].E - E;
            const double dN = nodes[i].N - N;
            const double d2 = dE * dE + dN * dN;
            // The negated comparison also skips a NaN distance, and a clearly farther node is
            // dropped without a square root.
            if (!(d2 <= squared[s]))
                continue;
            const double d = std::sqrt(d2);
            if (index[s] == -1 || d < distance[s]) {
                distance[s] = d;
                // The slack lets near ties through to the exact test on d. After a node at
                // distance 5 the bound is 25.000000025: a node with d2 of 26 is skipped at once,
                // while one with 25 fails 5 < 5 and leaves the earlier node in place.
                squared[s] = d2 * (1.0 + 1e-9);
                index[s] = static_cast<int>(i);
            }
        }
    }
};

}  // namespace

// Leaves the current pick alone. The summary is written only when a node beats the minimum, so
// otherwise it still holds what the caller put there.
void PlotEditorOBN::hitTestObjects(double E, double N, const PlotObjectFilter& filter, Utils::SeriesStats& minimum,
                                   PlotObjectSummary& summary) const
{
    const OBNModuleData& data = obn();
    NearestSearch search(minimum);
    // The statuses in the order they are examined; each takes the node only
    // when strictly nearer than everything before.
    const auto offer = [&](const PreplotOBNNodeVec& nodes, const NearestByStatus& nearest,
                           std::initializer_list<int> statuses) {
        for (int status : statuses) {
            const int i = nearest.index[static_cast<std::size_t>(status)];
            if (i < 0 || !search.offerDistance(nearest.distance[static_cast<std::size_t>(status)]))
                continue;
            const PreplotOBNNode& n = nodes[static_cast<std::size_t>(i)];
            summary.setNode(n.E, n.N, n.line_num, n.num, n.cable_end);
        }
    };
    // The initial nodes go first and a tie does not replace them: a working node lying exactly on
    // the nearest initial node leaves the initial node in the summary.
    if (filter[PLOT_INITIAL_NODES])
        offer(data.initialNodes, NearestByStatus(data.initialNodes, E, N, {true, false, false, true}), {0, 3});
    const bool inUse = filter[PLOT_WORKING_NODES];
    const bool moved = filter[PLOT_MOVED_NODES];
    const bool removed = filter[PLOT_REMOVED_EXCLUDED_NODES];
    if (!inUse && !moved && !removed)
        return;
    // The four flags are indexed by status 0 to 3, so a single pass serves all the filters.
    const NearestByStatus nearest(data.workingNodes, E, N, {inUse, removed, removed, inUse || moved});
    if (inUse)
        offer(data.workingNodes, nearest, {0, 3});
    // A second look at the status-3 nodes never finds a strictly nearer one.
    if (moved && !inUse)
        offer(data.workingNodes, nearest, {3});
    if (removed)
        offer(data.workingNodes, nearest, {1, 2});
}

// New indices go to the end, so the selection keeps the order of picking; revertSelectedLine
// relies on its front entry.
void PlotEditorOBN::toggleNodeSelection(int index)
{
    if (!validWorkingIndex(index))
        return;
    const auto at = std::find(current.selection.begin(), current.selection.end(), index);
    if (at != current.selection.end())
        current.selection.erase(at);
    else
        current.selection.push_back(index);
}

// Status is not looked at, so nodes marked removed are selected too.
void PlotEditorOBN::selectNodesInArea(const std::vector<coord_struct>& area)
{
    const PreplotOBNNodeVec& nodes = obn().workingNodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = static_cast<int>(i);
        if (Utils::pointInCoordPolygon(nodes[i].position(), area) == Utils::POINT_INSIDE &&
            std::find(current.selection.begin(), current.selection.end(), index) == current.selection.end())
            current.selection.push_back(index);
    }
}

// Replaces the selection, where selectNodesInArea adds to it. When the hit test fails, the old
// selection stays.
void PlotEditorOBN::selectLineOfNode(double E, double N)
{
    const PreplotOBNNodeVec& nodes = obn().workingNodes;
    if (!nodeHitTest(nodes, E, N, false, 0.0))
        return;
    int first = -1;
    int last = -1;
    findLineNodes(nodes[static_cast<std::size_t>(current.node)].line_num, nodes, first, last);
    current.selection.clear();
    // Takes every index in between without testing its line number, so the nodes of a line must be
    // adjacent in the list.
    for (int i = first; i >= 0 && i <= last; ++i)
        current.selection.push_back(i);
}

void PlotEditorOBN::rebinMovedNode(PreplotOBNNode& node) const
{
    double I = 0.0;
    double J = 0.0;
    if (model.gridToBinGrid(node.E, node.N, I, J, 4))
        node.setBinPosition(I, J);
}

// The picked node sets the shift and the selected nodes receive it, so the picked node moves only
// if it is selected too. With nothing selected no node moves, but the last-edit record is still
// cleared and given the operation.
void PlotEditorOBN::moveNodes(double E, double N)
{
    if (current.operation != OBN_EDIT_MOVE || current.node == -1)
        return;
    beginUndoSnapshot();
    PreplotOBNNodeVec& nodes = obn().workingNodes;
    if (!current.selection.empty() && validWorkingIndex(current.node)) {
        std::sort(current.selection.begin(), current.selection.end());
        // Fixed before the loop, because the loop may move the picked node itself. Picked at
        // (1000, 2000) and dropped at (1010, 1995), the valid selected nodes shift by 10 in E and
        // -5 in N.
        const double dE = E - nodes[static_cast<std::size_t>(current.node)].E;
        const double dN = N - nodes[static_cast<std::size_t>(current.node)].N;
        for (int i : current.selection) {
            if (!validWorkingIndex(i))
                continue;
            PreplotOBNNode& node = nodes[static_cast<std::size_t>(i)];
            lastEdit.nodes.push_back(node);
            node.E += dE;
            node.N += dN;
            rebinMovedNode(node);
        }
        lastEdit.node = current.node;
        lastEdit.selection = current.selection;
    }
    lastEdit.operation = current.operation;
}

void PlotEditorOBN::moveNodesBy(const MoveObjectParms& parms)
{
    if (current.operation != OBN_EDIT_MOVE)
        return;
    beginUndoSnapshot();
    const std::size_t count = current.selection.size();
    // An absolute move would put several nodes on the same spot, so it is accepted for a single
    // selected node only.
    if (count > 0 && !(count >= 2 && parms.isAbsolute())) {
        PreplotOBNNodeVec& nodes = obn().workingNodes;
        for (int i : current.selection) {
            if (!validWorkingIndex(i))
                continue;
            PreplotOBNNode& node = nodes[static_cast<std::size_t>(i)];
            lastEdit.nodes.push_back(node);
            parms.apply(model, node.E, node.N);
            rebinMovedNode(node);
        }
        lastEdit.node = current.node;
        lastEdit.selection = current.selection;
    }
    lastEdit.operation = current.operation;
}

// The nodes stay in the list and only change status, so no index shifts. Unlike the moves, this
// does not test the current operation.
void PlotEditorOBN::markNodesRemoved()
{
    beginUndoSnapshot();
    PreplotOBNNodeVec& nodes = obn().workingNodes;
    for (int i : current.selection) {
        if (!validWorkingIndex(i))
            continue;
        // Index and copy are pushed together so that the two records match entry by entry, and the
        // copy is taken before the status is overwritten.
        lastEdit.selection.push_back(i);
        lastEdit.nodes.push_back(nodes[static_cast<std::size_t>(i)]);
        nodes[static_cast<std::size_t>(i)].status = 1;
    }
    current.selection.clear();
    lastEdit.operation = current.operation;
}

// Acts on the nearest working node however far away the point is. Only the flag is written and no
// node is re-spaced here; affectedRange later reads the flag as the end of the run to re-space.
void PlotEditorOBN::setCableEnd(double E, double N, bool on)
{
    PreplotOBNNodeVec& nodes = obn().workingNodes;
    if (nodeHitTest(nodes, E, N, false, 0.0))
        nodes[static_cast<std::size_t>(current.node)].cable_end = on;
}

// Returns the index of the node just added, as setInfillPolygonNode expects it.
int PlotEditorOBN::addInfillPolygonNode(double E, double N)
{
    current.infillSet.addPolygonNode(E, N);
    return current.infillSet.numPolygonNodes() - 1;
}

void PlotEditorOBN::setInfillPolygonNode(int index, double E, double N)
{
    if (index >= 0 && index < current.infillSet.numPolygonNodes())
        Utils::setPolyNode(current.infillSet.polygon.nodes[static_cast<std::size_t>(index)], E, N);
}

// The tolerance is the radius of a circle here, unlike the box of findNodeAt: tolerance 5 with an
// offset of 4 in both directions misses.
bool PlotEditorOBN::infillPolygonNodeAt(double E, double N, double tolerance, int& index) const
{
    const PolyNodeVec& nodes = current.infillSet.polygon.nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (std::hypot(nodes[i].x - E, nodes[i].y - N) < tolerance) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Where sets overlap, the one stored first wins.
bool PlotEditorOBN::infillSetAt(double E, double N, int& index) const
{
    const std::vector<InfillLinesSet>& sets = obn().infillSets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (Utils::pointInPolygon(poly_node_struct(E, N), sets[i].polygon.nodes) == Utils::POINT_INSIDE) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

bool PlotEditorOBN::detourCircleAt(double E, double N, const std::vector<circle_struct>& circles, int& index)
{
    for (std::size_t i = 0; i < circles.size(); ++i)
        if (std::hypot(circles[i].centre.x - E, circles[i].centre.y - N) < circles[i].radius) {
            index = static_cast<int>(i);
            return true;
        }
    return false;
}

// Both outputs are -1 when the line has no node, which callers use as the not-found test.
void PlotEditorOBN::findLineNodes(double lineNum, const PreplotOBNNodeVec& nodes, int& first, int& last)
{
    first = -1;
    last = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].hasLineNum(lineNum)) {
            last = static_cast<int>(i);
            if (first == -1)
                first = last;
        }
}

int PlotEditorOBN::lineNodes(double lineNum, const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& out)
{
    out.clear();
    for (const PreplotOBNNode& node : nodes)
        if (node.hasLineNum(lineNum))
            out.push_back(node);
    return static_cast<int>(nodes.size());
}

void PlotEditorOBN::log(const std::string& text) const
{
    if (debugObserver != nullptr)
        debugObserver->debugMessage(DEBUG_TAG + "," + text);
}

// The pipeline calls this after each step, so it returns before building the long text when no
// observer is set.
void PlotEditorOBN::dumpNodes(const PreplotOBNNodeVec& nodes) const
{
    if (debugObserver == nullptr)
        return;
    std::string text = DEBUG_TAG + ",";
    for (const PreplotOBNNode& node : nodes)
        text += "," + Utils::floatToStr(node.E) + "," + Utils::floatToStr(node.N);
    debugObserver->debugMessage(text);
}

}  // namespace Domain
