#pragma once

// The output driver of a preplot pass: derives the output root, refuses a
// folder that is a link out of the project or takes no file (read-only) with
// one message, deletes the run's old outputs of the version folder when
// asked, then runs one writer per selected file in the fixed order, each
// gated by its Output switch and the survey type, collecting every writer's
// errors and warnings (a file written whole that readers will find fault
// with, such as a Px11 header with blank mandatory fields). Every writer
// replaces its file whole (Utils::AtomicOutputFile). A CMP file of a survey
// without CMP lines is written as its row says. No writer failure, and no
// exception of one, stops the rows after it; an aborted run stops them.
// A file name is written at most once per pass. The writers share the
// pass's shot walks (starting with the one the pass kept when it stored
// the shots): each line set is walked once at each interval.
//
// The rows run on a pool of worker threads, one per core the process may
// use, the rows that read the walked shots of one line set one after
// another, the readers of one walk together; once the last reader of a
// walk is done, the walk leaves the pass's cache, and so do the set's
// walks after its last row (a writer still at work keeps what it holds).
// Each writer has its own buffers and reads the pass's snapshot of the
// model (PreplotOutputSnapshot, taken once before the rows start: the
// lines and perimeters in place) and the walked shots; the geodesy they
// share (CRS objects, databases) each uses under the snapshot's geodesy
// lock. Each row logs
// into its own lines and errors; the driver hands them on in row order as
// the rows finish, so the log and the error list read as if the rows ran
// one after another. A cancel stops the rows not started and the writers
// under way.
//
// The files are put in place as one set (Utils::OutputFileSet): the old
// ones, and those "clean" deletes, stay as they were until every row has
// ended, then the new ones take their places together; a cancel leaves the
// folder as it was. Inside a set that the pass or the job opened for the
// folder, that set puts them in place at its end.
//
// The pass runs the driver beside its store of the shots, once the lines
// are stored; the files take their places only after the store has
// committed. No writer reads the project database.
//
// installPreplotOutputDriver makes it the pass's output writer.

#include "foundation/AtomicOutputFile.h"
#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotShotWalks.h"
#include "project/ProjectEnums.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class Logger;
struct PreplotLine;
struct PreplotPolygon;

namespace Domain {

class PreplotData;
class PreplotOutputSnapshot;
class PreplotShapeFileWriter;

// The writers of documents that live in the reports layer: the preplot
// report (".pdf" or ".txt") and the PDF map (".map.pdf"). That layer
// installs them; until then their rows report that they cannot be written.
struct PreplotDocumentWriters {
    using Snapshot = std::shared_ptr<const PreplotOutputSnapshot>;
    using ReportWriter = std::function<void(Snapshot snapshot, Logger* logger, const std::string& root, bool pdf,
                                            App::ModuleErrorHandler& errors)>;
    using MapWriter =
        std::function<void(Snapshot snapshot, Logger* logger, const std::string& root, App::ModuleErrorHandler& errors)>;
    static void setReportWriter(ReportWriter writer);
    static void setMapWriter(MapWriter writer);
    static ReportWriter reportWriter();
    static MapWriter mapWriter();
};

class PreplotOutputDriver : public PreplotOutputFiles {
public:
    PreplotOutputDriver(PreplotData* model, Logger* logger);
    ~PreplotOutputDriver() override;

    void writeAll() override;
    // A secondary CRS pass's files and their temporaries (the names
    // deleteOldOutputFiles deletes, of this pass alone); nothing for a
    // primary pass or for names the primary pass's files share.
    void removeWrittenFiles() override;

    // The tag "_ddd_" of a 4D base direction (degrees truncated) and of its
    // reverse.
    static std::string azimuthTag(double degrees, bool reverse);
    // The number of rows run side by side: 0 (the default) for one per core
    // the process may use.
    void setWorkers(std::size_t workers) { workers_ = workers; }
    std::size_t workerCount() const;

    // Deletes the folder's files named as this run's outputs can be named:
    // the output root (and, with a secondary CRS, its root) followed by a
    // suffix a row writes, with any receiver-polygon number or 4D base
    // direction, and the temporary files of such outputs left by a run that
    // did not finish. Nothing else of the folder, no folder, and a link is
    // removed itself, never its target. False, with "Cannot delete old
    // output file: ", when one could not be deleted.
    bool deleteOldOutputFiles(const std::string& folder);
    // Deletes only the temporary files of such outputs that a run stopped
    // before its end left behind (nested ones too), with the same message.
    bool removeStaleTemporaries(const std::string& folder);

private:
    // Every name this run's outputs can take, without folder and in folded
    // case, a varying number written "#": the names of writeAll's rows, each
    // on the root its row is given (a new row adds its names here).
    std::set<std::string> outputNameKeys() const;
    static bool isOutputFileName(const std::set<std::string>& keys, const std::string& name);
    // The names in the folder (a descriptor) that deleteOldOutputFiles
    // deletes, or only the temporaries among them; sorted.
    std::vector<std::string> outputFilesIn(int folder, bool temporariesOnly) const;
    // Inside an output set the files are deleted when the set is put in
    // place, after a check that they can be.
    bool removeOutputFiles(const std::string& folder, bool temporariesOnly);
    // 0 when the file of the folder can be deleted, as far as can be told
    // without deleting it, else the error number its deletion would give.
    static int deletionError(int folder, const std::string& name);
    // False, with one message, when the folder is a link out of the project
    // or no file can be made in it.
    bool folderTakesFiles(const std::string& folder);
    // Deletes the old outputs when asked (else only the temporaries a
    // stopped run left) and logs the folder: false when an
    // old output could not be deleted.
    bool startFolder(const std::string& folder);
    // A row: one file's writer, run on a worker thread, with what it
    // reports until the driver takes it.
    struct Row;
    using RowWrite = std::function<void(Row& row)>;
    // Queues the rows of the selected files, once.
    void queueRows();
    // Queues a row, claiming its file name (none: a row that writes no file)
    // in row order; a name an earlier row claimed gives "Output file name
    // already used by ..." and no writer.
    void row(const std::string& description, const std::string& fileName, RowWrite write);
    // The last row queued reads the walk of the lines; work is its writer's
    // time a shot walked beside the other writers' (as measured on large
    // surveys, in tenths of a microsecond).
    void readsWalk(const std::vector<PreplotLine>& lines, const PreplotShotWalks::Key& walk, int work);
    bool claim(const std::string& fileName, const std::string& description, App::ModuleErrorHandler& out);
    // Runs the queued rows on the pool, as PreplotRowScheduler hands them
    // out, and takes their lines and errors in row order.
    void runRows();
    // Runs one row: nothing once aborted; an exception becomes
    // "<description>: <text>".
    void runRow(Row& row);
    void takeRow(Row& row);

    void writeReportFile(const std::string& root, bool pdf);
    void writeP190LineFile(const std::string& root, bool cmp);
    void writeP111LineFile(const std::string& root, bool cmp);
    void writeSPSLineFile(const std::string& root, App::LineSet set, bool gam);
    void writeSPSNodeFile(const std::string& root);
    void writeP190PolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);
    void writeSPSPolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);
    void writeP698File(const std::string& root);
    void writeP611File(const std::string& root);
    void writePDFMapFile(const std::string& root);
    void writeCSVFile(const std::string& root, App::LineSet set);
    void writeSeisintelFile(const std::string& root);
    void writeDXFFile(const std::string& root);
    void writeKMLFile(const std::string& root);
    // The polyline M and point M rows of the sail and CMP lines, per
    // direction for a 4D base survey.
    void writeLineShapefiles(const std::string& root, const std::string& cmpRoot);
    void writePolylineMShapefile(const std::string& root, bool legs, const std::vector<PreplotLine>& lines);
    void writePointMShapefile(const std::string& root, const std::vector<PreplotLine>& lines);
    void writePolygonShapefile(const std::string& root, const std::string& name, const PreplotPolygon& polygon);
    void writeOBNNodeShapefile(const std::string& root);

    PreplotData* model;
    Logger* logger;
    std::map<std::string, std::string> written_;  // file name -> description
    std::shared_ptr<PreplotShotWalks> walks_;
    std::shared_ptr<const PreplotOutputSnapshot> snapshot_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::size_t workers_ = 0;
    bool queued_ = false;
};

// Installs the driver as the preplot pass's output factory.
void installPreplotOutputDriver();

}  // namespace Domain
