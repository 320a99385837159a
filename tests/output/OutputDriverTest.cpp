/*
 * Runs PreplotOutputDriver::writeAll on small test projects and checks the files, errors and log
 * lines it leaves behind. A typical test builds a PlainModel or GeoModel, sets survey lines and
 * output switches in its data, prepares the version folder with old files, links or folders, then
 * runs a driver and compares. m.root() is the path stem of the outputs, the version folder plus
 * survey_V1, to which the outputs add endings such as .S or .P190. Output rows report in a fixed
 * order, so errors and log lines are compared as ordered lists. allOff has to come before the
 * switches a case turns on, and setWorkers before writeAll.
 */
#include "output/PreplotOutputDriver.h"

#include "output/PreplotCSVFileWriter.h"
#include "output/PreplotDXFFileWriter.h"
#include "output/PreplotKMLFileWriter.h"
#include "output/PreplotP111FileWriter.h"
#include "output/PreplotP190FileWriter.h"
#include "output/PreplotSPSFileWriter.h"
#include "output/PreplotShapeFileWriter.h"
#include "OutputTestSupport.h"
#include "support/PermissionBits.h"
#include "obn/OBNModuleData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

using OutputTest::PlainModel;

namespace driver_test {

// One segment with points 1001 to 1003, running from (1000, 2000) to (1000, 2050), so three points
// 25 apart. The line number is 5 whatever the name, which is enough for tests that look at names
// and files and not at positions.
PreplotLine northLine(const std::string& name)
{
    return OutputTest::line(5, name, {OutputTest::segment(1001, 1003, 1000.0, 2000.0, 1000.0, 2050.0)});
}

// Only the switches a case names are on.
void allOff(OutputParms& out)
{
    // Switches not listed here, such as output_sps_s or output_csv, keep the value they have. A
    // case therefore calls this first and then sets its own switches; the other order would turn
    // off again any that are in this list.
    out.output_report_pdf = out.output_report_txt = false;
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = false;
    out.output_bin_definition_p698 = out.output_bin_definition_p611 = false;
    out.output_dxf = false;
    out.output_shapefile_polylineM = out.output_shapefile_pointM = out.output_shapefile_obn_nodes = false;
}

using OutputTest::AbortingSink;

}  // namespace driver_test

// The output switches are left at the project's defaults, so a change to a default shows up here
// as an added or lost error or log pair.
TEST(OutputDriverTest, NewProjectDefaultsRunInTableOrder)
{
    PlainModel m;
    m.data.sailLines = {driver_test::northLine("L1")};
    Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
    driver.writeAll();
    // The list is in row order. The P111 row appears here and in the log below, because its
    // "Writing" lines are logged before the missing CRS stops it; the report and shapefile rows
    // add an error with no log line.
    EXPECT_EQ(driver.errors(), (std::vector<std::string>{
                                   "PDF file cannot be written yet.",
                                   "Text file cannot be written yet.",
                                   "sail line P111 file not written: the project CRS cannot be described in its header.",
                                   // each shapefile row says so: polyline M and point M
                                   "Unable to write shapefiles, no geodetic data.",
                                   "Unable to write shapefiles, no geodetic data.",
                               }));
    const std::vector<std::string> log = m.log.lines();
    // The range that starts at begin() + 4 below is valid only with at least four lines, so a
    // shorter log has to end the test here.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "");
    EXPECT_EQ(log[1], "Writing output files to folder:");
    // The folder is logged once, indented by four spaces; the file lines that follow carry bare
    // names with the same indent.
    EXPECT_EQ(log[2], "    " + Utils::directoryName(m.root()));
    EXPECT_EQ(log[3], "");
    // Then one "Writing" pair for each file and nothing else.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()),
              (std::vector<std::string>{"Writing sail line P190 file:", "    survey_V1.P190",
                                        "Writing sail line P111 file:", "    survey_V1.P111", "Writing DXF map file:",
                                        "    survey_V1.dxf"}));
}

TEST(OutputDriverTest, EveryRowInOrderWithItsNames)
{
    // The expected result for one survey type. The logged entries alternate between a heading and
    // an indented file name, which the file check at the end relies on when it steps through them
    // by two.
    struct Case {
        int surveyType;
        std::vector<std::string> logged;  // the "Writing" lines and file names
        std::vector<std::string> errors;  // then each shapefile row's own error
        int shapefileRows;
    };
    // These two endings are joined to a row's own label or path to make its full message, so a
    // change of wording in the driver or writers is followed in one place.
    const std::string noProjection = ": positions cannot be converted without a projection";
    const std::string noCRS = " not written: the project CRS cannot be described in its header.";
    // An '@' in an expected error stands for the version folder, which is known once the model
    // exists. Both types share the same eight errors; with the shapefile rows added, type 0 ends
    // with 12 errors and type 2 with 16. Type 2 logs the node and polygon files and a second CSV
    // file on top of what type 0 logs.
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
          "Cannot write @survey_V1.seisintel.txt" + noProjection, "Unable to write KML file, no geodetic data."},
         4},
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
          "Cannot write @survey_V1.seisintel.txt" + noProjection, "Unable to write KML file, no geodetic data."},
         8},
    };
    for (const Case& c : cases) {
        PlainModel m(c.surveyType);
        m.data.sailLines = {driver_test::northLine("L1")};
        m.data.cmpLines = {driver_test::northLine("C1")};
        // The receiver line is given to survey type 2 alone, whose expected list holds the node
        // files survey_V1.R and survey_V1.R.csv.
        if (c.surveyType == 2)
            m.data.receiverLines = {driver_test::northLine("R1")};
        PreplotPolygon perimeter;
        // The arguments are evaluated before the node is added, so numNodes() is 0, 1 and 2 in
        // turn. The nodes become (0, 0), (100, 0) and (100, 100): the second 100 gets y = 100 and
        // the perimeter is a triangle with an area, not a flat line.
        for (double x : {0.0, 100.0, 100.0})
            perimeter.addNode(x, x == 100.0 && perimeter.numNodes() == 2 ? 100.0 : 0.0);
        // Three equal perimeters are enough to get the numbered names rcvr_poly_1 to rcvr_poly_3.
        // They are set for survey type 0 as well, where the expected list shows that no polygon
        // file comes of them.
        m.data.obnData->receiverPerimeters = {perimeter, perimeter, perimeter};
        OutputParms& out = m.data.project.output;
        // allOff is not called in this test, so these switches come on top of the ones a new
        // project already has on, such as the sail line P190 and DXF files.
        for (bool* flag : {&out.output_sps_s, &out.output_sps_s_gam, &out.output_sps_r, &out.output_p190_src_poly,
                           &out.output_p190_rx_poly, &out.output_sps_poly_r, &out.output_cmp_lines_p190,
                           &out.output_cmp_lines_p111, &out.output_sps_cmp, &out.output_map_pdf, &out.output_csv,
                           &out.output_seisintel, &out.output_kml, &out.output_shapefile_survey_polygon,
                           &out.output_shapefile_ff_polygon, &out.output_shapefile_obn_src_polygon,
                           &out.output_shapefile_obn_rx_polygon})
            *flag = true;
        // The suffix goes between the root and the ending in the sail line files, giving
        // survey_V1.SL.P190. The shot line SPS file is unaffected and stays survey_V1.S.
        out.sail_line_file_name_suffix = "SL";
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.writeAll();
        const std::vector<std::string> log = m.log.lines();
        // The first four entries are the blank line, heading, folder and blank line that the
        // previous test checks, so the comparison starts at the fifth.
        EXPECT_EQ(std::vector<std::string>(log.begin() + 4, log.end()), c.logged) << c.surveyType;
        std::vector<std::string> errors = c.errors;
        // The shapefile rows come after the others, so their identical messages go at the end, one
        // for each row that is on.
        errors.insert(errors.end(), static_cast<std::size_t>(c.shapefileRows),
                      "Unable to write shapefiles, no geodetic data.");
        // Turns "Cannot write @survey_V1.seisintel.txt" into a message with the full path. Entries
        // without the sign pass through unchanged.
        for (std::string& error : errors)
            if (const std::size_t at = error.find('@'); at != std::string::npos)
                error.replace(at, 1, Utils::directoryName(m.root()) + "/");
        EXPECT_EQ(driver.errors(), errors) << c.surveyType;
        // Index 1, 3, 5 and so on hold the file names, and substr(4) drops their indent. Names
        // with seisintel, P111 or P611 may be missing from the folder, since those rows are
        // expected to report an error in this model after logging their name.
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
    // An empty suffix adds no dot of its own, so the name is survey_V1.R and not survey_V1..R. In
    // "../x" the slash becomes an underscore: "." plus ".._x" plus ".R" gives "..._x.R", one plain
    // file name that cannot lead up to a parent folder.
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
        // Counting the folder's entries catches what the name check above cannot: a subfolder made
        // from the suffix, a second file or a temporary left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Utils::directoryName(m.root())),
                                std::filesystem::directory_iterator()),
                  1)
            << "one file in the version folder";
    }
    // Root names are never formats.
    PlainModel m(0);
    m.data.cmpLines = {driver_test::northLine("C1")};
    driver_test::allOff(m.data.project.output);
    // The percent signs have to come through unchanged in the file name. Had the name been used as
    // a printf format, %s and %n would read or write through arguments that were not passed.
    m.data.project.output.root_file_name = "A%s%n%i";
    m.data.project.output.output_sps_cmp = true;
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    EXPECT_TRUE(std::filesystem::is_regular_file(Utils::directoryName(m.root()) + "/A%s%n%i_V1.CMP.R"));
}

// Two rows of one pass can end up with the same name. The row that comes first in the order keeps
// it, and the later one reports the name and the row that holds it instead of writing over the
// file.
TEST(OutputDriverTest, AFileNameIsWrittenOncePerPass)
{
    PlainModel m(2);
    m.data.cmpLines = {driver_test::northLine("C1")};
    OutputParms& out = m.data.project.output;
    driver_test::allOff(out);
    out.output_sps_r = true;
    out.output_sps_cmp = true;
    // Without its suffix the CMP file would be survey_V1.R, which is already the node SPS file's
    // name in survey type 2. With the suffix CMP it is survey_V1.CMP.R and there is no clash.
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
    // The tag is cut down to whole degrees, not rounded, and padded to three digits: 45.7 gives
    // 045 and 179.99 gives 179. The reverse direction adds 180 and wraps at 360, so 270 gives 090
    // and 180 gives 000, never 360.
    const std::vector<Case> cases = {{45.7, "_045_", "_225_"}, {270.0, "_270_", "_090_"}, {0.0, "_000_", "_180_"},
                                     {179.99, "_179_", "_359_"}, {180.0, "_180_", "_000_"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Domain::PreplotOutputDriver::azimuthTag(c.degrees, false), c.forward) << c.degrees;
        EXPECT_EQ(Domain::PreplotOutputDriver::azimuthTag(c.degrees, true), c.reverse) << c.degrees;
    }
}

// "Clear output folder" deletes only what this run's outputs are named
// (any receiver-polygon number or 4D base direction, and the temporaries of
// a run that did not finish): a user's own files, other versions' outputs
// and folders stay; a link is removed itself, never what it leads to.
TEST(OutputDriverTest, ClearingDeletesOnlyTheRunsOwnOutputs)
{
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    TestSupport::TempFolder elsewhere;
    const std::string victim = elsewhere.file("victim.txt", "the victim's own text");
    // The names vary what the match has to accept: receiver polygon numbers of one or two digits
    // or none, a base direction tag such as _045_, shapefile side files, and letters in another
    // case as in SURVEY_V1.DXF. The last two are temporaries, with a leading dot and a tag of
    // eight lower-case letters and digits after "tmp-".
    const std::vector<std::string> outputs = {
        "survey_V1.pdf",          "survey_V1.txt",          "survey_V1.map.pdf",       "survey_V1.P190",
        "survey_V1.P111",         "survey_V1.CMP.P190",     "survey_V1.CMP.R",         "survey_V1.S",
        "survey_V1_gam.S",        "survey_V1.R",            "survey_V1.P698",          "survey_V1.P611",
        "survey_V1.dxf",          "survey_V1.S.csv",        "survey_V1.R.csv",         "survey_V1.seisintel.txt",
        "survey_V1.kml",          "survey_V1.kmz",          "survey_V1.srce_poly.P190", "survey_V1.rcvr_poly_12.P190",
        "survey_V1.rcvr_poly.R",  "survey_V1.rcvr_poly_3.R", "survey_V1.polylinem.shp", "survey_V1.polylinem.shx",
        "survey_V1.pointm.dbf",   "survey_V1.pointm.prj",   "survey_V1.pointm.cpg",    "survey_V1_045_.pointm.shp",
        "survey_V1.CMP_270_.polylinem.dbf", "survey_V1.rcvr_poly_2.shp", "survey_V1.obn_nodes.shx",
        "survey_V1.ff_polygon.prj", "SURVEY_V1.DXF",        ".survey_V1.tmp-a1b2c3d4.P190",
        ".survey_V1.polylinem.tmp-0z9y8x7w.dbf"};
    // Near misses, each of which would be lost to a looser match: survey_V11 starts with
    // survey_V1, rcvr_poly_x has a letter in place of a number, survey_V1.P190.bak goes on after a
    // valid ending, and survey_V1.tmp-a1b2c3d4.P190 has the form of a temporary without the
    // leading dot.
    const std::vector<std::string> kept = {
        "notes.txt",        "contract.pdf",         "survey_V2.P190",         "survey_V1.P190.bak",
        "survey_V1_notes.txt", "other_V1.dxf",      "survey_V1.rcvr_poly_x.R", "survey_V1.tmp-a1b2c3d4.P190",
        "survey_V11.P190",  ".survey_V1.P190.swp"};
    // The stream is a temporary object, destroyed at the end of the statement. That closes the
    // file, so it is on disk before the driver looks at the folder.
    for (const std::string& name : outputs)
        std::ofstream(folder + "/" + name) << "x";
    for (const std::string& name : kept)
        std::ofstream(folder + "/" + name) << "x";
    std::filesystem::create_symlink(victim, folder + "/survey_V1.P6.csv");  // not an output name
    std::filesystem::create_symlink(victim, folder + "/survey_V1.P111.tmp");
    // This link has the name of a real output and has to go, while the two links before it have to
    // stay. All three lead to the same victim file, so one check of its bytes covers them
    // together.
    std::filesystem::create_symlink(victim, folder + "/survey_V1.CMP.P111");
    std::filesystem::create_directories(folder + "/survey_V1.S.csv.d");
    std::filesystem::create_directories(folder + "/survey_V1.shp");  // a folder named as an output
    std::ofstream(folder + "/survey_V1.shp/inner.shp") << "x";
    m.data.project.output.clear_output_dir = true;
    // With the master switch off the run clears the folder and writes nothing. Otherwise new files
    // could take the names just deleted, and the checks below that those names are gone would
    // fail.
    m.data.project.output.output_master_write = false;
    Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    EXPECT_TRUE(m.log.lines().empty());
    // symlink_status looks at the entry itself. A plain exists() follows a link and would also
    // answer false for a link that is still there but whose target is gone.
    for (const std::string& name : outputs)
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/survey_V1.CMP.P111")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/survey_V1.P6.csv"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/survey_V1.P111.tmp"));
    EXPECT_EQ(TestSupport::bytesOf(victim), "the victim's own text");
    // The folder has the name of an output but is not a file, so it stays along with what is
    // inside it.
    EXPECT_TRUE(std::filesystem::exists(folder + "/survey_V1.shp/inner.shp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/survey_V1.S.csv.d"));

    // With a secondary CRS the run's second root is cleared as well.
    std::ofstream(folder + "/survey_ED50_V1.P190") << "x";
    std::ofstream(folder + "/survey_WGS84_V1.P190") << "x";
    m.data.project.output.crs_id_in_file_name = true;
    m.data.project.geodetic.crs_id_1 = "ED50";
    m.data.project.geodetic.crs_id_2 = "WGS84";
    Domain::PreplotOutputDriver primary(&m.data, nullptr);
    primary.writeAll();
    EXPECT_FALSE(std::filesystem::exists(folder + "/survey_ED50_V1.P190"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/survey_WGS84_V1.P190"));
    m.data.project.geodetic.second_crs_active = true;
    Domain::PreplotOutputDriver both(&m.data, nullptr);
    both.writeAll();
    EXPECT_FALSE(std::filesystem::exists(folder + "/survey_WGS84_V1.P190"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/notes.txt"));
}

// Clearing comes before writing, and a file that cannot be deleted ends the run there, so old and
// new outputs are not left mixed in one folder.
TEST(OutputDriverTest, AnUndeletableOldOutputStopsTheRun)
{
    // The child below gives up its user id with setuid, which needs root. A process that stayed
    // root would also be able to delete the old file despite the sticky bit.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to drop to another user";
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    std::ofstream(folder + "/survey_V1.P190") << "x";
    // Anyone makes files in the folder, only the owner of a file deletes it.
    chmod(folder.c_str(), 01777);
    m.data.project.output.clear_output_dir = true;
    driver_test::allOff(m.data.project.output);
    m.data.project.output.output_sps_s = true;
    m.data.sailLines = {driver_test::northLine("L1")};
    // The change of user cannot be taken back, so it is made in a child process. The parent
    // remains root and the later tests are not affected. The old file was made before the fork and
    // so belongs to root, not to the user the child becomes.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Exit code 2 tells a failed change of user from code 1, a wrong result. _exit ends the
        // child at once, without running destructors or exit handlers and without going back into
        // the test runner, which would carry on with the parent's tests a second time.
        if (setuid(65534) != 0)
            _exit(2);
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        const std::vector<std::string> errors = driver.errors();
        // The text in the brackets is the system's reason and is not compared; the message is
        // matched up to the opening bracket and at its last character. The missing .S file shows
        // that the run stopped before its first row wrote anything.
        const bool expected = errors.size() == 1 &&
                              errors[0].rfind("Cannot delete old output file: " + folder + "/survey_V1.P190 (", 0) == 0 &&
                              errors[0].back() == ')' && !std::filesystem::exists(m.root() + ".S");
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no valid exit status, so WIFEXITED is tested first and a
    // crash counts as a failure.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << WEXITSTATUS(status);
}

// A version or output folder that is a link out of the project is refused
// with one message, before anything is deleted or written there; a link
// that stays inside the project is used.
TEST(OutputDriverTest, AnOutputFolderLinkedOutOfTheProjectIsRefused)
{
    // The link is once the version folder itself and once its parent. In the second case Version_1
    // is a real folder reached through a linked Output, so checking the last part of the path
    // alone would not find it.
    for (const std::string& linked : {std::string("Output/Version_1"), std::string("Output")}) {
        SCOPED_TRACE(linked);
        PlainModel m;
        TestSupport::TempFolder elsewhere;
        const std::string project = Utils::directoryName(m.data.project.project_file_path);
        std::filesystem::remove_all(project + "/Output");
        std::filesystem::create_directories(elsewhere.path("Version_1"));
        // Either way project/Output/Version_1 ends up at elsewhere/Version_1, so the same two
        // victim files serve both cases.
        const std::string target = linked == "Output" ? elsewhere.str() : elsewhere.path("Version_1");
        // A linked Version_1 needs a real Output folder to sit in. When Output is the link,
        // nothing may exist at that name or create_symlink fails.
        if (linked != "Output")
            std::filesystem::create_directories(project + "/Output");
        std::filesystem::create_symlink(target, project + "/" + linked);
        // survey_V1.S is the name the run would write and survey_V1.P190 one that clearing would
        // delete, so the two files show separately that neither step reached the folder.
        const std::string victim = elsewhere.file("Version_1/survey_V1.S", "someone's shots");
        const std::string notes = elsewhere.file("Version_1/survey_V1.P190", "someone's lines");
        m.data.sailLines = {driver_test::northLine("L1")};
        driver_test::allOff(m.data.project.output);
        m.data.project.output.output_sps_s = true;
        m.data.project.output.clear_output_dir = true;
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.writeAll();
        EXPECT_EQ(driver.errors(), std::vector<std::string>{"Output files not written: the folder " + project + "/" +
                                                            linked + " is a link to " + target +
                                                            ", outside the project folder " + project + "."});
        EXPECT_EQ(TestSupport::bytesOf(victim), "someone's shots");
        EXPECT_EQ(TestSupport::bytesOf(notes), "someone's lines");
        // The refusal comes before the heading with the folder name is logged, so the log is
        // empty.
        EXPECT_TRUE(m.log.lines().empty());
    }
    // Inside the project: written there.
    PlainModel m;
    const std::string project = Utils::directoryName(m.data.project.project_file_path);
    std::filesystem::remove_all(project + "/Output/Version_1");
    std::filesystem::create_directories(project + "/Shared");
    // A relative target is resolved from the folder that holds the link: from project/Output,
    // "../Shared" is project/Shared. This stays inside the project and is accepted.
    std::filesystem::create_symlink("../Shared", project + "/Output/Version_1");
    m.data.sailLines = {driver_test::northLine("L1")};
    driver_test::allOff(m.data.project.output);
    m.data.project.output.output_sps_s = true;
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    EXPECT_TRUE(std::filesystem::is_regular_file(project + "/Shared/survey_V1.S"));
}

// The version folder swapped for a link once the run has begun: the files
// still go into the folder the run opened, none where the link leads.
TEST(OutputDriverTest, AVersionFolderSwappedForALinkDuringTheRunKeepsTheFiles)
{
    // Uses the log as a hook into the middle of a run: the heading line is written after the
    // driver has opened the folder and before the rows write, which is the moment the swap is
    // made.
    class SwappingSink : public LogStream {
    public:
        SwappingSink(std::string folder, std::string target) : folder(std::move(folder)), target(std::move(target)) {}
        void writeLine(const std::string& text) override
        {
            // The flag allows one swap. If the heading came again, the second pass would move the
            // link itself.
            if (text != "Writing output files to folder:" || swapped)
                return;
            // The real folder is moved first to free its name, and then the link takes that name.
            // From here on, a path built from the folder's name leads to the other place, while a
            // folder already held open is still the moved one.
            std::filesystem::rename(folder, folder + ".moved");
            std::filesystem::create_directory_symlink(target, folder);
            swapped = true;
        }
        void clear() override {}
        void updateLine(const std::string&, int, int, bool) override {}
        std::string folder;
        std::string target;
        bool swapped = false;
    };
    PlainModel m;
    TestSupport::TempFolder elsewhere;
    std::filesystem::create_directories(elsewhere.path("Version_1"));
    const std::string folder = Utils::directoryName(m.root());
    m.data.sailLines = {driver_test::northLine("L1")};
    driver_test::allOff(m.data.project.output);
    OutputParms& out = m.data.project.output;
    out.output_sps_s = out.output_sail_lines_p190 = out.output_csv = out.output_dxf = true;
    // A PlainModel has no geodetic data, so this row ends in an error, as the first test shows.
    // For that reason the driver's errors are not compared here.
    out.output_shapefile_polylineM = true;
    // The plain pointer is kept to read the swapped flag after the run. The logger owns the sink,
    // so the pointer is good as long as the logger lives, which is to the end of the test.
    auto* sink = new SwappingSink(folder, elsewhere.path("Version_1"));
    Logger logger(false);
    logger.addStream(sink);  // the logger's own
    Domain::PreplotOutputDriver driver(&m.data, &logger);
    driver.writeAll();
    // Without the swap the checks below would say nothing about links, so the test ends here if
    // the heading never came.
    ASSERT_TRUE(sink->swapped);
    // The files are looked for under the moved folder's new name, since the old name is now the
    // link.
    for (const std::string name : {".S", ".P190", ".S.csv", ".dxf"})
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + ".moved/survey_V1" + name)) << name;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path("Version_1")));
}

// A run removes the temporaries that a run of its own stopped before its
// end left behind, nested ones too, also without clearing the folder; a
// hidden file of another program stays.
TEST(OutputDriverTest, StaleTemporariesOfOutputsGoAtTheNextRun)
{
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    // A temporary made from another temporary's name gains one more leading dot and one more tag,
    // hence the two dots and two "tmp-" parts in the last two names.
    const std::vector<std::string> stale = {".survey_V1.tmp-a1b2c3d4.P190", ".survey_V1.polylinem.tmp-0z9y8x7w.shx",
                                            "..survey_V1.pointm.tmp-0z9y8x7w.tmp-k3j4h5g6.cpg",
                                            "..survey_V1.pointm.tmp-0z9y8x7w.tmp-k3j4h5g6.prj"};
    // Each name breaks one part of the pattern: no tag, another root, no leading dot, a tag in
    // capitals, another version.
    const std::vector<std::string> kept = {".survey_V1.P190.swp", ".notes.tmp-a1b2c3d4.txt", "survey_V1.P190.old",
                                           ".survey_V1.tmp-A1B2C3D4.P190", ".survey_V2.tmp-a1b2c3d4.P190"};
    for (const std::string& name : stale)
        std::ofstream(folder + "/" + name) << "x";
    for (const std::string& name : kept)
        std::ofstream(folder + "/" + name) << "x";
    m.data.sailLines = {driver_test::northLine("L1")};
    driver_test::allOff(m.data.project.output);
    m.data.project.output.output_sps_s = true;
    m.data.project.output.clear_output_dir = false;
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    // Shows that the run went on to write its output after removing the temporaries.
    EXPECT_TRUE(std::filesystem::is_regular_file(m.root() + ".S"));
}

// A folder or a pipe at an output's name is left alone, and the file is
// said not to open.
TEST(OutputDriverTest, AFolderOrPipeAtAnOutputNameIsLeftAlone)
{
    PlainModel m;
    m.data.sailLines = {driver_test::northLine("L1")};
    driver_test::allOff(m.data.project.output);
    m.data.project.output.output_sps_s = m.data.project.output.output_sail_lines_p190 = true;
    std::filesystem::create_directories(m.root() + ".S");
    // Opening a pipe for writing normally waits until something reads from it. Nothing reads here,
    // so a writer that simply opened this name would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo((m.root() + ".P190").c_str(), 0600), 0);
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    // Both rows report and neither stops the other; the P190 message comes first because its row
    // does.
    EXPECT_EQ(driver.errors(), (std::vector<std::string>{
                                   "Cannot open file: " + m.root() + ".P190",
                                   "Cannot open file: " + m.root() + ".S",
                               }));
    EXPECT_TRUE(std::filesystem::is_directory(m.root() + ".S"));
    EXPECT_TRUE(std::filesystem::is_fifo(m.root() + ".P190"));
}

// A link at an output's name is replaced by the output; what it leads to
// stays as it was.
TEST(OutputDriverTest, ALinkAtAnOutputNameIsNotWrittenThrough)
{
    PlainModel m;
    TestSupport::TempFolder elsewhere;
    m.data.sailLines = {driver_test::northLine("L1")};
    m.data.cmpLines = {driver_test::northLine("C1")};
    driver_test::allOff(m.data.project.output);
    OutputParms& out = m.data.project.output;
    out.output_sps_s = out.output_sail_lines_p190 = out.output_csv = out.output_dxf = true;
    const std::vector<std::string> names = {".S", ".P190", ".S.csv", ".dxf"};
    // Each link leads to its own four-byte file outside the project, so a write through any one of
    // them can be told by name.
    for (const std::string& name : names)
        std::filesystem::create_symlink(elsewhere.file("victim" + name, "mine"), m.root() + name);
    Domain::PreplotOutputDriver driver(&m.data, nullptr);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    for (const std::string& name : names) {
        EXPECT_EQ(TestSupport::bytesOf(elsewhere.path("victim" + name)), "mine") << name;
        // symlink_status tells a regular file from a link that leads to one, so a link left in
        // place fails here even though its target is a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(m.root() + name))) << name;
        // The victim's text "mine" is four bytes long, so a larger size means real output was
        // written under the name.
        EXPECT_GT(std::filesystem::file_size(m.root() + name), 4u) << name;
    }
}

// A version folder that takes no file: one message naming it, not one per
// file; nothing is deleted.
TEST(OutputDriverTest, AReadOnlyVersionFolderIsOneMessage)
{
    PlainModel m;
    const std::string folder = Utils::directoryName(m.root());
    std::ofstream(folder + "/survey_V1.P190") << "old";
    m.data.sailLines = {driver_test::northLine("L1")};
    m.data.project.output.clear_output_dir = true;
    // allOff is not called, so the default rows are on as well. Many rows would fail in this
    // folder, yet a single message is expected.
    m.data.project.output.output_sps_s = m.data.project.output.output_csv = true;
    // Without write permission on the folder no entry can be added or deleted, although the old
    // file itself could still be opened. This has to come after the old file is made.
    chmod(folder.c_str(), 0555);
    EXPECT_TRUE(TestSupport::withPermissionBitsHolding([&] {
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.writeAll();
        return driver.errors() ==
                   std::vector<std::string>{"Output files not written: the folder " + folder + " is read-only."} &&
               m.log.lines().empty();
    }));
    // Gives back write permission, without which the folder's entries could not be removed when
    // the test is over.
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(TestSupport::bytesOf(folder + "/survey_V1.P190"), "old");
}

// Writers that fail midway (a full disk, as a file-size limit in a child)
// leave every old file whole and no temporary file behind.
TEST(OutputDriverTest, WritersFailingMidwayLeaveTheOldFilesWhole)
{
    OutputTest::GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    const std::string folder = Utils::directoryName(m.root());
    // 40 lines of 400 points make 16,000 points, so the files that list them grow far past the
    // 2048-byte limit set below and their writers are stopped partway.
    for (int k = 0; k < 40; ++k)
        m.data.sailLines.push_back(
            OutputTest::line(k, "L" + std::to_string(k),
                             {OutputTest::segment(1001, 1400, 500000.0 + 100 * k, 5600000.0, 500000.0 + 100 * k, 5610000.0)}));
    OutputParms& out = m.data.project.output;
    out.output_sps_s = out.output_csv = out.output_kml = out.output_seisintel = true;
    out.kml_zip = false;  // a small archive fits, whole
    out.output_report_pdf = out.output_report_txt = false;
    // The first run writes the old files.
    {
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
    }
    std::map<std::string, std::string> old;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder))
        old[e.path().filename().string()] = TestSupport::bytesOf(e.path().string());
    // If the first run had written next to nothing, the comparison at the end would pass without
    // proving anything.
    ASSERT_GE(old.size(), 10u);
    EXPECT_TRUE(old.count("survey_V1.pointm.shp") && old.count("survey_V1.S.csv") && old.count("survey_V1.dxf"));
    // Another run with other lines, on a full disk.
    for (PreplotLine& line : m.data.sailLines)
        line.name += "x";
    // The lines have new names by now, so a file that was rewritten would differ from the old
    // bytes. At least five errors show that several writers really met the limit.
    EXPECT_TRUE(OutputTest::whenDiskFull(2048, [&] {
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        return driver.errors().size() >= 5;
    }));
    std::map<std::string, std::string> after;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(folder))
        after[e.path().filename().string()] = TestSupport::bytesOf(e.path().string());
    // The equal count rules out leftover temporaries and extra files; together with the loop below
    // it means the folder is exactly as the first run left it.
    EXPECT_EQ(after.size(), old.size());
    for (const auto& [name, bytes] : old)
        EXPECT_TRUE(after.count(name) && after[name] == bytes) << name;
}

TEST(OutputDriverTest, AbortAndExceptionsDuringRows)
{
    // Cancelled by the first row, on one worker and on several: no row
    // started after the cancel leaves a file or reports. On several workers
    // the rows started beside the first may have ended before the cancel
    // came (a busy machine can hold its thread back), and keep their files.
    for (const std::size_t workers : {std::size_t{1}, std::size_t{4}}) {
        SCOPED_TRACE(workers);
        PlainModel m;
        // 50 lines of 2000 points are 100,000 points for each shot file, so rows started beside
        // the first are likely to be still at work when the cancel comes.
        for (int k = 0; k < 50; ++k)
            m.data.sailLines.push_back(OutputTest::line(
                k, "L" + std::to_string(k), {OutputTest::segment(1001, 3000, 1000.0 + 50 * k, 2000.0, 1000.0 + 50 * k, 52000.0)}));
        OutputParms& out = m.data.project.output;
        driver_test::allOff(out);
        out.output_report_pdf = true;
        out.output_sps_s = out.output_sps_s_gam = out.output_sail_lines_p190 = out.output_csv = out.output_dxf = true;
        Domain::PreplotDocumentWriters::setReportWriter(
            [&m](Domain::PreplotDocumentWriters::Snapshot, Logger*, const std::string&, bool,
                 App::ModuleErrorHandler&) { m.data.aborted = true; });
        Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
        driver.setWorkers(workers);
        driver.writeAll();
        // The report writer is set for the whole class, not for one driver. The lambda refers to
        // m, which ends with this scope, so it has to be taken out before then; a later test would
        // otherwise call it.
        Domain::PreplotDocumentWriters::setReportWriter(nullptr);
        EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
        // Beside the cancelling row there can be at most workers - 1 others already running: none
        // on one worker, so the folder stays empty, and three on four workers.
        EXPECT_LE(std::distance(std::filesystem::directory_iterator(Utils::directoryName(m.root())),
                                std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(workers - 1));
    }
    // A writer that throws adds its description and goes on.
    {
        PlainModel m;
        m.data.sailLines = {driver_test::northLine("L1")};
        OutputParms& out = m.data.project.output;
        driver_test::allOff(out);
        out.output_report_pdf = out.output_report_txt = out.output_sps_s = true;
        // The two report rows fail in different ways: the PDF row throws and the text row adds an
        // error itself.
        Domain::PreplotDocumentWriters::setReportWriter(
            [](Domain::PreplotDocumentWriters::Snapshot, Logger*, const std::string&, bool pdf,
               App::ModuleErrorHandler& errors) {
                if (pdf)
                    throw std::runtime_error("no fonts");
                errors.addError("text failed");
            });
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.writeAll();
        Domain::PreplotDocumentWriters::setReportWriter(nullptr);
        // An exception's text gets the row's name in front, "PDF file: no fonts", while an error
        // the writer adds is kept as it is.
        EXPECT_EQ(driver.errors(), (std::vector<std::string>{"PDF file: no fonts", "text failed"}));
        // The shot file comes after both failing rows, so its presence shows that neither of them
        // ended the run.
        EXPECT_TRUE(std::filesystem::exists(m.root() + ".S"));
    }
}

namespace driver_test {

// Every file of the folder by name, dates and times masked.
using OutputTest::folderFiles;

// Sail lines 100 apart going north from N 5600000 to north, each with a
// CMP line 50 east of it; sailShots and cmpShots numbers from 1001.
void addNorthLines(Domain::PreplotData& data, int count, int sailShots, int cmpShots, double north)
{
    // Line k lies at E 500000 + 100k, its CMP line at 50 more. The points are spread from end to
    // end: 100 sail shots up to N 5602475 leave 99 intervals over 2475, which is 25 each. Sail and
    // CMP lines with the same k share the number and differ in name, L or C.
    for (int k = 0; k < count; ++k) {
        const double E = 500000.0 + 100 * k;
        data.sailLines.push_back(OutputTest::line(
            k, "L" + std::to_string(k), {OutputTest::segment(1001, 1000 + sailShots, E, 5600000.0, E, north)}));
        data.cmpLines.push_back(OutputTest::line(
            k, "C" + std::to_string(k), {OutputTest::segment(1001, 1000 + cmpShots, E + 50.0, 5600000.0, E + 50.0, north)}));
    }
}

}  // namespace driver_test

// The rows on several workers log, report and write what they do on one,
// in the same order: each file's lines and count, the errors and warnings
// by row, every file the same bytes.
TEST(OutputDriverTest, RowsOnSeveralWorkersMatchOneWorker)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    driver_test::addNorthLines(m.data, 30, 200, 400, 5605000.0);
    OutputParms& out = m.data.project.output;
    // Switches that are on by default stay on, among them the two reports. Those add errors when
    // no report writer is set, which gives the comparison of error order something to work on.
    for (bool* on : {&out.output_sail_lines_p190, &out.output_sail_lines_p111, &out.output_cmp_lines_p190,
                     &out.output_cmp_lines_p111, &out.output_sps_s, &out.output_sps_s_gam, &out.output_sps_cmp,
                     &out.output_dxf, &out.output_csv, &out.output_kml, &out.output_seisintel,
                     &out.output_shapefile_polylineM, &out.output_shapefile_pointM, &out.output_shapefile_polylineM_cmp,
                     &out.output_shapefile_pointM_cmp})
        *on = true;
    out.kml_zip = false;  // an archive holds its entries' times
    out.kml_point_interval = 1;
    const std::string folder = Utils::directoryName(m.root());
    struct Run {
        std::vector<std::string> log, errors, warnings;
        std::map<std::string, std::string> files;
    };
    // Clears the folder before each run, so that the files gathered belong to that run and not to
    // an earlier one with another worker count. The log is new each time as well, and the results
    // are copied into the Run before the driver and log go away.
    const auto run = [&](std::size_t workers) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PreplotTest::MemoryLog log;
        Domain::PreplotOutputDriver driver(&m.data, &log.logger);
        driver.setWorkers(workers);
        driver.writeAll();
        return Run{log.lines(), driver.errors(), driver.warnings(), driver_test::folderFiles(folder)};
    };
    const Run one = run(1);
    // Guards against comparing two nearly empty results, which would match without any work having
    // been shared out.
    ASSERT_GE(one.files.size(), 25u);
    for (const std::size_t workers : {std::size_t{2}, std::size_t{8}}) {
        SCOPED_TRACE(workers);
        const Run several = run(workers);
        // Workers may finish in any order, so equal logs mean that each row's lines are put back
        // into row order and are not mixed with another row's.
        EXPECT_EQ(several.log, one.log);
        EXPECT_EQ(several.errors, one.errors);
        EXPECT_EQ(several.warnings, one.warnings);
        EXPECT_EQ(several.files.size(), one.files.size());
        for (const auto& [name, bytes] : one.files)
            EXPECT_TRUE(several.files.count(name) && several.files.at(name) == bytes) << name;
    }
}

// The walks of a line set leave the pass's cache once the rows that read
// them are done, and no row walks a set again for it: with the sail and
// CMP files on, each walk is made once, on one worker or several.
TEST(OutputDriverTest, WalksLeaveTheCacheWhenTheirRowsAreDone)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    driver_test::addNorthLines(m.data, 6, 100, 200, 5602475.0);
    OutputParms& out = m.data.project.output;
    driver_test::allOff(out);
    for (bool* on : {&out.output_sail_lines_p190, &out.output_cmp_lines_p190, &out.output_cmp_lines_p111,
                     &out.output_sps_s, &out.output_sps_cmp, &out.output_csv, &out.output_kml,
                     &out.output_shapefile_pointM, &out.output_shapefile_pointM_cmp})
        *on = true;
    out.kml_point_interval = 1;
    for (const std::size_t workers : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(workers);
        // A new cache in each round starts its counters from zero. The test holds a second
        // reference, so it can read the counters after the run even if the data lets go of the
        // cache.
        auto walks = std::make_shared<Domain::PreplotShotWalks>(&m.data);
        m.data.shotWalks = walks;
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.setWorkers(workers);
        driver.writeAll();
        EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
        // Nothing may remain once the rows are done: a walk still held here would be one whose
        // last reader was not counted.
        EXPECT_EQ(walks->keptBytes(), 0u);
        // The sail lines with the source offsets (the SPS shot file) and
        // without, the CMP lines.
        EXPECT_EQ(walks->walksComputed(), 3u);
        m.data.shotWalks.reset();
    }
}

// Each walk leaves the cache once the last row reading it is done, and a
// kept walk that no row reads goes at once: on one worker the cache never
// holds two walks, here the sail lines on the line (P1/90), at their
// sources (SPS and CSV) and the CMP lines, beside the walk the run kept at
// another interval; on two workers never more than two.
TEST(OutputDriverTest, EachWalkGoesAfterItsLastReader)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    driver_test::addNorthLines(m.data, 6, 100, 200, 5602475.0);
    m.data.project.shot_points.output_interval = 1;
    OutputParms& out = m.data.project.output;
    driver_test::allOff(out);
    for (bool* on : {&out.output_sail_lines_p190, &out.output_sps_s, &out.output_csv, &out.output_cmp_lines_p190})
        *on = true;
    // A separate cache that is not given to the data, so measuring the sizes does not change the
    // counters tested below. Both walks use interval 1, the same as the output interval set above.
    Domain::PreplotShotWalks probe(&m.data);
    const std::size_t cmpBytes = probe.walk(m.data.cmpLines, 1)->bytes();
    const std::size_t sailBytes = probe.walk(m.data.sailLines, 1)->bytes();
    // The CMP lines have 200 points against 100 and so the larger walk. The one-worker check below
    // relies on this, because there the peak has to equal the largest single walk.
    ASSERT_GT(cmpBytes, sailBytes);
    for (const std::size_t workers : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(workers);
        auto walks = std::make_shared<Domain::PreplotShotWalks>(&m.data);
        m.data.shotWalks = walks;
        // Kept at interval 3, while the rows ask for interval 1, so no row reads this walk. It
        // counts as one computed walk and uses memory until the driver drops it.
        walks->walk(m.data.sailLines, 3);
        Domain::PreplotOutputDriver driver(&m.data, nullptr);
        driver.setWorkers(workers);
        driver.writeAll();
        EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
        // The interval 3 walk made above plus three made by the rows: sail lines on the line, sail
        // lines at their sources, and CMP lines.
        EXPECT_EQ(walks->walksComputed(), 4u);
        // If a second walk were held beside the CMP walk even for a moment, the peak would be
        // above cmpBytes. Two workers may hold two at once, for which the sum of the two sizes is
        // the bound.
        if (workers == 1)
            EXPECT_EQ(walks->peakKeptBytes(), cmpBytes);
        else
            EXPECT_LE(walks->peakKeptBytes(), cmpBytes + sailBytes);
        EXPECT_EQ(walks->keptBytes(), 0u);
        m.data.shotWalks.reset();
    }
}

// A writer cancelled while it writes leaves the old file as it was and no
// temporary file, and reports nothing.
TEST(OutputDriverTest, ACancelledWriterKeepsTheOldFile)
{
    OutputTest::GeoModel m(0);
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    for (int k = 0; k < 5; ++k)
        m.data.sailLines.push_back(OutputTest::line(
            k, "L" + std::to_string(k),
            {OutputTest::segment(1001, 1100, 500000.0 + 100 * k, 5600000.0, 500000.0 + 100 * k, 5602500.0)}));
    // A kmz archive is fine here although it stores times: the comparison is between the old file
    // and the same file left untouched, not between two runs.
    m.data.project.output.kml_zip = true;
    m.data.project.output.kml_point_interval = 1;
    using Write = std::function<void(Domain::PreplotData*, Logger*, const std::string&)>;
    // One writer called directly, without the driver. When the trigger line is logged the sink
    // sets the abort flag, so the cancel falls after the writer has begun and before it has
    // finished.
    struct Case {
        std::string trigger;  // the writer's "Writing" line
        std::string suffix;
        Write write;
    };
    const std::vector<Case> cases = {
        {"Writing shot line SPS file:", ".S",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) {
             Domain::PreplotSPSFileWriter(d, l).writeLines(root, d->sailLines, App::LineSet::Sail, false);
         }},
        {"Writing sail line P190 file:", ".P190",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) {
             Domain::PreplotP190FileWriter(d, l).writeLines(root, d->sailLines, App::LineSet::Sail);
         }},
        {"Writing sail line P111 file:", ".P111",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) {
             Domain::PreplotP111FileWriter(d, l).write(root, d->sailLines, App::LineSet::Sail);
         }},
        {"Writing CSV preplot file:", ".S.csv",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) {
             Domain::PreplotCSVFileWriter(d, l).write(root, d->sailLines, App::LineSet::Sail);
         }},
        {"Writing KML file:", ".kmz",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) { Domain::PreplotKMLFileWriter(d, l).write(root); }},
        {"Writing DXF map file:", ".dxf",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) { Domain::PreplotDXFFileWriter(d, l).write(root); }},
        {"Writing Shape file point M:", ".pointm.shp",
         [](Domain::PreplotData* d, Logger* l, const std::string& root) {
             Domain::PreplotShapeFileWriter(d, l).writePointM(root, d->sailLines);
         }},
    };
    const std::string folder = Utils::directoryName(m.root());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        // The case before left the flag set and an "x" on the names. Both are put back, or the
        // first write below would be cancelled too and there would be no old file to keep.
        m.data.aborted = false;
        for (PreplotLine& line : m.data.sailLines)
            line.name = "L" + std::to_string(line.num);
        c.write(&m.data, nullptr, m.root());
        // The folder still holds the files of the earlier cases, and they are compared along with
        // this one, so damage to another writer's file would be seen as well.
        const std::map<std::string, std::string> old = driver_test::folderFiles(folder);
        ASSERT_TRUE(old.count(Utils::fileName(m.root() + c.suffix)));
        // Other lines, cancelled once the writer has begun.
        for (PreplotLine& line : m.data.sailLines)
            line.name += "x";
        Logger logger(false);
        logger.addStream(new driver_test::AbortingSink(m.data, c.trigger));
        c.write(&m.data, &logger, m.root());
        // Proves that the trigger text was really logged. If a heading were reworded, the cancel
        // would never come and this says so directly.
        ASSERT_TRUE(m.data.aborted.load()) << "not cancelled";
        const std::map<std::string, std::string> after = driver_test::folderFiles(folder);
        // A temporary that was not removed would raise the count, even with the old files
        // unchanged.
        EXPECT_EQ(after.size(), old.size());
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(old.count(name) && old.at(name) == bytes) << name;
    }
}
