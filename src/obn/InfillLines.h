#pragma once

// Infill lines: straight parallel lines of line type 3 laid across the
// polygon of an infill line set, one every line separation along the set's
// azimuth. Each line runs from the first sample of its direction that lies in
// or on the polygon to the last sample of that first run, with shot points
// every sampling step.
//
// Angles are degrees clockwise from grid north; positions grid E and N in
// the project unit. The lines are sampled from a square of twice the
// polygon's bounding-box diagonal centred on the box, so a line's ends lie
// within one step of the polygon's boundary. Touches only its arguments.

#include "foundation/AppDefinitions.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotPolygon.h"

#include <cstdint>

namespace Domain {

// Appends the lines of the set, numbered from firstLineNumber, each with one
// segment whose shot points count from firstSP by spIncrement. False, with
// nothing appended, for an invalid set (separation not above 0), a polygon of
// 3 nodes or fewer, or a step not above 0. With debug, six construction lines
// numbered 1 (the two axes and the bounding box) come first.
bool computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, std::int32_t firstLineNumber,
                        double firstSP, double spIncrement, double step, bool debug);

// One infill line named "I%04d" of the number, with one segment from start to
// end; lsp = pointCount * spIncrement - 1 + firstSP.
void addInfillLine(PreplotLineVec& lines, const coord_struct& start, const coord_struct& end,
                   std::int32_t number, double firstSP, double spIncrement, std::int32_t pointCount);

}  // namespace Domain
