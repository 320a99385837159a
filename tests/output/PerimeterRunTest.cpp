// Whole runs on perimeters as planners hand them over: the program's own
// polygon shapefiles and drawings of closed polylines (written by ezdxf) as
// survey, OBN source and OBN receiver perimeters; perimeters that cross
// themselves or miss the survey; and an OBN project file with the automatic
// bin width.

#include "RealRunFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using OutputTest::readLines;
using OutputTest::recordsOf;
using real_run_test::RealRunTest;

namespace {

namespace fs = std::filesystem;

// The shapefile and its companions copied into the folder; the copy's path.
std::string copyShapefile(const std::string& shp, const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const char* extension : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
        const fs::path from = fs::path(shp).replace_extension(extension);
        if (fs::exists(from))
            fs::copy_file(from, fs::path(folder) / from.filename(), fs::copy_options::overwrite_existing);
    }
    return (fs::path(folder) / fs::path(shp).filename()).string();
}

Domain::ExdatParms graphicsFile(const std::string& path)
{
    Domain::ExdatParms parms;
    parms.Type = 1;
    parms.DataFilePath = path;
    return parms;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// The survey perimeter as the program's own "*.polygon.shp" (ring reversed
// to clockwise and closed) and as one closed polyline of a drawing, an
// LWPOLYLINE of R2000 and a POLYLINE of R12, with a text beside it.
TEST_F(RealRunTest, PolygonShapefileAndClosedPolylineAreSurveyPerimeters)
{
    setPerimeter();
    project.output.output_shapefile_survey_polygon = true;
    run();
    if (HasFatalFailure())
        return;
    const std::vector<std::string> shots = recordsOf(readLines(root() + ".S"), "S");
    const std::vector<std::string> lines = recordsOf(readLines(root() + ".P190"), "V");
    ASSERT_GT(shots.size(), 1000u);
    const std::string input = folder.path("input");
    const std::string own = copyShapefile(root() + ".polygon.shp", input);

    std::vector<std::pair<std::string, std::string>> perimeters = {{"own shapefile", own}};
    if (TestSupport::runTool({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode == 0) {
        const TestSupport::ToolResult drawn = TestSupport::runTool(
            {"/usr/bin/python3", "-c",
             "import sys, ezdxf\n"
             "pts = [(500000, 5700000), (504000, 5700000), (504000, 5710000), (500000, 5710000)]\n"
             "for version, name in (('R2000', 'lw.dxf'), ('R12', 'pl.dxf')):\n"
             "    d = ezdxf.new(version)\n"
             "    m = d.modelspace()\n"
             "    if version == 'R12':\n"
             "        m.add_polyline2d(pts, close=True)\n"
             "    else:\n"
             "        m.add_lwpolyline(pts, close=True)\n"
             "    m.add_text('Survey perimeter', dxfattribs={'height': 50, 'insert': (500100, 5700100)})\n"
             "    d.saveas(sys.argv[1] + '/' + name)\n",
             input});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
        perimeters.push_back({"LWPOLYLINE", input + "/lw.dxf"});
        perimeters.push_back({"POLYLINE", input + "/pl.dxf"});
    }
    for (const auto& [label, path] : perimeters) {
        SCOPED_TRACE(label);
        makeProject(fs::path(path).stem().string());
        setPerimeter();
        project.geometry.polyfile_parms = graphicsFile(path);
        run();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(recordsOf(readLines(root() + ".S"), "S"), shots);
        EXPECT_EQ(recordsOf(readLines(root() + ".P190"), "V"), lines);
    }
}

// The OBN source and receiver perimeters read back from the shapefiles the
// run wrote give the nodes and sail lines the computed and CSV ones gave.
TEST_F(RealRunTest, OBNPerimetersFromTheProgramsOwnShapefiles)
{
    setOBN();
    OutputParms& out = project.output;
    out.output_sps_r = out.output_shapefile_obn_src_polygon = out.output_shapefile_obn_rx_polygon = true;
    out.output_cmp_lines_p190 = out.output_sps_cmp = false;
    run();
    if (HasFatalFailure())
        return;
    const std::vector<std::string> shots = recordsOf(readLines(root() + ".S"), "S");
    const std::vector<std::string> nodes = recordsOf(readLines(root() + ".R"), "R");
    ASSERT_FALSE(shots.empty());
    ASSERT_FALSE(nodes.empty());
    const std::string input = folder.path("input");
    const std::string source = copyShapefile(root() + ".srce_poly.shp", input);
    std::vector<std::string> receivers;
    for (int k = 1; k <= 3; ++k)
        receivers.push_back(copyShapefile(root() + ".rcvr_poly_" + std::to_string(k) + ".shp", input));

    makeProject("shapes");
    setOBN();
    project.output.output_sps_r = true;
    project.output.output_cmp_lines_p190 = project.output.output_sps_cmp = false;
    for (std::size_t k = 0; k < receivers.size(); ++k)
        static_cast<Domain::ExdatParms&>(project.obn.receiver_file_parms[k]) = graphicsFile(receivers[k]);
    project.obn.source_polygon_mode = 1;
    project.obn.source_poly_file_parms = graphicsFile(source);
    run();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recordsOf(readLines(root() + ".R"), "R"), nodes);
    EXPECT_EQ(recordsOf(readLines(root() + ".S"), "S"), shots);
}

// The setup form saves Manual for OBN; a project file with the automatic
// mode runs on the bin width it gives, and one of width 0 says so.
TEST_F(RealRunTest, OBNProjectFileWithTheAutomaticBinWidth)
{
    setOBN();
    run();
    if (HasFatalFailure())
        return;
    const std::vector<std::string> shots = recordsOf(readLines(root() + ".S"), "S");
    ASSERT_FALSE(shots.empty());

    makeProject("automatic");
    setOBN();
    project.bin_grid.bin_wid_calc_mode = 0;
    run();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(recordsOf(readLines(root() + ".S"), "S"), shots);

    makeProject("nowidth");
    setOBN();
    project.bin_grid.bin_wid_calc_mode = 0;
    project.bin_grid.bin_wid = 0.0;
    const TestSupport::ToolResult r = runAsIs();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Error in geodetic paramters: No transformation from projected CRS to bin grid: "
                         "Bin Width must be a positive number"),
              std::string::npos)
        << r.err;
}

// Corners 3 and 4 of the perimeter typed the wrong way round, and the
// exclusion moved off the survey: the run goes on, warns of the crossing
// edges and tells of the exclusion, on the first run and on the next, when
// the perimeter comes from the project database.
TEST_F(RealRunTest, ABowTiePerimeterEndsTheRunWithWarnings)
{
    setPerimeter();
    const std::vector<coord_struct> bowTie = {real_run_test::PERIMETER[0], real_run_test::PERIMETER[1],
                                              real_run_test::PERIMETER[3], real_run_test::PERIMETER[2]};
    project.geometry.polyfile_parms.DataFilePath = polygonFile("perimeter.csv", bowTie);
    const std::string far = polygonFile("far.csv", {{601500, 5703000}, {602500, 5703000}, {602500, 5704000}});
    project.geometry.excl_polyfile_parms.front().DataFilePath = far;
    const std::string warning = "File: " + project.geometry.polyfile_parms.DataFilePath +
                                "\nSurvey perimeter crosses itself: edges 2-3 and 4-1 cross at E 502000.00 N "
                                "5705000.00. Check the order of its nodes.\n";
    const std::string note = "Exclusion perimeter " + far + " does not meet the survey perimeter: it excludes nothing.";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const TestSupport::ToolResult r = runAsIs();
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err, warning);
        EXPECT_EQ(occurrences(r.out, note + "\n"), 1u) << r.out;
        EXPECT_NE(r.out.find("Finished: "), std::string::npos) << r.out;
    }
}

// A perimeter of two points: its error once.
TEST_F(RealRunTest, APerimeterOfTwoPointsIsRefusedOnce)
{
    setPerimeter();
    project.geometry.polyfile_parms.DataFilePath =
        polygonFile("perimeter.csv", {real_run_test::PERIMETER[0], real_run_test::PERIMETER[1]});
    const TestSupport::ToolResult r = runAsIs();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("File: " + project.geometry.polyfile_parms.DataFilePath + "\nPolygon has less than 3 nodes\n",
                          0),
              0u)
        << r.err;
    EXPECT_EQ(occurrences(r.err, "Polygon has less than 3 nodes"), 1u) << r.err;
}
