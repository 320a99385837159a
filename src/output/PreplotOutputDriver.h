#pragma once

// The output driver of a preplot pass: derives the output root, refuses a
// folder that is a link out of the project or takes no file (read-only) with
// one message, deletes the run's old outputs of the version folder when
// asked, then runs one writer per selected file in the fixed order, each
// gated by its Output switch and the survey type, collecting every writer's
// errors and warnings (a file written whole that readers will find fault
// with, such as a Px11 header with blank mandatory fields). Every writer
// replaces its file whole (Utils::AtomicOutputFile). A CMP file of a survey
// without CMP lines is written as its row says, and the log says that it
// holds none. No writer failure, and no exception of one, stops the rows
// after it; an aborted run stops them.
// A file name is written at most once per pass. The writers share the
// pass's shot walks (starting with the one the pass kept when it stored
// the shots): each line set is walked once at each interval.
//
// installPreplotOutputDriver makes it the pass's output writer.

#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotShotWalks.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Logger;
struct PreplotLine;
struct PreplotPolygon;

namespace Domain {

class PreplotData;
class PreplotShapeFileWriter;

// The writers of documents that live in the reports layer: the preplot
// report (".pdf" or ".txt") and the PDF map (".map.pdf"). That layer
// installs them; until then their rows report that they cannot be written.
struct PreplotDocumentWriters {
    using ReportWriter = std::function<void(PreplotData& model, Logger* logger, const std::string& root, bool pdf,
                                            App::ModuleErrorHandler& errors)>;
    using MapWriter =
        std::function<void(PreplotData& model, Logger* logger, const std::string& root, App::ModuleErrorHandler& errors)>;
    static void setReportWriter(ReportWriter writer);
    static void setMapWriter(MapWriter writer);
    static ReportWriter reportWriter();
    static MapWriter mapWriter();
};

class PreplotOutputDriver : public PreplotOutputFiles {
public:
    PreplotOutputDriver(PreplotData* model, Logger* logger);

    void writeAll() override;

    // The tag "_ddd_" of a 4D base direction (degrees truncated) and of its
    // reverse.
    static std::string azimuthTag(double degrees, bool reverse);
    // Deletes the folder's files named as this run's outputs can be named:
    // the output root (and, with a secondary CRS, its root) followed by a
    // suffix a row writes, with any receiver-polygon number or 4D base
    // direction, and the temporary files of such outputs left by a run that
    // did not finish. Nothing else of the folder, no folder, and a link is
    // removed itself, never its target. False, with "Cannot delete old
    // output file: ", when one could not be deleted.
    bool deleteOldOutputFiles(const std::string& folder);

private:
    // Every name this run's outputs can take, without folder and in folded
    // case, a varying number written "#": the names of writeAll's rows, each
    // on the root its row is given (a new row adds its names here).
    std::set<std::string> outputNameKeys() const;
    static bool isOutputFileName(const std::set<std::string>& keys, const std::string& name);
    // False, with one message, when the folder is a link out of the project
    // or no file can be made in it.
    bool folderTakesFiles(const std::string& folder);
    // Runs one row: nothing once aborted; an exception becomes
    // "<description>: <text>".
    void row(const std::string& description, const std::function<void()>& write);
    // Claims the file name for the description; false, with "Output file
    // name already used by ...", when an earlier row wrote it.
    bool claim(const std::string& fileName, const std::string& description);
    void notYet(const std::string& description);
    // Logs below a CMP file's "Writing" lines that it holds no CMP lines,
    // when the set it was given is empty and it was written.
    void noteNoCMPLines(const std::vector<PreplotLine>& lines, const App::ModuleErrorHandler& writer);
    template <class Writer>
    void take(Writer& writer);

    void writeReportFile(const std::string& root, bool pdf);
    void writeP190LineFile(const std::string& root, bool cmp);
    void writeP111LineFile(const std::string& root, bool cmp);
    void writeSPSLineFile(const std::string& root, int kind, bool gam);
    void writeSPSNodeFile(const std::string& root);
    void writeP190PolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);
    void writeSPSPolygonFile(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);
    void writeP698File(const std::string& root);
    void writeP611File(const std::string& root);
    void writePDFMapFile(const std::string& root);
    void writeCSVFile(const std::string& root, int kind);
    void writeSeisintelFile(const std::string& root);
    void writeDXFFile(const std::string& root);
    void writeKMLFile(const std::string& root);
    // The polyline M and point M rows of the sail and CMP lines, per
    // direction for a 4D base survey.
    void writeLineShapefiles(const std::string& root, const std::string& cmpRoot);
    // cmp: the lines are a CMP set.
    void writePolylineMShapefile(const std::string& root, bool legs, const std::vector<PreplotLine>& lines, bool cmp);
    void writePointMShapefile(const std::string& root, const std::vector<PreplotLine>& lines, bool cmp);
    void writePolygonShapefile(const std::string& root, const std::string& name, const PreplotPolygon& polygon);
    void writeOBNNodeShapefile(const std::string& root);
    void takeShapefileErrors(const PreplotShapeFileWriter& writer);

    PreplotData* model;
    Logger* logger;
    std::map<std::string, std::string> written_;  // file name -> description
    std::shared_ptr<PreplotShotWalks> walks_;
};

// Installs the driver as the preplot pass's output factory.
void installPreplotOutputDriver();

}  // namespace Domain
