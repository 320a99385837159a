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
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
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
        MarvolenProjectManager manager;
        EXPECT_TRUE(manager.save(project));
        runAgain();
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

}  // namespace grid_run_test
