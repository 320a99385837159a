#pragma once

// One point of the coordinate converter and its text form.

#include <string>

namespace Domain {

// Latitude and longitude in radians; easting and northing in the unit of
// the CRS's first and second axis. A value counts only when its flag is set.
struct Coord {
    double latitude = 0.0;
    double longitude = 0.0;
    double easting = 0.0;
    double northing = 0.0;
    bool hasLatitude = false;
    bool hasLongitude = false;
    bool hasEasting = false;
    bool hasNorthing = false;
};

// The texts of one grid row, UTF-8; an empty text is an absent value.
struct CoordStr {
    std::string latitude;
    std::string longitude;
    std::string easting;
    std::string northing;
};

}  // namespace Domain
