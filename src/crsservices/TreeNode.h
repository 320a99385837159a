#pragma once

// One row of an entity reference tree: an entity reached from a CRS, or a
// heading that groups the rows below it.

#include "epsg/model/EPSGDefinitions.h"

#include <string>

namespace Domain::EPSG {

struct TreeNode {
    int level = 0;  // depth; children are one deeper than their parent
    int code = 0;
    std::string name;  // for a heading, the heading text
    int entityType = static_cast<int>(EntityType::UOM);  // a heading keeps the default
    std::string label;  // the role for the parent; empty for a heading
    int integrityState = 0;
    bool isHeading = false;
};

}  // namespace Domain::EPSG
