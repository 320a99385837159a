#pragma once

// Rounding, comparison and the small numeric helpers used across the program:
// multiples of a step, trigonometric helpers of the projections, dense matrix
// and vector algebra of the datum transformations, complex arithmetic,
// unwrapping of periodic values and snapping onto a regular grid.

#include <cstdint>
#include <string>
#include <vector>

namespace Utils {

using DoubleMatrix = std::vector<std::vector<double>>;  // row-major, rows of equal length
using DoubleVector = std::vector<double>;

// Rounding and multiples ----------------------------------------------------

// 10^n for 0 <= n <= 22: the powers of ten a double holds exactly.
inline constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// floor(y) and the half-up choice of roundTo for |y| < 2^52, in integer
// arithmetic: the same decisions as floor and ceil on the doubles (y - f is
// exact there), as the count of units. False, count untouched, for larger
// values, infinities and NaN.
inline bool halfUpUnits(double y, std::int64_t& units)
{
    if (!(y < 4503599627370496.0 && y > -4503599627370496.0))
        return false;
    std::int64_t t = static_cast<std::int64_t>(y);  // towards zero
    double f = static_cast<double>(t);
    if (f > y) {
        f -= 1.0;
        --t;
    }
    units = (y - f < 0.5) ? t : t + 1;
    return true;
}

// roundTo for the decimals of the power table and values in the integer
// range; elsewhere the general routine.
double roundToGeneral(double x, int n);

// x rounded half-up (exact halves towards plus infinity) to n decimals;
// n may be 0 or negative (-2 rounds to hundreds).
inline double roundTo(double x, int n)
{
    if (n >= 0 && n <= 22) {
        const double e = EXACT_POWERS_OF_TEN[n];
        std::int64_t units = 0;
        if (halfUpUnits(x * e, units))
            return static_cast<double>(units) / e + 0.0;  // + 0.0 turns -0 into 0
    }
    return roundToGeneral(x, n);
}

// x rounded half-up to a whole number.
double roundHalfUp(double x);

// floor(x * 10^n) / 10^n: towards minus infinity at n decimals.
double truncateTo(double x, int n);

// The smallest multiple of step at or above x; x itself unless step > 0.
double roundUpToMultiple(double x, double step);

// The largest multiple of step at or below x; x itself unless step > 0.
double roundDownToMultiple(double x, double step);

// The nearer of the two multiples around x; a tie goes to the lower one.
double roundToNearestMultiple(double x, double step);

bool isEven(int n);

// True for index 0, for a step below 2, and whenever (useNumber ? number :
// index) is a whole multiple of step.
bool isEveryNth(int step, bool useNumber, int index, int number);

// The number of characters after the point in the general float text of x
// rounded to 12 decimals (0.1 + 0.2 gives 1; an exponent form counts its
// exponent too).
int decimalPlaces(double x);

// abs(a - b) < tolerance (strictly).
bool nearlyEqual(double a, double b, double tolerance);
bool nearlyEqual9(double a, double b);

// Trigonometric and hyperbolic helpers (radians) ----------------------------

double secant(double x);     // 1 / cos(x); 0 when cos(x) is exactly 0
double cotangent(double x);  // 1 / tan(x); 0 when tan(x) is exactly 0
double asinh(double x);      // ln(x + sqrt(x * x + 1))
// ln((1/x + 1) / (1/x - 1)) / 2; 0 for x == 0. Throws X_EMathError outside
// the open interval (-1, 1).
double atanh(double x);

// atan2(y, x) that is defined everywhere: for x == 0 it gives pi/2, -pi/2 or 0
// by the sign of y. The program's bearing is atan2Safe(dEast, dNorth):
// radians clockwise from grid north.
double atan2Safe(double y, double x);

// Turns (x, y) clockwise by angle in an x-east, y-north frame:
// x' = x cos a + y sin a, y' = y cos a - x sin a.
void rotatePoint(double angle, double x, double y, double& xOut, double& yOut);

// Matrices and vectors ------------------------------------------------------

// Result codes of invertMatrix.
inline constexpr int MATRIX_INVERTED = -1;
inline constexpr int MATRIX_FAILED = -2;

// Gauss-Jordan inverse with full pivoting of an n x n matrix (n = row count)
// with one right-hand side b of n values. Returns MATRIX_INVERTED (-1) with
// the inverse in a and the solution in b; MATRIX_FAILED (-2) with errorText
// "gaussj allocation error" or "Unable to compute matrix inverse"; or the
// column k >= 0 of a singular pivot with errorText "Singular matrix" (a and b
// are then left partly reduced). errorText is untouched on success.
int invertMatrix(DoubleMatrix& a, DoubleVector& b, std::string& errorText);

// invertMatrix with a right-hand side of zeros; its result is dropped.
void invertMatrixInPlace(DoubleMatrix& a);

// The column count of the next three is the length of row 0; a shorter row or
// vector throws std::invalid_argument.
DoubleMatrix scaleMatrix(const DoubleMatrix& m, double factor);
inline DoubleMatrix matrixTimesScalar(const DoubleMatrix& m, double factor) { return scaleMatrix(m, factor); }
DoubleVector matrixTimesVector(const DoubleMatrix& m, const DoubleVector& v);

// Element-wise a + b and a - b over a's length.
DoubleVector addVectors(const DoubleVector& a, const DoubleVector& b);
DoubleVector subtractVectors(const DoubleVector& a, const DoubleVector& b);

// Complex numbers -----------------------------------------------------------

struct Complex {
    double re = 0.0;
    double im = 0.0;
};

// Each writes its result into out and returns it; out may alias an operand.
Complex& complexAdd(Complex& out, const Complex& a, const Complex& b);
Complex& complexMultiply(Complex& out, const Complex& a, const Complex& b);
// Throws X_EMathError for a zero divisor.
Complex& complexDivide(Complex& out, const Complex& a, const Complex& b);
Complex& complexScale(Complex& out, const Complex& a, double s);

// Periodic values and grids -------------------------------------------------

// Reduces value into [0, period), then moves it one period towards previous
// when it lies more than 3/4 period away. previous == NULL_VALUE means there
// is no previous value. A zero or non-finite period leaves value unchanged.
void unwrapValue(double& value, double previous, double period);

// Snaps numbers onto the grid origin + k * interval, rounded to decimals.
struct GridSnapper {
    double origin = 0.0;
    double interval = 0.0;
    double offset = 0.0;  // origin - roundDownToMultiple(origin, interval)
    int decimals = 0;

    void init(double origin, double interval, int decimals);
    double snapDown(double x) const;     // largest grid value <= x
    double snapUp(double x) const;       // smallest grid value >= x
    double snapNearest(double x) const;  // a tie goes up
};

}  // namespace Utils
