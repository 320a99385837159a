#pragma once

// Math errors as exceptions. The C library reports a domain or range error
// only through errno and a substitute value (NaN, infinity, zero); the checked
// functions below test arguments and results instead and throw X_EMathError,
// so that a failing geodetic or geometric computation never carries on with a
// substitute value.

#include <stdexcept>
#include <string>

// Thrown for a domain, singularity, overflow, underflow or total-loss error of
// a math function. The message is "Math error type <kind>: <function>;
// <arg1>, <arg2>", e.g. "Math error type DOMAIN: sqrt; -4, 0".
class X_EMathError : public std::runtime_error {
public:
    explicit X_EMathError(const std::string& message);
};

namespace Utils {

// Error kinds, numbered as the C library's matherr record numbers them.
enum MathErrorType : int {
    MATH_DOMAIN = 1,     // argument outside the function's domain
    MATH_SING = 2,       // singularity, such as the logarithm of 0
    MATH_OVERFLOW = 3,
    MATH_UNDERFLOW = 4,
    MATH_TLOSS = 5,      // total loss of significance
    MATH_PLOSS = 6,      // partial loss of significance
};

// One failing call: kind, function name, its arguments (arg2 is 0 for a
// function of one argument) and the value the function returned.
struct MathErrorRecord {
    int type = 0;
    std::string name;
    double arg1 = 0.0;
    double arg2 = 0.0;
    double retval = 0.0;
};

// "DOMAIN", "SING", "OVERFLOW", "UNDERFLOW" or "TLOSS"; "" for other types.
const char* mathErrorKindName(int type);

// "Math error type DOMAIN: log; -1, 0" (numbers in the general float text).
std::string mathErrorMessage(int type, const std::string& name, double arg1, double arg2);

// Throws X_EMathError for the types 1 to 5; returns 0 for any other type
// (a partial loss of significance is let through).
int mathErrorHook(const MathErrorRecord& error);

// Throws X_EMathError of the given type for the named call.
[[noreturn]] void throwMathError(int type, const std::string& name, double arg1, double arg2 = 0.0);

// Checked math: the C library function of the same name that throws
// X_EMathError instead of returning a substitute value. A NaN argument is not
// an error and gives NaN. atan2(0, 0) counts as a domain error.
namespace Math {

double acos(double x);
double asin(double x);
double atan2(double y, double x);
double cos(double x);
double cosh(double x);
double exp(double x);
double hypot(double x, double y);
double ldexp(double x, int exponent);
double log(double x);
double log10(double x);
double pow(double x, double y);
double sin(double x);
double sinh(double x);
double sqrt(double x);
double tan(double x);

}  // namespace Math

}  // namespace Utils
