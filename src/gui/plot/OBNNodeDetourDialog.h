#pragma once

// The popup of the OBN node detour mode: the steps of building one detour
// of one node line (inline: first node, last node, move-out centre;
// radial: the line and its side, then the move-out circles), the detour
// mode, turn radius and side, a step back, and OK (apply) or Cancel. It
// works on the plot data's detour handler; the end is reported once.
// Modeless. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace Gui {

class OBNNodeDetourDialogObserver;
class PlotData;
class SingleColumnComboMediator;

class TOBNNodeDetourDialog : public PlotPopupBaseForm {
public:
    // precision: the decimals of node line and node numbers.
    TOBNNodeDetourDialog(QWidget* owner, OBNNodeDetourDialogObserver* observer, int precision, PlotData* plotData);
    ~TOBNNodeDetourDialog() override;

    // Shows the handler's state; called after every detour click.
    void refresh();

    void SeparationModeChange();
    void InlineBackButtonClick();
    void RadialBackButtonClick();
    void TurnRadiusChange();
    void LineSideClick();
    void OkButtonClick();
    void CancelButtonClick();

    QComboBox* SeparationMode = nullptr;
    QWidget* InlineIntervalPanel = nullptr;
    QLineEdit* FirstNodeLineNum = nullptr;
    QLineEdit* FirstNodeNum = nullptr;
    QPlainTextEdit* FirstNodeInstructions = nullptr;
    QLineEdit* LastNodeLineNum = nullptr;
    QLineEdit* LastNodeNum = nullptr;
    QPlainTextEdit* LastNodeInstructions = nullptr;
    QPlainTextEdit* MoveoutCentreInstructions = nullptr;
    QPushButton* InlineBackButton = nullptr;
    QWidget* RadialIntervalPanel = nullptr;
    QLineEdit* TurnRadius = nullptr;
    QLineEdit* LineNum = nullptr;
    QRadioButton* LineSideLeft = nullptr;
    QRadioButton* LineSideRight = nullptr;
    QPlainTextEdit* SelectLineInstructions = nullptr;
    QPlainTextEdit* MoveoutCentresInstructions = nullptr;
    QPushButton* RadialBackButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitHeightToPanel();
    void report(bool value);
    void buildInlinePanel();
    void buildRadialPanel();
    void mark(QPlainTextEdit* memo, bool current);

    PlotData* plotData_;
    int precision_;
    OBNNodeDetourDialogObserver* observer_;
    bool updating_ = true;
    std::unique_ptr<SingleColumnComboMediator> separationModeCombo_;
};

}  // namespace Gui
