#pragma once

// Where the main window's companions open when no placement of theirs is
// stored yet (a first start): each wholly inside the screen's work area and
// none hidden behind another, whatever the screen size.
//
// All rectangles are frames (title bar and borders included), in screen
// pixels; Gui::assumedFrameMargins (WindowFit.h) stands in for a frame not
// known yet. The plot and the log open above the main window (the main
// window raises them as it is first shown), so only plot and log must not
// cover each other; each may lie over a part of the main window when the
// screen has no room beside or below it.

#include <QRect>
#include <QSize>

namespace Gui {

struct CompanionLayout {
    QRect plot;
    QRect log;
};

// The plot beside the main window when at least minimumPlotWidth fits there
// (as wide as fits, up to its own width), else over the main window at the
// area's right edge; the log below the main window, as wide as it, when at
// least minimumLogHeight fits there, else over the main window's lower part.
CompanionLayout companionLayout(const QRect& workArea, const QRect& mainFrame, const QSize& plotFrame,
                                const QSize& logFrame, int minimumPlotWidth, int minimumLogHeight);

}  // namespace Gui
