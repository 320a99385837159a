#pragma once

// While it lives, file access is checked as the user "nobody" when the
// tests run as root (root passes every permission check); a no-op
// otherwise. The checks of the calling thread only.

#include <sys/fsuid.h>
#include <unistd.h>

namespace TestSupport {

class NobodyFileAccess {
public:
    NobodyFileAccess()
    {
        if (geteuid() != 0)
            return;
        setfsuid(65534);
        if (setfsuid(static_cast<uid_t>(-1)) == 65534) {
            dropped_ = true;
        } else {
            setfsuid(0);
            active_ = false;
        }
    }
    ~NobodyFileAccess()
    {
        if (dropped_)
            setfsuid(0);
    }
    NobodyFileAccess(const NobodyFileAccess&) = delete;
    NobodyFileAccess& operator=(const NobodyFileAccess&) = delete;

    // False when the checks could not be made as another user.
    bool active() const { return active_; }

private:
    bool dropped_ = false;
    bool active_ = true;
};

}  // namespace TestSupport
