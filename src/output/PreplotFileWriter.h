#pragma once

// The base of every preplot output file writer: the run's model, the logger,
// the error list and the file being written, with the pieces several formats
// share: the "Writing" log lines, the banner, reproducible dithering, line
// labels and line-name affixes, the length and area statistics, the header
// comment blocks and the UKOOA header data.
//
// One writer per file, on a worker thread of the output pass; it reads the
// run's snapshot (PreplotOutputSnapshot), its geodesy through the
// snapshot's lock, and writes its own objects only. A file is opened through openFile and finished through finishFile:
// it is written under a temporary name and replaces the old file whole; a
// file that cannot be created or completely written is reported ("Cannot
// open file: ", "Cannot write file: ") and leaves the old file as it was.

#include "foundation/ModuleErrorHandler.h"
#include "output/PreplotOutputSnapshot.h"
#include "preplot/PreplotShotProcessor.h"
#include "preplot/PreplotShotWalks.h"

#include <memory>
#include <string>
#include <vector>

class Logger;

namespace App {
class TextStreamWriter;
}

namespace Domain {

class UkooaFileBuilder;
struct UkooaFileBuilderParms;
struct UkooaHeader;

// The scaled length and area figures of a run.
struct PreplotFileStatistics {
    double divisor = 1.0;  // 1000 for a metre grid
    bool kilometres = false;
    std::string lengthUnit = "units";        // grid lengths: the grid's unit
    std::string ellipLengthUnit = "metre";   // ellipsoidal lengths
    std::string areaUnit = "sq. units";
    int sailLineCount = 0;
    double sailGridTotal = 0.0;
    double sailGridAverage = 0.0;
    double sailEllipTotal = 0.0;
    double sailEllipAverage = 0.0;
    int cmpLineCount = 0;
    double cmpGridTotal = 0.0;
    double cmpGridAverage = 0.0;
    double cmpEllipTotal = 0.0;
    double cmpEllipAverage = 0.0;
    std::vector<double> polygonAreas;
    std::vector<double> fullFoldAreas;
    double netPolygonArea = 0.0;
    double netFullFoldArea = 0.0;
};

// The extents of a survey in bin grid, map grid and geographic coordinates
// (radians): the survey polygon and the line ends moved out by half the
// longest streamer.
struct PreplotFileExtents {
    double iMin = 0.0, iMax = 0.0, jMin = 0.0, jMax = 0.0;
    double eMin = 0.0, eMax = 0.0, nMin = 0.0, nMax = 0.0;
    double latMin = 0.0, latMax = 0.0, lonMin = 0.0, lonMax = 0.0;
};

class PreplotFileWriter : public App::ModuleErrorHandler {
public:
    PreplotFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotFileWriter();
    PreplotFileWriter(const PreplotFileWriter&) = delete;
    PreplotFileWriter& operator=(const PreplotFileWriter&) = delete;

    // "Writing <description>:" and the file name; nothing without a logger.
    void logWriting(const std::string& description);
    static std::string bannerText();
    // Moves the point along the bearing (radians) by a draw of the writer's
    // generator, seeded 1 when the writer was made.
    void ditherPoint(double sp, double bearing, double& E, double& N);
    // OBN surveys: a bin value "%7.2f"; else the name cut to 12 characters.
    std::string p190LineLabel(const std::string& name, double first, double second) const;
    std::string applyLineNameAffix(const std::string& text, bool prefixAllowed, bool suffixAllowed) const;
    PreplotFileStatistics formatLengthAndArea() const;
    // The CMP lines of a bin-grid survey, else the sail lines, give the line
    // ends; a collector without values keeps its empty-state values.
    PreplotFileExtents surveyExtents() const;

    // Header comment blocks. A statistics figure keeps fewer decimals where
    // it and its unit would pass valueWidth after its label.
    std::vector<std::string> statisticsLines(int labelWidth, int valueWidth, bool colon);
    std::vector<std::string> numberedParameterComments() const;
    std::vector<std::string> projectCommentLines(int firstWidth, int secondWidth) const;
    // The header data; its EPSG objects are read under the geodesy's lock.
    UkooaHeader ukooaHeader(const std::string& coordinatePosition, const PreplotOutputSnapshot::Geodesy& geodesy);
    UkooaHeader ukooaHeader(const std::string& coordinatePosition);
    void writeUkooaHeaderTexts(UkooaFileBuilder& builder, const std::string& coordinatePosition);
    void writeEPSGRecords(UkooaFileBuilder& builder);

    const std::string& fileName() const { return fileName_; }
    DitherRandom& random() { return random_; }
    // The shot walks of the output pass (not owned), shared by its writers;
    // a writer without them walks the lines itself, each walk once.
    void shareShotWalks(PreplotShotWalks* walks) { sharedWalks_ = walks; }

protected:
    // Stores the path as the file being written; null with "Cannot open
    // file: " when it cannot be created.
    std::unique_ptr<App::TextStreamWriter> openFile(const std::string& path);
    // Closes the file and puts it in place; when anything could not be
    // written (or the writer says so), "Cannot write file: " and the old
    // file stays. False then.
    bool finishFile(std::unique_ptr<App::TextStreamWriter>& file, bool written = true);
    void setFileName(const std::string& path) { fileName_ = path; }
    bool aborted() const;
    PreplotShotWalks& shotWalks();
    // The project version as "Preplot version N".
    std::string versionComment() const;

private:
    std::shared_ptr<const PreplotOutputSnapshot> snapshot_;

protected:
    // The run's snapshot.
    const PreplotOutputSnapshot* model;
    Logger* logger;

private:
    std::string fileName_;
    DitherRandom random_;
    PreplotShotWalks* sharedWalks_ = nullptr;
    std::unique_ptr<PreplotShotWalks> ownWalks_;
};

// The date as "dd/mm/yyyy"; empty for 0.
std::string headerDateText(double date);

// The builder parameters of the preplot writers: the P1/90 depth and time
// columns (the first two flags), the short preplot form of SPS records, no
// longer records or GAM fields, precision mode 1, decimals kept.
UkooaFileBuilderParms preplotBuilderParms(bool depthAndTime, bool preplotPoints);

}  // namespace Domain
