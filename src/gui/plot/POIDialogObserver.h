#pragma once

// What the plot window hears from one of its popups: the point-of-interest popup closed.

namespace Gui {

class POIDialogObserver {
public:
    virtual ~POIDialogObserver() = default;
    virtual void poiDialogClosed() = 0;
};

}  // namespace Gui
