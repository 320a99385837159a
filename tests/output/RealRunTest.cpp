// Whole runs of the preplot job on small projects on ED50 / UTM zone 31N,
// through the headless run tool, with the written files checked against
// PROJ's cs2cs and cct, GDAL's ogrinfo and the program's own P6/98 reader.

#include "RealRunFixture.h"
#include "ukooa/P698Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

using OutputTest::readLines;
using OutputTest::recordsOf;

using real_run_test::RealRunTest;

TEST_F(RealRunTest, ThreeDFilesAgreeWithPROJAndGDAL)
{
    setPerimeter();
    run();
    EXPECT_NE(log.find("Writing output files to folder:"), std::string::npos);

    // SPS and P1/90: every line 80 columns with CR LF.
    const std::vector<std::string> sps = readLines(root() + ".S");
    const std::vector<std::string> p190 = readLines(root() + ".P190");
    for (const char* suffix : {".S", ".P190", ".CMP.R", ".CMP.P190"})
        for (const std::string& line : readLines(root() + suffix))
            ASSERT_TRUE(line.size() == 80 || line == "EOF") << suffix << ": " << line;
    const std::vector<std::string> shots = recordsOf(sps, "S");
    ASSERT_GT(shots.size(), 1000u);

    // P1/90 latitudes and longitudes against cs2cs ED50 / UTM 31N -> ED50
    // within 0.01 seconds.
    const std::vector<std::string> records = recordsOf(p190, "CSVZ");
    ASSERT_EQ(records.size(), shots.size());
    std::string input;
    for (const std::string& r : records)
        input += r.substr(46, 9) + " " + r.substr(55, 9) + "\n";
    const auto expected = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.10f", "EPSG:23031", "EPSG:4230"}, input);
    ASSERT_EQ(expected.size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_NEAR(real_run_test::p190Angle(records[k].substr(25, 10), 2), expected[k][0], 0.01 / 3600) << records[k];
        EXPECT_NEAR(real_run_test::p190Angle(records[k].substr(35, 11), 3), expected[k][1], 0.01 / 3600) << records[k];
    }
    // The last record of a line carries its length, the others nothing.
    EXPECT_NE(records.back().substr(64, 16).find('.'), std::string::npos) << records.back();
    EXPECT_EQ(records.front().substr(64), std::string(16, ' '));

    // SeisIntel: the perimeter nodes through cs2cs and cct EPSG:1133 within
    // 1e-8 degrees.
    const std::vector<std::string> seisintel = readLines(root() + ".seisintel.txt");
    auto adjusted = std::find_if(seisintel.begin(), seisintel.end(),
                                 [](const std::string& l) { return l.rfind("Polygon,Adjusted,", 0) == 0; });
    ASSERT_NE(adjusted, seisintel.end());
    std::string nodes;
    for (const coord_struct& p : real_run_test::PERIMETER)
        nodes += Utils::formatFixed(p.x, 3) + " " + Utils::formatFixed(p.y, 3) + "\n";
    std::string ed50;
    for (const auto& row : real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, nodes))
        ed50 += Utils::formatFixed(row[0], 12) + " " + Utils::formatFixed(row[1], 12) + " 0 0\n";
    const auto wgs84 = real_run_test::runPROJ({"/usr/bin/cct", "-d", "12", "EPSG:1133"}, ed50);
    std::vector<double> written;
    std::istringstream fields(adjusted->substr(std::string("Polygon,Adjusted,").size()));
    for (std::string value; std::getline(fields, value, ',');)
        written.push_back(std::stod(value));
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
    EXPECT_NE(info.out.find("Feature Count: " + std::to_string(shots.size())), std::string::npos) << info.out;

    // P6/98: the program's own reader reads the bin grid file back.
    Domain::P698Reader reader(root() + ".P698");
    ASSERT_TRUE(reader.read());
    EXPECT_TRUE(reader.header.hasFirstNode);
    EXPECT_TRUE(reader.header.hasBinGridDefinition());
    EXPECT_EQ(reader.header.surveyName, "survey");
    ASSERT_EQ(reader.perimeterNodes[1].size(), 1u);
    const std::vector<Domain::BinCoord>& fullFold = reader.perimeterNodes[1].begin()->second;
    ASSERT_GE(fullFold.size(), 4u);
    EXPECT_DOUBLE_EQ(fullFold.front().easting, fullFold.back().easting);
    for (const std::string& line : readLines(root() + ".P698"))
        EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(RealRunTest, EverySurveyKindWritesWholeFiles)
{
    struct Case {
        std::string kind;
        std::function<void(RealRunTest&)> setUp;
        std::vector<std::string> files;  // after the root
    };
    const std::vector<Case> cases = {
        {"4D base",
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.general.is_4d_base = true;
         },
         {".S", ".P190", ".CMP.R", ".CMP.P190", ".P698", ".S.csv", ".seisintel.txt"}},
        {"3D Segmented",
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.geometry.excl_polyfile_parms.clear();
             t.project.general.survey_type = 3;
             t.project.geometry.polyfile_parms.DataFilePath =
                 t.polygonFile("segmented.csv", {{500000, 5700000}, {505000, 5700000}, {510000, 5702000},
                                                 {515000, 5702000}, {515000, 5706000}, {500000, 5706000}});
             t.project.geometry.segment_direction_nodes = {0, 1, 2, 3};
             t.project.geometry.line_direction = 90.0;
             t.project.bin_grid.auto_grid_orientation = true;
             t.project.bin_grid.j_offset = 0;
         },
         {".S", ".P190", ".CMP.R", ".CMP.P190", ".P698", ".S.csv", ".seisintel.txt"}},
        {"2D",
         [](RealRunTest& t) {
             t.project.general.survey_type = 1;
             Domain::ExdatParms& file = t.project.geometry.linefile_parms;
             file.Type = 2;
             file.Format = "nxyp";
             file.Delimited = true;
             file.DataFilePath = t.textFile("lines.csv", "L1,450000,5500000,0\nL1,450000,5510010,0\n"
                                                         "L2,450500,5500000,0\nL2,450500,5505000,0\n"
                                                         "L2,451000,5509000,0\n");
         },
         {".S", ".P190", ".S.csv", ".seisintel.txt"}},
        {"Spiral",
         [](RealRunTest& t) {
             t.project.general.survey_type = 4;
             t.project.geometry.spiral_E0 = 460000;
             t.project.geometry.spiral_N0 = 5510000;
             t.project.geometry.spiral_max_radius = 2000;
             t.project.geometry.spiral_min_radius = 500;
             t.project.geometry.spiral_spacing = 500;
         },
         {".S", ".P190", ".S.csv", ".seisintel.txt"}},
        {"OBN",
         [](RealRunTest& t) {
             t.setOBN();
             OutputParms& out = t.project.output;
             out.output_sps_r = out.output_p190_rx_poly = out.output_sps_poly_r = out.output_p190_src_poly = true;
             out.output_cmp_lines_p190 = out.output_sps_cmp = false;
         },
         {".S", ".P190", ".R", ".srce_poly.P190", ".rcvr_poly_1.P190", ".rcvr_poly_2.P190", ".rcvr_poly_3.P190",
          ".srce_poly.R", ".rcvr_poly_1.R", ".rcvr_poly_3.R", ".P698", ".S.csv", ".R.csv", ".seisintel.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        makeProject(c.kind.substr(0, 2));
        project.output.output_cmp_lines_p190 = project.output.output_sps_cmp = project.output.output_bin_definition_p698 =
            true;
        c.setUp(*this);
        run();
        if (HasFatalFailure())
            return;
        for (const std::string& suffix : c.files) {
            ASSERT_TRUE(std::filesystem::is_regular_file(root() + suffix)) << suffix << "\n" << log;
            const std::vector<std::string> lines = readLines(root() + suffix);
            EXPECT_GT(lines.size(), 1u) << suffix;
            const bool fixed = suffix.find(".csv") == std::string::npos && suffix.find(".txt") == std::string::npos;
            for (const std::string& line : lines) {
                if (fixed && line != "EOF") {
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
            EXPECT_TRUE(std::is_sorted(nodes.begin(), nodes.end(),
                                       [](const std::string& a, const std::string& b) { return a.substr(1, 10) < b.substr(1, 10); }));
            EXPECT_EQ(recordsOf(readLines(root() + ".rcvr_poly_2.P190"), "Z").front().substr(1, 12), "rcvr polygon");
        }
    }
}
