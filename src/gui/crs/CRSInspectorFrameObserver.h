#pragma once

namespace Gui {

// Told by the CRS inspector frame after each successful save.
class CRSInspectorFrameObserver {
public:
    virtual ~CRSInspectorFrameObserver() = default;
    virtual void entitySaved() = 0;
};

}  // namespace Gui
