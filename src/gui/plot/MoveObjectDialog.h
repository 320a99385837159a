#pragma once

// An exact move of the perimeter vertex, line waypoint or OBN node(s)
// picked for a manual move: by range and bearing, by an offset in grid or
// bin coordinates, or to an absolute grid or bin position (not offered
// when several nodes move at once). Modal: run with exec() and read after
// OK, which answers only when both values are numbers: otherwise it says
// which value does not read and the dialog stays open. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

#include "plotedit/PlotEditRecords.h"

#include <QWidget>

#include <string>

class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Gui {

// The kind of move and its two values.
class TMoveObjectParmsFrame : public QWidget {
public:
    // Placed in the parent, whose own caption is cleared.
    TMoveObjectParmsFrame(QWidget* parent, bool relativeOnly);

    // The edits' labels for the chosen kind.
    void updateParmLabels();
    int parameterKind() const;
    Domain::MoveObjectParms moveObjectParms() const;
    // The refusal of the first value that is not a number (or a bearing
    // beyond a full turn), naming its field and text, with that field; empty
    // and null when both values are taken.
    std::string refusal(QLineEdit*& field) const;

    QRadioButton* ParameterType[5] = {};
    QLabel* Parm1Label = nullptr;
    QLabel* Parm2Label = nullptr;
    QLineEdit* Parm1 = nullptr;
    QLineEdit* Parm2 = nullptr;
};

class TMoveObjectDialog : public PlotPopupBaseForm {
public:
    // Caption: the title, and a blank and the number when it is 1 or more.
    TMoveObjectDialog(QWidget* owner, const std::string& title, int number, bool relativeOnly);

    Domain::MoveObjectParms moveObjectParms() const;

    QWidget* MainPanel = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    TMoveObjectParmsFrame* frame = nullptr;

    // OK: accepts, or shows the refusal and leaves the dialog open.
    void OkButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace Gui
