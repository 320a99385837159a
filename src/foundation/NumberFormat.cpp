#include "foundation/NumberFormat.h"

#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace Utils {

namespace {

std::string nonFiniteText(double x)
{
    if (std::isnan(x))
        return "NAN";
    return x > 0 ? "INF" : "-INF";
}

}  // namespace

namespace {

constexpr std::uint64_t POWERS_OF_TEN[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                           10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                           100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                           100000000000000ULL, 1000000000000000ULL};

__extension__ typedef unsigned __int128 Wide;

// v / 10 for every 64-bit v, as one multiplication.
inline std::uint64_t divideByTen(std::uint64_t v)
{
    return static_cast<std::uint64_t>((static_cast<Wide>(v) * 0xCCCCCCCCCCCCCCCDULL) >> 67);
}

// The digits of v written backwards ending at end; the first of them.
inline char* digitsBackwards(char* end, std::uint64_t v)
{
    char* p = end;
    while (v >= 100) {
        p -= 2;
        putTwoDigits(p, static_cast<unsigned>(v % 100));
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        putTwoDigits(p, static_cast<unsigned>(v));
    } else {
        *--p = static_cast<char>('0' + v);
    }
    return p;
}

// The eight digits of n (below 10^8), zeros ahead, at p. n / 10^6 as a
// fixed-point number with 48 fraction bits, rounded up: the error, below
// n * 10^6 / 2^48 units of 2^-48, stays under one unit of the last pair
// after the three multiplications by 100, so each brings the next two
// digits above the point.
inline void putEightDigits(char* p, std::uint32_t n)
{
    constexpr std::uint64_t FRACTION = (1ULL << 48) - 1;
    std::uint64_t y = static_cast<std::uint64_t>(n) * 281474977ULL;  // ceil(2^48 / 10^6)
    putTwoDigits(p, static_cast<unsigned>(y >> 48));
    y = (y & FRACTION) * 100;
    putTwoDigits(p + 2, static_cast<unsigned>(y >> 48));
    y = (y & FRACTION) * 100;
    putTwoDigits(p + 4, static_cast<unsigned>(y >> 48));
    y = (y & FRACTION) * 100;
    putTwoDigits(p + 6, static_cast<unsigned>(y >> 48));
}

}  // namespace

namespace {

// fixedChars for a count of decimals known at compile time: the decimal
// digits' loop unrolled and the layout's arithmetic folded.
template <int DECIMALS>
std::size_t fixedCharsOf(char* out, double x, int width, bool zeroPad)
{
    // roundTo's rounding, kept as the integer count r of units of the last
    // decimal. Below 1e15 units the double r / 10^decimals that formatFixed
    // writes reads back to exactly r at that many decimals, so the digits of
    // r are its text.
    std::int64_t r = 0;
    // Not finite, or too large for the integer units: declined.
    if (!halfUpUnits(x * EXACT_POWERS_OF_TEN[DECIMALS], r) || r >= 1000000000000000 || r <= -1000000000000000)
        return 0;
    const bool negative = r < 0;
    std::uint64_t units = static_cast<std::uint64_t>(negative ? -r : r);
    // The layout first (sign, whole digits, point, decimals), then the
    // digits written backwards in place, two at a time.
    // Digits of units from its bit length: bits * log10(2) is the count
    // or one less (units | 1 has as many digits, and at least one).
    const std::uint64_t odd = units | 1;
    int count = (std::bit_width(odd) * 1233) >> 12;
    count += odd >= POWERS_OF_TEN[count] ? 1 : 0;
    const std::size_t whole = count > DECIMALS ? static_cast<std::size_t>(count - DECIMALS) : 1;
    constexpr auto dec = static_cast<std::size_t>(DECIMALS);
    const std::size_t length = (negative ? 1 : 0) + whole + (dec > 0 ? dec + 1 : 0);
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t fill = length < w ? w - length : 0;
    // A fixed-size fill (out holds FIXED_CHARS_BUFFER) in word stores: the
    // fill character is not known at compile time, so memset would be a
    // call.
    const std::uint64_t fillWord = (zeroPad ? 0x30ULL : 0x20ULL) * 0x0101010101010101ULL;
    static_assert(FIXED_CHARS_MAX_WIDTH % 8 == 0);
    if (fill > 0)
        for (int k = 0; k < FIXED_CHARS_MAX_WIDTH; k += 8)
            std::memcpy(out + k, &fillWord, 8);
    if (negative)
        out[zeroPad ? 0 : fill] = '-';
    char* p = out + fill + length;
    if constexpr (DECIMALS <= 8) {
        // Whole part below 10^8: the whole digits and the decimals each
        // made at once, the whole digits copied as one word (past the text
        // only into the rest of out, which the decimals then overwrite).
        constexpr std::uint64_t SCALE = POWERS_OF_TEN[DECIMALS];
        const std::uint64_t wholeValue = units / SCALE;
        if (wholeValue < 100000000) {
            const auto fraction = static_cast<std::uint32_t>(units - wholeValue * SCALE);
            char digits[16] = {};
            if constexpr (DECIMALS > 2)
                putEightDigits(digits + 8, fraction);
            char* q = p - dec - (dec > 0 ? 1 : 0) - whole;
            if (wholeValue >= 100) {
                putEightDigits(digits, static_cast<std::uint32_t>(wholeValue));
                std::memcpy(q, digits + 8 - whole, 8);
            } else if (wholeValue >= 10) {
                putTwoDigits(q, static_cast<unsigned>(wholeValue));
            } else {
                *q = static_cast<char>('0' + wholeValue);
            }
            q += whole;
            if constexpr (DECIMALS > 0)
                *q++ = '.';
            if constexpr (DECIMALS == 1)
                *q = static_cast<char>('0' + fraction);
            else if constexpr (DECIMALS == 2)
                putTwoDigits(q, fraction);
            else if constexpr (DECIMALS > 2)
                std::memcpy(q, digits + 16 - dec, dec);
            return fill + length;
        }
    }
    for (int k = DECIMALS; k >= 2; k -= 2) {
        p -= 2;
        putTwoDigits(p, static_cast<unsigned>(units % 100));
        units /= 100;
    }
    if constexpr (DECIMALS % 2 == 1) {
        // By a multiplication: a compiler may put a hardware division on
        // this path.
        const std::uint64_t tens = divideByTen(units);
        *--p = static_cast<char>('0' + (units - tens * 10));
        units = tens;
    }
    if constexpr (DECIMALS > 0)
        *--p = '.';
    digitsBackwards(p, units);
    return fill + length;
}

}  // namespace

std::size_t fixedChars(char* out, double x, int width, int decimals, bool zeroPad)
{
    if (width > FIXED_CHARS_MAX_WIDTH)
        return 0;
    switch (decimals) {
    case 0: return fixedCharsOf<0>(out, x, width, zeroPad);
    case 1: return fixedCharsOf<1>(out, x, width, zeroPad);
    case 2: return fixedCharsOf<2>(out, x, width, zeroPad);
    case 3: return fixedCharsOf<3>(out, x, width, zeroPad);
    case 4: return fixedCharsOf<4>(out, x, width, zeroPad);
    case 5: return fixedCharsOf<5>(out, x, width, zeroPad);
    case 6: return fixedCharsOf<6>(out, x, width, zeroPad);
    case 7: return fixedCharsOf<7>(out, x, width, zeroPad);
    case 8: return fixedCharsOf<8>(out, x, width, zeroPad);
    case 9: return fixedCharsOf<9>(out, x, width, zeroPad);
    case 10: return fixedCharsOf<10>(out, x, width, zeroPad);
    case 11: return fixedCharsOf<11>(out, x, width, zeroPad);
    case 12: return fixedCharsOf<12>(out, x, width, zeroPad);
    default: return 0;  // decimals outside 0..12
    }
}

std::size_t wholeFixedChars(char* out, double x, int width, int decimals)
{
    if (!(x < 1e9 && x > -1e9) || decimals < 0 || decimals > 6 || width > FIXED_CHARS_MAX_WIDTH)
        return 0;
    // Whole when the conversion is exact; -0 is 0: no sign, as the
    // formatter writes it.
    const auto n = static_cast<std::int32_t>(x);
    if (static_cast<double>(n) != x)
        return 0;
    const bool negative = n < 0;
    const auto magnitude = static_cast<std::uint32_t>(negative ? -static_cast<std::int64_t>(n) : n);
    const std::uint32_t odd = magnitude | 1;
    int count = (std::bit_width(odd) * 1233) >> 12;
    count += odd >= POWERS_OF_TEN[count] ? 1 : 0;
    const auto digits = static_cast<std::size_t>(count);
    const auto dec = static_cast<std::size_t>(decimals);
    const std::size_t length = (negative ? 1 : 0) + digits + (dec > 0 ? dec + 1 : 0);
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t fill = length < w ? w - length : 0;
    // Word stores past the text stay within out (FIXED_CHARS_BUFFER): the
    // fill, the digits of a number below 10^8 and the zero decimals.
    if (fill > 0) {
        constexpr std::uint64_t BLANKS = 0x2020202020202020ULL;
        for (int k = 0; k < FIXED_CHARS_MAX_WIDTH; k += 8)
            std::memcpy(out + k, &BLANKS, 8);
    }
    char* p = out + fill;
    if (negative)
        *p++ = '-';
    // Up to four digits in pairs backwards; up to eight by one chain.
    if (magnitude >= 10000 && magnitude < 100000000) {
        // The eight digits' leading zeros cut off; the word store reads its
        // last bytes from the zeros after them.
        char eight[16] = {};
        putEightDigits(eight, magnitude);
        std::memcpy(p, eight + 8 - digits, 8);
        p += digits;
    } else {
        p += digits;
        digitsBackwards(p, magnitude);
    }
    if (dec > 0) {
        *p = '.';
        constexpr std::uint64_t ZEROS = 0x3030303030303030ULL;
        std::memcpy(p + 1, &ZEROS, 8);
    }
    return fill + length;
}

int fittingDecimals(double x, int width, int decimals)
{
    for (int d = std::max(decimals, 0); d >= 0; --d) {
        char fast[FIXED_CHARS_BUFFER];
        const std::size_t n = fixedChars(fast, x, 0, d, false);
        if ((n > 0 ? n : formatFixed(x, d).size()) <= static_cast<std::size_t>(std::max(width, 0)))
            return d;
    }
    return -1;
}

std::string formatFixedFitted(double x, int width, int decimals)
{
    return formatFixedWidth(x, width, std::max(fittingDecimals(x, width, decimals), 0));
}

void appendFixedWidth(std::string& out, double x, int width, int decimals, bool zeroPad)
{
    char buffer[FIXED_CHARS_BUFFER];
    const std::size_t n = fixedChars(buffer, x, width, decimals, zeroPad);
    if (n > 0)
        out.append(buffer, n);
    else
        out += formatFixedWidth(x, width, decimals, zeroPad);
}

std::string floatToStr(double x)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    if (x == 0.0)
        return "0";

    // Shortest digits that read back as x, then rounded to 15 significant
    // digits: 0.1 + 0.2 gives "0.3", as the user expects to see it. A tie at
    // the 16th digit goes away from zero.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    constexpr std::size_t kPrecision = 15;
    if (digits.size() > kPrecision) {
        const bool up = digits[kPrecision] >= '5';
        digits.resize(kPrecision);
        if (up) {
            std::size_t i = kPrecision;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    if (exponent < -5 || exponent >= static_cast<int>(kPrecision)) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits);
        }
    }
    return out;
}

std::string formatFixed(double x, int decimals)
{
    char fast[FIXED_CHARS_BUFFER];
    if (const std::size_t n = fixedChars(fast, x, 0, decimals, false))
        return std::string(fast, n);
    if (!std::isfinite(x))
        return nonFiniteText(x);
    double r = roundTo(x, decimals);
    if (!std::isfinite(r))  // x * 10^decimals overflowed: x has no digits to round there
        r = x;
    if (r == 0.0)
        r = 0.0;  // drops the sign of -0
    const int precision = std::max(decimals, 0);
    // Formatted on the stack, so a short result stays in the string's own
    // buffer instead of a heap block sized for the longest double.
    constexpr int STACK = 400;
    if (precision <= STACK - 330) {
        char buffer[STACK];
        const auto res = std::to_chars(buffer, buffer + STACK, r, std::chars_format::fixed, precision);
        return std::string(buffer, res.ptr);
    }
    std::string out(static_cast<std::size_t>(330 + precision), '\0');
    const auto res = std::to_chars(out.data(), out.data() + out.size(), r, std::chars_format::fixed, precision);
    out.resize(static_cast<std::size_t>(res.ptr - out.data()));
    return out;
}

std::string formatFixedWidth(double x, int width, int decimals, bool zeroPad)
{
    char fast[FIXED_CHARS_BUFFER];
    if (const std::size_t n = fixedChars(fast, x, width, decimals, zeroPad))
        return std::string(fast, n);
    std::string s = formatFixed(x, decimals);
    if (width <= 0 || s.size() >= static_cast<std::size_t>(width))
        return s;
    const std::size_t fill = static_cast<std::size_t>(width) - s.size();
    if (zeroPad && std::isfinite(x))
        s.insert(s[0] == '-' ? 1 : 0, fill, '0');
    else
        s.insert(0, fill, ' ');
    return s;
}

void appendIntegerZero(std::string& out, long long n, int width)
{
    const bool negative = n < 0;
    const auto magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* p = digitsBackwards(end, magnitude);
    // The zeros ahead of the digits, then the sign: one append.
    const std::ptrdiff_t digits = (width > 0 ? width : 0) - (negative ? 1 : 0);
    const std::ptrdiff_t room = end - buffer - 1;
    if (digits > room) {
        out.append(negative ? 1 : 0, '-');
        out.append(static_cast<std::size_t>(digits - (end - p)), '0');
        out.append(p, end);
        return;
    }
    while (end - p < digits)
        *--p = '0';
    if (negative)
        *--p = '-';
    out.append(p, end);
}

std::string zeroPadded(long long n, int width)
{
    std::string out;
    appendIntegerZero(out, n, width);
    return out;
}

void appendInteger(std::string& out, long long n, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    if (width > 0 && length < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(buffer, length);
}

std::string integerText(long long n, int width)
{
    std::string out;
    appendInteger(out, n, width);
    return out;
}

std::string formatScientific(double x)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    if (!std::signbit(x))
        text.insert(0, 1, '+');
    return text;
}

std::string formatTrimmed(double x, int maxDecimals)
{
    std::string s = formatFixed(x, maxDecimals);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

bool readLongDecimal(const char* first, const char* end, bool negative, double& value)
{
    // A plain decimal: from_chars reads it all, or it is out of range,
    // which readOtherDecimal tells too large from too small.
    double magnitude = 0.0;
    const auto res = std::from_chars(first, end, magnitude, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != end)
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

[[gnu::noinline]] double readOtherDecimal(std::string_view text, double def)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ')
        --end;

    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;

    {
        double value = 0.0;
        if (readShortDecimal(text.data() + i, text.data() + end, value))
            return negative ? -value : value;
    }

    // Other plain numbers from_chars alone decides: after
    // a digit or a point it takes no sign, "inf", "nan" or hexadecimal, and
    // a text it does not read to the end is no number. Only a value out of
    // range needs the scan below, which tells too large from too small.
    if (i < end && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
        double value = 0.0;
        const auto res = std::from_chars(text.data() + i, text.data() + end, value, std::chars_format::general);
        if (res.ec == std::errc() && res.ptr == text.data() + end)
            return negative ? -value : value;
        if (res.ec != std::errc::result_out_of_range)
            return def;
    }

    // Mantissa: digits with at most one point, at least one digit.
    std::size_t mantissaDigits = 0;
    long long leadExponent = 0;  // decimal exponent of the first non-zero digit
    bool seenPoint = false;
    bool seenNonZero = false;
    long long intDigits = 0;
    long long fracZeros = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint)
                return def;
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            ++mantissaDigits;
            if (!seenPoint) {
                if (seenNonZero || c != '0')
                    ++intDigits;
            } else if (!seenNonZero && c == '0') {
                ++fracZeros;
            }
            if (c != '0')
                seenNonZero = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return def;
    leadExponent = intDigits > 0 ? intDigits - 1 : -(fracZeros + 1);

    long long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        const std::size_t expStart = i;
        for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL);
        if (i == expStart)
            return def;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != end)
        return def;

    double value = 0.0;
    const auto res = std::from_chars(text.data() + numberStart, text.data() + end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (!seenNonZero || leadExponent + exponent < 0)
            value = 0.0;  // too small for a double
        else
            return def;  // too large for a double
    } else if (res.ec != std::errc() || res.ptr != text.data() + end) {
        return def;
    }
    return negative ? -value : value;
}

double strToFloatDef(std::string_view text, double def)
{
    double value = 0.0;
    return readPlainDecimal(text, value) ? value : readOtherDecimal(text, def);
}

bool strToFloatNull(std::string_view text, double& value)
{
    value = strToFloatDef(text, NULL_VALUE);
    return value != NULL_VALUE;
}

int strToIntDef(std::string_view text, int def)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < n && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }

    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    const std::int64_t limit = base == 16 ? 0xFFFFFFFFLL : 0x80000000LL;
    for (; i < n; ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return def;
        value = value * base + d;
        if (value > limit)
            return def;
    }
    if (i == digitsStart)
        return def;

    if (base == 16) {
        // 32 bits as written by "0x%08X": values above 0x7FFFFFFF are negative.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<int>(bits);
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(value);
}

}  // namespace Utils
