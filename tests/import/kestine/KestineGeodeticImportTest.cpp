/*
 * Imports small .ppf projects into a scratch workspace and checks how CRS and coordinate operation
 * codes travel with them. In each test importProject() reads the .ppf and, where there is one, the
 * .gpf beside it, and writes to the target project. The tests then query the target's own .gpf
 * through rows(), load stored versions with storedVersion(), or look at the importer's warnings.
 * Source files are compared byte for byte or by folder listing where the test is about leaving
 * them alone.
 */
#include "import/kestine/KestineProjectImporter.h"

#include "epsgdb/EPSG_DB.h"
#include "KestineTestSupport.h"

#include <gtest/gtest.h>

namespace KestineGeodeticTest {

using Domain::EPSG::EPSG_DB;
using KestineTest::storedVersion;
using KestineTest::Workspace;

// Both queries below select their columns in this order, because rows() reads them by position 0
// to 3.
struct Row {
    int code;
    std::string name;
    int a;  // base CRS, or source CRS of an operation
    int b;  // target CRS of an operation
};

std::vector<Row> rows(const std::string& path, const std::string& sql)
{
    // The third argument is true here, where the file is only queried, and false in the tests that
    // build or change a database.
    std::unique_ptr<EPSG_DB> db = EPSG_DB::openWorkingDB(path, "", true);
    std::vector<Row> found;
    // Positioned on the first row, null without one.
    for (auto result = db->connection().query(sql); result; result = result->next() ? std::move(result) : nullptr)
        found.push_back({result->columnInt(0), result->columnText(1), result->columnInt(2), result->columnInt(3)});
    return found;
}

std::vector<Row> userCRSs(const std::string& path)
{
    // Codes from 33000 up count as user rows, so 4326 would not be listed. The null keeps the
    // column count at four, and the ordering lets the tests address rows by index.
    return rows(path, "select coord_ref_sys_code, coord_ref_sys_name, base_crs_code, null "
                      "from epsg_coordinatereferencesystem where coord_ref_sys_code > 32999 order by 1");
}

std::vector<Row> userOperations(const std::string& path)
{
    // Uses the same code limit and column order as userCRSs(), with both ends of the operation
    // filled in.
    return rows(path, "select coord_op_code, coord_op_name, source_crs_code, target_crs_code "
                      "from epsg_coordoperation where coord_op_code > 32999 order by 1");
}

// The source operation 35000 arrives as 35001, and the versions and the copied rows that refer to
// it or to the CRSs must use the new codes.
TEST(KestineGeodeticImport, UserCodesAreRecodedOnceAndEveryVersionFollows)
{
    Workspace ws;
    const std::string ppf = ws.copy("geodetic.ppf", "survey.ppf");
    ws.copy("comments.ccf", "survey.ccf");
    const std::string gpf = ws.folder.path("kestine/survey.gpf");
    KestineTest::buildEPSGFile(gpf, "kestine_gpf.sql");
    KestineTest::buildEPSGFile(ws.target.gpfPath(), "project_gpf.sql");
    // Taken before the import, so that the last three checks can show that it changed none of its
    // sources.
    const std::string before[] = {TestSupport::bytesOf(ppf), TestSupport::bytesOf(gpf),
                                  TestSupport::bytesOf(ws.folder.path("kestine/survey.ccf"))};

    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));
    EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();

    const std::vector<Row> crs = userCRSs(ws.target.gpfPath());
    // Two versions name the CRSs, yet each CRS is copied once: a second copy for version 2 would
    // raise the count above three. The assertion also guards the indexing below.
    ASSERT_EQ(crs.size(), 3u);
    EXPECT_EQ(crs[0].name, "Project bin grid");
    EXPECT_EQ(crs[1].code, 40001);
    EXPECT_EQ(crs[1].name, "Kestine ED50 / UTM 31N");
    // The base of the projected CRS is itself a copied row, so this link has to carry its new
    // code.
    EXPECT_EQ(crs[1].a, 40002);
    EXPECT_EQ(crs[2].code, 40002);
    EXPECT_EQ(crs[2].name, "Kestine ED50");
    const std::vector<Row> ops = userOperations(ws.target.gpfPath());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].name, "Project bin grid");
    EXPECT_EQ(ops[1].code, 35001);
    // Only the source end is a user CRS and follows the recoding; the target 4326 keeps its code.
    EXPECT_EQ(ops[1].a, 40002);
    EXPECT_EQ(ops[1].b, 4326);

    const MarvolenProject v1 = storedVersion(ws.target.project_file_path, 1);
    EXPECT_EQ(v1.geodetic.selected_crs_code, 40001);
    EXPECT_EQ(v1.geodetic.selected_op_code, 35001);
    // Version 2 names the same rows through other fields, so the codes given for version 1 must be
    // used again here.
    const MarvolenProject v2 = storedVersion(ws.target.project_file_path, 2);
    EXPECT_EQ(v2.geodetic.selected_crs_code, 40001);
    EXPECT_EQ(v2.geodetic.selected_crs_code_2, 40002);
    EXPECT_EQ(v2.geodetic.selected_op_wgs84_input_code, 35001);
    // The project object in memory has to agree with the last version stored on disk.
    EXPECT_EQ(ws.target.geodetic.selected_crs_code_2, 40002);

    EXPECT_EQ(TestSupport::bytesOf(ppf), before[0]);
    EXPECT_EQ(TestSupport::bytesOf(gpf), before[1]);
    EXPECT_EQ(TestSupport::bytesOf(ws.folder.path("kestine/survey.ccf")), before[2]);
}

TEST(KestineGeodeticImport, AnExistingParameterFileIsOnlyRead)
{
    // A .gpf without the rows a new EPSG file of this program gets: opening
    // it for writing would add them.
    Workspace ws;
    const std::string ppf = ws.write("survey.ppf", "[General]\nSelectedCRSCode=4326\n");
    const std::string gpf = ws.folder.path("kestine/survey.gpf");
    {
        // The inner scope closes the database before its bytes are taken, so this handle cannot
        // touch the file between the two readings.
        Domain::EPSG::installBuiltInRowsPopulator();
        std::unique_ptr<EPSG_DB> db = EPSG_DB::openWorkingDB(gpf, "", false, true);
        ASSERT_FALSE(db->hasError()) << db->errorText();
    }
    const std::string before = TestSupport::bytesOf(gpf);
    App::KestineProjectImporter importer;
    ASSERT_TRUE(importer.importProject(ppf, ws.target));
    EXPECT_EQ(TestSupport::bytesOf(gpf), before);
}

// Nothing is written into the folder the import reads from: a missing .gpf
// is not made. The project's own file is made; the codes stay as the file
// gives them, and a version that names one is told of the missing file.
TEST(KestineGeodeticImport, MissingParameterFileIsNotMadeAndIsTold)
{
    // The first project names user codes that cannot be looked up and expects a warning; the
    // second names no CRS, so nothing is lost and no warning is due.
    const std::pair<const char*, int> cases[] = {
        {"[General]\nSelectedCRSCode=40000\nSelectedOpCode=35000\n", 40000},
        {"[General]\nSelectedCRSCode=0\n", 0},
    };
    for (const auto& [ppfText, crsCode] : cases) {
        SCOPED_TRACE(ppfText);
        Workspace ws;
        const std::string ppf = ws.write("survey.ppf", ppfText);
        App::KestineProjectImporter importer;
        ASSERT_TRUE(importer.importProject(ppf, ws.target));
        std::vector<std::string> sourceFolder;
        for (const auto& entry : std::filesystem::directory_iterator(ws.folder.path("kestine")))
            sourceFolder.push_back(entry.path().filename().string());
        // A database made by opening the missing .gpf would appear here as a second entry.
        EXPECT_EQ(sourceFolder, std::vector<std::string>{"survey.ppf"});
        ASSERT_TRUE(std::filesystem::is_regular_file(ws.target.gpfPath()));
        EXPECT_TRUE(userCRSs(ws.target.gpfPath()).empty());
        EXPECT_TRUE(userOperations(ws.target.gpfPath()).empty());
        EXPECT_EQ(storedVersion(ws.target.project_file_path, 1).geodetic.selected_crs_code, crsCode);
        if (crsCode == 0) {
            EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
        } else {
            // The whole text is compared, so a second warning, for instance one for the operation
            // code, would fail as well.
            EXPECT_EQ(importer.messages().warningsText(),
                      "The geodetic parameter file \"" + ws.folder.path("kestine/survey.gpf") +
                          "\" was not found: the CRSs and coordinate operations the versions name are not imported. "
                          "Choose the project CRS again on the Geodetic tab.\n");
        }
    }
}

TEST(KestineGeodeticImport, DatabaseErrorReachesTheCallerWithTheVersionsStored)
{
    Workspace ws;
    const std::string ppf = ws.copy("geodetic.ppf", "survey.ppf");
    KestineTest::buildEPSGFile(ws.folder.path("kestine/survey.gpf"), "kestine_gpf.sql");
    KestineTest::buildEPSGFile(ws.target.gpfPath(), "project_gpf.sql");
    {
        // The target refuses transformations: the projected CRS, copied
        // first with its conversion, stays.
        std::unique_ptr<EPSG_DB> db = EPSG_DB::openWorkingDB(ws.target.gpfPath(), "", false);
        // (A copy stores an empty row first and fills it by an update.)
        db->connection().executeScript("create trigger refuse before update on epsg_coordoperation "
                                       "when new.coord_op_type = 'transformation' "
                                       "begin select raise(abort, 'transformations refused'); end;");
    }
    App::KestineProjectImporter importer;
    try {
        importer.importProject(ppf, ws.target);
        // Reached only if the import returns normally. It records a failure without leaving the
        // test, so the checks below still run.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Unable to copy Coordinate Operation 35000"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(importer.messages().hasWarnings()) << importer.messages().warningsText();
    const std::vector<Row> crs = userCRSs(ws.target.gpfPath());
    ASSERT_EQ(crs.size(), 3u);
    EXPECT_EQ(crs[1].name, "Kestine ED50 / UTM 31N");
    // The row left is the project's own. As a copy begins with an empty row, a count of one also
    // shows that this row did not stay behind.
    EXPECT_EQ(userOperations(ws.target.gpfPath()).size(), 1u);
    // Both versions are stored, the copied CRS under the code it received.
    EXPECT_EQ(storedVersion(ws.target.project_file_path, 1).geodetic.selected_crs_code, crs[1].code);
    // The operation never received a new code, so version 2 keeps the source's 35000.
    EXPECT_EQ(storedVersion(ws.target.project_file_path, 2).geodetic.selected_op_wgs84_input_code, 35000);
    EXPECT_EQ(ws.target.current_version, 2);
}

}  // namespace KestineGeodeticTest
