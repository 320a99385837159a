// Segments of a 3D Segmented survey between marked survey polygon nodes.

#include "commondata/CommonModuleData.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SeriesStats.h"

#include <cmath>

namespace Domain {

// Builds the segments, then derives from them the overall direction and the grid orientation. The
// orientation is the azimuth of the straight line from the start of the first segment to the end
// of the last, whatever bends lie between; without segments it is 0.
void CommonModuleData::computeSegments()
{
    if (!project.is3DSegmented())
        return;
    buildSegments();
    segmentDirection = computeSegmentDirection();
    if (polySegments.empty()) {
        autoGridOrientation = 0.0;
        return;
    }
    const poly_node_struct& start = polySegments.front().start;
    const poly_node_struct& end = polySegments.back().end;
    autoGridOrientation = Utils::atan2Safe(end.x - start.x, end.y - start.y);
}

void CommonModuleData::buildSegments()
{
    const PolyNodeVec& P = surveyPolygon.nodes;
    const std::vector<std::int32_t>& D = project.geometry.segment_direction_nodes;
    const int n = static_cast<int>(P.size());
    if (n == 0)
        return;
    if (D.size() < 2) {
        addError("No segment direction nodes defined.");
        return;
    }
    // Indices come from the project file: every one must name a node.
    for (std::int32_t index : D)
        if (index < 0 || index >= n) {
            // Indices count from 0 but are shown from 1. The widening keeps the addition from
            // overflowing for the largest 32-bit index.
            addError("Segment direction node " + std::to_string(static_cast<long long>(index) + 1) +
                     " is not a node of the survey polygon.");
            polySegments.clear();
            return;
        }
    polySegments.clear();
    // Neighbouring direction nodes form a segment: nodes 2, 4, 7 give the segments 2-4 and 4-7, so
    // each segment starts where the one before it ends.
    for (std::size_t i = 0; i + 1 < D.size(); ++i) {
        PolySegment segment;
        segment.start = P[static_cast<std::size_t>(D[i])];
        segment.end = P[static_cast<std::size_t>(D[i + 1])];
        segment.azimuth = Utils::atan2Safe(segment.end.x - segment.start.x, segment.end.y - segment.start.y);
        segment.direction = 0.0;
        polySegments.push_back(segment);
    }

    const bool forward = D[0] < D[1] || (D[0] == n - 1 && D[1] == 0);
    // Picks the polygon node just before the start, seen in the direction of travel, wrapping at
    // the ends. With 8 nodes, start 2 and next 5 give node 1, while start 7 and next 4 give 8,
    // which wraps to 0. The first border runs from the start node towards it.
    int k = forward ? D[0] - 1 : D[0] + 1;
    if (k == -1)
        k = n - 1;
    else if (k == n)
        k = 0;
    PolySegment& first = polySegments.front();
    first.direction = Utils::atan2Safe(P[k].x - first.start.x, P[k].y - first.start.y);

    const bool bisection =
        project.geometry.segmentBorderCalculation() == App::SegmentBorderCalculationType::NodeAngleBisection;
    for (std::size_t j = 1; j < polySegments.size(); ++j) {
        PolySegment& segment = polySegments[j];
        // Halves the angle at the shared node between the way back and the way on. Azimuths 0 and
        // PI/2 give 3 PI/4, midway between PI and PI/2.
        const double b = (polySegments[j - 1].azimuth + segment.azimuth + PI) / 2.0;
        if (bisection) {
            segment.direction = b;
            continue;
        }
        Utils::SeriesStats distances;
        for (const poly_node_struct& v : P) {
            if (v.x == segment.start.x && v.y == segment.start.y)
                continue;
            double a = Utils::atan2Safe(v.x - segment.start.x, v.y - segment.start.y);
            // Directions a full turn apart are the same, so the angle is unwrapped against b
            // before the difference is taken.
            Utils::unwrapValue(a, b, 2.0 * PI);
            const double d = std::abs(a - b);
            if (!distances.hasValues() || d < distances.minimum())
                segment.direction = a;
            distances.add(d);
            // A node lying opposite the bisector fits the border line just as well, so the reverse
            // direction competes too. If it wins, PI is taken off again and the stored direction
            // still points at the node.
            double a2 = a + PI;
            Utils::unwrapValue(a2, b, 2.0 * PI);
            const double d2 = std::abs(a2 - b);
            if (d2 < distances.minimum())
                segment.direction = a2 - PI;
            distances.add(d2);
        }
    }
    lastSegmentNode = D.back();
}

std::int32_t CommonModuleData::computeSegmentDirection() const
{
    const std::vector<std::int32_t>& D = project.geometry.segment_direction_nodes;
    if (D.size() < 2)
        return -1;
    // Node 0 as second node is treated as following the last one: with 8 nodes, the pair 7 and 0
    // gives m = 8 and s = 1.
    const int m = D[1] == 0 ? static_cast<int>(surveyPolygon.nodes.size()) : D[1];
    const int s = D[0] == m - 1 ? 1 : -1;
    return Utils::isClockwise(surveyPolygon.nodes) == -1 ? -s : s;
}

}  // namespace Domain
