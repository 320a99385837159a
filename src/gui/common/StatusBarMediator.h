#pragma once

// Sets the panels of a status bar: their texts, widths and text colours.
// Panels are labels from left to right; panel 0 is the main text. Indices
// at or past the panel count are ignored. UI thread only.

#include "foundation/AppDefinitions.h"

#include <QPointer>

#include <string>
#include <vector>

class QLabel;
class QStatusBar;

namespace Gui {

class StatusBarMediator {
public:
    StatusBarMediator(QStatusBar* bar, int panelCount);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QLabel* panel(int index) const;

    void setPanelWidth(int index, int pixels);
    // width = characters * the bar's font height in pixels / 1.6, truncated.
    void setPanelWidthChars(int index, int characters);
    // Lets every panel give way, down to half its set width, to a window
    // narrower than the panels, instead of widening the window. Call after
    // the widths are set.
    void letPanelsShrink();
    // Keeps the panels on one row whatever their texts, so that the bar
    // keeps one line's height: each panel at its set width, or its text's
    // when that is wider; in a bar too narrow for them all the panels close
    // up to their texts, and those that still do not fit are left out whole
    // from the end, never cut (a cut number reads as another). The window
    // is not widened. Call after the widths are set.
    void keepPanelsOnOneRow();
    void setMainText(const std::string& text);
    void setPanelText(int index, const std::string& text);
    void clearMainText();
    void setVisible(bool visible);
    void setPanelColour(int index, TColor colour);

private:
    QPointer<QStatusBar> bar_;
    std::vector<QPointer<QLabel>> panels_;
};

}  // namespace Gui
