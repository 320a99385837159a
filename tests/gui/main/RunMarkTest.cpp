// The Run mark and the Run's save question: the mark says "up to date" only
// where the stored preplot and the version's files were both made from the
// project as saved, also after reopening; a run either saves what it runs
// with or leaves the project file alone.

#include "MainTestSupport.h"

#include "db/SQLite.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "commondata/CommonModuleData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using MainTest::ControllerRig;
using MainTest::Isolation;
using MainTest::Messages;
using MainTest::waitForRunEnd;
using Gui::MessageAnswer;

const std::string kEdited = "Warning|The project has been edited, do you wish to save it now?";

// Public: the cases of a table drive it.
class RunMarkTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
        project = MainTest::writeProject(iso->folder.path("projects"), "Mark");
        reopen();
    }
    Gui::MainFormController& c() const { return *rig->controller; }

    // A new controller on the project, as after leaving the program.
    void reopen()
    {
        rig.reset();
        rig = std::make_unique<ControllerRig>();
        ASSERT_TRUE(c().openProject(project.project_file_path));
    }

    // Leaving without saving: the close question answered No.
    void leaveWithoutSaving()
    {
        messages.answers = {MessageAnswer::No};
        ASSERT_TRUE(c().queryCloseProject(true));
        messages.answers.clear();
        reopen();
    }

    void run(bool autorun)
    {
        c().runPreplot(noSecondCRS, autorun);
        ASSERT_TRUE(c().isRunning());
        ASSERT_TRUE(waitForRunEnd(c()));
    }

    // A run of the saved project that leaves it up to date.
    void runToUpToDate()
    {
        run(false);
        ASSERT_TRUE(c().isUpToDate());
    }

    MarvolenProject stored() const
    {
        MarvolenProject p;
        MarvolenProjectManager().open(project.project_file_path, p);
        return p;
    }

    bool toldUnsavedPreplot() const
    {
        return rig->log.contains(Gui::MainFormController::STORED_PREPLOT_UNSAVED) &&
               c().storedPreplotIsOfUnsavedSettings();
    }

    std::unique_ptr<Isolation> iso;
    MarvolenProject project;
    Messages messages;
    MainTest::ScopedOutputFactory output;
    std::unique_ptr<ControllerRig> rig;
    Domain::MultiCRSSelectionEPSGParms noSecondCRS;
};

// Output files that hold the run while it writes, until the test lets go.
class HeldOutput : public Domain::PreplotOutputFiles {
public:
    static inline std::atomic<bool> writing{false};
    static inline std::atomic<bool> release{false};
    void writeAll() override
    {
        writing = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

// Output that fails one file.
class FailingOutput : public Domain::PreplotOutputFiles {
public:
    void writeAll() override { addError("Unable to write file: Mark_V1.P190"); }
};

// A run whose end the test waits for while it writes, cancelled there.
void cancelWhileWriting(Gui::MainFormController& controller, Messages& messages,
                        const Domain::MultiCRSSelectionEPSGParms& selection)
{
    HeldOutput::writing = false;
    HeldOutput::release = false;
    Domain::PreplotOutputFiles::setFactory(
        [](Domain::PreplotData&, Logger*) { return std::make_unique<HeldOutput>(); });
    controller.runPreplot(selection, false);
    ASSERT_TRUE(controller.isRunning());
    QElapsedTimer timer;
    timer.start();
    while (!HeldOutput::writing && timer.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(HeldOutput::writing);
    messages.answers = {MessageAnswer::Yes};
    controller.abortRun();
    HeldOutput::release = true;
    ASSERT_TRUE(waitForRunEnd(controller));
    messages.answers.clear();
}

// Each way a stored preplot that is not the saved project's came about:
// the mark asks for a run, also after reopening, and on reopening the
// stored preplot of unsaved settings is told.
TEST_F(RunMarkTest, AStoredPreplotOfUnsavedSettingsNeedsARunAcrossReopening)
{
    struct Case {
        const char* name;
        std::function<void(RunMarkTest&)> make;
        bool unsavedSettings;  // the stored preplot is of settings not saved
    };
    const std::vector<Case> cases = {
        {"automatic run of an unsaved direction",
         [](RunMarkTest& t) {
             t.c().project().geometry.line_direction = 10.0;
             t.c().projectChanged(7);
             t.run(true);
         },
         true},
        {"user run of an unsaved survey offset, the save question answered No",
         [](RunMarkTest& t) {
             MarvolenProject& p = t.c().project();
             p.survey_offset.apply_to_survey_polygon = true;
             p.survey_offset.apply_to_exclusion_polygon = true;
             p.survey_offset.range = 100.0;
             p.survey_offset.bearing = 90.0;
             t.c().projectChanged(2);
             const std::string before = TestSupport::bytesOf(t.project.project_file_path);
             t.messages.answers = {MessageAnswer::No};
             t.run(false);
             EXPECT_EQ(t.messages.shown.front(), kEdited);
             EXPECT_EQ(TestSupport::bytesOf(t.project.project_file_path), before) << "the run left the file alone";
         },
         true},
        {"run of the saved project with a file that failed",
         [](RunMarkTest& t) {
             Domain::PreplotOutputFiles::setFactory(
                 [](Domain::PreplotData&, Logger*) { return std::make_unique<FailingOutput>(); });
             t.run(false);
         },
         false},
        {"automatic run of a perimeter edited on the plot",
         [](RunMarkTest& t) {
             t.c().model()->surveyPolygon.nodes[2].x += 500.0;
             ASSERT_TRUE(t.c().model()->polygonsChanged());
             t.c().projectChanged(4, Gui::ChangeStep::PlotEdit);
             t.run(true);
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        MainTest::ScopedOutputFactory reportOnly;
        runToUpToDate();
        const MarvolenProject saved = stored();
        k.make(*this);
        EXPECT_FALSE(c().isUpToDate());
        leaveWithoutSaving();
        EXPECT_TRUE(stored() == saved) << "the project file kept its settings";
        EXPECT_FALSE(c().isUpToDate());
        EXPECT_EQ(toldUnsavedPreplot(), k.unsavedSettings);
        // A run of the saved project makes it up to date again.
        Domain::PreplotOutputFiles::setFactory(
            [](Domain::PreplotData& data, Logger*) { return std::make_unique<MainTest::ReportOnlyOutput>(data); });
        runToUpToDate();
        reopen();
        EXPECT_TRUE(c().isUpToDate());
        EXPECT_FALSE(toldUnsavedPreplot());
    }
}

// A run cancelled while it writes its files leaves either the old design
// whole or a new preplot without files: never files marked as written, and
// no date in the project file. Reopened, the mark is up to date only where
// the old design was kept.
TEST_F(RunMarkTest, ACancelledRunNeverCountsItsFilesAsWritten)
{
    runToUpToDate();
    const std::string before = TestSupport::bytesOf(project.project_file_path);
    c().project().shot_points.interval = 20.0;
    c().projectChanged(2);
    const std::string runDigest = MarvolenProjectManager::settingsDigest(c().project());
    messages.answers = {MessageAnswer::No};
    cancelWhileWriting(c(), messages, noSecondCRS);
    EXPECT_FALSE(c().isUpToDate());
    const DB::PreplotRunDigests record = DB::readPreplotRun(project.databasePath(), 1);
    EXPECT_NE(record.files, runDigest);
    EXPECT_EQ(TestSupport::bytesOf(project.project_file_path), before);

    leaveWithoutSaving();
    const std::string savedDigest = MarvolenProjectManager::settingsDigest(c().project());
    EXPECT_EQ(c().isUpToDate(), record.preplot == savedDigest && record.files == savedDigest);
    EXPECT_EQ(toldUnsavedPreplot(), record.preplot == runDigest);

    // The same with the saved settings: the file keeps its run date.
    const TDateTime lastRun = stored().preplot_last_run_date;
    cancelWhileWriting(c(), messages, noSecondCRS);
    EXPECT_EQ(stored().preplot_last_run_date, lastRun);
    const DB::PreplotRunDigests kept = DB::readPreplotRun(project.databasePath(), 1);
    EXPECT_EQ(c().isUpToDate(), kept.files == savedDigest && kept.preplot == savedDigest);
}

// A copy made with Save As keeps the stored preplot as its own (no word of
// unsaved settings), but its files are still to be written.
TEST_F(RunMarkTest, ACopyKeepsThePreplotAndNeedsItsFiles)
{
    runToUpToDate();
    const std::string copy = iso->folder.path("elsewhere") + "/Copy";
    fs::create_directories(iso->folder.path("elsewhere"));
    ASSERT_TRUE(c().saveProjectAs(copy)) << ::testing::PrintToString(messages.shown);
    EXPECT_FALSE(c().storedPreplotIsOfUnsavedSettings());
    EXPECT_FALSE(rig->log.contains(Gui::MainFormController::STORED_PREPLOT_UNSAVED));
    EXPECT_FALSE(c().isUpToDate());
    runToUpToDate();
}

// Warnings about the files' content keep the mark.
TEST_F(RunMarkTest, ARunWithContentWarningsOnlyIsUpToDate)
{
    class WarningOutput : public Domain::PreplotOutputFiles {
    public:
        void writeAll() override { addWarning("Mark_V1.P111: mandatory header fields are blank (Client)"); }
    };
    Domain::PreplotOutputFiles::setFactory(
        [](Domain::PreplotData&, Logger*) { return std::make_unique<WarningOutput>(); });
    run(false);
    EXPECT_TRUE(c().isUpToDate());
    reopen();
    EXPECT_TRUE(c().isUpToDate());
}

// A new version has no stored preplot and no files of its own.
TEST_F(RunMarkTest, ANewVersionNeedsARun)
{
    runToUpToDate();
    c().newVersion();
    ASSERT_EQ(c().project().current_version, 2);
    EXPECT_FALSE(c().isUpToDate());
    reopen();
    EXPECT_FALSE(c().isUpToDate());
    runToUpToDate();
    c().openVersion(1);
    EXPECT_TRUE(c().isUpToDate());
}

// A database of an older program says nothing of what its preplot was made
// from: it needs a run, without a word about unsaved settings.
TEST_F(RunMarkTest, ADatabaseWithoutTheRunRecordNeedsARun)
{
    runToUpToDate();
    rig.reset();
    {
        DB::SQLite db(project.databasePath(), DB::SQLite::ReadWrite);
        db.executeScript("drop table preplot_run; pragma user_version = 24;");
    }
    reopen();
    EXPECT_FALSE(c().isUpToDate());
    EXPECT_FALSE(toldUnsavedPreplot());
    runToUpToDate();
}

// An edit made on the setup tabs is asked about; Yes saves the project as a
// whole before the run, whose date then goes into the file.
TEST_F(RunMarkTest, RunAsksAboutASetupEditAndYesSavesIt)
{
    c().project().shot_points.interval = 12.5;
    c().projectChanged(2);
    messages.answers = {MessageAnswer::Yes};
    run(false);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kEdited});
    EXPECT_TRUE(rig->log.contains("Saved project: Mark"));
    const MarvolenProject file = stored();
    EXPECT_EQ(file.shot_points.interval, 12.5);
    EXPECT_EQ(file.preplot_last_run_date, c().project().preplot_last_run_date);
    EXPECT_TRUE(c().isUpToDate());
    reopen();
    EXPECT_TRUE(c().isUpToDate());
}

// A perimeter edited on the plot is asked about too; Yes saves the project
// file with it, and the run starts from the saved perimeter.
TEST_F(RunMarkTest, RunAsksAboutAPlotEditAndYesSavesTheProject)
{
    runToUpToDate();
    c().model()->surveyPolygon.nodes[2].x += 500.0;
    c().projectChanged(4, Gui::ChangeStep::PlotEdit);
    const double moved = c().model()->surveyPolygon.nodes[2].x;
    messages.answers = {MessageAnswer::Yes};
    run(false);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kEdited});
    EXPECT_TRUE(rig->log.contains("Saved project: Mark"));
    EXPECT_FALSE(c().model()->polygonsChanged());
    EXPECT_EQ(stored().parms_changed_date, c().project().parms_changed_date);
    EXPECT_TRUE(c().isUpToDate());
    reopen();
    EXPECT_EQ(c().model()->surveyPolygon.nodes[2].x, moved);
    EXPECT_TRUE(c().isUpToDate());
}

// No runs with the unsaved values and leaves the file alone; Cancel starts
// nothing.
TEST_F(RunMarkTest, NoRunsTheUnsavedValuesLeavingTheFileAloneAndCancelStartsNothing)
{
    runToUpToDate();
    const std::string before = TestSupport::bytesOf(project.project_file_path);
    c().project().shot_points.interval = 12.5;
    c().projectChanged(2);

    messages.answers = {MessageAnswer::Cancel};
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    EXPECT_EQ(messages.shown, std::vector<std::string>{kEdited});
    EXPECT_EQ(TestSupport::bytesOf(project.project_file_path), before);

    messages.shown.clear();
    messages.answers = {MessageAnswer::No};
    run(false);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kEdited});
    EXPECT_FALSE(rig->log.contains("Saved project: Mark"));
    EXPECT_EQ(TestSupport::bytesOf(project.project_file_path), before);
    EXPECT_TRUE(c().storedPreplotIsOfUnsavedSettings());
    EXPECT_FALSE(c().isUpToDate());

    // Saved afterwards, what was run is the project's: preplot and files.
    ASSERT_TRUE(c().saveProject());
    EXPECT_FALSE(c().storedPreplotIsOfUnsavedSettings());
}

}  // namespace
