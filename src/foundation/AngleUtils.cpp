#include "foundation/AngleUtils.h"

#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Utils {

namespace {

// floor(x) as an int, clamped to the int range (0 for NaN).
int floorToInt(double x)
{
    const double f = std::floor(x);
    if (std::isnan(f))
        return 0;
    if (f >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (f <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// The number that atof reads at the start of the text (0 when none), with a
// decimal point whatever the locale.
double leadingFloat(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()
           && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\v' || text[i] == '\f'
               || text[i] == '\r'))
        ++i;
    const std::size_t begin = i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() > 0)
            end = i;
    }
    return strToFloatDef(text.substr(begin, end - begin), 0.0);
}

std::string_view field(std::string_view text, std::size_t firstColumn, std::size_t count)
{
    if (firstColumn - 1 >= text.size())
        return {};
    return text.substr(firstColumn - 1, count);
}

}  // namespace

char hemisphereLetter(double value, AngleAxis axis)
{
    switch (axis) {
    case AngleAxis::Latitude:
        return value < 0 ? 'S' : 'N';
    case AngleAxis::Longitude:
        return value < 0 ? 'W' : 'E';
    case AngleAxis::None:
        break;
    }
    return ' ';
}

int degreeDigits(AngleAxis axis)
{
    return axis == AngleAxis::Latitude ? 2 : 3;
}

DmsParts roundedDms(double radians, AngleAxis axis, int secondDecimals)
{
    return dmsPartsOf(
        roundAngle(radians * RAD_TO_DEG, axis, AngleComponent::Seconds, secondDecimals, POSITION_STEPS));
}

DmsParts roundedDegreesDms(double degrees, AngleAxis axis, int secondDecimals)
{
    return dmsPartsOf(roundAngle(degrees, axis, AngleComponent::Seconds, secondDecimals, HEADER_STEPS));
}

namespace {

// Two integer digits, then the point and the decimals when there are any.
int sexagesimalWidth(int decimals)
{
    return decimals > 0 ? 3 + decimals : 2;
}

// n (0 to 999) with zeros ahead to width digits (at most 3) at p; the end.
char* smallIntegerZero(char* p, int n, int width)
{
    const int digits = n >= 100 ? 3 : (n >= 10 ? 2 : 1);
    for (int k = digits; k < width; ++k)
        *p++ = '0';
    if (digits == 3)
        *p++ = static_cast<char>('0' + n / 100);
    if (digits >= 2)
        *p++ = static_cast<char>('0' + n / 10 % 10);
    *p++ = static_cast<char>('0' + n % 10);
    return p;
}

char* putMark(char* p, std::string_view mark)
{
    if (!mark.empty()) {
        std::memcpy(p, mark.data(), mark.size());
        p += mark.size();
    }
    return p;
}

}  // namespace

void appendDms(std::string& out, const DmsParts& parts, int degreeWidth, int secondDecimals, AngleMarks marks)
{
    // The usual angle gathered in one buffer and appended once; anything
    // else part by part.
    constexpr std::size_t MARK = 8;
    if (parts.deg >= 0 && parts.deg < 1000 && degreeWidth <= 3 && parts.min >= 0 && parts.min < 100 &&
        marks.degrees.size() <= MARK && marks.minutes.size() <= MARK && marks.seconds.size() <= MARK) {
        char buffer[3 + 2 + 3 * MARK + 1 + FIXED_CHARS_BUFFER];
        char* p = putMark(smallIntegerZero(buffer, parts.deg, degreeWidth), marks.degrees);
        p = putMark(smallIntegerZero(p, parts.min, 2), marks.minutes);
        if (const std::size_t n = fixedChars(p, parts.sec, sexagesimalWidth(secondDecimals), secondDecimals, true)) {
            p = putMark(p + n, marks.seconds);
            if (parts.letter != '\0')
                *p++ = parts.letter;
            out.append(buffer, p);
            return;
        }
    }
    appendIntegerZero(out, parts.deg, degreeWidth);
    out += marks.degrees;
    appendIntegerZero(out, parts.min, 2);
    out += marks.minutes;
    appendFixedWidth(out, parts.sec, sexagesimalWidth(secondDecimals), secondDecimals, true);
    out += marks.seconds;
    if (parts.letter != '\0')
        out += parts.letter;
}

AngleParts angleSteps(double degrees, AngleAxis axis, AngleComponent trailing, const AngleRounding& rounding)
{
    AngleParts p;
    double a = 0.0;
    if (rounding.signedDegrees) {
        const double v = rounding.degrees == NO_STEP ? degrees : roundTo(degrees, rounding.degrees);
        p.letter = hemisphereLetter(v, axis);
        p.negative = v < 0.0;
        a = std::fabs(v);
    } else {
        p.letter = hemisphereLetter(degrees, axis);
        p.negative = degrees < 0.0;
        a = std::fabs(degrees);
        if (rounding.degrees != NO_STEP)
            a = roundTo(a, rounding.degrees);
    }
    if (trailing == AngleComponent::Degrees) {
        p.deg = a;
        return p;
    }
    p.deg = std::floor(a);
    double f = a - p.deg;
    if (rounding.fraction != NO_STEP)
        f = roundTo(f, rounding.fraction);
    double m = f * 60.0;
    if (rounding.minutes != NO_STEP) {
        m = roundTo(m, rounding.minutes);
        if (m >= rounding.minutesCarry) {
            m = 0.0;
            p.deg += 1.0;
        }
    }
    if (trailing == AngleComponent::Minutes) {
        p.min = m;
        return p;
    }
    p.min = std::floor(m);
    double sec = (m - p.min) * 60.0;
    if (rounding.seconds != NO_STEP) {
        sec = roundTo(sec, rounding.seconds);
        if (sec >= 60.0) {
            sec = 0.0;
            p.min += 1.0;
        }
    }
    p.sec = sec;
    return p;
}

namespace {

// The count of trailing units of the whole angle rounded once, then split.
AngleParts roundWholeAngle(double degrees, AngleAxis axis, AngleComponent trailing, int decimals)
{
    AngleParts p;
    p.letter = hemisphereLetter(degrees, axis);
    p.negative = degrees < 0.0;
    const double a = std::fabs(degrees);
    switch (trailing) {
    case AngleComponent::Degrees:
        p.deg = roundTo(a, decimals);
        break;
    case AngleComponent::Minutes: {
        const double minutes = roundTo(a * 60.0, decimals);
        p.deg = std::floor(minutes / 60.0);
        p.min = std::max(0.0, minutes - 60.0 * p.deg);
        break;
    }
    case AngleComponent::Seconds: {
        const double seconds = roundTo(a * 3600.0, decimals);
        p.deg = std::floor(seconds / 3600.0);
        const double rest = std::max(0.0, seconds - 3600.0 * p.deg);
        p.min = std::floor(rest / 60.0);
        p.sec = std::max(0.0, rest - 60.0 * p.min);
        break;
    }
    }
    return p;
}

// The last rounding of stepped parts: the trailing component to its
// decimals, 60 of it carried once into the component before, 60 minutes
// then carried once into the degrees.
void roundLast(AngleParts& p, AngleComponent trailing, int decimals)
{
    switch (trailing) {
    case AngleComponent::Degrees:
        p.deg = roundTo(p.deg, decimals);
        return;
    case AngleComponent::Minutes:
        p.min = roundTo(p.min, decimals);
        break;
    case AngleComponent::Seconds:
        p.sec = roundTo(p.sec, decimals);
        if (p.sec >= 60.0) {
            p.sec -= 60.0;
            p.min += 1.0;
        }
        break;
    }
    if (p.min >= 60.0) {
        p.min -= 60.0;
        p.deg += 1.0;
    }
}

bool hasSteps(const AngleRounding& r)
{
    return r.degrees != NO_STEP || r.fraction != NO_STEP || r.minutes != NO_STEP || r.seconds != NO_STEP;
}

}  // namespace

AngleParts roundAngle(double degrees, AngleAxis axis, AngleComponent trailing, int decimals,
                      const AngleRounding& rounding)
{
    if (rounding.wholeAngle)
        return roundWholeAngle(degrees, axis, trailing, decimals);
    if (hasSteps(rounding)) {
        AngleParts p = angleSteps(degrees, axis, trailing, rounding);
        roundLast(p, trailing, decimals);
        return p;
    }
    AngleParts p;
    p.letter = hemisphereLetter(degrees, axis);
    p.negative = degrees < 0.0;
    const double a = std::fabs(degrees);
    double d = 0.0;
    const double fraction = std::modf(a, &d);
    if (trailing == AngleComponent::Degrees) {
        p.deg = roundTo(a, decimals);
        return p;
    }
    // The fraction of the degree in minutes or seconds, rounded once: a
    // decimal value typed in degrees, minutes and seconds keeps its last
    // decimal, and rounding the minutes before the seconds would leave fewer
    // good decimals of the seconds. A whole degree carries.
    const double perDegree = trailing == AngleComponent::Minutes ? 60.0 : 3600.0;
    double units = roundTo(fraction * perDegree, decimals);
    if (units >= perDegree) {
        units -= perDegree;
        d += 1.0;
    }
    p.deg = d;
    if (trailing == AngleComponent::Minutes) {
        p.min = units > 0.0 ? units : 0.0;  // no "-0.000000"
        return p;
    }
    double m = std::floor(units / 60.0);
    double s = roundTo(units - m * 60.0, decimals);
    if (s >= 60.0) {
        s -= 60.0;
        m += 1.0;
    }
    if (m >= 60.0) {
        m -= 60.0;
        d += 1.0;
    }
    p.deg = d;
    p.min = m;
    p.sec = s > 0.0 ? s : 0.0;
    return p;
}

namespace {

// Whole degrees or minutes to width columns, zero- or blank-padded.
// Whole degrees and minutes that an int holds; a larger or unreadable
// value (a damaged file's) is written as a number, never converted.
bool fitsInt(double n)
{
    return std::abs(n) < 1e9;
}

void appendWhole(std::string& out, double n, int width, bool zeros)
{
    if (zeros && fitsInt(n))
        appendIntegerZero(out, static_cast<long long>(n), width);
    else
        appendFixedWidth(out, n, width, 0, false);
}

}  // namespace

void appendAngle(std::string& out, const AngleParts& parts, const AngleLayout& layout)
{
    const bool zeros = parts.deg == 0.0 && parts.min == 0.0 && parts.sec == 0.0;
    int width = layout.degreeWidth;
    switch (layout.indicator) {
    case AngleIndicator::LetterBefore:
        out += parts.letter;
        out += ' ';
        break;
    case AngleIndicator::SignInWidth:
    case AngleIndicator::SignAhead:
        if (parts.negative && !zeros) {
            out += '-';
            if (layout.indicator == AngleIndicator::SignInWidth)
                --width;
        }
        break;
    case AngleIndicator::LetterAfter:
    case AngleIndicator::None:
        break;
    }
    const char letter = layout.indicator == AngleIndicator::LetterAfter ? parts.letter : '\0';
    const int decimals = layout.decimals;
    const bool zeroTrailing = layout.fill == AngleFill::Zeros;
    const bool zeroWhole = layout.fill != AngleFill::Blanks;
    switch (layout.trailing) {
    case AngleComponent::Degrees:
        appendFixedWidth(out, parts.deg, decimals > 0 ? width + 1 + decimals : width, decimals, zeroTrailing);
        out += layout.marks.degrees;
        break;
    case AngleComponent::Minutes:
        appendWhole(out, parts.deg, width, zeroWhole);
        out += layout.marks.degrees;
        appendFixedWidth(out, parts.min, sexagesimalWidth(decimals), decimals, zeroTrailing);
        out += layout.marks.minutes;
        break;
    case AngleComponent::Seconds:
        if (zeroTrailing && fitsInt(parts.deg) && fitsInt(parts.min)) {
            appendDms(out, {static_cast<int>(parts.deg), static_cast<int>(parts.min), parts.sec, letter}, width,
                      decimals, layout.marks);
            return;
        }
        appendWhole(out, parts.deg, width, zeroWhole);
        out += layout.marks.degrees;
        appendWhole(out, parts.min, 2, zeroWhole);
        out += layout.marks.minutes;
        appendFixedWidth(out, parts.sec, sexagesimalWidth(decimals), decimals, false);
        out += layout.marks.seconds;
        break;
    }
    if (letter != '\0')
        out += letter;
}

std::string angleText(const AngleParts& parts, const AngleLayout& layout)
{
    std::string out;
    out.reserve(24);
    appendAngle(out, parts, layout);
    return out;
}

std::string encodeAngle(double degrees, AngleAxis axis, const AngleLayout& layout)
{
    return angleText(roundAngle(degrees, axis, layout.trailing, layout.decimals, layout.rounding), layout);
}

AngleParts anglePartsOf(const DmsParts& parts)
{
    return {static_cast<double>(parts.deg), static_cast<double>(parts.min), parts.sec, parts.letter, false};
}

DmsParts dmsPartsOf(const AngleParts& parts)
{
    return {floorToInt(parts.deg), floorToInt(parts.min), parts.sec, parts.letter};
}

std::string dmsPartsText(const DmsParts& parts, int degreeWidth, int secondDecimals, AngleMarks marks)
{
    std::string out;
    out.reserve(24);
    appendDms(out, parts, degreeWidth, secondDecimals, marks);
    return out;
}

void degreesToDms(double degrees, int& deg, int& min, double& sec, int* sign)
{
    const AngleParts steps = angleSteps(degrees, AngleAxis::None, AngleComponent::Seconds, HEADER_STEPS);
    const DmsParts p = dmsPartsOf(steps);
    if (sign != nullptr)
        *sign = steps.negative ? -1 : 1;
    deg = p.deg;
    min = p.min;
    sec = p.sec;
}

void degreesToDegMin(double degrees, AngleAxis axis, int& deg, double& min, char& letter)
{
    const AngleParts p = angleSteps(degrees, axis, AngleComponent::Minutes, DEGMIN_STEPS);
    deg = floorToInt(p.deg);
    min = p.min;
    letter = p.letter;
}

void radiansToDegMin(double radians, AngleAxis axis, int& deg, double& min, char& letter)
{
    degreesToDegMin(radians * RAD_TO_DEG, axis, deg, min, letter);
}

void radiansToDms(double radians, AngleAxis axis, int& deg, int& min, double& sec, char& letter)
{
    const DmsParts p = dmsPartsOf(angleSteps(radians * RAD_TO_DEG, axis, AngleComponent::Seconds, POSITION_STEPS));
    deg = p.deg;
    min = p.min;
    sec = p.sec;
    letter = p.letter;
}

namespace {

// The counts of roundedDmsUnits with seconds in units of 1 / power (10^0 to
// 10^6): false for a tie of the seconds and for 2^20 degrees or more.
// Inline, so that a constant power folds.
[[gnu::always_inline]] inline bool dmsCounts(double radians, std::uint64_t power, unsigned& deg, unsigned& min,
                                             std::uint64_t& sec)
{
    // The steps of radiansToDms and roundDmsSeconds on integer counts.
    // Below 2^20 degrees the count A of 1e-9 degree is that of radiansToDms,
    // and the double a = A / 1e9 is within 2^-34 degree of its quotient, so
    // (a - floor(a)) * 60 * 1e7 is within 0.04 of 0.6 F, F = A mod 1e9: a
    // number ending in .0, .2, .4, .6 or .8, which the half-up rounding takes
    // as the exact value does, to (6 F + 5) / 10 units of 1e-7 minute. The
    // seconds (m - floor(m)) * 60 are then within 3e-13 of 6 G / 10^6, G the
    // units past the whole minutes: scaled to at most 6 decimals they are
    // within 3e-7 of a quotient by 10^6, which rounds half-up as the exact
    // one unless it is a tie.
    // The counts are never negative: unsigned, their divisions by constants
    // need no sign steps.
    const double degrees = std::fabs(radians) * RAD_TO_DEG;
    std::int64_t signedUnits = 0;
    if (!(degrees < 1048576.0) || !halfUpUnits(degrees * 1e9, signedUnits))
        return false;
    const auto units = static_cast<std::uint64_t>(signedUnits);
    const std::uint64_t minuteUnits = (6 * (units % 1000000000) + 5) / 10;
    const std::uint64_t scaled = 6 * (minuteUnits % 10000000) * power;
    const std::uint64_t remainder = scaled % 1000000;
    if (remainder == 500000)
        return false;
    sec = scaled / 1000000 + (remainder > 500000 ? 1 : 0);
    min = static_cast<unsigned>(minuteUnits / 10000000);
    deg = static_cast<unsigned>(units / 1000000000);
    if (sec >= 60 * power) {
        sec -= 60 * power;
        ++min;
    }
    if (min >= 60) {
        min -= 60;
        ++deg;
    }
    return true;
}

// The usual packed angle in digit pairs: degrees below 10^width (width 2
// or 3), seconds to two decimals (units below 10000), the letter unless it
// is '\0'. The end.
[[gnu::always_inline]] inline char* putUsualPackedDms(char* p, unsigned deg, unsigned min, unsigned sec, int width,
                                                      char letter)
{
    if (width == 3) {
        const unsigned hundreds = deg / 100;
        *p++ = static_cast<char>('0' + hundreds);
        deg -= hundreds * 100;
    }
    putTwoDigits(p, deg);
    putTwoDigits(p + 2, min);
    const unsigned whole = sec / 100;
    putTwoDigits(p + 4, whole);
    p[6] = '.';
    putTwoDigits(p + 7, sec - whole * 100);
    p += 9;
    if (letter != '\0')
        *p++ = letter;
    return p;
}

}  // namespace

bool roundedDmsUnits(double radians, AngleAxis axis, int secondDecimals, DmsUnits& out)
{
    static constexpr std::uint64_t POWERS[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (secondDecimals < 0 || secondDecimals > 6)
        return false;
    unsigned deg = 0;
    unsigned min = 0;
    std::uint64_t sec = 0;
    if (!dmsCounts(radians, POWERS[secondDecimals], deg, min, sec))
        return false;
    out = {static_cast<int>(deg), static_cast<int>(min), static_cast<std::int64_t>(sec),
           hemisphereLetter(radians, axis)};
    return true;
}

char* putPackedDms(char* p, const DmsUnits& parts, int degreeWidth, int secondDecimals)
{
    // The usual angle in digit pairs: degrees below 1000 to two or three
    // digits, seconds to two decimals.
    const auto degrees = static_cast<unsigned>(parts.deg);
    if (secondDecimals == 2 && (degreeWidth == 3 ? degrees < 1000 : degreeWidth == 2 && degrees < 100) &&
        static_cast<unsigned>(parts.min) < 100 && static_cast<std::uint64_t>(parts.secUnits) < 10000)
        return putUsualPackedDms(p, degrees, static_cast<unsigned>(parts.min), static_cast<unsigned>(parts.secUnits),
                                 degreeWidth, parts.letter);
    // Degrees below 2^20 + 1: at most 7 digits.
    char digits[8];
    char* d = digits + sizeof digits;
    auto deg = static_cast<unsigned>(parts.deg);
    do {
        *--d = static_cast<char>('0' + deg % 10);
        deg /= 10;
    } while (deg > 0);
    for (auto n = digits + sizeof digits - d; n < degreeWidth; ++n)
        *p++ = '0';
    while (d < digits + sizeof digits)
        *p++ = *d++;
    *p++ = static_cast<char>('0' + parts.min / 10);
    *p++ = static_cast<char>('0' + parts.min % 10);
    // The seconds' digits backwards from their end: decimals, point, two
    // whole digits.
    auto s = static_cast<std::uint64_t>(parts.secUnits);
    char* end = p + sexagesimalWidth(secondDecimals);
    char* q = end;
    for (int k = 0; k < secondDecimals; ++k) {
        *--q = static_cast<char>('0' + s % 10);
        s /= 10;
    }
    if (secondDecimals > 0)
        *--q = '.';
    *--q = static_cast<char>('0' + s % 10);
    *--q = static_cast<char>('0' + s / 10);
    if (parts.letter != '\0')
        *end++ = parts.letter;
    return end;
}

char* putPackedDmsOf(char* p, double radians, AngleAxis axis)
{
    unsigned deg = 0;
    unsigned min = 0;
    std::uint64_t sec = 0;
    const int width = degreeDigits(axis);
    if (!dmsCounts(radians, 100, deg, min, sec) || deg >= (width == 2 ? 100u : 1000u))
        return nullptr;
    return putUsualPackedDms(p, deg, min, static_cast<unsigned>(sec), width, hemisphereLetter(radians, axis));
}

void roundDmsSeconds(int& deg, int& min, double& sec, int decimals)
{
    AngleParts p = anglePartsOf({deg, min, sec, ' '});
    roundLast(p, AngleComponent::Seconds, decimals);
    const DmsParts rounded = dmsPartsOf(p);
    deg = rounded.deg;
    min = rounded.min;
    sec = rounded.sec;
}

double dmsToDegreesReal(double deg, double min, double sec, char letter)
{
    if (letter == 'S' || letter == 's' || letter == 'W' || letter == 'w')
        return -deg - min / 60.0 - sec / 3600.0;
    return deg + min / 60.0 + sec / 3600.0;
}

double dmsToDegrees(int deg, int min, double sec, char letter)
{
    return dmsToDegreesReal(deg, min, sec, letter);
}

namespace {

// The layout of formatDms with the degree sign in Windows-1252 or in UTF-8.
AngleLayout dmsLayoutOf(AngleAxis axis, AngleStyle style, bool utf8)
{
    AngleLayout layout{AngleComponent::Seconds, 3, 3, {utf8 ? "\xC2\xB0 " : "\xB0 ", "' ", "\""}};
    layout.rounding = DEGREES_FIRST;
    if (style == AngleStyle::Fields) {
        layout.degreeWidth = degreeDigits(axis);
        layout.marks = BLANK_MARKS;
    }
    return layout;
}

std::string dmsLayout(double degrees, AngleAxis axis, AngleStyle style, bool utf8)
{
    return encodeAngle(degrees, axis, dmsLayoutOf(axis, style, utf8));
}

}  // namespace

std::string formatDms(double degrees, AngleAxis axis, AngleStyle style)
{
    return dmsLayout(degrees, axis, style, false);
}

std::string dmsText(double degrees, AngleAxis axis, AngleStyle style)
{
    return dmsLayout(degrees, axis, style, true);
}

void assignDmsText(std::string& out, double degrees, AngleAxis axis, AngleStyle style)
{
    const AngleLayout layout = dmsLayoutOf(axis, style, true);
    out.clear();
    appendAngle(out, roundAngle(degrees, axis, layout.trailing, layout.decimals, layout.rounding), layout);
}

std::string radiansToDmsText(double radians, AngleAxis axis, AngleStyle style)
{
    return dmsText(radians * RAD_TO_DEG, axis, style);
}

std::string formatDegMin(double degrees, AngleAxis axis, AngleStyle style)
{
    AngleLayout layout{AngleComponent::Minutes, 4, 3, {"\xC2\xB0 ", "' ", ""}};
    layout.rounding = DEGMIN_STEPS;
    if (style == AngleStyle::Fields) {
        layout.degreeWidth = degreeDigits(axis);
        layout.marks = BLANK_MARKS;
    }
    return encodeAngle(degrees, axis, layout);
}

std::string radiansToDegMinText(double radians, AngleAxis axis, AngleStyle style)
{
    return formatDegMin(radians * RAD_TO_DEG, axis, style);
}

std::string bearingToDmsText(double radians)
{
    double degrees = radians * RAD_TO_DEG;
    if (degrees < 0)
        degrees += 360.0;
    // "%03d° %02d' %06.4f\"": seconds below 10 have a single whole digit.
    const AngleParts p = roundAngle(degrees, AngleAxis::None, AngleComponent::Seconds, 4, DEGREES_FIRST);
    std::string out;
    appendWhole(out, p.deg, 3, true);
    out += "\xC2\xB0 ";
    appendWhole(out, p.min, 2, true);
    out += "' ";
    appendFixedWidth(out, p.sec, 6, 4, true);
    out += '"';
    return out;
}

double parseDmsField(std::string_view narrowText)
{
    const int deg = atolSkipBlanks(field(narrowText, 1, 3));
    const int min = atolSkipBlanks(field(narrowText, 6, 2));
    const double sec = leadingFloat(field(narrowText, 10, 7));
    const char letter = narrowText.size() > 16 ? narrowText[16] : ' ';
    return dmsToDegrees(deg, min, sec, letter);
}

double parseDmsFieldText(std::string_view text)
{
    if (text.empty())
        return 0.0;
    return parseDmsField(toAnsi(text));
}

double parseDmsFieldRadians(std::string_view narrowText)
{
    return parseDmsField(narrowText) * DEG_TO_RAD;
}

double parseDmsFieldTextRadians(std::string_view text)
{
    return parseDmsFieldText(text) * DEG_TO_RAD;
}

double angleDifference(double a, double b)
{
    double d = std::fabs(a - b);
    if (!std::isfinite(d))
        return std::numeric_limits<double>::quiet_NaN();
    // Whole turns first for a large difference, where subtracting 2 pi one
    // at a time would take too long or change nothing.
    if (d > 1000.0)
        d = std::fmod(d, TWO_PI);
    while (d > PI)
        d -= TWO_PI;
    return d;
}

bool isAngleGreater(double a, double b)
{
    double e = std::fmod(a - b, TWO_PI);
    if (e < -PI)
        e += TWO_PI;
    else if (e > PI)
        e -= TWO_PI;
    return e > 0;
}

bool isAngleLess(double a, double b)
{
    return !isAngleGreater(a, b) && a != b;
}

double bearingDegrees(double x1, double y1, double x2, double y2)
{
    double b = atan2Safe(x2 - x1, y2 - y1) * RAD_TO_DEG;
    if (b < 0)
        b += 360.0;
    if (b >= 360.0)
        b -= 360.0;
    return b;
}

double directionDifferenceDegrees(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

double normalizeDegrees(double degrees)
{
    if (degrees < 0)
        return degrees + 360.0;
    if (degrees >= 360.0)
        return degrees - 360.0;
    return degrees;
}

}  // namespace Utils
