#pragma once

// The receiver of a background job's state and progress. Both operations
// are called on the UI thread (through App::synchronize) while the worker
// waits.

#include "foundation/ThreadableProcess.h"

namespace App {

class ThreadedProcessClient {
public:
    virtual ~ThreadedProcessClient() = default;

    // 1 running, 2 paused, 4 cancelled, 5 ended (after finish, a failure or
    // a cancel). After 5 the thread reports nothing more.
    virtual void stateChanged(int state) = 0;
    virtual void progressChanged(ProcessProgress progress) = 0;
};

}  // namespace App
