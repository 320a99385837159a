#pragma once

// How far, and in which direction, a sail line is extended from the end
// that was clicked. Modal: run with exec() and read after OK. UI thread
// only.

#include "gui/plot/PlotPopupBaseForm.h"

#include "projectdb/PreplotRecords.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class TExtendLineDialog : public PlotPopupBaseForm {
public:
    // spNumber is shown with the project's SP decimals, the azimuth
    // (degrees) with kAzimuthDecimals, the decimals of the preplot report's
    // line direction. Left as shown, the azimuth returns unrounded.
    TExtendLineDialog(QWidget* owner, const std::string& lineName, double spNumber, int spDecimals,
                      double azimuth);

    static constexpr int kAzimuthDecimals = 6;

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

private:
    double azimuth_;
    QString shownAzimuth_;
};

}  // namespace Gui
