#pragma once

// Helpers of the OBN tests and benchmarks.
//
// GeodesyProject: a 3D project on WGS 84 / UTM zone 31N in a temporary folder, its survey
// polygon the 10 km square from (500000, 6000000), prepared by the project
// model so that its geodetic context carries the bin grid (lines at the
// given direction, bins 6.25 m along and 12.5 m across) and the model holds
// the grid's extents. Needs the reference EPSG database.

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "projectdb/PreplotPolygon.h"
#include "commondata/CommonModuleData.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <memory>
#include <string>

namespace OBNTest {

// The axis-parallel square from (minE, minN), clockwise.
inline PreplotPolygon square(double minE, double minN, double size)
{
    PreplotPolygon p;
    p.addNode(minE, minN);
    p.addNode(minE, minN + size);
    p.addNode(minE + size, minN + size);
    p.addNode(minE + size, minN);
    return p;
}

class GeodesyProject {
public:
    // False when there is no reference database.
    static bool available()
    {
        std::error_code ec;
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()), ec);
    }

    explicit GeodesyProject(double lineDirection = 30.0, int binGridMethod = 0, bool iAxisInline = false)
    {
        using namespace Domain::EPSG;
        const std::string dataFolder = TestSupport::referenceDatabasesFolder();
        installBuiltInRowsPopulator();
        project.project_file_path = folder.path("survey.mpr");
        {
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            importer.importEntity(32631, EntityType::CRS);
        }
        project.general.survey_type = 0;
        project.geodetic.selected_crs_code = 32631;
        project.geometry.line_direction = lineDirection;
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.bin_wid = 12.5;
        project.bin_grid.method = binGridMethod;
        project.bin_grid.iaxis_inline = iAxisInline;
        project.bin_grid.bin_wid_calc_mode = 1;
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = folder.file("perimeter.csv", "500000,6000000\n510000,6000000\n510000,6010000\n"
                                                         "500000,6010000\n");
        model = std::make_unique<Domain::CommonModuleData>(dataFolder);
        model->setProject(project);
    }

    TestSupport::TempFolder folder;
    MarvolenProject project;
    std::unique_ptr<Domain::CommonModuleData> model;
};

}  // namespace OBNTest
