// The px11check tool on every P1/11-family fixture: its report (messages,
// line numbers, findings and counts) equals the checked-in one, so that a
// change of the reader that alters what it reports shows here.

#include "ReaderTestSupport.h"

#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PxReaderTest::databasesFolder;

namespace {

struct Case {
    std::string file;  // under the px test data
    std::vector<std::string> options;
    int exitCode;
    bool databases = false;  // checked against the reference EPSG database
};

// The report next to the fixture: FILE.expected, or FILE.databases.expected.
void expectReport(const Case& c)
{
    const std::string folder = TestSupport::testDataDir() + "/px/";
    std::vector<std::string> args = {TestSupport::testPath("px11check-tool"), folder + c.file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    if (c.databases)
        args.insert(args.end(), {"--databases", databasesFolder()});
    const TestSupport::ToolResult result = TestSupport::runTool(args);
    ASSERT_TRUE(result.ran) << c.file;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.file;
    const std::string expected = folder + c.file + (c.databases ? ".databases.expected" : ".expected");
    EXPECT_EQ(result.out, TestSupport::bytesOf(expected)) << c.file;
}

}  // namespace

TEST(Px11CheckTool, ReportsEqualExpectedFiles)
{
    const std::vector<Case> cases = {
        {"ed50_utm31_rev10.p111", {}, 1},
        {"ed50_utm31_rev11.p111", {}, 1},
        {"ed50_utm31_rev20.p111", {}, 1},
        {"check/bin_grid_p611_rev20.p611", {}, 1},
        {"check/preplot_p111_rev20.p111", {}, 1},
        {"check/valid_p111_rev20.p111", {}, 0},
        {"reader/faults.p211", {}, 1},
        {"reader/perimeter.p611", {"--switch", "11=off"}, 1},
        // Kept N1 records with faults before and after the first data
        // record, an invalid and an unknown line among them.
        {"reader/kept_records.p111", {}, 1},
    };
    for (const Case& c : cases)
        expectReport(c);
}

// The same fixtures with the EPSG mapping and the position checks.
TEST(Px11CheckTool, ReportsWithDatabasesEqualExpectedFiles)
{
    if (databasesFolder().empty())
        GTEST_SKIP() << "no reference EPSG database in the databases folder";
    const std::vector<Case> cases = {
        {"reader/faults.p211", {}, 1, true},
        {"reader/perimeter.p611", {}, 1, true},
        {"reader/kept_records.p111", {}, 1, true},
    };
    for (const Case& c : cases)
        expectReport(c);
}

TEST(Px11CheckTool, RefusesBadArguments)
{
    const std::string tool = TestSupport::testPath("px11check-tool");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{tool}, {tool, "x.p111", "--switch", "24=on"}, {tool, "x.p111", "--switch", "3=yes"},
          {tool, TestSupport::testDataDir() + "/px/reader/missing.p111"}})
        EXPECT_EQ(TestSupport::runTool(args).exitCode, 2) << args.back();
}
