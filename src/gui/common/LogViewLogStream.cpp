/*
 * Carries a logger's output from the logging thread to a log window or a log frame. Writing,
 * clearing and updating go through onView() or onFrame(), which switch to the UI thread and drop
 * the call when the target is gone. The window's end is learned from an observer's flag, the
 * frame's from a guarded pointer.
 */
#include "gui/common/LogViewLogStream.h"

#include "foundation/UiDispatcher.h"

#include <utility>

LogViewLogStream::LogViewLogStream(TLogView* view)
    : view_(view)
    , observer_(std::make_unique<MyLogViewObserver>())
{
    // A null view is allowed and gives a sink that does nothing.
    if (view_ != nullptr)
        App::synchronize([this] { view_->addObserver(observer_.get()); });
}

LogViewLogStream::~LogViewLogStream()
{
    // The window holds a bare pointer to observer_, so it has to be taken out before the member is
    // destroyed.
    if (view_ == nullptr || observer_->closed())
        return;
    try {
        App::synchronize([this] {
            if (!observer_->closed())
                view_->removeObserver(observer_.get());
        });
    } catch (...) {
        // A destructor must not throw; the window outlives nothing of ours.
    }
}

template <typename Fn>
void LogViewLogStream::onView(Fn fn)
{
    // This first test spares a closed window's log the switch of threads; the one inside decides,
    // as the window may close while the call waits.
    if (view_ == nullptr || observer_->closed())
        return;
    // Capturing by reference relies on synchronize() returning only after the lambda has run.
    App::synchronize([&] {
        if (!observer_->closed())
            fn(*view_);
    });
}

void LogViewLogStream::writeLine(const std::string& text)
{
    onView([&](TLogView& view) { view.appendLine(text); });
}

void LogViewLogStream::clear()
{
    onView([](TLogView& view) { view.clear(); });
}

void LogViewLogStream::updateLine(const std::string& text, int matchLength, int prefixLength, bool)
{
    onView([&](TLogView& view) { view.replaceLastLine(text, matchLength, prefixLength); });
}

LogViewFrameLogStream::LogViewFrameLogStream(TLogViewFrame* frame)
    : frame_(frame)
    , hasFrame_(frame != nullptr)
{
}

template <typename Fn>
void LogViewFrameLogStream::onFrame(Fn fn)
{
    // hasFrame_ never changes after construction, so a logging thread can test it without touching
    // the guarded pointer.
    if (!hasFrame_)
        return;
    // The guarded pointer is read on the UI thread only, where the frame
    // is destroyed.
    App::synchronize([&] {
        if (TLogViewFrame* frame = frame_.data())
            fn(*frame);
    });
}

void LogViewFrameLogStream::writeLine(const std::string& text)
{
    onFrame([&](TLogViewFrame& frame) { frame.appendLine(text); });
}

void LogViewFrameLogStream::clear()
{
    onFrame([](TLogViewFrame& frame) { frame.clear(); });
}

void LogViewFrameLogStream::updateLine(const std::string& text, int matchLength, int prefixLength, bool)
{
    onFrame([&](TLogViewFrame& frame) { frame.replaceLastLine(text, matchLength, prefixLength); });
}

int addLogViewStream(Logger& logger, TLogView* view)
{
    return logger.addStream(std::make_unique<LogViewLogStream>(view));
}

int addLogViewFrameStream(Logger& logger, TLogViewFrame* frame)
{
    return logger.addStream(std::make_unique<LogViewFrameLogStream>(frame));
}

namespace App {

std::unique_ptr<Logger> newLogViewLogger(TLogView* view, bool timeStamps)
{
    // The logger owns the sink, so destroying the logger also takes the sink's observer off a
    // window that is still open.
    auto logger = std::make_unique<Logger>(timeStamps);
    addLogViewStream(*logger, view);
    return logger;
}

std::unique_ptr<Logger> newLogViewFrameLogger(TLogViewFrame* frame, bool timeStamps)
{
    auto logger = std::make_unique<Logger>(timeStamps);
    addLogViewFrameStream(*logger, frame);
    return logger;
}

}  // namespace App
