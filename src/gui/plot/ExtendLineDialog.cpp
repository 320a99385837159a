/*
 * Asks for the distance and azimuth by which a line is extended and hands them back as one record.
 * OK and Cancel only end the dialog as accepted or rejected, so the caller checks that result
 * before it uses extendLineParms(), which reads the controls at the moment of the call.
 */
#include "gui/plot/ExtendLineDialog.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "gui/common/ControlAccessors.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace Gui {

TExtendLineDialog::TExtendLineDialog(QWidget* owner, const std::string& lineName, double spNumber, double azimuth)
    : PlotPopupBaseForm(owner, "ExtendLine", false)
{
    setWindowTitle("Extend Line");
    auto* layout = new QVBoxLayout(this);
    Line = new QLabel("Line", this);
    SP = new QLabel("SP", this);
    layout->addWidget(Line);
    layout->addWidget(SP);
    auto* form = new QFormLayout;
    Distance = new QLineEdit(this);
    Distance->setObjectName("Distance");
    Azimuth = new QLineEdit(this);
    Azimuth->setObjectName("Azimuth");
    form->addRow("Distance (grid units):", Distance);
    form->addRow("Azimuth (deg):", Azimuth);
    layout->addLayout(form);
    MaintainAzimuth = new QCheckBox("Maintain azimuth", this);
    MaintainAzimuth->setChecked(true);
    layout->addWidget(MaintainAzimuth);
    // okCancelRow fills in OkBtn and CancelBtn, which are null until then, so the lines that use
    // them must come after it.
    layout->addLayout(okCancelRow(OkBtn, CancelBtn));
    OkBtn->setDefault(true);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(MaintainAzimuth, &QCheckBox::clicked, this, [this] { updateAzimuthEnabled(); });

    Line->setText(QString::fromStdString("Line: " + lineName));
    // For example 1234.56789 is shown as 1234.568.
    SP->setText(QString::fromStdString("SP: " + Utils::floatToStr(Utils::roundTo(spNumber, 3))));
    Utils::setControlNumber(Azimuth, azimuth, -1);
    // The widest azimuth, 15 significant digits, fits its box.
    Azimuth->setMinimumWidth(Azimuth->fontMetrics().horizontalAdvance(QStringLiteral("000.0000000000000")) +
                             2 * Azimuth->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
    // The box was ticked by setChecked, which emits no clicked, so the first state of the edit has
    // to be set by hand.
    updateAzimuthEnabled();
    finishPlacement();
}

void TExtendLineDialog::updateAzimuthEnabled()
{
    Azimuth->setEnabled(!MaintainAzimuth->isChecked());
}

ExtendLineParms TExtendLineDialog::extendLineParms() const
{
    ExtendLineParms parms;
    parms.distance = Utils::controlFloat(Distance, 0.0);
    // The azimuth is read even while its edit is disabled; maintain_azimuth tells the caller which
    // of the two choices was made.
    parms.azimuth = Utils::controlFloat(Azimuth, 0.0);
    parms.maintain_azimuth = MaintainAzimuth->isChecked();
    return parms;
}

}  // namespace Gui
