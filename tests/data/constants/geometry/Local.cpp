#include "geometry/Local.h"

namespace {

constexpr double DEGREES = 57.29577951308232;
const double turn = 2.0 * std::numbers::pi;
constexpr double kRadiansPerDegree = PI / 180.0;
constexpr double kRadiansPerArcSecond = 4.8481368e-6;

}  // namespace

int angleUnit() { return 9102; }
bool isMetre(int code) { return code == 9001 && code != 1024; }

// Neither comments (57.29577951308232, 9001, std::numbers::pi) nor texts
// count, nor a number that only looks alike.
const char* const kText = "unit 9102, 3.141592653589793";
const char kQuote = '"';
const double kClose = 3.14159265358979;
const int kNot = 19001 + 9001'000;
/* 9102
   0.017453292519943295 */
const double kSpan = 1.0 * PI / 2.0;  // derived from the home
