// The OBN nodes that a run stores in the project database (the nodes in
// use and the nodes as read) carry the line and node numbers and the bin
// coordinates of the run's own bin grid, the numbers of the node SPS file;
// a second run on another bin grid replaces them.

#include "RealRunFixture.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <gtest/gtest.h>

#include <map>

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
}

}  // namespace obn_node_store_run_test
