#pragma once

// What the plot window hears from one of its popups: the exclusion-perimeter popup closed.

namespace Gui {

class ExclPolygonDialogObserver {
public:
    virtual ~ExclPolygonDialogObserver() = default;
    virtual void exclPolygonDialogClosed() = 0;
};

}  // namespace Gui
