#pragma once

// The receiver perimeter walked around the nodes of an OBN receiver file, and
// the source perimeter offset outward from it with arcs at the corners.
//
// Grid E and N in the project unit; bearings clockwise from grid north,
// atan2Safe(dE, dN). The receiver walk goes from vertex to vertex, taking the
// node within the maximum receiver distance whose bearing turns the least
// clockwise, by at least 90 degrees, past the way back; it gives a clockwise
// ring whose collinear vertices (exactly equal bearings) are dropped. It makes
// at most 10,001 steps, each comparing every node. Touch only their
// arguments; any thread.

#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"

#include <string>

namespace Domain {

// True when the walk closed; out's nodes hold the ring (start not repeated).
// No nodes: false with errorText unchanged. A step that finds no node, or the
// step limit, gives false with errorText set and out holding the vertices
// found so far.
bool computeOBNReceiverPerimeter(PreplotPolygon& out, const PreplotOBNNodeVec& nodes, double maxReceiverDistance,
                                 std::string& errorText);

// Replaces out by the receiver perimeter offset by radius outward (to the
// left of the ring walked clockwise, whichever way it is stored), concave
// corners merged and convex corners filled with arcs of at most stepDeg
// degrees (1 when stepDeg is not above 1). Always true; an empty perimeter
// gives an empty result.
bool computeOBNSourcePerimeter(PreplotPolygon& out, const PreplotPolygon& receiverPerimeter, double radius,
                               double stepDeg);

}  // namespace Domain
