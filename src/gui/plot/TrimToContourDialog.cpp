/*
 * Leads the user through the trim by showing one instruction at a time and passing OK on to the
 * plot editor. The step lives in the editor alone: the dialog reads it back through trimState()
 * after each advance and when it closes. Reaching step 2 ends the dialog as accepted, and a close
 * at another step is reported as not accepted.
 */
#include "gui/plot/TrimToContourDialog.h"

#include "gui/plot/PlotData.h"
#include "gui/plot/TrimToContourDialogObserver.h"
#include "plotedit/PlotEditor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

namespace {

QLabel* instructionLabel(const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // Scales the widget's own font, so a 10 point font becomes 12.5 points.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    return label;
}

}  // namespace

TTrimToContourDialog::TTrimToContourDialog(QWidget* owner, PlotData* plotData, TrimToContourDialogObserver* observer)
    : PlotPopupBaseForm(owner, "TTrimToContour", true), plotData_(plotData), observer_(observer)
{
    setWindowTitle("Trim/Extend Lines to Contour");
    auto* layout = new QVBoxLayout(this);
    Instruction1Label = instructionLabel("1. Select contour line by clicking with left mouse button.", this);
    Instruction2Label = instructionLabel("2. Select sail lines by clicking with the left mouse button.", this);
    ClickOkLabel = instructionLabel("Click Ok when done", this);
    // The two instructions take turns at one place.
    layout->addWidget(Instruction1Label);
    layout->addWidget(Instruction2Label);
    layout->addWidget(ClickOkLabel);
    layout->addLayout(okCancelRow(OkButton, CancelButton));
    Instruction2Label->hide();
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    updateInstructions();
    finishPlacement();
}

int TTrimToContourDialog::trimState() const
{
    // Without an editor the step counts as 0, so the first instruction shows and OK does not end
    // the dialog.
    return plotData_->editor ? plotData_->editor->trimState : 0;
}

void TTrimToContourDialog::updateInstructions()
{
    const bool first = trimState() == 0;
    Instruction1Label->setVisible(first);
    Instruction2Label->setVisible(!first);
}

void TTrimToContourDialog::OkButtonClick()
{
    if (plotData_->editor)
        plotData_->editor->advanceTrim();
    // The step is read again after advanceTrim(), since the editor decides whether it moves on; if
    // it stayed, the same instruction remains.
    if (trimState() == 2) {
        // The observer's trim resets the editor's state: the close that
        // follows must not report again.
        finish([this] { report(true); }, true);
    } else {
        updateInstructions();
    }
}

void TTrimToContourDialog::CancelButtonClick()
{
    // Only closes the window: closeEvent() makes the report, so Cancel and the window frame share
    // one path.
    close();
}

void TTrimToContourDialog::report(bool accepted)
{
    if (observer_)
        observer_->trimDialogClosed(accepted);
}

void TTrimToContourDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (trimState() != 2)
        finish([this] { report(false); }, false);
}

}  // namespace Gui
