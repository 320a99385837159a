/*
 * Exercises the progress bar, status bar, recent files menu, help menu and hint window helpers
 * against real Qt widgets. A test drives a mediator through its public calls or by triggering menu
 * actions, then reads the result back from the widget. Small recording observers and a recording
 * document opener catch the calls that would leave the mediator.
 */
#include "gui/common/HelpMenuMediator.h"
#include "gui/common/HintWindowMediator.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ProgressBarMediator.h"
#include "gui/common/RecentMenuMediator.h"
#include "gui/common/StatusBarMediator.h"

#include "foundation/DocumentOpener.h"
#include "foundation/PathUtils.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ProgressBarMediator, PositionsCompleteAndTheResetTimer)
{
    QProgressBar bar;
    Gui::ProgressBarMediator progress(&bar, true);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(bar.maximum(), 100);
    progress.reset();
    EXPECT_FALSE(bar.isHidden());
    EXPECT_TRUE(progress.setPosition(50));
    EXPECT_FALSE(progress.setPosition(50));
    EXPECT_EQ(bar.value(), 50);
    progress.complete();
    EXPECT_EQ(bar.value(), 100);
    ASSERT_TRUE(progress.resetTimer()->isActive());
    EXPECT_EQ(progress.resetTimer()->interval(), 2500);
    // Emitting the timeout by hand avoids a 2.5 second wait. It does not stop the timer itself, so
    // the inactive timer checked below shows that the handler stopped it.
    emit progress.resetTimer()->timeout({});
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_FALSE(progress.resetTimer()->isActive());
}

TEST(StatusBarMediator, PanelsWidthsTextsAndColours)
{
    QStatusBar bar;
    QFont font = bar.font();
    font.setPixelSize(11);
    bar.setFont(font);
    Gui::StatusBarMediator status(&bar, 3);
    ASSERT_EQ(status.panelCount(), 3);
    status.setPanelWidthChars(1, 30);
    EXPECT_EQ(status.panel(1)->width(), 206);
    EXPECT_EQ(status.panel(1)->minimumWidth(), 206);
    status.setPanelWidth(7, 10);  // ignored
    status.setMainText("Ready");
    status.setPanelText(2, "E 500000");
    EXPECT_EQ(status.panel(0)->text(), QStringLiteral("Ready"));
    EXPECT_EQ(status.panel(2)->text(), QStringLiteral("E 500000"));
    status.clearMainText();
    EXPECT_TRUE(status.panel(0)->text().isEmpty());
    // The colour is an integer with red in the lowest byte: 0x0000FF reads back as QColor(255, 0,
    // 0), not as blue.
    status.setPanelColour(2, 0x0000FF);
    EXPECT_EQ(status.panel(2)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

struct RecentObserver : Gui::RecentMenuMediator::Observer {
    bool answer = true;
    std::vector<std::string> asked;
    bool openRecent(const std::string& path) override
    {
        asked.push_back(path);
        return answer;
    }
};

std::vector<std::string> captions(const QMenu& menu)
{
    std::vector<std::string> result;
    for (const QAction* action : menu.actions())
        result.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return result;
}

TEST(RecentMenuMediator, KeepsElevenShowsTenAndMovesToTheFront)
{
    QMenu menu;
    RecentObserver observer;
    Gui::RecentMenuMediator recent(&menu, &observer, 10);
    std::vector<std::string> paths;
    for (int i = 0; i < 15; ++i)
        paths.push_back("/p/" + std::to_string(i) + ".mvprj");
    // Index 0 of the list is not offered in the menu, so of 15 paths 11 are kept (0 to 10) and 10
    // shown (1 to 10). Menu action n therefore stands for list index n + 1.
    recent.setFiles(paths);
    EXPECT_EQ(recent.files().size(), 11u);
    EXPECT_EQ(menu.actions().size(), 10);
    EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("/p/1.mvprj"));
    EXPECT_TRUE(menu.isEnabled());

    recent.add("/p/2.mvprj");  // third in the list
    EXPECT_EQ(recent.files()[0], "/p/2.mvprj");
    EXPECT_EQ(std::count(recent.files().begin(), recent.files().end(), "/p/2.mvprj"), 1);

    // The list now runs 2, 0, 1, 3, 4 and so on, so action 2 asks for /p/3.mvprj. The observer
    // accepts, and that path moves to the front.
    menu.actions()[2]->trigger();  // index 3
    ASSERT_EQ(observer.asked.size(), 1u);
    EXPECT_EQ(recent.files()[0], observer.asked[0]);

    observer.answer = false;
    const std::vector<std::string> before = recent.files();
    // A refused file leaves the order alone, though the observer has been asked: this is the
    // second entry in asked. Index 99 lies outside the list and does not reach the observer.
    recent.openIndex(4);
    EXPECT_EQ(recent.files(), before);
    recent.openIndex(99);  // nothing
    EXPECT_EQ(observer.asked.size(), 2u);

    // A single file sits at index 0, which the menu leaves out, so the menu is empty and disabled.
    recent.setFiles({"/p/only.mvprj"});
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.isEnabled());
}

struct HelpObserver : Gui::HelpMenuMediator::Observer {
    std::vector<std::string> calls;
    void showOnlineServices() override { calls.push_back("online"); }
    void showAbout() override { calls.push_back("about"); }
    void checkForUpdates() override { calls.push_back("updates"); }
};

struct RecordingOpener : Utils::DocumentOpener {
    std::vector<std::string> opened;
    bool open(const std::string& target, const std::string&) override
    {
        opened.push_back(target);
        return true;
    }
};

TEST(HelpMenuMediator, MenusAndCommands)
{
    QMenu menu;
    HelpObserver observer;
    Gui::HelpMenuMediator plain("Marvolen", &menu, &observer, Gui::defaultHelpMenuOptions());
    EXPECT_EQ(captions(menu),
              (std::vector<std::string>{"Manual", "Release Notes", "-", "Check For Updates", "About"}));

    QMenu full;
    Gui::HelpMenuOptions options = Gui::defaultHelpMenuOptions();
    options.onlineServices = true;
    options.crsManual = true;
    Gui::HelpMenuMediator help("Marvolen", &full, &observer, options);
    EXPECT_EQ(captions(full), (std::vector<std::string>{"Manual", "CRS Manual", "Release Notes", "-",
                                                        "Online Services", "-", "Check For Updates", "About"}));
    full.actions()[4]->trigger();
    full.actions()[6]->trigger();
    full.actions()[7]->trigger();
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"online", "updates", "about"}));
}

TEST(HelpMenuMediator, MissingDocumentShowsTheErrorWithItsPath)
{
    GuiTest::MessageRecorder messages;
    auto opener = std::make_shared<RecordingOpener>();
    Utils::setDocumentOpener(opener);
    QMenu menu;
    Gui::HelpMenuMediator help("Marvolen", &menu, nullptr, Gui::defaultHelpMenuOptions());
    menu.actions()[0]->trigger();
    // The opener is set for the whole program, so it is taken out before the ASSERT below, which
    // can leave the test early.
    Utils::setDocumentOpener(nullptr);
    EXPECT_TRUE(opener->opened.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    // The name given to the mediator forms the file name: Marvolen becomes Marvolen_Manual.pdf
    // under Manual in the program folder.
    EXPECT_EQ(messages.messages[0], "Error|Unable to find file:\n\n" + Utils::programFolder() +
                                        "/Manual/Marvolen_Manual.pdf");
}

TEST(HintWindowMediator, ShowsAboveLeftAndNeverOffScreen)
{
    QWidget owner;
    Gui::HintWindowMediator hint(&owner);
    EXPECT_FALSE(hint.isVisible());
    hint.showAt(QPoint(400, 300), {"Line 1001", "SP 2001.5"});
    EXPECT_TRUE(hint.isVisible());
    // QRect::right() and bottom() are the last pixels inside, hence the + 1. The window ends 5
    // pixels left of the point and 10 above it: 400 - 5 = 395 and 300 - 10 = 290.
    const QRect rect = hint.window()->geometry();
    EXPECT_EQ(rect.right() + 1, 395);
    EXPECT_EQ(rect.bottom() + 1, 290);
    EXPECT_EQ(rect.height(), 2 * QFontMetrics(hint.window()->font()).height() + 2);
    EXPECT_EQ(hint.window()->text(), QStringLiteral("Line 1001\nSP 2001.5\n"));
    // The same offsets would put the edges at -2 and -6, so the window is pushed back to the
    // screen corner.
    hint.showAt(QPoint(3, 4), {"a"});
    EXPECT_EQ(hint.window()->geometry().topLeft(), QPoint(0, 0));
    hint.setCsvLines({"1001,2001.5"});
    EXPECT_EQ(hint.csvLines().size(), 1u);
    hint.hide();
    EXPECT_FALSE(hint.isVisible());
}

}  // namespace
