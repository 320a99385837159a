#pragma once

// The nodes of one OBN node detour.
//
// Inline (mode 0): the nodes of the detour's range keep count and order and
// are pushed sideways toward the move-out centre along the bump
// D (1 - u^2)^2, u = |1 - 2i/n|; the range's end nodes stay.
// Radial (mode 1): a new run of nodes one node interval apart leaves the
// line on an entry turning circle, passes every detour circle (keeping it
// on the line side) by arcs and straight tangent runs and turns back onto
// the node line direction on an exit circle. The turning circles lie on
// the detour side, touch the line and slide along it until they touch the
// first or last detour circle (|centre - c| = 2R) in every line direction.
// Arcs step one interval of arc, straight runs one interval; each stage is
// bounded, so a geometry that never reaches its tangent fails.
//
// A failed radial detour (no base node before the entry circle, no tangent
// for a straight run, a stage that does not end) gives an empty output;
// an undefined detour leaves the output as it was. The input nodes are
// never changed. Positions in grid units; accuracy that of double
// arithmetic (well below 1e-6 of the grid unit on survey-sized values).

#include "project/ProjectParms.h"
#include "projectdb/PreplotOBN.h"

namespace Domain {

class OBNNodeDetourProcessor {
public:
    OBNNodeDetourProcessor(const OBNParms& parms, const NodeDetourOptions& detour);

    void apply(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output);

    circle_struct entryCircle;
    circle_struct exitCircle;

private:
    void applyInline(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output) const;
    bool applyRadial(const PreplotOBNNodeVec& nodes, PreplotOBNNodeVec& output);

    NodeDetourOptions options;
    double direction = 0.0;  // radians
    double interval = 100.0;
};

}  // namespace Domain
