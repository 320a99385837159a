/*
 * Checks the conversions between calendar parts, a day count held in a double, ISO 8601 text,
 * pattern text, the system clock and local time. In that double the whole part counts days from
 * 1899-12-30 and the fraction is the time of day. Most tests walk a table of cases and name the
 * failing row in the message. Tests that depend on the zone put a ScopedTimeZone on the stack
 * first, because the zone is process-wide state that the conversions read later. The remaining
 * tests cover the in-place carry of out-of-range parts and a stopwatch that reports the time of
 * its last update.
 */
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Utils::DateTimeParts;

namespace {

// One millisecond as a fraction of a day. Half of it is the tolerance where a value has passed
// through text or parts that hold whole milliseconds.
constexpr double kMs = 1.0 / 86400000.0;

// Runs with a fixed time zone, restoring the old one at the end.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may no longer be valid once the variable changes.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", tz, 1);
        // The C library keeps its own parsed copy of the zone, so it has to be told to read TZ
        // again.
        tzset();
    }
    ~ScopedTimeZone()
    {
        // A variable that was not set is removed again, because an empty TZ does not mean the same
        // as no TZ.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Holds no value if TZ was unset on entry, which keeps that case apart from an empty string.
    std::optional<std::string> old_;
};

// Central European time with its summer time, written out so that the test
// needs no time-zone database.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

// Every row is checked in both directions, so an error in encoding cannot be hidden by the same
// error in decoding.
TEST(DateTimeUtils, EncodesAndDecodesTheDayCount)
{
    struct Case {
        DateTimeParts parts;
        double value;
    };
    // Before day 0 the sign belongs to the day alone and the fraction is still read as a positive
    // time. 1899-12-29 is day -1 and 06:00 is a quarter of a day, which gives -1 - 0.25 = -1.25,
    // not -0.75.
    const std::vector<Case> cases = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2000, 1, 1, 12, 0, 0, 0}, 36526.5},
        {{2024, 2, 29, 6, 0, 0, 0}, 45351.25},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // time of day counts forwards before day 0
        {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
        {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(Utils::encodeDateTime(c.parts), c.value);
        EXPECT_EQ(Utils::decodeDateTime(c.value), c.parts);
    }

    // This time of day has no exact double, so the parts only come back equal because decoding
    // rounds to the millisecond.
    const DateTimeParts p{2023, 11, 7, 23, 59, 58, 999};
    EXPECT_EQ(Utils::decodeDateTime(Utils::encodeDateTime(p)), p);

    int h = 0, n = 0, s = 0, ms = 0, y = 0, m = 0, d = 0;
    Utils::decodeDate(45351.75, y, m, d);
    Utils::decodeTime(45351.75, h, n, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, n, s, ms}), (std::vector<int>{2024, 2, 29, 18, 0, 0, 0}));
    // Plain addition of date and time holds from day 0 onwards. For 1899-12-29 06:00 it would give
    // -1 + 0.25 = -0.75, which is a different moment.
    EXPECT_DOUBLE_EQ(Utils::encodeDate(2024, 2, 29) + Utils::encodeTime(18, 0, 0), 45351.75);
}

TEST(DateTimeUtils, DecodingRoundsToTheMillisecondAndCarriesAFullDay)
{
    // This is 0.3 ms short of midnight, so the time rounds to 86400000 ms, a full day. It must
    // move the date on to 1 March and may not come out as hour 24 or stay on 29 February.
    const double justBeforeMidnight = 45351.0 + (86400000.0 - 0.3) * kMs;
    EXPECT_EQ(Utils::decodeDateTime(justBeforeMidnight), (DateTimeParts{2024, 3, 1, 0, 0, 0, 0}));
    // 1234.6 ms rounds up to 1235 ms, which splits into 1 s and 235 ms.
    EXPECT_EQ(Utils::decodeDateTime(45351.0 + 1234.6 * kMs), (DateTimeParts{2024, 2, 29, 0, 0, 1, 235}));
}

TEST(DateTimeUtils, RejectsInvalidParts)
{
    // Each row breaks one limit and is valid otherwise, so no check can stand in for another. Hour
    // 24 is refused here, although the ISO 8601 reader accepts 24:00:00.
    const std::vector<DateTimeParts> bad = {
        {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {2023, 13, 1, 0, 0, 0, 0},
        {2023, 0, 1, 0, 0, 0, 0},   {2023, 2, 29, 0, 0, 0, 0}, {2023, 4, 31, 0, 0, 0, 0},
        {2023, 1, 1, 24, 0, 0, 0},  {2023, 1, 1, 0, 60, 0, 0}, {2023, 1, 1, 0, 0, 60, 0},
        {2023, 1, 1, 0, 0, 0, 1000}, {2023, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& p : bad) {
        // The odd start value shows that a refused date leaves the output untouched.
        double out = 123.0;
        EXPECT_FALSE(Utils::tryEncodeDateTime(p, out)) << p.year << "-" << p.month << "-" << p.day << " " << p.hour;
        EXPECT_EQ(out, 123.0);
        EXPECT_THROW(Utils::encodeDateTime(p), std::invalid_argument);
    }
    double out = 0.0;
    EXPECT_TRUE(Utils::tryEncodeDate(2024, 2, 29, out));
    // 2100 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    EXPECT_FALSE(Utils::tryEncodeDate(2100, 2, 29, out));
    EXPECT_TRUE(Utils::tryEncodeDate(2000, 2, 29, out));
    EXPECT_THROW(Utils::encodeTime(25, 0, 0), std::invalid_argument);
}

// tryEncodeDate has its own path: the same answer and the same double as
// tryEncodeDateTime at midnight for every day of every year it covers, and
// for the parts around their limits.
TEST(DateTimeUtils, EncodeDateAgreesWithEncodeDateTimeAtMidnight)
{
    const auto agree = [](int year, int month, int day) {
        // Both outputs start from the same number, so a date that both refuse also compares equal
        // as long as neither function writes to its output.
        double date = 123.0, dateTime = 123.0;
        const bool read = Utils::tryEncodeDate(year, month, day, date);
        const bool readDateTime = Utils::tryEncodeDateTime({year, month, day, 0, 0, 0, 0}, dateTime);
        // The bits are compared because == would take -0.0 and 0.0 for the same value.
        return read == readDateTime && std::bit_cast<std::uint64_t>(date) == std::bit_cast<std::uint64_t>(dateTime);
    };
    // The valid days also count up one by one from 0001-01-01.
    int disagreements = 0;
    double nextDay = -693593.0;
    // The loops run past the limits on both sides, so refused parts are compared as well as valid
    // ones.
    for (int year = -1; year <= 10001; ++year) {
        for (int month = -1; month <= 13; ++month) {
            for (int day = -1; day <= 32; ++day) {
                double date = 0.0;
                // The expected day advances only when the date is accepted, because || skips the
                // right side for a refused one. A skipped or repeated day therefore shows up as a
                // mismatch at the next valid date.
                const bool counted = !Utils::tryEncodeDate(year, month, day, date) || date == nextDay++;
                // Every disagreement is counted, but only the first five are printed, so a general
                // error does not flood the output with millions of lines.
                if ((!agree(year, month, day) || !counted) && ++disagreements <= 5)
                    ADD_FAILURE() << year << "-" << month << "-" << day;
            }
        }
    }
    EXPECT_EQ(disagreements, 0);
    // The last accepted day is 2958465, and the increment after it leaves one more. A valid date
    // that both functions refused would leave this number too low.
    EXPECT_EQ(nextDay, 2958466.0);  // 10000-01-01
    // At the ends of int, arithmetic on a part that has not been range-checked would overflow.
    EXPECT_TRUE(agree(INT32_MIN, 1, 1));
    EXPECT_TRUE(agree(2024, INT32_MAX, 1));
    EXPECT_TRUE(agree(2024, 1, INT32_MIN));
}

TEST(DateTimeUtils, CalendarHelpers)
{
    EXPECT_EQ(Utils::daysInAMonth(2024, 2), 29);
    EXPECT_EQ(Utils::daysInAMonth(1900, 2), 28);
    // A month that does not exist has 0 days; it is not reported as an error.
    EXPECT_EQ(Utils::daysInAMonth(2023, 13), 0);
    EXPECT_EQ(Utils::daysInAYear(2000), 366);
    EXPECT_EQ(Utils::daysInAYear(2100), 365);

    // Days are numbered from Sunday = 1 to Saturday = 7.
    EXPECT_EQ(Utils::dayOfWeek(Utils::encodeDate(1899, 12, 30)), 7);  // Saturday
    EXPECT_EQ(Utils::dayOfWeek(Utils::encodeDate(2024, 3, 5)), 3);    // Tuesday
    EXPECT_EQ(Utils::dayOfWeek(Utils::encodeDate(1899, 12, 29) + 0.0), 6);
    // The day is the whole part cut towards zero: -1.5 is day -1, a Friday. Rounding down would
    // give day -2 and the answer 5.
    EXPECT_EQ(Utils::dayOfWeek(-1.5), 6);  // 1899-12-29 12:00, a Friday
}

TEST(DateTimeUtils, ConvertsToAndFromSystemClock)
{
    using namespace std::chrono;
    const sys_days day = year{2024} / March / 1;
    const system_clock::time_point noon = day + 12h;
    EXPECT_DOUBLE_EQ(Utils::fromTimePoint(noon), 45352.5);
    EXPECT_EQ(Utils::toTimePoint(45352.5), noon);
    // 25569 is the day count of 1970-01-01, the epoch of the system clock.
    EXPECT_EQ(Utils::toTimePoint(25569.0), system_clock::time_point{});

    // Times before day 0 need the same sign rule as the parts: the clock runs on evenly, but the
    // double for 06:00 on day -1 is -1.25.
    const system_clock::time_point early = sys_days(year{1899} / December / 29) + 6h;
    EXPECT_DOUBLE_EQ(Utils::fromTimePoint(early), -1.25);
    EXPECT_EQ(Utils::toTimePoint(-1.25), early);

    // Doubles near 45352 lie 2^-37 days apart, about 0.63 microseconds. A time in whole
    // microseconds comes back exactly if the result is rounded to the nearest microsecond.
    const system_clock::time_point fine = day + 5h + 123456us;
    EXPECT_EQ(Utils::toTimePoint(Utils::fromTimePoint(fine)), fine);
}

TEST(DateTimeUtils, FormatsDatePatterns)
{
    const double t = Utils::encodeDateTime({2024, 3, 5, 14, 7, 9, 45});
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // The meaning of mm depends on what precedes it: after hh it gives the minutes (07), elsewhere
    // the month (03). An am/pm marker turns hh into the 12-hour form even though it stands later
    // in the pattern, so the hour cannot be written before the rest is known. Quoted text and
    // characters that are no pattern letters are copied.
    const std::vector<Case> cases = {
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"yyyy-mm-dd hh:mm:ss.zzz", "2024-03-05 14:07:09.045"},
        {"yyyy:mm:dd", "2024:03:05"},
        {"hh:nn:ss", "14:07:09"},
        {"dddd dd mmmm yyyy - hh:nn:ss", "Tuesday 05 March 2024 - 14:07:09"},
        {"dddd dd mmmm yyyy - hh:nnam/pm", "Tuesday 05 March 2024 - 02:07pm"},
        {"dd mmm yyyy", "05 Mar 2024"},
        {"ddd d/m/yy", "Tue 5/3/24"},
        {"h:n:s a/p", "2:7:9 p"},
        {"hh AM/PM", "02 PM"},
        {"hh ampm", "02 PM"},
        {"'yyyy' \"mm\" yyyy", "yyyy mm 2024"},
        {"c", "2024-03-05 14:07:09"},
        {"ddddd", "2024-03-05"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
        {"yyyy°", "2024°"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::formatDateTime(c.pattern, t), c.expected) << c.pattern;

    // Hours 0 and 12 both show as 12 on the 12-hour clock; a plain hour modulo 12 would print 00.
    const double midnight = Utils::encodeDateTime({2024, 3, 5, 0, 30, 0, 0});
    const double noon = Utils::encodeDateTime({2024, 3, 5, 12, 30, 0, 0});
    EXPECT_EQ(Utils::formatDateTime("hh:nnam/pm", midnight), "12:30am");
    EXPECT_EQ(Utils::formatDateTime("hh:nnam/pm", noon), "12:30pm");
    // The pattern c leaves out the time when the value is exactly midnight.
    EXPECT_EQ(Utils::formatDateTime("c", Utils::encodeDate(2024, 3, 5)), "2024-03-05");
}

TEST(DateTimeUtils, WritesAndReadsIso8601)
{
    const double t = Utils::encodeDateTime({2024, 3, 5, 14, 7, 9, 45});
    EXPECT_EQ(Utils::dateToISO8601(t), "2024-03-05T14:07:09.045Z");
    EXPECT_NEAR(Utils::iso8601ToDate("2024-03-05T14:07:09.045Z"), t, 0.5 * kMs);

    struct Case {
        const char* text;
        DateTimeParts utc;
    };
    // The offset is subtracted to reach UTC, and the date moves with it: 01:00 at +02:30 is 22:30
    // on the day before, and 23:00 at -05 is 04:00 on the day after. Text without a zone is taken
    // as UTC here. 24:00:00 is midnight of the next day.
    const std::vector<Case> cases = {
        {"2024-03-05", {2024, 3, 5, 0, 0, 0, 0}},
        {"2024-03-05T14:07", {2024, 3, 5, 14, 7, 0, 0}},
        {"2024-03-05T14:07:09.5Z", {2024, 3, 5, 14, 7, 9, 500}},
        {"2024-03-05T14:07:09,25Z", {2024, 3, 5, 14, 7, 9, 250}},
        {"2024-03-05T14:07:09+02:00", {2024, 3, 5, 12, 7, 9, 0}},
        {"2024-03-05T01:00:00+0230", {2024, 3, 4, 22, 30, 0, 0}},
        {"2024-03-05T23:00:00-05", {2024, 3, 6, 4, 0, 0, 0}},
        {"20240305T140709Z", {2024, 3, 5, 14, 7, 9, 0}},
        {"2024-03-05T24:00:00Z", {2024, 3, 6, 0, 0, 0, 0}},
        {"1899-12-29T06:00:00Z", {1899, 12, 29, 6, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        double v = 0.0;
        ASSERT_TRUE(Utils::tryISO8601ToDate(c.text, v)) << c.text;
        EXPECT_EQ(Utils::decodeDateTime(v), c.utc) << c.text;
    }

    // These fail on the calendar, the clock, the offset or the form. 24:00:01 is refused because
    // hour 24 stands only for midnight itself, and leftover text after a complete date is refused
    // too.
    for (const char* bad : {"", "abc", "2024-13-01", "2024-02-30", "2024-03-05T25:00", "2024-03-05T24:00:01",
                            "2024-03-05T14:07:09Zjunk", "2024-03-05 14:07:09", "2024-03-05T14:07:09+25:00",
                            "2024-03-05T14:07:09.", "0000-01-01"}) {
        double v = 42.0;
        EXPECT_FALSE(Utils::tryISO8601ToDate(bad, v)) << bad;
        EXPECT_EQ(v, 42.0);
        EXPECT_THROW(Utils::iso8601ToDate(bad), std::invalid_argument) << bad;
    }
}

TEST(DateTimeUtils, LocalTimeFollowsTheZoneRulesOfTheDate)
{
    ScopedTimeZone tz(kCentralEurope);
    // July is in summer time, UTC + 2, and January is in winter time, UTC + 1. Whenever the test
    // runs, one of the two would fail if the offset of the current date were used for both.
    const double summerUtc = Utils::encodeDateTime({2024, 7, 1, 10, 0, 0, 250});
    const double winterUtc = Utils::encodeDateTime({2024, 1, 1, 10, 0, 0, 0});

    EXPECT_EQ(Utils::decodeDateTime(Utils::utcToLocal(summerUtc)), (DateTimeParts{2024, 7, 1, 12, 0, 0, 250}));
    EXPECT_EQ(Utils::decodeDateTime(Utils::utcToLocal(winterUtc)), (DateTimeParts{2024, 1, 1, 11, 0, 0, 0}));
    EXPECT_NEAR(Utils::localToUtc(Utils::utcToLocal(summerUtc)), summerUtc, 0.5 * kMs);
    EXPECT_NEAR(Utils::localToUtc(Utils::utcToLocal(winterUtc)), winterUtc, 0.5 * kMs);

    const double summerLocal = Utils::encodeDateTime({2024, 7, 1, 12, 0, 0, 0});
    // With false the value is local time, and the text carries the zone's offset instead of Z.
    EXPECT_EQ(Utils::dateToISO8601(summerLocal, false), "2024-07-01T12:00:00.000+02:00");

    double v = 0.0;
    // With false the reader returns local time, so 10:00 UTC arrives as 12:00.
    ASSERT_TRUE(Utils::tryISO8601ToDate("2024-07-01T10:00:00Z", v, false));
    EXPECT_EQ(Utils::decodeDateTime(v), (DateTimeParts{2024, 7, 1, 12, 0, 0, 0}));

    // now() is local, nowUtc() is UTC: they differ by the zone's offset.
    const double offsetHours = (Utils::now() - Utils::nowUtc()) * 24.0;
    EXPECT_TRUE(std::abs(offsetHours - 1.0) < 0.01 || std::abs(offsetHours - 2.0) < 0.01) << offsetHours;
    EXPECT_EQ(Utils::today(), std::floor(Utils::now()));
}

TEST(DateTimeUtils, DayOfYearToDate)
{
    struct Case {
        int year, dayOfYear, month, day;
    };
    // Day 60 is 31 + 29 in a leap year, so 29 February, and 1 March in other years. Day 366 of a
    // year with 365 days yields 1 January; the year is not an output, so the caller has to move it
    // on.
    const std::vector<Case> cases = {
        {2024, 60, 2, 29}, {2023, 60, 3, 1}, {2023, 366, 1, 1}, {2024, 366, 12, 31},
        {2024, 1, 1, 1},   {2023, 365, 12, 31},
    };
    for (const auto& c : cases) {
        int m = 0, d = 0;
        Utils::dayOfYearToDate(c.year, c.dayOfYear, m, d);
        EXPECT_EQ(m, c.month) << c.year << " " << c.dayOfYear;
        EXPECT_EQ(d, c.day) << c.year << " " << c.dayOfYear;
    }
}

TEST(DateTimeUtils, NormalizeCalendarDateParts)
{
    struct Parts {
        int year, month, day, hour, minute;
        double seconds;
    };
    struct Case {
        Parts in, out;
    };
    // Carries run from the seconds upwards: 59.9999999 s counts as 60, so minute 60, hour 24, day
    // 32 and month 13 each overflow in turn and the year becomes 2024. A carry adds one and resets
    // the part, so 125 minutes become one hour and 0 minutes, not two hours and 5. Parts below
    // their range rise to its minimum, and a year outside 1 to 9999 becomes 1.
    const std::vector<Case> cases = {
        {{2023, 12, 31, 23, 59, 59.9999999}, {2024, 1, 1, 0, 0, 0.0}},
        {{2024, 2, 29, 24, 0, 0.0}, {2024, 3, 1, 0, 0, 0.0}},
        {{2023, 2, 29, 0, 0, 0.0}, {2023, 3, 1, 0, 0, 0.0}},
        {{0, 5, 5, 0, 0, 0.0}, {1, 5, 5, 0, 0, 0.0}},
        {{10000, 5, 5, 0, 0, 0.0}, {1, 5, 5, 0, 0, 0.0}},
        {{2024, 5, 5, 10, 125, 0.0}, {2024, 5, 5, 11, 0, 0.0}},  // carried once only
        {{2024, 5, 5, 10, 20, 59.999999}, {2024, 5, 5, 10, 20, 59.999999}},
        {{2024, 5, 5, 10, 20, 59.9999995}, {2024, 5, 5, 10, 21, 0.0}},
        {{2024, 5, 5, -3, -2, -1.0}, {2024, 5, 5, 0, 0, 0.0}},
        {{2024, 0, 0, 0, 0, 0.0}, {2024, 1, 1, 0, 0, 0.0}},
        {{2024, 13, 31, 0, 0, 0.0}, {2025, 1, 31, 0, 0, 0.0}},  // a month 13 is January of the next year
        {{2024, 13, 32, 0, 0, 0.0}, {2025, 1, 1, 0, 0, 0.0}},   // day, then month, then year
    };
    for (const auto& c : cases) {
        // The parts are changed in place, so a copy is passed and the input stays available for
        // the trace.
        Parts p = c.in;
        Utils::normalizeDateTimeParts(p.year, p.month, p.day, p.hour, p.minute, p.seconds);
        SCOPED_TRACE(std::to_string(c.in.year) + "-" + std::to_string(c.in.month) + "-" + std::to_string(c.in.day));
        EXPECT_EQ(p.year, c.out.year);
        EXPECT_EQ(p.month, c.out.month);
        EXPECT_EQ(p.day, c.out.day);
        EXPECT_EQ(p.hour, c.out.hour);
        EXPECT_EQ(p.minute, c.out.minute);
        EXPECT_DOUBLE_EQ(p.seconds, c.out.seconds);
    }
}

TEST(DateTimeUtils, NormalizeUnsignedCalendarDateParts)
{
    std::uint16_t y = 2023, mo = 12, d = 31, h = 23, mi = 59;
    double s = 60.0;
    Utils::normalizeDateTimeParts(y, mo, d, h, mi, s);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi}), (std::vector<int>{2024, 1, 1, 0, 0}));

    // This overload differs from the one for int parts, which turns -1.0 seconds into 0.0.
    y = 2024, mo = 5, d = 5, h = 1, mi = 1, s = -1.0;
    Utils::normalizeDateTimeParts(y, mo, d, h, mi, s);
    EXPECT_EQ(s, -1.0);  // negative seconds stay

    y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0.0;
    Utils::normalizeDateTimeParts(y, mo, d, h, mi, s);
    EXPECT_EQ((std::vector<int>{y, mo, d}), (std::vector<int>{1, 1, 1}));
}

TEST(DateTimeUtils, NormalizeDayOfYearParts)
{
    struct Case {
        int year, doy, hour;
        int outYear, outDoy, outHour;
    };
    const std::vector<Case> cases = {
        {2023, 366, 0, 2024, 1, 0},
        {2024, 366, 0, 2024, 366, 0},
        {2024, 0, 0, 2024, 1, 0},
        {2023, 365, 24, 2024, 1, 0},
    };
    // The leap year decides the carry: day 366 stays in 2024 but is day 1 of the next year after
    // 2023.
    for (const auto& c : cases) {
        int y = c.year, doy = c.doy, h = c.hour, mi = 0;
        // With int parts, negative seconds are raised to 0 in every row.
        double s = -1.0;
        Utils::normalizeDateTimeParts(y, doy, h, mi, s);
        EXPECT_EQ(y, c.outYear) << c.year << " " << c.doy;
        EXPECT_EQ(doy, c.outDoy) << c.year << " " << c.doy;
        EXPECT_EQ(h, c.outHour);
        EXPECT_EQ(s, 0.0);
    }

    // An int day of the year beside 16-bit parts selects another overload, which carries in the
    // same way but leaves negative seconds alone.
    std::uint16_t y = 2023, h = 23, mi = 59;
    int doy = 365;
    double s = 59.99999999;
    Utils::normalizeDateTimeParts(y, doy, h, mi, s);
    EXPECT_EQ((std::vector<int>{y, doy, h, mi}), (std::vector<int>{2024, 1, 0, 0}));

    y = 2024, doy = 10, h = 1, mi = 1, s = -1.0;
    Utils::normalizeDateTimeParts(y, doy, h, mi, s);
    EXPECT_EQ(s, -1.0);
}

TEST(DateTimeUtils, NormalizeDayAndTimeParts)
{
    int day = 5;
    std::uint16_t h = 23, mi = 59;
    double s = 60.0;
    Utils::normalizeDateTimeParts(day, h, mi, s);
    EXPECT_EQ((std::vector<int>{day, h, mi}), (std::vector<int>{6, 0, 0}));
    EXPECT_EQ(s, 0.0);

    // Without a year or month there is nothing to wrap the day into, so it only grows. Unlike the
    // other overloads with 16-bit parts, this one raises negative seconds to 0.
    day = 400, h = 24, mi = 0, s = -1.0;
    Utils::normalizeDateTimeParts(day, h, mi, s);
    EXPECT_EQ(day, 401);  // no limit on the day
    EXPECT_EQ(s, 0.0);
}

TEST(DateTimeUtils, StopwatchMeasuresSinceStart)
{
    Utils::Stopwatch w;
    EXPECT_EQ(w.elapsed(), 0.0);
    w.start();
    // Starting does not measure anything: elapsed() returns what the last update() stored.
    EXPECT_EQ(w.elapsed(), 0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    w.update();
    const double first = w.elapsed();
    // The lower bound leaves 10 ms for clock granularity. The upper one allows for a busy machine
    // and would still catch a result in milliseconds, which would be about 150.
    EXPECT_GE(first, 0.14);
    EXPECT_LT(first, 5.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    w.update();
    // Each update measures from start(), not from the update before, so the second pause adds to
    // the first.
    EXPECT_GE(w.elapsed(), first + 0.04);
}

TEST(DateTimeUtils, StopwatchIgnoresTheLocalTimeZone)
{
    Utils::Stopwatch w;
    {
        // The inner block ends before the next zone is set, so the two objects restore TZ in the
        // right order.
        ScopedTimeZone a("UTC0");
        w.start();
    }
    // In a POSIX zone string the sign is reversed, so this zone is five hours ahead of UTC. A
    // stopwatch built on local time would read about 18000 seconds.
    ScopedTimeZone b("XST-5");
    w.update();
    EXPECT_LT(w.elapsed(), 5.0);
}
