#pragma once

// The popup of the OBN node operations (1 move, 2 remove, 3 revert): how to
// select nodes, the button that removes or reverts the selection after a
// question, and for reverting the choice between single nodes and a whole
// line (the plot data's selectWholeLines). Modeless; it frees itself when
// closed and tells the observer. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Gui {

class OBNNodeOperationDialogObserver;
class PlotData;

class TOBNNodeOperationDialog : public PlotPopupBaseForm {
public:
    TOBNNodeOperationDialog(QWidget* owner, OBNNodeOperationDialogObserver* observer, int operation,
                            PlotData* plotData);

    void refresh();
    int operation() const { return operation_; }

    void ApplyButtonClick();
    void RevertSelectedNodesClick();
    void RevertSelectedLineClick();

    QPlainTextEdit* Instructions = nullptr;
    QPushButton* ApplyButton = nullptr;
    QRadioButton* RevertSelectedNodes = nullptr;
    QRadioButton* RevertSelectedLine = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PlotData* plotData_;
    int operation_;
    OBNNodeOperationDialogObserver* observer_;
};

}  // namespace Gui
