#pragma once

// The popup of trimming sail lines to a contour: leads through the plot
// editor's trim steps (0 pick the contour, OK, 1 pick the sail lines, OK,
// 2 done) and reports the end, accepted only after the second OK.
// Modeless. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

class QLabel;
class QPushButton;

namespace Gui {

class PlotData;
class TrimToContourDialogObserver;

class TTrimToContourDialog : public PlotPopupBaseForm {
public:
    TTrimToContourDialog(QWidget* owner, PlotData* plotData, TrimToContourDialogObserver* observer);

    void updateInstructions();
    void OkButtonClick();
    void CancelButtonClick();

    QLabel* Instruction1Label = nullptr;
    QLabel* Instruction2Label = nullptr;
    QLabel* ClickOkLabel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int trimState() const;
    void report(bool accepted);
    PlotData* plotData_;
    TrimToContourDialogObserver* observer_;
};

}  // namespace Gui
