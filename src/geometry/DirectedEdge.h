#pragma once

// An edge between two vertex records of a geometry class, directed from
// start to end.

namespace App::Geometry {

template <typename V>
struct DirectedEdge {
    V start;
    V end;

    DirectedEdge() = default;
    DirectedEdge(const V& s, const V& e) : start(s), end(e) {}
};

}  // namespace App::Geometry
