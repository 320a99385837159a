// Whole runs of the preplot job on small projects on ED50 / UTM zone 31N,
// through the headless run tool, with the written files checked against
// PROJ's cs2cs and cct, GDAL's ogrinfo and the program's own P6/98 reader.

#include "OutputTestSupport.h"
#include "epsg/services/Importer.h"
#include "foundation/NumberFormat.h"
#include "project/MarvolenProjectManager.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"
#include "ukooa/P698Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using OutputTest::readLines;
using OutputTest::recordsOf;

namespace real_run_test {

const std::vector<coord_struct> PERIMETER = {{500000, 5700000}, {504000, 5700000}, {504000, 5710000}, {500000, 5710000}};
const std::vector<coord_struct> EXCLUSION = {{501500, 5703000}, {502500, 5703000}, {502500, 5704000}, {501500, 5704000}};

// Degrees of "DDMMSS.SSH" / "DDDMMSS.SSH".
double p190Angle(const std::string& text, int degreeDigits)
{
    const double d = std::stod(text.substr(0, degreeDigits));
    const double m = std::stod(text.substr(degreeDigits, 2));
    const double s = std::stod(text.substr(degreeDigits + 2, 5));
    const double value = d + m / 60.0 + s / 3600.0;
    const char h = text[degreeDigits + 7];
    return h == 'S' || h == 'W' ? -value : value;
}

// The tool's output lines of "a b ..." input lines.
std::vector<std::vector<double>> runPROJ(const std::vector<std::string>& args, const std::string& input)
{
    const TestSupport::ToolResult r = TestSupport::runTool(args, input);
    EXPECT_TRUE(r.ran && r.exitCode == 0) << r.err;
    std::vector<std::vector<double>> rows;
    std::istringstream in(r.out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> values;
        double v = 0.0;
        while (fields >> v)
            values.push_back(v);
        rows.push_back(values);
    }
    return rows;
}

class RealRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database";
        for (const char* tool : {"cs2cs", "cct", "ogrinfo"})
            if (TestSupport::systemTool(tool).empty())
                GTEST_SKIP() << tool << " not installed";
        project = PreplotTest::lineProject(folder, 0);
        project.geodetic.selected_crs_code = 23031;
        project.output.crs_id_in_file_name = false;
        project.vessel = VesselParms();
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.vessel.streamers = {{1, 0, 0.0, 0.0}};
        project.bin_grid.bin_len = 6.25;
        project.bin_grid.j_offset = 1;
        project.line_name.numbering_mode = 3;
        project.shot_points.output_interval = 1;
        OutputParms& out = project.output;
        out.output_report_pdf = out.output_report_txt = out.output_sail_lines_p111 = false;
        out.output_bin_definition_p611 = out.output_dxf = false;
        out.output_shapefile_polylineM = out.output_shapefile_pointM = out.output_shapefile_obn_nodes = false;
        out.output_sps_s = out.output_sps_cmp = out.output_cmp_lines_p190 = out.output_csv = true;
        out.output_seisintel = out.output_line_length_p190 = true;
    }

    // The gpf with ED50 / UTM 31N and ED50 to WGS 84 (1), EPSG 1133.
    void writeGeodeticFile()
    {
        using namespace Domain::EPSG;
        installBuiltInRowsPopulator();
        std::unique_ptr<EPSG_DB> reference =
            EPSG_DB::openReferenceDB(referenceDBPath(App::defaultDatabasesDir()), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
        ASSERT_FALSE(reference->hasError() || gpf->hasError());
        Importer importer(reference.get(), gpf.get());
        ASSERT_EQ(importer.importEntity(23031, EntityType::CRS), 23031);
        ASSERT_EQ(importer.importEntity(1133, EntityType::CoordOp), 1133);
    }
    std::string polygonFile(const std::string& name, const std::vector<coord_struct>& nodes)
    {
        std::string text;
        for (const coord_struct& p : nodes)
            text += Utils::formatFixed(p.x, 3) + "," + Utils::formatFixed(p.y, 3) + "\n";
        return folder.file(name, text);
    }
    void setPerimeter()
    {
        Domain::ExdatParms& poly = project.geometry.polyfile_parms;
        poly.Type = 1;
        poly.Format = "xy";
        poly.Delimited = true;
        poly.DataFilePath = polygonFile("perimeter.csv", PERIMETER);
        PreplotPolygonParms exclusion;
        static_cast<Domain::ExdatParms&>(exclusion) = poly;
        exclusion.type = 3;
        exclusion.DataFilePath = polygonFile("exclusion.csv", EXCLUSION);
        project.geometry.excl_polyfile_parms = {exclusion};
    }
    // Saves the project and runs the tool on it.
    void run()
    {
        writeGeodeticFile();
        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.save(project));
        const TestSupport::ToolResult r =
            TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project.project_file_path});
        ASSERT_TRUE(r.ran);
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        EXPECT_EQ(r.err, "");
        log = r.out;
    }
    std::string root() const { return project.outputPathPattern(); }

    TestSupport::TempFolder folder;
    MarvolenProject project;
    std::string log;
};

}  // namespace real_run_test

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
