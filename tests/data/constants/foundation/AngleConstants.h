#pragma once

inline constexpr double PI = 3.141592653589793;
inline constexpr double RAD_TO_DEG = 57.29577951308232;  // 180 / pi
inline constexpr double ARCSEC_TO_RAD = 4.8481368e-06;
