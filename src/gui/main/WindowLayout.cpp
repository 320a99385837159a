#include "gui/main/WindowLayout.h"

#include <algorithm>

namespace Gui {

namespace {

// A log narrower than this is not worth clearing the plot for.
constexpr int MINIMUM_LOG_WIDTH = 300;

}  // namespace

CompanionLayout companionLayout(const QRect& workArea, const QRect& mainFrame, const QSize& plotFrame,
                                const QSize& logFrame, int minimumPlotWidth, int minimumLogHeight)
{
    CompanionLayout layout;
    const QRect& area = workArea;

    // Beside the main window as wide as fits; where too little fits, as wide
    // as its minimum, at the area's right edge over the main window.
    const int besideLeft = mainFrame.right() + 1;
    const int room = area.right() + 1 - besideLeft;
    const int plotWidth =
        std::min({plotFrame.width(), area.width(), std::max(room, std::min(minimumPlotWidth, area.width()))});
    const int plotLeft = std::min(besideLeft, area.right() + 1 - plotWidth);
    layout.plot = QRect(std::max(plotLeft, area.left()), area.top(), plotWidth,
                        std::min(plotFrame.height(), area.height()));

    // Below the main window when a useful log fits there, else over its
    // lower part; clear of the plot where the plot lies over the main window.
    int logWidth = std::min(mainFrame.width(), area.width());
    const int below = area.bottom() - mainFrame.bottom();
    QRect log;
    if (below >= minimumLogHeight) {
        log = QRect(mainFrame.left(), mainFrame.bottom() + 1, logWidth, std::min(below, logFrame.height()));
    } else {
        const int height = std::min({logFrame.height(), area.height(),
                                     std::max(minimumLogHeight, mainFrame.height() / 3)});
        const int top = std::max(area.top(), std::min(mainFrame.bottom(), area.bottom()) + 1 - height);
        log = QRect(mainFrame.left(), top, logWidth, height);
    }
    if (log.intersects(layout.plot) && layout.plot.left() - log.left() >= MINIMUM_LOG_WIDTH)
        log.setWidth(layout.plot.left() - log.left());
    log.moveLeft(std::max(log.left(), area.left()));
    layout.log = log;
    return layout;
}

}  // namespace Gui
