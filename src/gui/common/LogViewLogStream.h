#pragma once

// Log sinks that write into the log window and into a log frame.
//
// Lines may come from any thread; each operation runs on the UI thread
// through App::synchronize and the logging thread waits for it. An
// exception thrown by the control reaches the logging caller.

#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "gui/common/LogView.h"
#include "gui/common/LogViewFrame.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <string>

// Remembers that the log window has closed. Set on the UI thread, read by
// the logging threads.
class MyLogViewObserver : public TLogViewObserver {
public:
    void logViewClosed() override { closed_.store(true); }
    bool closed() const { return closed_.load(); }

private:
    std::atomic<bool> closed_{false};
};

// Writes into a TLogView until the window closes; silent for good after
// that, and its destruction then leaves the window alone.
class LogViewLogStream : public LogStream {
public:
    explicit LogViewLogStream(TLogView* view);
    ~LogViewLogStream() override;

    void writeLine(const std::string& text) override;
    void clear() override;
    // progressToFile does not concern a window.
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) override;

private:
    // Runs fn with the view on the UI thread unless the window has closed,
    // also while the call waited.
    template <typename Fn>
    void onView(Fn fn);

    TLogView* view_;
    std::unique_ptr<MyLogViewObserver> observer_;
};

// Writes into a TLogViewFrame, which its owner keeps alive as long as the
// logger; once the frame is gone the sink does nothing.
class LogViewFrameLogStream : public LogStream {
public:
    explicit LogViewFrameLogStream(TLogViewFrame* frame);

    void writeLine(const std::string& text) override;
    void clear() override;
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) override;

private:
    template <typename Fn>
    void onFrame(Fn fn);

    QPointer<TLogViewFrame> frame_;
    bool hasFrame_;
};

// Adds a sink on the window or frame to the logger: the index of the sink,
// or -1 when the logger refused it.
int addLogViewStream(Logger& logger, TLogView* view);
int addLogViewFrameStream(Logger& logger, TLogViewFrame* frame);

namespace App {

// A logger with one sink on the window or frame; the caller owns it.
std::unique_ptr<Logger> newLogViewLogger(TLogView* view, bool timeStamps);
std::unique_ptr<Logger> newLogViewFrameLogger(TLogViewFrame* frame, bool timeStamps);

}  // namespace App
