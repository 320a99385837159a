/*
 * Checks how EPSG_ModuleData opens its databases, loads the project's coordinate reference system
 * with its projection, and picks and applies the operation to WGS 84. Most tests use
 * ModuleDataTest, whose attach makes an in-memory database, hands it to a new module and then adds
 * rows by script; loadProjectGeodesy afterwards fills the pointers that the conversions rely on.
 * The module only borrows that working database, which therefore has to outlive it. Tests on the
 * ReferenceModuleData fixture run against a prebuilt database instead and skip themselves without
 * it. Numeric expectations for grid and datum conversions come from PROJ's command line tools.
 */
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include "db/SQLite.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/projections/Projection.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Domain::EPSG::EPSG_DB;
using Domain::EPSG::EPSG_ModuleData;

// The context is whole once made: no caller can make an empty one or
// attach, open or choose its parts after construction.
static_assert(!std::is_default_constructible_v<EPSG_ModuleData>);
// A code and a folder are not enough to construct a module: the databases wanted have to be
// spelled out in a Setup.
static_assert(!std::is_constructible_v<EPSG_ModuleData, std::int32_t, std::string>);
// Each requires expression asks whether one call would compile, and a single match makes the
// concept true. It has to be a template: a member that T lacks then yields false instead of a
// compile error.
template <class T>
concept PartsSetAfterwards = requires(T& m, EPSG_DB* db) { m.attachWorkingDB(db); } ||
                             requires(T& m) { m.openReferenceDB(); } || requires(T& m) { m.openUserDB(false); } ||
                             requires(T& m) { m.skipCoreRows(); } ||
                             requires(T& m) { m.preferOperations(std::vector<std::int32_t>{}); };
static_assert(!PartsSetAfterwards<EPSG_ModuleData>);

// Fills in only the code and the folder. The other Setup members keep their defaults until a test
// asks for a database.
EPSG_ModuleData::Setup setupOf(std::int32_t projectCRSCode, const std::string& dataFolder)
{
    EPSG_ModuleData::Setup setup;
    setup.projectCRSCode = projectCRSCode;
    setup.dataFolder = dataFolder;
    return setup;
}

using Domain::SevenParameterValues;

constexpr double kPi = 3.14159265358979323846;
// A half circle has 180 * 3600 = 648000 arc-seconds, so this is one arc-second in radians.
constexpr double kArcSecond = kPi / 648000.0;
// 1e-8 degrees is about a millimetre on the ground.
constexpr double kMillimetreInDegrees = 1e-8;

// WGS 84 and ED50 with their datums and ellipsoids, and ED50 / UTM zone 31N
// with its conversion. The built-in rows supply the coordinate systems,
// axes, units, methods and parameters.
const char* const kGeodeticRows = R"SQL(
insert into epsg_extent values (1262, 'World', 'World.', -90, -180, 90, 180, null, null, null, null, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7030, 'WGS 84', 6378137, 9001, 298.257223563, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_ellipsoid values (7022, 'International 1924', 6378388, 9001, 297, null, 1, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_primemeridian values (8901, 'Greenwich', 0, 9102, null, null, 'EPSG', '2020-01-01', null, 0);
insert into epsg_datum values (6326, 'World Geodetic System 1984', 'geodetic', null, null, 7030, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_datum values (6230, 'European Datum 1950', 'geodetic', null, '1950', 7022, 8901, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_coordinatereferencesystem values (4326, 'WGS 84', 1262, 'geographic 2D', 6422, 6326, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (4230, 'ED50', 1262, 'geographic 2D', 6422, 6230, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (23031, 'ED50 / UTM zone 31N', 1262, 'projected', 4400, null, 4230, 16031, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordoperation values (16031, 'UTM zone 31N', 'conversion', null, null, null, null, 1262, null, null, 9807, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8801, 0, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8802, 3, null, 9102);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8805, 0.9996, null, 9201);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8806, 500000, null, 9001);
insert into epsg_coordoperationparamvalue values (16031, 9807, 8807, 0, null, 9001);
)SQL";

// A seven-parameter operation between ED50 and WGS 84: translations in
// metres, rotations in arc-seconds (9104), scale in parts per million (9202).
struct HelmertRow {
    const char* label;
    // Methods 9606 and 9607 describe the same rotation with opposite signs.
    int method;  // 9606 position vector, 9607 coordinate frame
    // When true, WGS 84 is the source of the stored row, so the module has to run the operation
    // reversed to get to WGS 84.
    bool storedFromWGS84;
    // The order is X, Y and Z translation, X, Y and Z rotation, then scale. It must match the
    // parameter codes 8605 to 8611 that helmertSql assigns by position.
    double values[7];
};

std::string helmertSql(const HelmertRow& row)
{
    const int source = row.storedFromWGS84 ? 4326 : 4230;
    const int target = row.storedFromWGS84 ? 4230 : 4326;
    std::string sql = "insert into epsg_coordoperation values (1311, 'ED50 to WGS 84 (18)', "
                      "'transformation', " +
                      std::to_string(source) + ", " + std::to_string(target) +
                      ", null, 1, 1262, null, 1, " + std::to_string(row.method) +
                      ", null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);\n";
    // Units by position, parallel to the values: index 5, the Z rotation, is written as parameter
    // 8610 in unit 9104.
    const int units[7] = {9001, 9001, 9001, 9104, 9104, 9104, 9202};
    for (int k = 0; k < 7; ++k) {
        char value[64];
        // Seventeen significant digits bring a double back unchanged from text, which the exact
        // comparisons of the parameters depend on.
        std::snprintf(value, sizeof value, "%.17g", row.values[k]);
        sql += "insert into epsg_coordoperationparamvalue values (1311, " +
               std::to_string(row.method) + ", " + std::to_string(8605 + k) + ", " + value +
               ", null, " + std::to_string(units[k]) + ");\n";
    }
    return sql;
}

// "ED50 to WGS 84 (18)" as EPSG stores it.
const HelmertRow kPositionVector = {"position vector, stored towards WGS 84", 9606, false,
                                    {-89.5, -93.8, -123.1, 0.0, 0.0, -0.156, -1.2}};

// An in-memory working database with the built-in rows (written when the
// module data attaches it), the geodetic rows and one Helmert operation.
class ModuleDataTest : public testing::Test {
protected:
    EPSG_ModuleData& attach(std::int32_t projectCRSCode, const HelmertRow& helmert = kPositionVector)
    {
        // The old module holds a plain pointer to the old database, so it has to go before db is
        // replaced. This matters when a test calls attach repeatedly in a loop.
        module.reset();
        db = EPSG_DB::openInMemoryWorkingDB("", true);
        EXPECT_FALSE(db->hasError()) << db->errorText();
        EPSG_ModuleData::Setup setup;
        setup.projectCRSCode = projectCRSCode;
        setup.workingDB = db.get();
        // Construction writes the built-in rows into the database, which is why it comes before
        // the two scripts below: the operations they add refer to methods and units from those
        // rows.
        module = std::make_unique<EPSG_ModuleData>(std::move(setup));
        EXPECT_TRUE(module->ready()) << module->errorsText();
        db->connection().executeScript(kGeodeticRows);
        db->connection().executeScript(helmertSql(helmert));
        // The reference is good until the next call of attach, which destroys the module behind
        // it.
        return *module;
    }

    // Declared before module, and so destroyed after it: members go in reverse order, and the
    // module points into this database.
    std::unique_ptr<EPSG_DB> db;
    std::unique_ptr<EPSG_ModuleData> module;
};

// Expected results for one map position. The ED50 pair comes from undoing the projection alone;
// the WGS 84 pair has the datum shift applied as well.
struct GridPoint {
    double easting;
    double northing;
    double ed50Lat;  // degrees
    double ed50Lon;
    double wgs84Lat;
    double wgs84Lon;
};

// From cs2cs +proj=utm +zone=31 +ellps=intl +to +proj=longlat +ellps=intl
// and cs2cs +proj=utm +zone=31 +ellps=intl
//   +towgs84=-89.5,-93.8,-123.1,0,0,-0.156,-1.2 +to +proj=longlat +datum=WGS84
const GridPoint kUtm31Points[] = {
    {500000, 6000000, 54.1469458700, 3.0000000000, 54.1462047098, 2.9985948793},
    {650000, 6500000, 58.6130370599, 5.5822225687, 58.6124837726, 5.5807227784},
    {300000, 5500000, 49.6184295156, 0.2311300637, 49.6175169621, 0.2297937066},
};

TEST_F(ModuleDataTest, LoadsProjectCRSAndConvertsGridToWGS84LikePROJ)
{
    // The local reference hides the fixture's pointer of the same name for the rest of the test.
    EPSG_ModuleData& module = attach(23031);
    ASSERT_TRUE(module.loadProjectGeodesy()) << module.errorsText();
    EXPECT_FALSE(module.hasErrors());
    ASSERT_NE(module.projectCRS, nullptr);
    EXPECT_EQ(module.projectCRSCode, 23031);
    EXPECT_EQ(module.projectCRS->code, 23031);
    ASSERT_NE(module.baseGeographicCRS, nullptr);
    // Code 4230 is the base CRS named in the row of 23031; the projected CRS has no datum of its
    // own there.
    EXPECT_EQ(module.baseGeographicCRS->code, 4230);
    ASSERT_NE(module.wgs84CRS2D, nullptr);
    EXPECT_EQ(module.wgs84CRS2D->code, 4326);
    // The scripts hold no geographic 3D row for WGS 84, and its absence does not make the load
    // fail.
    EXPECT_EQ(module.wgs84CRS3D, nullptr);
    ASSERT_NE(module.projection, nullptr);
    EXPECT_DOUBLE_EQ(module.gridUnitFactor, 1.0);

    ASSERT_NE(module.wgs84Operation(), nullptr);
    EXPECT_EQ(module.wgs84Operation()->code, 1311);
    // Only the 2D CRS is known: the 3D request ends there too.
    std::unique_ptr<Domain::EPSG::CustomConcatenatedOperation> toWGS84 =
        module.operationToWGS84(true);
    ASSERT_NE(toWGS84, nullptr) << module.errorsText();
    EXPECT_EQ(toWGS84->getTargetCRS(), module.wgs84CRS2D);

    for (const GridPoint& p : kUtm31Points) {
        SCOPED_TRACE(testing::Message() << p.easting << " " << p.northing);
        double lat = 0.0;
        double lon = 0.0;
        ASSERT_TRUE(module.gridToGeographicDegrees(p.easting, p.northing, lat, lon));
        EXPECT_NEAR(lat, p.ed50Lat, kMillimetreInDegrees);
        EXPECT_NEAR(lon, p.ed50Lon, kMillimetreInDegrees);

        // Unlike the call above, this one returns radians and overwrites the degrees in lat and
        // lon. The datum conversion further down needs them in that form.
        ASSERT_TRUE(module.gridToGeographic(p.easting, p.northing, lat, lon));
        double e = 0.0;
        double n = 0.0;
        // Feeding the radians back has to give the starting position within a tenth of a
        // millimetre; lat and lon themselves stay as they are for the next step.
        ASSERT_TRUE(module.geographicToGrid(lat, lon, e, n));
        EXPECT_NEAR(e, p.easting, 1e-4);
        EXPECT_NEAR(n, p.northing, 1e-4);

        // Converts in place: for the first point, latitude 54.14695 on ED50 becomes 54.14620 on
        // WGS 84.
        ASSERT_TRUE(toWGS84->convertGeographic(lat, lon)) << toWGS84->errorText();
        EXPECT_NEAR(lat * 180.0 / kPi, p.wgs84Lat, kMillimetreInDegrees);
        EXPECT_NEAR(lon * 180.0 / kPi, p.wgs84Lon, kMillimetreInDegrees);
    }

    // And back from WGS 84.
    std::unique_ptr<Domain::EPSG::CustomConcatenatedOperation> fromWGS84 =
        module.operationFromWGS84(false);
    ASSERT_NE(fromWGS84, nullptr) << module.errorsText();
    // The first point's WGS 84 position, put into radians as convertGeographic expects, has to
    // lead back to its ED50 position.
    double lat = kUtm31Points[0].wgs84Lat * kPi / 180.0;
    double lon = kUtm31Points[0].wgs84Lon * kPi / 180.0;
    ASSERT_TRUE(fromWGS84->convertGeographic(lat, lon));
    EXPECT_NEAR(lat * 180.0 / kPi, kUtm31Points[0].ed50Lat, 1e-7);
    EXPECT_NEAR(lon * 180.0 / kPi, kUtm31Points[0].ed50Lon, 1e-7);
}

TEST_F(ModuleDataTest, CodeZeroLoadsTheFirstProjectedCRS)
{
    // Zero stands for no particular CRS. The scripts contain one projected CRS, so the search can
    // only end at 23031, and projectCRSCode takes over the code that was found.
    EPSG_ModuleData& module = attach(0);
    ASSERT_TRUE(module.loadProjectGeodesy()) << module.errorsText();
    EXPECT_EQ(module.projectCRSCode, 23031);
    ASSERT_NE(module.projectCRS, nullptr);
    EXPECT_EQ(module.projectCRS->code, 23031);
}

TEST_F(ModuleDataTest, UnknownCRSCodeIsAnErrorNotASubstitute)
{
    EPSG_ModuleData& module = attach(32631);
    EXPECT_FALSE(module.loadProjectGeodesy());
    EXPECT_EQ(module.projectCRS, nullptr);
    // The code that could not be found is not kept: it falls back to 0 along with the null
    // pointers.
    EXPECT_EQ(module.projectCRSCode, 0);
    EXPECT_EQ(module.projection, nullptr);
    ASSERT_GE(module.errors().size(), 1u);
    EXPECT_EQ(module.errors().front(), "Unable to find CRS 32631 in EPSG database");
    // Seven is a marker value: without a projection the conversion must return false and leave
    // both outputs alone.
    double lat = 7.0;
    double lon = 7.0;
    EXPECT_FALSE(module.gridToGeographic(500000, 6000000, lat, lon));
    EXPECT_EQ(lat, 7.0);
    EXPECT_EQ(lon, 7.0);
}

TEST_F(ModuleDataTest, ChangeProjectCRS)
{
    EPSG_ModuleData& module = attach(23031);
    ASSERT_TRUE(module.loadProjectGeodesy()) << module.errorsText();
    const Domain::EPSG::CoordRefSys* loaded = module.projectCRS;

    // Asking for the CRS already in use succeeds, adds nothing to the text and keeps the same
    // object.
    std::string text = "untouched";
    EXPECT_TRUE(module.changeProjectCRS(23031, text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(module.projectCRS, loaded);

    // A code the database lacks fails with its text; the old CRS comes back.
    EXPECT_FALSE(module.changeProjectCRS(32631, text));
    // The text gathers several messages, each ended by a line break, so the checks look for each
    // message inside it.
    EXPECT_NE(text.find("Unable to find CRS 32631 in EPSG database\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Unable to read projected CRS from EPSG database\n"), std::string::npos);
    EXPECT_EQ(module.projectCRSCode, 23031);
    ASSERT_NE(module.projectCRS, nullptr);
    EXPECT_EQ(module.projectCRS->code, 23031);
    // The projection has to be restored along with the CRS, or the conversion below would fail
    // after a refused change.
    ASSERT_NE(module.projection, nullptr);
    double lat = 0.0;
    double lon = 0.0;
    EXPECT_TRUE(module.gridToGeographicDegrees(500000, 6000000, lat, lon));
    EXPECT_NEAR(lat, kUtm31Points[0].ed50Lat, kMillimetreInDegrees);
}

TEST(ModuleData, NoWorkingDatabaseAddsTheThreeMessagesInOrder)
{
    // Neither a database nor a folder is given. Nothing was asked to be opened, so ready() is
    // true, and the lack shows only once something is to be loaded.
    EPSG_ModuleData module(setupOf(23031, ""));
    EXPECT_TRUE(module.ready());
    EXPECT_FALSE(module.loadProjectCRS());
    EXPECT_EQ(module.projectCRSCode, 0);
    // The base CRS and the projection are reported too, although the failure of the first step
    // already rules them out. The comparison covers the order and shows that no other message was
    // added.
    const std::vector<std::string> expected = {
        "Unable to read projected CRS from EPSG database",
        "Unable to read base geographic CRS from EPSG database",
        "Unable to create projection from EPSG database"};
    EXPECT_EQ(module.errors(), expected);
    EXPECT_FALSE(module.loadWGS84());
    EXPECT_EQ(module.errors().back(), "Unable to find WGS84 CRS");
    EXPECT_TRUE(module.candidateOperations().empty());
    EXPECT_EQ(module.wgs84Operation(), nullptr);
    // With no operation to describe, the parameters come back as zeros instead of a failure.
    const SevenParameterValues p = module.wgs84Parameters();
    EXPECT_EQ(p.dX, 0.0);
    EXPECT_EQ(p.rZ, 0.0);
}

struct ParametersCase {
    HelmertRow row;
    // Given in the order dX, dY, dZ, rX, rY, rZ, dS, with the signs of a position-vector shift
    // towards WGS 84.
    SevenParameterValues expected;  // rotations in arc-seconds here
};

// The record is the shift from ED50 to WGS 84 with position-vector
// rotations, however the operation is stored.
const ParametersCase kParameterCases[] = {
    {kPositionVector, {-89.5, -93.8, -123.1, 0.0, 0.0, -0.156, -1.2}},
    {{"coordinate frame, stored towards WGS 84", 9607, false,
      {-89.5, -93.8, -123.1, 0.1, -0.2, 0.156, -1.2}},
     {-89.5, -93.8, -123.1, -0.1, 0.2, -0.156, -1.2}},
    {{"position vector, stored from WGS 84", 9606, true,
      {89.5, 93.8, 123.1, 0.1, -0.2, 0.156, 1.2}},
     {-89.5, -93.8, -123.1, -0.1, 0.2, -0.156, -1.2}},
    {{"coordinate frame, stored from WGS 84", 9607, true,
      {89.5, 93.8, 123.1, 0.1, -0.2, 0.156, 1.2}},
     {-89.5, -93.8, -123.1, 0.1, -0.2, 0.156, -1.2}},
};

// Two sign rules combine here. Running an operation backwards negates its seven values, and going
// from coordinate frame to position vector negates the three rotations. For the case stored from
// WGS 84 as coordinate frame, the X translation 89.5 becomes -89.5, while the X rotation 0.1 is
// negated twice and stays 0.1.
TEST_F(ModuleDataTest, WGS84ParametersInEitherStorageDirectionAndConvention)
{
    for (const ParametersCase& c : kParameterCases) {
        SCOPED_TRACE(c.row.label);
        // A new database and module for each case, since the operation row carries the same code
        // 1311 throughout.
        EPSG_ModuleData& module = attach(23031, c.row);
        ASSERT_TRUE(module.loadProjectGeodesy()) << module.errorsText();
        ASSERT_NE(module.transformationToWGS84(), nullptr);
        ASSERT_NE(module.transformationFromWGS84(), nullptr);
        // Of the two directions exactly one runs against the stored row, and storedFromWGS84 says
        // which.
        EXPECT_EQ(module.transformationToWGS84()->isReversed(), c.row.storedFromWGS84);
        EXPECT_EQ(module.transformationFromWGS84()->isReversed(), !c.row.storedFromWGS84);

        const SevenParameterValues p = module.wgs84Parameters();
        EXPECT_DOUBLE_EQ(p.dX, c.expected.dX);
        EXPECT_DOUBLE_EQ(p.dY, c.expected.dY);
        EXPECT_DOUBLE_EQ(p.dZ, c.expected.dZ);
        // The record holds rotations in radians, while the table lists arc-seconds; -0.156 seconds
        // is about -7.6e-7 radians. The scale below is compared as it is, in parts per million.
        EXPECT_NEAR(p.rX, c.expected.rX * kArcSecond, 1e-15);
        EXPECT_NEAR(p.rY, c.expected.rY * kArcSecond, 1e-15);
        EXPECT_NEAR(p.rZ, c.expected.rZ * kArcSecond, 1e-15);
        EXPECT_DOUBLE_EQ(p.dS, c.expected.dS);
    }
}

// A bin grid on ED50 / UTM zone 31N: the P6 example of the EPSG guidance,
// stored from the map grid to the bin grid.
const char* const kBinGridRows = R"SQL(
insert into epsg_datum values (9315, 'Seismic bin grid datum', 'engineering', null, null, null, null, 1262, '', null, null, 'EPSG', '2020-01-01', null, 0, null, null, null, null, null);
insert into epsg_coordinatereferencesystem values (9999, 'Survey bin grid', 1262, 'engineering', 4400, 9315, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordoperation values (6918, 'Survey bin grid', 'transformation', 23031, 9999, null, 1, 1262, null, 1, 9666, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8733, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8734, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8735, 456781, null, 9001);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8736, 5836723, null, 9001);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8737, 0.99984, null, 9201);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8738, 25, null, 9001);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8739, 12.5, null, 9001);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8740, 20, null, 9102);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8741, 1, null, 9201);
insert into epsg_coordoperationparamvalue values (6918, 9666, 8742, 1, null, 9201);
)SQL";

TEST_F(ModuleDataTest, BinGridConversions)
{
    EPSG_ModuleData& module = attach(23031);
    db->connection().executeScript(kBinGridRows);

    // Not yet set by the project model: false, outputs untouched.
    double i = 5.0;
    double j = 6.0;
    // The two outputs carry 5 and 6 to show that a refused conversion writes nothing to them.
    EXPECT_FALSE(module.gridToBin(500000, 6000000, i, j, 1));
    EXPECT_FALSE(module.binToGrid(1, 1, i, j, -1));
    EXPECT_EQ(i, 5.0);
    EXPECT_EQ(j, 6.0);

    const Domain::EPSG::CoordOp* op = db->coordOpDAO().getByCode(6918);
    ASSERT_NE(op, nullptr);
    ASSERT_NE(op->sourceCRS, nullptr);
    ASSERT_NE(op->targetCRS, nullptr);
    EXPECT_EQ(op->targetCRS->crsKind, 1);
    std::string reason;
    // The row runs from the map grid to the bin grid, so the unreversed transformation serves
    // gridToBin, and the one below, created with true, serves binToGrid. The test sets both
    // members itself.
    module.binGridTransformation = Domain::EPSG::CoordinateTransformation::create(op, false, reason, "");
    ASSERT_NE(module.binGridTransformation, nullptr) << reason;
    module.binGridInverse = Domain::EPSG::CoordinateTransformation::create(op, true, reason, "");
    ASSERT_NE(module.binGridInverse, nullptr) << reason;

    // Node (300, 247) lies at 464855.622135, 5837055.900965.
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(module.binToGrid(300, 247, e, n, -1));
    EXPECT_NEAR(e, 464855.622135, 1e-5);
    EXPECT_NEAR(n, 5837055.900965, 1e-5);
    // The last argument is the number of decimals, and -1 leaves the result unrounded. With 2, the
    // easting 464855.622135 becomes 464855.62.
    ASSERT_TRUE(module.binToGrid(300, 247, e, n, 2));
    EXPECT_EQ(e, 464855.62);
    EXPECT_EQ(n, 5837055.9);

    // Rounding to one decimal removes the tiny remainder left by the six-decimal input, so the
    // node numbers can be compared exactly.
    ASSERT_TRUE(module.gridToBin(464855.622135, 5837055.900965, i, j, 1));
    EXPECT_EQ(i, 300.0);
    EXPECT_EQ(j, 247.0);

    // Two metres east of the node: unrounded with -1, half-up to 0.1 with 1.
    double rawI = 0.0;
    double rawJ = 0.0;
    ASSERT_TRUE(module.gridToBin(464857.622135, 5837055.900965, rawI, rawJ, -1));
    // The raw values have to differ from their rounded forms; otherwise the comparison below would
    // hold even if nothing were rounded.
    EXPECT_NE(rawI, Utils::roundTo(rawI, 1));
    EXPECT_NE(rawJ, Utils::roundTo(rawJ, 1));
    ASSERT_TRUE(module.gridToBin(464857.622135, 5837055.900965, i, j, 1));
    EXPECT_EQ(i, Utils::roundTo(rawI, 1));
    EXPECT_EQ(j, Utils::roundTo(rawJ, 1));
}

// WGS 84 geographic 3D and the conversion from it to the 2D CRS.
const char* const kWGS84ThreeDRows = R"SQL(
insert into epsg_coordinatereferencesystem values (4979, 'WGS 84', 1262, 'geographic 3D', 6423, 6326, null, null, null, null, null, null, null, 'EPSG', '2020-01-01', null, 0, 1);
insert into epsg_coordoperation values (15593, 'WGS 84 3D to 2D', 'conversion', 4979, 4326, null, null, 1262, null, null, 9659, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0);
)SQL";

TEST_F(ModuleDataTest, WGS84ThreeDAndTheThreeDToTwoDConversion)
{
    EPSG_ModuleData& module = attach(23031);
    // Asked before its row exists, the conversion is null. That answer must not be remembered,
    // since the same call has to find code 15593 once the script has run.
    EXPECT_EQ(module.geographic3DTo2DConversion(), nullptr);
    // The 3D rows go in before loadProjectGeodesy, which looks up both WGS 84 systems.
    db->connection().executeScript(kWGS84ThreeDRows);
    ASSERT_TRUE(module.loadProjectGeodesy()) << module.errorsText();
    ASSERT_NE(module.wgs84CRS2D, nullptr);
    ASSERT_NE(module.wgs84CRS3D, nullptr);
    EXPECT_EQ(module.wgs84CRS2D->code, 4326);
    EXPECT_EQ(module.wgs84CRS3D->code, 4979);
    ASSERT_NE(module.geographic3DTo2DConversion(), nullptr);
    EXPECT_EQ(module.geographic3DTo2DConversion()->code, 15593);

    std::unique_ptr<Domain::EPSG::CustomConcatenatedOperation> to3D = module.operationToWGS84(true);
    ASSERT_NE(to3D, nullptr) << module.errorsText();
    // With 4979 in the database the 3D request ends at the 3D system, not at the 2D one it falls
    // back to when no such row exists.
    EXPECT_EQ(to3D->getTargetCRS(), module.wgs84CRS3D);
    std::unique_ptr<Domain::EPSG::CustomConcatenatedOperation> to2D = module.operationToWGS84(false);
    ASSERT_NE(to2D, nullptr) << module.errorsText();
    EXPECT_EQ(to2D->getTargetCRS(), module.wgs84CRS2D);
    // The datum operation itself still links the base CRS and WGS 84 2D.
    ASSERT_NE(module.wgs84Operation(), nullptr);
    EXPECT_EQ(module.wgs84Operation()->code, 1311);
}

TEST(ModuleData, MissingDatabasesOfTheDataFolder)
{
    TestSupport::TempFolder folder;
    EPSG_ModuleData::Setup setup = setupOf(0, folder.str());
    setup.openUserDB = true;
    setup.userDBReadOnly = true;
    // A read-only user database that does not exist is no error.
    EPSG_ModuleData readOnlyUser(std::move(setup));
    // ready() and hasErrors() answer different questions: the module can lack a database it was
    // asked for without any message, so a caller has to check ready().
    EXPECT_FALSE(readOnlyUser.ready());
    EXPECT_FALSE(readOnlyUser.hasErrors());
    EXPECT_EQ(readOnlyUser.userDB, nullptr);

    // The earlier contents were moved into the first module, so the setup is built anew before it
    // is used again.
    setup = setupOf(0, folder.str());
    setup.openReferenceDB = true;
    EPSG_ModuleData module(std::move(setup));
    EXPECT_FALSE(module.ready());
    ASSERT_EQ(module.errors().size(), 1u);
    EXPECT_EQ(module.errors()[0],
              "Unable to find reference EPSG DB: " + folder.str() + "/EPSG/epsg.db");
    EXPECT_EQ(module.referenceDB, nullptr);
}

TEST(ModuleData, WritableUserDatabaseIsCreatedWithTheBuiltInRows)
{
    TestSupport::TempFolder folder;
    std::filesystem::create_directories(folder.str() + "/EPSG");
    EPSG_ModuleData::Setup setup = setupOf(0, folder.str());
    // Without the read-only flag a missing user database is created, in contrast to the read-only
    // request, which leaves userDB null.
    setup.openUserDB = true;
    EPSG_ModuleData module(std::move(setup));
    ASSERT_TRUE(module.ready()) << module.errorsText();
    ASSERT_NE(module.userDB, nullptr);
    // Method 9807 is not inserted by this test, so finding it shows that creating the file also
    // wrote the built-in rows.
    EXPECT_GT(module.userDB->connection().executeScalar(
                  "select count(*) from epsg_coordoperationmethod where coord_op_method_code = 9807"),
              0);
}

TEST(ModuleData, WorkingDatabaseWithAnErrorIsReported)
{
    // The parent folders do not exist, so the file cannot be created and the database object
    // carries an error from the start.
    auto db = std::make_unique<EPSG_DB>(EPSG_DB::Working, "/nonexistent-folder/x/y.db", "", false,
                                        true, true);
    ASSERT_TRUE(db->hasError());
    EPSG_ModuleData::Setup setup = setupOf(0, "");
    setup.workingDB = db.get();
    EPSG_ModuleData module(std::move(setup));
    EXPECT_FALSE(module.ready());
    // The module still points to the database it was given; the failure shows in ready() and in
    // the message, not in a null pointer.
    EXPECT_EQ(module.workingDB, db.get());
    ASSERT_EQ(module.errors().size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves open
    // the database's own text after it.
    EXPECT_EQ(module.errors()[0].rfind("Unable to open working EPSG_DB: ", 0), 0u);
}

// The reference database: the operations to WGS 84 are chosen on the stored
// codes and only the chain is loaded; the chain must be the one the search
// over every loaded candidate finds.
class ReferenceModuleData : public testing::Test {
protected:
    void SetUp() override
    {
        folder = TestSupport::referenceDatabasesFolder();
        // A skip inside SetUp also keeps the test body from running, so the tests below can rely
        // on the file being there.
        if (!std::filesystem::exists(Domain::EPSG::referenceDBPath(folder)))
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
    }
    std::string folder;
};

TEST_F(ReferenceModuleData, StoredLinksMatchTheLoadedOperations)
{
    const std::unique_ptr<EPSG_ModuleData> context = EPSG_ModuleData::onReference(23031, folder);
    EPSG_ModuleData& module = *context;
    ASSERT_TRUE(module.ready()) << module.errorsText();
    std::vector<Domain::EPSG::CoordOpLink> links;
    // Reads the links straight from the stored rows, while candidateOperations builds the full
    // objects. The choice of a chain rests on the links, so the two views have to agree.
    module.workingDB->coordOpDAO().links(
        Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::DATUM_OPERATIONS), links);
    const std::vector<Domain::EPSG::CoordOp*> loaded = module.candidateOperations();
    ASSERT_EQ(links.size(), loaded.size());
    int reversible = 0;
    int concatenatedReversible = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // Entries are compared by index, so the query and the loaded list must agree in order as
        // well as in content.
        const Domain::EPSG::CoordOpLink expected = loaded[i]->link();
        EXPECT_EQ(links[i].code, expected.code);
        EXPECT_EQ(links[i].sourceCRSCode, expected.sourceCRSCode) << expected.code;
        EXPECT_EQ(links[i].targetCRSCode, expected.targetCRSCode) << expected.code;
        EXPECT_EQ(links[i].reversible, expected.reversible) << expected.code;
        // These counts keep the comparison meaningful: if reversible had the same value for the
        // whole list, a link that never worked it out could still match.
        reversible += expected.reversible ? 1 : 0;
        concatenatedReversible += expected.reversible && loaded[i]->isConcatenated() ? 1 : 0;
    }
    // Both answers of both kinds occur.
    EXPECT_GT(reversible, 0);
    EXPECT_LT(reversible, static_cast<int>(links.size()));
    EXPECT_GT(concatenatedReversible, 0);
}

// A database holding many operations between ED50 and WGS 84: without a
// preference the first stored one serves; an operation the project names
// is the one described, converted with (2D and 3D, both ways) and listed
// first, whatever its place among the stored ones. Codes the database
// lacks, and operations between other CRSs, are passed over.
TEST_F(ReferenceModuleData, ThePreferredOperationIsTheOneUsed)
{
    // Lists the codes along an operation's path. A null operation gives an empty list, so the
    // searches below then fail with a readable message instead of a crash.
    const auto opCodes = [](const Domain::EPSG::CustomConcatenatedOperation* op) {
        std::vector<int> codes;
        if (op != nullptr)
            for (const auto& step : op->getPath().steps)
                codes.push_back(step.op->code);
        return codes;
    };
    // Set by the empty preference, which therefore has to come first in the list: the later cases
    // compare against it.
    int firstStored = 0;
    for (const std::vector<std::int32_t>& preferred :
         std::vector<std::vector<std::int32_t>>{{}, {1311}, {1133}, {999999, 1314, 1612, 1311}, {0, 1989}}) {
        SCOPED_TRACE(testing::PrintToString(preferred));
        const std::unique_ptr<EPSG_ModuleData> context = EPSG_ModuleData::onReference(23031, folder, preferred);
        EPSG_ModuleData& module = *context;
        ASSERT_TRUE(module.ready()) << module.errorsText();
        ASSERT_NE(module.wgs84Operation(), nullptr);
        if (preferred.empty()) {
            firstStored = module.wgs84Operation()->code;
            continue;
        }
        // In the list of four, 999999 is not stored and 1314 does not serve ED50, so 1612 is used
        // and 1311 comes too late. The shorter lists have their usable code last, as in {0, 1989}.
        const int expected = preferred.size() > 2 ? 1612 : preferred.back();
        // If the expected operation were also the default one, the case could not show that the
        // preference had any effect.
        ASSERT_NE(expected, firstStored);
        EXPECT_EQ(module.wgs84Operation()->code, expected);
        EXPECT_EQ(module.wgs84OperationOf(4230)->code, expected);
        const std::vector<Domain::EPSG::CoordOp*> candidates = module.candidateOperations();
        ASSERT_FALSE(candidates.empty());
        // The candidate list puts the named operations first without asking which CRSs they link,
        // so 1314 leads it even though 1612 is the one used.
        EXPECT_EQ(candidates.front()->code, preferred.size() > 2 ? 1314 : expected);
        for (const bool use3D : {false, true}) {
            // The temporary unique_ptr lives until the end of this statement, and by then opCodes
            // has copied the codes out.
            const std::vector<int> to = opCodes(module.operationToWGS84(use3D).get());
            const std::vector<int> from = opCodes(module.operationFromWGS84(use3D).get());
            EXPECT_NE(std::find(to.begin(), to.end(), expected), to.end()) << testing::PrintToString(to);
            EXPECT_NE(std::find(from.begin(), from.end(), expected), from.end()) << testing::PrintToString(from);
        }
        // What the plot's background graphics are converted with.
        for (const auto& transformation : {module.transformationToWGS84(), module.transformationFromWGS84(),
                                           module.transformationToWGS84From(4230)}) {
            ASSERT_NE(transformation, nullptr);
            EXPECT_EQ(transformation->getOperation()->code, expected);
        }
        // The parameters the shapefile and UKOOA headers give are the
        // chosen operation's: its X translation as stored.
        std::string reason;
        // Passing false keeps the stored direction, so the value found under code 8605 is the X
        // translation as the database holds it.
        std::unique_ptr<Domain::EPSG::CoordinateTransformation> own =
            Domain::EPSG::CoordinateTransformation::create(module.wgs84Operation(), false, reason, folder);
        ASSERT_NE(own, nullptr) << reason;
        std::vector<Domain::EPSG::ParmDetail> details;
        own->parameterDetails(details);
        const auto dX = std::find_if(details.begin(), details.end(), [](const auto& d) { return d.code == 8605; });
        ASSERT_NE(dX, details.end());
        EXPECT_DOUBLE_EQ(module.wgs84Parameters().dX, dX->value);
    }
    EXPECT_NE(firstStored, 0);
}

TEST_F(ReferenceModuleData, ChainToWGS84IsTheOneTheFullSearchFinds)
{
    // ED50, OSGB36, CH1903+, HD72, NAD27, Amersfoort, RGF93, WGS 84 itself.
    for (const std::int32_t code : {23031, 27700, 2056, 23700, 26718, 28992, 2154, 32631}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<EPSG_ModuleData> context = EPSG_ModuleData::onReference(code, folder);
        EPSG_ModuleData& module = *context;
        ASSERT_TRUE(module.ready()) << module.errorsText();
        for (const bool toWGS84 : {true, false}) {
            // The module picks this chain from stored codes. A successful result may have no steps
            // at all, which is why null and an empty path are told apart below.
            const auto chosen = toWGS84 ? module.operationToWGS84(false) : module.operationFromWGS84(false);
            const Domain::EPSG::CoordRefSys* wgs84 = module.wgs84CRS2D;
            const Domain::EPSG::CoordRefSys* base = module.baseGeographicCRS;
            // The reference result: a search over the complete candidate list between the same two
            // systems, with source and target swapped for the way back.
            Domain::EPSG::CustomConcatenatedOperation full(module.candidateOperations(),
                                                           toWGS84 ? base : wgs84,
                                                           toWGS84 ? wgs84 : base, folder, false);
            ASSERT_FALSE(full.hasError()) << full.errorText();
            ASSERT_NE(chosen, nullptr) << module.errorsText();
            EXPECT_EQ(chosen->isPathReversed(), full.isPathReversed());
            const auto& a = chosen->getPath().steps;
            const auto& b = full.getPath().steps;
            ASSERT_EQ(a.size(), b.size());
            // Only 32631 is based on WGS 84 itself, so it alone needs no step; for the other codes
            // an empty path would mean a lost datum shift.
            EXPECT_EQ(a.empty(), code == 32631);
            for (std::size_t i = 0; i < a.size(); ++i) {
                // This compares pointers, not codes: both searches have to end at the same loaded
                // operation objects.
                EXPECT_EQ(a[i].op, b[i].op);
                EXPECT_EQ(a[i].reversed, b[i].reversed);
            }
        }
    }
}

}  // namespace

namespace {

// Counts only the notice that the database as a whole changed; changes to single entity types and
// the closing are ignored.
class ChangeCounter : public Domain::EPSG::EPSG_DB_Observer {
public:
    void entitiesChanged(Domain::EPSG::EntityType) override {}
    void databaseChanged() override { ++changed; }
    void databaseClosed() override {}
    int changed = 0;
};

// Attaching a working database writes its built-in rows: an entity read
// before is read again from the file afterwards, caching is on in every
// DAO and the observers hear that the database changed.
TEST(ModuleData, AttachingAWorkingDatabaseEmptiesItsCachesAndTellsItsObservers)
{
    std::unique_ptr<EPSG_DB> db = EPSG_DB::openInMemoryWorkingDB("", true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    db->connection().executeScript("INSERT INTO epsg_unitofmeasure VALUES (9001, 'metre', 'length', 9001, 1.0, "
                                   "1.0, '', '', 'x', '2000-01-01', '', 0);");
    // This read puts the unit into the DAO's cache, which is what the attachment has to empty.
    ASSERT_EQ(db->uomDAO().getByCode(9001)->name, "metre");
    // Changing the row by plain SQL goes past the DAO, so the cached object still says "metre"
    // while the file says otherwise.
    db->connection().executeStatement("update epsg_unitofmeasure set unit_of_meas_name = 'metre (edited)'");
    ChangeCounter observer;
    db->addObserver(&observer);

    EPSG_ModuleData::Setup setup = setupOf(0, "");
    setup.workingDB = db.get();
    EPSG_ModuleData module(std::move(setup));
    ASSERT_TRUE(module.ready()) << module.errorsText();
    // The edited name proves two things: the cached object was dropped, and writing the built-in
    // rows did not replace a unit that was already stored.
    EXPECT_EQ(db->uomDAO().getByCode(9001)->name, "metre (edited)");
    EXPECT_GE(observer.changed, 1);
    for (const Domain::EPSG::EPSG_DAO* dao : db->daoList())
        EXPECT_TRUE(dao->cachingEnabled());
    // Writing the rows must not leave a transaction open, or later changes on this connection
    // would become part of it.
    EXPECT_EQ(db->connection().transactionDepth(), 0);
    // The database holds a plain pointer to the observer, which is destroyed first at the end of
    // the test because it was declared later.
    db->removeObserver(&observer);
}

}  // namespace
