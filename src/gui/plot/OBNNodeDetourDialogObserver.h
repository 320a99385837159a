#pragma once

// What the plot window hears from the node detour dialog: the detour being
// built changed, and the dialog's one end (apply after OK).

namespace Gui {

class OBNNodeDetourDialogObserver {
public:
    virtual ~OBNNodeDetourDialogObserver() = default;
    virtual void detourOptionsChanged() = 0;
    virtual void detourDialogClosed(bool apply) = 0;
};

}  // namespace Gui
