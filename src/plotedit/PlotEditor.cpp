// Perimeter node edits with their undo, and the segment-direction nodes of a
// 3D Segmented survey.

#include "plotedit/PlotEditor.h"

#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "plotedit/NearestSearch.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>

namespace Domain {

namespace {

// Picks, edits and restores perimeter nodes in the model's own polygons. A hit test offers nodes
// or edges of the switched-on perimeters to one nearest-distance search and leaves the winner in
// the current edit. The commit methods read that hit, save the old position in the undo snapshot,
// change the polygon and set the mode back to none. Undo replays the snapshot in reverse, so the
// node index stored there must fit the polygon as it stands after the edit. In a 3D Segmented
// survey a node delete also renumbers the segment-direction list.
constexpr double CROSS_LINE_HALF_LENGTH = 10000000.0;

bool validIndex(int index, int count) { return index >= 0 && index < count; }

// The nearest node of one polygon into the hit; true when one of its nodes
// won.
bool examineNodes(const PreplotPolygon& polygon, double E, double N, NearestSearch& search, NodeHit& hit)
{
    bool won = false;
    const int n = polygon.numNodes();
    for (int i = 0; i < n; ++i) {
        const poly_node_struct& node = polygon.nodes[static_cast<std::size_t>(i)];
        if (!search.offer(node.x - E, node.y - N))
            continue;
        won = true;
        hit.node = i;
        hit.position = coord_struct(node.x, node.y);
        // The polygon is closed, so neighbours wrap: of five nodes, node 0 has previous 4 and next
        // 1, and node 4 has next 0.
        hit.previous = i == 0 ? n - 1 : i - 1;
        hit.next = i == n - 1 ? 0 : i + 1;
    }
    return won;
}

// The nearest edge of one polygon whose perpendicular foot from the point
// falls strictly inside it.
bool examineEdges(const PreplotPolygon& polygon, double E, double N, NearestSearch& search, NodeHit& hit)
{
    bool won = false;
    const int n = polygon.numNodes();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const poly_node_struct& a = polygon.nodes[static_cast<std::size_t>(i)];
        const poly_node_struct& b = polygon.nodes[static_cast<std::size_t>(j)];
        // Azimuths run from north, hence atan2 of the E difference over the N difference; a
        // quarter turn more gives the perpendicular. An edge from (0, 0) to (0, 100) has azimuth
        // 0, so the long line through point (30, 40) runs east-west and crosses the edge at (0,
        // 40), 30 away.
        const double across = Utils::atan2Safe(b.x - a.x, b.y - a.y) + PI / 2.0;
        const double dE = CROSS_LINE_HALF_LENGTH * std::sin(across);
        const double dN = CROSS_LINE_HALF_LENGTH * std::cos(across);
        poly_node_struct crossing;
        if (Utils::segmentIntersectionRounded(poly_node_struct(E - dE, N - dN), poly_node_struct(E + dE, N + dN), a,
                                              b, crossing) != Utils::SEGMENTS_CROSS)
            continue;
        if (!search.offer(crossing.x - E, crossing.y - N))
            continue;
        won = true;
        hit.node = i;
        hit.edgeEnd = j;
    }
    return won;
}

using Examine = bool (*)(const PreplotPolygon&, double, double, NearestSearch&, NodeHit&);

// The polygons of the node and edge hit tests, in their order.
bool polygonHitTest(CommonModuleData& model, double E, double N, const PlotObjectFilter& filter, NodeHit& hit,
                    Examine examine)
{
    hit.reset();
    Utils::SeriesStats minimum;
    // One search serves all the perimeters, so a later one takes the hit only when it lies nearer
    // than everything examined before it.
    NearestSearch search(minimum);
    bool found = false;
    if (filter[PLOT_SURVEY_PERIMETER] && examine(model.surveyPolygon, E, N, search, hit)) {
        hit.polygonKind = HIT_SURVEY_PERIMETER;
        found = true;
    }
    if (filter[PLOT_EXCLUSION_PERIMETERS])
        for (std::size_t i = 0; i < model.exclusionPolygons.size(); ++i)
            if (examine(model.exclusionPolygons[i], E, N, search, hit)) {
                hit.polygonKind = HIT_EXCLUSION_PERIMETER;
                hit.polygonIndex = static_cast<std::int32_t>(i);
                found = true;
            }
    // The source perimeter is the same polygon as the survey perimeter. With both switched on,
    // this pass offers equal distances again and the hit keeps its survey kind.
    if (filter[PLOT_SOURCE_PERIMETER] && examine(model.surveyPolygon, E, N, search, hit)) {
        hit.polygonKind = HIT_SOURCE_PERIMETER;
        found = true;
    }
    return found;
}

poly_node_struct nodeAt(double E, double N)
{
    poly_node_struct node;
    Utils::setPolyNode(node, E, N);
    return node;
}

}  // namespace

PlotEditor::PlotEditor(CommonModuleData& modelRef) : model(modelRef) { resetTrim(); }

void PlotEditor::setEditMode(int mode)
{
    // Clearing comes before the assignment, so the new mode stands whatever the clear resets.
    clearCurrentEdit();
    current.mode = mode;
}

PreplotPolygon& PlotEditor::editedPolygon()
{
    if (current.nodeHit.polygonKind == HIT_EXCLUSION_PERIMETER &&
        validIndex(current.nodeHit.polygonIndex, static_cast<int>(model.exclusionPolygons.size())))
        return model.exclusionPolygons[static_cast<std::size_t>(current.nodeHit.polygonIndex)];
    return model.surveyPolygon;
}

// Null makes the commit and undo methods skip a stale exclusion index, where editedPolygon falls
// back to the survey perimeter.
PreplotPolygon* PlotEditor::polygonOf(const NodeHit& hit)
{
    if (hit.polygonKind != HIT_EXCLUSION_PERIMETER)
        return &model.surveyPolygon;
    if (!validIndex(hit.polygonIndex, static_cast<int>(model.exclusionPolygons.size())))
        return nullptr;
    return &model.exclusionPolygons[static_cast<std::size_t>(hit.polygonIndex)];
}

bool PlotEditor::mouseDown(double E, double N, const PlotObjectFilter& filter)
{
    switch (current.mode) {
    case EDIT_MOVE:
    case EDIT_DELETE:
        return nodeHitTest(E, N, filter);
    case EDIT_ADD:
        return edgeHitTest(E, N, filter);
    default:
        return false;
    }
}

bool PlotEditor::nodeHitTest(double E, double N, const PlotObjectFilter& filter)
{
    return polygonHitTest(model, E, N, filter, current.nodeHit, examineNodes);
}

bool PlotEditor::edgeHitTest(double E, double N, const PlotObjectFilter& filter)
{
    return polygonHitTest(model, E, N, filter, current.nodeHit, examineEdges);
}

void PlotEditor::commitNodeEdit(double E, double N)
{
    PreplotPolygon* polygon = polygonOf(current.nodeHit);
    const int k = current.nodeHit.node;
    const int count = polygon != nullptr ? polygon->numNodes() : 0;
    // A polygon keeps at least three nodes; the refused delete keeps the
    // snapshot of the edit before it.
    if (current.mode == EDIT_DELETE && validIndex(k, count) && count - 1 < 3) {
        current.mode = EDIT_NONE;
        return;
    }
    clearLastEdit();
    if (validIndex(k, count)) {
        poly_node_struct& node = polygon->nodes[static_cast<std::size_t>(k)];
        switch (current.mode) {
        case EDIT_MOVE:
            lastEdit.oldPosition = coord_struct(node.x, node.y);
            Utils::setPolyNode(node, E, N);
            lastEdit.nodeHit = current.nodeHit;
            break;
        case EDIT_ADD:
            // The hit names the edge by its first node, so the new node goes right behind it. On
            // the closing edge of four nodes, k is 3 and the node is appended at index 4.
            polygon->insertNode(nodeAt(E, N), k + 1);
            lastEdit.nodeHit = current.nodeHit;
            // Undo erases the node at this index, so it must be that of the inserted node and not
            // of the edge's start.
            lastEdit.nodeHit.node = k + 1;
            break;
        case EDIT_DELETE:
            // The position is copied first because the erase invalidates the reference to the
            // node.
            lastEdit.oldPosition = coord_struct(node.x, node.y);
            polygon->eraseNode(k);
            lastEdit.nodeHit = current.nodeHit;
            if (model.project.is3DSegmented())
                renumberSegmentDirectionNodes(k, count);
            break;
        default:
            break;
        }
    }
    lastEdit.type = current.mode;
    current.mode = EDIT_NONE;
}

// Does the work of a dragged move with the displacement taken from the parameters. The snapshot
// has the type of a move, so undoNodeEdit treats both alike.
void PlotEditor::moveNodeBy(const MoveObjectParms& parms)
{
    if (current.nodeHit.node < 0 || current.mode != EDIT_MOVE)
        return;
    clearLastEdit();
    PreplotPolygon* polygon = polygonOf(current.nodeHit);
    const int k = current.nodeHit.node;
    if (polygon != nullptr && validIndex(k, polygon->numNodes())) {
        poly_node_struct& node = polygon->nodes[static_cast<std::size_t>(k)];
        lastEdit.oldPosition = coord_struct(node.x, node.y);
        parms.apply(model, node.x, node.y);
        lastEdit.nodeHit = current.nodeHit;
    }
    lastEdit.type = current.mode;
    current.mode = EDIT_NONE;
}

void PlotEditor::undoNodeEdit()
{
    PreplotPolygon* polygon = polygonOf(lastEdit.nodeHit);
    const int k = lastEdit.nodeHit.node;
    if (polygon != nullptr) {
        const int count = polygon->numNodes();
        switch (lastEdit.type) {
        case EDIT_MOVE:
            if (validIndex(k, count))
                Utils::setPolyNode(polygon->nodes[static_cast<std::size_t>(k)], lastEdit.oldPosition.x,
                                   lastEdit.oldPosition.y);
            break;
        case EDIT_ADD:
            if (validIndex(k, count))
                polygon->eraseNode(k);
            break;
        case EDIT_DELETE:
            // Equality with the count is allowed: after node 4 of five was deleted, four remain
            // and index 4 puts it back at the end.
            if (k >= 0 && k <= count)
                polygon->insertNode(nodeAt(lastEdit.oldPosition.x, lastEdit.oldPosition.y), k);
            break;
        default:
            break;
        }
    }
    // A grid adjustment replaces whole polygons, so its undo depends on no node hit and stands
    // outside the check above.
    if (lastEdit.type == EDIT_GRID_ADJUST)
        restoreAdjustedPolygons();
    // The current hit may hold node indices from before the undo, so it goes too.
    clearCurrentEdit();
    clearLastEdit();
}

void PlotEditor::renumberSegmentDirectionNodes(int deleted, int countBefore)
{
    renumberSegmentNodesAfterDelete(model.project.geometry.segment_direction_nodes, deleted, countBefore);
}

// The list is taken as a run of neighbouring nodes, ascending, descending or passing through the
// join between the last node and node 0. Deleting a node outside the run only lowers the higher
// indices: with node 1 gone, {3, 4} becomes {2, 3}.
void renumberSegmentNodesAfterDelete(std::vector<std::int32_t>& list, int deleted, int countBefore)
{
    const int last = countBefore - 1;
    const auto at = std::find(list.begin(), list.end(), deleted);
    const bool found = at != list.end();
    bool ascending = list.size() < 2 || list[1] >= list[0];
    if (list.size() >= 2 && list[0] == last && list[1] == 0)
        ascending = false;
    bool wraps = false;
    for (std::size_t i = 1; i < list.size(); ++i)
        if ((list[i - 1] == last && list[i] == 0) || (list[i - 1] == 0 && list[i] == last))
            wraps = true;
    if (found) {
        // With six nodes, {4, 5, 0, 1} less node 5 becomes {4, 0, 1}, which needs the very entry
        // removed. Without a wrap, dropping the last entry is enough: {1, 2, 3} less node 2
        // becomes {1, 2}, the new indices of old nodes 1 and 3.
        if (wraps)
            list.erase(at);
        else
            list.pop_back();
    }
    for (std::int32_t& x : list) {
        if (found && !wraps) {
            // A descending run lost its lowest index at the back, so the rest move down by one:
            // {3, 2, 1} less node 2 is cut to {3, 2} and ends as {2, 1}.
            if (!ascending)
                --x;
        } else if (x > deleted) {
            --x;
        }
    }
}

}  // namespace Domain
