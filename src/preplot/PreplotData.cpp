#include "preplot/PreplotData.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "crsservices/Importer.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "obn/OBNModuleData.h"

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

    if (obnData)
        obnData->setEPSGModuleData(nullptr);
    epsgModuleData.reset();
    binGridCRS = nullptr;
    binGridOperation = nullptr;
    workingEpsgDb = EPSG_DB::openInMemoryWorkingDB(dataFolder);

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

    epsgModuleData = std::make_unique<EPSG_ModuleData>(project.geodetic.selected_crs_code, dataFolder);
    epsgModuleData->preferOperations(project.geodetic.chosenOperations());
    if (obnData)
        obnData->setEPSGModuleData(epsgModuleData.get());
    epsgModuleData->attachWorkingDB(workingEpsgDb.get());
    epsgModuleData->openReferenceDB();
    epsgModuleData->loadProjectGeodesy();

    std::string why;
    if (!epsgModuleData->changeProjectCRS(crsCode, why)) {
        reason = "Could not set survey CRS: " + why;
        return false;
    }
    prepare();
    reloadPolygons();
    prepareModel(false);
    if (project.isBinnedSurvey())
        convertBinGridOrigin(selection);
    return true;
}

void PreplotData::prepare()
{
    if (busy)
        return;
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

void PreplotData::convertBinGridOrigin(const MultiCRSSelectionEPSGParms& selection)
{
    reloadPolygons();
    collectBinGridOperations();
    loadBinGridOperation();
    BinGridParms& grid = project.bin_grid;
    if (selection.conversion)
        selection.conversion->convertPoint(grid.origin_lat, grid.origin_lon, grid.origin_E, grid.origin_N);
    const std::int32_t previousSource = grid.definition_source;
    grid.definition_source = App::stored(App::AutoManual::Manual);
    setUpBinGrid();
    grid.definition_source = previousSource;
}

double PreplotData::secondaryLineDirection(EPSG::CustomConcatenatedOperation* operation)
{
    double e0 = 0.0;
    double n0 = 0.0;
    double e1 = 0.0;
    double n1 = 0.0;
    binGridToGrid(0.0, 0.0, e0, n0, -1);
    binGridToGrid(0.0, 100.0, e1, n1, -1);
    if (operation != nullptr) {
        double lat = 0.0;
        double lon = 0.0;
        operation->convertPoint(lat, lon, e0, n0);
        operation->convertPoint(lat, lon, e1, n1);
    }
    return Utils::roundTo(Utils::bearingDegrees(e0, n0, e1, n1), 6);
}

}  // namespace Domain
