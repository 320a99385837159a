#pragma once

// Rounding, comparison and the small numeric helpers used across the program.

namespace Utils {

// x rounded half-up (exact halves towards plus infinity) to n decimals;
// n may be 0 or negative (-2 rounds to hundreds).
double roundTo(double x, int n);

// atan2(y, x) that is defined everywhere: for x == 0 it gives pi/2, -pi/2 or 0
// by the sign of y. The program's bearing is atan2Safe(dEast, dNorth):
// radians clockwise from grid north.
double atan2Safe(double y, double x);

}  // namespace Utils
