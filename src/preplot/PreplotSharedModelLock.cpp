/*
 * Keeps, per thread, the current row mutex and whether it is held; Hold saves and restores the
 * outer pair, so nested holds unwind in order.
 */
#include "preplot/PreplotSharedModelLock.h"

namespace Domain {

namespace {

// The row lock of this thread and whether the thread holds it now.
thread_local std::recursive_mutex* rowMutex = nullptr;
thread_local bool rowHeld = false;

}  // namespace

SharedModelLock::Hold::Hold(std::recursive_mutex& mutex) : outer_(rowMutex), outerHeld_(rowHeld)
{
    mutex.lock();
    rowMutex = &mutex;
    rowHeld = true;
}

SharedModelLock::Hold::~Hold()
{
    if (rowHeld)
        rowMutex->unlock();
    rowMutex = outer_;
    rowHeld = outerHeld_;
}

SharedModelLock::Release::Release()
{
    if (rowMutex && rowHeld) {
        rowMutex->unlock();
        // Clearing the flag makes a nested Release do nothing, so only the one that unlocked locks
        // again.
        rowHeld = false;
        released_ = true;
    }
}

SharedModelLock::Release::~Release()
{
    if (released_ && rowMutex && !rowHeld) {
        rowMutex->lock();
        rowHeld = true;
    }
}

bool SharedModelLock::heldHere() { return rowMutex && rowHeld; }

}  // namespace Domain
