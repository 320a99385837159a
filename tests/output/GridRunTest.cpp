// The bundled example moved onto other grids: its perimeter, exclusion and
// every length given in the grid's own units (metres, international feet,
// US survey feet), run through the headless run tool. A foot project's
// first run against its second and against the same survey in metres; one
// grid of every projection method run twice, its P1/11 and P6/11 files
// through the check tool with the reference databases, its P1/90 and KML
// positions against PROJ's cs2cs (and cct for a datum shift) of their own
// eastings and northings.

#include "RealRunFixture.h"
#include "RunComparison.h"
#include "dxf/DxfPairs.h"
#include "foundation/StringUtils.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace grid_run_test {

namespace fs = std::filesystem;

constexpr double US_SURVEY_FOOT = 1200.0 / 3937.0;

// The example's perimeter and platform exclusion about its south-west
// corner (500000, 6000000), in its units.
const std::vector<coord_struct> EXAMPLE_PERIMETER = {{0, 0}, {4000, 0}, {4500, 4000}, {4000, 8000}, {0, 8000}};
const std::vector<coord_struct> EXAMPLE_PLATFORM = {{1800, 3800}, {2200, 3800}, {2200, 4200}, {1800, 4200}};

// A grid the example is moved onto.
struct Grid {
    std::string name;
    std::int32_t crs = 0;
    std::int32_t geographic = 0;      // its base geographic CRS
    std::int32_t wgs84Operation = 0;  // to WGS 84 from it; 0: it is WGS 84
    double E0 = 0.0;                  // where the perimeter's south-west corner goes, grid units
    double N0 = 0.0;
    double size = 1.0;       // the example's perimeter and exclusion scaled about their corner
    double lengthScale = 1.0;  // every length of the example multiplied by it
    double unit = 1.0;         // metres a grid unit
    bool northingFirst = false;  // the CRS's axes: northing, then easting
    // Further operations between the geographic CRS and WGS 84 the EPSG
    // file holds; with any, the project names wgs84Operation as its choice.
    std::vector<std::int32_t> alsoHeld = {};

    // A grid on another datum than WGS 84 whose EPSG file holds no
    // operation to it.
    bool withoutWGS84() const { return wgs84Operation == 0 && geographic != 4326; }
};


// Test names and messages show the grid's name.
inline void PrintTo(const Grid& grid, std::ostream* out) { *out << grid.name; }

class GridRunTest : public real_run_test::RealRunTest {
public:
    // The example, made in the subfolder as run.sh makes it, moved onto the
    // grid, every output on and its Px Header filled; the project file path.
    void makeExample(const std::string& subfolder, const Grid& grid)
    {
        copyExample(subfolder);
        if (HasFatalFailure())
            return;
        const fs::path dir = folder.path(subfolder);

        crsCode = grid.crs;
        GeodeticParms& g = project.geodetic;
        g.selected_crs_code = grid.crs;
        g.second_crs_active = false;
        g.selected_crs_code_2 = 0;
        g.selected_op_code = 0;
        g.crs_id_1 = "GRID";
        const auto place = [&](const std::vector<coord_struct>& corners) {
            std::string out;
            for (const coord_struct& c : corners)
                out += Utils::formatFixed(grid.E0 + c.x * grid.size, 6) + "," +
                       Utils::formatFixed(grid.N0 + c.y * grid.size, 6) + "\n";
            return out;
        };
        std::ofstream((dir / "Input" / "perimeter.csv").string(), std::ios::binary) << place(EXAMPLE_PERIMETER);
        std::ofstream((dir / "Input" / "platform.csv").string(), std::ios::binary) << place(EXAMPLE_PLATFORM);

        const double s = grid.lengthScale;
        BinGridParms& bg = project.bin_grid;
        bg.bin_len *= s;
        bg.bin_wid *= s;
        for (auto& source : project.vessel.sources) {
            source.X *= s;
            source.Y *= s;
        }
        for (auto& streamer : project.vessel.streamers) {
            streamer.X *= s;
            streamer.Y *= s;
        }
        project.vessel.streamer_sep *= s;
        project.vessel.rx_interval *= s;
        project.shot_points.interval *= s;
        project.geometry.min_segment_gap *= s;

        allOutputsOn();
        // The bin grid files and the KML compared with PROJ need every
        // shot; OBN outputs stay off, the example being 3D.
        project.output.kml_zip = false;
        project.shot_points.output_interval = 1;
        writeGeodeticFile(grid.crs, grid.wgs84Operation);
        for (std::int32_t operation : grid.alsoHeld)
            writeGeodeticFile(grid.crs, operation);
        if (!grid.alsoHeld.empty())
            g.selected_op_code = grid.wgs84Operation;
    }

    // Saves the project and runs the tool on it; the output root.
    std::string runExample()
    {
        MarvolenProjectManager manager;
        EXPECT_TRUE(manager.save(project));
        runAgain();
        return root();
    }

    // The example on the grid, set up further by setUp, run twice: the
    // second run, on what the first left, writes the same files and stores
    // the same rows. The output root.
    std::string runTwice(const std::string& subfolder, const Grid& grid,
                         const std::function<void(MarvolenProject&)>& setUp = {})
    {
        makeExample(subfolder, grid);
        if (HasFatalFailure())
            return {};
        if (setUp)
            setUp(project);
        runExample();
        if (HasFatalFailure())
            return {};
        const std::map<std::string, std::string> first = real_run_test::runResult(folder.path(subfolder));
        runAgain();
        if (HasFatalFailure())
            return {};
        const std::map<std::string, std::string> second = real_run_test::runResult(folder.path(subfolder));
        for (const auto& [file, bytes] : first) {
            const auto it = second.find(file);
            if (it == second.end())
                ADD_FAILURE() << file << " not written again";
            else if (it->second != bytes)
                ADD_FAILURE() << file << "\n" << real_run_test::firstDifference(bytes, it->second);
        }
        EXPECT_EQ(first.size(), second.size());
        return root();
    }
};

}  // namespace grid_run_test

namespace grid_run_test {

// Texas South Central in US survey feet, the example's numbers taken as
// feet: its first run, on a project whose EPSG file holds no bin grid yet,
// writes what its second run writes, and it is the same survey as the one
// in metres with every length and position multiplied by the foot.
TEST_F(GridRunTest, AFootProjectIsRightOnItsFirstRun)
{
    const double size = 0.2437;  // no shot falls on the perimeter
    const Grid feet{"ftUS", 2278, 4269, 1188, 3190000.0, 13273000.0, size, 1.0, US_SURVEY_FOOT, false};
    const Grid metres{"m", 32140, 4269, 1188, feet.E0 * US_SURVEY_FOOT, feet.N0 * US_SURVEY_FOOT, size * US_SURVEY_FOOT,
                      US_SURVEY_FOOT, 1.0, false};
    for (const App::DistanceMode mode : {App::DistanceMode::Grid, App::DistanceMode::Ellipsoid}) {
        const std::string name = mode == App::DistanceMode::Grid ? "grid" : "ellipsoid";
        SCOPED_TRACE(name);
        const auto distanceMode = [mode](MarvolenProject& p) {
            p.shot_points.distance_mode = static_cast<std::int32_t>(mode);
        };
        const std::string footRoot = runTwice(name + "_feet", feet, distanceMode);
        const std::string metreRoot = runTwice(name + "_metres", metres, distanceMode);
        if (HasFatalFailure())
            return;
        // Every shot, its line, number and position (E, N to 0.1 in the
        // file's unit).
        const std::vector<std::string> footShots = OutputTest::recordsOf(OutputTest::readLines(footRoot + ".S"), "S");
        const std::vector<std::string> metreShots = OutputTest::recordsOf(OutputTest::readLines(metreRoot + ".S"), "S");
        ASSERT_GT(footShots.size(), 1000u);
        ASSERT_EQ(footShots.size(), metreShots.size());
        const double tolerance = 0.05 * US_SURVEY_FOOT + 0.05 + 1e-6;
        for (std::size_t k = 0; k < footShots.size(); ++k) {
            ASSERT_EQ(footShots[k].substr(0, 46), metreShots[k].substr(0, 46)) << k;
            for (const auto& [at, width] : {std::pair{46, 9}, std::pair{55, 10}})
                EXPECT_NEAR(std::stod(footShots[k].substr(at, width)) * US_SURVEY_FOOT,
                            std::stod(metreShots[k].substr(at, width)), tolerance)
                    << footShots[k] << "\n" << metreShots[k];
        }
        // The map sheet's geographic graticule: the same labels, each where
        // its meridian or parallel meets the sheet's edge, in the grid's
        // unit (the labels' offset from the edge follows the text height).
        const auto labels = [](const std::string& path) {
            std::vector<DxfTest::Entity> out;
            for (const DxfTest::Entity& e : DxfTest::entitiesOf(OutputTest::readBytes(path)))
                if (e.kind() == "TEXT" && e.value(8) == "Geographic Graticule")
                    out.push_back(e);
            return out;
        };
        const auto footLabels = labels(footRoot + ".dxf");
        const auto metreLabels = labels(metreRoot + ".dxf");
        ASSERT_GT(metreLabels.size(), 4u);
        ASSERT_EQ(footLabels.size(), metreLabels.size());
        for (std::size_t k = 0; k < footLabels.size(); ++k) {
            EXPECT_EQ(footLabels[k].value(1), metreLabels[k].value(1)) << k;
            // Top and bottom labels are centred on their meridian, side
            // labels on their parallel.
            const int along = footLabels[k].value(72) == "1" ? 10 : 20;
            EXPECT_NEAR(footLabels[k].real(along) * US_SURVEY_FOOT, metreLabels[k].real(along), 0.2)
                << metreLabels[k].value(1);
        }
    }
}

// A foot project's figures each with its own unit: in the text and PDF
// reports and the UKOOA headers grid lengths in the grid's unit, ellipsoidal
// ones in metres; in the P1/11 the "units" and "square units" records
// complete (source fields "N/A": units of the file's own) with the foot's
// size in metres, the lengths the project gives on the foot's own record,
// ellipsoidal lengths on the metre. The P1/11 and P6/11 files have no
// record the check tool reports, and the P6/11 example points meet its bin
// tolerance.
TEST_F(GridRunTest, AFootProjectGivesEachFigureItsUnit)
{
    if (TestSupport::systemTool("pdftotext").empty())
        GTEST_SKIP() << "pdftotext is not installed";
    makeExample("feet", {"ftUS", 2278, 4269, 1188, 3190000.0, 13273000.0, 0.25, 1.0, US_SURVEY_FOOT, false});
    if (HasFatalFailure())
        return;
    const std::string out = runExample();
    if (HasFatalFailure())
        return;
    const auto figures = [](const std::vector<std::string>& lines, const std::string& label) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (const std::size_t at = line.find(label); at != std::string::npos)
                found.push_back(line);
        return found;
    };
    std::vector<std::string> pdf;
    {
        std::istringstream in(TestSupport::runTool({"/usr/bin/pdftotext", "-layout", out + ".pdf", "-"}).out);
        for (std::string line; std::getline(in, line);)
            pdf.push_back(line);
    }
    const std::vector<std::string> text = OutputTest::readLines(out + ".txt");
    const std::vector<std::string> p190 = OutputTest::readLines(out + ".P190");
    for (const auto& [name, lines] : {std::pair{"text", text}, std::pair{"PDF", pdf}, std::pair{"P1/90", p190}}) {
        SCOPED_TRACE(name);
        for (const char* grid : {"sail length grid:", "Sail Length Grid:", "CMP length grid:", "CMP Length Grid:"})
            for (const std::string& line : figures(lines, grid))
                EXPECT_NE(line.find("0 US survey foot"), std::string::npos) << line;
        std::size_t ellipsoidal = 0;
        for (const char* ellip : {"sail length ellip:", "Sail Length Ellip:", "CMP length ellip:", "CMP Length Ellip:"})
            for (const std::string& line : figures(lines, ellip)) {
                EXPECT_NE(line.find(" metre"), std::string::npos) << line;
                ++ellipsoidal;
            }
        EXPECT_GE(ellipsoidal, 4u);
        for (const std::string& line : figures(lines, "Polygon Area"))
            if (line.find(':') != std::string::npos && line.find_first_of("0123456789") != std::string::npos) {
                EXPECT_NE(line.find("sq. US survey foot"), std::string::npos) << line;
            }
        // No figure is of "units" any more.
        const std::regex units(R"(\d\s*(sq\. )?units\b)");
        for (const std::string& line : lines)
            EXPECT_FALSE(std::regex_search(line, units)) << line;
    }

    const std::vector<std::string> p111 = OutputTest::readLines(out + ".P111");
    std::map<std::string, std::vector<std::string>> units;  // by unit number
    std::map<std::string, std::string> attributeUnit;        // by attribute code
    for (const std::string& line : p111) {
        const std::vector<std::string> f = Utils::split(line, ',');
        if (line.rfind("HC,1,1,0,", 0) == 0 && f.size() >= 19)
            units[f[5]] = f;
        if (line.rfind("H1,4,0,1,", 0) == 0 && f.size() >= 10)
            attributeUnit[f[6]] = f[9];
    }
    std::map<std::string, std::string> numberOf;  // by name
    for (const auto& [number, f] : units) {
        numberOf[f[6]] = number;
        for (std::size_t k = 16; k <= 18; ++k)  // fields 17 to 19
            EXPECT_FALSE(f[k].empty()) << "field " << k + 1 << " of " << Utils::joinTrimmed(f, ",", false);
    }
    ASSERT_TRUE(numberOf.count("units") && numberOf.count("square units") && numberOf.count("US survey foot"));
    EXPECT_NEAR(std::stod(units[numberOf["units"]][11]), US_SURVEY_FOOT, 1e-13);
    EXPECT_NEAR(std::stod(units[numberOf["square units"]][11]), US_SURVEY_FOOT * US_SURVEY_FOOT, 1e-13);
    for (const char* code : {"97", "98", "101", "102"})
        EXPECT_EQ(attributeUnit[code], "units") << code;
    for (const char* code : {"99", "100", "103", "104"})
        EXPECT_EQ(attributeUnit[code], "metre") << code;
    for (const char* code : {"26", "4", "32"})
        EXPECT_EQ(attributeUnit[code], "US survey foot") << code;

    for (const char* suffix : {".P111", ".CMP.P111", ".P611"}) {
        const TestSupport::ToolResult check = TestSupport::runTool(
            {TestSupport::testPath("px11check-tool"), out + suffix, "--databases", TestSupport::referenceDatabasesFolder()});
        EXPECT_NE(check.out.find("\nRecords with messages: 0\n"), std::string::npos) << suffix << "\n" << check.out;
        EXPECT_EQ(check.out.find("conversion results differ"), std::string::npos) << suffix << "\n" << check.out;
    }
}

// A project naming a WGS 84 transformation its EPSG file does not hold (a
// project file edited by hand, or copied without its EPSG file's choice):
// the run says which one the files use instead and ends with the warning.
TEST_F(GridRunTest, ATransformationTheEPSGFileLacksIsSaid)
{
    setPerimeter();
    project.geodetic.selected_op_code = 1311;  // the EPSG file holds 1133 only
    const TestSupport::ToolResult r = runAsIs();
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("Geodetic: the project names the WGS 84 transformation \"ED50 to WGS 84 (18)\" (EPSG 1311), "
                         "which its EPSG file does not hold: the files use \"ED50 to WGS 84 (1)\" (EPSG 1133)."),
              std::string::npos)
        << r.err;
    // Its own choice, once held, is used without a word.
    writeGeodeticFile(23031, 1311);
    const TestSupport::ToolResult again = runAsIs();
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("Geodetic:"), std::string::npos) << again.err;
}

// One grid of every projection method the program supports (but Polar
// Stereographic variant C, which PROJ does not convert), in metres,
// international feet and US survey feet, north and south of the equator,
// east and west of Greenwich. Northings and eastings fit the P1/90's
// columns.
const std::vector<Grid>& grids()
{
    constexpr double FT = 0.3048;
    constexpr double FTUS = US_SURVEY_FOOT;
    static const std::vector<Grid> table = {
        // name, CRS, geographic, WGS 84 operation, E0, N0, size, length scale, unit, northing first
        {"TransverseMercator_m_N_E", 32631, 4326, 0, 500000, 5994000, 0.25, 1, 1, false},
        {"TransverseMercator_m_S_W", 31983, 4674, 15894, 601000, 7290000, 0.25, 1, 1, false},
        {"TransverseMercator_ft_N_W", 2222, 4269, 1188, 597800, 727700, 0.25, 1, FT, false},
        {"LambertConic2SP_ftUS_N_W", 2278, 4269, 1188, 3190000, 13273000, 0.25, 1, FTUS, false},
        {"LambertConic2SP_m_N_W", 2154, 4171, 1671, 316800, 6612100, 0.25, 1, 1, false},
        {"LambertConic1SP_m_N_W", 24200, 4242, 1084, 250000, 105700, 0.25, 1, 1, false},
        {"MercatorA_m_S_E", 3395, 4326, 0, 2226000, -553000, 0.25, 1, 1, false},
        {"MercatorB_m_S_W", 5641, 4674, 15894, 5556000, 9668000, 0.25, 1, 1, false},
        {"CassiniSoldner_m_N_E", 3068, 4314, 1673, 24500, 19000, 0.25, 1, 1, true},
        {"TransverseMercatorSouthOrientated_m_S_E", 2048, 4148, 1505, -900, 3819000, 0.25, 1, 1, false},
        {"NewZealandMapGrid_m_S_E", 27200, 4272, 1564, 2636000, 6022000, 0.25, 1, 1, false},
        {"HotineA_m_N_W", 3078, 4269, 1188, 460400, 494300, 0.25, 1, 1, false},
        {"HotineB_m_N_E", 2056, 4150, 1676, 2527700, 1139000, 0.25, 1, 1, false},
        {"AmericanPolyconic_m_S_W", 5880, 4674, 15894, 6995900, 9419700, 0.25, 1, 1, false},
        {"PolarStereographicA_m_N_E", 5041, 4326, 0, 2096400, 1452900, 0.25, 1, 1, false},
        {"PolarStereographicB_m_S_W", 3031, 4326, 0, -151100, -857300, 0.25, 1, 1, false},
        {"ObliqueStereographic_m_N_E", 28992, 4289, 1672, 95100, 534900, 0.25, 1, 1, false},
        {"AlbersEqualArea_m_N_W", 3005, 4269, 1188, 665400, 899800, 0.25, 1, 1, false},
        {"LambertAzimuthalEqualArea_m_N_E", 3035, 4258, 1149, 4009100, 3665900, 0.25, 1, 1, true},
        // An operation chosen among several of one datum, before and after
        // the others in code order.
        {"TransverseMercator_m_N_E_ED50_1311_of_1133", 23031, 4230, 1311, 500000, 5994000, 0.25, 1, 1, false, {1133}},
        {"TransverseMercator_m_N_E_ED50_1133_of_1311_1612", 23031, 4230, 1133, 500000, 5994000, 0.25, 1, 1, false,
         {1311, 1612}},
        // No operation to WGS 84 at all.
        {"TransverseMercator_m_N_E_ED50_without_WGS84", 23031, 4230, 0, 500000, 5994000, 0.25, 1, 1, false},
    };
    return table;
}

class GridTableTest : public GridRunTest, public ::testing::WithParamInterface<Grid> {};

// The P1/90 shot positions: latitude and longitude (degrees) as written,
// easting and northing as written with the decimals they have.
struct P190Position {
    double lat;
    double lon;
    double E;
    double N;
    double halfStep;  // half the last digit of E and N
};

std::vector<P190Position> p190Positions(const std::string& path)
{
    std::vector<P190Position> out;
    for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(path), "CSVZ")) {
        const std::string E = r.substr(46, 9);
        const std::string N = r.substr(55, 9);
        const auto half = [](const std::string& text) {
            const std::size_t dot = text.find('.');
            return dot == std::string::npos ? 0.5 : 0.5 * std::pow(10.0, -static_cast<double>(text.size() - dot - 1));
        };
        out.push_back({real_run_test::p190Angle(r.substr(25, 10), 2), real_run_test::p190Angle(r.substr(35, 11), 3),
                       std::stod(E), std::stod(N), std::max(half(E), half(N))});
    }
    return out;
}

// "E N" lines in the CRS's axis order.
std::string axisOrdered(const Grid& grid, const std::vector<std::pair<double, double>>& EN)
{
    std::string text;
    for (const auto& [E, N] : EN)
        text += grid.northingFirst ? Utils::formatFixed(N, 6) + " " + Utils::formatFixed(E, 6) + "\n"
                                   : Utils::formatFixed(E, 6) + " " + Utils::formatFixed(N, 6) + "\n";
    return text;
}

// The X, Y and Z translations of a Helmert operation as PROJ defines it;
// empty for an operation of another kind.
std::vector<double> projTranslations(std::int32_t operation)
{
    const TestSupport::ToolResult r =
        TestSupport::runTool({"/usr/bin/projinfo", "-k", "operation", "EPSG:" + std::to_string(operation), "-o",
                              "PROJ", "-q", "--single-line"});
    std::smatch m;
    static const std::regex helmert(R"(\+proj=helmert \+x=(\S+) \+y=(\S+) \+z=(\S+))");
    if (!std::regex_search(r.out, m, helmert))
        return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3])};
}

// The first three numbers of a fixed-width header record after its
// 32-column label; values may touch.
std::vector<double> headerNumbers(const std::string& record)
{
    static const std::regex number(R"(-?\d+\.\d+)");
    std::vector<double> values;
    const std::string rest = record.substr(std::min<std::size_t>(32, record.size()));
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator() && values.size() < 3;
         ++it)
        values.push_back(std::stod(it->str()));
    return values;
}

// The P1/11 and P6/11 files name the operation to WGS 84; the P1/90 and SPS
// datum-shift records and the shapefile's TOWGS84 give its translations, as
// PROJ defines the operation (to the decimals each record has).
void expectFilesDescribe(const std::string& out, std::int32_t operation)
{
    for (const char* suffix : {".P111", ".CMP.P111", ".P611"}) {
        std::string named;
        for (const std::string& line : OutputTest::readLines(out + suffix)) {
            const std::vector<std::string> f = Utils::split(line, ',');
            if (line.rfind("HC,1,7,0,", 0) == 0 && f.size() > 6 && Utils::trim(f[5]) == "1")
                named = Utils::trim(f[6]);
        }
        EXPECT_EQ(named, std::to_string(operation)) << suffix;
    }
    const std::vector<double> expected = projTranslations(operation);
    if (expected.empty())
        return;
    const auto record = [&](const std::string& suffix, const std::string& id) {
        for (const std::string& line : OutputTest::readLines(out + suffix))
            if (line.rfind(id, 0) == 0)
                return line;
        return std::string();
    };
    for (const auto& [suffix, id, tolerance] :
         {std::tuple{".P190", "H1401", 0.05 + 1e-9}, std::tuple{".S", "H14 ", 0.0005 + 1e-9}}) {
        const std::string line = record(suffix, id);
        const std::vector<double> given = headerNumbers(line);
        ASSERT_EQ(given.size(), 3u) << suffix << ": " << line;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(given[k], expected[k], tolerance) << suffix << ": " << line;
    }
    std::smatch m;
    const std::string prj = OutputTest::readBytes(out + ".pointm.prj");
    ASSERT_TRUE(std::regex_search(prj, m, std::regex(R"(TOWGS84\[([^,]+),([^,]+),([^,\]]+))"))) << prj;
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(std::stod(m[k + 1]), expected[k], 1e-9) << prj;
}

// The P1/90 file's latitudes and longitudes are cs2cs's of each record's
// own easting and northing to the P1/90's rounding (0.01" and the
// easting's and northing's last digit).
void expectP190AsPROJConverts(const Grid& grid, const std::string& path)
{
    const std::vector<P190Position> p190 = p190Positions(path);
    ASSERT_GT(p190.size(), 100u);
    std::vector<std::pair<double, double>> EN;
    for (const P190Position& p : p190)
        EN.emplace_back(p.E, p.N);
    const std::string crs = "EPSG:" + std::to_string(grid.crs);
    const std::string geographic = "EPSG:" + std::to_string(grid.geographic);
    const auto fromPROJ = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", crs, geographic}, axisOrdered(grid, EN));
    ASSERT_EQ(fromPROJ.size(), p190.size());
    constexpr double METRES_PER_DEGREE = 111000.0;
    constexpr double HALF_HUNDREDTH_SECOND = 0.005 / 3600.0;
    std::size_t far = 0;
    for (std::size_t k = 0; k < p190.size(); ++k) {
        const double moved = p190[k].halfStep * grid.unit / METRES_PER_DEGREE * 1.5;  // E and N together
        const double latTolerance = HALF_HUNDREDTH_SECOND + moved + 1e-9;
        const double lonTolerance = HALF_HUNDREDTH_SECOND + moved / std::cos(p190[k].lat * M_PI / 180.0) + 1e-9;
        if (std::fabs(p190[k].lat - fromPROJ[k][0]) > latTolerance ||
            std::fabs(p190[k].lon - fromPROJ[k][1]) > lonTolerance) {
            if (++far <= 5)
                ADD_FAILURE() << "P1/90 record " << k << ": " << p190[k].lat << " " << p190[k].lon << " against cs2cs "
                              << fromPROJ[k][0] << " " << fromPROJ[k][1] << " of E, N " << p190[k].E << " "
                              << p190[k].N;
        }
    }
    EXPECT_EQ(far, 0u);
}

// The example on the grid run twice gives the same files; its P1/11 and
// P6/11 files pass the check tool with the reference databases; the P1/90
// latitudes and longitudes are cs2cs's of the record's own easting and
// northing to the P1/90's rounding (0.01" and the easting's and
// northing's last digit), the KML's cs2cs's (and cct's to WGS 84) of the
// point shapefile's shots within 1e-8 degrees. Every file that describes
// the datum shift describes the operation the grid names; on a grid
// without one, none that needs it is written and the run says why.
TEST_P(GridTableTest, RunsTwiceTheSameCleanAndAsPROJConverts)
{
    const Grid& grid = GetParam();
    const std::vector<const char*> px11 = {".P111", ".CMP.P111", ".P611"};
    if (grid.withoutWGS84()) {
        // No file that needs the datum shift is written, and the run says
        // so for each; the SeisIntel output is greyed out on such a grid.
        expectedRunMessages = "Error: Unable to create transformation to WGS84, KML file will not be written.\n";
        for (const char* suffix : px11)
            expectedRunMessages += "Example3D_GRID_V1" + std::string(suffix) +
                                   " not written: the project has no transformation from ED50 to WGS 84, which the "
                                   "file must give to relate its positions to WGS 84.\n";
    }
    const std::string out = runTwice(grid.name, grid, [&grid](MarvolenProject& p) {
        if (grid.withoutWGS84())
            p.output.output_seisintel = false;
    });
    if (HasFatalFailure())
        return;

    expectP190AsPROJConverts(grid, out + ".P190");
    if (grid.withoutWGS84()) {
        for (const std::string suffix : {".kml", ".seisintel.txt", ".P111", ".CMP.P111", ".P611"})
            EXPECT_FALSE(std::filesystem::exists(out + suffix)) << suffix;
        return;
    }
    std::vector<std::pair<double, double>> EN;
    const std::string crs = "EPSG:" + std::to_string(grid.crs);
    const std::string geographic = "EPSG:" + std::to_string(grid.geographic);
    std::size_t far = 0;

    const std::vector<coord_struct> placed = real_run_test::kmlPoints(OutputTest::readBytes(out + ".kml"));
    const std::vector<coord_struct> shots = real_run_test::shapePoints(out + ".pointm.shp");
    ASSERT_EQ(placed.size(), shots.size());
    ASSERT_GT(shots.size(), 100u);
    for (const coord_struct& shot : shots)
        EN.emplace_back(shot.x, shot.y);
    std::vector<std::vector<double>> wgs84 =
        real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", crs, geographic}, axisOrdered(grid, EN));
    if (grid.wgs84Operation != 0) {
        std::string input;
        for (const auto& row : wgs84)
            input += Utils::formatFixed(row[0], 12) + " " + Utils::formatFixed(row[1], 12) + " 0 0\n";
        wgs84 = real_run_test::runPROJ({"/usr/bin/cct", "-d", "12", "EPSG:" + std::to_string(grid.wgs84Operation)},
                                       input);
    }
    ASSERT_EQ(wgs84.size(), placed.size());
    for (std::size_t k = 0; k < placed.size(); ++k)
        if (std::fabs(placed[k].y - wgs84[k][0]) > 1e-8 || std::fabs(placed[k].x - wgs84[k][1]) > 1e-8) {
            if (++far <= 5)
                ADD_FAILURE() << "KML point " << k << ": " << placed[k].y << " " << placed[k].x << " against "
                              << wgs84[k][0] << " " << wgs84[k][1];
        }
    EXPECT_EQ(far, 0u);

    for (const char* suffix : px11) {
        const TestSupport::ToolResult check = TestSupport::runTool(
            {TestSupport::testPath("px11check-tool"), out + suffix, "--databases", TestSupport::referenceDatabasesFolder()});
        EXPECT_EQ(check.exitCode, 0) << suffix << "\n" << check.out;
        EXPECT_EQ(check.out.find("Finding: "), std::string::npos) << suffix << "\n" << check.out;
        EXPECT_NE(check.out.find("\nRecords with messages: 0\n"), std::string::npos) << suffix << "\n" << check.out;
    }
    if (grid.wgs84Operation != 0)
        expectFilesDescribe(out, grid.wgs84Operation);
}

INSTANTIATE_TEST_SUITE_P(Grids, GridTableTest, ::testing::ValuesIn(grids()),
                         [](const ::testing::TestParamInfo<Grid>& info) { return info.param.name; });

// Polar grids where eastings and northings are a million and more below
// zero: the example on the Antarctic and on the NSIDC north polar
// stereographic grids.
const std::vector<Grid>& gridsFarBelowZero()
{
    static const std::vector<Grid> table = {
        // name, CRS, geographic, WGS 84 operation, E0, N0, size, length scale, unit, northing first
        {"Antarctic_m_FarBelowZero", 3031, 4326, 0, -1900000, -1900000, 0.25, 1, 1, false},
        {"NSIDCNorth_m_FarBelowZero", 3413, 4326, 0, -2000000, -1500000, 0.25, 1, 1, false},
    };
    return table;
}

// Each grid far below zero run twice writes the same files and ends without
// a warning. Every P1/90 and SPS record keeps its columns: the easting and
// northing a P1/90 field cannot hold with a decimal, and the SPS easting,
// without it, the SPS northing with it; the line length or feather after
// them in their own columns. The P1/90 positions are as cs2cs converts them.
TEST_F(GridRunTest, PositionsAMillionBelowZeroKeepTheirColumns)
{
    for (const Grid& grid : gridsFarBelowZero()) {
        SCOPED_TRACE(grid.name);
        const std::string out = runTwice(grid.name, grid);
        if (HasFatalFailure())
            return;
        expectP190AsPROJConverts(grid, out + ".P190");
        expectP190AsPROJConverts(grid, out + ".CMP.P190");
        const auto whole = [](const std::string& text) {
            return text.find('.') == std::string::npos && std::stod(text) <= -1000000.0;
        };
        std::size_t records = 0;
        for (const char* suffix : {".P190", ".CMP.P190"})
            for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(out + suffix), "CSVZ")) {
                ASSERT_EQ(r.size(), 80u) << r;
                EXPECT_TRUE(whole(r.substr(46, 9)) && whole(r.substr(55, 9))) << r;
                // The feather, or the line length at a line's end.
                const std::string tail = r.substr(64);
                EXPECT_TRUE(tail == "   0.0" + std::string(10, ' ') ||
                            std::regex_match(tail, std::regex(R"( *\d+\.\d{3})")))
                    << r;
                ++records;
            }
        EXPECT_GT(records, 100u);
        records = 0;
        for (const char* suffix : {".S", "_gam.S", ".CMP.R"})
            for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(out + suffix), "SR")) {
                ASSERT_EQ(r.size(), 80u) << r;
                const std::string northing = r.substr(55, 10);
                EXPECT_TRUE(whole(r.substr(46, 9))) << r;
                EXPECT_TRUE(std::regex_match(northing, std::regex(R"( *-\d{7}\.\d)"))) << r;
                EXPECT_EQ(r.substr(65), std::string(15, ' ')) << r;
                ++records;
            }
        EXPECT_GT(records, 100u);
    }
}

// The example on a grid in British yards (Sears 1922), a unit of a long
// name, and on one whose datum shift has a scale difference of -13.925
// ppm: the run ends without a warning, so no header record is cut, and
// the texts that did not fit their records before fit them now: the
// figures in square British yards keep their unit whole with fewer
// decimals (the same figure as the text report's), the survey layout
// description goes on in a second comment record, and the P1/90 datum
// shift's scale keeps its ten columns.
TEST_F(GridRunTest, HeaderValuesFitTheirRecords)
{
    constexpr double BRITISH_YARD = 0.914398414616029;
    const Grid yards{"BritishYard_NZGD49", 27291, 4272, 1564, 300000, 400000, 0.25, 1, BRITISH_YARD, false};
    const Grid cayman{"Cayman_GCGD59", 3356, 4723, 6142, 473000, 2135000, 0.25, 1, 1, false};
    for (const Grid& grid : {yards, cayman}) {
        SCOPED_TRACE(grid.name);
        makeExample(grid.name, grid);
        if (HasFatalFailure())
            return;
        const std::string out = runExample();
        if (HasFatalFailure())
            return;
        const std::string layout = project.info.survey_layout_description;
        for (const char* suffix : {".P190", ".S", ".P698"}) {
            SCOPED_TRACE(suffix);
            const std::vector<std::string> lines = OutputTest::readLines(out + suffix);
            ASSERT_GT(lines.size(), 50u);
            std::string comments;  // of the labelled records, joined
            for (const std::string& line : lines) {
                EXPECT_EQ(line.size(), 80u) << line;
                if (line.rfind("H2600", 0) == 0 || line.rfind("H2100", 0) == 0)
                    comments += " " + Utils::trim(line.substr(32));
            }
            if (std::string(suffix) != ".S") {
                EXPECT_NE(comments.find(layout), std::string::npos) << comments;
            }
        }
        if (grid.crs == yards.crs) {
            // The area figures whole with their unit, as the report gives
            // them to the decimals they keep.
            double reported = 0.0;
            bool heading = false;
            for (const std::string& line : OutputTest::readLines(out + ".txt")) {
                if (heading && line.rfind("Survey Polygon:", 0) == 0)
                    reported = std::stod(line.substr(15));
                heading = line == "Polygon Area (grid)" || (heading && reported == 0.0);
            }
            ASSERT_GT(reported, 1e6);
            for (const char* suffix : {".P190", ".S"}) {
                std::size_t areas = 0;
                for (const std::string& line : OutputTest::readLines(out + suffix))
                    if (line.find(" Polygon Area (grid):") == line.find(' ')) {
                        const std::string value = Utils::trim(line.substr(line.find(':') + 1));
                        EXPECT_NE(value.find(" sq. British yard (Sears 1922)"), std::string::npos) << line;
                        const std::size_t point = value.find('.');
                        const std::size_t blank = value.find(' ');
                        const double half =
                            point < blank ? 0.5 * std::pow(10.0, -static_cast<double>(blank - point - 1)) : 0.5;
                        EXPECT_NEAR(std::stod(value), reported, half + 1e-6) << line;
                        ++areas;
                    }
                EXPECT_EQ(areas, 1u) << suffix;
            }
        } else {
            // The P1/90 shift's scale in its ten columns, 69 to 78.
            for (const std::string& line : OutputTest::readLines(out + ".P190"))
                if (line.rfind("H1401", 0) == 0) {
                    EXPECT_EQ(line.substr(68), "-13.925000  ") << line;
                }
            for (const std::string& line : OutputTest::readLines(out + ".S"))
                if (line.rfind("H14 ", 0) == 0) {
                    EXPECT_EQ(line.substr(32), "-179.483 -69.379 -27.584 7.862-8.163-6.042-13.92") << line;
                }
        }
    }
}

}  // namespace grid_run_test
