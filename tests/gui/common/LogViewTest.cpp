/*
 * Checks the log window and the log frame directly, without a logger: which lines are appended or
 * replaced, how observers hear of the window's end, and when the frame scrolls. The replace rule
 * compares the new line with the last one shown, over matchLength characters starting at
 * prefixLength; on a difference the new line is appended. The recording observers write to a
 * shared vector, which gives the order of their calls.
 */
#include "gui/common/LogView.h"
#include "gui/common/LogViewFrame.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;


// The window's progress-line rule, case by case: the last line shown, the
// new line, matchLength, prefixLength and whether the new line replaced the
// last one (else it was appended).
TEST(LogView, ProgressLineRule)
{
    struct Case {
        const char* lastLine;
        const char* text;
        int matchLength;
        int prefixLength;
        bool replaces;
    };
    // The third row skips 22 characters, the 19 of the stamp and " : ", and compares "Progress: "
    // on both sides. With "Step" as the new line just 4 characters are compared and agree; with
    // "Steps done" as the new line all 10 are, and "Step" falls short. Counted in UTF-8 bytes, the
    // last two rows would agree wrongly, since é and ° take two bytes each.
    const Case cases[] = {
        // Below 1 always replaces.
        {"anything", "Progress: 50%", 0, 0, true},
        {"anything", "Progress: 50%", -3, 5, true},
        // The time stamps (the prefix) may differ.
        {"2024-01-02 10:00:00 : Progress: 10%", "2024-01-02 10:00:07 : Progress: 20%", 10, 22, true},
        {"2024-01-02 10:00:00 : Loading lines", "2024-01-02 10:00:07 : Progress: 20%", 10, 22, false},
        // Case matters.
        {"progress: 10%", "Progress: 20%", 10, 0, false},
        // The new line's piece decides the length compared.
        {"Step", "Steps done", 10, 0, false},
        {"Steps done", "Step", 10, 0, true},
        // Both no longer than the prefix: two empty pieces agree.
        {"12:00", "12:01", 5, 6, true},
        {"12:00", "12:01 : Done", 5, 6, false},
        // Positions count characters, not bytes.
        {"ÄÖ x1", "AB x2", 2, 2, true},
        {"éa1", "éb1", 1, 1, false},
        {"°C: 10", "°F: 10", 2, 0, false},
    };
    TLogView view;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastLine) + " / " + c.text);
        view.clear();
        // This line has to survive in both outcomes: a replacement touches the last line only.
        view.appendLine("earlier line");
        view.appendLine(c.lastLine);
        view.replaceLastLine(c.text, c.matchLength, c.prefixLength);
        const Lines expected = c.replaces ? Lines{"earlier line", c.text}
                                          : Lines{"earlier line", c.lastLine, c.text};
        EXPECT_EQ(GuiTest::linesOf(view.mainLog()), expected);
    }
}

TEST(LogView, AppendReplaceAndClear)
{
    TLogView view;
    QTextEdit* log = view.mainLog();
    EXPECT_EQ(log->objectName(), QStringLiteral("MainLog"));

    // A progress line on an empty log is appended.
    view.replaceLastLine("Progress: 0%", 10, 0);
    EXPECT_EQ(GuiTest::linesOf(log), (Lines{"Progress: 0%"}));

    view.appendLine("first <b>not bold</b>");
    view.appendLine("");
    view.appendLine("Progress: 10%");
    view.replaceLastLine("Progress: 20%", 10, 0);
    EXPECT_EQ(GuiTest::linesOf(log), (Lines{"Progress: 0%", "first <b>not bold</b>", "", "Progress: 20%"}));

    // "Finished" differs from "Progress: " and is appended; length 0 then replaces it whatever it
    // says.
    view.replaceLastLine("Finished", 10, 0);
    view.replaceLastLine("Status: idle", 0, 0);
    EXPECT_EQ(GuiTest::linesOf(log), (Lines{"Progress: 0%", "first <b>not bold</b>", "", "Progress: 20%", "Status: idle"}));

    view.clear();
    // An emptied QTextDocument still holds one empty block. It counts as no lines here, and the
    // next line fills it instead of leaving a blank line on top.
    EXPECT_TRUE(GuiTest::linesOf(log).empty());
    view.appendLine("after clear");
    EXPECT_EQ(GuiTest::linesOf(log), (Lines{"after clear"}));
}

class RecordingObserver : public TLogViewObserver {
public:
    RecordingObserver(std::vector<int>& calls, int id) : calls_(calls), id_(id) {}
    void logViewClosed() override { calls_.push_back(id_); }

private:
    // A reference, so the vector has to outlive the observer.
    std::vector<int>& calls_;
    int id_;
};

TEST(LogView, ClosingTellsObserversInOrderAndReleasesTheWindow)
{
    std::vector<int> calls;
    RecordingObserver first(calls, 1), second(calls, 2), third(calls, 3);
    QPointer<TLogView> view = new TLogView;
    view->addObserver(&first);
    view->addObserver(&second);
    view->addObserver(&third);
    // A second entry for the same observer is allowed. The list 1, 2, 3, 2 loses its first 2
    // below, which leaves 1, 3, 2 as the order of calls.
    view->addObserver(&second);
    view->removeObserver(&second);  // the first entry only
    view->removeObserver(nullptr);  // absent: nothing
    view->show();
    view->close();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 2}));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    // The observers were told on closing; the destruction that follows does not tell them again.
    EXPECT_EQ(calls.size(), 3u);
}

TEST(LogView, DestroyedWithoutClosingStillTellsObservers)
{
    std::vector<int> calls;
    RecordingObserver observer(calls, 1);
    {
        // calls and observer live outside this scope because the view still uses them while owner
        // is being destroyed.
        QWidget owner;
        auto* view = new TLogView(&owner);
        view->addObserver(&observer);
    }
    EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(LogViewFrame, AppendedLinesScrollToTheEndReplacedOnesDoNot)
{
    TLogViewFrame frame;
    frame.resize(200, 100);
    frame.show();
    QTextEdit* log = frame.log();
    EXPECT_EQ(log->objectName(), QStringLiteral("Log"));
    EXPECT_TRUE(log->isReadOnly());

    for (int i = 0; i < 200; ++i)
        frame.appendLine("line " + std::to_string(i));
    QCoreApplication::processEvents();
    QScrollBar* bar = log->verticalScrollBar();
    // With no scroll range, value and maximum would both be 0 and the next check would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(log->textCursor().atEnd());

    bar->setValue(0);
    frame.replaceLastLine("line 200", 5, 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(GuiTest::linesOf(log).back(), "line 200");
    EXPECT_EQ(GuiTest::linesOf(log).size(), 200u);

    frame.replaceLastLine("Done", 5, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(GuiTest::linesOf(log).size(), 201u);

    frame.clear();
    EXPECT_TRUE(GuiTest::linesOf(log).empty());
}

}  // namespace
