#pragma once

// The UI-thread dispatcher of the Qt program.
//
// synchronize runs the function on the application's thread and waits for
// it; on that thread it simply calls it. From another thread this is a
// blocking queued call, so the UI thread must keep processing events while
// a worker may call in: it must not wait for that worker without doing so.

#include "foundation/UiDispatcher.h"

namespace Gui {

class QtUiDispatcher final : public App::UiDispatcher {
public:
    // An exception thrown by fn is thrown again in the calling thread.
    void synchronize(const std::function<void()>& fn) override;

    // Gui::showError with an OK button, on the UI thread.
    void showError(const std::string& text) override;
};

// Installs a dispatcher for its lifetime and restores the direct default
// when it ends.
class ScopedUiDispatcher {
public:
    explicit ScopedUiDispatcher(App::UiDispatcher& dispatcher);
    ~ScopedUiDispatcher();

    ScopedUiDispatcher(const ScopedUiDispatcher&) = delete;
    ScopedUiDispatcher& operator=(const ScopedUiDispatcher&) = delete;
};

}  // namespace Gui
