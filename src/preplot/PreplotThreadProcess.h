#pragma once

// The preplot run as a background job. The constructor (UI thread) copies
// the project into a snapshot, prepares it and creates the primary pass;
// the worker then runs start, one step and finish: the primary pass
// computes, stores and writes files in the project CRS and, when the
// secondary CRS is active and files are wanted, a second pass on a second
// snapshot converted into the secondary CRS writes files only, once the
// primary pass has stored a preplot: the primary pass's preplot moved into
// the secondary CRS, which leaves no file when a position of it cannot be
// converted (an error of the job, naming the operations and the reason).
// The files of both passes are put in place together at the end of the
// job (Utils::OutputFileSet), after the store: a cancel or a failed store
// leaves the folder's files as they were.
// Time-dependent transformations take the survey's start date as the epoch
// of its coordinates.
//
// After construction the job touches nothing of the caller's model, project
// or parameter record; the secondary selection's objects are used by no
// other thread during the run. requestCancel (UI thread) sets atomic flags
// and reaches the passes through pointers published under the job's lock.

#include "foundation/ThreadableProcess.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "project/MarvolenProject.h"
#include "foundation/AppDefinitions.h"
#include "project/PlotOptions.h"
#include "project/SurveyCapacity.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Logger;

namespace Domain {

class CommonModuleData;
class PreplotData;
class PreplotProcess;
class PreplotProcessObserver;
class WorkingCopy;

struct PreplotThreadProcessParms {
    MultiCRSSelectionEPSGParms secondaryCRS;
    bool writeOutputFiles = true;
    std::string projectFilePath;
    Logger* logger = nullptr;  // not owned
    std::string databasePath;
    // Private copies of the project database and EPSG file (a read-only
    // multi-user project): the job prepares and stores on them alone.
    std::shared_ptr<WorkingCopy> workingCopy;
    // The EPSG databases the snapshots open.
    std::string dataFolder = DEFAULT_DATABASES_DIR;
    // Threads the store of the shots runs on (PreplotProcessParms).
    int storeThreads = 2;
    // A run estimated above these is refused before it begins, with the
    // figures; the main window asks the planner first and passes limits
    // that let it through.
    App::RunLimits limits;
    PlotOptions plotOptions;
    // The members below carry the open model's (edited) geometry and replace
    // what the snapshot would load; an OBN survey's exclusions and hires
    // perimeter are still loaded from the project database.
    bool useEditedModel = false;
    PreplotPolygon surveyPerimeter;
    std::vector<PreplotPolygon> exclusionPerimeters;
    PreplotLineVec sailLines;
    PreplotLineVec originalSailLines;
    std::vector<PreplotPolygon> receiverPerimeters;
    std::vector<PreplotOBNNode> obnNodes;
};

// What a run of the model will take (App::estimateRun), the vertices of its
// survey, exclusion and OBN receiver perimeters counted.
App::RunEstimate estimateRunOf(const CommonModuleData& model);

class PreplotThreadProcess : public App::ThreadableProcess {
public:
    // A job with errors afterwards is not to be started.
    PreplotThreadProcess(const MarvolenProject& project, const PreplotThreadProcessParms& parms,
                         PreplotProcessObserver* observer);
    ~PreplotThreadProcess() override;

    void start() override;
    void step() override;
    void finish() override;
    // Aborts both passes; always true.
    bool requestCancel() override;

    // After the run: the primary pass computed lines and stored them (see
    // PreplotProcess::hasResult); the secondary pass runs only then.
    bool hasResult() const;
    double secondaryLineDirection() const { return secondaryLineDirection_; }
    PreplotProcess* primaryProcess() const { return primaryProcess_.get(); }
    PreplotProcess* secondaryProcess() const { return secondaryProcess_.get(); }

private:
    // Adds to the prepared snapshot an error for everything the run would
    // refuse once it has begun writing: a project database that takes no
    // write, a survey too large to compute, the line processor's refusals.
    void checkRefusals(PreplotData& snapshot);
    void runSecondaryPass();

    PreplotThreadProcessParms parms_;
    PreplotProcessObserver* observer_;
    std::mutex passMutex_;
    std::unique_ptr<PreplotProcess> primaryProcess_;
    std::unique_ptr<PreplotData> secondarySnapshot_;
    std::unique_ptr<PreplotProcess> secondaryProcess_;
    std::atomic<bool> aborted_{false};
    // The version's output folder, where both passes write.
    std::string outputFolder_;
    bool secondaryCRSActive_ = false;
    double secondaryLineDirection_ = 0.0;
    // The scale of the primary's bins on the secondary grid.
    double secondaryBinGridScale_ = 1.0;
    // Why the secondary pass cannot convert (a transformation parameter
    // without a unit, a bin grid axis it cannot convert); empty when it can.
    std::string secondaryFailure_;
};

}  // namespace Domain
