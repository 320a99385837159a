#pragma once

// What the plot window hears from the segment direction dialog: the node
// selection changed, and the dialog's one end (accepted after OK).

namespace Gui {

class SegmentDirectionDialogObserver {
public:
    virtual ~SegmentDirectionDialogObserver() = default;
    virtual void segmentNodesChanged() = 0;
    virtual void segmentDirectionDialogClosed(bool accepted) = 0;
};

}  // namespace Gui
