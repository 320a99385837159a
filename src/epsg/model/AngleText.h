#pragma once

// Angles in decimal degrees to and from the text forms of the EPSG angle
// units: degrees, minutes and seconds, signed or with a hemisphere letter
// before or after the numbers.
//
// The axis chooses the hemisphere letters and the width of the degrees:
// latitude (N/S, two digits), longitude (E/W, three digits; a value above
// 180 first has 360 subtracted), None no letter (the sign stands before the
// degrees, three digits).
//
// Parsing never fails: the degree sign, apostrophe and double quote count
// as blanks, parts are separated by runs of blanks, a missing part is left
// out and a text without a number gives 0.

#include "foundation/AngleUtils.h"

#include <string>

namespace Domain::EPSG {

// Unit 9107 (and 9115): signed degrees, then optional minutes and seconds,
// which take the sign of the degrees ("-0 30 00" is -0.5).
double parseDMSText(const std::string& text);
double parseDMText(const std::string& text);

// Units 9108, 9118, 9116: unsigned degrees, then minutes and seconds as the
// unit has them, then the hemisphere letter (S or W make the value
// negative). A text that ends early gives the positive value read so far.
double parseDMSHText(const std::string& text);
double parseDMHText(const std::string& text);
double parseDHText(const std::string& text);

// Units 9120, 9119, 9117: the hemisphere letter comes first.
double parseHDMSText(const std::string& text);
double parseHDMText(const std::string& text);
double parseHDText(const std::string& text);

// Unit 9108: "52 30 00.000000 N", "003 15 00.000000 W", "-03 15 00.000000".
std::string formatDMSText(double degrees, Utils::AngleAxis axis);
// Unit 9107: formatDMSText without a letter.
std::string formatDMSSignedText(double degrees);

// Unit 9118: "52 30.000000 N".
std::string formatDMText(double degrees, Utils::AngleAxis axis);
// Unit 9115: formatDMText without a letter.
std::string formatDMSignedText(double degrees);

// Unit 9116: "52.50000000 N", "160.00000000 W", "-052.50000000".
std::string formatDegreesText(double degrees, Utils::AngleAxis axis);

// Units 9120, 9119, 9117: the text of the hemisphere-last form with its
// letter moved to the front ("S 33 30.000000"). Without a letter (axis
// None) the signed text is returned as it is.
std::string formatHDMSText(double degrees, Utils::AngleAxis axis);
std::string formatHDMText(double degrees, Utils::AngleAxis axis);
std::string formatHDText(double degrees, Utils::AngleAxis axis);

}  // namespace Domain::EPSG
