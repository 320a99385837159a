/*
 * Finds each infill line by sampling. computeInfillLines derives two perpendicular unit directions
 * and a square around the polygon's bounding box, then walks the square row by row and tests
 * points against the polygon. The first unbroken run of inside points on a row goes to
 * addInfillLine, which builds the line with its single segment. The debug lines take the same
 * path.
 */
#include "obn/InfillLines.h"

#include "foundation/AngleConstants.h"
#include "foundation/PlaneGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Domain {

namespace {

coord_struct along(const coord_struct& p, const coord_struct& direction, double distance)
{
    return {p.x + distance * direction.x, p.y + distance * direction.y};
}

}  // namespace

void addInfillLine(PreplotLineVec& lines, const coord_struct& start, const coord_struct& end,
                   std::int32_t number, double firstSP, double spIncrement, std::int32_t pointCount)
{
    PreplotLine line;
    line.num = number;
    char name[24];
    std::snprintf(name, sizeof name, "I%04d", static_cast<int>(number));
    line.name = name;
    line.type = LINE_TYPE_INFILL;
    PreplotLineSegment segment;
    segment.fsp = firstSP;
    // Derived from the point count, not from the end position: 5 points from 1001 by 1 give 5 * 1
    // - 1 + 1001 = 1005.
    segment.lsp = pointCount * spIncrement - 1.0 + firstSP;
    segment.E1 = start.x;
    segment.N1 = start.y;
    segment.E2 = end.x;
    segment.N2 = end.y;
    line.segments.push_back(segment);
    lines.push_back(std::move(line));
}

bool computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, std::int32_t firstLineNumber,
                        double firstSP, double spIncrement, double step, bool debug)
{
    const PolyNodeVec& polygon = set.polygon.nodes;
    // A step of 0 would sample without end.
    if (!set.isValid() || polygon.size() <= 3 || !(step > 0.0))
        return false;

    const double azimuth = set.parms.line_azimuth_deg * DEG_TO_RAD;
    const double separation = set.parms.line_separation;
    // The azimuth runs clockwise from north, so sine gives E and cosine N. Azimuth 0 gives u = (0,
    // 1) along the lines and v = (1, 0) across them, so rows advance eastward.
    const coord_struct u(std::sin(azimuth), std::cos(azimuth));
    const coord_struct v(std::sin(azimuth + PI / 2.0), std::cos(azimuth + PI / 2.0));

    double minE = polygon.front().x;
    double maxE = minE;
    double minN = polygon.front().y;
    double maxN = minN;
    for (const poly_node_struct& node : polygon) {
        minE = std::min(minE, node.x);
        maxE = std::max(maxE, node.x);
        minN = std::min(minN, node.y);
        maxN = std::max(maxN, node.y);
    }
    const coord_struct centre((minE + maxE) / 2.0, (minN + maxN) / 2.0);
    // Half the side is a full diagonal, while the box corners lie half a diagonal from the centre,
    // so the square covers the polygon at any azimuth. A 300 by 400 box gives side 1000: the
    // square reaches 500 each way, the corners 250.
    const double side = 2.0 * std::hypot(maxE - minE, maxN - minN);
    const coord_struct corner = along(along(centre, u, -side / 2.0), v, -side / 2.0);

    if (debug) {
        const auto debugLine = [&](const coord_struct& a, const coord_struct& b) {
            addInfillLine(lines, a, b, 1, 1.0, 1.0, 1);
        };
        debugLine(centre, along(centre, u, side));
        debugLine(centre, along(centre, v, side));
        debugLine({minE, maxN}, {maxE, maxN});
        debugLine({maxE, maxN}, {maxE, minN});
        debugLine({maxE, minN}, {minE, minN});
        debugLine({minE, minN}, {minE, maxN});
    }

    const long lineCount = static_cast<long>(side / separation);
    const long sampleCount = static_cast<long>(side / step);
    std::int32_t number = firstLineNumber;
    for (long k = 0; k < lineCount; ++k) {
        const coord_struct start = along(corner, v, static_cast<double>(k) * separation);
        long first = -1;
        long last = -1;
        coord_struct firstPoint;
        coord_struct lastPoint;
        for (long j = 0; j < sampleCount; ++j) {
            const coord_struct p = along(start, u, static_cast<double>(j) * step);
            const bool inside =
                Utils::pointInPolygon(poly_node_struct(p.x, p.y), polygon) != Utils::POINT_OUTSIDE;
            if (inside) {
                if (first < 0) {
                    first = j;
                    firstPoint = p;
                }
                last = j;
                lastPoint = p;
            } else if (first >= 0) {
                break;  // only the first run counts
            }
        }
        if (first < 0)
            continue;
        // Both ends count: samples 12 to 20 make 9 points. A single inside sample gives a line
        // whose start and end coincide.
        addInfillLine(lines, firstPoint, lastPoint, number, firstSP, spIncrement,
                      static_cast<std::int32_t>(last - first + 1));
        // Rows that miss the polygon use up no number, so the lines laid are numbered without
        // gaps.
        ++number;
    }
    // Also true when no row met the polygon.
    return true;
}

}  // namespace Domain
