// The controller's preplot run with the real job, and multi-user projects
// shared by two controllers through one multi-user database.

#include "MainTestSupport.h"

#include "db/SQLite.h"
#include "foundation/FileUtils.h"
#include "obn/OBNModuleData.h"
#include "foundation/ThreadedProcessThread.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "shellservices/UserManager.h"
#include "project/MarvolenProjectChecker.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using MainTest::ControllerRig;
using MainTest::Isolation;
using MainTest::Messages;
using MainTest::ScopedOutputFactory;
using MainTest::waitForRunEnd;

std::size_t indexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

class ControllerRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
        project = MainTest::writeProject(iso->folder.path("projects"), "Run");
        rig = std::make_unique<ControllerRig>();
        ASSERT_TRUE(rig->controller->openProject(project.project_file_path));
    }
    Gui::MainFormController& c() { return *rig->controller; }

    std::unique_ptr<Isolation> iso;
    MarvolenProject project;
    Messages messages;
    ScopedOutputFactory output;
    std::unique_ptr<ControllerRig> rig;
    Domain::MultiCRSSelectionEPSGParms noSecondCRS;
};

TEST_F(ControllerRunTest, RunByTheUserWritesOutputAndTheRunDate)
{
    c().runPreplot(noSecondCRS, false);
    // The end comes through the event loop, so the view hears of the start
    // first.
    ASSERT_EQ(rig->view.calls.back(), "processStarted");
    EXPECT_TRUE(c().isRunning());
    EXPECT_TRUE(c().stateFlags().processing);
    EXPECT_TRUE(c().lastRunWritesOutput());
    ASSERT_TRUE(waitForRunEnd(c()));
    EXPECT_EQ(rig->view.calls.back(), "processFinished");
    EXPECT_FALSE(c().stateFlags().processing);
    EXPECT_EQ(c().runningThread(), nullptr);

    const std::vector<std::string> lines = rig->log.lines();
    const std::size_t launching = indexOf(lines, "Launching preplot process for project: Run");
    const std::size_t launched = indexOf(lines, "Preplot process launched.");
    const std::size_t finished = indexOf(lines, "Processing finished.");
    ASSERT_LT(finished + 1, lines.size());
    EXPECT_EQ(lines[launching - 1], "");
    EXPECT_LT(launching, launched);
    EXPECT_LT(launched, finished);
    EXPECT_EQ(lines[finished + 1], "");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();

    EXPECT_TRUE(fs::exists(project.outputPathPattern() + ".txt"));
    EXPECT_GT(c().project().preplot_last_run_date, 0.0);
    MarvolenProject stored;
    MarvolenProjectManager().open(project.project_file_path, stored);
    EXPECT_EQ(stored.preplot_last_run_date, c().project().preplot_last_run_date);
    EXPECT_TRUE(c().isUpToDate());
    // The lines were stored and the plot reloads them from there.
    c().model()->loadPreplotLines(false);
    EXPECT_GT(c().model()->sailLines.size(), 50u);

    // A second run after a finished one starts afresh.
    c().runPreplot(noSecondCRS, false);
    EXPECT_TRUE(c().isRunning());
    ASSERT_TRUE(waitForRunEnd(c()));
}

TEST_F(ControllerRunTest, ARunWithoutLinesWarnsAndSavesNoRunDate)
{
    // An exclusion zone round the whole perimeter.
    const std::string platform = (fs::path(project.project_file_path).parent_path() / "platform.csv").string();
    std::ofstream(platform, std::ios::trunc) << "499000,5999000\n505000,5999000\n505000,6007000\n499000,6007000\n";
    c().model()->readExclusionPolygonFile(platform);
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(waitForRunEnd(c()));
    EXPECT_TRUE(rig->log.contains("No preplot line was computed: the stored preplot and the output files were left "
                                  "as they were. Check the survey perimeter, the line file and the geometry."));
    // No line is a failure: the error box sends the user to the log; the
    // view hears only that the run ended, and the log window stays where
    // the user put it.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), "Error|Processing failed or has warnings, check log.");
    const std::vector<std::string>& calls = rig->view.calls;
    const auto started = std::find(calls.begin(), calls.end(), "processStarted");
    ASSERT_NE(started, calls.end());
    EXPECT_EQ(std::vector<std::string>(started + 1, calls.end()), std::vector<std::string>{"processFinished"});
    EXPECT_FALSE(fs::exists(project.outputPathPattern() + ".txt"));
    EXPECT_EQ(c().project().preplot_last_run_date, 0.0);
    EXPECT_FALSE(c().isUpToDate());
}

// A run whose files were written with warnings (a Px11 header with blank
// mandatory fields, say): the closing line and an empty line, then the
// warnings; the box asks to check the log, and the run date is saved.
TEST_F(ControllerRunTest, ARunWithWarningsLogsThemAfterTheClosingLine)
{
    class WarningOutput : public Domain::PreplotOutputFiles {
    public:
        void writeAll() override { addWarning("survey_V1.P111: mandatory header fields are blank (Client)"); }
    };
    Domain::PreplotOutputFiles::setFactory(
        [](Domain::PreplotData&, Logger*) { return std::make_unique<WarningOutput>(); });
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(waitForRunEnd(c()));
    const std::vector<std::string> lines = rig->log.lines();
    const std::size_t finished = indexOf(lines, "Processing finished.");
    ASSERT_LT(finished + 2, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[finished + 1], "");
    EXPECT_NE(lines[finished + 2].find("mandatory header fields are blank (Client)"), std::string::npos)
        << lines[finished + 2];
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), "Warning|Processing finished with warnings.\n\nsurvey_V1.P111: mandatory header "
                                     "fields are blank (Client)");
    EXPECT_GT(c().project().preplot_last_run_date, 0.0);
}

// A run that fails in the project CRS (a database that refuses the shots)
// tells its error once, after the closing line and an empty line, and does
// not try the secondary CRS.
TEST_F(ControllerRunTest, AFailedRunTellsItsErrorOnceAfterTheClosingLine)
{
    MarvolenProject& p = c().project();
    p.geodetic.second_crs_active = true;
    p.geodetic.selected_crs_code_2 = 32632;
    p.geodetic.crs_id_1 = "UTM31";
    p.geodetic.crs_id_2 = "UTM32";
    p.output.crs_id_in_file_name = true;
    {
        DB::SQLite db(c().model()->databasePath(), DB::SQLite::ReadWrite);
        db.executeStatement("create trigger no_shots before insert on preplot_point "
                            "begin select raise(abort, 'refused'); end;");
    }
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(waitForRunEnd(c()));

    const std::string error = "Unable to write shots to database, computed shots will not be saved.";
    const std::vector<std::string> lines = rig->log.lines();
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    const auto holding = [&](const std::string& part) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(holding(error), 1) << text;
    EXPECT_EQ(holding("secondary CRS"), 0) << text;
    const std::size_t finished = indexOf(lines, "Processing finished.");
    ASSERT_LT(finished + 2, lines.size()) << text;
    EXPECT_EQ(lines[finished + 1], "");
    EXPECT_NE(lines[finished + 2].find(error), std::string::npos) << text;
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), "Error|Processing failed or has warnings, check log.");
    EXPECT_EQ(c().project().preplot_last_run_date, 0.0);
}

// A value the run cannot compute with (a manual sail-line separation of 0)
// is refused before the run starts: its error in a box, no run.
TEST_F(ControllerRunTest, ARefusedRunShowsItsErrorAndStartsNoRun)
{
    MarvolenProject& p = c().project();
    p.geometry.sail_line_separation_mode = 1;
    p.geometry.sail_line_separation = 0.0;
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    EXPECT_TRUE(rig->log.contains("Preplot process terminated."));
    EXPECT_FALSE(rig->log.contains("Processing finished."));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), "Error|sail line separation must be a positive value\n\n");
    EXPECT_EQ(c().project().preplot_last_run_date, 0.0);
}

// A survey perimeter corner that does not read: the run from the main
// window is refused before it starts, as the run tool's is, with the file,
// the line and the value in the box, though the perimeter in use came from
// the database; the gpf and the database keep every byte.
TEST_F(ControllerRunTest, APerimeterCornerThatDoesNotReadRefusesTheRun)
{
    const std::string perimeter = c().project().geometry.polyfile_parms.DataFilePath;
    const std::string gpf = c().project().gpfPath();
    const std::string db = c().project().databasePath();
    std::ofstream(perimeter, std::ios::trunc) << "500000,6000000\n504000,6000000\n504000,\n500000,6006000\n";
    const std::string before = TestSupport::bytesOf(gpf) + TestSupport::bytesOf(db);
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    EXPECT_TRUE(rig->log.contains("Preplot process terminated."));
    EXPECT_FALSE(rig->log.contains("Processing finished."));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(),
              "Error|Error reading file \"" + perimeter + "\" at line 3: \"\" is not a number.\n\n");
    EXPECT_TRUE(TestSupport::bytesOf(gpf) + TestSupport::bytesOf(db) == before) << "nothing written";
    EXPECT_EQ(c().project().preplot_last_run_date, 0.0);
}

// A run refused for a damaged project file (a table the database lacks, a
// row of the gpf that does not read) shows why in a box, starts no run and
// leaves the gpf, the database and the project file byte for byte.
TEST_F(ControllerRunTest, ARunRefusedForADamagedFileShowsWhyAndLeavesTheFiles)
{
    const std::string gpf = c().project().gpfPath();
    const std::string db = c().project().databasePath();
    const std::string file = c().project().project_file_path;
    ASSERT_TRUE(fs::exists(db));
    struct Case {
        const char* name;
        std::string path;
        const char* damage;  // SQL, and the SQL that mends it
        const char* mend;
        std::string shown;
    };
    const Case cases[] = {
        {"database without a table", db, "drop table preplot_polygon_node;",
         "create table preplot_polygon_node (preplot_polygon_id integer, idx integer, E real, N real, I real, J real);",
         "The project database \"" + db +
             "\" is damaged: the table preplot_polygon_node is missing. Nothing was written to it."},
        {"gpf CRS of month 13", gpf,
         "update epsg_coordinatereferencesystem set revision_date = '2020-13-45' where coord_ref_sys_code = 32631;",
         "update epsg_coordinatereferencesystem set revision_date = '2020-01-01' where coord_ref_sys_code = 32631;",
         "Error reading EPSG database \"" + gpf +
             "\", table epsg_coordinatereferencesystem, code 32631: revision_date \"2020-13-45\" is not a date."},
        // The bin grid's operation method, read where the run sets up the
        // bin grid.
        {"gpf bin grid method of no day", gpf,
         "update epsg_coordoperationmethod set revision_date = '2021-02-30' where coord_op_method_code = 9666;",
         "update epsg_coordoperationmethod set revision_date = '2020-01-01' where coord_op_method_code = 9666;",
         "Error reading EPSG database \"" + gpf +
             "\", table epsg_coordoperationmethod, code 9666: revision_date \"2021-02-30\" is not a date."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DB::SQLite(k.path, DB::SQLite::ReadWrite).executeScript(k.damage);
        const std::string before = TestSupport::bytesOf(gpf) + TestSupport::bytesOf(db) + TestSupport::bytesOf(file);
        messages.shown.clear();
        // Not saved first: a save opens the database, which makes a missing
        // table anew.
        messages.answers = {Gui::MessageAnswer::No};
        c().runPreplot(noSecondCRS, false);
        EXPECT_FALSE(c().isRunning());
        EXPECT_TRUE(rig->log.contains("Preplot process terminated."));
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back(), "Error|" + k.shown + "\n\n");
        EXPECT_TRUE(TestSupport::bytesOf(gpf) + TestSupport::bytesOf(db) + TestSupport::bytesOf(file) == before)
            << "nothing written";
        DB::SQLite(k.path, DB::SQLite::ReadWrite).executeScript(k.mend);
    }
}

// A survey CRS whose projection method the program does not run: the box
// names the method and its code, not the bin grid it leaves unmade, and
// no run starts.
TEST_F(ControllerRunTest, AnUnsupportedProjectionIsNamedWhenTheRunIsRefused)
{
    using namespace Domain::EPSG;
    MarvolenProject krovak = MainTest::writeProject(iso->folder.path("krovak"), "Krovak");
    {
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(MainTest::referenceFolder()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(krovak.gpfPath(), "", false);
        ASSERT_EQ(Importer(reference.get(), gpf.get()).importEntity(5514, EntityType::CRS), 5514);
    }
    krovak.geodetic.selected_crs_code = 5514;
    ASSERT_TRUE(MarvolenProjectManager().save(krovak));
    c().openProject(krovak.project_file_path);
    messages.shown.clear();
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown.back().find("Geodetic: Survey projection not found: CRS 5514 S-JTSK / Krovak East North "
                                         "uses the projection method Krovak (North Orientated) (EPSG method code "
                                         "1041), which is not supported"),
              std::string::npos)
        << messages.shown.back();
    EXPECT_EQ(messages.shown.back().find("bin grid"), std::string::npos) << messages.shown.back();
}

// A run estimated above the settings' limits asks the planner first: No
// starts nothing, Yes runs it.
TEST_F(ControllerRunTest, ARunAboveTheLimitsAsksBeforeItStarts)
{
    const auto logged = [&](const std::string& start) {
        const std::vector<std::string> lines = rig->log.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    c().settings().MaxRunShotPoints = 10;
    messages.answers = {Gui::MessageAnswer::No};
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Warning|SP distance interval 25 would give about ", 0), 0u) << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("more than the limits of 10 shot points and 20 GB of files"), std::string::npos)
        << messages.shown[0];
    EXPECT_NE(messages.shown[0].find("Run it all the same?"), std::string::npos);
    EXPECT_TRUE(logged("Preplot process not started: SP distance interval 25 would give about "));
    EXPECT_FALSE(logged("Launching preplot process"));

    messages.answers = {Gui::MessageAnswer::Yes};
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(waitForRunEnd(c()));
    EXPECT_TRUE(logged("Running above the limits, as asked: about "));
    EXPECT_TRUE(rig->log.contains("Processing finished."));
    EXPECT_GT(c().project().preplot_last_run_date, 0.0);
}

TEST_F(ControllerRunTest, AutomaticRunWritesNoFilesAndNoRunDate)
{
    c().project().parms_changed_date = 1000.0;
    c().runPreplot(noSecondCRS, true);
    EXPECT_FALSE(c().lastRunWritesOutput());
    ASSERT_TRUE(waitForRunEnd(c()));
    EXPECT_TRUE(rig->log.contains("Processing finished."));
    EXPECT_FALSE(fs::exists(project.outputPathPattern() + ".txt"));
    EXPECT_EQ(c().project().preplot_last_run_date, 0.0);
    EXPECT_FALSE(c().isUpToDate());
    // Equal dates are not up to date either.
    c().project().preplot_last_run_date = c().project().parms_changed_date;
    EXPECT_FALSE(c().isUpToDate());
}

// An automatic run after a setup change starts from the working lines, as a
// run of the saved project does, not from the cut and numbered lines that
// the plot shows after a run: the piece 1001B of a line through the
// platform keeps its shot numbers.
TEST_F(ControllerRunTest, AnAutomaticRunStartsFromTheWorkingLines)
{
    const std::string folder = iso->folder.path("lines");
    MarvolenProject lines = MainTest::writeProject(folder, "Lines");
    lines.general.survey_type = 1;
    Domain::ExdatParms& file = lines.geometry.linefile_parms;
    file.Type = 2;
    file.Format = "nxy";
    file.Delimited = true;
    file.DataFilePath = folder + "/lines.csv";
    std::ofstream(file.DataFilePath) << "1001,502000,6000000\n1001,502000,6006010\n";
    ASSERT_TRUE(MarvolenProjectManager().save(lines));
    ASSERT_TRUE(c().openProject(lines.project_file_path));
    // Name, first and last shot of every line with shots.
    const auto shotLines = [&] {
        DB::SQLite db(lines.databasePath(), DB::SQLite::ReadOnly);
        std::vector<std::string> out;
        std::unique_ptr<DB::SQLiteResult> row =
            db.query("select l.name, min(p.num), max(p.num) from preplot_line l join preplot_point p "
                     "on p.preplot_line_id = l.id group by l.id order by l.name");
        if (row)
            do
                out.push_back(row->columnText(0) + " " + row->columnText(1) + "-" + row->columnText(2));
            while (row->next());
        return out;
    };
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(waitForRunEnd(c()));
    const std::vector<std::string> first = shotLines();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].rfind("1001B ", 0), 0u) << first[1];
    c().model()->loadPreplotLines(false);  // as the plot does after a run
    c().runPreplot(noSecondCRS, true);
    ASSERT_TRUE(waitForRunEnd(c()));
    EXPECT_EQ(shotLines(), first);
}

TEST_F(ControllerRunTest, CheckerErrorsAreLoggedOnAutorunAndBoxedOnARunByTheUser)
{
    MarvolenProject& p = c().project();
    p.shot_points.interval = -12.5;
    p.shot_points.inc = 0.0;
    p.shot_points.instrument_code_src = ' ';
    class Check : public App::ProjectCheckModel {
    public:
        explicit Check(const Domain::CommonModuleData& m) : m_(m) {}
        const MarvolenProject& project() const override { return m_.project; }
        bool hasBinGridCRS() const override { return m_.binGridCRS != nullptr; }
        bool hasBinGridTransformation() const override { return m_.binGridOperation != nullptr; }

    private:
        const Domain::CommonModuleData& m_;
    };
    App::MarvolenProjectChecker checker;
    checker.check(Check(*c().model()));
    ASSERT_GE(checker.errors().size(), 2u);

    const std::size_t before = rig->log.lines().size();
    c().runPreplot(noSecondCRS, true);
    EXPECT_FALSE(c().isRunning());
    std::vector<std::string> expected = {"", "Project setup incomplete, autorun will not continue:"};
    for (const std::string& e : checker.errors())
        expected.push_back("    " + e);
    expected.push_back("");
    const std::vector<std::string> lines = rig->log.lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), expected);
    EXPECT_TRUE(messages.shown.empty());

    // The edits are asked about first (No keeps them unsaved).
    messages.answers = {Gui::MessageAnswer::No};
    c().runPreplot(noSecondCRS, false);
    EXPECT_FALSE(c().isRunning());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], "Warning|The project has been edited, do you wish to save it now?");
    EXPECT_EQ(messages.shown[1], "Error|" + checker.errorsText());
}

TEST_F(ControllerRunTest, AbortAnsweredYesEndsTheRunNoLeavesIt)
{
    c().runPreplot(noSecondCRS, false);
    messages.answers = {Gui::MessageAnswer::No};
    c().abortRun();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Warning|ABORT PROCESS?"}));
    EXPECT_TRUE(c().isRunning());
    EXPECT_FALSE(rig->log.contains("Processing aborted by user."));

    messages.answers = {Gui::MessageAnswer::Yes};
    c().abortRun();
    ASSERT_TRUE(waitForRunEnd(c()));
    const std::vector<std::string> lines = rig->log.lines();
    const std::size_t aborted = indexOf(lines, "Processing aborted by user.");
    const std::size_t finished = indexOf(lines, "Processing finished.");
    ASSERT_LT(finished + 2, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_LT(aborted, finished);
    EXPECT_EQ(lines[finished + 1], "");
    EXPECT_EQ(lines[finished + 2].rfind("The run was cancelled", 0), 0u) << lines[finished + 2];
    // A cancel is said as one, with what it left, in a warning box.
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().rfind("Warning|Processing was cancelled.\n\nThe run was cancelled", 0), 0u)
        << messages.shown.back();
    EXPECT_EQ(rig->view.calls.back(), "processFinished") << ::testing::PrintToString(rig->view.calls);
    // No run date for an aborted run.
    EXPECT_FALSE(c().isUpToDate());
}

TEST_F(ControllerRunTest, DestroyingTheControllerDuringARunCancelsAndWaits)
{
    c().runPreplot(noSecondCRS, false);
    ASSERT_TRUE(c().isRunning());
    rig.reset();
    // The settings were written and the project recorded.
    EXPECT_EQ(iso->stored().CurrentProject, project.project_file_path);
}

// Two users on one multi-user database ---------------------------------------------

std::string sha256Of(const std::string& path)
{
    const std::string bytes = TestSupport::bytesOf(path);
    return QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<int>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

class SharedProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>([](MarvolenSettings& s) { s.MultiuserMode = true; });
        Domain::UserManager users(iso->folder.path("multiuser"));
        users.addUser(Domain::User("alice"));
        users.addUser(Domain::User("bob"));
    }
    std::unique_ptr<ControllerRig> rigFor(const std::string& user)
    {
        auto rig = std::make_unique<ControllerRig>();
        rig->controller->settings().CurrentUser = user;
        rig->controller->startUp({});
        return rig;
    }

    std::unique_ptr<Isolation> iso;
    Messages messages;
};

TEST_F(SharedProjectTest, SecondUserOpensReadOnlyAndTheLockMovesWithTheUser)
{
    const MarvolenProject p = MainTest::writeProject(iso->folder.path("projects"), "Shared", true);
    auto alice = rigFor("alice");
    ASSERT_TRUE(alice->controller->openProject(p.project_file_path));
    EXPECT_EQ(alice->controller->projectState().state(), App::ProjectStateManager::MultiuserReadWrite);
    EXPECT_TRUE(alice->log.contains("Locked file for project: Shared, user: alice"));
    EXPECT_TRUE(alice->log.contains("Project edit mode set to read/write."));

    auto bob = rigFor("bob");
    ASSERT_TRUE(bob->controller->openProject(p.project_file_path));
    EXPECT_EQ(bob->controller->projectState().state(), App::ProjectStateManager::MultiuserReadOnly);
    EXPECT_TRUE(bob->log.contains("File is already locked for project: Shared, by user: alice"));
    EXPECT_TRUE(bob->log.contains("Project edit mode set to read only."));
    EXPECT_TRUE(messages.contains("Warning|File is already locked by user: \"alice\""));
    EXPECT_TRUE(bob->controller->model()->usesWorkingCopy());
    EXPECT_FALSE(bob->controller->stateFlags().notReadOnly);
    messages.shown.clear();
    EXPECT_FALSE(bob->controller->saveProject());
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Warning|Multiuser project cannot be saved when in read only mode."}));
    // Read-only: nothing to ask on closing.
    bob->controller->project().shot_points.interval = 50.0;
    messages.shown.clear();
    EXPECT_TRUE(bob->controller->queryCloseProject(true));
    EXPECT_TRUE(messages.shown.empty());

    // Alice becomes carol: the lock moves to her in one step.
    Domain::UserManager users(iso->folder.path("multiuser"));
    users.addUser(Domain::User("carol"));
    MainTest::Dialogs dialogs;
    dialogs.handle = [](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>();
        box->setCurrentIndex(box->findText(QStringLiteral("carol")));
        return int(QDialog::Accepted);
    };
    alice->controller->changeUser();
    EXPECT_EQ(alice->controller->settings().CurrentUser, "carol");
    std::string owner;
    ASSERT_TRUE(users.lockOwner(p.project_file_path, owner));
    EXPECT_EQ(owner, "carol");
    EXPECT_TRUE(alice->log.contains("Unlocked file for project: Shared, user: alice"));
    EXPECT_TRUE(alice->log.contains("Locked file for project: Shared, user: carol"));

    // Bob changing his own name leaves carol's lock alone.
    dialogs.handle = [](QDialog& dialog) {
        auto* box = dialog.findChild<QComboBox*>();
        box->setCurrentIndex(box->findText(QStringLiteral("alice")));
        return int(QDialog::Accepted);
    };
    bob->controller->changeUser();
    ASSERT_TRUE(users.lockOwner(p.project_file_path, owner));
    EXPECT_EQ(owner, "carol");

    // Carol closes: the lock goes, and bob can take it from the switch.
    alice.reset();
    EXPECT_FALSE(users.lockOwner(p.project_file_path, owner));
    bob->controller->settings().CurrentUser = "bob";
    messages.answers = {Gui::MessageAnswer::Yes};  // discard the read-only edit
    ASSERT_TRUE(bob->controller->setEditMode(1, true));
    EXPECT_EQ(bob->controller->projectState().state(), App::ProjectStateManager::MultiuserReadWrite);
    EXPECT_FALSE(bob->controller->model()->usesWorkingCopy());
    // The read-only edit was discarded with the reload.
    EXPECT_EQ(bob->controller->project().shot_points.interval, 25.0);
    // Renewing the own lock logs both lines and keeps it.
    ASSERT_TRUE(bob->controller->setEditMode(1, false));
    EXPECT_TRUE(bob->log.contains("Unlocked file for project: Shared, user: bob"));
    ASSERT_TRUE(users.lockOwner(p.project_file_path, owner));
    EXPECT_EQ(owner, "bob");
}

TEST_F(SharedProjectTest, ReadOnlyWorkLeavesTheSharedFilesByteIdentical)
{
    const MarvolenProject p = MainTest::writeProject(iso->folder.path("projects"), "Nodes", true, 2);
    ScopedOutputFactory output;
    auto alice = rigFor("alice");
    ASSERT_TRUE(alice->controller->openProject(p.project_file_path));
    ASSERT_TRUE(alice->controller->projectState().editMode());
    ASSERT_FALSE(alice->controller->model()->obnData->workingNodes.empty());
    const std::string database = sha256Of(p.databasePath());
    const std::string gpf = sha256Of(p.gpfPath());
    const std::string projectFile = sha256Of(p.project_file_path);

    auto bob = rigFor("bob");
    ASSERT_TRUE(bob->controller->openProject(p.project_file_path));
    ASSERT_EQ(bob->controller->projectState().state(), App::ProjectStateManager::MultiuserReadOnly);
    Domain::MultiCRSSelectionEPSGParms none;
    bob->controller->runPreplot(none, false);
    ASSERT_TRUE(bob->controller->isRunning()) << (messages.shown.empty() ? "" : messages.shown.back());
    EXPECT_FALSE(bob->controller->lastRunWritesOutput());
    ASSERT_TRUE(waitForRunEnd(*bob->controller));
    EXPECT_TRUE(bob->log.contains("Processing finished."));
    bob->controller->runPreplot(none, true);
    ASSERT_TRUE(waitForRunEnd(*bob->controller));
    Domain::CommonModuleData& model = *bob->controller->model();
    EXPECT_TRUE(model.addPointOfInterest(501500.0, 6001500.0, 100.0));
    Domain::PlotBookmark mark;
    mark.name = "north";
    mark.view = App::MapExtent(500000.0, 504000.0, 6003000.0, 6006000.0);
    model.savePlotBookmarks({mark});
    EXPECT_EQ(model.loadPlotBookmarks().size(), 1u);
    model.loadPreplotLines(false);
    EXPECT_FALSE(model.sailLines.empty());
    MainTest::Dialogs dialogs;
    bob->controller->projectChanged(2);
    EXPECT_EQ(dialogs.count, 1);  // the read-only parameter warning

    EXPECT_EQ(sha256Of(p.databasePath()), database);
    EXPECT_EQ(sha256Of(p.gpfPath()), gpf);
    EXPECT_FALSE(fs::exists(p.outputPathPattern() + ".txt"));
    bob.reset();
    EXPECT_EQ(sha256Of(p.databasePath()), database);
    EXPECT_EQ(sha256Of(p.gpfPath()), gpf);
    EXPECT_EQ(sha256Of(p.project_file_path), projectFile);
}

}  // namespace
