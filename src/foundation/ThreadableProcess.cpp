/*
 * Base of step-wise jobs: it holds the logger, possibly owned, and a progress record whose every
 * access here takes progressMutex_.
 */
#include "foundation/ThreadableProcess.h"

#include "foundation/Logger.h"

namespace App {

ThreadableProcess::~ThreadableProcess()
{
    if (ownsLogger_)
        delete logger_;
}

// Changes no state, isCancelled included.
bool ThreadableProcess::requestCancel()
{
    return true;
}

void ThreadableProcess::setLogger(Logger* logger, bool owns)
{
    // Passing the current logger again deletes nothing and only changes who owns it.
    if (ownsLogger_ && logger_ != logger)
        delete logger_;
    logger_ = logger;
    ownsLogger_ = owns;
}

ProcessProgress ThreadableProcess::progress() const
{
    std::lock_guard<std::mutex> guard(progressMutex_);
    return progress_;
}

void ThreadableProcess::setProgress(const ProcessProgress& progress)
{
    std::lock_guard<std::mutex> guard(progressMutex_);
    progress_ = progress;
}

void ThreadableProcess::clearStatusTexts()
{
    // Clears both texts under one lock; progress followed by setProgress could overwrite an update
    // made in between.
    std::lock_guard<std::mutex> guard(progressMutex_);
    progress_.text5.clear();
    progress_.text6.clear();
}

}  // namespace App
