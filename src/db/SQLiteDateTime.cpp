#include "db/SQLiteDateTime.h"

#include <cstdio>

namespace DB {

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
    if (n != 7)
        return 0.0;
    return Utils::encodeDateTime(p);
}

TDateTime parseDateText(const std::string& text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (std::sscanf(text.c_str(), "%d-%2d-%2d", &year, &month, &day) != 3)
        return 0.0;
    return Utils::encodeDate(year, month, day);
}

}  // namespace DB
