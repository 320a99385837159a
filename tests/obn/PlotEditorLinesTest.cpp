/*
 * Drives PlotEditor through its edits of sail lines and checks the lines left in the model. A
 * normal edit sets the mode, moves the mouse so that the editor finds the line under it, and then
 * commits, moves or extends; restoreLines takes the edit back. Trimming runs its own sequence of
 * setting contours, marking lines and finishing. Lines are stored as segments, so the checks turn
 * them back into waypoints and compare those.
 */
#include "EditorTestFixture.h"

#include "foundation/SeriesStats.h"
#include "obn/OBNModuleData.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotObjectSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using Domain::PlotEditor;

namespace {

// Sets the end points and fsp but not grid_len, which the fixture leaves to the editor.
PreplotLineSegment segment(double e1, double n1, double e2, double n2, double fsp = 0.0)
{
    PreplotLineSegment s;
    s.E1 = e1;
    s.N1 = n1;
    s.E2 = e2;
    s.N2 = n2;
    s.fsp = fsp;
    return s;
}

// A line through the given waypoints.
PreplotLine line(int num, const std::vector<coord_struct>& points)
{
    PreplotLine l;
    l.num = num;
    l.name = std::to_string(num);
    // Starts at 1 because a segment needs two points: four waypoints give three segments, a single
    // one gives none.
    for (std::size_t k = 1; k < points.size(); ++k)
        l.segments.push_back(segment(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y));
    return l;
}

std::vector<coord_struct> waypoints(const PreplotLine& l)
{
    std::vector<coord_struct> out;
    // Takes the start of the first segment and then the end of each, so three segments give four
    // points. A gap between neighbours is reported as a failure of the calling test, but the walk
    // goes on.
    for (const PreplotLineSegment& s : l.segments) {
        if (out.empty())
            out.push_back(s.startPoint());
        // Neighbouring segments meet.
        EXPECT_TRUE(App::coordsNearlyEqual(out.back(), s.startPoint()));
        out.push_back(s.endPoint());
    }
    return out;
}

bool samePoints(const std::vector<coord_struct>& a, const std::vector<coord_struct>& b)
{
    // Sizes are compared first, as the loop indexes b by the length of a.
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k].x - b[k].x) > 1e-6 || std::abs(a[k].y - b[k].y) > 1e-6)
            return false;
    return true;
}

class LineEditTest : public OBNTest::IdentityGridTest {
protected:
    void SetUp() override
    {
        IdentityGridTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be looked at here before the model is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        model().project.general.survey_type = 1;  // 2D
        // A = (500000, 6000000), B 1000 north, C 1000 east of B, D 1000 north of C.
        model().sailLines = {line(1001, {{500000, 6000000}, {500000, 6001000}, {501000, 6001000}, {501000, 6002000}}),
                             line(1005, {{505000, 6000000}, {505000, 6003000}})};
        model().sailLines[1].segments[0].fsp = 1001;
        editor = std::make_unique<PlotEditor>(model());
        editor->sailLineLengths(0);
        editor->sailLineLengths(1);
        // Cleared last, so that a later linesChanged() is due to the edit and not to this
        // preparation.
        model().linesChangedFlag = false;
    }

    std::vector<coord_struct> points(int i) { return waypoints(model().sailLines[static_cast<std::size_t>(i)]); }

    std::unique_ptr<PlotEditor> editor;
};

TEST_F(LineEditTest, SharedWaypointMovesForBothSegmentsAndUndoes)
{
    const std::vector<coord_struct> before = points(0);
    editor->setEditMode(Domain::EDIT_MOVE);
    // The mouse is about 14 m from B, which is both the end of segment 0 and the start of segment
    // 1. The commit position itself becomes the waypoint; the 14 m are not carried over as an
    // offset.
    editor->lineMouseMove(500010, 6001010);
    const Domain::LineHit hit = editor->currentLineHit();
    EXPECT_EQ(hit.line, 0);
    EXPECT_EQ(hit.segment, 0);  // the end of the first segment sharing it
    EXPECT_FALSE(hit.atStart);
    editor->commitLineEdit(500100, 6001100);
    EXPECT_TRUE(samePoints(points(0), {{500000, 6000000}, {500100, 6001100}, {501000, 6001000}, {501000, 6002000}}));
    EXPECT_TRUE(model().linesChanged());
    // The neighbouring segment's length must follow too: it now runs 900 m east and 100 m south.
    EXPECT_NEAR(model().sailLines[0].segments[1].grid_len, std::hypot(900.0, 100.0), 1e-6);
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), before));
    EXPECT_NEAR(model().sailLines[0].segments[1].grid_len, 1000.0, 1e-6);

    // Moving the line's first point moves only it.
    editor->setEditMode(Domain::EDIT_MOVE);
    editor->lineMouseMove(499990, 5999990);
    // Not undone, so the start at 499900 stays in the expected points to the end of this test.
    editor->commitLineEdit(499900, 5999900);
    EXPECT_TRUE(samePoints(points(0), {{499900, 5999900}, {500000, 6001000}, {501000, 6001000}, {501000, 6002000}}));

    // The move-object dialog moves the shared waypoint too.
    editor->setEditMode(Domain::EDIT_MOVE);
    editor->lineMouseMove(501000, 6001000);
    // C moves from (501000, 6001000) by +10 and -20 to (501010, 6000980).
    editor->moveWaypointBy({Domain::MOVE_DELTA_EN, 10.0, -20.0});
    EXPECT_TRUE(samePoints(points(0), {{499900, 5999900}, {500000, 6001000}, {501010, 6000980}, {501000, 6002000}}));
    // Undo takes back the last edit alone: C returns, while the first point keeps its earlier
    // move.
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), {{499900, 5999900}, {500000, 6001000}, {501000, 6001000}, {501000, 6002000}}));
}

TEST_F(LineEditTest, AddingAndDeletingWaypoints)
{
    const std::vector<coord_struct> before = points(0);
    editor->setEditMode(Domain::EDIT_ADD);
    // The mouse is 10 m east of the middle of C-D. The commit splits that segment at the new
    // point, so three segments become four.
    editor->lineMouseMove(501010, 6001500);  // segment 2
    ASSERT_EQ(editor->currentLineHit().segment, 2);
    editor->commitLineEdit(501200, 6001500);
    ASSERT_EQ(model().sailLines[0].segments.size(), 4u);
    EXPECT_TRUE(samePoints(points(0), {{500000, 6000000},
                                       {500000, 6001000},
                                       {501000, 6001000},
                                       {501200, 6001500},
                                       {501000, 6002000}}));
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), before));

    // Delete the waypoint C (the end of segment 1): [A-B, B-D].
    editor->setEditMode(Domain::EDIT_DELETE);
    editor->lineMouseMove(501001, 6001001);
    // Deleting acts on the hit found by the mouse move; the commit position plays no part, hence
    // the zeros.
    editor->commitLineEdit(0, 0);
    EXPECT_TRUE(samePoints(points(0), {{500000, 6000000}, {500000, 6001000}, {501000, 6002000}}));
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), before));

    // A one-segment line goes as a whole and comes back at its index.
    const PreplotLine second = model().sailLines[1];
    editor->setEditMode(Domain::EDIT_DELETE);
    editor->lineMouseMove(505000, 6003000);
    editor->commitLineEdit(0, 0);
    ASSERT_EQ(model().sailLines.size(), 1u);
    model().sailLines.push_back(line(2000, {{0, 0}, {1, 1}}));
    editor->restoreLines();
    ASSERT_EQ(model().sailLines.size(), 3u);
    EXPECT_EQ(model().sailLines[1].num, 1005);
    EXPECT_EQ(model().sailLines[1].name, second.name);
    EXPECT_TRUE(samePoints(points(1), waypoints(second)));
    EXPECT_EQ(model().sailLines[1].segments[0].fsp, 1001.0);

    // Without a hit nothing happens, not even to the undo snapshot.
    editor->setEditMode(Domain::EDIT_MOVE);
    // Drops the current hit, and no mouse move follows to find another. The commit then has
    // nothing to act on, and the mode stays set.
    editor->clearCurrentEdit();
    editor->setEditMode(Domain::EDIT_MOVE);
    editor->commitLineEdit(1, 1);
    EXPECT_EQ(editor->editMode(), Domain::EDIT_MOVE);
}

TEST_F(LineEditTest, NewLinesTakeTheNextNumber)
{
    editor->setEditMode(Domain::EDIT_ADD_LINE);
    // In this mode the mouse position is the start of the new line and the commit position its
    // end, here 2000 m apart.
    editor->lineMouseMove(510000, 6000000);
    editor->commitLineEdit(510000, 6002000);
    ASSERT_EQ(model().sailLines.size(), 3u);
    // 1005 is the highest number in the list, and the name is the new number as text.
    EXPECT_EQ(model().sailLines[2].num, 1006);
    EXPECT_EQ(model().sailLines[2].name, "1006");
    EXPECT_NEAR(model().sailLines[2].segments[0].grid_len, 2000.0, 1e-6);
    editor->restoreLines();
    EXPECT_EQ(model().sailLines.size(), 2u);

    // With no lines to count on from, numbering starts at 1.
    model().sailLines.clear();
    editor->setEditMode(Domain::EDIT_ADD_LINE);
    editor->lineMouseMove(0, 0);
    editor->commitLineEdit(10, 10);
    ASSERT_EQ(model().sailLines.size(), 1u);
    EXPECT_EQ(model().sailLines[0].num, 1);
    EXPECT_EQ(model().sailLines[0].name, "1");
}

// The editor adds the line the gesture gave, also of no length (the plot
// window refuses a drag too short for a line before it commits); undo
// takes it away again.
TEST_F(LineEditTest, ANewLineOfNoLengthIsAddedAsGiven)
{
    editor->setEditMode(Domain::EDIT_ADD_LINE);
    editor->lineMouseMove(510000, 6000000);
    editor->commitLineEdit(510000, 6000000);
    ASSERT_EQ(model().sailLines.size(), 3u);
    // Refers into the vector, so it must not be used after restoreLines takes the line out.
    const PreplotLine& added = model().sailLines[2];
    EXPECT_EQ(added.num, 1006);
    ASSERT_EQ(added.segments.size(), 1u);
    EXPECT_EQ(added.segments[0].grid_len, 0.0);
    // A completed commit ends the edit mode, unlike the commit without a hit in the test above.
    EXPECT_EQ(editor->editMode(), Domain::EDIT_NONE);
    editor->restoreLines();
    EXPECT_EQ(model().sailLines.size(), 2u);
}

TEST_F(LineEditTest, LinePointAndSegmentHits)
{
    model().project.shot_points.interval = 25.0;
    model().project.shot_points.inc = 1.0;
    // The point is 250 m along the line. At 25 m per shot point that is 10 steps of 1 from the
    // first shot point 1001, so 1011.
    const Domain::LinePoint p = editor->linePointAt(505000, 6000250);
    EXPECT_EQ(p.lineNum, 1005);
    EXPECT_DOUBLE_EQ(p.spNum, 1011.0);
    // Beyond the ends of every segment: no hit.
    const Domain::LinePoint none = editor->linePointAt(505000, 6003500);
    // No hit is reported as line number and shot point 0.
    EXPECT_EQ(none.lineNum, 0);
    EXPECT_EQ(none.spNum, 0.0);
    Domain::LineHit hit;
    // The point lies 200 m north of B-C, 400 m from B and 600 m from C. The other two segments are
    // farther away, and the nearer end is the start.
    editor->lineHitAt(500400, 6001200, hit);
    EXPECT_EQ(hit.line, 0);
    EXPECT_EQ(hit.segment, 1);
    EXPECT_TRUE(hit.atStart);
}

TEST_F(LineEditTest, ExtendingAtEitherEnd)
{
    const std::vector<coord_struct> before = points(0);
    // Keep azimuth at the end: the last waypoint moves 500 on.
    editor->setEditMode(Domain::EDIT_EXTEND_LINE);
    editor->lineMouseMove(501010, 6001900);
    // With the azimuth kept, the 123 degrees are ignored. C-D runs north, so D goes from 6002000
    // to 6002500 and no segment is added.
    editor->extendLine(500, 123.0, true);
    EXPECT_TRUE(samePoints(points(0), {{500000, 6000000}, {500000, 6001000}, {501000, 6001000}, {501000, 6002500}}));
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), before));

    // Without keeping it a segment is added in the given direction.
    editor->setEditMode(Domain::EDIT_EXTEND_LINE);
    editor->lineMouseMove(500010, 6000100);
    // The hit on the first segment is near A, so the line grows at its start: 180 degrees puts the
    // new first waypoint 100 m south of A.
    editor->extendLine(100, 180.0, false);
    EXPECT_TRUE(samePoints(points(0), {{500000, 5999900},
                                       {500000, 6000000},
                                       {500000, 6001000},
                                       {501000, 6001000},
                                       {501000, 6002000}}));
    editor->restoreLines();
    EXPECT_TRUE(samePoints(points(0), before));

    // A one-segment line grows at the end nearer the hit.
    editor->setEditMode(Domain::EDIT_EXTEND_LINE);
    editor->lineMouseMove(505010, 6002900);
    // A single segment is both first and last, so atStart alone decides which end grows. The hit
    // is 100 m from the end, and 90 degrees adds a segment to the east.
    ASSERT_FALSE(editor->currentLineHit().atStart);
    editor->extendLine(200, 90.0, false);
    EXPECT_TRUE(samePoints(points(1), {{505000, 6000000}, {505000, 6003000}, {505200, 6003000}}));
    editor->restoreLines();
    editor->setEditMode(Domain::EDIT_EXTEND_LINE);
    editor->lineMouseMove(505010, 6000100);
    // Keeping the azimuth at the start moves that point backwards along the line: 6000000 less 200
    // is 5999800, still with one segment.
    editor->extendLine(200, 180.0, true);
    EXPECT_TRUE(samePoints(points(1), {{505000, 5999800}, {505000, 6003000}}));
}

TEST_F(LineEditTest, TrimmingToAContour)
{
    // Line 1005 runs north from 6000000 to 6003000; a contour crosses it
    // 40 m from its start and meets line 1001's run-on 900 m beyond its end.
    editor->setTrimLines({{{504000, 6000040}, {506000, 6000040}}, {{500500, 6002900}, {502000, 6002900}}});
    // The first advance leads to state 1, in which lines are marked, and the second to state 2.
    // Finishing returns it to 0.
    editor->advanceTrim();
    EXPECT_EQ(editor->trimStateValue(), 1);
    editor->selectTrimLine(505010, 6001000);
    editor->selectTrimLine(501010, 6001500);
    editor->advanceTrim();
    EXPECT_EQ(editor->trimStateValue(), 2);
    editor->finishTrim(true);
    EXPECT_TRUE(samePoints(points(1), {{505000, 6000040}, {505000, 6003000}}));
    EXPECT_NEAR(model().sailLines[1].segments[0].grid_len, 2960.0, 1e-6);
    EXPECT_TRUE(samePoints(points(0), {{500000, 6000000}, {500000, 6001000}, {501000, 6001000}, {501000, 6002900}}));
    EXPECT_NEAR(model().sailLines[0].segments[2].grid_len, 1900.0, 1e-6);
    EXPECT_EQ(editor->trimStateValue(), 0);
    EXPECT_FALSE(model().sailLines[0].selected);
}

TEST_F(LineEditTest, TrimLeavesUnmarkedAndUncrossedLinesAlone)
{
    const std::vector<coord_struct> first = points(0);
    const std::vector<coord_struct> second = points(1);
    // A contour parallel to line 1005 never meets it; line 1001 is not
    // marked.
    editor->setTrimLines({{{505100, 5990000}, {505100, 6010000}}, {{499000, 6000500}, {499500, 6000500}}});
    // Marks 1005 alone. It runs 100 m beside the first contour and cannot meet it, so confirming
    // must change neither line.
    editor->selectTrimLine(505010, 6001000);
    editor->finishTrim(true);
    EXPECT_TRUE(samePoints(points(0), first));
    EXPECT_TRUE(samePoints(points(1), second));

    // A crossing as far from both ends: the end moves.
    editor->setTrimLines({{{504000, 6001500}, {506000, 6001500}}});
    // The crossing is 1500 m from either end. No advanceTrim is called here, so marking and
    // finishing must also work straight after setTrimLines.
    editor->selectTrimLine(505010, 6001000);
    editor->finishTrim(true);
    EXPECT_TRUE(samePoints(points(1), {{505000, 6000000}, {505000, 6001500}}));

    // Closing without confirming clears the marks only.
    editor->setTrimLines({{{504000, 6000040}, {506000, 6000040}}});
    // This contour would move the start to 6000040 if confirmed. The expected points are those
    // left by the trim before, and the mark must be gone.
    editor->selectTrimLine(505010, 6001000);
    editor->finishTrim(false);
    EXPECT_TRUE(samePoints(points(1), {{505000, 6000000}, {505000, 6001500}}));
    EXPECT_FALSE(model().sailLines[1].selected);
}

}  // namespace
