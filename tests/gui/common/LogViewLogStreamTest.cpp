/*
 * Sends lines through the log sinks into a log window or frame and compares the text shown with
 * the lines expected. A line goes from Logger to its sinks, and from the window's sink to the
 * view, which appends it or puts it in place of the last one. The sink also registers with the
 * window as an observer, so several tests are about lifetimes: window closed, window destroyed by
 * its owner, sink destroyed first. One test logs from a worker thread while the test thread
 * processes events.
 */
#include "gui/common/LogViewLogStream.h"

#include "foundation/MemoryLogStream.h"
#include "gui/common/QtUiDispatcher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;


TEST(LogViewLogStream, LinesWithoutTimeStampsReachTheWindow)
{
    TLogView view;
    std::unique_ptr<Logger> logger = App::newLogViewLogger(&view, false);
    ASSERT_EQ(logger->streamCount(), 1);

    // The indent of 2 goes in front of both halves of the split message. In logLines a trailing
    // line break counts too: "two" with its break gives "two" and an empty line.
    logger->log("first half\nsecond half", 2);
    logger->logError("no tag without time stamps");
    logger->logLines({"one", "two\n"});
    EXPECT_EQ(GuiTest::linesOf(view.mainLog()),
              (Lines{"  first half", "  second half", "no tag without time stamps", "one", "two", ""}));
}

TEST(LogViewLogStream, ProgressLinesWithTimeStampsReplaceOnlyTheSameKind)
{
    TLogView view;
    std::unique_ptr<Logger> logger = App::newLogViewLogger(&view, true);
    logger->log("Uploading");
    // "Progress: " is 10 characters, so 55% and 100% match the line before them and take its
    // place. The 10% line finds "Uploading" and is appended, as is "Done"; the length 0 of the
    // status line then replaces "Done" without comparing. Three lines remain of six.
    logger->logUpdate("Progress: 10%", 10);
    logger->logUpdate("Progress: 55%", 10);
    logger->logUpdate("Progress: 100%", 10);
    logger->logUpdate("Done", 10);
    logger->logUpdate("Status: ok", 0);

    const Lines shown = GuiTest::linesOf(view.mainLog());
    ASSERT_EQ(shown.size(), 3u);
    const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d : (.*))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(shown[0], match, stamped));
    EXPECT_EQ(match[1], "Uploading");
    ASSERT_TRUE(std::regex_match(shown[1], match, stamped));
    EXPECT_EQ(match[1], "Progress: 100%");
    ASSERT_TRUE(std::regex_match(shown[2], match, stamped));
    EXPECT_EQ(match[1], "Status: ok");
}

TEST(LogViewLogStream, AllLinesOfAMessageReachTheFirstSinkBeforeTheWindow)
{
    TLogView view;
    Logger logger(false);
    auto* memory = new MemoryLogStream;
    ASSERT_EQ(logger.addStream(memory), 0);
    ASSERT_EQ(addLogViewStream(logger, &view), 1);

    std::size_t heldWhenWindowChanged = 0;
    // The test on 0 keeps the count from the window's first change. A count of 3 means the memory
    // sink had the whole message by then; line-by-line delivery would give 1.
    QObject::connect(view.mainLog()->document(), &QTextDocument::contentsChanged, [&] {
        if (heldWhenWindowChanged == 0)
            heldWhenWindowChanged = memory->lineCount();
    });
    logger.log("a\nb\nc");
    EXPECT_EQ(heldWhenWindowChanged, 3u);
    EXPECT_EQ(GuiTest::linesOf(view.mainLog()), (Lines{"a", "b", "c"}));
}

TEST(LogViewLogStream, ClearEmptiesTheWindow)
{
    TLogView view;
    LogViewLogStream sink(&view);
    sink.writeLine("kept until cleared");
    sink.clear();
    EXPECT_TRUE(GuiTest::linesOf(view.mainLog()).empty());
    sink.updateLine("Progress: 1%", 10, 0, false);
    EXPECT_EQ(GuiTest::linesOf(view.mainLog()), (Lines{"Progress: 1%"}));
}

TEST(LogViewLogStream, SilentAfterTheWindowClosed)
{
    QPointer<TLogView> view = new TLogView;
    auto logger = App::newLogViewLogger(view, false);
    view->show();
    logger->log("before close");
    view->close();
    logger->log("after close, window still there");
    EXPECT_EQ(GuiTest::linesOf(view->mainLog()), (Lines{"before close"}));

    // close() only schedules the deletion of the window. No event loop runs here, so the deferred
    // delete has to be sent by hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(view.isNull());
    logger->log("after the window is gone");
    logger->logUpdate("Progress: 5%", 10);
    logger.reset();  // must not reach the deleted window
}

// Counts what the window tells its observers.
class CountingObserver : public TLogViewObserver {
public:
    void logViewClosed() override { ++told; }
    int told = 0;
};

TEST(LogViewLogStream, SilentAfterTheWindowWasDestroyedWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    QPointer<TLogView> view = new TLogView(owner.get());
    CountingObserver observer;
    view->addObserver(&observer);
    Logger logger(false);
    // The window's sink sits ahead of the memory sink, so the lines found in memory at the end
    // show that a dead window does not stop delivery to the sink after it.
    ASSERT_EQ(addLogViewStream(logger, view), 0);
    auto* memory = new MemoryLogStream;
    ASSERT_EQ(logger.addStream(memory), 1);

    logger.log("shown");
    EXPECT_EQ(GuiTest::linesOf(view->mainLog()), (Lines{"shown"}));
    // Deleting the owner deletes its child without a close event, a different path from close().
    owner.reset();
    ASSERT_TRUE(view.isNull());
    // The window told its observers as it went, once.
    EXPECT_EQ(observer.told, 1);
    // The window's sink stays silent; the logger goes on with the others.
    EXPECT_NO_THROW(logger.log("dropped"));
    EXPECT_NO_THROW(logger.logUpdate("Progress: 5%", 10));
    EXPECT_EQ(memory->lines(), (Lines{"shown", "dropped", "Progress: 5%"}));
}

TEST(LogViewLogStream, DestroyedSinkLeavesNoObserverBehind)
{
    TLogView view;
    ASSERT_EQ(view.observerCount(), 0u);
    auto logger = App::newLogViewLogger(&view, false);
    EXPECT_EQ(view.observerCount(), 1u);
    logger.reset();
    EXPECT_EQ(view.observerCount(), 0u);

    // Closing tells only the observers still registered.
    CountingObserver observer;
    view.addObserver(&observer);
    view.show();
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.close();
    EXPECT_EQ(observer.told, 1);
    // The observer is declared after the view and destroyed before it, so it has to be off the
    // list by then.
    view.removeObserver(&observer);
    EXPECT_EQ(view.observerCount(), 0u);
}

TEST(LogViewLogStream, WorkerLinesArriveOnTheUiThreadInOrder)
{
    Gui::QtUiDispatcher dispatcher;
    Gui::ScopedUiDispatcher installed(dispatcher);
    TLogView view;
    auto logger = App::newLogViewLogger(&view, false);

    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            logger->log("line " + std::to_string(i));
        for (int i = 0; i <= 100; i += 10)
            logger->logUpdate("Progress: " + std::to_string(i) + "%", 10);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Events are processed here so that what the worker hands to the UI thread can run; the
    // deadline ends the loop after 20 seconds at the latest.
    while (!done && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();

    Lines expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back("line " + std::to_string(i));
    // The 11 updates from 0% to 100% share their first 10 characters and so collapse into one
    // line.
    expected.push_back("Progress: 100%");
    EXPECT_EQ(GuiTest::linesOf(view.mainLog()), expected);
}

TEST(LogViewFrameLogStream, LinesReachTheFrameUntilItIsGone)
{
    auto frame = std::make_unique<TLogViewFrame>();
    auto logger = App::newLogViewFrameLogger(frame.get(), false);
    logger->log("Compressing", 4);
    logger->logUpdate("Progress: 50%", 10);
    logger->logUpdate("Progress: 90%", 10);
    EXPECT_EQ(GuiTest::linesOf(frame->log()), (Lines{"    Compressing", "Progress: 90%"}));

    frame.reset();
    logger->log("after the frame is gone");

    // A sink made without a frame accepts lines and drops them.
    LogViewFrameLogStream nowhere(nullptr);
    nowhere.writeLine("dropped");
}

}  // namespace
