// What the header mapping creates, checked against PROJ: the entities of
// the golden header against projinfo's definitions, and conversions built
// on the working database after the mapping against cs2cs and cct.

#include "Px11MappingFixture.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/UOM.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

namespace Px11MappingOracleTest {

using Px11MappingTest::describe;
using Px11MappingTest::goldenLines;
using Px11MappingTest::MappingDB;
using Px11MappingTest::replaced;

// Pi divided by 180. convertPoint yields latitude and longitude in radians, so the tests divide by
// this before they compare with the degrees PROJ prints.
constexpr double kDegree = 0.017453292519943295;

// The numbers of the first line a PROJ tool prints.
std::vector<double> numbersOf(const std::string& out)
{
    // Without a line break find gives npos and substr takes the whole text. Empty output gives an
    // empty vector, so callers check the size before they index it.
    std::istringstream in(out.substr(0, out.find('\n')));
    std::vector<double> numbers;
    double x = 0.0;
    // Reading stops at the first token that is no number: "54.1 3.0 abc" yields two numbers, and a
    // line that starts with a word or an asterisk yields none.
    while (in >> x)
        numbers.push_back(x);
    return numbers;
}

// Runs projinfo for one EPSG code and returns the definition as WKT2:2019 on one line. A failed
// run is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value; the
// output is returned all the same.
std::string wktOf(const std::string& tool, const std::string& code, bool operation = false)
{
    std::vector<std::string> args{tool, "-q"};
    // EPSG codes are unique only within a kind of object, so an operation has to be asked for as
    // one.
    if (operation) {
        args.emplace_back("-k");
        args.emplace_back("operation");
    }
    for (const char* a : {"-o", "WKT2_2019", "--single-line"})
        args.emplace_back(a);
    args.push_back("EPSG:" + code);
    const auto result = TestSupport::runTool(args);
    EXPECT_EQ(result.exitCode, 0) << code << ": " << result.err;
    return result.out;
}

// Returns the name that follows the first keyword[" in the text: GEOGCRS["ED50",... with GEOGCRS
// gives ED50. When the keyword does not occur the result is empty, so the caller sees a name that
// differs, not an exception.
std::string quoted(const std::string& wkt, const std::string& keyword)
{
    const std::string open = keyword + "[\"";
    const std::size_t at = wkt.find(open);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + open.size();
    return wkt.substr(from, wkt.find('"', from) - from);
}

TEST_F(MappingDB, CreatedEntitiesAgreeWithProjinfo)
{
    const std::string tool = TestSupport::systemTool("projinfo");
    if (tool.empty())
        GTEST_SKIP() << "projinfo not installed";
    auto& m = map(goldenLines("20"));
    // The comparison below needs a fully mapped header, so the test ends here if any record was
    // refused.
    ASSERT_FALSE(m.hasRecordErrors());

    // Each code is paired with the keyword that opens its WKT definition, because quoted() reads
    // the name from that node: 4230 and 4326 are geographic, 23031 is projected.
    const struct {
        int code;
        const char* keyword;
    } crss[] = {{4230, "GEOGCRS"}, {23031, "PROJCRS"}, {4326, "GEOGCRS"}};
    for (const auto& c : crss) {
        const Domain::EPSG::CoordRefSys* crs = target->coordRefSysDAO().getByCode(c.code);
        ASSERT_NE(crs, nullptr) << c.code;
        EXPECT_EQ(crs->name, quoted(wktOf(tool, std::to_string(c.code)), c.keyword)) << c.code;
    }

    // Names, methods, values and units of the two operations.
    static const std::regex parameter(
        R"re(PARAMETER\["([^"]*)",([-+0-9.eE]+),[A-Z]+UNIT\["([^"]*)",[^\]]*\],ID\["EPSG",(\d+)\]\])re");
    // 16031 is the map projection of the grid and 1133 the datum transformation. WKT2 writes the
    // first as a CONVERSION and the second as a COORDINATEOPERATION, hence the choice of keyword
    // below.
    for (const int code : {16031, 1133}) {
        SCOPED_TRACE(code);
        const std::string wkt = wktOf(tool, std::to_string(code), true);
        const Domain::EPSG::CoordOp* op = target->coordOpDAO().getByCode(code);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->name, quoted(wkt, code == 1133 ? "COORDINATEOPERATION" : "CONVERSION"));
        ASSERT_NE(op->method, nullptr);
        EXPECT_EQ(op->method->name, quoted(wkt, "METHOD"));
        // The loop only proves that each parameter PROJ lists is in the target. Counting the
        // matches and comparing with the stored number afterwards also finds surplus stored
        // values, and a pattern that matched nothing.
        std::size_t matched = 0;
        // The groups are parameter name, value, unit name and EPSG parameter code. For
        // PARAMETER["Scale factor at natural origin",0.9996,SCALEUNIT["unity",1],ID["EPSG",8805]]
        // they hold 0.9996, unity and 8805 after the name.
        for (std::sregex_iterator it(wkt.begin(), wkt.end(), parameter), end; it != end; ++it) {
            const int parameterCode = std::stoi((*it)[4]);
            // Looked up by parameter code, so the stored values may come in another order than in
            // the WKT.
            const auto value = std::find_if(op->parameterValues.begin(), op->parameterValues.end(),
                                            [&](const auto* v) { return v->parameterCode == parameterCode; });
            ASSERT_NE(value, op->parameterValues.end()) << parameterCode;
            // Both numbers are in the parameter's own unit and nothing is converted, so the
            // tolerance only covers rounding. The unit name checked next makes the comparison
            // meaningful.
            EXPECT_NEAR((*value)->value, std::stod((*it)[2]), 1e-12) << parameterCode;
            ASSERT_NE((*value)->uom, nullptr);
            EXPECT_EQ((*value)->uom->name, std::string((*it)[3])) << parameterCode;
            ++matched;
        }
        EXPECT_EQ(matched, op->parameterValues.size());
    }
}

TEST_F(MappingDB, ConversionsOnTheMappedDatabaseAgreeWithCs2csAndCct)
{
    const std::string cs2cs = TestSupport::systemTool("cs2cs");
    const std::string cct = TestSupport::systemTool("cct");
    if (cs2cs.empty() || cct.empty())
        GTEST_SKIP() << "PROJ tools not installed";
    map(goldenLines("20"));
    Domain::EPSG::CoordOp* shift = target->coordOpDAO().getByCode(1133);
    const Domain::EPSG::CoordRefSys* grid = target->coordRefSysDAO().getByCode(23031);
    const Domain::EPSG::CoordRefSys* ed50 = target->coordRefSysDAO().getByCode(4230);
    const Domain::EPSG::CoordRefSys* wgs84 = target->coordRefSysDAO().getByCode(4326);
    ASSERT_TRUE(shift && grid && ed50 && wgs84);

    // The EPSG definition of 4230 puts latitude first, so element 0 is latitude and element 1
    // longitude. Twelve decimals keep the printed text finer than the 1e-9 tolerance.
    const auto onED50 = numbersOf(
        TestSupport::runTool({cs2cs, "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, "500000 6000000\n").out);
    ASSERT_GE(onED50.size(), 2u);
    // cct reads four coordinates, so height and time follow as zeros. The stream's default of six
    // digits would turn 54.123456 into 54.1235, an error far above the tolerance; 15 digits avoid
    // that.
    std::ostringstream point;
    point.precision(15);
    point << onED50[0] << " " << onED50[1] << " 0 0\n";
    const auto onWGS84 = numbersOf(TestSupport::runTool({cct, "-d", "12", "EPSG:1133"}, point.str()).out);
    ASSERT_GE(onWGS84.size(), 2u);

    // The target is the base CRS of the grid, so the expected result is the inverse projection
    // alone, even though the shift is in the list. The second operation below ends at WGS 84 and
    // has to include it.
    Domain::EPSG::CustomConcatenatedOperation toED50({shift}, grid, ed50, "", false);
    ASSERT_FALSE(toED50.hasError()) << toED50.errorText();
    double lat = 0.0;
    double lon = 0.0;
    double e = 500000.0;
    double n = 6000000.0;
    ASSERT_TRUE(toED50.convertPoint(lat, lon, e, n)) << toED50.errorText();
    // A difference of 1e-9 degrees of latitude is about 0.1 mm on the ground.
    EXPECT_NEAR(lat / kDegree, onED50[0], 1e-9);
    EXPECT_NEAR(lon / kDegree, onED50[1], 1e-9);

    Domain::EPSG::CustomConcatenatedOperation toWGS84({shift}, grid, wgs84, "", false);
    ASSERT_FALSE(toWGS84.hasError()) << toWGS84.errorText();
    // Set again so that the second conversion starts from the same grid point, whatever the first
    // call left in the variables.
    e = 500000.0;
    n = 6000000.0;
    ASSERT_TRUE(toWGS84.convertPoint(lat, lon, e, n)) << toWGS84.errorText();
    EXPECT_NEAR(lat / kDegree, onWGS84[0], 1e-9);
    EXPECT_NEAR(lon / kDegree, onWGS84[1], 1e-9);
}

TEST_F(MappingDB, UserCodedTransverseMercatorAgreesWithCs2cs)
{
    const std::string cs2cs = TestSupport::systemTool("cs2cs");
    if (cs2cs.empty())
        GTEST_SKIP() << "cs2cs not installed";
    // Only the method and its parameters keep their EPSG codes.
    std::vector<std::string> lines = goldenLines("20");
    // The code and name of a CRS stand in several records, so each of them is changed alike; the
    // same new name in all keeps the definition consistent.
    replaced(lines, ",1,4230,ED50,10.076,", ",1,,Local geographic,10.076,");
    replaced(lines, ",2,23031,ED50 / UTM zone 31N,10.076,", ",2,,Local grid,10.076,");
    replaced(lines, ",1,4230,2,Geographic 2D,ED50", ",1,,2,Geographic 2D,Local geographic");
    replaced(lines, ",2,23031,1,Projected 2D,ED50 / UTM zone 31N", ",2,,1,Projected 2D,Local grid");
    replaced(lines, ",2,1,4230,ED50", ",2,1,,Local geographic");
    replaced(lines, ",1,6230,European Datum 1950,", ",1,,Local datum,");
    replaced(lines, ",1,7022,International 1924,", ",1,,Intl 1924,");
    replaced(lines, ",1,6422,Ellipsoidal", ",1,,Ellipsoidal");
    replaced(lines, ",2,4400,Cartesian", ",2,,Cartesian");
    replaced(lines, ",2,16031,UTM zone 31N", ",2,,Local TM");
    // The longitude of origin moves from 3 to 2.5 degrees, so a result computed with EPSG's zone
    // 31N parameters would not match the +lon_0=2.5 below.
    replaced(lines, ",2,8802,3.00000000,3,degree", ",2,8802,2.5,3,degree");
    // No transformation: the grid and its base CRS are all that is asked.
    std::erase_if(lines, [](const std::string& l) { return l.rfind("HC,1,7,", 0) == 0 || l.rfind("HC,1,8,", 0) == 0; });
    auto& m = map(lines);
    EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
    // Maps the CRS numbers of the header to codes in the target: 1 is the geographic CRS, 2 the
    // grid. at() throws if a number was not mapped.
    const auto codes = m.getRefCodeMap();
    const Domain::EPSG::CoordRefSys* grid = target->coordRefSysDAO().getByCode(codes.at(2));
    const Domain::EPSG::CoordRefSys* geographic = target->coordRefSysDAO().getByCode(codes.at(1));
    ASSERT_TRUE(grid && geographic);
    ASSERT_GE(grid->code, 33000);
    ASSERT_GE(geographic->code, 33000);

    // PROJ knows nothing of the user codes, so the projection is spelled out. Both sides use the
    // same ellipsoid, which leaves no datum shift, and longlat prints longitude first, unlike the
    // EPSG-coded CRS above.
    const auto expected = numbersOf(TestSupport::runTool({cs2cs, "-f", "%.12f", "+proj=tmerc", "+lat_0=0", "+lon_0=2.5",
                                                          "+k=0.9996", "+x_0=500000", "+y_0=0", "+ellps=intl", "+to",
                                                          "+proj=longlat", "+ellps=intl"},
                                                         "456789 6123456\n")
                                        .out);
    ASSERT_GE(expected.size(), 2u);
    Domain::EPSG::CustomConcatenatedOperation conversion({}, grid, geographic, "", false);
    ASSERT_FALSE(conversion.hasError()) << conversion.errorText();
    double lat = 0.0;
    double lon = 0.0;
    double e = 456789.0;
    double n = 6123456.0;
    ASSERT_TRUE(conversion.convertPoint(lat, lon, e, n)) << conversion.errorText();
    // 1 mm is about 9e-9 degrees of latitude.
    EXPECT_NEAR(lon / kDegree, expected[0], 9e-9);
    EXPECT_NEAR(lat / kDegree, expected[1], 9e-9);
}

TEST_F(MappingDB, GridFileNamesStayInsideTheGridFolder)
{
    // An NTv2 shift whose file name points out of the grid folder is stored
    // as text and fails when the engine sets the shift up.
    for (const char* name : {"../../x", "C\\u003A/x.gsb"}) {
        SCOPED_TRACE(name);
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        std::vector<std::string> lines = goldenLines("20");
        replaced(lines, ",1,1133,ED50 to WGS 84 (1),10.076,", ",1,,Grid shift,10.076,");
        replaced(lines, ",1,1133,ED50 to WGS 84 (1),10.0", ",1,,Grid shift,1.0");
        // The method becomes NTv2 with one parameter. The value records of the former method are
        // then removed and one file record takes their place.
        replaced(lines, ",1,9603,Geocentric translations (geog2D domain),1,3", ",1,9615,NTv2,1,1");
        std::erase_if(lines, [](const std::string& l) { return l.rfind("HC,1,8,4", 0) == 0; });
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("HC,1,9,0", 0) == 0; });
        lines.insert(at, std::string("HC,1,8,3,Latitude and longitude difference file,1,8656,") + name + ",0");
        map(lines);
        const std::int32_t code =
            scalar("select coord_op_code from epsg_coordoperation where coord_op_name = 'Grid shift'");
        Domain::EPSG::CoordOp* shift = target->coordOpDAO().getByCode(code);
        ASSERT_NE(shift, nullptr);
        ASSERT_EQ(shift->parameterValues.size(), 1u);
        std::string error;
        TestSupport::TempFolder folder;
        // Setting up may fail in two ways: no object and a text in error, or an object that
        // carries its own error. The test accepts either and reads the reason from the one that
        // applies.
        const auto transformation = Domain::EPSG::CoordinateTransformation::create(shift, false, error, folder.str());
        if (transformation) {
            EXPECT_TRUE(transformation->hasError());
        }
        const std::string reason = transformation ? transformation->errorText() : error;
        // The temporary folder holds no grid, so a lookup would fail as well. Checking the text
        // proves that the name itself was refused.
        EXPECT_NE(reason.find("Invalid NTv2 grid file name"), std::string::npos) << reason;
    }
}

}  // namespace Px11MappingOracleTest
