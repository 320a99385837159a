// Whole runs of the preplot job on small projects on ED50 / UTM zone 31N,
// through the headless run tool, with the written files checked against
// PROJ's cs2cs and cct, GDAL's ogrinfo and the program's own P6/98 reader.

#include "RealRunFixture.h"
#include "RunComparison.h"
#include "db/SQLite.h"
#include "ukooa/P698Reader.h"

#include <gtest/gtest.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

using OutputTest::readLines;
using OutputTest::recordsOf;

using real_run_test::RealRunTest;

// One run feeds all the checks. The shot records of the SPS file set the count that the P1/90 and
// CSV files must match, and positions are recomputed by PROJ from the grid coordinates rather than
// by the program under test.
TEST_F(RealRunTest, ThreeDFilesAgreeWithPROJAndGDAL)
{
    setPerimeter();
    run();
    EXPECT_NE(log.find("Writing output files to folder:"), std::string::npos);

    // SPS and P1/90: every line 80 columns with CR LF.
    const std::vector<std::string> sps = readLines(root() + ".S");
    const std::vector<std::string> p190 = readLines(root() + ".P190");
    // Full width matters here because the checks below cut records at fixed columns. The EOF line
    // that closes a file is the one line let off.
    for (const char* suffix : {".S", ".P190", ".CMP.R", ".CMP.P190"})
        for (const std::string& line : readLines(root() + suffix))
            ASSERT_TRUE(line.size() == 80 || line == "EOF") << suffix << ": " << line;
    const std::vector<std::string> shots = recordsOf(sps, "S");
    // A lower bound, so that the loops below cannot pass on an almost empty file.
    ASSERT_GT(shots.size(), 1000u);

    // P1/90 latitudes and longitudes against cs2cs ED50 / UTM 31N -> ED50
    // within 0.01 seconds.
    const std::vector<std::string> records = recordsOf(p190, "CSVZ");
    // A fatal check: one P1/90 position record per SPS shot. The record index k is used below for
    // both the written and the computed positions.
    ASSERT_EQ(records.size(), shots.size());
    std::string input;
    // Characters 46 to 54 of a record hold the easting and 55 to 63 the northing, which is the
    // input order EPSG:23031 expects.
    for (const std::string& r : records)
        input += r.substr(46, 9) + " " + r.substr(55, 9) + "\n";
    // The format option makes cs2cs print decimal degrees. Its default degree-minute-second text
    // would stop the number parsing in runPROJ after the first field. EPSG:4230 has latitude
    // first, so column 0 is latitude and column 1 longitude.
    const auto expected = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.10f", "EPSG:23031", "EPSG:4230"}, input);
    ASSERT_EQ(expected.size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        // The second argument is the number of degree digits: 2 for a latitude of 10 characters, 3
        // for a longitude of 11. A field "512655.12N" gives 51 + 26/60 + 55.12/3600 = 51.448644,
        // with the hemisphere letter read at index 9. The tolerance of 0.01 seconds is one unit of
        // the last written digit.
        EXPECT_NEAR(real_run_test::p190Angle(records[k].substr(25, 10), 2), expected[k][0], 0.01 / 3600) << records[k];
        EXPECT_NEAR(real_run_test::p190Angle(records[k].substr(35, 11), 3), expected[k][1], 0.01 / 3600) << records[k];
    }
    // The last record of a line carries its length, the others nothing.
    EXPECT_NE(records.back().substr(64, 16).find('.'), std::string::npos) << records.back();
    // The line-length field fills the last 16 of the 80 characters, so comparing the whole tail
    // with 16 blanks also confirms the record's length.
    EXPECT_EQ(records.front().substr(64), std::string(16, ' '));

    // SeisIntel: the perimeter nodes through cs2cs and cct EPSG:1133 within
    // 1e-8 degrees.
    const std::vector<std::string> seisintel = readLines(root() + ".seisintel.txt");
    // rfind with position 0 matches at the start of the line and nowhere else, so this finds the
    // first line that begins with the prefix.
    auto adjusted = std::find_if(seisintel.begin(), seisintel.end(),
                                 [](const std::string& l) { return l.rfind("Polygon,Adjusted,", 0) == 0; });
    ASSERT_NE(adjusted, seisintel.end());
    std::string nodes;
    for (const coord_struct& p : real_run_test::PERIMETER)
        nodes += Utils::formatFixed(p.x, 3) + " " + Utils::formatFixed(p.y, 3) + "\n";
    // The expected values take two steps: cs2cs turns the grid nodes into ED50 latitude and
    // longitude, then cct applies the datum operation. cct reads four coordinates per line, hence
    // the two zeros for height and time. Twelve decimals keep the text hand-over far below the
    // 1e-8 degree tolerance, which is about a millimetre on the ground.
    std::string ed50;
    for (const auto& row : real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, nodes))
        ed50 += Utils::formatFixed(row[0], 12) + " " + Utils::formatFixed(row[1], 12) + " 0 0\n";
    const auto wgs84 = real_run_test::runPROJ({"/usr/bin/cct", "-d", "12", "EPSG:1133"}, ed50);
    std::vector<double> written;
    // The prefix is cut off first, since stod throws on a field that does not begin with a number.
    std::istringstream fields(adjusted->substr(std::string("Polygon,Adjusted,").size()));
    for (std::string value; std::getline(fields, value, ',');)
        written.push_back(std::stod(value));
    // Four perimeter nodes give eight numbers, latitude then longitude, so node k sits at 2k and
    // 2k + 1. The first node is not repeated at the end.
    ASSERT_EQ(written.size(), 2 * real_run_test::PERIMETER.size());
    for (std::size_t k = 0; k < wgs84.size(); ++k) {
        EXPECT_NEAR(written[2 * k], wgs84[k][0], 1e-8) << k;
        EXPECT_NEAR(written[2 * k + 1], wgs84[k][1], 1e-8) << k;
    }
    EXPECT_NE(std::find(seisintel.begin(), seisintel.end(), "# Format is Preplot,Name,Latitude,Longitude,Latitude,Longitude,...."),
              seisintel.end());

    // CSV: ogrinfo sees one feature per shot.
    const TestSupport::ToolResult info =
        TestSupport::runTool({"/usr/bin/ogrinfo", "-ro", "-al", "-so", root() + ".S.csv"});
    // The header row of the CSV is not counted as a feature, so the count equals the number of
    // shots exactly.
    EXPECT_NE(info.out.find("Feature Count: " + std::to_string(shots.size())), std::string::npos) << info.out;

    // P6/98: the program's own reader reads the bin grid file back.
    Domain::P698Reader reader(root() + ".P698");
    ASSERT_TRUE(reader.read());
    EXPECT_TRUE(reader.header.hasFirstNode);
    EXPECT_TRUE(reader.header.hasBinGridDefinition());
    EXPECT_EQ(reader.header.surveyName, "survey");
    // Index 1 must hold exactly one polygon. This is asserted before its first entry is taken on
    // the next line.
    ASSERT_EQ(reader.perimeterNodes[1].size(), 1u);
    const std::vector<Domain::BinCoord>& fullFold = reader.perimeterNodes[1].begin()->second;
    // Three corners plus the repeated first one are the least a closed ring can have. The check
    // after this one compares the eastings of both ends.
    ASSERT_GE(fullFold.size(), 4u);
    EXPECT_DOUBLE_EQ(fullFold.front().easting, fullFold.back().easting);
    // Lines of this file may be shorter than 80 characters, unlike the files checked at the top of
    // the test.
    for (const std::string& line : readLines(root() + ".P698"))
        EXPECT_LE(line.size(), 80u) << line;
}

namespace real_run_test {

// A survey kind of the whole-run tests: its set-up on the 3D project and
// the text files it writes (after the root).
struct SurveyKind {
    // Also serves as a key: tests compare it with literal names, and its first two characters name
    // the project's subfolder. Kinds used together in one test therefore need different first two
    // characters.
    std::string kind;
    // Runs after makeProject and after the test's own output switches, so whatever it sets wins
    // over both.
    std::function<void(RealRunTest&)> setUp;
    // Suffixes with their leading dot, appended to root(). A kind whose test does not read this
    // list may leave it empty.
    std::vector<std::string> files;
};

// Builds a new list at each call. The lambdas hold no state and change only the fixture passed in,
// so the kinds can be reused by other tests, which may then override single settings.
std::vector<SurveyKind> surveyKinds()
{
    return {
        {"4D base",
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.general.is_4d_base = true;
         },
         {".S", ".P190", ".CMP.R", ".CMP.P190", ".P698", ".S.csv", ".seisintel.txt"}},
        {"3D Segmented",
         [](RealRunTest& t) {
             // Called for the format settings it puts in polyfile_parms. The perimeter file it
             // writes is replaced by the segmented one below, which is in the same "x,y" form.
             t.setPerimeter();
             t.project.geometry.excl_polyfile_parms.clear();
             t.project.general.survey_type = 3;
             t.project.geometry.polyfile_parms.DataFilePath =
                 t.polygonFile("segmented.csv", {{500000, 5700000}, {505000, 5700000}, {510000, 5702000},
                                                 {515000, 5702000}, {515000, 5706000}, {500000, 5706000}});
             // Numbers from 0, matching the first four of the six nodes: the southern edge of the
             // polygon, which runs east for 5 km, bends north-east to (510000, 5702000) and runs
             // east again.
             t.project.geometry.segment_direction_nodes = {0, 1, 2, 3};
             t.project.geometry.line_direction = 90.0;
             t.project.bin_grid.auto_grid_orientation = true;
             t.project.bin_grid.j_offset = 0;
         },
         {".S", ".P190", ".CMP.R", ".CMP.P190", ".P698", ".S.csv", ".seisintel.txt"}},
        {"2D",
         [](RealRunTest& t) {
             // L1 is 10010 m long, which is 400.4 intervals of 25 m and so no whole number of
             // them. L2 has three nodes and bends at its second: 5000 m due north, then about 4031
             // m slightly east of north.
             t.set2DLines("L1,450000,5500000,0\nL1,450000,5510010,0\n"
                          "L2,450500,5500000,0\nL2,450500,5505000,0\n"
                          "L2,451000,5509000,0\n");
         },
         {".S", ".P190", ".S.csv", ".seisintel.txt"}},
        {"Spiral",
         [](RealRunTest& t) {
             t.project.general.survey_type = 4;
             t.project.geometry.spiral_E0 = 460000;
             t.project.geometry.spiral_N0 = 5510000;
             // From radius 500 to 2000 is 1500 m, three times the spacing of 500 m.
             t.project.geometry.spiral_max_radius = 2000;
             t.project.geometry.spiral_min_radius = 500;
             t.project.geometry.spiral_spacing = 500;
         },
         {".S", ".P190", ".S.csv", ".seisintel.txt"}},
        {"OBN",
         [](RealRunTest& t) {
             t.setOBN();
             // A reference, so the assignments below change the project itself.
             OutputParms& out = t.project.output;
             out.output_sps_r = out.output_p190_rx_poly = out.output_sps_poly_r = out.output_p190_src_poly = true;
             // Turns off again what the test switched on before calling this set-up. The CMP files
             // are accordingly absent from the list below.
             out.output_cmp_lines_p190 = out.output_sps_cmp = false;
         },
         {".S", ".P190", ".R", ".srce_poly.P190", ".rcvr_poly_1.P190", ".rcvr_poly_2.P190", ".rcvr_poly_3.P190",
          ".srce_poly.R", ".rcvr_poly_1.R", ".rcvr_poly_3.R", ".P698", ".S.csv", ".R.csv", ".seisintel.txt"}},
    };
}

}  // namespace real_run_test

// Runs the tool once per survey kind, in a subfolder of its own, and checks the form of the files
// rather than their values: present, more than one line, and of the right width.
TEST_F(RealRunTest, EverySurveyKindWritesWholeFiles)
{
    using Case = real_run_test::SurveyKind;
    const std::vector<Case> cases = real_run_test::surveyKinds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        makeProject(c.kind.substr(0, 2));
        // Set before the kind's set-up so that a kind can switch them off again, as OBN does with
        // the CMP files. For the 2D and Spiral kinds the switches stay on, but their file lists
        // name no CMP or P6/98 file.
        project.output.output_cmp_lines_p190 = project.output.output_sps_cmp = project.output.output_bin_definition_p698 =
            true;
        c.setUp(*this);
        run();
        // A failed ASSERT inside run() leaves only that function. Without this check the loop
        // would go on to read files of a run that did not succeed.
        if (HasFatalFailure())
            return;
        for (const std::string& suffix : c.files) {
            ASSERT_TRUE(std::filesystem::is_regular_file(root() + suffix)) << suffix << "\n" << log;
            const std::vector<std::string> lines = readLines(root() + suffix);
            EXPECT_GT(lines.size(), 1u) << suffix;
            // The CSV and SeisIntel files are free-format text; the other suffixes are
            // fixed-column records.
            const bool fixed = suffix.find(".csv") == std::string::npos && suffix.find(".txt") == std::string::npos;
            for (const std::string& line : lines) {
                if (fixed && line != "EOF") {
                    // The P6/98 file may have shorter lines, but none longer than 80.
                    ASSERT_TRUE(line.size() == 80 || (suffix == ".P698" && line.size() <= 80)) << suffix << ": " << line;
                }
            }
        }
        const std::vector<std::string> shots = recordsOf(readLines(root() + ".S"), "S");
        EXPECT_FALSE(shots.empty());
        if (c.kind == "OBN") {
            // The node file: every node, sorted by line text.
            const std::vector<std::string> nodes = recordsOf(readLines(root() + ".R"), "R");
            EXPECT_FALSE(nodes.empty());
            // The line name fills characters 1 to 10 of a record. It is compared as text, and
            // nodes of one line count as equal, so their order within the line is not checked
            // here.
            EXPECT_TRUE(std::is_sorted(nodes.begin(), nodes.end(),
                                       [](const std::string& a, const std::string& b) { return a.substr(1, 10) < b.substr(1, 10); }));
            // Reads the second of the three receiver polygons that setOBN defines, by the text at
            // the start of its first Z record.
            EXPECT_EQ(recordsOf(readLines(root() + ".rcvr_poly_2.P190"), "Z").front().substr(1, 12), "rcvr polygon");
        }
    }
}

// The node CSV of an OBN run lists the nodes of the node SPS file: every
// node once, with its line and node number, code and position (it held the
// two ends of each receiver line, numbered 0).
TEST_F(RealRunTest, NodeCSVListsTheNodesOfTheNodeSPSFile)
{
    // Covers both sources of nodes: 1 has the program fill the receiver perimeters with nodes, 0
    // has it read the nodes from a file.
    for (int receiverFileType : {1, 0}) {
        SCOPED_TRACE(receiverFileType == 1 ? "perimeters" : "node file");
        makeProject(receiverFileType == 1 ? "perimeters" : "nodes");
        setOBN();
        if (receiverFileType == 0) {
            std::string nodes;
            // Twelve rows of name, x, y and node number; the first is "2001,501000,5702000,101"
            // and the last "2003,502000,5703500,104".
            for (int line = 0; line < 3; ++line)
                for (int node = 0; node < 4; ++node)
                    nodes += std::to_string(2001 + line) + "," + std::to_string(501000 + 500 * line) + "," +
                             std::to_string(5702000 + 500 * node) + "," + std::to_string(101 + node) + "\n";
            project.obn.receiver_file_type = 0;
            // setOBN uses 150 for nodes 100 apart. These nodes are 500 apart, so the limit grows
            // in the same proportion.
            project.obn.max_rcvr_dist = 750.0;
            // Copied from a perimeter row to keep its remaining settings. The single row then
            // replaces all three, otherwise the perimeters would still be listed as receiver
            // files.
            OBNReceiverFileParms row = project.obn.receiver_file_parms.front();
            row.Format = "nxyp";
            row.DataFilePath = textFile("nodes.csv", nodes);
            project.obn.receiver_file_parms = {row};
        }
        project.output.output_sps_r = project.output.output_csv = true;
        run();
        if (HasFatalFailure())
            return;
        // A multiset ignores the order of the two files but still counts repeats, so a node
        // written twice in one of them makes the comparison fail.
        std::multiset<std::string> fromSPS;
        for (const std::string& r : recordsOf(readLines(root() + ".R"), "R")) {
            // Cuts a fixed-width field and strips the blanks on both sides. The field must not be
            // all blank: the search then finds nothing and substr throws.
            const auto field = [&](std::size_t at, std::size_t width) {
                const std::string text = r.substr(at, width);
                const std::size_t from = text.find_first_not_of(' ');
                return text.substr(from, text.find_last_not_of(' ') + 1 - from);
            };
            // Rebuilds the CSV row from the SPS record: line name, node number, two-character
            // code, easting and northing. The comparison is of text, so the CSV must show the same
            // digits as the SPS file.
            fromSPS.insert(field(1, 10) + "," + field(11, 10) + "," + r.substr(24, 2) + "," + field(46, 9) + "," +
                           field(55, 10));
        }
        const std::vector<std::string> csv = readLines(root() + ".R.csv");
        ASSERT_FALSE(csv.empty());
        EXPECT_EQ(csv.front(), "Line Number,Point Number,Instrument Code,E,N");
        const std::multiset<std::string> fromCSV(csv.begin() + 1, csv.end());
        // Keeps two empty or nearly empty files from counting as agreement.
        EXPECT_GE(fromSPS.size(), 9u);
        EXPECT_EQ(fromCSV, fromSPS);
    }
}

namespace real_run_test {

// "layer|geometry" -> count of the DXF's entities, as GDAL reads them.
std::map<std::string, int> dxfLayerCounts(const std::string& path)
{
    // The SQLite dialect supplies the grouping and ST_GeometryType, so GDAL does the counting and
    // one result row comes back per layer and geometry type.
    const TestSupport::ToolResult r = TestSupport::runTool(
        {"/usr/bin/ogrinfo", "-ro", "-q", "-dialect", "SQLite", "-sql",
         "SELECT Layer, ST_GeometryType(GEOMETRY) AS g, COUNT(*) AS n FROM entities GROUP BY Layer, g", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, int> counts;
    std::istringstream in(r.out);
    std::string line;
    std::string layer;
    std::string geometry;
    // ogrinfo prints the columns of a row on separate lines in the order selected: layer,
    // geometry, count. The first two are remembered until the count arrives and completes the
    // entry.
    while (std::getline(in, line)) {
        // The text after the key on the current line, or an empty string when the key is not
        // there.
        const auto value = [&](const std::string& key) {
            const std::size_t at = line.find(key);
            return at == std::string::npos ? std::string() : line.substr(at + key.size());
        };
        if (line.find("  Layer (String) = ") == 0)
            layer = value("Layer (String) = ");
        else if (line.find("  g (String) = ") == 0)
            geometry = value("g (String) = ");
        else if (line.find("  n (Integer) = ") == 0)
            counts[layer + "|" + geometry.substr(0, geometry.find(' '))] = std::stoi(value("n (Integer) = "));
    }
    return counts;
}

// "ogrinfo -so" of a layer: geometry, feature count and the field lines.
std::string ogrSummary(const std::string& path)
{
    const TestSupport::ToolResult r = TestSupport::runTool({"/usr/bin/ogrinfo", "-ro", "-so", "-al", path});
    EXPECT_EQ(r.exitCode, 0) << path << r.err;
    return r.out;
}

// Returns -1 when the summary has no count, which tells an unreadable file from an empty layer.
// When several layers are listed, the first one's count is taken. The offset 15 is the length of
// "Feature Count: ".
int featureCount(const std::string& summary)
{
    const std::size_t at = summary.find("Feature Count: ");
    return at == std::string::npos ? -1 : std::stoi(summary.substr(at + 15));
}

}  // namespace real_run_test

// Writes the drawing, map and shape files for four survey kinds and has ezdxf, GDAL, xmllint and
// unzip read them. The shapefiles supply the expected numbers for the DXF layers and the grid
// positions for the KML points.
TEST_F(RealRunTest, MapKMLAndShapefilesReadByOutsideTools)
{
    for (const char* tool : {"xmllint", "gdalsrsinfo", "unzip"})
        if (TestSupport::systemTool(tool).empty())
            GTEST_SKIP() << tool << " not installed";
    // Tried by importing it, because ezdxf is a Python module and not a program that can be looked
    // up by name.
    if (TestSupport::runTool({"/usr/bin/python3", "-c", "import ezdxf"}).exitCode != 0)
        GTEST_SKIP() << "python3-ezdxf not installed";
    using real_run_test::featureCount;
    using real_run_test::ogrSummary;
    std::vector<real_run_test::SurveyKind> kinds;
    for (real_run_test::SurveyKind& kind : real_run_test::surveyKinds())
        if (kind.kind != "Spiral" && kind.kind != "3D Segmented")
            kinds.push_back(kind);
    // The plain 3D project needs its perimeter and nothing more. Its file list stays empty because
    // this test does not read it.
    kinds.push_back({"3D", [](RealRunTest& t) { t.setPerimeter(); }, {}});
    for (const real_run_test::SurveyKind& c : kinds) {
        SCOPED_TRACE(c.kind);
        // "3D" gives the folder "3Dmap". The segmented kind would give the same name, but it is
        // left out of the list above.
        makeProject(c.kind.substr(0, 2) + "map");
        OutputParms& out = project.output;
        out.output_sps_s = out.output_sps_cmp = out.output_cmp_lines_p190 = out.output_seisintel = false;
        out.output_sail_lines_p190 = false;
        out.output_dxf = out.output_kml = true;
        // The 3D project writes a plain KML and the other kinds a zipped one, so both forms are
        // covered.
        out.kml_zip = c.kind != "3D";
        // One KML point per shot. The comparison at the end of the loop pairs these points with
        // the point shapefile by index and needs equal counts.
        out.kml_point_interval = 1;
        out.output_shapefile_polylineM = out.output_shapefile_pointM = true;
        // Off for 3D, so that a sail line is one feature there and the feature count can stand for
        // the number of lines in the DXF checks.
        out.legs_as_separate_lines_in_polylineM = c.kind != "3D";
        out.output_shapefile_polylineM_cmp = out.legs_as_separate_lines_in_polylineM_cmp = true;
        out.output_shapefile_survey_polygon = out.output_shapefile_ff_polygon = true;
        out.output_shapefile_obn_nodes = out.output_shapefile_obn_src_polygon = out.output_shapefile_obn_rx_polygon =
            true;
        MapParms& map = project.map;
        map.layer_binning_grid = map.layer_polygon = map.layer_ff_polygon = map.layer_obn = true;
        map.separate_sail_line_shots = true;
        map.sp = map.tick = c.kind == "3D";
        map.sp_interval = 10;
        map.sp_modulus_interval = true;
        map.tick_interval = 10;
        map.layer_cmp_lines = c.kind == "4D base";
        c.setUp(*this);
        run();
        if (HasFatalFailure())
            return;
        // Hides the fixture's folder member for the rest of the loop body; this one is the path of
        // the output folder as text.
        const std::string folder = Utils::directoryName(root());
        EXPECT_EQ(log.find("cannot be written"), std::string::npos) << log;

        // DXF: ezdxf finds no error; GDAL reads every layer.
        const std::string dxf = root() + ".dxf";
        const TestSupport::ToolResult audit = TestSupport::runTool(
            {"/usr/bin/python3", "-c",
             "import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\nprint(len(d.audit().errors))", dxf});
        EXPECT_EQ(audit.out, "0\n") << audit.err;
        // Recovering it, as a CAD QC does, repairs nothing.
        const TestSupport::ToolResult recovered = TestSupport::ezdxfRecover(dxf);
        EXPECT_TRUE(recovered.ran && recovered.exitCode == 0) << recovered.err;
        EXPECT_EQ(recovered.out, "");
        const std::map<std::string, int> counts = real_run_test::dxfLayerCounts(dxf);
        // A layer and geometry pair that the drawing does not contain counts as 0, so absence can
        // be compared like any other number.
        const auto layers = [&](const std::string& key) {
            const auto it = counts.find(key);
            return it == counts.end() ? 0 : it->second;
        };
        // Sail lines: a polyline and two names each; numbers and ticks on
        // their own layers.
        if (c.kind == "3D") {
            const int sailLines = featureCount(ogrSummary(root() + ".polylinem.shp"));
            EXPECT_EQ(layers("Sail Lines|LINESTRING"), sailLines);
            EXPECT_EQ(layers("Sail Lines|POINT"), 2 * sailLines);
            EXPECT_EQ(layers("Binning_Grid|POINT"), 2);
            EXPECT_GT(layers("Binning_Grid|LINESTRING"), 4);
            // The two geometry types are added up because a closed outline may reach GDAL as
            // either of them.
            EXPECT_GE(layers("Polygon|LINESTRING") + layers("Polygon|POLYGON"), 3);
            // With separate_sail_line_shots on, the shots of a sail line lie on a layer of their
            // own whose name ends in " shots". The number of such layers must equal the number of
            // lines.
            int shotLayers = 0;
            for (const auto& [key, n] : counts)
                if (key.find(" shots|POINT") != std::string::npos && n > 0)
                    ++shotLayers;
            EXPECT_EQ(shotLayers, sailLines);
        }
        if (c.kind == "4D base") {
            // Unjoined CMP lines: one polyline per segment of both directions.
            int segments = 0;
            // The pattern takes in the direction-tagged CMP files, and their features are added up
            // over the files. The check for more than 0 keeps a pattern that matches nothing from
            // passing as 0 = 0.
            for (const Utils::FileAttr& f : Utils::listFileAttrs(folder, "*.CMP_*_.polylinem.shp"))
                segments += featureCount(ogrSummary(f.entryPath));
            EXPECT_GT(segments, 0);
            EXPECT_EQ(layers("CMP Lines|LINESTRING"), segments);
            // Both direction-tagged sets of every line shapefile.
            EXPECT_EQ(Utils::listFileAttrs(folder, "*_V1_*_.polylinem.shp").size(), 2u);
            EXPECT_EQ(Utils::listFileAttrs(folder, "*_V1_*_.pointm.shp").size(), 2u);
        }
        if (c.kind == "OBN") {
            const int nodes = featureCount(ogrSummary(root() + ".obn_nodes.shp"));
            EXPECT_GT(nodes, 0);
            // Circles of thickness 1 are cylinders to GDAL.
            EXPECT_EQ(layers("OBN Nodes|LINESTRING") + layers("OBN Nodes|(null)"), nodes);
            EXPECT_GT(layers("Receiver Lines|LINESTRING"), 0);
            // As with the sail lines of the 3D project, two name texts go with each line.
            EXPECT_EQ(layers("Receiver Lines|POINT"), 2 * layers("Receiver Lines|LINESTRING"));
            EXPECT_EQ(layers("OBN Node Labels|POINT"), nodes);
            const std::string summary = ogrSummary(root() + ".obn_nodes.shp");
            EXPECT_NE(summary.find("Geometry: Measured Point"), std::string::npos) << summary;
            EXPECT_NE(summary.find("NodeNum: Real (20.0)"), std::string::npos) << summary;
            for (const char* name : {".srce_poly.shp", ".rcvr_poly_1.shp", ".rcvr_poly_3.shp"})
                EXPECT_NE(ogrSummary(root() + name).find("Geometry: Polygon"), std::string::npos) << name;
        }
        if (c.kind == "2D") {
            // One polyline for each of L1 and L2: the bend in L2 does not split it in the drawing,
            // although the shapefile is set to hold legs separately.
            EXPECT_EQ(layers("Sail Lines|LINESTRING"), 2);
        }

        // Shapefiles: geometry, layouts and the CRS of every ".prj".
        if (c.kind != "4D base") {
            const std::string lines = ogrSummary(root() + ".polylinem.shp");
            EXPECT_NE(lines.find("Geometry: Measured Line String"), std::string::npos) << lines;
            EXPECT_NE(lines.find("FSP: Real (11.3)"), std::string::npos) << lines;
            // The grid azimuth column must be present exactly when legs are written as separate
            // features, so the check also fails if it appears for 3D.
            EXPECT_EQ(lines.find("Grd_Az: Real (11.1)") != std::string::npos, c.kind != "3D") << lines;
            const std::string points = ogrSummary(root() + ".pointm.shp");
            EXPECT_NE(points.find("Geometry: Measured Point"), std::string::npos) << points;
            EXPECT_NE(points.find("Latitude: String (17.0)"), std::string::npos) << points;
            const TestSupport::ToolResult first =
                TestSupport::runTool({"/usr/bin/ogrinfo", "-ro", "-al", "-q", "-fid", "0", root() + ".pointm.shp"});
            // The two bytes are the degree sign in UTF-8, so this checks the encoding of the text
            // fields as well as their layout.
            EXPECT_NE(first.out.find("\xC2\xB0 "), std::string::npos) << first.out;
            EXPECT_NE(first.out.find("\"N"), std::string::npos) << first.out;
            EXPECT_NE(first.out.find("\"E"), std::string::npos) << first.out;
        }
        if (c.kind == "3D") {
            const std::string polygon = ogrSummary(root() + ".polygon.shp");
            EXPECT_NE(polygon.find("Geometry: Polygon"), std::string::npos) << polygon;
            EXPECT_NE(polygon.find("Units: String (20.0)"), std::string::npos) << polygon;
            EXPECT_TRUE(std::filesystem::is_regular_file(root() + ".ff_polygon.shp"));
        }
        for (const Utils::FileAttr& prj : Utils::listFileAttrs(folder, "*.prj")) {
            const TestSupport::ToolResult srs = TestSupport::runTool({"/usr/bin/gdalsrsinfo", "-o", "proj4", prj.entryPath});
            // UTM zone 31 on the International ellipsoid, the projection and ellipsoid of
            // EPSG:23031.
            EXPECT_NE(srs.out.find("+proj=utm +zone=31 +ellps=intl"), std::string::npos) << prj.entryPath << srs.out;
        }

        // KML or KMZ: well-formed, read by GDAL, positions as cs2cs and cct
        // give them from the point M shapefile's grid positions.
        std::string kml;
        if (c.kind == "3D") {
            kml = OutputTest::readBytes(root() + ".kml");
            EXPECT_EQ(TestSupport::runTool({"/usr/bin/xmllint", "--noout", root() + ".kml"}).exitCode, 0);
            EXPECT_EQ(featureCount(ogrSummary(root() + ".kml")) > 0, true);
        } else {
            // unzip -p sends the content to standard output, so the KML is held in memory and
            // handed to xmllint on its standard input.
            kml = TestSupport::runTool({"/usr/bin/unzip", "-p", root() + ".kmz"}).out;
            EXPECT_EQ(TestSupport::runTool({"/usr/bin/xmllint", "--noout", "-"}, kml).exitCode, 0);
            // GDAL opens the document inside the archive through its /vsizip/ path. The name asked
            // for also requires the inner file to be called like the archive, with .kml.
            EXPECT_GT(featureCount(ogrSummary("/vsizip/" + root() + ".kmz/" + Utils::fileName(root()) + ".kml")), 0);
        }
        // Without a single point shapefile under root() there are no grid positions to compare
        // with.
        if (c.kind == "4D base")
            continue;
        const std::vector<coord_struct> placed = real_run_test::kmlPoints(kml);
        const std::vector<coord_struct> grid = real_run_test::shapePoints(root() + ".pointm.shp");
        ASSERT_EQ(placed.size(), grid.size());
        std::string input;
        // Every seventh point is enough and keeps the PROJ input small. Index k of the results
        // belongs to point 7k.
        for (std::size_t k = 0; k < grid.size(); k += 7)
            input += Utils::formatFixed(grid[k].x, 6) + " " + Utils::formatFixed(grid[k].y, 6) + "\n";
        std::string ed50;
        for (const auto& row : real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, input))
            ed50 += Utils::formatFixed(row[0], 12) + " " + Utils::formatFixed(row[1], 12) + " 0 0\n";
        const auto wgs84 = real_run_test::runPROJ({"/usr/bin/cct", "-d", "12", "EPSG:1133"}, ed50);
        // The number of points taken, rounded up: 15 points give indices 0, 7 and 14, and (15 + 6)
        // / 7 = 3.
        ASSERT_EQ(wgs84.size(), (grid.size() + 6) / 7);
        for (std::size_t k = 0; k < wgs84.size(); ++k) {
            // KML points have longitude in x and latitude in y, while cct returns latitude first,
            // hence the crossed indices.
            EXPECT_NEAR(placed[7 * k].x, wgs84[k][1], 1e-8) << k;
            EXPECT_NEAR(placed[7 * k].y, wgs84[k][0], 1e-8) << k;
        }
    }
}

// A survey of more than 999 CMP lines: the "Leg" column of the CMP polyline
// M file (the line's position in the list) grows to hold 1000 and more;
// the sail-line files, with fewer lines, keep the layout's widths.
TEST_F(RealRunTest, ShapefilesHoldMoreThan999Lines)
{
    // Used for the polygon format; its file is then replaced by a strip 27 km wide and 150 m high.
    // At 25 m between lines that is about 1080 CMP lines, enough to need a fourth digit.
    setPerimeter();
    project.geometry.excl_polyfile_parms.clear();
    // Short lines, a few shots each, 25 m apart across 27 km.
    project.geometry.polyfile_parms.DataFilePath =
        polygonFile("wide.csv", {{500000, 5700000}, {527000, 5700000}, {527000, 5700150}, {500000, 5700150}});
    OutputParms& out = project.output;
    out.output_sps_s = out.output_sps_cmp = out.output_cmp_lines_p190 = out.output_csv = false;
    out.output_seisintel = out.output_line_length_p190 = out.output_sail_lines_p190 = false;
    out.output_shapefile_polylineM = out.output_shapefile_pointM = true;
    out.legs_as_separate_lines_in_polylineM = true;
    out.output_shapefile_polylineM_cmp = out.output_shapefile_pointM_cmp = true;
    // Must stay off: one row per CMP line is what makes the row number equal the line's position
    // in the check below.
    out.legs_as_separate_lines_in_polylineM_cmp = false;
    run();
    if (HasFatalFailure())
        return;
    const std::string cmp = real_run_test::ogrSummary(root() + ".CMP.polylinem.shp");
    const int lines = real_run_test::featureCount(cmp);
    ASSERT_GT(lines, 1000) << cmp;
    EXPECT_NE(cmp.find("Leg: Integer (4.0)"), std::string::npos) << cmp;
    // Every row holds its whole position: 0 to lines - 1.
    DBFHandle dbf = DBFOpen((root() + ".CMP.polylinem.dbf").c_str(), "rb");
    // Asserted before the first use, since the shapelib calls that follow need an open table.
    ASSERT_TRUE(dbf);
    const int leg = DBFGetFieldIndex(dbf, "Leg");
    ASSERT_EQ(DBFGetRecordCount(dbf), lines);
    // A value cut to three digits would show from row 1000 on, which is why the count above has to
    // exceed 1000.
    for (int row = 0; row < lines; ++row)
        EXPECT_EQ(DBFReadIntegerAttribute(dbf, row, leg), row) << row;
    DBFClose(dbf);
    // More than two points per line on average, so the points cannot be just the two ends of the
    // lines.
    EXPECT_GT(real_run_test::featureCount(real_run_test::ogrSummary(root() + ".CMP.pointm.shp")), 2 * lines);
    // Fewer than 1000 sail lines: the layout's width.
    const std::string sail = real_run_test::ogrSummary(root() + ".polylinem.shp");
    EXPECT_LT(real_run_test::featureCount(sail), 1000);
    EXPECT_NE(sail.find("Leg: Integer (3.0)"), std::string::npos) << sail;
}

namespace real_run_test {

// A survey of the run-again tests, set up on the 3D project.
struct RunAgainCase {
    // Becomes the last part of the test's name, so it must be unique in the list and consist of
    // letters, digits or underscores.
    std::string kind;
    std::function<void(RealRunTest&)> setUp;
};

// An OBN survey on a node file of five lines of nine nodes, lines listed
// from the last, named 2001 on, with node numbers 101 on when asked: numbers
// no bin gives, in an order no stored node set has.
void nodeFileOBN(RealRunTest& t, std::int32_t numberingMode, bool withNodeNumbers)
{
    // Needed for the format settings, which the receiver row copies below. The perimeter itself is
    // dropped at the end of the function.
    t.setPerimeter();
    t.project.geometry.excl_polyfile_parms.clear();
    t.project.general.survey_type = 2;
    t.project.bin_grid.bin_wid_calc_mode = 1;
    t.project.bin_grid.bin_wid = 25.0;
    // One and a half times the node spacing of 500 m along and across the lines.
    t.project.obn.max_rcvr_dist = 750.0;
    t.project.obn.offset_radius = 500.0;
    t.project.obn.receiver_file_type = 0;
    t.project.obn.node_numbering_mode = numberingMode;
    t.project.obn.node_numbering_start = 1001;
    std::string nodes;
    for (int line = 4; line >= 0; --line)
        for (int node = 0; node < 9; ++node) {
            nodes += std::to_string(2001 + line) + "," + std::to_string(501000 + 500 * line) + "," +
                     std::to_string(5702000 + 500 * node);
            nodes += withNodeNumbers ? "," + std::to_string(101 + node) + "\n" : "\n";
        }
    OBNReceiverFileParms row;
    // Copies just the base part, the file type and format settings, and leaves the row's own
    // fields at their defaults.
    static_cast<Domain::ExdatParms&>(row) = t.project.geometry.polyfile_parms;
    // Has to match the columns written above: the fourth one exists only when node numbers are
    // asked for.
    row.Format = withNodeNumbers ? "nxyp" : "nxy";
    row.DataFilePath = t.textFile("nodes.csv", nodes);
    t.project.obn.receiver_file_parms = {row};
    // Comes last because the row above was filled from these settings. Clearing them leaves a
    // survey with receivers but no perimeter.
    t.project.geometry.polyfile_parms = Domain::ExdatParms();
}

// Built at the first call and kept, so the returned reference stays valid while the suite is being
// registered.
const std::vector<RunAgainCase>& runAgainCases()
{
    static const std::vector<RunAgainCase> cases = {
        {"TwoD",
         [](RealRunTest& t) {
             // L1003 crosses the exclusion (pieces 1003 and 1003B), L1002
             // is a dog-leg whose legs are no whole number of shots.
             t.setPerimeter();
             t.set2DLines("1001,500500,5700000\n1001,500500,5708010\n"
                          "1002,501000,5700000\n1002,501100,5704013\n1002,501050,5708000\n"
                          "1003,502000,5700000\n1003,502000,5708010\n");
             // set2DLines sets a format with a point column, but these rows have three columns, so
             // the format is corrected after that call.
             t.project.geometry.linefile_parms.Format = "nxy";
             // Drops the perimeter but not the exclusion, which stays in its own list and cuts the
             // line at easting 502000.
             t.project.geometry.polyfile_parms = Domain::ExdatParms();
             t.project.shot_points.distance_mode = 0;
             t.project.line_name.name = "L";
         }},
        {"OBN", [](RealRunTest& t) { nodeFileOBN(t, 0, true); }},
        {"OBNConsecutive", [](RealRunTest& t) { nodeFileOBN(t, 1, false); }},
        {"ThreeDRotated",
         [](RealRunTest& t) {
             // A perimeter smaller than the usual one, with an exclusion.
             t.setPerimeter();
             t.project.geometry.polyfile_parms.DataFilePath = t.polygonFile(
                 "small.csv", {{500000, 5700000}, {502500, 5700000}, {502500, 5703000}, {500000, 5703000}});
             // The exclusion entry exists because setPerimeter has just made it; front() would be
             // invalid on an empty list.
             t.project.geometry.excl_polyfile_parms.front().DataFilePath = t.polygonFile(
                 "small_exclusion.csv", {{501000, 5701000}, {501500, 5701000}, {501500, 5701600}, {501000, 5701600}});
             t.project.geometry.line_direction = 37.5;
         }},
        {"ThreeDSegmented",
         [](RealRunTest& t) {
             // The survey kind's segments, each smaller.
             for (const SurveyKind& kind : surveyKinds())
                 if (kind.kind == "3D Segmented")
                     kind.setUp(t);
             // Again six nodes of the same shape, so the direction nodes 0 to 3 set by the reused
             // kind still fit. It must follow that set-up, which names its own file.
             t.project.geometry.polyfile_parms.DataFilePath =
                 t.polygonFile("segmented.csv", {{500000, 5700000}, {502000, 5700000}, {504000, 5701000},
                                                 {506000, 5701000}, {506000, 5703000}, {500000, 5703000}});
         }},
        {"FourDBase",
         [](RealRunTest& t) {
             // Forward and reverse line sets, each with its own shapefiles.
             t.setPerimeter();
             t.project.general.is_4d_base = true;
             t.project.geometry.line_direction = 45.7;
         }},
        {"Spiral",
         [](RealRunTest& t) {
             for (const SurveyKind& kind : surveyKinds())
                 if (kind.kind == "Spiral")
                     kind.setUp(t);
         }},
    };
    return cases;
}

// GoogleTest finds this by the argument's namespace and uses it to print the parameter; otherwise
// it would dump the bytes of the struct.
void PrintTo(const RunAgainCase& c, std::ostream* out) { *out << c.kind; }

// Joins the fixture, which already derives from ::testing::Test, with the parameter interface that
// supplies GetParam().
class RunAgainTest : public RealRunTest, public ::testing::WithParamInterface<RunAgainCase> {};

}  // namespace real_run_test

using real_run_test::RunAgainTest;

// A project run a second time from what its first run left (the project
// database included) writes the same files and stores the same rows, and
// so does a third run, every output on.
TEST_P(RunAgainTest, GivesTheSameFilesAndRows)
{
    // A fresh subfolder, so that the comparison covers this project and not the one SetUp made in
    // the folder above.
    makeProject("again");
    // Before the case's set-up, so that a case can still change a switch.
    allOutputsOn();
    fillPxHeader();
    GetParam().setUp(*this);
    run();
    if (HasFatalFailure())
        return;
    const std::string projectFolder = folder.path("again");
    // The first run is the reference for both later ones. A drift that builds up slowly is
    // therefore measured from the start and not from one run to the next.
    const std::map<std::string, std::string> first = real_run_test::runResult(projectFolder);
    for (int again = 2; again <= 3; ++again) {
        SCOPED_TRACE("run " + std::to_string(again));
        // Does not save the project, so the tool starts from exactly what the previous run left on
        // disk.
        runAgain();
        if (HasFatalFailure())
            return;
        const std::map<std::string, std::string> next = real_run_test::runResult(projectFolder);
        // A map iterates in key order, so the two name lists can be compared directly.
        const auto names = [](const std::map<std::string, std::string>& files) {
            std::vector<std::string> out;
            for (const auto& [name, bytes] : files)
                out.push_back(name);
            return out;
        };
        EXPECT_EQ(names(first), names(next));
        for (const auto& [name, bytes] : first) {
            // A name missing from the later run is already reported by the comparison of names, so
            // it is passed over here. Differences are non-fatal failures, which lets one run list
            // all the files that changed.
            const auto it = next.find(name);
            if (it != next.end() && it->second != bytes)
                ADD_FAILURE() << name << "\n" << real_run_test::firstDifference(bytes, it->second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Surveys, RunAgainTest, ::testing::ValuesIn(real_run_test::runAgainCases()),
                         [](const ::testing::TestParamInfo<real_run_test::RunAgainCase>& info) {
                             return info.param.kind;
                         });
