#pragma once

// How far, and in which direction, a sail line is extended from the end
// that was clicked. Modal: run with exec() and read after OK. UI thread
// only.

#include "gui/plot/PlotPopupBaseForm.h"

#include "projectdb/PreplotRecords.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class TExtendLineDialog : public PlotPopupBaseForm {
public:
    // spNumber is shown rounded to 3 decimals, the azimuth (degrees) with
    // every digit; both without trailing zeros.
    TExtendLineDialog(QWidget* owner, const std::string& lineName, double spNumber, double azimuth);

    // The azimuth edit is enabled exactly when "Maintain azimuth" is off.
    void updateAzimuthEnabled();
    ExtendLineParms extendLineParms() const;

    QLabel* Line = nullptr;
    QLabel* SP = nullptr;
    QLineEdit* Distance = nullptr;
    QLineEdit* Azimuth = nullptr;
    QCheckBox* MaintainAzimuth = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

}  // namespace Gui
