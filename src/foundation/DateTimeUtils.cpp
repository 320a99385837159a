/*
 * Converts date-times between a TDateTime (days from 1899-12-30 as a double, the time of day as
 * its fraction), calendar parts, Unix time, system_clock time points, formatted text and ISO 8601
 * text. Most conversions go through split and compose, which turn the double into a whole day and
 * a whole count of units and back, and through daysFromCivil and civilFromDays, which map day
 * numbers to calendar dates. Local time comes from the C library's time zone data. The try
 * functions return false and leave the result alone on bad input, while the encode and parse
 * functions built on them throw std::invalid_argument. The normalize functions work on separate
 * parts and never build a TDateTime.
 */
#include "foundation/DateTimeUtils.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <type_traits>

namespace Utils {

namespace {

// Calendar parts and text work in milliseconds; only the time point conversions use microseconds.
// The units given to split or compose must be counted with the same constant that is passed as
// unitsPerDay.
constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kUsPerDay = 86'400'000'000;
// Days from 1899-12-30 to 1970-01-01.
constexpr std::int64_t kUnixEpochDay = 25569;

// Seconds above this count as a full minute, so that 59.9999995 is carried instead of later being
// printed as 60.
constexpr double kWholeSecondLimit = 59.999999;

// The names are fixed English text, so formatted dates do not change with the locale.
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kLongMonths = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
// Sunday comes first because appendDay indexes these tables with dayOfWeek minus 1.
constexpr std::array<const char*, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Division rounding towards minus infinity, for b other than zero. C++ division truncates towards
// zero, which would put instants before 1970 on the wrong day: floorDiv(-1, 86400000) is -1, where
// plain division gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before a month without a table.
    // For 1 January it is (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day 0 from 0000-03-01 to
    // 1970-01-01. For 1970-01-01, era 4 gives 584388 and doe is 135080, together 719468, so the
    // result is 0.
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: it takes days since 1970-01-01, not a TDateTime day number, so
// callers subtract kUnixEpochDay first. Month and day always come out in range, whatever the year.
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // The three corrections take the leap days out of doe before the division by 365; without them
    // the last days of a leap cycle would land in the next year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// A value as its day number (from 1899-12-30) and the units of its time of
// day, rounded; a time that rounds up to a full day moves to the next day.
void split(TDateTime value, std::int64_t unitsPerDay, std::int64_t& day, std::int64_t& units)
{
    // The fraction counts forward from midnight even in a negative value, so -1.25 is day -1 at
    // 06:00, not 18:00 of the day before. Truncation and fabs keep to that; floor would not.
    const double whole = std::trunc(value);
    day = static_cast<std::int64_t>(whole);
    units = std::llround(std::fabs(value - whole) * static_cast<double>(unitsPerDay));
    // For -1.9999999999 the units round up to a full day, and the result is day 0 at midnight.
    // Callers can therefore rely on units staying below unitsPerDay.
    if (units >= unitsPerDay) {
        ++day;
        units = 0;
    }
}

// The inverse of split: for a negative day the time is subtracted, so day -1 at 06:00 gives -1.25.
// Adding it would give -0.75, which split reads as day 0 at 18:00.
TDateTime compose(std::int64_t day, std::int64_t units, std::int64_t unitsPerDay)
{
    const double t = static_cast<double>(units) / static_cast<double>(unitsPerDay);
    return day >= 0 ? static_cast<double>(day) + t : static_cast<double>(day) - t;
}

std::int64_t toUnixMs(TDateTime value)
{
    std::int64_t day = 0;
    std::int64_t ms = 0;
    split(value, kMsPerDay, day, ms);
    return (day - kUnixEpochDay) * kMsPerDay + ms;
}

// For -1 ms the floored day is -1 and the rest is 86399999 ms, so the time of day handed to
// compose is never negative.
TDateTime fromUnixMs(std::int64_t ms)
{
    const std::int64_t unixDay = floorDiv(ms, kMsPerDay);
    return compose(unixDay + kUnixEpochDay, ms - unixDay * kMsPerDay, kMsPerDay);
}

// The local offset from UTC, in seconds, at a UTC instant.
long localOffsetAt(std::int64_t unixSeconds)
{
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // An instant the system cannot convert counts as having no offset, so callers then treat local
    // time and UTC as the same.
    if (!localtime_r(&t, &tm))
        return 0;
    return tm.tm_gmtoff;
}

// Seconds stop at 59, so a leap second is refused, and so is hour 24. The year range 1 to 9999
// also keeps the day arithmetic far from overflow.
bool validParts(const DateTimeParts& p)
{
    return p.year >= 1 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
           p.day <= daysInAMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 &&
           p.minute <= 59 && p.second >= 0 && p.second <= 59 && p.millisecond >= 0 && p.millisecond <= 999;
}

// Requires parts that validParts has accepted; it checks nothing itself.
TDateTime encodeValid(const DateTimeParts& p)
{
    const std::int64_t day = daysFromCivil(p.year, p.month, p.day) + kUnixEpochDay;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(p.hour) * 60 + p.minute) * 60 + p.second) * 1000 + p.millisecond;
    return compose(day, ms, kMsPerDay);
}

std::string twoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", v);
    return buf;
}

// The precision pads with zeros but never cuts: number(7, 2) is "07" and number(123, 1) is "123".
std::string number(int v, int minDigits)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%.*d", minDigits, v);
    return buf;
}

bool startsWithNoCase(const std::string& s, std::size_t pos, const char* word)
{
    for (std::size_t k = 0; word[k] != '\0'; ++k) {
        if (pos + k >= s.size())
            return false;
        if (std::tolower(static_cast<unsigned char>(s[pos + k])) != std::tolower(static_cast<unsigned char>(word[k])))
            return false;
    }
    return true;
}

// Whether the hour at pos is on the 12-hour clock: an am/pm marker follows
// before the next hour token, outside quotes.
bool twelveHourClockAfter(const std::string& pattern, std::size_t pos)
{
    // Quoted text is skipped so that an "a" or "h" in a literal does not decide the clock. The
    // first unquoted "a" settles the answer, marker or not, and a further hour token ends the
    // search so that each hour looks only at its own marker.
    char quote = '\0';
    for (std::size_t p = pos; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (quote != '\0') {
            if (c == quote)
                quote = '\0';
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == 'h' || c == 'H') {
            return false;
        } else if (c == 'a' || c == 'A') {
            return startsWithNoCase(pattern, p, "am/pm") || startsWithNoCase(pattern, p, "a/p") ||
                   startsWithNoCase(pattern, p, "ampm");
        }
    }
    return false;
}

// Writes one value by a pattern of letter tokens. The value is decoded once, so every token of a
// pattern, including those of nested shortcuts, describes the same rounded instant.
class Formatter {
public:
    Formatter(TDateTime value) : value_(value), parts_(decodeDateTime(value)) {}

    // Reads the pattern from left to right, a run of one letter at a time. Shortcut tokens call
    // run again with a longer pattern and depth 1, where shortcuts add nothing, so the recursion
    // ends after one level. A nested call sees only its own pattern, so an am/pm marker outside it
    // does not put its hours on the 12-hour clock.
    std::string run(const std::string& pattern, int depth = 0)
    {
        std::string out;
        char lastToken = '\0';
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char starter = pattern[i];
            char token = static_cast<char>(std::toupper(static_cast<unsigned char>(starter)));
            const bool letter = token >= 'A' && token <= 'Z';
            if (letter) {
                // An "m" right after an hour token means minutes, so "hh:mm" works like "hh:nn".
                // Separators and quoted text do not reset lastToken. The token is stored as N, so
                // in "hh:mm mm" the second "mm" is the month again.
                if (token == 'M' && lastToken == 'H')
                    token = 'N';
                lastToken = token;
            }
            const std::size_t count = repeatCount(pattern, i);
            switch (token) {
            case 'Y':
                out += count <= 2 ? twoDigits(parts_.year % 100) : number(parts_.year, 4);
                i += count;
                break;
            case 'M':
                if (count <= 2)
                    out += number(parts_.month, static_cast<int>(count));
                else
                    out += count == 3 ? kShortMonths[parts_.month - 1] : kLongMonths[parts_.month - 1];
                i += count;
                break;
            case 'D':
                appendDay(out, count, depth);
                i += count;
                break;
            case 'H': {
                int h = parts_.hour;
                // Hour 0 becomes 12 and 15 becomes 3, while 12 stays; without a marker the hour is
                // printed from 0 to 23.
                if (twelveHourClockAfter(pattern, i + count)) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                out += number(h, count >= 2 ? 2 : 1);
                i += count;
                break;
            }
            case 'N':
                out += number(parts_.minute, count >= 2 ? 2 : 1);
                i += count;
                break;
            case 'S':
                out += number(parts_.second, count >= 2 ? 2 : 1);
                i += count;
                break;
            case 'Z':
                out += number(parts_.millisecond, count >= 3 ? 3 : static_cast<int>(count));
                i += count;
                break;
            case 'T':
                if (depth == 0)
                    out += run(count == 1 ? "hh:nn" : "hh:nn:ss", depth + 1);
                i += count;
                break;
            case 'C':
                if (depth == 0) {
                    out += run("yyyy-mm-dd", depth + 1);
                    // The time is left out at exact midnight. A value of only some milliseconds
                    // past it still gets " 00:00:00".
                    if (parts_.hour != 0 || parts_.minute != 0 || parts_.second != 0 || parts_.millisecond != 0)
                        out += run(" hh:nn:ss", depth + 1);
                }
                i += count;
                break;
            case 'A':
                i = appendAmPm(out, pattern, i);
                break;
            case '\'':
            case '"': {
                const std::size_t close = pattern.find(starter, i + 1);
                // Only the same kind of quote closes the text, so an apostrophe can stand inside
                // double quotes. Without a closing quote the rest of the pattern is printed as it
                // is.
                if (close == std::string::npos) {
                    out += pattern.substr(i + 1);
                    i = pattern.size();
                } else {
                    out += pattern.substr(i + 1, close - i - 1);
                    i = close + 1;
                }
                break;
            }
            default:
                out += starter;
                ++i;
                break;
            }
        }
        return out;
    }

private:
    // Counts the run without regard to letter case, so "Yyyy" is one token of four. The result is
    // at least 1, so the main loop always moves on.
    static std::size_t repeatCount(const std::string& pattern, std::size_t i)
    {
        const int c = std::toupper(static_cast<unsigned char>(pattern[i]));
        std::size_t n = 1;
        while (i + n < pattern.size() && std::toupper(static_cast<unsigned char>(pattern[i + n])) == c)
            ++n;
        return n;
    }

    void appendDay(std::string& out, std::size_t count, int depth)
    {
        const int dow = dayOfWeek(value_) - 1;
        switch (count) {
        case 1:
        case 2:
            out += number(parts_.day, static_cast<int>(count));
            break;
        case 3:
            out += kShortDays[dow];
            break;
        case 4:
            out += kLongDays[dow];
            break;
        case 5:
            if (depth == 0)
                out += run("yyyy-mm-dd", depth + 1);
            break;
        default:
            if (depth == 0)
                out += run("dddd dd mmmm yyyy", depth + 1);
            break;
        }
    }

    // Appends the half of the marker that fits the hour, noon counting as pm, and returns the
    // index after the marker. Skipping it whole keeps its "m" from being read as a month.
    std::size_t appendAmPm(std::string& out, const std::string& pattern, std::size_t i) const
    {
        const bool pm = parts_.hour >= 12;
        if (startsWithNoCase(pattern, i, "am/pm")) {
            out += pattern.substr(pm ? i + 3 : i, 2);  // keeps the pattern's letter case
            return i + 5;
        }
        if (startsWithNoCase(pattern, i, "a/p")) {
            out += pattern[pm ? i + 2 : i];
            return i + 3;
        }
        if (startsWithNoCase(pattern, i, "ampm")) {
            out += pm ? "PM" : "AM";
            return i + 4;
        }
        // An "a" that starts no known marker is printed as plain text.
        out += pattern[i];
        return i + 1;
    }

    TDateTime value_;
    DateTimeParts parts_;
};

// A small cursor over ISO 8601 text.
class IsoReader {
public:
    // Keeps a reference, so the text must outlive the reader.
    explicit IsoReader(const std::string& text) : s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    // Reads exactly n digits. On failure neither the position nor value changes.
    bool digits(std::size_t n, int& value)
    {
        if (pos_ + n > s_.size())
            return false;
        int v = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const char c = s_[pos_ + k];
            if (c < '0' || c > '9')
                return false;
            v = v * 10 + (c - '0');
        }
        pos_ += n;
        value = v;
        return true;
    }
    // Fraction digits after the separator, in milliseconds (rounded).
    bool fraction(std::int64_t& ms)
    {
        const std::size_t start = pos_;
        double f = 0.0;
        double scale = 0.1;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            f += (peek() - '0') * scale;
            scale /= 10.0;
            ++pos_;
        }
        // The result may be 1000, as for ".9996"; parseIso adds it to the total as a plain sum, so
        // it carries into the next second.
        ms = std::llround(f * 1000.0);
        return pos_ > start;
    }

private:
    const std::string& s_;
    std::size_t pos_ = 0;
};

// Reads a date with an optional time and an optional offset, in the extended form
// (2024-03-01T12:30) or the basic one (20240301T1230). A text without an offset, or with a date
// only, is taken as UTC. The whole text must be used up; unixMs is written only on success.
bool parseIso(const std::string& text, std::int64_t& unixMs)
{
    IsoReader r(text);
    int year = 0, month = 0, day = 0;
    if (!r.digits(4, year))
        return false;
    // The first dash decides the form: with it the second dash is required, and without it a dash
    // after the month fails as a day digit.
    const bool extended = r.take('-');
    if (!r.digits(2, month))
        return false;
    if (extended && !r.take('-'))
        return false;
    if (!r.digits(2, day))
        return false;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInAMonth(year, month))
        return false;

    int hour = 0, minute = 0, second = 0;
    std::int64_t ms = 0;
    std::int64_t offsetMinutes = 0;
    if (r.take('T') || r.take('t')) {
        if (!r.digits(2, hour))
            return false;
        const bool colon = r.take(':');
        if (!r.digits(2, minute))
            return false;
        // Seconds are optional. They follow a colon, or directly as digits when hour and minute
        // had no colon between them either.
        if (r.take(':') || (!colon && r.peek() >= '0' && r.peek() <= '9')) {
            if (!r.digits(2, second))
                return false;
        }
        if ((r.take('.') || r.take(',')) && !r.fraction(ms))
            return false;
        if (hour > 24 || minute > 59 || second > 59)
            return false;
        // Hour 24 is allowed only as the midnight that ends the day; the sum below turns it into
        // 00:00 of the next day.
        if (hour == 24 && (minute != 0 || second != 0 || ms != 0))
            return false;

        if (r.take('Z') || r.take('z')) {
            // UTC
        } else if (r.peek() == '+' || r.peek() == '-') {
            const int sign = r.peek() == '-' ? -1 : 1;
            r.take(r.peek());
            int oh = 0, om = 0;
            if (!r.digits(2, oh))
                return false;
            if (r.take(':')) {
                if (!r.digits(2, om))
                    return false;
            } else if (!r.atEnd() && !r.digits(2, om)) {
                return false;
            }
            if (oh > 23 || om > 59)
                return false;
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (!r.atEnd())
        return false;

    const std::int64_t secondsOfDay = (static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second;
    // The offset is what local time is ahead of UTC, so it is subtracted: 12:00+05:30 has 330
    // minutes and becomes 06:30 UTC.
    unixMs = daysFromCivil(year, month, day) * kMsPerDay + secondsOfDay * 1000 + ms - offsetMinutes * 60'000;
    return true;
}

// Carries a single unit and resets the part to 0, so a minute of 75 becomes 0 with one hour added,
// not 15. The test for negative values is compiled only for signed types, since an unsigned part
// cannot be below zero. Both parts share one type T.
template <class T>
void carryInto(T& part, T& next, long limit, bool clampNegative)
{
    if (part >= limit) {
        part = 0;
        ++next;
    } else if constexpr (std::is_signed_v<T>) {
        if (clampNegative && part < 0)
            part = 0;
    }
}

template <class Minute>
void carrySeconds(double& seconds, Minute& minute, bool clampNegative)
{
    if (seconds > kWholeSecondLimit) {
        seconds = 0.0;
        ++minute;
    } else if (clampNegative && seconds < 0.0) {
        seconds = 0.0;
    }
}

// A year outside 1 to 9999 becomes 1, at either end; it is not held at 9999.
template <class Year>
void limitYear(Year& year)
{
    if (year > 9999 || year < 1)
        year = 1;
}

// The length is that of the year before the carry: day 367 of 2024 becomes day 1 of 2025, while
// day 366 stays. limitYear must come afterwards, since the carry can turn 9999 into 10000.
template <class Year>
void carryDayOfYear(int& dayOfYear, Year& year)
{
    if (dayOfYear > daysInAYear(year)) {
        dayOfYear = 1;
        ++year;
    } else if (dayOfYear < 1) {
        dayOfYear = 1;
    }
}

// A month outside 1 .. 12 becomes January in the month step; its day is
// checked against January already.
int monthLength(int year, int month)
{
    const int n = daysInAMonth(year, month);
    return n == 0 ? 31 : n;
}

}  // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInAYear(int year)
{
    return isLeapYear(year) ? 366 : 365;
}

int daysInAMonth(int year, int month)
{
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

namespace {

// The day number of the first of January of the years 1 to 10000, and the
// days before each month in a common and a leap year: a date's day number
// in two look-ups, for the texts of every record that holds one.
constexpr int FIRST_YEAR_DAY = -693593;  // 0001-01-01
// Built at compile time. The leap rule is written out because isLeapYear is not constexpr and
// cannot be called here. Entry 0 is unused, and entry 10000 exists so that the length of year 9999
// can be taken as a difference.
constexpr auto YEAR_STARTS = [] {
    std::array<std::int32_t, 10001> starts{};
    std::int32_t day = FIRST_YEAR_DAY;
    for (int year = 1; year <= 10000; ++year) {
        starts[static_cast<std::size_t>(year)] = day;
        day += (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 366 : 365;
    }
    return starts;
}();
// The first index is 1 for a leap year. Column 0 is padding, so that months index from 1.
constexpr std::int32_t DAYS_BEFORE_MONTH[2][13] = {
    {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

}  // namespace

bool tryEncodeDate(int year, int month, int day, TDateTime& result)
{
    // tryEncodeDateTime at midnight, without the time parts: the day number,
    // a whole number as a double.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    const auto y = static_cast<std::size_t>(year);
    const auto m = static_cast<std::size_t>(month);
    // Two neighbouring year starts are 366 days apart just for a leap year, which saves the
    // divisions of the leap rule.
    const std::size_t leap = YEAR_STARTS[y + 1] - YEAR_STARTS[y] == 366 ? 1 : 0;
    const std::int32_t monthStart = DAYS_BEFORE_MONTH[leap][m];
    // December has no next column, so the year's length is its end. For February 2024 the end is
    // 60 and the start 31, which allows 29 days.
    const std::int32_t monthEnd = m == 12 ? 365 + static_cast<std::int32_t>(leap) : DAYS_BEFORE_MONTH[leap][m + 1];
    if (day > monthEnd - monthStart)
        return false;
    // For 2024-03-01 this is 45292 + 60 + 1 - 1 = 45352.
    result = static_cast<double>(YEAR_STARTS[y] + monthStart + day - 1);
    return true;
}

TDateTime encodeDate(int year, int month, int day)
{
    return encodeDateTime({year, month, day, 0, 0, 0, 0});
}

bool tryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result)
{
    // 1899-12-30 is day 0, so the result is the fraction alone: 06:00 gives 0.25.
    const DateTimeParts p{1899, 12, 30, hour, minute, second, millisecond};
    if (!validParts(p))
        return false;
    result = encodeValid(p);
    return true;
}

TDateTime encodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime t = 0.0;
    if (!tryEncodeTime(hour, minute, second, millisecond, t))
        throw std::invalid_argument("Invalid argument to time encode");
    return t;
}

bool tryEncodeDateTime(const DateTimeParts& parts, TDateTime& result)
{
    if (!validParts(parts))
        return false;
    result = encodeValid(parts);
    return true;
}

TDateTime encodeDateTime(const DateTimeParts& parts)
{
    TDateTime t = 0.0;
    if (!tryEncodeDateTime(parts, t))
        throw std::invalid_argument("Invalid argument to date encode");
    return t;
}

// Rounds to the nearest millisecond before taking the parts, so 23:59:59.9996 decodes as midnight
// of the next day and no part ever shows 60 seconds or hour 24.
DateTimeParts decodeDateTime(TDateTime value)
{
    std::int64_t day = 0;
    std::int64_t ms = 0;
    split(value, kMsPerDay, day, ms);
    DateTimeParts p;
    std::int64_t y = 0;
    civilFromDays(day - kUnixEpochDay, y, p.month, p.day);
    p.year = static_cast<int>(y);
    p.millisecond = static_cast<int>(ms % 1000);
    const std::int64_t s = ms / 1000;
    p.second = static_cast<int>(s % 60);
    p.minute = static_cast<int>((s / 60) % 60);
    p.hour = static_cast<int>(s / 3600);
    return p;
}

void decodeDate(TDateTime value, int& year, int& month, int& day)
{
    const DateTimeParts p = decodeDateTime(value);
    year = p.year;
    month = p.month;
    day = p.day;
}

void decodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    const DateTimeParts p = decodeDateTime(value);
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    millisecond = p.millisecond;
}

// Gives 1 for Sunday to 7 for Saturday: day 2, 1900-01-01, gives (2 + 6) % 7 + 1 = 2, a Monday.
// The second remainder keeps days before 1899-12-30 from going negative. The day comes from split
// with milliseconds, so it agrees with the date decodeDateTime gives.
int dayOfWeek(TDateTime value)
{
    std::int64_t day = 0;
    std::int64_t ms = 0;
    split(value, kMsPerDay, day, ms);
    // Day 0, 1899-12-30, was a Saturday.
    return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

std::chrono::system_clock::time_point toTimePoint(TDateTime utc)
{
    std::int64_t day = 0;
    std::int64_t us = 0;
    // Microseconds are about as fine as the double can hold: near day 45000 its steps are some 0.6
    // microseconds.
    split(utc, kUsPerDay, day, us);
    const std::chrono::microseconds since((day - kUnixEpochDay) * kUsPerDay + us);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

TDateTime fromTimePoint(std::chrono::system_clock::time_point tp)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    // Floored, so that a time point before 1970 keeps a time of day counted forward from its
    // midnight.
    const std::int64_t unixDay = floorDiv(us, kUsPerDay);
    return compose(unixDay + kUnixEpochDay, us - unixDay * kUsPerDay, kUsPerDay);
}

TDateTime localToUtc(TDateTime local)
{
    const DateTimeParts p = decodeDateTime(local);
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    // A negative value leaves it to mktime to find out whether summer time holds at that date; 0
    // would read summer times as standard time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // -1 is also the true result for one second before 1970 in UTC; that instant simply takes the
    // same way round.
    if (t == static_cast<std::time_t>(-1)) {
        // Outside what the system can convert: use the current offset.
        const std::int64_t ms = toUnixMs(local);
        // The offset is looked up with the local reading taken as if it were UTC.
        return fromUnixMs(ms - localOffsetAt(floorDiv(ms, 1000)) * 1000LL);
    }
    // mktime works in whole seconds, so the milliseconds are added back here.
    return fromUnixMs(static_cast<std::int64_t>(t) * 1000 + p.millisecond);
}

TDateTime utcToLocal(TDateTime utc)
{
    const std::int64_t ms = toUnixMs(utc);
    return fromUnixMs(ms + localOffsetAt(floorDiv(ms, 1000)) * 1000LL);
}

TDateTime now()
{
    return utcToLocal(nowUtc());
}

TDateTime nowUtc()
{
    return fromTimePoint(std::chrono::system_clock::now());
}

TDateTime today()
{
    return std::floor(now());
}

std::string formatDateTime(const std::string& pattern, TDateTime value)
{
    return Formatter(value).run(pattern);
}

// Writes milliseconds always. With inputIsUtc the value is only marked "Z"; otherwise it is taken
// as local time and written unchanged, followed by its offset.
std::string dateToISO8601(TDateTime value, bool inputIsUtc)
{
    const DateTimeParts p = decodeDateTime(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second, p.millisecond);
    std::string out = buf;
    if (inputIsUtc)
        return out + "Z";

    // The offset is the local reading less its UTC instant, so it is the one in force at that
    // date, not today's.
    const std::int64_t offsetMinutes =
        (toUnixMs(value) - toUnixMs(localToUtc(value))) / 60'000;
    // The sign is written apart from the digits, because -30 minutes has 0 hours and would
    // otherwise lose it; -210 becomes "-03:30".
    const std::int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf, sizeof buf, "%c%.2d:%.2d", offsetMinutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                  static_cast<int>(a % 60));
    return out + buf;
}

bool tryISO8601ToDate(const std::string& text, TDateTime& result, bool returnUtc)
{
    std::int64_t unixMs = 0;
    if (!parseIso(text, unixMs))
        return false;
    const TDateTime utc = fromUnixMs(unixMs);
    result = returnUtc ? utc : utcToLocal(utc);
    return true;
}

TDateTime iso8601ToDate(const std::string& text, bool returnUtc)
{
    TDateTime t = 0.0;
    if (!tryISO8601ToDate(text, t, returnUtc))
        throw std::invalid_argument("'" + text + "' is not a valid ISO 8601 date-time");
    return t;
}

// Counts from 1 January: day 60 is 29 February in 2024 and 1 March in 2023. The year found is
// dropped, so dayOfYear must lie within the given year.
void dayOfYearToDate(int year, int dayOfYear, int& month, int& day)
{
    std::int64_t y = 0;
    civilFromDays(daysFromCivil(year, 1, 1) + dayOfYear - 1, y, month, day);
}

// Goes from the smallest part to the largest, because each carry can overflow the next part. Day
// 366 of 2024 at 23:59:59.9999995 passes through every step and becomes day 1 of 2025 at 00:00:00.
// Negative seconds, minutes and hours become 0 and borrow nothing.
void normalizeDateTimeParts(int& year, int& dayOfYear, int& hour, int& minute, double& seconds)
{
    carrySeconds(seconds, minute, true);
    carryInto(minute, hour, 60, true);
    carryInto(hour, dayOfYear, 24, true);
    carryDayOfYear(dayOfYear, year);
    limitYear(year);
}

void normalizeDateTimeParts(int& year, int& month, int& day, int& hour, int& minute, double& seconds)
{
    carrySeconds(seconds, minute, true);
    carryInto(minute, hour, 60, true);
    carryInto(hour, day, 24, true);
    // Checked after the hour's carry and before the month's, so the day is measured against the
    // month it was given with: 32 December becomes day 1 of month 13, which the next step turns
    // into January of the next year.
    if (day > monthLength(year, month)) {
        day = 1;
        ++month;
    } else if (day < 1) {
        day = 1;
    }
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month < 1) {
        month = 1;
    }
    limitYear(year);
}

void normalizeDateTimeParts(std::uint16_t& year, int& dayOfYear, std::uint16_t& hour, std::uint16_t& minute,
                            double& seconds)
{
    // Negative seconds pass through unchanged in this form.
    carrySeconds(seconds, minute, false);
    carryInto(minute, hour, 60, false);
    // Written out because the hour and the day differ in type, and carryInto takes both as one.
    if (hour >= 24) {
        hour = 0;
        ++dayOfYear;
    }
    carryDayOfYear(dayOfYear, year);
    limitYear(year);
}

// The day has no upper limit here, as no month or year is known; it only takes the carry from the
// hours.
void normalizeDateTimeParts(int& day, std::uint16_t& hour, std::uint16_t& minute, double& seconds)
{
    carrySeconds(seconds, minute, true);
    carryInto(minute, hour, 60, false);
    if (hour >= 24) {
        hour = 0;
        ++day;
    }
}

void normalizeDateTimeParts(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day, std::uint16_t& hour,
                            std::uint16_t& minute, double& seconds)
{
    carrySeconds(seconds, minute, false);
    carryInto(minute, hour, 60, false);
    carryInto(hour, day, 24, false);
    if (day > monthLength(year, month)) {
        day = 1;
        // The month may be 13 for a moment; the step below must follow to bring it back to
        // January.
        ++month;
    } else if (day == 0) {
        day = 1;
    }
    if (month > 12) {
        month = 1;
        ++year;
    } else if (month == 0) {
        month = 1;
    }
    limitYear(year);
}

void Stopwatch::start()
{
    // UTC, so that a change of the clocks to or from summer time is not
    // counted as elapsed time.
    start_ = nowUtc();
}

// Needs start to have been called. The difference is in days, and 86400 turns it into seconds.
void Stopwatch::update()
{
    now_ = nowUtc();
    elapsed_ = std::fabs(now_ - start_) * 86400.0;
}

// Gives the seconds as of the last update; it does not read the clock itself.
double Stopwatch::elapsed() const
{
    return elapsed_;
}

}  // namespace Utils
