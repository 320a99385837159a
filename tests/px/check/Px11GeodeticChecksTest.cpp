// The geodetic checks on the set-up's reference EPSG database: the header
// mapped into a working database, example points recomputed (against
// cs2cs), WGS 84, deprecation and consistency.

#include "CheckFixtures.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "px/check/Px11RecordSetIntegrityChecker.h"
#include "foundation/AppDefinitions.h"
#include "support/TestPaths.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace PxGeodeticChecksTest {

using PxCheckTest::Finding;

// The set-up's databases folder; empty (and the test skipped) without its
// reference database.
std::string databasesFolder()
{
    // The lambda runs once, on the first call; later calls get the stored string. It also installs
    // the built-in rows populator, so a test that opens with REQUIRE_DATABASES has that done
    // before it opens a database.
    static const std::string folder = [] {
        Domain::EPSG::installBuiltInRowsPopulator();
        const std::string dir = TestSupport::referenceDatabasesFolder();
        std::error_code ec;
        // The error_code overload turns an absent path into false instead of an exception, and so
        // into the empty string that REQUIRE_DATABASES looks for.
        return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
    }();
    return folder;
}

// This is a macro because GTEST_SKIP returns from the function it stands in: inside a helper it
// would leave the helper and the test body would run on. It has to come before anything that uses
// the folder.
#define REQUIRE_DATABASES()                                        \
    if (databasesFolder().empty())                                 \
    GTEST_SKIP() << "no reference EPSG database in the databases folder"

TEST(Px11GeodeticChecks, ValidHeaderGivesNoEntryWithTheDatabases)
{
    REQUIRE_DATABASES();
    const auto lines = PxCheckTest::fileLines("valid_p111_rev20.p111");
    // The empty braces are default-constructed switches, so this covers whatever is on by default.
    // The whole list is compared: one extra finding of any kind fails the test.
    EXPECT_EQ(PxCheckTest::checkLines(lines, {}, databasesFolder()), std::vector<Finding>{});
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// The geodetic checks alone.
Domain::Px11CheckSwitches geodeticSwitches()
{
    // Starting with everything off keeps findings of unrelated checks out of the expected lists,
    // which are compared whole.
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    // This switch governs the mapping into the working database: with it off there are no CRS
    // summaries and no dataset versions, as SummariesVersionsAndTheMappingStep shows.
    switches.checkGeodetics = true;
    switches.compareWithEPSG = true;
    switches.checkExamplePointConversions = true;
    switches.rankExampleBaseCRS = true;
    switches.checkBinGridExamples = true;
    switches.checkWGS84 = true;
    return switches;
}

// Drops the records that start with the prefix and carry the number in their sixth field, the one
// after the description. With "HC,1,8," and "1" the record "HC,1,8,2,Transformation Method,1,9615"
// goes, while one for number 2 stays. Later lines move up, so expected line numbers have to be
// looked up in the result.
std::vector<std::string> withoutGroup(const std::vector<std::string>& lines, const std::string& prefix,
                                      const std::string& number)
{
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        // The size test guards fields[5]: a record with fewer than six fields is kept even when
        // the prefix matches. getline gives no last field after a trailing comma, so
        // "HC,1,7,0,Name," counts as five.
        if (line.rfind(prefix, 0) == 0 && fields.size() > 5 && fields[5] == number)
            continue;
        out.push_back(line);
    }
    return out;
}

// The golden 2.0 header of the header output, its masked date filled in.
std::vector<std::string> goldenHeader()
{
    auto golden = PxCheckTest::fileLines("../ed50_utm31_rev20.p111");
    // The mask is five characters, two fields with their three commas. The replacement brings its
    // own commas, so date and time land in the same two fields and later fields keep their
    // positions.
    for (std::string& line : golden)
        if (const auto masked = line.find(",*,*,"); masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
    return golden;
}

TEST(Px11GeodeticChecks, MutationsOfTheValidHeader)
{
    REQUIRE_DATABASES();
    const auto valid = PxCheckTest::fileLines("valid_p111_rev20.p111");
    const std::int32_t firstExample = PxCheckTest::lineOf(valid, "HC,1,9,0");
    const std::int32_t crs2 = PxCheckTest::lineOf(valid, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,2");
    const std::int32_t unit5 = PxCheckTest::lineOf(valid, "HC,1,1,0,Unit of Measure,5");
    const std::string incomplete = "Unable to check example point conversion: CRS incomplete";
    const std::string missing =
        "Unable to check example point conversion: one or more coordinates are missing or badly formatted";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<Finding> expected;
    };
    // lineOf() counts from one, so minus one gives the index to insert before. The block adds CRS
    // 3, a 3D WGS 84 beside the 2D one, and no transformation between them. Commas inside the
    // coordinate system name are written as an escape, since a plain comma would start a new
    // field.
    auto with4979 = valid;
    with4979.insert(with4979.begin() + PxCheckTest::lineOf(valid, "HC,1,4,0,CRS Number/EPSG Code/Type/Name,2") - 1,
                    {"HC,1,3,0,CRS Number/EPSG Code/Name/Source,3,4979,WGS 84,10.076,2022:08:31,EPSG,",
                     "HC,1,4,0,CRS Number/EPSG Code/Type/Name,3,4979,3,Geographic 3D,WGS 84",
                     "HC,1,4,4,Geodetic Datum,3,6326,World Geodetic System 1984 ensemble,,,",
                     "HC,1,4,5,Prime Meridian,3,8901,Greenwich,0.0,3,degree",
                     "HC,1,4,6,Ellipsoid,3,7030,WGS 84,6378137.0,1,metre,298.257223563",
                     "HC,1,6,0,Coordinate System,3,6423,Ellipsoidal 3D CS. Axes\\u003A latitude\\u002C longitude\\u002C "
                     "ellipsoidal height. Orientations\\u003A north\\u002C east\\u002C up. UoM\\u003A degree\\u002C "
                     "degree\\u002C metre.,3,Ellipsoidal,3",
                     "HC,1,6,1,Coordinate System Axis 1,3,1,108,Geodetic latitude,north,Lat,3,degree",
                     "HC,1,6,1,Coordinate System Axis 2,3,2,109,Geodetic longitude,east,Lon,3,degree",
                     "HC,1,6,1,Coordinate System Axis 3,3,3,110,Ellipsoidal height,up,h,1,metre"});
    // A northing of 5761038.23 against the calculated 5761038.21 is 0.02 off and reported, while
    // 5761038.213 passes. The missing coordinate is expected twice for the same reason as the
    // unknown CRS number: two checks read the points.
    const std::vector<Case> cases = {
        {"example northing 2 cm off",
         PxCheckTest::mutated(valid, "test point,2,", "HC,1,9,0,Example Point Conversion,1,test point,2,500000.00,5761038.23,"),
         {{43, firstExample,
           "Example point conversion number 1, conversion results differ:\n    value in file:    500000.00 , "
           "5761038.23\n    value calculated: 500000.00 , 5761038.21"}}},
        {"cs2cs's northing to the millimetre",
         PxCheckTest::mutated(valid, "test point,2,", "HC,1,9,0,Example Point Conversion,1,test point,2,500000.000,5761038.213,"),
         {}},
        {"an unknown CRS number: read twice, by the point and the bin grid checks",
         PxCheckTest::mutated(valid, "test point,2,", "HC,1,9,0,Example Point Conversion,1,test point,9,500000.00,5761038.21,"),
         {{43, firstExample + 1, incomplete}, {43, firstExample + 1, incomplete}}},
        {"a missing coordinate",
         PxCheckTest::mutated(valid, "test point,2,", "HC,1,9,0,Example Point Conversion,1,test point,2,500000.00,,"),
         {{43, firstExample + 1, missing}, {43, firstExample + 1, missing}}},
        {"4326 and 4979 without the 3D to 2D conversion", with4979,
         {{0, 0, "Transformation from 3D WGS 84 CRS (3) to 2D WGS 84 CRS (1) missing"}}},
        {"a unit with EPSG code whose source is not EPSG",
         PxCheckTest::mutated(valid, "HC,1,1,0,Unit of Measure,5",
                              "HC,1,1,0,Unit of Measure,5,second,time,2,,,,,,second,1040,epsg,10.076,1040"),
         {{17, unit5, "EPSG: Field 16 \"EPSG Unit Code\" : EPSG code given but source is not EPSG"}}},
        {"a CRS without EPSG code naming an EPSG version, date and source",
         PxCheckTest::mutated(valid, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,2",
                              "HC,1,3,0,CRS Number/EPSG Code/Name/Source,2,,WGS 84 / UTM zone 31N,10.076,2022:08:31,EPSG,"),
         {{21, crs2,
           "EPSG: Field 9 \"Version of EPSG-compliant database referenced\" : Version given but CRS is not EPSG"},
          {21, crs2, "EPSG: Field 10 \"Date of EPSG-compliant database referenced\" : Date given but CRS is not EPSG"},
          {21, crs2,
           "EPSG: Field 11 \"Source of EPSG-compliant database referenced\" : Source given but CRS is not EPSG"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PxCheckTest::checkLines(c.lines, geodeticSwitches(), databasesFolder()), c.expected);
    }
}

TEST(Px11GeodeticChecks, WGS84AndTheBaseGeographicCRS)
{
    REQUIRE_DATABASES();
    const auto golden = goldenHeader();
    EXPECT_EQ(PxCheckTest::checkLines(golden, geodeticSwitches(), databasesFolder()), std::vector<Finding>{});

    // The inner call takes out the identification of transformation 1, the outer one its HC,1,8
    // definition records. Removing just one of them would leave the transformation half described.
    const auto noTransformation = withoutGroup(withoutGroup(golden, "HC,1,7,0", "1"), "HC,1,8,", "1");
    // One gap shows up twice: the example cannot be recomputed from 4230 to 4326, and nothing
    // links WGS 84 to the base geographic CRS. In the second message 3 is the CRS number in the
    // header, whereas 4230 is an EPSG code.
    EXPECT_EQ(PxCheckTest::checkLines(noTransformation, geodeticSwitches(), databasesFolder()),
              (std::vector<Finding>{
                  {43, PxCheckTest::lineOf(noTransformation, "test point,3,"),
                   "Example point conversion number 1, error in conversion:\n    Unable to find operations to "
                   "convert between source CRS 4230 and target CRS 4326\n    from: \"ED50 (4230)\"\n    to:   "
                   "\"WGS 84 (4326)\""},
                  {0, 0, "Transformation from WGS 84 CRS (3) to base geographic CRS (4230) missing"}}));

    // Without any WGS 84 CRS only that is said.
    auto noWGS84 = withoutGroup(noTransformation, "HC,1,9,0", "1");
    // The example points went first because they refer to CRS 3. Now its identification,
    // definition and coordinate system go, and with them the complaint about the transformation to
    // 4230 has to disappear.
    for (const char* crsRecord : {"HC,1,3,", "HC,1,4,", "HC,1,6,"})
        noWGS84 = withoutGroup(noWGS84, crsRecord, "3");
    const auto findings = PxCheckTest::checkLines(noWGS84, geodeticSwitches(), databasesFolder());
    EXPECT_EQ(findings, (std::vector<Finding>{{0, 0, "CRS WGS 84 missing"}}));
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// A P6/11 bin grid (method 9666, J bearing 20 degrees) whose five example
// points were computed with the EPSG formula and, for latitude and
// longitude, with
//   cs2cs -f %.9f EPSG:32631 EPSG:4326
// from the eastings and northings.
TEST(Px11GeodeticChecks, BinGrid)
{
    REQUIRE_DATABASES();
    const auto grid = PxCheckTest::fileLines("bin_grid_p611_rev20.p611");
    EXPECT_EQ(PxCheckTest::checkLines(grid, {}, databasesFolder()), std::vector<Finding>{});

    // The bearing 21.2 in the transformation: the azimuth from the example
    // points and both orientation attributes disagree with it.
    const auto turned = PxCheckTest::mutated(grid, "8740,20.0",
                                             "HC,1,8,4,Map grid bearing of bin grid J-axis,1,8740,21.2,3,degree,0");
    // The example points still belong to a grid at 20 degrees. Recomputing them with 21.2 would
    // add findings about coordinates to the three about directions.
    Domain::Px11CheckSwitches switches;
    switches.checkExamplePointConversions = false;
    EXPECT_EQ(PxCheckTest::checkLines(turned, switches, databasesFolder()),
              (std::vector<Finding>{
                  {21, PxCheckTest::lineOf(turned, "Source,3,"),
                   "Bin grid azimuth given as 21.2 but azimuth derived from example points is 20.0"},
                  {161, PxCheckTest::lineOf(turned, "I Axis Direction"),
                   "I axis orientation does not match bin grid transformation parameters, expected 111.2 but found "
                   "110.0"},
                  {161, PxCheckTest::lineOf(turned, "J Axis Direction"),
                   "J axis orientation does not match bin grid transformation parameters, expected 21.2 but found "
                   "20.0"},
              }));
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// Directions either side of north are close: a bearing just west of north
// and an azimuth just east of it are 0.5 degrees apart, not 359.5; a J
// bearing of 360 and a J axis orientation of 0 are the same direction.
TEST(Px11GeodeticChecks, BinGridDirectionsWrapAtNorth)
{
    REQUIRE_DATABASES();
    struct Case {
        const char* bearing;      // of the transformation
        const char* iDirection;   // the orientation attributes
        const char* jDirection;
        double turn;              // of the example points, degrees east of north
    };
    const Case cases[] = {{"359.8", "89.8", "359.8", 0.3}, {"360.0", "90.0", "0.0", 0.0}, {"0.0", "90.0", "360.0", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        // The fixture is read afresh for each case because the replacements search for its
        // original text: "8740,20.0" is gone once a bearing has been swapped in.
        auto grid = PxCheckTest::fileLines("bin_grid_p611_rev20.p611");
        grid = PxCheckTest::mutated(grid, "8740,20.0",
                                    std::string("HC,1,8,4,Map grid bearing of bin grid J-axis,1,8740,") + c.bearing +
                                        ",3,degree,0");
        grid = PxCheckTest::mutated(grid, "I Axis Direction",
                                    std::string("H6,3,0,0,I Axis Direction/Orientation,3,3,") + c.iDirection + ",3,degree");
        grid = PxCheckTest::mutated(grid, "J Axis Direction",
                                    std::string("H6,3,0,0,J Axis Direction/Orientation,6,3,") + c.jDirection + ",3,degree");
        // The projected example points of the grid so turned.
        const double theta = c.turn * 3.141592653589793 / 180.0;
        const int nodes[5][2] = {{1, 1}, {1, 81}, {101, 1}, {101, 81}, {51, 41}};
        for (int k = 0; k < 5; ++k) {
            const double di = (nodes[k][0] - 1) * 12.5;
            const double dj = (nodes[k][1] - 1) * 25.0;
            char line[160];
            std::snprintf(line, sizeof line, "HC,1,9,0,Example Point Conversion,%d,node,2,%.3f,%.3f,", k + 1,
                          500000.0 + di * std::cos(theta) + dj * std::sin(theta),
                          5760000.0 - di * std::sin(theta) + dj * std::cos(theta));
            // The closing ",2," picks the record with the node's projected coordinates, those in
            // CRS 2; its latitude and longitude are not touched.
            grid = PxCheckTest::mutated(grid, "Conversion," + std::to_string(k + 1) + ",bin node " +
                                                  std::to_string(nodes[k][0]) + "/" + std::to_string(nodes[k][1]) +
                                                  ",2,",
                                        line);
        }
        // The latitudes and longitudes still belong to the unturned fixture, so recomputing the
        // points would fail for a reason unrelated to directions.
        Domain::Px11CheckSwitches switches;
        switches.checkExamplePointConversions = false;
        EXPECT_EQ(PxCheckTest::checkLines(grid, switches, databasesFolder()), std::vector<Finding>{});
    }
}

// A grid file name from the header stays inside the grid folder: a name
// that leaves it fails the conversion and is reported.
TEST(Px11GeodeticChecks, CraftedGridFileNamesStayInTheGridFolder)
{
    REQUIRE_DATABASES();
    const auto golden = goldenHeader();
    // Transformation 1 is taken out so that the grid-based one inserted below can use its number
    // and be the link from 4230 to 4326.
    auto lines = withoutGroup(withoutGroup(golden, "HC,1,7,0", "1"), "HC,1,8,", "1");
    const std::int32_t at = PxCheckTest::lineOf(lines, "HC,1,9,0") - 1;
    lines.insert(lines.begin() + at,
                 {"HC,1,7,0,Transformation Number/EPSG Code/Name/Source,1,,ED50 to WGS 84 (grid),,,,",
                  "HC,1,8,0,Transformation Number/EPSG Code/Name,1,,ED50 to WGS 84 (grid),1.0",
                  "HC,1,8,1,Source CRS/Target CRS/Version,1,1,4230,ED50,3,4326,WGS 84,",
                  "HC,1,8,2,Transformation Method,1,9615,NTv2,1,1",
                  "HC,1,8,3,Latitude and longitude difference file,1,8656,../../etc/passwd,0"});
    const auto findings = PxCheckTest::checkLines(lines, geodeticSwitches(), databasesFolder());
    // Other findings may come along, so the messages are joined and searched instead of comparing
    // a full list. The joined text is also printed on failure.
    std::string all;
    for (const Finding& f : findings)
        all += f.message + "\n";
    EXPECT_NE(all.find("Example point conversion number 1, error in conversion:\n    Invalid NTv2 grid file name:, "
                       "../../etc/passwd"),
              std::string::npos)
        << all;
    // The first and the last position agree if the text occurs once or not at all, so this fails
    // when the same error is reported twice.
    EXPECT_EQ(all.find("passwd\n    from"), all.rfind("passwd\n    from")) << all;
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// Maps each method code to its number of parameter usages. The left join keeps methods without
// usages, and counting a column skips nulls, so such a method gets 0 instead of 1 or no entry. If
// query() gives no row the map stays empty.
std::map<std::int32_t, std::int32_t> parameterUsages(Domain::EPSG::EPSG_DB& db)
{
    std::map<std::int32_t, std::int32_t> usages;
    auto row = db.connection().query("select m.coord_op_method_code, count(u.parameter_code) from "
                                     "epsg_coordoperationmethod m left join epsg_coordoperationparamusage u on "
                                     "u.coord_op_method_code = m.coord_op_method_code group by 1");
    if (row) {
        // The row already stands on the first result, so it is read before next() moves on; a loop
        // that began with next() would lose the first method.
        do {
            usages[row->columnInt(0)] = row->columnInt(1);
        } while (row->next());
    }
    return usages;
}

// The counts of the built-in methods are their parameter usages, in the
// built-in rows and in the reference database.
TEST(Px11MethodTable, BuiltInMethodsAgreeWithTheParameterUsages)
{
    REQUIRE_DATABASES();
    // The populator has been installed by way of REQUIRE_DATABASES, so this working database holds
    // the built-in rows.
    const auto working = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
    const auto reference =
        Domain::EPSG::EPSG_DB::openReferenceDB(Domain::EPSG::referenceDBPath(databasesFolder()), "");
    ASSERT_FALSE(working->hasError());
    ASSERT_FALSE(reference->hasError());
    const auto builtIn = parameterUsages(*working);
    const auto inReference = parameterUsages(*reference);
    // Without a lower bound an empty map would skip the loop and the test would pass with nothing
    // compared.
    ASSERT_GE(builtIn.size(), 40u);
    const Domain::Px11Header empty;
    Domain::Px11IntegrityErrorHandler handler;
    const Domain::Px11RecordSetIntegrityChecker checker(&handler, 2, &empty, &empty);
    for (const auto& [code, usages] : builtIn) {
        SCOPED_TRACE(code);
        EXPECT_EQ(checker.requiredParameters(code), usages);
        // The comparison goes one way: a built-in method absent from the reference is an error, an
        // additional method in the reference is not. The ASSERT has to stand before ref is
        // dereferenced.
        const auto ref = inReference.find(code);
        ASSERT_NE(ref, inReference.end());
        EXPECT_EQ(ref->second, usages);
    }
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// A WGS 84 CRS block of the valid header under another CRS number, code,
// datum and dimension.
std::vector<std::string> wgs84Block(int number, int code, int datum, const char* datumName, bool threeD)
{
    const std::string n = std::to_string(number);
    // The 2D and 3D forms differ in CRS type, coordinate system code (6422 or 6423) and axis codes
    // (106 and 107, or 108 and 109). Angles refer to unit 3 and lengths to unit 1, so a header
    // using the block has to define both.
    std::vector<std::string> lines = {
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source," + n + "," + std::to_string(code) +
            ",WGS 84 (G1762),10.076,2022:08:31,EPSG,",
        "HC,1,4,0,CRS Number/EPSG Code/Type/Name," + n + "," + std::to_string(code) + (threeD ? ",3,Geographic 3D" : ",2,Geographic 2D") +
            ",WGS 84 (G1762)",
        "HC,1,4,4,Geodetic Datum," + n + "," + std::to_string(datum) + "," + datumName + ",,,",
        "HC,1,4,5,Prime Meridian," + n + ",8901,Greenwich,0.0,3,degree",
        "HC,1,4,6,Ellipsoid," + n + ",7030,WGS 84,6378137.0,1,metre,298.257223563",
        "HC,1,6,0,Coordinate System," + n + (threeD ? ",6423,Ellipsoidal 3D CS,3,Ellipsoidal,3" : ",6422,Ellipsoidal 2D CS,3,Ellipsoidal,2"),
        "HC,1,6,1,Coordinate System Axis 1," + n + ",1," + (threeD ? "108" : "106") + ",Geodetic latitude,north,Lat,3,degree",
        "HC,1,6,1,Coordinate System Axis 2," + n + ",2," + (threeD ? "109" : "107") + ",Geodetic longitude,east,Lon,3,degree",
    };
    if (threeD)
        lines.push_back("HC,1,6,1,Coordinate System Axis 3," + n + ",3,110,Ellipsoidal height,up,h,1,metre");
    return lines;
}

std::vector<std::string> generalMessages(const std::vector<Finding>& findings)
{
    std::vector<std::string> messages;
    for (const Finding& f : findings)
        if (f.kind == 0)
            messages.push_back(f.message);
    return messages;
}

// WGS 84 given only by the G1762 realisation codes, 9057 (2D) and 7665
// (3D): both are chosen in either order, so the missing 3D-to-2D
// conversion is reported in either order.
TEST(Px11GeodeticChecks, WGS84ByRealisationCodes)
{
    REQUIRE_DATABASES();
    const auto valid = PxCheckTest::fileLines("valid_p111_rev20.p111");
    // The header of the realisations alone (no 4326, no projected CRS).
    for (const bool twoDFirst : {true, false}) {
        SCOPED_TRACE(twoDFirst ? "9057 first" : "7665 first");
        std::vector<std::string> lines = {valid.front()};
        // The blocks refer to units by number, so the unit records are carried over along with the
        // identification line.
        for (const auto& line : valid)
            if (line.rfind("HC,1,1,", 0) == 0)
                lines.push_back(line);
        // The CRS number follows the position, not the dimension: the first block is number 1
        // whichever code it has. That is why the expected message reads (2) to (1) with 9057 first
        // and (1) to (2) with 7665 first.
        const auto first = twoDFirst ? wgs84Block(1, 9057, 1156, "World Geodetic System 1984 (G1762)", false)
                                     : wgs84Block(1, 7665, 1156, "World Geodetic System 1984 (G1762)", true);
        const auto second = twoDFirst ? wgs84Block(2, 7665, 1156, "World Geodetic System 1984 (G1762)", true)
                                      : wgs84Block(2, 9057, 1156, "World Geodetic System 1984 (G1762)", false);
        lines.insert(lines.end(), first.begin(), first.end());
        lines.insert(lines.end(), second.begin(), second.end());
        const std::string expected = twoDFirst ? "Transformation from 3D WGS 84 CRS (2) to 2D WGS 84 CRS (1) missing"
                                               : "Transformation from 3D WGS 84 CRS (1) to 2D WGS 84 CRS (2) missing";
        // Findings tied to a record type are left out of the comparison for this cut-down header,
        // but a second general finding would still fail it.
        EXPECT_EQ(generalMessages(PxCheckTest::checkLines(lines, geodeticSwitches(), databasesFolder())),
                  std::vector<std::string>{expected});
    }
}

TEST(Px11GeodeticChecks, SummariesVersionsAndTheMappingStep)
{
    REQUIRE_DATABASES();
    const auto golden = goldenHeader();
    auto models = PxCheckTest::readHeader(golden);
    // The checker is built directly, not through checkLines(), because its results are queried
    // after the check. It gets pointers into models, which therefore has to stay alive while this
    // checker and the one below are in use.
    Domain::Px11IntegrityChecker checker(models->fileType, models->revision, {}, &models->header, &models->invalid,
                                         &models->variants, databasesFolder());
    checker.checkHeader();
    const auto summaries = checker.getCRSSummaries();
    ASSERT_EQ(summaries.size(), 3u);
    const std::int32_t codes[] = {4230, 23031, 4326};
    // The geographic CRSs 4230 and 4326 are expected with 8 decimals, the projected 23031 with 2.
    const std::int32_t decimals[] = {8, 2, 8};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(summaries[i].crsNumber, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(summaries[i].epsgCode, codes[i]);
        EXPECT_EQ(summaries[i].decimals, decimals[i]);
        EXPECT_FALSE(summaries[i].isEngineering);
    }
    EXPECT_EQ(summaries[1].crsName, "ED50 / UTM zone 31N");
    EXPECT_EQ(summaries[1].crsKindName, "projected");
    EXPECT_FALSE(checker.getReferenceDatasetVersion().empty());
    EXPECT_FALSE(checker.getAcceptedDatasetVersionsText().empty());

    // With the geodetic checks off the mapping does not run.
    Domain::Px11CheckSwitches off;
    off.checkGeodetics = false;
    Domain::Px11IntegrityChecker unmapped(models->fileType, models->revision, off, &models->header,
                                          &models->invalid, &models->variants, databasesFolder());
    unmapped.checkHeader();
    EXPECT_TRUE(unmapped.getCRSSummaries().empty());
    EXPECT_EQ(unmapped.getReferenceDatasetVersion(), "");
    EXPECT_EQ(unmapped.getAcceptedDatasetVersionsText(), "");

    // A folder without the reference database: one general finding.
    TestSupport::TempFolder empty;
    const auto findings = PxCheckTest::checkLines(golden, geodeticSwitches(), empty.str());
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, 0);
    EXPECT_EQ(findings[0].message.rfind("EPSG: ", 0), 0u) << findings[0].message;
}

TEST(Px11GeodeticChecks, DeprecatedEntities)
{
    REQUIRE_DATABASES();
    auto lines = PxCheckTest::fileLines("valid_p111_rev20.p111");
    // Inserting at index at - 1 puts the new unit on line at itself and moves the example unit
    // conversion down by one, so the finding is expected on that line.
    const std::int32_t at = PxCheckTest::lineOf(lines, "HC,1,1,1");
    // The fixture defines five units, so 6 is free. The record names both its code and its source,
    // which leaves the deprecation as the one thing to report.
    lines.insert(lines.begin() + at - 1,
                 "HC,1,1,0,Unit of Measure,6,gon,angle,2,2,0,3.14159265358979,200,0,gon,9106,EPSG,10.076,9106");
    const auto findings = PxCheckTest::checkLines(lines, geodeticSwitches(), databasesFolder());
    EXPECT_EQ(findings, (std::vector<Finding>{{17, at, "EPSG: UOM is deprecated"}}));
}

}  // namespace PxGeodeticChecksTest

namespace PxGeodeticChecksTest {

// The M1 positions of perimeters taking turns (and of one not defined) are
// each checked against their conversion, in list order; with the first-only
// switch only the first position is. Every position of the fixture differs
// from its conversion or misses a coordinate: a finding each.
TEST(Px11GeodeticChecks, M1PositionsOverPerimeterRuns)
{
    REQUIRE_DATABASES();
    std::ifstream in(TestSupport::testDataDir() + "/px/reader/perimeter_runs.p111");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    // Gives the line of each M1 finding, repeated when a line holds several positions. Findings
    // with another message are passed over.
    const auto positionLines = [&](bool firstOnly) {
        Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
        switches.checkM1Perimeters = true;
        switches.checkFirstOnly = firstOnly;
        std::vector<std::int32_t> found;
        for (const Finding& f : PxCheckTest::checkLines(lines, switches, databasesFolder()))
            if (f.message.rfind("M1 position coordinates: ", 0) == 0)
                found.push_back(f.line);
        return found;
    };
    // Lines 60 to 84, the lines of two and three positions as often.
    std::vector<std::int32_t> every;
    for (std::int32_t line = 60; line <= 84; ++line)
        for (std::int32_t n = line == 75 || line == 78 ? 3 : line == 74 || line == 77 || line == 80 ? 2 : 1; n > 0;
             --n)
            every.push_back(line);
    EXPECT_EQ(positionLines(false), every);
    // One entry for the whole file, not one per perimeter.
    EXPECT_EQ(positionLines(true), std::vector<std::int32_t>{60});
}

}  // namespace PxGeodeticChecksTest
