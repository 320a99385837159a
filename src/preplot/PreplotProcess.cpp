/*
 * Runs one preplot pass on a snapshot: it checks the perimeters, has a processor lay out the
 * lines, stores lines and shots in one transaction and writes the output files, where possible on
 * a second thread beside the store. A secondary pass lays out nothing; it takes the primary's
 * design, converts its positions and writes files from those. The abort flags, the processor mutex
 * and a held log tie the threads together: the flags stop the loops, the mutex guards the
 * processor's lifetime, and the log keeps the files' messages back until the store has succeeded.
 */
#include "preplot/PreplotProcess.h"

#include "db/SQLiteFileAccess.h"
#include "db/SQLiteTransaction.h"
#include "foundation/AtomicOutputFile.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/PlaneGeometry.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotProcessor.h"
#include "preplot/PreplotShotWalks.h"
#include "preplot/SecondaryCRSLink.h"
#include "preplot/RunLengths.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/MainDB.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"
#include "projectdb/PreplotRunRecord.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace Domain {

namespace {

const char* const LINES_NOT_SAVED = "Unable to write to database, computed lines will not be saved.";
const char* const SHOTS_NOT_SAVED = "Unable to write shots to database, computed shots will not be saved.";
const char* const SHOTS_NOT_COMPUTED = "Unable to compute shots, please check shot distance and other shot parameters.";
const char* const NO_FILES_WITHOUT_DATABASE =
    "No output files were written: the computed preplot could not be stored in the project database.";
const char* const NO_LINES =
    "No preplot line was computed: the stored preplot and the output files were left as they were. Check the "
    "survey perimeter, the line file and the geometry.";

// A failed write inside the replacement.
struct WriteFailure {
    // Points at one of the constant messages above, so nothing has to be freed or copied while the
    // exception travels.
    const char* text;
};

// A database that throws on opening and one that opens with errors both give null, so callers have
// a single case to test.
std::unique_ptr<DB::MainDB> openDatabase(const std::string& path)
{
    try {
        auto db = std::make_unique<DB::MainDB>(path, DB::SQLite::ReadWrite);
        if (db->hasErrors())
            return nullptr;
        return db;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Which file took no write and, as far as can be told, why; resultCode is
// SQLite's when a failure carried one.
std::string databaseNotWritten(const std::string& path, int resultCode = 0)
{
    const std::string cause = resultCode != 0 ? DB::failureText(resultCode, path) : DB::writeProblem(path);
    return "The project database \"" + path + "\" could not be written" + (cause.empty() ? "" : ": " + cause) + ".";
}

void releasePoints(PreplotLine& line)
{
    // clear() alone keeps the vector's capacity; shrink_to_fit asks for the memory to be given
    // back, which counts when every line of a survey held its shots.
    line.points.clear();
    line.points.shrink_to_fit();
}

// Holds the lines logged into it until released into a logger, then hands
// them on as they come; dropped, or once the run is aborted, it hands on
// nothing more.
class HeldLog : public LogStream {
public:
    explicit HeldLog(const std::atomic<bool>& aborted) : aborted_(aborted) {}
    void writeLine(const std::string& text) override
    {
        // The lock is held while logging into the target, so a line arriving during release()
        // waits until the held ones are out and cannot overtake them.
        std::lock_guard<std::mutex> lock(mutex_);
        if (target_ && !aborted_.load())
            target_->log(text, 0);
        else if (!target_ && !dropped_)
            lines_.push_back(text);
    }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}
    void release(Logger* target)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& line : lines_)
            if (!aborted_.load())
                target->log(line, 0);
        lines_.clear();
        // From here on writeLine passes lines straight on. The target is not owned and must last
        // until the writers' thread is joined.
        target_ = target;
    }
    void drop()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.clear();
        dropped_ = true;
    }

private:
    const std::atomic<bool>& aborted_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    Logger* target_ = nullptr;
    bool dropped_ = false;
};

}  // namespace

// What the writers' thread works with while the store runs on the pass's own thread. The thread
// keeps a bare pointer to this object, so it must be joined before the object goes; destroying a
// std::thread that is still joinable would also end the program.
struct PreplotProcess::FilesBeside {
    std::string folder;
    // The folders the files' run makes, the deepest last: removed again
    // when the files are discarded.
    std::vector<std::filesystem::path> made;
    // The pass's own set when no job holds one for the folder.
    std::optional<Utils::OutputFileSet> set;
    App::ModuleErrorHandler out;
    Logger log{false};
    HeldLog* held = nullptr;
    std::thread thread;
};

PreplotProcess::PreplotProcess(PreplotData* data, Logger* logger, const PreplotProcessParms& parms,
                               PreplotProcessObserver* observer)
    : data(data),
      writeOutputFilesFlag(parms.writeOutputFiles),
      ownsData(parms.ownsData),
      writeToDatabaseFlag(parms.writeToDatabase),
      databasePath(parms.databasePath),
      storeThreads(parms.storeThreads),
      observer(observer),
      logger(logger)
{
}

PreplotProcess::~PreplotProcess()
{
    // Comes first because the writers' thread reads the snapshot and this object: it has to be
    // stopped and joined before anything it uses is freed. After a finished pass there is nothing
    // left to end.
    endFilesBeside(false);
    {
        std::lock_guard<std::mutex> lock(processorMutex);
        processor.reset();
    }
    outputFiles.reset();
    if (ownsData)
        delete data;
}

bool PreplotProcess::run()
{
    {
        std::lock_guard<std::mutex> lock(processorMutex);
        processor.reset();
    }
    // A shape or line with a vertex that does not read is another shape:
    // nothing is computed from it.
    if (!checkPerimeters())
        return false;
    return runProcessing();
}

bool PreplotProcess::checkPerimeters()
{
    // Findings made before the pass are moved out and the optional is reset, so they serve one run
    // only; a second run on the same snapshot checks the perimeters afresh.
    const PreplotData::PerimeterFindings findings =
        data->checkedPerimeters ? std::move(*data->checkedPerimeters) : data->checkPerimeters();
    data->checkedPerimeters.reset();
    for (const std::string& note : findings.notes)
        logInfo(note);
    appendErrors(findings.errors);
    appendWarnings(findings.warnings);
    return findings.errors.empty();
}

void PreplotProcess::abort()
{
    // The flag is stored before the mutex is taken, and runProcessing reads it under the same
    // mutex right after making the processor. Whichever of the two comes second therefore tells
    // the processor, and an abort during its creation is not lost.
    aborted.store(true);
    if (data != nullptr)
        data->aborted.store(true);
    std::lock_guard<std::mutex> lock(processorMutex);
    if (processor)
        processor->setAborted();
}

// Returns whether the computation succeeded. Whether a result was kept is told apart from that by
// hasResult_, which stays false after an empty result, a failed store or a cancelled one, even
// where this gives true.
bool PreplotProcess::runProcessing()
{
    bool ok = false;
    hasResult_ = false;
    stored_ = {};
    PreplotProcessor* current = nullptr;
    {
        std::lock_guard<std::mutex> lock(processorMutex);
        processor = PreplotProcessor::createProcessor(data, logger);
        current = processor.get();
        if (current != nullptr && aborted.load())
            current->setAborted();
    }
    if (current == nullptr) {
        addError("Unable to create processor, unkown survey type?");
    } else {
        current->setObserver(observer);
        // Lines are laid out on the upward grid of a project numbered
        // downwards, then numbered as the project numbers its bins.
        data->numberBinsUpwards(true);
        ok = current->computeGuarded();
        // Undone whatever computeGuarded returned, so that the snapshot does not stay on the
        // upward numbering after a failed computation.
        data->numberBinsUpwards(false);
        data->renumberLineBins();
        takeMessages(*current, false);
    }
    // An empty result would replace the stored preplot and the files with
    // nothing (a line file whose lines have no length, a perimeter that
    // holds no line). A processor that stops with only a log line (no survey
    // perimeter) has no result either, and says so as a warning.
    bool proceed = ok && !aborted.load();
    // A missing processor has already added an error and an abort needs no explanation, so neither
    // is reported here as a pass without lines.
    const bool stoppedInSilence = !ok && !aborted.load() && !hasErrors();
    if ((proceed && !hasLines()) || stoppedInSilence) {
        logInfo(NO_LINES);
        addWarning(NO_LINES);
        proceed = false;
    }
    bool filesWritten = false;
    if (proceed && writeToDatabaseFlag && !databasePath.empty()) {
        // The files are written beside the store of the shots, unless the
        // hires lines, made after the store, change the sail lines.
        if (writesFiles() && !hiresLinesWanted())
            filesBeside_ = std::make_unique<FilesBeside>();
        // The object made above only marks that files may be written beside the store; the thread
        // itself is started from writeShotPointsToDatabase, once the walk of the shots is under
        // way.
        const bool stored = writeToDatabase();
        // True means a thread had been started and was dealt with, so the files are not written a
        // second time below. False leaves them to the ordinary writing after the store.
        filesWritten = endFilesBeside(stored && !aborted.load());
        if (!stored) {
            if (writeOutputFilesFlag && !aborted.load())
                addError(NO_FILES_WITHOUT_DATABASE);
            proceed = false;
        }
    }
    hasResult_ = proceed;
    if (proceed && !aborted.load() && hiresLinesWanted())
        computeHiresLines();
    if (proceed && !aborted.load() && writeOutputFilesFlag && !filesWritten)
        writeOutputFiles();
    // The walks were kept for the output files; with those written they would only hold memory.
    data->shotWalks.reset();
    {
        std::lock_guard<std::mutex> lock(processorMutex);
        processor.reset();
    }
    return ok;
}

namespace {

// A line whose segments all start where they end (a click taken for a line)
// has no length and gives no shot; a line without segments is kept.
bool hasLength(const PreplotLine& line)
{
    return line.segments.empty() ||
           std::any_of(line.segments.begin(), line.segments.end(),
                       [](const PreplotLineSegment& s) { return s.E1 != s.E2 || s.N1 != s.N2; });
}

bool anyWithLength(const PreplotLineVec& lines) { return std::any_of(lines.begin(), lines.end(), hasLength); }

}  // namespace

bool PreplotProcess::writesFiles() const
{
    return writeOutputFilesFlag && data->project.output.output_master_write;
}

bool PreplotProcess::hasLines() const
{
    return anyWithLength(data->sailLines) || anyWithLength(data->cmpLines) || anyWithLength(data->receiverLines);
}

bool PreplotProcess::hiresLinesWanted() const
{
    return data->project.isOBN() && !data->project.obn.source_poly_file_hires_parms.DataFilePath.empty();
}

// Lines, polygons, shots and the record of the run go into one transaction, so the database holds
// either the whole new preplot or the one from before. The inner handlers roll back and name the
// step that failed; the outer ones catch what beginning or committing the transaction throws.
bool PreplotProcess::writeToDatabase()
{
    std::unique_ptr<DB::MainDB> db = openDatabase(databasePath);
    if (!db) {
        addError(LINES_NOT_SAVED);
        addError(SHOTS_NOT_SAVED);
        addError(databaseNotWritten(databasePath));
        return false;
    }
    // Counts are gathered here and copied to stored_ only after the commit, so a store that was
    // rolled back never shows up in the totals.
    pending_ = {};
    try {
        DB::SQLiteTransaction transaction(*db->connection());
        try {
            if (!writeLinesToDatabase(*db))
                throw WriteFailure{LINES_NOT_SAVED};
            if (!aborted.load() && !writeShotPointsToDatabase(*db, data->sailLines))
                throw WriteFailure{SHOTS_NOT_SAVED};
            // What the stored preplot was computed from goes with it.
            DB::storePreplotRun(*db, data->project, writeOutputFilesFlag);
            // A cancelled store keeps nothing: the preplot stays that of
            // before the run, as for a failed one.
            if (aborted.load() || data->aborted.load()) {
                transaction.rollback();
                return false;
            }
        } catch (const WriteFailure& failure) {
            transaction.rollback();
            addError(failure.text);
            addError(databaseNotWritten(databasePath));
            return false;
        } catch (const DB::SQLiteException& e) {
            // This handler has to stand before the one for std::exception, which would otherwise
            // be able to take the failure without SQLite's result code for the message.
            transaction.rollback();
            addError(SHOTS_NOT_SAVED);
            addError(databaseNotWritten(databasePath, e.errorCode()));
            return false;
        } catch (const std::exception&) {
            transaction.rollback();
            logInfo(SHOTS_NOT_COMPUTED);
            addError(SHOTS_NOT_COMPUTED);
            return false;
        }
        transaction.commit();
    } catch (const DB::SQLiteException& e) {
        addError(LINES_NOT_SAVED);
        addError(databaseNotWritten(databasePath, e.errorCode()));
        return false;
    } catch (const std::exception&) {
        addError(LINES_NOT_SAVED);
        addError(databaseNotWritten(databasePath));
        return false;
    }
    stored_ = pending_;
    db->releaseMemory();
    return true;
}

bool PreplotProcess::writeLinesToDatabase(DB::MainDB& db)
{
    const MarvolenProject& project = data->project;
    const int v = project.current_version;
    logInfo("Writing lines to database");
    if (project.isLineSurvey()) {
        // The adjusted lines replace those of the last run; the working
        // lines they were computed from stay as they are, so the next run
        // starts from them again, not from this run's cut and numbered lines.
        if (!PreplotLineRepository::deleteAdjustedLines(db, v))
            return false;
        for (PreplotLine& line : data->sailLines)
            line.sub_type = LINE_SUB_TYPE_ADJUSTED;
        if (!writeLineSet(db, data->sailLines, "Sail line (adjusted)", pending_.sailLines))
            return false;
    } else {
        if (!PreplotLineRepository::deleteLines(db, v) ||
            !writeLineSet(db, data->sailLines, "Sail line", pending_.sailLines) ||
            !writeLineSet(db, data->cmpLines, "CMP line", pending_.cmpLines) ||
            !writeLineSet(db, data->receiverLines, "Receiver line", pending_.receiverLines))
            return false;
    }
    logInfo("Writing FF polygons to database");
    // The old outlines are deleted for every type of survey but written again for a plain 3D one
    // only, so a version that was 3D before keeps no outlines that no longer apply.
    if (!PolygonRepository::deleteByType(db, v, POLYGON_TYPE_FULL_FOLD) ||
        !PolygonRepository::deleteByType(db, v, POLYGON_TYPE_FULL_FOLD_EXCLUSION))
        return false;
    if (project.isPlain3D()) {
        if (!CommonModuleData::savePolygonAs(db, v, POLYGON_TYPE_FULL_FOLD, data->fullFoldPolygon))
            return false;
        for (std::size_t i = 0; i < data->fullFoldExclusionPolygons.size(); ++i) {
            PreplotPolygon& polygon = data->fullFoldExclusionPolygons[i];
            // The index is the polygon's place in the list, counted from 0, so the stored
            // exclusions are numbered without gaps on each run.
            polygon.idx = static_cast<std::int32_t>(i);
            if (!CommonModuleData::savePolygonAs(db, v, POLYGON_TYPE_FULL_FOLD_EXCLUSION, polygon))
                return false;
        }
    }
    return true;
}

bool PreplotProcess::writeLineSet(DB::MainDB& db, PreplotLineVec& lines, const std::string& label,
                                  std::int64_t& counter)
{
    if (lines.empty())
        return true;
    logInfo(label);
    const int v = data->project.current_version;
    // An abort ends the loop early and the function still returns true. Callers must test the
    // abort flag before they commit, or part of a set would be kept as if it were whole.
    for (std::size_t i = 0; i < lines.size() && !data->aborted.load(); ++i) {
        logProgress(label, i + 1);
        if (!PreplotLineRepository::insertLine(v, db, lines[i]))
            return false;
        ++counter;
    }
    return true;
}

// Takes one of two routes. Without output files each line's shots are walked, stored and dropped
// in turn; with them the whole walk is made and kept, so that the writers can read it while the
// store goes on. The lines must already be in the database, as the shots are stored under their
// ids.
bool PreplotProcess::writeShotPointsToDatabase(DB::MainDB& db, PreplotLineVec& lines)
{
    logInfo("Writing shot points to database");
    logInfo("Line");
    // The output files read the sail-line walk again: kept for them, and
    // only when they are written. Without them each line's shots go once
    // stored, so that the store's memory does not grow with the survey.
    const bool keep = writesFiles() && &lines == &data->sailLines;
    if (keep && !data->shotWalks)
        data->shotWalks = std::make_shared<PreplotShotWalks>(data);
    // The GAM shot file reads the same shots on the line.
    if (keep)
        data->shotWalks->keepOnLineWalks(data->project.output.output_sps_s_gam);
    PreplotShotWalks once(data);
    bool stored = true;
    // The lines hold no shots afterwards; the store fills a line of its own,
    // so that writers reading the lines beside it see them unchanged.
    for (PreplotLine& line : lines)
        releasePoints(line);
    PreplotLine shotsOf;
    // Stores one line's shots and returns whether to go on. The result also goes into stored,
    // because the walk's caller needs to tell a failed insert from an abort: both stop the loop,
    // but only the first is an error.
    const auto storeLine = [&](std::size_t i, std::span<const WalkedShot> shots) {
        logProgress("Line", i + 1);
        shotsOf.id = lines[i].id;
        shotsOf.points.clear();
        shotsOf.points.reserve(shots.size());
        for (const WalkedShot& shot : shots) {
            // Rejected shots stay in the walk but not in the database: of 10 walked shots with 2
            // rejected, 8 are stored and the count grows by 8.
            if (shot.rejected)
                continue;
            PreplotPoint& point = shotsOf.points.emplace_back();
            point.num = shot.num;
            point.src_id = shot.src_id;
            point.E = shot.E;
            point.N = shot.N;
            point.lat = shot.lat;
            point.lon = shot.lon;
        }
        stored = PreplotLineRepository::insertPoints(db, shotsOf);
        if (stored)
            pending_.shots += static_cast<std::int64_t>(shotsOf.points.size());
        return stored && !aborted.load();
    };
    if (!keep) {
        once.walkEach(lines, 1, false, storeLine, storeThreads);
        return stored;
    }
    // The walk is made whole first, the files begun beside it as soon as
    // it is under way (its readers wait for it), then stored line by line:
    // the files that read it need not wait for the store.
    std::shared_ptr<const PreplotShotWalk> walk;
    data->shotWalks->walkEach(lines, 1, true, [&](std::size_t i, std::span<const WalkedShot>) {
        // One start is enough, so it is tied to the first line. Starting later would only leave
        // the writers less time beside the store.
        if (i == 0)
            startFilesBeside();
        return !aborted.load();
    });
    walk = data->shotWalks->walk(lines, 1);
    for (std::size_t i = 0; i < lines.size() && walk && stored && !aborted.load(); ++i)
        storeLine(i, walk->line(i));
    return stored;
}

// Finds the stretch of points inside the perimeter, bridging gaps of up to four outside points.
// With 3 to 6 inside, 7 and 8 outside and 9 to 12 inside, first becomes 3 and last 6; the gap
// counts to 2, so point 9 moves last and not first, and the result is 3 to 12. After five or more
// outside points, first moves to the new point and the earlier stretch is given up.
bool PreplotProcess::hiresRun(const PreplotPointVec& points, const PreplotPolygon& perimeter, std::size_t& first,
                              std::size_t& last)
{
    constexpr std::size_t GAP_LIMIT = 5;
    bool inRun = false;
    bool seenInside = false;
    std::size_t gap = 0;
    first = 0;
    last = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PreplotPoint& p = points[i];
        // The comparison with the extent is cheap and settles most far points before the polygon
        // test. It relies on the caller having computed the perimeter's extent.
        bool inside = p.E >= perimeter.min_E && p.E <= perimeter.max_E && p.N >= perimeter.min_N &&
                      p.N <= perimeter.max_N;
        if (inside) {
            poly_node_struct node;
            Utils::setPolyNode(node, p.E, p.N);
            // A point on the boundary counts as inside, since only POINT_OUTSIDE is turned away.
            inside = Utils::pointInPolygon(node, perimeter.nodes) != Utils::POINT_OUTSIDE;
        }
        if (inside && inRun) {
            last = i;
        } else if (inside) {
            // Only a gap after a run is bridged: outside points before the
            // first inside one never join it.
            if (seenInside && gap > 0 && gap < GAP_LIMIT)
                last = i;
            else
                first = i;
            inRun = true;
            seenInside = true;
            gap = 0;
        } else if (inRun) {
            inRun = false;
            // This point is already the first of the gap, so counting starts at 1: four outside
            // points give 4 and are bridged, five give 5 and are not.
            gap = 1;
        } else {
            ++gap;
        }
    }
    // At least two points are needed to lay a segment, so a single inside point gives false, as
    // does a line with none.
    return last > first;
}

// Makes an extra line for each sail line that crosses the hires perimeter, out of its own shots
// moved sideways by half a line separation. It runs after the main store because it reads the
// shots back from the database; the lines gave up their points there.
void PreplotProcess::computeHiresLines()
{
    std::unique_ptr<DB::MainDB> db = openDatabase(databasePath);
    if (!db) {
        addError("Unable to write hires lines to database, lines will not be computed.");
        return;
    }
    logInfo("Computing lines for hires perimeter");
    logInfo("Line");
    PreplotPolygon& H = data->obnData->hiresSourcePerimeter;
    H.computeExtent();
    const double a = data->crossLineAzimuth;
    const double half = data->sailLineSeparation / 2.0;
    PreplotLineVec hires;
    for (std::size_t k = 0; k < data->sailLines.size(); ++k) {
        logProgress("Line", k + 1);
        // loadPoints works on a list of lines, so the line is copied into a list of one. The copy
        // also keeps the sideways shift below away from the sail line itself.
        PreplotLineVec one(1, data->sailLines[k]);
        one.front().points.clear();
        if (one.front().id != 0)
            PreplotLineRepository::loadPoints(*db, one);
        PreplotPointVec& points = one.front().points;
        for (PreplotPoint& p : points) {
            // The azimuth is in radians, clockwise from north, hence sine for E and cosine for N.
            // At an azimuth of 90 degrees and a separation of 50 m, each shot moves 25 m east and
            // not at all north.
            p.E += std::sin(a) * half;
            p.N += std::cos(a) * half;
        }
        std::size_t first = 0;
        std::size_t last = 0;
        if (hiresRun(points, H, first, last)) {
            PreplotLine line = data->sailLines[k];
            // The copy would otherwise carry the id of the sail line it came from; 0 marks a line
            // that has no stored points of its own.
            line.id = 0;
            line.points.assign(points.begin() + static_cast<std::ptrdiff_t>(first),
                               points.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            // Gathered in a list apart and joined to the sail lines after the loop, which would
            // otherwise walk over the new lines as well and could move the vector it is indexing.
            hires.push_back(std::move(line));
        }
        releasePoints(data->sailLines[k]);
        db->releaseMemory();
    }
    // Has to come before the store, which should write the segments and numbers of the shifted
    // lines and not those copied from their sail lines.
    rebuildHiresSegments(hires);
    if (!hires.empty() && writeToDatabaseFlag) {
        logInfo("Writing hires lines to database");
        bool stored = false;
        // Started again for this second transaction, then added to stored_ only when it commits,
        // so the totals cover both stores without counting the first one twice.
        pending_ = {};
        try {
            DB::SQLiteTransaction transaction(*db->connection());
            stored = writeLineSet(*db, hires, "Hires line", pending_.sailLines) &&
                     writeShotPointsToDatabase(*db, hires) && !aborted.load();
            if (stored)
                transaction.commit();
            else
                transaction.rollback();
        } catch (const std::exception&) {
            stored = false;
        }
        if (stored) {
            stored_.sailLines += pending_.sailLines;
            stored_.shots += pending_.shots;
        } else if (!aborted.load()) {
            addError("Unable to write hires lines to database, lines will not be computed.");
        }
    }
    for (PreplotLine& line : hires)
        data->sailLines.push_back(std::move(line));
    data->sumSailLineLengths();
    data->computeLineStatistics();
}

// Gives each line one new segment through its shots. The ends are averaged over two shots, which
// cancels a sideways offset between alternate shots: offsets of 12.5 m left and right of the track
// average to the track itself. That puts the ends half an interval inside the line, so the segment
// is then lengthened by half an interval.
void PreplotProcess::rebuildHiresSegments(PreplotLineVec& lines)
{
    const double P = RunLengths::of(*data).shotIntervalGrid;
    const bool iInline = data->project.bin_grid.iaxis_inline;
    for (PreplotLine& line : lines) {
        // Below two points there is no second shot to average with, and the indexing below would
        // run past the start of the vector.
        if (line.points.size() < 2)
            continue;
        const PreplotPoint& p0 = line.points[0];
        const PreplotPoint& p1 = line.points[1];
        const PreplotPoint& pn1 = line.points[line.points.size() - 2];
        const PreplotPoint& pn = line.points.back();
        line.segments.clear();
        PreplotLineSegment s;
        s.fsp = p0.num;
        s.lsp = pn.num;
        coord_struct A((p0.E + p1.E) / 2.0, (p0.N + p1.N) / 2.0);
        coord_struct B((pn1.E + pn.E) / 2.0, (pn1.N + pn.N) / 2.0);
        Utils::extendSegment(A, B, P / 2.0);
        s.E1 = A.x;
        s.N1 = A.y;
        s.E2 = B.x;
        s.N2 = B.y;
        data->gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
        data->gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
        // Rounding to one decimal first keeps a bin value just short of a whole number from
        // dropping to the one below: 120.96 becomes 121.0 and gives 121, while 120.94 becomes
        // 120.9 and gives 120.
        line.num = static_cast<std::int32_t>(std::floor(Utils::roundTo(iInline ? s.J1 : s.I1, 1)));
        line.segments.push_back(s);
        {
            // An abort from another thread reaches the processor under the same mutex. The
            // processor is still there at this point because runProcessing lets go of it only
            // after the hires lines and files are done.
            std::lock_guard<std::mutex> lock(processorMutex);
            if (processor)
                processor->processLine(line);
        }
        data->computeLineLatLon(line);
    }
}

// An empty return means no folder may be used, and error then says why. Nothing is created here,
// so it can be asked before a thread is started.
std::string PreplotProcess::outputFolder(std::string& error) const
{
    const std::string path = data->project.outputPathPattern();
    if (path.empty()) {
        error = "Invalid output file name";
        return {};
    }
    // Checked before the folder is made: a link must not take it elsewhere.
    if (const std::string refusal = outputFolderRefusal(data->project); !refusal.empty()) {
        error = refusal;
        return {};
    }
    return Utils::directoryName(path);
}

void PreplotProcess::writeOutputFiles()
{
    writeOutputFiles(*this, logger);
}

// Runs either on the pass's thread or on the one beside the store. Errors go to the given handler
// and messages to the given log, so the second thread does not touch the pass's own lists while
// the store may be adding to them.
void PreplotProcess::writeOutputFiles(App::ModuleErrorHandler& out, Logger* log)
{
    std::string error;
    const std::string folder = outputFolder(error);
    if (folder.empty()) {
        out.addError(error);
        return;
    }
    if (!Utils::ensureFolder(folder)) {
        out.addError("Cannot create output folder:\n\n" + folder);
        return;
    }
    if (data->project.isOBN())
        writeOBNSourcePerimeter();
    std::unique_ptr<PreplotOutputFiles> files = PreplotOutputFiles::create(*data, log);
    if (!files) {
        out.addError("Output files cannot be written yet.");
        return;
    }
    // The failure is asked for after this call and not before, because writing the files can
    // itself convert further positions through the link.
    files->writeAll();
    // A secondary pass with a position it could not convert keeps no file.
    const std::string failure = data->secondaryLink ? data->secondaryLink->failure() : std::string();
    if (!failure.empty())
        files->removeWrittenFiles();
    out.takeMessages(*files, false);
    if (!failure.empty())
        out.addError(secondaryNotWritten(failure));
}

// Gets everything ready for the writers' thread and starts it last, since it reads the folder, log
// and set at once. Each way out before that drops filesBeside_, except when there is none or a
// thread already runs; the files are then written after the store.
void PreplotProcess::startFilesBeside()
{
    FilesBeside* files = filesBeside_.get();
    if (!files || files->thread.joinable())
        return;
    std::string error;
    const std::string folder = outputFolder(error);
    if (folder.empty()) {
        filesBeside_.reset();  // written after the store, which says why not
        return;
    }
    files->folder = folder;
    std::error_code ec;
    // Climbs from the output folder to the first one that exists and puts each missing one in
    // front. If Output and v2 below it are both missing, the list ends as Output, Output/v2. The
    // root is its own parent, so the check inside the loop is what ends the climb there.
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, ec);
         at = at.parent_path()) {
        files->made.insert(files->made.begin(), at);
        if (at == at.parent_path())
            break;
    }
    // When the job already holds a set for this folder, the files join that one and the job
    // decides about it; only a set made here is published by this pass.
    if (!Utils::OutputFileSet::active(folder))
        files->set.emplace(folder);
    Logger* log = nullptr;
    if (logger) {
        // Holds the writers' messages back, so they neither mix with those of the store nor appear
        // for files that are discarded later.
        files->held = new HeldLog(data->aborted);
        files->log.addStream(files->held);
        log = &files->log;
    }
    try {
        files->thread = std::thread([this, files, log] { writeOutputFiles(files->out, log); });
    } catch (const std::system_error&) {
        filesBeside_.reset();  // no thread: written after the store
    }
}

// Ends the thread beside the store, keeping or discarding its files. The object is moved out of
// the member first, so a later call, such as the destructor's, finds nothing and returns false.
bool PreplotProcess::endFilesBeside(bool keep)
{
    std::unique_ptr<FilesBeside> files = std::move(filesBeside_);
    if (!files || !files->thread.joinable())
        return false;
    if (keep) {
        // The store has logged its lines: the files' follow, as they come.
        if (files->held)
            files->held->release(logger);
        // Joined before the messages and the set are touched, as the thread writes to both until
        // it ends.
        files->thread.join();
        takeMessages(files->out, false);
        // An abort can come while the writers are finishing. The files are then not published,
        // since the set may be incomplete.
        if (files->set && !aborted.load() && !data->aborted.load()) {
            std::vector<std::string> failures;
            files->set->publish(failures);
            for (const std::string& failure : failures) {
                logInfo(failure);
                addError(failure);
            }
        }
        return true;
    }
    // The store did not keep the preplot: the writers stop, and what they
    // wrote goes with the folders made for it.
    if (files->held)
        files->held->drop();
    // Raised only to make the writers stop early, then set back to the pass's own flag after the
    // join; left raised, it would make later steps take a failed store for a cancelled run.
    data->aborted.store(true);
    files->thread.join();
    data->aborted.store(aborted.load());
    // Only this pass's files are in a set the job holds: no pass ran before.
    if (Utils::OutputFileSet* set = files->set ? &*files->set : Utils::OutputFileSet::active(files->folder))
        set->discard();
    // Walks from the deepest folder up, as a folder can go only when it is empty. rmdir refuses
    // one that holds anything, so files put there by someone else keep their folder.
    for (auto it = files->made.rbegin(); it != files->made.rend(); ++it)
        ::rmdir(it->c_str());
    return true;
}

void PreplotProcess::writeOBNSourcePerimeter()
{
    const ExdatParms& parms = data->project.obn.source_poly_file_parms;
    if (parms.DataFilePath.empty())
        return;
    std::error_code ec;
    // A file that is already there is left alone, so this writes the survey perimeter only where
    // the project names a source perimeter file that does not exist yet.
    if (std::filesystem::exists(parms.DataFilePath, ec))
        return;
    CoordsFiles writer(nullptr);
    PreplotPolygon perimeter = data->surveyPolygon;
    writer.writePolygonFileCSV(parms, perimeter);
}

// Needs the conversion in both directions: forward to move the design, and back for the link that
// ties this snapshot to the primary one. Both are checked before the snapshot is changed. The
// design is then taken, converted, linked and summed again, in that order, and only after that are
// files written.
bool PreplotProcess::runSecondaryCRS(const MultiCRSSelectionEPSGParms& selection, PreplotData& primary)
{
    hasResult_ = false;
    if (!selection.conversion) {
        addError("No conversion operation found for secondary CRS.");
        return false;
    }
    const std::string operations = describeOperations(selection.operations);
    std::shared_ptr<EPSG::CustomConcatenatedOperation> inverse = selection.inverseConversion(data->dataFolder);
    if (!inverse || inverse->hasError()) {
        addError(secondaryNotWritten(operations + " cannot convert from the secondary CRS back to the survey CRS: " +
                                     oneLineReason(inverse ? inverse->errorText() : std::string())));
        return false;
    }
    // Time-dependent transformations need the epoch of the coordinates. Without a start date the
    // inverse keeps the epoch it came with.
    if (double epoch = 0.0; surveyCoordinateEpoch(data->project, epoch))
        inverse->setCoordinateEpochYear(epoch);
    auto link = std::make_shared<SecondaryCRSLink>(primary, selection.conversion, inverse, operations);
    // The primary pass's preplot, moved into this CRS: nothing is computed
    // again on this grid.
    data->takeDesign(primary);
    const bool converted = convertToSecondaryCRS(
        [&link](double& E, double& N, double& lat, double& lon) { return link->toSecondary(E, N, lat, lon); });
    if (!converted) {
        addError(secondaryNotWritten(link->failure()));
        return false;
    }
    // Set only once every position has been converted, so a snapshot with a link is never one that
    // is half in the old CRS.
    data->secondaryLink = link;
    if (data->epsgModuleData)
        data->epsgModuleData->binGridLink = link;
    data->recomputeLineFigures();
    warnOfBinGridDeparture();
    hasResult_ = !aborted.load();
    if (hasResult_ && writeOutputFilesFlag)
        writeOutputFiles();
    return hasResult_;
}

// Compares two ways to place a bin: the survey's bins converted, and the grid definition as the
// secondary CRS would compute it. A survey without bins, or a snapshot without that inverse or
// CRS, has nothing to compare.
void PreplotProcess::warnOfBinGridDeparture()
{
    EPSG::EPSG_ModuleData* geodesy = data->epsgModuleData.get();
    if (!data->project.isBinnedSurvey() || geodesy == nullptr || !geodesy->binGridInverse ||
        geodesy->projectCRS == nullptr)
        return;
    const SurveyExtents& x = data->surveyExtents;
    // The four corners of the survey's extents and their centre stand for the whole area.
    const double nodes[5][2] = {{x.ext_i_min, x.ext_j_min},
                                {x.ext_i_max, x.ext_j_min},
                                {x.ext_i_min, x.ext_j_max},
                                {x.ext_i_max, x.ext_j_max},
                                {x.centreI(), x.centreJ()}};
    double largest = 0.0;
    for (const auto& node : nodes) {
        double E = 0.0;
        double N = 0.0;
        double definedE = 0.0;
        double definedN = 0.0;
        // A node that either way cannot place is left out, so the largest departure comes from
        // nodes with both positions.
        if (data->binGridToGrid(node[0], node[1], E, N, -1) &&
            EPSG::CoordinateTransformation::transformPoint(geodesy->binGridInverse.get(), node[0], node[1], definedE,
                                                           definedN))
            largest = std::max(largest, std::hypot(definedE - E, definedN - N));
    }
    // Half the last of the four decimals the bin grid files give a bin.
    const BinGridDefinition definition = data->binGridDefinition();
    // For bins of 25 by 12.5 m and a scale factor of 1 this is 0.00005 * 12.5 = 0.000625 m. The
    // smaller width is used, as it gives the stricter limit.
    const double allowed = 0.00005 * std::min(definition.binWidthI, definition.binWidthJ) * definition.scaleFactor;
    if (!(largest > allowed))
        return;
    const std::string text = "Secondary CRS: the survey's bin grid is no grid of " + geodesy->projectCRS->name +
                             ": the definition its P6/98 and P6/11 files give there departs from the survey's bins "
                             "by up to " +
                             Utils::formatFixed(largest, 3) + " " + data->gridUnitName() +
                             " in the survey; their positions and bins are the survey CRS's, converted.";
    logInfo(text);
    addWarning(text);
}

std::string PreplotProcess::secondaryNotWritten(const std::string& reason)
{
    return "No file of the secondary CRS was written: " + reason + ".";
}

// Moves every position of the design in place. The first failure clears ok, and the short-circuit
// then skips every later conversion, so the design is left partly converted and the caller must
// give the pass up.
bool PreplotProcess::convertToSecondaryCRS(const PointConversion& convert)
{
    bool ok = true;
    double lat = 0.0;
    double lon = 0.0;
    const auto point = [&](double& E, double& N) { ok = ok && convert(E, N, lat, lon); };
    const auto convertPolygon = [&](PreplotPolygon& polygon) {
        for (PolyNodeVec* nodes : {&polygon.nodes, &polygon.adjusted_nodes})
            for (poly_node_struct& node : *nodes)
                point(node.x, node.y);
        // The extent still describes the old positions until this is done, and tests against the
        // perimeter use it.
        polygon.computeExtent();
    };
    convertPolygon(data->surveyPolygon);
    convertPolygon(data->fullFoldPolygon);
    for (PreplotPolygon& polygon : data->exclusionPolygons)
        convertPolygon(polygon);
    for (PreplotPolygon& polygon : data->fullFoldExclusionPolygons)
        convertPolygon(polygon);
    for (PreplotOBNNode& node : data->obnData->workingNodes)
        point(node.E, node.N);
    for (PreplotLineVec* set : data->lineSets())
        for (PreplotLine& line : *set)
            for (PreplotLineSegment& s : line.segments) {
                // The first shot is the start, or lies past it (a 3D
                // Segmented line); a line without one holds 0, 0.
                const bool fspAtStart = s.fspE == s.E1 && s.fspN == s.N1;
                const bool fspSet = s.fspE != 0.0 || s.fspN != 0.0;
                // The flags above are read first because this overwrites the start they compare
                // with. A first shot on the start then takes the converted start as it is, which
                // keeps the two exactly equal.
                ok = ok && convert(s.E1, s.N1, s.geo1_a, s.geo1_b);
                ok = ok && convert(s.E2, s.N2, s.geo2_a, s.geo2_b);
                if (fspAtStart) {
                    s.fspE = s.E1;
                    s.fspN = s.N1;
                } else if (fspSet) {
                    point(s.fspE, s.fspN);
                }
            }
    for (PolySegment& segment : data->polySegments) {
        point(segment.start.x, segment.start.y);
        point(segment.end.x, segment.end.y);
    }
    if (data->project.isOBN())
        for (PreplotPolygon& polygon : data->obnData->receiverPerimeters)
            convertPolygon(polygon);
    // A curved survey also keeps two spiral positions in its geometry settings, outside the lines
    // and polygons, so they are moved here or they would stay in the primary CRS.
    if (data->project.isCurved()) {
        GeometryParms& g = data->project.geometry;
        point(g.spiral_E0, g.spiral_N0);
        point(g.spiral_E1, g.spiral_N1);
    }
    return ok;
}

void PreplotProcess::logInfo(const std::string& text)
{
    // A pass may run without a logger; its errors and warnings are kept in the message lists
    // whether or not there is one.
    if (logger != nullptr)
        logger->log(text, 0);
}

void PreplotProcess::logProgress(const std::string& text, std::size_t number)
{
    if (logger != nullptr)
        logger->logUpdate(text + " " + std::to_string(number), 0, 0);
}

}  // namespace Domain
