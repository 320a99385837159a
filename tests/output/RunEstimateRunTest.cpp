// The estimate a run logs before it begins, against what the run then
// writes: the project database and the output files of surveys with few or
// many lines, every output or only the point shapefiles, every shot or the
// line ends written.

#include "ExampleRun.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "38 MB", "4.7 GB", "less than 1 MB" in bytes; -1 when it does not read.
double bytesOfText(const std::string& text)
{
    if (text == "less than 1 MB")
        return 0.5e6;
    std::smatch m;
    if (!std::regex_match(text, m, std::regex(R"(([0-9.]+) (MB|GB))")))
        return -1.0;
    return std::stod(m[1]) * (m[2] == "GB" ? 1e9 : 1e6);
}

std::uintmax_t folderBytes(const fs::path& folder)
{
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

// Sets key=value in the project file's text (the key at a line's start).
void setKey(std::string& project, const std::string& key, const std::string& value)
{
    project = std::regex_replace(project, std::regex("(^|\n)" + key + "=[^\n]*"), "$1" + key + "=" + value);
}

struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> keys;
};

const char* const EVERY_OUTPUT[] = {
    "output_sail_lines_p190", "output_sail_lines_p111",  "output_cmp_lines_p190",         "output_cmp_lines_p111",
    "output_sps_s",           "output_sps_s_gam",        "output_sps_cmp",                "output_shapefile_polylineM",
    "output_shapefile_pointM", "output_shapefile_pointM_cmp", "output_shapefile_polylineM_cmp", "output_dxf",
    "output_csv",             "output_kml",              "output_seisintel",
};

TEST(RunEstimate, WithinHalfAgainOfWhatTheRunWrites)
{
    const std::vector<std::pair<const char*, const char*>> none;
    std::vector<std::pair<const char*, const char*>> every;
    for (const char* key : EVERY_OUTPUT)
        every.emplace_back(key, "1");
    std::vector<std::pair<const char*, const char*>> everyShot = every;
    everyShot.emplace_back("output_interval", "1");
    // Only the point shapefiles, of shots and of CMP points, at every shot.
    const std::vector<std::pair<const char*, const char*>> points = {
        {"output_sail_lines_p190", "0"},     {"output_sail_lines_p111", "0"}, {"output_cmp_lines_p111", "0"},
        {"output_sps_s", "0"},               {"output_csv", "0"},             {"output_map_pdf", "0"},
        {"output_shapefile_pointM", "1"},    {"output_shapefile_pointM_cmp", "1"},
        {"interval", "12.500000"}};
    // A line every 2 m with a shot every 2 km: the lines, not the shots,
    // fill the database and the files.
    const std::vector<std::pair<const char*, const char*>> denseLines = {
        {"sail_line_separation_mode", "1"}, {"sail_line_separation", "2.0"}, {"interval", "2000.0"},
        {"output_shapefile_polylineM", "1"}, {"output_shapefile_polylineM_cmp", "1"}};
    const std::vector<Case> cases = {
        {"every output, line ends", every},
        {"every output, every shot", everyShot},
        {"point shapefiles", points},
        {"a line every 2 m", denseLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder tmp;
        const fs::path dir = tmp.path("example");
        const std::string project = OutputTest::makeBundledExample(dir, [&](std::string& text) {
            setKey(text, "second_crs_active", "0");
            for (const auto& [key, value] : c.keys)
                setKey(text, key, value);
        });
        const TestSupport::ToolResult r =
            TestSupport::runTool({TestSupport::testPath("run-preplot-tool"), project});
        ASSERT_TRUE(r.ran && r.exitCode == 0) << r.err << r.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(
            r.out, m, std::regex(R"(Estimated: about \d+ shot points.*?, (.+?) in the project database and (.+?) of output files)")))
            << r.out;
        const double database = bytesOfText(m[1]);
        const double files = bytesOfText(m[2]);
        const double writtenDatabase = static_cast<double>(fs::file_size(dir / "Example3D.db"));
        const double writtenFiles = static_cast<double>(folderBytes(dir / "Output" / "Version_1"));
        ASSERT_GT(writtenFiles, 1e6) << "too small a run to compare";
        EXPECT_GT(files, writtenFiles / 1.5) << m[2] << " for " << writtenFiles;
        EXPECT_LT(files, writtenFiles * 1.5) << m[2] << " for " << writtenFiles;
        if (writtenDatabase > 1e6) {
            EXPECT_GT(database, writtenDatabase / 1.5) << m[1] << " for " << writtenDatabase;
            EXPECT_LT(database, writtenDatabase * 1.5) << m[1] << " for " << writtenDatabase;
        }
    }
}

}  // namespace
