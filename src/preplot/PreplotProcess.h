#pragma once

// One preplot pass over one snapshot: the survey type's line processor
// computes the lines; the primary pass replaces the version's stored preplot
// in the project database (lines, full-fold polygons, shot points) and hands
// the snapshot to the output writers; the secondary pass moves the primary
// pass's preplot into the secondary CRS, point by point, and writes output
// files only.
//
// Database write: one transaction on one connection deletes the version's
// lines and full-fold polygons and inserts the new lines, polygons and shot
// points. A failure rolls the whole replacement back, so the previous
// preplot stays, and is reported as an error; no output file is written
// then, so that files and database never disagree. An abort rolls it back
// as well. Shot points are held for one line at a time. The output files
// are written on a thread of their own beside the store of the shot points
// (once the lines are stored), as temporaries of an output set
// (Utils::OutputFileSet) that takes its place only once the store is
// committed: a failed or cancelled store discards them and leaves the
// folder as it was, and the files' log follows the store's. With hires
// lines, which change the sail lines, the files wait for the store and
// those lines.
//
// A computed preplot without any line is a warning: it replaces neither the
// stored preplot nor the output files.
//
// Worker thread, except abort, which the UI thread calls at any time: the
// flags are atomic and the processor pointer is created, aborted and
// deleted under one lock.

#include "foundation/ModuleErrorHandler.h"
#include "projectdb/PreplotLine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Logger;
struct PreplotPolygon;

namespace DB {
class MainDB;
}
namespace Domain::EPSG {
class CustomConcatenatedOperation;
}

namespace Domain {

class MultiCRSSelectionEPSGParms;
class PreplotData;
class PreplotOutputFiles;
class PreplotProcessObserver;
class PreplotProcessor;

// What a pass stored in the project database.
struct PreplotStoredCounts {
    std::int64_t sailLines = 0;  // with infill and hires lines
    std::int64_t cmpLines = 0;
    std::int64_t receiverLines = 0;
    std::int64_t shots = 0;
};

struct PreplotProcessParms {
    bool writeOutputFiles = false;
    bool ownsData = false;  // the pass deletes its snapshot
    bool writeToDatabase = false;
    std::string databasePath;
    // Threads the store of the shots runs on: 2 walks the next lines' shots
    // on a helper thread while the current ones are inserted, 1 walks and
    // inserts in turn. The stored rows are the same.
    int storeThreads = 2;
};

class PreplotProcess : public App::ModuleErrorHandler {
public:
    PreplotProcess(PreplotData* data, Logger* logger, const PreplotProcessParms& parms,
                   PreplotProcessObserver* observer);
    ~PreplotProcess();
    PreplotProcess(const PreplotProcess&) = delete;
    PreplotProcess& operator=(const PreplotProcess&) = delete;

    // The perimeter check (checkPerimeters), then runProcessing unless the
    // check found a shape or line file with a vertex that does not read.
    bool run();
    // True when the processor computed.
    bool runProcessing();
    // The secondary pass: the primary pass's preplot (primary, after its
    // run) moved into the selection's output CRS and written; nothing is
    // computed again. A position that cannot be converted (before or while
    // the files are written) is an error naming the operations and the
    // reason, and the pass leaves no file. True when the files were asked
    // for and the conversion held.
    bool runSecondaryCRS(const MultiCRSSelectionEPSGParms& selection, PreplotData& primary);
    // UI thread: the pass, its snapshot and its processor stop at their
    // next check.
    void abort();
    bool isAborted() const { return aborted.load(); }

    // Converts the snapshot's perimeters (both node lists), OBN nodes and
    // receiver perimeters, the segments of every line set and a curved
    // survey's spiral centres in place; false once a point failed (the
    // rest is then not converted).
    using PointConversion = std::function<bool(double& E, double& N, double& lat, double& lon)>;
    bool convertToSecondaryCRS(const PointConversion& convert);
    // The error of a secondary pass that keeps no file.
    static std::string secondaryNotWritten(const std::string& reason);

    // The run of points inside the hires perimeter: a gap of one to four
    // outside points is bridged, a longer one starts a new run. False when
    // fewer than two points are inside.
    static bool hiresRun(const PreplotPointVec& points, const PreplotPolygon& perimeter, std::size_t& first,
                         std::size_t& last);

    PreplotData* snapshot() const { return data; }
    // After run: the processor computed at least one line and, when the pass
    // stores, the database took it.
    bool hasResult() const { return hasResult_; }
    // After run: what the committed database write held (zero when nothing
    // was committed).
    const PreplotStoredCounts& storedCounts() const { return stored_; }

private:
    bool writeToDatabase();
    bool writeLinesToDatabase(DB::MainDB& db);
    bool writeLineSet(DB::MainDB& db, PreplotLineVec& lines, const std::string& label, std::int64_t& counter);
    bool writeShotPointsToDatabase(DB::MainDB& db, PreplotLineVec& lines);
    void computeHiresLines();
    void rebuildHiresSegments(PreplotLineVec& lines);
    bool hiresLinesWanted() const;
    // The output folder, checked; empty, with the reason in error, when no
    // file may go there.
    std::string outputFolder(std::string& error) const;
    void writeOutputFiles();
    // Writes the files, their messages into out, their log into log.
    void writeOutputFiles(App::ModuleErrorHandler& out, Logger* log);
    // The output files written beside the store: started by the store's
    // first line of shots, ended once the store has ended (kept when it was
    // committed). False when they were not started.
    struct FilesBeside;
    void startFilesBeside();
    bool endFilesBeside(bool keep);
    void writeOBNSourcePerimeter();
    // A secondary pass's warning when the bin grid's definition in its CRS
    // (a grid through the converted origin along the converted J axis)
    // departs from the primary's bins, which its files give, by more than
    // the bin files' digits hold.
    void warnOfBinGridDeparture();
    void logInfo(const std::string& text);
    // Self-crossing perimeters become warnings of the pass, exclusions that
    // miss the survey information lines: the preplot still follows them. A
    // vertex of an input file that does not read is an error: false.
    bool checkPerimeters();
    // "text n of total", replacing the label line.
    void logProgress(const std::string& text, std::size_t number);
    bool hasLines() const;
    // Whether the pass writes output files: asked to, and the project's
    // "Write output files" on.
    bool writesFiles() const;

    PreplotData* data;
    bool writeOutputFilesFlag;
    bool ownsData;
    bool writeToDatabaseFlag;
    std::string databasePath;
    int storeThreads;
    PreplotProcessObserver* observer;
    std::mutex processorMutex;
    std::unique_ptr<PreplotProcessor> processor;
    std::unique_ptr<PreplotOutputFiles> outputFiles;
    std::unique_ptr<FilesBeside> filesBeside_;
    Logger* logger;
    std::atomic<bool> aborted{false};
    bool hasResult_ = false;
    PreplotStoredCounts pending_;  // written in the open transaction
    PreplotStoredCounts stored_;
};

}  // namespace Domain
