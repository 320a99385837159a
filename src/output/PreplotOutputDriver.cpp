/*
 * Decides which files a preplot run makes and writes them on several threads. writeAll checks and
 * opens the folder, makes sure a file set is active, clears old outputs or stale temporaries, then
 * calls queueRows and runRows and publishes a set of its own. queueRows takes one snapshot and
 * turns the project's switches into rows, each a file name with a closure that makes a writer.
 * Workers run the rows in the scheduler's order, while the calling thread collects their log lines
 * and messages in row order. Old outputs are recognised through the same file-name functions that
 * the rows use.
 */
#include "output/PreplotOutputDriver.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/Logger.h"
#include "foundation/MemoryLogStream.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "obn/OBNModuleData.h"
#include "output/PreplotCSVFileWriter.h"
#include "output/PreplotDXFFileWriter.h"
#include "output/PreplotKMLFileWriter.h"
#include "output/PreplotP111FileWriter.h"
#include "output/PreplotP190FileWriter.h"
#include "output/PreplotP611FileWriter.h"
#include "output/PreplotOutputSnapshot.h"
#include "output/PreplotP698FileWriter.h"
#include "output/PreplotRowScheduler.h"
#include "output/PreplotSPSFileWriter.h"
#include "output/PreplotSeisintelFileWriter.h"
#include "output/PreplotShapeFileWriter.h"
#include "preplot/PreplotData.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace Domain {

namespace {

std::mutex documentMutex;
// Gives a reference to shared state, so it must be used with documentMutex held. A static inside a
// function is made at the first call, so it is ready even for code that installs a writer during
// start-up.
PreplotDocumentWriters::ReportWriter& installedReportWriter()
{
    static PreplotDocumentWriters::ReportWriter writer;
    return writer;
}
PreplotDocumentWriters::MapWriter& installedMapWriter()
{
    static PreplotDocumentWriters::MapWriter writer;
    return writer;
}

// The roots of a pass: the output root and the sail-line and CMP-line roots.
struct OutputRoots {
    std::string root;
    std::string sail;
    std::string cmp;
};

// An empty suffix leaves the plain root; otherwise a suffix "cmp" gives root.cmp. With equal sail
// and CMP suffixes the P1/90 line files of both sets get the same name. The sail row is queued
// first and claims it, and the CMP row then reports the clash.
OutputRoots outputRoots(const MarvolenProject& project)
{
    const OutputParms& out = project.output;
    OutputRoots roots;
    roots.root = project.outputPathPattern();
    const auto suffixed = [&](const std::string& suffix) {
        return suffix.empty() ? roots.root : roots.root + "." + Utils::validFileName(suffix, "_");
    };
    roots.sail = suffixed(out.sail_line_file_name_suffix);
    roots.cmp = suffixed(out.cmp_line_file_name_suffix);
    return roots;
}

// Stands for any receiver-polygon number and any 4D base direction in the
// names of old outputs.
constexpr int ANY_NUMBER = 918273645;
const std::string ANY_NUMBER_TEXT = std::to_string(ANY_NUMBER);

std::string folded(std::string text)
{
    Utils::toLowerAscii(text.data());
    return text;
}

// The name without folder, in folded case, with ANY_NUMBER as "#".
std::string nameKey(const std::string& path)
{
    std::string key = folded(Utils::fileName(path));
    // One occurrence is replaced, which matches isOutputFileName, where one run of digits at a
    // time is exchanged for "#".
    if (const std::size_t at = key.find(ANY_NUMBER_TEXT); at != std::string::npos)
        key.replace(at, ANY_NUMBER_TEXT.size(), "#");
    return key;
}

}  // namespace

void PreplotDocumentWriters::setReportWriter(ReportWriter writer)
{
    std::lock_guard<std::mutex> lock(documentMutex);
    installedReportWriter() = std::move(writer);
}

void PreplotDocumentWriters::setMapWriter(MapWriter writer)
{
    std::lock_guard<std::mutex> lock(documentMutex);
    installedMapWriter() = std::move(writer);
}

// Returns a copy made under the lock, so the caller runs the writer without holding documentMutex,
// and a later setReportWriter does not disturb a copy in use.
PreplotDocumentWriters::ReportWriter PreplotDocumentWriters::reportWriter()
{
    std::lock_guard<std::mutex> lock(documentMutex);
    return installedReportWriter();
}

PreplotDocumentWriters::MapWriter PreplotDocumentWriters::mapWriter()
{
    std::lock_guard<std::mutex> lock(documentMutex);
    return installedMapWriter();
}

// Shares the model's store of shot walks when it has one, so walks already made can be used again;
// otherwise the driver makes its own.
PreplotOutputDriver::PreplotOutputDriver(PreplotData* model, Logger* logger)
    : model(model), logger(logger),
      walks_(model->shotWalks ? model->shotWalks : std::make_shared<PreplotShotWalks>(model))
{
    // The GAM shot file reads the shots of the shot file on the line.
    walks_->keepOnLineWalks(model->project.output.output_sps_s_gam);
}

// Cuts the fraction off and pads to three digits: 45.7 gives "_045_" and, reversed, "_225_".
// Reversing 200 subtracts instead, as 380 is not below 360, and gives "_020_"; 180 reversed gives
// "_000_".
std::string PreplotOutputDriver::azimuthTag(double degrees, bool reverse)
{
    const auto a = static_cast<long long>(std::trunc(degrees));
    long long value = a;
    if (reverse)
        value = a + 180 < 360 ? a + 180 : a - 180;
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return std::string("_") + (value < 0 ? "-" : "") + digits + "_";
}

// Builds the folded names that count as outputs of this project, whether or not their switches are
// on now, so files from a run with other settings are found too. A new kind of output file must
// add its name here, or clearing the folder will not find its old files.
std::set<std::string> PreplotOutputDriver::outputNameKeys() const
{
    std::vector<std::string> paths;
    const double direction = model->project.geometry.line_direction;
    const std::string anyTag = "_" + ANY_NUMBER_TEXT + "_";
    const auto addShapefile = [&](const std::string& shp) {
        for (const std::string& file : PreplotShapeFileWriter::setFiles(shp))
            paths.push_back(file);
    };
    const auto addPass = [&](const MarvolenProject& project) {
        const OutputRoots r = outputRoots(project);
        const std::string& root = r.root;
        for (const std::string& name :
             {root + ".pdf", root + ".txt", root + ".map.pdf", PreplotP190FileWriter::lineFileName(r.sail),
              PreplotP111FileWriter::fileNameOf(r.sail), PreplotP190FileWriter::lineFileName(r.cmp),
              PreplotP111FileWriter::fileNameOf(r.cmp), PreplotSPSFileWriter::lineFileName(root, App::LineSet::Sail, false),
              PreplotSPSFileWriter::lineFileName(root, App::LineSet::Sail, true), PreplotSPSFileWriter::nodeFileName(root),
              PreplotSPSFileWriter::lineFileName(r.cmp, App::LineSet::CMP, false), PreplotP698FileWriter::fileNameOf(root),
              PreplotP611FileWriter::fileNameOf(root), PreplotDXFFileWriter::fileNameOf(root),
              PreplotCSVFileWriter::fileNameOf(root, App::LineSet::Sail),
              PreplotCSVFileWriter::fileNameOf(root, App::LineSet::Receiver),
              PreplotSeisintelFileWriter::fileNameOf(root), PreplotKMLFileWriter::fileNameOf(root, false),
              PreplotKMLFileWriter::fileNameOf(root, true)})
            paths.push_back(name);
        // Number 0 is what queueRows passes for the survey polygon and for a single receiver
        // polygon; ANY_NUMBER covers the numbered files of several.
        for (const bool receiver : {false, true})
            for (const int number : {0, ANY_NUMBER}) {
                paths.push_back(PreplotP190FileWriter::polygonFileName(root, receiver, number));
                paths.push_back(PreplotSPSFileWriter::polygonFileName(root, receiver, number));
            }
        // The empty tag is for surveys that are not a 4D base, the next two for the present line
        // direction, and the last for directions of earlier runs.
        const std::string tags[] = {std::string(), azimuthTag(direction, false), azimuthTag(direction, true), anyTag};
        for (const std::string& lineRoot : {root, r.cmp})
            for (const std::string& tag : tags) {
                addShapefile(PreplotShapeFileWriter::polylineFileName(lineRoot + tag));
                addShapefile(PreplotShapeFileWriter::pointFileName(lineRoot + tag));
            }
        for (const std::string& name : {std::string("polygon"), std::string("ff_polygon"), std::string("srce_poly"),
                                        PreplotShapeFileWriter::receiverPolygonName(1, 0),
                                        PreplotShapeFileWriter::receiverPolygonName(2, ANY_NUMBER - 1)})
            addShapefile(PreplotShapeFileWriter::polygonFileName(root, name));
        addShapefile(PreplotShapeFileWriter::nodeFileName(root));
    };
    addPass(model->project);
    // The files of the run's secondary-CRS pass, whose own driver clears nothing.
    if (model->project.geodetic.second_crs_active && !model->project.secondary_crs_pass) {
        // Works on a copy with the pass flag set, because outputRoots takes its path from the
        // project and the model's own project must not change.
        MarvolenProject secondary = model->project;
        secondary.secondary_crs_pass = true;
        addPass(secondary);
    }
    std::set<std::string> keys;
    for (const std::string& path : paths)
        keys.insert(nameKey(path));
    return keys;
}

// Accepts a name if its folded form is a key, or becomes one when a single run of digits is
// replaced by "#". Runs are tried one after another, as the root may hold digits too: for
// "job12_045_" with a key "job12_#_", the run 12 fails and the run 045 matches.
bool PreplotOutputDriver::isOutputFileName(const std::set<std::string>& keys, const std::string& name)
{
    std::string key = folded(name);
    // A temporary is judged by the final name it stands for; for other names the helper gives an
    // empty string and the name is used as it is.
    if (const std::string final = Utils::finalNameOfTemporary(key); !final.empty())
        key = final;
    if (keys.count(key))
        return true;
    // A receiver-polygon number or a 4D base direction: one run of digits.
    for (std::size_t i = 0; i < key.size();) {
        if (key[i] < '0' || key[i] > '9') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < key.size() && key[end] >= '0' && key[end] <= '9')
            ++end;
        if (keys.count(key.substr(0, i) + "#" + key.substr(end)))
            return true;
        i = end;
    }
    return false;
}

// Foretells whether a delete would be refused, because removeAtEnd acts only at the end of the
// run, too late to stop it. Returns 0 when nothing speaks against it, also when the folder or file
// cannot be looked up, and EPERM for another owner's file in a sticky folder. The user with id 0
// and the folder's owner are exempt.
int PreplotOutputDriver::deletionError(int folder, const std::string& name)
{
    // A folder with the sticky bit lets only the owner of a file, or of the
    // folder, delete it.
    struct stat dir {};
    struct stat file {};
    if (::fstat(folder, &dir) != 0 || !(dir.st_mode & S_ISVTX) || ::geteuid() == 0 || dir.st_uid == ::geteuid())
        return 0;
    if (::fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return file.st_uid == ::geteuid() ? 0 : EPERM;
}

std::vector<std::string> PreplotOutputDriver::outputFilesIn(int folder, bool temporariesOnly) const
{
    std::vector<std::string> found;
    // fdopendir takes over the descriptor it is given and closedir closes it, so a duplicate is
    // used and the caller's folder stays open for the deletions that follow.
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return found;
    }
    // A duplicate shares its position with the descriptor it was made from.
    ::rewinddir(dir);
    const std::set<std::string> keys = outputNameKeys();
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // A link is removed itself, never what it leads to; folders stay.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
            continue;
        // Our temporaries carry a token of lower-case letters and digits.
        if (temporariesOnly && Utils::finalNameOfTemporary(name).empty())
            continue;
        if (isOutputFileName(keys, name))
            found.push_back(name);
    }
    ::closedir(dir);
    // Directory order is arbitrary; sorting makes deletions and their error messages come in the
    // same order each time.
    std::sort(found.begin(), found.end());
    return found;
}

// Deletes old outputs, or just leftover temporaries, directly or through the active file set. A
// refused file is reported and the loop goes on, so one run names all the refused files; the
// result is then false. A folder that cannot be opened counts as having nothing to remove.
bool PreplotOutputDriver::removeOutputFiles(const std::string& folder, bool temporariesOnly)
{
    // Uses the folder the run already holds open if there is one, so files are removed from the
    // folder the new ones go to, even if its path now leads elsewhere.
    int fd = Utils::duplicateAnchoredFolder(folder);
    if (fd < 0)
        fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;  // nothing there to remove
    bool ok = true;
    const auto refused = [&](const std::string& name, int code) {
        addError("Cannot delete old output file: " + folder + "/" + name + " (" +
                 std::generic_category().message(code) + ")");
        ok = false;
    };
    // Inside a set the old files, and the temporaries a stopped run left, go
    // when the new ones take their place; a temporary the set holds is the
    // run's own.
    Utils::OutputFileSet* set = Utils::OutputFileSet::active(folder);
    for (const std::string& name : outputFilesIn(fd, temporariesOnly)) {
        if (set && set->holdsTemporary(name))
            continue;
        if (set) {
            // The file still stands after this: removeAtEnd just notes it for the set, so a run
            // that fails before publishing has not lost its old outputs.
            if (const int code = deletionError(fd, name); code != 0)
                refused(name, code);
            else
                set->removeAtEnd(fd, name);
        } else if (::unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) {
            refused(name, errno);
        }
    }
    // The set's files of these names that have none in the folder yet.
    if (set && !temporariesOnly) {
        // heldNames can include names from an earlier part of the same set that the listing of the
        // folder could not show.
        const std::set<std::string> keys = outputNameKeys();
        for (const std::string& name : set->heldNames())
            if (isOutputFileName(keys, name))
                set->removeAtEnd(fd, name);
    }
    ::close(fd);
    return ok;
}

// Acts only in the secondary-CRS pass, and only when that pass has its own path pattern. With
// equal patterns the names would be those of the primary pass, and its files would be removed as
// well.
void PreplotOutputDriver::removeWrittenFiles()
{
    const MarvolenProject& project = model->project;
    MarvolenProject primary = project;
    primary.secondary_crs_pass = false;
    if (!project.secondary_crs_pass || primary.outputPathPattern() == project.outputPathPattern())
        return;
    removeOutputFiles(Utils::directoryName(project.outputPathPattern()), false);
}

bool PreplotOutputDriver::deleteOldOutputFiles(const std::string& folder)
{
    return removeOutputFiles(folder, false);
}

bool PreplotOutputDriver::removeStaleTemporaries(const std::string& folder)
{
    return removeOutputFiles(folder, true);
}

bool PreplotOutputDriver::folderTakesFiles(const std::string& folder)
{
    if (const std::string refusal = outputFolderRefusal(model->project); !refusal.empty()) {
        addError(refusal);
        return false;
    }
    // Tries the folder before old files are touched, so a folder that takes no new files keeps its
    // old ones.
    const int code = Utils::fileCreationError(folder);
    if (code == 0)
        return true;
    if (Utils::isReadOnlyError(code))
        addError("Output files not written: the folder " + folder + " is read-only.");
    else
        addError("Output files not written: no file can be made in the folder " + folder + " (" +
                 std::generic_category().message(code) + ").");
    return false;
}

// One output file from queueing to reporting. It is filled by row and readsWalk before the threads
// start, then belongs to the worker that runs it, and is read by takeRow once the scheduler calls
// it done; that order is why its fields need no lock of their own.
struct PreplotOutputDriver::Row {
    std::string description;
    RowWrite write;  // none: the row writes nothing (its name was taken)
    // Set when the row runs: the pass's snapshot.
    std::shared_ptr<const PreplotOutputSnapshot> snapshot;
    // Writers log here and not to the driver's logger, so lines of files written at the same time
    // do not mix.
    Logger* logger = nullptr;  // the row's own; null when the driver has none
    PreplotShotWalks* walks = nullptr;
    std::unique_ptr<Logger> ownLogger;
    MemoryLogStream* lines = nullptr;  // ownLogger's sink
    // Collects the row's errors and warnings, including a name clash found by claim before any
    // thread runs.
    App::ModuleErrorHandler out;
    // The text of an exception that left the writer; empty when there was none.
    std::string caught;
    // The writer holds every point of its line set (SPS line files whose
    // points have texts of their own).
    bool wholeSet = false;
    // The line set whose walked shots the writer reads, if any, the walk
    // of it that the writer reads, and the writer's work beside the other
    // rows' of the set (the heaviest of a set start first).
    const PreplotLineVec* walked = nullptr;
    PreplotShotWalks::Key reads;
    double work = 0.0;

    void notYet(const PreplotOutputSnapshot& snapshot);
    template <class Writer>
    void take(Writer& writer);
};

// Defined after Row, because destroying rows_ needs the complete type.
PreplotOutputDriver::~PreplotOutputDriver() = default;

// Queues a row without running it. An empty file name skips the claim. When the name is taken the
// row is queued without a write function, so its error still comes out at its place in the row
// order.
void PreplotOutputDriver::row(const std::string& description, const std::string& fileName, RowWrite write)
{
    auto r = std::make_unique<Row>();
    r->description = description;
    // Names are claimed in row order, whichever row finishes first.
    if (fileName.empty() || claim(fileName, description, r->out))
        r->write = std::move(write);
    rows_.push_back(std::move(r));
}

// The first row to ask keeps the name, and the error goes to the row that came later. Without
// this, two writers on different threads could write the same file. Names are compared exactly,
// with case.
bool PreplotOutputDriver::claim(const std::string& fileName, const std::string& description,
                                App::ModuleErrorHandler& out)
{
    const auto [it, inserted] = written_.emplace(fileName, description);
    if (!inserted) {
        out.addError("Output file name already used by " + it->second + ": " + fileName);
        return false;
    }
    return true;
}

// Adds planning data to the row queued last, so it must directly follow its row call. The work
// figure is a weight per shot times the expected shots: at 10000 shots the P1/90 weight 9 gives
// 90000 and the KML weight 50 gives 500000, so the KML row counts as heavier.
void PreplotOutputDriver::readsWalk(const PreplotLineVec& lines, const PreplotShotWalks::Key& walk, int work)
{
    Row& r = *rows_.back();
    r.walked = &lines;
    r.reads = walk;
    r.work = work * static_cast<double>(PreplotShotWalks::expectedShots(lines, walk.interval));
}

void PreplotOutputDriver::Row::notYet(const PreplotOutputSnapshot& snapshot)
{
    if (!snapshot.wasAborted())
        out.addError(description + " cannot be written yet.");
}

// Must be the last step of a row's closure: the writer is local to it, and messages not copied
// here are lost with it.
template <class Writer>
void PreplotOutputDriver::Row::take(Writer& writer)
{
    if (writer.hasErrors())
        out.appendErrors(writer.errors());
    // A file written whole that readers will still find fault with.
    if (writer.hasWarnings())
        out.appendWarnings(writer.warnings());
}

void PreplotOutputDriver::writeReportFile(const std::string& root, bool pdf)
{
    const std::string description = pdf ? "PDF file" : "Text file";
    // The writer is fetched while queueing and copied into the row, so installing another one
    // later does not change a row already queued.
    PreplotDocumentWriters::ReportWriter writer = PreplotDocumentWriters::reportWriter();
    if (!writer) {
        row(description, {}, [](Row& r) { r.notYet(*r.snapshot); });
        return;
    }
    row(description, root + (pdf ? ".pdf" : ".txt"), [root, pdf, writer](Row& r) {
        App::ModuleErrorHandler errors;
        writer(r.snapshot, r.logger, root, pdf, errors);
        // Warnings too: a logo left out ends the run with a warning.
        r.out.takeMessages(errors, false);
    });
}

void PreplotOutputDriver::writePDFMapFile(const std::string& root)
{
    PreplotDocumentWriters::MapWriter writer = PreplotDocumentWriters::mapWriter();
    if (!writer) {
        row("PDF map file", {}, [](Row& r) { r.notYet(*r.snapshot); });
        return;
    }
    row("PDF map file", root + ".map.pdf", [root, writer](Row& r) {
        App::ModuleErrorHandler errors;
        writer(r.snapshot, r.logger, root, errors);
        r.out.takeMessages(errors, false);
    });
}

// The set of lines is chosen twice: inside the closure from the snapshot, which the writer reads
// on its thread, and after it from the model, where readsWalk needs the lines for planning now.
void PreplotOutputDriver::writeP190LineFile(const std::string& root, bool cmp)
{
    const std::string description = cmp ? "CMP line P190 file" : "sail line P190 file";
    row(description, PreplotP190FileWriter::lineFileName(root), [root, cmp](Row& r) {
        const PreplotLineVec& lines = cmp ? r.snapshot->cmpLines : r.snapshot->sailLines;
        PreplotP190FileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.writeLines(root, lines, cmp ? App::LineSet::CMP : App::LineSet::Sail);
        r.take(writer);
    });
    const PreplotLineVec& lines = cmp ? model->cmpLines : model->sailLines;
    readsWalk(lines, walks_->key(lines, model->project.shot_points.output_interval), 9);
}

void PreplotOutputDriver::writeP111LineFile(const std::string& root, bool cmp)
{
    const std::string description = PreplotP111FileWriter::descriptionOf(cmp ? App::LineSet::CMP : App::LineSet::Sail);
    row(description, PreplotP111FileWriter::fileNameOf(root), [root, cmp](Row& r) {
        const PreplotLineVec& lines = cmp ? r.snapshot->cmpLines : r.snapshot->sailLines;
        PreplotP111FileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.write(root, lines, cmp ? App::LineSet::CMP : App::LineSet::Sail);
        r.take(writer);
    });
    const PreplotLineVec& lines = cmp ? model->cmpLines : model->sailLines;
    readsWalk(lines, walks_->key(lines, model->project.shot_points.output_interval), 13);
}

// sail && !gam asks for shots at their sources; the GAM and CMP files take them on the line, so
// shot file and GAM file need different walks of the same sail lines.
void PreplotOutputDriver::writeSPSLineFile(const std::string& root, App::LineSet set, bool gam)
{
    const bool sail = set == App::LineSet::Sail;
    const std::string description =
        sail ? (gam ? "shot line SPS file (GAM)" : "shot line SPS file") : "CMP line SPS file";
    row(description, PreplotSPSFileWriter::lineFileName(root, set, gam), [root, set, sail, gam](Row& r) {
        const PreplotLineVec& lines = sail ? r.snapshot->sailLines : r.snapshot->cmpLines;
        PreplotSPSFileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.writeLines(root, lines, set, gam);
        r.take(writer);
    });
    // The shot file's shots are at their sources, the GAM file's on the line.
    const PreplotLineVec& lines = sail ? model->sailLines : model->cmpLines;
    readsWalk(lines, walks_->key(lines, model->project.shot_points.output_interval, sail && !gam), 6);
    // Reads the snapshot, so queueRows must have made it before this is called. A set flag tells
    // the scheduler that this row holds all its points in memory.
    rows_.back()->wholeSet = PreplotSPSFileWriter::holdsEveryPoint(*snapshot_, lines);
}

void PreplotOutputDriver::writeSPSNodeFile(const std::string& root)
{
    row("node SPS file", PreplotSPSFileWriter::nodeFileName(root), [root](Row& r) {
        PreplotSPSFileWriter writer(r.snapshot, r.logger);
        writer.writeNodes(root);
        r.take(writer);
    });
}

// The closure keeps the polygon's address, not a copy, so the polygon must stay in place in the
// model until runRows returns.
void PreplotOutputDriver::writeP190PolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver,
                                               int number)
{
    row("polygon P190 file", PreplotP190FileWriter::polygonFileName(root, receiver, number),
        [root, polygon = &polygon, receiver, number](Row& r) {
            PreplotP190FileWriter writer(r.snapshot, r.logger);
            writer.writePolygon(root, *polygon, receiver, number);
            r.take(writer);
        });
}

void PreplotOutputDriver::writeSPSPolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver,
                                              int number)
{
    row("polygon SPS file", PreplotSPSFileWriter::polygonFileName(root, receiver, number),
        [root, polygon = &polygon, receiver, number](Row& r) {
            PreplotSPSFileWriter writer(r.snapshot, r.logger);
            writer.writePolygon(root, *polygon, receiver, number);
            r.take(writer);
        });
}

void PreplotOutputDriver::writeP698File(const std::string& root)
{
    row("P698 file", PreplotP698FileWriter::fileNameOf(root), [root](Row& r) {
        PreplotP698FileWriter writer(r.snapshot, r.logger);
        writer.write(root);
        r.take(writer);
    });
}

void PreplotOutputDriver::writeP611File(const std::string& root)
{
    row(PreplotP611FileWriter::DESCRIPTION, PreplotP611FileWriter::fileNameOf(root), [root](Row& r) {
        PreplotP611FileWriter writer(r.snapshot, r.logger);
        writer.write(root);
        r.take(writer);
    });
}

void PreplotOutputDriver::writeCSVFile(const std::string& root, App::LineSet set)
{
    const bool sail = set == App::LineSet::Sail;
    row("CSV preplot file", PreplotCSVFileWriter::fileNameOf(root, set), [root, set, sail](Row& r) {
        PreplotCSVFileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.write(root, sail ? r.snapshot->sailLines : r.snapshot->receiverLines, set);
        r.take(writer);
    });
    const PreplotLineVec& lines = sail ? model->sailLines : model->receiverLines;
    // The CSV files take each shot, interval 1. With an output interval of 1 the sail CSV row asks
    // for its walk with the same arguments as the SPS shot file.
    readsWalk(lines, walks_->key(lines, 1, sail), 3);
}

void PreplotOutputDriver::writeSeisintelFile(const std::string& root)
{
    row("Seisintel preplot file", PreplotSeisintelFileWriter::fileNameOf(root), [root](Row& r) {
        PreplotSeisintelFileWriter writer(r.snapshot, r.logger);
        writer.write(root);
        r.take(writer);
    });
}

void PreplotOutputDriver::writeDXFFile(const std::string& root)
{
    row("DXF map file", PreplotDXFFileWriter::fileNameOf(root), [root](Row& r) {
        PreplotDXFFileWriter writer(r.snapshot, r.logger);
        writer.write(root);
        r.take(writer);
    });
}

void PreplotOutputDriver::writeKMLFile(const std::string& root)
{
    // The name claimed here depends on kml_zip just as the writer's own does; both go through
    // fileNameOf, so the claim fits the file that is made.
    row("KML file", PreplotKMLFileWriter::fileNameOf(root, model->project.output.kml_zip), [root](Row& r) {
        PreplotKMLFileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.write(root);
        r.take(writer);
    });
    // A deflated archive, or a text of many bytes a shot.
    readsWalk(model->sailLines, walks_->key(model->sailLines, model->project.output.kml_point_interval), 50);
}

// The order matters: the folder is tested and opened before the set is made, the set exists before
// startFolder so that deletions wait for the end, and the rows run before publish. With clearing
// on and writing off, old outputs are removed and no row is queued.
void PreplotOutputDriver::writeAll()
{
    const MarvolenProject& project = model->project;
    const OutputParms& out = project.output;
    const OutputRoots roots = outputRoots(project);
    const std::string& root = roots.root;
    const std::string folder = Utils::directoryName(root);
    if (!out.clear_output_dir && !out.output_master_write)
        return;
    // One message for a folder that takes no file, not one per file.
    if (!folderTakesFiles(folder))
        return;
    // Every file of the run is made, synced and renamed in the folder
    // opened here, whatever takes its name during the run.
    const Utils::AnchoredFolder anchor(folder);
    if (!anchor.isOpen()) {
        addError("Output files not written: the folder " + folder + " cannot be opened (" +
                 std::generic_category().message(anchor.errorCode()) + ").");
        return;
    }
    // Tests where the opened folder really is, which can differ from the path it was opened by,
    // for instance through a link.
    if (const std::string refusal = anchoredFolderRefusal(model->project, anchor.currentPath()); !refusal.empty()) {
        addError(refusal);
        return;
    }
    // The run's files take their places together at the end, the old ones
    // standing until then; a set the pass opened holds them until its end.
    std::optional<Utils::OutputFileSet> own;
    if (!Utils::OutputFileSet::active(folder))
        own.emplace(folder);
    if (!startFolder(folder))
        return;
    if (out.output_master_write) {
        queueRows();
        runRows();
    }
    // Without a set of its own the driver leaves publishing to whoever opened the active one.
    // After a cancel nothing is published, so the old files stay.
    if (!own || model->aborted.load())
        return;
    std::vector<std::string> failures;
    own->publish(failures);
    appendErrors(failures);
}

// The order of the calls below is the order in which names are claimed and messages reported, so
// moving one changes which of two clashing files is refused.
void PreplotOutputDriver::queueRows()
{
    // A second call does nothing; otherwise the names already in written_ would be refused as used
    // by the same files.
    if (queued_)
        return;
    queued_ = true;
    // What the writers read, taken once, before any row runs.
    snapshot_ = std::make_shared<const PreplotOutputSnapshot>(*model);
    const MarvolenProject& project = model->project;
    const OutputParms& out = project.output;
    const OutputRoots roots = outputRoots(project);
    const std::string& root = roots.root;
    const std::string& sailRoot = roots.sail;
    const std::string& cmpRoot = roots.cmp;
    const bool obn = project.isOBN();
    const bool binGrid = project.hasBinGrid();
    // Local, though rows keep addresses of polygons: it is empty, so the loops over receivers take
    // no address from it.
    const PreplotPolygonVec noPerimeters;
    const PreplotPolygonVec& receivers = model->obnData ? model->obnData->receiverPerimeters : noPerimeters;
    // A single receiver polygon gets number 0, several are counted from 1: three polygons give 1,
    // 2 and 3.
    const auto receiverNumber = [&](std::size_t i) { return receivers.size() == 1 ? 0 : static_cast<int>(i) + 1; };

    if (out.output_report_pdf)
        writeReportFile(root, true);
    if (out.output_report_txt)
        writeReportFile(root, false);
    if (out.output_sail_lines_p190)
        writeP190LineFile(sailRoot, false);
    if (out.output_sail_lines_p111)
        writeP111LineFile(sailRoot, false);
    if (out.output_sps_s)
        writeSPSLineFile(root, App::LineSet::Sail, false);
    if (out.output_sps_s_gam)
        writeSPSLineFile(root, App::LineSet::Sail, true);
    if (out.output_sps_r && obn)
        writeSPSNodeFile(root);
    if (out.output_p190_src_poly && obn)
        writeP190PolygonFile(root, model->surveyPolygon, false, 0);
    if (out.output_p190_rx_poly && obn)
        for (std::size_t i = 0; i < receivers.size(); ++i)
            writeP190PolygonFile(root, receivers[i], true, receiverNumber(i));
    if (out.output_sps_poly_r && obn) {
        writeSPSPolygonFile(root, model->surveyPolygon, false, 0);
        for (std::size_t i = 0; i < receivers.size(); ++i)
            writeSPSPolygonFile(root, receivers[i], true, receiverNumber(i));
    }
    if (out.output_cmp_lines_p190 && binGrid)
        writeP190LineFile(cmpRoot, true);
    if (out.output_cmp_lines_p111 && binGrid)
        writeP111LineFile(cmpRoot, true);
    if (out.output_sps_cmp && binGrid)
        writeSPSLineFile(cmpRoot, App::LineSet::CMP, false);
    if (out.output_bin_definition_p698 && binGrid)
        writeP698File(root);
    if (out.output_bin_definition_p611 && binGrid)
        writeP611File(root);
    if (out.output_dxf)
        writeDXFFile(root);
    if (out.output_map_pdf)
        writePDFMapFile(root);
    if (out.output_csv) {
        writeCSVFile(root, App::LineSet::Sail);
        if (!model->receiverLines.empty())
            writeCSVFile(root, App::LineSet::Receiver);
    }
    if (out.output_seisintel)
        writeSeisintelFile(root);
    if (out.output_kml)
        writeKMLFile(root);
    writeLineShapefiles(root, cmpRoot);
    if (out.output_shapefile_survey_polygon && project.is3DOrOBN())
        writePolygonShapefile(root, "polygon", model->surveyPolygon);
    if (out.output_shapefile_ff_polygon && project.is3D())
        writePolygonShapefile(root, "ff_polygon", model->fullFoldPolygon);
    if (out.output_shapefile_obn_src_polygon && obn)
        writePolygonShapefile(root, "srce_poly", model->surveyPolygon);
    if (out.output_shapefile_obn_rx_polygon && obn)
        for (std::size_t i = 0; i < receivers.size(); ++i)
            writePolygonShapefile(root,
                                  PreplotShapeFileWriter::receiverPolygonName(static_cast<int>(receivers.size()),
                                                                              static_cast<int>(i)),
                                  receivers[i]);
    if (out.output_shapefile_obn_nodes && obn)
        writeOBNNodeShapefile(root);
}

// A refused deletion of old outputs stops the run before a row is queued. Stale temporaries that
// cannot be removed are reported too, but the run goes on.
bool PreplotOutputDriver::startFolder(const std::string& folder)
{
    const OutputParms& out = model->project.output;
    if (out.clear_output_dir && !deleteOldOutputFiles(folder))
        return false;
    // Temporaries of a run that was stopped before it finished; the clean
    // above took them with the old outputs.
    if (!out.clear_output_dir)
        removeStaleTemporaries(folder);
    if (logger && out.output_master_write) {
        logger->log("", 0);
        logger->log("Writing output files to folder:", 0);
        logger->log(folder, 4);
        logger->log("", 0);
    }
    return true;
}

// Counts the cores this process may use, which can be fewer than the machine has. If that cannot
// be read the library's figure is taken, raised to 1 since it may be 0.
std::size_t PreplotOutputDriver::workerCount() const
{
    if (workers_ > 0)
        return workers_;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (::sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the queued rows on a pool and reports them in order on the calling thread. The scheduler
// plan is shared and is touched only with state held once the threads run; the rows themselves run
// without the lock.
void PreplotOutputDriver::runRows()
{
    const std::size_t count = rows_.size();
    std::vector<PreplotRowScheduler::Row> plans;
    plans.reserve(count);
    for (const auto& r : rows_)
        plans.push_back({r->walked, r->reads, r->work, r->wholeSet});
    // Never more threads than rows. With no rows this is 0: no thread starts and the loops below
    // have nothing to do.
    const std::size_t threads = std::min(workerCount(), count);
    PreplotRowScheduler plan(std::move(plans), threads);
    // Beside a store that walks a set, that set's rows wait for its walk:
    // the others go first.
    for (const auto& r : rows_)
        if (r->walked && walks_->walking(*r->walked))
            plan.putLast(r->walked);
    // A kept walk that no row reads goes now.
    walks_->keepOnly(plan.walksRead());
    std::mutex state;
    std::condition_variable finished;
    // The loop of one worker. start gives npos when no row may begin at the moment; the worker
    // then sleeps until another row is done, or leaves if the rest have all been started.
    const auto work = [&] {
        std::unique_lock<std::mutex> lock(state);
        while (true) {
            const std::size_t i = plan.start();
            if (i == PreplotRowScheduler::npos) {
                if (plan.allStarted())
                    return;
                finished.wait(lock);
                continue;
            }
            Row& r = *rows_[i];
            lock.unlock();
            runRow(r);
            lock.lock();
            // finish tells whether this row was the last reader of its walk or of its whole line
            // set. Dropping can free much memory, so it happens with the lock released, and other
            // workers can start or finish rows meanwhile.
            const PreplotRowScheduler::Release release = plan.finish(i);
            if (release != PreplotRowScheduler::Release::Nothing) {
                lock.unlock();
                if (release == PreplotRowScheduler::Release::Set)
                    walks_->drop(*r.walked);
                else
                    walks_->drop(r.reads);
                lock.lock();
            }
            // Called after the drop, so whoever waits for this row finds the walk already
            // released.
            plan.done(i);
            // Idle workers and the reporting thread wait on the same condition; waking just one
            // could pick a waiter that has nothing to do yet and leave the right one asleep.
            finished.notify_all();
        }
    };
    std::vector<std::thread> pool;
    try {
        while (pool.size() < threads)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for; with none this thread runs the rows.
        if (pool.empty())
            work();
    }
    for (std::size_t i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> lock(state);
            finished.wait(lock, [&] { return plan.isDone(i); });
        }
        // Safe from a race with the worker, which does not touch the row's fields after done.
        // Taking row 0 first means a fast row 5 is reported after rows 0 to 4.
        takeRow(*rows_[i]);
    }
    // Workers may still be leaving their loop after the last row is done, so they are joined
    // before rows_ and the local mutex go away.
    for (std::thread& thread : pool)
        thread.join();
    rows_.clear();
}

// Runs on a worker. A row without a write function, or one that starts after a cancel, makes no
// file but still passes through done, so the reporting loop does not wait for ever.
void PreplotOutputDriver::runRow(Row& r)
{
    if (!r.write || model->aborted.load())
        return;
    r.snapshot = snapshot_;
    r.walks = walks_.get();
    if (logger) {
        r.ownLogger = std::make_unique<Logger>(false);
        r.lines = new MemoryLogStream();
        r.ownLogger->addStream(r.lines);
        r.logger = r.ownLogger.get();
    }
    // An exception leaving a thread's function would end the whole program, so it is caught here
    // and reported by takeRow as an error of this row.
    try {
        r.write(r);
    } catch (const std::exception& e) {
        r.caught = r.description + ": " + e.what();
    } catch (...) {
        r.caught = r.description + ": unknown error";
    }
    // Frees what the closure captured as soon as the file is finished, not at the end of the pass.
    r.write = nullptr;
}

// Runs on the thread that called runRows, in row order, so the driver's logger and error list are
// used by one thread alone.
void PreplotOutputDriver::takeRow(Row& r)
{
    // After a cancel no file of the run is put in place: no line says one is
    // being written.
    if (logger && r.lines && !model->aborted.load())
        for (const std::string& line : r.lines->lines())
            logger->log(line, 0);
    if (r.out.hasErrors())
        appendErrors(r.out.errors());
    if (r.out.hasWarnings())
        appendWarnings(r.out.warnings());
    if (!r.caught.empty())
        addError(r.caught);
    // Done after the lines were copied to the driver's logger. The pointer is cleared with the
    // logger so that it does not outlive its sink.
    r.ownLogger.reset();
    r.lines = nullptr;
}

// Queues the line shapefiles of the sail and CMP sets. A 4D base survey gets a pair of files per
// kind, for forward and reverse lines: direction 45 gives roots ending in "_045_" and "_225_".
// Other surveys get one file per kind with all lines of the set.
void PreplotOutputDriver::writeLineShapefiles(const std::string& root, const std::string& cmpRoot)
{
    const MarvolenProject& project = model->project;
    const OutputParms& out = project.output;
    struct Set {
        bool polyline;
        bool legs;
        bool points;
        const std::string& root;
        const PreplotLineVec& lines;
        const PreplotLineVec& forward;
        const PreplotLineVec& reverse;
    };
    // The entries hold references to lines in the model, not copies, so the addresses the queued
    // rows keep remain good after this table is gone.
    const Set sets[] = {{out.output_shapefile_polylineM, out.legs_as_separate_lines_in_polylineM,
                         out.output_shapefile_pointM, root, model->sailLines, model->forwardSailLines,
                         model->reverseSailLines},
                        {out.output_shapefile_polylineM_cmp, out.legs_as_separate_lines_in_polylineM_cmp,
                         out.output_shapefile_pointM_cmp, cmpRoot, model->cmpLines, model->forwardCMPLines,
                         model->reverseCMPLines}};
    const double direction = project.geometry.line_direction;
    for (const Set& set : sets) {
        if (project.is4DBase()) {
            const std::string forward = set.root + azimuthTag(direction, false);
            const std::string reverse = set.root + azimuthTag(direction, true);
            if (set.polyline) {
                writePolylineMShapefile(forward, set.legs, set.forward);
                writePolylineMShapefile(reverse, set.legs, set.reverse);
            }
            if (set.points) {
                writePointMShapefile(forward, set.forward);
                writePointMShapefile(reverse, set.reverse);
            }
        } else {
            if (set.polyline)
                writePolylineMShapefile(set.root, set.legs, set.lines);
            if (set.points)
                writePointMShapefile(set.root, set.lines);
        }
    }
}

// No readsWalk follows, as this writer is not given the shot walks; the point file below reads
// them and so declares its walk.
void PreplotOutputDriver::writePolylineMShapefile(const std::string& root, bool legs, const PreplotLineVec& lines)
{
    row("Shape file polyline M", PreplotShapeFileWriter::polylineFileName(root),
        [root, legs, lines = &lines](Row& r) {
            PreplotShapeFileWriter writer(r.snapshot, r.logger);
            writer.writePolylineM(root, legs, *lines);
            r.take(writer);
        });
}

void PreplotOutputDriver::writePointMShapefile(const std::string& root, const PreplotLineVec& lines)
{
    row("Shape file point M", PreplotShapeFileWriter::pointFileName(root), [root, lines = &lines](Row& r) {
        PreplotShapeFileWriter writer(r.snapshot, r.logger);
        writer.shareShotWalks(r.walks);
        writer.writePointM(root, *lines);
        r.take(writer);
    });
    // The key uses the shapefile's own shot interval, so this walk can differ from the one the
    // P1/90 and P1/11 files read.
    readsWalk(lines, walks_->key(lines, model->project.output.shapefile_output_sp_interval), 25);
}

void PreplotOutputDriver::writePolygonShapefile(const std::string& root, const std::string& name,
                                                const PreplotPolygon& polygon)
{
    row("Shape file " + name, PreplotShapeFileWriter::polygonFileName(root, name),
        [root, name, polygon = &polygon](Row& r) {
            PreplotShapeFileWriter writer(r.snapshot, r.logger);
            writer.writePolygonFile(root, name, *polygon);
            r.take(writer);
        });
}

void PreplotOutputDriver::writeOBNNodeShapefile(const std::string& root)
{
    row("Shape file point M", PreplotShapeFileWriter::nodeFileName(root), [root](Row& r) {
        PreplotShapeFileWriter writer(r.snapshot, r.logger);
        writer.writeOBNNodes(root);
        r.take(writer);
    });
}

// Must be called before a PreplotOutputFiles is asked for, since it registers the function that
// makes one. The driver keeps the address of data, which must therefore outlive it.
void installPreplotOutputDriver()
{
    PreplotOutputFiles::setFactory([](PreplotData& data, Logger* logger) -> std::unique_ptr<PreplotOutputFiles> {
        return std::make_unique<PreplotOutputDriver>(&data, logger);
    });
}

}  // namespace Domain
