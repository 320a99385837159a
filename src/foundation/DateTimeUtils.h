#pragma once

// Date-time values, their civil parts, text forms and the carry of over-full
// date and time parts.
//
// A TDateTime counts days from 1899-12-30 00:00, the fraction being the time
// of day. Before that day the whole part is negative while the time of day
// still counts forwards (-1.25 is 1899-12-29 06:00). Whether a value is local
// time or UTC is the caller's knowledge; now() is local, nowUtc() is UTC.
// Civil dates are proleptic Gregorian. Decoding rounds to the nearest
// millisecond.

#include <chrono>
#include <cstdint>
#include <string>

using TDateTime = double;

namespace Utils {

// The civil parts of a date-time.
struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

bool isLeapYear(int year);
int daysInAYear(int year);
// 0 for a month outside 1 .. 12.
int daysInAMonth(int year, int month);

// Encoding checks its parts: year 1 .. 9999, month 1 .. 12, day inside the
// month, hour 0 .. 23, minute and second 0 .. 59, millisecond 0 .. 999. The
// try forms return false and leave the result alone for invalid parts; the
// others throw std::invalid_argument.
bool tryEncodeDate(int year, int month, int day, TDateTime& result);
TDateTime encodeDate(int year, int month, int day);
bool tryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);
TDateTime encodeTime(int hour, int minute, int second, int millisecond = 0);
bool tryEncodeDateTime(const DateTimeParts& parts, TDateTime& result);
TDateTime encodeDateTime(const DateTimeParts& parts);

DateTimeParts decodeDateTime(TDateTime value);
void decodeDate(TDateTime value, int& year, int& month, int& day);
void decodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// 1 for Sunday to 7 for Saturday.
int dayOfWeek(TDateTime value);

// The same instant as a point of the system clock, the TDateTime taken as
// UTC; rounded to the microsecond.
std::chrono::system_clock::time_point toTimePoint(TDateTime utc);
TDateTime fromTimePoint(std::chrono::system_clock::time_point tp);

// Between local time and UTC by the system's time-zone rules at that date.
// A local time that a clock change skips or repeats takes the system's
// choice.
TDateTime localToUtc(TDateTime local);
TDateTime utcToLocal(TDateTime utc);

// The current date and time, local; the same in UTC; today's local date at
// midnight.
TDateTime now();
TDateTime nowUtc();
TDateTime today();

// The value written with a date-time pattern of the kind "yyyy-mm-dd
// hh:nn:ss": y/yy two-digit year, yyy/yyyy four digits; m/mm month (minutes
// when it follows an hour), mmm/mmmm month name; d/dd day, ddd/dddd day
// name, ddddd "yyyy-mm-dd", dddddd "dddd dd mmmm yyyy"; h/hh hour; n/nn
// minute; s/ss second; z/zzz millisecond; t "hh:nn", tt "hh:nn:ss"; c
// "yyyy-mm-dd" plus " hh:nn:ss" when the time is not midnight; am/pm, a/p
// and ampm put the hours on the 12-hour clock; text in quotes is copied;
// "/" and ":" are written as they are. Names are English, whatever the
// locale.
std::string formatDateTime(const std::string& pattern, TDateTime value);

// "yyyy-mm-ddThh:nn:ss.zzzZ" of a UTC value; of a local value when inputIsUtc
// is false, with the local offset ("+01:00") in place of the "Z".
std::string dateToISO8601(TDateTime value, bool inputIsUtc = true);

// Reads an ISO 8601 date or date-time, extended ("2024-03-01T12:30:00.5Z")
// or basic ("20240301T123000Z"), with an optional zone "Z", "+hh", "+hh:mm"
// or "+hhmm"; a text without a zone is taken as UTC. The result is UTC, or
// local time when returnUtc is false. The try form returns false and leaves
// the result alone for a text it cannot read; the other throws
// std::invalid_argument.
bool tryISO8601ToDate(const std::string& text, TDateTime& result, bool returnUtc = true);
TDateTime iso8601ToDate(const std::string& text, bool returnUtc = true);

// Month and day of day dayOfYear counted from 1 January of year (day 366 of
// a common year is 1 January of the next year; its year is not returned).
void dayOfYearToDate(int year, int dayOfYear, int& month, int& day);

// Carry over-full parts into the next larger one, each at most once and in
// the order seconds, minute, hour, day, month, year. Seconds above 59.999999
// count as a full minute. The overloads differ in which parts they carry
// and how they treat parts below range:
// year, day of year, hour, minute, seconds (negative parts become 0).
void normalizeDateTimeParts(int& year, int& dayOfYear, int& hour, int& minute, double& seconds);
// year, month, day, hour, minute, seconds (negative parts become 0).
void normalizeDateTimeParts(int& year, int& month, int& day, int& hour, int& minute, double& seconds);
// year, day of year, hour, minute, seconds (negative seconds stay).
void normalizeDateTimeParts(std::uint16_t& year, int& dayOfYear, std::uint16_t& hour, std::uint16_t& minute,
                            double& seconds);
// day, hour, minute, seconds (negative seconds become 0; the day is not
// limited).
void normalizeDateTimeParts(int& day, std::uint16_t& hour, std::uint16_t& minute, double& seconds);
// year, month, day, hour, minute, seconds (negative seconds stay).
void normalizeDateTimeParts(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day, std::uint16_t& hour,
                            std::uint16_t& minute, double& seconds);

// Elapsed wall-clock time between start() and the last update().
class Stopwatch {
public:
    Stopwatch() = default;

    void start();
    void update();
    // Seconds between start and the last update; 0 before the first update.
    double elapsed() const;

private:
    TDateTime start_ = 0.0;
    TDateTime now_ = 0.0;
    double elapsed_ = 0.0;
};

}  // namespace Utils
