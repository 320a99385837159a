/*
 * Reads up to three numbers out of a version text and orders versions by them, major first. The
 * comparisons use the numbers alone, so differing texts can compare equal.
 */
#include "epsg/model/FullVersion.h"

#include <tuple>
#include <utility>

namespace Domain::EPSG {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A run of digits too large for 32 bits gives 0.
int runValue(const std::string& text, std::size_t first, std::size_t end)
{
    long long value = 0;
    for (std::size_t i = first; i < end; ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value stays far below the long long limit however long the
        // run is.
        if (value > 2147483647LL) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

FullVersion::FullVersion(std::string versionText) : text(std::move(versionText))
{
    int* const numbers[] = {&major, &minor, &patch};
    std::size_t found = 0;
    std::size_t i = 0;
    while (i < text.size() && found < 3) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        *numbers[found++] = runValue(text, first, i);
    }
}

bool FullVersion::operator==(const FullVersion& other) const
{
    return major == other.major && minor == other.minor && patch == other.patch;
}

bool FullVersion::operator<(const FullVersion& other) const
{
    // Compares left to right: 9.8.15 sorts before 10.076 because 9 < 10 already decides.
    return std::tie(major, minor, patch) < std::tie(other.major, other.minor, other.patch);
}

bool FullVersion::operator>(const FullVersion& other) const
{
    return other < *this;
}

bool FullVersion::operator>=(const FullVersion& other) const
{
    return *this > other || *this == other;
}

bool FullVersion::operator<=(const FullVersion& other) const
{
    return *this < other || *this == other;
}

}  // namespace Domain::EPSG
