/*
 * Writes numbers and text into blank-padded fields whose widths count characters, not bytes.
 * integer and fit build their result through their appending forms, and ASCII text takes a
 * shortcut, as its bytes and characters agree in number.
 */
#include "ukooa/UkooaText.h"

#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Domain::UkooaText {

std::string integer(long long n, int width)
{
    std::string out;
    appendInteger(out, n, width);
    return out;
}

void appendInteger(std::string& out, long long n, int width)
{
    // Room for any 64-bit integer: the longest, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    const auto length = static_cast<std::size_t>(result.ptr - buffer);
    if (width > 0 && length < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(buffer, length);
}

void appendLeft(std::string& out, std::string_view text, int width)
{
    const int w = UkooaText::width(text);
    out.append(text);
    if (w < width)
        out.append(static_cast<std::size_t>(width - w), ' ');
}

void appendRight(std::string& out, std::string_view text, int width)
{
    const int w = UkooaText::width(text);
    if (w < width)
        out.append(static_cast<std::size_t>(width - w), ' ');
    out.append(text);
}

std::string scientific(double x)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    // signbit instead of x < 0, because to_chars already writes a minus for -0.0 and a plus before
    // it would give two signs.
    if (!std::signbit(x) || std::isnan(x))
        text.insert(0, 1, '+');
    return text;
}

int width(std::string_view text)
{
    if (Utils::isAscii(text))
        return static_cast<int>(text.size());
    return static_cast<int>(Utils::codePointCount(text));
}

std::string fit(std::string_view text, int length)
{
    std::string out;
    appendFit(out, text, length);
    return out;
}

void appendFit(std::string& out, std::string_view text, int length)
{
    if (Utils::isAscii(text)) {
        // length must not be negative, as the cast would make it huge. substr stops at the end of
        // a short text: "AB" fitted to 4 keeps both letters and gets two blanks.
        const std::string_view kept = text.substr(0, static_cast<std::size_t>(length));
        out.append(kept);
        out.append(static_cast<std::size_t>(length) - kept.size(), ' ');
    } else {
        out += Utils::pad(Utils::truncateText(text, length, false), length, false);
    }
}

bool fitInPlace(std::string& text, int length)
{
    if (Utils::isAscii(text)) {
        // resize does both jobs, cutting a long text and filling a short one with blanks.
        text.resize(static_cast<std::size_t>(length), ' ');
        return true;
    }
    text = fit(text, length);
    return false;
}

}  // namespace Domain::UkooaText
