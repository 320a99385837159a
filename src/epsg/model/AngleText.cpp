#include "epsg/model/AngleText.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "foundation/NumberFormat.h"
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

char letterOf(Utils::AngleAxis axis, bool negative)
{
    return Utils::hemisphereLetter(negative ? -1.0 : 1.0, axis);
}

// Whole degrees, minutes (when given) and what follows them as text: with
// the letter, degrees to the axis width; without, signed to three columns
// ("-03", "-00" for a negative angle that does not print as zero).
std::string joinParts(double d, double m, double s, int decimals, Utils::AngleAxis axis, bool negative,
                      bool printsAsZero, bool withSeconds)
{
    std::string out;
    char letter = letterOf(axis, negative);
    int width = Utils::degreeDigits(axis);
    if (axis == Utils::AngleAxis::None) {
        letter = '\0';
        if (negative && !printsAsZero) {
            out += '-';
            --width;
        }
    }
    const Utils::AngleMarks marks{" ", " ", letter == '\0' ? "" : " "};
    if (withSeconds)
        Utils::appendDms(out, {static_cast<int>(d), static_cast<int>(m), s, letter}, width, decimals, marks);
    else
        Utils::appendDegMin(out, static_cast<int>(d), m, letter, width, decimals, {" ", marks.seconds, ""});
    return out;
}

bool hasLetter(Utils::AngleAxis axis)
{
    return axis != Utils::AngleAxis::None;
}

std::string letterToFront(const std::string& text, Utils::AngleAxis axis)
{
    if (!hasLetter(axis)) return text;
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

std::string formatDMSText(double degrees, Utils::AngleAxis axis)
{
    double x = degrees;
    if (axis == Utils::AngleAxis::Longitude && x > 180.0) x -= 360.0;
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

    return joinParts(d, m, s, 6, axis, negative, d == 0.0 && m == 0.0 && s == 0.0, true);
}

std::string formatDMSSignedText(double degrees)
{
    return formatDMSText(degrees, Utils::AngleAxis::None);
}

std::string formatDMText(double degrees, Utils::AngleAxis axis)
{
    double x = degrees;
    if (axis == Utils::AngleAxis::Longitude && x > 180.0) x -= 360.0;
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

    return joinParts(d, m, 0.0, 6, axis, negative, d == 0.0 && m == 0.0, false);
}

std::string formatDMSignedText(double degrees)
{
    return formatDMText(degrees, Utils::AngleAxis::None);
}

std::string formatDegreesText(double degrees, Utils::AngleAxis axis)
{
    double x = degrees;
    if (axis == Utils::AngleAxis::Longitude && x > 180.0) x -= 360.0;
    const bool negative = x < 0.0;

    double v = Utils::roundTo(std::fabs(x), 7);
    if (v >= 360.0) v -= 360.0;

    // "%011.8f %c" for latitude, "%012.8f %c" for longitude, "%013.8f" signed.
    if (hasLetter(axis))
        return Utils::formatFixedWidth(v, Utils::degreeDigits(axis) + 9, 8, true) + ' ' + letterOf(axis, negative);
    return Utils::formatFixedWidth(negative && v != 0.0 ? -v : v, 13, 8, true);
}

std::string formatHDMSText(double degrees, Utils::AngleAxis axis)
{
    return letterToFront(formatDMSText(degrees, axis), axis);
}

std::string formatHDMText(double degrees, Utils::AngleAxis axis)
{
    return letterToFront(formatDMText(degrees, axis), axis);
}

std::string formatHDText(double degrees, Utils::AngleAxis axis)
{
    return letterToFront(formatDegreesText(degrees, axis), axis);
}

}  // namespace Domain::EPSG
