/*
 * Runs the OBN model on a project database in a temporary folder: reading node and perimeter
 * files, storing the result, taking it back, numbering, exclusions, detours and infill sets. The
 * data live in two places, the model's lists and the repositories below it, and many tests compare
 * the two; a second model on the same repositories shows what was really stored. Node sets are
 * stored per version, with sub type 0 for the nodes as read and 1 for the working nodes. A node's
 * status is 0 when free, 1 removed, 2 excluded and 3 moved out of an exclusion.
 */
#include "obn/OBNModuleData.h"

#include "OBNTestSupport.h"

#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "projectdb/MainDB.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Domain::OBNModuleData;
using TestSupport::TempFolder;

namespace {

// Serves node files and polygon files alike, since both parameter types have these fields. It
// describes bare coordinate pairs; a test whose file also has line names or node numbers sets
// Format and the two flags again afterwards.
template <typename Parms>
void csv(Parms& parms, const std::string& path)
{
    parms.Type = 1;
    parms.DataFilePath = path;
    parms.Format = "xy";
    parms.Delimited = true;
    parms.Delimiter = ",";
    parms.WithLineNames = false;
    parms.WithPointNumbers = false;
}

// Writes the corners clockwise from the south-west one without repeating the first, so a perimeter
// read from this text has 4 nodes.
std::string squareText(double minE, double minN, double size)
{
    char text[200];
    std::snprintf(text, sizeof text, "%.3f,%.3f\n%.3f,%.3f\n%.3f,%.3f\n%.3f,%.3f\n", minE, minN, minE, minN + size,
                  minE + size, minN + size, minE + size, minN);
    return text;
}

// Target 2 is for receiver nodes and 1 for source points. The shared helper makes the shape and
// only the target is added here.
PreplotPolygon square(double minE, double minN, double size, int target = 2)
{
    PreplotPolygon p = OBNTest::square(minE, minN, size);
    p.target = target;
    return p;
}

std::vector<int> statuses(const PreplotOBNNodeVec& nodes)
{
    std::vector<int> out;
    for (const PreplotOBNNode& n : nodes)
        out.push_back(n.status);
    return out;
}

// A project database in a temporary folder with both repositories on it.
class OBNModelTest : public ::testing::Test {
protected:
    // The repositories are given the path first and MainDB then opens the database; if that fails,
    // the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        path = folder.path("project.db");
        polygons.setDatabasePath(path);
        obn.setDatabasePath(path);
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }

    // A 5 x 5 node file 100 apart from (1000, 2000) and an exclusion
    // square around the node at (1200, 2200).
    void nodeFileProject()
    {
        // The rows run west to east and then northwards, so the node in column i of row j has
        // index 5 * j + i. The node at (1200, 2200), the one inside the exclusion square, is
        // therefore index 12, which the tests below rely on.
        std::string text;
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i)
                text += std::to_string(1000 + 100 * i) + "," + std::to_string(2000 + 100 * j) + "\n";
        OBNReceiverFileParms row;
        csv(row, folder.file("nodes.csv", text));
        parms.receiver_file_parms = {row};
        parms.max_rcvr_dist = 150.0;
        parms.offset_radius = 100.0;
        parms.angular_interpolation = 45.0;
        parms.excl_polyfile_parms_obn = {exclusionRow("rock.csv", squareText(1150, 2150, 100), 0.0)};
    }

    PreplotPolygonParms exclusionRow(const std::string& name, const std::string& text, double distance)
    {
        PreplotPolygonParms row;
        csv(row, folder.file(name, text));
        row.type = POLYGON_TYPE_EXCLUSION;
        row.target = POLYGON_TARGET_RECEIVER;
        row.excl_dist = distance;
        return row;
    }

    // The order of these members matters. obn takes the address of polygons, and data takes the
    // addresses of both, so they are declared after them. Destruction runs the other way, so the
    // folder goes last, after the objects that work on the database in it.
    TempFolder folder;
    std::string path;
    Domain::PolygonRepository polygons;
    Domain::OBNRepository obn{&polygons};
    OBNModuleData data{&obn, &polygons};
    OBNParms parms;
    BinGridParms binGrid;
};

TEST_F(OBNModelTest, NodeFileProjectIsReadCheckedAndStored)
{
    nodeFileProject();
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    ASSERT_FALSE(data.hasErrors()) << data.errorsText();

    ASSERT_EQ(data.numReceiverPerimeters(), 1);
    const PreplotPolygon& receiver = data.receiverPerimeters[0];
    // Every vertex in line on an edge goes: the four corners stay.
    const std::vector<std::pair<double, double>> ring = {{1400, 2000}, {1000, 2000}, {1000, 2400}, {1400, 2400}};
    ASSERT_EQ(receiver.numNodes(), 4);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(receiver.nodes[i].x, ring[i].first) << i;
        EXPECT_EQ(receiver.nodes[i].y, ring[i].second) << i;
    }
    EXPECT_EQ(receiver.file_path, parms.receiver_file_parms[0].DataFilePath);
    EXPECT_EQ(source.numNodes(), 16);  // 8 offset points, two arc points per corner
    EXPECT_EQ(source.type, POLYGON_TYPE_SOURCE);
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_SOURCE));
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_RECEIVER));
    ASSERT_EQ(data.numExclusionSets(), 1);
    EXPECT_TRUE(polygons.hasExclusionSet(1, parms.excl_polyfile_parms_obn[0].DataFilePath));

    // The node inside the exclusion is excluded in memory and in the stored
    // working set; the first set keeps the nodes as read.
    ASSERT_EQ(data.numWorkingNodes(), 25);
    std::vector<int> expected(25, 0);
    expected[12] = 2;
    EXPECT_EQ(statuses(data.workingNodes), expected);
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(data.loadNodeSet(1, stored, 1));
    int excluded = 0;
    // Each comparison adds 0 or 1, so the count also fails when the status sits on a node at
    // another position.
    for (const PreplotOBNNode& n : stored)
        excluded += n.status == 2 && n.E == 1200.0 && n.N == 2200.0;
    EXPECT_EQ(excluded, 1);
    ASSERT_TRUE(data.loadNodeSet(1, stored, 0));
    EXPECT_EQ(statuses(stored), std::vector<int>(25, 0));
    // Numbered by bin: no transformation, so every bin is (0, 0).
    EXPECT_FALSE(parms.node_receiver_file_has_node_nums);

    // A second model takes everything from the database, the files gone.
    std::filesystem::remove(parms.receiver_file_parms[0].DataFilePath);
    std::filesystem::remove(parms.excl_polyfile_parms_obn[0].DataFilePath);
    OBNModuleData again(&obn, &polygons);
    PreplotPolygon source2;
    again.computePerimeters(1, parms, binGrid, source2);
    EXPECT_FALSE(again.hasErrors()) << again.errorsText();
    EXPECT_EQ(again.numWorkingNodes(), 25);
    EXPECT_EQ(again.numInitialNodes(), 25);
    EXPECT_EQ(again.receiverPerimeters[0].numNodes(), 4);
    EXPECT_EQ(source2.numNodes(), 16);
    ASSERT_EQ(again.numExclusionSets(), 1);
    EXPECT_EQ(again.exclusionSets[0].polygons.size(), 1u);
    EXPECT_EQ(again.exclusionSets[0].polygons[0].target, POLYGON_TARGET_RECEIVER);
    // Nodes just taken from the database equal the stored set, so loading alone leaves nothing to
    // save.
    EXPECT_FALSE(again.hasUnsavedNodes(1));
}

TEST_F(OBNModelTest, NodesReadWithoutNumbersKeepTheirNumbersInTheSetAsRead)
{
    // The file has neither line names nor node numbers: the nodes are
    // numbered on reading, and the set as read, in memory and stored, has
    // the same numbers, so that a revert finds its nodes there.
    nodeFileProject();
    // Mode 1 numbers the nodes consecutively over the list, here 101, 103 and so on up to 149 for
    // the 25 nodes.
    parms.node_numbering_mode = 1;
    parms.node_numbering_start = 101;
    parms.node_numbering_inc = 2;
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    ASSERT_FALSE(data.hasErrors()) << data.errorsText();
    ASSERT_EQ(data.numWorkingNodes(), 25);
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(data.loadNodeSet(1, stored, 0));
    for (const PreplotOBNNodeVec* asRead : {&data.initialNodes, &stored}) {
        ASSERT_EQ(asRead->size(), 25u);
        for (std::size_t i = 0; i < 25; ++i) {
            const PreplotOBNNode& read = (*asRead)[i];
            const PreplotOBNNode& working = data.workingNodes[i];
            EXPECT_EQ(read.E, working.E) << i;
            EXPECT_EQ(read.N, working.N) << i;
            EXPECT_EQ(read.line_num, working.line_num) << i;
            EXPECT_EQ(read.num, 101.0 + 2.0 * static_cast<double>(i)) << i;
            EXPECT_EQ(read.status, 0) << i;  // as read: not checked
        }
    }
    // The exclusion check marks the working node alone; the same node has status 0 in both copies
    // of the set as read.
    EXPECT_EQ(data.workingNodes[12].status, 2);
}

// A project saved before its node file was read (the two "file has" flags
// off) gets the same nodes, numbers and order from a model that reads the
// file as from one that takes the stored sets: by bin keeping the file's
// line and node numbers, and consecutively on a file without numbers. The
// file lists its lines from the last.
TEST_F(OBNModelTest, StoredNodesComeBackAsTheFileGaveThem)
{
    struct Case {
        std::int32_t mode;
        bool numbers;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.mode);
        std::string text;
        for (int line = 3; line >= 1; --line)
            for (int node = 1; node <= 4; ++node)
                text += "20" + std::to_string(line) + "," + std::to_string(1000 + 100 * line) + "," +
                        std::to_string(2000 + 100 * node) + (c.numbers ? "," + std::to_string(100 + node) : "") +
                        "\n";
        OBNReceiverFileParms row;
        csv(row, folder.file("numbered.csv", text));
        // The columns are line, E, N and, in the first case, node number. The flag for point
        // numbers stays on in the second case too, where the format has no such column.
        row.Format = c.numbers ? "nxyp" : "nxy";
        row.WithLineNames = row.WithPointNumbers = true;
        OBNParms saved;
        saved.receiver_file_parms = {row};
        saved.max_rcvr_dist = 150.0;
        saved.node_numbering_mode = c.mode;
        saved.node_numbering_start = 1001;
        // Runs the three preparation steps in order and turns both node lists into text, the nodes
        // as read first. The parameters are copied for each run because a model may change them,
        // and the next one has to start from the project as it was saved.
        const auto prepared = [&](OBNModuleData& model) {
            OBNParms p = saved;
            PreplotPolygon source;
            model.computePerimeters(1, p, binGrid, source);
            model.updateNodes(1, p, binGrid, {});
            model.renumberOnBinGrid(1, p, binGrid);
            std::vector<std::string> out;
            for (const PreplotOBNNodeVec* nodes : {&model.initialNodes, &model.workingNodes})
                for (const PreplotOBNNode& n : *nodes)
                    out.push_back(std::to_string(n.line_num) + " " + std::to_string(n.num) + " " +
                                  std::to_string(n.E) + " " + std::to_string(n.N));
            return out;
        };
        // Both the nodes and the receiver perimeter have to go: the case before left its own in
        // the database, and the model could take those instead of reading the new file.
        data.deleteNodes(1);
        polygons.deleteByType(1, POLYGON_TYPE_RECEIVER);
        const std::vector<std::string> read = prepared(data);
        ASSERT_EQ(read.size(), 24u);
        // Twelve nodes in two lists give the 24 strings. The first 26 characters hold the line,
        // the number and the start of E, which shows as 1100 in the first case and as 110 in the
        // second, where the node number is one digit longer.
        EXPECT_EQ(read.front().substr(0, 26), c.numbers ? "201.000000 101.000000 1100" : "201.000000 1001.000000 110");
        // The second round checks that the first model to take the stored nodes did not change
        // them while preparing.
        for (int again = 0; again < 2; ++again) {
            OBNModuleData stored(&obn, &polygons);
            EXPECT_EQ(prepared(stored), read);
        }
    }
}

TEST_F(OBNModelTest, OnlyTheFirstNodeFileIsRead)
{
    nodeFileProject();
    OBNReceiverFileParms missing = parms.receiver_file_parms[0];
    missing.DataFilePath = folder.path("missing.csv");
    parms.receiver_file_parms.push_back(missing);
    parms.receiver_file_parms.push_back(missing);
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    EXPECT_FALSE(data.hasErrors()) << data.errorsText();
    EXPECT_EQ(data.numWorkingNodes(), 25);
    // A row keeps its place in the perimeter list, so three rows give three entries although two
    // of them name a file that does not exist.
    EXPECT_EQ(data.numReceiverPerimeters(), 3);
}

TEST_F(OBNModelTest, VersionsKeepTheirOwnExclusionZones)
{
    nodeFileProject();
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    // Both versions use the same file path, so a stored set must be identified by version as well
    // as path. The distance widens the square by 50 on its sides: 1150 becomes 1100 in the west
    // and 2250 becomes 2300 in the north.
    parms.excl_polyfile_parms_obn[0].excl_dist = 50.0;
    OBNModuleData second(&obn, &polygons);
    second.computePerimeters(2, parms, binGrid, source);
    ASSERT_EQ(second.numExclusionSets(), 1);
    PreplotPolygon zone = second.exclusionSets[0].polygons.at(0);
    zone.computeExtent();
    EXPECT_NEAR(zone.min_E, 1100.0, 1e-6);
    EXPECT_NEAR(zone.max_N, 2300.0, 1e-6);
    // The zone reaches the neighbouring nodes' boundary only: still one node
    // strictly inside.
    EXPECT_EQ(second.workingNodes[12].status, 2);

    // Version 1 still loads its own unzoned square; removing version 2's set
    // leaves it alone.
    second.removeExclusionSet(2, parms.excl_polyfile_parms_obn[0]);
    EXPECT_EQ(second.numExclusionSets(), 0);
    EXPECT_FALSE(polygons.hasExclusionSet(2, parms.excl_polyfile_parms_obn[0].DataFilePath));
    ASSERT_TRUE(polygons.hasExclusionSet(1, parms.excl_polyfile_parms_obn[0].DataFilePath));
    PreplotExclusionSet first;
    ASSERT_TRUE(polygons.loadExclusionSet(1, parms.excl_polyfile_parms_obn[0].DataFilePath, first));
    ASSERT_EQ(first.polygons.size(), 1u);
    first.polygons[0].computeExtent();
    EXPECT_EQ(first.polygons[0].min_E, 1150.0);

    // This model still holds the set of version 1 from its own preparation; the one call removes
    // it from memory and from the database.
    data.deleteAllExclusionSets(1);
    EXPECT_FALSE(polygons.hasExclusionSet(1, parms.excl_polyfile_parms_obn[0].DataFilePath));
    EXPECT_EQ(data.numExclusionSets(), 0);
}

TEST_F(OBNModelTest, ColocatedNodesGoBeforeNumbering)
{
    parms.node_numbering_mode = 1;
    // The nodes at 0, 0.5 and 1.0 collapse into one before the numbers are given, so the node at
    // 5.0 gets number 2 and not 4. The reduced set is also what is stored for the version.
    for (double e : {0.0, 0.5, 1.0, 5.0})
        data.workingNodes.emplace_back(e, 0.0);
    data.numberNodes(3, parms, binGrid);
    ASSERT_EQ(data.numWorkingNodes(), 2);
    EXPECT_EQ(data.workingNodes[1].E, 5.0);
    EXPECT_EQ(data.workingNodes[1].num, 2.0);
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(data.loadNodeSet(3, stored, 1));
    EXPECT_EQ(stored.size(), 2u);

    // Switched off, coincident nodes are all numbered.
    parms.remove_colocated_nodes = false;
    data.workingNodes.assign(3, PreplotOBNNode(7.0, 7.0));
    data.numberNodes(3, parms, binGrid);
    EXPECT_EQ(data.workingNodes[2].num, 3.0);
}

TEST_F(OBNModelTest, FailedPerimeterReadsStoreNothingAndAreReadAgain)
{
    // Type 1 makes the receiver file a perimeter file, and source mode 1 reads the source
    // perimeter from a file instead of computing it. folder.path just names a file, while
    // folder.file further down writes it, so the first run finds none of the three.
    parms.receiver_file_type = 1;
    parms.source_polygon_mode = 1;
    OBNReceiverFileParms row;
    csv(row, folder.path("area.csv"));
    parms.receiver_file_parms = {row};
    csv(parms.source_poly_file_parms, folder.path("source.csv"));
    csv(parms.source_poly_file_hires_parms, folder.path("hires.csv"));
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    EXPECT_TRUE(data.hasErrors());
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_RECEIVER));
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_SOURCE));
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_HIRES_SOURCE));

    folder.file("area.csv", squareText(0, 0, 1000));
    folder.file("source.csv", squareText(-500, -500, 2000));
    folder.file("hires.csv", squareText(-400, -400, 1800));
    // Without this, the check after the second run could still report the errors of the first.
    data.clearErrors();
    data.computePerimeters(1, parms, binGrid, source);
    EXPECT_FALSE(data.hasErrors()) << data.errorsText();
    EXPECT_EQ(data.receiverPerimeters.at(0).numNodes(), 4);
    EXPECT_EQ(source.numNodes(), 4);
    EXPECT_EQ(data.hiresSourcePerimeter.numNodes(), 4);
    EXPECT_TRUE(polygons.existsByFile(1, POLYGON_TYPE_RECEIVER, row.DataFilePath));
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_SOURCE));
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_HIRES_SOURCE));
}

// A receiver perimeter file whose path changed in the project file takes
// the place of the old one's stored perimeter; it does not add to it.
TEST_F(OBNModelTest, AReceiverFileOfANewPathReplacesTheOldOnesPerimeter)
{
    parms.receiver_file_type = 1;
    OBNReceiverFileParms north;
    OBNReceiverFileParms south;
    csv(north, folder.file("north.csv", squareText(0, 1000, 500)));
    csv(south, folder.file("south.csv", squareText(0, 0, 500)));
    parms.receiver_file_parms = {north, south};
    ASSERT_TRUE(data.readAllReceiverFiles(1, parms, binGrid));
    // The content is the same and only the path differs. The stored perimeter of north.csv has to
    // go because no row names that path any more, while south.csv is still named and stays.
    csv(parms.receiver_file_parms[0], folder.file("north_b.csv", squareText(0, 1000, 500)));
    OBNModuleData next(&obn, &polygons);
    ASSERT_TRUE(next.readAllReceiverFiles(1, parms, binGrid));
    EXPECT_FALSE(next.hasErrors()) << next.errorsText();
    EXPECT_FALSE(polygons.existsByFile(1, POLYGON_TYPE_RECEIVER, folder.path("north.csv")));
    EXPECT_TRUE(polygons.existsByFile(1, POLYGON_TYPE_RECEIVER, folder.path("north_b.csv")));
    EXPECT_TRUE(polygons.existsByFile(1, POLYGON_TYPE_RECEIVER, folder.path("south.csv")));
}

TEST_F(OBNModelTest, ComputedSourcePerimeterNeedsAReceiverPerimeter)
{
    PreplotPolygon source;
    // The node put in beforehand shows that a failure empties the perimeter handed in, so the
    // caller is not left with an old one.
    source.addNode(1, 1);
    EXPECT_FALSE(data.loadOrComputeSourcePerimeter(1, parms, source));
    EXPECT_TRUE(source.isEmpty());
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_SOURCE));
    // Mode 5 is refused although a receiver perimeter is now there; mode 0 then computes a source
    // perimeter from the same one and stores it.
    parms.source_polygon_mode = 5;
    data.receiverPerimeters = {square(0, 0, 100)};
    EXPECT_FALSE(data.loadOrComputeSourcePerimeter(1, parms, source));
    parms.source_polygon_mode = 0;
    EXPECT_TRUE(data.loadOrComputeSourcePerimeter(1, parms, source));
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_SOURCE));
}

TEST_F(OBNModelTest, RebuildDropsEveryDetourAndReadsTheNodesAgain)
{
    nodeFileProject();
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    Domain::NodeDetourOptions detour;
    detour.line_num = 3;
    data.detourOptions = {detour, detour};
    data.saveDetourOptions();
    EXPECT_FALSE(data.hasUnsavedDetours());
    // This edit is in memory only. The rebuild reads the nodes again, which sets the status back
    // to 0, so unsaved node edits do not outlive a rebuild.
    data.workingNodes[0].status = 1;
    EXPECT_TRUE(data.hasUnsavedNodes(1));

    data.rebuild(1, parms, binGrid, Domain::SurveyExtents());
    EXPECT_TRUE(data.detourOptions.empty());
    std::vector<Domain::NodeDetourOptions> stored;
    obn.loadDetourOptions(stored);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(data.numWorkingNodes(), 25);
    EXPECT_EQ(data.workingNodes[0].status, 0);
    EXPECT_EQ(data.receiverPerimeters[0].numNodes(), 4);
    EXPECT_TRUE(polygons.existsByType(1, POLYGON_TYPE_RECEIVER));
    EXPECT_TRUE(obn.hasNodeSets(1, 0));

    // The stored receiver perimeter goes along with the node sets, since it was derived from the
    // same nodes and would not fit others.
    data.deleteStoredNodes(1);
    EXPECT_FALSE(obn.hasNodeSets(1, 0));
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_RECEIVER));
}

TEST_F(OBNModelTest, ReloadNodesReadsAChangedNodeFileAgain)
{
    nodeFileProject();
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    ASSERT_EQ(data.numWorkingNodes(), 25);
    Domain::NodeDetourOptions detour;
    detour.line_num = 3;
    data.detourOptions = {detour};
    data.saveDetourOptions();

    // The stored set wins over a changed file until the nodes are reloaded.
    std::string text;
    // The new file has three nodes against the 25 stored, so the count alone tells which of the
    // two was used.
    for (int i = 0; i < 3; ++i)
        text += std::to_string(1000 + 100 * i) + ",2000\n";
    folder.file("nodes.csv", text);
    data.computePerimeters(1, parms, binGrid, source);
    EXPECT_EQ(data.numWorkingNodes(), 25);

    data.reloadNodes(1, parms, binGrid, Domain::SurveyExtents());
    EXPECT_EQ(data.numWorkingNodes(), 3);
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(obn.loadNodeSets(1, stored, 0));
    EXPECT_EQ(stored.size(), 3u);
    // Detours refer to lines and node numbers, which a changed file can give to other nodes, so a
    // reload drops them in memory and in the database.
    EXPECT_TRUE(data.detourOptions.empty());
    std::vector<Domain::NodeDetourOptions> detours;
    obn.loadDetourOptions(detours);
    EXPECT_TRUE(detours.empty());
}

TEST_F(OBNModelTest, UnsavedNodesAndSavedSets)
{
    data.initialNodes = {PreplotOBNNode(1, 1), PreplotOBNNode(2, 2)};
    data.workingNodes = data.initialNodes;
    // Nothing is stored for version 1 yet. Working nodes equal to the nodes as read do not count
    // as unsaved even so.
    EXPECT_FALSE(data.hasUnsavedNodes(1));
    data.workingNodes[1].status = 2;
    EXPECT_TRUE(data.hasUnsavedNodes(1));
    data.saveWorkingNodes(1);
    EXPECT_FALSE(data.hasUnsavedNodes(1));
    // The comparison allows a small difference: a shift of 0.000005 in a line number is not taken
    // for an edit.
    data.workingNodes[1].line_num += 0.000005;
    EXPECT_FALSE(data.hasUnsavedNodes(1));

    // No working nodes: the stored set stays.
    data.workingNodes.clear();
    data.saveWorkingNodes(1);
    PreplotOBNNodeVec stored;
    ASSERT_TRUE(data.loadNodeSet(1, stored, 1));
    EXPECT_EQ(stored.size(), 2u);
    data.copyNodeSets(1, 4);
    EXPECT_TRUE(data.loadNodeSet(4, stored, 1));
    EXPECT_EQ(stored.size(), 2u);
    data.deleteNodes(1);
    // The list still holds the two nodes of version 4 here, so finding it empty shows that a
    // failed load clears it.
    EXPECT_FALSE(data.loadNodeSet(1, stored, 1));
    EXPECT_TRUE(stored.empty());

    InfillLinesSet set;
    set.parms = {10.0, 50.0};
    for (const poly_node_struct& n : square(0, 0, 500).nodes)
        set.addPolygonNode(n.x, n.y);
    data.infillSets = {set};
    // Unlike the nodes above, an infill set counts as unsaved when the version has no stored copy
    // at all.
    EXPECT_TRUE(data.hasUnsavedInfillSets(1));
    data.saveInfillSets(1);
    EXPECT_FALSE(data.hasUnsavedInfillSets(1));
    data.copyInfillSets(1, 2);
    EXPECT_FALSE(data.hasUnsavedInfillSets(2));
    data.infillSets[0].parms.line_separation = 60.0;
    EXPECT_TRUE(data.hasUnsavedInfillSets(1));
}

// Nodes made by a preparation that was then refused are not stored; edits
// of them that the planner saves are kept by the next preparation, not
// replaced by nodes made anew.
TEST_F(OBNModelTest, SavedEditsOfNodesNeverStoredSurviveTheNextPreparation)
{
    nodeFileProject();
    parms.excl_polyfile_parms_obn.clear();
    PreplotOBNNodeVec stored;
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    ASSERT_EQ(data.numWorkingNodes(), 25);
    data.deleteNodes(1);  // as a refused preparation leaves the file
    // deleteNodes leaves the lists in memory alone, so they can still be edited. The node at E
    // 1300 goes to 1312.5, and erasing the first node leaves 24, so the next preparation has to
    // keep both a moved node and a gap.
    data.workingNodes[3].E += 12.5;
    data.workingNodes.erase(data.workingNodes.begin());
    const PreplotOBNNodeVec edited = data.workingNodes;
    data.saveWorkingNodes(1);

    OBNModuleData next(&obn, &polygons);
    next.computePerimeters(1, parms, binGrid, source);
    EXPECT_EQ(next.workingNodes, edited);
    // The set as read is whole, with 25 nodes, beside the 24 edited working nodes; an edit does
    // not reach it.
    EXPECT_EQ(next.initialNodes.size(), 25u);
}

TEST_F(OBNModelTest, DetourListsByLineAndRange)
{
    const auto detour = [](double line, double low, double high) {
        Domain::NodeDetourOptions d;
        d.line_num = line;
        d.low_num = low;
        d.high_num = high;
        return d;
    };
    const auto range = [](double line, double low, double high) {
        Domain::PostProcessRange r;
        r.line_num = line;
        r.low_num = low;
        r.high_num = high;
        r.valid = true;
        return r;
    };
    data.detourOptions = {detour(5, 10, 20), detour(5, 21, 30), detour(6, 10, 20), detour(5.000001, 40, 50)};
    std::vector<Domain::NodeDetourOptions> found;
    data.detoursOfLine(7, found);
    EXPECT_TRUE(found.empty());
    data.detoursOfLine(5, found);
    EXPECT_EQ(found.size(), 3u);

    // high_num 20 meets a range from 20; 30 is just below 30.5.
    data.removeDetoursInRange(range(5, 20, 20.5));
    ASSERT_EQ(data.detourOptions.size(), 3u);
    // The detour from 10 to 20 shares the value 20 with the range and is gone; the one from 21
    // starts above 20.5 and moves up to the front.
    EXPECT_EQ(data.detourOptions[0].low_num, 21.0);
    data.removeDetoursInRange(range(5, 30.5, 35));
    EXPECT_EQ(data.detourOptions.size(), 3u);
    data.removeDetoursOfLine(5);
    ASSERT_EQ(data.detourOptions.size(), 1u);
    EXPECT_EQ(data.detourOptions[0].line_num, 6.0);
}

// Exclusion check ----------------------------------------------------------

OBNExclusionPolygonSet fileSet(int action, std::vector<PreplotPolygon> shapes, int target = 2)
{
    OBNExclusionPolygonSet set;
    // With action 1 a node may be moved out of the polygons; with action 0 it is excluded where it
    // stands.
    set.parms.action = action;
    set.parms.target = target;
    set.polygons = std::move(shapes);
    // The shapes come from square with target 2, so they take the target of the set here;
    // otherwise a source set would hold receiver polygons.
    for (PreplotPolygon& p : set.polygons)
        p.target = target;
    return set;
}

// A manual exclusion has no action, unlike a file set: a node inside it is excluded and keeps its
// position.
PreplotPolygon manual(double minE, double minN, double size, int target)
{
    PreplotPolygon p = square(minE, minN, size, target);
    p.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    p.sub_type = POLYGON_SUB_TYPE_KEPT;
    return p;
}

// Each case gives the lists, one node, and the status and position expected after the check. A
// move-out goes to the nearest free crossing with the boundary: from (500, 900) in a square of
// 1000 the north edge is 100 away, which gives (500, 1000). A crossing at exactly 500 is still in
// reach, as the move to (1000, 900) shows, but in the square from -600 to 600 the edges are 600
// from the centre, so the node stays and is excluded.
TEST_F(OBNModelTest, ExclusionCheckCases)
{
    struct Case {
        const char* name;
        std::vector<PreplotPolygon> perimeters;
        std::vector<PreplotPolygon> manuals;
        std::vector<OBNExclusionPolygonSet> sets;
        PreplotOBNNode node;
        int status;
        double E;
        double N;
    };
    const auto at = [](double e, double n, int status = 0) {
        PreplotOBNNode node(e, n);
        node.status = status;
        return node;
    };
    const std::vector<Case> cases = {
        {"on the receiver boundary", {square(0, 0, 1000)}, {}, {}, at(0, 500), 0, 0, 500},
        {"outside the receiver perimeter", {square(0, 0, 1000)}, {}, {}, at(-1, 500), 2, -1, 500},
        {"inside the second perimeter only",
         {square(0, 0, 1000), square(2000, 0, 1000)}, {}, {}, at(2500, 500), 0, 2500, 500},
        {"manual first", {}, {manual(400, 400, 200, 2)}, {fileSet(1, {square(450, 450, 100)})}, at(500, 500), 2,
         500, 500},
        {"manual source perimeter ignores nodes", {}, {manual(400, 400, 200, 1)}, {}, at(500, 500), 0, 500, 500},
        {"moved out to the nearest crossing", {}, {}, {fileSet(1, {square(0, 0, 1000)})}, at(500, 900), 3, 500,
         1000},
        {"no crossing within 500", {}, {}, {fileSet(1, {square(-600, -600, 1200)})}, at(0, 0), 2, 0, 0},
        {"excluded by an action 0 file", {}, {}, {fileSet(0, {square(0, 0, 1000)})}, at(500, 900), 2, 500, 900},
        {"nearest crossing in another exclusion",
         {},
         {},
         {fileSet(1, {square(0, 0, 1000), square(400, 950, 200)})},
         at(500, 900),
         3,
         1000,
         900},  // north is taken; east and west tie at 500 and east comes first
        {"moved node on the boundary again", {}, {}, {fileSet(1, {square(0, 0, 1000)})}, at(500, 1000, 3), 0,
         500, 1000},
        {"excluded stays excluded", {}, {}, {}, at(5, 5, 2), 2, 5, 5},
        {"removed is left alone", {square(0, 0, 10)}, {}, {fileSet(0, {square(0, 0, 10)})}, at(50, 5, 1), 1, 50, 5},
        {"source polygons do not catch nodes", {}, {}, {fileSet(0, {square(0, 0, 1000)}, 1)}, at(500, 500), 0, 500,
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three lists are replaced for each case, so no case depends on the one before.
        // checkNodeExclusions is called straight after that, without the computeExclusionExtents
        // call that the next test makes before it asks about single points.
        data.receiverPerimeters = c.perimeters;
        data.exclusionPerimeters = c.manuals;
        data.exclusionSets = c.sets;
        PreplotOBNNodeVec nodes = {c.node};
        data.checkNodeExclusions(parms, nodes);
        EXPECT_EQ(nodes[0].status, c.status);
        EXPECT_NEAR(nodes[0].E, c.E, 1e-9);
        EXPECT_NEAR(nodes[0].N, c.N, 1e-9);
    }
}

TEST_F(OBNModelTest, SourcePointsInsideAnySourceExclusionAreInIt)
{
    PreplotPoint shot;
    shot.E = 500;
    shot.N = 900;
    data.exclusionSets = {fileSet(1, {square(0, 0, 1000)}, 1)};
    data.computeExclusionExtents();
    // A move-out exists, but a shot is not moved.
    double E = 0;
    double N = 0;
    // The result uses the status codes of the nodes: 3 says that the point is inside and that a
    // way out was found. nodeInExclusion has to count that as inside too, since the shot stays
    // where it is.
    EXPECT_EQ(data.testNodeAgainstExclusions(parms, 1, shot.E, shot.N, E, N), 3);
    EXPECT_TRUE(data.nodeInExclusion(parms, shot));
    shot.E = 1500;
    EXPECT_FALSE(data.nodeInExclusion(parms, shot));
    data.exclusionSets.clear();
    // This square covers E 1400 to 1600 and N 800 to 1000, around the shot now at (1500, 900). The
    // same square with target 2 below no longer catches it, so the target alone decides.
    data.exclusionPerimeters = {manual(1400, 800, 200, 1)};
    // Called again after the list changed, so that the extents belong to the polygons now in it.
    data.computeExclusionExtents();
    EXPECT_TRUE(data.nodeInExclusion(parms, shot));
    data.exclusionPerimeters = {manual(1400, 800, 200, 2)};
    data.computeExclusionExtents();
    EXPECT_FALSE(data.nodeInExclusion(parms, shot));
}

TEST_F(OBNModelTest, ManualExclusionsAreStoredRoundedAndDeletedByPoint)
{
    data.workingNodes = {PreplotOBNNode(1100, 2100), PreplotOBNNode(5000, 5000)};
    // The corners are rounded to whole units, 1000.4 to 1000 and 2000.6 to 2001. The same call
    // stores the polygon and checks the working nodes, so the node at (1100, 2100) is excluded at
    // once.
    data.addManualExclusion(parms, {{1000.4, 2000.6}, {1000.4, 2200}, {1200, 2200}, {1200, 2000.6}}, 2, 1);
    ASSERT_EQ(data.numExclusionPerimeters(), 1);
    EXPECT_EQ(data.exclusionPerimeters[0].nodes[0].x, 1000.0);
    EXPECT_EQ(data.exclusionPerimeters[0].nodes[0].y, 2001.0);
    EXPECT_EQ(data.workingNodes[0].status, 2);
    EXPECT_EQ(data.workingNodes[1].status, 0);
    data.addManualExclusion(parms, {{0, 0}, {0, 10}, {10, 10}}, 1, 1);
    EXPECT_EQ(data.exclusionPerimeters[1].idx, 1);

    OBNModuleData loaded(&obn, &polygons);
    loaded.loadExclusionPerimeters(1);
    ASSERT_EQ(loaded.numExclusionPerimeters(), 2);
    // In memory the receiver polygon was added first and has index 0; after loading it has index
    // 1. An index into this list is therefore no lasting identity for an exclusion.
    EXPECT_EQ(loaded.exclusionPerimeters[0].target, 1);  // source perimeters first
    EXPECT_EQ(loaded.exclusionPerimeters[1].nodes[0].y, 2001.0);

    // Outside every perimeter: nothing deleted, the nodes checked again.
    data.workingNodes[1].status = 3;
    data.deleteExclusionAt(parms, 3000, 3000);
    EXPECT_EQ(data.numExclusionPerimeters(), 2);
    EXPECT_EQ(data.workingNodes[1].status, 0);
    data.deleteExclusionAt(parms, 1100, 2100);
    ASSERT_EQ(data.numExclusionPerimeters(), 1);
    loaded.loadExclusionPerimeters(1);
    EXPECT_EQ(loaded.numExclusionPerimeters(), 1);
    EXPECT_EQ(data.workingNodes[0].status, 2);  // excluded stays excluded
}

TEST(OBNModuleDataTest, ClearEmptiesTheListsAndKeepsItsLinks)
{
    Domain::PolygonRepository polygons;
    Domain::OBNRepository nodes(&polygons);
    OBNModuleData data(&nodes, &polygons);
    data.receiverPerimeters.resize(2);
    data.hiresSourcePerimeter.addNode(1.0, 2.0);
    data.initialNodes.resize(3);
    data.workingNodes.resize(3);
    data.exclusionPerimeters.resize(1);
    data.exclusionSets.resize(1);
    data.infillSets.resize(1);
    data.detourOptions.resize(1);
    data.nextInfillNumber = 7;
    data.clear();
    EXPECT_EQ(data.numReceiverPerimeters(), 0);
    EXPECT_TRUE(data.hiresSourcePerimeter.isEmpty());
    EXPECT_EQ(data.numInitialNodes() + data.numWorkingNodes(), 0);
    EXPECT_EQ(data.numExclusionPerimeters() + data.numExclusionSets() + data.numInfillSets(), 0);
    EXPECT_TRUE(data.detourOptions.empty());
    // The counter outlives clear, so numbering of infill lines goes on from where it was.
    EXPECT_EQ(data.nextInfillNumber, 7);
    EXPECT_EQ(data.obnRepository, &nodes);
    EXPECT_EQ(data.polygonRepository, &polygons);
}

// A shapefile reader that hands out one pipeline along N 2200.
class PipelineReader : public App::GraphicsFileReader {
public:
    using App::GraphicsFileReader::GraphicsFileReader;

protected:
    // Takes nothing from the file itself, so the text the test writes into it does not matter. One
    // part with two points makes a straight pipeline from E 900 to 1500.
    bool readFile() override
    {
        App::GR_Line part;
        part.points = {App::GR_Point(900, 2200), App::GR_Point(1500, 2200)};
        App::GR_PolyLine pipeline;
        pipeline.parts = {part};
        polylines = {pipeline};
        return true;
    }
};

TEST_F(OBNModelTest, PolylineFilesExcludeACorridor)
{
    App::installGraphicsFileReaderFactory(
        [](const std::string& file, const App::MapExtent&) { return std::make_unique<PipelineReader>(file); });
    nodeFileProject();
    PreplotPolygonParms& row = parms.excl_polyfile_parms_obn[0];
    row.DataFilePath = folder.file("pipeline.shp", "x");
    row.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    // The rows of nodes are 100 apart, so 60 to either side of N 2200 takes in the third row and
    // misses those at N 2100 and 2300. The pipeline runs past both ends of the row, which lies
    // between E 1000 and 1400.
    row.excl_dist = 60.0;
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    // The factory is taken out before the first assertion that can end the test, so the pipeline
    // reader does not stay installed for later tests.
    App::installGraphicsFileReaderFactory({});
    ASSERT_FALSE(data.hasErrors()) << data.errorsText();
    // The model sets this flag in the caller's row as well as in its own set; the test gave just
    // the path, the type and the distance.
    EXPECT_TRUE(row.polyline);
    ASSERT_EQ(data.numExclusionSets(), 1);
    EXPECT_TRUE(data.exclusionSets[0].parms.polyline);
    ASSERT_EQ(data.exclusionSets[0].polygons.size(), 1u);
    // The third row of nodes lies within 60 of the pipeline.
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(data.workingNodes[k].status, k / 5 == 2 ? 2 : 0) << k;
}

TEST_F(OBNModelTest, ReceiverFilesAddedAndRemovedStartAnew)
{
    nodeFileProject();
    PreplotPolygon source;
    data.computePerimeters(1, parms, binGrid, source);
    ASSERT_EQ(data.numWorkingNodes(), 25);

    // A new node file in the same row: its nodes and perimeter replace the old.
    OBNReceiverFileParms& row = parms.receiver_file_parms[0];
    // The path stays the same and the content changes to a square of four nodes. They lie far from
    // the exclusion square at E 1150, so their status has to be 0.
    folder.file("nodes.csv", "0,0\n100,0\n100,100\n0,100\n");
    data.addReceiverFile(1, parms, binGrid, Domain::SurveyExtents(), 0, row);
    EXPECT_FALSE(data.hasErrors()) << data.errorsText();
    EXPECT_EQ(data.numWorkingNodes(), 4);
    EXPECT_EQ(data.receiverPerimeters[0].numNodes(), 4);
    PreplotPolygon stored;
    ASSERT_TRUE(polygons.loadPolygon(1, POLYGON_TYPE_RECEIVER, stored));
    EXPECT_EQ(stored.nodes[0].x, 100.0);
    for (const PreplotOBNNode& n : data.workingNodes)
        EXPECT_EQ(n.status, 0);

    // The source perimeter is recomputed from the new receiver perimeter.
    ASSERT_TRUE(data.recomputeSourcePerimeter(1, parms, source));
    source.computeExtent();
    // The new receiver perimeter ends at E 100, and the offset radius of 100 takes the source
    // perimeter to 200.
    EXPECT_NEAR(source.max_E, 200.0, 1e-9);

    // This was the last row, so no nodes are left: the perimeter list, the stored node sets and
    // the stored receiver perimeter are emptied together.
    data.removeReceiverFile(1, parms, binGrid, Domain::SurveyExtents(), 0, row.DataFilePath);
    EXPECT_TRUE(parms.receiver_file_parms.empty());
    EXPECT_EQ(data.numReceiverPerimeters(), 0);
    EXPECT_FALSE(obn.hasNodeSets(1, 0));
    EXPECT_FALSE(polygons.existsByType(1, POLYGON_TYPE_RECEIVER));
}

TEST_F(OBNModelTest, FinalUpdateRegroupsAndTakesTheEditedNodes)
{
    parms.node_numbering_mode = 1;
    parms.node_numbering_start = 101;
    // The flag says that the file brought its own node numbers, yet consecutive numbering still
    // replaces 55 by 101. The line number 9 is kept.
    parms.node_receiver_file_has_node_nums = true;
    PreplotOBNNodeVec edited = {PreplotOBNNode(0, 0), PreplotOBNNode(5, 0)};
    edited[0].line_num = 9;
    edited[0].num = 55;
    data.finalUpdate(edited, parms, binGrid);
    ASSERT_EQ(data.numWorkingNodes(), 2);
    EXPECT_EQ(data.workingNodes[0].num, 101.0);
    EXPECT_EQ(data.workingNodes[0].line_num, 9.0);
    EXPECT_EQ(data.workingNodes[1].num, 102.0);
    // Here the model's own list is passed in, so finalUpdate must not lose the nodes when it
    // refills that same list.
    data.finalUpdate(data.workingNodes, parms, binGrid);
    EXPECT_EQ(data.numWorkingNodes(), 2);
}

// Renumbering on the bin grid stores each set whose stored copy has other
// numbers; working nodes with an edit not saved yet stay unsaved.
TEST_F(OBNModelTest, RenumberingOnTheBinGridStoresTheNewNumbers)
{
    if (!OBNTest::GeodesyProject::available())
        GTEST_SKIP() << "no reference EPSG database";
    // geo owns the transformation that data is handed as a raw pointer, so it has to live as long
    // as data works with it.
    OBNTest::GeodesyProject geo(0.0);
    ASSERT_TRUE(geo.model->epsgModuleData && geo.model->epsgModuleData->binGridTransformation);
    data.setEPSGModuleData(geo.model->epsgModuleData.get());
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        // Stored on another grid: every number and bin 0.
        data.initialNodes.clear();
        for (int k = 0; k < 4; ++k)
            data.initialNodes.emplace_back(502000.0 + 100.0 * k, 6003000.0 + 50.0 * k);
        // Both sets are stored with numbers and bins of 0, so another value read back later can
        // only come from the renumbering.
        data.workingNodes = data.initialNodes;
        data.saveNodeSet(1, data.initialNodes, 0);
        data.saveNodeSet(1, data.workingNodes, 1);
        // In the second round the third working node moves from E 502200 to 502210 without being
        // saved, so the working list differs from its stored copy by more than numbers.
        if (edited)
            data.workingNodes[2].setPosition(502210.0, 6003100.0);
        data.renumberOnBinGrid(1, parms, geo.project.bin_grid);
        for (const int subType : {0, 1}) {
            PreplotOBNNodeVec stored;
            ASSERT_TRUE(data.loadNodeSet(1, stored, subType));
            ASSERT_EQ(stored.size(), 4u);
            // The set as read has no edit and is stored with its new numbers in both rounds. The
            // working set is stored only when nothing but the numbers differs, because writing it
            // would also save the edit; its stored copy then keeps the zeros.
            const bool renumbered = subType == 0 || !edited;
            for (const PreplotOBNNode& node : stored) {
                double I = 0.0;
                double J = 0.0;
                ASSERT_TRUE(geo.model->epsgModuleData->gridToBin(node.E, node.N, I, J, 4));
                EXPECT_EQ(node.I, renumbered ? I : 0.0) << subType << " " << node.E;
                EXPECT_EQ(node.J, renumbered ? J : 0.0) << subType << " " << node.E;
                // By bin, the I axis across the lines: line I, node J.
                EXPECT_EQ(node.line_num, renumbered ? I : 0.0) << subType << " " << node.E;
                EXPECT_EQ(node.num, renumbered ? J : 0.0) << subType << " " << node.E;
            }
        }
        EXPECT_EQ(data.hasUnsavedNodes(1), edited);
    }
}

}  // namespace
