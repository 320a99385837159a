// The plot window's tool buttons, mode dispatch, perimeter and line edits,
// trimming and the two direction definitions.

#include "gui/plot/PlotEditModes.h"

#include "gui/plot/PlotStatusTexts.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SimpleLine.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/plot/ExclPolygonDialog.h"
#include "gui/plot/ExtendLineDialog.h"
#include "gui/plot/InfillLinesDialog.h"
#include "gui/plot/LineInfoForm.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/MoveObjectDialog.h"
#include "gui/plot/OBNNodeDetourDialog.h"
#include "gui/plot/OBNNodeOperationDialog.h"
#include "gui/plot/POIDialog.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditFilter.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "gui/plot/SegmentDirectionDialog.h"
#include "gui/plot/TrimToContourDialog.h"
#include "obn/OBNModuleData.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

#include <cmath>

namespace Gui {

namespace {
// The shortest drag, in pixels, from which "LA" makes a line.
constexpr double MIN_NEW_LINE_PIXELS = 5.0;
}  // namespace

PlotEditModes::PlotEditModes(TPlotImageForm* form, PlotData* data, Domain::CommonModuleData* model,
                             QWidget* buttonsPanel)
    : form_(form), data_(data), model_(model)
{
    setUpEditButtons(buttonsPanel);
}

PlotEditModes::~PlotEditModes()
{
    // Popups still open go with the window; they must not call back.
    const QPointer<QWidget> popups[] = {segmentDirectionDialog.data(), trimDialog.data(), operationDialog.data(),
                                        detourDialog.data(), exclPolygonDialog.data(), poiDialog.data(),
                                        infillDialog.data(), lineInfoForm.data()};
    // The array holds guarded pointers of its own, so a popup that is destroyed while the loop
    // runs reads as null, and deleting null does nothing.
    for (const QPointer<QWidget>& popup : popups)
        delete popup.data();
}

// Buttons -------------------------------------------------------------------------

namespace {

// The click handlers of the table's kinds of tool: a node or line edit of
// the editor, an OBN node operation, a simple mode of the window.
template <int EditorMode>
void nodeTool(PlotEditModes& modes, bool down)
{
    // A click that lifts the button cancels: endNodeEdit then forgets the repeat button as well,
    // otherwise it would push the same tool down again at once.
    if (down)
        modes.beginNodeEdit(EditorMode);
    else
        modes.endNodeEdit(true, true);
}

template <int Operation>
void obnTool(PlotEditModes& modes, bool down)
{
    if (down)
        modes.beginOBNNodeOperation(Operation, false);
    else
        modes.endOBNNodeOperation();
}

template <int Mode>
void simpleMode(PlotEditModes& modes, bool down)
{
    if (down)
        modes.beginSimpleMode(Mode);
    else
        modes.endSimpleMode(Mode);
}

}  // namespace

// One tool button: the member that keeps it, its exclusion group within its
// panel, caption and hint, whether Shift makes it repeat, whether it stays
// down, and what a click does (down: the button is down after the click).
struct PlotEditModes::EditButton {
    // A pointer to a member, so that one table shared by all windows can name the field that
    // setUpEditButtons fills in each object.
    QToolButton* PlotEditModes::*member;
    int group;
    const char* caption;
    const char* hint;
    bool repeat;
    ButtonClick click;
    // Last and with a default, so that a table row leaves it out unless the button does not stay
    // down, as "UE" does.
    bool checkable = true;
};

// A panel of buttons, wrapped onto a new row as a whole.
struct PlotEditModes::EditButtonPanel {
    const char* name;
    QWidget* PlotEditModes::*member;
    std::vector<EditButton> buttons;
};

const std::vector<PlotEditModes::EditButtonPanel>& PlotEditModes::editButtonPanels()
{
    using M = PlotEditModes;
    // Built once and kept for the life of the program; buttons_ holds the addresses of these rows,
    // so the table must not be changed after the first use. Group numbers count within one panel
    // only: "AG" is in group 2 so that it does not lift the vertex tools of group 1 beside it,
    // while group 2 of another panel has nothing to do with it.
    static const std::vector<EditButtonPanel> panels = {
        {"EditButtonsPanel",
         &M::EditButtonsPanel,
         {{&M::NodeMoveButton, 1, "NM", "Move Vertex", true, nodeTool<Domain::EDIT_MOVE>},
          {&M::NodeAddButton, 1, "NA", "Add Vertex", true, nodeTool<Domain::EDIT_ADD>},
          {&M::NodeDeleteButton, 1, "ND", "Remove Vertex", true, nodeTool<Domain::EDIT_DELETE>},
          {&M::AdjustToGridButton, 2, "AG", "Align Polygon To Grid", false,
           [](M& modes, bool) { modes.adjustToGrid(); }}}},
        {"LineButtonsPanel",
         &M::LineButtonsPanel,
         {{&M::LineAddButton, 2, "LA", "Add Line", true, nodeTool<Domain::EDIT_ADD_LINE>},
          {&M::LineExtendButton, 2, "LE", "Extend Line", true, nodeTool<Domain::EDIT_EXTEND_LINE>}}},
        {"UndoButtonPanel",
         &M::UndoButtonPanel,
         {{&M::UndoEditButton, 2, "UE", "Undo last edit", false, [](M& modes, bool) { modes.undoLastEdit(); },
           false}}},
        {"OBNButtonPanel",
         &M::OBNButtonPanel,
         {{&M::NodeMoveOBNButton, 1, "NMO", "Move OBN Nodes", false, obnTool<Domain::OBN_EDIT_MOVE>},
          {&M::NodeRemoveOBNButton, 1, "NRO", "Remove OBN Nodes", false, obnTool<Domain::OBN_EDIT_REMOVE>},
          {&M::NodeRevertOBNButton, 1, "NRvO", "Revert OBN Nodes", false, obnTool<Domain::OBN_EDIT_REVERT>},
          {&M::NodeDetourOBNButton, 1, "NDO", "Move OBN Nodes (avoid obstruction)", false,
           [](M& modes, bool down) { down ? modes.beginOBNNodeDetour() : modes.endOBNNodeDetour(false); }}}},
        {"SnapPanel",
         &M::SnapPanel,
         {{&M::SnapToGridButton, 2, "SG", "Snap to Grid", false, [](M& modes, bool) { modes.snapButtonsClick(); }},
          {&M::SnapToObjectButton, 2, "SO", "Snap to Object", false,
           [](M& modes, bool) { modes.snapButtonsClick(); }}}},
        {"ActionButtonsPanel",
         &M::ActionButtonsPanel,
         {{&M::TrimToContourButton, 2, "TC", "Trim to Contour", false,
           [](M& modes, bool down) { down ? modes.beginTrimToContour() : modes.endTrimToContour(false); }}}},
        {"AttributesButtonPanel",
         &M::AttributesButtonPanel,
         {{&M::LineAttributesButton, 2, "LAt", "Line Attributes", false,
           [](M& modes, bool down) { modes.lineAttributesClick(down); }}}},
        {"POIButtonsPanel",
         &M::POIButtonsPanel,
         {{&M::CreatePOIButton, 1, "CP", "Create Points of Interest", false, simpleMode<PlotEditMode::CreatePOI>},
          {&M::DeletePOIButton, 1, "DP", "Delete Points of Interest", true, simpleMode<PlotEditMode::DeletePOI>}}},
        {"ExclPerimeterButtonsPanel",
         &M::ExclPerimeterButtonsPanel,
         {{&M::CreateExclPerimeterButton, 1, "CEP", "Create Exclusion Perimeter", false,
           simpleMode<PlotEditMode::CreateExclPerimeter>},
          {&M::DeleteExclPerimeterButton, 1, "DEP", "Delete Exclusion Perimeter", true,
           simpleMode<PlotEditMode::DeleteExclPerimeter>}}},
        {"CableBreakPanel",
         &M::CableBreakPanel,
         {{&M::CreateCableBreakButton, 1, "CCB", "Create Cable Break", true,
           simpleMode<PlotEditMode::CreateCableBreak>},
          {&M::DeleteCableBreakButton, 1, "DCB", "Delete Cable Break", true,
           simpleMode<PlotEditMode::DeleteCableBreak>}}},
        {"InfillLinesPanel",
         &M::InfillLinesPanel,
         {{&M::CreateInfillLinesButton, 1, "CIL", "Create Infill Lines", true,
           simpleMode<PlotEditMode::CreateInfillLines>},
          {&M::DeleteInfillLinesButton, 1, "DIL", "Delete Infill Lines", true,
           simpleMode<PlotEditMode::DeleteInfillLines>}}},
    };
    return panels;
}

QToolButton* PlotEditModes::addButton(QWidget* panel, const EditButton& spec)
{
    auto* button = new QToolButton(panel);
    button->setText(spec.caption);
    button->setToolTip(spec.hint);
    button->setCheckable(spec.checkable);
    button->setAutoRaise(false);
    panel->layout()->addWidget(button);
    buttons_.push_back({button, &spec});
    // The filter goes on repeating tools only, and eventFilter relies on it being installed on
    // tool buttons when it casts the watched object.
    if (spec.repeat)
        button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, button] { buttonClicked(button); });
    return button;
}

void PlotEditModes::setUpEditButtons(QWidget* buttonsPanel)
{
    // Each group is an item of the panel's own layout, so that the groups
    // can wrap onto a new row as a whole.
    QLayout* row = buttonsPanel->layout();
    // An existing layout is kept and the groups are added to it; the plain row is made only for a
    // panel that has none.
    if (row == nullptr) {
        row = new QHBoxLayout(buttonsPanel);
        row->setContentsMargins(0, 0, 0, 0);
    }
    for (const EditButtonPanel& spec : editButtonPanels()) {
        auto* panel = new QWidget(buttonsPanel);
        panel->setObjectName(spec.name);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        row->addWidget(panel);
        this->*spec.member = panel;
        for (const EditButton& button : spec.buttons)
            this->*button.member = addButton(panel, button);
    }
}

bool PlotEditModes::eventFilter(QObject* watched, QEvent* event)
{
    // The tools marked to repeat remember a press with Shift.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* button = static_cast<QToolButton*>(watched);
        const bool shift = static_cast<QMouseEvent*>(event)->modifiers() & Qt::ShiftModifier;
        // The press arrives before the clicked signal, so the tool to repeat is known when
        // buttonClicked starts it. A press without Shift on such a button ends an earlier repeat.
        // The event is not consumed, so the button still handles the press itself.
        repeatButton_ = shift ? button : nullptr;
    }
    return false;
}

// setChecked does not emit clicked, so this changes how a button looks without running its tool.
// The begin and end methods depend on that to keep the buttons in step with the mode without
// calling each other in circles.
void PlotEditModes::setDown(QToolButton* button, bool down)
{
    if (button && button->isCheckable())
        button->setChecked(down);
}

void PlotEditModes::buttonClicked(QToolButton* button)
{
    const EditButton* spec = specOf(button);
    if (spec == nullptr)
        return;
    // Qt toggles a checkable button before it emits clicked, so this is already the new state. A
    // button that is not checkable reads as up here, which is why the undo action ignores the
    // flag.
    const bool down = button->isChecked();
    // Buttons of one group in one panel exclude each other; all may be up.
    if (down) {
        // Lifting the other buttons does not run their handlers. The mode that such a button began
        // is ended by the new tool, as beginNodeEdit does through endEditMode.
        for (const auto& [b, s] : buttons_)
            if (b != button && s->group == spec->group && b->parentWidget() == button->parentWidget())
                b->setChecked(false);
    }
    spec->click(*this, down);
}

const PlotEditModes::EditButton* PlotEditModes::specOf(const QToolButton* button) const
{
    for (const auto& [b, spec] : buttons_)
        if (b == button)
            return spec;
    return nullptr;
}

void PlotEditModes::updateControls()
{
    const MarvolenProject& project = model_->project;
    const bool running = form_->isProcessing();
    const bool obn = project.isOBN();
    const bool lineSurvey = project.isLineSurvey();
    EditButtonsPanel->setVisible(project.isStandardSurveyType());
    // There is something to edit when the survey polygon has nodes, when OBN data holds receiver
    // perimeters, or in a line survey, whose lines need no polygon.
    const bool editable = model_->surveyPolygon.numNodes() > 0 ||
                          (model_->obnData && !model_->obnData->receiverPerimeters.empty()) || lineSurvey;
    for (QToolButton* button : {NodeMoveButton, NodeAddButton, NodeDeleteButton, LineAddButton, LineExtendButton})
        button->setEnabled(!running && editable);
    UndoEditButton->setEnabled(!running && editable && data_->editor && data_->editor->hasLastEdit());
    LineButtonsPanel->setVisible(lineSurvey);
    TrimToContourButton->setVisible(lineSurvey);
    const bool binned = project.hasBinGrid();
    AdjustToGridButton->setVisible(binned);
    SnapToGridButton->setVisible(binned);
    for (QWidget* panel : {OBNButtonPanel, CableBreakPanel, ExclPerimeterButtonsPanel, InfillLinesPanel})
        panel->setVisible(obn);
    for (QToolButton* button : {NodeMoveOBNButton, NodeRemoveOBNButton, NodeRevertOBNButton, NodeDetourOBNButton})
        button->setEnabled(!running);
    const PlotTreeViewMediator* tree = form_->layerTree();
    // hasPlotter is asked first, so isPlotterChecked is only called for a layer that the tree has.
    const auto checked = [tree](const char* name) { return tree->hasPlotter(name) && tree->isPlotterChecked(name); };
    // Trimming needs contours on show: the coastlines layer, or in a line survey the import layer
    // too. An unchecked layer does not count.
    TrimToContourButton->setEnabled((lineSurvey && checked(PlotNames::IMPORT)) || checked(PlotNames::COASTLINES));
}

// Common --------------------------------------------------------------------------------

void PlotEditModes::redraw()
{
    form_->redraw();
}

void PlotEditModes::showOverlay(const char* subLayer)
{
    // Takes the former sub-layer off before the new one goes on, so that two tools do not draw
    // together. It also resets overlay_, so the assignment has to follow it.
    hideOverlay();
    // Keeps the pointer and not a copy of the text, so callers must pass a name that outlives the
    // mode, such as a PlotNames constant.
    overlay_ = subLayer;
    if (InteractivePlotter* overlay = form_->overlayPlotter()) {
        overlay->setVisible(true);
        overlay->setSubLayerVisible(subLayer, true);
    }
}

void PlotEditModes::hideOverlay()
{
    InteractivePlotter* overlay = form_->overlayPlotter();
    if (overlay_ && overlay)
        overlay->setSubLayerVisible(overlay_, false);
    if (overlay)
        overlay->setVisible(false);
    // Cleared even when the form has no overlay plotter, so that a later call does not try to hide
    // a sub-layer of an ended mode.
    overlay_ = nullptr;
}

// Clears the member before it closes the dialog. If the closing leads back to a method such as
// trimDialogClosed, that method finds a null pointer and returns, so the end of the mode does not
// run twice. With no popup open nothing happens.
template <class Popup>
void PlotEditModes::closePopup(QPointer<Popup>& popup)
{
    Popup* open = popup;
    popup = nullptr;
    if (open)
        open->close();
}

// The template's body is in this source file, so a source file that sees just the declaration
// needs these instances to link. A new popup type that is closed from elsewhere needs its own
// line; those closed in this file are instantiated by their use.
template void PlotEditModes::closePopup(QPointer<TOBNNodeOperationDialog>&);
template void PlotEditModes::closePopup(QPointer<TOBNNodeDetourDialog>&);
template void PlotEditModes::closePopup(QPointer<TExclPolygonDialog>&);
template void PlotEditModes::closePopup(QPointer<TPOIDialog>&);
template void PlotEditModes::closePopup(QPointer<TInfillLinesDialog>&);

bool PlotEditModes::snap(double& E, double& N) const
{
    return data_->snapPosition(E, N);
}

// Turns a distance on the screen into world units, so that picking feels the same at every zoom:
// 10 pixels at 2.5 units per pixel give 25 units.
double PlotEditModes::pixelTolerance(double pixels) const
{
    return pixels * form_->frame()->worldUnitsPerPixel();
}

// Leaves whatever mode is on by its own end method, and without applying: a node edit is
// cancelled, and a detour or a trim ends with false. The begin methods below call it first, with
// false, since they redraw or open a dialog themselves.
void PlotEditModes::endEditMode(bool redrawAfter)
{
    switch (data_->editMode) {
    case PlotEditMode::NodeEdit:
        endNodeEdit(redrawAfter, true);
        break;
    case PlotEditMode::OBNNodeOperation:
        endOBNNodeOperation();
        break;
    case PlotEditMode::OBNNodeDetour:
        endOBNNodeDetour(false);
        break;
    case PlotEditMode::TrimToContour:
        endTrimToContour(false);
        break;
    case PlotEditMode::LineDirection:
        endLineDirectionDefinition();
        break;
    case PlotEditMode::SegmentDirection:
        endSegmentDirectionDefinition();
        break;
    // Needs its own case, because the default hands every mode not named here to endSimpleMode.
    case PlotEditMode::None:
        break;
    default:
        endSimpleMode(data_->editMode);
        break;
    }
    data_->editMode = PlotEditMode::None;
    if (redrawAfter)
        redraw();
}

// Mouse dispatch -------------------------------------------------------------------------

void PlotEditModes::plotMouseDown(int button, double E, double N)
{
    // Reset on every press, before the tests, so that a selection left pending by an earlier press
    // cannot be completed by this one.
    data_->selectionPending = false;
    if (button != MOUSE_LEFT || data_->editMode != PlotEditMode::OBNNodeOperation || !data_->editorOBN)
        return;
    Domain::PlotEditorOBN& editor = *data_->editorOBN;
    // In a move, a press within 10 pixels of a selected node starts to drag the selection, and a
    // press elsewhere starts a new selection. The other operations have no drag: they start a
    // selection, unless whole lines are being selected.
    if (editor.operation() == Domain::OBN_EDIT_MOVE) {
        if (editor.findSelectedNodeAt(E, N, pixelTolerance(10.0)))
            data_->dragging = true;
        else
            data_->selectionPending = true;
    } else if (!data_->selectWholeLines) {
        data_->selectionPending = true;
    }
}

// The right button while OBN nodes are moved: the end of a drag, or the
// manual move.
void PlotEditModes::rightButtonInOBNMove(double E, double N)
{
    if (data_->editMode != PlotEditMode::OBNNodeOperation || !data_->editorOBN ||
        data_->editorOBN->operation() != Domain::OBN_EDIT_MOVE)
        return;
    // During a drag the right button finishes it like a mouse release that is no click; otherwise
    // it opens the manual move at this position.
    if (data_->dragging)
        obnNodeMouseUp(E, N, false);
    else
        moveNodesByDialog(E, N);
}

void PlotEditModes::plotDragEnded(int button, double E, double N)
{
    // A right drag elsewhere is a measure, which edits nothing.
    if (button == MOUSE_RIGHT)
        rightButtonInOBNMove(E, N);
    else if (button == MOUSE_LEFT)
        leftButtonReleased(E, N, false);
}

void PlotEditModes::plotClicked(int button, double E, double N)
{
    // A right click edits in two modes only: it moves a vertex or waypoint by dialog in a node
    // edit, and goes to the OBN move otherwise, which ignores it in every other mode.
    if (button == MOUSE_RIGHT) {
        if (data_->editMode == PlotEditMode::NodeEdit)
            moveObjectByDialog(E, N);
        else
            rightButtonInOBNMove(E, N);
        return;
    }
    if (button == MOUSE_LEFT)
        leftButtonReleased(E, N, true);
}

// Works in two stages. The first switch holds the modes that also see the end of a drag, and each
// of them returns; the second is reached by a click alone. A new mode must go into the stage that
// fits its gesture.
void PlotEditModes::leftButtonReleased(double E, double N, bool click)
{
    // The modes that take the end of a drag too.
    switch (data_->editMode) {
    case PlotEditMode::NodeEdit:
        nodeEditClick(E, N);
        return;
    case PlotEditMode::OBNNodeOperation:
        obnNodeMouseUp(E, N, click);
        return;
    case PlotEditMode::OBNNodeDetour:
        obnDetourClick(E, N, click);
        return;
    case PlotEditMode::CreateExclPerimeter:
        // The perimeter comes from a drag, so a plain click in this mode is swallowed.
        if (!click)
            createExclPerimeter();
        return;
    case PlotEditMode::CreateInfillLines:
        refreshInfillParameters();
        return;
    default:
        break;
    }
    // For the modes below a drag is not a pick, so letting go of the button after one does not
    // create or delete anything.
    if (!click)
        return;
    switch (data_->editMode) {
    case PlotEditMode::TrimToContour:
        trimToContourClick(E, N);
        break;
    case PlotEditMode::LineDirection:
        pickLineDirection(E, N);
        break;
    case PlotEditMode::SegmentDirection:
        pickSegmentDirectionNode(E, N);
        break;
    case PlotEditMode::CreatePOI:
        createPOIAt(E, N);
        break;
    case PlotEditMode::DeletePOI:
        deletePOIAt(E, N);
        break;
    case PlotEditMode::DeleteExclPerimeter:
        deleteExclPerimeterAt(E, N);
        break;
    case PlotEditMode::CreateCableBreak:
        createCableBreakAt(E, N);
        break;
    case PlotEditMode::DeleteCableBreak:
        deleteCableBreakAt(E, N);
        break;
    case PlotEditMode::DeleteInfillLines:
        deleteInfillLinesAt(E, N);
        break;
    default:
        break;
    }
}

// Node and line edits ------------------------------------------------------------------

void PlotEditModes::beginNodeEdit(int editorMode)
{
    endEditMode(false);
    data_->editMode = PlotEditMode::NodeEdit;
    data_->editor->setEditMode(editorMode);
    showOverlay(PlotNames::EDITING_NODES);
    // The clicked button is already down, but if a node edit was on, endEditMode has just lifted
    // all five buttons, this one included. So the button of the new mode is pushed down again
    // here. It also covers a start that did not come from a click on the button.
    const std::pair<int, QToolButton*> buttons[] = {{Domain::EDIT_MOVE, NodeMoveButton},
                                                    {Domain::EDIT_ADD, NodeAddButton},
                                                    {Domain::EDIT_DELETE, NodeDeleteButton},
                                                    {Domain::EDIT_ADD_LINE, LineAddButton},
                                                    {Domain::EDIT_EXTEND_LINE, LineExtendButton}};
    for (const auto& [mode, button] : buttons)
        if (mode == editorMode)
            setDown(button, true);
    redraw();
}

// Ends the edit in one of two ways. With cancel the unfinished edit and the repeat are dropped;
// without it, after a commit, a tool pressed with Shift starts again at the end. The plotters are
// built anew in both cases, so they show the edited geometry.
void PlotEditModes::endNodeEdit(bool redrawAfter, bool cancel)
{
    if (cancel) {
        repeatButton_ = nullptr;
        data_->editor->clearCurrentEdit();
    }
    hideOverlay();
    form_->buildPlotters();
    form_->updateControls();
    if (redrawAfter)
        redraw();
    for (QToolButton* button : {NodeMoveButton, NodeAddButton, NodeDeleteButton, LineAddButton, LineExtendButton})
        setDown(button, false);
    // Must come before the repeat. The restarted tool calls endEditMode, and with NodeEdit still
    // set that would cancel, clear repeatButton_ and stop the repeat after one round.
    data_->editMode = PlotEditMode::None;
    if (QToolButton* repeat = repeatButton_) {
        // The button is set down first because buttonClicked reads its state to choose between
        // begin and end.
        setDown(repeat, true);
        buttonClicked(repeat);
    }
}

void PlotEditModes::nodeEditClick(double E, double N)
{
    // Line surveys use the plain snap and the line tools; other surveys snap to the lattice for
    // perimeter vertices. Both snap results are ignored on purpose of use: when nothing snaps, the
    // position stays as clicked.
    if (model_->project.isLineSurvey()) {
        snap(E, N);
        lineEditClick(E, N);
        return;
    }
    data_->snapVertexPosition(E, N);
    data_->editor->commitNodeEdit(E, N);
    // Runs before the observer is told, so with a repeating tool the next edit has already begun
    // when plotEdited arrives.
    endNodeEdit(true, false);
    if (data_->observer)
        data_->observer->plotEdited();
}

void PlotEditModes::lineEditClick(double E, double N)
{
    Domain::PlotEditor& editor = *data_->editor;
    if (editor.editMode() == Domain::EDIT_ADD_LINE) {
        // Measured between the snapped ends: a drag whose ends snap onto one
        // point is no line either. The tool stays on for the next try.
        const coord_struct start = editor.currentLineHit().point;
        // At 2 units per pixel the limit is 10 units: a line from (100, 100) to (103, 104) is 5
        // long and refused, one to (106, 108) is exactly 10 and accepted.
        if (std::hypot(E - start.x, N - start.y) < pixelTolerance(MIN_NEW_LINE_PIXELS)) {
            showInformation("Drag from the start to the end of the new line");
            redraw();
            return;
        }
    }
    // Every line tool but "LE" commits straight away; extending goes on below, since it needs an
    // end of a line and a dialog.
    if (editor.editMode() != Domain::EDIT_EXTEND_LINE) {
        editor.commitLineEdit(E, N);
        endNodeEdit(true, false);
        if (data_->observer)
            data_->observer->linesEdited();
        return;
    }
    const Domain::LinePoint at = editor.linePointAt(E, N);
    // No line near the click: it is ignored without a message and the tool stays on.
    if (at.lineNum < 1)
        return;
    // Gives the editor the snapped click position before its current hit is read, so that the hit
    // belongs to this click.
    editor.lineMouseMove(E, N);
    const Domain::LineHit hit = editor.currentLineHit();
    // The cast also covers a negative line index, which becomes a huge number and fails the size
    // test.
    if (!hit.hasSegment() || static_cast<std::size_t>(hit.line) >= model_->sailLines.size()) {
        showInformation("Click within line extents");
        redraw();
        return;
    }
    const PreplotLine& line = model_->sailLines[static_cast<std::size_t>(hit.line)];
    const int last = static_cast<int>(line.segments.size()) - 1;
    // Only the outer segments can grow. With 4 segments last is 3, so hits on 0 and 3 go on and
    // hits on 1 and 2 are refused.
    if (hit.segment != 0 && hit.segment != last) {
        showInformation("Cannot extend from mid-line waypoint");
        redraw();
        return;
    }
    // With several segments, the first one means the start of the line. A line of one segment has
    // first and last in one, so the end nearer the hit, as hit.atStart tells it, has to decide.
    const bool atStart = hit.segment == 0 && (last > 0 || hit.atStart);
    // The azimuth offered points away from the line. At the end it is that of the last segment; at
    // the start it is the first segment's turned round: 30 degrees gives -150 and then 210, while
    // 200 gives 20.
    double azimuth =
        atStart ? line.segments.front().grid_az * RAD_TO_DEG - 180.0 : line.segments.back().grid_az * RAD_TO_DEG;
    if (azimuth < 0.0)
        azimuth += 360.0;
    TExtendLineDialog dialog(form_, line.name, at.spNum, azimuth);
    // Cancelling the dialog leaves the tool on, so another line can be picked at once.
    if (execModal(dialog) != QDialog::Accepted)
        return;
    const ExtendLineParms parms = dialog.extendLineParms();
    editor.extendLine(parms.distance, parms.azimuth, parms.maintain_azimuth);
    endNodeEdit(true, false);
    if (data_->observer)
        data_->observer->linesEdited();
}

void PlotEditModes::moveObjectByDialog(double E, double N)
{
    Domain::PlotEditor& editor = *data_->editor;
    const bool lineSurvey = model_->project.isLineSurvey();
    int value = -1;
    if (lineSurvey) {
        editor.waypointHitTest(E, N);
    } else {
        if (!editor.nodeHitTest(E, N, toDomainFilter(data_->objectFilter)))
            return;
        // Node indexes start at 0 but the dialog shows them from 1: node 0 appears as "1". A line
        // survey keeps the -1.
        value = editor.currentNodeHit().node + 1;
    }
    TMoveObjectDialog dialog(form_, std::to_string(value), 0, false);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    const Domain::MoveObjectParms parms = dialog.moveObjectParms();
    if (lineSurvey)
        editor.moveWaypointBy(parms);
    else
        editor.moveNodeBy(parms);
    endNodeEdit(true, false);
    if (data_->observer)
        data_->observer->plotEdited();
}

void PlotEditModes::undoLastEdit()
{
    const bool lineSurvey = model_->project.isLineSurvey();
    if (lineSurvey)
        data_->editor->restoreLines();
    else
        data_->editor->undoNodeEdit();
    // Called without cancel, so a tool pressed with Shift goes down again after the undo; without
    // a repeat the tools are lifted.
    endNodeEdit(true, false);
    if (!data_->observer)
        return;
    // Comes first, so the observer hears that this is an undo before it gets the same notice as
    // for an edit.
    data_->observer->lastEditUndone();
    if (lineSurvey)
        data_->observer->linesEdited();
    else
        data_->observer->plotEdited();
}

void PlotEditModes::adjustToGrid()
{
    if (showInformation("All nodes will be adjusted to the nearest bin, are you sure?",
                        MessageButtons::YesNo) == MessageAnswer::Yes) {
        data_->editor->adjustPolygonsToGrid();
        form_->updateControls();
        redraw();
        if (data_->observer)
            data_->observer->plotEdited();
    }
    // The button stays down after a click, so it is lifted here whether the answer was yes or no.
    setDown(AdjustToGridButton, false);
}

// Trim and directions ---------------------------------------------------------------------

void PlotEditModes::beginTrimToContour()
{
    // Has to precede the lines below: if a trim is already on, ending it lifts the button and
    // closes its dialog, which are then set up afresh.
    endEditMode(false);
    setDown(TrimToContourButton, true);
    data_->editMode = PlotEditMode::TrimToContour;
    data_->editor->resetTrim();
    trimDialog = new TTrimToContourDialog(form_, data_, this);
    trimDialog->show();
}

void PlotEditModes::trimToContourClick(double E, double N)
{
    Domain::PlotEditor& editor = *data_->editor;
    // The first successful pick supplies the contour, and later clicks choose among the trim
    // lines. A click that finds no contour leaves trimState at 0, so the next click tries again.
    if (editor.trimState == 0) {
        std::vector<simple_line_struct> contour;
        if (form_->pickContour(E, N, contour))
            editor.setTrimLines(contour);
    } else {
        editor.selectTrimLine(E, N);
    }
    redraw();
}

// Reached from the button or a change of mode, with false, and from the dialog through
// trimDialogClosed. The observer hears of edited lines only when the trim is applied.
void PlotEditModes::endTrimToContour(bool apply)
{
    data_->editor->finishTrim(apply);
    setDown(TrimToContourButton, false);
    form_->clearContourSelection();
    closePopup(trimDialog);
    if (apply && data_->observer)
        data_->observer->linesEdited();
    data_->editMode = PlotEditMode::None;
    redraw();
}

void PlotEditModes::trimDialogClosed(bool accepted)
{
    if (!trimDialog)
        return;
    // Cleared first, so that closePopup in endTrimToContour finds nothing and does not close a
    // dialog that is already closing.
    trimDialog = nullptr;
    endTrimToContour(accepted);
}

void PlotEditModes::beginLineDirectionDefinition()
{
    endEditMode(false);
    data_->editMode = PlotEditMode::LineDirection;
    showOverlay(PlotNames::DEFINING_LINE_DIRECTION);
    redraw();
}

namespace {

// The callers use the hit's indexes with the survey polygon's own nodes, so hits on other
// perimeters must be kept out: their indexes would point at the wrong nodes.
Domain::PlotObjectFilter surveyPerimeterOnly()
{
    Domain::PlotObjectFilter filter;
    filter.set(Domain::PLOT_SURVEY_PERIMETER);
    return filter;
}

}  // namespace

void PlotEditModes::pickLineDirection(double E, double N)
{
    Domain::PlotEditor& editor = *data_->editor;
    if (editor.edgeHitTest(E, N, surveyPerimeterOnly())) {
        const Domain::NodeHit hit = editor.currentNodeHit();
        const PolyNodeVec& nodes = model_->surveyPolygon.nodes;
        const poly_node_struct& a = nodes[static_cast<std::size_t>(hit.node)];
        const poly_node_struct& b = nodes[static_cast<std::size_t>(hit.edgeEnd)];
        // East goes first and north second, which gives an azimuth clockwise from north: from (0,
        // 0) to (100, 0) it is 90 degrees, not 0.
        double azimuth = Utils::atan2Safe(b.x - a.x, b.y - a.y) * RAD_TO_DEG;
        // Result 2 turns the edge's direction round: 90 becomes -90, and 270 after the next step.
        // So the azimuth depends on where the click lies relative to the polygon, not just on the
        // edge.
        if (Utils::pointInPolygon(poly_node_struct(E, N), nodes) == 2)
            azimuth -= 180.0;
        if (azimuth < 0.0)
            azimuth += 360.0;
        model_->project.geometry.line_direction = Utils::roundTo(azimuth, 8);
    }
    // One click ends the mode, hit or miss; a miss leaves the project's direction as it was.
    endLineDirectionDefinition();
}

void PlotEditModes::endLineDirectionDefinition()
{
    hideOverlay();
    data_->editMode = PlotEditMode::None;
    redraw();
    // Also called after a miss or a change of mode, so the observer cannot take it as a sign that
    // the azimuth changed.
    if (data_->observer)
        data_->observer->lineDirectionDefined();
}

void PlotEditModes::beginSegmentDirectionDefinition()
{
    endEditMode(false);
    data_->editMode = PlotEditMode::SegmentDirection;
    showOverlay(PlotNames::DEFINING_SEGMENT_DIRECTION_NODES);
    if (segmentDirectionDialog) {
        segmentDirectionDialog->raise();
    } else {
        // The handler works on the project's list as loaded here; the project itself is written
        // only when the dialog is accepted. A dialog that is still open keeps its picks, so the
        // list is not loaded again then.
        data_->segmentDirections->set(model_->surveyPolygon, model_->project.geometry.segment_direction_nodes);
        segmentDirectionDialog = new TSegmentDirectionDialog(form_, this, data_->segmentDirections.get());
        centreOver(segmentDirectionDialog, form_, 0, 0);
        segmentDirectionDialog->show();
    }
    segmentDirectionDialog->refresh();
    redraw();
}

void PlotEditModes::pickSegmentDirectionNode(double E, double N)
{
    // A miss adds nothing, and the mode stays on either way, since a definition takes several
    // nodes.
    if (data_->editor->nodeHitTest(E, N, surveyPerimeterOnly()))
        data_->segmentDirections->addNode(data_->editor->currentNodeHit().node);
    if (segmentDirectionDialog)
        segmentDirectionDialog->refresh();
    redraw();
}

void PlotEditModes::endSegmentDirectionDefinition()
{
    hideOverlay();
    // The pointer is null by the time the dialog closes, so segmentDirectionDialogClosed returns
    // early and picks not yet accepted do not reach the project.
    closePopup(segmentDirectionDialog);
    data_->editMode = PlotEditMode::None;
    redraw();
    if (data_->observer)
        data_->observer->segmentDirectionsDefined();
}

void PlotEditModes::segmentNodesChanged()
{
    redraw();
}

void PlotEditModes::segmentDirectionDialogClosed(bool accepted)
{
    if (!segmentDirectionDialog)
        return;
    segmentDirectionDialog = nullptr;
    // Copied before the mode ends, so that the observer, told from endSegmentDirectionDefinition,
    // finds the new nodes in the project.
    if (accepted) {
        const std::vector<int>& nodes = data_->segmentDirections->nodeList();
        model_->project.geometry.segment_direction_nodes.assign(nodes.begin(), nodes.end());
    }
    endSegmentDirectionDefinition();
}

// Line information and snapping ---------------------------------------------------------

void PlotEditModes::lineAttributesClick(bool down)
{
    // The form is no edit mode: editMode is left alone, so it can stay open while other tools are
    // used. Lifting the button closes it, and pushing it down again with the form open only raises
    // it.
    if (!down) {
        closePopup(lineInfoForm);
        return;
    }
    if (lineInfoForm) {
        lineInfoForm->raise();
        return;
    }
    lineInfoForm = new TLineInfoForm(form_, this);
    lineInfoForm->initRows(model_->project, gridLengthUnit(*model_));
    lineInfoForm->show();
}

void PlotEditModes::lineInfoClosed()
{
    // Lifts the button when the form is closed by itself; as no click is emitted,
    // lineAttributesClick does not run again.
    setDown(LineAttributesButton, false);
    lineInfoForm = nullptr;
}

void PlotEditModes::updateLineInfo(double E, double N)
{
    // Without the form there is nothing to show, so the search for a line is skipped.
    if (!lineInfoForm || !data_->editor)
        return;
    Domain::LineHit hit;
    data_->editor->lineHitAt(E, N, hit);
    lineInfoForm->showLine(model_->project, model_->sailLines, hit.line, hit.segment);
}

void PlotEditModes::snapButtonsClick()
{
    // Both flags are read anew on either click. The buttons share a group, so pushing one has
    // already lifted the other before this runs; with both up, positions are not snapped.
    data_->snapToGrid = SnapToGridButton->isChecked();
    data_->snapToObject = SnapToObjectButton->isChecked();
}

}  // namespace Gui
