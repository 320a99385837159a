#pragma once

// The settings of one design version of a survey project: version
// bookkeeping, the project file's location, a few project-wide switches and
// the fifteen parameter groups that the project file stores as its
// sections. A plain value: copying a project copies everything, which the
// background jobs rely on.

#include "foundation/AppDefinitions.h"
#include "project/ProjectFiles.h"
#include "project/ProjectParms.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MarvolenProject {
    std::int32_t current_version = 1;  // the version this object holds
    std::int32_t max_version = 1;      // the highest version number in the file
    std::int32_t final_version = 1;
    TDateTime version_date = 0.0;
    std::string version_author;
    std::string project_file_path;  // not stored
    bool auto_refresh = false;      // rerun the preplot after changes
    bool multiuser = false;
    bool secondary_crs_pass = false;  // this copy is processed in the secondary CRS; not stored
    TDateTime parms_changed_date = 0.0;
    TDateTime preplot_last_run_date = 0.0;
    GeneralParms general;
    GeodeticParms geodetic;
    VesselParms vessel;
    BinGridParms bin_grid;
    GeometryParms geometry;
    OBNParms obn;
    ShotPointParms shot_points;
    SurveyOffsetParms survey_offset;
    LineNameParms line_name;
    InfoParms info;
    GraphicsParms graphics;
    OutputParms output;
    MapParms map;
    PlotLayerFlags plot_layers;  // outside the equality
    // The settings digest (MarvolenProjectManager::settingsDigest) of the
    // project a preplot run started from, set on the copy handed to the
    // run: the run changes some values of its copy as it computes. Empty
    // when unknown. Not stored, outside the equality.
    std::string run_settings_digest;
    PlotEditParms plot_edit;

    // Names, folders and paths. Paths use "/"; a project file path written
    // with "\" is read with "/" as well.

    // The project file's name without folder and extension.
    std::string name() const;
    // "V12" (short) or "Version 12".
    std::string versionLabel(bool shortForm) const;
    // name() + " " + versionLabel(shortForm).
    std::string versionTitle(bool shortForm) const;
    bool isFinalVersion() const { return final_version == current_version; }
    std::string folder() const;
    std::string inputFolder() const;
    // The run's output folder when set, else the project's "Output" folder.
    std::string outputFolder() const;
    std::string outputFolderOfVersion(std::int32_t version) const;
    std::string versionOutputFolder() const;
    std::string reportsFolder() const;
    std::string uploadFolder() const;
    // The project database: beside the project file, or in the run's output
    // folder when one is set.
    std::string databasePath() const;
    // The project's own geodetic parameter file beside the project file.
    std::string gpfPath() const;
    // The common path of all output files of a run, to which the writers
    // append their suffixes and extensions.
    std::string outputPathPattern() const;

    // Survey types (App::SurveyType).
    bool isLineSurvey() const;          // 2D, Spiral, Circle, Coil
    bool usesBinGrid() const;           // 3D, OBN, 3D Segmented
    bool hasBinGrid() const;            // as usesBinGrid
    bool isBinnedSurvey() const;        // as usesBinGrid
    bool is3DOrOBN() const;             // as usesBinGrid
    bool isStandardSurveyType() const;  // 3D, 2D, OBN, 3D Segmented
    bool is3D() const;
    bool isPlain3D() const;
    bool is4DBase() const;  // 3D with is_4d_base set
    bool is3DOrSegmented() const;  // 3D, 3D Segmented
    bool is3DFamily() const;       // as is3DOrSegmented
    bool is2D() const;
    bool isOBN() const;
    bool isNodeSurvey() const;
    bool is3DSegmented() const;
    bool isSpiral() const;
    bool isCircle() const;
    bool isCoil() const;
    bool isCurved() const;  // Spiral, Circle, Coil

    // The description of the survey's main input file: the line file of a
    // 2D survey, the first receiver file of an OBN survey that has one, else
    // the survey perimeter file.
    Domain::ExdatParms& primaryInputFileParms();
    const Domain::ExdatParms& primaryInputFileParms() const;

    // The bin-width mode in force: Manual for an OBN survey whatever the
    // file holds (the setup form saves Manual for OBN, a project file need
    // not), else the Binning Grid's own.
    App::AutoManual binWidthMode() const;

    int numSources() const { return vessel.numSources(); }
    int numStreamers() const { return vessel.numStreamers(); }
    // The absolute X distance of the first two sources; 0 with fewer.
    double sourceSeparation() const;
    // Dithering on, every SP output and record type Source.
    bool isDitheringActive() const;

    // Fills the project's part of an upload set: name, project file and
    // "gpf" file, the input files, the graphics files and the database.
    // Duplicates stay.
    void collectFiles(ProjectFiles& files) const;

    // For a copy of the project in another folder: every stored path that
    // lies inside oldFolder (input files, graphics files, report logos)
    // is moved to the same place inside newFolder. Returns the
    // changed paths as (old, new) pairs; other paths stay as they are.
    std::vector<std::pair<std::string, std::string>> moveFolderPaths(const std::string& oldFolder,
                                                                     const std::string& newFolder);

    // A copy whose derived values are those of other: the values that
    // preparing the version computes from the rest (the bin-grid origin
    // while the grid is placed automatically, the origin's other form while
    // it is entered, the across-line bin width while it is computed). The
    // copy differs from other only where the planner's own input does.
    MarvolenProject withDerivedValuesOf(const MarvolenProject& other) const;

    // The version numbers, dates, author, secondary-CRS flag and plot layer
    // flags are left out.
    bool operator==(const MarvolenProject& other) const;
    bool operator!=(const MarvolenProject& other) const { return !(*this == other); }
};
