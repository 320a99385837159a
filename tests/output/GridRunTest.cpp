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
#include "foundation/StringUtils.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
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
    std::int32_t wgs84Operation = 0;  // 0: the CRS is on WGS 84
    double E0 = 0.0;                  // where the perimeter's south-west corner goes, grid units
    double N0 = 0.0;
    double size = 1.0;       // the example's perimeter and exclusion scaled about their corner
    double lengthScale = 1.0;  // every length of the example multiplied by it
    double unit = 1.0;         // metres a grid unit
    bool northingFirst = false;  // the CRS's axes: northing, then easting
    std::string waitsFor;        // a known fault, not mended yet, that makes the row fail
};

class GridRunTest : public real_run_test::RealRunTest {
public:
    // The example, made in the subfolder as run.sh makes it, moved onto the
    // grid, every output on and its Px Header filled; the project file path.
    void makeExample(const std::string& subfolder, const Grid& grid)
    {
        const fs::path examples = fs::path(TestSupport::testDataDir()).parent_path().parent_path() / "examples";
        const fs::path dir = folder.path(subfolder);
        fs::copy(examples / "Example3D", dir, fs::copy_options::recursive);
        std::string text = TestSupport::bytesOf((examples / "Example3D" / "Example3D.mvprj.in").string());
        for (std::size_t at; (at = text.find("@EXAMPLE_DIR@")) != std::string::npos;)
            text.replace(at, 13, dir.string());
        const std::string path = (dir / "Example3D.mvprj").string();
        std::ofstream(path, std::ios::binary) << text;
        fs::remove(dir / "Example3D.mvprj.in");
        fs::remove(dir / "Example3D.gpf");
        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.open(path, project));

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
    const double size = 0.4937;  // no shot falls on the perimeter
    const Grid feet{"ftUS", 2278, 1188, 3190000.0, 13273000.0, size, 1.0, US_SURVEY_FOOT, false, ""};
    const Grid metres{"m",    32140, 1188, feet.E0 * US_SURVEY_FOOT, feet.N0 * US_SURVEY_FOOT, size * US_SURVEY_FOOT,
                      US_SURVEY_FOOT, 1.0, false, ""};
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
    makeExample("feet", {"ftUS", 2278, 1188, 3190000.0, 13273000.0, 0.25, 1.0, US_SURVEY_FOOT, false, ""});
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

}  // namespace grid_run_test
