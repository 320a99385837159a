// The controller's start-up and project file operations on real project
// files, project databases and settings in temporary folders.

#include "MainTestSupport.h"

#include "db/SQLite.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/ChangeManager.h"
#include "shellservices/UserManager.h"
#include "projectdb/PreplotPolygon.h"
#include "commondata/CommonModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "support/DiskFull.h"
#include "support/NobodyFileAccess.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using MainTest::ControllerRig;
using MainTest::Isolation;
using MainTest::Messages;

// Base of the project tests. Each test gets its own temporary folder and settings, and writes
// changed settings before it builds a ControllerRig, because the controller has already read them
// once it is constructed. The fixture members outlive the locals of a test body, so a rig that
// records its last project on destruction still finds the folder it writes to.
class ControllerProjectTest : public ::testing::Test {
protected:
    // Without the reference database the skip returns at once and leaves iso null. GoogleTest does
    // not run the test body after a skip in SetUp, so the tests use iso without checking it.
    void SetUp() override
    {
        if (!MainTest::hasReferenceDB())
            GTEST_SKIP() << "no reference EPSG database";
        iso = std::make_unique<Isolation>();
        // Only the path is formed here. A test that needs the folder before any project has been
        // written must create it itself, as NewProjectAddsTheExtensionOnce does.
        projects = iso->folder.path("projects");
    }
    // The log lines of opening the project in a new controller.
    static std::vector<std::string> openingLog(const std::string& path, bool timeStamps, bool modelErrorsLeft = false)
    {
        // The view and the log are declared before the controller and so are destroyed after it.
        MainTest::RecordingView view;
        MainTest::MemoryLogger log;
        Gui::MainFormController controller(&view);
        auto logger = std::make_unique<Logger>(timeStamps);
        // The sink is kept as a plain pointer in log while the stream is handed to the logger, so
        // the lines can still be read after the logger has moved into the controller.
        log.sink = new MemoryLogStream();
        logger->addStream(log.sink);
        controller.setLogger(std::move(logger));
        // EXPECT is used because the ASSERT macros need a function returning void. After a failed
        // opening the lines are still returned to the caller.
        EXPECT_TRUE(controller.openProject(path));
        EXPECT_EQ(controller.model()->hasErrors(), modelErrorsLeft);
        // The returned copy is made before the locals are destroyed, so the sink is read while the
        // controller and its logger still exist.
        return log.lines();
    }
    std::unique_ptr<Isolation> iso;
    std::string projects;
};

// Two controllers run one after the other on the same stored settings, so the second start depends
// on what the first one recorded when it was destroyed.
TEST_F(ControllerProjectTest, StartUpOpensTheArgumentOrWarnsAndOpensTheLastProject)
{
    const MarvolenProject a = MainTest::writeProject(projects, "Alpha");
    const MarvolenProject b = MainTest::writeProject(projects, "Beta");
    {
        MarvolenSettings s = iso->stored();
        // Beta is stored as the last project, so that opening Alpha below can only come from the
        // argument.
        s.CurrentProject = b.project_file_path;
        s.RecentProjects = {iso->folder.path("gone.mvprj"), a.project_file_path, b.project_file_path};
        App::Settings().write(s);
    }
    // Shared by both controllers. The count of one message in the second block holds only because
    // the first block showed none.
    Messages messages;
    {
        ControllerRig rig;
        // Only existing recent projects survive the reading, in order.
        EXPECT_EQ(rig.controller->settings().RecentProjects,
                  (std::vector<std::string>{a.project_file_path, b.project_file_path}));
        rig.controller->startUp({a.project_file_path});
        EXPECT_EQ(rig.controller->project().name(), "Alpha");
        EXPECT_TRUE(messages.shown.empty());
    }
    {
        // The first rig is gone by now, and its destructor has replaced Beta with Alpha as the
        // stored project.
        ControllerRig rig;
        const std::string missing = iso->folder.path("missing.mvprj");
        rig.controller->startUp({missing});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], "Warning|Unable to find project file:\n\n    " + missing);
        // The last project of the previous run (Alpha, recorded on destruction).
        EXPECT_EQ(rig.controller->project().name(), "Alpha");
        EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);
        EXPECT_TRUE(rig.log.contains("Opening project: Alpha Version 1"));
        EXPECT_TRUE(rig.log.contains("Project opened."));
        // Only the first call to the view is fixed; others may follow it.
        EXPECT_EQ(rig.view.calls.front(), "projectLoaded");
    }
    // Read after the second rig has been destroyed. The missing path given as argument has not
    // become the stored project.
    EXPECT_EQ(iso->stored().CurrentProject, a.project_file_path);
}

TEST_F(ControllerProjectTest, FirstStartCreatesDefaultFoldersAndAsksForTheDatabasesFolder)
{
    {
        MarvolenSettings s = iso->stored();
        s.databasesPath = iso->folder.path("no-databases");
        // Empty folder settings make the start-up choose its own defaults, while the databases
        // path names a folder that does not exist and so leads to the question.
        s.MasterProjectsDir.clear();
        s.TemplatesDir.clear();
        App::Settings().write(s);
    }
    Messages messages;
    // The answer has to be in place before startUp, because the question is asked inside that
    // call.
    messages.answers = {Gui::MessageAnswer::No};
    ControllerRig rig;
    rig.controller->startUp({});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("The databases folder seems to be an invalid path"), std::string::npos);
    // In the user's data folder, nothing beside the program.
    EXPECT_EQ(rig.controller->settings().MasterProjectsDir, iso->folder.path("data/ZELK/marvolen/Project"));
    EXPECT_EQ(rig.controller->settings().TemplatesDir, iso->folder.path("data/ZELK/marvolen/Templates"));
    EXPECT_TRUE(fs::is_directory(rig.controller->settings().MasterProjectsDir));
    EXPECT_TRUE(fs::is_directory(rig.controller->settings().TemplatesDir));
    EXPECT_FALSE(fs::exists(Utils::programFolder() + "/Project"));
    EXPECT_FALSE(fs::exists(Utils::programFolder() + "/Templates"));
    EXPECT_TRUE(rig.controller->project().project_file_path.empty());
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::None);
}

// A refused project must not cost the user the one already open. Plain is therefore opened first,
// and its name and state are checked again after the refusal.
TEST_F(ControllerProjectTest, MultiuserProjectNeedsMultiuserMode)
{
    const MarvolenProject plain = MainTest::writeProject(projects, "Plain");
    const MarvolenProject shared = MainTest::writeProject(projects, "Shared", true);
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(plain.project_file_path));
    EXPECT_FALSE(rig.controller->openProject(shared.project_file_path));
    ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.front();
    EXPECT_EQ(messages.shown[0], "Warning|The project \"Shared\" is a multiuser project,\nyou must activate multiuser "
                                 "mode before you can open it.\n(This can be done using Tools / Options)");
    // Nothing was closed.
    EXPECT_EQ(rig.controller->project().name(), "Plain");
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);
}

TEST_F(ControllerProjectTest, ADamagedProjectFileIsRefusedAndTheOpenProjectStays)
{
    const MarvolenProject plain = MainTest::writeProject(projects, "Plain");
    const std::string damagedFolder = iso->folder.path("damaged");
    fs::create_directories(damagedFolder);
    const std::string whole = TestSupport::bytesOf(plain.project_file_path);
    const std::string cut = damagedFolder + "/Cut.mvprj";
    // Keeps the first third of a valid file, so the beginning is right and the rest is missing.
    // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
    // before the controller reads them.
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 3);
    const std::string empty = damagedFolder + "/Empty.mvprj";
    // Opening the stream for writing is enough to create a file of zero bytes.
    std::ofstream(empty, std::ios::binary).flush();
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(plain.project_file_path));
    for (const std::string& path : {cut, empty}) {
        EXPECT_FALSE(rig.controller->openProject(path));
        // The messages are not cleared between the two passes. After the loop, index 0 belongs to
        // the cut file and index 1 to the empty one.
        ASSERT_FALSE(messages.shown.empty());
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the message begins with this text. The reason after "it is" differs between the two
        // files and is checked after the loop.
        EXPECT_EQ(messages.shown.back().rfind("Warning|Cannot open the project file \"" + path + "\": it is", 0), 0u)
            << messages.shown.back();
        EXPECT_EQ(rig.controller->project().name(), "Plain");
        EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);
    }
    EXPECT_NE(messages.shown[0].find("damaged or incomplete"), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[1].find("it is empty"), std::string::npos) << messages.shown[1];
    // Nothing was made beside the damaged files.
    EXPECT_EQ(std::distance(fs::directory_iterator(damagedFolder), fs::directory_iterator()), 2);
}

TEST_F(ControllerProjectTest, NewProjectAddsTheExtensionOnce)
{
    Messages messages;
    ControllerRig rig;
    fs::create_directories(projects);
    // One name comes without the extension and one with it. "Fresh" must become "Fresh.mvprj",
    // while "Second.mvprj" must stay as it is.
    for (const std::string& given : {projects + "/Fresh", projects + "/Second.mvprj"}) {
        rig.controller->newProject(given);
        const std::string expected = Utils::ensureExtension(given, "mvprj");
        EXPECT_EQ(rig.controller->project().project_file_path, expected);
        EXPECT_TRUE(fs::is_regular_file(expected)) << expected;
        // A new project takes its own name as the root of its output file names.
        EXPECT_EQ(rig.controller->project().output.root_file_name, rig.controller->project().name());
        EXPECT_TRUE(fs::is_directory(fs::path(expected).parent_path() / "Input"));
        EXPECT_TRUE(fs::is_directory(fs::path(expected).parent_path() / "Reports"));
    }
    EXPECT_FALSE(fs::exists(projects + "/Second.mvprj.mvprj"));
}

// A new project that cannot be written, in a read-only folder or on a full
// disk, leaves the open project open and nothing behind: no project file,
// no database, no folder made for it. A name already taken is refused.
TEST_F(ControllerProjectTest, ANewProjectThatCannotBeWrittenLeavesTheOpenOneAndNoFile)
{
    const MarvolenProject plain = MainTest::writeProject(projects, "Plain");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(plain.project_file_path));
    // Captures by reference and so looks at the controller at the moment of each call. Both the
    // path and the state are needed: a project closed halfway could still show the old path.
    const auto stillPlain = [&] {
        return rig.controller->project().project_file_path == plain.project_file_path &&
               rig.controller->projectState().state() == App::ProjectStateManager::Open;
    };

    const std::string readOnly = iso->folder.path("readonly");
    fs::create_directories(readOnly);
    // Without a perm_options argument the mode is replaced, not extended. Everyone may read and
    // enter the folder, and nobody may write to it.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The second path also needs a subfolder that does not exist, which covers the creation of
    // folders as well as that of the file.
    for (const std::string& path : {readOnly + "/RO", readOnly + "/Sub/RO"}) {
        messages.shown.clear();
        // Declared outside the block so that the result can be checked after the guard has ended.
        // It starts as true, so only a real refusal by newProject turns it to false.
        bool created = true;
        {
            TestSupport::NobodyFileAccess nobody;
            // A privileged user can write in spite of the permission bits. If the guard did not
            // take effect, the refusal expected below would mean nothing, so the test stops here.
            ASSERT_TRUE(nobody.active());
            created = rig.controller->newProject(path);
        }
        EXPECT_FALSE(created) << path;
        // The path was given without an extension and the message names it with one, so the
        // extension is added before the attempt to write.
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Warning|Unable to write project file:\n\n" + path + ".mvprj"});
        EXPECT_TRUE(stillPlain()) << rig.controller->project().project_file_path;
        // Checks the whole folder, so a leftover "Sub" would fail as well as a leftover file.
        EXPECT_TRUE(fs::is_empty(readOnly)) << path;
    }
    // Adds the owner's write bit to the present mode instead of replacing the mode.
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

    // A full disk takes the empty file the first write makes, not the text.
    const std::string full = iso->folder.path("full");
    fs::create_directories(full);
    // The checks are folded into one result that is handed out of the call. Their order matters:
    // newProject runs first, the others look at what it left, and the message is indexed only once
    // the count is known to be one.
    const bool keptAsItWas = TestSupport::whenDiskFull(16, [&] {
        messages.shown.clear();
        return !rig.controller->newProject(full + "/Big") && stillPlain() && messages.shown.size() == 1 &&
               messages.shown[0] == "Warning|Unable to write project file:\n\n" + full + "/Big.mvprj";
    });
    EXPECT_TRUE(keptAsItWas);
    EXPECT_TRUE(fs::is_empty(full));

    // Never over an existing project.
    messages.shown.clear();
    const std::string before = TestSupport::bytesOf(plain.project_file_path);
    // Lies in a folder of its own, so the refusal concerns a project other than the open one.
    const MarvolenProject other = MainTest::writeProject(iso->folder.path("other"), "Other");
    EXPECT_FALSE(rig.controller->newProject(other.project_file_path));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Warning|A project of that name already exists:\n\n" + other.project_file_path, 0),
              0u)
        << messages.shown[0];
    EXPECT_TRUE(stillPlain());
    EXPECT_EQ(TestSupport::bytesOf(plain.project_file_path), before);

    // And a writable place makes it.
    EXPECT_TRUE(rig.controller->newProject(full + "/Fresh"));
    EXPECT_EQ(rig.controller->project().name(), "Fresh");
}

// Without an open project, Run and the open commands say that no project
// is open; an automatic run says nothing and starts nothing.
TEST_F(ControllerProjectTest, WithoutAProjectRunAndOpenCommandsSaySo)
{
    Messages messages;
    ControllerRig rig;
    Gui::MainFormController& c = *rig.controller;
    ASSERT_TRUE(c.project().project_file_path.empty());
    const Domain::MultiCRSSelectionEPSGParms none;
    // The second argument marks an automatic run. With true nothing is shown, while the same call
    // with false heads the list of commands below and must give the message.
    c.runPreplot(none, true);
    EXPECT_TRUE(messages.shown.empty());
    const std::string noProject = std::string("Warning|") + Gui::MainFormController::NO_PROJECT_OPEN;
    const std::vector<std::function<void()>> commands = {
        [&] { c.runPreplot(none, false); }, [&] { c.openProjectFolder(); }, [&] { c.openInputFolder(); },
        [&] { c.openOutputFolder(); },      [&] { c.openReportsFolder(); }, [&] { c.openPdfReport(); },
        [&] { c.openTextReport(); }};
    for (const auto& command : commands) {
        // Cleared before each command, so each must produce exactly one message of its own.
        messages.shown.clear();
        command();
        EXPECT_EQ(messages.shown, std::vector<std::string>{noProject});
    }
    // Save and Coordinate Conversions fail on the empty project's paths.
    messages.shown.clear();
    EXPECT_FALSE(c.saveProject());
    // The path of the empty project is empty too, so the text ends right after the two line
    // breaks.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Warning|Unable to write project file:\n\n"});
    messages.shown.clear();
    c.showCoordinateConversions();
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Error|Unable to read EPSG at :\n\n"});
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(std::find(rig.view.calls.begin(), rig.view.calls.end(), "processStarted") == rig.view.calls.end());
}

TEST_F(ControllerProjectTest, DeleteRefusesTheOpenProjectInAnySpelling)
{
    const MarvolenProject open = MainTest::writeProject(projects, "Open");
    const MarvolenProject other = MainTest::writeProject(projects, "Other");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(open.project_file_path));
    // Resolves to Open.mvprj in the projects folder: "." changes nothing and "sub/.." leads back.
    // A plain comparison of the two strings would take it for another project.
    const std::string otherSpelling = projects + "/./sub/../Open.mvprj";
    // The folder must exist, because the file system resolves ".." by passing through "sub".
    fs::create_directories(projects + "/sub");
    struct Case {
        std::string path;
        bool deleted;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", false, ""},
        {otherSpelling, false, "Warning|You cannot delete the current project."},
        {projects + "/Nothing.mvprj", false, "Warning|Unable to find the file:\n\n" + projects + "/Nothing.mvprj"},
        {other.project_file_path, true, ""},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(rig.controller->deleteProject(c.path), c.deleted) << c.path;
        // No message counts as an empty string, so silent and reported cases share one comparison.
        EXPECT_EQ(messages.shown.empty() ? std::string() : messages.shown[0], c.message) << c.path;
    }
    EXPECT_TRUE(fs::exists(open.project_file_path));
    EXPECT_FALSE(fs::exists(other.project_file_path));
    // Only the project file goes.
    EXPECT_TRUE(fs::exists(other.gpfPath()));
}

// Goes through the outcomes of queryCloseProject in turn on one open project. Each step starts
// from the state the previous one left: plot layers saved silently, a parameter kept and then
// saved, and last the refusal because of geodetic edits.
TEST_F(ControllerProjectTest, CloseQuestionSavesParametersAndOnlyPlotLayersWithoutAsking)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Edit");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));

    EXPECT_FALSE(rig.controller->model()->polygonsChanged());
    EXPECT_FALSE(rig.controller->hasUnsavedChanges());
    // Only a plot layer switch: no question; only that section is rewritten.
    const std::string before = TestSupport::bytesOf(p.project_file_path);
    // Toggled rather than set to a fixed value, so that it differs from the file whatever
    // writeProject stored.
    rig.controller->project().plot_layers.sp = !rig.controller->project().plot_layers.sp;
    EXPECT_TRUE(rig.controller->queryCloseProject(true));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    const std::string after = TestSupport::bytesOf(p.project_file_path);
    EXPECT_NE(before, after);
    // Compares the text in front of the section. If the section were missing from both files, find
    // would give npos and the whole texts would be compared, which are already known to differ, so
    // the check would fail rather than pass unnoticed.
    EXPECT_EQ(before.substr(0, before.find("[PLOT_LAYER]")), after.substr(0, after.find("[PLOT_LAYER]")));

    // A parameter: the question; Cancel keeps it, Yes saves it. No user is
    // chosen (no multi-user mode): the change is recorded with no user name.
    rig.controller->settings().CurrentUser.clear();
    rig.controller->project().shot_points.interval = 12.5;
    // With false an edited parameter does not raise the question and closing is allowed. The edit
    // itself stays in memory for the next steps.
    EXPECT_TRUE(rig.controller->queryCloseProject(false));  // parameters not compared
    EXPECT_TRUE(messages.shown.empty());
    messages.answers = {Gui::MessageAnswer::Cancel};
    // Cancel makes the call return false, which tells the caller not to close. The edit is still
    // there for the second question.
    EXPECT_FALSE(rig.controller->queryCloseProject(true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|The project has been edited, do you wish to save it now?");
    messages.answers = {Gui::MessageAnswer::Yes};
    EXPECT_TRUE(rig.controller->queryCloseProject(true));
    MarvolenProject stored;
    // Read back from the file into a separate object, so the value cannot come from the
    // controller's memory. 12.5 has an exact binary form and can be compared for equality.
    MarvolenProjectManager().open(p.project_file_path, stored);
    EXPECT_EQ(stored.shot_points.interval, 12.5);
    EXPECT_TRUE(rig.log.contains("Saved project: Edit"));
    EXPECT_FALSE(rig.controller->hasUnsavedChanges());
    const std::vector<App::ProjectParmChange> changes =
        Domain::ChangeManager(p.databasePath()).changesOfVersion(p.current_version);
    // Without this an empty list would let the loop pass without checking a single change.
    ASSERT_FALSE(changes.empty());
    for (const App::ProjectParmChange& change : changes)
        EXPECT_EQ(change.username, "") << change.parm_name;

    // Pending geodetic edits stop everything.
    rig.view.geodeticEdits = true;
    messages.shown.clear();
    EXPECT_FALSE(rig.controller->queryCloseProject(true));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{
                                  "Warning|Please save your changes in the Geodetic tab before continuing."}));
}

// Saving only the edited perimeter is no save of the project file: a plot
// layer switched meanwhile is still stored on leaving.
TEST_F(ControllerProjectTest, CloseQuestionKeepsPlotLayersWhenOnlyPolygonsAreSaved)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Layers");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    Domain::CommonModuleData& model = *rig.controller->model();
    // Guards the access to nodes[2] below.
    ASSERT_EQ(model.surveyPolygon.numNodes(), 4);
    model.surveyPolygon.nodes[2].x += 250.0;
    ASSERT_TRUE(model.polygonsChanged());
    // The new value is kept here to be compared with the file at the end.
    const bool shown = !rig.controller->project().plot_layers.sp;
    rig.controller->project().plot_layers.sp = shown;

    messages.answers = {Gui::MessageAnswer::Yes};
    // Parameters are not compared with false, so it is the moved vertex that raises the question.
    EXPECT_TRUE(rig.controller->queryCloseProject(false));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "Warning|The project has been edited, do you wish to save it now?");
    EXPECT_FALSE(model.polygonsChanged());
    MarvolenProject stored;
    MarvolenProjectManager().open(p.project_file_path, stored);
    // The question was answered for the polygons, yet the plot layer must have reached the file as
    // well.
    EXPECT_EQ(stored.plot_layers.sp, shown);
}

TEST_F(ControllerProjectTest, LoadingLogsModelErrorsUnderTheirHeading)
{
    MarvolenProject p = MainTest::writeProject(projects, "Broken");
    // The perimeter path leads nowhere, which gives the load an error to report. The project is
    // saved again because the controller reads the file and not this object.
    p.geometry.polyfile_parms.DataFilePath = projects + "/no-such-perimeter.csv";
    MarvolenProjectManager().save(p);
    Messages messages;
    // Without time stamps the heading can be found by comparing whole lines.
    const std::vector<std::string> lines = openingLog(p.project_file_path, false);
    auto heading = std::find(lines.begin(), lines.end(), "Errors found in project: Broken");
    ASSERT_NE(heading, lines.end());
    // Makes sure that a line follows the heading before it is read.
    ASSERT_NE(heading + 1, lines.end());
    // The entries below a heading are indented by four spaces.
    EXPECT_EQ((heading + 1)->rfind("    ", 0), 0u) << *(heading + 1);
}

// The warnings of a load are logged under their heading as "ERROR" lines:
// a spread whose CMP lines are unevenly spaced lists the separations.
TEST_F(ControllerProjectTest, LoadingLogsModelWarningsUnderTheirHeading)
{
    MarvolenProject p = MainTest::writeProject(projects, "Doubtful");
    p.vessel.sources.clear();
    p.vessel.sources.emplace_back(1, -12.5, 0.0);
    p.vessel.sources.emplace_back(2, 12.5, 0.0);
    p.vessel.streamers.resize(6);
    p.vessel.streamer_sep = 100.0;
    MarvolenProjectManager().save(p);
    Messages messages;
    const std::vector<std::string> lines = openingLog(p.project_file_path, true);
    // With time stamps each line has a changing start, so the heading is recognised by its end.
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.ends_with(" : Warnings found in project: Doubtful");
    });
    ASSERT_NE(heading, lines.end()) << ::testing::PrintToString(lines);
    // The heading and at least one line after it are needed before heading[1] is read.
    ASSERT_GE(lines.end() - heading, 2);
    EXPECT_NE(heading[1].find(" ERROR:     The following CMP separations are computed:"), std::string::npos)
        << heading[1];
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
}

TEST_F(ControllerProjectTest, SaveAsWithoutGpfSwitchesNothing)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Source");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    // Removed only after the project is open, so it is the saving under a new name that meets the
    // missing file.
    fs::remove(p.gpfPath());
    const std::string target = projects + "/Copy";
    EXPECT_FALSE(rig.controller->saveProjectAs(target));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Error|Unable to find the geodetic parameter file", 0), 0u);
    // The refusal must come before any switch: the controller keeps the old path and state, and no
    // project file appears under the new name.
    EXPECT_EQ(rig.controller->project().project_file_path, p.project_file_path);
    EXPECT_FALSE(fs::exists(target + ".mvprj"));
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);
}

TEST_F(ControllerProjectTest, SaveAsKeepsEditsInTheNewProjectAndLeavesTheOldFiles)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Source");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    Domain::CommonModuleData& model = *rig.controller->model();
    ASSERT_EQ(model.surveyPolygon.numNodes(), 4);
    // The polygons and the point of interest are stored before the three files are read into
    // memory. Any later difference in the old files would then come from the edit or from
    // saveProjectAs.
    model.storePolygons();
    model.addPointOfInterest(501000.0, 6001000.0, 50.0);
    const std::string oldProject = TestSupport::bytesOf(p.project_file_path);
    const std::string oldGpf = TestSupport::bytesOf(p.gpfPath());
    const std::string oldDatabase = TestSupport::bytesOf(p.databasePath());

    // An edit on the plot: a perimeter vertex moved.
    model.surveyPolygon.nodes[2].x += 250.0;
    ASSERT_TRUE(model.polygonsChanged());
    const std::string target = projects + "/Copy";
    ASSERT_TRUE(rig.controller->saveProjectAs(target));
    EXPECT_EQ(rig.controller->project().project_file_path, target + ".mvprj");
    EXPECT_TRUE(rig.log.contains("Saved project: Copy"));
    EXPECT_TRUE(rig.log.contains("Opening project: Copy Version 1"));
    // The moved vertex was stored in the new database and reloaded from it;
    // the point of interest came with the database.
    EXPECT_EQ(rig.controller->model()->surveyPolygon.nodes[2].x, 504250.0);
    EXPECT_FALSE(rig.controller->model()->polygonsChanged());
    // The points are loaded explicitly before counting, which reads them from the database of the
    // copy.
    rig.controller->model()->loadPointsOfInterest();
    EXPECT_EQ(rig.controller->model()->pointsOfInterest.size(), 1u);
    EXPECT_TRUE(fs::exists(target + ".gpf"));
    // The old project is as it was.
    EXPECT_EQ(TestSupport::bytesOf(p.project_file_path), oldProject);
    EXPECT_EQ(TestSupport::bytesOf(p.gpfPath()), oldGpf);
    EXPECT_EQ(TestSupport::bytesOf(p.databasePath()), oldDatabase);
}

// Saved into another folder, the copy's files that lay in the old project's
// folder are copied and pointed at there; files elsewhere stay shared, and
// the output files take the copy's name.
TEST_F(ControllerProjectTest, SaveAsElsewhereMovesThePathsInsideTheProjectFolder)
{
    MarvolenProject p = MainTest::writeProject(projects, "Source");
    // A sibling of the projects folder and thus outside it. This file must keep its path, while
    // site.csv under "Input" must move with the copy.
    const std::string shared = fs::path(projects).parent_path().string() + "/shared";
    fs::create_directories(shared);
    std::ofstream(shared + "/coast.csv") << "1,2\n";
    fs::create_directories(projects + "/Input");
    std::ofstream(projects + "/Input/site.csv") << "3,4\n";
    p.graphics.graphics_files = {GraphicsFileInfo(shared + "/coast.csv", 0xFF, true, false),
                                 GraphicsFileInfo(projects + "/Input/site.csv", 0xFF, true, false)};
    // Saved before the controller opens the project, so the two graphics files are part of what it
    // reads.
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));

    const std::string elsewhere = fs::path(projects).parent_path().string() + "/elsewhere";
    fs::create_directories(elsewhere);
    ASSERT_TRUE(rig.controller->saveProjectAs(elsewhere + "/Copy"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    // Applied to the open project and to the file read back, since both must carry the new paths;
    // the second argument names the one that failed. The ASSERT inside leaves only the lambda, and
    // it protects the two indexed accesses after it.
    const auto check = [&](const MarvolenProject& copy, const char* what) {
        EXPECT_EQ(copy.geometry.polyfile_parms.DataFilePath, elsewhere + "/perimeter.csv") << what;
        EXPECT_EQ(copy.geometry.excl_polyfile_parms.at(0).DataFilePath, elsewhere + "/platform.csv") << what;
        ASSERT_EQ(copy.graphics.graphics_files.size(), 2u) << what;
        EXPECT_EQ(copy.graphics.graphics_files[0].path, shared + "/coast.csv") << what;
        EXPECT_EQ(copy.graphics.graphics_files[1].path, elsewhere + "/Input/site.csv") << what;
        EXPECT_EQ(copy.output.root_file_name, "Copy") << what;
    };
    check(rig.controller->project(), "open");
    MarvolenProject reread;
    ASSERT_TRUE(MarvolenProjectManager().open(elsewhere + "/Copy.mvprj", reread));
    check(reread, "stored");
    EXPECT_EQ(TestSupport::bytesOf(elsewhere + "/perimeter.csv"), TestSupport::bytesOf(projects + "/perimeter.csv"));
    EXPECT_EQ(TestSupport::bytesOf(elsewhere + "/Input/site.csv"), "3,4\n");
    EXPECT_TRUE(fs::exists(elsewhere + "/Copy.db"));
    // The perimeter was also loaded in the copy and has its four nodes.
    EXPECT_EQ(rig.controller->model()->surveyPolygon.numNodes(), 4);
    // The old project still points at its own files.
    MarvolenProject old;
    ASSERT_TRUE(MarvolenProjectManager().open(p.project_file_path, old));
    EXPECT_EQ(old.geometry.polyfile_parms.DataFilePath, projects + "/perimeter.csv");
    EXPECT_EQ(old.output.root_file_name, "Source");
}

}  // namespace

namespace {

// Counts the rows of one version in one table. Every call opens a read-only connection of its own
// and closes it on return, so it sees what is in the database file and not what the controller
// holds in memory.
int versionRows(const std::string& database, const std::string& table, int version)
{
    DB::SQLite db(database, DB::SQLite::ReadOnly);
    return db.executeScalar("select count(*) from " + table + " where version = " + std::to_string(version) + ";");
}

TEST_F(ControllerProjectTest, VersionsCopyTheirDataAndADeletedVersionLeavesNoRow)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Versions");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    const std::string database = p.databasePath();
    // Opening stored the survey and exclusion polygons of version 1.
    EXPECT_EQ(versionRows(database, "preplot_polygon", 1), 2);

    // The new version becomes the current one and starts with copies of the two polygon rows of
    // version 1.
    rig.controller->newVersion();
    ASSERT_EQ(rig.controller->project().current_version, 2);
    EXPECT_TRUE(rig.log.contains("Created new project version: Versions Version 2"));
    EXPECT_EQ(versionRows(database, "preplot_polygon", 2), 2);
    // The newest version comes first.
    EXPECT_EQ(rig.controller->versionList(), (std::vector<int>{2, 1}));

    // Rows of every kind for version 2: an infill set with its polygon, an
    // exclusion set, a high-resolution perimeter, a change record.
    {
        DB::SQLite db(database, DB::SQLite::ReadWrite);
        db.executeStatement("insert into infill_lines_set (version) values (2);");
        db.executeStatement("insert into preplot_exclusion_set (version, file_path) values (2, 'rock.csv');");
        db.executeStatement("insert into preplot_polygon (version, type) values (2, 8);");
        db.executeStatement("insert into preplot_polygon (version, type) values (2, 10);");
        db.executeStatement("insert into project_parm_change (project_section, parm_name, version) values (1, 'x', 2);");
    }
    // Version 2 must not be the current one for the first deletion, because deleting the current
    // version also reloads the project.
    rig.controller->openVersion(1);
    ASSERT_EQ(rig.controller->project().current_version, 1);
    const std::size_t linesBefore = rig.log.lines().size();
    rig.controller->deleteVersion(2);
    const std::vector<std::string> after = rig.log.lines();
    ASSERT_EQ(after.size(), linesBefore + 1);  // not the current version: no reload
    EXPECT_EQ(after.back(), "Deleted project version: Versions Version 2");
    for (const char* table : {"preplot_line", "preplot_polygon", "obn_node_set", "infill_lines_set",
                              "preplot_exclusion_set", "project_parm_change"})
        EXPECT_EQ(versionRows(database, table, 2), 0) << table;
    // The deletion must be limited to its version: the two rows of version 1 stay.
    EXPECT_EQ(versionRows(database, "preplot_polygon", 1), 2);
    EXPECT_EQ(rig.controller->versionList(), (std::vector<int>{1}));

    // The next version takes number 2 again and finds only what it copied.
    rig.controller->newVersion();
    ASSERT_EQ(rig.controller->project().current_version, 2);
    // Before its deletion version 2 held four polygon rows, two copied and two inserted. Exactly
    // two now means that none of the old ones came back under the reused number.
    EXPECT_EQ(versionRows(database, "preplot_polygon", 2), 2);
    EXPECT_EQ(versionRows(database, "infill_lines_set", 2), 0);

    // Deleting the current version reloads the version the file keeps.
    rig.controller->deleteVersion(2);
    // Version 1 is open again, and the last line of the log shows that a full opening took place.
    EXPECT_EQ(rig.controller->project().current_version, 1);
    EXPECT_EQ(rig.log.lines().back(), "Project opened.");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

TEST_F(ControllerProjectTest, MultiuserFlagSwitchedByTheSetupFrame)
{
    {
        MarvolenSettings s = iso->stored();
        // Without this mode a multiuser project is refused, as MultiuserProjectNeedsMultiuserMode
        // shows.
        s.MultiuserMode = true;
        App::Settings().write(s);
    }
    const MarvolenProject p = MainTest::writeProject(projects, "Flag");
    // Works on the same folder as the controller. The test can therefore see the locks the
    // controller takes and can hold one against it.
    Domain::UserManager users(iso->folder.path("multiuser"));
    users.addUser(Domain::User("alice"));
    users.addUser(Domain::User("bob"));
    Messages messages;
    ControllerRig rig;
    rig.controller->startUp({});
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    ASSERT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);

    // Switched on: written into the file at once, locked for alice.
    rig.controller->project().multiuser = true;
    // Kind 8 is the multiuser switch. The flag is set in the project first, because this call acts
    // on the value it finds there.
    rig.controller->projectChanged(8);
    // Reads the flag from the file, so it shows that the change was written without a separate
    // save.
    EXPECT_TRUE(MarvolenProjectManager::isMultiuser(p.project_file_path));
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::MultiuserReadWrite);
    std::string owner;
    ASSERT_TRUE(users.lockOwner(p.project_file_path, owner));
    EXPECT_EQ(owner, "alice");
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();

    // Switched off: the lock goes.
    rig.controller->project().multiuser = false;
    rig.controller->projectChanged(8);
    EXPECT_FALSE(MarvolenProjectManager::isMultiuser(p.project_file_path));
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::Open);
    EXPECT_FALSE(users.lockOwner(p.project_file_path, owner));
    EXPECT_TRUE(rig.log.contains("Unlocked file for project: Flag, user: alice"));

    // On again while bob holds the lock: read-only, reloaded.
    ASSERT_TRUE(users.lockFile(p.project_file_path, "bob"));
    rig.controller->project().multiuser = true;
    rig.controller->projectChanged(8);
    EXPECT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::MultiuserReadOnly);
    EXPECT_TRUE(rig.log.contains("File is already locked for project: Flag, by user: bob"));
    // A project locked by someone else is shown from a working copy.
    EXPECT_TRUE(rig.controller->model()->usesWorkingCopy());
}

TEST_F(ControllerProjectTest, ChangeKindsReloadAsTheyShould)
{
    const MarvolenProject p = MainTest::writeProject(projects, "Kinds");
    Messages messages;
    ControllerRig rig;
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    struct KindCase {
        int kind;
        std::vector<std::string> calls;
    };
    // Maps each kind of change to the calls the view must receive. Kinds 1 to 5 update the
    // geodetics, 7 reloads the project, and 6 and 9 call nothing in the view. Kind 8 is left out,
    // as it changes the file and the lock and has its own test.
    const std::vector<KindCase> cases = {
        {1, {"geodeticsChanged"}}, {2, {"geodeticsChanged"}}, {3, {"geodeticsChanged"}}, {4, {"geodeticsChanged"}},
        {5, {"geodeticsChanged"}}, {6, {}},                   {7, {"projectLoaded"}},    {9, {}},
    };
    for (const KindCase& c : cases) {
        // Removes the calls made by opening the project or by the previous case.
        rig.view.calls.clear();
        // Set to zero so that a value above zero proves this very call set the date, even for the
        // kinds that do not reach the view.
        rig.controller->project().parms_changed_date = 0.0;
        rig.controller->projectChanged(c.kind);
        EXPECT_EQ(rig.view.calls, c.calls) << c.kind;
        EXPECT_GT(rig.controller->project().parms_changed_date, 0.0) << c.kind;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ControllerProjectTest, ReadOnlyParameterWarningCanBeSuppressed)
{
    {
        MarvolenSettings s = iso->stored();
        s.MultiuserMode = true;
        App::Settings().write(s);
    }
    const MarvolenProject p = MainTest::writeProject(projects, "Warned", true);
    Domain::UserManager users(iso->folder.path("multiuser"));
    users.addUser(Domain::User("bob"));
    // Bob must hold the lock before the project is opened, so that it opens read-only.
    ASSERT_TRUE(users.lockFile(p.project_file_path, "bob"));
    Messages messages;
    MainTest::Dialogs dialogs;
    std::vector<std::string> texts;
    dialogs.handle = [&](QDialog& dialog) {
        texts.push_back(dialog.windowTitle().toStdString());
        auto* box = dialog.findChild<QCheckBox*>();
        // The title is added before this test, so a size of 2 means the second dialog. The first
        // is accepted without a tick, which must not suppress the next one.
        if (box != nullptr && texts.size() == 2)
            box->setChecked(true);
        return int(QDialog::Accepted);
    };
    ControllerRig rig;
    rig.controller->startUp({});
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    ASSERT_EQ(rig.controller->projectState().state(), App::ProjectStateManager::MultiuserReadOnly);
    rig.controller->projectChanged(6);  // shown, not ticked
    rig.controller->projectChanged(6);  // shown, ticked
    rig.controller->projectChanged(6);  // not shown again
    rig.controller->projectChanged(8);  // never for the multi-user switch
    EXPECT_EQ(texts, (std::vector<std::string>{"Parameter Changes", "Parameter Changes"}));
    EXPECT_TRUE(rig.controller->readOnlyWarningSuppressed());
}

// A lock that is gone when the project closes is reported as an error, not
// as released.
TEST_F(ControllerProjectTest, FailedUnlockIsLoggedAsAnError)
{
    {
        MarvolenSettings s = iso->stored();
        s.MultiuserMode = true;
        App::Settings().write(s);
    }
    const MarvolenProject p = MainTest::writeProject(projects, "Gone", true);
    Domain::UserManager users(iso->folder.path("multiuser"));
    users.addUser(Domain::User("alice"));
    Messages messages;
    ControllerRig rig;
    rig.controller->startUp({});
    ASSERT_TRUE(rig.controller->openProject(p.project_file_path));
    // The test needs a lock that was really taken; otherwise there would be nothing to release on
    // closing.
    ASSERT_TRUE(rig.controller->projectState().editMode());
    // The multi-user folder becomes unusable under the open project.
    fs::remove_all(iso->folder.path("multiuser"));
    // A plain file now has the name of the folder, so the folder cannot simply be created again at
    // that place.
    iso->folder.file("multiuser", "not a folder");
    rig.controller->closeProject();
    EXPECT_FALSE(rig.log.contains("Unlocked file for project: Gone, user: alice"));
    EXPECT_TRUE(rig.log.contains("Unable to unlock file for project: Gone, file: " + p.project_file_path));
    // Edit mode ends even though the unlocking failed.
    EXPECT_FALSE(rig.controller->projectState().editMode());
}

}  // namespace
