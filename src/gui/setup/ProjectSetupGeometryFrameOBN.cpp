// The OBN panel of the geometry frame: source perimeter, receivers with
// node numbering, cable breaks and co-located nodes, obstruction files; and
// the frame's handling of the receiver file list.

#include "gui/setup/ProjectSetupGeometryFrame.h"

#include "foundation/NumberFormat.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/GridColumns.h"
#include "gui/common/MessageDialogs.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupGeometryWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

namespace Gui {

using namespace GeometryWidgets;

// Creates the panel's controls, keeps those needed later in members and stacks three groups from
// top to bottom. Each widget is given a parent when it is created, so Qt deletes it with the
// panel. connectOBNHandlers(), loadOBN() and updateOBNControls() use these members without a null
// check, so this must have run before them. The choice boxes get no entries here.
QWidget* TProjectSetupGeometryFrame::buildOBNPanel(QWidget* parent)
{
    PanelOBN = namedWidget<QWidget>(parent, "PanelOBN");
    auto* layout = vbox(PanelOBN);

    // Source.
    OBNSourceGroupBox = namedGroup(PanelOBN, "OBNSourceGroupBox", "OBN Source");
    // Kept as a member, like sourceModeRow_, because updateOBNControls() moves the Revert button
    // between these two layouts.
    sourceLayout_ = new QGridLayout(OBNSourceGroupBox);
    OBNSourcePolygonModeLabel = namedLabel(OBNSourceGroupBox, "OBNSourcePolygonModeLabel", "Source perimeter:");
    OBNSourcePolygonModeSelection = choiceBox(OBNSourceGroupBox, "OBNSourcePolygonModeSelection");
    // Holds the radius and the interpolation together, so that updateOBNControls() can show or
    // hide them with one call.
    OBNSourceParmsPanel = namedWidget<QWidget>(OBNSourceGroupBox, "OBNSourceParmsPanel");
    // A grid of its own, so that the radius stands in the field column.
    auto* parms = new QGridLayout(OBNSourceParmsPanel);
    parms->setContentsMargins(0, 0, 0, 0);
    OBNOffsetRadius = numberEdit(OBNSourceParmsPanel, "OBNOffsetRadius");
    OBNInterpolation = numberEdit(OBNSourceParmsPanel, "OBNInterpolation");
    // The label's object name is the edit's name plus "Label".
    // ProjectSetupTAdvEditMediator::fieldName() finds the caption by that pattern, so rename both
    // or neither; without a match, and without an accessible name, a warning would show the object
    // name instead.
    parms->addWidget(namedLabel(OBNSourceParmsPanel, "OBNOffsetRadiusLabel", "Offset radius:"), 0, 0);
    parms->addWidget(OBNOffsetRadius, 0, 1);
    parms->addWidget(namedLabel(OBNSourceParmsPanel, "OBNInterpolationLabel", "Interpolation (deg):"), 0, 2);
    parms->addWidget(OBNInterpolation, 0, 3);
    // Column 4 holds no widget and takes the spare width, which keeps the two pairs of label and
    // field together.
    parms->setColumnStretch(4, 1);
    OBNSourcePolygonFileLabel = namedLabel(OBNSourceGroupBox, "OBNSourcePolygonFileLabel", "Source perimeter file:");
    OBNSourcePolygonFile = namedWidget<QLineEdit>(OBNSourceGroupBox, "OBNSourcePolygonFile");
    OBNEditSourcePolygonButton = namedButton(OBNSourceGroupBox, "OBNEditSourcePolygonButton", "...");
    OBNRevertSourcePolygonButton = namedButton(OBNSourceGroupBox, "OBNRevertSourcePolygonButton", "Revert",
                                               "Revert survey polygon to file nodes");
    OBNSourcePolygonFileHiresLabel =
        namedLabel(OBNSourceGroupBox, "OBNSourcePolygonFileHiresLabel", "Source perimeter file (hires):");
    OBNSourcePolygonFileHires = namedWidget<QLineEdit>(OBNSourceGroupBox, "OBNSourcePolygonFileHires");
    OBNEditSourcePolygonHiresButton = namedButton(OBNSourceGroupBox, "OBNEditSourcePolygonHiresButton", "...");
    OBNRevertSourcePolygonHiresButton = namedButton(OBNSourceGroupBox, "OBNRevertSourcePolygonHiresButton", "Revert",
                                                    "Revert survey polygon to file nodes");
    OBNClearSourcePolygonHiresButton = namedButton(OBNSourceGroupBox, "OBNClearSourcePolygonHiresButton", "");
    OBNClearSourcePolygonHiresButton->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    sourceLayout_->addWidget(OBNSourcePolygonModeLabel, 0, 0);
    // A computed perimeter is reverted beside its mode, one read from a
    // file on the file's row.
    sourceModeRow_ = new QHBoxLayout;
    sourceModeRow_->setContentsMargins(0, 0, 0, 0);
    // The mode has to stay at index 0 with the stretch behind it: updateOBNControls() inserts the
    // Revert button at index 1, which is right beside the mode and before the stretch.
    sourceModeRow_->addWidget(OBNSourcePolygonModeSelection);
    sourceModeRow_->addStretch(1);
    sourceLayout_->addLayout(sourceModeRow_, 0, 1);
    // Spans columns 0 to 4, the ones the hires row fills with its label, field and three buttons,
    // so the parameters are not squeezed into the label column.
    sourceLayout_->addWidget(OBNSourceParmsPanel, 1, 0, 1, 5);
    sourceLayout_->addWidget(OBNSourcePolygonFileLabel, 2, 0);
    sourceLayout_->addWidget(OBNSourcePolygonFile, 2, 1);
    sourceLayout_->addWidget(OBNEditSourcePolygonButton, 2, 2);
    sourceLayout_->addWidget(OBNSourcePolygonFileHiresLabel, 3, 0);
    sourceLayout_->addWidget(OBNSourcePolygonFileHires, 3, 1);
    sourceLayout_->addWidget(OBNEditSourcePolygonHiresButton, 3, 2);
    sourceLayout_->addWidget(OBNRevertSourcePolygonHiresButton, 3, 3);
    sourceLayout_->addWidget(OBNClearSourcePolygonHiresButton, 3, 4);
    // The same cell, row 2 and column 3, to which updateOBNControls() returns the button when the
    // perimeter is not computed. Change both places together.
    sourceLayout_->addWidget(OBNRevertSourcePolygonButton, 2, 3);
    sourceLayout_->setColumnStretch(1, 1);

    // Receivers.
    OBNReceiverGroupBox = namedGroup(PanelOBN, "OBNReceiverGroupBox", "OBN Receiver");
    auto* receiver = new QGridLayout(OBNReceiverGroupBox);
    OBNReceiverFileTypeSelectionLabel =
        namedLabel(OBNReceiverGroupBox, "OBNReceiverFileTypeSelectionLabel", "Receiver file type:");
    OBNReceiverFileTypeSelection = choiceBox(OBNReceiverGroupBox, "OBNReceiverFileTypeSelection");
    OBNMaxRxDistLabel = namedLabel(OBNReceiverGroupBox, "OBNMaxRxDistLabel", "Maximum receiver distance:");
    OBNMaxRxDist = numberEdit(OBNReceiverGroupBox, "OBNMaxRxDist");
    OBNReceiverFileLabel = namedLabel(OBNReceiverGroupBox, "OBNReceiverFileLabel", "Receiver node file:");
    OBNReceiverFile = namedWidget<QLineEdit>(OBNReceiverGroupBox, "OBNReceiverFile");
    OBNEditReceiverFileButton = namedButton(OBNReceiverGroupBox, "OBNEditReceiverFileButton", "...");
    OBNRevertReceiverFileButton = namedButton(OBNReceiverGroupBox, "OBNRevertReceiverFileButton", "Revert",
                                              "Revert survey polygon to file nodes");
    OBNNodeFileListLabel = namedLabel(OBNReceiverGroupBox, "OBNNodeFileListLabel", "Receiver perimeter files:");
    OBNReceiverFileListPanel = namedWidget<QWidget>(OBNReceiverGroupBox, "OBNReceiverFileListPanel");
    // The panel is just the host of the file list; with a fixed height the groups below it do not
    // move with the number of files.
    OBNReceiverFileListPanel->setFixedHeight(kListHeight);
    receiver->addWidget(OBNReceiverFileTypeSelectionLabel, 0, 0);
    receiver->addWidget(OBNReceiverFileTypeSelection, 0, 1);
    receiver->addWidget(OBNMaxRxDistLabel, 1, 0);
    receiver->addWidget(OBNMaxRxDist, 1, 1, Qt::AlignLeft);
    receiver->addWidget(OBNReceiverFileLabel, 2, 0);
    receiver->addWidget(OBNReceiverFile, 2, 1);
    receiver->addWidget(OBNEditReceiverFileButton, 2, 2);
    receiver->addWidget(OBNRevertReceiverFileButton, 2, 3);
    receiver->addWidget(OBNNodeFileListLabel, 3, 0, 1, 5);
    receiver->addWidget(OBNReceiverFileListPanel, 4, 0, 1, 5);

    OBNReceiverParmsPanel = namedWidget<QWidget>(OBNReceiverGroupBox, "OBNReceiverParmsPanel");
    auto* numbering = new QGridLayout(OBNReceiverParmsPanel);
    numbering->setContentsMargins(0, 0, 0, 0);
    OBNNodeNumberingLabel = namedLabel(OBNReceiverParmsPanel, "OBNNodeNumberingLabel", "Node numbering:");
    OBNNodeNumbering = choiceBox(OBNReceiverParmsPanel, "OBNNodeNumbering");
    OBNNodeNumberingStartNumLabel = namedLabel(OBNReceiverParmsPanel, "OBNNodeNumberingStartNumLabel", "First number:");
    OBNNodeNumberingStartNum = numberEdit(OBNReceiverParmsPanel, "OBNNodeNumberingStartNum");
    OBNNodeNumberingIncLabel = namedLabel(OBNReceiverParmsPanel, "OBNNodeNumberingIncLabel", "Increment:");
    OBNNodeNumberingInc = numberEdit(OBNReceiverParmsPanel, "OBNNodeNumberingInc");
    OBNNodeAutoCreateCableBreaks = namedWidget<QCheckBox>(OBNReceiverParmsPanel, "OBNNodeAutoCreateCableBreaks");
    OBNNodeAutoCreateCableBreaks->setText(QStringLiteral("Auto-create cable breaks"));
    OBNNodeCableBreakIntervalLabel = namedLabel(OBNReceiverParmsPanel, "OBNNodeCableBreakIntervalLabel", "Node interval:");
    OBNNodeCableBreakInterval = numberEdit(OBNReceiverParmsPanel, "OBNNodeCableBreakInterval");
    OBNNodeRemoveColocatedNodes = namedWidget<QCheckBox>(OBNReceiverParmsPanel, "OBNNodeRemoveColocatedNodes");
    OBNNodeRemoveColocatedNodes->setText(QStringLiteral("Remove colocated nodes"));
    OBNNodeRemoveColocatedNodesDistLabel =
        namedLabel(OBNReceiverParmsPanel, "OBNNodeRemoveColocatedNodesDistLabel", "within:");
    OBNNodeRemoveColocatedNodesDist = numberEdit(OBNReceiverParmsPanel, "OBNNodeRemoveColocatedNodesDist");
    OBNNodeRemoveColocatedNodesDistMLabel =
        namedLabel(OBNReceiverParmsPanel, "OBNNodeRemoveColocatedNodesDistMLabel", "metre(s)");
    numbering->addWidget(OBNNodeNumberingLabel, 0, 0);
    numbering->addWidget(OBNNodeNumbering, 0, 1, 1, 2);
    numbering->addWidget(OBNNodeNumberingStartNumLabel, 1, 0);
    numbering->addWidget(OBNNodeNumberingStartNum, 1, 1);
    numbering->addWidget(OBNNodeNumberingIncLabel, 1, 2);
    numbering->addWidget(OBNNodeNumberingInc, 1, 3);
    // A switch spans the label column and the field beside it; its value
    // stands in the second label column, as the increment does.
    numbering->addWidget(OBNNodeAutoCreateCableBreaks, 2, 0, 1, 2);
    numbering->addWidget(OBNNodeCableBreakIntervalLabel, 2, 2);
    numbering->addWidget(OBNNodeCableBreakInterval, 2, 3);
    numbering->addWidget(OBNNodeRemoveColocatedNodes, 3, 0, 1, 2);
    numbering->addWidget(OBNNodeRemoveColocatedNodesDistLabel, 3, 2);
    numbering->addWidget(OBNNodeRemoveColocatedNodesDist, 3, 3);
    numbering->addWidget(OBNNodeRemoveColocatedNodesDistMLabel, 3, 4);
    // Column 4 is taken by the unit of the distance here, so the spare width goes to column 5 and
    // not to 4 as in the source's grid.
    numbering->setColumnStretch(5, 1);
    // The source's parameters and the numbering, one set of columns: the
    // second labels and their fields start at one x in both groups.
    shareGridColumns({parms, numbering}, {1, 2});
    receiver->addWidget(OBNReceiverParmsPanel, 5, 0, 1, 5);
    OBNNodesRevertButton = namedButton(OBNReceiverGroupBox, "OBNNodesRevertButton", "Revert OBN Nodes");
    receiver->addWidget(OBNNodesRevertButton, 6, 0, Qt::AlignLeft);
    receiver->setColumnStretch(1, 1);
    // The field column takes the room the wide rows leave, whichever of its
    // fields show, so that the label column keeps its width.
    receiver->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 7, 1);

    // Obstructions and exclusions.
    ExclusionPolygonsOBNGroupBox =
        namedGroup(PanelOBN, "ExclusionPolygonsOBNGroupBox", "OBN obstructions and exclusions:");
    ExclusionPolygonsOBNPanel = namedWidget<QWidget>(ExclusionPolygonsOBNGroupBox, "ExclusionPolygonsOBNPanel");
    ExclusionPolygonsOBNPanel->setFixedHeight(kListHeight);
    auto* exclusions = new QVBoxLayout(ExclusionPolygonsOBNGroupBox);
    exclusions->addWidget(ExclusionPolygonsOBNPanel);

    layout->addWidget(OBNSourceGroupBox);
    layout->addWidget(OBNReceiverGroupBox);
    layout->addWidget(ExclusionPolygonsOBNGroupBox);
    return PanelOBN;
}

// Call once, after buildOBNPanel(); a second call would run each handler twice. The activated and
// clicked signals come from the user and not from setCurrentIndex() or setChecked(), so filling
// the controls from code starts no recomputation. Qt sends activated even when the user picks the
// entry that is already current, so the handlers must cope with a choice that has not changed.
void TProjectSetupGeometryFrame::connectOBNHandlers()
{
    connect(OBNReceiverFileTypeSelection, &QComboBox::activated, this, [this] { OBNReceiverFileTypeSelectionChange(); });
    connect(OBNEditReceiverFileButton, &QPushButton::clicked, this, [this] { OBNEditReceiverFileButtonClick(); });
    connect(OBNRevertReceiverFileButton, &QPushButton::clicked, this, [this] { OBNRevertReceiverFileButtonClick(); });
    connect(OBNNodeNumbering, &QComboBox::activated, this, [this] { OBNNodeNumberingChange(); });
    connect(OBNNodeAutoCreateCableBreaks, &QCheckBox::clicked, this, [this] { OBNNodeCheckBoxClick(); });
    connect(OBNNodeRemoveColocatedNodes, &QCheckBox::clicked, this, [this] { OBNNodeCheckBoxClick(); });
    connect(OBNSourcePolygonModeSelection, &QComboBox::activated, this,
            [this] { OBNSourcePolygonModeSelectionChange(); });
    connect(OBNEditSourcePolygonButton, &QPushButton::clicked, this, [this] { OBNEditSourcePolygonButtonClick(); });
    connect(OBNRevertSourcePolygonButton, &QPushButton::clicked, this, [this] { OBNRevertSourcePolygonButtonClick(); });
    connect(OBNEditSourcePolygonHiresButton, &QPushButton::clicked, this,
            [this] { OBNEditSourcePolygonHiresButtonClick(); });
    connect(OBNRevertSourcePolygonHiresButton, &QPushButton::clicked, this,
            [this] { OBNRevertSourcePolygonHiresButtonClick(); });
    connect(OBNClearSourcePolygonHiresButton, &QPushButton::clicked, this,
            [this] { OBNClearSourcePolygonHiresButtonClick(); });
    connect(OBNNodesRevertButton, &QPushButton::clicked, this, [this] { OBNNodesRevertButtonClick(); });
}

// Loading, saving, showing ----------------------------------------------------

void TProjectSetupGeometryFrame::loadOBN()
{
    // Fills the choices, file fields, switches and receiver list. The number edits are not filled
    // here, and nothing is shown or hidden: updateOBNControls() has to run afterwards for the
    // panel to match the loaded choices.
    const OBNParms& obn = project().obn;
    receiverFileType_->setItemIndex(obn.receiver_file_type);
    // A node file is entry 0 of the same vector that holds the perimeter files. Calling front() on
    // an empty vector is undefined, hence the test; no entries give an empty field. With the files
    // a, b and c stored, the field gets a.
    receiverFile_->setText(obn.receiver_file_parms.empty() ? std::string() : obn.receiver_file_parms.front().DataFilePath);
    nodeNumbering_->setItemIndex(obn.node_numbering_mode);
    sourceMode_->setItemIndex(obn.source_polygon_mode);
    sourceFile_->setText(obn.source_poly_file_parms.DataFilePath);
    sourceFileHires_->setText(obn.source_poly_file_hires_parms.DataFilePath);
    Utils::setChecked(OBNNodeAutoCreateCableBreaks, obn.cable_breaks_auto);
    Utils::setChecked(OBNNodeRemoveColocatedNodes, obn.remove_colocated_nodes);
    // The list gets the entries whichever receiver type is stored, so it is already filled when
    // the user switches to perimeter files.
    receiverList->setParms(obn.receiver_file_parms, project().inputFolder());
    // List and project agree again, so the shift used by receiverFileRemoved() starts from zero.
    removedReceivers_ = 0;
}

// Writes the controls back without asking, calling the model or notifying. Receiver files are
// saved in one of two ways: for perimeter files the list replaces all entries of the project,
// while for a node file just the path of entry 0 is replaced.
void TProjectSetupGeometryFrame::saveOBN()
{
    OBNParms& obn = project().obn;
    obn.excl_polyfile_parms_obn = obnExclusionList->getParms();
    obn.receiver_file_type = receiverFileType_->itemIndex();
    obn.node_numbering_mode = nodeNumbering_->itemIndex();
    obn.source_polygon_mode = sourceMode_->itemIndex();
    obn.source_poly_file_parms.DataFilePath = sourceFile_->getText();
    obn.source_poly_file_hires_parms.DataFilePath = sourceFileHires_->getText();
    obn.cable_breaks_auto = OBNNodeAutoCreateCableBreaks->isChecked();
    obn.remove_colocated_nodes = OBNNodeRemoveColocatedNodes->isChecked();
    // The type is asked of the project here, not of the control, so this test must stay below the
    // assignment of receiver_file_type.
    if (obn.receiverFileType() != App::ReceiverFileType::Nodes) {
        obn.receiver_file_parms = receiverList->getParms();
        removedReceivers_ = 0;
        return;
    }
    const std::string path = receiverFile_->getText();
    // An empty field leaves the stored entries as they are instead of blanking the path of entry
    // 0.
    if (path.empty())
        return;
    if (obn.receiver_file_parms.empty())
        obn.receiver_file_parms.emplace_back();
    // Sets the path alone: the other settings of entry 0 and the entries behind it stay. With a, b
    // and c stored and n in the field, the project then holds n, b and c.
    obn.receiver_file_parms.front().DataFilePath = path;
}

// Works from what the controls show, not from the project, so a new choice takes effect before
// saveOBN() has run. It changes no values and sends no notification, and calling it again with the
// same choices gives the same picture.
void TProjectSetupGeometryFrame::updateOBNControls()
{
    // 1. Node file, or the list of perimeter files.
    const bool nodeFile = chosen<App::ReceiverFileType>(receiverFileType_) == App::ReceiverFileType::Nodes;
    // These four calls share one flag, negated in the last, so either the node file's controls or
    // the list of perimeter files is visible, not both.
    Utils::setVisiblePair(OBNMaxRxDistLabel, OBNMaxRxDist, nodeFile);
    Utils::setVisiblePair(OBNReceiverFileLabel, OBNReceiverFile, nodeFile);
    Utils::setVisiblePair(OBNEditReceiverFileButton, OBNRevertReceiverFileButton, nodeFile);
    Utils::setVisiblePair(OBNNodeFileListLabel, OBNReceiverFileListPanel, !nodeFile);
    // 2.
    Utils::setVisiblePair(OBNNodeCableBreakIntervalLabel, OBNNodeCableBreakInterval,
                          OBNNodeAutoCreateCableBreaks->isChecked());
    Utils::setVisible3(OBNNodeRemoveColocatedNodesDistLabel, OBNNodeRemoveColocatedNodesDist,
                       OBNNodeRemoveColocatedNodesDistMLabel, OBNNodeRemoveColocatedNodes->isChecked());
    // 3.
    const bool consecutive = chosen<App::NodeNumberingMode>(nodeNumbering_) == App::NodeNumberingMode::Consecutive;
    // In other numbering modes the two fields are hidden but keep their text, so returning to
    // Consecutive brings the old numbers back.
    Utils::setVisiblePair(OBNNodeNumberingStartNumLabel, OBNNodeNumberingStartNum, consecutive);
    Utils::setVisiblePair(OBNNodeNumberingIncLabel, OBNNodeNumberingInc, consecutive);
    // 4. The Revert button sits beside the mode, or on the file row.
    const bool compute = chosen<App::SourcePolygonMode>(sourceMode_) == App::SourcePolygonMode::Compute;
    // Qt takes a widget out of its old layout when it is added to another, so no removal is needed
    // and the button is not in both. Repeated calls are harmless: from mode, button, stretch the
    // button is taken out and put back at index 1.
    if (compute)
        sourceModeRow_->insertWidget(1, OBNRevertSourcePolygonButton);
    else
        sourceLayout_->addWidget(OBNRevertSourcePolygonButton, 2, 3);
    // The Revert button is left out of this call because both modes need it, to recompute or to
    // read the file again. The hires row is not touched either and stays the same in both modes.
    Utils::setVisible3(OBNSourcePolygonFileLabel, OBNSourcePolygonFile, OBNEditSourcePolygonButton, !compute);
    OBNSourceParmsPanel->setVisible(compute);
}

// Handlers ----------------------------------------------------------------------

void TProjectSetupGeometryFrame::OBNReceiverFileTypeSelectionChange()
{
    updateControls();
}

void TProjectSetupGeometryFrame::OBNEditReceiverFileButtonClick()
{
    editReceiverNodeFile();
}

void TProjectSetupGeometryFrame::OBNRevertReceiverFileButtonClick()
{
    revertReceiverNodes(true);
}

void TProjectSetupGeometryFrame::OBNNodeNumberingChange()
{
    updateControls();
    notifyChange();
}

void TProjectSetupGeometryFrame::OBNNodeCheckBoxClick()
{
    // With suppressNotifications_ set, neither the visibility nor the project's listeners follow
    // the click.
    if (suppressNotifications_)
        return;
    updateControls();
    notifyChange();
}

void TProjectSetupGeometryFrame::OBNSourcePolygonModeSelectionChange()
{
    // The order matters: the controls follow the new mode, then recomputeSourcePerimeter() stores
    // the mode in the project and renews the perimeter, and the notification goes out last. No
    // question is asked, as the user has just made the choice.
    updateControls();
    recomputeSourcePerimeter(false);
    notifyChange();
}

void TProjectSetupGeometryFrame::OBNEditSourcePolygonButtonClick()
{
    editSourcePerimeterFile();
}

void TProjectSetupGeometryFrame::OBNRevertSourcePolygonButtonClick()
{
    // Asks first, because the button replaces the present perimeter; a change of mode or a newly
    // chosen file passes false.
    recomputeSourcePerimeter(true);
}

void TProjectSetupGeometryFrame::OBNEditSourcePolygonHiresButtonClick()
{
    editHiresSourcePerimeterFile();
}

void TProjectSetupGeometryFrame::OBNRevertSourcePolygonHiresButtonClick()
{
    revertHiresSourcePerimeter(true);
}

void TProjectSetupGeometryFrame::OBNClearSourcePolygonHiresButtonClick()
{
    clearHiresSourcePerimeter();
}

void TProjectSetupGeometryFrame::OBNNodesRevertButtonClick()
{
    revertNodeEdits();
}

// Operations ------------------------------------------------------------------

void TProjectSetupGeometryFrame::editReceiverNodeFile()
{
    OBNParms& obn = project().obn;
    const bool perimeters = chosen<App::ReceiverFileType>(receiverFileType_) != App::ReceiverFileType::Nodes;
    // A copy, cut down to the ExdatParms part that chooseDataFile() takes. The project is not
    // altered until the choice has succeeded, so giving up leaves entry 0, or the lack of one, as
    // it was.
    Domain::ExdatParms parms = obn.receiver_file_parms.empty() ? OBNReceiverFileParms()
                                                               : obn.receiver_file_parms.front();
    if (!chooseDataFile(perimeters ? "OBN Receiver Perimeter File" : "OBN Receiver Node File", parms, true))
        return;
    receiverFile_->setText(parms.DataFilePath);
    if (obn.receiver_file_parms.empty())
        obn.receiver_file_parms.emplace_back();
    // Assigned through the base class, so whatever OBNReceiverFileParms adds to ExdatParms keeps
    // its value in the entry. This has to precede revertReceiverNodes(), which takes the path from
    // the entry and not from the field.
    static_cast<Domain::ExdatParms&>(obn.receiver_file_parms.front()) = parms;
    revertReceiverNodes(false);
}

void TProjectSetupGeometryFrame::revertReceiverNodes(bool confirm)
{
    if (confirm) {
        // The question depends on what is read and what is derived: a perimeter file gives the
        // perimeter and the nodes are recomputed, a node file gives the nodes and the perimeter is
        // recomputed.
        const bool perimeters = chosen<App::ReceiverFileType>(receiverFileType_) != App::ReceiverFileType::Nodes;
        if (!ask(perimeters ? "This will revert the OBN receiver perimeter to the one in the file and recompute the "
                              "OBN nodes, are you sure?"
                            : "This will revert the OBN nodes to the ones in the file and recompute the OBN receiver "
                              "perimeter, are you sure?"))
            return;
    }
    const OBNParms& obn = project().obn;
    // Without an entry there is no file to read, so the model is left alone even if the user has
    // just agreed.
    if (obn.receiver_file_parms.empty())
        return;
    // Copied here and captured by value below, so the operation keeps a valid path even if
    // receiver_file_parms changes while it runs.
    const std::string path = obn.receiver_file_parms.front().DataFilePath;
    runModelOperation([this, path] { model_->addOBNReceiverFile(0, path); }, ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::editSourcePerimeterFile()
{
    // A reference, unlike the copy in editReceiverNodeFile(): what chooseDataFile() writes goes
    // straight into the project, so no assignment follows.
    Domain::ExdatParms& parms = project().obn.source_poly_file_parms;
    if (!chooseDataFile("OBN Source Perimeter File", parms, true))
        return;
    sourceFile_->setText(parms.DataFilePath);
    // updateOBNControls() hides the edit button in Compute mode, so the mode is one that reads a
    // file here, and the new path is already in the project.
    recomputeSourcePerimeter(false);
}

void TProjectSetupGeometryFrame::recomputeSourcePerimeter(bool confirm)
{
    // Taken from the control, which can be ahead of the project when the mode has just changed.
    // Every mode other than Compute is treated as reading a file.
    const auto mode = chosen<App::SourcePolygonMode>(sourceMode_);
    const bool fromFile = mode != App::SourcePolygonMode::Compute;
    if (confirm
        && !ask(fromFile ? "This will revert the OBN source perimeter to the one in the file, are you sure?"
                         : "This will recompute the OBN source perimeter, are you sure?"))
        return;
    // The model call below takes no mode, so the project must hold it before the operation starts.
    // The assignment stands after the question, so a refusal leaves the stored mode alone.
    project().obn.source_polygon_mode = App::stored(mode);
    runModelOperation([this] { model_->recomputeOBNSourcePerimeter(); }, ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::editHiresSourcePerimeterFile()
{
    Domain::ExdatParms& parms = project().obn.source_poly_file_hires_parms;
    if (!chooseDataFile("OBN Source Perimeter File Hires", parms, true))
        return;
    sourceFileHires_->setText(parms.DataFilePath);
    revertHiresSourcePerimeter(false);
}

void TProjectSetupGeometryFrame::revertHiresSourcePerimeter(bool confirm)
{
    // With confirm false the question is skipped altogether, as after choosing a new file. The
    // text needs no second form, since the hires perimeter has no computed mode.
    if (confirm && !ask("This will revert the OBN source perimeter (hires) to the one in the file, are you sure?"))
        return;
    runModelOperation([this] { model_->readOBNHiresSourcePolygon(); }, ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::clearHiresSourcePerimeter()
{
    // There is no confirm parameter: the question comes up for every caller, and a refusal returns
    // before the field, the project or the model is touched.
    if (!ask("This will completely remove the OBN source perimeter (hires), are you sure?"))
        return;
    sourceFileHires_->clear();
    // The project forgets the file first, so that nothing reads it back;
    // then the stored and the model's perimeter go.
    project().obn.source_poly_file_hires_parms.DataFilePath.clear();
    runModelOperation(
        [this] {
            // The call names the project's current version, so the removal is requested for that
            // version alone.
            model_->deletePolygonsOfType(project().current_version, POLYGON_TYPE_HIRES_SOURCE);
            // obnData can be null; then deleting the stored polygons is all there is to do.
            if (model_->obnData)
                model_->obnData->hiresSourcePerimeter.clear();
        },
        ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::revertNodeEdits()
{
    // Reports OBNNodes and not InputFiles, because the assigned files stay the same. The controls
    // are updated below whatever the answer.
    if (ask("This will delete all OBN node edits, are you sure?"))
        runModelOperation([this] { model_->rebuildOBNNodes(); }, ChangeKind::OBNNodes);
    updateControls();
}

// Receiver file list ----------------------------------------------------------

void TProjectSetupGeometryFrame::receiverFilesChanged()
{
    // The project takes the list's entries as a whole instead of following single changes. The
    // shift must then return to zero: left at 2, it would turn a later removal of row 4 into one
    // of row 2.
    project().obn.receiver_file_parms = receiverList->getParms();
    removedReceivers_ = 0;
    report(ChangeKind::OBNNodes);
}

void TProjectSetupGeometryFrame::receiverFileAdded(int index, const std::string& path)
{
    // The project gets the new entry before the model reads the file, so the index means the same
    // file in both.
    project().obn.receiver_file_parms = receiverList->getParms();
    removedReceivers_ = 0;
    model_->readOBNReceiverFile(index, path);
}

// Removing rows 1 and 3 of five brings the calls 1 and 3. The first erases 1 - 0 = 1, which moves
// the entry at 3 to 2, and the second erases 3 - 1 = 2.
void TProjectSetupGeometryFrame::receiverFileRemoved(int index, const std::string& path)
{
    // Rows removed together arrive in ascending order with their positions
    // before the removal, while the model erases each at once.
    model_->removeOBNReceiverFile(index - removedReceivers_, path);
    // Counted after the call, so the first removal is not shifted. The project's entries are not
    // changed here; receiverFilesChanged(), or saveOBN() with perimeter files, takes over the
    // shortened list and resets the count.
    ++removedReceivers_;
}

void TProjectSetupGeometryFrame::receiverFilesCleared()
{
    // The stored nodes go in one call rather than file by file, so there is no shift to count.
    model_->deleteStoredOBNNodes();
}

void TProjectSetupGeometryFrame::reloadReceiverFile(int index, const std::string& path)
{
    // The model call that revertReceiverNodes() makes for entry 0, here for the given row and
    // without a question. The report comes after it, so that listeners look at the model once the
    // call is done.
    model_->addOBNReceiverFile(index, path);
    report(ChangeKind::OBNNodes);
}

}  // namespace Gui
