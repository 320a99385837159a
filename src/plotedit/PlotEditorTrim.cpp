// Trimming and extending sail lines to a contour.

#include "plotedit/PlotEditor.h"

#include "foundation/SeriesStats.h"
#include "plotedit/NearestSearch.h"
#include "commondata/CommonModuleData.h"

#include <cmath>

namespace Domain {

namespace {

// Serves both as the length by which an end is run on and as the distance that stands for "no
// crossing", so a real crossing counts only when it is nearer than this.
constexpr double FAR = 10000000.0;

// The crossing of a contour piece with the line's end segment run on
// beyond its free end; FAR when they do not meet.
double endCrossing(const simple_line_struct& piece, const coord_struct& freeEnd, const coord_struct& otherEnd,
                   coord_struct& crossing)
{
    // The tested segment goes from the far point back to the other end, so it covers the line
    // piece itself as well as its extension. That lets one test serve both trimming and extending.
    // With the free end at (100, 0) and the other end at (0, 0), a contour at x = 80 gives 20 and
    // one at x = 130 gives 30.
    coord_struct far = freeEnd;
    Utils::movePointAway(otherEnd.x, otherEnd.y, far, FAR);
    const int code = Utils::segmentIntersection(piece.start, piece.end, far, otherEnd, crossing);
    if (code != Utils::SEGMENTS_TOUCH && code != Utils::SEGMENTS_CROSS)
        return FAR;
    return std::hypot(crossing.x - freeEnd.x, crossing.y - freeEnd.y);
}

}  // namespace

void PlotEditor::resetTrim()
{
    trimState = 0;
    trimLines.clear();
    for (PreplotLine& line : model.sailLines)
        line.selected = false;
}

void PlotEditor::selectTrimLine(double E, double N)
{
    LineHit hit;
    lineHitAt(E, N, hit);
    // A negative line means nothing was hit. Selecting only adds: a second hit on the same line
    // leaves it selected.
    if (hit.line >= 0)
        model.sailLines[static_cast<std::size_t>(hit.line)].selected = true;
}

void PlotEditor::finishTrim(bool apply)
{
    // Trimming has to come before the reset, which clears the contour and the selection it reads.
    if (apply)
        trimLinesToContour();
    resetTrim();
}

void PlotEditor::trimLinesToContour()
{
    for (std::size_t i = 0; i < model.sailLines.size(); ++i) {
        PreplotLine& line = model.sailLines[i];
        // The check for segments also protects front() and back() below, which are undefined on an
        // empty vector.
        if (!line.selected || line.segments.empty())
            continue;
        const PreplotLineSegment& first = line.segments.front();
        const PreplotLineSegment& last = line.segments.back();
        Utils::SeriesStats minimum;
        NearestSearch search(minimum);
        bool chosen = false;
        bool atStart = false;
        coord_struct choice;
        for (const simple_line_struct& piece : trimLines) {
            coord_struct x1;
            coord_struct x2;
            const double d1 = endCrossing(piece, first.startPoint(), first.endPoint(), x1);
            const double d2 = endCrossing(piece, last.endPoint(), last.startPoint(), x2);
            // On equal distances the last end is taken. When neither end meets the piece, both are
            // FAR and the piece is passed over.
            const bool start = d1 < d2;
            const double d = start ? d1 : d2;
            if (d < FAR && search.offerDistance(d)) {
                chosen = true;
                atStart = start;
                choice = start ? x1 : x2;
            }
        }
        if (!chosen)
            continue;
        // Only one end of a line moves, the one with the shortest way to the contour. If the best
        // crossings lie 40 from the start and 15 from the end, E2 and N2 of the last segment
        // change.
        if (atStart) {
            line.segments.front().E1 = choice.x;
            line.segments.front().N1 = choice.y;
        } else {
            line.segments.back().E2 = choice.x;
            line.segments.back().N2 = choice.y;
        }
        // Lengths and azimuths follow the moved end.
        sailLineLengths(static_cast<int>(i));
    }
    model.setLinesChanged();
}

}  // namespace Domain
