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

// With the letter, degrees to the axis width; without, signed to three
// columns ("-03", "-00" for a negative angle that does not print as zero).
Utils::AngleLayout layoutOf(Utils::AngleAxis axis, Utils::AngleComponent trailing, int decimals, bool letterFirst)
{
    const bool letter = axis != Utils::AngleAxis::None;
    const std::string_view last = letter && !letterFirst ? " " : "";
    Utils::AngleLayout layout;
    layout.trailing = trailing;
    layout.decimals = decimals;
    // Signed decimal degrees take four columns ("-003.25000000").
    layout.degreeWidth = !letter && trailing == Utils::AngleComponent::Degrees ? 4 : Utils::degreeDigits(axis);
    switch (trailing) {
    case Utils::AngleComponent::Degrees: layout.marks = {last, "", ""}; break;
    case Utils::AngleComponent::Minutes: layout.marks = {" ", last, ""}; break;
    case Utils::AngleComponent::Seconds: layout.marks = {" ", " ", last}; break;
    }
    layout.indicator = !letter       ? Utils::AngleIndicator::SignInWidth
                       : letterFirst ? Utils::AngleIndicator::LetterBefore
                                     : Utils::AngleIndicator::LetterAfter;
    return layout;
}

// The angle in the unit's text: a longitude above 180 is first taken west,
// the degrees of a full turn after rounding are taken as 0.
std::string unitText(double degrees, Utils::AngleAxis axis, Utils::AngleComponent trailing, int roundDecimals,
                     int printDecimals, bool letterFirst)
{
    double x = degrees;
    if (axis == Utils::AngleAxis::Longitude && x > 180.0) x -= 360.0;
    Utils::AngleParts parts = Utils::roundAngle(x, axis, trailing, roundDecimals);
    if (parts.deg >= 360.0) parts.deg -= 360.0;
    return Utils::angleText(parts, layoutOf(axis, trailing, printDecimals, letterFirst));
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
    return unitText(degrees, axis, Utils::AngleComponent::Seconds, 6, 6, false);
}

std::string formatDMSSignedText(double degrees)
{
    return formatDMSText(degrees, Utils::AngleAxis::None);
}

std::string formatDMText(double degrees, Utils::AngleAxis axis)
{
    return unitText(degrees, axis, Utils::AngleComponent::Minutes, 6, 6, false);
}

std::string formatDMSignedText(double degrees)
{
    return formatDMText(degrees, Utils::AngleAxis::None);
}

// Rounded to 7 decimals and written with 8: "%011.8f %c" for latitude,
// "%012.8f %c" for longitude, "%013.8f" signed.
std::string formatDegreesText(double degrees, Utils::AngleAxis axis)
{
    return unitText(degrees, axis, Utils::AngleComponent::Degrees, 7, 8, false);
}

std::string formatHDMSText(double degrees, Utils::AngleAxis axis)
{
    return unitText(degrees, axis, Utils::AngleComponent::Seconds, 6, 6, true);
}

std::string formatHDMText(double degrees, Utils::AngleAxis axis)
{
    return unitText(degrees, axis, Utils::AngleComponent::Minutes, 6, 6, true);
}

std::string formatHDText(double degrees, Utils::AngleAxis axis)
{
    return unitText(degrees, axis, Utils::AngleComponent::Degrees, 7, 8, true);
}

}  // namespace Domain::EPSG
