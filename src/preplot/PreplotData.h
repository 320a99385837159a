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
#include <string>

namespace Domain::EPSG {
class CustomConcatenatedOperation;
}

namespace Domain {

class MultiCRSSelectionEPSGParms;
class PreplotShotWalks;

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
    // bin grid up again.
    void convertBinGridOrigin(const MultiCRSSelectionEPSGParms& selection);
    // The J axis of the bin grid as a grid bearing in the operation's target
    // CRS, degrees [0, 360), 6 decimals; 0 for a survey without bin grid.
    double secondaryLineDirection(EPSG::CustomConcatenatedOperation* operation);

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
};

}  // namespace Domain
