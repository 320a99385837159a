#include "px/values/Variant.h"

#include "foundation/AngleUtils.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

#include "px/values/PxSimd.h"

namespace Domain::Px11 {

namespace {

constexpr double MS_PER_DAY = 86400000.0;
// Day counts of 0001-01-01 and 10000-01-01: the range a calendar text covers.
constexpr double FIRST_CALENDAR_DAY = -693593.0;
constexpr double END_CALENDAR_DAY = 2958466.0;

// x rounded half-up to the decimals, the whole part zero-padded to at least
// intDigits digits after any sign ("000.00" style patterns).
std::string fixedPadded(double x, int intDigits, int decimals)
{
    std::string s = Utils::formatFixed(x, decimals);
    const std::size_t signLength = (!s.empty() && s[0] == '-') ? 1 : 0;
    const std::size_t point = s.find('.');
    const std::size_t wholeDigits = (point == std::string::npos ? s.size() : point) - signLength;
    if (wholeDigits < static_cast<std::size_t>(intDigits))
        s.insert(signLength, static_cast<std::size_t>(intDigits) - wholeDigits, '0');
    return s;
}

// "0.0#####"-style patterns: maxDecimals rounded, trailing zeros dropped down
// to minDecimals.
std::string fixedTrimmed(double x, int minDecimals, int maxDecimals)
{
    std::string s = Utils::formatFixed(x, maxDecimals);
    const std::size_t point = s.find('.');
    if (point == std::string::npos)
        return s;
    std::size_t keep = point + 1 + static_cast<std::size_t>(minDecimals);
    while (s.size() > keep && s.back() == '0')
        s.pop_back();
    if (minDecimals == 0 && s.back() == '.')
        s.pop_back();
    return s;
}

// "0.0########E+0": one digit before the point, 1 to 9 after it (up to
// decimals when more), half-up.
std::string engineeringText(double v, int decimals)
{
    if (v == 0.0)
        return "0.0E+0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 16);
    const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    if (!expText.empty() && expText[0] == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    digits.resize(17, '0');
    // Half-up at the first significant digit left out; the 17 a double has
    // are all kept without rounding.
    const std::size_t kept = static_cast<std::size_t>(std::clamp(decimals, 9, 16)) + 1;
    const bool up = kept < digits.size() && digits[kept] >= '5';
    digits.resize(kept);
    if (up) {
        auto i = static_cast<std::ptrdiff_t>(kept) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::string fraction = digits.substr(1);
    while (fraction.size() > 1 && fraction.back() == '0')
        fraction.pop_back();
    std::string out = v < 0 ? "-" : "";
    out += digits[0];
    out += '.';
    out += fraction;
    out += exponent < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(exponent));
    return out;
}

// Degrees and minutes ("%03d %09.6f") or degrees, minutes and seconds
// ("%03d %02d %07.4f") of |v| with the letter after or before them; signed
// (SignAhead), the degrees are rounded down and the minutes and seconds
// count up from them ("-052 30.000000" is -51.5), as the reading takes them.
std::string sexagesimalAngleText(double v, Utils::AngleAxis axis, Utils::AngleComponent trailing,
                                 Utils::AngleIndicator indicator)
{
    const bool after = indicator == Utils::AngleIndicator::LetterAfter;
    Utils::AngleLayout layout;
    layout.trailing = trailing;
    layout.decimals = trailing == Utils::AngleComponent::Minutes ? 6 : 4;
    layout.degreeWidth = 3;
    layout.marks = trailing == Utils::AngleComponent::Minutes ? Utils::AngleMarks{" ", after ? " " : "", ""}
                                                               : Utils::AngleMarks{" ", " ", after ? " " : ""};
    layout.indicator = indicator;
    if (indicator != Utils::AngleIndicator::SignAhead)
        return Utils::encodeAngle(v, axis, layout);
    const double whole = std::floor(v);
    Utils::AngleParts parts = Utils::roundAngle(v - whole, axis, trailing, layout.decimals);
    parts.deg += whole;
    layout.indicator = Utils::AngleIndicator::None;
    if (parts.deg >= 0.0)
        return Utils::angleText(parts, layout);
    parts.deg = -parts.deg;
    return "-" + Utils::angleText(parts, layout);
}

// The number as written ("052.300000" is 52 degrees 30 minutes): the whole
// part padded to three digits, the fraction to the decimals; a fraction that
// rounds to a whole unit is carried and the sign of (-1, 0) is kept.
std::string sexagesimalText(double v, int decimals)
{
    const bool negative = v < 0.0;
    const double a = std::fabs(v);
    double whole = std::trunc(a);
    double fraction = Utils::roundTo(a - whole, decimals);
    if (fraction >= 1.0) {
        fraction -= 1.0;
        whole += 1.0;
    }
    std::string fractionText = Utils::formatFixed(fraction, decimals);  // "0.300000"
    std::string out = (negative && (whole != 0.0 || fraction != 0.0)) ? "-" : "";
    out += fixedPadded(whole, 3, 0);
    out += fractionText.substr(1);
    return out;
}

// Whole days and the milliseconds of the time of day, rounded to the
// millisecond with the carry into the next day.
void splitDay(double v, double& days, long long& msOfDay)
{
    days = std::floor(v);
    msOfDay = std::llround((v - days) * MS_PER_DAY);
    if (msOfDay >= 86400000LL) {
        msOfDay -= 86400000LL;
        days += 1.0;
    }
}

// Digits a double holds exactly.
constexpr std::size_t EXACT_DIGITS = 15;

// A small scanner over the text of one value.
struct Scanner {
    std::string_view s;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    void skipBlanks()
    {
        while (pos < s.size() && s[pos] == ' ')
            ++pos;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    // The count of the digits from p, read in the same pass as a number
    // (exact for up to 19 digits).
    std::size_t readRun(std::size_t p, std::uint64_t& value) const
    {
        std::size_t n = 0;
        value = 0;
        while (p + n < s.size()) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(s[p + n]) - '0');
            if (digit > 9)
                break;
            value = value * 10 + digit;
            ++n;
        }
        return n;
    }
    std::size_t digitsAt(std::size_t p) const
    {
        std::size_t n = 0;
        while (p + n < s.size() && isDigit(s[p + n]))
            ++n;
        return n;
    }
    // Optional sign and decimal digits, at most 18 of them.
    bool readInt(long long& out)
    {
        std::size_t p = pos;
        bool negative = false;
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            negative = s[p++] == '-';
        std::uint64_t digits = 0;
        const std::size_t n = readRun(p, digits);
        if (n == 0 || n > 18)
            return false;
        const auto value = static_cast<long long>(digits);
        out = negative ? -value : value;
        pos = p + n;
        return true;
    }
    // Exactly two digits and then a character that is not one (the usual
    // month, day, hour and minute): what readInt reads there, without its
    // loop.
    bool readTwoDigits(long long& out)
    {
        if (pos + 2 >= s.size())
            return false;
        const auto tens = static_cast<unsigned>(static_cast<unsigned char>(s[pos]) - '0');
        const auto units = static_cast<unsigned>(static_cast<unsigned char>(s[pos + 1]) - '0');
        if (tens > 9 || units > 9 || isDigit(s[pos + 2]))
            return false;
        out = static_cast<long long>(tens * 10 + units);
        pos += 2;
        return true;
    }
    // Optional sign, digits with one optional point, optional exponent.
    bool readDecimal(double& out)
    {
        std::size_t p = pos;
        const bool negative = p < s.size() && s[p] == '-';
        if (p < s.size() && (s[p] == '+' || s[p] == '-'))
            ++p;
        std::uint64_t whole = 0, fraction = 0;
        const std::size_t wholeDigits = readRun(p, whole);
        p += wholeDigits;
        std::size_t fractionDigits = 0;
        if (p < s.size() && s[p] == '.') {
            fractionDigits = readRun(p + 1, fraction);
            p += 1 + fractionDigits;
        }
        const std::size_t mantissaDigits = wholeDigits + fractionDigits;
        if (mantissaDigits == 0)
            return false;
        bool exponent = false;
        if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
            std::size_t q = p + 1;
            if (q < s.size() && (s[q] == '+' || s[q] == '-'))
                ++q;
            const std::size_t n = digitsAt(q);
            if (n > 0) {
                p = q + n;
                exponent = true;
            }
        }
        // Up to 15 digits and no exponent: the digits make an integer below
        // 2^53 and the power of ten is exact, so one division gives the
        // double nearest the text, as strToFloatDef does for these texts.
        if (!exponent && mantissaDigits <= EXACT_DIGITS) {
            const double power = Utils::EXACT_POWERS_OF_TEN[fractionDigits];
            const std::uint64_t digits = whole * static_cast<std::uint64_t>(power) + fraction;
            const double value = static_cast<double>(digits) / power;
            out = negative ? -value : value;
            pos = p;
            return true;
        }
        const double value = Utils::strToFloatDef(s.substr(pos, p - pos), std::nan(""));
        if (std::isnan(value))
            return false;
        out = value;
        pos = p;
        return true;
    }
    bool readChar(char& c)
    {
        if (atEnd())
            return false;
        c = s[pos++];
        return true;
    }
    // Exactly min .. max digits, not followed by a further digit.
    bool readDigits(std::size_t min, std::size_t max, int& out, std::size_t* count = nullptr)
    {
        std::uint64_t value = 0;
        const std::size_t n = readRun(pos, value);
        if (n < min || n > max)
            return false;
        out = static_cast<int>(value);
        if (count)
            *count = n;
        pos += n;
        return true;
    }
    // One character that is not a digit.
    bool readSeparator()
    {
        if (atEnd() || isDigit(s[pos]))
            return false;
        ++pos;
        return true;
    }
};

}  // namespace

bool readOtherDecimalInteger(std::string_view text, std::int32_t& out)
{
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-')
            return false;
    }
    std::int32_t value = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
        return false;
    out = value;
    return true;
}


Variant::Variant(std::string_view text, std::int32_t dataType)
    : text_(text), dataType_(codeByte(dataType)), flags_(SET | DERIVED)
{
    parse();
}

Variant::Variant(double value, std::int32_t dataType)
    : value_(value), dataType_(codeByte(dataType)), flags_(SET | DERIVED)
{
    finishValueConstruction();
}

Variant::Variant(double value, Microseconds microseconds, std::int32_t dataType)
    : value_(value),
      microseconds_(microseconds.value),
      dataType_(codeByte(dataType)),
      flags_(SET | MICROSECONDS_KNOWN | DERIVED)
{
    finishValueConstruction();
}

Variant::Variant(double value, std::int32_t dataType, std::int32_t axis)
    : value_(value), dataType_(codeByte(dataType)), axis_(codeByte(axis)), flags_(SET | DERIVED)
{
    finishValueConstruction();
}

void Variant::finishValueConstruction()
{
    setFlag(DERIVED, false);
    if (dataType_ == DT_TEXT) {
        value_ = NONE;
        text_.clear();
    } else {
        format();
    }
}

void Variant::setText(std::string_view text)
{
    setFlag(DERIVED, false);
    text_ = text;
    setFlag(SET, true);
    if (dataType_ != 0)
        parse();
    else
        value_ = NONE;
}

void Variant::setDecimals(std::int32_t decimals)
{
    setFlag(DERIVED, false);
    decimals_ = static_cast<std::int8_t>(std::clamp(decimals, -1, 127));
    format();
}

bool Variant::hasHemisphere() const
{
    return hasHemisphere(dataType_);
}

bool Variant::hasHemisphere(std::int8_t dataType)
{
    switch (dataType) {
    case DT_DEGREE_HEMISPHERE:
    case DT_DEGREE_MINUTE_HEMISPHERE:
    case DT_DEGREE_MINUTE_SECOND_HEMISPHERE:
    case DT_HEMISPHERE_DEGREE:
    case DT_HEMISPHERE_DEGREE_MINUTE:
    case DT_HEMISPHERE_DEGREE_MINUTE_SECOND:
        return true;
    default:
        return false;
    }
}

bool Variant::isTimeType() const
{
    return dataType_ == DT_RELATIVE_TIME || dataType_ == DT_DATE_TIME || dataType_ == DT_JULIAN_DATE_TIME;
}

bool Variant::equals(const Variant& other) const
{
    if (dataType_ == DT_TEXT)
        return text_ == other.text_;
    if (text_ != other.text_ || value_ != other.value_ || dataType_ != other.dataType_)
        return false;
    return !hasHemisphere() || axis_ == other.axis_;
}

std::int32_t Variant::getMicroseconds()
{
    if (value_ != NONE && !isTimeType() && !hasFlag(MICROSECONDS_KNOWN) && std::isfinite(value_)) {
        microseconds_ = static_cast<std::int32_t>(std::trunc((value_ - std::trunc(value_)) * 1000000.0));
        setFlag(MICROSECONDS_KNOWN, true);
        setFlag(DERIVED, false);
    }
    return microseconds_;
}

double Variant::secondsSince(double referenceTime, double multiplier, double divisor) const
{
    if (!hasFlag(SET) || divisor == 0.0)
        return NONE;
    const double difference = std::fabs(value_ * MS_PER_DAY + microseconds_ / 1000.0 - referenceTime * MS_PER_DAY);
    if (!std::isfinite(difference) || difference > 9.0e18)
        return NONE;
    const long long wholeSeconds = std::llround(difference) / 1000;
    return static_cast<double>(wholeSeconds) * multiplier / divisor;
}

double Variant::timeAfter(double referenceTime, double multiplier, double divisor) const
{
    if (!hasFlag(SET) || multiplier == 0.0)
        return NONE;
    const double seconds = std::floor(value_ * divisor / multiplier);
    return referenceTime + seconds / 86400.0;
}

void Variant::format()
{
    setFlag(DERIVED, false);
    formatValue();
}

std::string_view Variant::floatText(double value, std::int32_t decimals, bool coordinate, FloatTextRoom& room)
{
    const bool trimmed = !coordinate && decimals < 0;
    const int places = coordinate ? std::clamp(decimals, 8, 127) : trimmed ? 6 : std::min(decimals, 127);
    std::string_view text;
    if (const std::size_t n = Utils::fixedChars(room.fast, value, 0, places, false)) {
        text = std::string_view(room.fast, n);
    } else {
        room.slow = Utils::formatFixed(value, places);
        text = room.slow;
    }
    if (trimmed) {
        // "0.0#####": at least one decimal is kept.
        const std::size_t point = text.find('.');
        if (point != std::string_view::npos)
            while (text.size() > point + 2 && text.back() == '0')
                text.remove_suffix(1);
    }
    return text;
}

void Variant::formatValue()
{
    if (value_ == NONE || !std::isfinite(value_)) {
        text_.clear();
        return;
    }
    // Axis codes: 1 latitude, 2 longitude; other codes have no letter.
    if (axis_ != 0)
        setFlag(COORDINATE, true);
    const Utils::AngleAxis angleAxis = axis_ == 1   ? Utils::AngleAxis::Latitude
                                       : axis_ == 2 ? Utils::AngleAxis::Longitude
                                                    : Utils::AngleAxis::None;
    const char letter = Utils::hemisphereLetter(value_, angleAxis);
    const double v = value_;
    const double a = std::fabs(v);
    const std::string hemisphere(1, letter);
    constexpr auto Minutes = Utils::AngleComponent::Minutes;
    constexpr auto Seconds = Utils::AngleComponent::Seconds;
    char buf[96];
    switch (dataType_) {
    case DT_INTEGER:
        text_ = Utils::formatFixed(std::trunc(v), 0);
        break;
    case DT_FLOAT: {
        FloatTextRoom room;
        text_ = floatText(v, decimals_, hasFlag(COORDINATE), room);
        break;
    }
    case DT_ENGINEERING:
        text_ = engineeringText(v, decimals_);
        break;
    case DT_TEXT:
        text_.clear();
        break;
    case DT_BOOLEAN:
        if (v == 1.0) {
            text_ = "1";
        } else {
            text_ = "0";
            value_ = 0.0;
        }
        break;
    case DT_RELATIVE_TIME: {
        if (a >= 1.0e9) {
            text_.clear();
            break;
        }
        double days = 0.0;
        long long ms = 0;
        splitDay(v, days, ms);
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld:%02lld.%06d", static_cast<long long>(days),
                      ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, microseconds_);
        text_ = buf;
        break;
    }
    case DT_DATE_TIME:
    case DT_JULIAN_DATE_TIME: {
        double days = 0.0;
        long long ms = 0;
        splitDay(v, days, ms);
        if (days < FIRST_CALENDAR_DAY || days >= END_CALENDAR_DAY) {
            text_.clear();
            break;
        }
        int year = 0, month = 0, day = 0;
        Utils::decodeDate(days, year, month, day);
        const long long h = ms / 3600000, n = ms / 60000 % 60, s = ms / 1000 % 60;
        if (dataType_ == DT_DATE_TIME) {
            std::snprintf(buf, sizeof buf, "%04d:%02d:%02d:%02lld:%02lld:%02lld.%06d", year, month, day, h, n, s,
                          microseconds_);
        } else {
            const int dayOfYear = static_cast<int>(days - Utils::encodeDate(year, 1, 1)) + 1;
            std::snprintf(buf, sizeof buf, "%04d:%03d:%02lld:%02lld:%02lld.%06d", year, dayOfYear, h, n, s,
                          microseconds_);
        }
        text_ = buf;
        break;
    }
    case DT_FLOAT_2_TO_6:
        text_ = fixedTrimmed(v, 2, 6);
        break;
    case DT_DEGREE_HEMISPHERE:
        text_ = fixedPadded(a, 3, 8) + " " + hemisphere;
        break;
    case DT_DEGREE_MINUTE:
        text_ = sexagesimalAngleText(v, angleAxis, Minutes, Utils::AngleIndicator::SignAhead);
        break;
    case DT_DEGREE_MINUTE_HEMISPHERE:
        text_ = sexagesimalAngleText(v, angleAxis, Minutes, Utils::AngleIndicator::LetterAfter);
        break;
    case DT_DEGREE_MINUTE_SECOND:
        text_ = sexagesimalAngleText(v, angleAxis, Seconds, Utils::AngleIndicator::SignAhead);
        break;
    case DT_DEGREE_MINUTE_SECOND_HEMISPHERE:
        text_ = sexagesimalAngleText(v, angleAxis, Seconds, Utils::AngleIndicator::LetterAfter);
        break;
    case DT_HEMISPHERE_DEGREE:
        text_ = hemisphere + " " + fixedPadded(a, 3, 8);
        break;
    case DT_HEMISPHERE_DEGREE_MINUTE:
        text_ = sexagesimalAngleText(v, angleAxis, Minutes, Utils::AngleIndicator::LetterBefore);
        break;
    case DT_HEMISPHERE_DEGREE_MINUTE_SECOND:
        text_ = sexagesimalAngleText(v, angleAxis, Seconds, Utils::AngleIndicator::LetterBefore);
        break;
    case DT_SEXAGESIMAL_DM:
        text_ = sexagesimalText(v, std::max(6, static_cast<int>(decimals_)));
        break;
    case DT_SEXAGESIMAL_DMS:
        text_ = sexagesimalText(v, std::max(8, static_cast<int>(decimals_)));
        break;
    case DT_SEXAGESIMAL_DMSS:
        text_ = sexagesimalText(v, std::max(4, static_cast<int>(decimals_)));
        break;
    default:
        text_ = "<No DATATYPEREF>";
        break;
    }
}

void Variant::parse()
{
    setFlag(DERIVED, false);
    parseText();
}

double Variant::readOtherDecimal(std::string_view text, double otherwise)
{
    return Utils::readOtherDecimal(text, otherwise);
}

Variant::TextTyping Variant::typeOtherText(std::string_view text, std::int8_t dataType, std::int8_t axis)
{
    const Reading reading = read(text, dataType, axis);
    return {reading.axis, reading.value != NONE, reading.textKept};
}

void Variant::readOther(std::string_view text, std::int8_t dataType, Reading& reading)
{
    switch (dataType) {
    case DT_BOOLEAN:
        // Any text but "1" is false and becomes "0".
        reading.value = text == "1" ? 1.0 : 0.0;
        reading.textKept = text == "1";
        break;
    case DT_RELATIVE_TIME:
    case DT_DATE_TIME:
        parseTimeText(trimView(text), dataType, reading);
        break;
    case DT_JULIAN_DATE_TIME:
        parseJulian(trimView(text), reading);
        break;
    case DT_DEGREE_HEMISPHERE:
    case DT_DEGREE_MINUTE:
    case DT_DEGREE_MINUTE_HEMISPHERE:
    case DT_DEGREE_MINUTE_SECOND:
    case DT_DEGREE_MINUTE_SECOND_HEMISPHERE:
    case DT_HEMISPHERE_DEGREE:
    case DT_HEMISPHERE_DEGREE_MINUTE:
    case DT_HEMISPHERE_DEGREE_MINUTE_SECOND:
        parseAngle(trimView(text), dataType, reading);
        break;
    default:
        // Text, none and the codes no type has: not read.
        break;
    }
}

// The usual number texts, read in a call that keeps nothing across a call
// of its own (no frame): an Integer of one to nine digits after any blanks,
// a short plain decimal or a blank text of a decimal type, and any text of
// a code that reads none. Any other text is read by parseOtherText from the
// start, which reads these the same.
void Variant::parseText()
{
    // The text's characters end at a NUL.
    const std::string_view text = text_.view();
    if (dataType_ == DT_INTEGER) {
        std::int32_t n = 0;
        if (readShortDecimalInteger<true>(trimView(text), n)) {
            value_ = n;
            return;
        }
    } else if (readsDecimalText(dataType_)) {
        // A blank field reads as the general reading's default.
        if (text.empty()) {
            value_ = dataType_ == DT_ENGINEERING ? 0.0 : NONE;
            return;
        }
        if (Utils::scanSignedShortDecimal<true>(text, value_) == Utils::DecimalDigits::Short)
            return;
    } else if (!readsValue(dataType_)) {
        value_ = NONE;
        return;
    }
    parseOtherText();
}

void Variant::parseOtherText()
{
    // A number is all most texts type to: its value alone changes.
    if (readNumber<true>(text_.view(), dataType_, value_))
        return;
    // A code that reads no text leaves the variant as it is.
    if (!readsValue(dataType_)) {
        value_ = NONE;
        return;
    }
    // read, its numbers read above.
    Reading reading;
    reading.axis = axis_;
    readOther(text_.view(), dataType_, reading);
    take(reading);
}

void Variant::take(const Reading& reading)
{
    value_ = reading.value;
    axis_ = reading.axis;
    if (reading.microsecondsSet)
        microseconds_ = reading.microseconds;
    if (reading.microsecondsKnown)
        setFlag(MICROSECONDS_KNOWN, true);
    if (!reading.textKept) {
        text_ = "0";
        setFlag(DERIVED, false);
    }
}

bool Variant::setTimeDataType(std::int32_t dataType)
{
    if (value_ != NONE || (dataType != DT_DATE_TIME && dataType != DT_RELATIVE_TIME)) {
        setDataType(dataType, 0);
        return false;
    }
    // setDataType's steps, its parse a time's at once.
    if (dataType_ != 0 || axis_ != 0)
        setFlag(DERIVED, false);
    dataType_ = static_cast<std::int8_t>(dataType);
    axis_ = 0;
    const std::string_view text = text_.view();
    const std::string_view trimmed = trimView(text);
    Reading reading;
    bool colons = false;
    parseTimeText(trimmed, dataType_, reading, &colons);
    take(reading);
    return colons && trimmed.size() == text.size();
}

namespace {

// Whole seconds and the microseconds of a time text's seconds.
struct TimeSeconds {
    double whole = 0.0;
    std::int32_t microseconds = 0;
};

// The usual time text, read without the scanner: a whole number of one to
// nine digits, then two-digit items, each item followed by one character
// that is not a digit, then two digits of seconds with, optionally, a
// point and one to six decimals, ending the text ("2024:05:17:12:00:00.5",
// "10:23:34:12.22"). False for any other text, which the general reading
// then takes. The seconds are a whole number of microseconds here, so the
// rounding to millionths and the cap at 59.999999 of the general reading
// are exact in integers: it gives the same whole seconds and microseconds.
// The first 19 characters of a date and time text in its usual shape,
// "2024:05:17:12:00:00" with any character that is no digit between the
// items: the five whole items and the seconds, the characters checked
// sixteen at a time with SSE2, else checked and read eight at a time.
// False for any other text.
bool readUsualDateTime(std::string_view s, long long* items, unsigned& seconds)
{
    constexpr std::size_t LENGTH = 19;
    if (s.size() < LENGTH)
        return false;
#if MARVOLEN_PX_SSE2
    // The places of the digits: 0-3, 5-6, 8-9, 11-12, 14-15 and 17-18, the
    // characters 0 to 15 and 3 to 18 checked sixteen at a time.
    constexpr unsigned DIGITS = 0x6DB6F;
    const auto digitBits = [](const char* at) {
        const __m128i v = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8('0'));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(9)), v)));
    };
    if (digitBits(s.data()) != (DIGITS & 0xFFFF) || digitBits(s.data() + 3) != (DIGITS >> 3))
        return false;
    const auto twoDigits = [&s](std::size_t at) {
        return static_cast<unsigned>(s[at] - '0') * 10 + static_cast<unsigned>(s[at + 1] - '0');
    };
    items[0] = twoDigits(0) * 100 + twoDigits(2);
    items[1] = twoDigits(5);
    items[2] = twoDigits(8);
    items[3] = twoDigits(11);
    items[4] = twoDigits(14);
    seconds = twoDigits(17);
    return true;
#else
    // Eight characters from at; true when the bytes of digitBytes are
    // digits and those of otherBytes are not. values: each byte the
    // two-digit number it starts, b[k] * 10 + b[k + 1].
    const auto readWord = [](const char* at, std::uint64_t digitBytes, std::uint64_t otherBytes,
                             std::uint64_t& values) {
        constexpr std::uint64_t ONES = 0x0101010101010101;
        constexpr std::uint64_t HIGH = ONES * 0x80;
        constexpr std::uint64_t LOW = ONES * 0x7F;
        std::uint64_t w = 0;
        std::memcpy(&w, at, 8);
        const std::uint64_t ascii = w & LOW;
        // A high bit for each digit: ASCII, at least '0', not above '9'.
        const std::uint64_t digits = ((ascii | HIGH) - ONES * '0') & ~(ascii + ONES * (0x80 - ('9' + 1))) & ~w & HIGH;
        const std::uint64_t digitValues = (w & digitBytes) - (ONES * '0' & digitBytes);
        values = digitValues * 10 + (digitValues >> 8);
        return (((digits & digitBytes) ^ (digitBytes & HIGH)) | (digits & otherBytes)) == 0;
    };
    std::uint64_t words[3] = {};
    // "2024:05:", "17:12:00" and "12:00:00" for the seconds.
    const bool first = readWord(s.data(), 0x00FFFF00FFFFFFFF, 0xFF0000FF00000000, words[0]);
    const bool second = readWord(s.data() + 8, 0xFFFF00FFFF00FFFF, 0x0000FF0000FF0000, words[1]);
    const bool third = readWord(s.data() + 11, 0xFFFF000000000000, 0x0000FF0000000000, words[2]);
    if (!(first && second && third))
        return false;
    const auto byteAt = [](std::uint64_t w, int k) { return static_cast<unsigned>((w >> (8 * k)) & 0xFF); };
    items[0] = byteAt(words[0], 0) * 100 + byteAt(words[0], 2);
    items[1] = byteAt(words[0], 5);
    items[2] = byteAt(words[1], 0);
    items[3] = byteAt(words[1], 3);
    items[4] = byteAt(words[1], 6);
    seconds = byteAt(words[2], 6);
    return true;
#endif
}

// colons, set when the text is read: whether its items are apart by colons
// and, for a date, its year has four digits.
bool readPlainTimeText(std::string_view s, int wholeItems, long long* items, TimeSeconds& seconds, bool& colons)
{
    const std::size_t n = s.size();
    const auto digitAt = [&s](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(s[i]) - '0');
    };
    std::size_t p = 0;
    unsigned item = 0;
    // Where the first item ends: the first separator, the others three
    // characters apart.
    std::size_t firstEnd = 4;
    if (wholeItems == 5 && readUsualDateTime(s, items, item)) {
        p = 19;
    } else {
        std::uint64_t first = 0;
        for (; p < n && p < 10 && digitAt(p) <= 9; ++p)
            first = first * 10 + digitAt(p);
        if (p == 0 || p > 9)
            return false;
        firstEnd = p;
        items[0] = static_cast<long long>(first);
        // Each further item, the seconds included, is a character and two
        // digits.
        if (n < p + 3 * static_cast<std::size_t>(wholeItems))
            return false;
        const auto twoDigits = [&](std::size_t at, unsigned& value) {
            const unsigned tens = digitAt(at);
            const unsigned units = digitAt(at + 1);
            value = tens * 10 + units;
            return tens <= 9 && units <= 9;
        };
        // At p a character that is not a digit: the first item ended
        // there, and each two-digit item checks the one after it.
        for (int i = 1; i < wholeItems; ++i) {
            if (!twoDigits(p + 1, item) || digitAt(p + 3) <= 9)
                return false;
            items[i] = item;
            p += 3;
        }
        if (!twoDigits(p + 1, item))
            return false;
        p += 3;
    }
    std::uint64_t micro = item;
    std::size_t decimals = 0;
    if (p < n) {
        if (s[p] != '.' || n - p - 1 < 1 || n - p - 1 > 6)
            return false;
        for (++p; p < n; ++p, ++decimals) {
            if (digitAt(p) > 9)
                return false;
            micro = micro * 10 + digitAt(p);
        }
    }
    micro *= static_cast<std::uint64_t>(Utils::EXACT_POWERS_OF_TEN[6 - decimals]);
    constexpr std::uint64_t MAX_MICROSECONDS = 59999999;  // 59.999999 seconds
    micro = std::min(micro, MAX_MICROSECONDS);
    seconds.whole = static_cast<double>(micro / 1000000);
    seconds.microseconds = static_cast<std::int32_t>(micro % 1000000);
    const auto colonAt = [&](std::size_t i) { return s[firstEnd + i] == ':'; };
    colons = colonAt(0) & colonAt(3) & colonAt(6) & (wholeItems != 5 || ((firstEnd == 4) & colonAt(9) & colonAt(12)));
    return true;
}

// Any other time text: whole numbers joined by any one character, the
// seconds last as a decimal number; blanks are not skipped and the
// separators not checked.
bool readGeneralTimeText(std::string_view s, int wholeItems, long long* items, TimeSeconds& out)
{
    Scanner sc{s};
    char separator = 0;
    for (int i = 0; i < wholeItems; ++i)
        if (!(sc.readTwoDigits(items[i]) || sc.readInt(items[i])) || !sc.readChar(separator))
            return false;
    double seconds = 0.0;
    if (!sc.readDecimal(seconds))
        return false;
    seconds = Utils::roundTo(seconds, 6);
    if (seconds > 59.999999)
        seconds = 59.999999;
    if (!(seconds >= 0.0))
        return false;  // no time; nor are its microseconds a number
    out.whole = std::floor(seconds);
    const double fraction = (seconds - out.whole) * 1000000.0;
    out.microseconds = static_cast<std::int32_t>(std::trunc(Utils::roundTo(fraction, 6)));
    return true;
}

}  // namespace

void Variant::parseTimeText(std::string_view trimmed, std::int8_t dataType, Reading& reading, bool* colons)
{
    const int wholeItems = dataType == DT_DATE_TIME ? 5 : 3;
    long long items[5] = {};
    TimeSeconds seconds;
    bool plainColons = false;  // set by a plain text alone
    const bool read = readPlainTimeText(trimmed, wholeItems, items, seconds, plainColons) ||
                      readGeneralTimeText(trimmed, wholeItems, items, seconds);
    if (colons)
        *colons = plainColons;
    if (!read)
        return;

    const long long* hms = items + (wholeItems - 2);  // hours, minutes
    if (dataType == DT_DATE_TIME) {
        if (items[0] < 1 || items[0] > 9999 || items[1] < 1 || items[1] > 12 || items[2] < 1 || items[2] > 31)
            return;
    }
    const double whole = seconds.whole;
    if (hms[0] < 0 || hms[0] > 23 || hms[1] < 0 || hms[1] > 59 || whole < 0.0 || whole > 59.0)
        return;
    const double timeOfDay = (static_cast<double>(hms[0]) * 3600.0 + static_cast<double>(hms[1]) * 60.0 + whole) /
                             86400.0;
    if (dataType == DT_RELATIVE_TIME) {
        reading.value = static_cast<double>(items[0]) + timeOfDay;
    } else {
        TDateTime date = 0.0;
        if (!Utils::tryEncodeDate(static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]),
                                  date))
            return;
        reading.value = date + timeOfDay;
    }
    reading.microseconds = seconds.microseconds;
    reading.microsecondsSet = true;
    reading.microsecondsKnown = true;
}

void Variant::parseJulian(std::string_view trimmed, Reading& reading)
{
    reading.microseconds = 0;
    reading.microsecondsSet = true;
    Scanner sc{trimmed};
    int year = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    std::size_t fractionDigits = 0;
    const bool read = sc.readDigits(4, 4, year) && sc.readSeparator() && sc.readDigits(1, 3, day) &&
                      sc.readSeparator() && sc.readDigits(1, 2, hour) && sc.readSeparator() &&
                      sc.readDigits(1, 2, minute) && sc.readSeparator() && sc.readDigits(1, 2, second) &&
                      sc.readSeparator() && sc.readDigits(1, 6, fraction, &fractionDigits) && sc.atEnd();
    if (!read || year < 1 || year > 9999 || day < 1 || day > 366 || hour > 23 || minute > 59 || second > 59)
        return;
    reading.value = Utils::encodeDate(year, 1, 1) + (day - 1) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    for (std::size_t i = fractionDigits; i < 6; ++i)
        fraction *= 10;
    reading.microseconds = fraction;
    reading.microsecondsKnown = true;
}

void Variant::parseAngle(std::string_view trimmed, std::int8_t dataType, Reading& reading)
{
    Scanner sc{trimmed};
    const bool letterFirst = dataType == DT_HEMISPHERE_DEGREE || dataType == DT_HEMISPHERE_DEGREE_MINUTE ||
                             dataType == DT_HEMISPHERE_DEGREE_MINUTE_SECOND;
    char letter = 0;
    if (letterFirst) {
        sc.skipBlanks();
        if (!sc.readChar(letter))
            return;
    }
    double angle = 0.0;
    sc.skipBlanks();
    if (dataType == DT_DEGREE_HEMISPHERE || dataType == DT_HEMISPHERE_DEGREE) {
        if (!sc.readDecimal(angle))
            return;
    } else {
        long long degrees = 0;
        if (!sc.readInt(degrees))
            return;
        const bool withSeconds = dataType == DT_DEGREE_MINUTE_SECOND ||
                                 dataType == DT_DEGREE_MINUTE_SECOND_HEMISPHERE ||
                                 dataType == DT_HEMISPHERE_DEGREE_MINUTE_SECOND;
        double minutes = 0.0, seconds = 0.0;
        sc.skipBlanks();
        if (withSeconds) {
            long long wholeMinutes = 0;
            if (!sc.readInt(wholeMinutes))
                return;
            sc.skipBlanks();
            if (!sc.readDecimal(seconds))
                return;
            minutes = static_cast<double>(wholeMinutes);
        } else if (!sc.readDecimal(minutes)) {
            return;
        }
        angle = static_cast<double>(degrees) + minutes / 60.0 + seconds / 3600.0;
    }
    if (!hasHemisphere(dataType)) {
        reading.value = angle;
        return;
    }
    if (!letterFirst) {
        sc.skipBlanks();
        if (!sc.readChar(letter))
            return;
    }
    switch (letter) {
    case 'N':
        reading.axis = 1;
        reading.value = angle;
        break;
    case 'S':
        reading.axis = 1;
        reading.value = -angle;
        break;
    case 'E':
        reading.axis = 2;
        reading.value = angle;
        break;
    case 'W':
        reading.axis = 2;
        reading.value = -angle;
        break;
    default:
        break;
    }
}

}  // namespace Domain::Px11
