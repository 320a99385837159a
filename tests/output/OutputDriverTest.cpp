#include "output/PreplotOutputDriver.h"

#include "OutputTestSupport.h"
#include "obn/OBNModuleData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

using OutputTest::PlainModel;

namespace driver_test {

PreplotLine northLine(const std::string& name)
{
    return OutputTest::line(5, name, {OutputTest::segment(1001, 1003, 1000.0, 2000.0, 1000.0, 2050.0)});
}

// Only the switches a case names are on.
void allOff(OutputParms& out)
{
    out.output_report_pdf = out.output_report_txt = false;
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = false;
    out.output_bin_definition_p698 = out.output_bin_definition_p611 = false;
    out.output_dxf = false;
    out.output_shapefile_polylineM = out.output_shapefile_pointM = out.output_shapefile_obn_nodes = false;
}

// Sets the model's aborted flag when a log line is written.
class AbortingSink : public LogStream {
public:
    AbortingSink(Domain::PreplotData& data, std::string trigger) : data(data), trigger(std::move(trigger)) {}
    void writeLine(const std::string& text) override
    {
        if (text == trigger)
            data.aborted = true;
    }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}

private:
    Domain::PreplotData& data;
    std::string trigger;
};

}  // namespace driver_test

TEST(OutputDriverTest, NewProjectDefaultsRunInTableOrder)
{
    PlainModel m;
    m.data.sailLines = {driver_test::northLine("L1")};
    Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
    driver.writeAll();
    EXPECT_EQ(driver.errors(), (std::vector<std::string>{
                                   "PDF file cannot be written yet.",
                                   "Text file cannot be written yet.",
                                   "sail line P111 file not written: the project CRS cannot be described in its header.",
                                   "Unable to write shapefiles, no geodetic data.",
                               }));
    const std::vector<std::string> log = m.log.lines();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "");
    EXPECT_EQ(log[1], "Writing output files to folder:");
    EXPECT_EQ(log[2], "    " + Utils::directoryName(m.root()));
    EXPECT_EQ(log[3], "");
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()),
              (std::vector<std::string>{"Writing sail line P190 file:", "    survey_V1.P190", "Writing sail line P111 file:",
                                        "    survey_V1.P111", "Writing DXF map file:", "    survey_V1.dxf"}));
}

TEST(OutputDriverTest, EveryRowInOrderWithItsNames)
{
    struct Case {
        int surveyType;
        std::vector<std::string> logged;  // the "Writing" lines and file names
        std::vector<std::string> errors;
    };
    const std::string noProjection = ": positions cannot be converted without a projection";
    const std::string noCRS = " not written: the project CRS cannot be described in its header.";
    const std::vector<Case> cases = {
        {0,
         {"Writing sail line P190 file:", "    survey_V1.SL.P190", "Writing sail line P111 file:",
          "    survey_V1.SL.P111", "Writing shot line SPS file:", "    survey_V1.S",
          "Writing shot line SPS file (GAM):", "    survey_V1_gam.S", "Writing CMP line P190 file:",
          "    survey_V1.CMP.P190", "Writing CMP line P111 file:", "    survey_V1.CMP.P111",
          "Writing CMP line SPS file:", "    survey_V1.CMP.R", "Writing P698 file:", "    survey_V1.P698",
          "Writing P611 file:", "    survey_V1.P611", "Writing DXF map file:", "    survey_V1.dxf",
          "Writing CSV preplot file:", "    survey_V1.S.csv", "Writing Seisintel preplot file:",
          "    survey_V1.seisintel.txt"},
         {"PDF file cannot be written yet.", "Text file cannot be written yet.", "sail line P111 file" + noCRS,
          "CMP line P111 file" + noCRS, "P611 file" + noCRS, "PDF map file cannot be written yet.",
          "Cannot write @survey_V1.seisintel.txt" + noProjection, "Unable to write KML file, no geodetic data.",
          "Unable to write shapefiles, no geodetic data."}},
        {2,
         {"Writing sail line P190 file:", "    survey_V1.SL.P190", "Writing sail line P111 file:",
          "    survey_V1.SL.P111", "Writing shot line SPS file:", "    survey_V1.S",
          "Writing shot line SPS file (GAM):", "    survey_V1_gam.S", "Writing node SPS file:", "    survey_V1.R",
          "Writing polygon P190 file:", "    survey_V1.srce_poly.P190", "Writing polygon P190 file:",
          "    survey_V1.rcvr_poly_1.P190", "Writing polygon P190 file:", "    survey_V1.rcvr_poly_2.P190",
          "Writing polygon P190 file:", "    survey_V1.rcvr_poly_3.P190", "Writing polygon SPS file:",
          "    survey_V1.srce_poly.R", "Writing polygon SPS file:", "    survey_V1.rcvr_poly_1.R",
          "Writing polygon SPS file:", "    survey_V1.rcvr_poly_2.R", "Writing polygon SPS file:",
          "    survey_V1.rcvr_poly_3.R", "Writing CMP line P190 file:", "    survey_V1.CMP.P190",
          "Writing CMP line P111 file:", "    survey_V1.CMP.P111", "Writing CMP line SPS file:", "    survey_V1.CMP.R",
          "Writing P698 file:", "    survey_V1.P698", "Writing P611 file:", "    survey_V1.P611",
          "Writing DXF map file:", "    survey_V1.dxf", "Writing CSV preplot file:", "    survey_V1.S.csv",
          "Writing CSV preplot file:", "    survey_V1.R.csv", "Writing Seisintel preplot file:",
          "    survey_V1.seisintel.txt"},
         {"PDF file cannot be written yet.", "Text file cannot be written yet.", "sail line P111 file" + noCRS,
          "CMP line P111 file" + noCRS, "P611 file" + noCRS, "PDF map file cannot be written yet.",
          "Cannot write @survey_V1.seisintel.txt" + noProjection, "Unable to write KML file, no geodetic data.",
          "Unable to write shapefiles, no geodetic data."}},
    };
    for (const Case& c : cases) {
        PlainModel m(c.surveyType);
        m.data.sailLines = {driver_test::northLine("L1")};
        m.data.cmpLines = {driver_test::northLine("C1")};
        if (c.surveyType == 2)
            m.data.receiverLines = {driver_test::northLine("R1")};
        PreplotPolygon perimeter;
        for (double x : {0.0, 100.0, 100.0})
            perimeter.addNode(x, x == 100.0 && perimeter.numNodes() == 2 ? 100.0 : 0.0);
        m.data.obnData->receiverPerimeters = {perimeter, perimeter, perimeter};
        OutputParms& out = m.data.project.output;
        for (bool* flag : {&out.output_sps_s, &out.output_sps_s_gam, &out.output_sps_r, &out.output_p190_src_poly,
                           &out.output_p190_rx_poly, &out.output_sps_poly_r, &out.output_cmp_lines_p190,
                           &out.output_cmp_lines_p111, &out.output_sps_cmp, &out.output_map_pdf, &out.output_csv,
                           &out.output_seisintel, &out.output_kml, &out.output_shapefile_survey_polygon,
                           &out.output_shapefile_ff_polygon, &out.output_shapefile_obn_src_polygon,
                           &out.output_shapefile_obn_rx_polygon})
            *flag = true;
        out.sail_line_file_name_suffix = "SL";
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.writeAll();
        const std::vector<std::string> log = m.log.lines();
        EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()), c.logged) << c.surveyType;
        std::vector<std::string> errors = c.errors;
        for (std::string& error : errors)
            if (const std::size_t at = error.find('@'); at != std::string::npos)
                error.replace(at, 1, Utils::directoryName(m.root()) + "/");
        EXPECT_EQ(driver.errors(), errors) << c.surveyType;
        for (std::size_t k = 1; k < c.logged.size(); k += 2)
            EXPECT_TRUE(std::filesystem::is_regular_file(Utils::directoryName(m.root()) + "/" + c.logged[k].substr(4)) ||
                        c.logged[k].find("seisintel") != std::string::npos ||
                        c.logged[k].find("P111") != std::string::npos || c.logged[k].find("P611") != std::string::npos)
                << c.logged[k];
    }
}

TEST(OutputDriverTest, LineRootsTakeTheirSuffixesAsFileNames)
{
    struct Case {
        std::string suffix;
        std::string file;  // after the root
    };
    const std::vector<Case> cases = {{"", ".R"}, {"CMP", ".CMP.R"}, {"SL", ".SL.R"}, {"../x", "..._x.R"}};
    for (const Case& c : cases) {
        PlainModel m(0);
        m.data.cmpLines = {driver_test::northLine("C1")};
        OutputParms& out = m.data.project.output;
        driver_test::allOff(out);
        out.output_sps_cmp = true;
        out.cmp_line_file_name_suffix = c.suffix;
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
        EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + c.file)) << c.suffix;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Utils::directoryName(m.root())),
                                std::filesystem::directory_iterator()),
                  1)
            << "one file in the version folder";
    }
    // Root names are never formats.
    PlainModel m(0);
    m.data.cmpLines = {driver_test::northLine("C1")};
    driver_test::allOff(m.data.project.output);
    m.data.project.output.root_file_name = "A%s%n%i";
    m.data.project.output.output_sps_cmp = true;
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    EXPECT_TRUE(std::filesystem::is_regular_file(Utils::directoryName(m.root()) + "/A%s%n%i_V1.CMP.R"));
}

TEST(OutputDriverTest, AFileNameIsWrittenOncePerPass)
{
    PlainModel m(2);
    m.data.cmpLines = {driver_test::northLine("C1")};
    OutputParms& out = m.data.project.output;
    driver_test::allOff(out);
    out.output_sps_r = true;
    out.output_sps_cmp = true;
    out.cmp_line_file_name_suffix = "";
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_EQ(driver.errors(),
              std::vector<std::string>{"Output file name already used by node SPS file: " + m.root() + ".R"});
    // The node file stays as written: no CMP records.
    EXPECT_TRUE(OutputTest::recordsOf(OutputTest::readLines(m.root() + ".R"), "R").empty());
}

TEST(OutputDriverTest, AzimuthTagsOfFourDBaseDirections)
{
    struct Case {
        double degrees;
        std::string forward, reverse;
    };
    const std::vector<Case> cases = {{45.7, "_045_", "_225_"}, {270.0, "_270_", "_090_"}, {0.0, "_000_", "_180_"},
                                     {179.99, "_179_", "_359_"}, {180.0, "_180_", "_000_"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Domain::PreplotOutputDriver::azimuthTag(c.degrees, false), c.forward) << c.degrees;
        EXPECT_EQ(Domain::PreplotOutputDriver::azimuthTag(c.degrees, true), c.reverse) << c.degrees;
    }
}

TEST(OutputDriverTest, OldOutputsAreDeletedEvenWithoutWriting)
{
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    const std::vector<std::string> old = {"a.txt", "b.PDF", "c.P190", "d.p111", "e.S",   "f.R",   "g.P698", "h.P611",
                                          "i.dxf", "j.shp", "k.shx",  "l.dbf",  "m.prj", "n.csv", "o.kml",  "p.kmz"};
    for (const std::string& name : old)
        std::ofstream(folder + "/" + name) << "x";
    std::ofstream(folder + "/keep.seisintel") << "x";
    std::filesystem::create_directories(folder + "/sub.txt");
    std::ofstream(folder + "/sub.txt/inner.txt") << "x";
    m.data.project.output.clear_output_dir = true;
    m.data.project.output.output_master_write = false;
    Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors());
    EXPECT_TRUE(m.log.lines().empty());
    for (const std::string& name : old)
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(folder + "/keep.seisintel"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/sub.txt/inner.txt"));
}

TEST(OutputDriverTest, AnUndeletableOldOutputStopsTheRun)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to drop to another user";
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    std::ofstream(folder + "/old.P190") << "x";
    chmod(folder.c_str(), 0755);
    m.data.project.output.clear_output_dir = true;
    driver_test::allOff(m.data.project.output);
    m.data.project.output.output_sps_s = true;
    m.data.sailLines = {driver_test::northLine("L1")};
    // A user other than the folder's owner cannot delete in it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setuid(65534) != 0)
            _exit(2);
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        const std::vector<std::string> errors = driver.errors();
        const bool expected = errors.size() == 1 &&
                              errors[0].rfind("Cannot delete old output file: " + folder + "/old.P190 (", 0) == 0 &&
                              errors[0].back() == ')' && !std::filesystem::exists(m.root() + ".S");
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}

TEST(OutputDriverTest, AbortAndExceptionsDuringRows)
{
    // Aborted while the shot file is written: no later row runs or reports.
    {
        PlainModel m;
        m.data.sailLines = {driver_test::northLine("L1")};
        OutputParms& out = m.data.project.output;
        driver_test::allOff(out);
        out.output_sps_s = out.output_sps_s_gam = out.output_csv = out.output_seisintel = out.output_kml = true;
        m.log.logger.addStream(new driver_test::AbortingSink(m.data, "Writing shot line SPS file:"));
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.writeAll();
        EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
        EXPECT_TRUE(std::filesystem::exists(m.root() + ".S"));
        EXPECT_TRUE(OutputTest::recordsOf(OutputTest::readLines(m.root() + ".S"), "S").empty());
        EXPECT_FALSE(std::filesystem::exists(m.root() + "_gam.S"));
    }
    // A writer that throws adds its description and goes on.
    {
        PlainModel m;
        m.data.sailLines = {driver_test::northLine("L1")};
        OutputParms& out = m.data.project.output;
        driver_test::allOff(out);
        out.output_report_pdf = out.output_report_txt = out.output_sps_s = true;
        Domain::PreplotDocumentWriters::setReportWriter(
            [](Domain::PreplotData&, Logger*, const std::string&, bool pdf, App::ModuleErrorHandler& errors) {
                if (pdf)
                    throw std::runtime_error("no fonts");
                errors.addError("text failed");
            });
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        Domain::PreplotDocumentWriters::setReportWriter(nullptr);
        EXPECT_EQ(driver.errors(), (std::vector<std::string>{"PDF file: no fonts", "text failed"}));
        EXPECT_TRUE(std::filesystem::exists(m.root() + ".S"));
    }
}
