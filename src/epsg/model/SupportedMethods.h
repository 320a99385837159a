#pragma once

// The EPSG operation methods the coordinate engine can carry out.

#include <vector>

namespace Domain::EPSG {

// The 28 transformation methods, from 1031 (Geocentric translations,
// geocentric domain) to 1058 (time-dependent Coordinate Frame rotation,
// geog3D).
std::vector<int> transformationMethodCodes();

// The 17 projection methods, from 9801 (Lambert Conic Conformal 1SP) to
// 9820 (Lambert Azimuthal Equal Area).
std::vector<int> projectionMethodCodes();

// All 45: the projection methods, then the transformation methods.
std::vector<int> supportedMethodCodes();

// The two seismic bin grid operations, 9666 (I = J + 90) and 1049 (I = J - 90).
bool isBinGridTransformationMethod(int methodCode);

}  // namespace Domain::EPSG
