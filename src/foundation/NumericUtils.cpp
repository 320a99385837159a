/*
 * Computes rounding, dense linear algebra, complex arithmetic and periodic or gridded values in
 * free functions that keep no state between calls. Decimal rounding starts in the header's inline
 * roundTo and reaches roundToGeneral only for decimals outside 0 to 22 or products its integer
 * path refuses. The multiple-of-a-step functions carry the grid code: GridSnapper shifts their
 * results by an offset that init derives, so init has to run before the snaps. Matrix inversion
 * reports by code and text, while scaling, products and sums throw on lengths that do not fit.
 */
#include "foundation/NumericUtils.h"

#include "foundation/AppDefinitions.h"
#include "foundation/MathError.h"
#include "foundation/NumberFormat.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace Utils {

// Rounding and multiples ----------------------------------------------------

namespace {

// 10^n, from the table where it is exact.
double powerOfTen(int n)
{
    // The bounds test also keeps the index inside the table. A negative n goes to pow and gives an
    // inexact factor such as 0.01.
    return n >= 0 && n <= 22 ? EXACT_POWERS_OF_TEN[n] : std::pow(10.0, n);
}

}  // namespace

double roundToGeneral(double x, int n)
{
    const double e = powerOfTen(n);
    const double y = x * e;
    const double f = std::floor(y);
    // Comparing the fraction with 0.5 sends exact halves up for both signs: -2.5 has floor -3 and
    // fraction 0.5, so it becomes -2. With n = -2, 1250 becomes 12.5, then 13, then 1300.
    const double r = (y - f < 0.5) ? f : std::ceil(y);
    return r / e + 0.0;  // + 0.0 turns -0 into 0
}

double roundHalfUp(double x)
{
    const double f = std::floor(x);
    // Testing the fraction instead of taking floor(x + 0.5) keeps the largest double below 0.5 at
    // 0, where the sum would round to 1.
    return ((x - f < 0.5) ? f : std::ceil(x)) + 0.0;
}

double truncateTo(double x, int n)
{
    const double e = std::pow(10.0, n);
    // Negative values move away from zero: -1.25 at one decimal becomes floor(-12.5) = -13, hence
    // -1.3.
    return std::floor(x * e) / e;
}

double roundUpToMultiple(double x, double step)
{
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(step > 0.0))
        return x;
    // fmod takes the sign of x, hence the two branches. For step 5, x = 7 leaves 2 and gives 7 + 3
    // = 10, while x = -7 leaves -2 and gives -5.
    const double r = std::fmod(x, step);
    if (r > 0.0)
        return x + (step - r);
    if (r < 0.0)
        return x - r;
    return x;
}

double roundDownToMultiple(double x, double step)
{
    if (!(step > 0.0))
        return x;
    const double r = std::fmod(x, step);
    if (r > 0.0)
        return x - r;
    // For x = -7 and step 5 the remainder is -2, so x drops by 5 - 2 = 3 to -10.
    if (r < 0.0)
        return x - (step + r);
    return x;
}

double roundToNearestMultiple(double x, double step)
{
    const double up = roundUpToMultiple(x, step);
    const double down = roundDownToMultiple(x, step);
    // The strict comparison settles ties downwards: 7.5 with step 5 lies 2.5 from both 5 and 10
    // and gives 5. Without a positive step both candidates are x.
    return (std::fabs(x - up) < std::fabs(x - down)) ? up : down;
}

bool isEven(int n)
{
    // Comparing with 0 also suits negative n, since -3 % 2 is -1 and not 1.
    return n % 2 == 0;
}

bool isEveryNth(int step, bool useNumber, int index, int number)
{
    // This test has to precede the modulo, which would divide by zero for step 0.
    if (index == 0 || step < 2)
        return true;
    return (useNumber ? number : index) % step == 0;
}

int decimalPlaces(double x)
{
    const std::string t = floatToStr(roundTo(x, 12));
    const auto p = t.find('.');
    if (p == std::string::npos)
        return 0;
    // In "12.75" the point is at index 2 of 5 characters, which leaves 5 - 2 - 1 = 2.
    return static_cast<int>(t.size() - p - 1);
}

bool nearlyEqual(double a, double b, double tolerance)
{
    // False whenever a or b is NaN, and also for two equal infinities, whose difference is NaN. A
    // tolerance of 0 accepts nothing.
    return std::fabs(a - b) < tolerance;
}

bool nearlyEqual9(double a, double b)
{
    // The tolerance is absolute. From 2^23 upwards neighbouring doubles lie further apart than
    // 1e-9, so only identical values pass there.
    return std::fabs(a - b) < 1e-9;
}

// Trigonometric and hyperbolic helpers --------------------------------------

double secant(double x)
{
    const double c = Math::cos(x);
    // Only an exact 0 takes the fallback; a tiny cosine still gives a very large quotient.
    return c == 0.0 ? 0.0 : 1.0 / c;
}

double cotangent(double x)
{
    const double t = Math::tan(x);
    return t == 0.0 ? 0.0 : 1.0 / t;
}

double asinh(double x)
{
    // Odd function: evaluating for |x| avoids the cancellation of
    // x + sqrt(x * x + 1) for negative x.
    if (x < 0.0)
        return -asinh(-x);
    return Math::log(x + Math::sqrt(x * x + 1.0));
}

double atanh(double x)
{
    if (x == 0.0)
        return 0.0;
    if (x == 1.0)  // 1/x - 1 is zero
        throwMathError(MATH_SING, "atanh", x);
    // For x = 0.5 this is ln(3 / 1) / 2, about 0.549. At x = -1 the logarithm's argument is 0 and
    // for x = 2 it is 1.5 / -0.5 = -3, so those cases are left to Math::log.
    const double inv = 1.0 / x;
    return Math::log((inv + 1.0) / (inv - 1.0)) / 2.0;
}

double atan2Safe(double y, double x)
{
    // An x of -0.0 counts as zero here, so (0, -0.0) gives 0 where std::atan2 would give pi.
    if (x != 0.0)
        return std::atan2(y, x);
    if (y > 0.0)
        return PI / 2.0;
    if (y < 0.0)
        return -PI / 2.0;
    return 0.0;
}

void rotatePoint(double angle, double x, double y, double& xOut, double& yOut)
{
    const double c = Math::cos(angle);
    const double s = Math::sin(angle);
    // A quarter turn takes the north point (0, 1) to about (1, 0), which is east.
    const double xr = x * c + y * s;
    const double yr = y * c - x * s;
    xOut = xr;
    yOut = yr;
}

// Matrices and vectors ------------------------------------------------------

int invertMatrix(DoubleMatrix& a, DoubleVector& b, std::string& errorText)
{
    const std::size_t n = a.size();
    // An empty matrix counts as inverted, with b and errorText left alone.
    if (n == 0)
        return MATRIX_INVERTED;

    // pivotUse marks the columns that have already served as pivot; pivotRow and pivotCol record
    // each pass's row swap so that it can be undone at the end.
    std::vector<int> pivotUse;
    std::vector<std::size_t> pivotRow;
    std::vector<std::size_t> pivotCol;
    try {
        pivotUse.assign(n, 0);
        pivotRow.assign(n, 0);
        pivotCol.assign(n, 0);
    } catch (const std::bad_alloc&) {
        errorText = "gaussj allocation error";
        return MATRIX_FAILED;
    }

    // A short row or right-hand side, or a value that is not finite, would
    // otherwise read out of bounds or carry NaN through as a result.
    const auto failed = [&errorText] {
        errorText = "Unable to compute matrix inverse";
        return MATRIX_FAILED;
    };
    if (b.size() < n)
        return failed();
    // Longer rows are accepted; their elements beyond n are neither read nor changed.
    for (const auto& row : a)
        if (row.size() < n)
            return failed();

    // Each pass picks the largest remaining element, brings it onto the diagonal, scales its row
    // and clears its column in the other rows. The inverse builds up inside a, so no second matrix
    // is needed.
    for (std::size_t i = 0; i < n; ++i) {
        double big = 0.0;
        bool found = false;
        std::size_t irow = 0;
        std::size_t icol = 0;
        for (std::size_t j = 0; j < n; ++j) {
            // One array serves for rows and columns alike, because the swap below moves the pivot
            // row to the index of its column.
            if (pivotUse[j] == 1)
                continue;
            for (std::size_t k = 0; k < n; ++k) {
                if (pivotUse[k] == 0) {
                    // With big starting at 0, >= lets a remainder of zeros still yield a pivot,
                    // which is then reported as singular. NaN fails the comparison and is never
                    // chosen.
                    if (std::fabs(a[j][k]) >= big) {
                        big = std::fabs(a[j][k]);
                        irow = j;
                        icol = k;
                        found = true;
                    }
                } else if (pivotUse[k] > 1) {
                    errorText = "Singular matrix";
                    return static_cast<int>(k);
                }
            }
        }
        if (!found)  // only NaN left to choose from
            return failed();
        ++pivotUse[icol];

        if (irow != icol) {
            for (std::size_t l = 0; l < n; ++l)
                std::swap(a[irow][l], a[icol][l]);
            // The right-hand side has to move with its row, or the equations would no longer
            // match.
            std::swap(b[irow], b[icol]);
        }
        pivotRow[i] = irow;
        pivotCol[i] = icol;

        const std::size_t c = icol;
        // For rows (1, 2) and (2, 4) the first pivot is the 4; clearing its column turns the 1
        // into 1 - 0.5 * 2 = 0, so the second pass returns 0.
        if (a[c][c] == 0.0) {
            errorText = "Singular matrix";
            return static_cast<int>(c);
        }
        const double inv = 1.0 / a[c][c];
        // Storing 1 before scaling leaves 1 / pivot in this place, which is the inverse's own
        // entry.
        a[c][c] = 1.0;
        for (std::size_t l = 0; l < n; ++l)
            a[c][l] *= inv;
        b[c] *= inv;

        for (std::size_t r = 0; r < n; ++r) {
            if (r == c)
                continue;
            // d must be saved before the element is cleared; the loop then puts -d / pivot in its
            // place.
            const double d = a[r][c];
            a[r][c] = 0.0;
            for (std::size_t l = 0; l < n; ++l)
                a[r][l] -= a[c][l] * d;
            b[r] -= b[c] * d;
        }
    }

    // Row swaps on the input appear as column swaps in the inverse and must be undone in reverse
    // order. The decrement inside the condition lets the unsigned index reach 0 without wrapping.
    for (std::size_t l = n; l-- > 0;) {
        if (pivotRow[l] != pivotCol[l])
            for (std::size_t k = 0; k < n; ++k)
                std::swap(a[k][pivotRow[l]], a[k][pivotCol[l]]);
    }

    // Overflow or NaN may arise during elimination, so the results themselves are tested. A
    // non-finite b fails the call even when the inverse is finite.
    for (std::size_t r = 0; r < n; ++r) {
        if (!std::isfinite(b[r]))
            return failed();
        for (std::size_t l = 0; l < n; ++l)
            if (!std::isfinite(a[r][l]))
                return failed();
    }
    return MATRIX_INVERTED;
}

void invertMatrixInPlace(DoubleMatrix& a)
{
    // One zero per row satisfies invertMatrix's length check; b never influences a.
    DoubleVector b(a.size(), 0.0);
    std::string ignored;
    invertMatrix(a, b, ignored);
}

namespace {

std::size_t columnCount(const DoubleMatrix& m, const char* what)
{
    if (m.empty())
        return 0;
    const std::size_t cols = m.front().size();
    // Row 0 sets the width, so longer rows pass and callers ignore their surplus. The text in what
    // names the calling function in the exception.
    for (const auto& row : m)
        if (row.size() < cols)
            throw std::invalid_argument(std::string(what) + ": matrix rows of unequal length");
    return cols;
}

}  // namespace

DoubleMatrix scaleMatrix(const DoubleMatrix& m, double factor)
{
    const std::size_t cols = columnCount(m, "scaleMatrix");
    DoubleMatrix result(m.size(), DoubleVector(cols));
    for (std::size_t i = 0; i < m.size(); ++i)
        for (std::size_t j = 0; j < cols; ++j)
            result[i][j] = m[i][j] * factor;
    return result;
}

DoubleVector matrixTimesVector(const DoubleMatrix& m, const DoubleVector& v)
{
    const std::size_t cols = columnCount(m, "matrixTimesVector");
    // A longer v is accepted and its surplus ignored.
    if (v.size() < cols)
        throw std::invalid_argument("matrixTimesVector: vector shorter than a matrix row");
    DoubleVector result(m.size());
    for (std::size_t i = 0; i < m.size(); ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < cols; ++j)
            sum += m[i][j] * v[j];
        result[i] = sum;
    }
    return result;
}

DoubleVector addVectors(const DoubleVector& a, const DoubleVector& b)
{
    if (b.size() < a.size())
        throw std::invalid_argument("addVectors: second vector is shorter");
    DoubleVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] + b[i];
    return result;
}

DoubleVector subtractVectors(const DoubleVector& a, const DoubleVector& b)
{
    if (b.size() < a.size())
        throw std::invalid_argument("subtractVectors: second vector is shorter");
    DoubleVector result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] - b[i];
    return result;
}

// Complex numbers -----------------------------------------------------------

Complex& complexAdd(Complex& out, const Complex& a, const Complex& b)
{
    const double re = a.re + b.re;
    const double im = a.im + b.im;
    out.re = re;
    out.im = im;
    return out;
}

Complex& complexMultiply(Complex& out, const Complex& a, const Complex& b)
{
    // Both parts are computed before either is written, because out may be a or b and the
    // imaginary part still needs the old re. (1 + 2i)(3 + 4i) gives -5 + 10i.
    const double re = a.re * b.re - a.im * b.im;
    const double im = a.re * b.im + b.re * a.im;
    out.re = re;
    out.im = im;
    return out;
}

Complex& complexDivide(Complex& out, const Complex& a, const Complex& b)
{
    const double d = b.re * b.re + b.im * b.im;
    if (d == 0.0)
        throwMathError(MATH_SING, "complexDivide", b.re, b.im);
    // A local reciprocal lets out alias b. For b = 2i, d is 4 and the reciprocal is -0.5i.
    const Complex reciprocal{b.re / d, -b.im / d};
    return complexMultiply(out, a, reciprocal);
}

Complex& complexScale(Complex& out, const Complex& a, double s)
{
    out.re = a.re * s;
    out.im = a.im * s;
    return out;
}

// Periodic values and grids -------------------------------------------------

void unwrapValue(double& value, double previous, double period)
{
    if (period == 0.0 || !std::isfinite(period))
        return;
    // fmod keeps the sign of value, so -30 with period 360 stays -30 until the next step makes it
    // 330.
    value = std::fmod(value, period);
    if (value < 0.0)
        value += period;
    if (previous == NULL_VALUE)
        return;
    // With period 360 and previous 350, a value of 10 differs by 340, more than 270, and becomes
    // 370. At most one period is added or taken away, however far off previous is.
    if (value - previous > 0.75 * period)
        value -= period;
    else if (previous - value > 0.75 * period)
        value += period;
}

void GridSnapper::init(double originValue, double intervalValue, int decimalsValue)
{
    origin = originValue;
    interval = intervalValue;
    decimals = decimalsValue;
    // Uses the members assigned just above. Origin 7 and interval 5 give offset 2, for a grid of
    // 2, 7, 12.
    offset = origin - roundDownToMultiple(origin, interval);
}

double GridSnapper::snapDown(double x) const
{
    double d = roundDownToMultiple(x, interval) + offset;
    // Adding the offset may overshoot: on the grid 2, 7, 12, x = 6 gives 5 + 2 = 7 and is taken
    // back to 2.
    if (d > x)
        d -= interval;
    return roundTo(d, decimals);
}

double GridSnapper::snapUp(double x) const
{
    double u = roundUpToMultiple(x, interval) + offset;
    // On the same grid x = 7 gives 10 + 2 = 12, a full interval too far, and returns to 7, so a
    // grid value maps to itself.
    if (u - x >= interval)
        u -= interval;
    return roundTo(u, decimals);
}

double GridSnapper::snapNearest(double x) const
{
    const double up = snapUp(x);
    const double down = snapDown(x);
    // On that grid 4.5 lies 2.5 from both 2 and 7 and gives 7, unlike roundToNearestMultiple,
    // which settles ties downwards.
    return (std::fabs(up - x) <= std::fabs(down - x)) ? up : down;
}

}  // namespace Utils
