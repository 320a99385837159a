/*
 * Runs a reader on a worker thread while a second thread plays the user interface, then checks
 * which thread the observer's calls ran on and what a cancelled reading leaves behind. A record
 * processor stops the worker at a chosen line and signals the test; the test cancels first and
 * opens the gate second, so the cancel takes effect at a known line. One mutex and condition
 * variable, local to the test, carry both signals. A last test asks for a cancel directly, with no
 * thread involved.
 */
#include "ReaderTestSupport.h"

#include "foundation/ThreadedProcessClient.h"
#include "foundation/ThreadedProcessThread.h"
#include "foundation/UiDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>

using namespace PxReaderTest;
using namespace std::chrono_literals;

namespace {

// Stands in for the user-interface thread: synchronised calls run on its
// own thread while the caller waits.
class ThreadDispatcher : public App::UiDispatcher {
public:
    ThreadDispatcher() : thread_([this] { loop(); }) { App::setUiDispatcher(this); }
    ~ThreadDispatcher() override
    {
        App::setUiDispatcher(nullptr);
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Set under the mutex, so the loop cannot test its condition, miss the notification
            // and then sleep for good.
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void synchronize(const std::function<void()>& fn) override
    {
        // A call from the dispatcher's own thread runs at once. Queued, it would wait for a loop
        // that is itself waiting for the call to return.
        if (std::this_thread::get_id() == thread_.get_id()) {
            fn();
            return;
        }
        bool done = false;
        std::unique_lock<std::mutex> lock(mutex_);
        // The job may capture the caller's locals by reference because the caller stays in
        // synchronize until done is true. It locks the mutex itself, which works only because the
        // loop releases it before running a job.
        queue_.push_back([&] {
            fn();
            std::lock_guard<std::mutex> guard(mutex_);
            done = true;
            cv_.notify_all();
        });
        // The loop and the waiting callers share one condition variable, so notify_one could wake
        // the wrong sleeper.
        cv_.notify_all();
        cv_.wait(lock, [&] { return done; });
    }
    void showError(const std::string&) override {}
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            // An empty queue here means stop_ is set. Jobs still queued at the stop run first, so
            // no caller is left waiting.
            if (queue_.empty())
                return;
            auto job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    // Declared last because its thread starts during construction and uses the members above at
    // once.
    std::thread thread_;
};

class StateClient : public App::ThreadedProcessClient {
public:
    void stateChanged(int state) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        states.push_back(state);
        cv.notify_all();
    }
    void progressChanged(App::ProcessProgress progress) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        percents.push_back(progress.value1);
    }
    bool waitFor(int state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Searches the whole history, so a state that came before the wait still counts: with 1,
        // 4, 5 recorded, waiting for 4 returns at once. Gives false after 20 seconds.
        return cv.wait_for(lock, 20s, [&] { return std::find(states.begin(), states.end(), state) != states.end(); });
    }
    std::mutex mutex;
    std::condition_variable cv;
    std::vector<int> states;
    std::vector<int> percents;
};

// Holds the worker at a record until the test lets it go.
class GateProcessor : public Domain::Px11ReaderRecordProcessor {
public:
    // The mutex, condition variable and flags belong to the test and must outlive the processor.
    // Both flags are read and written under that mutex.
    GateProcessor(int stopAt, std::mutex& mutex, std::condition_variable& cv, bool& reached, bool& open)
        : stopAt_(stopAt), mutex_(mutex), cv_(cv), reached_(reached), open_(open)
    {
    }
    bool processRecord(Domain::PxRecord& record) override
    {
        if (record.getLineNumber() == stopAt_) {
            std::unique_lock<std::mutex> lock(mutex_);
            reached_ = true;
            cv_.notify_all();
            cv_.wait(lock, [this] { return open_; });
        }
        return true;
    }

private:
    int stopAt_;
    std::mutex& mutex_;
    std::condition_variable& cv_;
    bool& reached_;
    bool& open_;
};

}  // namespace

// A P6/11 file never leaves its header: a reading cancelled after 1,000
// lines stops there and finish runs the header checks.
TEST(Px11ReaderThread, NotificationsOnDispatcherThreadAndCancel)
{
    std::vector<std::string> lines = dataFileLines("px/check/bin_grid_p611_rev20.p611");
    // Without its project name the header is short of a mandatory record.
    ASSERT_EQ(lines[1].rfind("HC,0,1,0,", 0), 0u);
    lines.erase(lines.begin() + 1);
    const auto headerLines = static_cast<int>(lines.size());
    for (int i = 0; i < 20000; ++i)
        lines.push_back("B6,1,1," + std::to_string(1001 + i) + ",2001,500000.0,6000000.0,54.1,3.0,");
    TestSupport::TempFolder folder;
    const std::string path = folder.file("cancel.p611", joinLines(lines));

    ThreadDispatcher dispatcher;
    RecordingObserver observer;
    std::mutex mutex;
    std::condition_variable cv;
    bool reached = false;
    bool open = false;
    Domain::Px11CheckSwitches switches;
    switches.checkB6Positions = false;
    auto* reader = new Domain::Px11Reader(path, switches, std::string(), &observer,
                                          std::make_unique<GateProcessor>(1000, mutex, cv, reached, open));
    App::ThreadedProcessFlags flags;
    StateClient client;
    {
        App::ThreadedProcessThread thread(reader, flags);
        thread.setClient(&client, true);
        thread.startThread();
        {
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(cv.wait_for(lock, 20s, [&] { return reached; }));
        }
        // The worker is still held inside record 1,000 here. Opening the gate before the cancel
        // would let it read on, and the count of exactly 1,000 lines below would depend on timing.
        thread.cancel();
        {
            std::lock_guard<std::mutex> guard(mutex);
            open = true;
        }
        cv.notify_all();
        ASSERT_TRUE(client.waitFor(5));
        EXPECT_EQ(client.states, (std::vector<int>{1, 4, 5}));
    }
    EXPECT_EQ(observer.finishedCalls, 1);
    EXPECT_FALSE(observer.errorEntries.empty());
    EXPECT_EQ(observer.finalStats.linesRead, 1000);
    EXPECT_GT(headerLines, 0);
    // The reader's progress goes to its observer, not to the job's record.
    EXPECT_FALSE(client.percents.empty());
    for (const int percent : client.percents)
        EXPECT_EQ(percent, 0);
    for (const std::thread::id id : observer.threads())
        EXPECT_EQ(id, dispatcher.id());
}

// The answer follows the observer's canCancel at the time of each call, and a reader with no
// observer agrees to the cancel. Neither reader is started.
TEST(Px11ReaderThread, ObserverCanRefuseCancel)
{
    RecordingObserver observer;
    observer.allowCancel = false;
    Domain::Px11Reader reader("x", noChecks(), std::string(), &observer);
    EXPECT_FALSE(reader.requestCancel());
    observer.allowCancel = true;
    EXPECT_TRUE(reader.requestCancel());
    Domain::Px11Reader alone("x", noChecks(), std::string());
    EXPECT_TRUE(alone.requestCancel());
}
