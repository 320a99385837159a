/*
 * Each checked function runs its C library call through checked1 or checked2, which clear errno,
 * make the call and let resultError turn the outcome into an error type for mathErrorHook to
 * throw. Cases the result alone would misname or miss are tested before the call and thrown
 * directly: log(0) gives an infinity that would pass for an overflow. exp, ldexp and pow also test
 * for a zero result afterwards.
 */
#include "foundation/MathError.h"

#include "foundation/NumberFormat.h"

#include <cerrno>
#include <cfloat>
#include <cmath>

X_EMathError::X_EMathError(const std::string& message)
    : std::runtime_error(message)
{
}

namespace Utils {

const char* mathErrorKindName(int type)
{
    switch (type) {
    case MATH_DOMAIN: return "DOMAIN";
    case MATH_SING: return "SING";
    case MATH_OVERFLOW: return "OVERFLOW";
    case MATH_UNDERFLOW: return "UNDERFLOW";
    case MATH_TLOSS: return "TLOSS";
    default: return "";
    }
}

std::string mathErrorMessage(int type, const std::string& name, double arg1, double arg2)
{
    // + 0.0 writes a negative zero as "0"
    return std::string("Math error type ") + mathErrorKindName(type) + ": " + name + "; "
        + floatToStr(arg1 + 0.0) + ", " + floatToStr(arg2 + 0.0);
}

int mathErrorHook(const MathErrorRecord& error)
{
    if (error.type < MATH_DOMAIN || error.type > MATH_TLOSS)
        return 0;
    throw X_EMathError(mathErrorMessage(error.type, error.name, error.arg1, error.arg2));
}

void throwMathError(int type, const std::string& name, double arg1, double arg2)
{
    throw X_EMathError(mathErrorMessage(type, name, arg1, arg2));
}

namespace Math {

namespace {

// Classifies a finished call by its result and errno, given that no argument
// was NaN: NaN out of non-NaN arguments is a domain error, an infinite result
// of finite arguments an overflow, and a range error with a zero or
// subnormal result an underflow.
int resultError(double r, int err, bool finiteArgs)
{
    if (std::isnan(r))
        return MATH_DOMAIN;
    // An infinite argument may rightly give infinity, as exp(inf) does; exp(1000) has a finite
    // argument and is an overflow.
    if (std::isinf(r))
        return finiteArgs ? MATH_OVERFLOW : 0;
    if (err == ERANGE && std::fabs(r) < DBL_MIN && finiteArgs)
        return MATH_UNDERFLOW;
    if (err == EDOM)
        return MATH_DOMAIN;
    return 0;
}

template <typename F>
double checked1(const char* name, double x, F f)
{
    // A NaN argument must leave here, since resultError would take the NaN it produces for a
    // domain error.
    if (std::isnan(x))
        return f(x);
    // Library functions never set errno back to 0, so an old value would be blamed on this call.
    errno = 0;
    const double r = f(x);
    const int err = errno;
    // The hook throws for every non-zero type resultError can give, so the return below is reached
    // only without an error.
    if (const int type = resultError(r, err, std::isfinite(x)))
        mathErrorHook({type, name, x, 0.0, r});
    return r;
}

template <typename F>
double checked2(const char* name, double x, double y, F f)
{
    if (std::isnan(x) || std::isnan(y))
        return f(x, y);
    errno = 0;
    const double r = f(x, y);
    const int err = errno;
    // Both arguments must be finite for an infinity to count: hypot(inf, 1) is rightly infinite.
    if (const int type = resultError(r, err, std::isfinite(x) && std::isfinite(y)))
        mathErrorHook({type, name, x, y, r});
    return r;
}

}  // namespace

double acos(double x)
{
    return checked1("acos", x, [](double v) { return std::acos(v); });
}

double asin(double x)
{
    return checked1("asin", x, [](double v) { return std::asin(v); });
}

double atan2(double y, double x)
{
    // The result would be an ordinary angle, so only this test catches the case; it holds for
    // negative zeros too.
    if (y == 0.0 && x == 0.0)
        throwMathError(MATH_DOMAIN, "atan2", y, x);
    return checked2("atan2", y, x, [](double a, double b) { return std::atan2(a, b); });
}

double cos(double x)
{
    return checked1("cos", x, [](double v) { return std::cos(v); });
}

double cosh(double x)
{
    return checked1("cosh", x, [](double v) { return std::cosh(v); });
}

double exp(double x)
{
    const double r = checked1("exp", x, [](double v) { return std::exp(v); });
    // The exponential of a finite number is never exactly 0, so a zero here is an underflow even
    // if errno was not set; exp(-inf) = 0 passes.
    if (r == 0.0 && std::isfinite(x))
        throwMathError(MATH_UNDERFLOW, "exp", x);
    return r;
}

double hypot(double x, double y)
{
    return checked2("hypot", x, y, [](double a, double b) { return std::hypot(a, b); });
}

double ldexp(double x, int exponent)
{
    // The double serves the error record and the finiteness test; the call itself uses the
    // captured int.
    const double e = exponent;
    const double r = checked2("ldexp", x, e, [exponent](double a, double) { return std::ldexp(a, exponent); });
    if (r == 0.0 && x != 0.0 && std::isfinite(x))
        throwMathError(MATH_UNDERFLOW, "ldexp", x, e);
    return r;
}

double log(double x)
{
    // Negative zero equals 0.0 and lands here as well. NaN fails both comparisons and goes on to
    // checked1, which returns NaN.
    if (x == 0.0)
        throwMathError(MATH_SING, "log", x);
    if (x < 0.0)
        throwMathError(MATH_DOMAIN, "log", x);
    return checked1("log", x, [](double v) { return std::log(v); });
}

double log10(double x)
{
    if (x == 0.0)
        throwMathError(MATH_SING, "log10", x);
    if (x < 0.0)
        throwMathError(MATH_DOMAIN, "log10", x);
    return checked1("log10", x, [](double v) { return std::log10(v); });
}

double pow(double x, double y)
{
    // pow(0, -1) is infinite and would otherwise be reported as an overflow.
    if (x == 0.0 && y < 0.0)
        throwMathError(MATH_SING, "pow", x, y);
    const double r = checked2("pow", x, y, [](double a, double b) { return std::pow(a, b); });
    // Zero is a true result for a zero base, as in pow(0, 2), or an infinite argument, as in
    // pow(0.5, inf); otherwise the value was too small.
    if (r == 0.0 && x != 0.0 && std::isfinite(x) && std::isfinite(y))
        throwMathError(MATH_UNDERFLOW, "pow", x, y);
    return r;
}

double sin(double x)
{
    return checked1("sin", x, [](double v) { return std::sin(v); });
}

double sinh(double x)
{
    return checked1("sinh", x, [](double v) { return std::sinh(v); });
}

double sqrt(double x)
{
    // Negative zero is not below 0.0 and passes.
    if (x < 0.0)
        throwMathError(MATH_DOMAIN, "sqrt", x);
    return checked1("sqrt", x, [](double v) { return std::sqrt(v); });
}

double tan(double x)
{
    return checked1("tan", x, [](double v) { return std::tan(v); });
}

}  // namespace Math

}  // namespace Utils
