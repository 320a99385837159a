#pragma once

// The popup of the infill-lines mode: line azimuth and line separation of
// the infill lines of the polygon being drawn, with OK and Cancel. Every
// change the user types is reported so that the preview follows; the end
// is reported once, accepted after OK. Modeless. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

#include "projectdb/PreplotPolygon.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Gui {

class InfillLinesDialogObserver;

// The instruction text of the popup.
extern const char* const INFILL_INSTRUCTIONS;

class TInfillLinesDialog : public PlotPopupBaseForm {
public:
    TInfillLinesDialog(QWidget* owner, InfillLinesDialogObserver* observer);

    // Fills the edits without reporting a change.
    void setInfillLinesParms(const InfillLinesParms& parms);
    InfillLinesParms infillLinesParms() const;

    void LineAzimuthChange();
    void LineSeparationChange();
    void OkButtonClick();
    void CancelButtonClick();

    QLineEdit* LineAzimuth = nullptr;
    QLineEdit* LineSeparation = nullptr;
    QPlainTextEdit* InstructionsMemo = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void report(bool value);
    InfillLinesDialogObserver* observer_;
    bool filling_ = false;
};

}  // namespace Gui
