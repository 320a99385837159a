#pragma once

// The program's angle constants: pi and the factors between radians,
// degrees, grads and arc-seconds. Every conversion uses these; a source
// file defines none of its own.

inline constexpr double PI = 3.141592653589793;
inline constexpr double TWO_PI = 2.0 * PI;
inline constexpr double DEG_TO_RAD = 0.017453292519943295;   // pi / 180
inline constexpr double RAD_TO_DEG = 57.29577951308232;      // 180 / pi
inline constexpr double GRAD_TO_RAD = 0.015707963267948967;  // pi / 200
inline constexpr double RAD_TO_GRAD = 63.66197723675813;     // 200 / pi
// Radians per arc-second rounded to 8 significant digits, and its reciprocal
// (not 648000 / pi): the values that stored data were computed with.
inline constexpr double ARCSEC_TO_RAD = 4.8481368e-06;
inline constexpr double RAD_TO_ARCSEC = 206264.8067191503;
