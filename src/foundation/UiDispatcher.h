#pragma once

// The core's only way to reach the user-interface thread.
//
// Background jobs and the window log sinks run work on the UI thread and wait
// for it ("synchronize"), and show an error box. The GUI installs a
// dispatcher that uses a blocking queued call (a direct call when already on
// the UI thread); without one, calls run directly on the calling thread and
// errors go to standard error, which is what the core's tests use.

#include <functional>
#include <string>

namespace App {

class UiDispatcher {
public:
    virtual ~UiDispatcher() = default;

    // Runs fn on the UI thread and returns when it has run. An exception
    // thrown by fn reaches the caller.
    virtual void synchronize(const std::function<void()>& fn) = 0;

    // Shows an error message to the user; returns when it was acknowledged.
    virtual void showError(const std::string& text) = 0;
};

// Installs the program's dispatcher (not owned); nullptr restores the direct
// default. Install it before any worker thread starts.
void setUiDispatcher(UiDispatcher* dispatcher);

// The installed dispatcher, or the direct default.
UiDispatcher& uiDispatcher();

// Shorthands for uiDispatcher().synchronize / showError.
void synchronize(const std::function<void()>& fn);
void showErrorOnUi(const std::string& text);

}  // namespace App
