#pragma once

// What the plot window tells its owner: a direction definition ended, the
// window was closed, the project data or the plot options changed.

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
    virtual void plotOptionsChanged() = 0;
};

}  // namespace Gui
