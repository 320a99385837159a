#include "gui/plot/OBNNodeOperationDialog.h"

#include "gui/common/MessageDialogs.h"
#include "gui/plot/OBNNodeOperationDialogObserver.h"
#include "gui/plot/PlotData.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

namespace {

#define SELECT_NODES "Select nodes by clicking on them, or circle by dragging with the mouse.\n\n"
constexpr const char* MOVE_TEXT = SELECT_NODES
    "Then drag one of the selected nodes to move all of them, or right click to specify the move more precisely.";
constexpr const char* REMOVE_TEXT = SELECT_NODES "Then click the button to delete them.";
constexpr const char* REVERT_TEXT = SELECT_NODES "Then click the button to revert them.";
#undef SELECT_NODES

}  // namespace

TOBNNodeOperationDialog::TOBNNodeOperationDialog(QWidget* owner, OBNNodeOperationDialogObserver* observer,
                                                 int operation, PlotData* plotData)
    : PlotPopupBaseForm(owner, "OBNNodeOperation", true)
    , plotData_(plotData)
    , operation_(operation)
    , observer_(observer)
{
    auto* layout = new QVBoxLayout(this);
    Instructions = new QPlainTextEdit(this);
    Instructions->setObjectName("Instructions");
    Instructions->setMinimumSize(280, 110);
    layout->addWidget(Instructions, 1);
    auto* choice = new QHBoxLayout;
    RevertSelectedNodes = new QRadioButton("Select nodes", this);
    RevertSelectedLine = new QRadioButton("Select line", this);
    RevertSelectedNodes->setChecked(true);
    choice->addWidget(RevertSelectedNodes);
    choice->addWidget(RevertSelectedLine);
    choice->addStretch();
    layout->addLayout(choice);
    ApplyButton = new QPushButton(this);
    CloseButton = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
    connect(RevertSelectedNodes, &QRadioButton::clicked, this, [this] { RevertSelectedNodesClick(); });
    connect(RevertSelectedLine, &QRadioButton::clicked, this, [this] { RevertSelectedLineClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });

    setInfoStyle(Instructions);
    Instructions->clear();
    ApplyButton->hide();
    refresh();
    // At the plot window's corner: centred, it hid the nodes to be picked.
    finishPlacement(true);
}

void TOBNNodeOperationDialog::refresh()
{
    RevertSelectedNodes->hide();
    RevertSelectedLine->hide();
    const auto texts = [this](const char* caption, const char* instructions, const char* button) {
        setWindowTitle(caption);
        Instructions->setPlainText(instructions);
        if (button)
            ApplyButton->setText(button);
    };
    switch (operation_) {
    case 1:
        texts("Move OBN Nodes", MOVE_TEXT, nullptr);
        ApplyButton->hide();
        break;
    case 2:
        texts("Remove OBN Nodes", REMOVE_TEXT, "Remove Selected Nodes");
        ApplyButton->show();
        break;
    case 3:
        setWindowTitle("Revert OBN Nodes");
        RevertSelectedNodes->show();
        RevertSelectedLine->show();
        if (RevertSelectedLine->isChecked()) {
            texts("Revert OBN Nodes",
                  "Select a line by clicking on it.\n\nThen click the button to revert all nodes in that line.",
                  "Revert Selected Line");
            plotData_->selectWholeLines = true;
        } else {
            texts("Revert OBN Nodes", REVERT_TEXT, "Revert Selected Nodes");
            plotData_->selectWholeLines = false;
        }
        ApplyButton->show();
        break;
    default:
        break;
    }
}

void TOBNNodeOperationDialog::ApplyButtonClick()
{
    const char* question = operation_ == 2   ? "Remove all selected nodes, are you sure?"
                           : operation_ == 3 ? "Revert all selected nodes, are you sure?"
                                             : nullptr;
    if (!question)
        return;
    if (showInformation(question, MessageButtons::OkCancel) == MessageAnswer::Ok && observer_)
        observer_->applyNodeOperation();
}

void TOBNNodeOperationDialog::RevertSelectedNodesClick()
{
    refresh();
    if (observer_)
        observer_->nodeSelectionModeChanged();
}

void TOBNNodeOperationDialog::RevertSelectedLineClick()
{
    RevertSelectedNodesClick();
}

void TOBNNodeOperationDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    plotData_->selectWholeLines = false;
    if (observer_)
        observer_->nodeOperationDialogClosed();
}

}  // namespace Gui
