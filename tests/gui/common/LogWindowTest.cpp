/*
 * Works the log window and log frame as a user would: find, replace, filter, caret position,
 * closing, saving, loading and printing. No person answers the dialogs: while a RunnerGuard is in
 * place, its function receives the dialog, fills in the fields and returns the result code that
 * the window acts on. MessageRecorder stands in for message boxes in the same way, keeping the
 * kind and text and giving a preset answer. Tests on the shared sample text use the fixture and
 * count on its character positions. The file tests write into a temporary folder and compare the
 * bytes on disk.
 */
#include "gui/common/FileDialogs.h"
#include "gui/common/FindDialogs.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/LogView.h"
#include "gui/common/LogViewFrame.h"

#include "foundation/RtfDocument.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include "GuiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using GuiTest::MessageRecorder;
using GuiTest::RunnerGuard;
using GuiTest::linesOf;
using Lines = std::vector<std::string>;



// Answers the filter dialog with a phrase (cancel when phrase is null).
Gui::ModalRunner filterAnswer(const char* phrase, bool caseSensitive = false)
{
    // phrase is kept as a pointer, not copied, so it must outlive the runner; the callers pass
    // literals. The cast is unchecked and holds only while the filter dialog is the one being run.
    // An empty phrase is a real answer and differs from null: it filters the text down to nothing,
    // while null rejects the dialog and brings back the full text.
    return [phrase, caseSensitive](QDialog& dialog) {
        auto& input = static_cast<TDialog&>(dialog);
        if (phrase == nullptr)
            return int(QDialog::Rejected);
        input.Edit1->setText(QString::fromUtf8(phrase));
        input.CheckBox->setChecked(caseSensitive);
        return int(QDialog::Accepted);
    };
}

// Fixture with five lines of sample text. They start at 0, 10, 19, 31 and 37, as a line break
// counts as one character; changing a line shifts the positions used in the tests.
class LogWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_unique<TLogView>();
        // The unique_ptr owns the window, so closing must not delete it as well.
        view->setAttribute(Qt::WA_DeleteOnClose, false);
        for (const char* line : {"alpha one", "Beta two", "gamma alpha", "delta", "ALPHA five"})
            view->appendLine(line);
    }
    // Puts the anchor at start and the caret at end; equal values give a bare caret without a
    // selection. The cursor has to be handed back to the widget, because moving a QTextCursor does
    // not move the widget's own caret.
    void select(int start, int end)
    {
        QTextCursor cursor(view->mainLog()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        view->mainLog()->setTextCursor(cursor);
    }
    int selectionStart() const { return view->mainLog()->textCursor().selectionStart(); }
    std::unique_ptr<TLogView> view;
};

TEST_F(LogWindowTest, FindDownAndUp)
{
    TFindDialog* find = view->findDialog();
    find->FindText->setText(QStringLiteral("alpha"));
    struct Step {
        bool down;
        bool matchCase;
        bool wholeWord;
        int from;
        int expected;  // selection start after the search, -1: unchanged
    };
    // "alpha one\nBeta two\ngamma alpha\ndelta\nALPHA five": alpha at 0, 25, 37.
    const Step steps[] = {
        {true, false, false, 0, 0},   {true, false, false, 1, 25},  {true, true, false, 26, -1},
        {true, false, false, 26, 37}, {false, false, false, 38, 25}, {false, false, false, 3, -1},
        {false, true, false, 45, 25}, {true, false, true, 1, 25},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.from);
        select(step.from, step.from);
        find->DirectionDown->setChecked(step.down);
        find->DirectionUp->setChecked(!step.down);
        find->MatchCase->setChecked(step.matchCase);
        find->WholeWord->setChecked(step.wholeWord);
        view->FindDialogFind(find);
        const QTextCursor cursor = view->mainLog()->textCursor();
        // A search without a hit leaves the bare caret, so there is no selection to see.
        if (step.expected < 0) {
            EXPECT_FALSE(cursor.hasSelection());
        } else {
            EXPECT_EQ(cursor.selectionStart(), step.expected);
            // Compared in lower case, because a search that ignores case may land on ALPHA.
            EXPECT_EQ(cursor.selectedText().toLower(), QStringLiteral("alpha"));
        }
    }
    // Up at the very start finds nothing.
    select(0, 0);
    find->DirectionUp->setChecked(true);
    view->FindDialogFind(find);
    EXPECT_FALSE(view->mainLog()->textCursor().hasSelection());
}

TEST_F(LogWindowTest, ReplaceAllCountsAndScope)
{
    MessageRecorder messages;
    TReplaceDialog* replace = view->replaceDialog();
    replace->FindText->setText(QStringLiteral("alpha"));
    replace->ReplaceText->setText(QStringLiteral("omega"));
    // The selection ends inside "gamma", so it holds one alpha out of three; the count and the
    // wording of the message follow from that.
    select(0, 20);  // "alpha one\nBeta two\ng"
    view->ReplaceDialogReplaceAll();
    EXPECT_EQ(linesOf(view->mainLog()),
              (Lines{"omega one", "Beta two", "gamma alpha", "delta", "ALPHA five"}));
    view->mainLog()->setTextCursor(QTextCursor(view->mainLog()->document()));
    view->ReplaceDialogReplaceAll();
    replace->FindText->setText(QStringLiteral("zeta"));
    view->ReplaceDialogReplaceAll();
    // The text now holds 7 small a's: one in each of three omegas, one in Beta, two in gamma and
    // one in delta. Inserted text must not be searched again, or replacing "a" by "aa" would find
    // new matches without end.
    replace->FindText->setText(QStringLiteral("a"));
    replace->ReplaceText->setText(QStringLiteral("aa"));
    replace->MatchCase->setChecked(true);
    select(0, 0);
    view->ReplaceDialogReplaceAll();
    EXPECT_EQ(messages.messages,
              (Lines{"Information|1 replacement made throughout selection",
                     "Information|2 replacements made throughout document",
                     "Information|0 replacements made throughout document",
                     "Information|7 replacements made throughout document"}));
    EXPECT_EQ(linesOf(view->mainLog())[2], "gaammaa omegaa");

    // Replace (single) only when the selection is the find text exactly.
    replace->FindText->setText(QStringLiteral("deltaa"));
    replace->ReplaceText->setText(QStringLiteral("D"));
    // Looked up afresh, since the doubled letters have moved the line from its old start at 31.
    const int at = static_cast<int>(view->mainLog()->toPlainText().indexOf(QStringLiteral("deltaa")));
    select(at, at + 5);
    view->ReplaceDialogReplace();  // "delta" is not the find text: nothing
    EXPECT_EQ(linesOf(view->mainLog())[3], "deltaa");
    select(at, at + 6);
    view->ReplaceDialogReplace();
    EXPECT_EQ(linesOf(view->mainLog())[3], "D");
}

TEST_F(LogWindowTest, FilterCaseEmptyNarrowingCancelAndLinesLoggedMeanwhile)
{
    {
        RunnerGuard guard(filterAnswer("alpha"));
        view->filter();
    }
    EXPECT_TRUE(view->filtered());
    EXPECT_EQ(linesOf(view->mainLog()), (Lines{"alpha one", "gamma alpha", "ALPHA five"}));
    // This line lacks the phrase, but it has to be in the full text once the filter is taken off.
    view->appendLine("logged while filtered");
    {
        RunnerGuard guard(filterAnswer("alpha", true));  // narrows what is left
        view->filter();
    }
    EXPECT_EQ(linesOf(view->mainLog()), (Lines{"alpha one", "gamma alpha"}));
    {
        // Cancelling takes off both filters at once. The text returns as it was before the first
        // one, plus the line logged meanwhile, with the caret at the start.
        RunnerGuard guard(filterAnswer(nullptr));
        view->filter();
    }
    EXPECT_FALSE(view->filtered());
    EXPECT_EQ(linesOf(view->mainLog()),
              (Lines{"alpha one", "Beta two", "gamma alpha", "delta", "ALPHA five", "logged while filtered"}));
    EXPECT_EQ(selectionStart(), 0);
    {
        // An accepted empty phrase shows no lines, yet the six lines are kept and come back on the
        // next cancel.
        RunnerGuard guard(filterAnswer(""));
        view->filter();
    }
    EXPECT_TRUE(linesOf(view->mainLog()).empty());
    {
        RunnerGuard guard(filterAnswer(nullptr));
        view->filter();
    }
    EXPECT_EQ(linesOf(view->mainLog()).size(), 6u);
}

TEST_F(LogWindowTest, ProgressLinesWhileFilteredReachTheUnfilteredText)
{
    {
        RunnerGuard guard(filterAnswer("Progress"));
        view->filter();
    }
    // The full text has no progress line yet, so the first one is appended to it and the second
    // replaces it there as well: six lines come back at the end, not seven. The 9 characters
    // compared are "Progress:".
    view->appendLine("Progress: 10%");
    view->replaceLastLine("Progress: 20%", 9, 0);
    EXPECT_EQ(linesOf(view->mainLog()), (Lines{"Progress: 20%"}));
    {
        RunnerGuard guard(filterAnswer(nullptr));
        view->filter();
    }
    EXPECT_EQ(linesOf(view->mainLog()),
              (Lines{"alpha one", "Beta two", "gamma alpha", "delta", "ALPHA five", "Progress: 20%"}));
}

TEST(LogWindowRich, FilterKeepsTheFormattingOfARichTextWindow)
{
    TLogView view(nullptr, false, std::string());
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    QTextCursor cursor(view.mainLog()->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The bold line is the one the filter removes, so its formatting has to come back along with
    // its text.
    cursor.insertText(QStringLiteral("EPSG:4230 ED50"), bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Datum: European Datum 1950"), QTextCharFormat());
    {
        RunnerGuard guard(filterAnswer("Datum"));
        view.filter();
    }
    EXPECT_EQ(linesOf(view.mainLog()), (Lines{"Datum: European Datum 1950"}));
    {
        RunnerGuard guard(filterAnswer(nullptr));
        view.filter();
    }
    QTextCursor first(view.mainLog()->document());
    // QTextCursor::charFormat reads the character before the cursor; one step to the right puts
    // the bold E there.
    first.movePosition(QTextCursor::Right);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(linesOf(view.mainLog()).size(), 2u);
}

TEST_F(LogWindowTest, CaretPositionInTheStatusBar)
{
    select(23, 23);  // line 3, column 4
    view->showCaretPosition();
    EXPECT_EQ(view->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
              QStringLiteral("Line: 3  Col: 5"));
}

// The position follows the caret wherever it goes: a click, a key, a new
// log line, a selection made by the program.
TEST_F(LogWindowTest, CaretPositionFollowsTheCaret)
{
    view->resize(500, 300);
    view->show();
    QCoreApplication::processEvents();
    const auto shown = [this] {
        return view->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage().toStdString();
    };
    // The new line has 11 characters and the caret goes behind the last one, to column 12.
    view->appendLine("epsilon six");
    EXPECT_EQ(shown(), "Line: 6  Col: 12");
    select(10, 10);
    EXPECT_EQ(shown(), "Line: 2  Col: 1");
    QTest::keyClick(view->mainLog(), Qt::Key_Right);
    EXPECT_EQ(shown(), "Line: 2  Col: 2");
    const QRect first = view->mainLog()->cursorRect(QTextCursor(view->mainLog()->document()));
    // A text widget takes its mouse events on the viewport, and cursorRect gives viewport
    // coordinates. The column hit depends on the font, so only the start of the status text is
    // checked.
    QTest::mouseClick(view->mainLog()->viewport(), Qt::LeftButton, {}, first.center() + QPoint(1, 0));
    EXPECT_EQ(shown().rfind("Line: 1  Col: ", 0), 0u) << shown();
}

// A long line does not scroll the view sideways: the time stamps at the
// start of every line stay in sight, and the view follows the newest line.
TEST(LogWindowLongLines, TheViewKeepsItsLeftEdge)
{
    TLogView view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.resize(400, 200);
    view.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 30; ++i)
        view.appendLine("2026-12-19 13:49:28 : Line " + std::to_string(i));
    view.appendLine("2026-12-19 13:49:29 : " + std::string(400, 'x'));
    view.appendLine("2026-12-19 13:49:30 : Processing finished.");
    QCoreApplication::processEvents();
    const QScrollBar* sideways = view.mainLog()->horizontalScrollBar();
    // Without a sideways range the value 0 below would hold by itself; the line of 400 letters
    // provides that range.
    ASSERT_GT(sideways->maximum(), 0);
    EXPECT_EQ(sideways->value(), 0);
    // The newest line is in view.
    EXPECT_TRUE(view.mainLog()->viewport()->rect().contains(view.mainLog()->cursorRect()));

    TLogViewFrame frame;
    // With word wrap on, the line of 300 letters would be broken and there would be nothing to
    // scroll sideways.
    frame.setWordWrap(false);
    frame.resize(300, 120);
    frame.show();
    for (int i = 0; i < 20; ++i)
        frame.appendLine("Compressing " + std::string(i == 10 ? 300 : 5, 'y'));
    QCoreApplication::processEvents();
    EXPECT_GT(frame.log()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(frame.log()->horizontalScrollBar()->value(), 0);
}

TEST_F(LogWindowTest, CloseNotAllowedHidesAndTellsEachTime)
{
    struct Counter : TLogViewObserver {
        int calls = 0;
        void logViewClosed() override { ++calls; }
    } observer;
    view->addObserver(&observer);
    // From here on close() hides the window instead of ending it, so it can be shown and closed
    // again. The observer hears of each close, but not of show().
    view->setCloseAllowed(false);
    view->show();
    view->close();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(observer.calls, 1);
    view->show();
    EXPECT_EQ(observer.calls, 1);
    view->close();
    EXPECT_EQ(observer.calls, 2);
    // The window belongs to the fixture and is destroyed after this local observer, so the entry
    // must go now.
    view->removeObserver(&observer);
}

TEST(LogWindowFiles, SaveAsRtfTypeWithTxtNameWritesRtfAndAsksBeforeOverwriting)
{
    TestSupport::TempFolder tmp;
    TLogView view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.appendLine("12:00:01 Processing finished.");
    view.appendLine("Caf\xC3\xA9 tab\there");
    // Gives the save a mark to clear; otherwise the isModified check after it could hold without
    // the save doing anything.
    view.mainLog()->document()->setModified(true);
    const std::string typed = tmp.path("report.txt");
    const auto chooseRtf = [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        // Index 2 is the RTF type. The chosen type wins over the typed extension: report.txt is
        // written as report.rtf, and nothing appears under the typed name.
        files.selectNameFilter(files.nameFilters()[2]);
        files.selectFile(QString::fromStdString(typed));
        return int(QDialog::Accepted);
    };
    {
        RunnerGuard guard(chooseRtf);
        EXPECT_TRUE(view.saveAs());
    }
    const std::string rtfPath = tmp.path("report.rtf");
    EXPECT_EQ(view.filePath(), rtfPath);
    EXPECT_FALSE(std::filesystem::exists(typed));
    EXPECT_FALSE(view.mainLog()->document()->isModified());
    const std::string bytes = TestSupport::bytesOf(rtfPath);
    ASSERT_TRUE(Utils::isRtf(bytes));
    // Reading the file back shows that the é and the tab survive the round trip through RTF.
    EXPECT_EQ(Utils::readRtf(bytes).lines(), (Lines{"12:00:01 Processing finished.", "Caf\xC3\xA9 tab\there"}));
    // A second check with an outside reader, made only where that program is installed.
    if (std::filesystem::exists("/usr/bin/unrtf")) {
        EXPECT_NE(TestSupport::commandOutput("/usr/bin/unrtf --text '" + rtfPath + "' 2>/dev/null").find("Processing finished."),
                  std::string::npos);
    }

    // Again: the file exists now; No keeps it.
    MessageRecorder messages(Gui::MessageAnswer::No);
    {
        RunnerGuard guard(chooseRtf);
        EXPECT_FALSE(view.saveAs());
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    // The question names report.rtf, so the extension is settled before the check for an existing
    // file.
    EXPECT_EQ(messages.messages[0], "Warning|" + rtfPath + "\n\nOverwrite existing file?");
}

TEST(LogWindowFiles, FailedSaveKeepsTheEditsAndSaveAsSaysSo)
{
    TestSupport::TempFolder tmp;
    // The folder of this path does not exist, so a save under this name has to fail.
    TLogView view(nullptr, true, tmp.path("missing/folder/x.txt"));
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.appendLine("unsaved");
    view.mainLog()->document()->setModified(true);
    MessageRecorder messages;
    {
        // Save fails, Save As is cancelled: the mark stays.
        RunnerGuard guard([](QDialog&) { return int(QDialog::Rejected); });
        EXPECT_FALSE(view.save());
    }
    EXPECT_TRUE(view.mainLog()->document()->isModified());
    {
        RunnerGuard guard([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            files.selectNameFilter(files.nameFilters()[0]);
            // Typed into the name box: its folder does not exist.
            files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QString::fromStdString(tmp.path("nowhere/a.txt")));
            return int(QDialog::Accepted);
        });
        EXPECT_FALSE(view.saveAs());
    }
    EXPECT_TRUE(view.mainLog()->document()->isModified());
    // One message for two failures: the failed save() went on to the Save As dialog without a
    // message of its own.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Error|Unable to save file:\n\n" + tmp.path("nowhere/a.txt"));

    // Plain text is written as Windows-1252 lines with CR LF.
    view.setFileName(tmp.path("ok.txt"));
    view.mainLog()->setPlainText(QStringLiteral("Caf\u00e9\nline 2"));
    EXPECT_TRUE(view.save());
    // The é becomes the single byte E9, and the last line gets its CR LF too, although the text
    // has no break there.
    EXPECT_EQ(TestSupport::bytesOf(tmp.path("ok.txt")), "Caf\xE9\r\nline 2\r\n");
    EXPECT_FALSE(view.mainLog()->document()->isModified());
}

// An input file edited in the window: Ctrl+S writes it whole under its own
// name, and Save As offers its own type first and keeps its extension.
TEST(LogWindowFiles, SaveWritesTheFileItselfAndSaveAsOffersItsType)
{
    TestSupport::TempFolder tmp;
    const std::string path = tmp.file("perimeter.csv", "500000,6000000\r\n504000,6000000\r\n");
    TLogView view(nullptr, true, true, true, path);
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    std::vector<std::string> saved;
    QObject::connect(&view, &TLogView::fileSaved, [&](const QString& p) { saved.push_back(p.toStdString()); });
    // The second row changes from 504000 to 504100, which tells the saved file from the one
    // loaded.
    view.mainLog()->setPlainText(QStringLiteral("500000,6000000\n504100,6000000"));
    ASSERT_NE(view.saveAction(), nullptr);
    EXPECT_EQ(view.saveAction()->shortcut(), QKeySequence(QKeySequence::Save));
    int dialogs = 0;
    {
        // A save under a known name should ask nothing, so this runner only counts, and it rejects
        // a dialog that does appear.
        RunnerGuard guard([&](QDialog&) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
        view.show();
        view.activateWindow();
        // The key press reaches the action only in an active window. The signal tells whether it
        // did; the fallback triggers the action if not, so saved holds one entry either way.
        QTest::keyClick(view.mainLog(), Qt::Key_S, Qt::ControlModifier);
        if (saved.empty())  // no active window on this platform: the action itself
            view.saveAction()->trigger();
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(TestSupport::bytesOf(path), "500000,6000000\r\n504100,6000000\r\n");
    EXPECT_EQ(saved, Lines{path});
    EXPECT_FALSE(view.mainLog()->document()->isModified());
    EXPECT_EQ(view.filePath(), path);

    // Save As: the CSV type first and chosen, a name typed without an
    // extension gets ".csv".
    std::string firstFilter, chosenFilter;
    {
        RunnerGuard guard([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            // value(0) gives an empty string for an empty list, so a missing filter fails the
            // check below instead of reading out of range.
            firstFilter = files.nameFilters().value(0).toStdString();
            chosenFilter = files.selectedNameFilter().toStdString();
            // The name has no extension, so the chosen type has to supply it: edited.csv, not
            // edited.txt.
            files.selectFile(QString::fromStdString(tmp.path("edited")));
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(view.saveAs());
    }
    EXPECT_EQ(firstFilter.rfind("CSV Files (*.csv", 0), 0u) << firstFilter;
    EXPECT_EQ(chosenFilter, firstFilter);
    EXPECT_EQ(view.filePath(), tmp.path("edited.csv"));
    EXPECT_EQ(TestSupport::bytesOf(tmp.path("edited.csv")), "500000,6000000\r\n504100,6000000\r\n");
    EXPECT_FALSE(std::filesystem::exists(tmp.path("edited.txt")));
    EXPECT_EQ(saved.back(), tmp.path("edited.csv"));

    struct Case {
        const char* path;
        const char* filter;
    };
    // For txt, for log in capitals and for an empty path the list starts with the standard types;
    // sps gets an entry of its own in front.
    for (const Case& c : {Case{"a.txt", TLogView::fileFilter}, Case{"a.LOG", TLogView::fileFilter},
                          Case{"", TLogView::fileFilter}, Case{"/x/lines.sps", "SPS Files (*.sps)|*.sps|"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(TLogView::saveFilterFor(c.path).rfind(c.filter, 0), 0u);
    }
}

// The main log saves copies: Save As starts in the folder its source names
// (the project's reports), then in the last folder used, and the window
// keeps its caption and has no file of its own.
TEST(LogWindowFiles, TheLogSavesCopiesFromItsReportsFolderAndKeepsItsCaption)
{
    TestSupport::TempFolder tmp;
    // The folders must be there beforehand, since saving into a missing one fails.
    std::filesystem::create_directories(tmp.path("A/Reports"));
    std::filesystem::create_directories(tmp.path("B/Reports"));
    std::filesystem::create_directories(tmp.path("elsewhere"));
    TLogView log;
    log.setAttribute(Qt::WA_DeleteOnClose, false);
    log.setWindowTitle(QStringLiteral("Log"));
    log.setSavesCopies(true);
    std::string reports = tmp.path("A/Reports");
    // Captured by reference, so the value assigned to reports further down is seen at the next
    // save.
    log.setSaveFolderSource([&] { return reports; });
    log.appendLine("Processing finished.");
    const auto saveTo = [&](const std::string& target) {
        std::string startedIn;
        RunnerGuard guard([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            // Read before selectFile, which can move the dialog to the folder of the target.
            startedIn = files.directory().absolutePath().toStdString();
            files.selectNameFilter(files.nameFilters()[0]);
            files.selectFile(QString::fromStdString(target));
            return int(QDialog::Accepted);
        });
        // This is save(), not saveAs(): with no file of its own the log opens the dialog each
        // time.
        EXPECT_TRUE(log.save());
        return startedIn;
    };
    EXPECT_EQ(saveTo(tmp.path("elsewhere/run1.txt")), tmp.path("A/Reports"));
    EXPECT_EQ(TestSupport::bytesOf(tmp.path("elsewhere/run1.txt")), "Processing finished.\r\n");
    EXPECT_EQ(log.windowTitle().toStdString(), "Log");
    EXPECT_TRUE(log.filePath().empty());
    // The source still names A/Reports, so the folder used last wins. Once the source names a
    // different folder, B/Reports below, the dialog starts there instead.
    EXPECT_EQ(saveTo(tmp.path("elsewhere/run2.txt")), tmp.path("elsewhere"));
    reports = tmp.path("B/Reports");
    EXPECT_EQ(saveTo(tmp.path("B/Reports/run3.txt")), tmp.path("B/Reports"));
    EXPECT_EQ(log.windowTitle().toStdString(), "Log");
}

TEST(LogWindowFiles, LoadOpenAndClosingQuestions)
{
    TestSupport::TempFolder tmp;
    // Made before the windows, because a missing file is reported while the window is being
    // constructed.
    MessageRecorder messages(Gui::MessageAnswer::Cancel);
    const std::string missing = tmp.path("gone.log");
    TLogView absent(nullptr, true, false, true, missing);
    absent.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(messages.messages.back(), "Error|Unable to find file: " + missing);
    EXPECT_FALSE(absent.mainLog()->document()->isModified());

    // E9 is é in Windows-1252 and arrives as the UTF-8 bytes C3 A9. The final CR LF ends the
    // second line and does not add a third.
    const std::string present = tmp.file("in.txt", "first\r\nsecond\xE9\r\n");
    TLogView viewer(nullptr, true, true, true, present);
    viewer.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(linesOf(viewer.mainLog()), (Lines{"first", "second\xC3\xA9"}));
    EXPECT_EQ(viewer.windowTitle().toStdString(), present);
    viewer.show();
    // A changed document makes close() ask first. Cancel keeps the window open; the answer No, set
    // further down, lets it close.
    viewer.mainLog()->document()->setModified(true);
    viewer.close();  // "Save changes?" answered Cancel: stays open
    EXPECT_EQ(messages.messages.back(), "Warning|Save changes?");
    EXPECT_TRUE(viewer.isVisible());
    messages.answer = Gui::MessageAnswer::No;
    viewer.close();
    EXPECT_FALSE(viewer.isVisible());

    // Open: a file that cannot be read.
    const std::string locked = tmp.file("locked.txt", "x");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // A process with enough rights, such as root, can read the file in spite of its permissions.
    // The error cannot be provoked then, so the check is left out.
    if (!std::ifstream(locked)) {
        RunnerGuard guard([&](QDialog& dialog) {
            static_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(locked));
            return int(QDialog::Accepted);
        });
        viewer.open();
        EXPECT_EQ(messages.messages.back(), "Error|Unable to open file:\n\n" + locked);
    }
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

TEST(LogWindowFiles, SaveExtensionsOfTheFilter)
{
    // The order of the types is kept, and so is their spelling, including the capitals of LOG.
    EXPECT_EQ(TLogView::collectSaveExtensions(TLogView::fileFilter), (Lines{"txt", "LOG", "rtf"}));
}

TEST(LogWindowFiles, PrintsToPdf)
{
    // The printed text is read back with this external tool, so the test cannot run without it.
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TempFolder tmp;
    const std::string pdf = tmp.path("log.pdf");
    TLogView view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.appendLine("Sail line 1001 written.");
    view.appendLine("Processing finished.");
    QRectF printable;
    {
        RunnerGuard guard([&](QDialog& dialog) {
            // Turns the print job into a PDF file before the dialog is accepted, so nothing goes
            // to a real printer.
            QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdf));
            return int(QDialog::Accepted);
        });
        view.print();
    }
    const std::string text = TestSupport::commandOutput("/usr/bin/pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Sail line 1001 written."), std::string::npos) << text;
    EXPECT_NE(text.find("Processing finished."), std::string::npos) << text;
}

TEST(LogViewFrameKit, WordWrapStylesFilterAndPrintTitle)
{
    QWidget owner;
    QWidget panel(&owner);
    // The parent is the last argument, panel, not the first. A Qt parent deletes its children, so
    // a frame on the stack must be declared after its parent: it is then destroyed first and
    // leaves the parent's list in time.
    TLogViewFrame frame(&owner, "Upload", "/tmp/x", &panel);
    EXPECT_EQ(frame.parentWidget(), &panel);
    EXPECT_TRUE(frame.objectName().isEmpty());
    // isVisibleTo tells whether the bar would show if the frame did. isVisible would be false in
    // any case, as the frame is not shown.
    EXPECT_FALSE(frame.findChild<QStatusBar*>()->isVisibleTo(&frame));
    frame.setWordWrap(true);
    EXPECT_EQ(frame.log()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    frame.setWordWrap(false);
    EXPECT_EQ(frame.log()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_NE(frame.printTitle().find(" - Upload"), std::string::npos);

    for (const char* line : {"zip started", "upload started", "zip done", "upload done"})
        frame.appendLine(line);
    QTextCursor cursor(frame.log()->document());
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    frame.log()->setTextCursor(cursor);
    // Style 0 is bold and works as a switch on the selected "zip": the first call sets it, the
    // second takes it off.
    frame.toggleStyle(0);
    EXPECT_EQ(frame.log()->textCursor().charFormat().fontWeight(), QFont::Bold);
    frame.toggleStyle(0);
    EXPECT_NE(frame.log()->textCursor().charFormat().fontWeight(), QFont::Bold);

    {
        RunnerGuard guard(filterAnswer("zip"));
        frame.filter();
    }
    {
        // This filter works on what the first one left, so "zip done", the one line with both
        // words, remains.
        RunnerGuard guard(filterAnswer("done"));
        frame.filter();
    }
    EXPECT_EQ(linesOf(frame.log()), (Lines{"zip done"}));
    frame.appendLine("upload verified");
    {
        // Cancelling goes back past both filters, and the line logged under them is there as well.
        RunnerGuard guard(filterAnswer(nullptr));
        frame.filter();
    }
    EXPECT_EQ(linesOf(frame.log()),
              (Lines{"zip started", "upload started", "zip done", "upload done", "upload verified"}));

    // Scrolling to the top moves the caret too, not just the view.
    frame.scrollToTop();
    EXPECT_EQ(frame.log()->textCursor().position(), 0);
}

}  // namespace
