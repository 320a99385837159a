#pragma once

// What the multi-CRS selection frame tells its owner: saved true after the
// user saved an edited selection, false after a short name was edited.

namespace Gui {

class MultiCRSSelectionFrameObserver {
public:
    virtual ~MultiCRSSelectionFrameObserver() = default;
    virtual void crsSelectionChanged(bool saved) = 0;
};

}  // namespace Gui
