// The OBN nodes that a run stores in the project database (the nodes in
// use and the nodes as read) carry the line and node numbers and the bin
// coordinates of the run's own bin grid, the numbers of the node SPS file;
// a second run on another bin grid replaces them.

#include "RealRunFixture.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace obn_node_store_run_test {

using real_run_test::RealRunTest;

struct Numbers {
    double line;
    double node;
};

// The node SPS records (SPS 2.1) by position to the decimetre.
std::map<std::pair<long, long>, Numbers> nodeRecords(const std::string& path)
{
    std::map<std::pair<long, long>, Numbers> out;
    for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(path), "R")) {
        const auto key = std::make_pair(std::lround(std::stod(r.substr(46, 9)) * 10),
                                        std::lround(std::stod(r.substr(55, 10)) * 10));
        out[key] = {std::stod(r.substr(1, 10)), std::stod(r.substr(11, 10))};
    }
    return out;
}

// The stored working nodes against the node SPS file: every node in use
// once, with the file's numbers; I and J of the run's grid give them.
void expectStoredNodesAsWritten(const MarvolenProject& project, const std::string& spsPath)
{
    Domain::PolygonRepository polygons;
    polygons.setDatabasePath(project.databasePath());
    Domain::OBNRepository repository(&polygons);
    repository.setDatabasePath(project.databasePath());
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(repository.loadNodeSets(project.current_version, stored, OBN_NODE_SET_SUB_TYPE_1));
    const auto written = nodeRecords(spsPath);
    ASSERT_GT(written.size(), 20u);
    std::size_t inUse = 0;
    for (const PreplotOBNNode& node : stored) {
        if (!node.hasStatus0or3())
            continue;
        ++inUse;
        const auto it = written.find({std::lround(node.E * 10), std::lround(node.N * 10)});
        ASSERT_NE(it, written.end()) << node.E << " " << node.N;
        EXPECT_EQ(node.line_num, it->second.line) << node.E << " " << node.N;
        EXPECT_EQ(node.num, it->second.node) << node.E << " " << node.N;
        // Numbered by bin: the line is I, the node J (I axis across the lines).
        EXPECT_EQ(node.line_num, node.I) << node.E << " " << node.N;
        EXPECT_EQ(node.num, node.J) << node.E << " " << node.N;
    }
    EXPECT_EQ(inUse, written.size());
    // The nodes as read carry the same numbers, so that reverting finds them.
    PreplotOBNNodeVec asRead;
    ASSERT_TRUE(repository.loadNodeSets(project.current_version, asRead, OBN_NODE_SET_SUB_TYPE_0));
    std::size_t found = 0;
    for (const PreplotOBNNode& node : asRead) {
        const auto it = written.find({std::lround(node.E * 10), std::lround(node.N * 10)});
        if (it == written.end())
            continue;
        ++found;
        EXPECT_EQ(node.line_num, it->second.line) << node.E << " " << node.N;
        EXPECT_EQ(node.num, it->second.node) << node.E << " " << node.N;
    }
    EXPECT_EQ(found, written.size());
}

// The degree-minute positions of the report's receiver line rows (nodes
// at whole metres) against cs2cs, rounded once to the 4 decimals printed.
void expectReportPositionsAsPROJ(const std::string& reportPath)
{
    const std::regex row(R"re(\s(\d+\.\d)\s+(\d+\.\d)\s.*\s(\d\d) (\d\d\.\d{4})([NS])\s+(\d{3}) (\d\d\.\d{4})([EW]))re");
    const std::vector<std::string> lines = OutputTest::readLines(reportPath);
    const auto list = std::find(lines.rbegin(), lines.rend(), "RECEIVER LINES");
    ASSERT_NE(list, lines.rend());
    std::vector<std::smatch> rows;
    std::string grid;
    for (auto it = list.base(); it != lines.end(); ++it) {
        std::smatch m;
        if (!std::regex_search(*it, m, row))
            continue;
        rows.push_back(m);
        grid += m[1].str() + " " + m[2].str() + "\n";
    }
    ASSERT_GE(rows.size(), 18u);
    const auto geographic = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, grid);
    ASSERT_EQ(geographic.size(), rows.size());
    const auto degMin = [](double degrees, int width, char positive, char negative) {
        const double minutes = std::round(std::fabs(degrees) * 60.0 * 1e4) / 1e4;
        const int d = static_cast<int>(std::floor(minutes / 60.0));
        char text[32];
        std::snprintf(text, sizeof text, "%0*d %07.4f%c", width, d, minutes - 60.0 * d,
                      degrees < 0 ? negative : positive);
        return std::string(text);
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::smatch& m = rows[k];
        EXPECT_EQ(m[3].str() + " " + m[4].str() + m[5].str(), degMin(geographic[k][0], 2, 'N', 'S')) << m[0];
        EXPECT_EQ(m[6].str() + " " + m[7].str() + m[8].str(), degMin(geographic[k][1], 3, 'E', 'W')) << m[0];
    }
}

TEST_F(RealRunTest, StoredOBNNodeNumbersAreTheRunsOwn)
{
    setPerimeter();
    project.geometry.excl_polyfile_parms.clear();
    project.general.survey_type = 2;
    project.bin_grid.bin_wid_calc_mode = 1;
    project.bin_grid.bin_wid = 25.0;
    project.obn.max_rcvr_dist = 750.0;
    project.obn.offset_radius = 500.0;
    project.obn.receiver_file_type = 0;
    project.obn.node_numbering_mode = 0;
    std::string nodes;
    for (double E = 501000; E <= 503000; E += 250)
        for (double N = 5702000; N <= 5708000; N += 500)
            nodes += Utils::formatFixed(E, 1) + "," + Utils::formatFixed(N, 1) + "\n";
    OBNReceiverFileParms row;
    static_cast<Domain::ExdatParms&>(row) = project.geometry.polyfile_parms;
    row.DataFilePath = textFile("nodes.csv", nodes);
    project.obn.receiver_file_parms = {row};
    project.geometry.polyfile_parms = Domain::ExdatParms();
    project.output.output_sps_r = true;
    project.output.output_report_txt = project.output.dmm = true;
    run();
    if (HasFatalFailure())
        return;
    expectStoredNodesAsWritten(project, root() + ".R");
    if (HasFatalFailure())
        return;
    // Another bin grid origin: the next run stores its own numbers.
    const auto first = nodeRecords(root() + ".R");
    project.bin_grid.i_0 = 1000.0;
    project.bin_grid.j_0 = 5000.0;
    run();
    if (HasFatalFailure())
        return;
    EXPECT_NE(nodeRecords(root() + ".R").begin()->second.line, first.begin()->second.line);
    expectStoredNodesAsWritten(project, root() + ".R");
    expectReportPositionsAsPROJ(root() + ".txt");
}

}  // namespace obn_node_store_run_test
