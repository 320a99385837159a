/*
 * Checks how OBN nodes are numbered and how nodes lying too close together are marked, on
 * hand-built lists that need no project or database. OBNNodeManager writes line_num and num into
 * the list it is given, so the tests number a list and then read the same nodes back. The
 * colocation tests start with small layouts whose answers are known and go on to compare random
 * clusters with a plain pairwise loop.
 */
#include "obn/ColocatedNodes.h"
#include "obn/OBNNodeManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using Domain::OBNNodeManager;

namespace {

// Map positions are ten times the bin position, so E identifies a node after numbering: bin (11,
// 3) lies at E 110.
PreplotOBNNodeVec binNodes(const std::vector<std::pair<double, double>>& bins)
{
    PreplotOBNNodeVec nodes;
    for (const auto& [i, j] : bins) {
        PreplotOBNNode n(i * 10.0, j * 10.0);
        n.setBinPosition(i, j);
        nodes.push_back(n);
    }
    return nodes;
}

std::vector<double> nums(const PreplotOBNNodeVec& nodes)
{
    std::vector<double> out;
    for (const PreplotOBNNode& n : nodes)
        out.push_back(n.num);
    return out;
}

}  // namespace

TEST(OBNNodeManagerTest, ConsecutiveNumbersRunOverTheWholeList)
{
    struct Case {
        int start;
        int inc;
        std::vector<double> expected;
    };
    for (const Case& c : {Case{1, 1, {1, 2, 3, 4, 5}}, Case{1001, 2, {1001, 1003, 1005, 1007, 1009}}}) {
        OBNParms parms;
        parms.node_numbering_mode = 1;
        parms.node_numbering_start = c.start;
        parms.node_numbering_inc = c.inc;
        PreplotOBNNodeVec nodes = binNodes({{10, 5}, {10, 6}, {11, 1}, {11, 2}, {11, 3}});
        OBNNodeManager().numberNodes(nodes, parms, BinGridParms());
        EXPECT_EQ(nums(nodes), c.expected);
        EXPECT_EQ(nodes[1].line_num, 10.0);
        EXPECT_EQ(nodes[2].line_num, 11.0);
        EXPECT_EQ(nodes[4].E, 110.0);  // order kept
    }
}

TEST(OBNNodeManagerTest, ByBinFollowsTheInlineAxis)
{
    OBNParms parms;
    BinGridParms grid;
    PreplotOBNNodeVec nodes = binNodes({{12, 347}, {12.5, 347.25}});
    OBNNodeManager().numberNodes(nodes, parms, grid);
    EXPECT_EQ(nodes[0].line_num, 12.0);
    EXPECT_EQ(nodes[0].num, 347.0);
    EXPECT_EQ(nodes[1].line_num, 12.5);
    EXPECT_EQ(nodes[1].num, 347.25);
    grid.iaxis_inline = true;
    OBNNodeManager().numberNodes(nodes, parms, grid);
    EXPECT_EQ(nodes[0].line_num, 347.0);
    EXPECT_EQ(nodes[0].num, 12.0);

    PreplotOBNNodeVec empty;
    OBNNodeManager().numberNodes(empty, parms, grid);
    EXPECT_TRUE(empty.empty());
}

TEST(OBNNodeManagerTest, FileNumbersAreKeptUntilAnEditRegroups)
{
    OBNParms parms;
    parms.node_receiver_file_has_line_names = true;
    parms.node_receiver_file_has_node_nums = true;
    // numberNodes leaves the file's 7 and 70 alone in both modes. regroupNodes keeps the line but
    // replaces the node number: by J, 347, in mode 0, and by a count from the default start, 1, in
    // mode 1.
    for (int mode : {0, 1}) {
        parms.node_numbering_mode = mode;
        PreplotOBNNodeVec nodes = binNodes({{12, 347}, {13, 348}});
        nodes[0].line_num = 7;
        nodes[0].num = 70;
        OBNNodeManager().numberNodes(nodes, parms, BinGridParms());
        EXPECT_EQ(nodes[0].line_num, 7.0);
        EXPECT_EQ(nodes[0].num, 70.0);
        OBNNodeManager().regroupNodes(nodes, parms, BinGridParms());
        EXPECT_EQ(nodes[0].line_num, 7.0);
        EXPECT_EQ(nodes[0].num, mode == 0 ? 347.0 : 1.0);
        EXPECT_EQ(nodes[1].num, mode == 0 ? 348.0 : 2.0);
    }
    // Any other mode changes nothing.
    parms.node_numbering_mode = 2;
    // With both flags off, the mode alone can be what keeps the numbers unchanged.
    parms.node_receiver_file_has_line_names = false;
    parms.node_receiver_file_has_node_nums = false;
    PreplotOBNNodeVec nodes = binNodes({{12, 347}});
    nodes[0].num = 5;
    OBNNodeManager().numberNodes(nodes, parms, BinGridParms());
    OBNNodeManager().regroupNodes(nodes, parms, BinGridParms());
    EXPECT_EQ(nodes[0].num, 5.0);
    EXPECT_EQ(nodes[0].line_num, 0.0);
}

TEST(ColocatedNodesTest, LaterNodeOfEveryClosePairIsMarked)
{
    struct Case {
        std::vector<double> eastings;
        double distance;
        std::vector<bool> expected;
    };
    // The limit is inclusive: 1.0 is marked for its distance to 0.0. Distance 0 still marks exact
    // duplicates. In the chained case 1.8 is too far from 0.0 but within 0.9 of its neighbour, and
    // being marked itself does not stop that neighbour from counting.
    const std::vector<Case> cases = {
        {{0.0, 0.5, 1.0, 5.0}, 1.0, {false, true, true, false}},
        {{3.0, 3.0, 3.0, 100.0}, 1.0, {false, true, true, false}},
        {{0.0, 0.0, 2.0}, 0.0, {false, true, false}},
        {{0.0, 0.9, 1.8, 2.7}, 1.0, {false, true, true, true}},  // chained: each near an earlier one
        {{0.0}, 1.0, {false}},
    };
    for (const Case& c : cases) {
        PreplotOBNNodeVec nodes;
        for (double e : c.eastings)
            nodes.emplace_back(e, 50.0);
        EXPECT_EQ(Domain::markColocatedNodes(nodes, c.distance), c.expected);
    }
}

TEST(ColocatedNodesTest, MatchesTheBrutePairwiseRuleOnClusteredLayouts)
{
    // A fixed seed makes a failing layout, reported by its index, repeatable with the same
    // standard library.
    std::mt19937 random(20);
    for (int layout = 0; layout < 40; ++layout) {
        std::uniform_real_distribution<double> spread(0.0, 2000.0);
        std::normal_distribution<double> jitter(0.0, layout % 2 ? 0.8 : 3.0);
        PreplotOBNNodeVec nodes;
        // Clusters hold 1 to 7 scattered nodes and then their centre, so both crowded and sparse
        // neighbourhoods occur.
        for (int c = 0; c < 60; ++c) {
            const double x = 500000.0 + spread(random);
            const double y = 6000000.0 + spread(random);
            for (int k = 0; k < 1 + c % 7; ++k)
                nodes.emplace_back(x + jitter(random), y + jitter(random));
            nodes.emplace_back(x, y);  // an exact duplicate of the centre
        }
        // Cycles through 0.5 to 4.5, below and above the scatter, so that some clusters merge
        // wholly and others in part.
        const double distance = 0.5 + layout % 5;
        std::vector<bool> expected(nodes.size(), false);
        // j starts after i, so a pair marks its later node and node 0 stays unmarked. An already
        // marked i is still compared.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j)
                if (std::sqrt((nodes[i].E - nodes[j].E) * (nodes[i].E - nodes[j].E) +
                              (nodes[i].N - nodes[j].N) * (nodes[i].N - nodes[j].N)) <= distance)
                    expected[j] = true;
        ASSERT_EQ(Domain::markColocatedNodes(nodes, distance), expected) << layout;
    }
}
