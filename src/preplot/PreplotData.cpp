/*
 * Derives and converts the model of one preplot run. Switching to a survey CRS replaces the
 * geodesy first, then reloads and re-derives the lines, polygons and bin grid on top of it, so the
 * order of those steps matters. A secondary snapshot goes another way: it copies the primary's
 * design, and its line figures are summed again once the pass has converted the positions. The
 * helpers beside these give the bin grid's axis in another CRS and the survey's epoch as a decimal
 * year.
 */
#include "preplot/PreplotData.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "crsservices/Importer.h"
#include "foundation/AngleUtils.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "obn/OBNModuleData.h"
#include "preplot/SecondaryCRSLink.h"

#include <cmath>

namespace Domain {

using EPSG::EPSG_DB;
using EPSG::EPSG_ModuleData;

PreplotData::PreplotData(const std::string& projectFilePath, const std::string& dataFolder)
    : CommonModuleData(dataFolder)
{
    project.project_file_path = projectFilePath;
}

PreplotData::~PreplotData() = default;

void PreplotData::updateDerivedData()
{
    computeSailLineSeparation();
    // Exclusion sets taken from the project database come without extents,
    // and the shot test for source exclusions needs them.
    if (obnData)
        obnData->computeExclusionExtents();
}

void PreplotData::computeSailLineSeparation()
{
    sailLineSeparation = projectSailLineSeparation();
}

bool PreplotData::setSurveyCRS(const std::string& gpfPath, const MultiCRSSelectionEPSGParms& selection,
                               std::string& reason)
{
    project.secondary_crs_pass = true;
    resetRepositoryPaths();
    computeCMPLines(false);
    computeBinWidth();
    computeSailLineSeparation();

    // The OBN model was given a bare pointer to the module data, so it must let go before the
    // reset below; it gets the new one once that is made.
    if (obnData)
        obnData->setEPSGModuleData(nullptr);
    epsgModuleData.reset();
    binGridCRS = nullptr;
    binGridOperation = nullptr;
    workingEpsgDb = EPSG_DB::openInMemoryWorkingDB(dataFolder);

    // Stays 0 when either database cannot be opened or has an error. changeProjectCRS is still
    // called with it then, and its answer decides whether the switch fails.
    int crsCode = 0;
    {
        // The parameter file is only read here.
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(gpfPath, dataFolder, true, true);
        if (gpf && !gpf->hasError() && workingEpsgDb && !workingEpsgDb->hasError()) {
            EPSG::Importer importer(gpf.get(), workingEpsgDb.get());
            crsCode = importer.importEntity(project.geodetic.selected_crs_code_2, EPSG::EntityType::CRS);
            if (const EPSG::CoordOp* transformation = selection.transformation())
                importer.importEntity(transformation->getCode(), EPSG::EntityType::CoordOp);
        }
    }

    // Reads through a bare pointer to the working database, which is why that database is a member
    // and not a local of this call.
    epsgModuleData = EPSG_ModuleData::forProject(project.geodetic.selected_crs_code, dataFolder, workingEpsgDb.get(),
                                                 project.geodetic.chosenOperations());
    if (obnData)
        obnData->setEPSGModuleData(epsgModuleData.get());

    std::string why;
    if (!epsgModuleData->changeProjectCRS(crsCode, why)) {
        reason = "Could not set survey CRS: " + why;
        return false;
    }
    prepare();
    reloadPolygons();
    prepareModel(false);
    if (project.isBinnedSurvey() && !convertBinGridOrigin(selection, reason))
        return false;
    return true;
}

void PreplotData::prepare()
{
    if (busy)
        return;
    // Set for the whole preparation, so a call that comes back here from one of the steps below
    // returns at once instead of starting the reload again.
    busy = true;
    loadPreplotLines(false);
    reloadFullFoldPolygons();
    computeCMPLines(false);
    computeBinWidth();
    computeSailLineSeparation();
    // The secondary CRS stays the project CRS: the in-memory working
    // database holds only what setSurveyCRS imported, so the project's own
    // CRS is not selected again here.
    if (epsgModuleData && project.isBinnedSurvey()) {
        collectBinGridOperations();
        loadBinGridOperation();
    }
    busy = false;
}

bool PreplotData::convertBinGridOrigin(const MultiCRSSelectionEPSGParms& selection, std::string& reason)
{
    reloadPolygons();
    collectBinGridOperations();
    loadBinGridOperation();
    BinGridParms& grid = project.bin_grid;
    if (selection.conversion) {
        // The conversion overwrites the origin in place; these copies let the message quote the
        // position that was put in.
        const double E = grid.origin_E;
        const double N = grid.origin_N;
        selection.conversion->clearError();
        if (!selection.conversion->convertPoint(grid.origin_lat, grid.origin_lon, grid.origin_E, grid.origin_N)) {
            reason = describeOperations(selection.operations) + " cannot convert the bin grid origin " +
                     Utils::formatFixed(E, 3) + ", " + Utils::formatFixed(N, 3) + ": " +
                     oneLineReason(selection.conversion->errorText());
            return false;
        }
    }
    // The grid counts as manually defined for this one set-up, which works from the origin
    // converted above. The project's own setting is put back afterwards, so the snapshot does not
    // keep the change.
    const std::int32_t previousSource = grid.definition_source;
    grid.definition_source = App::stored(App::AutoManual::Manual);
    setUpBinGrid();
    grid.definition_source = previousSource;
    return true;
}

SecondaryBinGridAxis PreplotData::secondaryBinGridAxis(EPSG::CustomConcatenatedOperation* operation)
{
    SecondaryBinGridAxis axis;
    double e[2] = {0.0, 0.0};
    double n[2] = {0.0, 0.0};
    // Without a bin grid both points stay where they are, unconverted.
    if (!binGridToGrid(0.0, 0.0, e[0], n[0], -1) || !binGridToGrid(0.0, 100.0, e[1], n[1], -1))
        return axis;
    // Taken before the loop below overwrites both points, as the scale needs the length from
    // before the conversion.
    const double length = std::hypot(e[1] - e[0], n[1] - n[0]);
    if (operation != nullptr) {
        for (int k = 0; k < 2; ++k) {
            double lat = 0.0;
            double lon = 0.0;
            operation->clearError();
            if (!operation->convertPoint(lat, lon, e[k], n[k])) {
                axis.failure = operation->errorText();
                return axis;
            }
        }
    }
    // The six decimals are rounded before the range is checked: 359.9999998 becomes 360.0 here and
    // 0 below, where the other order would let 360 through.
    axis.bearing = Utils::roundTo(Utils::bearingDegrees(e[0], n[0], e[1], n[1]), 6);
    // Just west of north rounds up to a full turn.
    if (axis.bearing >= 360.0)
        axis.bearing -= 360.0;
    // 100 bins of 25 m are 2500 m long; if the converted points lie 2501 m apart, the scale is
    // 1.0004. Without a bin grid the length is 0 and the scale keeps its 1.
    if (length > 0.0)
        axis.scale = std::hypot(e[1] - e[0], n[1] - n[0]) / length;
    return axis;
}

// The lengths, separations and totals copied here belong to the primary grid, so
// recomputeLineFigures has to follow once the positions are converted.
void PreplotData::takeDesign(const PreplotData& primary)
{
    sailLines = primary.sailLines;
    inputLines = primary.inputLines;
    cmpLines = primary.cmpLines;
    receiverLines = primary.receiverLines;
    forwardSailLines = primary.forwardSailLines;
    reverseSailLines = primary.reverseSailLines;
    forwardCMPLines = primary.forwardCMPLines;
    reverseCMPLines = primary.reverseCMPLines;
    surveyPolygon = primary.surveyPolygon;
    fullFoldPolygon = primary.fullFoldPolygon;
    exclusionPolygons = primary.exclusionPolygons;
    fullFoldExclusionPolygons = primary.fullFoldExclusionPolygons;
    polySegments = primary.polySegments;
    surveyExtents = primary.surveyExtents;
    iOffset = primary.iOffset;
    jOffset = primary.jOffset;
    cmpDefs = primary.cmpDefs;
    cmpSeparations = primary.cmpSeparations;
    sailLineSeparation = primary.sailLineSeparation;
}

void PreplotData::recomputeLineFigures()
{
    for (PreplotLineVec* set : lineSets())
        for (PreplotLine& line : *set) {
            computeLineLatLon(line);
            // The totals start from zero on each call, so calling this again does not add the
            // segments twice. They are summed after computeLineLatLon has seen the line's present
            // positions.
            line.total_grid_len = 0.0;
            line.total_ellip_len = 0.0;
            for (const PreplotLineSegment& segment : line.segments) {
                line.total_grid_len += segment.grid_len;
                line.total_ellip_len += segment.ellip_len;
            }
        }
    computeLineStatistics();
}

bool surveyCoordinateEpoch(const MarvolenProject& project, double& decimalYear)
{
    const TDateTime date = project.info.start_date;
    // Written as a negated comparison so that a NaN date is turned away too; infinity passes that
    // test and is caught by isfinite.
    if (!(date > 0.0) || !std::isfinite(date))
        return false;
    int year = 0;
    int month = 0;
    int day = 0;
    Utils::decodeDate(date, year, month, day);
    TDateTime first = 0.0;
    if (!Utils::tryEncodeDate(year, 1, 1, first))
        return false;
    // A start on 2 July 2023 at 0:00 lies 182 days after 1 January, which gives 2023 + 182 / 365,
    // about 2023.4986. In a leap year the divisor is 366.
    decimalYear = year + (date - first) / Utils::daysInAYear(year);
    return true;
}

}  // namespace Domain
