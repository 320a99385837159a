#include "preplot/PreplotThreadProcess.h"

#include "db/SQLiteFileAccess.h"
#include "foundation/AtomicOutputFile.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotProcessor.h"
#include "preplot/SecondaryCRSLink.h"
#include "project/SurveyCapacity.h"

#include <optional>

namespace Domain {

namespace {

// The open model hands over the receiver perimeters and nodes of an OBN
// survey only; the exclusions and the hires perimeter that the shots and the
// hires lines need are loaded as a full preparation loads them (from the
// project database, or their files when not stored yet).
void loadOBNExclusionsAndHires(PreplotData& snapshot)
{
    if (!snapshot.obnData || !snapshot.epsgModuleData)
        return;
    OBNModuleData& obn = *snapshot.obnData;
    OBNParms& parms = snapshot.project.obn;
    const int version = snapshot.project.current_version;
    obn.loadExclusionSets(version, parms);
    if (parms.source_poly_file_hires_parms.isSet())
        obn.loadHiresPerimeter(version, parms);
    obn.computeExclusionExtents();
    snapshot.takeMessages(obn, true);
}

std::string number(double v)
{
    return Utils::floatToStr(Utils::roundTo(v, 3));
}

// Values a run computes with that no survey can mean: a bin larger than
// the survey perimeter, or sail lines farther apart than the CMP lines of
// one line reach, which leaves gaps between them and no full fold.
std::vector<std::string> implausibleValues(const PreplotData& snapshot)
{
    std::vector<std::string> warnings;
    const MarvolenProject& project = snapshot.project;
    if (!project.usesBinGrid())
        return warnings;
    const App::SurveyFootprint footprint = snapshot.surveyFootprint();
    const BinGridParms& bg = project.bin_grid;
    if (footprint.alongLength > 0.0 && bg.bin_len > footprint.alongLength)
        warnings.push_back("Binning Grid: Bin Length " + number(bg.bin_len) +
                           " is larger than the survey perimeter is long along the lines (" +
                           number(footprint.alongLength) + "): the bin grid reaches far beyond the survey.");
    if (footprint.acrossWidth > 0.0 && bg.bin_wid > footprint.acrossWidth)
        warnings.push_back("Binning Grid: Bin Width " + number(bg.bin_wid) +
                           " is larger than the survey perimeter is wide across the lines (" +
                           number(footprint.acrossWidth) + "): the bin grid reaches far beyond the survey.");
    // The CMP lines of one sail line cover what the automatic separation is.
    const double reach = snapshot.automaticSailLineSeparation();
    if (project.is3DOrSegmented() && snapshot.cmpDefs.size() >= 2 && reach > 0.0 &&
        snapshot.sailLineSeparation > reach + 1e-6)
        warnings.push_back("Geometry: Sail line separation " + number(snapshot.sailLineSeparation) +
                           " is more than the " + number(reach) + " the " + std::to_string(snapshot.cmpDefs.size()) +
                           " CMP lines of a sail line cover: the CMP lines leave gaps and the survey has no full "
                           "fold.");
    return warnings;
}

}  // namespace

App::RunEstimate estimateRunOf(const CommonModuleData& model)
{
    App::SurveyFootprint footprint = model.surveyFootprint();
    const auto add = [&](const PreplotPolygon& polygon) {
        footprint.perimeterVertices += static_cast<double>(polygon.nodes.size());
    };
    add(model.surveyPolygon);
    for (const PreplotPolygon& polygon : model.exclusionPolygons)
        add(polygon);
    if (model.obnData)
        for (const PreplotPolygon& polygon : model.obnData->receiverPerimeters)
            add(polygon);
    return App::estimateRun(model.project, footprint);
}

PreplotThreadProcess::PreplotThreadProcess(const MarvolenProject& project, const PreplotThreadProcessParms& parms,
                                           PreplotProcessObserver* observer)
    : parms_(parms), observer_(observer)
{
    secondaryCRSActive_ = project.geodetic.second_crs_active;
    setLogger(parms_.logger, false);

    auto snapshot = std::make_unique<PreplotData>(parms_.projectFilePath, parms_.dataFolder);
    snapshot->project = project;
    if (!parms_.projectFilePath.empty())
        snapshot->project.project_file_path = parms_.projectFilePath;
    snapshot->plotOptions = parms_.plotOptions;
    if (parms_.useEditedModel) {
        snapshot->surveyPolygon = parms_.surveyPerimeter;
        snapshot->exclusionPolygons = parms_.exclusionPerimeters;
        if (project.isLineSurvey()) {
            snapshot->sailLines = parms_.sailLines;
            snapshot->inputLines = parms_.originalSailLines;
        }
        if (project.isOBN()) {
            snapshot->obnData->receiverPerimeters = parms_.receiverPerimeters;
            snapshot->obnData->workingNodes = parms_.obnNodes;
        }
    }
    if (parms_.workingCopy) {
        snapshot->workingCopy = parms_.workingCopy;
        snapshot->resetRepositoryPaths();
    }
    // A run that is refused here writes nothing into the project's files:
    // the preparation's writes wait for every check of what the run would
    // refuse later.
    snapshot->holdPreparationWrites();
    snapshot->setProgressLog(logger());
    snapshot->checkDatabasePages();
    snapshot->prepareVersion(false, !parms_.useEditedModel, true, snapshot->project.gpfPath());
    if (parms_.useEditedModel && project.isOBN())
        loadOBNExclusionsAndHires(*snapshot);
    if (snapshot->noProjectCRSChosen())
        snapshot->addError("Error in geodetic paramters: No project CRS chosen yet");
    if (!snapshot->hasErrors())
        checkRefusals(*snapshot);
    snapshot->settlePreparationWrites(!snapshot->hasErrors());
    if (snapshot->hasErrors()) {
        addError(snapshot->errorsText());
        return;
    }
    double epoch = 0.0;
    const bool hasEpoch = surveyCoordinateEpoch(snapshot->project, epoch);
    if (hasEpoch && snapshot->epsgModuleData)
        snapshot->epsgModuleData->setCoordinateEpochYear(epoch);
    if (secondaryCRSActive_ && parms_.secondaryCRS.conversion) {
        if (hasEpoch)
            parms_.secondaryCRS.conversion->setCoordinateEpochYear(epoch);
        const SecondaryBinGridAxis axis = snapshot->secondaryBinGridAxis(parms_.secondaryCRS.conversion.get());
        secondaryLineDirection_ = axis.bearing;
        secondaryBinGridScale_ = axis.scale;
        // A number without its unit converts to a number that means
        // nothing, without a failure to say so.
        secondaryFailure_ = unitlessParameter(parms_.secondaryCRS.operations);
        if (secondaryFailure_.empty() && !axis.failure.empty())
            secondaryFailure_ = describeOperations(parms_.secondaryCRS.operations) +
                                " cannot convert the bin grid's J axis: " + oneLineReason(axis.failure);
    }
    PreplotProcessParms passParms;
    passParms.writeOutputFiles = parms_.writeOutputFiles;
    passParms.ownsData = true;
    passParms.writeToDatabase = true;
    passParms.databasePath = parms_.databasePath;
    passParms.storeThreads = parms_.storeThreads;
    outputFolder_ = Utils::directoryName(snapshot->project.outputPathPattern());
    std::lock_guard<std::mutex> lock(passMutex_);
    primaryProcess_ = std::make_unique<PreplotProcess>(snapshot.release(), logger(), passParms, observer_);
}

void PreplotThreadProcess::checkRefusals(PreplotData& snapshot)
{
    // An input file with a vertex that does not read holds another shape
    // than the one drawn, also when the shapes come from the database.
    // The pass reports the rest of the findings without reading the files
    // again.
    snapshot.checkedPerimeters = snapshot.checkPerimeters();
    if (const std::vector<std::string>& unread = snapshot.checkedPerimeters->errors; !unread.empty()) {
        snapshot.appendErrors(unread);
        return;
    }
    // A database the store could not write.
    if (!parms_.databasePath.empty())
        if (const std::string readOnly = DB::readOnlyText(parms_.databasePath); !readOnly.empty()) {
            snapshot.addError("The project database \"" + parms_.databasePath + "\" cannot be written: " +
                              readOnly + ". The computed preplot is stored in it.");
            return;
        }
    // A survey too large to compute.
    const std::vector<App::SurveySizeProblem> problems =
        App::surveySizeProblems(snapshot.project, snapshot.surveyFootprint());
    for (const App::SurveySizeProblem& problem : problems)
        snapshot.addError(problem.section + ": " + problem.text);
    if (!problems.empty())
        return;
    // The work the run will take, said before it begins, and refused above
    // the settings' limits.
    const App::RunEstimate estimate = estimateRunOf(snapshot);
    if (estimate.shots > 0.0) {
        const bool files = parms_.writeOutputFiles && snapshot.project.output.output_master_write;
        if (Logger* log = logger(); log != nullptr)
            log->log("Estimated: " + App::describeRunEstimate(estimate, files), 0);
        if (const std::string problem = App::runLimitProblem(snapshot.project, estimate, files, parms_.limits);
            !problem.empty()) {
            snapshot.addError("Shotpoints: " + problem);
            return;
        }
    }
    // What the line processor would refuse once it starts.
    if (const std::unique_ptr<PreplotProcessor> processor = PreplotProcessor::createProcessor(&snapshot, nullptr);
        processor && !processor->checkValues()) {
        snapshot.takeMessages(*processor, false);
        return;
    }
    std::vector<std::string> warnings = snapshot.unheldWGS84Choices();
    for (std::string& warning : implausibleValues(snapshot))
        warnings.push_back(std::move(warning));
    for (const std::string& warning : warnings) {
        if (Logger* log = logger(); log != nullptr)
            log->log("Warning: " + warning, 0);
        addWarning(warning);
    }
}

PreplotThreadProcess::~PreplotThreadProcess()
{
    std::lock_guard<std::mutex> lock(passMutex_);
    // The secondary pass reads the primary snapshot and converts through
    // the selection's objects: it goes first.
    secondaryProcess_.reset();
    secondarySnapshot_.reset();
    parms_.secondaryCRS.deleteOwnedObjects();
    primaryProcess_.reset();
}

void PreplotThreadProcess::start()
{
    if (!primaryProcess_ || hasErrors())
        setFinished();
}

void PreplotThreadProcess::step()
{
    // The files of both passes take their places together once both have
    // ended; a cancel, a failed store or a kill before then leaves the old
    // ones as they were.
    std::optional<Utils::OutputFileSet> files;
    if (primaryProcess_ && parms_.writeOutputFiles)
        files.emplace(outputFolder_);
    if (primaryProcess_)
        primaryProcess_->run();
    // Files in the secondary CRS only beside a stored primary preplot.
    if (secondaryCRSActive_ && parms_.writeOutputFiles && hasResult())
        runSecondaryPass();
    if (files && files->isActive() && hasResult() && !aborted_.load()) {
        std::vector<std::string> failures;
        files->publish(failures);
        for (const std::string& failure : failures) {
            if (Logger* log = logger(); log != nullptr)
                log->log(failure, 0);
            addError(failure);
        }
    }
    setFinished();
}

bool PreplotThreadProcess::hasResult() const
{
    return primaryProcess_ && primaryProcess_->hasResult();
}

void PreplotThreadProcess::runSecondaryPass()
{
    if (!primaryProcess_ || aborted_.load())
        return;
    Logger* log = logger();
    if (log != nullptr) {
        log->log("", 0);
        log->log("Processing secondary CRS", 0);
    }
    // A secondary pass that cannot run is an error of the run, not a line
    // of its log alone.
    const auto refuse = [&](const std::string& reason) {
        if (log != nullptr)
            log->log("Unable to output secondary CRS:\n\n" + reason, 0);
        addError("Unable to output secondary CRS: " + reason);
    };
    if (!secondaryFailure_.empty()) {
        refuse(secondaryFailure_);
        return;
    }
    PreplotData* primary = primaryProcess_->snapshot();
    auto snapshot = std::make_unique<PreplotData>(parms_.projectFilePath, parms_.dataFolder);
    snapshot->project = primary->project;
    // The primary snapshot stays as its pass left it: the secondary pass
    // walks its lines.
    snapshot->project.geometry.line_direction = secondaryLineDirection_;
    // The primary's bins, measured on the secondary grid.
    snapshot->binGridScaleFactor = secondaryBinGridScale_ * primary->storedBinGridDefinition().scaleFactor;
    std::string reason;
    if (!snapshot->setSurveyCRS(snapshot->project.gpfPath(), parms_.secondaryCRS, reason)) {
        refuse(reason);
        return;
    }
    if (double epoch = 0.0; snapshot->epsgModuleData && surveyCoordinateEpoch(snapshot->project, epoch))
        snapshot->epsgModuleData->setCoordinateEpochYear(epoch);
    snapshot->plotOptions = parms_.plotOptions;
    snapshot->project.output.clear_output_dir = false;
    PreplotProcessParms passParms;
    passParms.writeOutputFiles = parms_.writeOutputFiles;
    passParms.ownsData = false;
    passParms.writeToDatabase = false;
    passParms.databasePath = parms_.databasePath;
    PreplotProcess* pass = nullptr;
    {
        std::lock_guard<std::mutex> lock(passMutex_);
        secondarySnapshot_ = std::move(snapshot);
        secondaryProcess_ =
            std::make_unique<PreplotProcess>(secondarySnapshot_.get(), logger(), passParms, observer_);
        pass = secondaryProcess_.get();
        // A cancel that came while the pass was being made.
        if (aborted_.load())
            pass->abort();
    }
    pass->runSecondaryCRS(parms_.secondaryCRS, *primary);
    if (pass->hasErrors() && log != nullptr) {
        log->log("Unable to output secondary CRS:\n", 0);
        log->logError(pass->errorsText(), 0);
    }
}

void PreplotThreadProcess::finish()
{
    if (primaryProcess_)
        takeMessages(*primaryProcess_, false);
    if (secondaryProcess_)
        takeMessages(*secondaryProcess_, false);
    // A cancel is said, with what it left.
    if (aborted_.load()) {
        const std::string text =
            !hasResult() ? std::string("The run was cancelled: the stored preplot and the output files were left as "
                                       "they were.")
            : parms_.writeOutputFiles
                ? "The run was cancelled after the preplot was stored: the output files in " + outputFolder_ +
                      " were left as they were."
                : std::string("The run was cancelled after the preplot was stored.");
        if (Logger* log = logger(); log != nullptr)
            log->log(text, 0);
        addWarning(text);
    }
}

bool PreplotThreadProcess::requestCancel()
{
    std::lock_guard<std::mutex> lock(passMutex_);
    aborted_.store(true);
    if (primaryProcess_)
        primaryProcess_->abort();
    if (secondaryProcess_)
        secondaryProcess_->abort();
    return true;
}

}  // namespace Domain
