#include "epsg/model/AngleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

namespace Domain::EPSG {

namespace {

// Degree sign, apostrophe and double quote become blanks; then trimmed.
std::string prepare(const std::string& text)
{
    std::string out = Utils::replaceText(text, "\u00B0", " ", true);
    for (char& c : out) {
        if (c == '\'' || c == '"') c = ' ';
    }
    return Utils::trim(out);
}

bool isSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number that starts at pos after white space, as the C library's atof
// reads it but without the locale: sign, digits, point, exponent; reading
// stops at the first character that cannot continue it. No number, and a
// value that is not finite, give 0.
double numberAt(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos >= text.size() || !((text[pos] >= '0' && text[pos] <= '9') || text[pos] == '.'))
        return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    (void)end;
    if (ec != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

// Moves start to the next part: the first blank after the start of the
// current part, then past the whole run of blanks. False when there is none.
bool nextPart(std::string_view text, std::size_t& start)
{
    std::size_t p = text.find(' ', start + 1);
    if (p == std::string_view::npos) return false;
    while (p < text.size() && text[p] == ' ') ++p;
    if (p >= text.size()) return false;
    start = p;
    return true;
}

// Degrees, then parts - 1 further numbers divided by 60, 3600, then the
// hemisphere letter.
double parseHemisphereLast(const std::string& text, int parts)
{
    const std::string t = prepare(text);
    std::size_t start = 0;
    double angle = std::fabs(numberAt(t, 0));
    double divisor = 1.0;
    for (int i = 1; i < parts; ++i) {
        if (!nextPart(t, start)) return angle;
        divisor *= 60.0;
        angle += numberAt(t, start) / divisor;
    }
    if (!nextPart(t, start)) return angle;
    const char hemisphere = t[start];
    return hemisphere == 'S' || hemisphere == 's' || hemisphere == 'W' || hemisphere == 'w'
               ? -angle
               : angle;
}

// The text from its second character on, a blank and its first character.
std::string hemisphereToEnd(const std::string& text)
{
    if (text.empty()) return text;
    const std::size_t second = Utils::codePointOffset(text, 1);
    return text.substr(second) + " " + text.substr(0, second);
}

char hemisphereLetter(int kind, bool negative)
{
    if (kind == 1) return negative ? 'S' : 'N';
    return negative ? 'W' : 'E';
}

// The sign of a text without a letter; a value that prints as zero gets none.
double signedDegrees(double d, bool negative, bool printsAsZero)
{
    return negative && !printsAsZero ? -d : d;
}

std::string letterToFront(const std::string& text, int kind)
{
    if (kind != 1 && kind != 2) return text;
    const std::string letter = text.substr(text.size() - 1);
    return Utils::trim(letter + " " + text.substr(0, text.size() - 1));
}

}  // namespace

double parseDMSText(const std::string& text)
{
    const std::string t = prepare(text);
    std::size_t start = 0;
    const double degrees = numberAt(t, 0);
    // "-0 30" is negative too.
    const bool negative = degrees < 0.0 || (!t.empty() && t[0] == '-');
    double angle = degrees;
    double divisor = 1.0;
    for (int i = 0; i < 2; ++i) {
        if (!nextPart(t, start)) break;
        divisor *= 60.0;
        const double part = numberAt(t, start) / divisor;
        angle += negative ? -part : part;
    }
    return angle;
}

double parseDMText(const std::string& text)
{
    return parseDMSText(text);
}

double parseDMSHText(const std::string& text)
{
    return parseHemisphereLast(text, 3);
}

double parseDMHText(const std::string& text)
{
    return parseHemisphereLast(text, 2);
}

double parseDHText(const std::string& text)
{
    return parseHemisphereLast(text, 1);
}

double parseHDMSText(const std::string& text)
{
    return parseDMSHText(hemisphereToEnd(text));
}

double parseHDMText(const std::string& text)
{
    return parseDMHText(hemisphereToEnd(text));
}

double parseHDText(const std::string& text)
{
    return parseDHText(hemisphereToEnd(text));
}

std::string formatDMSText(double degrees, int kind)
{
    double x = degrees;
    if (kind == 2 && x > 180.0) x -= 360.0;
    const bool negative = x < 0.0;

    // The seconds within the degree, rounded to the six printed decimals,
    // then split into minutes and seconds; a full 3600 carries into the
    // degrees. Rounding the fraction of the degree to 9 decimals and the
    // minutes to 7 first would leave only 5 good decimals of the seconds
    // (33 52 10 would print as 33 52 09.999996).
    double d = 0.0;
    double seconds = Utils::roundTo(std::modf(std::fabs(x), &d) * 3600.0, 6);
    if (seconds >= 3600.0) {
        seconds -= 3600.0;
        d += 1.0;
    }
    double m = std::floor(seconds / 60.0);
    double s = Utils::roundTo(seconds - m * 60.0, 6);
    if (s >= 60.0) {
        s -= 60.0;
        m += 1.0;
    }
    if (!(s > 0.0)) s = 0.0;  // no "-0.000000"
    if (m >= 60.0) {
        m -= 60.0;
        d += 1.0;
    }
    if (d >= 360.0) d -= 360.0;

    char buffer[96];
    if (kind == 1 || kind == 2) {
        std::snprintf(buffer, sizeof buffer, kind == 1 ? "%02.0f %02.0f %09.6f %c" : "%03.0f %02.0f %09.6f %c",
                      d, m, s, hemisphereLetter(kind, negative));
    } else {
        const bool zero = d == 0.0 && m == 0.0 && s == 0.0;
        std::snprintf(buffer, sizeof buffer, "%03.0f %02.0f %09.6f", signedDegrees(d, negative, zero),
                      m, s);
    }
    return buffer;
}

std::string formatDMSSignedText(double degrees)
{
    return formatDMSText(degrees, 0);
}

std::string formatDMText(double degrees, int kind)
{
    double x = degrees;
    if (kind == 2 && x > 180.0) x -= 360.0;
    const bool negative = x < 0.0;

    // The minutes within the degree, rounded once to the six printed
    // decimals, so that a value just below a full degree carries instead of
    // printing 60.000000 minutes.
    double d = 0.0;
    double m = Utils::roundTo(std::modf(std::fabs(x), &d) * 60.0, 6);
    if (m >= 60.0) {
        m -= 60.0;
        d += 1.0;
    }
    if (!(m > 0.0)) m = 0.0;  // no "-0.000000"
    if (d >= 360.0) d -= 360.0;

    char buffer[96];
    if (kind == 1 || kind == 2) {
        std::snprintf(buffer, sizeof buffer, kind == 1 ? "%02.0f %09.6f %c" : "%03.0f %09.6f %c", d, m,
                      hemisphereLetter(kind, negative));
    } else {
        const bool zero = d == 0.0 && m == 0.0;
        std::snprintf(buffer, sizeof buffer, "%03.0f %09.6f", signedDegrees(d, negative, zero), m);
    }
    return buffer;
}

std::string formatDMSignedText(double degrees)
{
    return formatDMText(degrees, 0);
}

std::string formatDegreesText(double degrees, int kind)
{
    double x = degrees;
    if (kind == 2 && x > 180.0) x -= 360.0;
    const bool negative = x < 0.0;

    double v = Utils::roundTo(std::fabs(x), 7);
    if (v >= 360.0) v -= 360.0;

    char buffer[96];
    if (kind == 1 || kind == 2) {
        std::snprintf(buffer, sizeof buffer, kind == 1 ? "%011.8f %c" : "%012.8f %c", v,
                      hemisphereLetter(kind, negative));
    } else {
        std::snprintf(buffer, sizeof buffer, "%013.8f", signedDegrees(v, negative, v == 0.0));
    }
    return buffer;
}

std::string formatHDMSText(double degrees, int kind)
{
    return letterToFront(formatDMSText(degrees, kind), kind);
}

std::string formatHDMText(double degrees, int kind)
{
    return letterToFront(formatDMText(degrees, kind), kind);
}

std::string formatHDText(double degrees, int kind)
{
    return letterToFront(formatDegreesText(degrees, kind), kind);
}

}  // namespace Domain::EPSG
