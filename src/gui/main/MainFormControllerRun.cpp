// The preplot run of the main-window controller.

#include "gui/main/MainFormController.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/Logger.h"
#include "foundation/StringUtils.h"
#include "foundation/ThreadedProcessThread.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/WaitCursor.h"
#include "gui/main/MainFormView.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotThreadProcess.h"
#include "project/MarvolenProjectChecker.h"
#include "project/MarvolenProjectManager.h"
#include "commondata/CommonModuleData.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <QTimer>

#include <limits>

namespace Gui {

namespace {

// The checker's view of the model.
class ModelCheck : public App::ProjectCheckModel {
public:
    explicit ModelCheck(const Domain::CommonModuleData& model) : model_(model) {}
    const MarvolenProject& project() const override { return model_.project; }
    bool hasBinGridCRS() const override { return model_.binGridCRS != nullptr; }
    bool hasBinGridTransformation() const override { return model_.binGridOperation != nullptr; }
    App::SurveyFootprint surveyFootprint() const override { return model_.surveyFootprint(); }
    std::string surveyCRSProblem() const override
    {
        const Domain::EPSG::EPSG_ModuleData* context = model_.epsgModuleData.get();
        if (context == nullptr || context->projection != nullptr)
            return {};
        const std::string method = Domain::EPSG::unsupportedProjectionText(context->projectCRS);
        return method.empty() ? std::string() : "Survey projection not found: " + method;
    }

private:
    const Domain::CommonModuleData& model_;
};

// The error texts one by one, without the empty piece after the last break.
std::vector<std::string> messageLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace

void MainFormController::logMessages(const std::string& text)
{
    const std::size_t end = text.find_last_not_of('\n');
    if (logger_ && end != std::string::npos)
        logger_->logError(text.substr(0, end + 1), 0);
}

// From the start (the worker may not have reported state 1 yet) until
// runFinished.
bool MainFormController::isRunning() const { return runningThread_ && !runEnded_; }

void MainFormController::runPreplot(const Domain::MultiCRSSelectionEPSGParms& selection, bool autorun)
{
    if (isRunning())
        return;
    // Nothing to check or run yet: said plainly rather than as the
    // checker's list of what a default project lacks.
    if (!requireOpenProject(!autorun))
        return;
    TWaitCursor wait;
    const App::ProjectStateFlags flags = projectState_.enableFlags();
    // While read-only the model works on private copies (see followEditMode);
    // they are never dropped here. Every edit is asked about: a run either
    // saves what it runs with or leaves the file alone.
    if (!autorun && askToSave(true) == SaveAnswer::Cancelled)
        return;

    App::MarvolenProjectChecker checker;
    checker.check(ModelCheck(*model_));
    if (checker.hasErrors()) {
        if (autorun) {
            if (logger_) {
                logger_->log("", 0);
                logger_->log("Project setup incomplete, autorun will not continue:", 0);
                logger_->logLines(messageLines(checker.errorsText()), 4);
                logger_->log("", 0);
            }
        } else {
            showError(checker.errorsText());
        }
        return;
    }
    const bool writeFiles = !autorun && !flags.readOnly;

    Domain::PreplotThreadProcessParms parms;
    parms.limits = settings_.runLimits();
    // Above the settings' limits the planner decides: the job refuses
    // what is not asked for.
    if (!autorun && !confirmRunSize(writeFiles && project().output.output_master_write, parms.limits))
        return;
    parms.secondaryCRS = selection;
    parms.writeOutputFiles = writeFiles;
    parms.projectFilePath = project().project_file_path;
    parms.dataFolder = settings_.databasesPath;
    parms.logger = logger_.get();
    parms.databasePath = model_->databasePath(false);
    parms.workingCopy = model_->workingCopy;
    parms.plotOptions = settings_.plotOptions;
    parms.useEditedModel = autorun;
    if (autorun) {
        parms.surveyPerimeter = model_->surveyPolygon;
        parms.exclusionPerimeters = model_->exclusionPolygons;
        // The model shows the adjusted lines of the last run: unless the
        // planner edited them, the job starts from the stored working lines,
        // as a run of the saved project does.
        if (project().isLineSurvey() && model_->linesChanged()) {
            parms.sailLines = model_->sailLines;
            parms.originalSailLines = model_->inputLines;
        } else if (project().isLineSurvey()) {
            model_->storedWorkingLines(parms.sailLines, parms.originalSailLines);
        }
        if (project().isOBN() && model_->obnData) {
            parms.receiverPerimeters = model_->obnData->receiverPerimeters;
            parms.obnNodes = model_->obnData->workingNodes;
        }
    }

    if (logger_) {
        logger_->log("", 0);
        logger_->log("Launching preplot process for project: " + project().name(), 0);
    }
    // The job's copy changes some values as it computes (a radius fitted to
    // the shot interval, a node spacing): it stores the digest of the
    // settings it started from.
    MarvolenProject started = project();
    started.run_settings_digest = MarvolenProjectManager::settingsDigest(started);
    auto job = std::make_unique<Domain::PreplotThreadProcess>(started, parms, nullptr);
    if (job->hasErrors()) {
        log("Preplot process terminated.");
        showError(job->errorsText());
        return;
    }
    log("Preplot process launched.");

    App::ThreadedProcessFlags threadFlags;
    App::defaultThreadFlags(threadFlags);
    threadFlags.ownsProcess = true;
    // The controller keeps the thread and frees it after the run (runFinished).
    threadFlags.freeOnTerminate = false;
    runningJob_ = job.get();
    runningThread_ = std::make_unique<App::ThreadedProcessThread>(job.release(), threadFlags);
    runningThread_->setClient(this, true);
    runEnded_ = false;
    runningThread_->startThread();
    lastRunWritesOutput_ = writeFiles;
    runFromSavedProject_ = !autorun && !editsUnsaved();
    runUsesUnsavedData_ = autorun && dataEdited();
    projectState_.setProcessing(true);
    if (view_)
        view_->processStarted();
}

bool MainFormController::confirmRunSize(bool writesFiles, App::RunLimits& limits)
{
    const App::RunEstimate estimate = Domain::estimateRunOf(*model_);
    const std::string problem = App::runLimitProblem(project(), estimate, writesFiles, limits);
    if (problem.empty())
        return true;
    if (showWarning(problem + ".\n\nRun it all the same?", MessageButtons::YesNo) != MessageAnswer::Yes) {
        log("Preplot process not started: " + problem + ".");
        return false;
    }
    log("Running above the limits, as asked: " + App::describeRunEstimate(estimate, writesFiles) + ".");
    limits = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    return true;
}

void MainFormController::abortRun()
{
    if (!isRunning())
        return;
    if (showWarning("ABORT PROCESS?", MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    log("Processing aborted by user.");
    if (runningThread_)
        runningThread_->cancel();
}

bool MainFormController::isUpToDate() const
{
    if (!(project().parms_changed_date < project().preplot_last_run_date))
        return false;
    if (savedDigest_.empty() || editsUnsaved())
        return false;
    return storedRun_.preplot == savedDigest_ && storedRun_.files == savedDigest_;
}

void MainFormController::recordRunEnd(bool filesWritten, bool stored)
{
    const std::string path = model_->databasePath(false);
    const int version = project().current_version;
    std::string error;
    if (filesWritten && !DB::markPreplotFilesWritten(path, version, error) && logger_)
        logger_->logError("Unable to record the output files of the run in the project database: " + error, 0);
    if (stored && runUsesUnsavedData_ && !DB::markPreplotFromUnsavedEdits(path, version, error) && logger_)
        logger_->logError("Unable to record the edits of the run in the project database: " + error, 0);
    runUsesUnsavedData_ = false;
    readStoredRun();
}

void MainFormController::stateChanged(int state)
{
    if (state != 5)
        return;
    if (destroying_) {
        runEnded_ = true;
        return;
    }
    runFinished();
}

void MainFormController::progressChanged(App::ProcessProgress) {}

namespace {

// The first warnings of a run for its closing box, the rest counted; the
// log holds them all.
std::string listedWarnings(const std::vector<std::string>& warnings)
{
    constexpr std::size_t shown = 5;
    std::string text;
    for (std::size_t i = 0; i < warnings.size() && i < shown; ++i)
        text += "\n\n" + warnings[i];
    if (warnings.size() > shown)
        text += "\n\n" + Utils::countText(static_cast<int>(warnings.size() - shown), "more warning", "more warnings") +
                " in the log.";
    return text;
}

}  // namespace

void MainFormController::runFinished()
{
    if (runningThread_ && runningJob_) {
        App::ThreadableProcess* job = runningJob_;
        // An aborted run wrote only part of its files, a run without lines
        // none: no run date.
        // A run of unsaved values leaves the file alone: the file's dates
        // are those of its settings.
        const auto* preplot = dynamic_cast<const Domain::PreplotThreadProcess*>(job);
        const bool stored = preplot && preplot->hasResult();
        const bool complete = !job->hasErrors() && !job->isCancelled() && stored;
        if (complete && lastRunWritesOutput_ && runFromSavedProject_) {
            project().preplot_last_run_date = Utils::now();
            changeDateBeforeEdit_.reset();
            MarvolenProjectManager().saveDates(project());
        }
        recordRunEnd(complete && lastRunWritesOutput_, stored);
        // The closing line, then the job's errors and warnings (a
        // cancelled run's warning tells what it left).
        log("Processing finished.");
        log("");
        logMessages(job->errorsText());
        logMessages(job->warningsText());
        // A failure in the error box; a cancel, or a run that ended with
        // warnings only, in a warning box that names them.
        if (job->hasErrors())
            showError("Processing failed or has warnings, check log.");
        else if (job->isCancelled())
            showWarning("Processing was cancelled." + listedWarnings(job->warnings()));
        else if (job->hasWarnings())
            showWarning("Processing finished with warnings." + listedWarnings(job->warnings()));
        // The worker is still inside this call: free the thread on the next
        // turn of the event loop, when it has returned.
        App::ThreadedProcessThread* finished = runningThread_.release();
        runningJob_ = nullptr;
        QTimer::singleShot(0, [finished] { delete finished; });
    }
    runEnded_ = true;
    projectState_.setProcessing(false);
    if (view_)
        view_->processFinished();
}

}  // namespace Gui
