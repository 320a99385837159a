// The bundled example with node increments of -1 on both axes against the
// same example numbered upwards: the same lines and shots at the same
// positions, the bin numbers mirrored about the origin (0, 0), in the SPS,
// the P6/11 (which the check tool passes) and the DXF's bin grid.

#include "ExampleRun.h"
#include "OutputTestSupport.h"
#include "dxf/DxfPairs.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace downward_bin_numbers_test {

using Position = std::pair<std::string, std::string>;  // E and N as written
using Bin = std::pair<double, double>;

std::function<void(std::string&)> numberedBy(const std::string& increment)
{
    return [increment](std::string& project) {
        for (const std::string key : {"i_inc=", "j_inc=", "output_dxf="}) {
            const std::size_t at = project.find("\n" + key);
            ASSERT_NE(at, std::string::npos) << key;
            const std::size_t end = project.find('\n', at + 1);
            project.replace(at + 1, end - at - 1, key + (key == "output_dxf=" ? "1" : increment));
        }
    };
}

// The file's lines without their CR.
std::vector<std::string> linesOf(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(TestSupport::bytesOf(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& record)
{
    std::vector<std::string> fields;
    std::istringstream in(record);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    return fields;
}

// The P6/11's example points: the bin grid CRS's I and J by the projected
// CRS's E and N of each point number.
std::map<Position, Bin> exampleBins(const std::string& path)
{
    std::map<std::string, Bin> bins;
    std::map<std::string, Position> positions;
    for (const std::string& record : linesOf(path)) {
        const std::vector<std::string> f = fieldsOf(record);
        if (record.rfind("HC,1,9,0,", 0) != 0 || f.size() < 10)
            continue;
        if (f[7] == "3")
            bins[f[5]] = {std::stod(f[8]), std::stod(f[9])};
        else if (f[7] == "2")
            positions[f[5]] = {f[8], f[9]};
    }
    std::map<Position, Bin> byPosition;
    for (const auto& [point, position] : positions)
        byPosition[position] = bins.at(point);
    return byPosition;
}

// The P6/11's perimeter vertices, each its perimeter's number and its
// values without their signs (a perimeter may start at another vertex),
// sorted; and how many values have a minus sign.
std::pair<std::vector<std::string>, std::size_t> perimeterVertices(const std::string& path)
{
    std::vector<std::string> vertices;
    std::size_t negative = 0;
    for (const std::string& record : linesOf(path)) {
        const std::vector<std::string> f = fieldsOf(record);
        if (record.rfind("M6,", 0) != 0 || f.size() < 11 || f[5].empty())
            continue;
        std::string vertex = f[2];
        for (std::size_t k = 6; k <= 10; ++k) {
            const bool minus = !f[k].empty() && f[k][0] == '-';
            negative += minus ? 1 : 0;
            vertex += "," + f[k].substr(minus ? 1 : 0);
        }
        vertices.push_back(vertex);
    }
    std::sort(vertices.begin(), vertices.end());
    return {vertices, negative};
}

// The DXF's bin grid segments, each its two ends rounded to centimetres
// (the lower end first).
std::set<std::pair<Position, Position>> binGridSegments(const std::string& path)
{
    std::set<std::pair<Position, Position>> segments;
    const auto text = [](double v) {
        std::ostringstream out;
        out.precision(2);
        out << std::fixed << v;
        return out.str();
    };
    for (const DxfTest::Entity& e : DxfTest::entitiesOf(TestSupport::bytesOf(path))) {
        if (e.kind() != "POLYLINE" || e.value(8) != "Binning_Grid")
            continue;
        Position a{text(e.real(10, 1)), text(e.real(20, 1))};
        Position b{text(e.real(10, 2)), text(e.real(20, 2))};
        segments.insert(a < b ? std::pair{a, b} : std::pair{b, a});
    }
    return segments;
}

TEST(DownwardBinNumbersRunTest, GivesTheUpwardRunsPositionsWithMirroredNumbers)
{
    if (!PreplotTest::referenceDatabaseExists())
        GTEST_SKIP() << "no reference EPSG database";
    const TestSupport::TempFolder upFolder;
    const TestSupport::TempFolder downFolder;
    const std::string up = OutputTest::runBundledExample(upFolder, numberedBy("1.000000"));
    const std::string down = OutputTest::runBundledExample(downFolder, numberedBy("-1.000000"));

    // The SPS source records: the same shots at the same positions.
    const auto shots = [](const std::string& path) {
        std::vector<std::string> records;
        for (const std::string& line : linesOf(path))
            if (line.rfind("S", 0) == 0)
                records.push_back(line);
        return records;
    };
    ASSERT_GT(shots(up + ".S").size(), 100u);
    EXPECT_EQ(shots(up + ".S"), shots(down + ".S"));

    // The P6/11's perimeters: the same vertices, the numbers negated (the
    // upward file has no negative value, the downward one has its bin
    // numbers).
    const auto [upVertices, upNegative] = perimeterVertices(up + ".P611");
    const auto [downVertices, downNegative] = perimeterVertices(down + ".P611");
    ASSERT_GT(upVertices.size(), 20u);
    EXPECT_EQ(upVertices, downVertices);
    EXPECT_EQ(upNegative, 0u);
    EXPECT_GT(downNegative, 20u);
    // Its example points: the same positions, the numbers negated.
    const std::map<Position, Bin> upExamples = exampleBins(up + ".P611");
    const std::map<Position, Bin> downExamples = exampleBins(down + ".P611");
    ASSERT_EQ(upExamples.size(), 5u);
    ASSERT_EQ(downExamples.size(), 5u);
    for (const auto& [position, bin] : upExamples) {
        SCOPED_TRACE(position.first + " " + position.second);
        ASSERT_EQ(downExamples.count(position), 1u);
        EXPECT_EQ(downExamples.at(position).first, -bin.first);
        EXPECT_EQ(downExamples.at(position).second, -bin.second);
    }
    EXPECT_NE(TestSupport::bytesOf(down + ".P611").find("8741,-1.0,"), std::string::npos);
    const TestSupport::ToolResult check =
        TestSupport::runTool({TestSupport::testPath("px11check-tool"), down + ".P611", "--databases",
                              TestSupport::referenceDatabasesFolder()});
    EXPECT_NE(check.out.find("Integrity errors: 0 "), std::string::npos) << check.out;

    // The DXF: the same bin grid lines; only the axes' arrows, which point
    // the way the numbers grow, differ.
    const auto upGrid = binGridSegments(up + ".dxf");
    const auto downGrid = binGridSegments(down + ".dxf");
    std::size_t shared = 0;
    for (const auto& segment : upGrid)
        shared += downGrid.count(segment);
    EXPECT_GT(upGrid.size(), 100u);
    EXPECT_GE(shared + 4, upGrid.size());
}

}  // namespace downward_bin_numbers_test
