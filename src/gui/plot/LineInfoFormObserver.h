#pragma once

// What the plot window hears from one of its popups: the line information window closed.

namespace Gui {

class LineInfoFormObserver {
public:
    virtual ~LineInfoFormObserver() = default;
    virtual void lineInfoClosed() = 0;
};

}  // namespace Gui
