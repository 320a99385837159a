/*
 * Checks wrappers around the C math functions that throw X_EMathError where the library would only
 * return a special value. Failing calls are compared by their whole message, which carries the
 * error kind, the function name and two arguments. Valid calls must give the library's result,
 * including infinities and NaN that come from such arguments. The hook that turns an error kind
 * into an exception is also called directly, to separate the kinds that throw from those it lets
 * pass.
 */
#include "foundation/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

namespace M = Utils::Math;

TEST(MathError, FailingCallsThrowWithKindFunctionAndArguments)
{
    struct Case {
        // Wrapping the call delays it until the loop runs it inside the try block; evaluated in
        // the table, the first error would end the test.
        std::function<double()> call;
        const char* message;
    };
    // A function of one argument reports 0 as its second. Numbers appear in short general form, so
    // -0.0 is written as 0 and 1.5e308 as 1.5E308.
    const Case cases[] = {
        {[] { return M::sqrt(-4); }, "Math error type DOMAIN: sqrt; -4, 0"},
        {[] { return M::log(-1); }, "Math error type DOMAIN: log; -1, 0"},
        {[] { return M::log(0); }, "Math error type SING: log; 0, 0"},
        {[] { return M::log10(-0.0); }, "Math error type SING: log10; 0, 0"},
        {[] { return M::log10(-2.5); }, "Math error type DOMAIN: log10; -2.5, 0"},
        {[] { return M::exp(-1000); }, "Math error type UNDERFLOW: exp; -1000, 0"},
        {[] { return M::exp(1000); }, "Math error type OVERFLOW: exp; 1000, 0"},
        {[] { return M::pow(10, 400); }, "Math error type OVERFLOW: pow; 10, 400"},
        {[] { return M::pow(10, -400); }, "Math error type UNDERFLOW: pow; 10, -400"},
        {[] { return M::pow(0, -1); }, "Math error type SING: pow; 0, -1"},
        {[] { return M::pow(-8, 0.5); }, "Math error type DOMAIN: pow; -8, 0.5"},
        {[] { return M::acos(2); }, "Math error type DOMAIN: acos; 2, 0"},
        {[] { return M::asin(-1.5); }, "Math error type DOMAIN: asin; -1.5, 0"},
        {[] { return M::atan2(0, 0); }, "Math error type DOMAIN: atan2; 0, 0"},
        {[] { return M::cosh(1000); }, "Math error type OVERFLOW: cosh; 1000, 0"},
        {[] { return M::sinh(-1000); }, "Math error type OVERFLOW: sinh; -1000, 0"},
        {[] { return M::hypot(1.5e308, 1.5e308); }, "Math error type OVERFLOW: hypot; 1.5E308, 1.5E308"},
        {[] { return M::ldexp(1, 5000); }, "Math error type OVERFLOW: ldexp; 1, 5000"},
        {[] { return M::ldexp(1, -5000); }, "Math error type UNDERFLOW: ldexp; 1, -5000"},
        {[] { return M::sin(kInf); }, "Math error type DOMAIN: sin; INF, 0"},
        {[] { return M::cos(-kInf); }, "Math error type DOMAIN: cos; -INF, 0"},
        {[] { return M::tan(kInf); }, "Math error type DOMAIN: tan; INF, 0"},
    };
    for (const auto& c : cases) {
        try {
            const double r = c.call();
            // ADD_FAILURE records the miss and goes on, so one wrapper that fails to throw does
            // not hide the remaining cases.
            ADD_FAILURE() << "no error, returned " << r << " instead of: " << c.message;
        } catch (const X_EMathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(MathError, ValidCallsReturnTheLibraryValue)
{
    EXPECT_EQ(M::sqrt(2), std::sqrt(2.0));
    // Negative and positive zero compare equal, so this shows that -0.0 is no domain error but not
    // which sign comes back.
    EXPECT_EQ(M::sqrt(-0.0), 0.0);
    EXPECT_EQ(M::log(1), 0.0);
    EXPECT_EQ(M::log(kInf), kInf);
    EXPECT_EQ(M::log10(1000), 3.0);
    EXPECT_EQ(M::pow(0, 0), 1.0);
    EXPECT_EQ(M::pow(-8, 3), -512.0);
    EXPECT_EQ(M::pow(0, 3), 0.0);
    // Zero is the exact result for minus infinity, whereas exp(-1000) is a nonzero value too small
    // for a double and counts as underflow.
    EXPECT_EQ(M::exp(-kInf), 0.0);
    EXPECT_EQ(M::exp(kInf), kInf);
    EXPECT_EQ(M::atan2(0, -1), std::atan2(0.0, -1.0));
    EXPECT_EQ(M::atan2(1, 0), std::atan2(1.0, 0.0));
    EXPECT_EQ(M::acos(1), 0.0);
    EXPECT_EQ(M::hypot(3, 4), 5.0);
    // An infinite argument makes an infinite result legitimate; overflow is reported when finite
    // arguments give one, as with two sides of 1.5e308.
    EXPECT_EQ(M::hypot(kInf, 1), kInf);
    EXPECT_EQ(M::ldexp(0.75, 4), 12.0);
    // Scaling zero loses nothing, so it is no underflow, unlike ldexp(1, -5000).
    EXPECT_EQ(M::ldexp(0, -5000), 0.0);
    EXPECT_EQ(M::cosh(0), 1.0);
    EXPECT_EQ(M::sin(0), 0.0);
    EXPECT_EQ(M::tan(0), 0.0);
    // A NaN argument is no error of the call: NaN comes back.
    EXPECT_TRUE(std::isnan(M::sqrt(kNaN)));
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    EXPECT_TRUE(std::isnan(M::log(kNaN)));
    EXPECT_TRUE(std::isnan(M::pow(kNaN, 2)));
}

TEST(MathError, HookThrowsForTheFiveErrorKindsOnly)
{
    const std::pair<int, const char*> kinds[] = {
        {Utils::MATH_DOMAIN, "Math error type DOMAIN: sin; 1E20, 0"},
        {Utils::MATH_SING, "Math error type SING: sin; 1E20, 0"},
        {Utils::MATH_OVERFLOW, "Math error type OVERFLOW: sin; 1E20, 0"},
        {Utils::MATH_UNDERFLOW, "Math error type UNDERFLOW: sin; 1E20, 0"},
        {Utils::MATH_TLOSS, "Math error type TLOSS: sin; 1E20, 0"},
    };
    for (const auto& [type, message] : kinds) {
        try {
            Utils::mathErrorHook({type, "sin", 1e20, 0.0, 0.0});
            ADD_FAILURE() << "no error for type " << type;
        } catch (const X_EMathError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    // Partial loss of precision and unknown numbers make the hook return 0; an exception from it
    // would escape the loop and fail the test.
    for (const int type : {0, static_cast<int>(Utils::MATH_PLOSS), 7, -1})
        EXPECT_EQ(Utils::mathErrorHook({type, "sin", 1e20, 0.0, 0.5}), 0) << type;
}

TEST(MathError, IsAStandardException)
{
    try {
        Utils::Math::sqrt(-0.5);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Math error type DOMAIN: sqrt; -0.5, 0");
    }
}

}  // namespace
