/*
 * Checks that a call handed over by a worker thread runs on the UI thread, that the worker waits
 * for it, and that its exception comes back to the worker. The worker runs through runOnWorker(),
 * which keeps the UI thread's events going and then joins. The tests read their results after that
 * join, so plain local variables are enough to carry them.
 */
#include "gui/common/QtUiDispatcher.h"

#include "gui/common/MessageDialogs.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Runs work on a worker thread while the UI thread keeps processing events,
// as the running program does.
void runOnWorker(const std::function<void()>& work)
{
    std::atomic<bool> done{false};
    // An exception leaving a thread's function ends the program, so work that may throw has to
    // catch it inside.
    std::thread worker([&] {
        work();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The worker's call waits for this thread to take it up, so joining without processing events
    // would leave both waiting for each other.
    while (!done && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
}

TEST(QtUiDispatcher, WorkerCallRunsOnTheUiThreadAndWaitsForIt)
{
    Gui::QtUiDispatcher dispatcher;
    // App::synchronize() is a free function and reaches this dispatcher only while it is
    // installed; tests calling the dispatcher directly do not need this.
    Gui::ScopedUiDispatcher installed(dispatcher);
    QThread* uiThread = QCoreApplication::instance()->thread();

    QThread* ranOn = nullptr;
    bool finishedBeforeReturn = false;
    std::thread::id workerId;
    runOnWorker([&] {
        workerId = std::this_thread::get_id();
        int value = 0;
        App::synchronize([&] {
            // Slow enough that a call that did not wait would be seen.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ranOn = QThread::currentThread();
            value = 42;
        });
        finishedBeforeReturn = value == 42;
    });
    EXPECT_NE(workerId, std::this_thread::get_id());
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_TRUE(finishedBeforeReturn);
}

TEST(QtUiDispatcher, CallOnTheUiThreadRunsAtOnce)
{
    Gui::QtUiDispatcher dispatcher;
    bool ran = false;
    // No events are processed here, so a call that was queued instead of run at once would not
    // have set the flag.
    dispatcher.synchronize([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(QtUiDispatcher, ExceptionOfTheCallReachesTheWorker)
{
    Gui::QtUiDispatcher dispatcher;
    std::string caught;
    runOnWorker([&] {
        try {
            dispatcher.synchronize([] { throw std::runtime_error("control failed"); });
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    });
    EXPECT_EQ(caught, "control failed");
}

TEST(QtUiDispatcher, ShowErrorFromAWorkerIsShownOnTheUiThread)
{
    Gui::QtUiDispatcher dispatcher;
    Gui::ScopedUiDispatcher installed(dispatcher);
    std::string shown;
    QThread* shownOn = nullptr;
    Gui::MessagePresenter previous = Gui::setMessagePresenter(
        [&](const std::string& title, const std::string& text, Gui::MessageButtons) {
            shown = title + ": " + text;
            shownOn = QThread::currentThread();
            return Gui::MessageAnswer::Ok;
        });
    runOnWorker([] { App::showErrorOnUi("Step 3 failed"); });
    // The presenter refers to this test's local variables and must be taken out before they go.
    Gui::setMessagePresenter(previous);
    EXPECT_EQ(shown, "Error: Step 3 failed");
    EXPECT_EQ(shownOn, QCoreApplication::instance()->thread());
}

}  // namespace
