#pragma once

// A long computation written as a step-wise job: start, any number of
// steps, finish.
//
// A job runs on a worker thread through ThreadedProcessThread or is driven
// directly by its caller (start; step while !isFinished(); finish). Its
// expected failures go into its ModuleErrorHandler lists and its log; it
// sets finished when its work is done. requestCancel runs on the UI thread
// while a step may be running, so it only sets flags that the steps poll.

#include "foundation/ModuleErrorHandler.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class Logger;

namespace App {

// Progress that the thread copies to its client; texts 5 and 6 are status
// texts. What the other values mean is up to each job.
struct ProcessProgress {
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
    std::int32_t value5 = 0;
    std::int32_t value6 = 0;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;

    friend bool operator==(const ProcessProgress&, const ProcessProgress&) = default;
};

// What runs a job: through it the job has its progress reported at once.
class ThreadableProcessView {
public:
    virtual ~ThreadableProcessView() = default;
    virtual void reportProgress() = 0;
};

class ThreadableProcess : public ModuleErrorHandler {
public:
    ThreadableProcess() = default;
    ThreadableProcess(const ThreadableProcess&) = delete;
    ThreadableProcess& operator=(const ThreadableProcess&) = delete;
    // Deletes the logger when the job owns it.
    virtual ~ThreadableProcess();

    // Called once before the first step.
    virtual void start() = 0;
    // One unit of work.
    virtual void step() = 0;
    // Called once after the last step.
    virtual void finish() = 0;
    // Asks the job to stop; true when it accepts. The base accepts.
    virtual bool requestCancel();

    // Stores the logger; with owns the job deletes it (an owned logger that
    // is replaced is deleted at once).
    void setLogger(Logger* logger, bool owns);
    Logger* logger() const { return logger_; }

    void setView(ThreadableProcessView* view) { view_.store(view); }
    ThreadableProcessView* view() const { return view_.load(); }

    void setFinished() { finished_.store(true); }
    bool isFinished() const { return finished_.load(); }

    void setCancelled() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

    // A copy of the progress record; safe from any thread.
    ProcessProgress progress() const;
    void setProgress(const ProcessProgress& progress);
    // Empties texts 5 and 6.
    void clearStatusTexts();

private:
    Logger* logger_ = nullptr;
    bool ownsLogger_ = false;
    std::atomic<bool> finished_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<ThreadableProcessView*> view_{nullptr};
    mutable std::mutex progressMutex_;
    ProcessProgress progress_;
};

}  // namespace App
