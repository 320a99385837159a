#pragma once

// Locale-independent number text: always a decimal point.

#include <string>

namespace Utils {

// The general float text: up to 15 significant digits, fixed notation for
// 1e-5 <= |x| < 1e15 (and 0), otherwise exponent form such as "1E-6".
std::string floatToStr(double x);

// x rounded half-up to the given decimals (roundTo), then written with that
// many decimals; a result of zero is never written with a minus sign.
std::string formatFixed(double x, int decimals);

}  // namespace Utils
