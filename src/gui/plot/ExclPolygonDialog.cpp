/*
 * Lets the user choose whether an exclusion perimeter applies to sources or to receivers, with the
 * choice held in the shared plot data and not in the dialog. The constructor presets the buttons
 * from exclusionTarget, a click on either writes it back, and the Close button and the window
 * frame both end in closeEvent, which tells the observer. The plot data is used at each click, so
 * it must outlive the dialog.
 */
#include "gui/plot/ExclPolygonDialog.h"

#include "gui/plot/ExclPolygonDialogObserver.h"
#include "gui/plot/PlotData.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

TExclPolygonDialog::TExclPolygonDialog(QWidget* owner, PlotData* plotData, ExclPolygonDialogObserver* observer)
    : PlotPopupBaseForm(owner, "ExclPolygonDialog", true), plotData_(plotData), observer_(observer)
{
    setWindowTitle("Create Exclusion Perimeter");
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Perimeter Type", this);
    group->setObjectName("PerimeterType");
    auto* items = new QHBoxLayout(group);
    SourceItem = new QRadioButton("Source", group);
    ReceiverItem = new QRadioButton("Receiver", group);
    items->addWidget(SourceItem);
    items->addWidget(ReceiverItem);
    layout->addWidget(group);
    CloseButton = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    (plotData_->exclusionTarget == 1 ? SourceItem : ReceiverItem)->setChecked(true);
    // setChecked does not emit clicked, so presetting a button writes nothing back to the plot
    // data.
    connect(SourceItem, &QRadioButton::clicked, this, [this] { PerimeterTypeClick(); });
    connect(ReceiverItem, &QRadioButton::clicked, this, [this] { PerimeterTypeClick(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    finishPlacement();
}

void TExclPolygonDialog::PerimeterTypeClick()
{
    plotData_->exclusionTarget = SourceItem->isChecked() ? 1 : 2;
}

void TExclPolygonDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (observer_)
        observer_->exclPolygonDialogClosed();
}

}  // namespace Gui
