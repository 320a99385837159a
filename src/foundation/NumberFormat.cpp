#include "foundation/NumberFormat.h"

#include "foundation/AppDefinitions.h"
#include "foundation/NumericUtils.h"

#include <algorithm>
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

std::size_t fixedChars(char* out, double x, int width, int decimals, bool zeroPad)
{
    // roundTo's rounding, kept as the integer count r of units of the last
    // decimal. Below 1e15 units the double r / 10^decimals that formatFixed
    // writes reads back to exactly r at that many decimals, so the digits of
    // r are its text.
    if (decimals < 0 || decimals > 12 || !std::isfinite(x) || width > FIXED_CHARS_MAX_WIDTH)
        return 0;
    const double e = EXACT_POWERS_OF_TEN[decimals];
    const double y = x * e;
    const double f = std::floor(y);
    const double r = (y - f < 0.5) ? f : std::ceil(y);
    if (!(std::fabs(r) < 1e15))
        return 0;
    const bool negative = r < 0.0;
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(negative ? -r : r));
    const auto count = static_cast<std::size_t>(res.ptr - digits);
    const auto dec = static_cast<std::size_t>(decimals);
    // At least one digit before the point: zeros ahead of the digits.
    const std::size_t zeros = count > dec ? 0 : dec + 1 - count;
    const std::size_t length = (negative ? 1 : 0) + zeros + count + (dec > 0 ? 1 : 0);
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::size_t fill = length < w ? w - length : 0;
    char* p = out;
    if (!zeroPad) {
        std::memset(p, ' ', fill);
        p += fill;
    }
    if (negative)
        *p++ = '-';
    if (zeroPad) {
        std::memset(p, '0', fill);
        p += fill;
    }
    if (zeros > 0) {
        // 0.00ddd
        *p++ = '0';
        if (dec > 0) {
            *p++ = '.';
            std::memset(p, '0', zeros - 1);
            p += zeros - 1;
            std::memcpy(p, digits, count);
            p += count;
        }
    } else {
        const std::size_t whole = count - dec;
        std::memcpy(p, digits, whole);
        p += whole;
        if (dec > 0) {
            *p++ = '.';
            std::memcpy(p, digits + whole, dec);
            p += dec;
        }
    }
    return static_cast<std::size_t>(p - out);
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
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    const std::size_t sign = n < 0 ? 1 : 0;
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    out.append(buffer, sign);
    if (width > 0 && length < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - length, '0');
    out.append(buffer + sign, length - sign);
}

std::string zeroPadded(long long n, int width)
{
    std::string out;
    appendIntegerZero(out, n, width);
    return out;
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

namespace {

// strToFloatDef for the texts readShortDecimal does not take at once:
// blanks around the number, more than 15 digits, an exponent, or no number.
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

}  // namespace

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
