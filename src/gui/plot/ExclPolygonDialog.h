#pragma once

// The popup of the exclusion-perimeter mode: whether the perimeter being
// drawn excludes sources or receivers, written at once into the plot
// data's exclusionTarget (1 source, 2 receiver). Modeless; its close tells
// the observer. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

class QPushButton;
class QRadioButton;

namespace Gui {

class ExclPolygonDialogObserver;
class PlotData;

class TExclPolygonDialog : public PlotPopupBaseForm {
public:
    TExclPolygonDialog(QWidget* owner, PlotData* plotData, ExclPolygonDialogObserver* observer);

    void PerimeterTypeClick();

    QRadioButton* SourceItem = nullptr;
    QRadioButton* ReceiverItem = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PlotData* plotData_;
    ExclPolygonDialogObserver* observer_;
};

}  // namespace Gui
