#pragma once

// The nearest point of a polygon's boundary reached from a point along one of
// four perpendicular directions: used to move an ocean-bottom node out of an
// exclusion polygon onto its boundary.
//
// Direction k (0 to 3) has the bearing baseAngle + k * 90 degrees, clockwise
// from north (+y). A ray of the given length is cast along every direction not
// yet taken in usedDirections and cut with every edge of the polygon (a
// closed ring; only x and y of its vertices are used), the parameter along the
// edge rounded to 6 decimals; the nearest hit wins, of equal distances the
// lower direction and then the earlier edge. The winning direction is marked
// taken, so repeated calls with the same map return the other directions'
// hits in turn. Every direction looked up gains an entry (false when free).
// Whether the point lies inside the polygon is not tested.
//
// Plane coordinates in one linear unit; the hit is exact to the rounding of
// the intersection (about 1e-12 of the coordinates). Touches only its
// arguments.

#include "geometry/PolygonExclusionZone.h"

#include <cstdint>
#include <map>
#include <vector>

namespace App {

// True with (xOut, yOut) the hit; false, with the outputs untouched, when the
// polygon is empty or no free direction reaches the boundary.
bool polygonBoundaryHit(double baseAngle, double rayLength, std::map<std::int32_t, bool>& usedDirections,
                        const std::vector<PEZ::Vertex>& polygon, double x, double y, double& xOut, double& yOut);

}  // namespace App
