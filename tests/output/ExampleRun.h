#pragma once

// The bundled example (examples/Example3D), made in a temporary folder the
// way run.sh makes it, and run by the run tool.

#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace OutputTest {

// The example copied into dir as run.sh makes it, the project file's text
// changed by edit first when given; the project file's path.
inline std::string makeBundledExample(const std::filesystem::path& dir,
                                      const std::function<void(std::string&)>& edit = {})
{
    namespace fs = std::filesystem;
    const fs::path examples = fs::path(TestSupport::testDataDir()).parent_path().parent_path() / "examples";
    fs::copy(examples / "Example3D", dir, fs::copy_options::recursive);
    std::string project = TestSupport::bytesOf((examples / "Example3D" / "Example3D.mvprj.in").string());
    for (std::size_t at; (at = project.find("@EXAMPLE_DIR@")) != std::string::npos;)
        project.replace(at, 13, dir.string());
    if (edit)
        edit(project);
    const std::string path = (dir / "Example3D.mvprj").string();
    std::ofstream(path, std::ios::binary) << project;
    fs::remove(dir / "Example3D.mvprj.in");
    return path;
}

// The output root of the example's run ("…/Output/Version_1/Example3D_WGS84_V1"),
// the project file's text changed by edit first when given.
inline std::string runBundledExample(const TestSupport::TempFolder& folder,
                                     const std::function<void(std::string&)>& edit = {})
{
    const std::filesystem::path dir = folder.path("example");
    const std::string project = makeBundledExample(dir, edit);
    const TestSupport::ToolResult r = TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project});
    EXPECT_TRUE(r.ran && r.exitCode == 0) << r.err << r.out;
    EXPECT_EQ(r.err, "");
    return (dir / "Output" / "Version_1" / "Example3D_WGS84_V1").string();
}

}  // namespace OutputTest
