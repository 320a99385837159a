#include "ukooa/UkooaText.h"

#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <charconv>
#include <cmath>

namespace Domain::UkooaText {

std::string fixed(double x, int width, int decimals)
{
    return Utils::formatFixedWidth(x, width, decimals);
}

std::string fixedZero(double x, int width, int decimals)
{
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
    return Utils::pad(text, width, false);
}

std::string right(std::string_view text, int width)
{
    return Utils::pad(text, width, true);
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
    return static_cast<int>(Utils::codePointCount(text));
}

}  // namespace Domain::UkooaText
