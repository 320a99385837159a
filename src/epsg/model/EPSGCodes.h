#pragma once

// Tests on EPSG codes: the EPSG code range, WGS 84, latitude and longitude
// parameters, and the default unit of an operation parameter.

#include <string>

namespace Domain::EPSG {

// Code 0 is "no code yet"; codes up to 32999 (negative ones included) and
// those between 60000000 and 70000000 (exclusive) belong to EPSG; every
// other code is a user code.
bool isEPSGCode(int code);

// True for the WGS 84 geographic 2D and 3D CRS codes, or when the name,
// upper-cased but not trimmed, is "WGS84", "WGS 84", "WGS-84", "WGS_84",
// "WGS/84" or "WGS\84", alone or followed by " (d)" with a single digit d.
bool isWGS84(int code, const std::string& name);

// 8601, 8801, 8811, 8818, 8821, 8823, 8824, 8828.
bool isLatitudeParameterCode(int parameterCode);

// 8602, 8802, 8812, 8822, 8829, 8830.
bool isLongitudeParameterCode(int parameterCode);

// The unit in which a value of the parameter is given by default (9203
// for polynomial coefficients, 9001 for lengths, 9108 for latitudes and
// longitudes, ...); 0 for a parameter without one.
int parameterUnitCode(int parameterCode);

}  // namespace Domain::EPSG
