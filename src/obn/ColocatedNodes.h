#pragma once

// Co-located OBN nodes: of every pair of nodes i < j no farther apart than
// the distance (grid, Euclidean, bounds included), node j is marked, whether
// or not node i is marked itself. The pairs are found through a grid of
// cells one distance wide, so the cost grows with the number of nodes and of
// close pairs, not with the square of the count. Touches only its arguments.

#include "projectdb/PreplotOBN.h"

#include <vector>

namespace Domain {

// One flag per node: true when it lies within distance of an earlier node.
// A distance below 0 marks nothing.
std::vector<bool> markColocatedNodes(const PreplotOBNNodeVec& nodes, double distance);

}  // namespace Domain
