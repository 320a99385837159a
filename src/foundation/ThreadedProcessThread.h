#pragma once

// Runs one ThreadableProcess on a worker thread and reports its state and
// progress to a client on the UI thread.
//
// States: 0 not started (never reported), 1 running, 2 paused, 4 cancelled,
// 5 ended. Every run that starts ends with state 5, also when start, step or
// finish throws (anything at all): the rest of the run is skipped, the error
// text is shown through App::showErrorOnUi and state 5 is set. Once 4 or 5
// is set the state never goes back to 1 or 2.
//
// The client is set before startThread. cancel runs on the UI thread; the
// worker finishes the step in progress, then runs finish, so the client sees
// 4 at once and 5 later.
//
// The destructor stops the stepping and joins the worker, so no thread is
// ever left running. A worker that waits in a synchronised call needs the UI
// thread to serve it: destroy a running thread only where the dispatcher can
// still run those calls (or after state 5). With free on terminate the
// object deletes itself after state 5 has been reported; do not delete it
// yourself once it has been started.

#include "foundation/ThreadableProcess.h"
#include "foundation/ThreadedProcessClient.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace App {

struct ThreadedProcessFlags {
    bool ownsProcess = true;        // the destructor deletes the job
    bool freeOnTerminate = false;   // the object deletes itself after its run
    bool reportProgress = true;     // progress reports reach the client
    bool clearStatusTexts = false;  // the job's status texts are emptied after each report
};

// Fills the record with the defaults above.
void defaultThreadFlags(ThreadedProcessFlags& flags);

class ThreadedProcessThread : public ThreadableProcessView {
public:
    // The worker is not started yet; the job (may be null) gets this object
    // as its view.
    ThreadedProcessThread(ThreadableProcess* process, const ThreadedProcessFlags& flags);
    ThreadedProcessThread(const ThreadedProcessThread&) = delete;
    ThreadedProcessThread& operator=(const ThreadedProcessThread&) = delete;
    ~ThreadedProcessThread() override;

    // Stores the client and overwrites the report-progress flag.
    void setClient(ThreadedProcessClient* client, bool reportProgress);

    // Starts the worker, which runs Execute; a second call does nothing.
    void startThread();

    // Asks the job to stop (see the header comment); nothing when there is
    // no job, the state is 4 or 5, or the job refuses.
    void cancel();

    // Asks the worker to wait before its next step until resume.
    void setPaused(bool paused);
    void resume();

    // True for the states 1 to 4.
    bool isActive() const;
    int state() const { return state_.load(); }

    // Stops the stepping after the step in progress.
    void terminate() { terminated_.store(true); }
    bool isTerminated() const { return terminated_.load(); }

    // Copies the job's progress to the client on the UI thread (when
    // reporting is on), then empties the status texts (when asked to).
    void reportProgress() override;

    // The run itself; the worker calls it.
    void Execute();

private:
    void run();
    void setState(int state);
    void waitWhilePaused();

    ThreadableProcess* process_;
    std::atomic<ThreadedProcessClient*> client_{nullptr};
    const bool ownsProcess_;
    const bool freeOnTerminate_;
    std::atomic<bool> reportProgress_;
    const bool clearStatusTexts_;

    std::atomic<int> state_{0};
    std::recursive_mutex stateMutex_;
    std::atomic<bool> terminated_{false};

    // The pause flag (written under pauseMutex_) and the event the worker
    // waits on while paused.
    std::recursive_mutex pauseMutex_;
    std::atomic<bool> paused_{false};
    std::mutex eventMutex_;
    std::condition_variable eventSignal_;
    bool eventSet_ = false;

    std::mutex startMutex_;
    std::thread thread_;
    std::atomic<bool> destroying_{false};
};

}  // namespace App
