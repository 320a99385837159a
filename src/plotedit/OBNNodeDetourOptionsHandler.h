#pragma once

// The state of one node detour while the planner builds it on the plot:
// the picks of an inline detour (first node, last node, move-out centre)
// or of a radial one (the line and its side, then the detour circles), the
// detour options they make, and the live preview that the OBN editor
// computes from them over a copy of the working nodes.
//
// User-interface thread only; the editor is not owned.

#include "projectdb/PreplotOBN.h"

namespace Domain {

class PlotEditorOBN;

class OBNNodeDetourOptionsHandler {
public:
    OBNNodeDetourOptionsHandler(PlotEditorOBN& editor, const NodeDetourOptions& options);

    // The working nodes become the input of every preview; the nodes as
    // read or generated are not kept.
    void setNodes(const PreplotOBNNodeVec& workingNodes, const PreplotOBNNodeVec& initialNodes);
    // Back to the first pick; the options keep mode, line, radius and side.
    void reset();
    void refreshNodes();
    NodeDetourOptions options() const { return currentOptions; }
    PreplotOBNNodeVec resultNodes() const { return result; }
    const PreplotOBNNodeVec& previewNodes() const { return detourNodes; }

    void setMode(int mode);
    bool isInline() const { return currentOptions.mode == DETOUR_MODE_INLINE; }
    bool isRadial() const { return currentOptions.mode == DETOUR_MODE_RADIAL; }
    void setTurnRadius(double radius);
    double turnRadius() const { return currentOptions.turn_radius; }
    void setSide(int side);

    // Inline picks.
    void pickNode(double E, double N);
    void placeMoveoutCentre(double E, double N);
    bool isPicking() const { return isInline() && (inlineState == 0 || inlineState == 1); }
    bool isPickingFirstNode() const { return isInline() && inlineState == 0; }
    bool isPickingSecondNode() const { return isInline() && inlineState == 1; }
    bool lowNode(PreplotOBNNode& node) const;
    bool highNode(PreplotOBNNode& node) const;

    // Radial picks.
    void pickRadialNode(double E, double N);
    // The index of the circle added or found; 0 when nothing is done.
    int addCircle(double E, double N);
    void moveCircle(int number, double E, double N);
    bool isUnset() const { return !radialLinePicked; }
    bool radialLine(double& lineNum) const;

    bool isReady() const;
    void back();
    void selectLineNodes(PreplotOBNNodeVec& out) const;

private:
    void preview();

    PreplotOBNNodeVec detourNodes;
    PlotEditorOBN& editor;
    int inlineState = 0;
    bool radialLinePicked = false;
    NodeDetourOptions currentOptions;  // the detour being built
    int firstIndex = -1;
    int secondIndex = -1;
    PreplotOBNNodeVec nodes;
    PreplotOBNNodeVec result;
};

}  // namespace Domain
