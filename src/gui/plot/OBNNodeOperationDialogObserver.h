#pragma once

// What the plot window hears from the node operation dialog: the removal or
// reversion of the selection was confirmed, the revert selection switched
// between nodes and a line, and the dialog closed.

namespace Gui {

class OBNNodeOperationDialogObserver {
public:
    virtual ~OBNNodeOperationDialogObserver() = default;
    virtual void applyNodeOperation() = 0;
    virtual void nodeSelectionModeChanged() = 0;
    virtual void nodeOperationDialogClosed() = 0;
};

}  // namespace Gui
