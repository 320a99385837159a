#include "foundation/ThreadedProcessThread.h"

#include "foundation/UiDispatcher.h"

#include <pthread.h>

#include <exception>
#include <string>

namespace App {

namespace {

// Linux keeps at most 15 characters of a thread's name.
const char* const kThreadName = "ZELK threaded process";
constexpr std::size_t kMaxThreadNameLength = 15;

const char* const kUnknownErrorText = "The background process stopped on an unknown error.";

void showErrorSafely(const std::string& text)
{
    try {
        showErrorOnUi(text);
    } catch (...) {
        // Nothing is left to tell the error to; the run still ends.
    }
}

}  // namespace

void defaultThreadFlags(ThreadedProcessFlags& flags)
{
    flags = ThreadedProcessFlags{};
}

ThreadedProcessThread::ThreadedProcessThread(ThreadableProcess* process, const ThreadedProcessFlags& flags)
    : process_(process),
      ownsProcess_(flags.ownsProcess),
      freeOnTerminate_(flags.freeOnTerminate),
      reportProgress_(flags.reportProgress),
      clearStatusTexts_(flags.clearStatusTexts)
{
    if (process_)
        process_->setView(this);
}

ThreadedProcessThread::~ThreadedProcessThread()
{
    if (thread_.joinable()) {
        if (std::this_thread::get_id() == thread_.get_id()) {
            // Free on terminate: the worker deletes its own object as the
            // last thing it does.
            thread_.detach();
        } else {
            destroying_.store(true);
            terminate();
            resume();
            thread_.join();
        }
    }
    if (ownsProcess_)
        delete process_;
}

void ThreadedProcessThread::setClient(ThreadedProcessClient* client, bool reportProgress)
{
    client_.store(client);
    reportProgress_.store(reportProgress);
}

void ThreadedProcessThread::startThread()
{
    // The worker waits for startMutex_, so thread_ is set before it can run
    // (and before a free-on-terminate worker could delete this object).
    std::lock_guard<std::mutex> guard(startMutex_);
    if (thread_.joinable())
        return;
    thread_ = std::thread(&ThreadedProcessThread::run, this);
}

void ThreadedProcessThread::run()
{
    { std::lock_guard<std::mutex> guard(startMutex_); }
    const std::string name = std::string(kThreadName).substr(0, kMaxThreadNameLength);
    pthread_setname_np(pthread_self(), name.c_str());

    Execute();

    // Not when the owner is already destroying the object and waits here.
    if (freeOnTerminate_ && !destroying_.load())
        delete this;
}

void ThreadedProcessThread::setState(int state)
{
    {
        std::lock_guard<std::recursive_mutex> guard(stateMutex_);
        const int current = state_.load();
        // A cancelled or ended run never becomes running or paused again.
        if ((state == 1 || state == 2) && (current == 4 || current == 5))
            return;
        state_.store(state);
    }
    synchronize([this, state] {
        if (ThreadedProcessClient* client = client_.load())
            client->stateChanged(state);
    });
}

void ThreadedProcessThread::reportProgress()
{
    if (reportProgress_.load()) {
        synchronize([this] {
            if (ThreadedProcessClient* client = client_.load())
                client->progressChanged(process_->progress());
        });
    }
    if (clearStatusTexts_)
        process_->clearStatusTexts();
}

bool ThreadedProcessThread::isActive() const
{
    const int s = state_.load();
    return s >= 1 && s <= 4;
}

void ThreadedProcessThread::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> guard(pauseMutex_);
    paused_.store(paused);
    if (paused) {
        // Each pause waits for its own resume.
        std::lock_guard<std::mutex> eventGuard(eventMutex_);
        eventSet_ = false;
    }
}

void ThreadedProcessThread::resume()
{
    setPaused(false);
    {
        std::lock_guard<std::mutex> eventGuard(eventMutex_);
        eventSet_ = true;
    }
    eventSignal_.notify_all();
}

void ThreadedProcessThread::waitWhilePaused()
{
    std::unique_lock<std::mutex> lock(eventMutex_);
    eventSignal_.wait(lock, [this] { return eventSet_; });
}

void ThreadedProcessThread::cancel()
{
    if (!process_)
        return;
    if (state_.load() == 4 || state_.load() == 5)
        return;
    if (!process_->requestCancel())
        return;
    // Held until the client has heard of 4, so the worker's 5 cannot come
    // first; the worker never holds it while it waits for the UI thread.
    std::lock_guard<std::recursive_mutex> guard(stateMutex_);
    if (state_.load() == 4 || state_.load() == 5)
        return;
    process_->setCancelled();
    resume();
    terminate();
    state_.store(4);
    synchronize([this] {
        if (ThreadedProcessClient* client = client_.load())
            client->stateChanged(4);
    });
}

void ThreadedProcessThread::Execute()
{
    if (!process_)
        return;
    try {
        setState(1);
        process_->start();
        reportProgress();
        if (process_->isFinished())
            terminate();
        while (!isTerminated()) {
            if (paused_.load()) {
                setState(2);
                waitWhilePaused();
                if (!isTerminated())
                    setState(1);
            }
            process_->step();
            reportProgress();
            if (process_->isFinished())
                terminate();
        }
        process_->finish();
        reportProgress();
    } catch (const std::exception& e) {
        showErrorSafely(e.what());
    } catch (...) {
        showErrorSafely(kUnknownErrorText);
    }
    try {
        setState(5);
    } catch (...) {
        // The state is stored before the client is told, so it is 5 even
        // when the client throws.
    }
}

}  // namespace App
