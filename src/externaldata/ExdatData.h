#pragma once

// One record read from, or written to, an external data file.

#include <cstdint>
#include <string>

namespace Domain {

struct ExdatData {
    std::string Name;  // line name
    double SP = 0.0;   // shot point
    // 1: the position was given as latitude and longitude; X then holds the
    // longitude and Y the latitude, in decimal degrees, east and north
    // positive.
    std::int32_t IsGeographic = 0;
    double X = 0.0;  // easting, or longitude
    double Y = 0.0;  // northing, or latitude
    double Z = 0.0;  // depth
    double PointNumber = 0.0;
    double Value = 0.0;
    // Days since 1899-12-30, the time of day as the fraction.
    double Time = 0.0;
    // Seconds added to Time when written (whole seconds).
    double TimeOffset = 0.0;
    // Decimal degrees written by the D/M/S/H and d/m/s/h fields.
    double Latitude = 0.0;
    double Longitude = 0.0;
};

}  // namespace Domain
