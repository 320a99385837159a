#include "ukooa/UkooaText.h"

#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Domain::UkooaText {

namespace {

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// formatFixedWidth's text without its general machinery: the value rounded
// half-up (as roundTo) to an integer count of units of the last decimal and
// written digit by digit. False when the value is outside the range where
// this is exact; the caller then takes the general routine.
bool fastFixed(double x, int width, int decimals, bool zeroPad, std::string& out)
{
    if (decimals < 0 || decimals > 12 || !std::isfinite(x))
        return false;
    const double e = kPowers[decimals];
    const double y = x * e;
    const double f = std::floor(y);
    const double r = (y - f < 0.5) ? f : std::ceil(y);
    if (!(std::fabs(r) < 1e15))
        return false;
    const bool negative = r < 0.0;
    const long long units = static_cast<long long>(negative ? -r : r);
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, units);
    std::string_view d(digits, static_cast<std::size_t>(res.ptr - digits));
    char text[48];
    std::size_t n = 0;
    if (negative)
        text[n++] = '-';
    const std::size_t dec = static_cast<std::size_t>(decimals);
    if (d.size() <= dec) {
        text[n++] = '0';
        if (dec > 0) {
            text[n++] = '.';
            for (std::size_t k = d.size(); k < dec; ++k)
                text[n++] = '0';
            for (char c : d)
                text[n++] = c;
        }
    } else {
        const std::size_t whole = d.size() - dec;
        for (std::size_t k = 0; k < whole; ++k)
            text[n++] = d[k];
        if (dec > 0) {
            text[n++] = '.';
            for (std::size_t k = whole; k < d.size(); ++k)
                text[n++] = d[k];
        }
    }
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    out.clear();
    if (n >= w) {
        out.assign(text, n);
    } else if (zeroPad) {
        const std::size_t sign = negative ? 1 : 0;
        out.assign(text, sign);
        out.append(w - n, '0');
        out.append(text + sign, n - sign);
    } else {
        out.assign(w - n, ' ');
        out.append(text, n);
    }
    return true;
}

}  // namespace

std::string fixed(double x, int width, int decimals)
{
    std::string out;
    if (fastFixed(x, width, decimals, false, out))
        return out;
    return Utils::formatFixedWidth(x, width, decimals);
}

std::string fixedZero(double x, int width, int decimals)
{
    std::string out;
    if (fastFixed(x, width, decimals, true, out))
        return out;
    return Utils::formatFixedWidth(x, width, decimals, true);
}

std::string integer(long long n, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    const std::string digits(buffer, result.ptr);
    if (static_cast<int>(digits.size()) >= width)
        return digits;
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string integerZero(long long n, int width)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    std::string digits(buffer, result.ptr);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(n < 0 ? 1 : 0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string left(std::string_view text, int width)
{
    const int w = UkooaText::width(text);
    std::string out(text);
    if (w < width)
        out.append(static_cast<std::size_t>(width - w), ' ');
    return out;
}

std::string right(std::string_view text, int width)
{
    const int w = UkooaText::width(text);
    if (w >= width)
        return std::string(text);
    std::string out(static_cast<std::size_t>(width - w), ' ');
    out.append(text);
    return out;
}

std::string scientific(double x)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    if (!std::signbit(x) || std::isnan(x))
        text.insert(0, 1, '+');
    return text;
}

int width(std::string_view text)
{
    if (isAscii(text))
        return static_cast<int>(text.size());
    return static_cast<int>(Utils::codePointCount(text));
}

std::string fit(std::string_view text, int length)
{
    if (isAscii(text)) {
        std::string out(text.substr(0, static_cast<std::size_t>(length)));
        out.resize(static_cast<std::size_t>(length), ' ');
        return out;
    }
    return Utils::pad(Utils::truncateText(text, length, false), length, false);
}

}  // namespace Domain::UkooaText
