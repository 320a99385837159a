#pragma once

// One field of a letter format and what it holds.

#include <cstdint>

namespace Domain {

enum class ExdatFieldCode : std::int32_t {
    Skip = 0,
    Year = 1,
    DayOfYear = 2,
    Month = 3,
    DayOfMonth = 4,
    Hour = 5,
    Minute = 6,
    Second = 7,
    Value = 8,
    LineName = 9,
    SP = 10,
    Easting = 11,
    Northing = 12,
    Depth = 13,
    LatDegrees = 14,
    LatMinutes = 15,
    LatSeconds = 16,
    LatHemisphere = 17,
    LonDegrees = 18,
    LonMinutes = 19,
    LonSeconds = 20,
    LonHemisphere = 21,
    PointNumber = 22,
};

struct ExdatField {
    // 0-based position of the run's first letter in the format (the column,
    // counted in characters, where a fixed-width field begins).
    std::int32_t Start = 0;
    std::int32_t Width = 0;  // letters in the run
    ExdatFieldCode Code = ExdatFieldCode::Skip;

    bool operator==(const ExdatField&) const = default;
};

}  // namespace Domain
