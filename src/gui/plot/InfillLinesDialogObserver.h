#pragma once

// What the plot window hears from the infill-lines popup: a value changed
// (the preview follows), and its end, accepted after OK.

namespace Gui {

class InfillLinesDialogObserver {
public:
    virtual ~InfillLinesDialogObserver() = default;
    virtual void refreshInfillParameters() = 0;
    virtual void infillDialogClosed(bool accepted) = 0;
};

}  // namespace Gui
