#pragma once

// Rounding, comparison and the small numeric helpers used across the program.

namespace Utils {

// x rounded half-up (exact halves towards plus infinity) to n decimals;
// n may be 0 or negative (-2 rounds to hundreds).
double roundTo(double x, int n);

}  // namespace Utils
