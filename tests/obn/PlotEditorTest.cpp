#include "EditorTestFixture.h"

#include "foundation/SeriesStats.h"
#include "obn/OBNModuleData.h"
#include "obn/PostProcessRange.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotObjectSummary.h"
#include "plotedit/ShotPointIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Domain::PlotEditor;
using Domain::PlotObjectFilter;

namespace {

// Kinds that are not listed stay switched off.
PlotObjectFilter filterOf(std::initializer_list<int> kinds)
{
    PlotObjectFilter f;
    for (int k : kinds)
        f.set(k);
    return f;
}

class EditorTest : public OBNTest::IdentityGridTest {
protected:
    void SetUp() override
    {
        IdentityGridTest::SetUp();
        // The base SetUp may have skipped or failed, and then there is no model to build an editor
        // on.
        if (!IsSkipped() && !HasFatalFailure())
            editor = std::make_unique<PlotEditor>(model());
    }

    // The test grid with both node increments inc.
    void numberBins(double inc)
    {
        // The increments are needed both in the stored definition and in the project. Saving and
        // then loading makes the grid conversion pick up the new numbering.
        Domain::BinGridDefinition def = model().storedBinGridDefinition();
        def.nodeIncrementI = def.nodeIncrementJ = inc;
        model().project.bin_grid.i_inc = model().project.bin_grid.j_inc = inc;
        model().saveBinGridEntities(def);
        model().loadBinGridOperation();
        double I = 0.0;
        double J = 0.0;
        // Proves that the new increment is in force; otherwise the cases for downward numbering
        // would quietly run on the old grid.
        ASSERT_TRUE(model().gridToBinGrid(3.0, 4.0, I, J, -1));
        ASSERT_NEAR(I, 3.0 * inc, 1e-9);
        ASSERT_NEAR(J, 4.0 * inc, 1e-9);
    }

    std::unique_ptr<PlotEditor> editor;
};

// The survey perimeter (0,0) (0,100) (100,100) (100,0) and two exclusion
// perimeters beside it.
class PerimeterEditTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Repeats the check of the parent class, since returning from its SetUp does not end this
        // one.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Nodes 0 to 3 run up the west side, along the north and down the east; the edge from 3
        // back to 0 closes the square along the south.
        model().surveyPolygon = OBNTest::square(0, 0, 100);
        model().exclusionPolygons = {OBNTest::square(200, 0, 10), OBNTest::square(300, 0, 10),
                                     OBNTest::square(400, 0, 10)};
    }

    const PlotObjectFilter both = filterOf({Domain::PLOT_SURVEY_PERIMETER, Domain::PLOT_EXCLUSION_PERIMETERS});
};

TEST_F(EditorTest, TheBinGridOfTheTestsMapsEastingNorthingOntoIJ)
{
    // The second pair has the size of real map coordinates, where rounding in the conversion would
    // show up first.
    for (const auto& [E, N] : std::vector<std::pair<double, double>>{{10.3, 20.8}, {512345.25, 6012345.5}}) {
        double I = 0.0;
        double J = 0.0;
        ASSERT_TRUE(model().gridToBinGrid(E, N, I, J, -1));
        EXPECT_NEAR(I, E, 1e-6);
        EXPECT_NEAR(J, N, 1e-6);
    }
}

TEST_F(EditorTest, MoveObjectParmsByKind)
{
    // What v1 and v2 mean depends on the kind: range 100 at bearing 90 goes due east, from 1000 to
    // 1100. Kind 9 does not exist and must leave the point alone.
    struct Case {
        int kind;
        double v1, v2, E, N;
    };
    const Case cases[] = {
        {Domain::MOVE_RANGE_BEARING, 100.0, 90.0, 1100.0, 2000.0},
        {Domain::MOVE_DELTA_EN, 5.0, -7.0, 1005.0, 1993.0},
        {Domain::MOVE_DELTA_IJ, 2.5, 3.5, 1002.5, 2003.5},
        {Domain::MOVE_ABSOLUTE_EN, 7.0, 8.0, 7.0, 8.0},
        {Domain::MOVE_ABSOLUTE_IJ, 12.0, 13.0, 12.0, 13.0},
        {9, 12.0, 13.0, 1000.0, 2000.0},
    };
    for (const Case& c : cases) {
        Domain::MoveObjectParms parms{c.kind, c.v1, c.v2};
        // All cases start from (1000, 2000), so the absolute kinds can be told from the relative
        // ones.
        double E = 1000.0;
        double N = 2000.0;
        parms.apply(model(), E, N);
        EXPECT_NEAR(E, c.E, 1e-6) << c.kind;
        EXPECT_NEAR(N, c.N, 1e-6) << c.kind;
    }
    // Without a bin grid the bin kinds leave the point alone.
    Domain::CommonModuleData bare("");
    for (int kind : {Domain::MOVE_DELTA_IJ, Domain::MOVE_ABSOLUTE_IJ}) {
        double E = 1.0;
        double N = 2.0;
        Domain::MoveObjectParms{kind, 5.0, 5.0}.apply(bare, E, N);
        // Compared exactly, as the point must not be touched at all.
        EXPECT_EQ(E, 1.0);
        EXPECT_EQ(N, 2.0);
    }
}

TEST(PlotEditRecordsTest, DetourOptionsOperations)
{
    Domain::NodeDetourOptions d;
    EXPECT_FALSE(d.isDefined());
    d.mode = Domain::DETOUR_MODE_RADIAL;
    // The radial mode needs at least one circle.
    EXPECT_FALSE(d.isDefined());
    d.mode = Domain::DETOUR_MODE_INLINE;
    // The inline mode needs a low number below the high one as well as a moveout centre; with both
    // at 10.9 the range is empty.
    d.low_num = 10.9;
    d.high_num = 10.9;
    d.moveout_centre_E = 1.0;
    d.moveout_centre_N = 2.0;
    EXPECT_FALSE(d.isDefined());  // equal numbers
    d.high_num = 15.0;
    EXPECT_TRUE(d.isDefined());
    // A mode that is neither inline nor radial is undefined, whatever the other fields hold.
    d.mode = 2;
    EXPECT_FALSE(d.isDefined());

    Domain::NodeDetourOptions r;
    r.mode = Domain::DETOUR_MODE_RADIAL;
    EXPECT_EQ(r.addCircle(100.0, 200.0), 0);
    // The centre is off by 0.05 on both axes, about 0.07 in all, so the existing circle's number
    // comes back. The next one is 0.1 away and counts as new.
    EXPECT_EQ(r.addCircle(100.05, 199.95), 0);  // within 0.1
    EXPECT_EQ(r.addCircle(100.1, 200.0), 1);
    ASSERT_EQ(r.circles.size(), 2u);
    r.circles[0].order_num = 7;
    EXPECT_EQ(r.addCircle(500.0, 500.0), 2);  // the count, whatever the numbers
    EXPECT_TRUE(r.isDefined());
    r.setTurnRadius(150.0);
    for (const circle_struct& c : r.circles)
        EXPECT_EQ(c.radius, 150.0);
    // Circles are addressed by their number, and an unknown one such as 99 below changes nothing.
    r.moveCircle(2, 600.0, 610.0);
    EXPECT_EQ(r.circles[2].centre.x, 600.0);
    r.moveCircle(99, 0.0, 0.0);  // no such number
    EXPECT_EQ(r.circles[2].centre.y, 610.0);

    r.setTurnRadius(100.0);
    // The inline distance is the circle's number less its radius, 350 - 100 = 250.
    r.circles[0].num = 350.0;  // inline distance
    r.computeInlineDistance();
    EXPECT_EQ(r.inline_dist, 250.0);

    Domain::NodeDetourOptions copy = r;
    // The id and the node indices do not take part in the comparison, and line numbers may differ
    // by a tiny amount. The radius of a circle does count, as the change below shows.
    copy.id = 5;
    copy.firstNodeIndex = 9;
    copy.line_num += 0.000001;
    EXPECT_TRUE(copy.equals(r));
    copy.circles[1].radius = 1.0;
    EXPECT_FALSE(copy.equals(r));

    r.reset();
    EXPECT_TRUE(r.circles.empty());
    EXPECT_EQ(r.low_num, NULL_VALUE);
    EXPECT_EQ(r.turn_radius, 100.0);
    // A reset clears the circles and the numbers and restores the default radius, but the mode
    // stays as it was chosen.
    EXPECT_EQ(r.mode, Domain::DETOUR_MODE_RADIAL);
}

TEST(PlotEditRecordsTest, RangesLocateAndDescribe)
{
    PreplotOBNNodeVec nodes;
    // Both lines use the numbers 1 to 5, so a range can be located correctly only if the line
    // number is compared too.
    for (double line : {1.0, 2.0})
        for (int k = 1; k <= 5; ++k) {
            PreplotOBNNode n(k, line);
            n.line_num = line;
            n.num = k;
            nodes.push_back(n);
        }
    Domain::PostProcessRange r;
    r.line_num = 2.0;
    r.low_num = 1.9;
    r.high_num = 4.0;
    r.locate(nodes);
    EXPECT_FALSE(r.valid) << "not valid: not located";
    // Nothing was looked up, so the index still has its initial value of 0 and must not be read as
    // a hit.
    EXPECT_EQ(r.firstIndex, 0);
    r.valid = true;
    r.locate(nodes);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.firstIndex, 6);
    EXPECT_EQ(r.lastIndex, 8);
    // The first node above low_num is taken even above high_num.
    r.low_num = 4.5;
    r.locate(nodes);
    // Number 5 is the first above 4.5. It lies beyond the high number of 4, yet it is taken as
    // both ends, so a located range is never empty.
    EXPECT_EQ(r.firstIndex, 9);
    EXPECT_EQ(r.lastIndex, 9);
    r.line_num = 3.0;
    r.locate(nodes);
    // A line without nodes turns the range invalid and sets both indices to -1.
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.firstIndex, -1);
    EXPECT_EQ(r.lastIndex, -1);

    r.line_num = 1010;
    r.low_num = 4.9;
    r.high_num = 7;
    EXPECT_EQ(Domain::describePostProcessRange(r, 0), "range 0: \n  line_num=1010\n  low_num=4.9\n  high_num=7");
    // A negative index leaves the counter out of the text.
    EXPECT_EQ(Domain::describePostProcessRange(r, -1), "range: \n  line_num=1010\n  low_num=4.9\n  high_num=7");
    Domain::NodeDetourOptions d;
    d.line_num = 5;
    d.low_num = 11.9;
    d.high_num = 15;
    EXPECT_EQ(Domain::describeNodeDetour(d, -1), "node detour (inline): \n  line_num=5\n  low_num=11.9\n  high_num=15");
    d.mode = Domain::DETOUR_MODE_RADIAL;
    EXPECT_EQ(Domain::describeNodeDetour(d, 2), "node detour 2 (radial): \n  line_num=5\n  low_num=11.9\n  high_num=15");
    // The result is marked valid but not yet located, so its indices mean nothing until locate is
    // called with a node list.
    const Domain::PostProcessRange fromDetour = Domain::PostProcessRange::fromDetour(d);
    EXPECT_TRUE(fromDetour.valid);
    EXPECT_EQ(fromDetour.low_num, 11.9);
    EXPECT_EQ(fromDetour.firstIndex, 0);
}

TEST_F(PerimeterEditTest, NodeHitsTakeTheNearestNodeWithoutTolerance)
{
    // Flags 0 and 4 name the same slot: the survey perimeter wins.
    ASSERT_TRUE(editor->nodeHitTest(-5000, -3000, filterOf({0, 4})));
    EXPECT_EQ(editor->currentNodeHit().polygonKind, Domain::HIT_SURVEY_PERIMETER);
    EXPECT_EQ(editor->currentNodeHit().node, 0);
    // Node 0 shows the last node as its previous one.
    EXPECT_EQ(editor->currentNodeHit().previous, 3);
    EXPECT_EQ(editor->currentNodeHit().next, 1);
    // With flag 4 alone the same polygon is reported as the source perimeter.
    ASSERT_TRUE(editor->nodeHitTest(-5000, -3000, filterOf({4})));
    EXPECT_EQ(editor->currentNodeHit().polygonKind, Domain::HIT_SOURCE_PERIMETER);

    // Equal distances: the survey perimeter's node (100, 0) before the first
    // exclusion's (200, 0).
    ASSERT_TRUE(editor->nodeHitTest(150, 0, both));
    EXPECT_EQ(editor->currentNodeHit().polygonKind, Domain::HIT_SURVEY_PERIMETER);
    EXPECT_EQ(editor->currentNodeHit().node, 3);
    // The nearest corner is (310, 10), node 2 of the second exclusion perimeter; polygon indices
    // count from 0.
    ASSERT_TRUE(editor->nodeHitTest(309, 11, both));
    EXPECT_EQ(editor->currentNodeHit().polygonKind, Domain::HIT_EXCLUSION_PERIMETER);
    EXPECT_EQ(editor->currentNodeHit().polygonIndex, 1);
    EXPECT_EQ(editor->currentNodeHit().node, 2);
    EXPECT_DOUBLE_EQ(editor->currentNodeHit().position.x, 310.0);

    EXPECT_FALSE(editor->nodeHitTest(50, 50, PlotObjectFilter()));
    // A miss clears the earlier hit, so no later edit can act on an outdated node.
    EXPECT_EQ(editor->currentNodeHit().node, -1);
}

TEST_F(PerimeterEditTest, EdgeHitsNeedAFootInsideTheEdge)
{
    // The foot of the perpendicular is (0, 50), in the middle of the edge from node 0 to node 1.
    ASSERT_TRUE(editor->edgeHitTest(-10, 50, both));
    EXPECT_EQ(editor->currentNodeHit().node, 0);
    EXPECT_EQ(editor->currentNodeHit().edgeEnd, 1);
    // An edge hit has no previous node; it is described by its start node and its edge end.
    EXPECT_EQ(editor->currentNodeHit().previous, -1);
    ASSERT_TRUE(editor->edgeHitTest(50, -10, both));
    EXPECT_EQ(editor->currentNodeHit().node, 3);  // the closing edge
    // The closing edge starts at the last node and ends at node 0, so the end index can be smaller
    // than the start index.
    EXPECT_EQ(editor->currentNodeHit().edgeEnd, 0);
    // In the wedge outside a convex corner neither edge at it is a
    // candidate.
    EXPECT_FALSE(editor->edgeHitTest(-10, -10, filterOf({0})));
    EXPECT_FALSE(editor->edgeHitTest(-5, 0, filterOf({0})));  // foot exactly on a node
}

TEST_F(PerimeterEditTest, NodeEditsAndTheirUndo)
{
    const PreplotPolygon before = model().surveyPolygon;
    // Move node 2, undo.
    editor->setEditMode(Domain::EDIT_MOVE);
    // (101, 99) finds the corner (100, 100). The commit then puts the node at the given position
    // itself, without keeping the offset of the click.
    ASSERT_TRUE(editor->mouseDown(101, 99, both));
    editor->commitNodeEdit(120, 130);
    // A commit ends the mode, which is why it is chosen again before every further edit here.
    EXPECT_EQ(editor->editMode(), Domain::EDIT_NONE);
    EXPECT_EQ(model().surveyPolygon.nodes[2].x, 120.0);
    EXPECT_TRUE(editor->hasLastEdit());
    editor->undoNodeEdit();
    EXPECT_TRUE(model().surveyPolygon.nodes == before.nodes);
    // One level of undo is kept, and using it up must not restore anything twice.
    editor->undoNodeEdit();  // a second undo does nothing
    EXPECT_TRUE(model().surveyPolygon.nodes == before.nodes);

    // Add on the closing edge appends; undo removes it.
    editor->setEditMode(Domain::EDIT_ADD);
    // The nearest edge is the one from node 3 back to node 0. The new node belongs after node 3,
    // which is the end of the list.
    ASSERT_TRUE(editor->mouseDown(50, -1, both));
    editor->commitNodeEdit(50, -20);
    ASSERT_EQ(model().surveyPolygon.numNodes(), 5);
    EXPECT_EQ(model().surveyPolygon.nodes[4].y, -20.0);
    editor->undoNodeEdit();
    EXPECT_TRUE(model().surveyPolygon.nodes == before.nodes);

    // Delete on exclusion perimeter 2; the mode chosen again does not lose
    // the snapshot.
    editor->setEditMode(Domain::EDIT_DELETE);
    ASSERT_TRUE(editor->mouseDown(411, 11, both));
    editor->commitNodeEdit(411, 11);
    // Four nodes become three, the smallest number a perimeter may keep.
    EXPECT_EQ(model().exclusionPolygons[2].numNodes(), 3);
    editor->setEditMode(Domain::EDIT_MOVE);
    editor->undoNodeEdit();
    EXPECT_TRUE(model().exclusionPolygons[2].nodes == OBNTest::square(400, 0, 10).nodes);

    // A delete that would leave two nodes is refused and keeps the undo of
    // the edit before it.
    editor->setEditMode(Domain::EDIT_DELETE);
    ASSERT_TRUE(editor->mouseDown(411, 11, both));
    editor->commitNodeEdit(0, 0);
    ASSERT_EQ(model().exclusionPolygons[2].numNodes(), 3);
    editor->setEditMode(Domain::EDIT_MOVE);
    ASSERT_TRUE(editor->mouseDown(1, 1, both));
    // This move of the survey perimeter is the edit that the undo further down must still find.
    editor->commitNodeEdit(-15, -5);
    editor->setEditMode(Domain::EDIT_DELETE);
    ASSERT_TRUE(editor->mouseDown(411, 11, both));
    editor->commitNodeEdit(0, 0);
    EXPECT_EQ(model().exclusionPolygons[2].numNodes(), 3);
    // A refused delete ends the mode just as a successful one does.
    EXPECT_EQ(editor->editMode(), Domain::EDIT_NONE);
    editor->undoNodeEdit();
    // The undo takes back the move, which shows that the refused delete stored no snapshot over
    // it.
    EXPECT_TRUE(model().surveyPolygon.nodes == before.nodes);

    // Moving by parameters needs move mode and a hit.
    editor->setEditMode(Domain::EDIT_MOVE);
    // A hit test is enough to choose the node; no mouse press is needed for a move by parameters.
    ASSERT_TRUE(editor->nodeHitTest(0, 0, both));
    editor->moveNodeBy({Domain::MOVE_DELTA_IJ, 3.0, 4.0});
    EXPECT_NEAR(model().surveyPolygon.nodes[0].x, 3.0, 1e-6);
    EXPECT_NEAR(model().surveyPolygon.nodes[0].y, 4.0, 1e-6);
    editor->undoNodeEdit();
    EXPECT_EQ(model().surveyPolygon.nodes[0].x, 0.0);
    // The undo has left no mode active, so the call must not move the node.
    editor->moveNodeBy({Domain::MOVE_DELTA_EN, 3.0, 4.0});  // mode is none now
    EXPECT_EQ(model().surveyPolygon.nodes[0].x, 0.0);
}

TEST(SegmentDirectionNodesTest, DeletingANodeRenumbersTheRun)
{
    // The lists are runs of node indices on a polygon with indices 0 to 9, and a run may wrap from
    // 9 to 0. The deleted index drops out and higher ones go down by one. For {8, 9, 0, 1} without
    // 0 this gives 7, 8 and, from the old 1, 0.
    struct Case {
        std::vector<std::int32_t> list;
        int deleted;
        std::vector<std::int32_t> expected;
    };
    const Case cases[] = {
        {{3, 4, 5, 6}, 5, {3, 4, 5}},
        {{6, 5, 4, 3}, 5, {5, 4, 3}},
        {{8, 9, 0, 1}, 0, {7, 8, 0}},
        {{3, 4, 5}, 1, {2, 3, 4}},
        {{3, 4, 5}, 7, {3, 4, 5}},
        {{9, 0, 1}, 9, {0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> list = c.list;
        // The list is changed in place, so each case works on a copy.
        Domain::renumberSegmentNodesAfterDelete(list, c.deleted, 10);
        EXPECT_EQ(list, c.expected) << c.deleted;
    }
}

TEST_F(PerimeterEditTest, DeletingInASegmentedSurveyRenumbersItsSegmentNodes)
{
    // Type 3 makes the survey segmented, and the segment direction nodes then have to follow the
    // perimeter's indices.
    model().project.general.survey_type = 3;
    ASSERT_TRUE(model().project.is3DSegmented());
    model().surveyPolygon.clear();
    // Ten nodes evenly spaced on a circle of radius 100, starting at north and going clockwise.
    for (int k = 0; k < 10; ++k)
        model().surveyPolygon.addNode(100.0 * std::sin(k * PI / 5), 100.0 * std::cos(k * PI / 5));
    model().project.geometry.segment_direction_nodes = {3, 4, 5, 6};
    editor->setEditMode(Domain::EDIT_DELETE);
    // The click is exactly on node 5, so the hit cannot fall on a neighbour.
    ASSERT_TRUE(editor->mouseDown(model().surveyPolygon.nodes[5].x, model().surveyPolygon.nodes[5].y, both));
    editor->commitNodeEdit(0, 0);
    // Node 5 drops out and the old node 6 becomes 5, as in the first case of the renumbering
    // table.
    EXPECT_EQ(model().project.geometry.segment_direction_nodes, (std::vector<std::int32_t>{3, 4, 5}));
}

// A model without a bin grid leaves the point where it is.
void expectNoSnapWithoutABinGrid(void (PlotEditor::*snap)(double&, double&))
{
    // Both snap methods have the same signature, so one helper serves them through a member
    // pointer.
    Domain::CommonModuleData bare("");
    PlotEditor bareEditor(bare);
    double E = 10.3;
    double N = 20.8;
    (bareEditor.*snap)(E, N);
    // The comparison is exact: without a grid not even a rounding difference is allowed.
    EXPECT_EQ(E, 10.3);
    EXPECT_EQ(N, 20.8);
}

TEST_F(EditorTest, SnapToTheHalfBinLattice)
{
    // The lattice has points at every half bin: 10.3 is 0.2 from 10.5 and 0.3 from 10.0, so it
    // goes up, and -3.3 goes to -3.5 for the same reason.
    const struct {
        double E, N, snappedE, snappedN;
    } cases[] = {
        {10.3, 20.8, 10.5, 21.0},
        {10.2, 20.7, 10.0, 20.5},
        {10.25, 20.75, 10.0, 20.5},  // halfway goes down
        {-3.3, -0.2, -3.5, 0.0},
    };
    // Bins numbered downwards (I = -E, J = -N) keep the same lattice.
    for (const double inc : {1.0, -1.0}) {
        // With an increment of -1 a position of 10.3 has the bin number -10.3, which snaps to
        // -10.5 and so returns to 10.5 on the map.
        numberBins(inc);
        for (const auto& c : cases) {
            if (inc < 0.0 && c.E == 10.25)
                continue;  // halfway goes down in numbers, the other way on the map
            double E = c.E;
            double N = c.N;
            editor->snapToBin(E, N);
            EXPECT_NEAR(E, c.snappedE, 1e-6) << inc << " " << c.E;
            EXPECT_NEAR(N, c.snappedN, 1e-6) << inc << " " << c.N;
        }
    }
    expectNoSnapWithoutABinGrid(&PlotEditor::snapToBin);
}

// A single vertex snaps to the lattice "AG" puts perimeters on: whole bins
// when polygon alignment and origin location agree, half a bin off when
// they do not; i_0 moves it.
TEST_F(EditorTest, AVertexSnapsToTheLatticeOfItsPolygonAlignment)
{
    const struct {
        int alignment, originLocation;
        double i0, E, N, snappedE, snappedN;
    } cases[] = {
        {0, 0, 0.0, 10.3, 20.8, 10.0, 21.0},
        {0, 0, 0.0, 10.6, 20.4, 11.0, 20.0},
        {1, 0, 0.0, 10.3, 20.8, 10.5, 20.5},
        {0, 1, 0.0, 10.9, 21.9, 10.5, 21.5},
        {1, 1, 0.0, 10.3, 20.8, 10.0, 21.0},
        {0, 0, 0.25, 10.3, 20.8, 10.25, 21.0},
    };
    for (const double inc : {1.0, -1.0}) {
        numberBins(inc);
        for (const auto& c : cases) {
            if (inc < 0.0 && c.i0 != 0.0)
                continue;  // the origin's number moves the downward lattice the other way
            // All three settings are written for each row, so nothing carries over from the row
            // before.
            model().project.bin_grid.polygon_alignment = c.alignment;
            model().project.bin_grid.origin_location = c.originLocation;
            model().project.bin_grid.i_0 = c.i0;
            double E = c.E;
            double N = c.N;
            editor->snapVertexToBin(E, N);
            EXPECT_NEAR(E, c.snappedE, 1e-6) << inc << " " << c.alignment << c.originLocation << " " << c.E;
            EXPECT_NEAR(N, c.snappedN, 1e-6) << inc << " " << c.alignment << c.originLocation << " " << c.N;
        }
    }
    expectNoSnapWithoutABinGrid(&PlotEditor::snapVertexToBin);
}

TEST_F(EditorTest, PolygonsSnapToTheBinLatticeWithUndo)
{
    PreplotPolygon p;
    p.addNode(5.3, 10.2);
    p.addNode(5.9, 30.4);  // within 1 of the first's snapped I: stays on it
    p.addNode(20.6, 30.7);
    model().surveyPolygon = p;
    // The empty second polygon checks that a perimeter without nodes is passed over.
    model().exclusionPolygons = {OBNTest::square(100.4, 100.6, 10), PreplotPolygon()};
    const PreplotPolygonVec exclusionsBefore = model().exclusionPolygons;
    editor->adjustPolygonsToGrid();
    const PolyNodeVec& n = model().surveyPolygon.nodes;
    ASSERT_EQ(n.size(), 3u);
    EXPECT_NEAR(n[0].x, 5.0, 1e-6);
    EXPECT_NEAR(n[0].y, 10.0, 1e-6);
    // Rounded by itself 5.9 would become 6. Taking the neighbour's 5 keeps an edge that is nearly
    // along the grid exactly along it.
    EXPECT_NEAR(n[1].x, 5.0, 1e-6);
    EXPECT_NEAR(n[1].y, 30.0, 1e-6);
    EXPECT_NEAR(n[2].x, 21.0, 1e-6);
    EXPECT_NEAR(n[2].y, 30.0, 1e-6);  // 30.7 is within 1 of 30
    // The exclusion perimeters are adjusted in the same call, to the same lattice: 100.4 goes to
    // 100 and 100.6 to 101.
    EXPECT_NEAR(model().exclusionPolygons[0].nodes[0].x, 100.0, 1e-6);
    EXPECT_NEAR(model().exclusionPolygons[0].nodes[0].y, 101.0, 1e-6);
    EXPECT_TRUE(model().exclusionPolygons[1].nodes.empty());
    ASSERT_TRUE(editor->hasLastEdit());
    // The adjustment is one edit, so a single undo brings back the survey perimeter and the
    // exclusion perimeters together.
    editor->undoNodeEdit();
    EXPECT_TRUE(model().surveyPolygon.nodes == p.nodes);
    ASSERT_EQ(model().exclusionPolygons.size(), 2u);
    EXPECT_TRUE(model().exclusionPolygons[0].nodes == exclusionsBefore[0].nodes);

    // The lattice shift puts the nodes on half values; i_0 moves them.
    model().project.bin_grid.origin_location = 1;
    model().project.bin_grid.i_0 = 1.0;
    PreplotPolygon q;
    q.addNode(5.3, 10.2);
    editor->snapPolygonToGrid(q);
    // The origin location alone is set, which shifts the lattice by half a bin: 5.3 is nearest to
    // 5.5, and 10.2 is nearer to 10.5 than to 9.5.
    EXPECT_NEAR(q.nodes[0].x, 5.5, 1e-6);
    EXPECT_NEAR(q.nodes[0].y, 10.5, 1e-6);
    model().project.bin_grid.polygon_alignment = 1;  // both set: no shift
    // The node now lies on the shifted lattice, so it is put back to its starting position before
    // the second snap.
    q.nodes[0] = poly_node_struct(5.3, 10.2);
    editor->snapPolygonToGrid(q);
    EXPECT_NEAR(q.nodes[0].x, 5.0, 1e-6);
    EXPECT_NEAR(q.nodes[0].y, 10.0, 1e-6);
}

TEST(PlotObjectSummaryTest, TextsAndCsvLines)
{
    ShotPointParms sp;
    // The number of decimals for line and point numbers; coordinates have three decimals
    // regardless.
    sp.ndp = 0;
    sp.instrument_code_src = 'A';
    sp.instrument_code_rcvr = 'R';
    Domain::PlotObjectSummary s;

    // The node index 3 and the polygon index 1 are shown counted from 1, as vertex 4 of perimeter
    // 2.
    s.setPolygonVertex(POLYGON_TYPE_EXCLUSION, 1.5, 2.25, 3, 1);
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 1, sp),
              std::make_pair(std::string("Exclusion Perimeter 2, vertex 4"), std::string("E: 1.500, N: 2.250")));
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 1, sp),
              std::make_pair(std::string("Perimeter,vertex,E,N"), std::string("Exclusion Perimeter 2,4,1.500,2.250")));

    s.setShotPoint(500000.1234, 6000000.5, 1001, 1234, 1);
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 1, sp).first, "Line 1001, SP 1234, Code A1");
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 1, sp),
              std::make_pair(std::string("Line Number,SP,Code,E,N"),
                             std::string("1001,1234,A1,500000.123,6000000.500")));
    sp.apply_seismic_datum_code = true;
    sp.seismic_datum_code = 3;
    // With 2 as the second argument the source number is added, and the datum appears because its
    // switch is on. The CSV heading gains the same columns in the same order, so headings and
    // values stay in step.
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 2, sp).first, "Line 1001, SP 1234, Src 1, Code A1, Seismic Datum 3");
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 2, sp),
              std::make_pair(std::string("Line Number,SP,Src,Code,Seismic Datum,E,N"),
                             std::string("1001,1234,1,A1,3,500000.123,6000000.500")));
    sp.apply_seismic_datum_code = false;

    sp.ndp = 1;
    s.setLinePoint(1, 2, 1001, 1100);
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 1, sp).first, "Line 1001.0, SP 1100.0");
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 1, sp).second, "1001.0,1100.0,1.000,2.000");
    sp.ndp = 0;

    // The last argument marks the end of a cable and appends (EOC) to the node number, in the CSV
    // field as well.
    s.setNode(1, 2, 5, 17, true);
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 1, sp).first, "Line 5, Node 17 (EOC), Code R");
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 1, sp),
              std::make_pair(std::string("Line Number,Node Number,Code,E,N"), std::string("5,17 (EOC),R,1.000,2.000")));

    s.setGraphics(1, 2, "coast");
    EXPECT_EQ(Domain::PlotObjectSummary::text(s, 1, sp).first, "Graphics: coast");
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(s, 1, sp).first, "Graphics,E,N");

    // A summary that was never set still gives a position, but its name, heading and first field
    // are empty.
    Domain::PlotObjectSummary none;
    EXPECT_EQ(Domain::PlotObjectSummary::text(none, 1, sp),
              std::make_pair(std::string(), std::string("E: 0.000, N: 0.000")));
    EXPECT_EQ(Domain::PlotObjectSummary::csvText(none, 1, sp), std::make_pair(std::string(",E,N"), std::string(",0.000,0.000")));

    // The polygon index is 3 throughout, shown as 4 for the kinds that can occur several times and
    // left out for the others. For the two exclusion kinds the target decides between source and
    // receiver. The infill type has no display name.
    const struct {
        int type, target;
        const char* name;
    } names[] = {
        {POLYGON_TYPE_FULL_FOLD, -1, "FF Perimeter, vertex 1"},
        {POLYGON_TYPE_FULL_FOLD_EXCLUSION, -1, "FF Exclusion Perimeter 4, vertex 1"},
        {POLYGON_TYPE_SURVEY, -1, "Survey Perimeter, vertex 1"},
        {POLYGON_TYPE_SOURCE, -1, "Source Perimeter, vertex 1"},
        {POLYGON_TYPE_RECEIVER, -1, "Receiver Perimeter 4, vertex 1"},
        {POLYGON_TYPE_MANUAL_EXCLUSION, 1, "Source Exclusion Perimeter (manual) 4, vertex 1"},
        {POLYGON_TYPE_MANUAL_EXCLUSION, 2, "Receiver Exclusion Perimeter (manual) 4, vertex 1"},
        {POLYGON_TYPE_EXCLUSION_SET, 1, "Source Exclusion Perimeter 4, vertex 1"},
        {POLYGON_TYPE_EXCLUSION_SET, 2, "Receiver Exclusion Perimeter 4, vertex 1"},
        {POLYGON_TYPE_HIRES_SOURCE, -1, "Source Perimeter (hires), vertex 1"},
        {POLYGON_TYPE_INFILL, -1, ""},
    };
    for (const auto& c : names) {
        // Cleared first so that a target or name from the row before cannot leak into this one.
        s.clear();
        s.setPolygonVertexWithTarget(c.type, c.target, 0, 0, 0, 3);
        EXPECT_EQ(Domain::polygonDisplayName(s, ", vertex "), c.name);
    }
}

TEST_F(PerimeterEditTest, ObjectSummaryFindsTheNearestObjectOfTheSwitchedOnKinds)
{
    Domain::PlotObjectSummary summary;
    Utils::SeriesStats minimum;
    PlotEditor::objectSummaryAt(model(), 50, 50, PlotObjectFilter(), minimum, summary);
    // With nothing switched on the summary must stay unset.
    EXPECT_FALSE(summary.valid);

    // A shot point lying on a waypoint is reported as the shot point.
    PreplotLine line;
    line.num = 1001;
    PreplotLineSegment seg;
    // The segment gives line points at E 40 and 60 with the numbers 1001 and 1003. The one shot
    // point stands on the second of them, and the first has none.
    seg.E1 = 40;
    seg.N1 = 50;
    seg.E2 = 60;
    seg.N2 = 50;
    seg.fsp = 1001;
    seg.lsp = 1003;
    line.segments = {seg};
    PreplotPoint point;
    point.E = 60;
    point.N = 50;
    point.num = 1003;
    point.src_id = 2;
    line.points = {point};
    model().sailLines = {line};
    PlotObjectFilter all;
    for (int k = 0; k < Domain::PLOT_OBJECT_KIND_COUNT; ++k)
        all.set(k);
    PlotEditor::objectSummaryAt(model(), 61, 50, all, minimum, summary);
    EXPECT_EQ(summary.kind, Domain::SUMMARY_SHOT_POINT);
    EXPECT_EQ(summary.pointNum, 1003.0);
    EXPECT_EQ(summary.sourceNum, 2);
    // Nothing nearer than the running minimum: the summary stays.
    PlotEditor::objectSummaryAt(model(), -3000, 5000, all, minimum, summary);
    // The minimum still holds the distance 1 from the query before, and nothing lies that close to
    // the new position.
    EXPECT_EQ(summary.kind, Domain::SUMMARY_SHOT_POINT);
    minimum.reset();
    PlotEditor::objectSummaryAt(model(), 41, 50, all, minimum, summary);
    // At the start of the segment there is no shot point, so the waypoint itself is reported.
    EXPECT_EQ(summary.kind, Domain::SUMMARY_LINE_POINT);
    EXPECT_EQ(summary.pointNum, 1001.0);

    // Manual exclusion perimeters count both targets in their index.
    Domain::OBNModuleData& obn = *model().obnData;
    PreplotPolygon receiverSide = OBNTest::square(1000, 0, 10);
    receiverSide.target = POLYGON_TARGET_RECEIVER;
    PreplotPolygon sourceSide = OBNTest::square(2000, 0, 10);
    sourceSide.target = POLYGON_TARGET_SOURCE;
    // The one source perimeter comes last, at index 3. Its text must therefore say 4, although it
    // is the first of its target.
    obn.exclusionPerimeters = {receiverSide, receiverSide, receiverSide, sourceSide};
    minimum.reset();
    PlotEditor::objectSummaryAt(model(), 2011, 11, all, minimum, summary);
    EXPECT_EQ(Domain::PlotObjectSummary::text(summary, 1, model().project.shot_points).first,
              "Source Exclusion Perimeter (manual) 4, vertex 3");
    minimum.reset();
    PlotEditor::objectSummaryAt(model(), 2011, 11, filterOf({Domain::PLOT_MANUAL_RECEIVER_EXCLUSIONS}), minimum,
                                summary);
    // All three receiver perimeters are equally far away, and the first of them is kept.
    EXPECT_EQ(summary.polygonIndex, 0);
    EXPECT_EQ(summary.target, POLYGON_TARGET_RECEIVER);
}

TEST_F(PerimeterEditTest, ObjectSummaryThroughTheShotPointIndexAnswersAsTheScan)
{
    // Two lines crossing the perimeter (0..100 square) with a point on its
    // corner (100, 100) and two points in one place on different lines.
    PreplotLine a;
    a.num = 1001;
    PreplotLine b;
    b.num = 1002;
    // Line a runs east along N 100 and line b north along E 50, both from -50 to 150 in steps of
    // 25. The point k = 6 of line a is the corner (100, 100). Line a with k = 4 and line b with k
    // = 6 meet at (50, 100).
    for (int k = 0; k <= 8; ++k) {
        PreplotPoint p;
        p.num = 1000 + k;
        p.E = 25.0 * k - 50.0;
        p.N = 100.0;
        a.points.push_back(p);
        p.E = 50.0;
        p.N = 25.0 * k - 50.0;
        // Set after line a has taken its copy, so the source number differs between the two points
        // that share a place.
        p.src_id = 2;
        b.points.push_back(p);
    }
    model().sailLines = {a, b};
    Domain::ShotPointIndex index;
    // Built from the model's own lines once they are in place, because its answers must agree with
    // a scan over those same lines.
    index.build(model().sailLines);
    PlotObjectFilter all;
    for (int k = 0; k < Domain::PLOT_OBJECT_KIND_COUNT; ++k)
        all.set(k);
    PlotObjectFilter pointsOnly = filterOf({Domain::PLOT_SHOT_POINTS});
    struct Case {
        double E, N;
        const PlotObjectFilter* filter;
    };
    const Case cases[] = {
        {100.0, 100.0, &all},        // the corner vertex and a shot point in one place: the vertex, offered first
        {50.0, 100.0, &all},         // both lines' points there: the first line's
        {50.0, 100.0, &pointsOnly},
        {-49.0, 101.0, &pointsOnly},
        {51.0, 40.0, &all},
        {5000.0, -5000.0, &all},     // far away: still the nearest
        {2.0, 3.0, &all},            // the perimeter corner is nearer than any point
    };
    for (const Case& c : cases) {
        Domain::PlotObjectSummary scanned;
        Domain::PlotObjectSummary indexed;
        // Each query has its own minimum; with a shared one the second query would find nothing
        // nearer and leave its summary unset.
        Utils::SeriesStats scanMinimum;
        Utils::SeriesStats indexMinimum;
        PlotEditor::objectSummaryAt(model(), c.E, c.N, *c.filter, scanMinimum, scanned);
        PlotEditor::objectSummaryAt(model(), c.E, c.N, *c.filter, indexMinimum, indexed, &index);
        // Two unset summaries would also be equal, so a real find is required before the
        // comparison.
        ASSERT_TRUE(scanned.valid) << c.E << " " << c.N;
        EXPECT_EQ(indexed.kind, scanned.kind) << c.E << " " << c.N;
        EXPECT_EQ(indexed.position.x, scanned.position.x) << c.E << " " << c.N;
        EXPECT_EQ(indexed.position.y, scanned.position.y) << c.E << " " << c.N;
        EXPECT_EQ(indexed.lineNum, scanned.lineNum) << c.E << " " << c.N;
        EXPECT_EQ(indexed.pointNum, scanned.pointNum) << c.E << " " << c.N;
        EXPECT_EQ(indexed.sourceNum, scanned.sourceNum) << c.E << " " << c.N;
        // The minimum has to agree as well, since callers carry it on into further queries.
        EXPECT_EQ(indexMinimum.minimum(), scanMinimum.minimum()) << c.E << " " << c.N;
    }
    Domain::PlotObjectSummary corner;
    Utils::SeriesStats minimum;
    PlotEditor::objectSummaryAt(model(), 100.0, 100.0, all, minimum, corner, &index);
    // The scan and the index could agree on a wrong answer, so the two ties are also checked
    // against fixed results: the vertex is offered before the shot point and stays.
    EXPECT_EQ(corner.kind, Domain::SUMMARY_POLYGON_VERTEX);
    Domain::PlotObjectSummary shared;
    minimum.reset();
    PlotEditor::objectSummaryAt(model(), 50.0, 100.0, pointsOnly, minimum, shared, &index);
    // Both points at (50, 100) are equally near, and the one on the first line is reported.
    EXPECT_EQ(shared.lineNum, 1001.0);
}

}  // namespace
