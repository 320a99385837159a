// Whole runs on perimeters as planners hand them over: the program's own
// polygon shapefiles and drawings of closed polylines (written by ezdxf) as
// survey, OBN source and OBN receiver perimeters; shapefiles of ogr2ogr in
// their own CRSs, converted as cs2cs converts them or refused; perimeters
// that cross themselves or miss the survey; and an OBN project file with
// the automatic bin width.

#include "RealRunFixture.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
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

// Each point through cs2cs with the arguments ("+proj=... +to +proj=...").
std::vector<coord_struct> cs2cs(const std::vector<std::string>& args, const std::vector<coord_struct>& points)
{
    std::string input;
    for (const coord_struct& p : points)
        input += Utils::formatFixed(p.x, 12) + " " + Utils::formatFixed(p.y, 12) + "\n";
    std::vector<std::string> command = {"/usr/bin/cs2cs", "-f", "%.12f"};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<coord_struct> out;
    for (const std::vector<double>& row : real_run_test::runPROJ(command, input))
        out.push_back({row.at(0), row.at(1)});
    return out;
}

// A shapefile ogr2ogr writes in the folder: one polygon of the ring, or one
// point per vertex, with the ".prj" of srs (none when it is empty).
std::string ogrShapefile(const std::string& folder, const std::string& name, const std::string& srs,
                         const std::vector<coord_struct>& vertices, bool points = false)
{
    const auto xy = [](const coord_struct& p) {
        return Utils::formatFixed(p.x, 12) + " " + Utils::formatFixed(p.y, 12);
    };
    std::string csv = "id,WKT\n";
    if (points) {
        for (std::size_t k = 0; k < vertices.size(); ++k)
            csv += std::to_string(k + 1) + ",\"POINT (" + xy(vertices[k]) + ")\"\n";
    } else {
        std::string ring;
        for (const coord_struct& p : vertices)
            ring += xy(p) + ",";
        csv += "1,\"POLYGON ((" + ring + xy(vertices.front()) + "))\"\n";
    }
    fs::create_directories(folder);
    const std::string source = (fs::path(folder) / (name + ".csv")).string();
    std::ofstream(source) << csv;
    const std::string path = (fs::path(folder) / (name + ".shp")).string();
    std::vector<std::string> command = {TestSupport::systemTool("ogr2ogr"), "-f", "ESRI Shapefile", path, source,
                                        "-oo", "GEOM_POSSIBLE_NAMES=WKT", "-lco", "SPATIAL_INDEX=NO",
                                        "-nlt", points ? "POINT" : "POLYGON"};
    if (!srs.empty())
        command.insert(command.end(), {"-a_srs", srs});
    const TestSupport::ToolResult r = TestSupport::runTool(command);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return path;
}

// Every corner has a node within the tolerance, and there are as many, in
// whatever order.
void expectCorners(const std::vector<coord_struct>& nodes, const std::vector<coord_struct>& corners, double tolerance)
{
    ASSERT_EQ(nodes.size(), corners.size());
    for (const coord_struct& corner : corners) {
        const bool found = std::any_of(nodes.begin(), nodes.end(), [&](const coord_struct& node) {
            return std::fabs(node.x - corner.x) <= tolerance && std::fabs(node.y - corner.y) <= tolerance;
        });
        EXPECT_TRUE(found) << Utils::formatFixed(corner.x, 3) << " " << Utils::formatFixed(corner.y, 3);
    }
}

std::vector<coord_struct> positions(const PolyNodeVec& nodes)
{
    std::vector<coord_struct> out;
    for (const poly_node_struct& node : nodes)
        out.push_back({node.x, node.y});
    return out;
}

// The ED50 / UTM 31N grid of the run fixture and other CRSs, through EPSG
// 1133 where the datum changes.
const std::vector<std::string> GRID = {"+proj=utm", "+zone=31", "+ellps=intl", "+towgs84=-87,-98,-121"};
const std::vector<std::string> WGS84 = {"+proj=longlat", "+datum=WGS84"};
const std::vector<std::string> WGS84_UTM = {"+proj=utm", "+zone=31", "+datum=WGS84"};
const std::vector<std::string> ED50 = {"+proj=longlat", "+ellps=intl", "+towgs84=-87,-98,-121"};

std::vector<std::string> from(std::vector<std::string> source, const std::vector<std::string>& target)
{
    source.push_back("+to");
    source.insert(source.end(), target.begin(), target.end());
    return source;
}

// WGS 84 degrees that cs2cs takes onto the grid corners: its inverse,
// corrected once by what its forward misses (a datum shift in 2D is not its
// own inverse to the millimetre).
std::vector<coord_struct> wgs84Corners(const std::vector<coord_struct>& corners)
{
    const std::vector<coord_struct> back = cs2cs(from(WGS84, GRID), cs2cs(from(GRID, WGS84), corners));
    std::vector<coord_struct> aim;
    for (std::size_t k = 0; k < corners.size() && k < back.size(); ++k)
        aim.push_back({2 * corners[k].x - back[k].x, 2 * corners[k].y - back[k].y});
    return cs2cs(from(GRID, WGS84), aim);
}

// The shots (S records) and sail lines (P1/90 V records) of the last run.
struct RunRecords {
    std::vector<std::string> shots;
    std::vector<std::string> lines;
};

RunRecords runRecords(const RealRunTest& test)
{
    return {recordsOf(readLines(test.root() + ".S"), "S"), recordsOf(readLines(test.root() + ".P190"), "V")};
}

// The fixture's survey in a new project in the subfolder, its perimeter
// read from the file, gives the records of the run before. False when the
// run could not be made.
bool runsAsBefore(RealRunTest& test, const std::string& subfolder, const std::string& perimeter,
                  const RunRecords& before)
{
    test.makeProject(subfolder);
    test.setPerimeter();
    test.project.geometry.polyfile_parms = graphicsFile(perimeter);
    test.run();
    if (::testing::Test::HasFatalFailure())
        return false;
    const RunRecords now = runRecords(test);
    EXPECT_EQ(now.shots, before.shots);
    EXPECT_EQ(now.lines, before.lines);
    return true;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

// Perimeter shapefiles of ogr2ogr in their own CRSs, read as the run reads
// them, against cs2cs: a geographic or projected CRS on another datum goes
// through the shift its ".prj" and the project give (EPSG 1133); a file on
// the project's datum without a shift (GDAL writes none) keeps it; a file
// without ".prj" is in the project's CRS. A datum with no known shift, or
// no geodetic set-up at all, refuses the file, naming it and its CRS.
TEST_F(RealRunTest, PerimeterShapefilesInTheirOwnCRSAsCs2csGivesThem)
{
    if (TestSupport::systemTool("ogr2ogr").empty())
        GTEST_SKIP() << "ogr2ogr not installed";
    using namespace Domain::EPSG;
    writeGeodeticFile();
    if (HasFatalFailure())
        return;
    const std::string databases = TestSupport::referenceDatabasesFolder();
    std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), databases, false);
    const std::unique_ptr<EPSG_ModuleData> context = EPSG_ModuleData::forProject(crsCode, databases, gpf.get());
    EPSG_ModuleData& geodesy = *context;
    ASSERT_TRUE(geodesy.ready()) << geodesy.errorsText();
    App::installGraphicsReaders();
    const std::string input = folder.path("input");
    const std::vector<coord_struct>& corners = real_run_test::PERIMETER;
    const std::vector<coord_struct> wgs84 = wgs84Corners(corners);

    // The file's CRS: its ".prj" as ogr2ogr writes it, and as cs2cs knows
    // it (none: the grid's coordinates).
    struct Case {
        const char* label;
        std::string srs;
        std::vector<std::string> crs;
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"WGS 84", "EPSG:4326", WGS84, 1e-3},
        {"WGS 84 / UTM 31N", "EPSG:32631", WGS84_UTM, 1e-3},
        {"ED50", "EPSG:4230", ED50, 1e-3},
        {"ED50 / UTM 31N", "EPSG:23031", {}, 1e-6},
        {"no prj", "", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<coord_struct> vertices = corners;
        std::vector<coord_struct> expected = corners;
        if (!c.crs.empty()) {
            vertices = c.crs == WGS84 ? wgs84 : cs2cs(from(GRID, c.crs), corners);
            expected = cs2cs(from(c.crs, GRID), vertices);
        }
        const std::string path = ogrShapefile(input, "p" + std::to_string(&c - cases.data()), c.srs, vertices);
        Domain::CoordsFiles files(&geodesy);
        PolyNodeVec nodes;
        ASSERT_TRUE(files.readPolygonFile(graphicsFile(path), nodes)) << files.errorsText();
        EXPECT_FALSE(files.hasErrorsOrWarnings()) << files.errorsText() << files.warningsText();
        expectCorners(positions(nodes), expected, c.tolerance);
    }

    // OBN node files are converted as perimeters are.
    {
        const std::string path = ogrShapefile(input, "nodes", "EPSG:4326", wgs84, true);
        Domain::CoordsFiles files(&geodesy);
        OBNParms obn;
        PreplotOBNNodeVec nodes;
        ASSERT_TRUE(files.readOBNNodeFile(obn, graphicsFile(path), nodes)) << files.errorsText();
        std::vector<coord_struct> read;
        for (const PreplotOBNNode& node : nodes)
            read.push_back({node.E, node.N});
        expectCorners(read, corners, 1e-3);
    }

    // Refused: no shift to WGS 84 from a datum that is not the project's,
    // and any CRS without the project's geodetic set-up.
    const std::string nad27 = ogrShapefile(input, "nad27", "EPSG:4267", wgs84);
    const std::string declared = ogrShapefile(input, "declared", "EPSG:4326", wgs84);
    const std::vector<std::tuple<const char*, std::string, EPSG_ModuleData*, std::string, std::string>> refusals = {
        {"NAD27", nad27, &geodesy, "GCS_North_American_1927",
         "its datum \"D_North_American_1927\" (NAD27, EPSG 4267) is not the project's, and neither its \".prj\" "
         "(no TOWGS84) nor the project gives a transformation from it to WGS 84"},
        {"no geodetic set-up", declared, nullptr, "GCS_WGS_1984",
         "the project has no geodetic set-up to convert it into"},
    };
    for (const auto& [label, path, context, crs, reason] : refusals) {
        SCOPED_TRACE(label);
        Domain::CoordsFiles files(context);
        PolyNodeVec nodes;
        EXPECT_FALSE(files.readPolygonFile(graphicsFile(path), nodes));
        EXPECT_TRUE(nodes.empty());
        EXPECT_EQ(files.errors(),
                  (std::vector<std::string>{path + ": its coordinates could not be converted from the CRS it declares, \"" +
                                                crs + "\"",
                                            "Coordinates have not been converted", reason}));
    }
}

// Perimeter shapefiles on ED50 whose ".prj" GDAL wrote (tests/data/
// graphics/prj), read into a project on WGS 84 / UTM 31N as the example is:
// the ESRI dialect's ED50 and GDAL's WKT 1 with its EPSG codes, which give
// no shift, are identified as ED50 and go through the project's ED50 to
// WGS 84 operation (EPSG 1133); a CRS that GDAL made of a PROJ string
// carries its shift in TOWGS84 alone (and names with commas) and goes
// through it, in a project without 1133 too. Every position as cs2cs gives
// it. Refused, naming the file and its datum: ED50 in a project without an
// ED50 operation, the ESRI dialect of the PROJ string's CRS (its TOWGS84
// left out), NAD27, and a ".prj" that cannot be read.
TEST_F(RealRunTest, PerimeterShapefilesOnED50AsGDALWritesThem)
{
    if (TestSupport::systemTool("ogr2ogr").empty())
        GTEST_SKIP() << "ogr2ogr not installed";
    using namespace Domain::EPSG;
    App::installGraphicsReaders();
    const std::string databases = TestSupport::referenceDatabasesFolder();
    crsCode = 32631;
    // The example's geodetic set-up: WGS 84 / UTM 31N with ED50 / UTM 31N
    // and ED50 to WGS 84 (1); and one of WGS 84 / UTM 31N alone.
    struct Context {
        std::unique_ptr<EPSG_DB> gpf;
        std::unique_ptr<EPSG_ModuleData> geodesy;
    };
    const auto context = [&](const std::string& subfolder, bool withED50) {
        makeProject(subfolder);
        project.geodetic.selected_crs_code = crsCode;
        writeGeodeticFile();
        Context c;
        if (withED50) {
            std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(databases), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            Importer importer(reference.get(), gpf.get());
            EXPECT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
            EXPECT_EQ(importer.importEntity(1133, EntityType::CoordOp), 1133);
        }
        c.gpf = EPSG_DB::openWorkingDB(project.gpfPath(), databases, false);
        c.geodesy = EPSG_ModuleData::forProject(crsCode, databases, c.gpf.get());
        EXPECT_TRUE(c.geodesy->ready()) << c.geodesy->errorsText();
        return c;
    };
    Context example = context("example", true);
    Context plain = context("plain", false);
    ASSERT_FALSE(HasFailure());
    const std::string input = folder.path("input");
    const std::string prjFolder = TestSupport::testDataDir() + "/graphics/prj/";
    // The perimeter's vertices in the file's CRS, in a shapefile with that
    // ".prj" (or with the text given).
    const auto shapefile = [&](const std::string& name, const std::vector<coord_struct>& vertices,
                               const std::string& prj, const std::string& prjText = "") {
        const std::string path = ogrShapefile(input, name, "", vertices);
        const fs::path target = fs::path(path).replace_extension(".prj");
        if (prjText.empty())
            fs::copy_file(prjFolder + prj + ".prj", target, fs::copy_options::overwrite_existing);
        else
            std::ofstream(target) << prjText;
        return path;
    };
    const std::vector<coord_struct>& corners = real_run_test::PERIMETER;
    const std::vector<std::string> ED50_UTM = {"+proj=utm", "+zone=31", "+ellps=intl", "+towgs84=-87,-98,-121"};

    struct Case {
        const char* prj;
        std::vector<std::string> crs;
        Context* context;
    };
    const std::vector<Case> cases = {
        {"ed50_utm31n_esri", ED50_UTM, &example},
        {"ed50_esri", ED50, &example},
        {"ed50_utm31n_wkt1", ED50_UTM, &example},
        {"towgs84_utm31n_wkt1", ED50_UTM, &example},
        {"towgs84_utm31n_wkt1", ED50_UTM, &plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prj) + (c.context == &plain ? " without 1133" : ""));
        const std::vector<coord_struct> vertices = cs2cs(from(WGS84_UTM, c.crs), corners);
        const std::vector<coord_struct> expected = cs2cs(from(c.crs, WGS84_UTM), vertices);
        const std::string path = shapefile(std::string("ok") + std::to_string(&c - cases.data()), vertices, c.prj);
        Domain::CoordsFiles files(c.context->geodesy.get());
        PolyNodeVec nodes;
        ASSERT_TRUE(files.readPolygonFile(graphicsFile(path), nodes)) << files.errorsText();
        EXPECT_FALSE(files.hasErrorsOrWarnings()) << files.errorsText() << files.warningsText();
        expectCorners(positions(nodes), expected, 1e-3);
        // 305 m and more from where the grid's coordinates would put them.
        for (std::size_t k = 0; k < nodes.size() && k < vertices.size(); ++k)
            EXPECT_GT(std::hypot(nodes[k].x - vertices[k].x, nodes[k].y - vertices[k].y), 100.0);
    }

    const std::vector<coord_struct> ed50 = cs2cs(from(WGS84_UTM, ED50_UTM), corners);
    const std::string noShift =
        "is not the project's, and neither its \".prj\" (no TOWGS84) nor the project gives a transformation from it "
        "to WGS 84";
    struct Refusal {
        const char* label;
        std::string path;
        Context* context;
        std::vector<std::string> errors;  // after the file's own line
    };
    const std::string esriUnknown = shapefile("unknown", ed50, "towgs84_utm31n_esri");
    const std::string ed50Plain = shapefile("ed50plain", ed50, "ed50_utm31n_esri");
    const std::string nad27 = shapefile("nad27", wgs84Corners(corners), "nad27_esri");
    const std::string broken = shapefile("broken", ed50, "", "PROJCS[\"x\",GEOGCS[\"y\",DATUM[\"z\"]]]");
    const auto declared = [](const std::string& path, const std::string& crs) {
        return path + ": its coordinates could not be converted from the CRS it declares, \"" + crs + "\"";
    };
    const std::vector<Refusal> refusals = {
        {"ED50 without an operation", ed50Plain, &plain,
         {declared(ed50Plain, "ED_1950_UTM_Zone_31N"), "Coordinates have not been converted",
          "its datum \"D_European_1950\" (ED50, EPSG 4230) " + noShift}},
        {"ESRI dialect of a PROJ string", esriUnknown, &example,
         {declared(esriUnknown, "unknown"), "Coordinates have not been converted",
          "its datum \"D_Unknown_based_on_International_1924_Hayford_1909_1910_ellipsoid_using_towgs84_-87_-98_-121_0_"
          "0_0_0\" is not the project's and the file gives no shift from it to WGS 84 (no TOWGS84 in its \".prj\")"}},
        {"NAD27", nad27, &example,
         {declared(nad27, "GCS_North_American_1927"), "Coordinates have not been converted",
          "its datum \"D_North_American_1927\" (NAD27, EPSG 4267) " + noShift}},
        {"unreadable", broken, &example,
         {broken + ": the CRS its \".prj\" declares cannot be read (No spheroid); its coordinates are not taken as "
                   "the project's"}},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.label);
        Domain::CoordsFiles files(r.context->geodesy.get());
        PolyNodeVec nodes;
        EXPECT_FALSE(files.readPolygonFile(graphicsFile(r.path), nodes));
        EXPECT_TRUE(nodes.empty());
        EXPECT_EQ(files.errors(), r.errors);
    }
}

// A survey perimeter in WGS 84 degrees, a grid perimeter through cs2cs,
// gives the run of the grid perimeter: the same shots, the perimeter and
// the sail lines stored within a millimetre. The bin grid starts at the
// perimeter's lowest corner; the sides are no whole number of bins or
// lines, so that no far side lies on a node, where a difference of a
// micrometre would decide whether a shot is in.
TEST_F(RealRunTest, AGeographicPerimeterShapefileGivesTheRunOfItsGridCSV)
{
    if (TestSupport::systemTool("ogr2ogr").empty())
        GTEST_SKIP() << "ogr2ogr not installed";
    const std::vector<coord_struct> corners = {
        {500000.37, 5700000.41}, {504010.37, 5700000.41}, {504010.37, 5710010.41}, {500000.37, 5710010.41}};
    const auto stored = [this](PreplotPolygon& perimeter, PreplotLineVec& sail) {
        Domain::PolygonRepository polygons;
        polygons.setDatabasePath(project.databasePath());
        ASSERT_TRUE(polygons.loadPolygon(project.current_version, POLYGON_TYPE_SURVEY, perimeter));
        Domain::PreplotLineRepository lines;
        lines.setDatabasePath(project.databasePath());
        PreplotLineVec cmp, receiver;
        ASSERT_TRUE(lines.loadLinesByType(project.current_version, sail, cmp, receiver, false));
    };
    setPerimeter();
    project.geometry.polyfile_parms.DataFilePath = polygonFile("perimeter.csv", corners);
    run();
    if (HasFatalFailure())
        return;
    const RunRecords before = runRecords(*this);
    ASSERT_GT(before.shots.size(), 1000u);
    PreplotPolygon gridPerimeter;
    PreplotLineVec gridSail;
    stored(gridPerimeter, gridSail);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(gridSail.size(), 10u);

    const std::string path =
        ogrShapefile(folder.path("input"), "wgs84", "EPSG:4326", wgs84Corners(corners));
    if (!runsAsBefore(*this, "geographic", path, before))
        return;
    PreplotPolygon perimeter;
    PreplotLineVec sail;
    stored(perimeter, sail);
    ASSERT_FALSE(HasFatalFailure());
    expectCorners(positions(perimeter.nodes), corners, 1e-3);
    ASSERT_EQ(sail.size(), gridSail.size());
    for (std::size_t k = 0; k < sail.size(); ++k) {
        SCOPED_TRACE(sail[k].name);
        EXPECT_EQ(sail[k].name, gridSail[k].name);
        ASSERT_EQ(sail[k].segments.size(), gridSail[k].segments.size());
        for (std::size_t m = 0; m < sail[k].segments.size(); ++m) {
            const PreplotLineSegment& a = sail[k].segments[m];
            const PreplotLineSegment& b = gridSail[k].segments[m];
            EXPECT_NEAR(a.E1, b.E1, 1e-3);
            EXPECT_NEAR(a.N1, b.N1, 1e-3);
            EXPECT_NEAR(a.E2, b.E2, 1e-3);
            EXPECT_NEAR(a.N2, b.N2, 1e-3);
            EXPECT_EQ(a.fsp, b.fsp);
            EXPECT_EQ(a.lsp, b.lsp);
        }
    }
}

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
    const RunRecords before = runRecords(*this);
    ASSERT_GT(before.shots.size(), 1000u);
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
        if (!runsAsBefore(*this, fs::path(path).stem().string(), path, before))
            return;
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
// mode runs on the bin width it gives, and one of width 0 makes no bin grid.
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
    EXPECT_NE(r.err.find("Error in geodetic paramters: No transformation from projected CRS to bin grid"),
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
