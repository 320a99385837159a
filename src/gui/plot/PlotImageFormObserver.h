#pragma once

// What the plot window tells its owner: a direction definition ended, the
// window was closed, the project data or the plot options changed, and
// what reading the background files had to say, for the log.

#include <string>
#include <vector>

namespace Gui {

class PlotImageFormObserver {
public:
    virtual ~PlotImageFormObserver() = default;
    virtual void segmentDirectionsDefined() = 0;
    virtual void lineDirectionDefined() = 0;
    virtual void plotWindowClosed() = 0;
    virtual void plotEdited() = 0;
    virtual void nodesEdited() = 0;
    virtual void linesEdited() = 0;
    // The undo of the last edit; plotEdited or linesEdited follows.
    virtual void lastEditUndone() {}
    virtual void plotOptionsChanged() = 0;
    // The messages of background files read for the plot, each told once.
    virtual void graphicsFileMessages(const std::vector<std::string>& messages) { (void)messages; }
};

}  // namespace Gui
