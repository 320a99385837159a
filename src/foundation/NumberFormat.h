#pragma once

// Locale-independent number text: always a decimal point.
//
// Formatting rounds half-up with roundTo before writing fixed decimals and
// never writes a zero with a minus sign. Parsing accepts plain decimal text
// only: optional blanks, sign, digits with one ".", optional exponent.

#include "foundation/NumericUtils.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Utils {

// The general float text: up to 15 significant digits, fixed notation for
// 1e-5 <= |x| < 1e15 (and 0), otherwise exponent form such as "1E-6".
std::string floatToStr(double x);

// x rounded half-up to the given decimals (roundTo), then written with that
// many decimals; a result of zero is never written with a minus sign.
std::string formatFixed(double x, int decimals);

// formatFixed right-aligned in a field of at least width characters, padded
// with blanks, or with zeros after the sign when zeroPad is set: the
// counterpart of "%W.Df" and "%0W.Df".
std::string formatFixedWidth(double x, int width, int decimals, bool zeroPad = false);

// The most decimals, up to decimals, with which formatFixed(x, d) has at
// most width characters: a value too wide for its field at its decimals
// keeps as many as the field holds, each text rounded from x itself. -1
// when not even the whole number fits.
int fittingDecimals(double x, int width, int decimals);

// formatFixedWidth of x at fittingDecimals: at most width characters
// whenever the whole number fits, else the whole number, wider than width.
std::string formatFixedFitted(double x, int width, int decimals);

// formatFixedWidth written into out without a string: the number of
// characters written, or 0 when the value is not one this fast routine
// writes exactly (not finite, decimals outside 0..12, 1e15 or more units of
// the last decimal, width above FIXED_CHARS_MAX_WIDTH); out holds at least
// FIXED_CHARS_BUFFER characters.
inline constexpr int FIXED_CHARS_MAX_WIDTH = 40;
inline constexpr std::size_t FIXED_CHARS_BUFFER = 64;
std::size_t fixedChars(char* out, double x, int width, int decimals, bool zeroPad);

// fixedChars (blank-padded) of a whole number x of magnitude below 10^9 at
// 0 to 6 decimals, as its digits and zero decimals without the rounding
// steps: the same characters, into out as fixedChars writes it (which may
// hold anything past them). 0 for any other x or decimals, which
// fixedChars takes.
std::size_t wholeFixedChars(char* out, double x, int width, int decimals);

// "00" to "99": the digits of n below 100 at DIGIT_PAIRS + 2 n.
inline constexpr char DIGIT_PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// The two digits of n (below 100) at p.
inline void putTwoDigits(char* p, unsigned n)
{
    std::memcpy(p, DIGIT_PAIRS + 2 * static_cast<std::size_t>(n), 2);
}

// formatFixedWidth appended to out.
void appendFixedWidth(std::string& out, double x, int width, int decimals, bool zeroPad = false);

// "%0Wd" appended to out: the number with zeros after its sign up to width
// characters.
void appendIntegerZero(std::string& out, long long n, int width);
// appendIntegerZero as a string: "%0Wd".
std::string zeroPadded(long long n, int width);

// "%Wd" appended to out: the number with blanks ahead of its sign up to
// width characters; integerText as a string.
void appendInteger(std::string& out, long long n, int width);
std::string integerText(long long n, int width);

// "%+e": the sign always, one digit, the point, 6 decimals rounded to
// nearest, "e" and an exponent of at least two digits ("+1.234500e-05").
std::string formatScientific(double x);

// formatFixed with at most maxDecimals decimals: trailing zeros are dropped,
// and the point too when no decimal is left ("1.50" -> "1.5", "2.0" -> "2").
std::string formatTrimmed(double x, int maxDecimals);

// The value of a decimal text, or def when the text is not a number.
// Accepted: optional blanks, an optional "+" or "-", digits with at most one
// ".", an optional exponent ("E" or "e", optional sign, digits), optional
// blanks. Thousands separators, "inf", "nan" and hexadecimal forms are not
// numbers. A value too large for a double is not a number; one too small
// reads as zero.
double strToFloatDef(std::string_view text, double def);

// Characters read eight at a time as the bytes of a word, the first the
// lowest, each xor '0': the digits are then the bytes 0 to 9.
namespace digitWords {

inline constexpr std::uint64_t ZEROS = 0x3030303030303030ULL;

// The Word-sized bytes at at, the first the lowest.
template <class Word>
inline Word load(const char* at)
{
    Word word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, at, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof word; ++i)
            word |= static_cast<Word>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    return word;
}

// The n characters (4 to 7) from first as the top n bytes of a word, each
// xor '0', zeros below them: the digits' value is that of the word. Only
// the text's own bytes are read, in two overlapping loads.
inline std::uint64_t shortWord(const char* first, std::size_t n)
{
    const std::uint64_t head = load<std::uint32_t>(first) ^ 0x30303030u;
    const std::uint64_t tail = load<std::uint32_t>(first + n - 4) ^ 0x30303030u;
    return tail << 32 | head << (64 - 8 * n);  // the head ends within the tail
}

// The bytes of x above 9, marked by their top bits. A byte of 0x8A or
// more carries into the next one up, which may then be marked though it is
// a digit: such a text has a byte above 9 that is no point, and so reads
// as no number all the same.
constexpr std::uint64_t nonDigits(std::uint64_t x)
{
    return ((x + 0x7676767676767676ULL) | x) & 0x8080808080808080ULL;
}

// The value of the eight digits of x (bytes 0 to 9, the first the most
// significant): the pairs in one step, then the four pairs weighted and
// summed by two multiplications, the sum landing in the top half.
constexpr std::uint64_t eightDigitsValue(std::uint64_t x)
{
    x = x * 10 + (x >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FFULL;
    return ((x & PAIRS) * (100 + (1000000ULL << 32)) + ((x >> 16) & PAIRS) * (1 + (10000ULL << 32))) >> 32;
}

// 10^(15 - i): the divisor of a window's digits with the point at place i.
inline constexpr double POWERS_BELOW_POINT[16] = {1e15, 1e14, 1e13, 1e12, 1e11, 1e10, 1e9, 1e8,
                                                 1e7,  1e6,  1e5,  1e4,  1e3,  1e2,  1e1,  1e0};

// Whether the one byte of x marked in other (its top bit, the only one)
// is the point: then x without it, the bytes below it moved up one place
// and a 0 into the lowest, and the point's place in x. A byte marked alone
// is no digit and was not marked by a carry (nonDigits), so its own value
// tells the point.
[[gnu::always_inline]] inline bool takePoint(std::uint64_t& x, std::uint64_t other, std::size_t& place)
{
    place = static_cast<unsigned>(std::countr_zero(other)) / 8;
    if (((x >> (8 * place)) & 0xFF) != ('.' ^ '0'))
        return false;
    const std::uint64_t unit = other >> 7;
    x = (x & (unit - 1)) << 8 | (x & ~((other << 1) - 1));  // other << 1 wraps to 0 for the top byte
    return true;
}

}  // namespace digitWords

// What the digit loops find in a text: a plain decimal (digits with at most
// one ".", at least one digit) that is short, one that is longer, or none.
enum class DecimalDigits { Short, Long, None };

// scanShortDecimal digit by digit: for texts of up to five characters,
// where it takes fewer steps than the words, and those of more than 16.
template <bool terminated = false>
[[gnu::always_inline]] inline DecimalDigits scanDecimalDigits(const char* first, const char* end, double& value)
{
    std::uint64_t digits = 0;  // wraps for long texts, which are not taken
    // 64-bit digits: no widening in the loops.
    const auto digitAt = [end](std::ptrdiff_t at) {
        return std::uint64_t{static_cast<unsigned char>(end[at])} - '0';
    };
    std::uint64_t digit = 0;
    // Places counted from the end, up to 0 there: the bound is the
    // counter's own zero.
    const std::ptrdiff_t start = first - end;
    std::ptrdiff_t at = start;
    for (; (terminated || at != 0) && (digit = digitAt(at)) <= 9; ++at)
        digits = digits * 10 + digit;
    std::size_t fraction = 0;
    std::size_t count = static_cast<std::size_t>(at - start);
    if (at != 0) {
        if (end[at] != '.')
            return DecimalDigits::None;
        const std::ptrdiff_t point = at;
        for (++at; (terminated || at != 0) && (digit = digitAt(at)) <= 9; ++at)
            digits = digits * 10 + digit;
        if (at != 0)
            return DecimalDigits::None;
        fraction = static_cast<std::size_t>(-point - 1);
        count += fraction;
    }
    if (count == 0)
        return DecimalDigits::None;
    // Up to 19 digits do not wrap; 10^fraction is then exact too.
    if (count > 19 || digits > (std::uint64_t{1} << 53))
        return DecimalDigits::Long;
    // Converted as a signed integer: one instruction, the same value.
    value = static_cast<double>(static_cast<std::int64_t>(digits)) / EXACT_POWERS_OF_TEN[fraction];
    return DecimalDigits::Short;
}

// Reads a short decimal when the text is one: 1 to 19 digits with at most
// one "." among or around them, nothing else ("6000000.00", "12.5" after
// its sign), whose digits make an integer of at most 2^53. That integer
// and the power of ten are then exact doubles, so one division rounds to
// the double nearest the text, as strToFloatDef reads it. Long: a plain
// decimal of more digits or a larger integer; None: any other text. value
// is set for Short only.
// terminated: *end is readable and no digit (a NUL, a comma), so that the
// digit loops stop there without a bound of their own; the same result.
// A text of 6 to 16 characters is read in one or two words, the text at
// their end and zeros ahead, from the text's own bytes only.
template <bool terminated = false>
[[gnu::always_inline]] inline DecimalDigits scanShortDecimal(const char* first, const char* end, double& value)
{
    using namespace digitWords;
    const auto n = static_cast<std::size_t>(end - first);
    if (n - 6 > 10)
        return scanDecimalDigits<terminated>(first, end, value);
    // The point's place in the window of 16 bytes (15 when there is none).
    std::size_t point = 7;
    if (n <= 8) {
        // The window's second half.
        std::uint64_t x = n == 8 ? load<std::uint64_t>(first) ^ ZEROS : shortWord(first, n);
        if (const std::uint64_t other = nonDigits(x); other != 0)
            if ((other & (other - 1)) != 0 || !takePoint(x, other, point))
                return DecimalDigits::None;
        value = static_cast<double>(static_cast<std::int64_t>(eightDigitsValue(x))) / POWERS_BELOW_POINT[8 + point];
        return DecimalDigits::Short;
    }
    // The last eight characters in hi, those ahead of them in lo.
    std::uint64_t hi = load<std::uint64_t>(end - 8) ^ ZEROS;
    std::uint64_t lo = (load<std::uint64_t>(first) ^ ZEROS) << (128 - 8 * n);
    const std::uint64_t otherLo = nonDigits(lo);
    if (const std::uint64_t otherHi = nonDigits(hi); otherHi != 0) {
        if ((otherLo | (otherHi & (otherHi - 1))) != 0 || !takePoint(hi, otherHi, point))
            return DecimalDigits::None;
        hi |= lo >> 56;
        lo <<= 8;
        point += 8;
    } else if (otherLo != 0) {
        if ((otherLo & (otherLo - 1)) != 0 || !takePoint(lo, otherLo, point))
            return DecimalDigits::None;
    } else {
        point = 15;
    }
    const std::uint64_t digits = eightDigitsValue(lo) * 100000000 + eightDigitsValue(hi);
    if (digits > (std::uint64_t{1} << 53))
        return DecimalDigits::Long;
    // Converted as a signed integer: one instruction, the same value.
    value = static_cast<double>(static_cast<std::int64_t>(digits)) / POWERS_BELOW_POINT[point];
    return DecimalDigits::Short;
}

namespace digitWords {

// Whether x, whose bytes above 9 other marks (nonDigits), holds none of
// them or one alone that is the point.
[[gnu::always_inline]] inline bool pointAlone(std::uint64_t x, std::uint64_t other)
{
    const std::uint64_t unit = other >> 7;
    return (other & (other - 1)) == 0 && ((x ^ unit * ('.' ^ '0')) & ((unit << 8) - unit)) == 0;
}

// Of three words of a text (each xor '0', bytes of no character 0) whether
// their bytes are digits but for one point at most.
[[gnu::always_inline]] inline bool digitsAndPoint(std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    const std::uint64_t otherA = nonDigits(a);
    const std::uint64_t otherB = nonDigits(b);
    const std::uint64_t otherC = nonDigits(c);
    // At most one word marked, and in it the point alone.
    const int marked = (otherA != 0) + (otherB != 0) + (otherC != 0);
    const std::uint64_t x = otherA != 0 ? a : otherB != 0 ? b : c;
    return marked <= 1 && pointAlone(x, otherA | otherB | otherC);
}

}  // namespace digitWords

#if defined(__SSE2__)
// Of the 16 bytes of v: a bit for each that is a digit or a point (good),
// and one for each point.
[[gnu::always_inline]] inline void pointMasks(__m128i v, unsigned& good, unsigned& points)
{
    const __m128i x = _mm_xor_si128(v, _mm_set1_epi8('0'));
    const __m128i point = _mm_cmpeq_epi8(v, _mm_set1_epi8('.'));
    good = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(9)), x), point)));
    points = static_cast<unsigned>(_mm_movemask_epi8(point));
}
#endif

// Whether scanShortDecimal finds a plain decimal from first to end (Short
// or Long: digits with at most one "." among or around them, at least one
// digit, nothing else), without its value. Up to 24 characters are looked
// at in words, from the text's own bytes only; a longer text is scanned.
[[gnu::always_inline]] inline bool isPlainDecimal(const char* first, const char* end)
{
    using namespace digitWords;
    const auto n = static_cast<std::size_t>(end - first);
    if (n - 1 >= 24) {
        double value = 0.0;
        return n != 0 && scanDecimalDigits(first, end, value) != DecimalDigits::None;
    }
#if defined(__SSE2__)
    // Four to 24 characters in two loads that may overlap: every byte a
    // digit or the point, and the points, each load's at their places in
    // the text (one bit a place), at most one.
    if (n >= 4) {
        unsigned good = 0, points = 0, place = 0;
        if (n <= 8) {
            pointMasks(_mm_unpacklo_epi32(_mm_cvtsi32_si128(load<std::int32_t>(first)),
                                          _mm_cvtsi32_si128(load<std::int32_t>(end - 4))),
                       good, points);
            good |= 0xFF00u;  // no text
            place = (points & 0xFu) | (points >> 4 & 0xFu) << (n - 4);
        } else if (n <= 16) {
            pointMasks(_mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(
                                                         reinterpret_cast<const __m128i*>(first))),
                                                     reinterpret_cast<const double*>(end - 8))),
                       good, points);
            place = (points & 0xFFu) | (points >> 8) << (n - 8);
        } else {
            unsigned lastGood = 0, lastPoints = 0;
            pointMasks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first)), good, points);
            pointMasks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16)), lastGood, lastPoints);
            good &= lastGood;
            place = points | lastPoints << (n - 16);
        }
        return good == 0xFFFFu && (place & (place - 1)) == 0;
    }
#endif
    if (n <= 8) {
        std::uint64_t x = 0;
        if (n >= 4) {
            x = shortWord(first, n);
        } else {
            // One to three characters: the first, middle and last, each at
            // its place in the word's top bytes.
            const auto byte = [](char c) { return std::uint64_t{static_cast<unsigned char>(c)} ^ '0'; };
            x = byte(end[-1]) << 56 | byte(first[n / 2]) << (56 - 8 * (n - 1 - n / 2)) | byte(first[0]) << (64 - 8 * n);
            // "." alone has no digit.
            if (n == 1 && x == std::uint64_t{'.' ^ '0'} << 56)
                return false;
        }
        return pointAlone(x, nonDigits(x));
    }
    // The last eight characters, then the rest from the first in one or two
    // words, the bytes the last word holds too shifted out.
    const std::uint64_t last = load<std::uint64_t>(end - 8) ^ ZEROS;
    if (n <= 16)
        return digitsAndPoint((load<std::uint64_t>(first) ^ ZEROS) << (128 - 8 * n), 0, last);
    return digitsAndPoint(load<std::uint64_t>(first) ^ ZEROS, (load<std::uint64_t>(first + 8) ^ ZEROS) << (192 - 8 * n),
                          last);
}

// Of a plain decimal from first to end (isPlainDecimal), whether it has at
// most ten characters or a whole part of at most eight digits (a point
// among its first nine characters, the only byte there that is no digit).
// Such a text's magnitude is below 10^10, and but for ten characters or
// fewer below 10^8; a longer whole part (leading zeros too) gives false.
[[gnu::always_inline]] inline bool isShortPlainDecimal(const char* first, const char* end)
{
    using namespace digitWords;
    return end - first <= 10 || nonDigits(load<std::uint64_t>(first) ^ ZEROS) != 0 || first[8] == '.';
}

// scanShortDecimal's short decimal: true and its value, false for any other
// text, value untouched.
template <bool terminated = false>
inline bool readShortDecimal(const char* first, const char* end, double& value)
{
    return scanShortDecimal<terminated>(first, end, value) == DecimalDigits::Short;
}

// The value of a plain decimal too long for readShortDecimal, from first
// to end (after its sign), negated when negative: false, value untouched,
// when it is out of a double's range.
bool readLongDecimal(const char* first, const char* end, bool negative, double& value);

// The usual decimal text, read inline: an optional "+" or "-" before a
// plain decimal, a short one read here (readShortDecimal, terminated as
// there), a longer one by readLongDecimal at once. value is then what
// strToFloatDef gives, bit for bit, and the result true; false for any
// other text, which readOtherDecimal then reads.
// The short decimal of readPlainDecimal after its sign: Short and value,
// else Long or None, value untouched.
template <bool terminated = false>
[[gnu::always_inline]] inline DecimalDigits scanSignedShortDecimal(std::string_view text, double& value)
{
    const char* first = text.data();
    const char* const end = first + text.size();
    const bool negative = first < end && *first == '-';
    if (first < end && (*first == '-' || *first == '+'))
        ++first;
    double magnitude = 0.0;
    const DecimalDigits digits = scanShortDecimal<terminated>(first, end, magnitude);
    if (digits == DecimalDigits::Short)
        value = negative ? -magnitude : magnitude;
    return digits;
}

template <bool terminated = false>
[[gnu::always_inline]] inline bool readPlainDecimal(std::string_view text, double& value)
{
    const DecimalDigits digits = scanSignedShortDecimal<terminated>(text, value);
    if (digits != DecimalDigits::Long)
        return digits == DecimalDigits::Short;
    // Digits after any sign.
    const bool negative = text[0] == '-';
    const char* const first = text.data() + (negative || text[0] == '+' ? 1 : 0);
    return readLongDecimal(first, text.data() + text.size(), negative, value);
}

// strToFloatDef of a text readPlainDecimal does not take: blanks around the
// number, an exponent, a value out of range, or no number.
double readOtherDecimal(std::string_view text, double def);

// value = the text's value, or NULL_VALUE when it is not a number; true when
// the value differs from NULL_VALUE (so the text "-999999999.9" gives false).
bool strToFloatNull(std::string_view text, double& value);

// The 32-bit value of an integer text, or def when it is not one. Accepted:
// optional leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Hexadecimal text
// covers 32 bits ("0xFFFFFFFF" is -1, as "0x%08X" writes it); decimal text
// outside the 32-bit range, trailing characters and empty text are not
// integers.
int strToIntDef(std::string_view text, int def);

}  // namespace Utils
