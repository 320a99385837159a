#pragma once

// What the output writers of one pass read of the run's model, taken once
// by the output driver before its rows start: the settings, the line sets,
// the perimeters, the OBN nodes and the figures the run derived, read-only.
// The line sets, perimeters and figures are the model's own storage,
// shared, not copied: nothing changes them while the driver runs.
//
// The projection, the ellipsoid and the bin grid do not change during the
// pass either: the point conversions below and the base geographic CRS
// read only them, on any thread, as the shot walks do. The rest of the
// geodesy (the CRS and operation objects, the EPSG databases with their
// connections and caches) is used by one writer at a time, through a
// Geodesy, which holds the snapshot's geodesy lock while it lives.

#include "commondata/CommonModuleData.h"
#include "foundation/SeriesStats.h"
#include "project/PlotOptions.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Domain {

class PreplotData;
class PreplotShotWalks;

class PreplotOutputSnapshot {
    PreplotData& model_;

public:
    // The model outlives the snapshot.
    explicit PreplotOutputSnapshot(PreplotData& model);
    PreplotOutputSnapshot(const PreplotOutputSnapshot&) = delete;
    PreplotOutputSnapshot& operator=(const PreplotOutputSnapshot&) = delete;

    // A writer given a model makes its own snapshot of it; the driver gives
    // every writer of its pass the one it took.
    class Ref {
    public:
        Ref(PreplotData* model);  // NOLINT: a writer on its own
        Ref(std::shared_ptr<const PreplotOutputSnapshot> snapshot);  // NOLINT
        std::shared_ptr<const PreplotOutputSnapshot> snapshot;
    };

    // The geodesy, locked while this lives; on one thread at a time.
    class Geodesy {
    public:
        explicit Geodesy(const PreplotOutputSnapshot& snapshot);
        EPSG::EPSG_ModuleData* context() const;
        EPSG::CoordRefSys* binGridCRS() const;
        EPSG::CoordOp* binGridOperation() const;
        bool gridToGeographic(double E, double N, double& lat, double& lon) const;
        bool geographicToGrid(double lat, double lon, double& E, double& N) const;
        bool gridToBinGrid(double E, double N, double& I, double& J, int decimals) const;
        bool binGridToGrid(double I, double J, double& E, double& N, int decimals) const;
        bool transformCoastlines(App::Coastlines::parms_struct& options) const;

    private:
        std::unique_lock<std::recursive_mutex> lock_;
        PreplotData& model_;
    };
    Geodesy geodesy() const { return Geodesy(*this); }
    // Conversions through the projection and the bin grid.
    bool gridToGeographic(double E, double N, double& lat, double& lon) const;
    bool geographicToGrid(double lat, double lon, double& E, double& N) const;
    bool gridToBinGrid(double E, double N, double& I, double& J, int decimals) const;
    bool binGridToGrid(double I, double J, double& E, double& N, int decimals) const;
    // The extent of the perimeters, the lines and the bin grid.
    Utils::XYSeriesStats dataExtent() const;
    // The line's name with the project's prefix or suffix.
    std::string lineName(const PreplotLine& line) const;
    // The point d along a segment of the snapshot's lines from its start (in
    // grid units, or metres on the ellipsoid, as the distance mode says); in
    // a secondary CRS pass the primary pass's point moved into this CRS.
    // False when it has no position.
    bool pointAlongSegment(const PreplotLineSegment& segment, double d, double& E, double& N) const;

    // Shot walks of the snapshot's lines for a writer that is given none.
    std::unique_ptr<PreplotShotWalks> newShotWalks() const;
    // The run was aborted (set from another thread).
    bool wasAborted() const { return aborted.load(); }

    const MarvolenProject& project;
    const PlotOptions& plotOptions;
    const PreplotLineVec& sailLines;
    const PreplotLineVec& cmpLines;
    const PreplotLineVec& receiverLines;
    const PreplotLineVec& inputLines;
    const PreplotLineVec& forwardSailLines;
    const PreplotLineVec& reverseSailLines;
    const PreplotLineVec& forwardCMPLines;
    const PreplotLineVec& reverseCMPLines;
    const PreplotPolygon& surveyPolygon;
    const PreplotPolygon& fullFoldPolygon;
    const PreplotPolygonVec& exclusionPolygons;
    const PreplotPolygonVec& fullFoldExclusionPolygons;
    const OBNModuleData* const obnData;
    const std::vector<double>& cmpSeparations;
    const std::vector<double>& surveyPolygonAreas;
    const std::vector<double>& fullFoldAreas;
    const SurveyExtents& surveyExtents;
    const double& lineAzimuth;
    const double& sailLineSeparation;
    const double& sailLineGridLength;
    const double& sailLineEllipsoidalLength;
    const double& cmpLineGridLength;
    const double& cmpLineEllipsoidalLength;
    const double& receiverLineGridLength;
    const double& receiverLineEllipsoidalLength;
    const std::atomic<bool>& aborted;
    // The project CRS's grid unit ("" without one) and its factor to metres.
    const std::string gridUnit;
    const double gridUnitFactor;
    bool hasUnitGridFactor() const { return gridUnitFactor == 1.0; }
    // The base geographic CRS of the project CRS (null without one), for
    // geodesics on its ellipsoid, and whether the project CRS has a
    // projection.
    const EPSG::CoordRefSys* const geographicCRS;
    const bool hasProjection;
    // Whether the run has its geodesy set up.
    const bool hasGeodesy;
    // The bin grid of a binned survey with its geodesy set up: whether the
    // run has its operation, its definition as the project gives it (the
    // bin grid drawn) and as the operation stores it (the one reported);
    // default definitions without one.
    const bool hasBinGridOperation;
    const BinGridDefinition binGrid;
    const BinGridDefinition storedBinGrid;
    // The bin grid's I and J axis azimuths, degrees.
    const double iAxisAzimuth;
    const double jAxisAzimuth;
    // The preplot-parameter lines of the report (binned surveys; else
    // empty), as the exchange-file headers copy them.
    const std::vector<std::string> preplotParameterLines;

    // The lock a Geodesy holds.
    std::recursive_mutex& geodesyMutex() const { return geodesyMutex_; }

private:
    mutable std::recursive_mutex geodesyMutex_;
};

}  // namespace Domain
