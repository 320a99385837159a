#pragma once

// The popup of the point-of-interest mode: the radius of the points created
// next, written at every change into the plot options' poi_radius (0 when
// the text is empty or not a number). Modeless; its close tells the
// observer. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

class QLineEdit;
class QPushButton;

namespace Gui {

class PlotData;
class POIDialogObserver;

class TPOIDialog : public PlotPopupBaseForm {
public:
    TPOIDialog(QWidget* owner, PlotData* plotData, POIDialogObserver* observer);

    void RadiusChange();

    QLineEdit* Radius = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PlotData* plotData_;
    POIDialogObserver* observer_;
};

}  // namespace Gui
