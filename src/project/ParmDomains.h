#pragma once

// The values a typed project parameter may take: what its meaning allows (a
// direction is less than a full turn either way) or what the exchange files
// can carry (an easting of nine characters with one decimal). The setup
// fields refuse other values as they are typed, and the project checker
// refuses them when they come from a file, so both name the same rule.
//
// Texts: "<label>: \"<text>\" is not a number." for a blank or unreadable
// text, "... is not a whole number." for a fraction where a count is
// asked, "... is out of range: <rule>." beyond the bounds; the checker says
// "<key> <value> is out of range: <rule>." after its section.

#include "project/MarvolenProject.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace App {

struct NumberDomain {
    double min;
    double max;
    bool minIncluded;
    bool maxIncluded;
    bool wholeNumber;
    // The allowed values as a sentence: "a direction is more than -360 and
    // less than 360 degrees".
    const char* rule;

    bool contains(double value) const;
};

// Every finite number.
inline constexpr NumberDomain ANY_NUMBER_DOMAIN{-std::numeric_limits<double>::max(),
                                                std::numeric_limits<double>::max(), true, true, false, "any number"};
// More than -360 and less than 360 degrees.
inline constexpr NumberDomain DIRECTION_DOMAIN{
    -360.0, 360.0, false, false, false, "a direction is more than -360 and less than 360 degrees"};
// What the P1/90 easting and northing (9 characters, one decimal) and the
// SPS easting (the same) hold.
inline constexpr NumberDomain SURVEY_OFFSET_RANGE_DOMAIN{
    -9999999.9, 9999999.9, true, true, false,
    "the range is from -9999999.9 to 9999999.9, the widest easting or northing of the P1/90 and SPS files"};
// The P1/90 header names each streamer by one character: 1 to 9, A to Z,
// a to z.
inline constexpr NumberDomain STREAMER_COUNT_DOMAIN{
    0.0, 61.0, true, true, true,
    "at most 61 streamers, as the P1/90 header names each by one character (1 to 9, A to Z, a to z)"};
// ISO 3166 numeric country codes have three digits.
inline constexpr NumberDomain COUNTRY_CODE_DOMAIN{
    0.0, 999.0, true, true, true, "a numeric country code is a whole number from 0 to 999"};
// The P1/90 header holds the receiver groups per shot in four digits.
inline constexpr NumberDomain RECEIVER_GROUPS_DOMAIN{
    0.0, 9999.0, true, true, true, "at most 9999 receiver groups per shot, the four digits of the P1/90 header"};

// The domain of the field stored under the project-file key; null for a key
// without one. The bin grid orientation's domain is in degrees, as typed.
const NumberDomain* fieldDomain(std::string_view key);

// The refusal of a typed number (see above); empty when the text is a number
// of the domain. Blanks around the number are allowed.
std::string numberRefusal(const std::string& label, std::string_view text, const NumberDomain& domain);

// A strict number: the trimmed text read with a point as decimal separator;
// false for a blank text, trailing characters, infinity or NaN.
bool readTypedNumber(std::string_view text, double& value);

// What a line name may hold: the printable ASCII characters but , ; : & and
// ", which P1/11 escapes or drops and CSV fields cannot carry as typed.
inline constexpr const char* LINE_NAME_CHARACTERS = ",;:&\"";
inline constexpr const char* LINE_NAME_CHARACTERS_TEXT = "the comma, semicolon, colon, ampersand and double quote";

// The refusal of a line name that holds a character the exchange files
// cannot carry as typed, naming the first such character; empty when none.
std::string lineNameRefusal(const std::string& label, std::string_view text);

// One value the checker looks at: its section (as the checker names it), its
// project-file key, the value in the unit it is typed in, and whether it
// applies to the project.
struct CheckedDomain {
    const char* section;
    const char* key;
    const NumberDomain* domain;
    double (*value)(const MarvolenProject&);
    bool (*applies)(const MarvolenProject&);
};

std::span<const CheckedDomain> checkedDomains();

}  // namespace App
