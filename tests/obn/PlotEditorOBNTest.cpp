/*
 * Drives the OBN plot editor over a small made-up node survey and compares the node list it leaves
 * behind with worked-out positions, numbers and statuses. The fixture fills the project settings,
 * stores the same nodes as initial and working list, then builds the editor and attaches a
 * recorder for its debug texts. A typical test chooses an operation, fills the selection by index
 * or by a pick, and calls the edit. It then reads the result from the shared working list, the
 * last edit record, the stored detour options or the recorded texts. The operation has to be
 * chosen again before a further edit, because a successful edit may put it back to none.
 */
#include "EditorTestFixture.h"

#include "foundation/SeriesStats.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditorOBN.h"
#include "plotedit/PlotObjectSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Domain::PlotEditorOBN;

namespace {

// Keeps the debug texts in the order of their arrival, so a test can check their sequence as well
// as their presence.
class Recorder : public Domain::PlotEditor_DebugObserver {
public:
    void debugMessage(const std::string& text) override { texts.push_back(text); }
    // Compares whole texts; a message that merely contains the wanted words does not count.
    bool has(const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<std::string> texts;
};

// An OBN survey on the identity bin grid: three node lines running east
// (lines 1, 2, 3 at N = 0, 1000, 2000), 21 nodes 100 apart from E = 0,
// numbered consecutively over the whole list from 1.
class OBNEditTest : public OBNTest::IdentityGridTest {
protected:
    void SetUp() override
    {
        IdentityGridTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves that function but not this one, so it
        // has to be asked for here before the model is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        MarvolenProject& p = model().project;
        p.general.survey_type = 2;
        ASSERT_TRUE(p.isOBN());
        OBNReceiverFileParms row;
        // Bearing 90 is east and the interval is 100, in agreement with the nodes laid out below.
        // Spacing, shuffling and detours are measured against these two values, so they must be
        // changed together with the layout.
        row.node_line_direction = 90.0;
        row.node_alongline_interval = 100.0;
        p.obn.receiver_file_parms = {row};
        // Mode 1 numbers the nodes consecutively; the tests that number by bin switch it to 0
        // themselves.
        p.obn.node_numbering_mode = 1;
        p.obn.node_numbering_start = 1;
        p.obn.node_numbering_inc = 1;
        PreplotOBNNodeVec nodes;
        for (int line = 1; line <= 3; ++line)
            for (int k = 0; k < 21; ++k) {
                PreplotOBNNode n(100.0 * k, 1000.0 * (line - 1));
                n.line_num = line;
                n.num = static_cast<double>(nodes.size() + 1);
                n.setBinPosition(n.E, n.N);
                // The last node of a line ends its cable, so each line is a cable of its own.
                n.cable_end = k == 20;
                nodes.push_back(n);
            }
        // The two lists start equal but are separate copies: edits change the working one, and the
        // revert tests pass the initial one as the state to go back to.
        obn().initialNodes = nodes;
        obn().workingNodes = nodes;
        editor = std::make_unique<PlotEditorOBN>(model());
        editor->setDebugObserver(&recorder);
    }

    Domain::OBNModuleData& obn() { return *model().obnData; }
    PreplotOBNNodeVec& working() { return obn().workingNodes; }
    // Lines count from 1 and k from 0. In the untouched list the node number is the index plus 1:
    // indexOf(2, 3) is 24 and that node has number 25.
    int indexOf(int line, int k) const { return (line - 1) * 21 + k; }
    // The numbers (low, high] of line 1.
    static Domain::PostProcessRange lineOneRun(double low, double high)
    {
        // Because the low number is excluded, callers give one slightly under the first node they
        // want: 11.9 starts the run at number 12, which is index 11.
        Domain::PostProcessRange r;
        r.line_num = 1;
        r.valid = true;
        r.low_num = low;
        r.high_num = high;
        return r;
    }

    std::unique_ptr<PlotEditorOBN> editor;
    Recorder recorder;
};

TEST_F(OBNEditTest, NodeHitsAndSelection)
{
    // The hit has no tolerance: a point thousands of units away still finds the nearest node.
    ASSERT_TRUE(editor->nodeHitTest(working(), -5000, -5000, false, 0));
    EXPECT_EQ(editor->current.node, 0);
    // (50, 0) is as far from node 0 as from node 1: the first stays.
    ASSERT_TRUE(editor->nodeHitTest(working(), 50, 0, false, 0));
    EXPECT_EQ(editor->current.node, 0);
    ASSERT_TRUE(editor->nodeHitTest(working(), 50, 0, true, 2));
    EXPECT_EQ(editor->current.node, indexOf(2, 0));
    EXPECT_FALSE(editor->nodeHitTest(working(), 50, 0, true, 7));
    EXPECT_EQ(editor->current.node, -1);
    model().project.general.survey_type = 0;
    editor->current.node = 5;
    // Outside an OBN survey the call returns before it touches the current node, so the 5 set
    // above survives.
    EXPECT_FALSE(editor->nodeHitTest(working(), 50, 0, false, 0));
    EXPECT_EQ(editor->current.node, 5);
    model().project.general.survey_type = 2;

    int index = -1;
    // Here a tolerance of 10 applies: (205, 995) is about 7.1 from the node at (200, 1000), while
    // (215, 995) below is about 15.8 from it.
    EXPECT_TRUE(PlotEditorOBN::findNodeAt(working(), 205, 995, 10, index));
    EXPECT_EQ(index, indexOf(2, 2));
    EXPECT_FALSE(PlotEditorOBN::findNodeAt(working(), 215, 995, 10, index));

    editor->setOperation(Domain::OBN_EDIT_MOVE);
    editor->toggleNodeSelection(3);
    // The second toggle of the same index takes it out again.
    editor->toggleNodeSelection(3);
    EXPECT_TRUE(editor->current.selection.empty());
    // The size is one past the last index, and such an index is ignored.
    editor->toggleNodeSelection(static_cast<int>(working().size()));
    EXPECT_TRUE(editor->current.selection.empty());
    editor->toggleNodeSelection(2);
    // An area over nodes 1 to 3 of line 1 adds 1 and 3 once each.
    editor->selectNodesInArea({{50, -50}, {50, 50}, {350, 50}, {350, -50}});
    // The order is that of selecting: node 2 was clicked first, then the area added 1 and 3 in
    // list order and passed over 2, which was already there.
    EXPECT_EQ(editor->current.selection, (std::vector<std::int32_t>{2, 1, 3}));
    // A hit on a selected node also makes it the current one, which a following drag takes as its
    // reference.
    EXPECT_TRUE(editor->findSelectedNodeAt(298, 2, 10));
    EXPECT_EQ(editor->current.node, 3);

    editor->selectLineOfNode(510, 1010);
    ASSERT_EQ(editor->current.selection.size(), 21u);
    EXPECT_EQ(editor->current.selection.front(), indexOf(2, 0));
    EXPECT_EQ(editor->current.selection.back(), indexOf(2, 20));
}

TEST_F(OBNEditTest, MovingAndRemovingNodes)
{
    editor->setOperation(Domain::OBN_EDIT_MOVE);
    // Chosen out of order on purpose; after the move the selection is expected in ascending order.
    for (int i : {5, 3, 4})
        editor->toggleNodeSelection(i);
    // The current node is the one being dragged. Going from (400, 0) to (410, -5) gives a shift of
    // +10 and -5, which is applied to all selected nodes.
    editor->current.node = 4;
    editor->moveNodes(410, -5);
    for (int i : {3, 4, 5}) {
        EXPECT_DOUBLE_EQ(working()[static_cast<std::size_t>(i)].E, 100.0 * i + 10) << i;
        EXPECT_DOUBLE_EQ(working()[static_cast<std::size_t>(i)].N, -5.0) << i;
    }
    EXPECT_EQ(editor->current.selection, (std::vector<std::int32_t>{3, 4, 5}));
    ASSERT_EQ(editor->lastEdit.nodes.size(), 3u);
    // The last edit holds the nodes as they were before the move, so node 3 is still at E 300
    // there.
    EXPECT_EQ(editor->lastEdit.nodes[0].E, 300.0);
    EXPECT_EQ(editor->lastEdit.operation, Domain::OBN_EDIT_MOVE);

    // An absolute move of several nodes moves nothing; of one, moves it.
    editor->moveNodesBy({Domain::MOVE_ABSOLUTE_EN, 7.0, 8.0});
    EXPECT_DOUBLE_EQ(working()[3].E, 310.0);
    editor->current.selection = {6};
    editor->moveNodesBy({Domain::MOVE_ABSOLUTE_IJ, 7.0, 8.0});
    EXPECT_NEAR(working()[6].E, 7.0, 1e-6);
    EXPECT_NEAR(working()[6].N, 8.0, 1e-6);

    editor->current.selection = {7, 8};
    // Removal only sets the status to 1. The nodes stay in the list, so its size is still 63 and
    // the indices of the others do not shift.
    editor->markNodesRemoved();
    EXPECT_EQ(working()[7].status, 1);
    EXPECT_EQ(working()[8].status, 1);
    EXPECT_TRUE(editor->current.selection.empty());
    EXPECT_EQ(working().size(), 63u);
    // The live selection is emptied, but the edit record keeps which nodes were removed.
    EXPECT_EQ(editor->lastEdit.selection, (std::vector<std::int32_t>{7, 8}));

    // The break goes to the node nearest the pick, node 10 at (1000, 0), and shows as its cable
    // end flag.
    editor->createCableBreak(1010, 5);
    EXPECT_TRUE(working()[10].cable_end);
    editor->deleteCableBreak(1010, 5);
    EXPECT_FALSE(working()[10].cable_end);
}

TEST_F(OBNEditTest, DescribingNodesInfillPolygonsCirclesAndDebugTexts)
{
    // Status 2 marks a node as excluded and status 1 as removed, so the two filters below see
    // different nodes.
    working()[4].status = 2;
    working()[5].status = 1;
    Domain::PlotObjectSummary summary;
    Utils::SeriesStats minimum;
    Domain::PlotObjectFilter removed;
    removed.set(Domain::PLOT_REMOVED_EXCLUDED_NODES);
    editor->hitTestObjects(220, 10, removed, minimum, summary);
    ASSERT_EQ(summary.kind, Domain::SUMMARY_OBN_NODE);
    EXPECT_EQ(summary.nodeNum, 5.0);  // the excluded node 4, not the nearer ones in use
    Domain::PlotObjectFilter inUse;
    inUse.set(Domain::PLOT_WORKING_NODES);
    // The running minimum carries over from call to call; resetting it makes the second query
    // independent of the first.
    minimum.reset();
    editor->hitTestObjects(220, 10, inUse, minimum, summary);
    // Among the nodes in use the one at (200, 0) is nearest, and its number is 3.
    EXPECT_EQ(summary.nodeNum, 3.0);

    // The return value is the index of the node just added, counted from 0.
    EXPECT_EQ(editor->addInfillPolygonNode(0, 0), 0);
    EXPECT_EQ(editor->addInfillPolygonNode(100, 0), 1);
    editor->setInfillPolygonNode(1, 100, 100);
    // Index 5 is beyond the two nodes of the polygon; the hits that follow expect the polygon as
    // the line above left it.
    editor->setInfillPolygonNode(5, 1, 1);
    int index = -1;
    EXPECT_TRUE(editor->infillPolygonNodeAt(99, 99, 7, index));
    EXPECT_EQ(index, 1);
    // (50, 50) is about 70.7 from both nodes, far outside the tolerance of 7.
    EXPECT_FALSE(editor->infillPolygonNodeAt(50, 50, 7, index));
    InfillLinesSet set;
    set.polygon = OBNTest::square(0, 0, 500);
    // Both sets cover the same square, so the answer 0 shows that the first match is taken.
    obn().infillSets = {set, set};
    EXPECT_TRUE(editor->infillSetAt(10, 10, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(editor->infillSetAt(0, 0, index));  // on a vertex, not inside

    circle_struct c;
    c.centre = coord_struct(10, 10);
    c.radius = 5;
    EXPECT_TRUE(PlotEditorOBN::detourCircleAt(12, 12, {c}, index));
    // (15, 10) is exactly one radius from the centre, and a point on the circle itself is not a
    // hit.
    EXPECT_FALSE(PlotEditorOBN::detourCircleAt(15, 10, {c}, index));

    // The calls above may have logged texts of their own, and the comparison below is for the
    // complete list.
    recorder.texts.clear();
    editor->dumpNodes({});
    editor->dumpNodes({PreplotOBNNode(1.5, 2), PreplotOBNNode(3, 4.25)});
    editor->log("text");
    EXPECT_EQ(recorder.texts,
              (std::vector<std::string>{"DEBUG_OBN_NODES,", "DEBUG_OBN_NODES,,1.5,2,3,4.25", "DEBUG_OBN_NODES,text"}));
}

TEST_F(OBNEditTest, SpacingAndShuffle)
{
    // Signed spacing along the node line direction, also around north.
    model().project.obn.receiver_file_parms[0].node_line_direction = 0.0;
    // The bearing to this node is just under 360 while the line runs at 0. The two must count as
    // nearly the same direction, not as almost a full turn apart.
    EXPECT_NEAR(editor->nodeSpacing(PreplotOBNNode(0, 0), PreplotOBNNode(-0.001, 100)), 100.0, 1e-5);
    // Here the bearing is just under 180, against the line direction, so the spacing comes out
    // negative.
    EXPECT_NEAR(editor->nodeSpacing(PreplotOBNNode(0, 0), PreplotOBNNode(0.001, -100)), -100.0, 1e-5);
    model().project.obn.receiver_file_parms[0].node_line_direction = 90.0;

    // Node 11 of line 1 lies 130 after node 10, node 12 100.005 after node 11.
    PreplotOBNNodeVec edited = working();
    edited[11].E += 30.0;
    edited[12].E += 30.005;
    for (std::size_t k = 13; k < 21; ++k)
        edited[k].E += 30.005;
    // The run covers indices 11 to 20. Node 10 lies just before it and is the fixed point from
    // which the first spacing is measured.
    Domain::PostProcessRange r = lineOneRun(11.9, 21);
    editor->shuffleNodes(r, edited);
    // Node 11 was put at 1130 and goes back to one interval after node 10 at 1000.
    EXPECT_NEAR(edited[11].E, 1100.0, 1e-9);
    EXPECT_NEAR(edited[12].E, 1200.0, 1e-9);  // 100.005 from the node before: left
    EXPECT_NEAR(edited[13].E, 1300.0, 1e-9);

    // Numbering by bin with the I axis inline: a moved node takes its I.
    model().project.obn.node_numbering_mode = 0;
    model().project.bin_grid.iaxis_inline = true;
    edited = working();
    edited[11].E += 40.0;
    r.low_num = 11.9;
    editor->shuffleNodes(r, edited);
    EXPECT_NEAR(edited[11].E, 1100.0, 1e-9);
    // Shuffling also renumbers: by bin the number is the node's I, which equals its E on this
    // grid, so 12 has become 1100.
    EXPECT_NEAR(edited[11].num, 1100.0, 1e-4);

    // A run from the list's first node keeps that node in place.
    edited = working();
    // Nothing stands before the list's first node, so there is no spacing to correct and even an
    // odd position is kept.
    edited[0].E = -7.0;
    r.low_num = 0.5;
    editor->shuffleNodes(r, edited);
    EXPECT_EQ(edited[0].E, -7.0);
}

// The run's first node is stepped 0.01 at a time towards one interval from
// the node before it and stops at the first step within 0.01 of it, so a
// start off the 0.01 raster ends off the interval by what is left over.
TEST_F(OBNEditTest, TheRunsFirstNodeIsSteppedToWithinAHundredthOfTheInterval)
{
    // In the row 60 off the line, the distance 100 is reached at 80 along it. At E 1080.01 the
    // distance is about 100.008, already within a hundredth, so the stepping ends there. At 150
    // off the line no step can bring the distance down to 100, and the node stays.
    struct Case {
        const char* name;
        double E;  // of node 11; node 10 stands at E 1000, N 0
        double N;
        double expectedE;
        double expectedN;
    };
    const Case cases[] = {
        {"30 too far", 1130.0, 0.0, 1100.0, 0.0},
        {"30.005 too far", 1130.005, 0.0, 1100.005, 0.0},
        {"40.003 too near", 1059.997, 0.0, 1099.997, 0.0},
        {"behind the node before", 950.004, 0.0, 1099.994, 0.0},
        {"within a hundredth", 1100.008, 0.0, 1100.008, 0.0},
        {"off the line by 60", 1130.0, 60.0, 1080.01, 60.0},
        {"off the line by more than the interval", 1130.0, 150.0, 1130.0, 150.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreplotOBNNodeVec edited = working();
        edited[11].E = c.E;
        edited[11].N = c.N;
        // The run holds node 11 alone, so no later node takes part.
        Domain::PostProcessRange r = lineOneRun(11.9, 12);
        editor->shuffleNodes(r, edited);
        EXPECT_NEAR(edited[11].E, c.expectedE, 1e-6);
        // Steps go along the line direction only, so an offset across the line remains.
        EXPECT_NEAR(edited[11].N, c.expectedN, 1e-6);
        // The node before the run is measured from but not moved.
        EXPECT_NEAR(edited[10].E, 1000.0, 1e-9);
    }
}

TEST_F(OBNEditTest, RevertGroupsTheSelectionIntoRangesPerLine)
{
    editor->setOperation(Domain::OBN_EDIT_REVERT);
    // Nodes 5 and 7 of line 1 (numbers 6 and 8), node 3 of line 2 (25).
    editor->current.selection = {indexOf(1, 5), indexOf(2, 3), indexOf(1, 7)};
    editor->revertNodes(obn().initialNodes);
    const std::string first = "DEBUG_OBN_NODES,OBN reverted nodes for range 0: \n  line_num=1\n  low_num=5.9\n  high_num=8";
    const std::string second = "DEBUG_OBN_NODES,OBN reverted nodes for range 1: \n  line_num=2\n  low_num=24.9\n  high_num=25";
    const auto at = [&](const std::string& t) { return std::find(recorder.texts.begin(), recorder.texts.end(), t); };
    // Both texts must be found before their positions are compared, since the end iterator would
    // make the order check meaningless.
    ASSERT_NE(at(first), recorder.texts.end());
    ASSERT_NE(at(second), recorder.texts.end());
    EXPECT_LT(at(first), at(second));
    EXPECT_TRUE(recorder.has("DEBUG_OBN_NODES,OBN edit post processing complete"));
    EXPECT_TRUE(editor->current.selection.empty());
}

TEST_F(OBNEditTest, MovingThenRevertingRestoresPositionsStatusesAndNumbers)
{
    // A copy, because the edits below change the working list in place.
    const PreplotOBNNodeVec before = working();
    editor->setOperation(Domain::OBN_EDIT_MOVE);
    editor->current.selection = {indexOf(2, 4), indexOf(2, 5)};
    editor->current.node = indexOf(2, 4);
    // The dragged node goes from (400, 1000) to (430, 1077), so both selected nodes shift by 30
    // and 77.
    editor->moveNodes(430, 1077);
    editor->current.selection = {indexOf(3, 9)};
    editor->markNodesRemoved();
    // Without a real change beforehand the comparison at the end would hold even if the revert did
    // nothing.
    ASSERT_FALSE(working() == before);

    editor->setOperation(Domain::OBN_EDIT_REVERT);
    editor->current.selection = {indexOf(2, 4), indexOf(2, 5), indexOf(3, 9)};
    editor->revertNodes(obn().initialNodes);
    ASSERT_EQ(working().size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_TRUE(working()[k] == before[k]) << k;
}

TEST_F(OBNEditTest, DetoursApplyAndComeBackAfterEditsElsewhereOnTheCable)
{
    Domain::NodeDetourOptions detour;
    detour.mode = Domain::DETOUR_MODE_RADIAL;
    detour.line_num = 2;
    detour.addCircle(1000, 1000);
    EXPECT_FALSE(editor->applyDetour(detour)) << "operation 4 only";
    editor->setOperation(Domain::OBN_EDIT_DETOUR);
    ASSERT_TRUE(editor->applyDetour(detour));
    // A successful detour ends its operation, so the next edit has to choose one again.
    EXPECT_EQ(editor->operation(), Domain::OBN_EDIT_NONE);
    ASSERT_EQ(obn().detourOptions.size(), 1u);
    // The way round the circle is longer than the straight run it replaces and takes more nodes.
    EXPECT_GT(working().size(), 63u);
    // The centre lies 1000 along the line from its first node; less the radius of 100 this gives
    // 900.
    EXPECT_NEAR(obn().detourOptions[0].inline_dist, 900.0, 1e-9);
    const PreplotOBNNodeVec detoured = working();
    for (const PreplotOBNNode& n : working())
        EXPECT_GE(std::hypot(n.E - 1000, n.N - 1000), 100.0 - 1e-4);  // positions keep 4 decimals
    // Numbers are consecutive again and every line keeps its place.
    for (std::size_t k = 0; k < working().size(); ++k)
        EXPECT_EQ(working()[k].num, static_cast<double>(k + 1));

    // Reverting a node before the detour on the same cable re-runs the
    // pipeline, which reapplies the detour where it was.
    editor->setOperation(Domain::OBN_EDIT_REVERT);
    // This node stands at E 200, well before the detour, and is not one the detour moved.
    editor->current.selection = {indexOf(2, 2)};
    editor->revertNodes(obn().initialNodes);
    ASSERT_EQ(obn().detourOptions.size(), 1u);
    ASSERT_EQ(working().size(), detoured.size());
    for (std::size_t k = 0; k < detoured.size(); ++k) {
        EXPECT_NEAR(working()[k].E, detoured[k].E, 1e-4) << k;
        EXPECT_NEAR(working()[k].N, detoured[k].N, 1e-4) << k;
    }

    // Reverting the whole line drops its detour.
    editor->setOperation(Domain::OBN_EDIT_REVERT);
    // Any node of the line would do, as the selection merely names the line to revert.
    editor->current.selection = {indexOf(2, 0)};
    editor->revertSelectedLine(obn().initialNodes);
    EXPECT_TRUE(obn().detourOptions.empty());
}

TEST_F(OBNEditTest, FailedDetoursChangeNothing)
{
    const PreplotOBNNodeVec before = working();
    editor->setOperation(Domain::OBN_EDIT_DETOUR);
    Domain::NodeDetourOptions undefined;
    // A radial detour without a circle is not defined, so it is refused before any node is
    // computed.
    undefined.mode = Domain::DETOUR_MODE_RADIAL;
    EXPECT_FALSE(editor->applyDetour(undefined));
    // A circle so far along that no node lies beyond the entry circle.
    Domain::NodeDetourOptions beyond;
    beyond.mode = Domain::DETOUR_MODE_RADIAL;
    beyond.line_num = 1;
    beyond.addCircle(2500, 0);
    // Chosen again so that this attempt is refused because of its circle and not because of the
    // operation.
    editor->setOperation(Domain::OBN_EDIT_DETOUR);
    EXPECT_FALSE(editor->applyDetour(beyond));
    EXPECT_TRUE(working() == before);
    EXPECT_TRUE(obn().detourOptions.empty());
}

TEST_F(OBNEditTest, InlineDetourThroughTheOptionsHandler)
{
    Domain::NodeDetourOptions fresh;
    Domain::OBNNodeDetourOptionsHandler handler(*editor, fresh);
    handler.setNodes(working(), obn().initialNodes);
    EXPECT_EQ(handler.turnRadius(), 100.0);
    EXPECT_TRUE(handler.isPickingFirstNode());
    handler.pickNode(605, 1003);  // line 2, node 6 (number 28)
    EXPECT_TRUE(handler.isPickingSecondNode());
    handler.pickNode(205, -3);  // the nearest node of line 2: node 2 (24)
    EXPECT_TRUE(handler.isReady());
    PreplotOBNNode low;
    PreplotOBNNode high;
    ASSERT_TRUE(handler.lowNode(low));
    ASSERT_TRUE(handler.highNode(high));
    // The picks came in descending order; low and high follow the numbers, not the order of
    // picking.
    EXPECT_EQ(low.num, 24.0);
    EXPECT_EQ(high.num, 28.0);
    EXPECT_DOUBLE_EQ(handler.options().low_num, 23.9);
    EXPECT_TRUE(handler.resultNodes() == working()) << "no preview before the centre";
    // The centre is rounded to two decimals: 400.004 becomes 400 and 1080.005 becomes 1080.01.
    handler.placeMoveoutCentre(400.004, 1080.005);
    EXPECT_EQ(handler.options().moveout_centre_E, 400.0);
    EXPECT_EQ(handler.options().moveout_centre_N, 1080.01);
    // The preview covers the numbers 24 to 28, both picked nodes included.
    ASSERT_EQ(handler.previewNodes().size(), 5u);
    EXPECT_NEAR(handler.resultNodes()[static_cast<std::size_t>(indexOf(2, 4))].N, 1080.01, 1e-9);

    // One step back drops the second pick together with the centre. The first pick remains and is
    // what lowNode still returns, while the number range in the options is empty again.
    handler.back();
    EXPECT_TRUE(handler.isPickingSecondNode());
    EXPECT_EQ(handler.options().low_num, NULL_VALUE);
    EXPECT_TRUE(handler.lowNode(low));
    handler.back();
    EXPECT_TRUE(handler.isPickingFirstNode());
    EXPECT_FALSE(handler.lowNode(low));

    handler.pickNode(205, 995);
    handler.pickNode(605, 995);
    handler.placeMoveoutCentre(400, 1080);
    editor->setOperation(Domain::OBN_EDIT_DETOUR);
    Domain::NodeDetourOptions options = handler.options();
    ASSERT_TRUE(editor->applyDetour(options));
    EXPECT_NEAR(working()[static_cast<std::size_t>(indexOf(2, 4))].N, 1080.0, 1e-4);
    // An inline detour shifts existing nodes and adds none, so the count is unchanged.
    EXPECT_EQ(working().size(), 63u);
}

TEST_F(OBNEditTest, RadialPicksThroughTheOptionsHandler)
{
    Domain::NodeDetourOptions fresh;
    Domain::OBNNodeDetourOptionsHandler handler(*editor, fresh);
    handler.setNodes(working(), obn().initialNodes);
    handler.setMode(Domain::DETOUR_MODE_RADIAL);
    EXPECT_TRUE(handler.isUnset());
    // The return value is 0 here as well as for a first circle that was accepted; the empty circle
    // list tells the two apart.
    EXPECT_EQ(handler.addCircle(900, 1000), 0);  // no line yet: nothing
    EXPECT_TRUE(handler.options().circles.empty());
    handler.pickRadialNode(905, 1040);  // left of the eastward line
    EXPECT_TRUE(handler.isReady());
    EXPECT_EQ(handler.options().side, Domain::DETOUR_SIDE_LEFT);
    double line = 0.0;
    ASSERT_TRUE(handler.radialLine(line));
    EXPECT_EQ(line, 2.0);
    PreplotOBNNodeVec lineNodes;
    handler.selectLineNodes(lineNodes);
    EXPECT_EQ(lineNodes.size(), 21u);
    EXPECT_EQ(handler.addCircle(1000.004, 1000.0), 0);
    EXPECT_FALSE(handler.previewNodes().empty());
    // A centre this close to an existing one adds nothing and gives back the existing circle's
    // number.
    EXPECT_EQ(handler.addCircle(1000.0, 1000.0), 0);  // the same circle
    handler.moveCircle(0, 1100, 1000);
    EXPECT_EQ(handler.options().circles[0].centre.x, 1100.0);
    // A new turn radius also reaches circles already placed.
    handler.setTurnRadius(80.0);
    EXPECT_EQ(handler.options().circles[0].radius, 80.0);
    // Changing the mode discards the circles and their preview, so the result falls back to the
    // working nodes.
    handler.setMode(Domain::DETOUR_MODE_INLINE);
    EXPECT_TRUE(handler.options().circles.empty());
    EXPECT_TRUE(handler.resultNodes() == working());
}

TEST_F(OBNEditTest, StoredDetoursAreReappliedInAscendingLowNumberOrder)
{
    const auto inlineDetour = [](double low, double high, double centreE) {
        Domain::NodeDetourOptions d;
        d.line_num = 2;
        d.low_num = low;
        d.high_num = high;
        d.moveout_centre_E = centreE;
        d.moveout_centre_N = 1050;
        d.inline_dist = -low;  // the reverse order
        return d;
    };
    // Stored with the higher numbers first, and with inline distances that sort the same way, so
    // ascending low numbers can come from neither.
    obn().detourOptions = {inlineDetour(33.9, 36, 1300), inlineDetour(24.9, 27, 400)};
    PreplotOBNNodeVec edited = working();
    Domain::PostProcessRange r;
    r.line_num = 2;
    r.valid = true;
    r.low_num = 22.9;
    r.high_num = 42;
    recorder.texts.clear();
    editor->reapplyDetours(r, edited);
    std::vector<std::string> reapplied;
    // rfind from position 0 is a test for the prefix, which leaves out the other texts logged
    // meanwhile.
    for (const std::string& t : recorder.texts)
        if (t.rfind("DEBUG_OBN_NODES,OBN reapplied node detour", 0) == 0)
            reapplied.push_back(t);
    ASSERT_EQ(reapplied.size(), 2u);
    // The number in the text is the position after sorting, not the index in the stored list.
    EXPECT_NE(reapplied[0].find("detour 0 (inline): \n  line_num=2\n  low_num=24.9"), std::string::npos);
    EXPECT_NE(reapplied[1].find("detour 1 (inline): \n  line_num=2\n  low_num=33.9"), std::string::npos);
    // The centres at E 400 and 1300 lie on nodes 4 and 13, which take the full moveout to N 1050.
    EXPECT_NEAR(edited[static_cast<std::size_t>(indexOf(2, 4))].N, 1050.0, 1e-4);
    EXPECT_NEAR(edited[static_cast<std::size_t>(indexOf(2, 13))].N, 1050.0, 1e-4);

    // A radial detour is tested by its inline distance only when the range
    // is found; here it is not.
    Domain::NodeDetourOptions radial;
    radial.mode = Domain::DETOUR_MODE_RADIAL;
    radial.line_num = 2;
    radial.addCircle(1000, 1000);
    radial.inline_dist = 900;
    obn().detourOptions = {radial};
    r.low_num = 500;
    r.high_num = 600;
    edited = working();
    editor->reapplyDetours(r, edited);
    EXPECT_TRUE(edited == working());
}

TEST_F(OBNEditTest, RadialDetourNumbersComeFromTheMergedNodes)
{
    // Numbering by bin with J as the node number: nodes of a line running
    // north are numbered by their northing.
    MarvolenProject& p = model().project;
    p.obn.node_numbering_mode = 0;
    p.obn.receiver_file_parms[0].node_line_direction = 0.0;
    PreplotOBNNodeVec nodes;
    for (int k = 0; k < 21; ++k) {
        PreplotOBNNode n(5000.0, 100.0 * k);
        n.line_num = 7;
        n.num = n.N;
        nodes.push_back(n);
    }
    Domain::NodeDetourOptions d;
    d.mode = Domain::DETOUR_MODE_RADIAL;
    d.line_num = 7;
    d.addCircle(5000, 1000);
    PreplotOBNNodeVec result;
    PreplotOBNNodeVec detoured;
    // The call works on the list it is given and also fills the range, the node indices and the
    // inline distance in the options.
    ASSERT_TRUE(editor->computeDetour(d, nodes, result, detoured));
    ASSERT_FALSE(detoured.empty());
    EXPECT_EQ(d.firstNodeIndex, 0);
    EXPECT_EQ(d.lastNodeIndex, 20);
    // The limits are read from the finished detour nodes, with the usual 0.1 below the first so
    // that it is included.
    EXPECT_DOUBLE_EQ(d.low_num, detoured.front().num - 0.1);
    EXPECT_DOUBLE_EQ(d.high_num, detoured.back().num);
    EXPECT_NEAR(detoured.back().num, detoured.back().N, 1e-4);
    // The circle's own number is its distance along the line from the first node, 1000 here; less
    // the radius it gives the inline distance below.
    EXPECT_NEAR(d.circles[0].num, 1000.0, 1e-9);
    EXPECT_NEAR(d.inline_dist, 900.0, 1e-9);
    EXPECT_GT(editor->turningCircles[0].radius, 0.0);
}

}  // namespace
