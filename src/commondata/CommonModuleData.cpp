#include "commondata/CommonModuleData.h"

#include "db/SQLiteException.h"
#include "db/SQLiteFileAccess.h"
#include "db/SQLiteTransaction.h"
#include "db/UnreadableValue.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/FileUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geometry/RingCrossings.h"
#include "obn/OBNModuleData.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/MainDB.h"
#include "projectdb/OBNRepository.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"
#include "commondata/WorkingCopy.h"
#include "db/SQLite.h"
#include "db/SQLiteResult.h"

#include <sqlite3.h>

#include <filesystem>
#include <sstream>
#include <utility>

namespace Domain {

CommonModuleData::CommonModuleData(const std::string& dataFolder) : dataFolder(dataFolder)
{
    polygonRepository = std::make_unique<PolygonRepository>();
    lineRepository = std::make_unique<PreplotLineRepository>();
    obnRepository = std::make_unique<OBNRepository>(polygonRepository.get());
    obnData = std::make_unique<OBNModuleData>(obnRepository.get(), polygonRepository.get());
}

CommonModuleData::~CommonModuleData()
{
    resetModel();
    obnData.reset();
    obnRepository.reset();
    lineRepository.reset();
    polygonRepository.reset();
}

void CommonModuleData::resetModel()
{
    busy = true;
    releaseGeodesy();
    if (obnData)
        obnData->clear();
    clearModel();
    busy = false;
}

void CommonModuleData::clearModel()
{
    surveyPolygon.clear();
    fullFoldPolygon.clear();
    exclusionPolygons.clear();
    fullFoldExclusionPolygons.clear();
    sailLines.clear();
    cmpLines.clear();
    receiverLines.clear();
    inputLines.clear();
    linesChangedFlag = false;
    polySegments.clear();
    surveyExtents.reset();
}

// Version preparation ----------------------------------------------------------

std::string CommonModuleData::databasePath(bool force) const
{
    return workingCopy && !force ? workingCopy->databasePath() : project.databasePath();
}

bool CommonModuleData::useWorkingCopy()
{
    if (workingCopy)
        return true;
    std::string error;
    std::shared_ptr<WorkingCopy> copy = WorkingCopy::create(project.databasePath(), project.gpfPath(), error);
    if (!copy) {
        addError(error);
        return false;
    }
    releaseGeodesy();
    workingCopy = std::move(copy);
    resetRepositoryPaths();
    return true;
}

void CommonModuleData::shareWorkingCopy(const CommonModuleData& other)
{
    if (workingCopy == other.workingCopy)
        return;
    releaseGeodesy();
    workingCopy = other.workingCopy;
    resetRepositoryPaths();
}

void CommonModuleData::dropWorkingCopy()
{
    if (!workingCopy)
        return;
    releaseGeodesy();
    workingCopy.reset();
    resetRepositoryPaths();
}

void CommonModuleData::releaseGeodesy()
{
    heldEPSGChanges_.reset();
    if (obnData)
        obnData->setEPSGModuleData(nullptr);
    epsgModuleData.reset();
    workingEpsgDb.reset();
    binGridCRS = nullptr;
    binGridOperation = nullptr;
}

void CommonModuleData::setProject(const MarvolenProject& newProject)
{
    project = newProject;
    prepareVersion(true, true, true, project.gpfPath());
}

namespace {

// Opens (creating or upgrading) the project database: "" when it can be
// used, else why not. A file that takes no write (a read-only medium) is
// still used when it reads as it is.
std::string openProjectDatabase(const std::string& path)
{
    if (path.empty())
        return {};
    try {
        const DB::MainDB db(path, DB::SQLite::ReadWrite);
        if (!db.hasErrors())
            return {};
        const std::string reason = db.errorsText();
        const DB::MainDB readOnly(path, DB::SQLite::ReadOnly);
        if (!readOnly.hasErrors())
            return {};
        return reason.substr(0, reason.find_last_not_of('\n') + 1);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The error of a project database that cannot be opened (created or
// upgraded), or "".
std::string projectDatabaseError(const std::string& path)
{
    const std::string reason = openProjectDatabase(path);
    return reason.empty() ? reason : "The project database \"" + path + "\" cannot be opened: " + reason;
}

// SQLite's answer to the quick check, its findings joined by "; ", the
// first few only ("ok" for a sound file).
std::string quickCheckAnswer(DB::SQLite& db)
{
    constexpr std::size_t SHOWN = 3;
    std::vector<std::string> findings;
    std::unique_ptr<DB::SQLiteResult> row = db.query("pragma quick_check");
    for (bool more = row != nullptr; more; more = row->next()) {
        std::istringstream lines(row->columnText(0));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.rfind("***", 0) != 0)
                findings.push_back(line);
    }
    std::string answer;
    for (std::size_t i = 0; i < findings.size() && i < SHOWN; ++i)
        answer += (i == 0 ? "" : "; ") + findings[i];
    if (findings.size() > SHOWN)
        answer += "; and " + std::to_string(findings.size() - SHOWN) + " more findings";
    return answer;
}

// Why the project's file at path is not opened when it is a link out of its
// folder; "" when it may be.
std::string linkedOutOfFolder(const std::string& path, const std::string& what)
{
    const std::string target = Utils::linkOutOfFolder(path);
    if (target.empty())
        return {};
    return "The project's " + what + " \"" + path + "\" is a link to \"" + target +
           "\", outside the project's folder: it is not opened, so that nothing is written through the link.";
}

}  // namespace

std::string CommonModuleData::checkDatabaseFile(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return {};  // made, or refused, when it is opened
    const std::string file = "The project database \"" + path + "\"";
    // A run killed while it stored leaves its journal: taken back first.
    if (const std::string stuck = DB::rollBackInterruptedWrite(path); !stuck.empty())
        return file + " holds a write that was cut short and cannot be taken back: " + stuck + ".";
    try {
        DB::SQLite db(path, DB::SQLite::ReadOnly);
        db.setBusyTimeout(DB::busyWaitMilliseconds());
        const std::string answer = quickCheckAnswer(db);
        if (answer != "ok")
            return file + " is damaged: " + (answer.empty() ? "no answer to the page check" : answer) +
                   ". Nothing was written to it.";
        // Opening it would make a missing table anew, empty.
        if (const std::string missing = DB::MainDB::missingSchemaPart(db); !missing.empty())
            return file + " is damaged: " + missing + " is missing. Nothing was written to it.";
    } catch (const DB::SQLiteException& e) {
        const int code = e.errorCode() & 0xFF;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return file + " cannot be opened: " + DB::inUseText(path) +
                   ". Try again when that program has finished with it.";
        if (code == SQLITE_CORRUPT)
            return file + " is damaged: " + DB::failureText(e.errorCode(), path) + ". Nothing was written to it.";
        return file + " cannot be opened: " + DB::failureText(e.errorCode(), path);
    } catch (const std::exception& e) {
        return file + " cannot be opened: " + e.what();
    }
    return {};
}

namespace {

// Why the rows of an existing EPSG file cannot be used: a value that does
// not read (a message naming the file, the table, the row's code and the
// value); "" when every value reads, or when the file does not open (which
// the set-up of the geodesy reports). Reads only, but every row: a run asks
// it, not every preparation.
std::string checkEPSGRows(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return {};
    try {
        const std::unique_ptr<EPSG::EPSG_DB> db = EPSG::EPSG_DB::openWorkingDB(path, "", true, true);
        return db->hasError() ? std::string() : db->firstUnreadableValue();
    } catch (const std::exception&) {
        return {};  // told by the set-up of the geodesy
    }
}

}  // namespace

void CommonModuleData::prepareVersion(bool clear, bool checkGeodesy, bool detailedCMPReport,
                                      const std::string& gpfPath)
{
    const bool settles = !holdingWrites_;
    holdPreparationWrites();
    bool clean = false;
    try {
        clean = prepareVersionHeld(clear, checkGeodesy, detailedCMPReport, gpfPath);
    } catch (const DB::SQLiteException& e) {
        // A write of the preparation failed: nothing of it is kept.
        releaseGeodesy();
        addError(std::string("Version ") + std::to_string(project.current_version) +
                 " could not be prepared: " + e.what());
    } catch (const DB::UnreadableValue& e) {
        // A row the geodesy needs does not read: its message names it.
        releaseGeodesy();
        addError(e.what());
    }
    if (settles)
        settlePreparationWrites(clean);
}

// True when the preparation added no error.
bool CommonModuleData::prepareVersionHeld(bool clear, bool checkGeodesy, bool detailedCMPReport,
                                          const std::string& gpfPath)
{
    const std::string path = databasePath();
    const std::string epsgPath = workingCopy ? workingCopy->gpfPath() : gpfPath;
    // A database not made yet is made once the geodesy holds, so that a
    // preparation refused for its CRS leaves no empty file behind.
    std::error_code ec;
    const bool databaseToMake = !path.empty() && std::filesystem::symlink_status(path, ec).type() ==
                                                     std::filesystem::file_type::not_found;
    // Nothing is written beside a file that cannot be used: the EPSG file is
    // checked before the database is opened for writing, and neither is
    // opened through a link that leads out of its folder.
    std::string fileError = linkedOutOfFolder(epsgPath, "EPSG file");
    if (fileError.empty())
        fileError = linkedOutOfFolder(path, "database");
    if (fileError.empty())
        fileError = checkEPSGFile(epsgPath);
    if (fileError.empty() && checkDatabasePages_)
        fileError = checkEPSGRows(epsgPath);
    if (fileError.empty() && checkDatabasePages_)
        fileError = checkDatabaseFile(path);
    if (fileError.empty() && !databaseToMake)
        fileError = projectDatabaseError(path);
    polygonRepository->setDatabasePath(path);
    lineRepository->setDatabasePath(path);
    obnRepository->setDatabasePath(path);
    if (clear) {
        resetModel();
        App::ModuleErrorHandler::clear();
    }
    const std::size_t errorsBefore = errors().size();
    if (!fileError.empty()) {
        addError(fileError);
        return false;
    }
    computeCMPLines(detailedCMPReport);
    computeBinWidth();
    if (!setUpGeodesy(epsgPath))
        return false;
    std::string reason;
    const bool geodesyHolds = !checkGeodesy || checkGeodeticSetup(reason);
    // A new project before its CRS is chosen is not in error.
    if (!geodesyHolds && !noProjectCRSChosen()) {
        addError("Error in geodetic paramters: " + reason);
        return false;
    }
    if (databaseToMake) {
        if (const std::string error = projectDatabaseError(path); !error.empty()) {
            addError(error);
            return false;
        }
    }
    if (!geodesyHolds)
        return errors().size() == errorsBefore;
    if (holdingWrites_ && project.isOBN())
        holdProjectDatabase(path);
    if (checkGeodesy)
        reloadPolygons();
    prepareModel(true);
    updateDerivedData();
    return errors().size() == errorsBefore;
}

void CommonModuleData::holdPreparationWrites()
{
    holdingWrites_ = true;
}

void CommonModuleData::holdProjectDatabase(const std::string& path)
{
    if (heldProjectDb_ || path.empty())
        return;
    try {
        auto db = std::make_shared<DB::MainDB>(path, DB::SQLite::ReadWrite);
        if (db->hasErrors() || db->connection() == nullptr)
            return;
        // The write lock at once: no other connection writes between a
        // check of what is stored and the write that follows it.
        heldProjectChanges_ =
            std::make_unique<DB::SQLiteTransaction>(*db->connection(), DB::SQLiteTransaction::Begin::Immediate);
        heldProjectDb_ = std::move(db);
    } catch (const std::exception&) {
        return;
    }
    lendProjectDatabase(heldProjectDb_);
}

void CommonModuleData::lendProjectDatabase(const std::shared_ptr<DB::MainDB>& db)
{
    polygonRepository->useConnection(db);
    lineRepository->useConnection(db);
    obnRepository->useConnection(db);
}

void CommonModuleData::settlePreparationWrites(bool keep)
{
    holdingWrites_ = false;
    std::vector<HeldPolygon> polygons = std::move(heldPolygons_);
    heldPolygons_.clear();
    std::unique_ptr<DB::SQLiteTransaction> changes = std::move(heldEPSGChanges_);
    const int linesVersion = std::exchange(heldLinesVersion_, 0);
    const HeldExclusionFiles exclusionFiles = std::exchange(heldExclusionFiles_, {});
    // The connection outlives its transaction; the repositories open their
    // own again.
    const std::shared_ptr<DB::MainDB> projectDb = std::move(heldProjectDb_);
    const std::unique_ptr<DB::SQLiteTransaction> projectChanges = std::move(heldProjectChanges_);
    if (projectDb)
        lendProjectDatabase(nullptr);
    if (!keep)
        return;  // the transactions roll back as they end
    if (changes) {
        try {
            changes->commit();
        } catch (const DB::SQLiteException& e) {
            addError("The bin grid could not be stored in the project's EPSG file \"" +
                     (workingEpsgDb ? workingEpsgDb->path() : std::string()) + "\": " + e.what());
            return;
        }
    }
    if (projectChanges) {
        try {
            projectChanges->commit();
        } catch (const DB::SQLiteException& e) {
            addError("The OBN nodes and perimeters could not be stored in the project database \"" +
                     databasePath() + "\": " + e.what());
            return;
        }
    }
    for (HeldPolygon& held : polygons) {
        if (!polygonRepository->savePolygon(held.version, held.polygon))
            continue;
        PreplotPolygon* target = &surveyPolygon;
        if (held.exclusionIndex >= 0)
            target = static_cast<std::size_t>(held.exclusionIndex) < exclusionPolygons.size()
                         ? &exclusionPolygons[static_cast<std::size_t>(held.exclusionIndex)]
                         : nullptr;
        if (target != nullptr && target->file_path == held.polygon.file_path) {
            target->id = held.polygon.id;
            target->version = held.polygon.version;
            target->sub_type = held.polygon.sub_type;
        }
    }
    if (exclusionFiles.version != 0)
        polygonRepository->deleteFilesNotListed(exclusionFiles.version, POLYGON_TYPE_EXCLUSION,
                                                exclusionFiles.listed);
    if (linesVersion != 0)
        saveLineLists(linesVersion);
}

void CommonModuleData::storeReadPolygon(PreplotPolygon& polygon, int exclusionIndex)
{
    const int version = project.current_version;
    if (holdingWrites_)
        heldPolygons_.push_back({exclusionIndex, version, polygon});
    else
        polygonRepository->savePolygon(version, polygon);
}

void CommonModuleData::prepareModel(bool setUpGrid)
{
    applySurveyOffset();
    computeSegments();
    if (project.isBinnedSurvey() && setUpGrid)
        setUpBinGrid();
    for (PolyNodeVec* nodes : {&surveyPolygon.nodes, &surveyPolygon.adjusted_nodes})
        for (poly_node_struct& node : *nodes)
            gridToBinGrid(node.x, node.y, node.i, node.j, 4);
    if (project.isOBN() && epsgModuleData) {
        const int version = project.current_version;
        obnData->updateNodes(version, project.obn, project.bin_grid, surveyExtents);
        // The secondary CRS pass writes the nodes with the numbers the run
        // gave and stored, only moved into its CRS: the bin grid it holds
        // here is not the survey's, so it neither renumbers nor stores them.
        if (!project.secondary_crs_pass)
            obnData->renumberOnBinGrid(version, project.obn, project.bin_grid);
        takeMessages(*obnData, true);
    }
}

void CommonModuleData::reloadPolygons()
{
    CoordsFiles reader(epsgModuleData.get());
    surveyPolygon.clear();
    bool ok = true;
    if (project.is3DOrSegmented())
        ok = loadSurveyPolygon(reader);
    exclusionPolygons.clear();
    if (ok && !project.isOBN() && project.general.survey_type <= App::stored(App::SurveyType::ThreeDSegmented))
        loadExclusionPolygons(reader);
    if (project.is2D())
        loadLineSurveyLines(reader, false);
    if (project.isOBN() && epsgModuleData)
        obnData->computePerimeters(project.current_version, project.obn, project.bin_grid, surveyPolygon);
    applySurveyOffset();
    takeMessages(reader, false);
    takeMessages(*obnData, true);
}

bool CommonModuleData::loadSurveyPolygon(CoordsFiles& reader)
{
    const int version = project.current_version;
    if (polygonRepository->existsByType(version, POLYGON_TYPE_SURVEY))
        return polygonRepository->loadPolygon(version, POLYGON_TYPE_SURVEY, surveyPolygon);
    bool ok = false;
    if (reader.readPolygonFileInto(project.geometry.polyfile_parms, surveyPolygon)) {
        App::Geometry::warnOfCrossings(reader, POLYGON_TYPE_SURVEY, project.geometry.polyfile_parms.DataFilePath,
                                       surveyPolygon.nodes);
        surveyPolygon.type = POLYGON_TYPE_SURVEY;
        surveyPolygon.sub_type = POLYGON_SUB_TYPE_IN_USE;
        storeReadPolygon(surveyPolygon, -1);
        ok = true;
    }
    // Moved, not copied: the caller takes the reader's messages over too.
    takeMessages(reader, true);
    return ok;
}

void CommonModuleData::loadExclusionPolygons(CoordsFiles& reader)
{
    const int version = project.current_version;
    std::vector<std::string> listed;
    bool read = false;
    for (const PreplotPolygonParms& entry : project.geometry.excl_polyfile_parms) {
        PreplotPolygon polygon;
        listed.push_back(entry.DataFilePath);
        if (polygonRepository->existsByFile(version, POLYGON_TYPE_EXCLUSION, entry.DataFilePath)) {
            polygonRepository->loadPolygonByFile(version, POLYGON_TYPE_EXCLUSION, entry.DataFilePath, polygon);
        } else if (reader.readPolygonFileInto(entry, polygon)) {
            App::Geometry::warnOfCrossings(reader, POLYGON_TYPE_EXCLUSION, entry.DataFilePath, polygon.nodes);
            polygon.type = POLYGON_TYPE_EXCLUSION;
            polygon.sub_type = POLYGON_SUB_TYPE_IN_USE;
            polygon.file_path = entry.DataFilePath;
            storeReadPolygon(polygon, static_cast<int>(exclusionPolygons.size()));
            read = true;
        }
        exclusionPolygons.push_back(std::move(polygon));
    }
    // A file read anew may replace one no longer listed (its path changed
    // in the project file): the polygons of such files go with it.
    if (!read)
        return;
    if (holdingWrites_)
        heldExclusionFiles_ = {version, listed};
    else
        polygonRepository->deleteFilesNotListed(version, POLYGON_TYPE_EXCLUSION, listed);
}

}  // namespace Domain
