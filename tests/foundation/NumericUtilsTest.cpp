/*
 * Pins down the results of the numeric helpers in Utils: rounding, counting, comparison,
 * trigonometry, matrices, complex numbers, periodic values and grid snapping. Most tests walk a
 * local table of inputs and expected values and stream the input into the failure message, so a
 * failing row can be found. Exact comparison is used where the result must be one particular
 * double, and a tolerance where rounding error is allowed. Failures are checked in the form the
 * helper reports them: an exception, or a result code with a text. The tests share no mutable
 * state, so their order does not matter.
 */
#include "foundation/NumericUtils.h"

#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// NaN compares unequal even to itself, so a NaN result has to be checked with std::isnan, not
// EXPECT_EQ.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumericRounding, RoundToIsHalfUpOnTheDoubleValue)
{
    struct Case {
        double x;
        int n;
        double expected;
    };
    // Ties go towards plus infinity, not away from zero: -2.5 gives -2 while 2.5 gives 3. A
    // negative n rounds left of the decimal point: 1250 with n = -2 is scaled to 12.5, rounds to
    // 13 and comes back as 1300.
    const Case cases[] = {
        {2.345, 2, 2.35},     // 234.50000000000003 as a double
        {1.005, 2, 1.0},      // 100.49999999999999 as a double
        {-0.5, 0, 0.0},
        {-2.5, 0, -2.0},
        {2.5, 0, 3.0},
        {-2.6, 0, -3.0},
        {1234.5, -2, 1200.0},
        {1250.0, -2, 1300.0},
        {0.125, 2, 0.13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::roundTo(c.x, c.n), c.expected) << c.x << " to " << c.n;
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the table cannot show the sign of a zero. Here
    // -0.1 is rounded up to zero, and the result must be the positive one.
    EXPECT_FALSE(std::signbit(Utils::roundTo(-0.001, 2)));
}

// roundTo in its integer form gives the double of the floor-and-ceil
// formula bit for bit: ties at every decimal, both signs, -0, values at and
// past the integer range (2^52 units), tiny, huge and non-finite values,
// decimals outside the power table, and random values of every magnitude.
TEST(NumericRounding, RoundToMatchesTheFloorAndCeilFormula)
{
    // Reference for the bitwise comparison below, so the order of its operations matters: a
    // rearranged but algebraically equal form may differ in the last bit.
    const auto formula = [](double x, int n) {
        const double e = std::pow(10.0, n);
        const double y = x * e;
        const double f = std::floor(y);
        // For an infinite y the difference is NaN, the comparison is false and ceil keeps the
        // infinity. This also happens to finite input: 1e300 with n = 9 overflows, so the expected
        // result is infinity and not 1e300.
        const double r = (y - f < 0.5) ? f : std::ceil(y);
        // Adding 0.0 turns -0.0 into 0.0 and leaves other values alone.
        return r / e + 0.0;
    };
    // From 2^52 upwards doubles have no fractional part, so big - 0.5 is the last value below it
    // that still has a half to round.
    const double big = 4503599627370496.0;  // 2^52
    std::vector<double> values = {0.0, -0.0, 0.5, -0.5, 59.9999995, -59.9999995, 0.049999999999999996, 1e-320,
                                  big, -big, big - 0.5, -(big - 0.5), big + 1, 1e300, -1e300,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int d = 0; d <= 22; ++d)
        for (double k : {0.5, 1.5, 2.5, 9.5, 99.5, 999999.5, 4503599627370495.5})
            for (double sign : {1.0, -1.0}) {
                // Dividing a half by 10^d gives a value that lands on or right beside a tie when
                // scaled back with n = d.
                values.push_back(sign * k / std::pow(10.0, d));
                // The neighbouring double towards zero probes the other side of the tie, where an
                // error of one unit in the last place changes the result.
                values.push_back(std::nextafter(sign * k / std::pow(10.0, d), 0.0));
            }
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-12, 20);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (const double x : values)
        for (int n = -3; n <= 23; ++n) {
            const double expected = formula(x, n);
            const double got = Utils::roundTo(x, n);
            // Comparing bytes tells -0.0 from 0.0, which == would not. Two NaNs are accepted
            // whatever their bits. ASSERT ends the test at the first mismatch, which keeps over
            // half a million comparisons from flooding the output.
            ASSERT_TRUE(std::memcmp(&expected, &got, sizeof got) == 0 || (std::isnan(expected) && std::isnan(got)))
                << x << " to " << n << ": " << got << " not " << expected;
        }
    EXPECT_TRUE(std::isnan(Utils::roundTo(kNaN, 2)));
}

TEST(NumericRounding, HalfUpAndTruncation)
{
    EXPECT_EQ(Utils::roundHalfUp(2.5), 3.0);
    EXPECT_EQ(Utils::roundHalfUp(-2.5), -2.0);
    EXPECT_EQ(Utils::roundHalfUp(-2.51), -3.0);
    // Rounding -0.2 up with ceil yields -0.0, so the sign is checked separately.
    EXPECT_FALSE(std::signbit(Utils::roundHalfUp(-0.2)));

    // 2.349 would round to 2.35; truncation takes the floor of 234.9 and gives 2.34.
    EXPECT_EQ(Utils::truncateTo(2.349, 2), 2.34);
    EXPECT_EQ(Utils::truncateTo(-2.341, 2), -2.35);  // towards minus infinity
    EXPECT_EQ(Utils::truncateTo(1789.0, -2), 1700.0);
}

TEST(NumericRounding, Multiples)
{
    struct Case {
        double x;
        double step;
        double up;
        double down;
        double nearest;
    };
    // The nearest multiple breaks ties downwards, also for negative x: -5 lies midway between -10
    // and 0 and gives -10. This is the opposite of GridSnapper::snapNearest, which gives 0 for the
    // same value on a grid of 10. A zero or negative step returns x unchanged.
    const Case cases[] = {
        {23, 10, 30, 20, 20},
        {27, 10, 30, 20, 30},
        {5, 10, 10, 0, 0},        // a tie goes down
        {-5, 10, 0, -10, -10},
        {-2.5, 1, -2, -3, -3},
        {-2.4, 1, -2, -3, -2},
        {40, 10, 40, 40, 40},
        {-40, 10, -40, -40, -40},
        {7, 0, 7, 7, 7},          // no step: x itself
        {-2.5, -1, -2.5, -2.5, -2.5},
        {7.25, 0.5, 7.5, 7.0, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::roundUpToMultiple(c.x, c.step), c.up) << c.x << " step " << c.step;
        EXPECT_EQ(Utils::roundDownToMultiple(c.x, c.step), c.down) << c.x << " step " << c.step;
        EXPECT_EQ(Utils::roundToNearestMultiple(c.x, c.step), c.nearest) << c.x << " step " << c.step;
    }
    // A NaN step counts as no step, so x comes back instead of turning into NaN.
    EXPECT_EQ(Utils::roundUpToMultiple(3.3, kNaN), 3.3);
    EXPECT_EQ(Utils::roundDownToMultiple(3.3, kNaN), 3.3);
}

TEST(NumericCounting, EvenAndEveryNth)
{
    EXPECT_TRUE(Utils::isEven(0));
    EXPECT_FALSE(Utils::isEven(7));
    EXPECT_TRUE(Utils::isEven(12));

    struct Case {
        int step;
        bool useNumber;
        int index;
        int number;
        bool expected;
    };
    // useNumber picks the value tested for divisibility. With step 3, index 4 and number 9, the
    // number is divisible and the result is true; with index 5 and useNumber false, 5 is tested
    // and the same 9 does not help. Steps of 1, 0 and -4 accept the item, so a zero step must not
    // reach an integer modulo.
    const Case cases[] = {
        {3, true, 0, 7, true},    // the first one always
        {3, true, 4, 7, false},
        {3, true, 4, 9, true},    // the number decides
        {3, false, 6, 7, true},   // the index decides
        {3, false, 5, 9, false},
        {1, false, 5, 7, true},
        {0, true, 5, 7, true},
        {-4, true, 5, 7, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::isEveryNth(c.step, c.useNumber, c.index, c.number), c.expected)
            << c.step << " " << c.useNumber << " " << c.index << " " << c.number;
}

TEST(NumericCounting, DecimalPlacesOfTheGeneralText)
{
    struct Case {
        double x;
        int expected;
    };
    // The count is the number of characters after the point in the text, not a mathematical
    // property of x. For "1.5E-6" these are "5E-6", hence 4, although the value needs 7 decimals
    // when written out.
    const Case cases[] = {
        {12.5, 1},
        {3, 0},
        {0.000125, 6},
        {0.1 + 0.2, 1},          // 0.30000000000000004 rounds to 0.3
        {-2.25, 2},
        {1.23456789012345, 12},  // cut at 12 decimals
        {1e-6, 0},               // "1E-6": no point
        {1.5e-6, 4},             // "1.5E-6": the exponent counts too
        {0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::decimalPlaces(c.x), c.expected) << c.x;
}

TEST(NumericComparison, NearlyEqualIsStrict)
{
    // With 0.0 as one operand the difference is exactly the tolerance in the next two lines, so
    // they test the strict boundary without rounding error.
    EXPECT_TRUE(Utils::nearlyEqual(0.0, 0.5e-10, 1e-10));
    EXPECT_FALSE(Utils::nearlyEqual(0.0, 1e-10, 1e-10));
    EXPECT_FALSE(Utils::nearlyEqual(0.0, -1e-10, 1e-10));
    // 5e-10 and 2e-9 lie on either side of the limit and well away from it, because adding to 5.0
    // rounds the small difference.
    EXPECT_TRUE(Utils::nearlyEqual9(5.0, 5.0 + 5e-10));
    EXPECT_FALSE(Utils::nearlyEqual9(5.0, 5.0 + 2e-9));
    // A difference involving NaN is not below any tolerance, so the values count as unequal.
    EXPECT_FALSE(Utils::nearlyEqual(1.0, kNaN, 1.0));
}

TEST(NumericTrig, Atan2SafeGivesBearingsClockwiseFromNorth)
{
    // atan2Safe(dEast, dNorth); expected values from Python's math.atan2.
    struct Case {
        double dx;
        double dy;
        double expected;
    };
    // East comes first, so (1, 0) gives a quarter turn and (0, 1) gives 0. Westerly bearings are
    // negative, due south is plus pi, and the zero vector gives 0. The row with 1e-9 lies just
    // north of west and must keep its offset of 2e-9 from a quarter turn.
    const Case cases[] = {
        {1, 1, 0.7853981633974483},
        {1, 0, 1.5707963267948966},
        {0, -1, 3.141592653589793},
        {-1, -1, -2.356194490192345},
        {-1, 1, -0.7853981633974483},
        {3, 4, 0.6435011087932844},
        {-0.5, 1e-9, -1.5707963247948966},
        {0, 1, 0.0},
        {-1, 0, -1.5707963267948966},
        {0, 0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Utils::atan2Safe(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST(NumericTrig, HyperbolicHelpersMatchTheLibrary)
{
    // Reference values from Python's math.asinh and math.atanh.
    const std::pair<double, double> asinhCases[] = {
        {0.5, 0.48121182505960347},
        {-0.5, -0.48121182505960347},
        {3.0, 1.8184464592320668},
        {-3.0, -1.8184464592320668},
        {-100.0, -5.298342365610589},
        {-5729.57789, -9.346544328503978},  // tan of -89.99 degrees
    };
    // The tolerance is relative, with a small absolute part added for results close to zero.
    for (const auto& [x, expected] : asinhCases)
        EXPECT_NEAR(Utils::asinh(x), expected, 1e-15 * std::fabs(expected) + 1e-16) << x;
    // The textbook form log(x + sqrt(x * x + 1)) fails here: at -1e9 the 1 is lost in 1e18, the
    // root is exactly 1e9 and the sum is 0. Exact equality requires the function to be odd to the
    // last bit.
    EXPECT_EQ(Utils::asinh(-1e9), -Utils::asinh(1e9));  // no cancellation to log(0)

    const std::pair<double, double> atanhCases[] = {
        {0.5, 0.5493061443340548},
        {-0.5, -0.5493061443340548},
        {0.9, 1.4722194895832204},
        {-0.99, -2.6466524123622457},
        {1e-6, 1.0000000000003333e-06},
        {0.0409095954213, 0.040932440397049796},
    };
    for (const auto& [x, expected] : atanhCases)
        EXPECT_NEAR(Utils::atanh(x), expected, 1e-14 * std::fabs(expected) + 1e-15) << x;
    EXPECT_EQ(Utils::atanh(0.0), 0.0);
}

TEST(NumericTrig, AtanhOutsideItsDomainThrows)
{
    // The messages carry the argument of the failing function. For 2 the quotient (1 + 2) / (1 -
    // 2) = -3 reaches log, and for -1 it is 0 / 2 = 0. For 1 the divisor itself is zero, so the
    // error names atanh and the original argument.
    const std::pair<double, const char*> cases[] = {
        {2.0, "Math error type DOMAIN: log; -3, 0"},
        {-1.0, "Math error type SING: log; 0, 0"},
        {1.0, "Math error type SING: atanh; 1, 0"},
    };
    for (const auto& [x, message] : cases) {
        // EXPECT_THROW would check the type alone; catching by hand gives access to the message.
        try {
            Utils::atanh(x);
            ADD_FAILURE() << "no error for " << x;
        } catch (const X_EMathError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(NumericTrig, SecantCotangentAndRotation)
{
    EXPECT_DOUBLE_EQ(Utils::secant(PI / 3), 2.0);
    EXPECT_DOUBLE_EQ(Utils::secant(0.0), 1.0);
    EXPECT_DOUBLE_EQ(Utils::cotangent(PI / 4), 1.0);
    // A zero tangent gives 0 rather than the infinity of a division by zero.
    EXPECT_EQ(Utils::cotangent(0.0), 0.0);  // tan is exactly 0

    double x = 0, y = 0;
    Utils::rotatePoint(PI / 2, 0.0, 1.0, x, y);  // north turned clockwise: east
    EXPECT_NEAR(x, 1.0, 1e-15);
    EXPECT_NEAR(y, 0.0, 1e-15);
    // Clockwise rotation computes x cos + y sin and y cos - x sin: 3 * 0.866 + 4 * 0.5 = 4.598 and
    // 4 * 0.866 - 3 * 0.5 = 1.964.
    Utils::rotatePoint(30 * DEG_TO_RAD, 3.0, 4.0, x, y);
    EXPECT_NEAR(x, 4.598076211353316, 1e-14);
    EXPECT_NEAR(y, 1.964101615137755, 1e-14);
    // The outputs may be the inputs' variables.
    x = 0.0;
    y = 1.0;
    Utils::rotatePoint(PI, x, y, x, y);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, -1.0, 1e-15);
}

TEST(NumericMatrix, InvertMatrixSucceeds)
{
    struct Case {
        Utils::DoubleMatrix a;
        Utils::DoubleVector b;
        Utils::DoubleMatrix inverse;
        Utils::DoubleVector solution;
    };
    // The first and last matrices have zeros on the diagonal, so elimination has to choose its
    // pivots and put the rows back in order afterwards. In the third the determinant is 4 * 6 - 7
    // * 2 = 10, and since b is (1, 0) the solution equals the first column of the inverse.
    const Case cases[] = {
        {{{0, 1}, {1, 0}}, {3, 5}, {{0, 1}, {1, 0}}, {5, 3}},
        {{{2, 0}, {0, 4}}, {1, 1}, {{0.5, 0}, {0, 0.25}}, {0.5, 0.25}},
        {{{4, 7}, {2, 6}}, {1, 0}, {{0.6, -0.7}, {-0.2, 0.4}}, {0.6, -0.2}},
        {{{2, 0, 0}, {0, 0, 3}, {0, 5, 0}}, {2, 3, 5}, {{0.5, 0, 0}, {0, 0, 0.2}, {0, 1.0 / 3, 0}}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // The call overwrites a with the inverse and b with the solution of a * x = b, so it works
        // on copies of the constant case.
        auto a = c.a;
        auto b = c.b;
        // A marker text shows that success leaves the message argument alone.
        std::string text = "unchanged";
        EXPECT_EQ(Utils::invertMatrix(a, b, text), Utils::MATRIX_INVERTED);
        EXPECT_EQ(text, "unchanged");
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(b[i], c.solution[i], 1e-15);
            for (std::size_t j = 0; j < a.size(); ++j)
                EXPECT_NEAR(a[i][j], c.inverse[i][j], 1e-15) << i << "," << j;
        }
    }

    // A 0 by 0 system counts as inverted, not as an error.
    Utils::DoubleMatrix empty;
    Utils::DoubleVector none;
    std::string text;
    EXPECT_EQ(Utils::invertMatrix(empty, none, text), Utils::MATRIX_INVERTED);
}

TEST(NumericMatrix, InvertedRotationIsItsTranspose)
{
    const double c = std::cos(0.3), s = std::sin(0.3);
    Utils::DoubleMatrix r = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    // The inverse replaces r, so a copy is kept to compare with. For a rotation the transpose is
    // the exact inverse, which gives expected values without a second solver.
    const auto original = r;
    Utils::invertMatrixInPlace(r);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_NEAR(r[i][j], original[j][i], 1e-15);
}

TEST(NumericMatrix, InvertMatrixReportsFailures)
{
    struct Case {
        Utils::DoubleMatrix a;
        Utils::DoubleVector b;
        int result;
        const char* text;
    };
    // In the first row, eliminating with the 4 leaves 1 - 2 * 2 / 4 = 0 at index 0, and the result
    // is 0. A result of 0 can therefore come with "Singular matrix" and must not be read as
    // success. Ragged rows, a b of the wrong length and NaN entries give MATRIX_FAILED. So does
    // 1e-310: it is not zero, but its reciprocal exceeds the largest double.
    const Case cases[] = {
        {{{1, 2}, {2, 4}}, {0, 0}, 0, "Singular matrix"},  // first pivot the 4, then a zero
        {{{0, 0}, {0, 0}}, {0, 0}, 1, "Singular matrix"},
        {{{1, 2}, {3}}, {0, 0}, Utils::MATRIX_FAILED, "Unable to compute matrix inverse"},
        {{{1, 2}, {3, 4}}, {0}, Utils::MATRIX_FAILED, "Unable to compute matrix inverse"},
        {{{kNaN, kNaN}, {kNaN, kNaN}}, {0, 0}, Utils::MATRIX_FAILED, "Unable to compute matrix inverse"},
        {{{1e-310, 0}, {0, 1}}, {1, 0}, Utils::MATRIX_FAILED, "Unable to compute matrix inverse"},
    };
    for (const auto& c : cases) {
        auto a = c.a;
        auto b = c.b;
        std::string text;
        EXPECT_EQ(Utils::invertMatrix(a, b, text), c.result) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(NumericMatrix, ProductsAndSums)
{
    const Utils::DoubleMatrix m = {{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(Utils::matrixTimesVector(m, {1, 0, -1}), (Utils::DoubleVector{-2, -2}));
    EXPECT_EQ(Utils::scaleMatrix(m, 2), (Utils::DoubleMatrix{{2, 4, 6}, {8, 10, 12}}));
    EXPECT_EQ(Utils::matrixTimesScalar(m, -1), (Utils::DoubleMatrix{{-1, -2, -3}, {-4, -5, -6}}));
    // The first vector sets the length of the result: the surplus 30 is ignored, whereas a second
    // vector that is too short throws, as checked below.
    EXPECT_EQ(Utils::addVectors({1, 2}, {10, 20, 30}), (Utils::DoubleVector{11, 22}));
    EXPECT_EQ(Utils::subtractVectors({1, 2}, {10, 20}), (Utils::DoubleVector{-9, -18}));
    EXPECT_TRUE(Utils::scaleMatrix({}, 2).empty());
    EXPECT_TRUE(Utils::matrixTimesVector({}, {1}).empty());

    // Short rows and vectors are refused rather than read past their end.
    EXPECT_THROW(Utils::matrixTimesVector(m, {1, 2}), std::invalid_argument);
    EXPECT_THROW(Utils::matrixTimesVector({{1, 2}, {3}}, {1, 2}), std::invalid_argument);
    EXPECT_THROW(Utils::scaleMatrix({{1, 2}, {3}}, 2), std::invalid_argument);
    EXPECT_THROW(Utils::addVectors({1, 2}, {1}), std::invalid_argument);
    EXPECT_THROW(Utils::subtractVectors({1, 2}, {1}), std::invalid_argument);
}

TEST(NumericComplex, ArithmeticAllowsTheResultToBeAnOperand)
{
    Utils::Complex out;
    Utils::complexAdd(out, {1, 2}, {3, -5});
    EXPECT_EQ(out.re, 4);
    EXPECT_EQ(out.im, -3);

    Utils::Complex a{1, 2};
    const Utils::Complex b{3, 4};
    // The output is also the left operand, so both parts must be computed before either is stored.
    // Writing re first would make im = -5 * 4 + 2 * 3 = -14 instead of 10.
    Utils::complexMultiply(a, a, b);  // (1 + 2i)(3 + 4i) = -5 + 10i
    EXPECT_EQ(a.re, -5);
    EXPECT_EQ(a.im, 10);

    Utils::Complex q{1, 2};
    // Multiplying by the conjugate gives (11 + 2i) / 25, again with the output as an operand.
    Utils::complexDivide(q, q, b);  // (1 + 2i) / (3 + 4i) = 0.44 + 0.08i
    EXPECT_NEAR(q.re, 0.44, 1e-16);
    EXPECT_NEAR(q.im, 0.08, 1e-16);

    const Utils::Complex& r = Utils::complexScale(out, {1.5, -2}, 2);
    // The returned reference is the output argument itself, so calls can be chained without a
    // copy.
    EXPECT_EQ(&r, &out);
    EXPECT_EQ(out.re, 3);
    EXPECT_EQ(out.im, -4);

    // A zero divisor raises the math error instead of producing infinities or NaN.
    EXPECT_THROW(Utils::complexDivide(out, {1, 1}, {0, 0}), X_EMathError);
}

TEST(NumericPeriodic, UnwrapValue)
{
    struct Case {
        double value;
        double previous;
        double expected;
    };
    // The value is first wrapped into one period, then moved by a whole period if it lies more
    // than 3/4 of a period from the previous one. For 350 after 10 the distance is 340, above 270,
    // so it becomes -10. For 180 after 0 the distance is only 180, and it stays.
    const Case cases[] = {
        {350, 10, -10},
        {370, 350, 370},          // wrapped to 10, then moved up a period
        {370, NULL_VALUE, 10},    // no previous value: only wrapped
        {-90, 0, 270},            // exactly 3/4 period away does not move
        {-89, 0, -89},            // wrapped to 271, then moved down
        {725, 0, 5},
        {180, 0, 180},
    };
    for (const auto& c : cases) {
        double v = c.value;
        Utils::unwrapValue(v, c.previous, 360);
        EXPECT_EQ(v, c.expected) << c.value << " after " << c.previous;
    }
    double v = 725;
    Utils::unwrapValue(v, 0, 0);  // no period: left as it is
    EXPECT_EQ(v, 725);
}

TEST(NumericGrid, SnapperOnTheGrid)
{
    Utils::GridSnapper s;
    // The arguments are an origin, the step and the number of decimals to round results to. The
    // snapper has to be initialised before it snaps.
    s.init(0, 10, 0);
    EXPECT_EQ(s.snapDown(-3), -10);
    EXPECT_EQ(s.snapUp(-3), 0);
    EXPECT_EQ(s.snapNearest(-5), 0);  // a tie goes up
    EXPECT_EQ(s.snapNearest(25), 30);
    EXPECT_EQ(s.snapNearest(24), 20);
    EXPECT_EQ(s.snapUp(20), 20);
    EXPECT_EQ(s.snapDown(20), 20);

    Utils::GridSnapper shifted;
    shifted.init(1235, 10, 0);  // grid ... -5, 5, 15 ...
    // The origin is reduced to its remainder within one step, 1235 mod 10 = 5, which describes the
    // same grid.
    EXPECT_EQ(shifted.offset, 5);
    // Snapping works relative to the offset: (3 - 5) / 10 = -0.2 has floor -1, and -1 * 10 + 5 =
    // -5.
    EXPECT_EQ(shifted.snapDown(3), -5);
    EXPECT_EQ(shifted.snapUp(3), 5);
    EXPECT_EQ(shifted.snapUp(5), 5);
    EXPECT_EQ(shifted.snapDown(-7), -15);

    Utils::GridSnapper fine;
    // One decimal matches the step of 0.1, so multiples that are not exact in binary come out as
    // the double nearest to their decimal value and can be compared exactly.
    fine.init(0, 0.1, 1);
    EXPECT_EQ(fine.snapUp(0.23), 0.3);    // 0.30000000000000004 before rounding
    EXPECT_EQ(fine.snapDown(0.23), 0.2);
    EXPECT_EQ(fine.snapDown(-0.23), -0.3);
}

}  // namespace
