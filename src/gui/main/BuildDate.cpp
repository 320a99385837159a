#include "gui/main/BuildDate.h"

#include <cstdio>
#include <cstring>

int programBuildDate()
{
    // __DATE__ is "Mmm dd yyyy".
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char name[4] = {};
    int day = 0;
    int year = 0;
    if (std::sscanf(__DATE__, "%3s %d %d", name, &day, &year) != 3)
        return 0;
    const char* found = std::strstr(months, name);
    if (found == nullptr)
        return 0;
    const int month = static_cast<int>(found - months) / 3 + 1;
    // Days from the civil date (proleptic Gregorian), then to the epoch of
    // 30 December 1899.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int daysSince1970 = era * 146097 + doe - 719468;
    return daysSince1970 + 25569;
}
