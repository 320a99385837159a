/*
 * Walks a band across the survey area, track by track, and records a sail line wherever the band
 * lies over the survey and clear of exclusions. The walk's cursor, front, back and lead points are
 * shared state that the helpers move, so their order within walkLine matters. computeSailLines
 * then derives the rest from the raw lines: first the survey offset, then numbers, CMP lines and
 * names, and after these the full-fold outlines, the forward and reverse sets, receiver lines and
 * run-outs as the project asks. The work list runs parallel to the walked lines and tells the
 * outline code which exclusion a line starts behind.
 */
#include "preplot/PreplotProcessor3D.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "geometry/PolygonUnion.h"
#include "obn/OBNModuleData.h"
#include "preplot/InfillLineSets.h"
#include "preplot/PreplotData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_map>
#include <unordered_set>

namespace Domain {

namespace {

constexpr char NO_LINES_ERROR[] = "Unable to compute preplots - check that all parameters are valid "
                                  "or set binning grid source to automatic";

bool crosses(const poly_node_struct& a, const poly_node_struct& b, const App::IndexedPolygon& polygon)
{
    return polygon.crossingCode(a, b) == 2;
}

// Any code but 0 counts, while crosses asks for 2. The search for a line's start uses this wider
// test; the tests for its end use the narrower one.
bool meets(const poly_node_struct& a, const poly_node_struct& b, const App::IndexedPolygon& polygon)
{
    return polygon.crossingCode(a, b) != 0;
}

bool inside(const poly_node_struct& p, const App::IndexedPolygon& polygon)
{
    return polygon.pointInPolygon(p) == Utils::POINT_INSIDE;
}

// A result that is neither inside nor outside counts here but not in inside.
bool notOutside(const poly_node_struct& p, const App::IndexedPolygon& polygon)
{
    return polygon.pointInPolygon(p) != Utils::POINT_OUTSIDE;
}

poly_node_struct plus(const poly_node_struct& p, const coord_struct& v, double f)
{
    poly_node_struct r;
    Utils::setPolyNode(r, p.x + v.x * f, p.y + v.y * f);
    return r;
}

double meanY(const std::vector<double>& values)
{
    // An empty list counts as a mean of 0, which spares shiftLinesAlong a division by zero when no
    // sources or streamers are defined.
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace

// computeSailLines ----------------------------------------------------------------

bool PreplotProcessor3D::computeSailLines()
{
    exclusionTouchesSurvey.clear();
    const MarvolenProject& project = data->project;
    const bool obn = project.isOBN();
    // Has to come before validate, so that the checks and the walk see the streamer separation
    // taken from the nodes.
    if (obn)
        prepareOBNGrid();
    if (!validate())
        return false;

    SailLineWalk walk = startOfWalk(obn);
    sailLineLoop(walk);

    if (obn && data->obnData) {
        data->obnData->loadDetourOptions();
        computeInfillLines(*data);
    }
    if (jobAborted())
        return false;
    // The numbers and CMP lines below are worked out from the line ends, so the offset must
    // already be in them.
    data->applySurveyOffset();
    computeLineNumbersAndSPs();
    if (!obn)
        computeCMPLines();
    if (jobAborted())
        return false;
    nameLines();
    // Both full-fold steps ask touchesSurvey, which reads what is stored here.
    classifyExclusions();
    if (project.is3DOrSegmented()) {
        computeFullFoldPerimeter();
        computeFullFoldExclusions();
    }
    if (project.is4DBase() && !computeForwardReverseLines())
        return false;
    if (obn)
        computeOBNReceiverLines();
    if (project.shot_points.run_in > 0 && project.shot_points.run_out > 0) {
        computeSPSRunOuts();
        // CMP lines are shifted copies of the sail lines, so they are made again now that the
        // run-outs have moved the ends.
        computeCMPLines();
    }
    return true;
}

// The sail-line walk ---------------------------------------------------------------

PreplotProcessor3D::SailLineWalk PreplotProcessor3D::startOfWalk(bool obn) const
{
    const MarvolenProject& project = data->project;
    const double S = data->sailLineSeparation;
    SailLineWalk walk;
    if (obn) {
        // firstLine adds a whole separation before it places a track, so an odd number of sources
        // puts the first track half a separation in.
        if (project.numSources() % 2 == 1)
            walk.acrossOffset = -S / 2.0;
        walk.alongOffset = -project.bin_grid.bin_len;
    } else if (!data->cmpDefs.empty()) {
        // Cancels the separation that firstLine adds and places the last CMP line half a bin from
        // the start. With a separation of 400, a last offset of -100 and bins 25 wide this is
        // -287.5; the first track then lies at 112.5 and its last CMP line at 12.5.
        walk.acrossOffset = -S - data->cmpDefs.back().offset + project.bin_grid.bin_wid / 2.0;
    }
    return walk;
}

// Calls walkLine until it reports the end of the walk. An exception stops the walk with an error
// naming the swath and line, but the lines found so far stay. The result is true if at least one
// line was found and the step limit was not reached.
bool PreplotProcessor3D::sailLineLoop(SailLineWalk& walk)
{
    data->sailLines.clear();
    work.clear();
    indexPerimeters();
    try {
        while (!jobAborted() && walkLine(walk)) {
        }
    } catch (const std::exception&) {
        char text[96];
        std::snprintf(text, sizeof text, "Error computing swath %d line %d", walk.swath, walk.added + 1);
        addError(text);
    }
    // The handler above falls through to here, so the index built for the walk is dropped after an
    // exception too.
    dropPerimeterIndex();
    if (!walk.limitReached() && walk.added > 0)
        return true;
    addError(NO_LINES_ERROR);
    return false;
}

// One turn of the walk: place the band on a new track or further along the present one, look for
// the survey, then follow it to the line's end. False ends the walk, true asks for another turn,
// also when this one gave no line. The steps counted against the limit keep a walk that finds no
// end from running forever.
bool PreplotProcessor3D::walkLine(SailLineWalk& walk)
{
    walkingLine = walk.added + 1;
    if (countWalkStep(walk.counter, walk.limit))
        return false;
    PreplotLine line;
    line.swath_num = walk.swath;
    LineWork lineWork;
    if (walk.newTrack)
        firstLine(walk, lineWork);
    else
        nextLine(walk, lineWork);
    if (pastEnd())
        return false;
    if (walk.newTrack && !walkBackToPerimeter(walk.counter, walk.limit))
        return false;
    placeBand();
    const bool found = advanceToPerimeter(walk, lineWork.exclusion);
    // The search also returns false when the limit stops it, so this is tested before the track is
    // taken to be empty.
    if (walk.limitReached())
        return false;
    // Nothing more lies on this track, so the next turn opens a new one. The swath number moves on
    // even if the track gave no line: it counts tracks, not lines.
    if (!found) {
        walk.newTrack = true;
        ++walk.swath;
        return true;
    }
    PreplotLineSegment segment;
    segment.E1 = cursor.x;
    segment.N1 = cursor.y;
    advanceToLineEnd(walk, segment);
    if (walk.limitReached())
        return false;
    // An exclusion or a bay in the perimeter can split a track into several lines, which share one
    // swath number. If more of the survey lies ahead, the cursor moves two steps on from the end
    // just found before the next turn searches.
    walk.newTrack = trackFinished();
    if (walk.newTrack)
        ++walk.swath;
    else
        stepCursor(2.0);
    // A piece shorter than two SP intervals is no line.
    if (std::hypot(segment.E2 - segment.E1, segment.N2 - segment.N1) >= 2.0 * lengths().shotIntervalGrid) {
        logProgress("Line", walk.added + 1);
        line.segments.push_back(segment);
        data->sailLines.push_back(std::move(line));
        // Kept in step with sailLines: entry i belongs to line i, and a piece that is too short
        // enters neither list. The outline code looks up exclusions by this index.
        work.push_back(lineWork);
        ++walk.added;
    }
    return true;
}

// Works out the track's position from the survey's minimum corner and the running across offset,
// not from the previous track, so errors do not build up from track to track.
void PreplotProcessor3D::firstLine(SailLineWalk& walk, LineWork& lineWork)
{
    walk.acrossOffset += data->sailLineSeparation;
    const BinGridParms& bg = data->project.bin_grid;
    const SurveyExtents& x = data->surveyExtents;
    double I = x.ext_i_min;
    double J = x.ext_j_min;
    const bool atMinimum =
        (bg.definitionSource() == App::AutoManual::Automatic && bg.polygonAlignment() == App::BinAlignment::BinEdge) ||
        (bg.definitionSource() == App::AutoManual::Manual &&
         bg.originLocation() == App::BinGridOriginLocation::BinCorner);
    // Unless the extents already start at a bin edge, the start moves half a bin across the lines:
    // with J across, a minimum of 1 and an increment of 1 give 0.5.
    if (!atMinimum) {
        if (bg.iaxis_inline)
            J -= bg.j_inc / 2.0;
        else
            I -= bg.i_inc / 2.0;
    }
    data->binGridToGrid(I, J, cursor.x, cursor.y, -1);
    offsetCursor(walk.acrossOffset, walk.alongOffset);
    moveCursor(step.x, step.y);
    lineWork.piece = 0;
    walk.pieceOnTrack = 0;
    placeFront();
}

void PreplotProcessor3D::nextLine(SailLineWalk& walk, LineWork& lineWork)
{
    ++walk.pieceOnTrack;
    // The piece number carries on from the last line kept, so a piece dropped as too short leaves
    // no hole in the count.
    lineWork.piece = walk.added > 0 ? work[static_cast<std::size_t>(walk.added - 1)].piece + 1 : walk.pieceOnTrack;
    // Takes back the half-bin shift that advanceToPerimeter gave the previous piece; otherwise the
    // shifts would add up along the track. A new track needs no such step, as its cursor is placed
    // afresh.
    if (needsHalfBinShift())
        shiftHalfBin(-0.5);
    placeFront();
}

bool PreplotProcessor3D::pastEnd()
{
    data->gridToBinGrid(frontA.x, frontA.y, frontA.i, frontA.j, -1);
    const SurveyExtents& x = data->surveyExtents;
    return iAxisInline() ? frontA.j >= x.ext_j_max : frontA.i >= x.ext_i_max;
}

// Sets the band that stands for one bin's length along the line. With bins 12.5 long, centre
// alignment puts it 6.25 behind and 6.25 ahead of the front; otherwise it reaches 12.5 behind and
// the lead is the front itself.
void PreplotProcessor3D::placeBand()
{
    const double g = data->project.bin_grid.targetAlignment() == App::BinAlignment::BinCentre ? 0.5 : 1.0;
    const coord_struct a = unit(data->lineAzimuth);
    const double wanted = g * data->project.bin_grid.bin_len;
    const coord_struct back = groundScaled(frontA.x, frontA.y, {-a.x * wanted, -a.y * wanted}, wanted);
    backA = plus(frontA, back, 1.0);
    backB = plus(frontB, back, 1.0);
    if (g == 0.5) {
        leadA = plus(frontA, back, -1.0);
        leadB = plus(frontB, back, -1.0);
    } else {
        leadA = frontA;
        leadB = frontB;
    }
}

// Steps along the track until the front reaches the survey and neither front end lies in an
// exclusion, then settles the exact start. False means the track ran past the survey's maximum or
// the step limit was reached. exclusionIndex gives the last exclusion that held the front back, or
// -1 if there was none.
bool PreplotProcessor3D::advanceToPerimeter(SailLineWalk& walk, std::int32_t& exclusionIndex)
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    const App::IndexedPolygonSet& exclusions = exclusionPerimeters();
    const SurveyExtents& x = data->surveyExtents;
    exclusionIndex = -1;
    bool found = false;
    bool heldBack = false;
    while (true) {
        if (countWalkStep(walk.counter, walk.limit))
            break;
        const bool reached = meets(frontA, frontB, survey) || crosses(frontA, backA, survey) ||
                             crosses(frontB, backB, survey) || notOutside(frontA, survey) ||
                             notOutside(frontB, survey);
        bool blocked = false;
        // heldBack stays set once an exclusion has blocked the front, even after the front is
        // clear of it, because the choice of the start below depends on it.
        if (const int k = exclusions.firstHolding({&frontA, &frontB}); k >= 0) {
            blocked = true;
            heldBack = true;
            exclusionIndex = k;
        }
        if (reached && !blocked) {
            found = true;
            break;
        }
        stepCursor(1.0);
        double I = 0.0;
        double J = 0.0;
        data->gridToBinGrid(cursor.x, cursor.y, I, J, -1);
        if (iAxisInline() ? I > x.ext_i_max : J > x.ext_j_max)
            break;
    }
    if (!found)
        return false;
    // The front may have gone past the perimeter by part of a step, so the start moves one step
    // back. Behind an exclusion this is left out, as it would lead back into the polygon.
    if (!heldBack && (crosses(frontA, frontB, survey) || inside(frontA, survey) || inside(frontB, survey)))
        stepCursor(-1.0);
    double I = 0.0;
    double J = 0.0;
    data->gridToBinGrid(cursor.x, cursor.y, I, J, -1);
    const double minimum = iAxisInline() ? x.ext_i_min : x.ext_j_min;
    // The step back may land before the survey's first bin: a start at 0.5 against a minimum of 1
    // is moved forward again. Comparing at one decimal keeps conversion noise from deciding the
    // matter.
    if (Utils::roundTo(alongCoordinate(I, J), 1) < Utils::roundTo(minimum, 1))
        stepCursor(1.0);
    if (needsHalfBinShift())
        shiftHalfBin(0.5);
    return true;
}

// Steps on until the band has left the survey or entered an exclusion, noting the cursor before
// each step so that the segment has an end even if the limit or an abort cuts the walk short.
void PreplotProcessor3D::advanceToLineEnd(SailLineWalk& walk, PreplotLineSegment& segment)
{
    while (true) {
        if (countWalkStep(walk.counter, walk.limit) || jobAborted())
            return;
        segment.E2 = cursor.x;
        segment.N2 = cursor.y;
        stepCursor(1.0);
        if (lineEndReached())
            break;
    }
    // Rounds the end to the nearer whole step. If the band is still past the end half a step back,
    // the line stops at the last good step; otherwise it takes the step that went too far.
    stepCursor(-0.5);
    if (lineEndReached())
        stepCursor(-0.5);
    else
        stepCursor(0.5);
    segment.E2 = cursor.x;
    segment.N2 = cursor.y;
}

// Exclusions are tested first, since a band inside one ends the line even in the middle of the
// survey. Otherwise the line goes on while the lead or back edge crosses the perimeter or one of
// the four corners is inside, so it ends once the band is clear of the survey.
bool PreplotProcessor3D::lineEndReached()
{
    const App::IndexedPolygon& survey = surveyPerimeter();
    if (exclusionPerimeters().anyHolds({&frontA, &frontB, &backA, &backB}))
        return true;
    if (crosses(leadA, leadB, survey) || crosses(backA, backB, survey))
        return false;
    for (const poly_node_struct* p : {&leadA, &leadB, &backA, &backB})
        if (inside(*p, survey))
            return false;
    return true;
}

// Draws a long ray ahead from both front ends; if neither crosses the perimeter, no further line
// can start on this track. The back points serve as scratch space here, and placeBand sets them
// again before the next search.
bool PreplotProcessor3D::trackFinished()
{
    const coord_struct a = unit(data->lineAzimuth);
    backA = plus(frontA, a, FAR);
    backB = plus(frontB, a, FAR);
    const App::IndexedPolygon& survey = surveyPerimeter();
    return !(crosses(frontA, backA, survey) || crosses(frontB, backB, survey));
}

// Derived lines --------------------------------------------------------------------

void PreplotProcessor3D::setSegmentGeometry(PreplotLineSegment& s) const
{
    s.fspE = s.E1;
    s.fspN = s.N1;
    const double inc = data->project.shot_points.inc;
    // The count includes both end shots: 1001 to 1041 with an increment of 2 gives 21. An
    // increment of zero gives 0 and avoids the division.
    s.num_sp = inc != 0.0 ? static_cast<std::int32_t>(std::abs(s.lsp - s.fsp) / inc + 1.0) : 0;
    s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
    s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
}

// Derives the line number from the bin coordinate across the line and the SP numbers from the one
// along it. With bins of 12.5 and an interval of 25, r is 0.5. For centre alignment, unit
// increments, a minimum of 1 and first_num 1001, a start at 1.5 gives 1001 + 0.5 - 0.5 = 1001 and
// an end at 81.5 gives 1001 + 40.5 - 0.5 = 1041.
void PreplotProcessor3D::computeLineNumbersAndSPs()
{
    const ShotPointParms& sp = data->project.shot_points;
    const BinGridParms& bg = data->project.bin_grid;
    const double alongInc = alongIncrement();
    const double halfOff = bg.targetAlignment() == App::BinAlignment::BinCentre ? -alongInc / 2.0 : 0.0;
    const double r = bg.bin_len / lengths().shotIntervalGrid;
    const double alongMin = iAxisInline() ? data->surveyExtents.ext_i_min : data->surveyExtents.ext_j_min;
    const bool binNumbers = data->project.isOBN() && sp.numberSource() == App::ShotPointNumberSource::FromBin;
    for (PreplotLine& line : data->sailLines) {
        if (line.segments.empty())
            continue;
        PreplotLineSegment& s = line.segments.front();
        data->gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
        data->gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
        // Infill lines keep the numbers they came with and get just their bin coordinates and
        // segment geometry here.
        if (line.type != LINE_TYPE_INFILL) {
            // Rounding to one decimal before the floor keeps a line at 12.999 on number 13, while
            // one at 12.5 still gives 12.
            line.num = static_cast<std::int32_t>(std::floor(Utils::roundTo(acrossCoordinate(s.I1, s.J1), 1)));
            const double a1 = alongCoordinate(s.I1, s.J1);
            const double a2 = alongCoordinate(s.I2, s.J2);
            if (binNumbers) {
                s.fsp = Utils::roundTo(a1, sp.ndp);
                s.lsp = Utils::roundTo(a2, sp.ndp);
            } else {
                s.fsp = Utils::roundTo(sp.first_num + sp.inc * r * ((a1 + halfOff) / alongInc) - r * alongMin, sp.ndp);
                s.lsp = Utils::roundTo(sp.first_num + sp.inc * r * ((a2 + halfOff) / alongInc) - r * alongMin, sp.ndp);
            }
        }
        setSegmentGeometry(s);
    }
}

// Makes one copy of the sail line for each CMP offset, shifted across the line. The copies of one
// sail line lie together in the list, and its two links hold the first and last index of that
// block. With no offsets the second link falls below the first and is -1 for the first line. An
// abort leaves the rest of the list unfilled, so the caller checks for it before going on.
void PreplotProcessor3D::computeCMPLines()
{
    const std::vector<CMPDef>& offsets = data->cmpDefs;
    const std::size_t n = offsets.size();
    PreplotLineVec& cmp = data->cmpLines;
    cmp.resize(data->sailLines.size() * n);
    numberWidth();
    logInfo("Computing CMP lines");
    logInfo("Line");
    const coord_struct b = unit(data->crossLineAzimuth);
    std::unordered_set<std::string> taken;
    taken.reserve(cmp.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < data->sailLines.size() && !jobAborted(); ++i) {
        PreplotLine& sail = data->sailLines[i];
        logProgress("Line", static_cast<int>(i + 1));
        sail.cmp_link_a = static_cast<std::int32_t>(k);
        for (std::size_t j = 0; j < n; ++j) {
            PreplotLine& line = cmp[k];
            line = sail;
            line.type = LINE_TYPE_CMP;
            line.points.clear();
            line.segments.resize(std::min<std::size_t>(1, sail.segments.size()));
            if (!line.segments.empty()) {
                PreplotLineSegment& s = line.segments.front();
                const double d = offsets[j].offset;
                s.E1 += b.x * d;
                s.N1 += b.y * d;
                s.E2 += b.x * d;
                s.N2 += b.y * d;
                data->gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
                data->gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
                line.num = static_cast<std::int32_t>(std::floor(Utils::roundTo(acrossCoordinate(s.I1, s.J1), 1)));
            }
            // Gives each pair of swath and offset its own number: swath 2 with 8 offsets and j = 3
            // becomes 19.
            line.swath_num = sail.swath_num * static_cast<std::int32_t>(n) + static_cast<std::int32_t>(j);
            formatLineName(line, false);
            std::string suffix;
            // The plain name is tried first, then one suffix after another until the name is free,
            // so names stay unique over the whole list.
            for (int letter = 0; taken.count(line.name + suffix) != 0; ++letter)
                suffix = duplicateSuffix(letter);
            line.name += suffix;
            taken.insert(line.name);
            ++k;
        }
        sail.cmp_link_b = static_cast<std::int32_t>(k) - 1;
        // Sorts within this sail line's block alone, so the links just set still enclose the same
        // lines. A sort of the whole list would break them.
        std::stable_sort(cmp.begin() + static_cast<std::ptrdiff_t>(k - n), cmp.begin() + static_cast<std::ptrdiff_t>(k),
                         compareLines);
    }
}

// Builds the forward and reverse sets on copies and stores them once every step has succeeded, so
// a line without a segment gives false and leaves the snapshot as it was. The reverse set starts
// from the original lines, not from the forward ones, and is turned round first, because
// extendLineEnds lengthens the second end.
bool PreplotProcessor3D::computeForwardReverseLines()
{
    PreplotLineVec F = data->sailLines;
    PreplotLineVec FC = data->cmpLines;
    if (!shiftLinesAlong(F, false) || !shiftLinesAlong(FC, false) || !extendLineEnds(F, false) ||
        !extendLineEnds(FC, false))
        return false;
    PreplotLineVec R = data->sailLines;
    PreplotLineVec RC = data->cmpLines;
    reverseLines(R);
    reverseLines(RC);
    if (!shiftLinesAlong(R, true) || !shiftLinesAlong(RC, true) || !extendLineEnds(R, true) ||
        !extendLineEnds(RC, true))
        return false;
    const bool withDirection = data->project.line_name.include_dir_in_linename;
    for (auto [lines, reversed] : {std::pair{&F, false}, {&FC, false}, {&R, true}, {&RC, true}}) {
        // The shifts and extensions worked on grid coordinates, so the bin coordinates are out of
        // date until this step.
        recomputeBinCoordinates(*lines);
        if (withDirection)
            appendDirectionToNames(*lines, reversed);
    }
    data->forwardSailLines = F;
    data->forwardCMPLines = FC;
    data->reverseSailLines = R;
    data->reverseCMPLines = RC;
    data->sailLines = std::move(F);
    data->sailLines.insert(data->sailLines.end(), R.begin(), R.end());
    data->cmpLines = std::move(FC);
    data->cmpLines.insert(data->cmpLines.end(), RC.begin(), RC.end());
    return true;
}

// Moves whole lines along their direction by half the distance between the mean Y of the sources
// and that of the streamers: means of -50 and -250 give 100. Length and SP numbers do not change.
// A line without a segment stops the work with false, after the lines before it have been moved.
bool PreplotProcessor3D::shiftLinesAlong(PreplotLineVec& lines, bool reversed) const
{
    const VesselParms& vessel = data->project.vessel;
    const double a = data->project.geometry.line_direction * DEG_TO_RAD + (reversed ? PI : 0.0);
    std::vector<double> sources;
    std::vector<double> streamers;
    for (const SourceDefinition& s : vessel.sources)
        sources.push_back(s.Y);
    for (const StreamerDefinition& s : vessel.streamers)
        streamers.push_back(s.Y);
    const double h = std::abs(meanY(sources) - meanY(streamers)) / 2.0;
    const coord_struct u = unit(a);
    for (PreplotLine& line : lines) {
        if (line.segments.empty())
            return false;
        PreplotLineSegment& s = line.segments.front();
        s.E1 += u.x * h;
        s.N1 += u.y * h;
        s.E2 += u.x * h;
        s.N2 += u.y * h;
    }
    return true;
}

// Lengthens lines at their second end by a little more than half the longest streamer. On reversed
// lines that end carries the old first number, so the numbers keep falling as the line grows.
bool PreplotProcessor3D::extendLineEnds(PreplotLineVec& lines, bool reversed) const
{
    const VesselParms& vessel = data->project.vessel;
    const ShotPointParms& sp = data->project.shot_points;
    const double a = data->project.geometry.line_direction * DEG_TO_RAD + (reversed ? PI : 0.0);
    double L = 0.0;
    for (const StreamerDefinition& s : vessel.streamers)
        L = std::max(L, s.length(vessel.rx_interval));
    const double P = lengths().shotIntervalGrid;
    // Goes up to the next whole interval beyond half the length, even when it divides evenly: with
    // an interval of 25, halves of 3000 and 3010 both give 3025, which adds 121 intervals to lsp.
    const double d = L / 2.0 + P - std::fmod(L / 2.0, P);
    const coord_struct u = unit(a);
    for (PreplotLine& line : lines) {
        if (line.segments.empty())
            return false;
        PreplotLineSegment& s = line.segments.front();
        s.E2 += u.x * d;
        s.N2 += u.y * d;
        s.lsp += (d / P) * (reversed ? -sp.inc : sp.inc);
    }
    return true;
}

// Swaps the ends together with their SP numbers, so a shot keeps its number and place and the
// numbers run downwards. The bin coordinates are not swapped; recomputeBinCoordinates must follow.
void PreplotProcessor3D::reverseLines(PreplotLineVec& lines)
{
    for (PreplotLine& line : lines) {
        line.reversed = true;
        if (line.segments.empty())
            continue;
        PreplotLineSegment& s = line.segments.front();
        s.grid_az += PI;
        std::swap(s.E1, s.E2);
        std::swap(s.N1, s.N2);
        std::swap(s.geo1_a, s.geo2_a);
        std::swap(s.geo1_b, s.geo2_b);
        std::swap(s.fsp, s.lsp);
    }
}

void PreplotProcessor3D::recomputeBinCoordinates(PreplotLineVec& lines)
{
    for (PreplotLine& line : lines) {
        if (line.segments.empty())
            continue;
        PreplotLineSegment& s = line.segments.front();
        data->gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
        data->gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
    }
}

// Uses whole degrees with three digits: a direction of 45.7 gives _045 forward and _225 reversed,
// and 200 reversed gives _020.
void PreplotProcessor3D::appendDirectionToNames(PreplotLineVec& lines, bool reversed) const
{
    int az = static_cast<int>(std::trunc(data->project.geometry.line_direction));
    if (reversed)
        az = az + 180 < 360 ? az + 180 : az - 180;
    char text[16];
    std::snprintf(text, sizeof text, "_%03d", az);
    for (PreplotLine& line : lines) {
        line.name += text;
        // Long names lose characters at the front and keep the last 19, so the direction just
        // added survives.
        if (line.name.size() >= 20)
            line.name = line.name.substr(line.name.size() - 19);
    }
}

// Joins nodes that follow one another with the same line number into one receiver line from the
// first node to the last. The nodes of a line must therefore lie together in the list; a number
// that comes back later opens a second line. A single node gives a line of length 0.
void PreplotProcessor3D::computeOBNReceiverLines()
{
    logInfo("Computing OBN Node receiver lines");
    logInfo("Line");
    PreplotLineVec& receivers = data->receiverLines;
    receivers.clear();
    if (!data->obnData)
        return;
    const PreplotOBNNodeVec& nodes =
        data->obnData->workingNodes.empty() ? data->obnData->initialNodes : data->obnData->workingNodes;
    PreplotLine current;
    bool building = false;
    auto finish = [&]() {
        PreplotLineSegment& s = current.segments.front();
        s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
        s.grid_az = Utils::atan2Safe(s.E2 - s.E1, s.N2 - s.N1);
        receivers.push_back(std::move(current));
        logProgress("Line", static_cast<int>(receivers.size()) + 1);
    };
    for (const PreplotOBNNode& node : nodes) {
        // The fraction is dropped, so nodes on 101.0 and 101.5 fall on the same line.
        const auto number = static_cast<std::int32_t>(std::trunc(node.line_num));
        if (!building || number != current.num) {
            if (building)
                finish();
            current = PreplotLine();
            current.num = number;
            current.type = LINE_TYPE_RECEIVER;
            PreplotLineSegment s;
            s.E1 = node.E;
            s.N1 = node.N;
            s.I1 = node.I;
            s.J1 = node.J;
            current.segments.push_back(s);
            building = true;
        }
        PreplotPoint point;
        point.num = node.num;
        point.E = node.E;
        point.N = node.N;
        point.I = node.I;
        point.J = node.J;
        current.points.push_back(point);
        PreplotLineSegment& s = current.segments.front();
        s.E2 = node.E;
        s.N2 = node.N;
        s.I2 = node.I;
        s.J2 = node.J;
    }
    if (building)
        finish();
}

// Turns the run-in and run-out from shots into bins: 10 shots of 25 over bins of 12.5 make 20
// bins. The ends are moved in bin coordinates, and the grid ends, SP numbers and geometry then
// follow from these, in that order.
void PreplotProcessor3D::computeSPSRunOuts()
{
    logInfo("Computing SPS run-outs");
    logInfo("Line");
    const ShotPointParms& sp = data->project.shot_points;
    const BinGridParms& bg = data->project.bin_grid;
    const double P = lengths().shotIntervalGrid;
    const auto r = static_cast<float>(bg.bin_len / P);
    const double alongInc = alongIncrement();
    const double alongMin = iAxisInline() ? data->surveyExtents.ext_i_min : data->surveyExtents.ext_j_min;
    const double runIn = sp.run_in * P / bg.bin_len;
    const double runOut = sp.run_out * P / bg.bin_len;
    auto extend = [&](PreplotLine& line, bool withMinimum) {
        if (line.segments.empty())
            return;
        PreplotLineSegment& s = line.segments.front();
        (iAxisInline() ? s.I1 : s.J1) -= runIn;
        (iAxisInline() ? s.I2 : s.J2) += runOut;
        data->binGridToGrid(s.I1, s.J1, s.E1, s.N1, -1);
        data->binGridToGrid(s.I2, s.J2, s.E2, s.N2, -1);
        const double minimumTerm = withMinimum ? r * alongMin : 0.0;
        s.fsp = Utils::roundTo(sp.first_num + sp.inc * (r * (alongCoordinate(s.I1, s.J1) / alongInc)) - minimumTerm,
                               sp.ndp);
        s.lsp = Utils::roundTo(sp.first_num + sp.inc * (r * (alongCoordinate(s.I2, s.J2) / alongInc)) - minimumTerm,
                               sp.ndp);
        setSegmentGeometry(s);
    };
    for (std::size_t i = 0; i < data->sailLines.size(); ++i) {
        logProgress("Line", static_cast<int>(i + 1));
        extend(data->sailLines[i], true);
    }
    for (std::size_t i = 0; i < data->receiverLines.size(); ++i) {
        logProgress("Line", static_cast<int>(i + 1));
        extend(data->receiverLines[i], false);
    }
}

// Swaths and full-fold perimeters ------------------------------------------------

void PreplotProcessor3D::classifyExclusions()
{
    // Sorts out which exclusions meet the survey perimeter. Those that do not can become holes in
    // the full-fold area; the others are left out by the swath builders.
    exclusionTouchesSurvey.clear();
    for (std::size_t k = 0; k < data->exclusionPolygons.size(); ++k)
        exclusionTouchesSurvey[static_cast<std::int32_t>(k)] =
            Utils::polygonsIntersect(data->surveyPolygon.nodes, data->exclusionPolygons[k].nodes, true);
}

bool PreplotProcessor3D::touchesSurvey(std::int32_t exclusion) { return exclusionTouchesSurvey[exclusion]; }

// Finds the CMP lines at the two outer edges of the sail line's coverage. The links point at the
// ends of a sorted block, but which of them lies lower depends on the sort, so the across
// coordinates of the starts decide.
void PreplotProcessor3D::lowHighCMPSegments(const PreplotLine& line, PreplotLineSegment& lo,
                                            PreplotLineSegment& hi) const
{
    const PreplotLineVec& cmp = data->cmpLines;
    const bool linked = isValidLineIndex(cmp, line.cmp_link_a) && isValidLineIndex(cmp, line.cmp_link_b) &&
                        !cmp[line.cmp_link_a].segments.empty() && !cmp[line.cmp_link_b].segments.empty();
    if (!linked) {
        // Without CMP lines the sail line covers itself.
        lo = hi = line.segments.empty() ? PreplotLineSegment() : line.segments.front();
        return;
    }
    lo = cmp[line.cmp_link_a].segments.front();
    hi = cmp[line.cmp_link_b].segments.front();
    if (acrossCoordinate(hi.I1, hi.J1) < acrossCoordinate(lo.I1, lo.J1))
        std::swap(lo, hi);
}

// Widens the corners from bin centres to bin edges. Across the lines that is half a bin outwards
// on both sides; along them it applies to centre alignment alone. The grid coordinates are filled
// in last, from the finished bin corners.
void PreplotProcessor3D::swathCorners(PreplotSwath& record, bool reversed)
{
    const BinGridParms& bg = data->project.bin_grid;
    const double o = bg.i_inc / 2.0;
    const double h = bg.j_inc / 2.0;
    auto& P = record.corners;
    if (!bg.iaxis_inline) {
        P[0].i -= o;
        P[1].i -= o;
        P[2].i += o;
        P[3].i += o;
    } else {
        P[0].j -= h;
        P[1].j += h;
        P[2].j -= h;
        P[3].j += h;
    }
    if (bg.targetAlignment() == App::BinAlignment::BinCentre) {
        // A gap between two lines has to shrink where a line grows. With J along, centre alignment
        // and an increment of 1, a line ending at 40 reaches 40.5 and one starting at 61 reaches
        // back to 60.5, so the gap between them runs from 40.5 to 60.5.
        const double sign = reversed ? -1.0 : 1.0;
        if (!bg.iaxis_inline) {
            P[0].j -= sign * h;
            P[1].j += sign * h;
            P[2].j -= sign * h;
            P[3].j += sign * h;
        } else {
            P[0].i -= sign * o;
            P[1].i -= sign * o;
            P[2].i += sign * o;
            P[3].i += sign * o;
        }
    }
    record.snapCorners(o, h);
    for (poly_node_struct& corner : P)
        data->binGridToGrid(corner.i, corner.j, corner.x, corner.y, -1);
}

namespace {

PreplotSwath binRecord(double I0, double J0, double I1, double J1, double I2, double J2, double I3, double J3)
{
    return PreplotSwath(poly_node_struct(0, 0, I0, J0), poly_node_struct(0, 0, I1, J1), poly_node_struct(0, 0, I2, J2),
                        poly_node_struct(0, 0, I3, J3));
}

}  // namespace

// Makes a rectangle in bin coordinates for the cover of a sail line and groups the rectangles by
// runs of equal swath number. The last group is added after the loop, because nothing follows it
// to close it.
void PreplotProcessor3D::buildSwaths(SwathGroups& groups)
{
    const PreplotLineVec& lines = data->sailLines;
    if (lines.empty())
        return;
    std::vector<PreplotSwath> current;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines[i - 1].swath_num != lines[i].swath_num) {
            groups.push_back(std::move(current));
            current.clear();
        }
        PreplotLineSegment lo;
        PreplotLineSegment hi;
        lowHighCMPSegments(lines[i], lo, hi);
        PreplotSwath record = binRecord(lo.I1, lo.J1, lo.I1, hi.J2, hi.I2, lo.J1, hi.I2, hi.J2);
        swathCorners(record, false);
        // The list may hold more lines than the walk recorded; those count as having no exclusion.
        const std::int32_t exclusion = i < work.size() ? work[i].exclusion : -1;
        // A line behind an inner exclusion is merged into the rectangle before it, which thus
        // spans the hole; computeFullFoldExclusions outlines the hole separately. With J along the
        // lines, corners 1 and 3 are the two at the far end.
        if (!current.empty() && exclusion >= 0 && !touchesSurvey(exclusion)) {
            current.back().corners[1] = record.corners[1];
            current.back().corners[3] = record.corners[3];
        } else {
            current.push_back(record);
        }
    }
    groups.push_back(std::move(current));
}

// Covers the gap between the end of one line and the start of the next when the next starts behind
// an exclusion inside the survey. The first line has no predecessor, so the loop begins at 1.
void PreplotProcessor3D::buildExclusionSwaths(ExclusionSwaths& swaths)
{
    const PreplotLineVec& lines = data->sailLines;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::int32_t k = i < work.size() ? work[i].exclusion : -1;
        if (k < 0 || touchesSurvey(k))
            continue;
        PreplotLineSegment A;
        PreplotLineSegment unused;
        PreplotLineSegment B;
        lowHighCMPSegments(lines[i - 1], A, unused);
        lowHighCMPSegments(lines[i], unused, B);
        PreplotSwath record = binRecord(A.I2, A.J2, A.I2, B.J1, B.I1, A.J2, B.I1, B.J1);
        swathCorners(record, true);
        swaths[k].push_back(record);
    }
}

// Joins the rectangles in bin coordinates, where their sides follow the axes, and converts just
// the resulting outline to the grid. Nodes are added to the polygon, so the caller must pass an
// empty one; without rectangles it stays empty.
void PreplotProcessor3D::unionOutline(const std::vector<PreplotSwath>& swaths, PreplotPolygon& polygon)
{
    std::vector<App::PU::Swath> list;
    list.reserve(swaths.size());
    for (const PreplotSwath& record : swaths) {
        const auto& P = record.corners;
        list.emplace_back(coord_struct{P[0].i, P[0].j}, coord_struct{P[1].i, P[1].j}, coord_struct{P[3].i, P[3].j},
                          coord_struct{P[2].i, P[2].j});
    }
    if (list.empty())
        return;
    App::PU::PolygonUnion polygonUnion;
    polygonUnion.compute(list);
    for (const coord_struct& point : polygonUnion.outlinePoints()) {
        poly_node_struct node;
        data->binGridToGrid(point.x, point.y, node.x, node.y, -1);
        polygon.addNode(node);
    }
}

void PreplotProcessor3D::computeFullFoldPerimeter()
{
    data->fullFoldPolygon.clear();
    SwathGroups groups;
    buildSwaths(groups);
    std::vector<PreplotSwath> all;
    for (const std::vector<PreplotSwath>& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    unionOutline(all, data->fullFoldPolygon);
}

void PreplotProcessor3D::computeFullFoldExclusions()
{
    ExclusionSwaths gaps;
    buildExclusionSwaths(gaps);
    PreplotPolygonVec& polygons = data->fullFoldExclusionPolygons;
    // Keeps one polygon per exclusion so that the indices match; an exclusion without gaps keeps
    // an empty one.
    polygons.assign(data->exclusionPolygons.size(), PreplotPolygon());
    for (std::size_t k = 0; k < polygons.size(); ++k)
        unionOutline(gaps[static_cast<std::int32_t>(k)], polygons[k]);
}

// With perimeters the spacing comes straight from the parameters; otherwise it is estimated from
// the nodes, and an estimate of 0 leaves the present streamer separation alone.
void PreplotProcessor3D::prepareOBNGrid()
{
    OBNParms& obn = data->project.obn;
    if (obn.receiverFileType() == App::ReceiverFileType::Perimeters) {
        data->project.vessel.streamer_sep = obn.firstNodeAcrossLineInterval();
        return;
    }
    if (!data->obnData)
        return;
    const PreplotOBNNodeVec& nodes =
        data->obnData->workingNodes.empty() ? data->obnData->initialNodes : data->obnData->workingNodes;
    std::vector<coord_struct> points;
    points.reserve(nodes.size());
    for (const PreplotOBNNode& node : nodes)
        points.push_back({node.E, node.N});
    const double spacing = estimateNodeSpacing(points, data->project.geometry.line_direction);
    if (spacing > 0.0)
        data->project.vessel.streamer_sep = spacing;
}

// For each node, finds the smallest distance across the line direction to a later node that lies
// well off that direction, then takes the median of these. Fewer than two nodes, or none that
// qualify, give 0.
double PreplotProcessor3D::estimateNodeSpacing(const std::vector<coord_struct>& nodes, double lineDirectionDegrees)
{
    const std::size_t n = nodes.size();
    if (n < 2)
        return 0.0;
    double minX = nodes[0].x;
    double maxX = minX;
    double minY = nodes[0].y;
    double maxY = minY;
    for (const coord_struct& p : nodes) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Cells of about two nodes each; rings of cells are searched outwards
    // until no unseen node can beat the best: a qualifying node lies at least
    // 30 degrees off the lines, so its across distance is at least half its
    // distance.
    const double area = std::max((maxX - minX) * (maxY - minY), 1.0);
    const double cell = std::max(std::sqrt(2.0 * area / static_cast<double>(n)), 1e-3);
    const auto nx = static_cast<long long>((maxX - minX) / cell) + 1;
    const auto ny = static_cast<long long>((maxY - minY) / cell) + 1;
    std::unordered_map<long long, std::vector<std::size_t>> grid;
    auto cellOf = [&](const coord_struct& p, long long& cx, long long& cy) {
        cx = static_cast<long long>((p.x - minX) / cell);
        cy = static_cast<long long>((p.y - minY) / cell);
    };
    for (std::size_t k = 0; k < n; ++k) {
        long long cx = 0;
        long long cy = 0;
        cellOf(nodes[k], cx, cy);
        // The second cell index is always below ny, so this key is unique for each cell of the
        // grid.
        grid[cx * ny + cy].push_back(k);
    }
    const double direction = lineDirectionDegrees;
    std::vector<double> smallest;
    const long long maxRing = std::max(nx, ny);
    for (std::size_t k = 0; k < n; ++k) {
        long long cx = 0;
        long long cy = 0;
        cellOf(nodes[k], cx, cy);
        double best = 0.0;
        for (long long ring = 0; ring <= maxRing; ++ring) {
            // Nodes in this ring are at least ring - 1 cells away. With cells of 100 at ring 3
            // that is 200, so their across distance is at least 100 and a best of 100 or less
            // cannot be beaten.
            if (best > 0.0 && best <= 0.5 * static_cast<double>(ring - 1) * cell)
                break;
            // The cells of this ring only.
            const long long side = 2 * ring;
            const long long count = ring == 0 ? 1 : 4 * side;
            for (long long c = 0; c < count; ++c) {
                long long gx = cx;
                long long gy = cy;
                if (ring > 0) {
                    // The ring is walked as four edges, each leaving its last corner to the next
                    // edge, so no cell comes twice: ring 1 has edges of 2 and 8 cells in all.
                    const long long edge = c / side;
                    const long long t = c % side;
                    gx = edge == 0 ? cx - ring + t : edge == 1 ? cx + ring : edge == 2 ? cx + ring - t : cx - ring;
                    gy = edge == 0 ? cy - ring : edge == 1 ? cy - ring + t : edge == 2 ? cy + ring : cy + ring - t;
                }
                if (gx < 0 || gy < 0 || gx >= nx || gy >= ny)
                    continue;
                auto it = grid.find(gx * ny + gy);
                if (it == grid.end())
                    continue;
                for (std::size_t m : it->second) {
                    // A pair is looked at once, from the node with the lower index. A node whose
                    // neighbours all come earlier adds no value of its own.
                    if (m <= k)
                        continue;
                    const double dx = nodes[m].x - nodes[k].x;
                    const double dy = nodes[m].y - nodes[k].y;
                    // Both conversions here stay x * 180 / pi and x * pi / 180,
                    // not the constants' products: a triangular node grid puts
                    // neighbours on the 60 degree bound, where the last bit
                    // decides, and the spacing found becomes the line
                    // separation of every file.
                    double diff = std::fmod(Utils::atan2Safe(dx, dy) * 180.0 / PI - direction, 360.0);
                    if (diff < 0.0)
                        diff += 360.0;
                    // Leaves relative bearings from 60 to 150 and from 210 to 330 degrees; nodes
                    // nearer to the line direction mostly belong to the same line and say nothing
                    // about the spacing.
                    const bool along = diff < 60.0 || (diff > 150.0 && diff < 210.0) || diff > 330.0;
                    if (along)
                        continue;
                    const double across = std::abs(std::sin(diff * PI / 180.0)) * std::hypot(dx, dy);
                    // Nodes at the same place have an across distance of 0 and must not count, as
                    // 0 also stands for nothing found yet.
                    if (across > 1e-9 && (best == 0.0 || across < best))
                        best = across;
                }
            }
        }
        if (best > 0.0)
            smallest.push_back(best);
    }
    if (smallest.empty())
        return 0.0;
    // The median ignores the odd wide gap: 50, 50, 60 and 400 give 55, where the mean would be
    // 140. nth_element puts the upper middle value in place, and for an even count the lower one
    // is the largest value before it.
    const std::size_t middle = smallest.size() / 2;
    std::nth_element(smallest.begin(), smallest.begin() + static_cast<std::ptrdiff_t>(middle), smallest.end());
    double median = smallest[middle];
    if (smallest.size() % 2 == 0) {
        const double lower = *std::max_element(smallest.begin(), smallest.begin() + static_cast<std::ptrdiff_t>(middle));
        median = (median + lower) / 2.0;
    }
    return median;
}

}  // namespace Domain
