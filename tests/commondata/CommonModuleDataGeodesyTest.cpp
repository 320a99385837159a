/*
 * Runs CommonModuleData against real project files: a project database and an EPSG file (gpf) in a
 * temporary folder, with CRSs copied from the reference database. The fixture builds a 3D project,
 * each test changes it, hands it to setProject, and then checks the model in memory and the files
 * through connections of their own. Much of it guards one rule: a preparation that is refused or
 * fails leaves the stored files as they were. Handles on the files are closed by inner scopes
 * before a model opens them or their bytes are compared.
 */
#include "commondata/CommonModuleData.h"

#include "db/SQLite.h"
#include "db/SQLiteFileAccess.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CRSOptions.h"
#include "epsg/model/Datum.h"
#include "crsservices/CRSManager.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/MainDB.h"
#include "obn/OBNModuleData.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"
#include "commondata/WorkingCopy.h"
#include "support/TempFolder.h"
#include "support/ReadOnlyFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace Domain::EPSG;
using Domain::CommonModuleData;
using TestSupport::TempFolder;

namespace {

// Opens a read-only connection for each call, so it sees what is committed to the file and not
// what a model holds in memory or in an open transaction.
long long scalar(const std::string& path, const std::string& sql)
{
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    return db.executeScalar(sql);
}

// Row counts of every table of a SQLite file.
std::map<std::string, long long> tableCounts(const std::string& path)
{
    // Only the numbers of rows are compared with this map; a changed value in an existing row does
    // not show.
    std::map<std::string, long long> counts;
    std::vector<std::string> tables;
    {
        // The names are gathered first and this connection is closed by the scope, as scalar opens
        // one of its own for every table.
        DB::SQLite db(path, DB::SQLite::ReadOnly);
        auto row = db.query("select name from sqlite_master where type = 'table'");
        // A query result already stands on its first row and tests false when there is none, hence
        // the do loop inside the if.
        if (row)
            do {
                tables.push_back(row->columnText(0));
            } while (row->next());
    }
    for (const std::string& table : tables)
        counts[table] = scalar(path, "select count(*) from \"" + table + "\"");
    return counts;
}

// A 3D project on WGS 84 / UTM zone 31N with a survey polygon and an
// exclusion polygon file, its gpf holding the CRS copied from the
// reference database and a user's own engineering CRS.
class ModelGeodesyTest : public ::testing::Test {
protected:
    // Builds the gpf first and the project description after it. Nothing is prepared here: the
    // project database does not exist until a test calls setProject.
    void SetUp() override
    {
        dataFolder = TestSupport::referenceDatabasesFolder();
        // With an error code, a folder that cannot be read counts as "no file" and leads to the
        // skip below instead of an exception.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(referenceDBPath(dataFolder), ec))
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        installBuiltInRowsPopulator();
        project.project_file_path = folder.path("survey.mpr");
        {
            // Both databases close at the end of this block, so the model under test opens the gpf
            // without another handle on it.
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            ASSERT_FALSE(gpf->hasError()) << gpf->errorText();
            Importer importer(reference.get(), gpf.get());
            ASSERT_EQ(importer.importEntity(32631, EntityType::CRS), 32631);
            auto datum = std::make_unique<Datum>();
            // The user's datum must be stored before the engineering CRS, which refers to it by
            // this code in the same file.
            datum->code = 42000;
            datum->name = "EPSG example datum for local bin grid";
            datum->datumType = static_cast<int>(DatumType::Engineering);
            ASSERT_TRUE(gpf->datumDAO().store(std::move(datum)));
            CRSManager manager;
            CRSOptions site;
            site.kind = static_cast<int>(CRSKind::Engineering);
            site.name = "Site grid";
            // An EntitySource pairs a code with the database it is looked up in; both of these
            // point at the gpf and not at the reference.
            site.coordSys = EntitySource(1051, gpf.get());
            site.engineeringDatum = EntitySource(42000, gpf.get());
            ASSERT_TRUE(manager.saveNewCRS(gpf.get(), site)) << manager.getLastError();
        }
        // Survey types used here: 0 is 3D, 1 a line survey and 2 OBN.
        project.general.survey_type = 0;
        project.geodetic.selected_crs_code = 32631;
        project.geometry.line_direction = 30.0;
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.bin_wid = 12.5;
        // Mode 0 makes the bin grid take the scale factor of the place; mode 1, grid distances,
        // leaves it at 1.
        project.shot_points.distance_mode = 0;
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        // A square of 10 km by 10 km. The first corner is not repeated at the end, and four nodes
        // are expected from it.
        poly.DataFilePath = folder.file("perimeter.csv", "500000,6000000\n510000,6000000\n510000,6010000\n"
                                                         "500000,6010000\n");
        PreplotPolygonParms exclusion;
        // Assigns only the base part, so the file description is shared while the members that
        // PreplotPolygonParms adds keep their own values.
        static_cast<Domain::ExdatParms&>(exclusion) = poly;
        // Not the Type set above: this lower-case member is the polygon's kind, and exclusion
        // polygons are stored under 3.
        exclusion.type = 3;
        exclusion.DataFilePath = folder.file("platform.csv", "504000,6004000\n505000,6004000\n505000,6005000\n");
        project.geometry.excl_polyfile_parms.push_back(exclusion);
    }

    // Prepares the project in a model of its own, which goes again: the
    // errors said.
    std::string prepared()
    {
        // The model is local, so it is gone when the text is returned. Callers rely on that to
        // read bytes or to change the files directly afterwards. An empty text means the
        // preparation was accepted.
        CommonModuleData model(dataFolder);
        model.setProject(project);
        return model.errorsText();
    }

    // A new project of its own folder, nothing chosen yet.
    MarvolenProject freshProject()
    {
        MarvolenProject fresh;
        // A folder of its own keeps the gpf and database names of this project apart from those of
        // the fixture's project.
        fresh.project_file_path = folder.path("fresh/fresh.mpr");
        std::filesystem::create_directories(folder.path("fresh"));
        return fresh;
    }

    // A fixture member, so the folder outlives the models, which are locals of the test bodies.
    TempFolder folder;
    std::string dataFolder;
    MarvolenProject project;
};

TEST_F(ModelGeodesyTest, SetProjectCreatesTheDatabaseAndOneBinGrid)
{
    CommonModuleData model(dataFolder);
    // The state before any project: no direction chosen, and repositories that name no database.
    EXPECT_EQ(model.segmentDirection, -1);
    EXPECT_TRUE(model.jAxisPlus90);
    EXPECT_EQ(model.polygonRepository->databasePath(), "");
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();

    const std::string db = project.databasePath();
    const std::string gpf = project.gpfPath();
    EXPECT_EQ(scalar(db, "pragma user_version"), DB::MainDB::SCHEMA_VERSION);
    EXPECT_EQ(model.polygonRepository->databasePath(), db);
    // Counting by name shows a second bin grid CRS that a repeated set-up might leave behind,
    // which a lookup by code would miss.
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = 'bin grid CRS'"),
              1);
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordoperation where coord_op_name = 'bin grid transformation' "
                          "and coord_op_method_code = 9666"),
              1);
    // The codes 8733 to 8742 are ten parameters, so ten rows mean that each has one value,
    // provided none is stored twice.
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordoperationparamvalue v join epsg_coordoperation o on "
                          "o.coord_op_code = v.coord_op_code where o.coord_op_name = 'bin grid transformation' and "
                          "v.parameter_code between 8733 and 8742"),
              10);
    // The user's own engineering CRS is of the same kind as the bin grid CRS and must survive the
    // bin grid's set-up.
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = 'Site grid'"),
              1);
    // J axis along the lines at 30 degrees, I axis 90 degrees clockwise.
    EXPECT_DOUBLE_EQ(model.jAxisAzimuth(), 30.0);
    EXPECT_DOUBLE_EQ(model.iAxisAzimuth(), 120.0);
    EXPECT_DOUBLE_EQ(model.storedBinGridDefinition().bearingJ, 30.0);
    // The polygon starts at easting 500000, the central meridian of the UTM zone, where the
    // projection's scale is 0.9996. Ten kilometres to the east it has hardly changed.
    EXPECT_NEAR(model.storedBinGridDefinition().scaleFactor, 0.9996, 1e-3);

    ASSERT_EQ(model.surveyPolygon.numNodes(), 4);
    ASSERT_EQ(model.exclusionPolygons.size(), 1u);
    EXPECT_EQ(model.exclusionPolygons[0].numNodes(), 3);
    std::string reason;
    EXPECT_TRUE(model.checkGeodeticSetup(reason)) << reason;
    // Goes from each node to its bin and back. With -1 as the last argument the way back must
    // close to 1e-6 m, whereas the stored node.i only has to agree to 1e-4.
    for (const poly_node_struct& node : model.surveyPolygon.nodes) {
        double I = 0.0;
        double J = 0.0;
        double E = 0.0;
        double N = 0.0;
        ASSERT_TRUE(model.gridToBinGrid(node.x, node.y, I, J, -1));
        EXPECT_NEAR(node.i, I, 1e-4);
        ASSERT_TRUE(model.binGridToGrid(I, J, E, N, -1));
        EXPECT_NEAR(E, node.x, 1e-6);
        EXPECT_NEAR(N, node.y, 1e-6);
    }
    // The automatic origin puts the polygon's first bin at the origin.
    EXPECT_NEAR(model.surveyExtents.i_min, 0.0, 0.01);
    EXPECT_NEAR(model.surveyExtents.j_min, 0.0, 0.01);
    EXPECT_GT(model.surveyExtents.i_span, 0.0);

    // Preparing again changes no row count in either file.
    const auto dbCounts = tableCounts(db);
    const auto gpfCounts = tableCounts(gpf);
    model.setProject(project);
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
    EXPECT_EQ(tableCounts(db), dbCounts);
    EXPECT_EQ(tableCounts(gpf), gpfCounts);
}

TEST_F(ModelGeodesyTest, WithoutAProjectCRSNothingIsCreated)
{
    // 0 stands for no CRS chosen. The gpf still holds CRSs from SetUp, so it is the choice and not
    // the content of the file that decides.
    project.geodetic.selected_crs_code = 0;
    CommonModuleData model(dataFolder);
    model.setProject(project);
    EXPECT_EQ(scalar(project.gpfPath(), "select count(*) from epsg_coordoperation where coord_op_name = 'bin grid "
                                        "transformation'"),
              0);
}

TEST_F(ModelGeodesyTest, TheProjectsCRSAndItsBinGridStayInItsEPSGFile)
{
    // A second choice, to show that the roles follow the order primary, secondary.
    project.geodetic.selected_crs_code_2 = 4326;
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    ASSERT_TRUE(model.workingEpsgDb);
    const std::vector<EPSG_DB::ProjectChoice>& choices = model.workingEpsgDb->projectChoices();
    // The open EPSG database is told which codes the project uses; the refusal to delete further
    // down draws on this list.
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].code, 32631);
    EXPECT_EQ(choices[0].role, "Primary CRS");
    EXPECT_EQ(choices[1].code, 4326);
    EXPECT_EQ(choices[1].role, "Secondary CRS");

    // Deleting the primary CRS is refused, naming the bin grid
    // transformation that runs from it and the project; nothing goes.
    const auto before = tableCounts(project.gpfPath());
    CRSManager manager;
    EXPECT_FALSE(manager.deleteEntity(model.workingEpsgDb.get(), EntityType::CRS, 32631));
    const std::string error = manager.getLastError();
    // rfind with position 0 matches only at the start, so comparing with 0 checks a prefix. The
    // code of the transformation that follows it is not fixed, so it is left out.
    EXPECT_EQ(error.rfind("Coordinate Reference System code 32631 cannot be deleted because it is still used by "
                          "the following:\n\nCoordinate Operation: ",
                          0),
              0u)
        << error;
    EXPECT_NE(error.find(" - bin grid transformation\n\n"), std::string::npos) << error;
    EXPECT_NE(error.find("Open project: Primary CRS\n\n"), std::string::npos) << error;
    EXPECT_EQ(tableCounts(project.gpfPath()), before);
    // After the refused deletion the project must still prepare without errors.
    model.setProject(project);
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
}

TEST_F(ModelGeodesyTest, ANewProjectWithoutACRSIsNotInError)
{
    MarvolenProject fresh = freshProject();
    CommonModuleData model(dataFolder);
    model.setProject(fresh);
    // No CRS yet is an ordinary state of a new project: the model says so through
    // noProjectCRSChosen and reports no error.
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
    EXPECT_TRUE(model.noProjectCRSChosen());
    ASSERT_TRUE(model.workingEpsgDb);
    EXPECT_TRUE(model.workingEpsgDb->projectChoices().empty());

    // Chosen but missing from the file is still an error.
    fresh.geodetic.selected_crs_code = 32632;
    model.setProject(fresh);
    EXPECT_FALSE(model.noProjectCRSChosen());
    ASSERT_TRUE(model.hasErrors());
    EXPECT_EQ(model.errors().back(), "Error in geodetic paramters: Survey projection not found");

    // With the project's own CRS chosen, none is missing.
    model.setProject(project);
    EXPECT_FALSE(model.noProjectCRSChosen());
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
}

// A template applied to a new project brings codes only: the EPSG ones are
// copied from the reference database into the project's file, so that the
// project prepares on them; a code that neither holds is named.
TEST_F(ModelGeodesyTest, CodesATemplateBroughtAreCopiedFromTheReferenceDatabase)
{
    MarvolenProject fresh = freshProject();
    CommonModuleData model(dataFolder);
    model.setProject(fresh);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();

    // The codes are written into the model's own project, as a template would do, and nothing is
    // prepared until the copy has been made.
    model.project.geodetic.selected_crs_code = 32631;
    model.project.geodetic.selected_crs_code_2 = 4230;  // ED50
    model.project.geodetic.selected_op_code = 1133;  // ED50 to WGS 84 (1)
    // A code that neither database holds. The call is expected to return it by its role and number
    // and still copy the others.
    model.project.geodetic.selected_op_wgs84_input_code = 987654321;
    EXPECT_EQ(model.copyNamedGeodesyFromReference(),
              std::vector<std::string>{"WGS 84 transformation of the survey CRS 987654321"});
    const std::string gpf = fresh.gpfPath();
    // Both CRSs are looked up in the project's file, not the reference, which proves that they
    // were copied.
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_code in (32631, 4230)"),
              2);
    EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordoperation where coord_op_code = 1133"), 1);
    // Held now: a second call copies and misses nothing more.
    EXPECT_EQ(model.copyNamedGeodesyFromReference().size(), 1u);

    // Cleared, because the unknown code would stay in the project that is prepared next.
    model.project.geodetic.selected_op_wgs84_input_code = 0;
    // Passes a copy, so that the argument is not the very member that setProject works on.
    model.setProject(MarvolenProject(model.project));
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
    std::string reason;
    EXPECT_TRUE(model.checkGeodeticSetup(reason)) << reason;
    ASSERT_NE(model.epsgModuleData->projectCRS, nullptr);
    EXPECT_EQ(model.epsgModuleData->projectCRS->code, 32631);
}

TEST_F(ModelGeodesyTest, MissingGeodesyIsReported)
{
    CommonModuleData model(dataFolder);
    std::string reason;
    // A model that was not given a project has no geodesy yet; the calls that need it must fail
    // quietly.
    EXPECT_FALSE(model.checkGeodeticSetup(reason));
    EXPECT_EQ(reason, "No geodetic parameters found");
    double E = 1.0;
    double N = 2.0;
    // On failure the outputs keep the caller's values, so E is still 1.0. The unit factor falls
    // back to 1, metres.
    EXPECT_FALSE(model.binGridToGrid(0, 0, E, N, 2));
    EXPECT_EQ(E, 1.0);
    EXPECT_EQ(model.gridUnitFactor(), 1.0);

    // A 3D project whose gpf cannot hold the bin grid (no CRS in it): the
    // project database is not made for it.
    project.geodetic.selected_crs_code = 32632;
    model.setProject(project);
    // Checked on disk: the geodesy is settled before the database is made, so a refusal at that
    // step leaves no new file in the folder.
    EXPECT_FALSE(std::filesystem::exists(project.databasePath()));
    ASSERT_TRUE(model.hasErrors());
    EXPECT_EQ(model.errors().back().rfind("Error in geodetic paramters: ", 0), 0u) << model.errorsText();
    // The perimeter file itself is readable, yet it is not loaded without a usable CRS.
    EXPECT_TRUE(model.surveyPolygon.isEmpty());
}

// A survey CRS whose projection method no class runs (S-JTSK / Krovak East
// North, Krovak (North Orientated)) is refused naming the method and its
// code, and the refusal writes nothing: no project database is made, and
// neither the EPSG file nor a database already there changes.
TEST_F(ModelGeodesyTest, AnUnsupportedProjectionIsNamedAndWritesNothing)
{
    {
        // Imported into the gpf so that the refusal is about the projection method and not about a
        // CRS that the file lacks.
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        ASSERT_EQ(Importer(reference.get(), gpf.get()).importEntity(5514, EntityType::CRS), 5514);
    }
    const std::string refusal = "Error in geodetic paramters: Survey projection not found: CRS 5514 S-JTSK / "
                                "Krovak East North uses the projection method Krovak (North Orientated) (EPSG "
                                "method code 1041), which is not supported";
    MarvolenProject krovak = project;
    krovak.geodetic.selected_crs_code = 5514;
    const std::string gpfBefore = TestSupport::bytesOf(project.gpfPath());
    // The three survey types must each be refused in the same words and before their own files are
    // read.
    for (const App::SurveyType type : {App::SurveyType::ThreeD, App::SurveyType::TwoD, App::SurveyType::OBN}) {
        SCOPED_TRACE(App::stored(type));
        krovak.general.survey_type = App::stored(type);
        CommonModuleData model(dataFolder);
        model.setProject(krovak);
        EXPECT_EQ(model.errorsText(), refusal + "\n");
        EXPECT_FALSE(std::filesystem::exists(project.databasePath()));
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of both files on
        // a failure.
        EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpfBefore);
    }

    CommonModuleData model(dataFolder);
    // The second half starts from an accepted project, so that there is a database whose bytes a
    // refused one could change.
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    const std::string dbBefore = TestSupport::bytesOf(project.databasePath());
    const std::string gpfPrepared = TestSupport::bytesOf(project.gpfPath());
    // The same model goes from a good project to a refused one, with both files already open or
    // known to it.
    model.setProject(krovak);
    EXPECT_EQ(model.errorsText(), refusal + "\n");
    EXPECT_TRUE(TestSupport::bytesOf(project.databasePath()) == dbBefore);
    EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpfPrepared);
}

// Bin sizes no bin grid can have, and an ellipsoid that the EPSG file
// holds damaged, are named with their values: the reason says which value
// keeps the bin grid or the projection from being made.
TEST_F(ModelGeodesyTest, AnUnusableBinSizeOrEllipsoidIsNamedWithItsValue)
{
    const std::string noBinGrid = "No transformation from projected CRS to bin grid: ";
    const std::string ellipsoid = "Survey projection not found: ellipsoid \"WGS 84\" (code 7030): ";
    // A case spoils either the project through change or the ellipsoid through sql, and names the
    // full reason expected.
    struct Case {
        std::string name;
        std::function<void(MarvolenProject&)> change;
        std::string sql;  // applied to the gpf
        std::string reason;
    };
    // The reason quotes the offending value. Several faults are joined by "; " in a fixed order,
    // width, length, increment, whatever the order they were set in. The remark on CMP lines
    // appears only when the width is found automatically, mode 0.
    const std::vector<Case> cases = {
        {"bin length 0", [](MarvolenProject& p) { p.bin_grid.bin_len = 0.0; }, "",
         noBinGrid + "Bin Length must be a positive number (it is 0)"},
        {"bin length NaN", [](MarvolenProject& p) { p.bin_grid.bin_len = std::nan(""); }, "",
         noBinGrid + "Bin Length must be a positive number (it is NAN)"},
        {"bin width 0 given",
         [](MarvolenProject& p) {
             p.bin_grid.bin_wid_calc_mode = 1;
             p.bin_grid.bin_wid = 0.0;
         },
         "", noBinGrid + "Bin Width must be a positive number (it is 0)"},
        {"bin width from no streamers",
         [](MarvolenProject& p) {
             p.bin_grid.bin_wid_calc_mode = 0;
             p.vessel.streamers.clear();
         },
         "",
         noBinGrid + "Bin Width must be a positive number (it is 0, found from the spacing of the 0 CMP lines of 2 "
                     "sources and 0 streamers)"},
        {"both sizes and an increment",
         [](MarvolenProject& p) {
             p.bin_grid.bin_wid_calc_mode = 1;
             p.bin_grid.bin_wid = -12.5;
             p.bin_grid.bin_len = 0.0;
             p.bin_grid.j_inc = 0.0;
         },
         "",
         noBinGrid + "Bin Width must be a positive number (it is -12.5); Bin Length must be a positive number (it "
                     "is 0); Bin number increment J must not be 0 for the bin grid (it is 0)"},
        {"semi-major axis 0", [](MarvolenProject&) {}, "update epsg_ellipsoid set semi_major_axis = 0",
         ellipsoid + "semi-major axis 0, inverse flattening 298.257223563, semi-minor axis 0 define no ellipsoid (a "
                     "positive semi-major axis is needed, with an inverse flattening above 1 or a positive semi-minor "
                     "axis no longer than it)"},
        {"semi-major axis a word", [](MarvolenProject&) {}, "update epsg_ellipsoid set semi_major_axis = 'abc'",
         ellipsoid + "the semi-major axis \"abc\" is not a number"},
        {"inverse flattening a word", [](MarvolenProject&) {}, "update epsg_ellipsoid set inv_flattening = '25.0abc'",
         ellipsoid + "the inverse flattening \"25.0abc\" is not a number"},
    };
    const std::string gpf = TestSupport::bytesOf(project.gpfPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same gpf. The temporary stream is closed at the end of this
        // statement, so the bytes are on disk before SQLite opens the file.
        std::ofstream(project.gpfPath(), std::ios::binary | std::ios::trunc) << gpf;
        MarvolenProject changed = project;
        c.change(changed);
        if (!c.sql.empty()) {
            // The connection ends with this block, before the model opens the damaged file.
            DB::SQLite db(project.gpfPath(), DB::SQLite::ReadWrite);
            // Each statement is limited to the ellipsoid 7030, WGS 84, on which the project's CRS
            // rests.
            db.executeStatement(c.sql + " where ellipsoid_code = 7030");
        }
        CommonModuleData model(dataFolder);
        model.setProject(changed);
        std::string reason;
        EXPECT_FALSE(model.checkGeodeticSetup(reason));
        EXPECT_EQ(reason, c.reason);
        // The same reason must reach the user through the error list, behind the general prefix.
        EXPECT_EQ(model.errorsText(), "Error in geodetic paramters: " + c.reason + "\n");
    }
}

struct AzimuthCase {
    double lineDirection;
    int method;
    bool iInline;
    double i;
    double j;
};

TEST_F(ModelGeodesyTest, AxisAzimuthsFollowMethodAndInlineAxis)
{
    const AzimuthCase cases[] = {
        {30.0, 0, false, 120.0, 30.0},
        {30.0, 1, false, 300.0 - 360.0, 30.0},  // negative I azimuths are not corrected
        {30.0, 0, true, 30.0, 300.0},
        {270.0, 0, false, 0.0, 270.0},  // 360 becomes 0 on I
        {0.0, 1, true, 0.0, 90.0},
    };
    for (const AzimuthCase& c : cases) {
        CommonModuleData model(dataFolder);
        model.project.bin_grid.method = c.method;
        model.project.bin_grid.iaxis_inline = c.iInline;
        // Set directly, in radians, as no project is prepared here; the azimuths come back in
        // degrees.
        model.gridOrientation = c.lineDirection * 0.017453292519943295;
        EXPECT_NEAR(model.iAxisAzimuth(), c.i, 1e-9) << c.lineDirection << " " << c.method << " " << c.iInline;
        EXPECT_NEAR(model.jAxisAzimuth(), c.j, 1e-9) << c.lineDirection << " " << c.method << " " << c.iInline;
        // Read after the azimuth calls. A new model starts with true, so for method 1 the flag
        // must have been brought into line with the method by then.
        EXPECT_EQ(model.jAxisPlus90, c.method == 0);
    }
}

TEST_F(ModelGeodesyTest, OBNProjectIsPreparedFromItsFiles)
{
    // An 11 x 11 node file 100 m apart, the source perimeter 500 m out and
    // an exclusion file around the node at (503000, 6003000).
    project.general.survey_type = 2;
    project.bin_grid.bin_wid_calc_mode = 1;  // no CMP lines to derive it from
    std::string nodes;
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
            nodes += std::to_string(502500 + 100 * i) + "," + std::to_string(6002500 + 100 * j) + "\n";
    OBNReceiverFileParms row;
    // Takes over the format of the perimeter file, plain x,y rows; the receiver's own members are
    // set below.
    static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
    row.WithLineNames = false;
    row.WithPointNumbers = false;
    row.DataFilePath = folder.file("nodes.csv", nodes);
    project.obn.receiver_file_parms = {row};
    // 150 m is more than the 100 m between nodes and the 141.4 m across a cell, so neighbours hang
    // together and a single receiver perimeter is expected.
    project.obn.max_rcvr_dist = 150.0;
    project.obn.offset_radius = 500.0;
    PreplotPolygonParms rock = project.geometry.excl_polyfile_parms[0];
    // A square of 100 m centred on the node at (503000, 6003000). The next nodes are 50 m outside
    // its edges, so exactly one node falls inside.
    rock.DataFilePath = folder.file("rock.csv", "502950,6002950\n502950,6003050\n503050,6003050\n503050,6002950\n");
    rock.target = 2;
    project.obn.excl_polyfile_parms_obn = {rock};
    // The 3D exclusion list is emptied, so that the rock in the OBN list is the only exclusion.
    project.geometry.excl_polyfile_parms.clear();

    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    const Domain::OBNModuleData& obn = *model.obnData;
    ASSERT_EQ(obn.numWorkingNodes(), 121);
    ASSERT_EQ(obn.numReceiverPerimeters(), 1);
    EXPECT_GE(obn.receiverPerimeters[0].numNodes(), 4);
    // Four corners pushed out by the radius would need few nodes; more than 8 shows that the
    // corners are rounded.
    EXPECT_GT(model.surveyPolygon.numNodes(), 8);
    // A copy, since computeExtent works on the polygon it is called on and the model's own should
    // stay as prepared.
    PreplotPolygon source = model.surveyPolygon;
    source.computeExtent();
    // The westernmost nodes are at 502500 and the northernmost at 6003500; 500 m out gives 502000
    // and 6004000.
    EXPECT_NEAR(source.min_E, 502000.0, 1e-6);
    EXPECT_NEAR(source.max_N, 6004000.0, 1e-6);
    ASSERT_EQ(obn.numExclusionSets(), 1);

    // Nodes carry their bins and are numbered by them; the one in the rock
    // is excluded.
    int excluded = 0;
    for (const PreplotOBNNode& node : obn.workingNodes) {
        double I = 0.0;
        double J = 0.0;
        // With 4 as the last argument the result must equal the stored bin exactly, unlike the
        // comparison within a tolerance for -1 in the 3D test.
        ASSERT_TRUE(model.gridToBinGrid(node.E, node.N, I, J, 4));
        EXPECT_EQ(node.I, I);
        // The node's line and point numbers are its bin numbers, so they change with the bin grid.
        EXPECT_EQ(node.line_num, node.I);
        EXPECT_EQ(node.num, node.J);
        // Status 2 marks a node as excluded and 0 as in use.
        if (node.status == 2) {
            ++excluded;
            EXPECT_EQ(node.E, 503000.0);
            EXPECT_EQ(node.N, 6003000.0);
        }
    }
    EXPECT_EQ(excluded, 1);

    const std::string db = project.databasePath();
    // Two node sets are stored for one version; the excluded node is looked for in the one with
    // sub_type 1.
    EXPECT_EQ(scalar(db, "select count(*) from obn_node_set where version = 1"), 2);
    EXPECT_EQ(scalar(db, "select count(*) from obn_node n join obn_node_set s on s.id = n.node_set_id "
                         "where s.sub_type = 1 and n.status = 2"),
              1);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_polygon where version = 1 and type = 4"), 1);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_polygon where version = 1 and type = 5"), 1);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_exclusion_set where version = 1"), 1);

    // The planner removes the exclusion file: its set goes, and the
    // excluded node stays excluded until the nodes are rebuilt.
    model.removeOBNExclusionPolygon(0, "");
    EXPECT_TRUE(model.project.obn.excl_polyfile_parms_obn.empty());
    EXPECT_EQ(scalar(db, "select count(*) from preplot_exclusion_set"), 0);
    // Removing the file does not touch the status of nodes already worked out; only the rebuild
    // sets it back to 0.
    model.rebuildOBNNodes();
    EXPECT_FALSE(model.hasErrors()) << model.errorsText();
    for (const PreplotOBNNode& node : model.obnData->workingNodes)
        EXPECT_EQ(node.status, 0);
    // The centre of the former rock, which the model must no longer treat as lying in an
    // exclusion.
    PreplotOBNNode inRock(503000.0, 6003000.0);
    EXPECT_FALSE(model.obnNodeQuery(inRock));
}

TEST_F(ModelGeodesyTest, OBNPerimeterFilesGetNodeGrids)
{
    project.general.survey_type = 2;
    project.bin_grid.bin_wid_calc_mode = 1;
    // File type 1 says that the files hold receiver perimeters, to be filled with nodes, instead
    // of the nodes themselves.
    project.obn.receiver_file_type = 1;
    OBNReceiverFileParms row;
    static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
    row.DataFilePath = folder.file("area.csv", "502000,6002000\n502000,6003000\n503000,6003000\n503000,6002000\n");
    // The node grid is turned 30 degrees against the edges of the square. Rows are 100 m apart
    // with a node every 50 m along them.
    row.node_line_direction = 30.0;
    row.node_alongline_interval = 50.0;
    row.node_acrossline_interval = 100.0;
    project.obn.receiver_file_parms = {row};
    project.obn.offset_radius = 500.0;
    project.geometry.excl_polyfile_parms.clear();

    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    const Domain::OBNModuleData& obn = *model.obnData;
    // About 1 km2 / (50 m x 100 m) nodes.
    EXPECT_GT(obn.numWorkingNodes(), 170);
    EXPECT_LT(obn.numWorkingNodes(), 230);
    for (const PreplotOBNNode& node : obn.workingNodes) {
        EXPECT_GT(node.E, 502000.0);
        EXPECT_LT(node.N, 6003000.0);
        EXPECT_EQ(node.status, 0);
    }
    EXPECT_EQ(scalar(project.databasePath(), "select count(*) from obn_node_set where version = 1"), 2);
}

TEST_F(ModelGeodesyTest, LineSurveyStoresBothLineSetsAndGeodesicsMatchGeodSolve)
{
    project.general.survey_type = 1;
    Domain::ExdatParms& lines = project.geometry.linefile_parms;
    lines.Type = 2;
    // Name, x, y and point number in each row. Only line A has a number other than 0, which is
    // enough for the flag on first shot points to be set.
    lines.Format = "nxyp";
    lines.Delimited = true;
    lines.DataFilePath = folder.file("lines.csv", "A,500000,6000000,100\nA,510000,6010000,0\n"
                                                  "B,450000,5500000,0\nB,452000,5530000,0\n"
                                                  "C,600000,6500000,0\nC,590000,6400000,0\n");
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    // The flag is set in the model's copy of the project while the line file is read; the
    // fixture's project is untouched.
    EXPECT_TRUE(model.project.geometry.use_fsp_from_line_file);
    const std::string db = project.databasePath();
    // The lines are stored twice, as read and as sail lines, under sub_type 0 and 1.
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where sub_type = 0"), 3);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where sub_type = 1"), 3);
    model.loadPreplotLines(false);
    ASSERT_EQ(model.sailLines.size(), 3u);
    ASSERT_EQ(model.inputLines.size(), 3u);

    // GeodSolve -i -f on the ends as cs2cs EPSG:32631 EPSG:4326 gives them.
    struct Reference {
        double s12;
        double azi1;
        double azi2;
    };
    // Lengths in metres, azimuths in degrees. Line C runs south-west and has negative azimuths, so
    // it covers the wrap at 180 degrees.
    const Reference references[] = {{14147.788953, 45.00002344334, 45.12445608900},
                                    {30077.736744, 3.28513634962, 3.30346425056},
                                    {100527.834311, -172.82564849729, -173.00472481748}};
    constexpr double degree = 0.017453292519943295;
    for (int k = 0; k < 3; ++k) {
        // Fills the ellipsoidal length and azimuths of this line's segments, so it must come
        // before they are read.
        model.computeLineGeographics(k);
        const PreplotLineSegment& s = model.sailLines[k].segments[0];
        // The grid length is plain geometry. For line A it is 14142.14 m against 14147.79 m on the
        // ellipsoid, the ratio of 0.9996 of the projection.
        EXPECT_NEAR(s.grid_len, std::hypot(s.E2 - s.E1, s.N2 - s.N1), 1e-9);
        EXPECT_NEAR(s.ellip_len, references[k].s12, 0.001) << k;
        // remainder brings the difference into the range from -pi to pi, so that -172.8 and 187.2
        // degrees count as the same direction.
        EXPECT_NEAR(std::remainder(s.for_az - references[k].azi1 * degree, 2 * M_PI), 0.0, 1e-9) << k;
        // The back azimuth points from the end back to the start.
        EXPECT_NEAR(std::remainder(s.back_az - references[k].azi2 * degree - M_PI, 2 * M_PI), 0.0, 1e-9) << k;
    }
    model.sumSailLineLengths();
    // The tolerance is three times that of a single line.
    EXPECT_NEAR(model.sailLineEllipsoidalLength, 14147.788953 + 30077.736744 + 100527.834311, 0.003);
    // Index 3 is one past the last line; the call must return without touching the list.
    model.computeLineGeographics(3);  // outside the list: nothing
}

// A shapefile line file in WGS 84 degrees (made by ogr2ogr) is read into
// the project's WGS 84 / UTM zone 31N through the model's converter; ends
// as cs2cs EPSG:4326 EPSG:32631 gives them.
TEST_F(ModelGeodesyTest, ShapefileLineFileIsConvertedIntoTheProjectCRS)
{
    // The readers are registered first, as setProject reads the shapefile through them.
    App::installGraphicsReaders();
    // A shapefile is a set of files that share a base name, so all four are copied under the new
    // name; the .prj holds the CRS from which the coordinates are converted.
    for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
        std::filesystem::copy_file(TestSupport::testDataDir() + "/graphics/wgs84_line" + ext,
                                   folder.path(std::string("contour") + ext));
    project.general.survey_type = 1;
    Domain::ExdatParms& lines = project.geometry.linefile_parms;
    lines.Type = 2;
    // No column format: the layout comes from the shapefile itself.
    lines.Format = "";
    lines.DataFilePath = folder.path("contour.shp");
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    model.loadPreplotLines(false);
    ASSERT_EQ(model.inputLines.size(), 1u);
    // Both ends of each segment are collected, so the check depends neither on the direction of
    // the line nor on how many vertices lie between its ends.
    std::vector<std::pair<double, double>> ends;
    for (const auto& s : model.inputLines[0].segments) {
        ends.emplace_back(s.E1, s.N1);
        ends.emplace_back(s.E2, s.N2);
    }
    for (const auto& expected : {std::pair{460859.2609, 6005940.3528}, std::pair{473969.1323, 6016974.4339}}) {
        const double e = expected.first;
        const double n = expected.second;
        const bool found = std::any_of(ends.begin(), ends.end(), [e, n](const auto& p) {
            return std::fabs(p.first - e) < 1e-3 && std::fabs(p.second - n) < 1e-3;
        });
        EXPECT_TRUE(found) << e << " " << n;
    }
}

TEST_F(ModelGeodesyTest, OffsetPolygonIsUnchangedAfterASave)
{
    // 25 m towards 45 degrees moves x and y by 17.6777 each, a value that is not exact in binary.
    // Taking it off and adding it again could therefore change the last digits.
    project.survey_offset = {true, true, 25.0, 45.0};
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    ASSERT_TRUE(model.surveyPolygon.offset_applied);
    model.storePolygons();
    // Copied after the store, to be compared exactly with the nodes after the comparisons below.
    const PolyNodeVec before = model.surveyPolygon.nodes;
    // Asked three times, because a comparison that shifts the nodes and shifts them back would
    // drift a little at each call.
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(model.polygonsChanged());
    EXPECT_EQ(model.surveyPolygon.nodes, before);

    model.surveyPolygon.nodes[1].x += 1.0;
    EXPECT_TRUE(model.polygonChanged(model.surveyPolygon));

    // A description added after the last load gets its place first.
    PreplotPolygonParms second = project.geometry.excl_polyfile_parms[0];
    second.DataFilePath = folder.file("rig.csv", "506000,6006000\n507000,6006000\n507000,6007000\n");
    // The description must be in the model's list before the file is read, as the polygon takes
    // the place of the entry with the same path.
    model.project.geometry.excl_polyfile_parms.push_back(second);
    model.readExclusionPolygonFile(second.DataFilePath);
    ASSERT_EQ(model.exclusionPolygons.size(), 2u);
    EXPECT_EQ(model.exclusionPolygons[1].file_path, second.DataFilePath);
    // A polygon read on its own gets the survey offset like those read by setProject.
    EXPECT_TRUE(model.exclusionPolygons[1].offset_applied);
}

TEST_F(ModelGeodesyTest, NodesAreComparedExactlyAndAdjustedNodesWithin1e10)
{
    project.survey_offset = {true, true, 25.0, 45.0};
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    // Small coordinates, where steps of 1e-11 can be told apart.
    PreplotPolygon& polygon = model.surveyPolygon;
    // Near 6,000,000 neighbouring doubles are about 1e-9 apart and a step of 3e-11 would vanish;
    // near 90 they are about 1e-14 apart.
    polygon.nodes.clear();
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, std::pair{90.0, 10.0}, std::pair{90.0, 90.0}})
        polygon.addNode(x, y);
    polygon.resetAdjustedNodes();
    // Gives the adjusted nodes a value that differs from the nodes, so the two lists cannot be
    // mistaken for each other.
    polygon.adjusted_nodes[2].x = 95.0;
    model.storePolygons();
    ASSERT_FALSE(model.polygonChanged(polygon));
    // Taken while the model and the database agree, to return to before the next edit.
    const PreplotPolygon stored = polygon;

    // Two adjusted nodes move by 3e-11, below the limit of 1e-10, so no change is seen. The
    // further 1e-9 is above it.
    polygon.adjusted_nodes[1].x += 3e-11;
    polygon.adjusted_nodes[2].y -= 3e-11;
    EXPECT_FALSE(model.polygonChanged(polygon)) << "adjusted nodes within 1e-10";
    polygon.adjusted_nodes[2].y -= 1e-9;
    EXPECT_TRUE(model.polygonChanged(polygon));
    polygon = stored;
    // The same 3e-11 counts as a change here, since nodes are compared without a tolerance.
    polygon.nodes[1].x += 3e-11;
    EXPECT_TRUE(model.polygonChanged(polygon)) << "nodes exactly";
}

TEST(CommonModuleDataLinesTest, LineNameTakesPrefixOrSuffix)
{
    struct Case {
        int pos;
        const char* expected;
    };
    // Position 0 puts the text before the line's own name, 1 after it.
    for (const Case& c : {Case{0, "L1001"}, Case{1, "1001L"}}) {
        CommonModuleData model("");
        model.project.line_name.name = "L";
        model.project.line_name.pos = c.pos;
        PreplotLine line;
        line.name = "1001";
        EXPECT_EQ(model.lineName(line), c.expected);
    }
    PreplotLineVec lines(2);
    EXPECT_TRUE(Domain::isValidLineIndex(lines, 1));
    EXPECT_FALSE(Domain::isValidLineIndex(lines, 2));
    EXPECT_FALSE(Domain::isValidLineIndex(lines, -1));
}

TEST_F(ModelGeodesyTest, WorkingCopyLeavesTheSharedFilesAsTheyWere)
{
    {
        // Prepares the shared files and closes them again, so that the bytes taken next are the
        // final ones.
        CommonModuleData holder(dataFolder);
        holder.setProject(project);
        ASSERT_FALSE(holder.hasErrors()) << holder.errorsText();
    }
    const std::string db = project.databasePath();
    const std::string gpf = project.gpfPath();
    const std::string dbBytes = TestSupport::bytesOf(db);
    const std::string gpfBytes = TestSupport::bytesOf(gpf);

    // A reader with other, unsaved bin grid parameters.
    MarvolenProject unsaved = project;
    unsaved.bin_grid.bin_len = 25.0;
    unsaved.geometry.line_direction = 75.0;
    CommonModuleData model(dataFolder);
    // Assigned directly instead of through setProject, which would prepare the shared files with
    // the unsaved values.
    model.project = unsaved;
    // From here on the model's paths lead to copies. databasePath(true) still gives the project's
    // own file.
    ASSERT_TRUE(model.useWorkingCopy()) << model.errorsText();
    EXPECT_TRUE(model.usesWorkingCopy());
    EXPECT_NE(model.databasePath(), db);
    EXPECT_EQ(model.databasePath(true), db);
    EXPECT_EQ(model.polygonRepository->databasePath(), model.databasePath());
    // Prepares the copies with the unsaved parameters; the bearing of 75 shows that the new bin
    // grid was stored in them.
    model.prepareVersion(true, true, true, gpf);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    EXPECT_DOUBLE_EQ(model.storedBinGridDefinition().bearingJ, 75.0);
    // Polygons, bookmarks and points of interest are each written once, so that every one of these
    // ways to the database is shown to lead to the copy.
    model.surveyPolygon.nodes[0].x += 5.0;
    model.storePolygons();
    Domain::PlotBookmark mark;
    mark.name = "mine";
    model.savePlotBookmarks({mark});
    ASSERT_TRUE(model.addPointOfInterest(505000.0, 6005000.0, 100.0));
    EXPECT_EQ(model.loadPlotBookmarks().size(), 1u);

    EXPECT_TRUE(TestSupport::bytesOf(db) == dbBytes);
    EXPECT_TRUE(TestSupport::bytesOf(gpf) == gpfBytes);

    // A job sharing the copies keeps them until it lets go too.
    CommonModuleData job(dataFolder);
    job.project = unsaved;
    // The job uses the same copies and not a second set, so it sees the point of interest that the
    // model added.
    job.shareWorkingCopy(model);
    // Kept as a string before the model lets go of the working copy, as the folder is looked for
    // afterwards.
    const std::string copyFolder = model.workingCopy->folder();
    // The model goes back to the shared files at once, but the folder stays while the job still
    // holds the copies. It goes with the last holder.
    model.dropWorkingCopy();
    EXPECT_FALSE(model.usesWorkingCopy());
    EXPECT_EQ(model.polygonRepository->databasePath(), db);
    EXPECT_TRUE(std::filesystem::exists(copyFolder));
    job.loadPointsOfInterest();
    EXPECT_EQ(job.pointsOfInterest.size(), 1u);
    job.dropWorkingCopy();
    EXPECT_FALSE(std::filesystem::exists(copyFolder));
    // Reads the shared database again, where neither the point nor the bookmark was written.
    model.loadPointsOfInterest();
    EXPECT_TRUE(model.pointsOfInterest.empty());
    EXPECT_TRUE(model.loadPlotBookmarks().empty());
}

TEST_F(ModelGeodesyTest, GeographicFilesAndCoastlinesUseTheProjectGeodesy)
{
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();

    // Corners as cs2cs EPSG:32631 EPSG:4326 gives them.
    const std::string path = folder.file("geo.csv", "54.148104103870,3.000000000000\n"
                                                    "54.237882725978,3.153432511039\n"
                                                    "54.148104103870,3.153432511039\n");
    Domain::ExdatParms parms = project.geometry.polyfile_parms;
    parms.DataFilePath = path;
    parms.Format = "Dd";
    // The reader works on the model's geodesy through a plain pointer, so the model must outlive
    // it.
    Domain::CoordsFiles reader(model.epsgModuleData.get());
    PolyNodeVec nodes;
    ASSERT_TRUE(reader.readPolygonFile(parms, nodes)) << reader.errorsText();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_NEAR(nodes[0].x, 500000.0, 0.001);
    EXPECT_NEAR(nodes[0].y, 6000000.0, 0.001);
    EXPECT_NEAR(nodes[1].x, 510000.0, 0.001);
    EXPECT_NEAR(nodes[1].y, 6010000.0, 0.001);
    double I = 0.0;
    double J = 0.0;
    // Nodes read from a file already carry their bins, equal to what the model gives with 4 as the
    // last argument.
    ASSERT_TRUE(model.gridToBinGrid(nodes[1].x, nodes[1].y, I, J, 4));
    EXPECT_EQ(nodes[1].i, I);
    EXPECT_EQ(nodes[1].j, J);

    App::Coastlines::parms_struct options;
    std::string error;
    // Fills in the folder, the projection and the limits that a coastline plot needs; error is
    // only set for the message.
    ASSERT_TRUE(model.transformCoastlinesToSurveyCRS(options, error)) << error;
    EXPECT_EQ(options.databaseFolder, dataFolder);
    EXPECT_NE(options.projection, nullptr);
    // The survey and its rotated bin node grid, widened by 5 degrees.
    EXPECT_LE(options.extent.Emin, 3.0 - 5.0);
    EXPECT_GT(options.extent.Emin, 3.0 - 5.5);
    EXPECT_GE(options.extent.Nmax, 54.2379 + 5.0);
    EXPECT_LT(options.extent.Nmax, 54.2379 + 5.5);
    // Mode 1 takes the limits entered by hand, here longitudes 1 to 2 and latitudes 50 to 51, in
    // place of the computed ones.
    model.project.map.coastline_limits_mode = 1;
    model.project.map.coastline_limits = App::MapExtent(1.0, 2.0, 50.0, 51.0);
    EXPECT_TRUE(model.transformCoastlines(options));
    EXPECT_EQ(options.extent.Emax, 2.0);

    // Background graphics in WGS 84 degrees into the survey's WGS 84 / UTM
    // zone 31N (cs2cs EPSG:4326 EPSG:32631).
    std::unique_ptr<App::GraphicsFileCoordConverter> converter = model.createGraphicsConverter();
    ASSERT_NE(converter, nullptr);
    // The summary is filled in by hand, as a reader would do from a file, and must be complete
    // before prepare() is called.
    converter->summary.geographicRead = true;
    converter->summary.baseCrs.name = "GCS_WGS_1984";
    converter->summary.datum.name = "D_WGS_1984";
    converter->summary.spheroid.ellipsoid.name = "WGS_1984";
    converter->summary.spheroid.semiMajorAxis = 6378137.0;
    converter->summary.spheroid.inverseFlattening = 298.257223563;
    converter->summary.primeMeridian.primeMeridian.name = "Greenwich";
    // The file's angles are in degrees; the factor turns them into radians.
    converter->angularUnitFactor = DEG_TO_RAD;
    converter->prepare();
    ASSERT_TRUE(converter->ready) << converter->notReadyReason();
    // Here x is the longitude and y the latitude, the reverse of the text file above. Both are
    // converted in place.
    double x = 2.5;
    double y = 54.25;
    ASSERT_TRUE(converter->convertPoint(x, y));
    EXPECT_NEAR(x, 467422.0488, 1e-3);
    EXPECT_NEAR(y, 6011452.7287, 1e-3);
}

TEST_F(ModelGeodesyTest, ManualExtentMethodAndGridDistances)
{
    struct Case {
        int originLocation;
        int method;
        int distanceMode;
        double extIMax;
        int storedMethod;
    };
    // The same i_max of 1000.5 is expected to end at 1001 with origin location 0 and at 1001.5
    // with 1. Methods 0 and 1 are stored as the EPSG methods 9666 and 1049.
    const Case cases[] = {{0, 0, 1, 1001.0, 9666}, {1, 1, 0, 1001.5, 1049}};
    for (const Case& c : cases) {
        project.bin_grid.extent_mode = 1;
        project.bin_grid.i_max = 1000.5;
        project.bin_grid.j_max = 20.0;
        project.bin_grid.origin_location = c.originLocation;
        project.bin_grid.method = c.method;
        project.shot_points.distance_mode = c.distanceMode;
        CommonModuleData model(dataFolder);
        // Both cases use the same gpf, so the second must replace the bin grid of the first, whose
        // method is another.
        model.setProject(project);
        ASSERT_FALSE(model.hasErrors()) << model.errorsText();
        EXPECT_EQ(model.surveyExtents.ext_i_max, c.extIMax);
        const std::string gpf = project.gpfPath();
        EXPECT_EQ(scalar(gpf, "select coord_op_method_code from epsg_coordoperation where coord_op_name = 'bin grid "
                              "transformation'"),
                  c.storedMethod);
        // One CRS, also after the second case: the old one does not stay beside the new.
        EXPECT_EQ(scalar(gpf, "select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = 'bin "
                              "grid CRS' and coord_sys_code = 1051"),
                  1);
        // With grid distances the factor is exactly 1. With the other mode it comes from the
        // projection, which is not 1 at this place.
        if (c.distanceMode == 1)
            EXPECT_EQ(model.storedBinGridDefinition().scaleFactor, 1.0);
        else
            EXPECT_NE(model.storedBinGridDefinition().scaleFactor, 1.0);
    }
}

TEST_F(ModelGeodesyTest, AFootGridHasTheExtentsOfTheSameNumbersInMetres)
{
    // The same perimeter numbers on a grid in metres and one in US survey
    // feet: the bin numbers of the corners carry the noise of the unit's
    // conversion (180.00000000003), which must not round up to another bin.
    {
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        Importer importer(reference.get(), gpf.get());
        ASSERT_EQ(importer.importEntity(2278, EntityType::CRS), 2278);
    }
    // With lines due north the sides of the rectangle run along the axes, so each corner lies
    // right on a bin number and the smallest noise matters.
    project.geometry.line_direction = 0.0;
    // The exclusion file holds coordinates of the metre grid and would lie far from the other one.
    project.geometry.excl_polyfile_parms.clear();
    project.shot_points.distance_mode = 1;  // grid distances: no scale factor of the place
    struct Grid {
        int crs;
        double e0;
        double n0;
    };
    std::vector<Domain::SurveyExtents> extents;
    // The origins differ but the sides are 4500 by 8000 units in both, so the bin numbers must
    // come out equal.
    for (const Grid& g : {Grid{32631, 500000, 6000000}, Grid{2278, 3190000, 13273000}}) {
        project.geodetic.selected_crs_code = g.crs;
        const auto corner = [&](double de, double dn) {
            return Utils::formatFixed(g.e0 + de, 2) + "," + Utils::formatFixed(g.n0 + dn, 2) + "\n";
        };
        // The CRS code in the name gives each grid a file of its own.
        project.geometry.polyfile_parms.DataFilePath =
            folder.file("perimeter" + std::to_string(g.crs) + ".csv",
                        corner(0, 0) + corner(4500, 0) + corner(4500, 8000) + corner(0, 8000));
        CommonModuleData model(dataFolder);
        model.setProject(project);
        ASSERT_FALSE(model.hasErrors()) << g.crs << ": " << model.errorsText();
        extents.push_back(model.surveyExtents);
    }
    const Domain::SurveyExtents& m = extents[0];
    const Domain::SurveyExtents& ft = extents[1];
    // Compared exactly: a single corner rounded up would add a whole bin to one of the limits.
    for (const auto& [name, a, b] : {std::tuple{"i_max", m.i_max, ft.i_max}, std::tuple{"j_max", m.j_max, ft.j_max},
                                     std::tuple{"i_min", m.i_min, ft.i_min}, std::tuple{"j_min", m.j_min, ft.j_min},
                                     std::tuple{"ext_i_max", m.ext_i_max, ft.ext_i_max},
                                     std::tuple{"ext_j_max", m.ext_j_max, ft.ext_j_max}})
        EXPECT_EQ(a, b) << name;
}

TEST(CommonModuleDataLifecycleTest, ClearAndResetKeepWhatTheyShould)
{
    CommonModuleData model("");
    EXPECT_EQ(model.epsgModuleData, nullptr);
    EXPECT_EQ(model.lineRepository->databasePath(), "");
    // Fills one member of each group with something that is not its default, to tell what
    // clearModel empties from what it keeps.
    model.surveyPolygon.addNode(1.0, 2.0);
    model.exclusionPolygons.resize(2);
    model.sailLines.resize(1);
    model.forwardSailLines.resize(3);
    model.cmpDefs.push_back({1, 1, 12.5});
    model.sailLineGridLength = 99.0;
    model.pointsOfInterest.resize(1);
    model.polySegments.resize(1);
    model.surveyExtents.ext_i_max = 10.0;
    model.setLinesChanged();
    model.obnData->workingNodes.resize(4);

    // Drops what belongs to the loaded polygons and sail lines, along with the extents and the
    // flag for changed lines. CMP lines, forward sail lines, totals, points of interest and OBN
    // nodes stay.
    model.clearModel();
    EXPECT_TRUE(model.surveyPolygon.isEmpty());
    EXPECT_TRUE(model.exclusionPolygons.empty());
    EXPECT_TRUE(model.sailLines.empty());
    EXPECT_TRUE(model.polySegments.empty());
    EXPECT_EQ(model.surveyExtents.ext_i_max, 0.0);
    EXPECT_FALSE(model.linesChanged());
    EXPECT_EQ(model.forwardSailLines.size(), 3u);
    EXPECT_EQ(model.cmpDefs.size(), 1u);
    EXPECT_EQ(model.sailLineGridLength, 99.0);
    EXPECT_EQ(model.pointsOfInterest.size(), 1u);
    EXPECT_EQ(model.obnData->numWorkingNodes(), 4);

    // Goes further than clearModel: the OBN nodes go as well.
    model.resetModel();
    EXPECT_EQ(model.obnData->numWorkingNodes(), 0);
    EXPECT_FALSE(model.busy);
}

TEST_F(ModelGeodesyTest, UnusableProjectFilesAreToldAndLeftAsTheyAre)
{
    {
        // Makes intact files whose bytes serve as the starting point of each case.
        CommonModuleData model(dataFolder);
        model.setProject(project);
        ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    }
    const std::string db = project.databasePath();
    const std::string gpf = project.gpfPath();
    const std::string dbBytes = TestSupport::bytesOf(db);
    const std::string gpfBytes = TestSupport::bytesOf(gpf);
    const auto restore = [&] {
        // remove_all, because one case leaves a folder where the database should be, and a file
        // cannot be written over it.
        std::filesystem::remove_all(db);
        std::ofstream(db, std::ios::binary) << dbBytes;
        std::ofstream(gpf, std::ios::binary | std::ios::trunc) << gpfBytes;
    };
    const auto overwrite = [](const std::string& path, std::size_t offset, std::size_t count) {
        // Opened for reading and writing without truncation, so the bytes are replaced in place
        // and the file keeps its length.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f << std::string(count, 'Z');
    };
    struct Case {
        std::string name;
        std::function<void()> damage;
        std::string message;
    };
    // An SQLite file begins with a header of 100 bytes, which two cases destroy. The damaged page
    // starts at 6 x 4096 = 24576, so the header is intact and the fault shows only when the
    // content is read. Most messages end in the database's own wording, so just their beginning is
    // given.
    const std::vector<Case> cases = {
        {"database is a folder",
         [&] {
             std::filesystem::remove(db);
             std::filesystem::create_directories(db);
         },
         "The project database \"" + db + "\" cannot be opened: "},
        {"database header destroyed", [&] { overwrite(db, 0, 100); },
         "The project database \"" + db + "\" cannot be opened: "},
        {"EPSG file with a damaged page", [&] { overwrite(gpf, 6 * 4096, 4096); },
         "The project's EPSG file \"" + gpf + "\" is damaged or unreadable: "},
        {"EPSG file header destroyed", [&] { overwrite(gpf, 0, 100); },
         "The project's EPSG file \"" + gpf + "\" is damaged or unreadable: "},
        {"EPSG file emptied", [&] { std::ofstream(gpf, std::ios::binary | std::ios::trunc).flush(); },
         "The project's EPSG file \"" + gpf + "\" is damaged or unreadable: the file is empty, so the CRS " +
             std::to_string(project.geodetic.selected_crs_code) + " that the project uses is not in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        c.damage();
        // The folder case has no bytes to compare and is represented by an empty text, here and
        // after the preparation.
        const std::string dbBefore = std::filesystem::is_regular_file(db) ? TestSupport::bytesOf(db) : "";
        const std::string gpfBefore = TestSupport::bytesOf(gpf);
        CommonModuleData model(dataFolder);
        model.setProject(project);
        ASSERT_EQ(model.errorsText().rfind(c.message, 0), 0u) << model.errorsText();
        // The message about the file must stand alone: a further complaint about the CRS would
        // send the user to the wrong cause.
        EXPECT_EQ(model.errorsText().find("Error in geodetic paramters"), std::string::npos) << model.errorsText();
        EXPECT_EQ(model.epsgModuleData, nullptr);
        EXPECT_TRUE(model.surveyPolygon.nodes.empty());
        // The plot's reads find nothing instead of throwing.
        model.loadPreplotLines(true);
        model.loadPointsOfInterest();
        EXPECT_TRUE(model.loadPlotBookmarks().empty());
        model.polygonRepository->existsByType(1, POLYGON_TYPE_SURVEY);
        EXPECT_TRUE((std::filesystem::is_regular_file(db) ? TestSupport::bytesOf(db) : "") == dbBefore);
        EXPECT_TRUE(TestSupport::bytesOf(gpf) == gpfBefore);
    }
}

// An exclusion file of another path replaces the polygon of the old one,
// in the project file as in the setup's list; one the list holds stays.
TEST_F(ModelGeodesyTest, AnExclusionFileOfANewPathReplacesTheOldOnesPolygon)
{
    // Reads the paths from the file each time, sorted so that the result does not depend on the
    // order of storing.
    const auto stored = [&] {
        std::vector<std::string> paths;
        DB::SQLite db(project.databasePath(), DB::SQLite::ReadOnly);
        auto row = db.query("select file_path from preplot_polygon where type = 3 order by file_path");
        if (row)
            do {
                paths.push_back(row->columnText(0));
            } while (row->next());
        return paths;
    };
    // A reference into the project's list, so assigning to it below changes the path that the next
    // preparation uses.
    std::string& path = project.geometry.excl_polyfile_parms[0].DataFilePath;
    const std::string bytes = TestSupport::bytesOf(path);
    ASSERT_EQ(prepared(), "");
    EXPECT_EQ(stored(), std::vector<std::string>{path});
    // Twice in a row, so that a polygon left over from the change before the last would also be
    // noticed.
    for (const char* name : {"platform2.csv", "platform3.csv"}) {
        path = folder.file(name, bytes);
        ASSERT_EQ(prepared(), "");
        EXPECT_EQ(stored(), std::vector<std::string>{path});
    }

    // Two files listed, the second added: both stay; its path changed in
    // the setup's list, the new one takes its place.
    const std::string first = path;
    PreplotPolygonParms second = project.geometry.excl_polyfile_parms[0];
    second.DataFilePath = folder.file("rig.csv", "506000,6006000\n507000,6006000\n507000,6007000\n");
    project.geometry.excl_polyfile_parms.push_back(second);
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    EXPECT_EQ(stored(), (std::vector<std::string>{first, second.DataFilePath}));
    const std::string moved = folder.file("rig_moved.csv", TestSupport::bytesOf(second.DataFilePath));
    // Only the model's list is changed, then the one file is read. That call by itself must store
    // the new polygon and remove the one whose path is no longer listed.
    model.project.geometry.excl_polyfile_parms[1].DataFilePath = moved;
    model.readExclusionPolygonFile(moved);
    EXPECT_EQ(stored(), (std::vector<std::string>{first, moved}));
}

// A project file that another program holds, that may not be written or
// that is a link out of the project's folder is said so, and left as it is:
// neither "damaged" nor a page of SQL.
TEST_F(ModelGeodesyTest, ProjectFilesInUseReadOnlyOrLinkedAwayAreSaidSo)
{
    ASSERT_EQ(prepared(), "");
    const std::string db = project.databasePath();
    const std::string gpf = project.gpfPath();
    // The waiting time is a setting of the whole process, so the old value is kept and put back
    // for the tests that follow.
    const int waited = DB::busyWaitMilliseconds();
    DB::setBusyWaitMilliseconds(300);
    // The lock is held by another connection of this same process, so the message must name the
    // process's own number.
    const std::string us = "process " + std::to_string(::getpid());

    for (const std::string& path : {gpf, db}) {
        SCOPED_TRACE(path);
        DB::SQLite holder(path, DB::SQLite::ReadWrite);
        // An exclusive transaction keeps other connections from writing, so the preparation has to
        // give up after the 300 ms.
        holder.executeStatement("BEGIN EXCLUSIVE");
        const std::string said = prepared();
        // Released before the checks, so the lock is gone whatever they find.
        holder.executeStatement("ROLLBACK");
        if (path == gpf) {
            EXPECT_EQ(said.rfind("The project's EPSG file \"" + path + "\" cannot be opened: it is in use by " + us + " (",
                                 0),
                      0u)
                << said;
        } else {
            // Waited for as long as the busy timeout, then refused with the database's own error.
            EXPECT_EQ(said.rfind("The project database \"" + path + "\" cannot be opened: ", 0), 0u) << said;
            EXPECT_NE(said.find("database is locked"), std::string::npos) << said;
        }
        EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
    }
    DB::setBusyWaitMilliseconds(waited);

    {
        const std::string gpfBytes = TestSupport::bytesOf(gpf);
        TestSupport::ReadOnlyFile readOnly(gpf);
        // The guard may be unable to make the file read-only for this user; the message is then
        // not checked, but the bytes still are.
        if (readOnly.active()) {
            EXPECT_EQ(prepared(), "The project's EPSG file \"" + gpf +
                                      "\" cannot be written: it is read-only. The project's geodesy is stored in it "
                                      "whenever a version is prepared.\n");
        }
        EXPECT_TRUE(TestSupport::bytesOf(gpf) == gpfBytes);
    }

    // Links out of the project's folder, to another user's files.
    TempFolder elsewhere;
    for (const auto& [path, what] : {std::pair{gpf, "EPSG file"}, std::pair{db, "database"}}) {
        SCOPED_TRACE(path);
        // The file is moved away under its own name and a link put in its place, so what the link
        // leads to is a valid project file.
        const std::string victim = elsewhere.path(std::filesystem::path(path).filename().string());
        std::filesystem::rename(path, victim);
        std::filesystem::create_symlink(victim, path);
        const std::string bytes = TestSupport::bytesOf(victim);
        EXPECT_EQ(prepared(), std::string("The project's ") + what + " \"" + path + "\" is a link to \"" + victim +
                                  "\", outside the project's folder: it is not opened, so that nothing is written "
                                  "through the link.\n");
        // Compared through the real path, since a write through the link would change this file.
        EXPECT_TRUE(TestSupport::bytesOf(victim) == bytes);
        // Removes the link and not its target, after which the file can go back to its place.
        std::filesystem::remove(path);
        std::filesystem::rename(victim, path);
    }
    // With the files back in place the project must prepare as before.
    EXPECT_EQ(prepared(), "");
}

// The stored bin-grid transformations with their parameter values, one line
// per value, read through a connection of its own.
std::string storedBinGrids(const std::string& gpf)
{
    // Sorted by operation and parameter, so two texts are equal exactly when the listed columns
    // are. The operation's code comes first on each line, where a caller can cut it off at the
    // first bar.
    std::string text;
    DB::SQLite db(gpf, DB::SQLite::ReadOnly);
    auto row = db.query("select o.coord_op_code, o.source_crs_code, o.target_crs_code, v.parameter_code, "
                        "v.parameter_value, v.uom_code from epsg_coordoperation o join epsg_coordoperationparamvalue "
                        "v on v.coord_op_code = o.coord_op_code where o.coord_op_name = 'bin grid transformation' "
                        "order by o.coord_op_code, v.parameter_code");
    if (row)
        do {
            for (int c = 0; c < 6; ++c)
                text += row->columnText(c) + (c < 5 ? "|" : "\n");
        } while (row->next());
    return text;
}

// A preparation that is refused writes nothing: neither the bin grid of the
// changed parameters into the EPSG file nor the polygons it read into the
// project database, not a byte of either (every open rewrote the built-in
// parameter usages and the database's version, and the bin grid was
// stored before the exclusion file was found missing).
TEST_F(ModelGeodesyTest, RefusedPreparationLeavesBothFilesAsTheyWere)
{
    const std::string db = project.databasePath();
    const std::string gpf = project.gpfPath();
    MarvolenProject refused = project;
    // Two changes at once: a new line direction, which calls for a new bin grid, and an exclusion
    // file that does not exist, which must stop the preparation.
    refused.geometry.line_direction = 35.0;
    refused.geometry.excl_polyfile_parms[0].DataFilePath = folder.path("gone.csv");
    // An ASSERT inside a lambda leaves only the lambda, so the checks after each call still run.
    const auto expectRefused = [&](CommonModuleData& model) {
        model.setProject(refused);
        ASSERT_TRUE(model.hasErrors());
        EXPECT_NE(model.errorsText().find("gone.csv"), std::string::npos) << model.errorsText();
    };

    {
        // A new project database: the survey polygon read from its file
        // is not stored.
        CommonModuleData model(dataFolder);
        const std::string gpfBefore = TestSupport::bytesOf(gpf);
        expectRefused(model);
        EXPECT_EQ(TestSupport::bytesOf(gpf), gpfBefore);
        // The database itself is made, as the geodesy is in order, but the polygon that was read
        // before the failure is not in it.
        EXPECT_EQ(scalar(db, "select count(*) from preplot_polygon"), 0);
    }
    // Now the unchanged project is prepared, so that both files hold a complete version to compare
    // with.
    ASSERT_EQ(prepared(), "");
    const std::string dbBefore = TestSupport::bytesOf(db);
    const std::string gpfBefore = TestSupport::bytesOf(gpf);
    {
        CommonModuleData model(dataFolder);
        expectRefused(model);
        // The model itself shows the new grid; only the files keep the old.
        EXPECT_DOUBLE_EQ(model.jAxisAzimuth(), 35.0);
    }
    EXPECT_TRUE(TestSupport::bytesOf(db) == dbBefore);
    EXPECT_TRUE(TestSupport::bytesOf(gpf) == gpfBefore);

    // Preparing the unchanged project again writes nothing either; the
    // changed one, accepted, is kept.
    ASSERT_EQ(prepared(), "");
    EXPECT_TRUE(TestSupport::bytesOf(db) == dbBefore);
    // With the original exclusion list the new direction is accepted, which shows that the file
    // list was what stopped it.
    refused.geometry.excl_polyfile_parms = project.geometry.excl_polyfile_parms;
    {
        CommonModuleData model(dataFolder);
        model.setProject(refused);
        ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    }
    EXPECT_NE(storedBinGrids(gpf), "");
    // A new model finds the bearing of 35 in the stored definition after preparing the same
    // project.
    CommonModuleData reopened(dataFolder);
    reopened.setProject(refused);
    EXPECT_DOUBLE_EQ(reopened.storedBinGridDefinition().bearingJ, 35.0);
}

// A preparation stores the bin grid once, with its final values: not the
// first guess (the polygon's centre, or 0/0 before the polygon is read) nor
// the origin before the scale factor, each in a transaction of its own.
TEST_F(ModelGeodesyTest, BinGridIsStoredOnceWithItsFinalValues)
{
    // The first preparation creates the tables' content before the trigger is added, so only the
    // second one is logged.
    ASSERT_EQ(prepared(), "");
    {
        DB::SQLite file(project.gpfPath(), DB::SQLite::ReadWrite);
        // The trigger notes each origin easting inserted, parameter 8735, so a provisional value
        // that is overwritten later still leaves a row.
        file.executeScript("create table origin_log (value real);"
                           "create trigger log_origin after insert on epsg_coordoperationparamvalue "
                           "when new.parameter_code = 8735 begin "
                           "insert into origin_log values (new.parameter_value); end;");
    }
    // A change is needed, since an unchanged project writes nothing and the log would stay empty.
    project.geometry.line_direction = 35.0;
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    ASSERT_EQ(scalar(project.gpfPath(), "select count(*) from origin_log"), 1);
    DB::SQLite file(project.gpfPath(), DB::SQLite::ReadOnly);
    auto row = file.query("select value from origin_log");
    ASSERT_TRUE(row);
    // The single value logged must be the final one, the same in the stored definition and in the
    // project's own parameters.
    EXPECT_DOUBLE_EQ(row->columnDouble(0), model.storedBinGridDefinition().originEasting);
    EXPECT_DOUBLE_EQ(row->columnDouble(0), model.project.bin_grid.origin_E);
}

// A failure part-way through the bin grid's set-up (as a crash would leave
// it) keeps the old bin grid whole: its store is one step with the rest of
// the preparation, and the old entities go only when the new ones are made.
TEST_F(ModelGeodesyTest, FailureBetweenTheStepsLeavesTheOldBinGridWhole)
{
    {
        // The second case moves the project to this CRS. Without it in the gpf the preparation
        // would stop earlier, before the trigger is reached.
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        ASSERT_EQ(Importer(reference.get(), gpf.get()).importEntity(32632, EntityType::CRS), 32632);
    }
    struct Case {
        const char* label;
        // Fails the write of the last step's value, the scale factor
        // (1 before it), or the making of any new transformation.
        const char* trigger;
        std::function<void(MarvolenProject&)> change;
        const char* error;  // "" for none told
    };
    // raise(abort) undoes the statement that fired it but leaves an open transaction open, so it
    // is up to the store to roll back what came before. The first trigger lets the value 1 pass
    // and fails only on the real scale factor.
    const Case cases[] = {
        {"the store of the scale factor fails",
         "create trigger injected before insert on epsg_coordoperationparamvalue "
         "when new.parameter_code = 8737 and new.parameter_value <> 1.0 "
         "begin select raise(abort, 'injected failure'); end;",
         [](MarvolenProject& p) { p.geometry.line_direction = 35.0; }, "The bin grid could not be stored"},
        {"the new transformation cannot be made",
         "create trigger injected before insert on epsg_coordoperation "
         "when new.coord_op_name = 'bin grid transformation' begin select raise(abort, 'injected failure'); end;",
         [](MarvolenProject& p) { p.geodetic.selected_crs_code = 32632; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MarvolenProject changed = project;
        // Prepares the original project, so each case starts from a whole bin grid in the file.
        ASSERT_EQ(prepared(), "");
        const std::string before = storedBinGrids(project.gpfPath());
        ASSERT_NE(before, "");
        {
            DB::SQLite file(project.gpfPath(), DB::SQLite::ReadWrite);
            file.executeScript(c.trigger);
        }
        c.change(changed);
        {
            CommonModuleData model(dataFolder);
            model.setProject(changed);
            if (*c.error != '\0') {
                EXPECT_NE(model.errorsText().find(c.error), std::string::npos) << model.errorsText();
            }
            // An open transaction would keep the file locked and lose the work of later stores.
            EXPECT_TRUE(model.workingEpsgDb == nullptr || model.workingEpsgDb->connection().transactionDepth() == 0);
        }
        if (*c.error != '\0') {
            EXPECT_EQ(storedBinGrids(project.gpfPath()), before);
        } else {
            // The old transformation and its CRS are still there.
            EXPECT_EQ(storedBinGrids(project.gpfPath()).substr(0, before.find('|')), before.substr(0, before.find('|')));
            EXPECT_EQ(scalar(project.gpfPath(), "select count(*) from epsg_coordinatereferencesystem where "
                                                "coord_ref_sys_name = 'bin grid CRS'"),
                      1);
        }
        DB::SQLite file(project.gpfPath(), DB::SQLite::ReadWrite);
        // Without this the trigger would also break the preparation at the start of the next case.
        file.executeStatement("drop trigger injected");
    }
}

// Notes each notification in the order it arrives. The closing of the database is left out, as it
// says nothing about a store.
class HeardChanges : public EPSG_DB_Observer {
public:
    void entitiesChanged(EntityType type) override { heard.push_back(entityTypeShortName(type)); }
    void databaseChanged() override { heard.push_back("databaseChanged"); }
    void databaseClosed() override {}

    std::vector<std::string> heard;
};

// A store that throws half-way leaves no transaction open behind it: the
// next store is committed and told, and the model is not left busy.
TEST_F(ModelGeodesyTest, FailedBinGridStoreLeavesNoTransactionOpen)
{
    CommonModuleData model(dataFolder);
    model.setProject(project);
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    EPSG_DB& gpf = *model.workingEpsgDb;
    HeardChanges observer;
    // The database is given a plain pointer. The observer is declared after the model and is
    // destroyed before it, so it must be removed at the end of the test.
    gpf.addObserver(&observer);

    Domain::BinGridDefinition def = model.binGridDefinition();
    // A moved origin makes the definition differ from the stored one, so there is something to
    // write.
    def.originEasting += 100.0;
    // Renaming a table that the store needs makes it throw with part of its work done, without
    // damaging the file.
    gpf.connection().executeStatement("alter table epsg_coordoperationpath rename to path_moved");
    EXPECT_ANY_THROW(model.saveBinGridEntities(def));
    // The exception must not skip the clean-up: neither the busy flag nor a transaction may be
    // left behind.
    EXPECT_FALSE(model.busy);
    EXPECT_EQ(gpf.connection().transactionDepth(), 0);
    gpf.connection().executeStatement("alter table path_moved rename to epsg_coordoperationpath");

    // Forgets what was heard during the failed store and the renaming, so that what is heard next
    // comes from the store that works.
    observer.heard.clear();
    def.originEasting += 100.0;
    model.saveBinGridEntities(def);
    EXPECT_EQ(gpf.connection().transactionDepth(), 0);
    EXPECT_FALSE(model.busy);
    EXPECT_FALSE(observer.heard.empty());
    // Committed: another connection reads the new origin.
    DB::SQLite other(project.gpfPath(), DB::SQLite::ReadOnly);
    // to_string writes six decimals, so the value is compared within 0.001 and not for equality.
    // One match means that the new origin is stored once.
    EXPECT_EQ(other.executeScalar("select count(*) from epsg_coordoperationparamvalue v join epsg_coordoperation o "
                                  "on o.coord_op_code = v.coord_op_code where o.coord_op_name = "
                                  "'bin grid transformation' and abs(v.parameter_value - " +
                                  std::to_string(def.originEasting) + ") < 0.001"),
              1);
    gpf.removeObserver(&observer);
}

}  // namespace
