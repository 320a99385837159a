/*
 * Exercises the application's main window from the outside: menus, run button, versions, edit-mode
 * switch, plot and log windows, dialogs and page layout. A typical test sets up an Isolation and a
 * message recorder, writes or copies a project, builds a TMainForm, gives it start-up arguments
 * and calls StartupTimerTimer directly. Commands then go in through actions, buttons or the
 * controller, and results are read from widgets, the controller's project, files on disk and the
 * recorded messages. A run goes on after RunButtonClick returns, so waitForRunEnd comes before any
 * look at its outcome. The message presenter, the output hooks and the MainForm pointer are
 * process-wide, so whatever a test installs there has to be taken out again. Tests that need the
 * EPSG reference database skip themselves when it is absent.
 */
#include "gui/main/MainForm.h"

#include "MainTestSupport.h"

#include "foundation/AppInfo.h"
#include "foundation/TextEncoding.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/LogView.h"
#include "gui/common/MultiRowTabWidget.h"
#include "gui/common/StatusBarMediator.h"
#include "gui/common/WindowFit.h"
#include "geodesy/converter/CoordConverter.h"
#include "gui/crs/CoordConvertForm.h"
#include "gui/main/MainFormController.h"
#include "foundation/StringUtils.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "shellservices/UserManager.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotEditModes.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/reports/InstallReportWriters.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "output/PreplotOutputDriver.h"
#include "support/InView.h"
#include "support/TestPaths.h"
#include "commondata/CommonModuleData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QGuiApplication>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using MainTest::Isolation;
using MainTest::Messages;

// Lists a menu by the object names of its actions, with "-" for a separator. An action without an
// object name gives an empty string, which is how the Recent submenu appears in the Project menu.
QStringList menuItemNames(const QMenu* menu)
{
    QStringList names;
    for (const QAction* a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// The same walk as menuItemNames, but with the text the user reads. It suits the version and
// recent menus, whose entries carry data such as a version number or a project path.
QStringList actionCaptions(const QMenu* menu)
{
    QStringList captions;
    for (const QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// A window started (the start-up step run) without command-line project.
std::unique_ptr<TMainForm> startedMainForm()
{
    auto form = std::make_unique<TMainForm>();
    // The arguments go in before the start-up step. With a project path in the list, the same two
    // calls open that project, as the tests further down do.
    form->setStartupArguments({});
    form->StartupTimerTimer();
    return form;
}

TEST(MainForm, MenusAndLaterCommands)
{
    // Locals are destroyed in reverse order, so the window goes first, then the message recorder,
    // and the isolated surroundings last. Declaring the window earlier would leave it alive
    // without them.
    Isolation iso;
    Messages messages;
    auto form = startedMainForm();
    // The global MainForm pointer refers to the living window from its construction on;
    // IsForgottenWhenDestroyed checks the other end of that.
    EXPECT_EQ(MainForm, form.get());
    EXPECT_EQ(form->windowTitle().toStdString(), Utils::applicationTitle(""));
    QStringList top;
    for (const QAction* a : form->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"File", "Project", "Version", "User", "View", "Tools", "Help"}));
    EXPECT_EQ(menuItemNames(form->MainMenuFileMenu), (QStringList{"MainMenuFilePrinterSetup", "MainMenuFileExit"}));
    // The empty fifth name is the Recent submenu, whose menu action has no object name. The check
    // on index 4 below makes sure that the nameless entry is that submenu and not some other
    // action.
    EXPECT_EQ(menuItemNames(form->MainMenuProjectMenu),
              (QStringList{"MainMenuProjectNew", "MainMenuProjectOpen", "MainMenuProjectSave", "MainMenuProjectSaveAs",
                           "", "MainMenuProjectDelete", "-", "MainMenuProjectOpenProjectFolder",
                           "MainMenuProjectOpenInputFolder", "MainMenuProjectOpenOutputFolder",
                           "MainMenuProjectOpenReportsFolder", "-", "MainMenuProjectOpenChangeLog"}));
    EXPECT_EQ(form->MainMenuProjectMenu->actions()[4]->menu(), form->MainMenuProjectRecent);
    EXPECT_EQ(actionCaptions(form->MainMenuToolsMenu),
              (QStringList{"Options", "Manage Templates", "Import P6 File", "Import Kestine Preplot Project",
                           "Coordinate Conversions"}));
    EXPECT_EQ(actionCaptions(form->MainMenuHelpMenu),
              (QStringList{"Manual", "CRS Manual", "Release Notes", "-", "Online Services", "-", "Check For Updates",
                           "About"}));
    EXPECT_TRUE(form->MainMenuToolsImportKestineProject->isEnabled());
    EXPECT_TRUE(form->MainMenuToolsImportP6File->isEnabled());
    EXPECT_TRUE(form->MainMenuToolsCoordinateConversions->isEnabled());
    EXPECT_TRUE(form->MainMenuToolsMenu->toolTipsVisible());
    // Multi-user mode off: no User menu, no user text, no switch.
    EXPECT_FALSE(form->MainMenuUserMenu->menuAction()->isVisible());
    // Panel 1 is the place of the user text, "User: alice" in multi-user mode, so it has to be
    // empty here.
    EXPECT_EQ(form->statusPanels()->panel(1)->text(), QString());
    EXPECT_FALSE(form->ProjectEditModeSelection->isVisible());
    EXPECT_TRUE(messages.shown.empty());

    form->MainMenuFileExit->trigger();
    EXPECT_FALSE(form->isVisible());
}

// Every tool bar button has an icon drawn at the bar's size: none stands
// small among the others.
TEST(MainForm, ToolBarIconsShareOneSize)
{
    Isolation iso;
    Messages messages;
    auto form = startedMainForm();
    for (QToolButton* button : {form->RunButton, form->OpenOutputFolderButton, form->OpenPDFReportButton,
                                form->OpenTextReportButton, form->EditFileButton, form->SaveFileButton}) {
        // QIcon::actualSize may return less than the size asked for but never more. Equality
        // therefore means that the icon can fill the bar's icon size, while a smaller picture
        // would give a smaller size.
        EXPECT_EQ(button->icon().actualSize(button->iconSize()), button->iconSize())
            << button->objectName().toStdString();
    }
}

TEST(MainForm, IsForgottenWhenDestroyed)
{
    Isolation iso;
    {
        // The inner block ends the window's life before the last check, which could not otherwise
        // see the pointer after the destructor has run.
        TMainForm form;
        EXPECT_EQ(MainForm, &form);
    }
    EXPECT_EQ(MainForm, nullptr);
}

TEST(MainForm, StatusVersionsAndFileButtonsOfAnOpenProject)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    MarvolenProject p = MainTest::writeProject(iso.folder.path("projects"), "Alpha");
    {
        // Prepares the version history before a window exists. Three new versions after version 1
        // give 1 to 4, deleting 2 leaves 1, 3 and 4, and the project is then switched to 3.
        MarvolenProjectManager manager;
        manager.open(p.project_file_path, p);
        manager.newVersion(p);
        manager.newVersion(p);
        manager.newVersion(p);
        manager.deleteVersion(p, 2);
        p.final_version = 3;
        manager.switchVersion(p, 3);
        // final_version is set on both sides of the switch, so the value handed to save is 3
        // whatever switchVersion leaves in the project.
        p.final_version = 3;
        manager.save(p);
    }
    auto form = std::make_unique<TMainForm>();
    form->setStartupArguments({p.project_file_path});
    form->StartupTimerTimer();
    Gui::MainFormController& c = *form->controller();
    ASSERT_EQ(c.project().current_version, 3);
    // The status text combines the project name, the current version and the final mark. The mark
    // appears because current and final version are both 3.
    EXPECT_EQ(form->statusPanels()->panel(0)->text(), QStringLiteral("Project: Alpha Version 3 (FINAL)"));
    EXPECT_EQ(form->gridUnitsPanel()->panel(0)->text(), QStringLiteral("Grid Units: metre"));
    const QStringList versions = {"Version 4", "Version 3 (final)", "Version 1"};
    // Both submenus are compared with captions built from the controller's list. Versions 1, 3 and
    // 4 are left after the preparation, so there are three entries and only number 3 carries the
    // final mark.
    QStringList shown;
    for (int n : c.versionList())
        shown << QStringLiteral("Version %1").arg(n) + (n == 3 ? QStringLiteral(" (final)") : QString());
    EXPECT_EQ(actionCaptions(form->MainMenuVersionOpenVersion), shown);
    EXPECT_EQ(actionCaptions(form->MainMenuVersionDeleteVersion), shown);
    EXPECT_EQ(shown.size(), 3);
    EXPECT_TRUE(form->MainMenuVersionDeleteVersion->isEnabled());
    // isVisibleTo asks whether the button would show if the form did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(form->EditFileButton->isVisibleTo(form.get()));
    EXPECT_EQ(form->EditFileButton->toolTip(), QStringLiteral("Edit Poly File"));
    EXPECT_EQ(form->SaveFileButton->toolTip(), QStringLiteral("Save Poly File"));
    EXPECT_FALSE(form->SaveFileButton->isEnabled());
    // Never run: the run button asks for a run.
    EXPECT_EQ(form->runButtonImage(), 6);
    EXPECT_EQ(form->RunButton->toolTip(), QStringLiteral("Run"));

    // Deleting down to one version disables Delete Version.
    c.deleteVersion(4);
    c.deleteVersion(1);
    // The deletions went straight to the controller and not through the window's own commands, so
    // the menus are brought up to date here before they are checked.
    form->updateStatus();
    EXPECT_EQ(c.versionList(), (std::vector<int>{3}));
    EXPECT_FALSE(form->MainMenuVersionDeleteVersion->isEnabled());
    // The text after << is evaluated only when the expectation fails. At that point the list has
    // at least one message, so front() is never called on an empty list; the same idiom closes
    // many tests below.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// The program's situation: the main window is open and the event loop runs
// when a handler throws. The error box shows the message and the loop goes
// on to deliver later events.
TEST(MainForm, ExceptionInAnEventHandlerIsShownAndTheProgramGoesOn)
{
    Isolation iso;
    std::vector<std::string> shown;
    // setMessagePresenter hands back the presenter it replaces. It is put back after the event
    // loop, because this lambda holds a reference to the local list and must not outlive it.
    Gui::MessagePresenter previous =
        Gui::setMessagePresenter([&](const std::string& title, const std::string& text, Gui::MessageButtons) {
            shown.push_back(title + "|" + text);
            return Gui::MessageAnswer::Ok;
        });

    // A QPointer turns null if the window is deleted during the loop. The test can then tell a
    // window that was closed from one that no longer exists, and deletes it itself at the end.
    QPointer<TMainForm> form = new TMainForm;
    form->setStartupArguments({});
    // The start-up step is not called directly here, unlike in startedMainForm. The check of
    // started() after the loop shows that it took place while events were being delivered.
    form->show();
    bool laterEventDelivered = false;
    QTimer::singleShot(0, form, [] { throw std::runtime_error("Unable to open project"); });
    // A thrown double is no std::exception and has no message to show. It must still reach the
    // error box, which is why the second expected entry is "Error|" with nothing after the bar.
    QTimer::singleShot(0, form, [] { throw 3.5; });
    // Fires after both zero timers, so it runs only if the loop outlived the two exceptions.
    // Closing the window lets exec return 0, while the guard below would make it return 1.
    QTimer::singleShot(50, form, [&] {
        laterEventDelivered = true;
        form->close();
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });  // guard against a hang
    const int exitCode = QApplication::exec();
    Gui::setMessagePresenter(previous);

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(laterEventDelivered);
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->started());
    delete form;
    EXPECT_EQ(shown, (std::vector<std::string>{"Error|Unable to open project", "Error|"}));
}

// A started window on an open 3D project, runs writing only a report.
class MainFormProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test sees the null form. The
        // check comes before anything is written to disk.
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
        project = MainTest::writeProject(iso->folder.path("projects"), "Window");
        form = std::make_unique<TMainForm>();
        form->setStartupArguments({project.project_file_path});
        form->StartupTimerTimer();
        // A fatal failure in SetUp also prevents the test body, so each test can rely on the
        // project "Window" being open.
        ASSERT_EQ(c().project().name(), "Window");
    }
    // Goes through the form, so it can be used only once SetUp has created it.
    Gui::MainFormController& c() { return *form->controller(); }
    bool enabled(QAction* a) const { return a->isEnabled(); }

    // The member order matters. Messages and output factory exist before SetUp builds the form,
    // and destruction runs from the bottom up: the form first, then the factory and the recorder,
    // and the isolation last. The isolation and the form are pointers because they are made only
    // after the database check.
    std::unique_ptr<Isolation> iso;
    MarvolenProject project;
    Messages messages;
    MainTest::ScopedOutputFactory output;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormProjectTest, CoordinateConversionsOpenOnTheProjectsGeodeticFile)
{
    form->MainMenuToolsCoordinateConversions->trigger();
    // The conversion window is a child of the main form, so findChildren reaches it and its
    // absence can be checked in the same way further down.
    auto windows = form->findChildren<Gui::TCoordConvertForm*>();
    ASSERT_EQ(windows.size(), 1);
    QPointer<Gui::TCoordConvertForm> window = windows[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->hasInitError());
    // The selection list must offer one entry for each CRS summary the converter has read. The
    // next line rules out the case in which both are zero.
    EXPECT_EQ(window->CRS1->count(), static_cast<int>(window->converter().crsSummaries().size()));
    EXPECT_GT(window->CRS1->count(), 0);
    window->MainMenuFileExit->trigger();
    // Objects given to deleteLater are destroyed only when their deferred event is delivered. No
    // event loop runs here, so the event is delivered explicitly; without this the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();

    // Without its file the window says so and never shows.
    const std::string gpf = c().project().gpfPath();
    // The file is moved aside only for the one command and put back before the checks, so that the
    // project is whole again even if an expectation fails.
    std::filesystem::rename(gpf, gpf + ".away");
    form->MainMenuToolsCoordinateConversions->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::rename(gpf + ".away", gpf);
    EXPECT_TRUE(form->findChildren<Gui::TCoordConvertForm*>().isEmpty());
    // The first part of the test left no messages, so the whole list can be compared: one error,
    // naming the path that could not be read.
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error|Unable to read EPSG at :\n\n" + gpf}));
}

TEST_F(MainFormProjectTest, SaveAsAsksUnderItsOwnTitle)
{
    MainTest::Dialogs dialogs;
    std::vector<std::string> titles;
    std::vector<std::string> proposed;
    const std::string elsewhere = iso->folder.path("elsewhere");
    std::filesystem::create_directories(elsewhere);
    // The handler stands in for the user at each dialog: it fills in the fields and returns the
    // dialog's result code.
    dialogs.handle = [&](QDialog& dialog) {
        titles.push_back(dialog.windowTitle().toStdString());
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        // The expected dialog has a name field and a folder field, in that order. A dialog with
        // fewer edits is cancelled, but its title has been recorded already, so an unexpected one
        // still fails the check on the titles.
        if (edits.size() < 2)
            return int(QDialog::Rejected);
        proposed.push_back(edits[0]->text().toStdString());
        edits[0]->setText(QStringLiteral("Copy"));
        edits[1]->setText(QString::fromStdString(elsewhere));
        return int(QDialog::Accepted);
    };
    form->MainMenuProjectSaveAs->trigger();
    EXPECT_EQ(titles, std::vector<std::string>{"Save Project As"});
    EXPECT_EQ(proposed, std::vector<std::string>{"Window"});
    EXPECT_EQ(c().project().project_file_path, elsewhere + "/Copy.mvprj");
    // Save As takes the perimeter file along: the project's path points into the new folder, and
    // the file has to exist there. Checking only one of the two would miss a path without a file
    // or a file nobody refers to.
    EXPECT_EQ(c().project().geometry.polyfile_parms.DataFilePath, elsewhere + "/perimeter.csv");
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/perimeter.csv"));
}

TEST_F(MainFormProjectTest, CommandsFollowTheRunAndCloseWaitsForIt)
{
    // A menu as a whole is enabled or disabled through its menuAction, so these two stand for the
    // complete Version and Tools menus.
    QAction* version = form->MainMenuVersionMenu->menuAction();
    QAction* tools = form->MainMenuToolsMenu->menuAction();
    EXPECT_TRUE(enabled(form->MainMenuProjectNew));
    EXPECT_TRUE(enabled(form->MainMenuProjectSave));
    EXPECT_TRUE(enabled(version));
    EXPECT_TRUE(enabled(form->MainMenuVersionNewVersion));

    form->RunButtonClick();
    // Stops the test if no run has started, since the checks below hold only during a run.
    ASSERT_TRUE(c().isRunning());
    EXPECT_TRUE(form->RunButton->isChecked());
    EXPECT_EQ(form->RunButton->toolTip(), QStringLiteral("Stop"));
    EXPECT_FALSE(form->ProgressMarquee->isHidden());
    EXPECT_TRUE(form->plotWindow()->isProcessing());
    // Commands that would change the project or its version under the run are disabled, whereas
    // plain Save stays available, as the check after the loop shows.
    for (QAction* a : {form->MainMenuProjectNew, form->MainMenuProjectOpen, form->MainMenuProjectSaveAs, version, tools,
                       form->MainMenuVersionNewVersion})
        EXPECT_FALSE(enabled(a)) << a->text().toStdString();
    EXPECT_TRUE(enabled(form->MainMenuProjectSave));
    // The image still asks for a run while one is going on; it changes to 0 only after the run has
    // ended and its files are written.
    EXPECT_EQ(form->runButtonImage(), 6);
    // Closing is refused silently while the run goes on.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(messages.shown.empty());

    // Waits for the end of the run. The checks that follow are the mirror image of the ones above:
    // button released, marquee hidden, plot window no longer processing, commands enabled.
    ASSERT_TRUE(MainTest::waitForRunEnd(c()));
    EXPECT_FALSE(form->RunButton->isChecked());
    EXPECT_EQ(form->RunButton->toolTip(), QStringLiteral("Run"));
    EXPECT_TRUE(form->ProgressMarquee->isHidden());
    EXPECT_FALSE(form->plotWindow()->isProcessing());
    EXPECT_TRUE(enabled(form->MainMenuProjectNew));
    EXPECT_TRUE(enabled(tools));
    // A run by the user that wrote its files: up to date.
    EXPECT_EQ(form->runButtonImage(), 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// Undoing the one plot edit since the run leaves the project up to date;
// anything else still asks for a run.
TEST_F(MainFormProjectTest, UndoingTheOnlyEditSinceTheRunNeedsNoRun)
{
    // Brings the project to the state each case starts from: image 0, up to date, where 6 would
    // ask for a run. A failed ASSERT leaves just the lambda, so the lines after the call are still
    // executed.
    const auto runToTheEnd = [&] {
        form->RunButtonClick();
        ASSERT_TRUE(MainTest::waitForRunEnd(c()));
        ASSERT_EQ(form->runButtonImage(), 0);
    };
    // Stands for an undo on the plot. plotEdited alone makes a run due; with lastEditUndone called
    // just before it, the same call can bring back the up-to-date state, so the order of the two
    // is essential.
    const auto undo = [&] {
        form->lastEditUndone();
        form->plotEdited();
    };
    runToTheEnd();
    form->plotEdited();
    EXPECT_EQ(form->runButtonImage(), 6);
    undo();
    EXPECT_EQ(form->runButtonImage(), 0);

    // Two edits: the undo takes back only the second.
    form->plotEdited();
    form->plotEdited();
    undo();
    EXPECT_EQ(form->runButtonImage(), 6);

    // A change on the setup after the edit stays.
    runToTheEnd();
    form->plotEdited();
    // Kind 2 is one of the changes that also start an automatic run in
    // AutoRefreshRunsAfterChangesOfSomeKinds. Taking back the plot edit must not cancel this
    // separate change.
    form->projectChanged(2);
    undo();
    EXPECT_EQ(form->runButtonImage(), 6);

    // An edit, a run, then its undo: the run's preplot is not the project's.
    runToTheEnd();
    form->plotEdited();
    // The second run includes the edit, so its result matches the edited plot. The undo then moves
    // the project away from that result, and a run is due although only one edit was ever made.
    runToTheEnd();
    undo();
    EXPECT_EQ(form->runButtonImage(), 6);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// A run that ends with warnings brings the hidden log forward before the
// box that sends the user there.
TEST_F(MainFormProjectTest, ARunWithWarningsLeavesTheLogWindowAsTheUserLeftIt)
{
    // Window and menu tick are both set to the hidden state, since the test later checks each of
    // them.
    form->logWindow()->hide();
    form->MainMenuViewLog->setChecked(false);
    // An exclusion round the whole perimeter: no line, a warning.
    const std::string platform = project.folder() + "/platform.csv";
    // The stream is a temporary that closes at the end of the statement, so the four corners are
    // on disk before the model reads the file on the next line.
    std::ofstream(platform, std::ios::trunc) << "499000,5999000\n505000,5999000\n505000,6007000\n499000,6007000\n";
    c().model()->readExclusionPolygonFile(platform);
    bool logShownAtTheBox = false;
    // Replaces the recorder's presenter so that the log window's visibility can be noted at the
    // very moment the box appears. It still adds to messages.shown, so the usual checks on the
    // list keep working.
    const Gui::MessagePresenter previous =
        Gui::setMessagePresenter([&](const std::string& title, const std::string& text, Gui::MessageButtons) {
            if (text == "Processing failed or has warnings, check log.")
                logShownAtTheBox = form->logWindow()->isVisible();
            messages.shown.push_back(title + "|" + text);
            return Gui::MessageAnswer::Yes;
        });
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c()));
    // The lambda refers to locals of this test, so the earlier presenter is put back as soon as
    // the run has ended.
    Gui::setMessagePresenter(previous);
    ASSERT_FALSE(messages.shown.empty());
    // Only the last message is compared, so the run may show others before it.
    EXPECT_EQ(messages.shown.back(), "Error|Processing failed or has warnings, check log.");
    // The box sends the user to the log; the hidden log window stays hidden.
    EXPECT_FALSE(logShownAtTheBox);
    EXPECT_FALSE(form->logWindow()->isVisible());
    EXPECT_FALSE(form->MainMenuViewLog->isChecked());
}

TEST_F(MainFormProjectTest, AutoRefreshRunsAfterChangesOfSomeKinds)
{
    form->Autorun->setChecked(true);
    // setChecked changes the tick but does not emit clicked, so the handler is called explicitly.
    // The project's auto_refresh flag proves that the handler took the tick over.
    form->AutorunClick();
    EXPECT_TRUE(c().project().auto_refresh);
    for (int kind = 1; kind <= 8; ++kind) {
        if (kind == 8)
            continue;  // switches the multi-user flag; no run either (below)
        form->projectChanged(kind);
        // Of the kinds tried, 2, 3, 4, 5 and 7 start a run, and 1 and 6 do not.
        const bool expected = kind != 1 && kind != 6;
        EXPECT_EQ(c().isRunning(), expected) << kind;
        // Called for each kind, including those that started nothing, so it has to return true
        // without a run as well. Waiting here keeps one kind's run from being taken for the next
        // one's.
        ASSERT_TRUE(MainTest::waitForRunEnd(c()));
        // An automatic run leaves the project needing a run.
        EXPECT_EQ(form->runButtonImage(), 6) << kind;
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    // Unticked: no run.
    form->Autorun->setChecked(false);
    form->AutorunClick();
    form->projectChanged(2);
    EXPECT_FALSE(c().isRunning());
}

// The setup frame's direction buttons put the plot window into the matching
// edit mode and take it out again; ending the mode releases the button.
TEST_F(MainFormProjectTest, DirectionButtonsSwitchThePlotEditMode)
{
    Gui::TProjectSetupGeometryFrame* geometry = form->setupFrame()->geometryFrame;
    ASSERT_NE(geometry, nullptr);
    Gui::TPlotImageForm* plot = form->plotWindow();
    // A reference to the plot's own field, so each check below reads the mode as it is at that
    // moment and not a copy from the start.
    const int& mode = plot->plotData()->editMode;
    QPushButton* lineButton = geometry->GeometryLineDirectionFromPolygonButton;
    QPushButton* segmentButton = geometry->GeometryDefineSegmentDirections;
    // click() does nothing on a disabled button. Both are enabled here so that the test does not
    // depend on what the project's settings allow.
    lineButton->setEnabled(true);
    segmentButton->setEnabled(true);
    ASSERT_EQ(mode, Gui::PlotEditMode::None);

    lineButton->click();
    EXPECT_TRUE(lineButton->isChecked());
    EXPECT_EQ(mode, Gui::PlotEditMode::LineDirection);
    // The second click on the same button ends the mode it started, so the button works as a
    // switch and the plot goes back to None.
    lineButton->click();
    EXPECT_FALSE(lineButton->isChecked());
    EXPECT_EQ(mode, Gui::PlotEditMode::None);

    segmentButton->click();
    EXPECT_TRUE(segmentButton->isChecked());
    EXPECT_EQ(mode, Gui::PlotEditMode::SegmentDirection);
    // The segment mode owns a dialog for as long as it lasts. The pointer is set now and has to be
    // null again once the second click has ended the mode.
    EXPECT_FALSE(plot->editModes()->segmentDirectionDialog.isNull());
    segmentButton->click();
    EXPECT_FALSE(segmentButton->isChecked());
    EXPECT_EQ(mode, Gui::PlotEditMode::None);
    EXPECT_TRUE(plot->editModes()->segmentDirectionDialog.isNull());

    // Another edit mode ended by the plot window releases the line button.
    lineButton->click();
    ASSERT_EQ(mode, Gui::PlotEditMode::LineDirection);
    // Here the mode ends from the plot's side and not through the button. The button has to
    // follow, or it would stay pressed with no mode behind it.
    plot->endEditMode(true);
    EXPECT_EQ(mode, Gui::PlotEditMode::None);
    EXPECT_FALSE(lineButton->isChecked());
    // Lets any run that is under way finish before the messages are checked and the window is
    // destroyed.
    ASSERT_TRUE(MainTest::waitForRunEnd(c()));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

TEST(MainFormShared, EditModeSwitchFollowsTheLockAndFallsBack)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    // The settings are changed through the Isolation before the window is built, so multi-user
    // mode is already on when the window starts.
    Isolation iso([](MarvolenSettings& s) { s.MultiuserMode = true; });
    const MarvolenProject p = MainTest::writeProject(iso.folder.path("projects"), "Team", true);
    Domain::UserManager users(iso.folder.path("multiuser"));
    users.addUser(Domain::User("alice"));
    users.addUser(Domain::User("bob"));
    // Bob takes the lock before the window opens the project. That is why the window, working as
    // alice, comes up read-only with Save and New Version disabled.
    ASSERT_TRUE(users.lockFile(p.project_file_path, "bob"));
    Messages messages;
    TMainForm form;
    form.setStartupArguments({p.project_file_path});
    form.show();
    form.StartupTimerTimer();
    EXPECT_EQ(form.statusPanels()->panel(1)->text(), QStringLiteral("User: alice"));
    EXPECT_TRUE(form.MainMenuUserMenu->menuAction()->isVisible());
    EXPECT_TRUE(form.ProjectEditModeSelection->isVisible());
    EXPECT_FALSE(form.ProjectEditModeSelection->isChecked());
    EXPECT_EQ(form.ProjectEditModeSelection->text(), QStringLiteral("Read Only"));
    EXPECT_FALSE(form.MainMenuProjectSave->isEnabled());
    EXPECT_FALSE(form.MainMenuVersionNewVersion->isEnabled());

    // Bob holds the lock: the switch is refused and falls back.
    messages.shown.clear();
    // A click toggles a checkable button before its handler runs. After the refusal both the tick
    // and the caption must therefore have been set back, and both are checked.
    form.ProjectEditModeSelection->click();
    EXPECT_FALSE(form.ProjectEditModeSelection->isChecked());
    EXPECT_EQ(form.ProjectEditModeSelection->text(), QStringLiteral("Read Only"));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Warning|File is already locked by user: \"bob\""}));

    ASSERT_TRUE(users.unlockFile(p.project_file_path, "bob"));
    // With bob's lock gone the same click succeeds. The owner is read through the separate
    // UserManager, which shows that the lock is really stored for others to see and not just
    // remembered by the window.
    form.ProjectEditModeSelection->click();
    EXPECT_TRUE(form.ProjectEditModeSelection->isChecked());
    EXPECT_EQ(form.ProjectEditModeSelection->text(), QStringLiteral("Read Write"));
    EXPECT_TRUE(form.MainMenuProjectSave->isEnabled());
    EXPECT_TRUE(form.MainMenuVersionNewVersion->isEnabled());
    std::string owner;
    ASSERT_TRUE(users.lockOwner(p.project_file_path, owner));
    EXPECT_EQ(owner, "alice");

    // Back to read-only: the lock goes.
    form.ProjectEditModeSelection->click();
    EXPECT_FALSE(form.ProjectEditModeSelection->isChecked());
    // lockOwner returns false when nobody holds the file, so leaving the write mode has released
    // the lock completely.
    EXPECT_FALSE(users.lockOwner(p.project_file_path, owner));
}

// The program's output driver and report writers, installed for a test.
struct OutputDriverInstalled {
    OutputDriverInstalled()
    {
        Domain::installPreplotOutputDriver();
        Gui::installReportWriters();
    }
    // The hooks are static and would outlast the test. Emptying the factory, the report writer and
    // the map writer keeps later tests from writing files with the program's driver.
    ~OutputDriverInstalled()
    {
        Domain::PreplotOutputFiles::setFactory({});
        Domain::PreplotDocumentWriters::setReportWriter({});
        Domain::PreplotDocumentWriters::setMapWriter({});
    }
};

// The main window started on a project, with the program's output driver
// and the messages it shows recorded.
struct StartedWindow {
    explicit StartedWindow(const std::string& path)
    {
        // The members are complete when this body runs, so the recorder and the output driver are
        // already in place when the start-up step opens the project.
        form.setStartupArguments({path});
        form.StartupTimerTimer();
    }
    Gui::MainFormController& controller() { return *form.controller(); }

    // The order of the members is the order of construction: recorder, driver, window. Destruction
    // is the reverse, so the window is gone before the output hooks are emptied and the recorder
    // removed.
    Messages messages;
    OutputDriverInstalled driver;
    TMainForm form;
};

// The bundled example copied into the folder as run.sh copies it, each
// "key=value" line of its project file whose key is given set to the value
// given; the project file's path.
std::string copyExample(const std::string& folder, const std::map<std::string, std::string>& values = {})
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(TestSupport::testDataDir()) / ".." / ".." / "examples" / "Example3D";
    fs::create_directories(folder);
    fs::copy(source, folder, fs::copy_options::recursive);
    std::string text = TestSupport::bytesOf(folder + "/Example3D.mvprj.in");
    // Replaces each marker with the folder; 13 is the length of "@EXAMPLE_DIR@". The search starts
    // again from the beginning after each replacement, so the folder's own path must not contain
    // the marker, or the loop would not end.
    for (std::size_t at = text.find("@EXAMPLE_DIR@"); at != std::string::npos; at = text.find("@EXAMPLE_DIR@"))
        text.replace(at, 13, folder);
    std::istringstream in(text);
    std::string edited;
    for (std::string line; std::getline(in, line);) {
        // The whole text before the first "=" is the key, so a value for "selected_crs_code"
        // leaves a line starting with "selected_crs_code_2" alone. A line without "=" is looked up
        // as a whole, because substr with npos takes all of it.
        const auto value = values.find(line.substr(0, line.find('=')));
        // With selected_crs_code mapped to 23031, the line "selected_crs_code=32631" becomes
        // "selected_crs_code=23031". Other lines pass unchanged, and each ends in a line feed, the
        // last one too. A given key that has no line in the file is not added.
        edited += (value != values.end() ? value->first + "=" + value->second : line) + "\n";
    }
    const std::string path = folder + "/Example3D.mvprj";
    std::ofstream(path, std::ios::binary) << edited;
    return path;
}

// The bundled example project, copied as run.sh copies it, opens and runs
// with the program's output driver without a message.
TEST(ExampleProject, OpensAndRunsWithTheOutputDriver)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    namespace fs = std::filesystem;
    const std::string folder = iso.folder.path("example");
    const std::string path = copyExample(folder);

    StartedWindow window(path);
    TMainForm& form = window.form;
    const Messages& messages = window.messages;
    Gui::MainFormController& c = window.controller();
    // A reference to the controller's project, so the output folder and the path pattern used
    // after the run come from its current state.
    const MarvolenProject& p = c.project();
    ASSERT_EQ(p.name(), "Example3D");
    EXPECT_EQ(p.geodetic.selected_crs_code, 32631);
    EXPECT_TRUE(p.geodetic.second_crs_active);
    EXPECT_EQ(c.model()->surveyPolygon.numNodes(), 5);
    EXPECT_EQ(c.model()->exclusionPolygons.size(), 1u);
    form.RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_TRUE(c.isUpToDate());
    // The lines are loaded into the model before they are counted.
    c.model()->loadPreplotLines(false);
    EXPECT_GT(c.model()->sailLines.size(), 80u);
    // The file name is made of the project name, the CRS identifier and the version: Example3D,
    // WGS84 and V1. The ED50 files below follow the same pattern for the second pass.
    EXPECT_TRUE(fs::exists(p.versionOutputFolder() + "/Example3D_WGS84_V1.S"));
    // The secondary CRS pass wrote its files too, the reports and maps of
    // both passes included.
    EXPECT_TRUE(fs::exists(p.versionOutputFolder() + "/Example3D_ED50_V1.S"));
    for (const char* crs : {"WGS84", "ED50"})
        for (const char* suffix : {".pdf", ".txt", ".map.pdf"})
            EXPECT_TRUE(fs::exists(p.versionOutputFolder() + "/Example3D_" + crs + "_V1" + suffix)) << crs << suffix;

    // Text Report: a window titled with the report's path that shows the
    // whole report, its Windows-1252 degree signs read as such.
    const std::string report = p.outputPathPattern() + ".txt";
    const std::string bytes = TestSupport::bytesOf(report);
    ASSERT_GT(bytes.size(), 10000u);
    // Makes sure that the report holds the byte 0xB0 at all, the degree sign in Windows-1252.
    // Without one, the comparison further down would say nothing about the decoding.
    ASSERT_NE(bytes.find('\xB0'), std::string::npos);
    form.OpenTextReportButton->click();
    TLogView* view = nullptr;
    // The report window is looked for among all top-level widgets by type, visibility and title.
    // The title is the report's path, which sets it apart from the main log window of the same
    // type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TLogView*>(w); v && v->isVisible() && v->windowTitle().toStdString() == report)
            view = v;
    ASSERT_NE(view, nullptr);
    QString expected = QString::fromStdString(Utils::decodeText(bytes));
    // The text view separates lines with a plain line feed, so the file's CR LF pairs are
    // converted before the comparison. One line feed at the very end is dropped as well.
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (expected.endsWith(QLatin1Char('\n')))
        expected.chop(1);
    EXPECT_EQ(view->mainLog()->toPlainText(), expected);
    EXPECT_TRUE(view->mainLog()->toPlainText().contains(QChar(0xB0)));
    EXPECT_FALSE(view->mainLog()->document()->isModified());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    // The report window is deleted by the test so that it does not stay among the top-level
    // widgets, where later searches of this kind would come across it.
    delete view;
}


// The example turned round (ED50 / UTM 31N surveyed, WGS 84 / UTM 31N
// secondary) with "ED50 to WGS 84 (1)" chosen; on the Geodetic tab the
// planner chooses "ED50 to WGS 84 (18)" instead, saves and runs. The EPSG
// file then holds both, and the survey's files name and use the one chosen
// last, not the lower code.
TEST(ExampleProject, TheTransformationChosenLastIsTheOneTheFilesUse)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    // Exchanges the two reference systems: codes and identifiers are changed together, so that the
    // output files for the surveyed system carry the name ED50.
    const std::string path = copyExample(iso.folder.path("example"), {{"selected_crs_code", "23031"},
                                                                      {"selected_crs_code_2", "32631"},
                                                                      {"crs_id_1", "ED50"},
                                                                      {"crs_id_2", "WGS84"}});
    StartedWindow window(path);
    TMainForm& form = window.form;
    const Messages& messages = window.messages;
    Gui::MainFormController& c = window.controller();
    // Code 1133 is "ED50 to WGS 84 (1)" and 1311, set below, is number (18). The test needs to
    // start from the lower code, otherwise a later match on 1311 would prove nothing.
    ASSERT_EQ(c.project().geodetic.selected_op_code, 1133);
    Gui::TProjectSetupFrame* setup = form.setupFrame();
    setup->PageControl->setCurrentIndex(Gui::TProjectSetupFrame::GeodeticPage);
    Gui::TMultiCRSSelectionFrame* crs = setup->crsFrame;
    // The first click on Edit opens the frame for changes and the second, further down, ends the
    // editing. Only after the second is the new code expected in the controller's project.
    crs->EditButtonClick();
    ASSERT_TRUE(crs->transformationRequired());
    crs->transformationLine->selectDatabaseKind(0);
    crs->transformationLine->setCode(1311);
    ASSERT_EQ(crs->transformationLine->code(), 1311);
    crs->EditButtonClick();
    EXPECT_EQ(c.project().geodetic.selected_op_code, 1311);
    {
        // The database is opened in a block of its own so that it is closed again before the run
        // starts.
        const std::unique_ptr<Domain::EPSG::EPSG_DB> gpf =
            Domain::EPSG::EPSG_DB::openWorkingDB(c.project().gpfPath(), "", true, true);
        ASSERT_TRUE(gpf && !gpf->hasError());
        // The earlier operation stays in the file next to the new one. The file alone therefore
        // cannot tell which of them applies; that has to come from selected_op_code.
        EXPECT_TRUE(gpf->coordOpDAO().exists(1133));
        EXPECT_TRUE(gpf->coordOpDAO().exists(1311));
    }
    // Run asks to save the new choice (Yes), then runs with it.
    form.RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Warning|The project has been edited, do you wish to save it now?"});
    MarvolenProject stored;
    // Reads the project file again with a new manager, so the check is on what was saved and not
    // on what the window holds in memory.
    MarvolenProjectManager().open(path, stored);
    EXPECT_EQ(stored.geodetic.selected_op_code, 1311);
    EXPECT_TRUE(c.isUpToDate());
    const std::string survey = c.project().versionOutputFolder() + "/Example3D_ED50_V1";
    for (const char* suffix : {".P111", ".P611"}) {
        bool named = false;
        // rfind with position 0 and a result of 0 is a test for "starts with". The header line has
        // to begin with this text, which includes both the code 1311 and the name; what follows
        // the name is left open.
        for (const std::string& line : Utils::split(TestSupport::bytesOf(survey + suffix), '\n'))
            named = named || line.rfind("HC,1,7,0,Transformation Number/EPSG Code/Name/Source       ,1,1311,"
                                        "ED50 to WGS 84 (18),", 0) == 0;
        EXPECT_TRUE(named) << suffix;
    }
    // "ED50 to WGS 84 (18)": -89.5, -93.8, -123.1 m; (1): -87, -98, -121 m.
    const std::string sps = TestSupport::bytesOf(survey + ".S");
    // The values stand in columns of fixed width. "-123.100" fills its column and so follows
    // "-93.800" without a space, and the search text has to keep that spacing exactly.
    EXPECT_NE(sps.find("H14 Geodetic datum parameters    -89.500 -93.800-123.100"), std::string::npos);
    const std::string p190 = TestSupport::bytesOf(survey + ".P190");
    EXPECT_NE(p190.find("H1401DATUM SHIFT SURVEY TO WGS84 -89.5 -93.8-123.1"), std::string::npos);
}

// Every shown tab lies wholly inside the bar, wide enough for its text, and
// overlaps no other tab.
void expectEveryTabShownWhole(QTabWidget* pages)
{
    QTabBar* bar = pages->tabBar();
    // A MultiRowTabBar lays its tabs out in several rows and reports their places through
    // wrappedTabRect. For any other bar the cast gives null and the ordinary tabRect is used.
    const auto* wrapping = dynamic_cast<Gui::MultiRowTabBar*>(bar);
    const auto rectOf = [&](int i) { return wrapping ? wrapping->wrappedTabRect(i) : bar->tabRect(i); };
    ASSERT_TRUE(bar->isVisible());
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = rectOf(i);
        const std::string text = bar->tabText(i).toStdString();
        EXPECT_TRUE(bar->rect().contains(r)) << text;
        EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 8) << text;
        // Compares only with the tabs before this one, so each pair is examined once and no tab is
        // compared with itself.
        for (int k = 0; k < i; ++k)
            if (bar->isTabVisible(k)) {
                EXPECT_FALSE(r.intersects(rectOf(k))) << text << " and " << bar->tabText(k).toStdString();
            }
    }
}

// At its default size the window shows every page of the setup frame for
// every survey type without a sideways scroll, and no caption is cut.
TEST_F(MainFormProjectTest, EverySetupPageFitsTheDefaultWindowUncut)
{
    form->show();
    QCoreApplication::processEvents();
    const int defaultWidth = 880;
    ASSERT_EQ(form->width(), defaultWidth);
    auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("ProjectSetupScroll"));
    ASSERT_NE(scroll, nullptr);
    Gui::TProjectSetupFrame* frame = form->setupFrame();
    // A modifiable reference to the open project. The options and the survey type are changed on
    // it directly, and loadFromProject then carries them into the pages.
    MarvolenProject& p = c().project();
    p.output.output_sail_lines_p190 = true;
    p.output.output_kml = true;
    p.output.output_shapefile_pointM = true;
    p.output.output_shapefile_polylineM = true;
    p.map.sp = true;
    p.map.tick = true;
    for (int type = 0; type <= 6; ++type) {
        p.general.survey_type = type;
        frame->loadFromProject();
        for (int page = 0; page < Gui::TProjectSetupFrame::PageCount; ++page) {
            // Which pages are shown is decided after the project is loaded, so the question is
            // asked again for each survey type.
            if (!frame->isPageShown(page))
                continue;
            frame->PageControl->setCurrentIndex(page);
            // The page change only schedules a new layout. Handling the pending events first makes
            // sure that the sizes read below belong to the page now in front.
            QCoreApplication::processEvents();
            QWidget* shown = frame->PageControl->currentWidget();
            const std::string where = "type " + std::to_string(type) + ", " +
                                      frame->PageControl->tabText(page).toStdString();
            SCOPED_TRACE(where);
            EXPECT_EQ(form->width(), defaultWidth);
            // The minimum width hint is checked besides the actual width: a page that needed more
            // than 880 would show up here even if the window had not grown yet.
            EXPECT_LE(form->minimumSizeHint().width(), defaultWidth);
            expectEveryTabShownWhole(frame->PageControl);
            // Each page scrolls on its own, as does the frame.
            for (auto* area : {scroll, qobject_cast<QScrollArea*>(shown)}) {
                ASSERT_NE(area, nullptr);
                // If the content's minimum width fits into the viewport, no sideways scrolling is
                // needed. The null check before it also catches a page that is not a scroll area.
                EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width())
                    << area->objectName().toStdString();
            }
            for (QWidget* w : shown->findChildren<QWidget*>()) {
                // Controls hidden within the page are left out, as they take part in no layout and
                // may have any size.
                if (!w->isVisibleTo(shown))
                    continue;
                QString text;
                int needed = 0;
                // Labels that wrap or scale their contents adapt to the width they get, so they
                // have no single width to be measured against. For the others the size hint is the
                // width at which nothing is cut.
                if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->hasScaledContents()) {
                    text = label->text();
                    needed = label->sizeHint().width();
                } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
                    text = box->text();
                    needed = box->sizeHint().width();
                } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                    text = button->text();
                    // For a push button the width of its text plus 6 pixels is enough. Its size
                    // hint would also include the style's padding, which may be reduced without
                    // cutting the caption.
                    needed = button->fontMetrics().horizontalAdvance(text) + 6;
                }
                if (!text.isEmpty()) {
                    EXPECT_GE(w->width(), needed) << w->objectName().toStdString() << " \"" << text.toStdString() << "\"";
                }
            }
        }
    }
    form->hide();
}

// On an 800 by 600 work area the window fits with its frame; at its
// smallest the tool bar, both tab rows and the status bar stay whole and
// in view, and a page taller than the window scrolls in its own area.
TEST(MainForm, FitsASmallScreenWithItsBarsAndTabsInView)
{
    Isolation iso;
    Messages messages;
    std::unique_ptr<TMainForm> form = startedMainForm();
    const QMargins frame = Gui::assumedFrameMargins();
    const QSize smallArea(800, 600);
    // The minimum size does not include the window frame, so the assumed margins are added before
    // comparing. Width and height must both stay within the 800 by 600 area.
    EXPECT_LE(form->minimumWidth() + frame.left() + frame.right(), smallArea.width());
    EXPECT_LE(form->minimumHeight() + frame.top() + frame.bottom(), smallArea.height());
    EXPECT_LT(form->minimumHeight(), 741);
    // The layouts themselves allow the minimum: nothing overlaps there.
    EXPECT_TRUE(form->minimumSizeHint().boundedTo(form->minimumSize()) == form->minimumSizeHint());
    form->resize(form->minimumSize());
    form->show();
    QCoreApplication::processEvents();
    // Confirms that the window really took its minimum size. If something had kept it larger, the
    // checks below would describe an easier case than intended.
    ASSERT_EQ(form->size(), form->minimumSize());
    Gui::TProjectSetupFrame* setup = form->setupFrame();
    // The list's type is spelled out because the widgets are of different classes, from which no
    // common pointer type could be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             form->RunButton, form->OpenTextReportButton, form->Autorun, form->StatusBar, form->GridUnitsStatusBar,
             setup->PageControl->tabBar()})
        EXPECT_TRUE(TestSupport::wholeInView(w)) << w->objectName().toStdString();
    setup->PageControl->setCurrentIndex(Gui::TProjectSetupFrame::OutputFilesPage);
    QCoreApplication::processEvents();
    auto* page = qobject_cast<QScrollArea*>(setup->PageControl->currentWidget());
    ASSERT_NE(page, nullptr);
    // The content needs more height than the page offers, so this page has to scroll. The tab bar
    // is then checked again, since it must stay in view and not scroll away with the page.
    EXPECT_GT(page->widget()->minimumSizeHint().height(), page->viewport()->height());
    EXPECT_TRUE(page->verticalScrollBar()->isVisible());
    EXPECT_TRUE(TestSupport::wholeInView(setup->PageControl->tabBar()));
    form->hide();
}

// A placement stored on a larger screen opens wholly on this one.
TEST(MainForm, APlacementLargerThanTheScreenIsHeldToIt)
{
    Isolation iso;
    Messages messages;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // The settings object lives in its own block and is written to disk before the window is
        // built, which then finds the oversized placement stored.
        App::IniSettings ini("");
        // The height comes before the width. On a work area of 1920 by 1080, for example, this
        // stores a height of 1480 and a width of 2520.
        ini.writeWindowPlacement("Window", "Main", {0, 0, area.height() + 400, area.width() + 600, 0, true});
        ASSERT_TRUE(ini.updateFile());
    }
    std::unique_ptr<TMainForm> form = startedMainForm();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.contains(form->frameGeometry()))
        << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    // Stricter than the check before it: the frame does not merely lie within the work area but
    // covers it exactly.
    EXPECT_EQ(form->frameGeometry(), area);
    form->hide();
}

// A first start (no stored placements): the plot and the log open in view,
// not on the main window's corner and not on each other's title bars; a
// later start opens them where they were left.
TEST(MainForm, FirstStartPlacesPlotAndLogInViewAndLaterStartsWhereLeft)
{
    Isolation iso;
    Messages messages;
    QRect plotLeft;
    QRect logLeft;
    {
        TMainForm form;
        form.setStartupArguments({});
        form.show();
        // Both windows are shown explicitly so that they have a frame and a position to be
        // measured once the events have been handled.
        form.plotWindow()->show();
        form.logWindow()->show();
        QCoreApplication::processEvents();
        const QRect area = Gui::screenForWindow(&form)->availableGeometry();
        const QRect main = form.frameGeometry();
        const QRect plot = form.plotWindow()->frameGeometry();
        const QRect log = form.logWindow()->frameGeometry();
        EXPECT_TRUE(area.contains(plot)) << plot.x() << "," << plot.y() << " " << plot.width() << "x" << plot.height();
        EXPECT_TRUE(area.contains(log)) << log.x() << "," << log.y() << " " << log.width() << "x" << log.height();
        EXPECT_NE(plot.topLeft(), main.topLeft());
        EXPECT_NE(log.topLeft(), main.topLeft());
        // The log's title bar is not under the plot.
        EXPECT_FALSE(plot.intersects(QRect(log.left(), log.top(), 40, 20)));
        // Moves the plot away from its first-start place. Without the shift, a later start that
        // simply used the default places again would pass the test.
        form.plotWindow()->move(form.plotWindow()->pos() + QPoint(-13, 17));
        QCoreApplication::processEvents();
        plotLeft = form.plotWindow()->geometry();
        logLeft = form.logWindow()->geometry();
        form.plotWindow()->hide();
        form.logWindow()->hide();
        form.hide();
    }
    // Built after the first window has been destroyed, so it can only know the positions from what
    // was stored. The geometry is compared without showing the windows or running the start-up
    // step.
    TMainForm again;
    again.setStartupArguments({});
    EXPECT_EQ(again.plotWindow()->geometry(), plotLeft);
    EXPECT_EQ(again.logWindow()->geometry(), logLeft);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// Without a project: Run says that no project is open instead of listing
// what a default project lacks.
TEST(MainForm, WithoutAProjectRunSaysNoProjectIsOpen)
{
    Isolation iso;
    Messages messages;
    auto form = startedMainForm();
    form->RunButtonClick();
    // The whole list is compared, so a second message about missing settings would fail the test
    // as well.
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string("Warning|") +
                                                       Gui::MainFormController::NO_PROJECT_OPEN});
    EXPECT_FALSE(form->controller()->isRunning());
    // The run button can be checked, so after the refusal it must not be left looking as if a run
    // were going on.
    EXPECT_FALSE(form->RunButton->isChecked());
    form->plotWindow()->hide();
}

// New proposes the master projects folder, which follows the typed name;
// Save As proposes the project's own folder, which stays as it is.
TEST(MainForm, ANewProjectGetsAFolderOfItsName)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    auto form = startedMainForm();
    MainTest::Dialogs dialogs;
    std::string name;
    std::string shownFolder;
    dialogs.handle = [&](QDialog& dialog) {
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        if (edits.size() < 2)
            return int(QDialog::Rejected);
        // The name is entered before the folder is read, because the folder shown may change with
        // the name. Reading it first would give the proposal for the previous name.
        edits[0]->setText(QString::fromStdString(name));
        shownFolder = edits[1]->text().toStdString();
        return int(QDialog::Accepted);
    };
    const std::string master = iso.folder.path("projects");
    name = "Alpha";
    form->MainMenuProjectNew->trigger();
    EXPECT_EQ(shownFolder, master + "/Alpha");
    EXPECT_EQ(form->controller()->project().project_file_path, master + "/Alpha/Alpha.mvprj");

    name = "Beta";
    form->MainMenuProjectSaveAs->trigger();
    // The typed name is now "Beta", but the folder remains that of Alpha, so the new project file
    // lands at Alpha/Beta.mvprj beside the first one.
    EXPECT_EQ(shownFolder, master + "/Alpha");
    EXPECT_EQ(form->controller()->project().project_file_path, master + "/Alpha/Beta.mvprj");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// A name that no file can carry is refused in the New dialog: OK stays
// disabled with the reason beside it, pressing it does nothing, and no file
// is written; a good name goes through.
TEST(MainForm, NewRefusesANameNoFileCanCarry)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    auto form = startedMainForm();
    MainTest::Dialogs dialogs;
    std::string name;
    bool okEnabled = true;
    std::string reason;
    dialogs.handle = [&](QDialog& dialog) {
        // Only the input dialog has the fields used here; any other dialog gives null in the cast
        // and is cancelled.
        auto* input = qobject_cast<TDialog*>(&dialog);
        if (input == nullptr)
            return int(QDialog::Rejected);
        input->Edit1->setText(QString::fromStdString(name));
        okEnabled = input->OkButton->isEnabled();
        // The label is read only if it would be visible within the dialog, so a reason left over
        // in a hidden label does not count as shown.
        reason = input->ProblemLabel->isVisibleTo(input) ? input->ProblemLabel->text().toStdString() : "";
        // Even a click (or Enter) on it does not take the name.
        input->OkButton->click();
        // The dialog's own result tells whether the click was accepted. With OK disabled it stays
        // at Rejected, and the New command ends as if cancelled.
        return input->QDialog::result();
    };
    const std::string master = iso.folder.path("projects");
    // Lists everything below the master folder, or nothing if that folder does not exist yet.
    // Comparing the list before and after shows that a refused name leaves no file or folder
    // behind.
    const auto written = [&] {
        std::vector<std::string> files;
        if (std::filesystem::exists(master))
            for (const auto& e : std::filesystem::recursive_directory_iterator(master))
                files.push_back(e.path().string());
        return files;
    };
    const std::vector<std::string> before = written();
    const std::string open = form->controller()->project().project_file_path;
    for (const auto& [typed, expected] : std::vector<std::pair<std::string, std::string>>{
             {"", "Enter a name."},
             {"  ", "Enter a name."},
             {".hidden", "A name cannot begin with \".\": its files would be hidden."},
             {"North/South", "A name cannot hold the character /."},
             {"A:B", "A name cannot hold the character :."},
             {std::string(200, 'x'), "The name is too long for a file name."}}) {
        SCOPED_TRACE(typed);
        name = typed;
        form->MainMenuProjectNew->trigger();
        EXPECT_FALSE(okEnabled);
        EXPECT_EQ(reason, expected);
        // A refused name must also leave the open project as it was, not just write nothing.
        EXPECT_EQ(form->controller()->project().project_file_path, open);
        EXPECT_EQ(written(), before);
    }
    name = "Gamma 2";
    form->MainMenuProjectNew->trigger();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(reason, "");
    EXPECT_EQ(form->controller()->project().project_file_path, master + "/Gamma 2/Gamma 2.mvprj");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

// As a planner does it: Edit File, a vertex changed, Ctrl+S, Run. The
// run is due after the save and takes the edited perimeter; the log's
// Save As starts in the project's reports and keeps the caption "Log".
TEST(MainForm, EditFileSaveAndRunTakeTheEditedPerimeter)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    MainTest::ScopedOutputFactory output;
    const MarvolenProject project = MainTest::writeProject(iso.folder.path("projects"), "Edited");
    auto form = startedMainForm();
    Gui::MainFormController& c = *form->controller();
    ASSERT_TRUE(c.openProject(project.project_file_path));
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c));
    ASSERT_EQ(form->runButtonImage(), 0);

    form->EditFileButton->click();
    TLogView* editor = nullptr;
    // The editor has the same type as the log window, so the log window is left out by comparing
    // pointers.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TLogView*>(w); v && v != form->logWindow() && v->isVisible())
            editor = v;
    ASSERT_NE(editor, nullptr);
    // Saves the test from deleting the editor twice: if the window has gone by the time of the
    // clean-up below, the pointer is null and the deletion is skipped.
    const QPointer<TLogView> guard(editor);
    EXPECT_EQ(editor->filePath(), project.geometry.polyfile_parms.DataFilePath);
    // Sets the second corner's x to 504400. Index 1 of the survey polygon is compared with that
    // value after the run, so the number can only come from the saved text.
    editor->mainLog()->setPlainText(
        QStringLiteral("500000,6000000\n504400,6000000\n504000,6006000\n500000,6006000"));
    editor->saveAction()->trigger();
    // Saving the file is enough to make a run due, although nothing in the project itself was
    // changed.
    EXPECT_EQ(form->runButtonImage(), 6);
    EXPECT_NE(form->logWindow()->mainLog()->toPlainText().indexOf(QStringLiteral("Input file saved")), -1);
    form->RunButtonClick();
    ASSERT_TRUE(MainTest::waitForRunEnd(c));
    EXPECT_EQ(form->runButtonImage(), 0);
    EXPECT_DOUBLE_EQ(c.model()->surveyPolygon.nodes.at(1).x, 504400.0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    if (guard)
        delete editor;

    MainTest::Dialogs dialogs;
    std::string startedIn;
    const std::string copy = iso.folder.path("log.txt");
    dialogs.handle = [&](QDialog& dialog) {
        // The handler is installed just before saveAs, the only command that follows, so the
        // dialog it gets is the file dialog and the cast holds.
        auto& files = static_cast<QFileDialog&>(dialog);
        startedIn = files.directory().absolutePath().toStdString();
        files.selectNameFilter(files.nameFilters()[0]);
        files.selectFile(QString::fromStdString(copy));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(form->logWindow()->saveAs());
    EXPECT_EQ(startedIn, c.project().reportsFolder());
    EXPECT_EQ(form->logWindow()->windowTitle(), QStringLiteral("Log"));
    // The log still contains the end of the earlier runs, so finding this sentence in the copy
    // shows that the log's text was really written to the chosen file.
    EXPECT_NE(TestSupport::bytesOf(copy).find("Processing finished."), std::string::npos);
}

// A recent project whose folder moved away is said and taken off the list.
TEST(MainForm, ARecentProjectThatMovedIsSaidAndRemoved)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    const MarvolenProject first = MainTest::writeProject(iso.folder.path("one"), "First");
    const MarvolenProject second = MainTest::writeProject(iso.folder.path("two"), "Second");
    auto form = startedMainForm();
    ASSERT_TRUE(form->controller()->openProject(first.project_file_path));
    ASSERT_TRUE(form->controller()->openProject(second.project_file_path));
    form->updateStatus();
    // Both projects have been opened, but Second is the current one and is left out of the menu,
    // so First is the only entry.
    ASSERT_EQ(actionCaptions(form->MainMenuProjectRecent), QStringList{QString::fromStdString(first.project_file_path)});
    // Moves the folder away after the menu was filled. The entry therefore still points to the old
    // path when it is triggered.
    std::filesystem::rename(iso.folder.path("one"), iso.folder.path("one-moved"));
    form->MainMenuProjectRecent->actions().front()->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|The project file \"" + first.project_file_path +
                                     "\" was not found and was removed from the recent list.");
    EXPECT_EQ(form->controller()->project().name(), "Second");
    EXPECT_TRUE(form->MainMenuProjectRecent->actions().isEmpty());
    // The stored list still holds Second, while the menu is empty because it does not offer the
    // open project. The list and the menu entries are thus two different things.
    EXPECT_EQ(form->recentMenu()->files(), std::vector<std::string>{second.project_file_path});
}

// Project > Recent fills as projects are opened and made, in the same
// session: the example, then two new projects.
TEST(MainForm, RecentProjectsFillInTheSameSession)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    Isolation iso;
    Messages messages;
    const MarvolenProject first = MainTest::writeProject(iso.folder.path("projects"), "First");
    auto form = startedMainForm();
    // With no recent project the submenu is disabled, which gives the later checks a change to
    // observe.
    ASSERT_FALSE(form->MainMenuProjectRecent->menuAction()->isEnabled());
    ASSERT_TRUE(form->controller()->openProject(first.project_file_path));
    form->updateStatus();
    // The open project itself is not offered.
    EXPECT_TRUE(form->MainMenuProjectRecent->actions().isEmpty());

    MainTest::Dialogs dialogs;
    std::string name;
    dialogs.handle = [&](QDialog& dialog) {
        const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
        if (edits.size() < 2)
            return int(QDialog::Rejected);
        edits[0]->setText(QString::fromStdString(name));
        // The folder is set after the name, so the name's influence on the proposed folder is
        // overridden and both new projects land directly in "made".
        edits[1]->setText(QString::fromStdString(iso.folder.path("made")));
        return int(QDialog::Accepted);
    };
    // Holds what the menu should offer next, latest first. It starts with First, which is open now
    // and is offered as soon as another project takes its place.
    QStringList expected{QString::fromStdString(first.project_file_path)};
    for (const char* made : {"Second", "Third"}) {
        name = made;
        form->MainMenuProjectNew->trigger();
        ASSERT_EQ(form->controller()->project().name(), made);
        EXPECT_TRUE(form->MainMenuProjectRecent->menuAction()->isEnabled()) << made;
        EXPECT_TRUE(form->MainMenuProjectRecent->isEnabled()) << made;
        EXPECT_EQ(actionCaptions(form->MainMenuProjectRecent), expected) << made;
        // The project just made is open and so not yet in the menu; it is added only for the next
        // round. When Third is made, the menu therefore shows Second, then First.
        expected.prepend(QString::fromStdString(iso.folder.path("made") + "/" + made + ".mvprj"));
    }
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

}  // namespace
