// The CRS manager's preview and import of geodetic parameter files through
// the installed mapping service, on a temporary user EPSG database.

#include "headermapping/GeoFileMappingService.h"

#include "db/SQLite.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/CRSManager.h"
#include "support/EPSGFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Domain::EPSG::CRSManager;
using Domain::EPSG::EPSG_DB;

using TestSupport::geoFileBytes;

// Each test starts with its own temporary folder and a freshly opened user database, so row counts
// and names from one test don't reach the next. The mapping service is different: it is installed
// for the whole process, so SetUp and TearDown must stay a pair.
class GeoFileImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Domain::GeoFileMappingService::install();
        Domain::EPSG::installBuiltInRowsPopulator();
        db = EPSG_DB::openUserDB(folder.path("user.db"), "", false);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a database
        // that failed to open.
        ASSERT_FALSE(db->hasError()) << db->errorText();
    }
    // Takes the service out again, so that a later test in the same process doesn't find it
    // installed by accident. A test may also remove it itself, since the next SetUp installs it
    // anew.
    void TearDown() override { Domain::EPSG::installGeoFileService(nullptr); }

    int scalar(const std::string& sql) { return db->connection().executeScalar(sql); }
    // Compares by number of rows only: an insert or delete in one of these five tables shows,
    // while a changed value in an existing row does not. Add a table here if imports start to
    // write to it.
    std::map<std::string, int> rowCounts()
    {
        std::map<std::string, int> counts;
        for (const char* table : {"epsg_coordinatereferencesystem", "epsg_coordoperation", "epsg_datum",
                                  "epsg_ellipsoid", "epsg_coordoperationparamvalue"})
            counts[table] = scalar(std::string("select count(*) from ") + table);
        return counts;
    }

    // Declared before db so that it is destroyed after it: members go in reverse order, and the
    // database is closed before its folder goes.
    TestSupport::TempFolder folder;
    std::unique_ptr<EPSG_DB> db;
};

TEST_F(GeoFileImportTest, PreviewNames)
{
    struct Row {
        const char* label;
        std::string bytes;
        // Expected names. The first three are compared even when empty, where empty means that no
        // name may be given. An empty ellipsoid means "not checked", as in the WGS 84 row.
        std::string geographic, projected, transformation, ellipsoid;
    };
    // The overrides are keyed by line index from 0. Index 10 set to "1" turns the transformation's
    // name round and leaves the CRS names as they were. A WGS 84 datum with a zero shift has no
    // transformation to name, and neither has a file without a datum name.
    const Row rows[] = {
        {"ED50 to WGS 84", geoFileBytes(), "ED50", "UTM 31N", "From ED50 to WGS 84", "International 1924"},
        {"WGS 84 to ED50", geoFileBytes({{10, "1"}}), "ED50", "UTM 31N", "From WGS 84 to ED50", "International 1924"},
        {"WGS 84 datum", geoFileBytes({{11, "WGS 84"}, {8, "6378137"}, {9, "298.257223563"}, {1, "0"}, {2, "0"},
                                   {3, "0"}, {12, "23"}}),
         "WGS 84", "UTM 31N", "", ""},
        {"no datum name", geoFileBytes({{11, ""}}), "", "UTM 31N", "", "International 1924"},
    };
    CRSManager manager;
    for (const Row& row : rows) {
        // The outputs start as "x", so a name expected to be empty passes only if the preview
        // really cleared it.
        std::string g = "x", p = "x", t = "x", e = "x";
        ASSERT_TRUE(manager.previewGeoFile(folder.file("p.geo", row.bytes), g, p, t, e)) << row.label;
        EXPECT_EQ(g, row.geographic) << row.label;
        EXPECT_EQ(p, row.projected) << row.label;
        EXPECT_EQ(t, row.transformation) << row.label;
        if (!row.ellipsoid.empty()) {
            EXPECT_EQ(e, row.ellipsoid) << row.label;
        }
    }
}

TEST_F(GeoFileImportTest, UnreadableFileOrNoServiceGivesEmptyNames)
{
    CRSManager manager;
    std::string g = "x", p = "x", t = "x", e = "x";
    const std::string missing = folder.path("missing.geo");
    EXPECT_FALSE(manager.previewGeoFile(missing, g, p, t, e));
    // One comparison covers the four names: the joined text is empty only when each of them is.
    EXPECT_EQ(g + p + t + e, "");
    EXPECT_EQ(manager.getLastError(), "Unable to read geodetic parameter file: " + missing);

    // From here the file is readable and the service is what's missing. The manager reports both
    // causes with the same text.
    Domain::EPSG::installGeoFileService(nullptr);
    const std::string good = folder.file("good.geo", geoFileBytes());
    EXPECT_FALSE(manager.previewGeoFile(good, g, p, t, e));
    EXPECT_EQ(manager.getLastError(), "Unable to read geodetic parameter file: " + good);
    // Without a service the import gives the plain reading error. With one installed, a missing
    // file's error is wrapped in "Unable to import geo file ...", as FailedImportsWriteNothing
    // expects.
    EXPECT_FALSE(manager.importGeoFile(db.get(), good, "", "", "", ""));
    EXPECT_EQ(manager.getLastError(), "Unable to read geodetic parameter file: " + good);
}

TEST_F(GeoFileImportTest, ImportCreatesTheCRSsAndTransformationUnderTheGivenNames)
{
    CRSManager manager;
    const std::string path = folder.file("ed50.geo", geoFileBytes({{11, "My ED50"}}));
    // The four names go in as geographic CRS, projected CRS, transformation and ellipsoid, the
    // same order in which previewGeoFile fills them.
    ASSERT_TRUE(manager.importGeoFile(db.get(), path, "My geographic", "My grid", "My shift", "My ellipsoid"))
        << manager.getLastError();
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = 'My grid'"
                     " and coord_ref_sys_kind = 'projected'"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem where coord_ref_sys_name = "
                     "'My geographic'"),
              1);
    // 4326 is the EPSG code of WGS 84, so this checks the direction of the stored shift as well as
    // its name.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_name = 'My shift'"
                     " and coord_op_type = 'transformation' and target_crs_code = 4326"),
              1);
}

TEST_F(GeoFileImportTest, FailedImportsWriteNothing)
{
    CRSManager manager;
    // Counted once before three different failures and compared once at the end: a row left behind
    // by one of them would still be there.
    const auto before = rowCounts();
    const std::string missing = folder.path("missing.geo");
    EXPECT_FALSE(manager.importGeoFile(db.get(), missing, "", "", "", ""));
    EXPECT_EQ(manager.getLastError(), "Unable to import geo file " + missing +
                                          ":\n\nUnable to read geodetic parameter file: " + missing);

    const std::string refused = folder.file("bad.geo", geoFileBytes({{11, "Mine"}, {8, "0"}}));
    EXPECT_FALSE(manager.importGeoFile(db.get(), refused, "", "", "", ""));
    // rfind with position 0 can match only at the start, so this is a "begins with" check. The
    // reason that follows is searched for separately.
    EXPECT_EQ(manager.getLastError().rfind("Unable to import geo file " + refused + ":\n\n", 0), 0u);
    EXPECT_NE(manager.getLastError().find("semi-major axis"), std::string::npos) << manager.getLastError();

    // With both the datum name and the projection name blank there is nothing to create, though
    // the figures of the file are still good.
    const std::string empty = folder.file("empty.geo", geoFileBytes({{11, ""}, {19, ""}}));
    EXPECT_FALSE(manager.importGeoFile(db.get(), empty, "", "", "", ""));
    EXPECT_EQ(rowCounts(), before);
}

// A file whose datum lines hold no datum is refused when previewed and when
// imported, not read as zeros and the first ellipsoid of the table.
TEST_F(GeoFileImportTest, AFileWithoutADatumIsRefused)
{
    struct Row {
        const char* label;
        std::string bytes;
        std::string reason;
    };
    const Row rows[] = {
        {"words", "this is\nnot a\ngeodetic parameter file\n",
         "line 2 (datum shift) reads \"not a\", which is no number"},
        {"empty", "", "line 9 (semi-major axis) reads \"\", which is no length above 0"},
        {"letters for the axis", geoFileBytes({{8, "abc"}}),
         "line 9 (semi-major axis) reads \"abc\", which is no length above 0"},
        {"flattening of 1", geoFileBytes({{9, "1"}}),
         "line 10 (inverse flattening) reads \"1\", which is neither 0 nor a number above 1"},
        {"no ellipsoid index", geoFileBytes({{12, "x"}}),
         "line 13 (ellipsoid) reads \"x\", which is no ellipsoid index from 0 to 53"},
    };
    CRSManager manager;
    const auto before = rowCounts();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = folder.file("garbage.geo", row.bytes);
        std::string g = "x", p = "x", t = "x", e = "x";
        EXPECT_FALSE(manager.previewGeoFile(path, g, p, t, e));
        EXPECT_EQ(g + p + t + e, "");
        // Names given by the caller don't rescue a file without a datum; the reason is the same as
        // for unnamed imports.
        EXPECT_FALSE(manager.importGeoFile(db.get(), path, "G", "P", "T", "E"));
        EXPECT_EQ(manager.getLastError(),
                  "Unable to import geo file " + path + ":\n\nThe file holds no geodetic datum: " + row.reason);
    }
    EXPECT_EQ(rowCounts(), before);
}

// An ellipsoid of EPSG's name and figures is EPSG's: imported once and then
// reused, never one more user ellipsoid per import.
TEST_F(GeoFileImportTest, ImportsReuseTheEllipsoidOfTheSameNameAndFigures)
{
    CRSManager manager;
    for (const char* datum : {"My ED50", "Another ED50"}) {
        const std::string path = folder.file("mine.geo", geoFileBytes({{11, datum}}));
        std::string g, p, t, e;
        ASSERT_TRUE(manager.previewGeoFile(path, g, p, t, e));
        ASSERT_EQ(e, "International 1924");
        // The previewed names are passed back as a user would who accepts them. The datum is added
        // to the grid name to keep the two projected CRSs apart, such as "UTM 31N My ED50".
        ASSERT_TRUE(manager.importGeoFile(db.get(), path, g, p + " " + datum, t, e)) << manager.getLastError();
    }
    EXPECT_EQ(scalar("select count(*) from epsg_ellipsoid where ellipsoid_name = 'International 1924'"), 1);
    EXPECT_EQ(scalar("select count(*) from epsg_ellipsoid where ellipsoid_code = 7022"), 1);
    // Two datum rows on one ellipsoid row: each file's datum name makes a datum of its own, and
    // both point at 7022.
    EXPECT_EQ(scalar("select count(*) from epsg_datum where ellipsoid_code = 7022"), 2);

    // Under another name the user's own ellipsoid is made, once.
    for (int k = 0; k < 2; ++k) {
        const std::string path = folder.file("own.geo", geoFileBytes({{11, "Own datum"}}));
        // Both rounds share the datum and the ellipsoid name but differ in their CRS names, so the
        // second round has to find the Hayford row the first one made.
        ASSERT_TRUE(manager.importGeoFile(db.get(), path, "Own " + std::to_string(k), "Own grid " + std::to_string(k),
                                          "", "Hayford"))
            << manager.getLastError();
    }
    EXPECT_EQ(scalar("select count(*) from epsg_ellipsoid where ellipsoid_name = 'Hayford'"), 1);
}

// The scale difference reads back as the file gave it: 1.2 ppm, not the
// float noise of 1 + 1.2e-6 taken back apart.
TEST_F(GeoFileImportTest, TheScaleDifferenceKeepsItsDecimals)
{
    CRSManager manager;
    const std::string path = folder.file(
        "helmert.geo", geoFileBytes({{11, "Helmert datum"}, {4, "0.1"}, {5, "0.2"}, {6, "-0.156"}, {7, "1.2"}}));
    ASSERT_TRUE(manager.importGeoFile(db.get(), path, "Helmert geographic", "Helmert grid", "Helmert shift", "Hayford"))
        << manager.getLastError();
    // SQL compares the stored number exactly, so a value off by rounding, such as 1.2000000001,
    // would count 0 rows. Parameter 8611 is EPSG's scale difference.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where parameter_code = 8611"
                     " and parameter_value = 1.2"),
              1);
}

}  // namespace
