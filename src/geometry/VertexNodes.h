#pragma once

// Between the vertex records of the geometry classes (anything with x and y
// members and a constructor from x and y) and polygon nodes.

#include "foundation/PlaneGeometry.h"

#include <vector>

namespace App::Geometry {

// One node per vertex, in order, with i, j and the attributes 0; no closing
// node.
template <typename V>
PolyNodeVec nodesOf(const std::vector<V>& vertices)
{
    PolyNodeVec nodes;
    nodes.reserve(vertices.size());
    for (const V& v : vertices)
        nodes.emplace_back(v.x, v.y);
    return nodes;
}

// Replaces the vertices with one per node (x, y), in node order.
template <typename V>
void assignFromNodes(std::vector<V>& vertices, const PolyNodeVec& nodes)
{
    vertices.clear();
    vertices.reserve(nodes.size());
    for (const poly_node_struct& node : nodes)
        vertices.emplace_back(node.x, node.y);
}

}  // namespace App::Geometry
