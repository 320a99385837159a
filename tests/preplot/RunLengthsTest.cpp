/*
 * Checks how RunLengths::of gives the project's shot interval both in grid units and in metres.
 * The first test imports a CRS into a geodetic file, has PreplotData set up its geodesy from that
 * file and then compares both lengths; the second leaves the geodesy out.
 */
#include "preplot/RunLengths.h"

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Domain::RunLengths;

// The US survey foot is defined by this ratio, about 0.3048006 m. Keeping the quotient gives the
// full double precision that the tolerance of 1e-12 below needs.
constexpr double US_SURVEY_FOOT = 1200.0 / 3937.0;

// The shot interval on the project's own grid, and in metres along the
// ellipsoid, for a project on a metre grid and one on a US survey foot grid.
TEST(RunLengths, ShotIntervalInTheGridUnitAndInMetres)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    struct Case {
        int crsCode;
        double metresPerUnit;
    };
    for (const Case& c : {Case{32631, 1.0}, Case{2278, US_SURVEY_FOOT}}) {
        SCOPED_TRACE(c.crsCode);
        // A folder for each case keeps the geodetic files apart, so nothing imported for one CRS
        // is present for the other.
        TestSupport::TempFolder folder;
        MarvolenProject project = PreplotTest::lineProject(folder);
        project.geodetic.selected_crs_code = c.crsCode;
        project.shot_points.interval = 82.5;
        {
            using namespace Domain::EPSG;
            installBuiltInRowsPopulator();
            const std::string dataFolder = TestSupport::referenceDatabasesFolder();
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
            // Both databases belong to this block and are destroyed at its end, before
            // setUpGeodesy is given the path of the same file.
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            ASSERT_EQ(importer.importEntity(c.crsCode, EntityType::CRS), c.crsCode);
            ASSERT_EQ(importer.importEntity(4326, EntityType::CRS), 4326);
        }
        Domain::PreplotData model(folder.path("survey.mvprj"));
        model.project = project;
        ASSERT_TRUE(model.setUpGeodesy(project.gpfPath()));
        ASSERT_TRUE(model.epsgModuleData && model.epsgModuleData->ready()) << model.epsgModuleData->errorsText();

        const RunLengths lengths = RunLengths::of(model);
        EXPECT_EQ(lengths.shotIntervalGrid, 82.5);
        // On the foot grid 82.5 units are 82.5 * 1200 / 3937 = 25.14605 m; on the metre grid the
        // factor is 1 and the two lengths must match exactly.
        EXPECT_NEAR(lengths.shotIntervalMetres, 82.5 * c.metresPerUnit, 1e-12);
        if (c.metresPerUnit == 1.0) {
            EXPECT_EQ(lengths.shotIntervalMetres, lengths.shotIntervalGrid);
        }
    }
}

// Without geodesy the grid is taken as metres.
TEST(RunLengths, WithoutGeodesyTheGridIsInMetres)
{
    TestSupport::TempFolder folder;
    Domain::PreplotData model(folder.path("survey.mvprj"));
    model.project.shot_points.interval = 12.5;
    const RunLengths lengths = RunLengths::of(model);
    EXPECT_EQ(lengths.shotIntervalGrid, 12.5);
    EXPECT_EQ(lengths.shotIntervalMetres, 12.5);
}

}  // namespace
