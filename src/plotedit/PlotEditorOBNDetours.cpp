// Reverting nodes, node detours and the pipeline every OBN edit runs on the
// rest of its cable.

#include "plotedit/OBNNodeDetourProcessor.h"
#include "plotedit/PlotEditorOBN.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Domain {

namespace {

// The step of the shuffle's search and its tolerance on the interval.
constexpr double kShuffleStep = 0.01;
// A stepped position carries the rounding of k times 0.01: one that lies a
// hundredth off the interval in decimals must not count as within it.
constexpr double kSteppedWithin = kShuffleStep - 1e-9;

// Also rejects the -1 that findLineNodes and mergeDetouredNodes leave for "not found".
bool validIndex(int index, const PreplotOBNNodeVec& nodes)
{
    return index >= 0 && static_cast<std::size_t>(index) < nodes.size();
}

}  // namespace

// Turns the selection into one number range per line, then reverts each range and runs the
// pipeline behind it. A range spans from the lowest to the highest selected number, so unselected
// nodes in between are reverted too. The ranges are all built before the first edit, because the
// pipeline replaces the working nodes and the selected indices may then point elsewhere.
void PlotEditorOBN::revertNodes(const PreplotOBNNodeVec& reference)
{
    beginUndoSnapshot();
    OBNModuleData& data = obn();
    std::vector<PostProcessRange> ranges;
    for (int i : current.selection) {
        if (!validWorkingIndex(i))
            continue;
        const PreplotOBNNode& node = data.workingNodes[static_cast<std::size_t>(i)];
        bool grouped = false;
        for (PostProcessRange& r : ranges) {
            if (!node.hasLineNum(r.line_num))
                continue;
            grouped = true;
            // The low bound sits 0.1 under the node so that the node itself lies inside. Selecting
            // 105, 103 and 108 gives 104.9 to 105, then 102.9 to 105, then 102.9 to 108.
            if (node.num < r.low_num)
                r.low_num = node.num - 0.1;
            if (node.num > r.high_num)
                r.high_num = node.num;
        }
        if (!grouped) {
            PostProcessRange r;
            r.line_num = node.line_num;
            r.valid = true;
            r.low_num = node.num - 0.1;
            r.high_num = node.num;
            ranges.push_back(r);
        }
    }
    for (std::size_t j = 0; j < ranges.size(); ++j) {
        PostProcessRange& r = ranges[j];
        revertRange(r, data.workingNodes, reference);
        dumpNodes(data.workingNodes);
        log("OBN reverted nodes for " + describePostProcessRange(r, static_cast<int>(j)));
        // Has to come before the pipeline, whose reapplyDetours would otherwise bring the reverted
        // detours back from the stored list.
        data.removeDetoursInRange(r);
        // The pipeline works on a copy, and finalUpdate installs it at the end.
        PreplotOBNNodeVec edited = data.workingNodes;
        postProcessEdit(r, edited, reference);
    }
    // The indices may no longer refer to the nodes the user picked.
    current.selection.clear();
    lastEdit.operation = current.operation;
}

// Drops every stored detour on the line of the first selected node, while revertNodes alone drops
// those in the selected range. It comes first because revertNodes clears the selection and
// reapplies the detours still stored. The nodes put back are still only those in the selected
// span.
void PlotEditorOBN::revertSelectedLine(const PreplotOBNNodeVec& reference)
{
    if (!current.selection.empty() && validWorkingIndex(current.selection.front()))
        obn().removeDetoursOfLine(obn().workingNodes[static_cast<std::size_t>(current.selection.front())].line_num);
    revertNodes(reference);
}

// Computes into a separate list, so the working nodes stay untouched until the pipeline installs
// the result. A standard exception becomes a false return. Once past the operation test, success
// and failure both end the detour operation, so another attempt needs setOperation again.
bool PlotEditorOBN::applyDetour(NodeDetourOptions& detour)
{
    if (current.operation != OBN_EDIT_DETOUR)
        return false;
    beginUndoSnapshot();
    bool result = false;
    try {
        OBNModuleData& data = obn();
        PreplotOBNNodeVec computed;
        PreplotOBNNodeVec detoured;
        // The return value can be ignored: on each path where computeDetour returns false,
        // detoured is empty.
        computeDetour(detour, data.workingNodes, computed, detoured);
        if (!detoured.empty()) {
            // The working nodes change only when the whole pipeline ran.
            const PreplotOBNNodeVec before = data.workingNodes;
            try {
                postProcessEdit(PostProcessRange::fromDetour(detour), computed, data.initialNodes);
                // Stored only after the pipeline has run, so that reapplyDetours does not apply
                // the new detour a second time on top of itself.
                data.detourOptions.push_back(detour);
                result = true;
            } catch (...) {
                data.workingNodes = before;
                throw;
            }
        }
    } catch (const std::exception&) {
        result = false;
    }
    lastEdit.operation = current.operation;
    current.operation = OBN_EDIT_NONE;
    return result;
}

// Fills detoured with the new nodes and result with the whole list after merging them. The detour
// is changed as well: its circles are ordered, its line indices set and, for a radial one, its
// numbers. turningCircles is updated even when the processor yields no nodes.
bool PlotEditorOBN::computeDetour(NodeDetourOptions& detour, const PreplotOBNNodeVec& nodes,
                                  PreplotOBNNodeVec& result, PreplotOBNNodeVec& detoured)
{
    detoured.clear();
    if (!detour.isDefined()) {
        if (&result != &nodes)
            result = nodes;
        return false;
    }
    orderDetourCircles(detour, nodes);
    int first = -1;
    int last = -1;
    findLineNodes(detour.line_num, nodes, first, last);
    // The indices refer to the list passed in, so they must be looked up anew for each list the
    // detour is applied to.
    detour.firstNodeIndex = first;
    detour.lastNodeIndex = last;
    OBNNodeDetourProcessor processor(model.project.obn, detour);
    processor.apply(nodes, detoured);
    turningCircles = {processor.entryCircle, processor.exitCircle};
    if (detoured.empty())
        return false;
    // Before the merge, since numbering by bin can change the node numbers and the merge places
    // the nodes by number.
    for (PreplotOBNNode& node : detoured)
        recomputeNodeBin(node);
    int f = -1;
    int l = -1;
    // The merge clears result before copying from its input, so the two must not be the same
    // vector.
    if (&result == &nodes) {
        const PreplotOBNNodeVec input = nodes;
        mergeDetouredNodes(input, result, detoured, f, l);
    } else {
        mergeDetouredNodes(nodes, result, detoured, f, l);
    }
    if (f < 0 || !validIndex(l, result)) {
        detoured.clear();
        return false;
    }
    // A radial detour takes its numbers from the nodes it produced. Nodes 210 to 225 give 209.9 to
    // 225, and reapplyDetours uses the high number to find where re-spacing resumes.
    if (detour.mode == DETOUR_MODE_RADIAL) {
        detour.low_num = result[static_cast<std::size_t>(f)].num - 0.1;
        detour.high_num = result[static_cast<std::size_t>(l)].num;
    }
    return true;
}

// Gives each circle its place along the node line and sorts the circles by it. If the line has no
// nodes, the detour is left as it was.
void PlotEditorOBN::orderDetourCircles(NodeDetourOptions& detour, const PreplotOBNNodeVec& nodes) const
{
    int F = -1;
    int L = -1;
    findLineNodes(detour.line_num, nodes, F, L);
    if (!validIndex(F, nodes) || !validIndex(L, nodes))
        return;
    const double thetaDeg = model.project.obn.firstNodeLineDirection();
    const double theta = thetaDeg * DEG_TO_RAD;
    const PreplotOBNNode& first = nodes[static_cast<std::size_t>(F)];
    const PreplotOBNNode& lastNode = nodes[static_cast<std::size_t>(L)];
    for (circle_struct& circle : detour.circles) {
        // A second point that makes a line through the centre at right angles to the node
        // direction, whose unit vector is (sin, cos) in E and N. Where it meets the line through
        // the first and last nodes is the circle's place.
        const poly_node_struct across(circle.centre.x + std::cos(theta), circle.centre.y - std::sin(theta));
        poly_node_struct crossing;
        if (Utils::extendedSegmentIntersection(first.toGeometryPoint(), lastNode.toGeometryPoint(),
                                               poly_node_struct(circle.centre.x, circle.centre.y), across, 10000000.0,
                                               crossing) != Utils::SEGMENTS_CROSS)
            continue;
        double d = Utils::roundTo(std::hypot(crossing.x - first.E, crossing.y - first.N), 2);
        const double b = Utils::bearingDegrees(first.E, first.N, crossing.x, crossing.y);
        if (std::abs(thetaDeg - b) > 90.0)
            d = -d;
        circle.num = d;
    }
    // Circles at 850 and 320 become 320, 850; equal places keep their order. computeInlineDistance
    // follows so that it sees the ordered circles.
    std::stable_sort(detour.circles.begin(), detour.circles.end(),
                     [](const circle_struct& a, const circle_struct& b) { return a.num < b.num; });
    detour.computeInlineDistance();
}

// Replaces a stretch of the line with the detoured nodes, matching by number, so numbers must rise
// along the line. With nodes 101 to 110 at indices 0 to 9 and a detour from 104 to 106, lo becomes
// 2 and hi 6: indices 0 to 2 stay, the detoured nodes follow, then index 6 onwards. When nothing
// is merged, first and last are not written, so callers set them to -1 beforehand.
void PlotEditorOBN::mergeDetouredNodes(const PreplotOBNNodeVec& input, PreplotOBNNodeVec& result,
                                       const PreplotOBNNodeVec& detoured, int& first, int& last)
{
    if (input.empty() || detoured.empty()) {
        if (&result != &input)
            result = input;
        return;
    }
    const PreplotOBNNode& A = detoured.front();
    const PreplotOBNNode& B = detoured.back();
    int lo = -1;
    int hi = -1;
    for (std::size_t k = 0; k < input.size(); ++k) {
        const int i = static_cast<int>(k);
        const PreplotOBNNode& node = input[k];
        if (node.hasLineNum(A.line_num)) {
            if (node.num == B.num) {
                if (lo == -1)
                    lo = i - 1;
                hi = i + 1;
                break;
            }
            // The line has passed the last detoured number without matching it, so this node is
            // kept and follows the detour.
            if (node.num > B.num) {
                if (lo == -1)
                    lo = i - 1;
                hi = i;
                break;
            }
            if (node.num >= A.num) {
                if (lo == -1)
                    lo = i - 1;
                hi = i;
            }
        } else if (lo >= 0 && hi >= 0) {
            break;
        }
    }
    // No node of the line at or above the first detoured number: the merge
    // has nothing to replace and fails.
    if (hi == -1)
        return;
    result.clear();
    result.insert(result.end(), input.begin(), input.begin() + (lo + 1));
    result.insert(result.end(), detoured.begin(), detoured.end());
    result.insert(result.end(), input.begin() + std::min<std::size_t>(static_cast<std::size_t>(hi), input.size()),
                  input.end());
    first = lo + 1;
    last = first + static_cast<int>(detoured.size()) - 1;
}

// Unlike rebinMovedNode, this may renumber the node: when numbering is by bin, the number follows
// the inline bin coordinate. The values are rounded even if the bin conversion fails.
void PlotEditorOBN::recomputeNodeBin(PreplotOBNNode& node) const
{
    double I = 0.0;
    double J = 0.0;
    if (model.gridToBinGrid(node.E, node.N, I, J, -1)) {
        node.setBinPosition(I, J);
        if (model.project.obn.nodeNumberingMode() == App::NodeNumberingMode::ByBin)
            node.num = model.project.bin_grid.iaxis_inline ? I : J;
    }
    node.roundValues(4);
}

// The size is the full distance, not its part along the line: b lying 30 ahead and 40 across gives
// 50. Only the sign depends on the direction.
double PlotEditorOBN::nodeSpacing(const PreplotOBNNode& a, const PreplotOBNNode& b) const
{
    const double d = std::hypot(b.E - a.E, b.N - a.N);
    // The difference of the two directions reduced to [0, 180].
    double diff = std::fmod(std::abs(Utils::bearingDegrees(a.E, a.N, b.E, b.N) -
                                     model.project.obn.firstNodeLineDirection()),
                            360.0);
    // Needed around north: bearings 350 and 10 differ by 340, which becomes 20, so b counts as
    // ahead.
    if (diff > 180.0)
        diff = 360.0 - diff;
    return diff > 90.0 ? -d : d;
}

// The order matters. The nodes behind the edit return to their reference places, are spaced evenly
// from the edited ones, and only then take their detours again; exclusions are checked on the
// final positions before the list is installed. When no nodes follow the edit, the exclusion check
// and the installation still run.
void PlotEditorOBN::postProcessEdit(const PostProcessRange& range, PreplotOBNNodeVec& edited,
                                    const PreplotOBNNodeVec& reference)
{
    if (!range.valid)
        return;
    OBNModuleData& data = obn();
    dumpNodes(edited);
    log("OBN edit post processing start");
    PostProcessRange a = affectedRange(range, edited);
    revertRange(a, edited, reference);
    dumpNodes(edited);
    log("OBN nodes reverted for " + describePostProcessRange(a, -1));
    shuffleNodes(a, edited);
    dumpNodes(edited);
    log("OBN nodes shuffled for " + describePostProcessRange(a, -1));
    reapplyDetours(a, edited);
    dumpNodes(edited);
    log("OBN reapplied node detours for " + describePostProcessRange(a, -1));
    data.checkNodeExclusions(model.project.obn, edited);
    dumpNodes(edited);
    log("OBN node exclusions checked for " + describePostProcessRange(a, -1));
    data.finalUpdate(edited, model.project.obn, model.project.bin_grid);
    dumpNodes(edited);
    log("OBN edit post processing complete");
}

// Finds the nodes behind the edit up to the next cable end, or to the end of the line. With nodes
// 101 to 110, a cable end at 107 and an edit up to 104, the result is 104.9 to 107. It stays
// invalid when no node lies above the edited numbers.
PostProcessRange PlotEditorOBN::affectedRange(const PostProcessRange& range, const PreplotOBNNodeVec& edited) const
{
    PostProcessRange result;
    if (!range.valid)
        return result;
    result.line_num = range.line_num;
    bool lowSet = false;
    // The cable end is looked for from the first node after the edited
    // numbers on.
    for (const PreplotOBNNode& node : edited) {
        if (!node.hasLineNum(range.line_num))
            continue;
        if (!lowSet) {
            if (!(node.num > range.high_num))
                continue;
            result.low_num = node.num - 0.1;
            lowSet = true;
        }
        result.high_num = node.num;
        if (node.cable_end)
            break;
    }
    result.valid = lowSet;
    return result;
}

void PlotEditorOBN::revertRange(PostProcessRange& range, PreplotOBNNodeVec& edited,
                                const PreplotOBNNodeVec& reference) const
{
    if (!range.valid)
        return;
    PostProcessRange inReference = range;
    // The range is located in each list separately, since the same numbers can sit at different
    // indices and the two runs can differ in length.
    inReference.locate(reference);
    range.locate(edited);
    if (!inReference.valid || !range.valid)
        return;
    // A cable end on the last node is part of the edited state, so it is carried over to the last
    // reverted node.
    const bool cableEnd = edited[static_cast<std::size_t>(range.lastIndex)].cable_end;
    PreplotOBNNodeVec result(edited.begin(), edited.begin() + range.firstIndex);
    for (int i = inReference.firstIndex; i <= inReference.lastIndex; ++i) {
        PreplotOBNNode node = reference[static_cast<std::size_t>(i)];
        if (node.hasStatus2or3())
            node.status = 0;
        result.push_back(node);
    }
    result.back().cable_end = cableEnd;
    result.insert(result.end(), edited.begin() + range.lastIndex + 1, edited.end());
    // The indices in range may be stale after this, which is why shuffleNodes and reapplyDetours
    // locate it again.
    edited.swap(result);
}

void PlotEditorOBN::shuffleNodes(PostProcessRange& range, PreplotOBNNodeVec& edited) const
{
    range.locate(edited);
    if (!range.valid)
        return;
    const double s = model.project.obn.firstNodeAlongLineInterval();
    const double theta = model.project.obn.firstNodeLineDirection() * DEG_TO_RAD;
    const double uE = std::sin(theta);
    const double uN = std::cos(theta);
    // The run's first node is stepped 0.01 at a time along the node line
    // direction, back when it lies too far from the node before it, forward
    // when too near, until it lies one interval from it within 0.01. A node
    // before that lies off the line by more than an interval is never met
    // so: the spacing jumps past the interval, or the steps run out, and
    // the node stays where it was. It stays too when there is no node
    // before it.
    if (range.firstIndex > 0) {
        const PreplotOBNNode& q = edited[static_cast<std::size_t>(range.firstIndex - 1)];
        PreplotOBNNode& p = edited[static_cast<std::size_t>(range.firstIndex)];
        const double d0 = nodeSpacing(q, p);
        if (std::abs(d0 - s) >= kShuffleStep) {
            const double E0 = p.E;
            const double N0 = p.N;
            // Too far away steps back, too near steps forward. With an interval of 50 and a
            // spacing of 50.30 along the line, the search steps back and stops at k = 30; k = 29
            // gives 50.01, which must not count as met.
            const double sense = d0 > s ? -1.0 : 1.0;
            // Along the line no more than |d0| + s separates the start from
            // the place one interval on.
            const double limit = std::ceil((std::abs(d0) + std::abs(s)) / kShuffleStep) + 1.0;
            bool met = false;
            for (double k = 1.0; k <= limit; k += 1.0) {
                // Computed from the start position each time, so rounding does not build up over
                // thousands of steps.
                p.E = E0 + sense * k * kShuffleStep * uE;
                p.N = N0 + sense * k * kShuffleStep * uN;
                const double d = nodeSpacing(q, p);
                if (std::abs(d - s) < kSteppedWithin) {
                    met = true;
                    break;
                }
                if ((sense < 0.0 && d < s) || (sense > 0.0 && d > s))
                    break;
            }
            if (!met) {
                p.E = E0;
                p.N = N0;
            }
        }
        recomputeNodeBin(p);
    }
    // Runs in ascending order because each node is measured from the one before it, already
    // corrected. With an interval of 50 and a spacing of 53, the node moves back 3 along the line
    // direction.
    for (int i = range.firstIndex + 1; i <= range.lastIndex; ++i) {
        PreplotOBNNode& node = edited[static_cast<std::size_t>(i)];
        const double d = nodeSpacing(edited[static_cast<std::size_t>(i - 1)], node);
        if (std::abs(d - s) < kShuffleStep)
            continue;
        node.E -= (d - s) * uE;
        node.N -= (d - s) * uN;
        recomputeNodeBin(node);
    }
}

// Applies the stored detours of the line that touch the range, in order of low number, and
// re-spaces the nodes behind each one. The detours are copies, so changes computeDetour makes to
// them are not written back to the stored list.
void PlotEditorOBN::reapplyDetours(PostProcessRange& range, PreplotOBNNodeVec& edited)
{
    const bool wasValid = range.valid;
    range.locate(edited);
    // A valid range that is no longer found has no line start: only the
    // inline detours are tested then.
    bool radialTests = !(wasValid && !range.valid) && validIndex(range.firstIndex, edited) &&
                       validIndex(range.lastIndex, edited);
    std::vector<NodeDetourOptions> detours;
    obn().detoursOfLine(range.line_num, detours);
    std::stable_sort(detours.begin(), detours.end(),
                     [](const NodeDetourOptions& a, const NodeDetourOptions& b) { return a.low_num < b.low_num; });
    double d1 = 0.0;
    double d2 = 0.0;
    // Radial detours are matched by distance from the start of the line: with the range lying
    // between 500 and 900, one with inline_dist 620 applies.
    if (radialTests) {
        int start = range.firstIndex;
        while (start > 0 && edited[static_cast<std::size_t>(start - 1)].hasLineNum(range.line_num))
            --start;
        d1 = nodeSpacing(edited[static_cast<std::size_t>(start)], edited[static_cast<std::size_t>(range.firstIndex)]);
        d2 = nodeSpacing(edited[static_cast<std::size_t>(start)], edited[static_cast<std::size_t>(range.lastIndex)]);
    }
    for (std::size_t k = 0; k < detours.size(); ++k) {
        NodeDetourOptions& detour = detours[k];
        bool applies = false;
        // An inline detour applies when either of its ends lies in the range: for 104.9 to 120, a
        // detour from 118 to 125 does.
        if (detour.mode == DETOUR_MODE_INLINE)
            applies = (detour.low_num >= range.low_num && detour.low_num <= range.high_num) ||
                      (detour.high_num >= range.low_num && detour.high_num <= range.high_num);
        else if (detour.mode == DETOUR_MODE_RADIAL)
            applies = radialTests && detour.inline_dist >= d1 && detour.inline_dist <= d2;
        if (!applies)
            continue;
        PreplotOBNNodeVec result;
        PreplotOBNNodeVec detoured;
        // The result is a separate list, so a failed detour leaves edited as it was and the next
        // one is tried.
        if (!computeDetour(detour, edited, result, detoured))
            continue;
        edited.swap(result);
        PostProcessRange r = range;
        // Starts just above the last detoured number, so the detoured nodes keep their places: a
        // high number of 112 re-spaces from 112.01 on.
        r.low_num = PostProcessRange::fromDetour(detour).high_num + 0.01;
        r.valid = true;
        dumpNodes(edited);
        log("OBN reapplied " + describeNodeDetour(detour, static_cast<int>(k)));
        shuffleNodes(r, edited);
        dumpNodes(edited);
        log("OBN shuffled after reapplying " + describeNodeDetour(detour, static_cast<int>(k)));
    }
}

}  // namespace Domain
