#pragma once

// The popup of the segment-direction mode: the segment directions of a 3D
// segmented survey as an ordered run of survey-perimeter nodes, clicked on
// the plot in order or typed here as first and last node number (1-based)
// with the direction around the perimeter. The selection lives in the
// segment-direction handler; the end is reported once, accepted after OK.
// Modeless. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Domain {
class SegmentDirectionHandler;
}

namespace Gui {

class SegmentDirectionDialogObserver;

class TSegmentDirectionDialog : public PlotPopupBaseForm {
public:
    TSegmentDirectionDialog(QWidget* owner, SegmentDirectionDialogObserver* observer,
                            Domain::SegmentDirectionHandler* handler);

    // Shows the handler's selection without selecting anything.
    void refresh();
    // Selects the typed range.
    void applyTypedNodes();

    void ClearButtonClick();
    void OkButtonClick();
    void CancelButtonClick();

    QPlainTextEdit* Instructions = nullptr;
    QLineEdit* FirstNode = nullptr;
    QLineEdit* LastNode = nullptr;
    QRadioButton* Clockwise = nullptr;
    QRadioButton* Anticlockwise = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void report(bool value);
    Domain::SegmentDirectionHandler* handler_;
    SegmentDirectionDialogObserver* observer_;
    bool updating_ = false;
};

}  // namespace Gui
