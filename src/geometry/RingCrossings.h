#pragma once

// Where a perimeter's ring crosses itself (a bow-tie from corners given in
// the wrong order, a spike doubling back on its edge), and whether two
// perimeters meet at all.
//
// A ring is a closed list of nodes without a repeated closing node; node k
// joins node k + 1 and the last node joins the first. Repeated neighbouring
// nodes count once. Two edges are reported when they have a point in common
// other than the node two neighbouring edges share: a crossing, a node on
// another edge, or neighbours that overlap. The tests are GEOS's robust
// predicates on the coordinates as given (exact for doubles, no tolerance);
// a ring without crossings costs one simplicity test, O(n log n).
//
// Plane coordinates in one linear unit. Touches only its arguments; each
// call makes its own GEOS context, so calls on different threads are safe.

#include "foundation/ModuleErrorHandler.h"
#include "foundation/PlaneGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace App::Geometry {

// Two edges that meet, each by the positions of its two nodes in the ring
// (0-based, edge order), and a point both hold.
struct RingCrossing {
    std::size_t firstFrom = 0, firstTo = 0;
    std::size_t secondFrom = 0, secondTo = 0;
    double x = 0.0;
    double y = 0.0;
};

// The first crossings (at most limit) in edge order; none for a ring of
// fewer than three distinct nodes.
std::vector<RingCrossing> ringCrossings(const PolyNodeVec& ring, std::size_t limit);

// The warning for a perimeter whose ring crosses itself, empty when it does
// not: "File: <path>\n<what> crosses itself: edges 2-3 and 4-1 cross at
// E 502000.00 N 5705000.00. Check the order of its nodes." with nodes
// counted from 1 and at most three crossings named. Without a path the
// first line is left out.
std::string perimeterCrossingWarning(const std::string& what, const std::string& path, const PolyNodeVec& ring);

// Adds perimeterCrossingWarning, with the name of the polygon type, to the
// handler's warnings when there is one.
void warnOfCrossings(ModuleErrorHandler& handler, std::int32_t polygonType, const std::string& path,
                     const PolyNodeVec& ring);

// True when the areas of the two rings have a point in common, boundaries
// included; also when either is no area (fewer than three nodes) or GEOS
// cannot tell, so that only a certain "apart" is false.
bool ringsMeet(const PolyNodeVec& a, const PolyNodeVec& b);

}  // namespace App::Geometry
