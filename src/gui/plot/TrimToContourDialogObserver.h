#pragma once

// What the plot window hears from one of its popups: the trim popup ended, accepted after the second OK.

namespace Gui {

class TrimToContourDialogObserver {
public:
    virtual ~TrimToContourDialogObserver() = default;
    virtual void trimDialogClosed(bool accepted) = 0;
};

}  // namespace Gui
