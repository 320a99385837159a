#include "geometry/PolygonBoundaryHit.h"

#include "foundation/AngleConstants.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/SeriesStats.h"

#include <cmath>

namespace App {

bool polygonBoundaryHit(double baseAngle, double rayLength, std::map<std::int32_t, bool>& usedDirections,
                        const std::vector<PEZ::Vertex>& polygon, double x, double y, double& xOut, double& yOut)
{
    if (polygon.empty())
        return false;

    PolyNodeVec ring = PEZ::toPolyNodes(polygon);
    ring.push_back(ring.front());

    const poly_node_struct start(x, y);
    Utils::SeriesStats best;
    poly_node_struct bestHit;
    std::int32_t bestDirection = -1;

    for (std::int32_t k = 0; k < 4; ++k) {
        if (usedDirections[k])
            continue;
        const double angle = (k * 90 + baseAngle) * DEG_TO_RAD;
        const poly_node_struct end(x + rayLength * std::sin(angle), y + rayLength * std::cos(angle));
        for (std::size_t e = 0; e + 1 < ring.size(); ++e) {
            poly_node_struct hit;
            if (Utils::segmentIntersectionRounded(start, end, ring[e], ring[e + 1], hit) == Utils::SEGMENTS_APART)
                continue;
            const double d = std::hypot(hit.x - x, hit.y - y);
            if (!best.hasValues() || d < best.minimum()) {
                best.add(d);
                bestHit = hit;
                bestDirection = k;
            }
        }
    }

    if (bestDirection < 0)
        return false;
    xOut = bestHit.x;
    yOut = bestHit.y;
    usedDirections[bestDirection] = true;
    return true;
}

}  // namespace App
