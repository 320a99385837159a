/*
 * Collects the azimuth and separation of infill lines while the user draws a perimeter on the
 * plot. The observer is told of each edit, so that it can fetch the values with
 * infillLinesParms(), and at the end whether the dialog was confirmed. OK, Cancel and the window
 * frame all go through finish() with report() as the callback.
 */
#include "gui/plot/InfillLinesDialog.h"

#include "gui/common/ControlAccessors.h"
#include "gui/plot/InfillLinesDialogObserver.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

const char* const INFILL_INSTRUCTIONS =
    "Define the perimeter by clicking on the plot to create vertices, then click OK.\n\n"
    "The perimeter should be a convex polygon with at least 4 vertices.";

TInfillLinesDialog::TInfillLinesDialog(QWidget* owner, InfillLinesDialogObserver* observer)
    : PlotPopupBaseForm(owner, "InfillLines", true), observer_(observer)
{
    setWindowTitle("InfillLinesDialog");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LineAzimuth = new QLineEdit(this);
    LineAzimuth->setObjectName("LineAzimuth");
    LineSeparation = new QLineEdit(this);
    LineSeparation->setObjectName("LineSeparation");
    setDigitsOnly(LineAzimuth);
    setDigitsOnly(LineSeparation);
    form->addRow("Line azimuth:", LineAzimuth);
    form->addRow("Line separation:", LineSeparation);
    layout->addLayout(form);
    InstructionsMemo = new QPlainTextEdit(this);
    InstructionsMemo->setObjectName("InstructionsMemo");
    InstructionsMemo->setMinimumSize(300, 90);
    layout->addWidget(InstructionsMemo, 1);
    layout->addLayout(okCancelRow(OkButton, CancelButton));
    InstructionsMemo->clear();
    InstructionsMemo->setPlainText(INFILL_INSTRUCTIONS);
    setInfoStyle(InstructionsMemo);
    // textChanged is emitted for changes made by code as well as by typing, which is why filling_
    // is needed.
    connect(LineAzimuth, &QLineEdit::textChanged, this, [this] { LineAzimuthChange(); });
    connect(LineSeparation, &QLineEdit::textChanged, this, [this] { LineSeparationChange(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    finishPlacement();
}

void TInfillLinesDialog::setInfillLinesParms(const InfillLinesParms& parms)
{
    // Without the flag the observer would be called between the two settings. Going from 90 and
    // 100 to 45 and 200, it would read the new azimuth 45 with the old separation 100.
    filling_ = true;
    Utils::setControlNumber(LineAzimuth, parms.line_azimuth_deg, -1);
    Utils::setControlNumber(LineSeparation, parms.line_separation, -1);
    filling_ = false;
}

InfillLinesParms TInfillLinesDialog::infillLinesParms() const
{
    InfillLinesParms parms;
    parms.line_azimuth_deg = Utils::controlFloat(LineAzimuth, 0.0);
    parms.line_separation = Utils::controlFloat(LineSeparation, 0.0);
    return parms;
}

void TInfillLinesDialog::LineAzimuthChange()
{
    // Calls made while the dialog fills its own edits are held back; the caller of
    // setInfillLinesParms() already knows the values.
    if (observer_ && !filling_)
        observer_->refreshInfillParameters();
}

void TInfillLinesDialog::LineSeparationChange()
{
    LineAzimuthChange();
}

void TInfillLinesDialog::OkButtonClick()
{
    // The last argument is true from the two buttons and false from closeEvent, where the window
    // is already closing.
    finish([this] { report(true); }, true);
}

void TInfillLinesDialog::CancelButtonClick()
{
    finish([this] { report(false); }, true);
}

void TInfillLinesDialog::report(bool value)
{
    if (observer_)
        observer_->infillDialogClosed(value);
}

void TInfillLinesDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing by the window frame is reported like Cancel, with false.
    finish([this] { report(false); }, false);
}

}  // namespace Gui
