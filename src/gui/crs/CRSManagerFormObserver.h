#pragma once

namespace Gui {

// Told when the CRS manager form closes: it releases itself after the call,
// so the observer drops its reference to it.
class CRSManagerFormObserver {
public:
    virtual ~CRSManagerFormObserver() = default;
    virtual void crsManagerFormClosed() = 0;
};

}  // namespace Gui
