// Geodetic parameter files imported into a temporary user EPSG database,
// checked by their rows and by converting a point through the program's
// engine against PROJ's cs2cs.

#include "headermapping/GeoFileReader.h"
#include "headermapping/UkooaToEPSGMapper.h"

#include "db/SQLite.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Domain::datum_struct;
using Domain::UkooaField;
using Domain::UkooaProjection;
using Domain::UkooaToEPSGMapper;
using Domain::EPSG::EPSG_DB;

// Radians in one degree, used to turn the engine's results into the degrees that cs2cs prints.
constexpr double kDegree = 0.017453292519943295;

// ED50 / UTM zone 31N with the shift -87, -98, -121 to WGS 84; overrides by
// line index.
std::vector<std::string> ed50Lines(std::initializer_list<std::pair<int, std::string>> overrides = {})
{
    std::vector<std::string> lines = {
        "ED50 UTM 31N", "-87", "-98", "-121", "0", "0", "0", "0", "6378388", "297", "0", "ED50", "21", "",
        "0", "1", "30", "0", "", "UTM 31N", "003\xB0 00' 00.000\"E", "000\xB0 00' 00.000\"N", "500000", "0",
        "0.9996"};
    // The list above ends at index 24. It is padded to 33 before the overrides are applied, so
    // that an override of index 25 to 32 has a place to go.
    lines.resize(33);
    for (const auto& [index, text] : overrides)
        lines[static_cast<std::size_t>(index)] = text;
    return lines;
}

// Drives the reader and the mapper directly on a fresh user database, without the CRS manager or
// its installed service. Tests either import lines through import() or hand datum structs to
// mapHeader, then look at the rows by SQL.
class UkooaToEPSGMapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Domain::EPSG::installBuiltInRowsPopulator();
        db = EPSG_DB::openUserDB(folder.path("user.db"), "", false);
        ASSERT_FALSE(db->hasError()) << db->errorText();
    }

    // Runs a query for one whole number. Many queries below select a comparison, such as name =
    // 'x', which SQLite answers with 1 or 0, so 1 means that the row exists and matches.
    int scalar(const std::string& sql) { return db->connection().executeScalar(sql); }

    // Number of rows in each table listed here. Two equal maps show that no rows were added or
    // removed on balance, not that their contents are unchanged.
    std::map<std::string, int> rowCounts()
    {
        std::map<std::string, int> counts;
        for (const char* table :
             {"epsg_coordinatereferencesystem", "epsg_coordoperation", "epsg_coordoperationparamvalue", "epsg_datum",
              "epsg_ellipsoid", "epsg_primemeridian", "epsg_unitofmeasure", "epsg_coordinatesystem",
              "epsg_coordinateaxis"})
            counts[table] = scalar(std::string("select count(*) from ") + table);
        return counts;
    }

    // Reads the lines as a .geo file and maps them.
    bool import(const std::vector<std::string>& lines, UkooaToEPSGMapper& mapper)
    {
        // An empty vector makes a file of no bytes, which the refusal test uses. The lines end
        // with CR LF.
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        datum_struct datum;
        UkooaProjection projection;
        UkooaField field;
        Domain::GeoFileReader reader;
        // Reading has to succeed even for definitions the mapper is meant to refuse, so a false
        // result from import() can be put down to the mapping.
        EXPECT_TRUE(reader.read(folder.file("def.geo", bytes), datum, projection, field));
        return mapper.mapDefinition(datum, projection, false);
    }

    // A grid point of the projected CRS through the stored conversion and
    // the stored transformation to WGS 84: latitude and longitude, degrees.
    std::pair<double, double> toWGS84(int projectedCode, int transformationCode, double e, double n)
    {
        // Looks the CRS up by its code in the database, so the point is computed from the stored
        // rows and not from what the mapper still holds in memory.
        const Domain::EPSG::CoordRefSys* crs = db->coordRefSysDAO().getByCode(projectedCode);
        std::string reason;
        auto projection = Domain::EPSG::createProjection(crs, reason);
        EXPECT_NE(projection, nullptr) << reason;
        double lat = 0;
        double lon = 0;
        // The projection is undone first, giving latitude and longitude in radians on the file's
        // own datum. A failure returns {0, 0}, which is far from the points the tests expect and
        // fails them.
        if (!projection || !projection->inverseFromCRSUnits(e, n, lat, lon))
            return {0, 0};
        const Domain::EPSG::CoordOp* op = db->coordOpDAO().getByCode(transformationCode);
        auto transformation = Domain::EPSG::CoordinateTransformation::create(op, false, reason, "");
        EXPECT_NE(transformation, nullptr) << reason;
        // Changes lat and lon in place, from the file's datum to WGS 84.
        if (!transformation || !transformation->transformXY(lat, lon))
            return {0, 0};
        return {lat / kDegree, lon / kDegree};
    }

    // Must stay above db, so that the database is closed before the folder is destroyed.
    TestSupport::TempFolder folder;
    std::unique_ptr<EPSG_DB> db;
};

TEST_F(UkooaToEPSGMapperTest, Ed50UtmFileAgreesWithCs2cs)
{
    UkooaToEPSGMapper mapper(db.get());
    ASSERT_TRUE(import(ed50Lines(), mapper)) << mapper.errorsText();
    EXPECT_FALSE(mapper.hasErrors());
    // ED50 is recognised: its EPSG codes.
    EXPECT_EQ(mapper.crsCodes.at(1), 4230);
    EXPECT_EQ(scalar("select count(*) from epsg_datum where datum_code = 6230 and ellipsoid_code = 7022"), 1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9807"), 1);
    // The conversion's name is built from the zone number, not copied from the file, which says
    // "UTM 31N".
    EXPECT_EQ(scalar("select coord_op_name = 'UTM zone 31N' from epsg_coordoperation where coord_op_code = " +
                     std::to_string(mapper.projectionCode)),
              1);
    // Transverse Mercator (9807) takes five parameters: latitude and longitude of origin, scale
    // factor, false easting and false northing.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = " +
                     std::to_string(mapper.projectionCode)),
              5);
    const int transformation = scalar(
        "select coord_op_code from epsg_coordoperation where coord_op_method_code = 9606 and source_crs_code = 4230 "
        "and target_crs_code = 4326");
    ASSERT_GT(transformation, 0);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_type = 'transformation'"), 1);
    // Three translations, three rotations and a scale difference. The rotations and the scale are
    // stored too, although this file has them as 0.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = " +
                     std::to_string(transformation)),
              7);
    // Checks three things in one number: the name joined from CRS and projection, the base CRS and
    // the link to the conversion made above.
    EXPECT_EQ(scalar("select coord_ref_sys_name = 'ED50 / UTM 31N' and base_crs_code = 4230 and "
                     "projection_conv_code = " +
                     std::to_string(mapper.projectionCode) +
                     " from epsg_coordinatereferencesystem where coord_ref_sys_code = " +
                     std::to_string(mapper.projectedCRSCode)),
              1);
    // echo "456789.25 6123456.75" | cs2cs -f "%.9f" +proj=utm +zone=31 +ellps=intl
    //   +towgs84=-87,-98,-121,0,0,0,0 +to +proj=longlat +datum=WGS84
    //   -> 2.318733440 55.253780829
    const auto [lat, lon] = toWGS84(mapper.projectedCRSCode, transformation, 456789.25, 6123456.75);
    EXPECT_NEAR(lat, 55.253780829, 1e-8);  // 1e-8 degrees is about a millimetre
    EXPECT_NEAR(lon, 2.318733440, 1e-8);
}

TEST_F(UkooaToEPSGMapperTest, MercatorByItsStandardParallelAgreesWithCs2cs)
{
    UkooaToEPSGMapper mapper(db.get());
    // Names are set before the import. They stand for geographic CRS, projected CRS, shift and
    // ellipsoid; the ellipsoid is left empty here.
    mapper.setNames("My ED50", "My Mercator", "My shift", "");
    // Index 14 at 6 is kind 7, Mercator, and index 16 at 1 is the variant defined by a standard
    // parallel. Index 20 would make a scale of 0.5, but this variant doesn't read it, and the
    // cs2cs figures below hold without it.
    ASSERT_TRUE(import(ed50Lines({{14, "6"}, {16, "1"}, {19, "Mercator 45"}, {20, "0.5"},
                                  {21, "045\xB0 00' 00.000\"N"}, {22, "100"}, {23, "200"},
                                  {24, "003\xB0 00' 00.000\"E"}}),
                       mapper))
        << mapper.errorsText();
    EXPECT_EQ(scalar("select coord_op_method_code from epsg_coordoperation where coord_op_code = " +
                     std::to_string(mapper.projectionCode)),
              9805);
    // The reader gives the latitude in radians. A stored value of exactly 45 shows that it was
    // turned back into degrees without rounding noise.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where parameter_code = 8823 and "
                     "parameter_value = 45 and coord_op_code = " +
                     std::to_string(mapper.projectionCode)),
              1);
    const int transformation =
        scalar("select coord_op_code from epsg_coordoperation where coord_op_name = 'My shift'");
    ASSERT_GT(transformation, 0);
    // echo "456789.25 6123456.75" | cs2cs -f "%.9f" +proj=merc +lat_ts=45 +lon_0=3 +x_0=100 +y_0=200
    //   +ellps=intl +towgs84=-87,-98,-121,0,0,0,0 +to +proj=longlat +datum=WGS84
    //   -> 8.790281117 61.244772995
    const auto [lat, lon] = toWGS84(mapper.projectedCRSCode, transformation, 456789.25, 6123456.75);
    EXPECT_NEAR(lat, 61.244772995, 1e-8);
    EXPECT_NEAR(lon, 8.790281117, 1e-8);
    // The recognised CRS keeps its EPSG code under the given name.
    EXPECT_EQ(scalar("select coord_ref_sys_name = 'My ED50' from epsg_coordinatereferencesystem where "
                     "coord_ref_sys_code = 4230"),
              1);
}

TEST_F(UkooaToEPSGMapperTest, SecondImportLeavesExistingRowsAlone)
{
    UkooaToEPSGMapper first(db.get());
    ASSERT_TRUE(import(ed50Lines(), first)) << first.errorsText();
    // The rows are renamed by hand between the imports. If the second import wrote them again, the
    // names would go back to the standard ones.
    db->connection().executeStatement(
        "update epsg_primemeridian set prime_meridian_name = 'Greenwich (mine)' where prime_meridian_code = 8901");
    db->connection().executeStatement(
        "update epsg_coordinatereferencesystem set coord_ref_sys_name = 'ED50 (mine)' where coord_ref_sys_code = "
        "4230");
    // The renames went in by plain SQL, past the DAOs, so observers are told before the second
    // mapper starts.
    db->notifyObserversNow();
    UkooaToEPSGMapper second(db.get());
    ASSERT_TRUE(import(ed50Lines(), second)) << second.errorsText();
    EXPECT_EQ(scalar("select prime_meridian_name = 'Greenwich (mine)' from epsg_primemeridian where "
                     "prime_meridian_code = 8901"),
              1);
    EXPECT_EQ(scalar("select coord_ref_sys_name = 'ED50 (mine)' from epsg_coordinatereferencesystem where "
                     "coord_ref_sys_code = 4230"),
              1);
    EXPECT_EQ(second.warnings().size(), 1u);
    // Shared rows are reused, but the projected CRS and the transformation are made anew on each
    // import, even from an identical file.
    EXPECT_NE(second.projectedCRSCode, first.projectedCRSCode);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_type = 'transformation'"), 2);
}

TEST_F(UkooaToEPSGMapperTest, AFailureRollsEverythingBack)
{
    const auto before = rowCounts();
    // Makes each insert into the operations table fail, so the import breaks off inside its
    // transaction, and whatever it wrote to other tables has to go as well.
    db->connection().executeStatement(
        "create trigger refuse before insert on epsg_coordoperation begin select raise(abort, 'forced'); end");
    UkooaToEPSGMapper mapper(db.get());
    EXPECT_FALSE(import(ed50Lines(), mapper));
    ASSERT_TRUE(mapper.hasErrors());
    // The failed import must close its transaction. Left open, it would take in the statements
    // that follow and hold up the next import.
    EXPECT_EQ(db->connection().transactionDepth(), 0);
    EXPECT_EQ(rowCounts(), before);

    db->connection().executeStatement("drop trigger refuse");
    UkooaToEPSGMapper again(db.get());
    ASSERT_TRUE(import(ed50Lines(), again)) << again.errorsText();
    // Closes the database before opening the same file again, so the count below comes from what
    // was committed to disk. The mappers above were built on the old pointer, so from here only
    // the new database is asked.
    db.reset();
    db = EPSG_DB::openUserDB(folder.path("user.db"), "", false);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9606"), 1);
}

TEST_F(UkooaToEPSGMapperTest, DefinitionsThatWouldGiveWrongCoordinatesAreRefused)
{
    const auto before = rowCounts();
    // The error is a piece of text that must appear somewhere in the mapper's errors, not the
    // whole message.
    struct Case {
        std::vector<std::string> lines;
        const char* error;
    } cases[] = {
        {ed50Lines({{8, "0"}}), "semi-major axis"},
        {ed50Lines({{9, "-297"}}), "inverse flattening"},
        {ed50Lines({{15, "0"}}), "grid unit"},
        {ed50Lines({{24, "0"}}), "scale factor"},
        {ed50Lines({{11, ""}, {19, ""}}), "neither"},
        {std::vector<std::string>{}, "neither"},  // an empty file
    };
    for (const Case& c : cases) {
        // A new mapper for each case keeps the errors of one case from satisfying the search of
        // the next.
        UkooaToEPSGMapper mapper(db.get());
        EXPECT_FALSE(import(c.lines, mapper)) << c.error;
        EXPECT_NE(mapper.errorsText().find(c.error), std::string::npos) << mapper.errorsText();
    }
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(UkooaToEPSGMapperTest, KindsTargetsAndUnits)
{
    // A shift target beyond the list: no transformation, a notice.
    UkooaToEPSGMapper beyond(db.get());
    // Index 10 names the definition the shift leads to: 0 is WGS 84, 1 is the file's own
    // definition, and with a single definition 2 is past the end. The import still succeeds.
    ASSERT_TRUE(import(ed50Lines({{10, "2"}}), beyond)) << beyond.errorsText();
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_type = 'transformation'"), 0);
    EXPECT_NE(beyond.warningsText().find("target 2"), std::string::npos);

    // The definition names itself as target: no shift.
    UkooaToEPSGMapper self(db.get());
    ASSERT_TRUE(import(ed50Lines({{10, "1"}}), self));
    // Both counts of 0 rely on nothing having stored a transformation yet. The imports in this
    // test share one database, so those with a shift to WGS 84 have to come later.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_type = 'transformation'"), 0);

    // TM South Oriented: no conversion with made-up values.
    UkooaToEPSGMapper south(db.get());
    // Index 14 at 3 is kind 4, which has no EPSG method in the mapper. The import succeeds with a
    // warning, and projectionCode stays 0.
    ASSERT_TRUE(import(ed50Lines({{14, "3"}, {19, "South"}}), south));
    EXPECT_EQ(south.projectionCode, 0);
    EXPECT_NE(south.warningsText().find("TM South Oriented"), std::string::npos);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9808"), 0);

    // WGS 84 itself: no geographic CRS of its own, no shift.
    const int crsBefore = scalar("select count(*) from epsg_coordinatereferencesystem");
    UkooaToEPSGMapper wgs(db.get());
    // The name is recognised although the file writes it without a space, and the projected CRS
    // gets the EPSG spelling, "WGS 84 / UTM 31N".
    ASSERT_TRUE(import(ed50Lines({{11, "WGS84"}, {8, "6378137"}, {9, "298.257223563"}, {12, "27"}}), wgs));
    EXPECT_EQ(wgs.crsCodes.at(1), 4326);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinatereferencesystem"), crsBefore + 1);  // the projected CRS
    EXPECT_EQ(scalar("select coord_ref_sys_name = 'WGS 84 / UTM 31N' from epsg_coordinatereferencesystem where "
                     "coord_ref_sys_code = " +
                     std::to_string(wgs.projectedCRSCode)),
              1);

    // Feet: a unit, a coordinate system with two axes in it, FE and FN in it.
    UkooaToEPSGMapper feet(db.get());
    // The flattening of 297.5 and the name "Local" keep this definition from being taken for ED50.
    // The grid unit is 0.3048 m, stored as factor_b / factor_c = 0.3048 / 1.
    ASSERT_TRUE(import(ed50Lines({{15, "0.3048"}, {11, "Local"}, {12, "21"}, {9, "297.5"}}), feet));
    EXPECT_FALSE(feet.isMetric);
    EXPECT_EQ(scalar("select count(*) from epsg_unitofmeasure where uom_code = " +
                     std::to_string(feet.linearUnitCode) + " and unit_of_meas_name = 'Non-metric' and factor_b = "
                     "0.3048 and factor_c = 1"),
              1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordinateaxis where coord_sys_code = " +
                     std::to_string(feet.coordSysCode) + " and uom_code = " + std::to_string(feet.linearUnitCode)),
              2);
    // 8806 and 8807 are the false easting and northing, which must carry the new unit, or the
    // offsets would be taken for metres.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue where coord_op_code = " +
                     std::to_string(feet.projectionCode) + " and parameter_code in (8806, 8807) and uom_code = " +
                     std::to_string(feet.linearUnitCode)),
              2);
    // Not recognised: a user code.
    EXPECT_GE(feet.crsCodes.at(1), 32768);
}

}  // namespace

namespace {

// The two tables are plain functions of their input and need no database, so this is a TEST. It
// has a suite name of its own because gtest does not allow TEST and TEST_F in one suite.
TEST(UkooaToEPSGMapper, MethodTables)
{
    // Kinds count from 1, one more than the number in the file. Method 0 means that no conversion
    // can be made. Only some kinds look further: 7 and 10 at the variant, 9 at variant and centre
    // option together, so {9, 1, 1} gives 9812 and {9, 1, 0} gives 9815.
    struct Case {
        int kind;
        int variant;
        int centreOption;
        int method;
    } cases[] = {
        {1, 30, 0, 9807}, {2, 0, 0, 9807}, {3, 0, 0, 9807}, {4, 0, 0, 0},    {5, 0, 0, 9801},
        {6, 0, 0, 9802},  {7, 0, 0, 9804}, {7, 1, 0, 9805}, {8, 0, 0, 0},    {9, 1, 1, 9812},
        {9, 1, 0, 9815},  {9, 0, 1, 0},    {10, 0, 0, 9810}, {10, 1, 0, 9829}, {10, 2, 0, 0},
        {11, 0, 0, 9811}, {12, 0, 0, 0},   {13, 0, 0, 9818},
    };
    for (const Case& c : cases) {
        UkooaProjection p;
        p.kind = c.kind;
        p.variant = c.variant;
        p.centreOption = c.centreOption;
        EXPECT_EQ(UkooaToEPSGMapper::projectionMethodCode(p), c.method) << c.kind << " " << c.variant;
    }
    // Shift kinds 2 and 3 share one method, as do 4 and 5. A kind past the end of the table gives
    // 0.
    const std::pair<int, int> shifts[] = {{0, 9606}, {1, 9607}, {2, 9651}, {3, 9651}, {4, 9613}, {5, 9613}, {6, 0}};
    for (const auto& [kind, method] : shifts)
        EXPECT_EQ(UkooaToEPSGMapper::shiftMethodCode(kind), method) << kind;
}

// Two definitions, the second shifted to the first (a polynomial), and the
// WGS 84 3D CRS with its conversion to 2D.
TEST_F(UkooaToEPSGMapperTest, DefinitionListWithPolynomialShiftAndWGS84_3D)
{
    datum_struct local;
    local.setName("Local A");
    local.setEllipsoidName("International 1924");
    local.semiMajorAxis = 6378388;
    local.inverseFlattening = 297;
    local.dX = 10;
    // A copy, so both datums share ellipsoid and figures, and only name, target and shift kind set
    // them apart.
    datum_struct second = local;
    second.setName("Local B");
    second.referenceIndex = 1;
    second.shiftKind = 3;
    // The entry at index 0 is a placeholder. Definitions start at 1, which is why referenceIndex 1
    // means Local A and 0 is left free to mean WGS 84.
    std::vector<datum_struct> list{datum_struct{}, local, second};
    UkooaProjection p;
    p.setName("TM 3");
    p.kind = 3;
    p.linearUnitFactor = 1;
    p.scaleFactor = 1;
    UkooaToEPSGMapper mapper(db.get());
    ASSERT_TRUE(mapper.mapHeader(list, p, true)) << mapper.errorsText();
    ASSERT_GT(mapper.wgs84CRS3DCode, 0);
    // Local B names Local A as its target, but the operation is stored under the name that leads
    // from A to B.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9651 and "
                     "coord_op_name = 'From Local A to Local B'"),
              1);
    // All 33 parameters are expected as rows, although the test sets no polynomial coefficients.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue p join epsg_coordoperation o on "
                     "o.coord_op_code = p.coord_op_code where o.coord_op_method_code = 9651"),
              33);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9659 and "
                     "source_crs_code = 4979 and target_crs_code = 4326"),
              1);
    // Local A's own shift to WGS 84. Local B adds none, as its shift leads to Local A.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9606"), 1);
}

// Two WGS 84 definitions, the second shifted to the first: the shift is the
// 3D-to-2D conversion, carrying the values of the definition's shift kind,
// and no second such conversion is made.
TEST_F(UkooaToEPSGMapperTest, AShiftBetweenTwoWGS84DefinitionsIsTheThreeDToTwoDConversion)
{
    datum_struct first;
    first.setName("WGS 84");
    first.setEllipsoidName("WGS 84");
    first.semiMajorAxis = 6378137;
    first.inverseFlattening = 298.257223563;
    // Differs from the first in its target and in dX only, so the 1.5 looked for below can come
    // only from this definition's shift.
    datum_struct second = first;
    second.referenceIndex = 1;
    second.dX = 1.5;
    std::vector<datum_struct> list{datum_struct{}, first, second};
    UkooaProjection p;
    p.setName("UTM 31N");
    p.kind = 1;
    p.zone = 31;
    p.linearUnitFactor = 1;
    p.scaleFactor = 0.9996;
    UkooaToEPSGMapper mapper(db.get());
    ASSERT_TRUE(mapper.mapHeader(list, p, true)) << mapper.errorsText();
    // mapHeader makes this conversion for the 3D CRS in the test above, where no definition asks
    // for it. Here the shift takes its place, so a count of 2 would mean that both were written.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperation where coord_op_method_code = 9659"), 1);
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue v join epsg_coordoperation o on "
                     "o.coord_op_code = v.coord_op_code where o.coord_op_method_code = 9659"),
              7);
    // 8605 is the X translation and 9001 the metre: dX arrives as 1.5 with its sign and unit
    // unchanged.
    EXPECT_EQ(scalar("select count(*) from epsg_coordoperationparamvalue v join epsg_coordoperation o on "
                     "o.coord_op_code = v.coord_op_code where o.coord_op_method_code = 9659 and "
                     "v.parameter_code = 8605 and v.parameter_value = 1.5 and v.uom_code = 9001"),
              1);
}

}  // namespace
