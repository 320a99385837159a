#pragma once

// The EPSG operation methods of transformations and of conversions: wider
// than the supported methods, they decide which methods an operation of
// each type may be given. Both lists ascend, and no code is in both.

#include <vector>

namespace Domain::EPSG {

// 114 codes from 1025 to 9666. Method 9659 (Geographic3D to 2D conversion)
// counts as a transformation.
std::vector<int> allTransformationMethodCodes();

// 57 codes from 1024 to 9844.
std::vector<int> allConversionMethodCodes();

}  // namespace Domain::EPSG
