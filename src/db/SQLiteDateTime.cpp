/*
 * Converts between date-time values and their fixed texts through the encode and decode functions
 * of Utils. Reading comes in two strengths: the parse functions use sscanf and tolerate short
 * numbers, while tryParseDateText() checks each position by hand and reports failure through its
 * result.
 */
#include "db/SQLiteDateTime.h"

#include <cstddef>
#include <cstdio>

namespace DB {

namespace {

// The number of the count digits at pos of text; false when one is missing.
bool digitsAt(const std::string& text, std::size_t pos, std::size_t count, int& value)
{
    if (pos + count > text.size())
        return false;
    value = 0;
    for (std::size_t k = pos; k < pos + count; ++k) {
        // Compared by hand so that signs and blanks are refused, which sscanf would let through in
        // a number field.
        if (text[k] < '0' || text[k] > '9')
            return false;
        value = value * 10 + (text[k] - '0');
    }
    return true;
}

// " hh:mm:ss" or " hh:mm:ss.zzz" of a valid time of day from pos to the end.
bool timeOfDayFrom(const std::string& text, std::size_t pos)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    TDateTime time = 0.0;
    // A blank and "hh:mm:ss" take 9 characters: with pos 10, end is 19, and the text must be 19
    // long, or 23 with ".zzz".
    const std::size_t end = pos + 9;
    // The length test has to come first, since the fixed positions are indexed without further
    // checks.
    const bool fixed = text.size() >= end && text[pos] == ' ' && digitsAt(text, pos + 1, 2, hour) &&
                       text[pos + 3] == ':' && digitsAt(text, pos + 4, 2, minute) && text[pos + 6] == ':' &&
                       digitsAt(text, pos + 7, 2, second);
    if (!fixed)
        return false;
    if (text.size() != end && !(text.size() == end + 4 && text[end] == '.' && digitsAt(text, end + 1, 3, millisecond)))
        return false;
    // Only the validity counts; the encoded time is dropped. Without a fraction, millisecond is
    // still 0.
    return Utils::tryEncodeTime(hour, minute, second, millisecond, time);
}

}  // namespace

std::string dateTimeText(TDateTime value)
{
    const Utils::DateTimeParts p = Utils::decodeDateTime(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second, p.millisecond);
    return buffer;
}

TDateTime parseDateTimeText(const std::string& text)
{
    Utils::DateTimeParts p;
    // Integer conversions only: sscanf's locale affects the decimal point of
    // floating-point fields, of which there are none here.
    const int n = std::sscanf(text.c_str(), "%d-%2d-%2d %2d:%2d:%2d.%3d", &p.year, &p.month, &p.day, &p.hour,
                              &p.minute, &p.second, &p.millisecond);
    // A date alone, such as "2024-03-05", fills three fields and so reads as 0; an empty text
    // gives EOF and ends here too.
    if (n != 7)
        return 0.0;
    return Utils::encodeDateTime(p);
}

TDateTime parseDateText(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // "2024-3-5" is accepted here, but tryParseDateText() refuses it because it wants two digits
    // for month and day.
    if (std::sscanf(text.c_str(), "%d-%2d-%2d", &year, &month, &day) != 3)
        return 0.0;
    return Utils::encodeDate(year, month, day);
}

bool tryParseDateText(const std::string& text, TDateTime& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!digitsAt(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day))
        return false;
    if (text.size() > 10 && !timeOfDayFrom(text, 10))
        return false;
    // "2024-02-30" passes the digit checks above and is turned down only here.
    return Utils::tryEncodeDate(year, month, day, date);
}

}  // namespace DB
