// What the run tool says of values it cannot use and of files it passes
// over: the value and the field are named, and a report logo left out ends
// the run with a warning.

#include "RealRunFixture.h"
#include "db/SQLite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

using RunMessagesTest = real_run_test::RealRunTest;

namespace run_messages_test {

// The project file and its EPSG file as a run takes them.
void save(real_run_test::RealRunTest& t)
{
    t.writeGeodeticFile();
    ASSERT_TRUE(MarvolenProjectManager().save(t.project));
}

TestSupport::ToolResult runTool(const std::string& projectFile)
{
    return TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), projectFile});
}

}  // namespace run_messages_test

using run_messages_test::runTool;
using run_messages_test::save;

// A bin size no bin grid can have, or an ellipsoid whose stored axis is a
// word, refuses the run naming the value, and the EPSG file keeps its bytes.
TEST_F(RunMessagesTest, AnUnusableBinSizeOrEllipsoidIsNamedWithItsValue)
{
    struct Case {
        std::string name;
        std::function<void(real_run_test::RealRunTest&)> change;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"bin length 0", [](real_run_test::RealRunTest& t) { t.project.bin_grid.bin_len = 0.0; },
         "Error in geodetic paramters: No transformation from projected CRS to bin grid: Bin Length must be a "
         "positive number (it is 0)\n\n"},
        {"no streamers to find the bin width from", [](real_run_test::RealRunTest& t) { t.project.vessel.streamers.clear(); },
         "Error in geodetic paramters: No transformation from projected CRS to bin grid: Bin Width must be a "
         "positive number (it is 0, found from the spacing of the 0 CMP lines of 2 sources and 0 streamers)\n\n"},
        {"ellipsoid axis a word",
         [](real_run_test::RealRunTest& t) {
             DB::SQLite db(t.project.gpfPath(), DB::SQLite::ReadWrite);
             db.executeStatement("update epsg_ellipsoid set semi_major_axis = 'abc' where ellipsoid_code = 7022");
         },
         "Error in geodetic paramters: Survey projection not found: ellipsoid \"International 1924\" (code 7022): "
         "the semi-major axis \"abc\" is not a number\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeProject(c.name);
        setPerimeter();
        save(*this);
        c.change(*this);
        ASSERT_TRUE(MarvolenProjectManager().save(project));
        const std::string gpf = TestSupport::bytesOf(project.gpfPath());
        const TestSupport::ToolResult r = runTool(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.error);
        EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpf);
        EXPECT_FALSE(fs::exists(fs::path(root()).parent_path()));
    }
}

// A report logo that is no file to read (missing, a pipe, a device, a
// folder) is left out of the report, and the run ends with a warning naming
// it instead of passing over it; a pipe is not waited on.
TEST_F(RunMessagesTest, ALogoThatIsNoFileEndsTheRunWithAWarning)
{
    setPerimeter();
    fs::create_directories(folder.path("logo folder.png"));
    const std::string fifo = folder.path("logo.png");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string notFile = "Logo file is not a regular file, the report has no logo: ";
    const std::pair<std::string, std::string> cases[] = {
        {folder.path("gone.png"), "Logo file not found, the report has no logo: "},
        {fifo, notFile},
        {"/dev/null", notFile},
        {folder.path("logo folder.png"), notFile},
    };
    project.output.output_report_pdf = project.output.output_report_txt = true;
    for (const auto& [logo, warning] : cases) {
        SCOPED_TRACE(logo);
        project.output.logo_file_path_2 = logo;
        save(*this);
        const TestSupport::ToolResult r = runTool(project.project_file_path);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // Said once, for the PDF report; the text report has no pictures.
        EXPECT_EQ(r.err, warning + logo + "\n");
        EXPECT_TRUE(fs::is_regular_file(root() + ".pdf"));
        EXPECT_TRUE(fs::is_regular_file(root() + ".txt"));
    }
}
