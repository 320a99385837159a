/*
 * Lays sail lines that turn where the survey passes from one direction segment to the next.
 * computeSailLines runs parallel tracks one separation apart; on each it walks the cursor to the
 * perimeter, opens a line, traces it with its turns until it leaves the survey or meets an
 * exclusion, and then decides whether the same track goes on. The passes share the cursor, the
 * front and back nodes, step and the line azimuth, so a change of azimuth has to be followed by
 * computeHalfSpread before the next step. Lengths, numbers, CMP lines and names are worked out
 * only after the last track.
 */
#include "preplot/PreplotProcessor3DSegmented.h"

#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "preplot/PreplotData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Domain {

namespace {

// One below ITERATION_LIMIT: a walk stopped by the limit leaves the counter at 100000000, which
// the main loop recognises as greater than this value.
constexpr std::int64_t LAST_ITERATION = 99999999;

poly_node_struct node(const coord_struct& p)
{
    poly_node_struct n;
    Utils::setPolyNode(n, p.x, p.y);
    return n;
}

// A plain grid displacement without ellipsoid scaling: azimuth 0 adds to y and PI / 2 adds to x. A
// negative distance goes backwards; with FAR it makes the long probe lines used below.
coord_struct along(const coord_struct& p, double azimuth, double distance)
{
    return {p.x + std::sin(azimuth) * distance, p.y + std::cos(azimuth) * distance};
}

// fmod keeps the sign of its argument, so a negative remainder needs one turn added: -0.5 becomes
// about 5.78. Azimuths are brought into this range before they are compared by subtraction.
double normalised(double azimuth)
{
    double a = std::fmod(azimuth, TWO_PI);
    return a < 0.0 ? a + TWO_PI : a;
}

// Two overloads with the same result codes: this one for the small triangles of computeStartPoint,
// the next for perimeters that have been indexed.
int crossing(const poly_node_struct& a, const poly_node_struct& b, const PolyNodeVec& polygon)
{
    return PreplotProcessor3DCommon::crossingCode(a, b, polygon);
}

int crossing(const poly_node_struct& a, const poly_node_struct& b, const App::IndexedPolygon& polygon)
{
    return polygon.crossingCode(a, b);
}

}  // namespace

// Accepts a difference of up to and including 90 degrees and leaves text alone then. Grid
// orientation 10 with a first to last azimuth of 120 differs by 110, so it fails and both angles
// go into text.
bool PreplotProcessor3DSegmented::checkOrientation(double gridOrientation, double firstToLast, std::string& text)
{
    if (std::abs(Utils::angleDifference(gridOrientation, firstToLast)) <= PI / 2.0)
        return true;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer,
                  "Grid orientation is %.1f\xC2\xB0 but azimuth first to last segment is %.1f\xC2\xB0",
                  gridOrientation * RAD_TO_DEG, normalised(firstToLast) * RAD_TO_DEG);
    text = buffer;
    return false;
}

// The side is flipped by sign as well as by jAxisPlus90. For a line azimuth of 0 and sign 1 the
// result is PI / 2 with jAxisPlus90 and -PI / 2 without; it is not normalised.
double PreplotProcessor3DSegmented::acrossAzimuth(double lineAzimuth, int sign) const
{
    return data->jAxisPlus90 ? lineAzimuth + sign * PI / 2.0 : lineAzimuth - sign * PI / 2.0;
}

// Keeps both azimuths in step. The half spread is not refreshed here, so callers run
// computeHalfSpread afterwards.
void PreplotProcessor3DSegmented::setLineAzimuth(double azimuth, int sign)
{
    data->lineAzimuth = azimuth;
    data->crossLineAzimuth = acrossAzimuth(azimuth, sign);
}

namespace {

const char* const NO_SEGMENT_DIRECTIONS = "Segment directions have not been defined";

}  // namespace

// The directions are checked after the common values. An empty pick list must be refused because
// front() and back() are taken from it later.
bool PreplotProcessor3DSegmented::checkValues()
{
    if (!PreplotProcessor3DCommon::checkValues())
        return false;
    const std::vector<std::int32_t>& picked = data->project.geometry.segment_direction_nodes;
    if (picked.empty() || static_cast<std::size_t>(data->surveyPolygon.numNodes()) < picked.size() ||
        data->polySegments.empty()) {
        addError(NO_SEGMENT_DIRECTIONS);
        return false;
    }
    return true;
}

// Returns true when at least one line was made within the iteration limit. An abort ends the loop
// too, but lines completed before it are still finished and kept, while reaching the limit fails
// the whole computation.
bool PreplotProcessor3DSegmented::computeSailLines()
{
    if (!validate())
        return false;
    std::vector<std::int32_t>& picked = data->project.geometry.segment_direction_nodes;
    // This empties the list in the project data itself, not a copy, and so leads to the error
    // below.
    if (static_cast<std::size_t>(data->surveyPolygon.numNodes()) < picked.size())
        picked.clear();
    if (picked.empty() || data->polySegments.empty()) {
        addError(NO_SEGMENT_DIRECTIONS);
        return false;
    }
    const PolyNodeVec& P = data->surveyPolygon.nodes;
    const poly_node_struct& firstNode = P[static_cast<std::size_t>(picked.front())];
    const poly_node_struct& lastNode = P[static_cast<std::size_t>(picked.back())];
    const double firstToLast = Utils::atan2Safe(lastNode.x - firstNode.x, lastNode.y - firstNode.y);
    std::string text;
    if (!checkOrientation(data->gridOrientation, firstToLast, text)) {
        addError(text);
        return false;
    }
    const int sign = data->segmentDirection;
    // Starts one separation short because beginTrack adds the separation before using it. With bin
    // width 25, separation 400 and a last CMP offset of 187.5 this gives -575, and the first track
    // lies at -175.
    double across = data->project.bin_grid.bin_wid / 2.0 - data->sailLineSeparation -
                    (data->cmpDefs.empty() ? 0.0 : data->cmpDefs.back().offset);
    double alongOffset = 0.0;
    std::int64_t counter = 0;
    coord_struct origin;
    indexPerimeters();
    // When no start point is found the loop is skipped, no line exists and the error at the end is
    // reported. The counter is then cleared so that this search does not use up steps of the walk.
    const bool started = computeStartPoint(origin, counter);
    counter = 0;
    pendingAzimuth = data->lineAzimuth;
    data->sailLines.clear();
    work.clear();
    int lineIndex = 0;
    int swath = 0;
    bool newTrack = true;
    int segment = 0;
    // Each pass looks for one line. With newTrack the pass starts from the origin at the next
    // across offset; otherwise it carries on from where the previous line of this track stopped.
    while (started) {
        if (jobAborted() || ++counter > LAST_ITERATION)
            break;
        walkingLine = lineIndex + 1;
        if (newTrack)
            beginTrack(origin, across, alongOffset, segment, sign);
        // Takes back the half bin added when the previous line on this track was started. A new
        // track has just had its cursor set afresh, so there is nothing to undo.
        if (needsHalfBinShift() && !newTrack)
            shiftHalfBin(-0.5);
        placeFront();
        // Only a new track walks back. A later line on the same track would otherwise return to
        // the part already sailed.
        if (newTrack && !walkBackToPerimeter(counter, ITERATION_LIMIT))
            break;
        // Besides the back nodes this sets step, which advanceToLineStart uses from its first
        // move.
        computeBackEnds();
        const bool found = advanceToLineStart(counter, ITERATION_LIMIT, segment, sign);
        if (counter > LAST_ITERATION)
            break;
        if (!found) {
            // The last line belonging to an earlier swath means this whole track gave none, so the
            // survey has been covered. If the last line has swath 3 and the search fails in swath
            // 3, track 4 is tried; a failure there stops the loop. Until a first line exists,
            // empty tracks are simply skipped.
            if (lineIndex > 0 && data->sailLines[lineIndex - 1].swath_num < swath)
                break;
            newTrack = true;
            ++swath;
            continue;
        }
        PreplotLine line;
        line.swath_num = swath;
        LineWork lineWork;
        // Counts the lines along one track: the first is piece 0 and each further one is one more
        // than the line before it.
        lineWork.piece = newTrack || lineIndex == 0 ? 0 : work[lineIndex - 1].piece + 1;
        data->sailLines.push_back(std::move(line));
        work.push_back(lineWork);
        // Applied only after the start was found, so the perimeter search runs on unshifted
        // positions. The front ends are then rebuilt from the shifted cursor.
        if (needsHalfBinShift())
            shiftHalfBin(0.5);
        startLineSegment(lineIndex, cursor);
        setFrontEnds(cursor);
        if (!traceLine(counter, ITERATION_LIMIT, segment, lineIndex, sign))
            break;
        checkTrackEnd(segment, swath, newTrack, lineIndex);
        if (!newTrack)
            stepCursor(2.0);
        logProgress("Sail line", lineIndex + 1);
        dropShortEndSegments(lineIndex);
        if (!data->sailLines[lineIndex].segments.empty())
            ++lineIndex;
    }
    dropPerimeterIndex();
    // A line left half-made by a stop is not kept.
    data->sailLines.resize(static_cast<std::size_t>(lineIndex));
    work.resize(static_cast<std::size_t>(lineIndex));
    if (counter <= LAST_ITERATION && lineIndex != 0) {
        // The order matters: shot points are counted from finished lengths, and CMP lines are
        // copied from sail lines that already have their numbers and shot points.
        finishLineLengths();
        computeLineNumbersAndSPs();
        numberWidth();
        computeCMPLines();
        assignLineNumbers();
        for (PreplotLine& sail : data->sailLines)
            formatLineName(sail, true);
        return true;
    }
    addError("Unable to compute preplots - check that all parameters are valid "
             "or set binning grid source to automatic");
    return false;
}

// Backs the origin away from the first segment's start, one interval at a time, while the long
// cross line through it merely touches (code 1) either triangle at the first picked node. No
// contact and a true crossing are both accepted.
bool PreplotProcessor3DSegmented::computeStartPoint(coord_struct& origin, std::int64_t& counter)
{
    const PolyNodeVec& P = data->surveyPolygon.nodes;
    const std::vector<std::int32_t>& picked = data->project.geometry.segment_direction_nodes;
    const int n = static_cast<int>(P.size());
    const poly_node_struct& start = data->polySegments.front().start;
    origin = {start.x, start.y};
    PolyNodeVec triangle1;
    if (picked.size() >= 3)
        for (int k = 0; k < 3; ++k)
            triangle1.push_back(P[static_cast<std::size_t>(picked[static_cast<std::size_t>(k)])]);
    const int f = picked.front();
    // The first picked node with the two perimeter nodes before it, wrapping round the start of
    // the list: with 5 nodes and f = 0 these are nodes 3, 4 and 0.
    const PolyNodeVec triangle2 = {P[static_cast<std::size_t>((f - 2 + 2 * n) % n)],
                                   P[static_cast<std::size_t>((f - 1 + n) % n)], P[static_cast<std::size_t>(f)]};
    const double interval = lengths().shotIntervalGrid;
    while (true) {
        const poly_node_struct a = node(along(origin, data->crossLineAzimuth, -FAR));
        const poly_node_struct b = node(along(origin, data->crossLineAzimuth, FAR));
        const bool touches = (!triangle1.empty() && crossing(a, b, triangle1) == 1) || crossing(a, b, triangle2) == 1;
        if (!touches)
            return true;
        // Without a positive interval the origin would never move. The negated test also catches
        // NaN.
        if (++counter >= ITERATION_LIMIT || jobAborted() || !(interval > 0.0))
            return false;
        origin = along(origin, data->lineAzimuth, -interval);
    }
}

// Puts the cursor on the next track. The segment and azimuth go back to those of the first segment
// because the previous track may have ended after several turns; the offset is applied only once
// they are set. across keeps its new value for the following track.
void PreplotProcessor3DSegmented::beginTrack(const coord_struct& origin, double& across, double& alongOffset,
                                             int& segment, int sign)
{
    cursor = origin;
    across += data->sailLineSeparation;
    segment = 0;
    setLineAzimuth(data->polySegments.front().azimuth, sign);
    computeHalfSpread();
    offsetCursor(across, alongOffset);
    moveCursor(step.x, step.y);
}

// Places each back node one shot interval behind its front node, so that the front-to-back edges
// cover the ground passed in one step. step is the reverse of the displacement at the B end and
// therefore has the same ground length.
void PreplotProcessor3DSegmented::computeBackEnds()
{
    const double P = lengths().shotIntervalGrid;
    const coord_struct backward{-spStep.x, -spStep.y};
    coord_struct a = groundScaled(frontA.x, frontA.y, backward, P);
    Utils::setPolyNode(backA, frontA.x + a.x, frontA.y + a.y);
    coord_struct b = groundScaled(frontB.x, frontB.y, backward, P);
    Utils::setPolyNode(backB, frontB.x + b.x, frontB.y + b.y);
    step = {-b.x, -b.y};
}

// Walks forward until the front meets the survey clear of exclusions, turning at segment borders
// on the way. It returns false on the limit, on an abort, or once the last border has been passed.
// segment and the line azimuth keep the state reached, and traceLine goes on from it.
bool PreplotProcessor3DSegmented::advanceToLineStart(std::int64_t& counter, std::int64_t limit, int& segment,
                                                     int sign)
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    const double P = lengths().shotIntervalGrid;
    const int last = static_cast<int>(data->polySegments.size()) - 1;
    bool found = false;
    bool wasInExclusion = false;
    while (true) {
        if (countWalkStep(counter, limit) || jobAborted())
            break;
        // A mere touch by the front is enough, as is an end on the perimeter. The side edges must
        // truly cross, which catches a corner that slipped between two positions.
        const bool atPerimeter = crossing(frontA, frontB, survey) != 0 || crossing(frontA, backA, survey) == 2 ||
                                 crossing(frontB, backB, survey) == 2 ||
                                 survey.pointInPolygon(frontA) != Utils::POINT_OUTSIDE ||
                                 survey.pointInPolygon(frontB) != Utils::POINT_OUTSIDE;
        const bool inExclusion = exclusionPerimeters().anyHolds({&frontA, &frontB});
        wasInExclusion = wasInExclusion || inExclusion;
        if (atPerimeter && !inExclusion) {
            found = true;
            break;
        }
        coord_struct border;
        const bool crossed = crossedNextBorder(cursor, segment, pendingAzimuth, border);
        pendingAzimuth = normalised(pendingAzimuth);
        data->lineAzimuth = normalised(data->lineAzimuth);
        // crossedNextBorder also reports the border of the segment the cursor is already in. Its
        // azimuth then equals the current one, and this tolerance keeps the cursor from being
        // pulled back to that border at every step.
        if (crossed && std::abs(pendingAzimuth - data->lineAzimuth) > 0.00001) {
            setLineAzimuth(pendingAzimuth, sign);
            // The turn is made on the border itself, and step is rebuilt because it still points
            // along the old azimuth.
            cursor = border;
            computeHalfSpread();
            step = groundScaled(cursor.x, cursor.y, spStep, P);
        }
        cursor.x += step.x;
        cursor.y += step.y;
        placeFront();
        computeBackEnds();
        if (segment == last && pastLastBorder(cursor, data->lineAzimuth))
            break;
    }
    // After an exclusion the start is kept as found, since settling could step back into the
    // exclusion.
    if (!wasInExclusion)
        settleLineStart();
    return found;
}

// Moves the start back one step if the front is already properly inside, so that the line begins
// at or before the perimeter. The step is given back if the cursor would then lie before the
// survey's lowest inline coordinate. That second move leaves the front nodes alone;
// computeSailLines sets them again from the cursor.
void PreplotProcessor3DSegmented::settleLineStart()
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    if (crossing(frontA, frontB, survey) == 2 || survey.pointInPolygon(frontA) == Utils::POINT_INSIDE ||
        survey.pointInPolygon(frontB) == Utils::POINT_INSIDE) {
        cursor.x -= step.x;
        cursor.y -= step.y;
        for (poly_node_struct* p : {&frontA, &frontB}) {
            p->x -= step.x;
            p->y -= step.y;
        }
    }
    double I = 0.0;
    double J = 0.0;
    data->gridToBinGrid(cursor.x, cursor.y, I, J, -1);
    // Compared at one decimal so that rounding noise does not count: 100.96 is level with a
    // minimum of 101, while 100.94 lies before it.
    const bool before = iAxisInline()
                            ? Utils::roundTo(I, 1) < Utils::roundTo(data->iOffset + data->surveyExtents.i_min, 1)
                            : Utils::roundTo(J, 1) < Utils::roundTo(data->jOffset + data->surveyExtents.j_min, 1);
    if (before) {
        cursor.x += step.x;
        cursor.y += step.y;
    }
}

// The first shot is at the start point itself; only segments opened after a turn have it further
// on. The totals start at zero because traceLine adds each segment to them as it closes.
void PreplotProcessor3DSegmented::startLineSegment(int line, const coord_struct& point)
{
    PreplotLine& sail = data->sailLines[static_cast<std::size_t>(line)];
    PreplotLineSegment s;
    s.E1 = point.x;
    s.N1 = point.y;
    s.fspE = point.x;
    s.fspN = point.y;
    sail.segments.push_back(s);
    sail.total_grid_len = 0.0;
    sail.total_ellip_len = 0.0;
}

// Sets only the end and the azimuth. Lengths are left to finishLineLengths, which still moves the
// end of the last segment.
void PreplotProcessor3DSegmented::endLineSegment(int line, const coord_struct& point)
{
    PreplotLine& sail = data->sailLines[static_cast<std::size_t>(line)];
    if (sail.segments.empty())
        return;
    PreplotLineSegment& s = sail.segments.back();
    s.E2 = point.x;
    s.N2 = point.y;
    s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
}

void PreplotProcessor3DSegmented::setFrontEnds(const coord_struct& point)
{
    Utils::setPolyNode(frontA, point.x - halfSpread.x, point.y - halfSpread.y);
    Utils::setPolyNode(frontB, point.x + halfSpread.x, point.y + halfSpread.y);
}

// Follows an opened line, adding a segment at each turn, until the front enters an exclusion or
// stays outside the survey for longer than the permitted gap. It returns false only at the step
// limit, leaving the line without an end. The line must already have a segment.
bool PreplotProcessor3DSegmented::traceLine(std::int64_t& counter, std::int64_t limit, int& segment, int line,
                                            int sign)
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    const double P = lengths().shotIntervalGrid;
    const double gap = data->project.geometry.min_segment_gap;
    PreplotLine& sail = data->sailLines[static_cast<std::size_t>(line)];
    bool insideSinceTurn = true;
    bool outsideRun = false;
    coord_struct exit;
    coord_struct end;
    while (true) {
        if (countWalkStep(counter, limit))
            return false;
        double azimuth = 0.0;
        coord_struct border;
        const PreplotLineSegment& current = sail.segments.back();
        // A segment must be longer than ten shot intervals before the line may turn, for example
        // more than 250 at an interval of 25.
        if (crossedNextBorder(cursor, segment, azimuth, border) &&
            std::hypot(cursor.x - current.E1, cursor.y - current.N1) > 10.0 * P) {
            azimuth = normalised(azimuth);
            data->lineAzimuth = normalised(data->lineAzimuth);
            if (std::abs(azimuth - data->lineAzimuth) > 0.00001) {
                setLineAzimuth(azimuth, sign);
                computeHalfSpread();
                cursor = border;
                PreplotLineSegment& closed = sail.segments.back();
                closed.E2 = cursor.x;
                closed.N2 = cursor.y;
                closed.grid_len = std::hypot(closed.E2 - closed.E1, closed.N2 - closed.N1);
                closed.grid_az = Utils::atan2Safe(closed.E2 - closed.E1, closed.N2 - closed.N1);
                closed.ellip_len = groundDistance(closed.E1, closed.N1, closed.E2, closed.N2);
                sail.total_grid_len += closed.grid_len;
                sail.total_ellip_len += closed.ellip_len;
                PreplotLineSegment next;
                next.E1 = cursor.x;
                next.N1 = cursor.y;
                const double total = gridMode() ? sail.total_grid_len : sail.total_ellip_len;
                // Keeps shots at whole intervals through the turn. With 1010 sailed up to the
                // border and an interval of 25, the remainder is 10 and the first shot lies 15
                // past the border, at 1025. On an exact multiple it lies a full interval past, not
                // on the border.
                const double rest = P - std::fmod(total, P);
                const coord_struct u = unit(azimuth);
                const coord_struct move = groundScaled(cursor.x, cursor.y, {u.x * rest, u.y * rest}, rest);
                cursor.x += move.x;
                cursor.y += move.y;
                next.fspE = cursor.x;
                next.fspN = cursor.y;
                // This may reallocate the segments, so closed and current must not be used after
                // it.
                sail.segments.push_back(next);
                // Stays false until the front is inside again; a last segment that never gets
                // there is removed after the loop.
                insideSinceTurn = false;
            }
        }
        // Worked out again at every position because the ellipsoid scale depends on where the
        // cursor is.
        step = groundScaled(cursor.x, cursor.y, spStep, P);
        cursor.x += step.x;
        cursor.y += step.y;
        setFrontEnds(cursor);
        // Stricter than the start search: touching the perimeter does not count as being inside.
        const bool inside = crossing(frontA, frontB, survey) == 2 ||
                            survey.pointInPolygon(frontA) == Utils::POINT_INSIDE ||
                            survey.pointInPolygon(frontB) == Utils::POINT_INSIDE;
        if (inside)
            insideSinceTurn = true;
        if (exclusionPerimeters().anyHolds({&frontA, &frontB})) {
            end = cursor;
            break;
        }
        if (!inside) {
            if (!outsideRun) {
                outsideRun = true;
                exit = cursor;
            }
            // Gaps up to the minimum are sailed across; on a longer one the line ends back at the
            // first outside position. With gap 500 and interval 25 the walk goes on at 500 and
            // stops at 525. Coming inside again restarts the measurement.
            if (std::hypot(cursor.x - exit.x, cursor.y - exit.y) > gap) {
                end = exit;
                break;
            }
        } else {
            outsideRun = false;
        }
    }
    if (!insideSinceTurn && sail.segments.size() > 1)
        sail.segments.pop_back();
    else
        cursor = end;
    endLineSegment(line, end);
    return true;
}

// Decides whether another line may follow on this track. It may while segments remain, or if the
// perimeter is crossed again ahead, or if the cross line through the cursor meets an earlier line.
// Otherwise the swath is advanced together with the new track.
void PreplotProcessor3DSegmented::checkTrackEnd(int segment, int& swath, bool& newTrack, int line)
{
    const coord_struct u = unit(data->lineAzimuth);
    // The back nodes serve here as far points ahead of the front; computeBackEnds puts them behind
    // it again in the next pass.
    Utils::setPolyNode(backA, frontA.x + u.x * FAR, frontA.y + u.y * FAR);
    Utils::setPolyNode(backB, frontB.x + u.x * FAR, frontB.y + u.y * FAR);
    const int picked = static_cast<int>(data->project.geometry.segment_direction_nodes.size());
    if (segment < picked - 1) {
        newTrack = false;
    } else {
        const App::IndexedPolygon& survey = surveyPerimeter();
        newTrack = true;
        double azimuth = 0.0;
        int previous = 0;
        int previousSegment = 0;
        coord_struct point;
        if (crossing(frontA, backA, survey) == 2 || crossing(frontB, backB, survey) == 2 ||
            (line > 0 &&
             findPreviousLineCrossing(cursor, data->lineAzimuth, line, azimuth, previous, previousSegment, point)))
            newTrack = false;
    }
    swath += newTrack ? 1 : 0;
}

// Removes an end segment shorter than two intervals, the last one first, but never the only one
// left: of two short segments the first remains. Lengths come from the end points because the last
// segment's grid_len is not set yet.
void PreplotProcessor3DSegmented::dropShortEndSegments(int line)
{
    std::vector<PreplotLineSegment>& segments = data->sailLines[static_cast<std::size_t>(line)].segments;
    const double minimum = 2.0 * lengths().shotIntervalGrid;
    auto length = [](const PreplotLineSegment& s) { return std::hypot(s.E2 - s.E1, s.N2 - s.N1); };
    if (segments.size() > 1 && length(segments.back()) < minimum)
        segments.pop_back();
    if (segments.size() > 1 && length(segments.front()) < minimum)
        segments.erase(segments.begin());
}

// Looks back from the point along the line azimuth: a border hit by that ray has been passed. The
// next segment's border is tried before the current one's. The outputs are written only on a hit,
// and in the last segment the result is false.
bool PreplotProcessor3DSegmented::crossedNextBorder(const coord_struct& point, int& segment, double& azimuth,
                                                    coord_struct& crossingPoint) const
{
    const std::vector<PolySegment>& segments = data->polySegments;
    const int n = static_cast<int>(segments.size());
    const int i = segment;
    if (i >= n - 1 || i < 0)
        return false;
    const poly_node_struct r1 = node(point);
    const poly_node_struct r2 = node(along(point, data->lineAzimuth, -FAR));
    for (int j = std::min(i + 1, n - 1); j >= std::max(i, 0); --j) {
        const PolySegment& s = segments[static_cast<std::size_t>(j)];
        // Borders of segments heading more than 90 degrees away from the current one are ignored.
        if (std::abs(Utils::angleDifference(s.azimuth, segments[static_cast<std::size_t>(i)].azimuth)) > PI / 2.0)
            continue;
        const coord_struct start{s.start.x, s.start.y};
        // A border is extended far both ways from its start, so tracks beyond the perimeter nodes
        // meet it too.
        const poly_node_struct b1 = node(along(start, s.direction, -FAR));
        const poly_node_struct b2 = node(along(start, s.direction, FAR));
        poly_node_struct hit;
        if (Utils::segmentIntersectionRounded(r1, r2, b1, b2, hit) == Utils::SEGMENTS_CROSS) {
            segment = j;
            azimuth = s.azimuth;
            crossingPoint = {hit.x, hit.y};
            return true;
        }
    }
    return false;
}

// Tests in the same backward way whether the closing edge after the last segment has been passed:
// first the edge M to A, then the one after it, then M to A prolonged. With too few nodes or picks
// it returns true, which ends the walk.
bool PreplotProcessor3DSegmented::pastLastBorder(const coord_struct& point, double azimuth)
{
    const PolyNodeVec& P = data->surveyPolygon.nodes;
    const std::vector<std::int32_t>& picked = data->project.geometry.segment_direction_nodes;
    const int n = static_cast<int>(P.size());
    if (n < 2 || picked.size() < 2)
        return true;
    const int lastPicked = picked.back();
    const int before = picked[picked.size() - 2];
    // The order of the last two picks tells which way round the perimeter runs. With 8 nodes, 3
    // then 2 is descending, while 7 then 0 is ascending across the wrap.
    const bool descending = lastPicked <= before && !(before == n - 1 && lastPicked == 0);
    const int m = ((data->lastSegmentNode % n) + n) % n;
    const int a = descending ? (m - 1 + n) % n : (m + 1) % n;
    const int b = descending ? (a - 1 + n) % n : (a + 1) % n;
    const poly_node_struct r1 = node(point);
    const poly_node_struct r2 = node(along(point, azimuth, -FAR));
    poly_node_struct hit;
    const poly_node_struct& M = P[static_cast<std::size_t>(m)];
    const poly_node_struct& A = P[static_cast<std::size_t>(a)];
    if (Utils::segmentIntersectionRounded(r1, r2, M, A, hit) == Utils::SEGMENTS_CROSS)
        return true;
    if (Utils::segmentIntersectionRounded(r1, r2, A, P[static_cast<std::size_t>(b)], hit) == Utils::SEGMENTS_CROSS) {
        // Remembered in data, so later calls begin with this edge.
        data->lastSegmentNode = a;
        return true;
    }
    const double direction = Utils::atan2Safe(A.x - M.x, A.y - M.y);
    // Prolonging the edge beyond A lets a track that runs past the corner still meet it.
    const poly_node_struct farA = node(along({A.x, A.y}, direction, FAR));
    return Utils::segmentIntersectionRounded(r1, r2, M, farA, hit) == Utils::SEGMENTS_CROSS;
}

// Searches the lines before count from the newest to the oldest for one met by the cross line
// through the point. segment is both input and output: the first segment index tried in every
// line, then the index of the hit. Without a hit nothing is written.
bool PreplotProcessor3DSegmented::findPreviousLineCrossing(const coord_struct& point, double azimuth, int count,
                                                           double& outAzimuth, int& outLine, int& segment,
                                                           coord_struct& crossingPoint) const
{
    if (count <= 0)
        return false;
    const poly_node_struct t1 = node(along(point, azimuth + PI / 2.0, FAR));
    const poly_node_struct t2 = node(along(point, azimuth - PI / 2.0, FAR));
    for (int l = count - 1; l >= 0; --l) {
        const std::vector<PreplotLineSegment>& segments = data->sailLines[static_cast<std::size_t>(l)].segments;
        for (int k = std::max(segment, 0); k < static_cast<int>(segments.size()); ++k) {
            const PreplotLineSegment& s = segments[static_cast<std::size_t>(k)];
            poly_node_struct hit;
            if (Utils::segmentIntersectionRounded(t1, t2, node(s.startPoint()), node(s.endPoint()), hit) ==
                Utils::SEGMENTS_CROSS) {
                outAzimuth = s.grid_az;
                outLine = l;
                segment = k;
                crossingPoint = {hit.x, hit.y};
                return true;
            }
        }
    }
    return false;
}

// Finishing --------------------------------------------------------------------

void PreplotProcessor3DSegmented::finishLineLengths()
{
    const double interval = lengths().shotIntervalGrid;
    for (PreplotLine& line : data->sailLines) {
        if (line.segments.empty())
            continue;
        for (PreplotLineSegment& s : line.segments) {
            s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
            s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
        }
        // Whole intervals from the segment's first shot, which after a turn
        // lies past its start.
        PreplotLineSegment& last = line.segments.back();
        const double L = gridMode() ? last.grid_len - std::hypot(last.fspE - last.E1, last.fspN - last.N1)
                                    : groundDistance(last.fspE, last.fspN, last.E2, last.N2);
        // With a length of 1010 and an interval of 25 the end moves 15 further. A length that is
        // already a whole multiple gets one more full interval.
        const double d = interval - std::fmod(L, interval);
        const coord_struct u = unit(last.grid_az);
        const coord_struct move = groundScaled(last.E2, last.N2, {u.x * d, u.y * d}, d);
        last.E2 += move.x;
        last.N2 += move.y;
        last.grid_len += std::hypot(move.x, move.y);
        last.ellip_len = groundDistance(last.E1, last.N1, last.E2, last.N2, last.for_az, last.back_az);
        line.total_grid_len = 0.0;
        line.total_ellip_len = 0.0;
        for (const PreplotLineSegment& s : line.segments) {
            line.total_grid_len += s.grid_len;
            line.total_ellip_len += s.ellip_len;
        }
    }
}

// Bin coordinates of all segment ends come first, since line and shot numbers are read from them.
// The first line takes its rounded across coordinate and the others follow in steps of the CMP
// count: 1001 with 8 CMPs gives 1009 and 1017.
void PreplotProcessor3DSegmented::computeLineNumbersAndSPs()
{
    const ShotPointParms& sp = data->project.shot_points;
    const int nCMP = static_cast<int>(data->cmpDefs.size());
    for (PreplotLine& line : data->sailLines)
        for (PreplotLineSegment& s : line.segments) {
            data->gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
            data->gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
        }
    for (std::size_t k = 0; k < data->sailLines.size(); ++k) {
        PreplotLine& line = data->sailLines[k];
        if (k == 0) {
            const double first = line.segments.empty() ? 0.0 : acrossCoordinate(line.segments[0].I1, line.segments[0].J1);
            line.num = static_cast<std::int32_t>(Utils::roundTo(Utils::roundTo(first, 1), 0));
        } else {
            line.num = static_cast<std::int32_t>(k) * nCMP + data->sailLines[0].num;
        }
        for (std::size_t j = 0; j < line.segments.size(); ++j) {
            PreplotLineSegment& s = line.segments[j];
            const double L = gridMode() ? s.grid_len : s.ellip_len;
            if (sp.numberSource() == App::ShotPointNumberSource::Manual) {
                // Shots are counted from the first shot, past the start
                // after a turn.
                const double offset = gridMode() ? std::hypot(s.fspE - s.E1, s.fspN - s.N1)
                                                 : groundDistance(s.E1, s.N1, s.fspE, s.fspN);
                s.fsp = j == 0 ? Utils::roundTo(sp.first_num, sp.ndp)
                               : Utils::roundTo(line.segments[j - 1].lsp + sp.inc, sp.ndp);
                // The small addition keeps a quotient just under a whole number from losing a
                // shot. For 1000 past the first shot, interval 25, first number 1 and increment 1,
                // there are 40 steps, lsp is 41 and num_sp is 41; the next segment begins at 42.
                const double steps = std::max(0.0, std::floor((L - offset) / lengths().shotIntervalGrid + 1e-9));
                s.lsp = Utils::roundTo(steps * sp.inc + s.fsp, sp.ndp);
                s.num_sp = sp.inc != 0.0 ? static_cast<std::int32_t>(std::abs(s.lsp - s.fsp) / sp.inc + 1.0) : 0;
            } else {
                s.fsp = Utils::roundTo(alongCoordinate(s.I1, s.J1), sp.ndp);
                s.lsp = Utils::roundTo(alongCoordinate(s.I2, s.J2), sp.ndp);
                s.num_sp = static_cast<std::int32_t>(std::floor(L / lengths().shotIntervalGrid));
            }
        }
    }
}

// Makes one shifted copy of each sail line per CMP definition. The copies of a sail line are
// contiguous, and its two links are the first and last index, both inclusive; without definitions
// the second is one below the first.
void PreplotProcessor3DSegmented::computeCMPLines()
{
    const std::size_t n = data->cmpDefs.size();
    PreplotLineVec& cmp = data->cmpLines;
    cmp.resize(data->sailLines.size() * n);
    logInfo("Computing CMP lines");
    logInfo("Line");
    const int sign = data->segmentDirection;
    std::size_t index = 0;
    for (std::size_t s = 0; s < data->sailLines.size(); ++s) {
        PreplotLine& sail = data->sailLines[s];
        logProgress("Sail line", static_cast<int>(s + 1));
        sail.cmp_link_a = static_cast<std::int32_t>(index);
        for (std::size_t k = 0; k < n; ++k) {
            PreplotLine& line = cmp[index];
            line = sail;
            line.type = LINE_TYPE_CMP;
            const double offset = data->cmpDefs[k].offset;
            for (PreplotLineSegment& segment : line.segments) {
                // Every segment is shifted square to its own azimuth, taken before its ends are
                // moved, so the offset is kept through turns.
                const double a = Utils::atan2Safe(segment.E2 - segment.E1, segment.N2 - segment.N1);
                const coord_struct u = unit(acrossAzimuth(a, sign));
                segment.E1 += u.x * offset;
                segment.N1 += u.y * offset;
                segment.E2 += u.x * offset;
                segment.N2 += u.y * offset;
                data->gridToBinGrid(segment.E1, segment.N1, segment.I1, segment.J1, -1);
                data->gridToBinGrid(segment.E2, segment.N2, segment.I2, segment.J2, -1);
            }
            line.swath_num = static_cast<std::int32_t>(n) * sail.swath_num + static_cast<std::int32_t>(k);
            line.num = static_cast<std::int32_t>(std::trunc(sail.num + static_cast<double>(k) - n * 0.5));
            formatLineName(line, true);
            ++index;
        }
        sail.cmp_link_b = static_cast<std::int32_t>(index) - 1;
    }
}

}  // namespace Domain
