#pragma once

// The model of one preplot run: a project version model of its own plus the
// few values the line processors, the pass and the output writers share.
//
// Built and prepared on the UI thread (primary run) or on the worker
// (secondary run), then used by the worker alone; only `aborted` is written
// from the UI thread (to true, once).

#include "foundation/AppDefinitions.h"
#include "geometry/PolygonIndex.h"
#include "project/PlotOptions.h"
#include "commondata/CommonModuleData.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace Domain::EPSG {
class CustomConcatenatedOperation;
}

namespace Domain {

class MultiCRSSelectionEPSGParms;
class PreplotShotWalks;
class SecondaryCRSLink;

// The epoch of a survey's coordinates for time-dependent transformations:
// its start date (Px Header) as a decimal year, the year's days counted
// from its first day at 0:00. False without a start date.
bool surveyCoordinateEpoch(const MarvolenProject& project, double& decimalYear);

// The bin grid's J axis as the operation's target CRS sees it: the grid
// bearing (degrees [0, 360), 6 decimals) of 100 J bins from the origin, and
// their length there over their length in the project CRS. failure names
// the reason when the operation could not convert them (bearing 0, scale 1).
struct SecondaryBinGridAxis {
    double bearing = 0.0;
    double scale = 1.0;
    std::string failure;
};

class PreplotData : public CommonModuleData {
public:
    // dataFolder holds the EPSG databases.
    explicit PreplotData(const std::string& projectFilePath, const std::string& dataFolder = DEFAULT_DATABASES_DIR);
    ~PreplotData() override;

    // Sail-line separation and the extents of the OBN exclusions; runs at
    // the end of every preparation.
    void updateDerivedData() override;
    void computeSailLineSeparation();

    // Switches the snapshot into the selection's output CRS (the project's
    // secondary CRS): imports that CRS (and the chosen transformation) from
    // the project's geodetic parameter file into an in-memory working
    // database, makes it the project CRS and re-derives the model. False
    // with "Could not set survey CRS: " and the reason.
    bool setSurveyCRS(const std::string& gpfPath, const MultiCRSSelectionEPSGParms& selection, std::string& reason);
    // Reloads lines and polygons and re-derives the model; nothing while a
    // preparation runs.
    void prepare();
    // Moves the bin-grid origin into the selection's output CRS and sets the
    // bin grid up again; false with the reason when the origin cannot be
    // converted.
    bool convertBinGridOrigin(const MultiCRSSelectionEPSGParms& selection, std::string& reason);
    // The J axis of the bin grid in the operation's target CRS: its grid
    // bearing and scale there; a survey without bin grid has two equal
    // points: bearing 0, scale 1.
    SecondaryBinGridAxis secondaryBinGridAxis(EPSG::CustomConcatenatedOperation* operation);

    // A secondary CRS snapshot takes the primary pass's preplot as it is
    // (lines, perimeters, full-fold outlines, bin extents and the figures
    // derived from them), still in the primary CRS, for the pass to move
    // into its CRS. The OBN model stays this snapshot's own.
    void takeDesign(const PreplotData& primary);
    // Segment lengths, azimuths, geographic ends and the length and area
    // totals again, from the positions the lines and perimeters hold now.
    void recomputeLineFigures();

    PlotOptions plotOptions;
    double sailLineSeparation = 0.0;  // metres
    // How the line processors test points and segments against the
    // perimeters: through an index of their edges, or edge by edge (the
    // same answers; for comparing both).
    App::PolygonSearch polygonSearch = App::PolygonSearch::Indexed;
    std::atomic<bool> aborted{false};
    // The pass's walk of the sail-line shots it stored, kept for the output
    // files of the same pass; null otherwise.
    std::shared_ptr<PreplotShotWalks> shotWalks;
    // A secondary CRS snapshot's tie to the primary pass, set once its design
    // is converted; null otherwise.
    std::shared_ptr<SecondaryCRSLink> secondaryLink;
    // The perimeter check the run made before its pass began, which the pass
    // reports instead of reading every input file again; unset otherwise.
    std::optional<PerimeterFindings> checkedPerimeters;
};

}  // namespace Domain
