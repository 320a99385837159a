#pragma once

// The base of the plot window's popups: a sizeable tool window in front of
// the plot window (minimised with it) with only a close box, whose
// position and size are kept under the popup's own placement name in
// section "Window" of the settings file. On first use a popup opens
// centred over the plot window; it cannot be made smaller than it was
// built. Modeless popups free themselves when closed and report through an
// observer interface of their own; modal ones are run with exec() and read
// by their caller after OK. UI thread only.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLayout;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace Gui {

class WinParmsMediator;

class PlotPopupBaseForm : public QDialog {
public:
    // A modeless popup is deleted when it closes; Escape closes it like its
    // close box.
    PlotPopupBaseForm(QWidget* owner, const std::string& placementName, bool modeless);
    ~PlotPopupBaseForm() override;

    const std::string& placementName() const { return placementName_; }

    // Tool-tip background and read-only.
    static void setInfoStyle(QPlainTextEdit* memo);
    static QColor infoBackgroundColour();
    // The settings file of every popup placement; empty (the default) is the
    // application settings file.
    static void setPlacementFile(const std::string& path);

    void reject() override;

protected:
    // Called by each popup once its controls are built: centres it over its
    // owner when no placement is stored yet (at the owner's top-left
    // corner, offsets 20 and 60, for a popup that must leave the plot
    // free), makes the built size the minimum and restores the stored
    // placement.
    void finishPlacement(bool firstAtOwnersCorner = false);
    // Runs report the first time only (the popup's one end report), then
    // closes the popup when asked.
    void finish(const std::function<void()>& report, bool closeAfter);
    // OK and Cancel at the right of a new row.
    QLayout* okCancelRow(QPushButton*& ok, QPushButton*& cancel);

private:
    bool finishReported_ = false;
    std::string placementName_;
    bool modeless_;
    std::unique_ptr<WinParmsMediator> placement_;
};

// Typed keys other than digits are refused; a text the program writes is
// kept as it is.
void setDigitsOnly(QLineEdit* edit);

}  // namespace Gui
