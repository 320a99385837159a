#pragma once

// An EPSG dataset version ("9.8.15", "10.076", "12.047") as three numbers,
// ordered by them.

#include <string>

namespace Domain::EPSG {

struct FullVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
    std::string text;  // the text it was built from; not compared

    // The first three runs of decimal digits of the text; anything else
    // separates them. Missing numbers, and runs too large for 32 bits, are
    // 0. Leading zeros are allowed, so "12.047" equals "12.47".
    explicit FullVersion(std::string versionText);

    bool operator==(const FullVersion& other) const;
    bool operator<(const FullVersion& other) const;
    bool operator>(const FullVersion& other) const;
    bool operator>=(const FullVersion& other) const;
    bool operator<=(const FullVersion& other) const;
};

}  // namespace Domain::EPSG
