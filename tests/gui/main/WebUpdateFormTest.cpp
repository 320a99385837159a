// The update check and the update dialog: the check off the user-interface
// thread, its place at start-up, and the dialog's download with progress,
// Cancel, failures and the verified installer. Downloads run through a
// function of the test on the dialog's own thread (the real download is
// tested against a local HTTPS server in services/net/).

#include "MainTestSupport.h"

#include "foundation/AppInfo.h"
#include "foundation/DocumentOpener.h"
#include "foundation/IniSettings.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/main/WebUpdateForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using MainTest::Dialogs;
using MainTest::Messages;
using Strings = std::vector<std::string>;
using Outcome = App::UpdateDownloadResult::Outcome;
using namespace std::chrono_literals;

using GuiTest::waitUntil;

// Waits on a worker thread, without the event loop.
bool waitFor(const std::atomic<bool>& flag, std::chrono::milliseconds limit = 5s)
{
    // The steady clock keeps the limit unaffected by changes of the system time.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    // Reads the flag once more, so one set during the last sleep still counts; false means that
    // the time ran out.
    return flag;
}

// Takes the place of the real document opener, so nothing is launched. It notes each target and
// reports success, ignoring the second argument.
class RecordingOpener : public Utils::DocumentOpener {
public:
    bool open(const std::string& target, const std::string&) override
    {
        opened.push_back(target);
        return true;
    }
    Strings opened;
};

// Installs the recording opener for the life of a test. The opener is shared, so the test can read
// its list while it is installed; the destructor clears the setting instead of bringing back an
// earlier opener.
struct ScopedOpener {
    ScopedOpener() : opener(std::make_shared<RecordingOpener>()) { Utils::setDocumentOpener(opener); }
    ~ScopedOpener() { Utils::setDocumentOpener(nullptr); }
    std::shared_ptr<RecordingOpener> opener;
};

// Swaps the function that update checks run through and puts the former one back at the end of the
// scope, so such scopes can be nested.
struct ScopedCheckRunner {
    explicit ScopedCheckRunner(Gui::UpdateCheckRunner runner) { previous = Gui::setUpdateCheckRunner(std::move(runner)); }
    ~ScopedCheckRunner() { Gui::setUpdateCheckRunner(previous); }
    Gui::UpdateCheckRunner previous;
};

App::UpdateCheckResult newVersionWith(std::vector<App::UpdateFile> files)
{
    App::UpdateCheckResult found;
    found.reachable = true;
    found.newVersion = true;
    found.description.version = "99.5.1";
    found.description.files = std::move(files);
    // The notes run from the new version down to the running one. The dialog is to stop at the
    // running version's heading, so of these four lines it shows "Version: 99.5.1" and "- faster".
    found.whatsNew = {"Version: 99.5.1", "- faster", "Version: " + Utils::versionText(), "- older"};
    return found;
}

App::UpdateFile file(const std::string& name)
{
    // Address, name, size and checksum. The checksum only has the length of a SHA-256 in
    // hexadecimal, 64 characters; the downloads of these tests never compute one.
    return {"https://example.org/" + name, name, 1000, std::string(64, 'a')};
}

// A download on the dialog's thread: every file reported in steps of 100
// of its 1000 bytes, stopping when cancelled; each file written when
// complete. holdAt makes it wait (still asking whether to cancel) at that
// position of the last file until released.
struct FakeDownload {
    // Must be a multiple of 100 from 0 to 1000 to have an effect, as it is compared with the exact
    // position; -1 matches none and lets the download run through.
    std::atomic<int> holdAt{-1};
    // Never reset by the download: once set, later runs pass the hold as well.
    std::atomic<bool> release{false};
    std::atomic<bool> holding{false};
    std::atomic<int> runs{0};
    // A plain string written on the download's thread, so it is to be read only after the download
    // has ended.
    std::string folderSeen;

    Gui::TWebUpdateForm::DownloadFunction function()
    {
        // The function keeps a pointer to this object, which therefore has to outlive the form it
        // is given to; the tests declare it before the form.
        return [this](const std::vector<App::UpdateFile>& files, const std::string& folder,
                      App::UpdateDownloadObserver& observer) {
            ++runs;
            folderSeen = folder;
            App::UpdateDownloadResult result;
            for (const App::UpdateFile& f : files) {
                for (int position = 0; position <= 1000; position += 100) {
                    // Reported before the hold is tested, so a download held at 500 has already
                    // told the dialog about its first half.
                    observer.fileProgress(f.name, position, 1000);
                    // Comparing addresses singles out the last file even if two had the same name.
                    // The wait ends on release or on Cancel, so a held download can still be
                    // stopped.
                    while (&f == &files.back() && position == holdAt && !release && !observer.progressCancel()) {
                        holding = true;
                        std::this_thread::sleep_for(2ms);
                    }
                    // Asked at every step and before the file is written, so a cancelled file
                    // leaves nothing on disk; files completed earlier stay.
                    if (observer.progressCancel()) {
                        result.outcome = Outcome::Cancelled;
                        return result;
                    }
                }
                // The temporary stream closes at the end of the statement, so the file is complete
                // before its path is listed. A stream creates no folders: the target folder has to
                // exist.
                std::ofstream(folder + "/" + f.name) << "verified";
                result.paths.push_back(folder + "/" + f.name);
            }
            // The outcome is left at its initial value, which the dialog takes as success.
            return result;
        };
    }
};

// Records what the dialog shows while it downloads.
struct Shown {
    // Has to be constructed before the update is started, or the first values are missed.
    explicit Shown(Gui::TWebUpdateForm& form)
    {
        // valueChanged comes only when the value differs from the last one, so the list holds
        // changes, not every report.
        QObject::connect(form.ProgressBar, &QProgressBar::valueChanged, [this](int v) { progress.push_back(v); });
        QObject::connect(form.StatusBar, &QStatusBar::messageChanged,
                         [this](const QString& text) { status.push_back(text.toStdString()); });
    }
    std::vector<int> progress;
    Strings status;
};

}  // namespace

TEST(WebUpdateManagerTest, NewVersionAsksAndShowsTheDialog)
{
    Messages messages;
    App::UpdateCheckResult found = newVersionWith({file("marvolen_setup.exe")});
    Gui::WebUpdateManager manager(nullptr, "Marvolen", "https://example.org");
    // The check returns a copy of what found holds at that moment, so the test changes the next
    // answer by changing found between checks.
    manager.setCheckFunction([&](const std::atomic<bool>&) { return found; });
    int finished = 0;
    QObject::connect(&manager, &Gui::WebUpdateManager::checkFinished, [&] { ++finished; });

    std::string shownVersion;
    std::string shownWhatsNew;
    bool updateEnabled = false;
    Dialogs dialogs;
    dialogs.handle = [&](QDialog& dialog) {
        // For any other dialog the cast gives null and the dialog is simply accepted. The texts
        // are copied here, while the dialog is still up.
        if (auto* form = qobject_cast<Gui::TWebUpdateForm*>(&dialog)) {
            shownVersion = form->NewVersion->text().toStdString();
            shownWhatsNew = form->whatsNewText();
            updateEnabled = form->PerformUpdateButton->isEnabled();
        }
        return int(QDialog::Accepted);
    };
    manager.manualCheck();
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    EXPECT_EQ(messages.shown, Strings{"Information|There is a new version available, would you like to see what's new?"});
    // The label shows the first two parts with the second padded to two digits and drops the
    // third: 99.5.1 becomes 99.05.
    EXPECT_EQ(shownVersion, "99.05");
    EXPECT_EQ(shownWhatsNew, "Version: 99.5.1\n- faster");
    EXPECT_TRUE(updateEnabled);

    // Nothing new: said on demand only.
    messages.shown.clear();
    found.newVersion = false;
    manager.manualCheck();
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    EXPECT_EQ(messages.shown, Strings{"Information|There are no updates available at the moment."});
    messages.shown.clear();
    // Frequency 0 with a last check at 0.0 counts as due.
    App::UpdateSchedule schedule{0, 0.0};
    manager.scheduledCheck(schedule);
    // The time is noted as the check is started, not when it ends: no wait stands between the call
    // and this line.
    EXPECT_GT(schedule.lastCheck, 0.0);
    ASSERT_TRUE(waitUntil([&] { return finished == 3; }));
    EXPECT_TRUE(messages.shown.empty());

    // Not due: no check at all.
    int checks = 0;
    // Counts its calls, so the zero below proves that the check function was not entered.
    manager.setCheckFunction([&](const std::atomic<bool>&) {
        ++checks;
        return found;
    });
    App::UpdateSchedule weekly{2, Utils::now() - 1.0};
    manager.scheduledCheck(weekly);
    // Compared without waiting: a check that is not due still reports checkFinished, and does so
    // before scheduledCheck returns. Whoever waits for the signal can go on in either case.
    EXPECT_EQ(finished, 4);
    EXPECT_FALSE(manager.isChecking());
    EXPECT_EQ(checks, 0);
}

TEST(WebUpdateManagerTest, CheckRunsOffTheWindowsThreadAndStopsWithTheManager)
{
    Messages messages;
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> stopped{false};
    const auto uiThread = std::this_thread::get_id();
    // Starts as true, so the expectation below can pass only if the check has really run on
    // another thread.
    std::atomic<bool> onUiThread{true};
    const auto blocking = [&](const std::atomic<bool>& stop) {
        onUiThread = std::this_thread::get_id() == uiThread;
        started = true;
        // Ends on either flag: release is the test letting the check finish, stop is the manager
        // asking it to give up.
        while (!release && !stop)
            std::this_thread::sleep_for(2ms);
        // Tells afterwards which of the two ended the loop.
        stopped = stop.load();
        return App::UpdateCheckResult{};
    };
    {
        Gui::WebUpdateManager manager(nullptr, "Marvolen", "https://example.org");
        manager.setCheckFunction(blocking);
        bool finished = false;
        QObject::connect(&manager, &Gui::WebUpdateManager::checkFinished, [&] { finished = true; });
        manager.manualCheck();
        // The call has returned while the check is still going, and the
        // window's events are served meanwhile.
        ASSERT_TRUE(waitFor(started));
        // The wait before this serves no events, so the check got going without the event loop.
        // The thread was noted before started was set, so the value is settled here.
        EXPECT_FALSE(onUiThread);
        EXPECT_TRUE(manager.isChecking());
        bool timerFired = false;
        // A timer of 0 ms fires only from the event loop, so it shows that the loop turns while
        // the check is blocked.
        QTimer::singleShot(0, [&] { timerFired = true; });
        EXPECT_TRUE(waitUntil([&] { return timerFired; }));
        EXPECT_FALSE(finished);
        // The check now returns a default result, which is reported as nothing new.
        release = true;
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        EXPECT_EQ(messages.shown, Strings{"Information|There are no updates available at the moment."});
        EXPECT_FALSE(stopped);
    }
    // A manager that goes during its check stops it and shows nothing.
    messages.shown.clear();
    // Both flags still stand from the first part: the wait would pass at once, and the check would
    // end without being stopped.
    started = false;
    release = false;
    {
        Gui::WebUpdateManager manager(nullptr, "Marvolen", "https://example.org");
        manager.setCheckFunction(blocking);
        manager.manualCheck();
        ASSERT_TRUE(waitFor(started));
    }
    // Set by the check after its loop and read right after the manager is gone, so the destructor
    // must have waited for the check to end, not merely asked it to.
    EXPECT_TRUE(stopped);
    // Delivers whatever the check may have queued for this thread; no message may come from it.
    QApplication::processEvents();
    EXPECT_TRUE(messages.shown.empty());
    // A busy cursor set for the check must not outlive the manager.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WebUpdateFormTest, DownloadShowsProgressThenOffersTheInstallersFolder)
{
    MainTest::Isolation iso;
    Messages messages;
    // Answers the question after the download, so that the folder is opened.
    messages.answers = {Gui::MessageAnswer::Yes};
    ScopedOpener opener;
    FakeDownload fake;
    fake.holdAt = 500;
    Gui::TWebUpdateForm form(nullptr, "Marvolen");
    // The installer comes last, and the hold applies to the last file. The text file before it
    // would show up in the recorded progress and status if the dialog displayed other files too.
    form.setCheckResult(newVersionWith({file("notes.txt"), file("Marvolen_Setup.exe")}));
    form.setDownloadFunction(fake.function());
    const std::string folder = iso.folder.path("Downloads");
    form.setDownloadFolder(folder);
    // Made here because the download function writes into the folder without creating it.
    fs::create_directories(folder);
    Shown shown(form);
    ASSERT_TRUE(form.PerformUpdateButton->isEnabled());
    EXPECT_FALSE(form.CancelButton->isEnabled());

    form.PerformUpdateButton->click();
    // These states are read right after the click, which returns while the download is still going
    // on.
    EXPECT_FALSE(form.PerformUpdateButton->isEnabled());
    EXPECT_TRUE(form.CancelButton->isEnabled());
    EXPECT_FALSE(form.CloseButton->isEnabled());
    EXPECT_TRUE(form.isUpdating());
    // Held halfway through the installer: the window is served, closing
    // is refused.
    ASSERT_TRUE(waitUntil([&] { return fake.holding && !shown.progress.empty() && shown.progress.back() == 50; }));
    EXPECT_EQ(form.StatusBar->currentMessage().toStdString(), "Downloading file: Marvolen_Setup.exe");
    // Shown before reject(), since isVisible() would be false for a form never shown, whatever
    // reject() did.
    form.show();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    fake.release = true;
    ASSERT_TRUE(waitUntil([&] { return !form.isDownloading(); }));

    EXPECT_EQ(fake.folderSeen, folder);
    // Progress for the installer only, by whole percent.
    ASSERT_GE(shown.progress.size(), 5u);
    // Reports of 100 to 500 of 1000 bytes become 10 to 50 percent. These five values are certain
    // because the download was held until 50 had arrived; of the later ones only the final 100 is
    // checked.
    EXPECT_EQ(std::vector<int>(shown.progress.begin(), shown.progress.begin() + 5),
              (std::vector<int>{10, 20, 30, 40, 50}));
    // Empty texts are allowed because clearing the status bar is reported as a change too.
    for (const std::string& text : shown.status)
        EXPECT_TRUE(text.empty() || text == "Downloading file: Marvolen_Setup.exe") << text;
    EXPECT_EQ(form.ProgressBar->value(), 100);
    EXPECT_TRUE(form.PerformUpdateButton->isEnabled());
    EXPECT_FALSE(form.CancelButton->isEnabled());
    EXPECT_TRUE(form.CloseButton->isEnabled());
    EXPECT_FALSE(form.isUpdating());
    EXPECT_EQ(form.StatusBar->currentMessage(), QString());
    // The verified installer is shown in its folder, never run.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Information|The new version was downloaded and its SHA-256 checksum verified:\n\n" +
                                     folder + "/Marvolen_Setup.exe" +
                                     "\n\nThe installer runs on Windows only and is not started here. Would you "
                                     "like to open the folder that holds it?");
    // The target is the folder, not the installer's path, so the installer itself is never handed
    // to the opener.
    EXPECT_EQ(opener.opener->opened, Strings{folder});

    // Declined: nothing opened.
    messages.shown.clear();
    messages.answers = {Gui::MessageAnswer::No};
    fake.holdAt = -1;
    form.PerformUpdateButton->click();
    ASSERT_TRUE(waitUntil([&] { return !form.isDownloading(); }));
    EXPECT_EQ(messages.shown.size(), 1u);
    // Still the one entry from the first download.
    EXPECT_EQ(opener.opener->opened.size(), 1u);
}

TEST(WebUpdateFormTest, CancelStopsTheDownloadAndASecondUpdateRuns)
{
    MainTest::Isolation iso;
    Messages messages;
    // Used by the second update only; the cancelled one ends without a question.
    messages.answers = {Gui::MessageAnswer::No};
    FakeDownload fake;
    // Below 1000, so Cancel arrives before the file is written.
    fake.holdAt = 300;
    Gui::TWebUpdateForm form(nullptr, "Marvolen");
    form.setCheckResult(newVersionWith({file("marvolen_setup.exe")}));
    form.setDownloadFunction(fake.function());
    form.setDownloadFolder(iso.folder.str());
    form.PerformUpdateButton->click();
    ASSERT_TRUE(waitUntil([&] { return fake.holding.load(); }));
    form.CancelButton->click();
    // isUpdating() drops with the click itself, while isDownloading() can stay true until the
    // download function has returned; the test waits for the latter before it looks at files and
    // buttons.
    EXPECT_FALSE(form.isUpdating());
    ASSERT_TRUE(waitUntil([&] { return !form.isDownloading(); }));
    // Stopped without a message or a file; the dialog is idle again.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(fs::exists(iso.folder.path("marvolen_setup.exe")));
    EXPECT_TRUE(form.PerformUpdateButton->isEnabled());
    EXPECT_FALSE(form.CancelButton->isEnabled());
    EXPECT_TRUE(form.CloseButton->isEnabled());

    // Update again: it is not cancelled by the earlier Cancel.
    fake.holdAt = -1;
    // The download asks about Cancel at every step, so a request left over from before would end
    // this run at position 0 without a file.
    form.PerformUpdateButton->click();
    ASSERT_TRUE(waitUntil([&] { return !form.isDownloading(); }));
    EXPECT_EQ(fake.runs, 2);
    EXPECT_TRUE(fs::exists(iso.folder.path("marvolen_setup.exe")));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(WebUpdateFormTest, FailuresAreShownWithTheirErrorCode)
{
    MainTest::Isolation iso;
    struct Case {
        App::UpdateDownloadResult result;
        std::string shown;
    };
    using Failure = App::UpdateDownloadResult::Failure;
    // Builds a failed result; the checksum mismatch below is an outcome of its own and carries no
    // failure kind or code.
    const auto failed = [](Failure failure, long code, const std::string& text) {
        App::UpdateDownloadResult r;
        r.outcome = Outcome::Failed;
        r.failure = failure;
        r.errorCode = code;
        r.statusText = text;
        return r;
    };
    App::UpdateDownloadResult mismatch;
    mismatch.outcome = Outcome::ChecksumMismatch;
    mismatch.statusText = "The downloaded file does not match its SHA-256 checksum and was deleted: x_setup.exe";
    // For a failed download the dialog adds the code to the text, as in ", error code 404",
    // whatever the kind of failure. A checksum mismatch is shown as its text alone.
    const Case cases[] = {
        {failed(Failure::Refused, 404, "The update server refused the file: x_setup.exe"),
         "Error|The update server refused the file: x_setup.exe, error code 404"},
        {failed(Failure::Unreachable, 60, "Unable to connect to the update server"),
         "Error|Unable to connect to the update server, error code 60"},
        {failed(Failure::Other, 63, "The file is larger than the update description says: x_setup.exe"),
         "Error|The file is larger than the update description says: x_setup.exe, error code 63"},
        {mismatch, "Error|" + mismatch.statusText},
    };
    for (const Case& c : cases) {
        // New for each case, so every list holds that case's message only.
        Messages messages;
        Gui::TWebUpdateForm form(nullptr, "Marvolen");
        form.setCheckResult(newVersionWith({file("x_setup.exe")}));
        form.setDownloadFolder(iso.folder.str());
        // Returns the prepared result without reporting progress or writing a file. It refers to
        // the case by reference, which holds because the form ends with the same turn of the loop.
        form.setDownloadFunction([&](const std::vector<App::UpdateFile>&, const std::string&,
                                     App::UpdateDownloadObserver&) { return c.result; });
        form.PerformUpdateButton->click();
        ASSERT_TRUE(waitUntil([&] { return !form.isDownloading(); }));
        EXPECT_EQ(messages.shown, Strings{c.shown});
        EXPECT_TRUE(form.CloseButton->isEnabled());
        EXPECT_TRUE(form.PerformUpdateButton->isEnabled());
    }
}

TEST(WebUpdateFormTest, NewVersionWithoutSafeFilesSaysWhyUpdateIsOff)
{
    // A new version with an empty file list: there is news to show but nothing to download.
    App::UpdateCheckResult found = newVersionWith({});
    found.description.filesProblem = "The update files are offered only over https.";
    Gui::TWebUpdateForm form(nullptr, "Marvolen");
    form.setCheckResult(found);
    EXPECT_FALSE(form.PerformUpdateButton->isEnabled());
    EXPECT_EQ(form.StatusBar->currentMessage().toStdString(), "The update files are offered only over https.");
    // Called directly, past the disabled button: the method itself must refuse to start without
    // files.
    form.startUpdate();
    EXPECT_FALSE(form.isDownloading());
}

TEST(WebUpdateFormTest, DownloadsGoToTheUsersDownloadFolder)
{
    MainTest::Isolation iso;
    const std::string downloads = iso.folder.path("My Downloads");
    // Written into the isolated configuration folder in the form of an XDG user folder file. The
    // folder name contains a space, so the quotes around it matter.
    std::ofstream(iso.folder.path("config") + "/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << downloads << "\"\n";
    Gui::TWebUpdateForm form(nullptr, "Marvolen");
    EXPECT_EQ(form.downloadFolder(), downloads);
}

TEST(StartUpUpdateCheckTest, ScheduledCheckIsTheFirstStepAndDoesNotHoldUpStartUp)
{
    if (!MainTest::hasReferenceDB())
        GTEST_SKIP() << "no reference EPSG database";
    // Frequency 0 and no earlier check make the check due at start-up.
    MainTest::Isolation iso([&](MarvolenSettings& s) {
        s.updateCheckFrequency = 0;
        s.LastUpdateCheck = 0.0;
    });
    const MarvolenProject alpha = MainTest::writeProject(iso.folder.path("projects"), "Alpha");
    {
        // The site has to be in the settings file before the controller starts, as the check
        // receives it from there.
        App::IniSettings ini(iso.settingsPath(), false);
        ini.writeString("APPLICATION", "UpdateWebSite", "https://updates.example.org");
        ASSERT_TRUE(ini.updateFile());
    }
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::string siteAsked;
    ScopedCheckRunner runner([&](const std::string& site, const std::string& product, const std::atomic<bool>& stop) {
        // Written before started is set, so the test may read it once it has seen that flag.
        siteAsked = site + " " + product;
        started = true;
        // Also ends on stop, so a test that fails before releasing the check does not hang when
        // the controller goes.
        while (!release && !stop)
            std::this_thread::sleep_for(2ms);
        return newVersionWith({});
    });
    Messages messages;
    messages.answers = {Gui::MessageAnswer::No, Gui::MessageAnswer::No};
    bool checkRunningAtQuestion = false;
    // The databases question of step 2 comes when the check has begun.
    Gui::MessagePresenter outer = Gui::setMessagePresenter(
        [&](const std::string& title, const std::string& text, Gui::MessageButtons) {
            // Waits inside the question without serving events, so the check must already have
            // been started by then. If it belonged to a later step, the wait would run out after 5
            // seconds and give false.
            if (text.find("databases folder") != std::string::npos)
                checkRunningAtQuestion = waitFor(started);
            // This presenter replaces the recorder's own, so it has to add to the list itself.
            messages.shown.push_back(title + "|" + text);
            return Gui::MessageAnswer::No;
        });
    {
        MainTest::ControllerRig rig;
        // A folder that does not exist is what brings up the databases question.
        rig.controller->settings().databasesPath = iso.folder.path("no-databases");
        const double before = Utils::now();
        rig.controller->startUp({alpha.project_file_path});
        // Start-up went on to the project while the check is still out.
        EXPECT_TRUE(checkRunningAtQuestion);
        EXPECT_FALSE(release);
        EXPECT_EQ(rig.controller->project().name(), "Alpha");
        // The time of the check is set although its result has not arrived yet.
        EXPECT_GE(rig.controller->settings().LastUpdateCheck, before);
        EXPECT_EQ(siteAsked, "https://updates.example.org Marvolen");
        // Just the databases question so far; the update question can come only after the release.
        ASSERT_EQ(messages.shown.size(), 1u);
        release = true;
        ASSERT_TRUE(waitUntil([&] { return messages.shown.size() == 2; }));
        EXPECT_EQ(messages.shown[1], "Information|There is a new version available, would you like to see what's new?");
    }
    // Put back after the controller is gone, so that no message of its shutdown goes to another
    // presenter.
    Gui::setMessagePresenter(outer);
}
