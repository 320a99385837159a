#pragma once

// The planner's edits on the OBN nodes of the plot: picking nodes, the
// node selection, moving, removing and cable breaks, the polygon of a new
// infill set, and the edits that change a run of nodes along a line:
// reverting to the nodes as read or generated, node detours, and the
// pipeline every revert and detour runs on its cable (revert, re-space at
// the node interval, reapply the stored detours, the exclusion check, the
// renumbering that installs the working nodes).
//
// Node indices in the selection and the last-edit record refer to the
// working nodes of the OBN model. Distances are Euclidean in grid E and N
// with no pick tolerance. OBN edits have no undo: reverting and not saving
// are the ways back. User-interface thread only; the model is not owned.

#include "foundation/PlaneGeometry.h"
#include "obn/PostProcessRange.h"
#include "plotedit/PlotEditRecords.h"

#include <array>
#include <string>
#include <vector>

namespace Utils {
struct SeriesStats;
}

namespace Domain {

class CommonModuleData;
class OBNModuleData;
struct PlotObjectSummary;

// Receives the editor's debug texts, each starting "DEBUG_OBN_NODES,".
class PlotEditor_DebugObserver {
public:
    virtual ~PlotEditor_DebugObserver() = default;
    virtual void debugMessage(const std::string& text) = 0;
};

class PlotEditorOBN {
public:
    explicit PlotEditorOBN(CommonModuleData& model);

    void setOperation(int operation);
    void clearOperation() { current.clear(); }
    int operation() const { return current.operation; }
    void beginUndoSnapshot() { lastEdit.clear(); }

    // Picking ----------------------------------------------------------------

    // The nearest node (of the line when filtered) into current.node; false
    // and nothing changed in a project that is not an OBN survey.
    bool nodeHitTest(const PreplotOBNNodeVec& nodes, double E, double N, bool lineFilter, double lineNum);
    static bool findNodeAt(const PreplotOBNNodeVec& nodes, double E, double N, double tolerance, int& index);
    bool findSelectedNodeAt(double E, double N, double tolerance);
    void hitTestObjects(double E, double N, const PlotObjectFilter& filter, Utils::SeriesStats& minimum,
                        PlotObjectSummary& summary) const;

    // Selection and node edits -----------------------------------------------

    void toggleNodeSelection(int index);
    // Adds the working nodes strictly inside the area; a node already
    // selected stays selected once.
    void selectNodesInArea(const std::vector<coord_struct>& area);
    void selectLineOfNode(double E, double N);
    void moveNodes(double E, double N);
    void moveNodesBy(const MoveObjectParms& parms);
    void markNodesRemoved();
    void createCableBreak(double E, double N) { setCableEnd(E, N, true); }
    void deleteCableBreak(double E, double N) { setCableEnd(E, N, false); }

    // Infill polygon and detour circles --------------------------------------

    int addInfillPolygonNode(double E, double N);
    void setInfillPolygonNode(int index, double E, double N);
    bool infillPolygonNodeAt(double E, double N, double tolerance, int& index) const;
    bool infillSetAt(double E, double N, int& index) const;
    static bool detourCircleAt(double E, double N, const std::vector<circle_struct>& circles, int& index);

    // Lines ------------------------------------------------------------------

    static void findLineNodes(double lineNum, const PreplotOBNNodeVec& nodes, int& first, int& last);
    static int lineNodes(double lineNum, const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& out);

    // Reverting, detours and the edit pipeline -------------------------------

    void revertNodes(const PreplotOBNNodeVec& reference);
    void revertSelectedLine(const PreplotOBNNodeVec& reference);
    // Operation 4 only; false, nothing changed, when the detour fails.
    bool applyDetour(NodeDetourOptions& detour);
    bool computeDetour(NodeDetourOptions& detour, const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& result,
                       PreplotOBNNodeVec& detoured);
    void orderDetourCircles(NodeDetourOptions& detour, const PreplotOBNNodeVec& nodes) const;
    static void mergeDetouredNodes(const PreplotOBNNodeVec& input, PreplotOBNNodeVec& result,
                                   const PreplotOBNNodeVec& detoured, int& first, int& last);
    void recomputeNodeBin(PreplotOBNNode& node) const;
    // A moved node is a node of its own line and number in a new place: it
    // takes the bin of the place and keeps its numbers (the numbering of
    // the model keeps them so, and reverting finds it by them).
    void rebinMovedNode(PreplotOBNNode& node) const;
    // Positive when b lies ahead of a along the node line direction.
    double nodeSpacing(const PreplotOBNNode& a, const PreplotOBNNode& b) const;
    void postProcessEdit(const PostProcessRange& range, PreplotOBNNodeVec& edited, const PreplotOBNNodeVec& reference);
    PostProcessRange affectedRange(const PostProcessRange& range, const PreplotOBNNodeVec& edited) const;
    void revertRange(PostProcessRange& range, PreplotOBNNodeVec& edited, const PreplotOBNNodeVec& reference) const;
    void shuffleNodes(PostProcessRange& range, PreplotOBNNodeVec& edited) const;
    void reapplyDetours(PostProcessRange& range, PreplotOBNNodeVec& edited);

    // Debug texts --------------------------------------------------------------

    void setDebugObserver(PlotEditor_DebugObserver* observer) { debugObserver = observer; }
    void log(const std::string& text) const;
    void dumpNodes(const PreplotOBNNodeVec& nodes) const;

    EditorCurrentEditOBN current;
    std::array<circle_struct, 2> turningCircles{};
    CommonModuleData& model;
    EditorLastEditOBN lastEdit;
    PlotEditor_DebugObserver* debugObserver = nullptr;

private:
    OBNModuleData& obn() const;
    void setCableEnd(double E, double N, bool on);
    bool validWorkingIndex(int index) const;
};

}  // namespace Domain
