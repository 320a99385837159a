#pragma once

// The in-memory model of one design version: a copy of the version's
// settings, its geodetic context and seismic bin grid (kept in the project's
// EPSG database file), the polygons and lines of the version as stored in the
// project database, the derived CMP definitions, segments and statistics,
// the OBN model and the repositories the model reads and writes through.
//
// One thread at a time; busy guards against re-entry on that thread only.
// Failures land in the model's error and warning lists.

#include "epsg/model/SharedDomainTypes.h"
#include "foundation/ModuleErrorHandler.h"
#include "foundation/SeriesStats.h"
#include "project/MarvolenProject.h"
#include "project/DomainValueTypes.h"
#include "project/SurveyCapacity.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"
#include "projectdb/PreplotTypes.h"
#include "graphicsbase/Coastlines.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Logger;

namespace App {
class GraphicsFileCoordConverter;
}
namespace DB {
class MainDB;
class SQLiteTransaction;
}
namespace Domain::EPSG {
class CoordOp;
class CoordRefSys;
class EPSG_DB;
class EPSG_ModuleData;
}  // namespace Domain::EPSG

namespace Domain {

class OBNModuleData;
class OBNRepository;
class PolygonRepository;
class PreplotLineRepository;
class WorkingCopy;

bool isValidPolygonIndex(int index, const std::vector<PreplotPolygonParms>& list);
// Nothing for an index outside the list.
void erasePolygonParmsAt(int index, std::vector<PreplotPolygonParms>& list);

// 0 <= position < size.
bool isValidLineIndex(const PreplotLineVec& lines, int position);

class CommonModuleData : public App::ModuleErrorHandler {
public:
    explicit CommonModuleData(const std::string& dataFolder);
    virtual ~CommonModuleData();
    CommonModuleData(const CommonModuleData&) = delete;
    CommonModuleData& operator=(const CommonModuleData&) = delete;

    // Recomputes the values a derived model keeps; run at the end of every
    // preparation.
    virtual void updateDerivedData() {}

    // Drops the geodetic context and the OBN data, then clearModel.
    void resetModel();
    // Empties the polygons, the non-4D line lists, the segments and the
    // extents; reads nothing.
    void clearModel();

    // Version preparation ---------------------------------------------------

    // Copies the project in and prepares its version with the geodesy check.
    void setProject(const MarvolenProject& newProject);
    // Creates or upgrades the version's project database, points the
    // repositories at it, sets up the geodesy and, when asked and usable,
    // reloads the polygons and prepares the bin grid. A project database or
    // EPSG file that cannot be used stops the preparation with an error
    // naming it, before anything is written.
    void prepareVersion(bool clear, bool checkGeodesy, bool detailedCMPReport, const std::string& gpfPath);
    // What a preparation writes to the project's files (the bin grid and the
    // entities it needs into the EPSG file, all in one transaction of the
    // working database; the polygons first read from their files into the
    // project database) is held until the preparation ends, then kept when
    // the preparation added no error and dropped otherwise: a refused
    // preparation leaves both files as they were, to the byte, and one cut
    // short (a crash) leaves the old bin grid whole. A caller that checks
    // more before the writes may be kept holds them across prepareVersion
    // and settles them itself; a new geodetic set-up drops what is held of
    // the EPSG file. The OBN model writes its node sets and perimeters as
    // it goes and reads them back: for an OBN survey the repositories share
    // one connection to the project database, in one transaction that is
    // committed or rolled back with the rest.
    void holdPreparationWrites();
    // Keeps (commits, stores) or drops the held writes and stops holding. A
    // commit that fails adds an error naming the file, and nothing after it
    // is kept.
    void settlePreparationWrites(bool keep);
    void prepareModel(bool setUpGrid);
    void reloadPolygons();
    bool loadSurveyPolygon(CoordsFiles& reader);
    void loadExclusionPolygons(CoordsFiles& reader);
    void storePolygons();
    void readSurveyPolygon();
    void readExclusionPolygonFile(const std::string& path);
    void deleteSurveyPolygon();
    void deleteExclusionPolygonsOfFile(const std::string& path);
    void deleteExclusionPolygons();
    void deletePolygonsOfType(int version, int type);
    // Types 0 to 6; infill, exclusion-set and hires source polygons stay.
    void deleteAllPolygons(int version);
    // The survey polygon or an exclusion polygon differs from its stored
    // copy; the polygons themselves are left as they are.
    bool polygonsChanged() const;
    bool polygonChanged(const PreplotPolygon& polygon) const;
    static bool sameNodePositions(const PreplotPolygon& a, const PreplotPolygon& b);
    void copyPolygonsToVersion(int sourceVersion, int targetVersion);
    // Sets the polygon's type and saves it; the second form on db, inside
    // the transaction its caller holds.
    bool savePolygonAs(int version, int type, PreplotPolygon& polygon);
    static bool savePolygonAs(DB::MainDB& db, int version, int type, PreplotPolygon& polygon);
    void reloadFullFoldPolygons();
    // The perimeters as a run takes them: a warning for each record that
    // one of the run's coordinate files leaves out (the file is read again,
    // as the shapes may come from the project database), an error for each
    // vertex of a shape or line that does not read (the run computes
    // nothing then), a warning for each perimeter that crosses itself (its
    // file and the crossing edges), a note for each exclusion perimeter
    // that does not meet the survey perimeter. Nothing is changed.
    struct PerimeterFindings {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        std::vector<std::string> notes;
    };
    PerimeterFindings checkPerimeters() const;
    // The coordinate files a run takes for the survey type, each with what
    // it is read as.
    std::vector<std::pair<const ExdatParms*, CoordsFiles::InputKind>> runInputFiles() const;

    void loadPreplotLines(bool withPoints);
    void readLineFile();
    bool loadLineSurveyLines(CoordsFiles& reader, bool force);
    // Line surveys: the stored working lines (what a run starts from) and
    // the lines as read; false when no line is stored.
    bool storedWorkingLines(PreplotLineVec& working, PreplotLineVec& input) const;
    bool loadWorkingLines() { return storedWorkingLines(sailLines, inputLines); }
    void storeLines();
    // The long steps of a preparation, reading and storing the lines of a
    // line file, tell their progress in this log as a run's stages do
    // ("Working line 1200"); nothing is told without one. The log must
    // outlive the model's use of it.
    void setProgressLog(Logger* log) { progressLog_ = log; }
    void setLinesChanged() { linesChangedFlag = true; }
    bool linesChanged() const { return linesChangedFlag; }
    void copyLineSetToVersion(int sourceVersion, int targetVersion);
    std::string lineName(const PreplotLine& line) const;
    void computeLineGeographics(int position);
    // Grid length and azimuth, geographic ends and the geodesic between them.
    void computeLineLatLon(PreplotLine& line);
    void sumSailLineLengths();
    // The working copy's database while one is in use, unless forced; else
    // the project's.
    std::string databasePath(bool force = false) const;

    // Working copy ------------------------------------------------------------

    // Copies the version's project database and EPSG database file to a
    // private folder; every later preparation, store and job of this model
    // works on the copies. False with an error when they cannot be made.
    bool useWorkingCopy();
    bool usesWorkingCopy() const { return workingCopy != nullptr; }
    // Lets another model (a job's) work on the same copies; they stay until
    // both have let go.
    void shareWorkingCopy(const CommonModuleData& other);
    // Closes the model's connections to the copies, lets go of them and
    // points everything back at the project's files.
    void dropWorkingCopy();

    // Geodesy and bin grid --------------------------------------------------

    // Opens the project's EPSG file as the working database and builds the
    // geodetic context on it. False, with an error naming the file, when the
    // file is damaged or unreadable: it is then left as it is, and the model
    // has no geodetic context. A file that does not exist is made.
    bool setUpGeodesy(const std::string& gpfPath);
    // Why an existing EPSG file cannot be used (a message naming it), "" when
    // it can or does not exist yet. Reads only.
    static std::string checkEPSGFile(const std::string& path);
    // Why an existing project database cannot be used: its pages do not
    // pass SQLite's quick check (a message naming the file and SQLite's
    // reason), or it cannot be read. "" when it can or does not exist yet.
    // Reads only; reads every page, so a run asks it, not every preparation.
    static std::string checkDatabaseFile(const std::string& path);
    // The preparations that follow check the project database's pages
    // first (checkDatabaseFile), as they check the EPSG file's.
    void checkDatabasePages() { checkDatabasePages_ = true; }
    // The geodetic context is there but the project has no CRS yet: none is
    // chosen and the working database offers no projected CRS. The version
    // preparation then stops without an error; a run cannot go on.
    bool noProjectCRSChosen() const;
    bool geographicToGrid(double lat, double lon, double& E, double& N);
    bool gridToGeographic(double E, double N, double& lat, double& lon);
    bool gridToGeographicDegrees(double E, double N, double& lat, double& lon);
    // decimals < 0: no rounding.
    bool gridToBinGrid(double E, double N, double& I, double& J, int decimals);
    bool binGridToGrid(double I, double J, double& E, double& N, int decimals);
    bool checkGeodeticSetup(std::string& reason);
    // Copies the CRSs and operations that the geodetic settings name (as a
    // template applied brings them) and the project's EPSG file lacks from
    // the reference EPSG database into the file. Returns the description
    // ("survey CRS 32631") of each that neither holds; those are to be
    // chosen again.
    std::vector<std::string> copyNamedGeodesyFromReference();
    // A warning for each operation between the survey's geographic CRS and
    // WGS 84 that the project names and its EPSG file does not hold: the
    // files then describe another one, or none.
    std::vector<std::string> unheldWGS84Choices();
    bool hasWGS84Operation();
    std::string gridUnitName() const;
    double gridUnitFactor() const;
    bool hasUnitGridFactor() const { return gridUnitFactor() == 1.0; }
    BinGridDefinition binGridDefinition();
    BinGridDefinition storedBinGridDefinition() const;
    void setBinGridFromDefinition(const BinGridDefinition& definition);
    // Degrees.
    double iAxisAzimuth();
    double jAxisAzimuth();
    void collectBinGridOperations();
    // Deletes the old bin-grid entities and makes the new ones in one
    // transaction: when a step fails, the old ones stay whole.
    void setUpBinGridCRS();
    // Orientation, definition, automatic origin, extents and scale factor,
    // each step converting through the grid of the step before (held in
    // memory); the final definition is stored once, in one transaction.
    void setUpBinGrid();
    // The definition into the bin-grid transformation, stored at once.
    void saveBinGridEntities(const BinGridDefinition& definition);
    void loadBinGridOperation();
    // A negative node increment numbers the bins of the upward grid (the
    // same origin, increments of the same size) downwards. The survey is
    // laid out on the upward grid: true installs it (its increments in the
    // project, the transformation and the extents), false gives back the
    // project's own numbering. Does nothing when no increment is negative.
    void numberBinsUpwards(bool upward);
    // The bin numbers of the computed lines' segments, from their positions.
    void renumberLineBins();

    // Coastlines and background graphics -------------------------------------

    // Fills the coastline options: folder, detail, window (from the data
    // extent widened by the border, or the manual limits), projection and
    // transformation from WGS 84. False with the reason when the survey's
    // datum is not WGS 84 and no transformation from it is known.
    bool transformCoastlinesToSurveyCRS(App::Coastlines::parms_struct& options, std::string& error);
    bool transformCoastlines(App::Coastlines::parms_struct& options);
    // A converter of background graphics files into the project's CRS (the
    // projection, the transformation from WGS 84 and the datum of the
    // geodetic context, which must outlive it); none without a geodetic
    // context.
    std::unique_ptr<App::GraphicsFileCoordConverter> createGraphicsConverter();

    // Segments of a 3D Segmented survey -----------------------------------

    void computeSegments();
    // One segment per pair of consecutive segment direction nodes.
    void buildSegments();
    // +1 when the marked nodes run clockwise round the polygon, else -1.
    std::int32_t computeSegmentDirection() const;

    // CMP lines, statistics and survey offset ------------------------------

    // One CMP line per source and streamer pair, largest offset first; the
    // detail flag lists duplicates one by one.
    void computeCMPLines(bool detail);
    void computeCMPSeparations();
    // The smallest non-zero CMP line separation, unless entered by hand.
    void computeBinWidth();
    // The sail-line separation of the "Automatic" mode, from the CMP lines
    // and the bin width computed last: for 3D and 3D Segmented surveys with
    // two or more CMP lines their spread plus one CMP spacing, else number
    // of sources x bin width x 2.
    double automaticSailLineSeparation() const;
    // The separation the Geometry parameters give: the manual one, or the
    // automatic one.
    double projectSailLineSeparation() const;
    // What the estimate of the survey's shots and bins needs (SurveyCapacity.h):
    // the survey perimeter's extent along and across the lines (at the line
    // direction, a 3D Segmented survey's first segment), the sail-line
    // separation, and the length and count of a 2D survey's lines.
    App::SurveyFootprint surveyFootprint() const;
    // Gives the survey, exclusion and OBN receiver polygons the project's
    // survey offset, or takes it off; applying twice equals once.
    void applySurveyOffset();
    void computeLineStatistics();
    // Every E and N the plot shows.
    Utils::XYSeriesStats dataExtent();
    void addPolygonsToExtent(Utils::XYSeriesStats& extent) const;
    void addPolygonToExtent(const PreplotPolygon& polygon, Utils::XYSeriesStats& extent) const;
    void addLinesToExtent(const PreplotLineVec& lines, Utils::XYSeriesStats& extent) const;
    void addBinGridToExtent(Utils::XYSeriesStats& extent);

    // OBN forwarding, project database, bookmarks, points of interest ------

    void recomputeOBNSourcePerimeter();
    void readOBNHiresSourcePolygon();
    void addOBNReceiverFile(int index, const std::string& text);
    void readOBNReceiverFile(int index, const std::string& text);
    // Nodes just read from a node file are numbered on the bin grid a run
    // will use: the receiver and source perimeters (computed when there are
    // none yet) give the grid its automatic origin, and the model is
    // prepared as a run prepares it.
    void numberOBNNodesOnRunGrid();
    void removeOBNReceiverFile(int index, const std::string& path);
    void deleteStoredOBNNodes();
    void rebuildOBNNodes();
    void readOBNExclusionPolygon(int index);
    void removeOBNExclusionPolygon(int index, const std::string& text);
    void clearOBNExclusionPolygons();
    // Loads the version's infill line sets into the OBN model; the next
    // infill number follows the infill lines already in sailLines.
    void loadInfillLineSets();
    bool obnNodeQuery(const PreplotOBNNode& node);

    // Owned by the caller; mode DB::SQLite::ReadWrite or ReadOnly. Null when
    // SQLite cannot open the file at all.
    std::unique_ptr<DB::MainDB> openMainDB(int mode) const;
    void resetRepositoryPaths();
    std::vector<PlotBookmark> loadPlotBookmarks() const;
    // Replaces every stored bookmark.
    void savePlotBookmarks(const std::vector<PlotBookmark>& list);
    void loadPointsOfInterest();
    // E and N rounded to 2 decimals; false (with an error) when the point
    // could not be stored, which then is not listed either.
    bool addPointOfInterest(double E, double N, double radius);
    // The first point whose circle holds (E, N).
    void deletePointOfInterestAt(double E, double N);

    // Data ------------------------------------------------------------------

    MarvolenProject project;
    std::string dataFolder;
    std::unique_ptr<OBNModuleData> obnData;
    PreplotPolygon surveyPolygon;
    PreplotPolygon fullFoldPolygon;
    PreplotPolygonVec exclusionPolygons;
    PreplotPolygonVec fullFoldExclusionPolygons;
    PreplotLineVec sailLines;
    PreplotLineVec inputLines;
    PreplotLineVec cmpLines;
    PreplotLineVec receiverLines;
    PreplotLineVec forwardSailLines;
    PreplotLineVec reverseSailLines;
    PreplotLineVec forwardCMPLines;
    PreplotLineVec reverseCMPLines;
    // The eight line sets above, in that order.
    std::array<PreplotLineVec*, 8> lineSets();
    std::array<const PreplotLineVec*, 8> lineSets() const;
    std::vector<CMPDef> cmpDefs;
    std::vector<double> cmpSeparations;
    std::vector<PolySegment> polySegments;
    double autoGridOrientation = 0.0;
    double sailLineGridLength = 0.0;
    double sailLineEllipsoidalLength = 0.0;
    double receiverLineGridLength = 0.0;
    double receiverLineEllipsoidalLength = 0.0;
    double cmpLineGridLength = 0.0;
    double cmpLineEllipsoidalLength = 0.0;
    std::vector<double> surveyPolygonAreas;
    std::vector<double> fullFoldAreas;
    std::unique_ptr<EPSG::EPSG_ModuleData> epsgModuleData;
    std::unique_ptr<EPSG::EPSG_DB> workingEpsgDb;
    EPSG::CoordRefSys* binGridCRS = nullptr;  // not owned
    EPSG::CoordOp* binGridOperation = nullptr;  // not owned
    SurveyExtents surveyExtents;
    bool jAxisPlus90 = true;
    double lineAzimuth = 0.0;
    double crossLineAzimuth = 0.0;
    double gridOrientation = 0.0;
    std::int32_t lastSegmentNode = 0;
    std::int32_t segmentDirection = -1;
    // The bin grid's scale factor (grid distance over bin distance) when it
    // is given: a secondary CRS pass's, the primary's bins measured on its
    // own grid. 0 elsewhere: the factor follows the distance mode.
    double binGridScaleFactor = 0.0;
    double iOffset = 0.0;
    double jOffset = 0.0;
    std::vector<PreplotPointOfInterest> pointsOfInterest;
    std::unique_ptr<PreplotLineRepository> lineRepository;
    bool busy = false;
    bool linesChangedFlag = false;
    std::unique_ptr<PolygonRepository> polygonRepository;
    std::unique_ptr<OBNRepository> obnRepository;
    std::shared_ptr<WorkingCopy> workingCopy;

private:
    // The project's node increments while the upward grid is installed.
    bool upwardBins_ = false;
    double projectIncrementI_ = 1.0;
    double projectIncrementJ_ = 1.0;
    // The upward grid's extents, given back exactly when it is installed again.
    std::optional<SurveyExtents> upwardExtents_;
    // A polygon read from its file, to be stored when the preparation's
    // writes are kept (a copy: the model's own is offset and binned before): the survey polygon (index -1) or the exclusion polygon
    // at its index, as it was read.
    struct HeldPolygon {
        int exclusionIndex = -1;
        int version = 0;
        PreplotPolygon polygon;
    };

    bool prepareVersionHeld(bool clear, bool checkGeodesy, bool detailedCMPReport, const std::string& gpfPath);
    // Stores a polygon just read from its file, or holds it.
    void storeReadPolygon(PreplotPolygon& polygon, int exclusionIndex);
    // Drops the geodetic context and the working EPSG database (rolling back
    // what is held of it).
    void releaseGeodesy();
    // The definition into the bin-grid transformation, in memory only;
    // false when there is none to take it.
    bool applyBinGridDefinition(const BinGridDefinition& definition);
    void storeBinGridOperation();
    // setUpBinGrid; the final definition is stored only when asked.
    void prepareBinGrid(bool store);
    void layOutBinGrid(bool store);
    // The node increments into the bin-grid transformation in memory.
    void applyNodeIncrements(double incI, double incJ);
    bool hasReceiverFiles() const;
    void computeGridOrientation();
    void binGridOrigin(double& E, double& N);
    void polygonBinRange(const PreplotPolygon& polygon, Utils::SeriesStats& iStats, Utils::SeriesStats& jStats);
    void computeBinGridExtents(const BinGridDefinition& definition);
    // The bin-grid transformations of the working database.
    std::vector<EPSG::CoordOp*> binGridTransformations() const;

    // sailLines and inputLines as the version's lines, with progress.
    bool saveLineLists(int version);
    // A progress line "label count"; the first of a list gives the label
    // a line of its own first.
    void logLineProgress(const std::string& label, bool first, std::size_t count) const;

    Logger* progressLog_ = nullptr;
    bool holdingWrites_ = false;
    bool checkDatabasePages_ = false;
    std::vector<HeldPolygon> heldPolygons_;
    // The exclusion files listed when one was read anew: the polygons of
    // the version's other files go when the writes are kept (version 0:
    // none).
    struct HeldExclusionFiles {
        int version = 0;
        std::vector<std::string> listed;
    };
    HeldExclusionFiles heldExclusionFiles_;
    // The version whose lines, just read from the line file, are held; 0
    // for none. They are stored from sailLines and inputLines, which nothing
    // changes before the preparation ends.
    int heldLinesVersion_ = 0;
    // Declared after workingEpsgDb, so it ends before the connection.
    std::unique_ptr<DB::SQLiteTransaction> heldEPSGChanges_;
    // The project database's connection lent to the repositories while an
    // OBN preparation holds its writes, and its transaction (declared after
    // it, so it ends first).
    std::shared_ptr<DB::MainDB> heldProjectDb_;
    std::unique_ptr<DB::SQLiteTransaction> heldProjectChanges_;
    // Opens that connection and transaction and lends it; when either
    // cannot be had, the repositories keep a connection of their own per
    // operation (their writes then fail as they would without holding).
    void holdProjectDatabase(const std::string& path);
    void lendProjectDatabase(const std::shared_ptr<DB::MainDB>& db);
};

}  // namespace Domain
