#pragma once

// The logic behind the main window: the application settings, the model of
// the open project version, the project-state machine, the main logger and
// the thread of a running preplot job. The main window forwards every
// command here and is told back through Gui::MainFormView.
//
// Everything runs on the UI thread; the run thread reaches the controller
// only through stateChanged and progressChanged, delivered on the UI thread.

#include "foundation/ThreadedProcessClient.h"
#include "projectdb/PreplotRunRecord.h"
#include "shellservices/ProjectStateManager.h"
#include "shellservices/TemplateManager.h"
#include "project/MarvolenSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Logger;
class QObject;
class QWidget;
struct MarvolenProject;

namespace App {
class ThreadableProcess;
class ThreadedProcessThread;
}
namespace Domain {
class CommonModuleData;
struct ExdatParms;
class MultiCRSSelectionEPSGParms;
}  // namespace Domain

namespace Gui {

class MainFormView;
struct ImportP6Options;

// Reads a P6 file and shows the import dialog; true when the user chose
// OK. The program's is TImportP6Form::importFile.
using P6ImportRunner = std::function<bool(ImportP6Options& options, const std::string& path)>;

// Reads a Kestine preplot project (".ppf") with its versions into the
// project; false when it cannot.
class KestineProjectImporter {
public:
    virtual ~KestineProjectImporter() = default;
    virtual bool importProject(MarvolenProject& project, const std::string& path) = 0;
    // What the last import could not take over as it stood.
    virtual std::vector<std::string> warnings() const { return {}; }
    // Why the last import was refused, where the importer said.
    virtual std::vector<std::string> errors() const { return {}; }
};

// How a change of the project came about.
enum class ChangeStep { Other, PlotEdit, PlotUndo };

class MainFormController : public App::ThreadedProcessClient, public Domain::TemplateManagerObserver {
public:
    // Reads the settings (keeping only recent projects that exist) and
    // creates the model on the databases folder. owner is the main window
    // for the dialogs the controller opens (may be null).
    MainFormController(MainFormView* view, QWidget* owner = nullptr);
    // Cancels a running job and waits for it, closes the project, records
    // it as the last project and writes the settings.
    ~MainFormController() override;
    MainFormController(const MainFormController&) = delete;
    MainFormController& operator=(const MainFormController&) = delete;

    void setLogger(std::unique_ptr<Logger> logger);
    Logger* logger() const { return logger_.get(); }
    // The scheduled update check (started in the background), the
    // databases folder check with the default folders, the multi-user
    // mode, then the project named by the first argument (when it exists)
    // or the last project.
    void startUp(const std::vector<std::string>& arguments);
    void checkDatabasesFolder();
    App::ProjectStateFlags stateFlags() const { return projectState_.enableFlags(); }
    const App::ProjectStateManager& projectState() const { return projectState_; }
    void readSettings();
    void saveSettings();
    MarvolenSettings& settings() { return settings_; }
    Domain::CommonModuleData* model() const { return model_.get(); }
    MarvolenProject& project() const;

    // Project file and data ---------------------------------------------------

    bool openProject(const std::string& path);
    // False, with the open project kept and nothing written, when the user
    // cancelled, the file exists or it cannot be written (each told).
    bool newProject(const std::string& path);
    bool saveProject();
    // False, with nothing switched, when the files could not be copied.
    bool saveProjectAs(const std::string& path);
    bool deleteProject(const std::string& path);
    void closeProject();
    // Yes to a question saves the project as a whole (saveProject): the
    // file and every edited list.
    bool queryCloseProject(bool compareParameters);
    bool hasUnsavedChanges();
    void loadProjectData(bool reset, bool withGeodetics);
    // A plot edit has one level of undo: undoing it while it is still the
    // project's last change gives back the change date it replaced, so a
    // project that was up to date with its run is again.
    void projectChanged(int kind, ChangeStep step = ChangeStep::Other);

    // Versions, change log and templates ---------------------------------------

    void openVersion(int number);
    void newVersion();
    void deleteVersion(int number);
    std::vector<int> versionList() const;
    void logParameterChanges();
    void showChangeLog();
    void manageTemplates();
    void templatesChanged() override;

    // Users and edit mode ---------------------------------------------------------

    void changeUser();
    void manageUsers();
    bool setEditMode(int readWrite, bool askDiscard);

    // Folders, reports and input files -------------------------------------------

    void openProjectFolder();
    void openInputFolder();
    void openOutputFolder();
    void openReportsFolder();
    // Hands the folder to the desktop; says so, naming the folder, when it
    // is missing or the desktop has nothing that opens folders. Each open
    // command first needs an open project (requireOpenProject).
    void openFolder(const std::string& description, const std::string& path);
    void openPdfReport();
    void openTextReport();
    void showTextFile(const std::string& description, const std::string& path);
    void editInputFile();
    void saveInputFile();
    // The survey's input data written as a new file; `writtenPath`, when
    // given, receives the file's path.
    bool writeInputFile(std::string* writtenPath = nullptr);
    bool prepareInputFileTarget(Domain::ExdatParms& description);
    // The editor wrote path: when it is the survey's input file, the stored
    // copy of its data gives way to the file, and the project is changed
    // (a run is due and reads the file).
    void inputFileSaved(const std::string& path);

    // Options, updates, online services, about, imports ---------------------------

    void showOptions();
    void scheduledUpdateCheck();
    void checkForUpdates();
    void showOnlineServices();
    void showAbout();
    // The coordinate conversion window on the project's geodetic parameter
    // file; none when the file cannot be read (the window has said so).
    void showCoordinateConversions();
    void importP6File(const std::string& path);
    void importKestineProject(const std::string& path);
    void setP6ImportRunner(P6ImportRunner runner) { p6Import_ = std::move(runner); }
    void setKestineImporter(std::unique_ptr<KestineProjectImporter> importer);

    // The preplot run ------------------------------------------------------------

    // A run by the user first asks to save any edit (queryCloseProject with
    // the parameters compared): Yes saves and runs, No runs with the unsaved
    // values and leaves the file alone, Cancel starts nothing.
    void runPreplot(const Domain::MultiCRSSelectionEPSGParms& selection, bool autorun);
    bool isRunning() const;
    void abortRun();
    // The last change is older than the last run, nothing is unsaved, and
    // the stored preplot and the version's output files were both made from
    // the settings as saved.
    bool isUpToDate() const;
    // The stored preplot was computed from settings other than the saved
    // ones (unknown settings aside).
    bool storedPreplotIsOfUnsavedSettings() const;
    static constexpr const char* STORED_PREPLOT_UNSAVED =
        "The stored preplot was computed from settings that were not saved; run the preplot again.";
    void stateChanged(int state) override;
    void progressChanged(App::ProcessProgress progress) override;
    void runFinished();
    bool lastRunWritesOutput() const { return lastRunWritesOutput_; }
    App::ThreadedProcessThread* runningThread() const { return runningThread_.get(); }

    bool readOnlyWarningSuppressed() const { return readOnlyWarningSuppressed_; }

    static constexpr const char* NO_PROJECT_OPEN =
        "No project is open.\n\nOpen a project, or make a new one, in the Project menu.";
    // True when a project is open; else false, told with NO_PROJECT_OPEN
    // when tell is set.
    bool requireOpenProject(bool tell = true) const;

private:
    std::optional<TDateTime> changeDateBeforeEdit_;  // while the last change is an undoable plot edit
    void log(const std::string& text);
    // The run's estimate against the limits: true when within them, or when
    // the planner answers Yes to going on above them (the limits are then
    // lifted for this run); the refusal is logged.
    bool confirmRunSize(bool writesFiles, App::RunLimits& limits);
    // The messages of a job, one error entry, without the closing breaks;
    // nothing when there are none.
    void logMessages(const std::string& text);
    void logOpened(const std::string& before);
    // Model errors and warnings, each list under its heading.
    void logModelMessages();
    // Moves the lock of the open project from one user to another in one
    // step; logs both lines.
    bool moveLock(const std::string& fromUser, const std::string& toUser);
    bool unlockProject();
    // Read-only: the model works on private copies of the shared files.
    void followEditMode();
    void saveEditedData(bool polygons, bool obn);
    bool obnDataEdited() const;
    // Edited sail lines, polygons or OBN data not yet stored.
    bool dataEdited() const;
    // An edit not saved: data, or a parameter a run reads.
    bool editsUnsaved() const;
    enum class SaveAnswer { NothingToSave, Saved, KeptUnsaved, Cancelled };
    SaveAnswer askToSave(bool compareParameters);
    // What the stored preplot and files of the open version were made from.
    void readStoredRun();
    // The end of a run in the project database: the files' digest when it
    // wrote them all, the preplot's marked when it used unsaved plot edits.
    void recordRunEnd(bool filesWritten, bool stored);
    // Opened as openProject opens: a multi-user project tries the lock.
    void enterOpenState(bool multiuser);
    // The planner's parameters (derived values aside) differ from the
    // stored file and from the baseline.
    bool parametersEdited(const MarvolenProject& stored) const;
    // The project as it stands is what its file holds: after opening,
    // saving or switching versions, never after a reload for a change.
    void takeBaseline();
    void dropWorkingCopyUnlessReadOnly();

    MainFormView* view_;
    QWidget* owner_;
    MarvolenSettings settings_;
    std::unique_ptr<Logger> logger_;
    App::ProjectStateManager projectState_;
    std::unique_ptr<Domain::CommonModuleData> model_;
    std::unique_ptr<App::ThreadedProcessThread> runningThread_;
    App::ThreadableProcess* runningJob_ = nullptr;  // owned by the thread
    bool runEnded_ = false;
    bool destroying_ = false;
    bool lastRunWritesOutput_ = true;
    // The run in progress started from the project as saved: its end may
    // date the file.
    bool runFromSavedProject_ = false;
    // The run in progress is an automatic one over unsaved plot edits.
    bool runUsesUnsavedData_ = false;
    DB::PreplotRunDigests storedRun_;
    std::string savedDigest_;  // of the baseline
    // The parameters as last opened or saved, values rounded by the file's
    // forms included: a difference from it and from the file is an edit.
    std::unique_ptr<MarvolenProject> baseline_;
    bool readOnlyWarningSuppressed_ = false;
    P6ImportRunner p6Import_;
    std::unique_ptr<KestineProjectImporter> kestine_;
    // The context of the editor windows' connections: they end with the
    // controller.
    std::unique_ptr<QObject> editorLinks_;
};

// The path compared as canonical absolute text (the path as given when it
// cannot be resolved).
std::string canonicalProjectPath(const std::string& path);

}  // namespace Gui
