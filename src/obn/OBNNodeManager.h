#pragma once

// Line and node numbers of OBN nodes from the project's numbering settings:
// by bin (line and node from the bin coordinates I and J, swapped when the I
// axis is the inline axis) or consecutive (start + increment x position in
// the whole list, 32-bit integer arithmetic). Only line_num and num change;
// nodes are never added, removed or reordered. Holds no state.

#include "project/ProjectParms.h"
#include "projectdb/PreplotOBN.h"

namespace Domain {

class OBNNodeManager {
public:
    // After reading or generating nodes: numbers supplied by a node file
    // (the two "file has" flags) are kept.
    void numberNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const;
    // After an edit: node numbers are replaced whatever the flags, line
    // numbers kept.
    void regroupNodes(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid) const;
};

}  // namespace Domain
