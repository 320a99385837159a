#include "gui/plot/POIDialog.h"

#include "gui/common/ControlAccessors.h"
#include "gui/plot/POIDialogObserver.h"
#include "gui/plot/PlotData.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

TPOIDialog::TPOIDialog(QWidget* owner, PlotData* plotData, POIDialogObserver* observer)
    : PlotPopupBaseForm(owner, "POI", true), plotData_(plotData), observer_(observer)
{
    setWindowTitle("Create New Point of Interest");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Radius:", this));
    Radius = new QLineEdit("50", this);
    Radius->setObjectName("Radius");
    setDigitsOnly(Radius);
    row->addWidget(Radius);
    layout->addLayout(row);
    CloseButton = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    Utils::setControlNumber(Radius, plotData_->options.poi_radius, -1);
    connect(Radius, &QLineEdit::textChanged, this, [this] { RadiusChange(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    finishPlacement();
}

void TPOIDialog::RadiusChange()
{
    plotData_->options.poi_radius = Utils::controlFloat(Radius, 0.0);
}

void TPOIDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (observer_)
        observer_->poiDialogClosed();
}

}  // namespace Gui
