/*
 * Checks how a ProjectionSummary is written as ESRI ".prj" text and how such text is read back.
 * The plain tests start from the summary of utm31(), from hand-written text or from files made by
 * GDAL, and collect what the reader yields in a Parsed. The fixture tests take CRSs from the
 * reference database, write them to a temporary folder and compare the files with our reader and
 * with gdalsrsinfo, whose PROJ.4 output goes through proj4Terms() to expectSameTerms(). They skip
 * when the database or the tool is absent.
 */
#include "graphics/EsriProjectionFile.h"

#include "GraphicsTools.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppInfo.h"
#include "foundation/NumberFormat.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

using namespace App::Shapefiles;
using Domain::ProjectionSummary;
using GraphicsTest::runNamed;
using TestSupport::TempFolder;

namespace {

// The value stays text in its own unit, and the unit is an EPSG code: 9102 for degrees, 9001 for
// metres, 9201 for a plain scale.
Domain::ParmSummary parm(int code, const std::string& name, const std::string& value, int unit)
{
    return {{code, name}, value, unit};
}

// The order of the parameters matters: tests replace the longitude at index 1 and the false
// easting at index 3, and the round trip compares codes by position.
ProjectionSummary utm31()
{
    ProjectionSummary s;
    s.crs.name = "ED50 / UTM zone 31N";
    s.baseCrs.name = "ED50";
    s.datum.name = "European Datum 1950";
    s.spheroid.ellipsoid.name = "International 1924";
    s.spheroid.semiMajorAxis = 6378388;
    s.spheroid.inverseFlattening = 297;
    s.primeMeridian.primeMeridian.name = "Greenwich";
    // The sixth value is the rotation rZ in radians, while TOWGS84 holds arc seconds: 1e-6 *
    // 206264.806 is written as 0.206265.
    s.toWgs84 = {-87, -98, -121, 0, 0, 1e-6, 0};
    s.method = {9807, "Transverse Mercator"};
    s.parameters = {parm(8801, "Latitude of natural origin", "0", 9102),
                    parm(8802, "Longitude of natural origin", "3", 9102),
                    parm(8805, "Scale factor at natural origin", "0.9996", 9201),
                    parm(8806, "False easting", "500000", 9001), parm(8807, "False northing", "0", 9001)};
    return s;
}

// What one read yields. Assigning {} clears it between reads, so that no earlier flag or warning
// can pass for a result of the next one.
struct Parsed {
    ProjectionSummary summary;
    double angular = 0;
    std::vector<std::string> warnings;
};

// The name "x.shp" opens no file here; it only turns up as the first line of the warnings, which
// the reader cases compare in full.
Parsed parse(const std::string& text)
{
    Parsed p;
    parseEsriWkt(text, "x.shp", p.summary, p.angular, p.warnings);
    return p;
}

}  // namespace

// The full comparison pins the order of the nodes, the number format and the names. A change to
// any of them fails here even if our own reader would still accept the text.
TEST(EsriProjectionFile, WritesTheWholeText)
{
    EXPECT_EQ(esriWkt(utm31()),
              "PROJCS[\"ED50 / UTM zone 31N\",GEOGCS[\"ED50\",DATUM[\"European Datum 1950\","
              "SPHEROID[\"International 1924\",6378388,297],TOWGS84[-87,-98,-121,0,0,0.206265,0]],"
              "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"transverse_mercator\"],"
              "PARAMETER[\"latitude_of_origin\",0],PARAMETER[\"central_meridian\",3],"
              "PARAMETER[\"scale_factor\",0.9996],PARAMETER[\"false_easting\",500000],"
              "PARAMETER[\"false_northing\",0],UNIT[\"Meter\",1]]");
    ProjectionSummary feet = utm31();
    // A grid unit of 0.3048 m gets the name "Other_unit" with its factor. The false easting of
    // 1640416.6667 feet must stay in feet, not become 500000, because a reader applies the factor
    // to it.
    feet.gridUnitFactor = 0.3048;
    feet.parameters[3] = parm(8806, "False easting", "1640416.6667", 9002);
    const std::string text = esriWkt(feet);
    EXPECT_NE(text.find("UNIT[\"Other_unit\",0.3048]]"), std::string::npos) << text;
    EXPECT_NE(text.find("PARAMETER[\"false_easting\",1640416.6667]"), std::string::npos) << text;
}

TEST(EsriProjectionFile, AnglesAreWrittenInDecimalDegreesFromTheirUnit)
{
    // A central meridian stored as sexagesimal -58.3 (-58 deg 30 min).
    struct Case {
        std::string value;
        int unit;
        double degrees;
    };
    // In unit 9110 the digits after the point are minutes, then seconds, with missing zeros
    // understood: 45.591 is 45 deg 59 min 10 s, not 1 s. The value 50 in unit 9105 is in grads,
    // and 50 * 0.9 = 45 degrees.
    const Case cases[] = {{"-58.3", 9110, -58.5}, {"45.591", 9110, 45.0 + 59.0 / 60 + 10.0 / 3600},
                          {"50", 9105, 45.0},     {"2.5", 9102, 2.5}};
    for (const Case& c : cases) {
        ProjectionSummary s = utm31();
        s.parameters[1] = parm(8802, "Longitude of natural origin", c.value, c.unit);
        const Parsed p = parse(esriWkt(s));
        ASSERT_EQ(p.summary.parameters.size(), 5u);
        // No expected angle is 0, so a value that cannot be read as a number falls back to 0 and
        // fails.
        EXPECT_NEAR(Utils::strToFloatDef(p.summary.parameters[1].value, 0), c.degrees, 1e-9) << c.value;
    }
}

// The written text has no EPSG codes, so the codes checked here are found again from the names of
// the method and the parameters.
TEST(EsriProjectionFile, ReadsBackWhatItWrites)
{
    const Parsed p = parse(esriWkt(utm31()));
    EXPECT_TRUE(p.warnings.empty());
    EXPECT_TRUE(p.summary.geographicRead);
    EXPECT_TRUE(p.summary.projectionRead);
    EXPECT_EQ(p.summary.crs.name, "ED50 / UTM zone 31N");
    EXPECT_EQ(p.summary.spheroid.semiMajorAxis, 6378388);
    EXPECT_EQ(p.summary.method.code, 9807);
    // The rotation comes back from its rounded arc seconds: 0.206265 / 206264.806 is about
    // 1.0000009e-6, not the 1e-6 that went in.
    EXPECT_NEAR(p.summary.toWgs84.rZ, 1.0000009e-6, 1e-12);
    EXPECT_DOUBLE_EQ(p.angular, 0.0174532925199433);
    const int codes[] = {8801, 8802, 8805, 8806, 8807};
    // Units by position: degrees for the two angles, unity for the scale factor, metres for the
    // false easting and northing.
    const int units[] = {9102, 9102, 9201, 9001, 9001};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(p.summary.parameters[i].parameter.code, codes[i]);
        EXPECT_EQ(p.summary.parameters[i].unitCode, units[i]);
    }
}

TEST(EsriProjectionFile, ReaderCases)
{
    const std::string geog = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                             "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    {
        const Parsed p = parse(geog);  // a geographic CRS: no warning
        EXPECT_TRUE(p.warnings.empty());
        EXPECT_TRUE(p.summary.geographicRead);
        EXPECT_FALSE(p.summary.projectionRead);
    }
    {
        // The last bracket of geog is cut off and put back by the next literal, so GEOGCS is
        // complete. What the PROJCS lacks is a PROJECTION between it and the UNIT.
        const Parsed p = parse("PROJCS[\"x\"," + geog.substr(0, geog.size() - 1) + "],UNIT[\"Meter\",1]]");
        ASSERT_EQ(p.warnings.size(), 1u);
        EXPECT_EQ(p.warnings[0], "x.shp\n\nShape .prj file error: No projection");
    }
    {
        // There is no PROJCS around this text, yet the projection after the GEOGCS is read. Only
        // the name of the CRS stays empty.
        const Parsed p = parse(geog + ",PROJECTION[\"Transverse_Mercator_(South_Orientated)\"],"
                                      "PARAMETER[\"False_Easting\",0.0],UNIT[\"Meter\",1.0]");
        EXPECT_TRUE(p.warnings.empty());
        EXPECT_EQ(p.summary.crs.name, "");
        EXPECT_EQ(p.summary.method.code, 9808);
        EXPECT_TRUE(p.summary.projectionRead);
    }
    {
        const Parsed p = parse("PROJCS[\"l\"," + geog + ",PROJECTION[\"Lambert_Conic_Conformal_(2SP)\"],"
                               "PARAMETER[\"False_Northing\",0],UNIT[\"Meter\",1]]");
        EXPECT_EQ(p.summary.method.code, 9802);
        ASSERT_EQ(p.summary.parameters.size(), 1u);
        // The code of a parameter depends on the method: the false northing is 8807 for Transverse
        // Mercator but 8827 for method 9802. The name comes back in lower case.
        EXPECT_EQ(p.summary.parameters[0].parameter.code, 8827);
        EXPECT_EQ(p.summary.parameters[0].parameter.name, "false_northing");
        EXPECT_EQ(p.summary.parameters[0].unitCode, 9001);
        EXPECT_EQ(p.summary.parameters[0].value, "0");
    }
    {
        // A sphere written with 0 as its inverse flattening counts as having none: one warning,
        // and geographicRead stays false.
        const Parsed p = parse("GEOGCS[\"s\",DATUM[\"d\",SPHEROID[\"sphere\",6378137.0,0]],PRIMEM[\"G\",0]]");
        ASSERT_EQ(p.warnings.size(), 1u);
        EXPECT_EQ(p.warnings[0], "x.shp\n\nShape .prj file error: No inverse flattening");
        EXPECT_FALSE(p.summary.geographicRead);
    }
    {
        const Parsed p = parse("PROJCS[\"x\"]");
        EXPECT_EQ(p.warnings.at(0), "x.shp\n\nShape .prj file error: No GEOGCS");
    }
    TempFolder dir;
    // The reader is given the path of the shapefile and looks for the ".prj" beside it. No ".shp"
    // exists here, and the warnings name the ".shp" path, not the ".prj".
    dir.file("empty.prj");
    Parsed p;
    readEsriPrj(dir.path("empty.shp"), p.summary, p.angular, p.warnings);
    EXPECT_EQ(p.warnings.at(0), dir.path("empty.shp") + "\n\nShape .prj file error: Empty prj file");
    EXPECT_FALSE(p.summary.geographicRead);
    p = {};
    readEsriPrj(dir.path("none.shp"), p.summary, p.angular, p.warnings);
    EXPECT_EQ(p.warnings.at(0), dir.path("none.shp") + "\n\nShape .prj file error: Cannot open prj file");
    // A huge file is read only up to its cap.
    dir.file("huge.prj", geog + std::string(200000, ' '));
    // The CRS text stands at the start and the 200000 characters after it are spaces, so cutting
    // the file at the cap loses nothing that is needed.
    p = {};
    readEsriPrj(dir.path("huge.shp"), p.summary, p.angular, p.warnings);
    EXPECT_TRUE(p.warnings.empty());
    EXPECT_TRUE(p.summary.geographicRead);
}

// ".prj" files as GDAL writes them (tests/data/graphics/prj): names with
// commas in them are read to their closing quote, and the EPSG codes of
// GDAL's WKT 1 are kept, the ESRI dialect having none.
TEST(EsriProjectionFile, ReadsWhatGDALWrites)
{
    const std::string folder = TestSupport::testDataDir() + "/graphics/prj/";
    // Copies one sample under a fixed name and reads it through the path of a shapefile that does
    // not exist; only the ".prj" is needed.
    const auto read = [&](const std::string& name) {
        Parsed p;
        TempFolder dir;
        std::filesystem::copy_file(folder + name + ".prj", dir.path("f.prj"));
        readEsriPrj(dir.path("f.shp"), p.summary, p.angular, p.warnings);
        return p;
    };
    {
        const Parsed p = read("towgs84_utm31n_wkt1");
        // Comparing with an empty list, rather than asking for empty(), prints the unexpected
        // warnings when the check fails.
        EXPECT_EQ(p.warnings, std::vector<std::string>{});
        EXPECT_TRUE(p.summary.geographicRead && p.summary.projectionRead);
        EXPECT_EQ(p.summary.datum.name,
                  "Unknown based on International 1924 (Hayford 1909, 1910) ellipsoid using "
                  "towgs84=-87,-98,-121,0,0,0,0");
        EXPECT_EQ(p.summary.spheroid.ellipsoid.name, "International 1924 (Hayford 1909, 1910)");
        EXPECT_EQ(p.summary.spheroid.semiMajorAxis, 6378388.0);
        EXPECT_EQ(p.summary.spheroid.inverseFlattening, 297.0);
        EXPECT_EQ(p.summary.toWgs84.dX, -87.0);
        EXPECT_EQ(p.summary.toWgs84.dY, -98.0);
        EXPECT_EQ(p.summary.toWgs84.dZ, -121.0);
        EXPECT_EQ(p.summary.method.code, 9807);
        ASSERT_EQ(p.summary.parameters.size(), 5u);
        EXPECT_EQ(p.summary.parameters[1].parameter.code, 8802);
        EXPECT_EQ(p.summary.parameters[1].value, "3");
        // A code of 0 means that the text gave none for the CRS or its base.
        EXPECT_EQ(p.summary.crs.code, 0);
        EXPECT_EQ(p.summary.baseCrs.code, 0);
    }
    const struct {
        const char* name;
        int crs;
        int base;
    } codes[] = {{"ed50_utm31n_wkt1", 23031, 4230}, {"ed50_utm31n_esri", 0, 0}, {"ed50_esri", 0, 0}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.name);
        const Parsed p = read(c.name);
        EXPECT_EQ(p.warnings, std::vector<std::string>{});
        EXPECT_TRUE(p.summary.geographicRead);
        EXPECT_EQ(p.summary.crs.code, c.crs);
        EXPECT_EQ(p.summary.baseCrs.code, c.base);
        EXPECT_EQ(p.summary.spheroid.semiMajorAxis, 6378388.0);
    }
}

// Some names fit two methods and the parameters decide: Mercator with a scale_factor is 9804,
// without one 9805. Letter case does not matter, and a name that matches nothing gives 0.
TEST(EsriProjectionFile, NameDecisionsByParameters)
{
    struct Case {
        std::string method;
        std::vector<std::string> parameters;
        int code;
    };
    const Case cases[] = {
        {"Lambert_Conformal_Conic", {"standard_parallel_1", "standard_parallel_2"}, 9802},
        {"Lambert_Conformal_Conic", {"standard_parallel_1", "scale_factor"}, 9801},
        {"Mercator", {"standard_parallel_1"}, 9805},
        {"Mercator", {"standard_parallel_1", "scale_factor"}, 9804},
        {"Hotine_Oblique_Mercator", {}, 9812},
        {"Rectified_Skew_Orthomorphic_Natural_Origin", {}, 9812},
        {"hotine_oblique_mercator_azimuth_center", {}, 9815},
        {"Stereographic_South_Pole", {}, 9829},
        {"Polar_Stereographic_(variant_C)", {}, 9830},
        {"Gauss-Kr\xC3\xBCger", {}, 9807},
        {"Unknown", {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(methodCodeFromName(c.method, c.parameters), c.code) << c.method;
    // The same WKT name leads to different codes: central_meridian is 8822 under method 9802 and
    // 8833 under 9829. An unknown method gives 0 even for a familiar parameter name.
    EXPECT_EQ(parameterCodeFromName(9802, "central_meridian"), 8822);
    EXPECT_EQ(parameterCodeFromName(9829, "Central_Meridian"), 8833);
    EXPECT_EQ(parameterCodeFromName(9812, "XY_Plane_Rotation"), 8814);
    EXPECT_EQ(parameterCodeFromName(9999, "false_easting"), 0);
}

// One EPSG CRS per method, written from the reference database: GDAL reads
// the same projection as its own EPSG definition, and our reader reads the
// method, parameters and values from our file and from GDAL's ESRI text.
class EsriProjectionFileEpsg : public ::testing::Test {
protected:
    // A skip or a failed assertion in SetUp keeps the test body from running, so the tests use db_
    // without checking it.
    void SetUp() override
    {
        const std::string dbPath = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        if (!std::filesystem::exists(dbPath)) GTEST_SKIP() << "no reference EPSG database at " << dbPath;
        db_ = Domain::EPSG::EPSG_DB::openReferenceDB(dbPath, TestSupport::referenceDatabasesFolder());
        ASSERT_FALSE(db_->hasError());
    }
    std::unique_ptr<Domain::EPSG::EPSG_DB> db_;
};

namespace {

// "+proj=tmerc +lat_0=0 ..." as key and value, without the datum shift
// (written as zeros by us, absent from EPSG's) and the datum name.
std::map<std::string, std::string> proj4Terms(const std::string& text)
{
    std::map<std::string, std::string> terms;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        // Words without a leading plus, such as quotes or parts of a message, are not terms.
        if (word.empty() || word[0] != '+') continue;
        const auto eq = word.find('=');
        // For "+lat_0=0" the equals sign is at index 6, so the key is the 5 characters after the
        // plus. A flag such as "+south" has no equals sign; its whole rest is the key and its
        // value is empty.
        const std::string key = word.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
        if (key == "towgs84" || key == "datum" || key == "no_defs" || key == "type") continue;
        terms[key] = eq == std::string::npos ? "" : word.substr(eq + 1);
    }
    return terms;
}

// Goes through the terms of the EPSG side only: one missing from ours is a failure, an extra one
// in ours goes unnoticed. A failed ASSERT leaves this function, not the calling test.
void expectSameTerms(const std::map<std::string, std::string>& ours, const std::map<std::string, std::string>& epsg,
                     int code)
{
    for (const auto& [key, value] : epsg) {
        if (key == "ellps" && !ours.count("ellps")) continue;  // ours may give +a +rf
        ASSERT_TRUE(ours.count(key)) << code << " lacks +" << key;
        // NAN as the fallback tells text such as "utm" from a real 0. Two numbers are compared as
        // numbers, so "3" equals "3.0"; otherwise the strings must match.
        const double a = Utils::strToFloatDef(ours.at(key), NAN);
        const double b = Utils::strToFloatDef(value, NAN);
        if (!std::isnan(a) && !std::isnan(b)) {
            // The tolerance grows with the value: 1e-9 for a scale of 0.9996, but 0.0005 for a
            // false easting of 500000.
            EXPECT_NEAR(a, b, 1e-9 * std::max(1.0, std::fabs(b))) << code << " +" << key;
        } else {
            EXPECT_EQ(ours.at(key), value) << code << " +" << key;
        }
    }
}

}  // namespace

TEST_F(EsriProjectionFileEpsg, OneCrsPerMethod)
{
    const int codes[] = {2062, 2154, 3000, 3388, 3068, 2000, 2046, 5041, 27200, 3375, 2056, 5472, 3031, 3995, 2985};
    TempFolder dir;
    for (const int code : codes) {
        ASSERT_TRUE(db_->coordRefSysDAO().exists(code)) << code;
        const auto crs = db_->coordRefSysDAO().getByCode(code);
        const ProjectionSummary summary = crs->projectionSummary();
        const std::string path = dir.path(std::to_string(code) + ".shp");
        // The path ends in ".shp", but the text goes into the ".prj" of the same base name, which
        // gdalsrsinfo reads below.
        ASSERT_TRUE(writeEsriWkt(path, summary));
        const std::string prj = dir.path(std::to_string(code) + ".prj");

        Parsed ours;
        readEsriPrj(path, ours.summary, ours.angular, ours.warnings);
        EXPECT_TRUE(ours.warnings.empty()) << code;
        EXPECT_EQ(ours.summary.method.code, summary.method.code) << code;
        // The sizes must agree before the loop indexes both lists. Comparing by position also
        // demands that the order survives the file.
        ASSERT_EQ(ours.summary.parameters.size(), summary.parameters.size()) << code;
        for (std::size_t i = 0; i < summary.parameters.size(); ++i) {
            EXPECT_EQ(ours.summary.parameters[i].parameter.code, summary.parameters[i].parameter.code)
                << code << " " << summary.parameters[i].parameter.name;
        }

        const auto written = runNamed("gdalsrsinfo", {"-o", "proj4", prj});
        // The skip returns from the whole test body, so without GDAL only the first CRS gets
        // through the reader checks above.
        if (!written.ran) GTEST_SKIP() << "gdalsrsinfo is not installed";
        const auto reference = runNamed("gdalsrsinfo", {"-o", "proj4", "EPSG:" + std::to_string(code)});
        if (summary.method.code != 9830) {  // PROJ 9.1 lacks variant C
            // expectSameTerms loops over the reference terms, so an empty reference would pass
            // with nothing compared. Asking for its "proj" term first rules that out.
            ASSERT_EQ(proj4Terms(reference.out).count("proj"), 1u) << reference.err;
            // A complaint from GDAL about our file is a failure even if the terms agree.
            EXPECT_EQ(written.err, "") << code;
            expectSameTerms(proj4Terms(written.out), proj4Terms(reference.out), code);
        }

        // GDAL's own ESRI text of the CRS reads to the same method and values.
        const auto esri = runNamed("gdalsrsinfo", {"-o", "wkt_esri", "--single-line", "EPSG:" + std::to_string(code)});
        // GDAL writes variant A of Mercator in the form of variant B.
        if (summary.method.code == 9830 || summary.method.code == 9804) continue;
        const Parsed gdal = parse(esri.out);
        EXPECT_EQ(gdal.summary.method.code, summary.method.code) << code << esri.out;
        // Parameters are matched by code, not position, as GDAL may order them differently. One
        // that only GDAL has is not looked at.
        for (const Domain::ParmSummary& mine : ours.summary.parameters) {
            bool found = false;
            for (const Domain::ParmSummary& theirs : gdal.summary.parameters) {
                if (theirs.parameter.code != mine.parameter.code) continue;
                found = true;
                double difference = Utils::strToFloatDef(theirs.value, 0) - Utils::strToFloatDef(mine.value, 0);
                // The remainder lies between -180 and 180, so 323 - (-37) = 360 becomes 0, and a
                // difference just below 360 becomes a tiny negative number instead of a large one.
                if (mine.unitCode == 9102) difference = std::remainder(difference, 360.0);  // -37 is 323
                EXPECT_NEAR(difference, 0.0, 1e-9) << code << " " << mine.parameter.name;
            }
            // A parameter missing from GDAL's text is accepted only when ours is zero; a missing
            // scale factor of 0.9996 is reported.
            const double value = Utils::strToFloatDef(mine.value, 0);
            // GDAL leaves out a zero latitude of origin and the like.
            if (!found && value != 0.0) ADD_FAILURE() << code << " GDAL lacks " << mine.parameter.name;
        }
    }
}

// Ellipsoids stored in feet (Clarke's, international) and Indian yards: the
// ".prj" holds the semi-major axis in metres, so our reader and GDAL read the
// ellipsoid of the EPSG definition.
TEST_F(EsriProjectionFileEpsg, EllipsoidsInOtherUnitsAreWrittenInMetres)
{
    struct Case {
        int code;
        double metres;  // the semi-major axis, from gdalsrsinfo -o proj4 EPSG:<code>
    };
    const Case cases[] = {{2066, 6378293.64520876}, {24100, 6378249.14480801}, {24370, 6377299.36559538}};
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto crs = db_->coordRefSysDAO().getByCode(c.code);
        ASSERT_NE(crs, nullptr);
        const ProjectionSummary summary = crs->projectionSummary();
        // Makes sure the row tests a conversion at all: with a factor of 1 the checks below would
        // hold without one.
        EXPECT_NE(summary.spheroid.metresPerUnit, 1.0);
        EXPECT_NEAR(summary.spheroid.semiMajorAxisMetres(), c.metres, 1e-4);
        const std::string path = dir.path(std::to_string(c.code) + ".shp");
        ASSERT_TRUE(writeEsriWkt(path, summary));

        Parsed ours;
        readEsriPrj(path, ours.summary, ours.angular, ours.warnings);
        EXPECT_TRUE(ours.warnings.empty()) << (ours.warnings.empty() ? "" : ours.warnings.front());
        EXPECT_NEAR(ours.summary.spheroid.semiMajorAxis, c.metres, 1e-4);
        // The unit of the database is not kept in the file: what is read back is already in
        // metres, with a factor of 1.
        EXPECT_EQ(ours.summary.spheroid.metresPerUnit, 1.0);
        EXPECT_EQ(ours.summary.method.code, summary.method.code);

        const auto written = runNamed("gdalsrsinfo", {"-o", "proj4", dir.path(std::to_string(c.code) + ".prj")});
        if (!written.ran) GTEST_SKIP() << "gdalsrsinfo is not installed";
        auto terms = proj4Terms(written.out);
        ASSERT_EQ(terms.count("a"), 1u) << written.out << written.err;
        EXPECT_NEAR(Utils::strToFloatDef(terms.at("a"), 0), c.metres, 1e-4);
        // The rest as EPSG defines it; the flattening as b.
        auto epsg = proj4Terms(runNamed("gdalsrsinfo", {"-o", "proj4", "EPSG:" + std::to_string(c.code)}).out);
        const double a = Utils::strToFloatDef(terms.at("a"), 0);
        // The index operator adds an empty "rf" when the term is absent, which reads as 0 and is
        // stopped by the next check before the division.
        const double rf = Utils::strToFloatDef(terms["rf"], 0);
        ASSERT_GT(rf, 0.0) << written.out;
        // The inverse flattening is a / (a - b), so b = a - a / rf. For a = 6378388 and rf = 297
        // that is 6378388 - 21476.054 = 6356911.946.
        EXPECT_NEAR(a - a / rf, Utils::strToFloatDef(epsg["b"], 0), 1e-3);
        // The two sides describe the ellipsoid in different terms, and expectSameTerms would
        // report the "b" that ours lacks. These terms were compared above, so they are removed
        // from both.
        for (const char* key : {"a", "b", "rf", "towgs84"}) {
            terms.erase(key);
            epsg.erase(key);
        }
        expectSameTerms(terms, epsg, c.code);
    }
}
