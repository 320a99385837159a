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

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(view.isNull());
    logger->log("after the window is gone");
    logger->logUpdate("Progress: 5%", 10);
    logger.reset();  // must not reach the deleted window
}

TEST(LogViewLogStream, SilentAfterTheWindowWasDestroyedWithItsOwner)
{
    auto owner = std::make_unique<QWidget>();
    auto logger = App::newLogViewLogger(new TLogView(owner.get()), false);
    logger->log("shown");
    owner.reset();
    logger->log("dropped");
    logger.reset();
}

TEST(LogViewLogStream, DestroyedSinkLeavesNoObserverBehind)
{
    TLogView view;
    App::newLogViewLogger(&view, false).reset();
    // Closing tells the remaining observers; a stale one would be a
    // dangling pointer here.
    view.show();
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.close();
    SUCCEED();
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
    while (!done && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();

    Lines expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back("line " + std::to_string(i));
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

    LogViewFrameLogStream nowhere(nullptr);
    nowhere.writeLine("dropped");
}

}  // namespace
