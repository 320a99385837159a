#include "gui/main/MainFormController.h"

#include "foundation/AppDefinitions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/Logger.h"
#include "foundation/PathUtils.h"
#include "foundation/ThreadedProcessThread.h"
#include "foundation/UserFolders.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/WaitCursor.h"
#include "gui/main/MainFormView.h"
#include "shellservices/UserManager.h"
#include "obn/OBNModuleData.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"
#include "project/ShapefileFiles.h"
#include "projectdb/ChangeManager.h"
#include "projectdb/MainDB.h"
#include "commondata/CommonModuleData.h"
#include "commondata/WorkingCopy.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace Gui {

namespace {

bool isFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// Without the trailing line break, so the logger adds no empty line.
std::string withoutLastBreak(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Copies the existing files among the moved paths (a shapefile with its
// companion files) to their new places; a file already there is kept.
// Folders are not copied.
bool copyMovedFiles(const std::vector<std::pair<std::string, std::string>>& moved, std::string& error)
{
    for (const auto& [from, to] : moved) {
        std::vector<std::string> sources;
        std::vector<std::string> targets;
        if (App::isShapefilePath(from)) {
            App::Shapefiles::appendShapefileFiles(from, sources);
            App::Shapefiles::appendShapefileFiles(to, targets);
        } else {
            sources.push_back(from);
            targets.push_back(to);
        }
        for (std::size_t k = 0; k < sources.size(); ++k) {
            std::error_code ec;
            if (!fs::is_regular_file(sources[k], ec) || fs::exists(targets[k], ec))
                continue;
            fs::create_directories(fs::path(targets[k]).parent_path(), ec);
            if (!fs::copy_file(sources[k], targets[k], ec)) {
                error = targets[k] + "\n\n" + ec.message();
                return false;
            }
        }
    }
    return true;
}

// Writes the file of a new project; when that fails, removes what the
// attempt left (an empty file, the folders it made), so that no half-made
// project stays behind.
bool writeNewProjectFile(const MarvolenProject& project)
{
    const fs::path file(project.project_file_path);
    std::error_code ec;
    std::vector<fs::path> madeFolders;
    for (fs::path folder = fs::absolute(file, ec).parent_path(); !folder.empty() && !fs::exists(folder, ec);
         folder = folder.parent_path())
        madeFolders.push_back(folder);
    if (MarvolenProjectManager().save(project))
        return true;
    fs::remove(file, ec);
    // Innermost first; a folder that holds anything stays.
    for (const fs::path& folder : madeFolders)
        fs::remove(folder, ec);
    return false;
}

}  // namespace

std::string canonicalProjectPath(const std::string& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return path;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : canonical.string();
}

MainFormController::MainFormController(MainFormView* view, QWidget* owner) : view_(view), owner_(owner)
{
    readSettings();
    model_ = std::make_unique<Domain::CommonModuleData>(settings_.databasesPath);
}

MainFormController::~MainFormController()
{
    if (runningThread_) {
        // Cancel and let the worker deliver its last calls before it is
        // joined; the client no longer reacts (see stateChanged).
        destroying_ = true;
        if (runningThread_->isActive())
            runningThread_->cancel();
        while (!runEnded_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        runningThread_.reset();
        // runFinished does not come: what an automatic run may have stored
        // from unsaved plot edits is told all the same.
        recordRunEnd(false, true);
    }
    closeProject();
    settings_.CurrentProject = model_->project.project_file_path;
    saveSettings();
    model_.reset();
    logger_.reset();
}

MarvolenProject& MainFormController::project() const { return model_->project; }

void MainFormController::setLogger(std::unique_ptr<Logger> logger) { logger_ = std::move(logger); }

void MainFormController::log(const std::string& text)
{
    if (logger_)
        logger_->log(text, 0);
}

void MainFormController::readSettings()
{
    MarvolenSettings read = App::Settings().read();
    settings_ = read;
    settings_.RecentProjects.clear();
    for (const std::string& path : read.RecentProjects)
        if (isFile(path))
            settings_.RecentProjects.push_back(path);
}

void MainFormController::saveSettings() { App::Settings().write(settings_); }

void MainFormController::startUp(const std::vector<std::string>& arguments)
{
    scheduledUpdateCheck();
    checkDatabasesFolder();
    projectState_.setMultiuserMode(settings_.MultiuserMode);
    std::string path;
    if (!arguments.empty()) {
        if (isFile(arguments.front()))
            path = arguments.front();
        else
            showWarning("Unable to find project file:\n\n    " + arguments.front());
    }
    if (path.empty())
        path = settings_.CurrentProject;
    openProject(path);
}

void MainFormController::checkDatabasesFolder()
{
    std::error_code ec;
    if (!fs::is_directory(settings_.databasesPath, ec) &&
        showWarning("The databases folder seems to be an invalid path, please use Tools / Options to specify the "
                    "correct path.\n\nWould you like to do this now?", MessageButtons::YesNo) == MessageAnswer::Yes)
        showOptions();
    if (settings_.MasterProjectsDir.empty())
        settings_.MasterProjectsDir = App::userFolder(App::UserFolder::Projects);
    Utils::ensureFolder(settings_.MasterProjectsDir);
    if (settings_.TemplatesDir.empty())
        settings_.TemplatesDir = App::userFolder(App::UserFolder::Templates);
    Utils::ensureFolder(settings_.TemplatesDir);
}

// Project file and data ---------------------------------------------------------

void MainFormController::logOpened(const std::string& before)
{
    if (!before.empty())
        log(before);
    log("Opening project: " + project().versionTitle(false));
    loadProjectData(true, true);
    takeBaseline();
    log("Project opened.");
    if (storedPreplotIsOfUnsavedSettings())
        log(STORED_PREPLOT_UNSAVED);
}

void MainFormController::takeBaseline()
{
    baseline_ = std::make_unique<MarvolenProject>(project());
    savedDigest_ = MarvolenProjectManager::settingsDigest(*baseline_);
}

void MainFormController::readStoredRun()
{
    storedRun_ = DB::readPreplotRun(model_->databasePath(false), project().current_version);
}

bool MainFormController::storedPreplotIsOfUnsavedSettings() const
{
    return !storedRun_.preplot.empty() && storedRun_.preplot != savedDigest_;
}

void MainFormController::enterOpenState(bool multiuser)
{
    projectState_.setOpenState(multiuser);
    if (multiuser && !setEditMode(1, false))
        setEditMode(0, false);
}

bool MainFormController::openProject(const std::string& path)
{
    if (path.empty())
        return false;
    if (!queryCloseProject(true))
        return false;
    const bool multiuser = MarvolenProjectManager::isMultiuser(path);
    if (!projectState_.canProceed(multiuser)) {
        showWarning("The project \"" + fs::path(path).stem().string() +
                    "\" is a multiuser project,\nyou must activate multiuser mode before you can open it.\n(This can "
                    "be done using Tools / Options)");
        return false;
    }
    // A damaged file is refused before the open project is closed.
    MarvolenProject opened;
    std::string error;
    if (!MarvolenProjectManager().openExisting(path, opened, error)) {
        showWarning(error);
        return false;
    }
    closeProject();
    model_->project = opened;
    enterOpenState(multiuser);
    logOpened("");
    return true;
}

bool MainFormController::newProject(const std::string& path)
{
    if (!queryCloseProject(true))
        return false;
    MarvolenProject created;
    created.project_file_path = Utils::ensureExtension(path, "mvprj");
    created.output.root_file_name = created.name();
    std::error_code ec;
    if (fs::exists(created.project_file_path, ec)) {
        showWarning("A project of that name already exists:\n\n" + created.project_file_path +
                    "\n\nChoose another name, or open the project with Project > Open.");
        return false;
    }
    // The file is written before the open project is closed: a project that
    // cannot be written leaves the open one as it was.
    if (!writeNewProjectFile(created)) {
        showWarning("Unable to write project file:\n\n" + created.project_file_path);
        return false;
    }
    closeProject();
    model_->project = created;
    enterOpenState(false);
    logOpened("");
    return true;
}

bool MainFormController::saveProject()
{
    if (!projectState_.enableFlags().notReadOnly) {
        showWarning("Multiuser project cannot be saved when in read only mode.");
        return false;
    }
    if (view_ && view_->hasUnsavedGeodeticEdits()) {
        showWarning("Please save your changes in the Geodetic tab before saving the project.");
        return false;
    }
    logParameterChanges();
    project().version_date = Utils::now();
    if (!MarvolenProjectManager().save(project())) {
        showWarning("Unable to write project file:\n\n" + project().project_file_path);
        return false;
    }
    saveEditedData(true, project().isOBN());
    takeBaseline();
    log("Saved project: " + project().name());
    return true;
}

void MainFormController::saveEditedData(bool polygons, bool obn)
{
    if (polygons)
        model_->storePolygons();
    if (obn && model_->obnData) {
        const int version = project().current_version;
        model_->obnData->saveWorkingNodes(version);
        model_->obnData->saveDetourOptions();
        model_->obnData->saveInfillSets(version);
    }
}

bool MainFormController::saveProjectAs(const std::string& path)
{
    MarvolenProject target = project();
    target.project_file_path = Utils::ensureExtension(path, "mvprj");
    if (canonicalProjectPath(target.project_file_path) == canonicalProjectPath(project().project_file_path))
        return saveProject();
    // What lay in the old project's folder goes with the copy.
    const std::string oldFolder = project().folder();
    const auto moved = target.moveFolderPaths(oldFolder, target.folder());
    // Output files named after the old project take the copy's name.
    if (target.output.root_file_name == project().name())
        target.output.root_file_name = target.name();

    // The shared files (or this user's private copies of them) are copied
    // first: a failure switches nothing and leaves the old project as it was.
    const bool copies = model_->usesWorkingCopy();
    const std::string gpfSource = copies ? model_->workingCopy->gpfPath() : project().gpfPath();
    const std::string databaseSource = model_->databasePath();
    std::string error;
    if (!isFile(gpfSource)) {
        showError("Unable to find the geodetic parameter file:\n\n" + project().gpfPath());
        return false;
    }
    if (!Domain::backupDatabase(gpfSource, target.gpfPath(), error)) {
        showError("Unable to copy the geodetic parameter file to:\n\n" + target.gpfPath() + "\n\n" + error);
        return false;
    }
    if (isFile(databaseSource) && !Domain::backupDatabase(databaseSource, target.databasePath(), error)) {
        showError("Unable to copy the project database to:\n\n" + target.databasePath() + "\n\n" + error);
        return false;
    }
    if (!copyMovedFiles(moved, error)) {
        showError("Unable to copy the project's file to:\n\n" + error);
        return false;
    }
    target.version_date = Utils::now();
    if (!MarvolenProjectManager().save(target)) {
        showError("Unable to write project file:\n\n" + target.project_file_path);
        return false;
    }

    // Switch: the edits of the open version go into the new database.
    const bool lines = project().isLineSurvey() && model_->linesChanged();
    const bool preplotOfSaved = !savedDigest_.empty() && storedRun_.preplot == savedDigest_ && !editsUnsaved();
    closeProject();
    model_->project.project_file_path = target.project_file_path;
    model_->project.version_date = target.version_date;
    model_->project.moveFolderPaths(oldFolder, target.folder());
    model_->project.output.root_file_name = target.output.root_file_name;
    model_->resetRepositoryPaths();
    saveEditedData(true, project().isOBN());
    if (lines)
        model_->storeLines();
    // The copied preplot is the copy's, whose paths are others; its files
    // stayed with the old project.
    if (preplotOfSaved && !DB::recordCopiedPreplot(model_->databasePath(false), project().current_version,
                                                   MarvolenProjectManager::settingsDigest(project()), error) &&
        logger_)
        logger_->logError("Unable to record the copied preplot in the project database: " + error, 0);
    log("Saved project: " + project().name());
    enterOpenState(project().multiuser);
    logOpened("");
    return true;
}

bool MainFormController::deleteProject(const std::string& path)
{
    if (path.empty())
        return false;
    if (!project().project_file_path.empty() &&
        canonicalProjectPath(path) == canonicalProjectPath(project().project_file_path)) {
        showWarning("You cannot delete the current project.");
        return false;
    }
    if (!isFile(path)) {
        showWarning("Unable to find the file:\n\n" + path);
        return false;
    }
    std::error_code ec;
    fs::remove(path, ec);
    if (isFile(path)) {
        showWarning("Unable to delete the file:\n\n" + path + "\n\nPlease check if it is open in another application");
        return false;
    }
    return true;
}

bool MainFormController::unlockProject()
{
    const std::string& path = project().project_file_path;
    const bool unlocked = Domain::UserManager(settings_.MultiuserDBDir).unlockFile(path, settings_.CurrentUser);
    projectState_.setEditMode(false);
    if (unlocked)
        log("Unlocked file for project: " + project().name() + ", user: " + settings_.CurrentUser);
    else if (logger_)
        logger_->logError("Unable to unlock file for project: " + project().name() + ", file: " + path, 0);
    return unlocked;
}

void MainFormController::closeProject()
{
    if (projectState_.editMode())
        unlockProject();
    projectState_.close();
    model_->dropWorkingCopy();
    if (!project().name().empty() && !project().project_file_path.empty())
        log("Closed project: " + project().name());
}

bool MainFormController::obnDataEdited() const
{
    if (!project().isOBN() || !model_->obnData)
        return false;
    const int version = project().current_version;
    return model_->obnData->hasUnsavedNodes(version) || model_->obnData->hasUnsavedInfillSets(version) ||
           model_->obnData->hasUnsavedDetours();
}

bool MainFormController::queryCloseProject(bool compareParameters)
{
    return askToSave(compareParameters) != SaveAnswer::Cancelled;
}

MainFormController::SaveAnswer MainFormController::askToSave(bool compareParameters)
{
    if (project().project_file_path.empty())
        return SaveAnswer::NothingToSave;
    if (project().multiuser && !projectState_.editMode())
        return SaveAnswer::NothingToSave;
    MarvolenProject stored;
    MarvolenProjectManager().open(project().project_file_path, stored);
    if (view_ && view_->hasUnsavedGeodeticEdits()) {
        showWarning("Please save your changes in the Geodetic tab before continuing.");
        return SaveAnswer::Cancelled;
    }
    const bool polygons = model_->polygonsChanged();
    const bool obn = obnDataEdited();
    bool kept = false;
    bool linesStored = false;
    if (project().isLineSurvey() && model_->linesChanged()) {
        const MessageAnswer answer = showWarning("The sail lines have been edited, do you wish to save them now?",
                                                 MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return SaveAnswer::Cancelled;
        if (answer == MessageAnswer::Yes) {
            model_->storeLines();
            linesStored = true;
        } else {
            kept = true;
        }
    }
    const bool parameters = compareParameters && parametersEdited(stored);
    // Only a save of the project file itself writes the plot layers.
    bool saved = false;
    if (parameters || polygons || obn) {
        const MessageAnswer answer = showWarning("The project has been edited, do you wish to save it now?",
                                                 MessageButtons::YesNoCancel);
        if (answer == MessageAnswer::Cancel)
            return SaveAnswer::Cancelled;
        if (answer == MessageAnswer::Yes) {
            if (!saveProject())
                return SaveAnswer::Cancelled;
            saved = true;
        } else {
            kept = true;
        }
    }
    // Stored lines are a change of the saved project: its file says so, so
    // that a run of the old lines no longer counts as up to date.
    if (linesStored && !saved)
        MarvolenProjectManager().saveDates(project());
    if (!saved && !(project().plot_layers == stored.plot_layers))
        MarvolenProjectManager().savePlotLayers(project());
    if (kept)
        return SaveAnswer::KeptUnsaved;
    return saved || linesStored ? SaveAnswer::Saved : SaveAnswer::NothingToSave;
}

bool MainFormController::dataEdited() const
{
    return model_->polygonsChanged() || (project().isLineSurvey() && model_->linesChanged()) || obnDataEdited();
}

bool MainFormController::editsUnsaved() const
{
    return dataEdited() || MarvolenProjectManager::settingsDigest(project()) != savedDigest_;
}

bool MainFormController::hasUnsavedChanges()
{
    if (project().project_file_path.empty())
        return false;
    if (dataEdited())
        return true;
    MarvolenProject stored;
    MarvolenProjectManager().open(project().project_file_path, stored);
    return parametersEdited(stored);
}

bool MainFormController::parametersEdited(const MarvolenProject& stored) const
{
    return project().withDerivedValuesOf(stored) != stored &&
           (!baseline_ || project().withDerivedValuesOf(*baseline_) != *baseline_);
}

void MainFormController::followEditMode()
{
    if (projectState_.state() == App::ProjectStateManager::MultiuserReadOnly) {
        if (!model_->usesWorkingCopy() && !model_->useWorkingCopy() && logger_)
            logger_->logError(withoutLastBreak(model_->errorsText()), 0);
    } else {
        model_->dropWorkingCopy();
    }
}

void MainFormController::loadProjectData(bool reset, bool withGeodetics)
{
    TWaitCursor wait;
    MarvolenProject& p = project();
    if (!p.project_file_path.empty()) {
        Utils::ensureFolder(p.inputFolder());
        Utils::ensureFolder(p.outputFolder());
        Utils::ensureFolder(p.reportsFolder());
    }
    followEditMode();
    model_->prepareVersion(reset, withGeodetics, reset, p.gpfPath());
    if (reset)
        readStoredRun();
    if (view_) {
        if (reset)
            view_->projectLoaded();
        else
            view_->geodeticsChanged();
    }
    logModelMessages();
    if (withGeodetics && model_->noProjectCRSChosen())
        log("No project CRS chosen yet");
    settings_.CurrentProject = p.project_file_path;
    saveSettings();
}

void MainFormController::logModelMessages()
{
    if (logger_) {
        if (model_->hasErrors()) {
            log("Errors found in project: " + project().name());
            logger_->logError(withoutLastBreak(model_->errorsText()), 4);
        }
        if (model_->hasWarnings()) {
            log("Warnings found in project: " + project().name());
            logger_->logError(withoutLastBreak(model_->warningsText()), 4);
        }
    }
    model_->clearErrors();
    model_->clearWarnings();
}

void MainFormController::projectChanged(int kind, ChangeStep step)
{
    const TDateTime before = project().parms_changed_date;
    project().parms_changed_date =
        step == ChangeStep::PlotUndo && changeDateBeforeEdit_ ? *changeDateBeforeEdit_ : Utils::now();
    changeDateBeforeEdit_.reset();
    if (step == ChangeStep::PlotEdit)
        changeDateBeforeEdit_ = before;
    if (kind != 8 && project().multiuser && !projectState_.editMode() && !readOnlyWarningSuppressed_) {
        const DialogResult answer =
            askWithCheckBox(owner_, "Parameter Changes",
                            "Any parameter changes made when the project is in read only mode will not be saved.",
                            "Do not show this again", true, false);
        if (answer.accepted && answer.ticked)
            readOnlyWarningSuppressed_ = true;
    }
    switch (kind) {
    case 1:
    case 2:
    case 3:
        loadProjectData(false, true);
        break;
    case 4:
        if (project().isOBN())
            model_->rebuildOBNNodes();
        loadProjectData(false, false);
        break;
    case 5:
        loadProjectData(false, false);
        break;
    case 7:
        loadProjectData(true, true);
        break;
    case 8:
        MarvolenProjectManager().setMultiuser(project());
        projectState_.open(project().multiuser);
        if (project().multiuser) {
            if (!setEditMode(1, false))
                setEditMode(0, false);
        } else {
            setEditMode(0, false);
        }
        loadProjectData(true, true);
        break;
    default:
        break;
    }
}

// Versions ---------------------------------------------------------------------

std::vector<int> MainFormController::versionList() const
{
    std::vector<int> list;
    for (std::int32_t v : MarvolenProjectManager().listVersions(project()))
        list.push_back(v);
    return list;
}

void MainFormController::dropWorkingCopyUnlessReadOnly()
{
    if (projectState_.state() != App::ProjectStateManager::MultiuserReadOnly)
        model_->dropWorkingCopy();
}

void MainFormController::openVersion(int number)
{
    if (!queryCloseProject(true))
        return;
    MarvolenProjectManager().switchVersion(project(), number);
    logOpened("");
    dropWorkingCopyUnlessReadOnly();
}

void MainFormController::newVersion()
{
    if (!queryCloseProject(true))
        return;
    const int oldVersion = project().current_version;
    if (!MarvolenProjectManager().newVersion(project())) {
        showWarning("Unable to create a new version in the project file:\n\n" + project().project_file_path);
        return;
    }
    const int version = project().current_version;
    log("Created new project version: " + project().versionTitle(false));
    model_->copyPolygonsToVersion(oldVersion, version);
    if (project().isOBN() && model_->obnData)
        model_->obnData->copyNodeSets(oldVersion, version);
    if (project().isLineSurvey())
        model_->copyLineSetToVersion(oldVersion, version);
    if (project().isOBN() && model_->obnData)
        model_->obnData->copyInfillSets(oldVersion, version);
    logOpened("");
    dropWorkingCopyUnlessReadOnly();
}

void MainFormController::deleteVersion(int number)
{
    if (!queryCloseProject(true))
        return;
    const bool current = number == project().current_version;
    if (!MarvolenProjectManager().deleteVersion(project(), number)) {
        showWarning("Unable to delete the version from the project file:\n\n" + project().project_file_path);
        return;
    }
    std::string error;
    if (!DB::deleteVersionRows(model_->databasePath(), number, error) && logger_)
        logger_->logError("Unable to delete the data of version " + std::to_string(number) + ": " + error, 0);
    log("Deleted project version: " + project().name() + " Version " + std::to_string(number));
    if (current) {
        logOpened("");
        dropWorkingCopyUnlessReadOnly();
    }
}

void MainFormController::logParameterChanges()
{
    // What the preparation derived is no change of the planner's.
    MarvolenProject stored;
    MarvolenProjectManager().open(project().project_file_path, stored);
    Domain::ChangeManager(model_->databasePath()).recordChanges(project().withDerivedValuesOf(stored),
                                                                settings_.CurrentUser);
}

void MainFormController::templatesChanged()
{
    // A template names its CRSs by code: the EPSG ones come from the
    // reference database, the others are to be chosen again.
    const std::vector<std::string> missing = model_->copyNamedGeodesyFromReference();
    if (!missing.empty()) {
        std::string list;
        for (const std::string& entry : missing)
            list += (list.empty() ? "" : ", ") + entry;
        const std::string text = "The template names geodetic parameters that neither the project's EPSG file nor "
                                 "the reference EPSG database holds: " + list +
                                 ".\n\nChoose them again on the Geodetic tab.";
        if (logger_)
            logger_->logError(text, 0);
        showWarning(text);
    }
    projectChanged(7);
}

// Users and edit mode -------------------------------------------------------

bool MainFormController::moveLock(const std::string& fromUser, const std::string& toUser)
{
    const std::string& path = project().project_file_path;
    if (!Domain::UserManager(settings_.MultiuserDBDir).handOverLock(path, fromUser, toUser))
        return false;
    log("Unlocked file for project: " + project().name() + ", user: " + fromUser);
    log("Locked file for project: " + project().name() + ", user: " + toUser);
    return true;
}

void MainFormController::changeUser()
{
    Domain::UserManager users(settings_.MultiuserDBDir);
    std::vector<Domain::User> list = users.users();
    if (list.empty()) {
        if (showInformation("You must create a user before continuing, do you wish to do this now?",
                            MessageButtons::YesNo) == MessageAnswer::Yes)
            manageUsers();
        list = users.users();
        if (list.empty())
            return;
    }
    std::vector<std::string> names;
    int index = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        names.push_back(list[i].name);
        if (list[i].name == settings_.CurrentUser)
            index = static_cast<int>(i);
    }
    const DialogResult chosen = inputChoice(owner_, "Select User", "User: ", names, index, false);
    if (chosen.accepted && chosen.itemIndex >= 0 && chosen.itemIndex < static_cast<int>(names.size())) {
        const std::string previous = settings_.CurrentUser;
        const std::string next = names[static_cast<std::size_t>(chosen.itemIndex)];
        settings_.CurrentUser = next;
        std::string owner;
        if (!project().project_file_path.empty() && previous != next &&
            users.lockOwner(project().project_file_path, owner) && owner == previous)
            moveLock(previous, next);
    }
    if (view_)
        view_->userChanged();
}

bool MainFormController::setEditMode(int readWrite, bool askDiscard)
{
    if (isRunning()) {
        showWarning("You cannot change the edit mode while a process is running.");
        return false;
    }
    Domain::UserManager users(settings_.MultiuserDBDir);
    const std::string& path = project().project_file_path;
    const std::string& user = settings_.CurrentUser;
    std::string owner;
    const bool locked = users.lockOwner(path, owner);
    if (readWrite == 1) {
        if (locked && owner != user) {
            log("File is already locked for project: " + project().name() + ", by user: " + owner);
            showWarning("File is already locked by user: \"" + owner + "\"");
            return false;
        }
        if (askDiscard && hasUnsavedChanges() &&
            showWarning("The project has been edited, switching to read/write mode will discard all changes and "
                        "reload the project, do you wish to continue?", MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
        // A lock this user holds is renewed in place, never released first.
        const bool taken = locked ? moveLock(user, user) : users.lockFile(path, user);
        if (!taken) {
            showWarning("Unable to lock file, check that your user name is valid.");
            return false;
        }
        projectState_.setReadWrite(1);
        projectState_.setEditMode(true);
        MarvolenProject reread;
        if (MarvolenProjectManager().open(path, reread))
            model_->project = reread;
        model_->dropWorkingCopy();
        if (!locked)
            log("Locked file for project: " + project().name() + ", user: " + user);
        log("Project edit mode set to read/write.");
        // Edits made while read-only lived in the private copies: load the
        // shared data now.
        if (askDiscard) {
            loadProjectData(true, true);
            takeBaseline();
        }
        return true;
    }
    if (locked && owner == user)
        unlockProject();
    projectState_.setReadWrite(0);
    dropWorkingCopyUnlessReadOnly();
    logOpened("");
    log("Project edit mode set to read only.");
    return true;
}

}  // namespace Gui
