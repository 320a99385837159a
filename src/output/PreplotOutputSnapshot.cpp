/*
 * Gives the output writers of one pass a fixed view of the run's model and answers their
 * coordinate questions by passing them on to that model. Construction binds references to the line
 * sets, polygons and lengths, and works out once the values that must be derived, such as the grid
 * unit, the bin grid definitions and the report's parameter lines. Conversions can be called on
 * the snapshot itself, without a lock, or on a Geodesy, which holds the snapshot's mutex until
 * destroyed. Points along a segment are measured here, through the primary pass's model when there
 * is a secondary link.
 */
#include "output/PreplotOutputSnapshot.h"

#include "epsg/model/CoordRefSys.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "obn/OBNModuleData.h"
#include "output/PreplotReport.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotShotWalks.h"
#include "preplot/SecondaryCRSLink.h"

#include <cmath>

namespace Domain {

namespace {

// Called from the constructor's last initialiser, so the report gets a snapshot that is still
// being built. A field the report section reads must be declared before preplotParameterLines in
// the class.
std::vector<std::string> parameterLines(const PreplotOutputSnapshot& snapshot)
{
    std::vector<std::string> lines;
    if (snapshot.project.isBinnedSurvey()) {
        PreplotReport report(snapshot, false);
        report.writePreplotParametersSection(lines, false);
    }
    return lines;
}

bool drawsBinGrid(const PreplotData& model)
{
    return model.project.isBinnedSurvey() && model.epsgModuleData && model.binGridOperation;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order listed here. The
// references follow later changes in the model, which is how wasAborted() sees a flag set during
// the pass; the const values, such as gridUnitFactor, stay as they were at this moment.
PreplotOutputSnapshot::PreplotOutputSnapshot(PreplotData& model)
    : model_(model), project(model.project), plotOptions(model.plotOptions), sailLines(model.sailLines), cmpLines(model.cmpLines),
      receiverLines(model.receiverLines), inputLines(model.inputLines), forwardSailLines(model.forwardSailLines),
      reverseSailLines(model.reverseSailLines), forwardCMPLines(model.forwardCMPLines),
      reverseCMPLines(model.reverseCMPLines), surveyPolygon(model.surveyPolygon),
      fullFoldPolygon(model.fullFoldPolygon), exclusionPolygons(model.exclusionPolygons),
      fullFoldExclusionPolygons(model.fullFoldExclusionPolygons), obnData(model.obnData.get()),
      cmpSeparations(model.cmpSeparations), surveyPolygonAreas(model.surveyPolygonAreas),
      fullFoldAreas(model.fullFoldAreas), surveyExtents(model.surveyExtents), lineAzimuth(model.lineAzimuth),
      sailLineSeparation(model.sailLineSeparation), sailLineGridLength(model.sailLineGridLength),
      sailLineEllipsoidalLength(model.sailLineEllipsoidalLength), cmpLineGridLength(model.cmpLineGridLength),
      cmpLineEllipsoidalLength(model.cmpLineEllipsoidalLength),
      receiverLineGridLength(model.receiverLineGridLength),
      receiverLineEllipsoidalLength(model.receiverLineEllipsoidalLength), aborted(model.aborted),
      gridUnit(model.gridUnitName()), gridUnitFactor(model.gridUnitFactor()),
      geographicCRS(model.epsgModuleData ? model.epsgModuleData->baseGeographicCRS : nullptr),
      hasProjection(model.epsgModuleData && model.epsgModuleData->projection),
      hasGeodesy(model.epsgModuleData != nullptr), hasBinGridOperation(model.binGridOperation != nullptr),
      binGrid(drawsBinGrid(model) ? model.binGridDefinition() : BinGridDefinition()),
      storedBinGrid(model.storedBinGridDefinition()), iAxisAzimuth(model.iAxisAzimuth()),
      jAxisAzimuth(model.jAxisAzimuth()), preplotParameterLines(parameterLines(*this))
{
}

// The model is dereferenced at once, so it must not be null. Snapshots made this way have separate
// mutexes: a Geodesy of one does not shut out a Geodesy of another, even over the same model.
PreplotOutputSnapshot::Ref::Ref(PreplotData* model) : snapshot(std::make_shared<PreplotOutputSnapshot>(*model)) {}

PreplotOutputSnapshot::Ref::Ref(std::shared_ptr<const PreplotOutputSnapshot> snapshot) : snapshot(std::move(snapshot))
{
}

// Waits while another thread holds a Geodesy of the same snapshot. The mutex is recursive, so a
// thread that already holds one can open a second without deadlock.
PreplotOutputSnapshot::Geodesy::Geodesy(const PreplotOutputSnapshot& snapshot)
    : lock_(snapshot.geodesyMutex_), model_(snapshot.model_)
{
}

// The pointer stays the model's and is null without geodesy. Use it only while this Geodesy lives,
// since the lock goes with it.
EPSG::EPSG_ModuleData* PreplotOutputSnapshot::Geodesy::context() const { return model_.epsgModuleData.get(); }

EPSG::CoordRefSys* PreplotOutputSnapshot::Geodesy::binGridCRS() const { return model_.binGridCRS; }

EPSG::CoordOp* PreplotOutputSnapshot::Geodesy::binGridOperation() const { return model_.binGridOperation; }

bool PreplotOutputSnapshot::Geodesy::gridToGeographic(double E, double N, double& lat, double& lon) const
{
    return model_.gridToGeographic(E, N, lat, lon);
}

bool PreplotOutputSnapshot::Geodesy::geographicToGrid(double lat, double lon, double& E, double& N) const
{
    return model_.geographicToGrid(lat, lon, E, N);
}

bool PreplotOutputSnapshot::Geodesy::gridToBinGrid(double E, double N, double& I, double& J, int decimals) const
{
    return model_.gridToBinGrid(E, N, I, J, decimals);
}

bool PreplotOutputSnapshot::Geodesy::binGridToGrid(double I, double J, double& E, double& N, int decimals) const
{
    return model_.binGridToGrid(I, J, E, N, decimals);
}

bool PreplotOutputSnapshot::Geodesy::transformCoastlines(App::Coastlines::parms_struct& options) const
{
    return model_.transformCoastlines(options);
}

bool PreplotOutputSnapshot::gridToGeographic(double E, double N, double& lat, double& lon) const
{
    return model_.gridToGeographic(E, N, lat, lon);
}

bool PreplotOutputSnapshot::geographicToGrid(double lat, double lon, double& E, double& N) const
{
    return model_.geographicToGrid(lat, lon, E, N);
}

bool PreplotOutputSnapshot::gridToBinGrid(double E, double N, double& I, double& J, int decimals) const
{
    return model_.gridToBinGrid(E, N, I, J, decimals);
}

bool PreplotOutputSnapshot::binGridToGrid(double I, double J, double& E, double& N, int decimals) const
{
    return model_.binGridToGrid(I, J, E, N, decimals);
}

Utils::XYSeriesStats PreplotOutputSnapshot::dataExtent() const { return model_.dataExtent(); }

std::string PreplotOutputSnapshot::lineName(const PreplotLine& line) const { return model_.lineName(line); }

namespace {

bool alongSegment(PreplotData& model, const PreplotLineSegment& s, double d, double& E, double& N)
{
    // The azimuth is in radians clockwise from grid north, hence sine for easting and cosine for
    // northing: grid_az = pi/2 and d = 100 give E1 + 100 and N1. The distance is not checked
    // against the segment's length, so a larger d runs on past its end.
    if (model.project.shot_points.distanceMode() == App::DistanceMode::Grid) {
        E = s.E1 + std::sin(s.grid_az) * d;
        N = s.N1 + std::cos(s.grid_az) * d;
        return true;
    }
    const EPSG::EPSG_ModuleData* geodesy = model.epsgModuleData.get();
    const EPSG::CoordRefSys* geographic = geodesy ? geodesy->baseGeographicCRS : nullptr;
    double lat = 0.0;
    double lon = 0.0;
    double azimuth = 0.0;
    // The order of the tests matters: a non-null geographic CRS proves that geodesy can be
    // dereferenced, and the geodesic must fill lat and lon before they are projected. The azimuth
    // it also returns is not used.
    return geographic && geodesy->projection &&
           geographic->geodesicDirect(s.geo1_a, s.geo1_b, d, s.for_az, lat, lon, azimuth) &&
           model.geographicToGrid(lat, lon, E, N);
}

}  // namespace

bool PreplotOutputSnapshot::pointAlongSegment(const PreplotLineSegment& segment, double d, double& E, double& N) const
{
    SecondaryCRSLink* link = model_.secondaryLink.get();
    if (link == nullptr)
        return alongSegment(model_, segment, d, E, N);
    // The distance belongs to the primary pass, so it is measured on the matching primary segment,
    // with that model's distance mode and projection.
    const PreplotLineSegment* primary = link->primarySegment(model_, segment);
    if (primary == nullptr) {
        link->fail("a point along a line the primary pass does not hold cannot be converted");
        return false;
    }
    double lat = 0.0;
    double lon = 0.0;
    // E and N first receive the primary position and are then converted in place, so after a false
    // return they may still hold primary coordinates and must not be used.
    return alongSegment(link->primary(), *primary, d, E, N) && link->toSecondary(E, N, lat, lon);
}

std::unique_ptr<PreplotShotWalks> PreplotOutputSnapshot::newShotWalks() const
{
    return std::make_unique<PreplotShotWalks>(&model_);
}

}  // namespace Domain
