/*
 * Shows the handler's run of nodes in two text fields and two radio buttons, and writes edits
 * straight back to the handler. refresh() copies from the handler to the widgets,
 * applyTypedNodes() from the widgets to the handler, and updating_ keeps the first from setting
 * off the second. The dialog holds no pending copy, so OK and Cancel differ here only in the flag
 * the observer gets. Both buttons and the window's own close end in finish(), which is handed the
 * report to make.
 */
#include "gui/plot/SegmentDirectionDialog.h"

#include "foundation/StringUtils.h"
#include "gui/common/ControlAccessors.h"
#include "gui/plot/SegmentDirectionDialogObserver.h"
#include "preplot/SegmentDirectionHandler.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

TSegmentDirectionDialog::TSegmentDirectionDialog(QWidget* owner, SegmentDirectionDialogObserver* observer,
                                                 Domain::SegmentDirectionHandler* handler)
    : PlotPopupBaseForm(owner, "SegmentDirections", true), handler_(handler), observer_(observer)
{
    setWindowTitle("Segment direction nodes");
    auto* layout = new QVBoxLayout(this);
    Instructions = new QPlainTextEdit(this);
    Instructions->setObjectName("Instructions");
    Instructions->setPlainText("EITHER:\n\nClick on nodes in order of segment \ndirections.\n\nOR:\n\n"
                               "Enter values directly below.");
    Instructions->setMinimumSize(240, 150);
    layout->addWidget(Instructions, 1);
    auto* form = new QFormLayout;
    FirstNode = new QLineEdit(this);
    FirstNode->setObjectName("FirstNode");
    LastNode = new QLineEdit(this);
    LastNode->setObjectName("LastNode");
    form->addRow("Enter first node number:", FirstNode);
    form->addRow("Enter last node number:", LastNode);
    layout->addLayout(form);
    auto* directions = new QHBoxLayout;
    Clockwise = new QRadioButton("Clockwise", this);
    Anticlockwise = new QRadioButton("Anti-clockwise", this);
    Clockwise->setChecked(true);
    directions->addWidget(Clockwise);
    directions->addWidget(Anticlockwise);
    directions->addStretch();
    layout->addLayout(directions);
    ClearButton = new QPushButton("Clear", this);
    OkButton = new QPushButton("OK", this);
    CancelButton = new QPushButton("Cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // textChanged also fires when code sets the text, so refresh() has to block these two through
    // updating_. clicked fires on user action only, so setChecked() in refresh() does not come
    // back here.
    connect(FirstNode, &QLineEdit::textChanged, this, [this] { applyTypedNodes(); });
    connect(LastNode, &QLineEdit::textChanged, this, [this] { applyTypedNodes(); });
    connect(Clockwise, &QRadioButton::clicked, this, [this] { applyTypedNodes(); });
    connect(Anticlockwise, &QRadioButton::clicked, this, [this] { applyTypedNodes(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });

    setInfoStyle(Instructions);
    refresh();
    finishPlacement();
}

void TSegmentDirectionDialog::refresh()
{
    if (updating_)
        return;
    // Must be set before the first field changes: setting FirstNode fires textChanged while
    // LastNode still holds its old text, and that mixed range would be written into the handler.
    updating_ = true;
    bool clockwise = true;
    if (handler_->isEmpty()) {
        FirstNode->clear();
        LastNode->clear();
    } else {
        // The handler counts nodes from 0 and the fields from 1: node 0 is shown as "1", and
        // applyTypedNodes() takes the 1 off again.
        FirstNode->setText(QString::number(handler_->firstNode() + 1));
        LastNode->setText(QString::number(handler_->lastNode() + 1));
        clockwise = handler_->direction();
    }
    (clockwise ? Clockwise : Anticlockwise)->setChecked(true);
    updating_ = false;
}

void TSegmentDirectionDialog::applyTypedNodes()
{
    if (updating_)
        return;
    const std::string first = Utils::trim(Utils::controlText(FirstNode));
    const std::string last = Utils::trim(Utils::controlText(LastNode));
    // Two blank fields leave the handler's selection as it is; emptying it goes through
    // ClearButtonClick().
    if (first.empty() && last.empty())
        return;
    // The 0 for a blank field is a placeholder that the next call replaces with the other end.
    // With "5" typed first and the last field blank, a is 4 and the handler gets 4 and 4, a single
    // node.
    const int a = first.empty() ? 0 : Utils::textToInt(first, 0) - 1;
    const int b = last.empty() ? 0 : Utils::textToInt(last, 0) - 1;
    handler_->fillNodesBetween(first.empty() ? b : a, last.empty() ? a : b, Clockwise->isChecked());
    if (observer_)
        observer_->segmentNodesChanged();
}

void TSegmentDirectionDialog::ClearButtonClick()
{
    // The reset comes first because refresh() reads the handler, then blanks the fields and goes
    // back to clockwise. The field changes are muted during refresh(), so the observer has to be
    // told here.
    handler_->reset();
    refresh();
    if (observer_)
        observer_->segmentNodesChanged();
}

void TSegmentDirectionDialog::OkButtonClick()
{
    finish([this] { report(true); }, true);
}

void TSegmentDirectionDialog::CancelButtonClick()
{
    finish([this] { report(false); }, true);
}

void TSegmentDirectionDialog::report(bool value)
{
    if (observer_)
        observer_->segmentDirectionDialogClosed(value);
}

void TSegmentDirectionDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing by the window frame counts as Cancel. The last argument is false here because the
    // window is already closing, and true from the buttons.
    finish([this] { report(false); }, false);
}

}  // namespace Gui
