// Sail-line editing of line surveys: waypoint and segment hits, waypoint
// edits, new lines, extensions and their undo.

#include "plotedit/PlotEditor.h"

#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "plotedit/NearestSearch.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Domain {

namespace {

// Edits sail lines held as chains of segments, where a waypoint inside a line is stored twice, as
// the end of one segment and the start of the next. Mouse moves keep the current hit up to date; a
// commit, a waypoint move or an extension then uses that hit, saves a snapshot, changes the
// segments and sets the mode back to none. Changes to one copy of a shared waypoint have to reach
// the other, in the edits as in restoreLines. After each edit or undo the derived values and
// length totals are computed again and the lines are flagged as changed.
constexpr double CROSS_LINE_HALF_LENGTH = 10000000.0;

bool validIndex(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

void setStart(PreplotLineSegment& s, const coord_struct& p)
{
    s.E1 = p.x;
    s.N1 = p.y;
}

void setEnd(PreplotLineSegment& s, const coord_struct& p)
{
    s.E2 = p.x;
    s.N2 = p.y;
}

}  // namespace

void PlotEditor::lineMouseMove(double E, double N)
{
    switch (current.mode) {
    case EDIT_MOVE:
    case EDIT_DELETE:
        waypointHitTest(E, N);
        break;
    case EDIT_ADD:
    case EDIT_EXTEND_LINE:
        lineHitTest(E, N);
        break;
    case EDIT_ADD_LINE:
        // This point becomes the start of the new line; commitLineEdit takes the end from its own
        // arguments.
        current.lineHit.point = coord_struct(E, N);
        break;
    default:
        break;
    }
}

// A waypoint shared by two segments is offered twice at the same distance and the first offer
// stays, so it is reported as the end of the earlier segment. The start flag is thus normally set
// only for the first waypoint of a line.
void PlotEditor::waypointHitTest(double E, double N)
{
    LineHit& hit = current.lineHit;
    hit.reset();
    Utils::SeriesStats minimum;
    NearestSearch search(minimum);
    for (std::size_t i = 0; i < model.sailLines.size(); ++i) {
        const std::vector<PreplotLineSegment>& segments = model.sailLines[i].segments;
        for (std::size_t j = 0; j < segments.size(); ++j) {
            const PreplotLineSegment& s = segments[j];
            if (search.offer(s.E1 - E, s.N1 - N)) {
                hit.line = static_cast<std::int32_t>(i);
                hit.segment = static_cast<std::int32_t>(j);
                hit.atStart = true;
            }
            if (search.offer(s.E2 - E, s.N2 - N)) {
                hit.line = static_cast<std::int32_t>(i);
                hit.segment = static_cast<std::int32_t>(j);
                hit.atStart = false;
            }
        }
    }
}

void PlotEditor::lineHitAt(double E, double N, LineHit& hit) const
{
    hit.reset();
    Utils::SeriesStats minimum;
    NearestSearch search(minimum);
    for (std::size_t i = 0; i < model.sailLines.size(); ++i) {
        const std::vector<PreplotLineSegment>& segments = model.sailLines[i].segments;
        for (std::size_t j = 0; j < segments.size(); ++j) {
            const PreplotLineSegment& s = segments[j];
            // The stored azimuth is used, in radians from north, and is not derived from the ends
            // here. It must therefore match them, which is one reason why edits finish with
            // recomputeLine.
            const double across = s.grid_az + PI / 2.0;
            const double dE = CROSS_LINE_HALF_LENGTH * std::sin(across);
            const double dN = CROSS_LINE_HALF_LENGTH * std::cos(across);
            poly_node_struct crossing;
            if (Utils::segmentIntersectionRounded(poly_node_struct(E - dE, N - dN), poly_node_struct(E + dE, N + dN),
                                                  poly_node_struct(s.E1, s.N1), poly_node_struct(s.E2, s.N2),
                                                  crossing) != Utils::SEGMENTS_CROSS)
                continue;
            if (search.offer(crossing.x - E, crossing.y - N)) {
                hit.line = static_cast<std::int32_t>(i);
                hit.segment = static_cast<std::int32_t>(j);
            }
        }
    }
    if (hit.hasSegment()) {
        const PreplotLineSegment& s = model.sailLines[static_cast<std::size_t>(hit.line)]
                                          .segments[static_cast<std::size_t>(hit.segment)];
        // The nearer end is chosen by distance from the point itself, and a tie gives the end. For
        // a segment from (0, 0) to (0, 100) and point (30, 40) the distances are 50 and about 67,
        // so the start is chosen.
        hit.atStart = std::hypot(E - s.E1, N - s.N1) < std::hypot(E - s.E2, N - s.N2);
    }
}

LinePoint PlotEditor::linePointAt(double E, double N) const
{
    LineHit hit;
    lineHitAt(E, N, hit);
    LinePoint result;
    if (!hit.hasSegment())
        return result;
    const PreplotLine& line = model.sailLines[static_cast<std::size_t>(hit.line)];
    const PreplotLineSegment& s = line.segments[static_cast<std::size_t>(hit.segment)];
    const ShotPointParms& sp = model.project.shot_points;
    result.lineNum = line.num;
    result.spNum = s.fsp;
    // Without a positive interval the segment's first shot point is returned, which also avoids a
    // division by zero. With first shot point 1001, interval 25 and increment 2, a point 100 from
    // the start gives 1001 + 100 / 25 * 2 = 1009. The result isn't rounded, so 110 gives 1009.8.
    if (sp.interval > 0.0)
        result.spNum += std::hypot(E - s.E1, N - s.N1) / sp.interval * sp.inc;
    return result;
}

// Covers waypoint moves, adds and deletes as well as new lines; an extension goes through
// extendLine instead. The refusals come before the snapshot is cleared, so a commit without a
// usable hit leaves both the mode and the previous undo in place.
void PlotEditor::commitLineEdit(double E, double N)
{
    const int mode = current.mode;
    const bool waypointEdit = mode == EDIT_MOVE || mode == EDIT_ADD || mode == EDIT_DELETE;
    if (!waypointEdit && mode != EDIT_ADD_LINE)
        return;
    const LineHit hit = current.lineHit;
    if (waypointEdit && (!validIndex(hit.line, model.sailLines.size()) || hit.segment == -1))
        return;
    if (waypointEdit && !validIndex(hit.segment, model.sailLines[static_cast<std::size_t>(hit.line)].segments.size()))
        return;
    clearLastEdit();
    lastEdit.lineDeleted = false;
    const coord_struct p(E, N);
    int edited = hit.line;
    if (waypointEdit) {
        lastEdit.lineHit = hit;
        PreplotLine& line = model.sailLines[static_cast<std::size_t>(hit.line)];
        std::vector<PreplotLineSegment>& segs = line.segments;
        const int s = hit.segment;
        const int n = static_cast<int>(segs.size());
        PreplotLineSegment& seg = segs[static_cast<std::size_t>(s)];
        if (mode == EDIT_MOVE) {
            if (hit.atStart) {
                lastEdit.oldPosition = seg.startPoint();
                setStart(seg, p);
                // The neighbour holds its own copy of the waypoint; left alone, the line would
                // break apart here.
                if (s > 0)
                    setEnd(segs[static_cast<std::size_t>(s - 1)], p);
            } else {
                lastEdit.oldPosition = seg.endPoint();
                setEnd(seg, p);
                if (s < n - 1)
                    setStart(segs[static_cast<std::size_t>(s + 1)], p);
            }
        } else if (mode == EDIT_ADD) {
            PreplotLineSegment added;
            // Splits segment A-B at P: the new segment A-P takes index s and the old one becomes
            // P-B behind it. The old start has to be copied before it is overwritten, and the
            // insert comes last because it invalidates the reference to the segment.
            setStart(added, seg.startPoint());
            setEnd(added, p);
            setStart(seg, p);
            segs.insert(segs.begin() + s, added);
        } else {
            lastEdit.segment = seg;
            // A line with a single segment can't lose a waypoint and remain a line, so the whole
            // line goes and a full copy is kept for undo.
            if (n == 1) {
                lastEdit.lineDeleted = true;
                lastEdit.line = line;
                model.sailLines.erase(model.sailLines.begin() + hit.line);
            } else {
                // Closes the gap over the deleted waypoint. With segments A-B and B-C, deleting B
                // as the end of the first makes the second A-C. At the outer end of the line there
                // is no neighbour to join, and the line just gets shorter.
                if (!hit.atStart && s < n - 1)
                    setStart(segs[static_cast<std::size_t>(s + 1)], seg.startPoint());
                // The mirror case: deleting B as the start of B-C makes the segment before it A-C.
                if (hit.atStart && s > 0)
                    setEnd(segs[static_cast<std::size_t>(s - 1)], seg.endPoint());
                segs.erase(segs.begin() + s);
            }
        }
    } else {
        PreplotLineSegment segment;
        setStart(segment, hit.point);
        setEnd(segment, p);
        std::int32_t largest = 0;
        for (const PreplotLine& line : model.sailLines)
            largest = std::max(largest, line.num);
        PreplotLine line;
        line.num = model.sailLines.empty() ? 1 : largest + 1;
        line.name = std::to_string(line.num);
        line.segments.push_back(segment);
        model.sailLines.push_back(line);
        edited = static_cast<int>(model.sailLines.size()) - 1;
        // Only the line index is recorded, as undo removes the whole line; restoreLines therefore
        // asks for no segment in this mode.
        lastEdit.lineHit.line = edited;
    }
    recomputeLine(edited);
    lastEdit.type = mode;
    current.mode = EDIT_NONE;
}

// Works from the current hit without looking at the edit mode. The snapshot is that of an ordinary
// move, so restoreLines needs no case of its own for it.
void PlotEditor::moveWaypointBy(const MoveObjectParms& parms)
{
    const LineHit hit = current.lineHit;
    if (!validIndex(hit.line, model.sailLines.size()))
        return;
    std::vector<PreplotLineSegment>& segs = model.sailLines[static_cast<std::size_t>(hit.line)].segments;
    if (!validIndex(hit.segment, segs.size()))
        return;
    clearLastEdit();
    const int s = hit.segment;
    const int n = static_cast<int>(segs.size());
    PreplotLineSegment& seg = segs[static_cast<std::size_t>(s)];
    // The waypoint moves for both segments that share it, as a drag does.
    if (hit.atStart) {
        // Read before the parameters are applied, since the coordinates change in place; the
        // neighbour is then given the moved position.
        lastEdit.oldPosition = seg.startPoint();
        parms.apply(model, seg.E1, seg.N1);
        if (s > 0)
            setEnd(segs[static_cast<std::size_t>(s - 1)], seg.startPoint());
    } else {
        lastEdit.oldPosition = seg.endPoint();
        parms.apply(model, seg.E2, seg.N2);
        if (s < n - 1)
            setStart(segs[static_cast<std::size_t>(s + 1)], seg.endPoint());
    }
    recomputeLine(hit.line);
    lastEdit.lineHit = hit;
    lastEdit.type = EDIT_MOVE;
    current.mode = EDIT_NONE;
}

void PlotEditor::extendLine(double distance, double azimuthDeg, bool keepAzimuth)
{
    LineHit& hit = current.lineHit;
    if (!validIndex(hit.line, model.sailLines.size()))
        return;
    std::vector<PreplotLineSegment>& segs = model.sailLines[static_cast<std::size_t>(hit.line)].segments;
    if (!validIndex(hit.segment, segs.size()))
        return;
    clearLastEdit();
    const int s = hit.segment;
    // A one-segment line grows at the end nearer the hit.
    hit.atStart = segs.size() == 1 ? hit.atStart : s == 0;
    // Saved after the end has been settled, so that undo works on the end that was really extended
    // and not on the one nearer the mouse.
    lastEdit.lineHit = hit;
    lastEdit.segmentAdded = false;
    const double a = azimuthDeg * DEG_TO_RAD;
    // Azimuth runs clockwise from north, so the sine gives E and the cosine N: 500 at 90 degrees
    // is 500 east and 0 north.
    const double dE = distance * std::sin(a);
    const double dN = distance * std::cos(a);
    PreplotLineSegment& seg = segs[static_cast<std::size_t>(s)];
    if (hit.atStart) {
        lastEdit.oldPosition = seg.startPoint();
        if (keepAzimuth) {
            // The segment's azimuth points from start to end, so growing at the start means going
            // backwards. At azimuth 0, a start at N 1000 extended by 200 moves to N 800.
            seg.E1 -= distance * std::sin(seg.grid_az);
            seg.N1 -= distance * std::cos(seg.grid_az);
        } else {
            PreplotLineSegment added;
            setEnd(added, seg.startPoint());
            // The given azimuth points outwards from the line, so the offset is added here too.
            // The new segment runs from the far point to the old start, which keeps the direction
            // of the line, and it is complete before the insert invalidates the reference to the
            // old segment.
            setStart(added, coord_struct(seg.E1 + dE, seg.N1 + dN));
            segs.insert(segs.begin(), added);
            lastEdit.segmentAdded = true;
        }
    } else {
        lastEdit.oldPosition = seg.endPoint();
        if (keepAzimuth) {
            seg.E2 += distance * std::sin(seg.grid_az);
            seg.N2 += distance * std::cos(seg.grid_az);
        } else {
            PreplotLineSegment added;
            // The new segment begins exactly at the old end of the line, so the chain stays
            // joined.
            setStart(added, segs.back().endPoint());
            setEnd(added, coord_struct(segs.back().E2 + dE, segs.back().N2 + dN));
            segs.push_back(added);
            lastEdit.segmentAdded = true;
        }
    }
    recomputeLine(hit.line);
    lastEdit.type = EDIT_EXTEND_LINE;
    current.mode = EDIT_NONE;
}

// Reverses the last line edit by its recorded type. Indices are checked again, because the lines
// may no longer match the snapshot.
void PlotEditor::restoreLines()
{
    const int i = lastEdit.lineHit.line;
    const int s = lastEdit.lineHit.segment;
    if (i == -1 || (lastEdit.type != EDIT_ADD_LINE && s == -1))
        return;
    PreplotLineVec& lines = model.sailLines;
    const bool lineExists = validIndex(i, lines.size());
    // A negative index makes recomputeLine refresh only the totals, which is enough when a whole
    // line is put back or removed.
    int recompute = -1;
    switch (lastEdit.type) {
    case EDIT_MOVE:
        if (lineExists) {
            std::vector<PreplotLineSegment>& segs = lines[static_cast<std::size_t>(i)].segments;
            const int n = static_cast<int>(segs.size());
            if (!validIndex(s, segs.size()))
                break;
            if (lastEdit.lineHit.atStart) {
                setStart(segs[static_cast<std::size_t>(s)], lastEdit.oldPosition);
                if (s >= 1)
                    setEnd(segs[static_cast<std::size_t>(s - 1)], lastEdit.oldPosition);
            } else {
                setEnd(segs[static_cast<std::size_t>(s)], lastEdit.oldPosition);
                if (s < n - 1)
                    setStart(segs[static_cast<std::size_t>(s + 1)], lastEdit.oldPosition);
            }
            recompute = i;
        }
        break;
    case EDIT_ADD:
        if (lineExists) {
            std::vector<PreplotLineSegment>& segs = lines[static_cast<std::size_t>(i)].segments;
            const int n = static_cast<int>(segs.size());
            // The later segment takes back the start of the split before the added segment is
            // erased; the other order would lose that point.
            if (s >= 0 && s < n - 1)
                setStart(segs[static_cast<std::size_t>(s + 1)], segs[static_cast<std::size_t>(s)].startPoint());
            if (s >= 0 && s < n)
                segs.erase(segs.begin() + s);
            recompute = i;
        }
        break;
    case EDIT_DELETE:
        if (lastEdit.lineDeleted) {
            if (i <= static_cast<int>(lines.size()))
                lines.insert(lines.begin() + i, lastEdit.line);
        } else if (lineExists) {
            std::vector<PreplotLineSegment>& segs = lines[static_cast<std::size_t>(i)].segments;
            if (s < 0 || s > static_cast<int>(segs.size()))
                break;
            // The saved segment returns to its old place, then the neighbours' ends are set back
            // to it. For A-C left from A-B and B-C, inserting A-B at index 0 makes the second B-C
            // again.
            segs.insert(segs.begin() + s, lastEdit.segment);
            const int n = static_cast<int>(segs.size());
            const PreplotLineSegment& restored = segs[static_cast<std::size_t>(s)];
            if (s > 0)
                setEnd(segs[static_cast<std::size_t>(s - 1)], restored.startPoint());
            if (s < n - 1)
                setStart(segs[static_cast<std::size_t>(s + 1)], restored.endPoint());
            recompute = i;
        }
        break;
    case EDIT_ADD_LINE:
        if (lineExists)
            lines.erase(lines.begin() + i);
        break;
    case EDIT_EXTEND_LINE:
        if (lineExists) {
            std::vector<PreplotLineSegment>& segs = lines[static_cast<std::size_t>(i)].segments;
            if (lastEdit.segmentAdded) {
                // An extension by a new segment was added at the outer end, so the first or last
                // segment is erased whichever segment was hit.
                if (!segs.empty())
                    segs.erase(lastEdit.lineHit.atStart ? segs.begin() : segs.end() - 1);
            } else if (validIndex(s, segs.size())) {
                if (lastEdit.lineHit.atStart)
                    setStart(segs[static_cast<std::size_t>(s)], lastEdit.oldPosition);
                else
                    setEnd(segs[static_cast<std::size_t>(s)], lastEdit.oldPosition);
            }
            recompute = i;
        }
        break;
    default:
        break;
    }
    recomputeLine(recompute);
    clearLastEdit();
}

std::pair<double, double> PlotEditor::sailLineLengths(int lineIndex)
{
    if (lineIndex >= 0)
        model.computeLineGeographics(lineIndex);
    model.sumSailLineLengths();
    // The pair holds the grid length first and the ellipsoidal length second, both for all sail
    // lines and not for the one given.
    return {model.sailLineGridLength, model.sailLineEllipsoidalLength};
}

// Last step of the line edits and of their undo. The change is flagged after the values are
// computed, not before.
void PlotEditor::recomputeLine(int lineIndex)
{
    sailLineLengths(lineIndex);
    model.setLinesChanged();
}

}  // namespace Domain
