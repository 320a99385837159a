// The plot window's OBN node operations and detours, and the modes of
// points of interest, exclusion perimeters, cable breaks and infill lines.

#include "gui/plot/PlotEditModes.h"

#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/plot/ExclPolygonDialog.h"
#include "gui/plot/InfillLinesDialog.h"
#include "gui/plot/MoveObjectDialog.h"
#include "gui/plot/OBNNodeDetourDialog.h"
#include "gui/plot/OBNNodeOperationDialog.h"
#include "gui/plot/POIDialog.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotLayers.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/InfillLineSets.h"
#include "commondata/CommonModuleData.h"

#include <QToolButton>

namespace Gui {

namespace {

// Each mode sets data_->editMode and presses its button on starting, with a popup, overlay or
// hover handler where it needs one, and its end method undoes these. Clicks and drags go to the
// OBN editor, the detour handler or the model, and a redraw follows. The popup pointers carry
// shared state: a "closed" call that finds its pointer null returns at once, otherwise it clears
// the pointer and runs the end method itself. Detour and infill settings are kept in the project's
// plot_edit, read when the mode starts and written back when it ends.
PreplotOBNNodeVec& workingNodes(Domain::CommonModuleData& model)
{
    // Callers need OBN data to be present, since the pointer is dereferenced here. The result is a
    // reference to the model's own vector, not a copy.
    return model.obnData->workingNodes;
}

}  // namespace

// Node operations ----------------------------------------------------------------------

void PlotEditModes::beginOBNNodeOperation(int operation, bool keepState)
{
    // With keepState the same operation goes on after an edit: the button, the overlay and the
    // editor's operation stay as they are, and only the mode, the drag flag and the popup are
    // renewed.
    if (!keepState) {
        endEditMode(false);
        data_->editorOBN->setOperation(operation);
        setDown(operation == Domain::OBN_EDIT_MOVE     ? NodeMoveOBNButton
                : operation == Domain::OBN_EDIT_REMOVE ? NodeRemoveOBNButton
                                                       : NodeRevertOBNButton,
                true);
        showOverlay(PlotNames::EDITING_OBN_NODES);
    }
    data_->editMode = PlotEditMode::OBNNodeOperation;
    data_->dragging = false;
    // The popup is placed and given its operation only when it is created, so showing it again
    // after an edit does not move it back to the form's corner.
    if (!operationDialog) {
        operationDialog = new TOBNNodeOperationDialog(form_, this, operation, data_);
        placeRelativeTo(operationDialog, form_, 0, 0);
    }
    operationDialog->show();
    redraw();
}

// Runs both when the window ends the mode and when the user closes the popup. In the second case
// nodeOperationDialogClosed has already cleared the pointer.
void PlotEditModes::endOBNNodeOperation()
{
    hideOverlay();
    data_->editMode = PlotEditMode::None;
    data_->editorOBN->clearOperation();
    closePopup(operationDialog);
    for (QToolButton* button : {NodeMoveOBNButton, NodeRemoveOBNButton, NodeRevertOBNButton})
        setDown(button, false);
    redraw();
}

// Handles one button release in three ways: a click changes the selection, the end of a drag moves
// nodes, and a finished selection polygon selects the nodes inside it.
void PlotEditModes::obnNodeMouseUp(double E, double N, bool click)
{
    Domain::PlotEditorOBN& editor = *data_->editorOBN;
    if (click) {
        int index = -1;
        // In whole-line mode a click selects the line of the node. Otherwise it toggles the node
        // found within the tolerance, asked for as 10 pixels, and a click that finds no node
        // clears the selection.
        if (data_->selectWholeLines)
            editor.selectLineOfNode(E, N);
        else if (Domain::PlotEditorOBN::findNodeAt(workingNodes(*model_), E, N, pixelTolerance(10.0), index))
            editor.toggleNodeSelection(index);
        else
            editor.current.selection.clear();
    } else if (data_->dragging) {
        editor.moveNodes(E, N);
        if (data_->observer)
            data_->observer->nodesEdited();
        // keepState must be true here, as false would first end the mode in progress and set the
        // operation anew after each drag.
        beginOBNNodeOperation(editor.operation(), true);
    } else if (data_->selectionPending && !data_->exclusionPolygon.empty()) {
        editor.selectNodesInArea(data_->exclusionPolygon);
        // The polygon serves one selection only. Left in place, it would be applied again at a
        // later release while a selection is pending.
        data_->exclusionPolygon.clear();
    }
    redraw();
    data_->dragging = false;
}

// Moves nodes by values typed in a modal dialog. The hit test comes first because the dialog is
// titled from the editor's current node; a miss or a cancelled dialog changes nothing.
void PlotEditModes::moveNodesByDialog(double E, double N)
{
    Domain::PlotEditorOBN& editor = *data_->editorOBN;
    if (!editor.nodeHitTest(workingNodes(*model_), E, N, false, 0.0))
        return;
    // Node indexes start at 0 but are shown from 1, so node 0 appears as "1". The last argument
    // tells the dialog whether more than one node is selected.
    TMoveObjectDialog dialog(form_, std::to_string(editor.current.node + 1), 1, editor.current.selection.size() > 1);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    editor.moveNodesBy(dialog.moveObjectParms());
    beginOBNNodeOperation(editor.operation(), true);
    if (data_->observer)
        data_->observer->nodesEdited();
}

// Carries out remove and revert on the popup's request. A move has no branch here and only causes
// a redraw, since moves are made by dragging or through the move dialog.
void PlotEditModes::applyNodeOperation()
{
    Domain::PlotEditorOBN& editor = *data_->editorOBN;
    const int operation = editor.operation();
    if (operation == Domain::OBN_EDIT_REMOVE) {
        editor.markNodesRemoved();
        beginOBNNodeOperation(operation, true);
    } else if (operation == Domain::OBN_EDIT_REVERT) {
        // Reverting takes its positions from initialNodes, which is kept apart from the working
        // nodes that the edits change.
        const PreplotOBNNodeVec& asRead = model_->obnData->initialNodes;
        if (data_->selectWholeLines)
            editor.revertSelectedLine(asRead);
        else
            editor.revertNodes(asRead);
        beginOBNNodeOperation(operation, true);
    }
    redraw();
}

// Drops the polygon and the selection, so that nodes picked under one selection mode are not acted
// on under the other.
void PlotEditModes::nodeSelectionModeChanged()
{
    data_->exclusionPolygon.clear();
    data_->editorOBN->current.selection.clear();
    redraw();
}

void PlotEditModes::nodeOperationDialogClosed()
{
    if (!operationDialog)
        return;
    // Cleared before the end method runs, so that closePopup there does not close the same popup
    // again.
    operationDialog = nullptr;
    endOBNNodeOperation();
}

// Detours --------------------------------------------------------------------------------

void PlotEditModes::syncDetourPreview()
{
    // The preview holds nodes only while the detour mode is active and the handler is ready;
    // otherwise it is emptied. Call this after each change to the mode or the handler, as nothing
    // else here refreshes the two fields.
    const Domain::OBNNodeDetourOptionsHandler& detour = *data_->detourOptions;
    data_->detourActive = data_->editMode == PlotEditMode::OBNNodeDetour && detour.isReady();
    data_->detourResultNodes = data_->detourActive ? detour.resultNodes() : PreplotOBNNodeVec();
}

void PlotEditModes::beginOBNNodeDetour()
{
    endEditMode(false);
    data_->editMode = PlotEditMode::OBNNodeDetour;
    data_->editorOBN->setOperation(Domain::OBN_EDIT_DETOUR);
    setDown(NodeDetourOBNButton, true);
    Domain::OBNNodeDetourOptionsHandler& detour = *data_->detourOptions;
    // The handler gets both the working nodes and the initial ones before the saved mode and turn
    // radius are set, and all of this comes before the preview is synchronised.
    detour.setNodes(workingNodes(*model_), model_->obnData->initialNodes);
    const PlotEditParms& settings = model_->project.plot_edit;
    detour.setMode(settings.obn_node_detour_mode);
    detour.setTurnRadius(settings.obn_node_detour_turn_radius);
    showOverlay(PlotNames::DETOURING_OBN_NODES);
    updateDetourHoverHandler();
    syncDetourPreview();
    redraw();
    if (!detourDialog) {
        detourDialog = new TOBNNodeDetourDialog(form_, this, model_->project.shot_points.ndp, data_);
        placeRelativeTo(detourDialog, form_, 0, 0);
    }
    detourDialog->show();
}

void PlotEditModes::obnDetourClick(double E, double N, bool click)
{
    Domain::OBNNodeDetourOptionsHandler& detour = *data_->detourOptions;
    // Snapping works on E and N in place, so the picks below use the adjusted position.
    snap(E, N);
    if (detour.isInline()) {
        if (detour.isPicking())
            detour.pickNode(E, N);
    } else if (detour.isRadial()) {
        // The radial detour takes two stages: the first release picks the node, and once the
        // handler is ready, further clicks add circles. The end of a drag can pick a node but
        // never adds a circle.
        if (detour.isUnset())
            detour.pickRadialNode(E, N);
        else if (detour.isReady() && click)
            detour.addCircle(E, N);
    }
    if (detourDialog)
        detourDialog->refresh();
    updateDetourHoverHandler();
    syncDetourPreview();
    redraw();
}

void PlotEditModes::updateDetourHoverHandler()
{
    TPlotImageFrame* frame = form_->frame();
    // Cleared before each test, so that repeated calls leave at most one handler and none outside
    // a ready radial detour.
    frame->clearHoverHandler();
    const Domain::OBNNodeDetourOptionsHandler& detour = *data_->detourOptions;
    if (detour.isRadial() && detour.isReady())
        frame->createHoverHandler();
}

void PlotEditModes::endOBNNodeDetour(bool apply)
{
    Domain::OBNNodeDetourOptionsHandler& detour = *data_->detourOptions;
    closePopup(detourDialog);
    setDown(NodeDetourOBNButton, false);
    hideOverlay();
    bool applied = false;
    if (apply) {
        Domain::NodeDetourOptions options = detour.options();
        applied = data_->editorOBN->applyDetour(options);
        if (!applied)
            showInformation("OBN node detour could not be applied, please try again.");
        // Runs whether or not the detour was applied, giving the handler the working nodes as they
        // now stand.
        detour.setNodes(workingNodes(*model_), model_->obnData->initialNodes);
    } else {
        data_->editorOBN->clearOperation();
    }
    form_->frame()->clearHoverHandler();
    // A copy taken before reset, so that the mode and turn radius last used can still be saved to
    // the project below.
    const Domain::NodeDetourOptions current = detour.options();
    detour.reset();
    data_->editMode = PlotEditMode::None;
    model_->project.plot_edit.obn_node_detour_mode = current.mode;
    model_->project.plot_edit.obn_node_detour_turn_radius = current.turn_radius;
    // The mode is None by now, so this call empties the preview.
    syncDetourPreview();
    if (applied && data_->observer)
        data_->observer->nodesEdited();
    redraw();
}

void PlotEditModes::detourOptionsChanged()
{
    updateDetourHoverHandler();
    syncDetourPreview();
    redraw();
}

void PlotEditModes::detourDialogClosed(bool apply)
{
    if (!detourDialog)
        return;
    detourDialog = nullptr;
    endOBNNodeDetour(apply);
}

// Points of interest, exclusion perimeters, cable breaks, infill lines --------------------

namespace {

// Gives null for modes that have no button in this group.
QToolButton* buttonOf(const PlotEditModes& modes, int mode)
{
    switch (mode) {
    case PlotEditMode::CreatePOI:
        return modes.CreatePOIButton;
    case PlotEditMode::DeletePOI:
        return modes.DeletePOIButton;
    case PlotEditMode::CreateExclPerimeter:
        return modes.CreateExclPerimeterButton;
    case PlotEditMode::DeleteExclPerimeter:
        return modes.DeleteExclPerimeterButton;
    case PlotEditMode::CreateCableBreak:
        return modes.CreateCableBreakButton;
    case PlotEditMode::DeleteCableBreak:
        return modes.DeleteCableBreakButton;
    case PlotEditMode::CreateInfillLines:
        return modes.CreateInfillLinesButton;
    case PlotEditMode::DeleteInfillLines:
        return modes.DeleteInfillLinesButton;
    default:
        return nullptr;
    }
}

}  // namespace

void PlotEditModes::beginSimpleMode(int mode)
{
    // Must come before the new mode is set, because the end methods put editMode back to None.
    endEditMode(true);
    data_->editMode = mode;
    setDown(buttonOf(*this, mode), true);
    switch (mode) {
    case PlotEditMode::CreatePOI:
        if (!poiDialog)
            poiDialog = new TPOIDialog(form_, data_, this);
        poiDialog->show();
        form_->frame()->createHoverHandler();
        break;
    case PlotEditMode::CreateExclPerimeter:
        if (!exclPolygonDialog)
            exclPolygonDialog = new TExclPolygonDialog(form_, data_, this);
        exclPolygonDialog->show();
        break;
    case PlotEditMode::DeleteExclPerimeter:
        showOverlay(PlotNames::DELETING_EXCL_PERIMETERS);
        redraw();
        break;
    case PlotEditMode::CreateInfillLines: {
        data_->editorOBN->setOperation(Domain::OBN_EDIT_INFILL);
        showOverlay(PlotNames::CREATING_INFILL_LINES);
        if (!infillDialog)
            infillDialog = new TInfillLinesDialog(form_, this);
        infillDialog->show();
        form_->frame()->createHoverHandler();
        const PlotEditParms& settings = model_->project.plot_edit;
        // The popup starts from the azimuth and separation saved in the project when infill lines
        // were last ended.
        infillDialog->setInfillLinesParms({settings.infill_lines_azimuth_deg, settings.infill_lines_separation});
        break;
    }
    case PlotEditMode::DeleteInfillLines:
        showOverlay(PlotNames::DELETING_INFILL_LINES);
        redraw();
        break;
    default:
        break;
    }
}

void PlotEditModes::endSimpleMode(int mode)
{
    switch (mode) {
    case PlotEditMode::CreatePOI:
        closePopup(poiDialog);
        form_->frame()->clearHoverHandler();
        break;
    case PlotEditMode::CreateExclPerimeter:
        closePopup(exclPolygonDialog);
        break;
    case PlotEditMode::DeleteExclPerimeter:
    case PlotEditMode::DeleteInfillLines:
        hideOverlay();
        break;
    // Ending the mode this way discards the new set. The early return is there because
    // endCreateInfillLines resets the mode and the button itself.
    case PlotEditMode::CreateInfillLines:
        endCreateInfillLines(false);
        return;
    default:
        break;
    }
    // Set to None before endEditMode is called, so that the call does not find this mode still
    // active.
    data_->editMode = PlotEditMode::None;
    setDown(buttonOf(*this, mode), false);
    endEditMode(true);
}

void PlotEditModes::createPOIAt(double E, double N)
{
    snap(E, N);
    model_->addPointOfInterest(E, N, data_->options.poi_radius);
    // Switches on the user content layer and its point layer, so that the new point shows even if
    // they were hidden.
    PlotLayerFlags& flags = model_->project.plot_layers;
    flags.user_content = true;
    flags.user_content_poi = true;
    applyLayerVisibility(*form_->layerTree(), *model_, form_->coastlinesAvailable());
    redraw();
}

void PlotEditModes::deletePOIAt(double E, double N)
{
    model_->deletePointOfInterestAt(E, N);
    redraw();
}

void PlotEditModes::poiDialogClosed()
{
    if (!poiDialog)
        return;
    poiDialog = nullptr;
    endSimpleMode(PlotEditMode::CreatePOI);
}

void PlotEditModes::createExclPerimeter()
{
    // Fewer than 3 corners enclose no area, so a polygon of 2 points adds nothing.
    if (data_->exclusionPolygon.size() < 3 || !model_->obnData)
        return;
    const int target = data_->exclusionTarget;
    model_->obnData->addManualExclusion(model_->project.obn, data_->exclusionPolygon, target,
                                        model_->project.current_version);
    PlotLayerFlags& flags = model_->project.plot_layers;
    // Target 1 shows the source exclusion layers and target 2 the rx ones. With another value the
    // exclusion is still added, but no layer flag changes.
    if (target == 1) {
        flags.obn_polygon_excl_source = true;
        flags.obn_polygon_excl_source_manual = true;
    } else if (target == 2) {
        flags.obn_polygon_excl_rx = true;
        flags.obn_polygon_excl_rx_manual = true;
    }
    applyLayerVisibility(*form_->layerTree(), *model_, form_->coastlinesAvailable());
    redraw();
}

void PlotEditModes::exclPolygonDialogClosed()
{
    if (!exclPolygonDialog)
        return;
    exclPolygonDialog = nullptr;
    endSimpleMode(PlotEditMode::CreateExclPerimeter);
}

void PlotEditModes::deleteExclPerimeterAt(double E, double N)
{
    if (model_->obnData)
        model_->obnData->deleteExclusionAt(model_->project.obn, E, N);
    redraw();
}

void PlotEditModes::createCableBreakAt(double E, double N)
{
    // The position is snapped when a break is created, but deleteCableBreakAt uses the click as it
    // is.
    snap(E, N);
    data_->editorOBN->createCableBreak(E, N);
    redraw();
}

void PlotEditModes::deleteCableBreakAt(double E, double N)
{
    data_->editorOBN->deleteCableBreak(E, N);
    redraw();
}

void PlotEditModes::refreshInfillParameters()
{
    // Copies the popup's values into the editor's current set, so that the redraw uses what the
    // user has just entered.
    if (infillDialog)
        data_->editorOBN->current.infillSet.parms = infillDialog->infillLinesParms();
    redraw();
}

void PlotEditModes::endCreateInfillLines(bool apply)
{
    hideOverlay();
    PlotEditParms& settings = model_->project.plot_edit;
    if (infillDialog) {
        // Read before closePopup clears the pointer. When the user closed the popup, this block is
        // skipped and the values that infillDialogClosed saved are used.
        const InfillLinesParms values = infillDialog->infillLinesParms();
        settings.infill_lines_azimuth_deg = values.line_azimuth_deg;
        settings.infill_lines_separation = values.line_separation;
        closePopup(infillDialog);
    }
    Domain::PlotEditorOBN& editor = *data_->editorOBN;
    if (apply) {
        // Both ways of ending have stored their values in settings, so the set added to the model
        // matches what the project keeps.
        editor.current.infillSet.parms = {settings.infill_lines_azimuth_deg, settings.infill_lines_separation};
        Domain::addInfillLineSet(*model_, editor.current.infillSet);
    }
    editor.clearOperation();
    form_->frame()->clearHoverHandler();
    data_->editMode = PlotEditMode::None;
    setDown(CreateInfillLinesButton, false);
    endEditMode(true);
}

void PlotEditModes::infillDialogClosed(bool accepted)
{
    if (!infillDialog)
        return;
    // The values must be saved now, because the pointer is cleared below and endCreateInfillLines
    // can no longer ask the popup for them.
    const InfillLinesParms values = infillDialog->infillLinesParms();
    model_->project.plot_edit.infill_lines_azimuth_deg = values.line_azimuth_deg;
    model_->project.plot_edit.infill_lines_separation = values.line_separation;
    infillDialog = nullptr;
    endCreateInfillLines(accepted);
}

void PlotEditModes::deleteInfillLinesAt(double E, double N)
{
    int index = -1;
    // The index is used only after a hit, so a click away from the infill sets removes nothing.
    if (data_->editorOBN->infillSetAt(E, N, index))
        Domain::removeInfillLineSet(*model_, index);
    redraw();
}

}  // namespace Gui
