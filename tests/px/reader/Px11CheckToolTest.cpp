// The px11check tool on the fixtures: its report equals the checked-in one.

#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Px11CheckTool, ReportsEqualExpectedFiles)
{
    struct Case {
        std::string file;
        std::vector<std::string> options;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"faults.p211", {}, 1},
        {"perimeter.p611", {"--switch", "11=off"}, 1},
    };
    const std::string tool = TestSupport::testPath("px11check-tool");
    const std::string folder = TestSupport::testDataDir() + "/px/reader/";
    for (const Case& c : cases) {
        std::vector<std::string> args = {tool, folder + c.file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const TestSupport::ToolResult result = TestSupport::runTool(args);
        ASSERT_TRUE(result.ran) << c.file;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.file;
        EXPECT_EQ(result.out, TestSupport::bytesOf(folder + c.file + ".expected")) << c.file;
    }
}

TEST(Px11CheckTool, RefusesBadArguments)
{
    const std::string tool = TestSupport::testPath("px11check-tool");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{tool}, {tool, "x.p111", "--switch", "24=on"}, {tool, "x.p111", "--switch", "3=yes"},
          {tool, TestSupport::testDataDir() + "/px/reader/missing.p111"}})
        EXPECT_EQ(TestSupport::runTool(args).exitCode, 2) << args.back();
}
