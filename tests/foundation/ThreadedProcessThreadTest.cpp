/*
 * Runs jobs on a worker thread and checks the states and progress reports that reach the client.
 * The thread under test calls the job's start, step and finish; CountingJob counts these calls,
 * and RecordingClient keeps what is reported, under a mutex because the test reads while the
 * worker writes. In the recorded sequences 1 means running, 2 paused, 4 cancelling and 5 ended, so
 * most tests wait for 5 before they check counts. Jobs, clients and gates are declared before the
 * thread, so that it is destroyed, and its worker joined, while they still exist.
 */
#include "foundation/ThreadedProcessThread.h"

#include "foundation/UiDispatcher.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using App::ProcessProgress;
using App::ThreadedProcessFlags;
using App::ThreadedProcessThread;
using States = std::vector<int>;

namespace {

// Waits until a condition holds, for at most a few seconds.
bool waitUntil(const std::function<bool()>& condition)
{
    // The steady clock keeps a change of the system time from shortening or stretching the wait.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class RecordingClient : public App::ThreadedProcessClient {
public:
    void stateChanged(int state) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        states_.push_back(state);
    }
    void progressChanged(ProcessProgress progress) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        reports_.push_back(progress);
    }
    // Returns a copy made under the lock, so the caller can compare it while the worker goes on
    // adding.
    States states() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return states_;
    }
    std::vector<ProcessProgress> reports() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return reports_;
    }
    // Counts how often a state has been reported so far, not whether it is the current one. After
    // a first pause a plain wait for 2 would return at once, so the second pause needs
    // waitForState(2, 2).
    bool waitForState(int state, std::size_t occurrences = 1) const
    {
        return waitUntil([&] {
            // The lock is taken anew for each poll and released between polls, otherwise the
            // worker could never add the state being waited for.
            std::lock_guard<std::mutex> guard(mutex_);
            std::size_t n = 0;
            for (int s : states_)
                n += s == state ? 1 : 0;
            return n >= occurrences;
        });
    }

private:
    mutable std::mutex mutex_;
    States states_;
    std::vector<ProcessProgress> reports_;
};

// A job of a given number of steps with hooks for the tests.
class CountingJob : public App::ThreadableProcess {
public:
    // The optional flag is set in the destructor and must outlive the job; it shows a test that
    // the thread has deleted the job it owns.
    explicit CountingJob(int steps, std::atomic<bool>* destroyed = nullptr) : steps_(steps), destroyed_(destroyed) {}
    ~CountingJob() override
    {
        if (destroyed_)
            destroyed_->store(true);
    }

    void start() override
    {
        ++starts;
        if (steps_ == 0)
            setFinished();
    }
    void step() override
    {
        // Counted before the hook runs, so a step whose hook throws still counts: a throw in step
        // 2 leaves steps at 2.
        const int n = ++steps;
        if (onStep)
            onStep(n);
        // Without the test for a positive count, a job made with -1 would finish in its first
        // step, as 1 >= -1 holds.
        if (steps_ > 0 && n >= steps_)
            setFinished();
    }
    void finish() override { ++finishes; }
    bool requestCancel() override
    {
        // Refused requests are counted too. The method only answers; it does not mark the job as
        // cancelled.
        ++cancelRequests;
        return acceptCancel;
    }

    // The counters are atomic because the worker changes them while the test reads. acceptCancel
    // and onStep are plain members and are set before the thread starts.
    std::atomic<int> starts{0};
    std::atomic<int> steps{0};
    std::atomic<int> finishes{0};
    std::atomic<int> cancelRequests{0};
    bool acceptCancel = true;
    std::function<void(int)> onStep;

private:
    int steps_;  // 0: finished in start; below 0: never finishes by itself
    std::atomic<bool>* destroyed_;
};

// For jobs that are locals of a test: the thread must not delete an object that lives on the
// stack.
ThreadedProcessFlags keepJob()
{
    ThreadedProcessFlags flags;
    flags.ownsProcess = false;
    return flags;
}

// A dispatcher that calls directly and keeps the errors it was asked to show.
class CapturingDispatcher : public App::UiDispatcher {
public:
    // Registers itself for as long as it lives. It has to be declared before the thread, so that
    // the worker is joined before the pointer is withdrawn.
    CapturingDispatcher() { App::setUiDispatcher(this); }
    ~CapturingDispatcher() override { App::setUiDispatcher(nullptr); }
    void synchronize(const std::function<void()>& fn) override { fn(); }
    void showError(const std::string& text) override
    {
        std::lock_guard<std::mutex> guard(mutex_);
        errors_.push_back(text);
    }
    std::vector<std::string> errors() const
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return errors_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

// A gate that a step waits at until the test opens it.
class Gate {
public:
    void waitOpen()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The arrival is stored as well as signalled, so waitReached also returns when it is
        // called after the step has arrived.
        reached_ = true;
        cv_.notify_all();
        // This wait has no time limit, so a test must open the gate before the thread is
        // destroyed, because the destructor joins the worker. Once open, the gate stays open and
        // later steps pass straight through.
        cv_.wait(lock, [this] { return open_; });
    }
    void waitReached()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Gives up after five seconds without telling the caller, so the test moves on to its
        // expectations instead of hanging.
        cv_.wait_for(lock, 5s, [this] { return reached_; });
    }
    void open()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool reached_ = false;
    bool open_ = false;
};

}  // namespace

TEST(ThreadedProcessThread, DefaultFlags)
{
    // Explicit starting values make the expectations test what defaultThreadFlags writes, not what
    // the struct begins with.
    ThreadedProcessFlags flags{false, true, false, true};
    App::defaultThreadFlags(flags);
    EXPECT_TRUE(flags.ownsProcess);
    EXPECT_FALSE(flags.freeOnTerminate);
    EXPECT_TRUE(flags.reportProgress);
    EXPECT_FALSE(flags.clearStatusTexts);
}

TEST(ThreadedProcessThread, NormalRunsReportRunningThenEnded)
{
    struct Case {
        int steps;
        int expectedSteps;
        std::size_t expectedReports;
    };
    // Finished in start: no step, a report after start and after finish.
    // Three steps: one report after start, after each step and after finish.
    for (const Case c : {Case{0, 0, 2}, Case{3, 3, 5}}) {
        CountingJob job(c.steps);
        RecordingClient client;
        ThreadedProcessThread thread(&job, keepJob());
        EXPECT_FALSE(thread.isActive());
        // The client is set before the start, or the first state could be missed.
        thread.setClient(&client, true);
        thread.startThread();
        ASSERT_TRUE(client.waitForState(5));
        // The thread must already count as inactive when the client hears of state 5, although the
        // worker has not been joined yet.
        EXPECT_FALSE(thread.isActive());
        EXPECT_EQ(client.states(), (States{1, 5}));
        EXPECT_EQ(job.starts, 1);
        EXPECT_EQ(job.steps, c.expectedSteps);
        EXPECT_EQ(job.finishes, 1);
        EXPECT_EQ(client.reports().size(), c.expectedReports);
    }
}

TEST(ThreadedProcessThread, ProgressReportsCanBeSwitchedOff)
{
    CountingJob job(2);
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, false);
    thread.startThread();
    ASSERT_TRUE(client.waitForState(5));
    EXPECT_EQ(client.states(), (States{1, 5}));
    EXPECT_TRUE(client.reports().empty());
}

TEST(ThreadedProcessThread, StatusTextsAreClearedAfterEachReport)
{
    CountingJob job(2);
    std::vector<ProcessProgress> seenInSteps;
    // The hook runs on the worker and fills a plain vector. The test reads it only after seeing
    // state 5 through the client's mutex, which puts the two accesses in order.
    job.onStep = [&](int n) {
        // Taken before this step writes anything, so it shows what was left after the previous
        // report.
        seenInSteps.push_back(job.progress());
        ProcessProgress p = job.progress();
        p.value1 = n;
        p.text1 = "line " + std::to_string(n);
        p.text5 = "status " + std::to_string(n);
        p.text6 = "detail";
        p.text7 = "kept";
        job.setProgress(p);
    };
    RecordingClient client;
    ThreadedProcessFlags flags = keepJob();
    flags.clearStatusTexts = true;
    ThreadedProcessThread thread(&job, flags);
    thread.setClient(&client, true);
    thread.startThread();
    ASSERT_TRUE(client.waitForState(5));

    const auto reports = client.reports();
    // The four are: after start, after step 1, after step 2 and after finish.
    ASSERT_EQ(reports.size(), 4u);
    // The client sees the texts; after the report only 5 and 6 are emptied.
    EXPECT_EQ(reports[1].text5, "status 1");
    EXPECT_EQ(reports[2].text5, "status 2");
    ASSERT_EQ(seenInSteps.size(), 2u);
    EXPECT_EQ(seenInSteps[1].text1, "line 1");
    EXPECT_EQ(seenInSteps[1].text5, "");
    EXPECT_EQ(seenInSteps[1].text6, "");
    EXPECT_EQ(seenInSteps[1].text7, "kept");
    EXPECT_EQ(seenInSteps[1].value1, 1);
    // Text 5 was emptied after the report on step 2 and finish writes nothing, while text 1 stays
    // as that step left it.
    EXPECT_EQ(reports[3].text5, "");
    EXPECT_EQ(reports[3].text1, "line 2");
}

TEST(ThreadedProcessThread, CancelDuringAStepGivesFourAtOnceAndFiveAfterFinish)
{
    CountingJob job(-1);
    Gate gate;
    job.onStep = [&](int) { gate.waitOpen(); };
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, true);
    thread.startThread();
    // From here the worker is held inside step 1, so the cancel is certain to fall within a step.
    gate.waitReached();

    thread.cancel();
    // State 4 must have been reported by the time cancel returns. State 5 cannot follow yet, as
    // the step is still blocked.
    EXPECT_EQ(client.states(), (States{1, 4}));
    EXPECT_TRUE(thread.isActive());
    EXPECT_TRUE(job.isCancelled());
    thread.cancel();  // a second cancel does nothing
    EXPECT_EQ(job.cancelRequests, 1);

    gate.open();
    ASSERT_TRUE(client.waitForState(5));
    EXPECT_EQ(client.states(), (States{1, 4, 5}));
    // With -1 the job never ends by itself, so the cancel alone ends the run: the step under way
    // completes, no other begins, and finish is still called.
    EXPECT_EQ(job.steps, 1);
    EXPECT_EQ(job.finishes, 1);
    EXPECT_FALSE(thread.isActive());
    thread.cancel();  // after the end: nothing
    EXPECT_EQ(job.cancelRequests, 1);
    EXPECT_EQ(client.states(), (States{1, 4, 5}));
}

TEST(ThreadedProcessThread, RefusedCancelChangesNothing)
{
    CountingJob job(3);
    job.acceptCancel = false;
    Gate gate;
    // Holding step 1 leaves two steps to go when the cancel is refused, so a final count of 3
    // proves that the run went on.
    job.onStep = [&](int n) {
        if (n == 1)
            gate.waitOpen();
    };
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, true);
    thread.startThread();
    gate.waitReached();
    thread.cancel();
    EXPECT_EQ(job.cancelRequests, 1);
    EXPECT_FALSE(job.isCancelled());
    gate.open();
    ASSERT_TRUE(client.waitForState(5));
    EXPECT_EQ(client.states(), (States{1, 5}));
    EXPECT_EQ(job.steps, 3);
}

TEST(ThreadedProcessThread, AnythingThrownEndsTheRunWithOneErrorAndStateFive)
{
    struct Case {
        const char* what;
        // A function instead of a stored exception lets each case throw its own type. The int
        // carries no text, so a general message is expected for it.
        std::function<void()> thrower;
        int throwAtStep;  // 0: in start
        std::string message;
    };
    const std::vector<Case> cases = {
        {"runtime error in a step", [] { throw std::runtime_error("grid file is damaged"); }, 2,
         "grid file is damaged"},
        {"int in a step", [] { throw 42; }, 1, "The background process stopped on an unknown error."},
        {"error in start", [] { throw std::invalid_argument("no survey"); }, 0, "no survey"},
    };
    for (const Case& c : cases) {
        // A new dispatcher for each case keeps the error list to this run alone.
        CapturingDispatcher dispatcher;
        class ThrowingJob : public CountingJob {
        public:
            ThrowingJob(const Case& c) : CountingJob(5), c_(c) {}
            void start() override
            {
                CountingJob::start();
                // Steps are numbered from 1, so a case with 0 throws here and never in the onStep
                // hook.
                if (c_.throwAtStep == 0)
                    c_.thrower();
            }

        private:
            const Case& c_;
        } job(c);
        job.onStep = [&](int n) {
            if (n == c.throwAtStep)
                c.thrower();
        };
        RecordingClient client;
        ThreadedProcessThread thread(&job, keepJob());
        thread.setClient(&client, true);
        thread.startThread();
        ASSERT_TRUE(client.waitForState(5)) << c.what;
        EXPECT_EQ(client.states(), (States{1, 5})) << c.what;
        EXPECT_EQ(job.steps, c.throwAtStep) << c.what;
        // After a throw finish is not called, unlike after a cancel, so a job cannot count on it
        // for cleaning up.
        EXPECT_EQ(job.finishes, 0) << c.what;
        // No report after the failure: one after start and one per good step.
        EXPECT_EQ(client.reports().size(), c.throwAtStep == 0 ? 0u : static_cast<std::size_t>(c.throwAtStep))
            << c.what;
        EXPECT_EQ(dispatcher.errors(), (std::vector<std::string>{c.message})) << c.what;
        EXPECT_FALSE(thread.isActive());
    }
}

TEST(ThreadedProcessThread, AClientThatThrowsStillLeavesStateFive)
{
    class ThrowingClient : public RecordingClient {
    public:
        void stateChanged(int state) override
        {
            RecordingClient::stateChanged(state);
            // Throwing at state 1 alone lets the later report of state 5 get through to the
            // recording.
            if (state == 1)
                throw std::runtime_error("client failed");
        }
    };
    CapturingDispatcher dispatcher;
    CountingJob job(3);
    ThrowingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, true);
    thread.startThread();
    ASSERT_TRUE(client.waitForState(5));
    EXPECT_EQ(thread.state(), 5);
    // The client failed while state 1 was being reported, which comes before the job's start.
    EXPECT_EQ(job.starts, 0);
    EXPECT_EQ(dispatcher.errors(), (std::vector<std::string>{"client failed"}));
}

TEST(ThreadedProcessThread, PausedWorkerWaitsForEachResume)
{
    CountingJob job(4);
    // The hook needs the thread, which is built after the job, so it goes through a pointer that
    // is filled in before the worker starts.
    ThreadedProcessThread* threadPtr = nullptr;
    job.onStep = [&](int n) {
        if (n == 2)
            threadPtr->setPaused(true);  // pause again after a resume
    };
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    threadPtr = &thread;
    thread.setClient(&client, true);
    thread.setPaused(true);
    thread.startThread();

    ASSERT_TRUE(client.waitForState(2));
    EXPECT_EQ(job.steps, 0);
    EXPECT_TRUE(thread.isActive());
    thread.resume();

    ASSERT_TRUE(client.waitForState(2, 2));
    // Allows a worker that ignored the pause enough time to run step 3 and be caught. The pause is
    // requested inside step 2, which still completes, hence a count of 2.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(job.steps, 2);  // the second pause holds too
    thread.resume();

    ASSERT_TRUE(client.waitForState(5));
    // In order: running, the pause set before the start, the first resume, the pause from step 2,
    // the second resume, the end.
    EXPECT_EQ(client.states(), (States{1, 2, 1, 2, 1, 5}));
    EXPECT_EQ(job.steps, 4);
}

TEST(ThreadedProcessThread, CancelWhilePausedRunsOneStepAndFinish)
{
    CountingJob job(-1);
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, true);
    thread.setPaused(true);
    thread.startThread();
    ASSERT_TRUE(client.waitForState(2));
    // No resume is called, so the cancel itself has to wake the paused worker.
    thread.cancel();
    ASSERT_TRUE(client.waitForState(5));
    // The paused state does not come back as running after the cancel.
    EXPECT_EQ(client.states(), (States{1, 2, 4, 5}));
    EXPECT_EQ(job.steps, 1);
    EXPECT_EQ(job.finishes, 1);
}

TEST(ThreadedProcessThread, DestructorStopsAndJoinsARunningWorker)
{
    std::atomic<bool> destroyed{false};
    // The thread owns this job and deletes it at the end of the block; after that only the
    // separate atomic flag may be read.
    auto* job = new CountingJob(-1, &destroyed);
    RecordingClient client;
    {
        ThreadedProcessThread thread(job, ThreadedProcessFlags{});
        thread.setClient(&client, false);
        thread.startThread();
        ASSERT_TRUE(waitUntil([&] { return job->steps > 10; }));
    }
    // Joined: the run ended properly before the job was deleted.
    EXPECT_TRUE(destroyed);
    // Destroying the thread ends the run without a state 4, so a client cannot tell it from a
    // normal end.
    EXPECT_EQ(client.states(), (States{1, 5}));
}

TEST(ThreadedProcessThread, FreeOnTerminateDeletesThreadAndOwnedJob)
{
    std::atomic<bool> destroyed{false};
    auto* job = new CountingJob(2, &destroyed);
    RecordingClient client;
    ThreadedProcessFlags flags;
    flags.freeOnTerminate = true;
    // Must come from new, because the thread deletes itself when the run is over. After
    // startThread the pointer may dangle at any moment, so the test does not use it again.
    auto* thread = new ThreadedProcessThread(job, flags);
    thread->setClient(&client, true);
    thread->startThread();
    // The flag set by the job's destructor is the signal, since asking the thread could touch a
    // deleted object.
    ASSERT_TRUE(waitUntil([&] { return destroyed.load(); }));
    EXPECT_EQ(client.states(), (States{1, 5}));
}

TEST(ThreadedProcessThread, WorkerNameIsCutToFifteenCharacters)
{
    CountingJob job(1);
    std::string name;
    // The name is read inside a step because pthread_self names the worker only there.
    job.onStep = [&](int) {
        char buffer[32] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
    };
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, false);
    thread.startThread();
    ASSERT_TRUE(client.waitForState(5));
    // Linux allows 16 bytes for a thread name including the closing zero, which leaves these 15
    // characters.
    EXPECT_EQ(name, "ZELK threaded p");
}

TEST(ThreadedProcessThread, NoJobReportsNothing)
{
    RecordingClient client;
    {
        ThreadedProcessThread thread(nullptr, ThreadedProcessFlags{});
        thread.setClient(&client, true);
        thread.startThread();
        thread.cancel();
    }
    // Checked after the block, so a state reported by the destructor would be caught too.
    EXPECT_TRUE(client.states().empty());
}

TEST(ThreadedProcessThread, ExecuteOnTheCallingThread)
{
    // With the direct dispatcher the run can be driven synchronously.
    CountingJob job(2);
    RecordingClient client;
    ThreadedProcessThread thread(&job, keepJob());
    thread.setClient(&client, true);
    // The whole run happens inside this call on the test's own thread, so the checks need no
    // waiting.
    thread.Execute();
    EXPECT_EQ(client.states(), (States{1, 5}));
    EXPECT_EQ(job.view(), &thread);
}
